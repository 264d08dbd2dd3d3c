#include "play/inside_clip.h"

#include <new>

#include "job/device_functions.h"

void ReleaseInsideClip(PlotContext* context) {
  if (context->clipData) VEPDriver::QM_DeleteRgn(context->clipData);
  context->clipData = nullptr;
  if (context->clipRgn) delete context->clipRgn;
  context->clipRgn = nullptr;
}

void StartInsideClip(PlaybackState& state) {
  PlotContext* context = state.context;
  ReleaseInsideClip(context);
  const int width = plot::GetDeviceCaps(state.device, HORZRES);
  const int height = plot::GetDeviceCaps(state.device, VERTRES);
  context->clipBox = {0, 0, width, height};
  context->clipIsRect = 1;
  context->clipData = VEPDriver::QM_CreateRectRgnData(POINT{0, 0}, POINT{width, height});
  context->clipRgn = context->clipData ? new (std::nothrow) CWrenRgn(context->clipData) : nullptr;
  context->clipMinRect = context->clipBox;
  context->hasClipMinRect = context->clipRgn ? 1 : 0;
}

bool LiesInMinimalRect(const PlotContext& context, const RECT& bounds) {
  const RECT& inner = context.clipMinRect;
  return context.hasClipMinRect && inner.left <= bounds.left && bounds.right <= inner.right &&
         inner.top <= bounds.top && bounds.bottom <= inner.bottom;
}

void ApplyInsideClip(PlaybackState& state) {
  const PlotContext& context = *state.context;
  if (!context.useInsideClip) return;
  if (!context.clipRgn || context.clipIsRect) {
    const RECT& box = context.clipBox;
    IntersectClipRect(state.hdc, box.left, box.top, box.right, box.bottom);
    return;
  }
  BeginPath(state.hdc);
  for (const QM_ClipRgn* element = context.clipRgn->GetClipRgnRef(); element; element = element->next)
    Polygon(state.hdc, element->points, element->count);
  EndPath(state.hdc);
  SelectClipPath(state.hdc, RGN_COPY);
}
