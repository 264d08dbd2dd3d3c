// SetClipRgn: the clip region as a chain of polygons.
#include "record/clip_chain_copy.h"
#include "record/device_clip_region.h"
#include "record/instruction.h"
#include "record/recorders.h"
#include "record/recording_job.h"

namespace {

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
  HRGN area = DeviceClipRegion(dc, chain);
  if (!area) return;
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
