// SetClipRgn: the clip region as a chain of polygons.
#include <new>

#include "record/clip_chain_copy.h"
#include "record/instruction.h"
#include "record/recorders.h"
#include "record/recording_job.h"

namespace {

// GDI's combine mode for a later element's mode: 1 copy, 2 difference,
// 3 union, 4 exclusive or, anything else intersection.
int GdiCombineMode(int mode) {
  switch (mode) {
    case 1:
      return RGN_COPY;
    case 2:
      return RGN_DIFF;
    case 3:
      return RGN_OR;
    case 4:
      return RGN_XOR;
    default:
      return RGN_AND;
  }
}

// The element's polygon as a region in device coordinates (the points are
// converted on a copy), or null when GDI cannot make it (fewer than 3
// points, a point beyond the device range) or memory runs out.
HRGN DevicePolygonRegion(HDC dc, const QM_ClipRgn& element) {
  POINT* device = new (std::nothrow) POINT[element.count];
  if (!device) return nullptr;
  for (int i = 0; i < element.count; ++i) device[i] = element.points[i];
  HRGN region = nullptr;
  if (LPtoDP(dc, device, element.count)) region = CreatePolygonRgn(device, element.count, ALTERNATE);
  delete[] device;
  return region;
}

// The clip of a checked chain: the DC's clip is removed, then set to the
// chain's area. A single rectangle clips through IntersectClipRect in
// logical units; any other area is a region of the first polygon, with
// each later polygon combined in by its mode (one GDI cannot make is left
// out). A first polygon GDI cannot make leaves the DC unclipped.
void ClipToChain(HDC dc, const QM_ClipRgn* chain) {
  SelectClipRgn(dc, nullptr);
  if (!chain) return;
  CRect rect;
  if (!chain->next && chain->count == 4 && VEPDriver::IsRect(chain->points, &rect)) {
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    return;
  }
  HRGN area = DevicePolygonRegion(dc, *chain);
  if (!area) return;
  for (const QM_ClipRgn* element = chain->next; element; element = element->next) {
    HRGN polygon = DevicePolygonRegion(dc, *element);
    if (!polygon) continue;
    const int mode = GdiCombineMode(element->mode);
    // RGN_COPY copies its first source: the polygon replaces the area.
    if (mode == RGN_COPY)
      CombineRgn(area, polygon, nullptr, RGN_COPY);
    else
      CombineRgn(area, area, polygon, mode);
    DeleteObject(polygon);
  }
  SelectClipRgn(dc, area);  // the DC keeps its own copy
  DeleteObject(area);
}

}  // namespace

int plot::SetClipRgn(PlotDevice* device, const QM_ClipRgn* chain) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  const ClipChainFault fault = CheckClipChain(chain);
  if (fault == ClipChainFault::kTooLarge) return 0;
  if (fault != ClipChainFault::kNone) return 1;
  if (job->bridge) {
    ClipToChain(job->hdc, chain);
    return 1;
  }
  PlotInstruction* node = NewInstruction(S_SetClipRgn);
  QM_ClipRgn* copy = nullptr;
  if (!node || !CopyClipChain(chain, &copy)) return 0;
  node->data = copy;
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}
