// S_SetClipRgn, in its two forms: the DC's own clip, or the inside clip.
#include <new>

#include "job/device_functions.h"
#include "job/plot_context.h"
#include "play/inside_clip.h"
#include "play/play_steps.h"
#include "record/device_clip_region.h"
#include "record/instruction.h"

namespace {

// a - b and a + b held to the 32-bit range.
LONG Less(LONG a, int b) {
  const long long value = static_cast<long long>(a) - b;
  return value < INT32_MIN ? INT32_MIN : static_cast<LONG>(value);
}
LONG More(LONG a, int b) {
  const long long value = static_cast<long long>(a) + b;
  return value > INT32_MAX ? INT32_MAX : static_cast<LONG>(value);
}

// The DC's clip becomes the chain's area. A single rectangle clips through
// IntersectClipRect, widened by one device pixel on every side; any other
// area is a region built in device coordinates. No chain, or a first
// polygon GDI cannot make, leaves the DC unclipped.
void ClipDeviceContext(const PlaybackState& state, const QM_ClipRgn* chain) {
  HDC hdc = state.hdc;
  SelectClipRgn(hdc, nullptr);
  if (!chain) return;
  CRect rect;
  if (!chain->next && chain->count == 4 && chain->points && VEPDriver::IsRect(chain->points, &rect)) {
    const int pixel = state.pixelSize;
    IntersectClipRect(hdc, Less(rect.left, pixel), Less(rect.top, pixel), More(rect.right, pixel),
                      More(rect.bottom, pixel));
    return;
  }
  HRGN area = DeviceClipRegion(hdc, chain);
  SelectClipRgn(hdc, area);  // the DC keeps its own copy; null clears the clip
  if (area) DeleteObject(area);
}

// The inside clip becomes the chain's area within the page and one pixel
// around it, (-1, -1, HORZRES + 1, VERTRES + 1) of the printer; no chain
// gives that rectangle alone. The recorded chain's coordinates are used as
// they are.
void RebuildInsideClip(PlaybackState& state, const QM_ClipRgn* chain) {
  PlotContext& context = *state.context;
  context.clipMinRect = {0, 0, 0, 0};
  context.hasClipMinRect = 0;
  ReleaseInsideClip(&context);

  const int width = plot::GetDeviceCaps(state.device, HORZRES);
  const int height = plot::GetDeviceCaps(state.device, VERTRES);
  context.clipBox = {-1, -1, width + 1, height + 1};
  context.clipIsRect = 1;
  context.clipData = VEPDriver::QM_CreateRectRgnData(POINT{-1, -1}, POINT{width + 1, height + 1});
  if (!chain) {
    // The page alone. Short of memory for it, no minimal rectangle either:
    // figures are then cut against what the region holds (nothing), never
    // drawn uncut.
    if (context.clipData) context.clipRgn = new (std::nothrow) CWrenRgn(context.clipData);
    if (context.clipRgn) {
      context.hasClipMinRect = 1;
      context.clipMinRect = context.clipBox;
    }
    return;
  }
  if (context.clipData) {
    // The first recorded polygon is intersected with the page; the later
    // ones keep their own modes.
    context.clipData->next = VEPDriver::QM_CloneRgnData(chain);
    if (context.clipData->next) context.clipData->next->mode = 0;
  }
  CRect box(context.clipBox);
  context.clipIsRect = VEPDriver::QM_StandardClipRgn(context.clipData, &box);
  context.clipBox = box;
  context.clipRgn = new (std::nothrow) CWrenRgn(context.clipData);
  if (context.clipIsRect) {
    context.hasClipMinRect = 1;
    context.clipMinRect = context.clipBox;
    return;
  }
  CRect inner;
  context.hasClipMinRect = VEPDriver::QM_GetRgnMinRect(context.clipData, &inner);
  context.clipMinRect = inner;
}

}  // namespace

bool PlaySetClipRgn(PlaybackState& state) {
  const QM_ClipRgn* chain = static_cast<const QM_ClipRgn*>(state.instruction->data);
  if (state.context->useInsideClip)
    RebuildInsideClip(state, chain);
  else
    ClipDeviceContext(state, chain);
  return true;
}
