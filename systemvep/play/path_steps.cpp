// S_BeginPath, S_EndPath, S_FillPath and S_StrokenAndFillPath.
#include "job/plot_context.h"
#include "play/clipped_figures.h"
#include "play/inside_clip.h"
#include "play/path_curve.h"
#include "play/path_outline.h"
#include "play/play_steps.h"
#include "record/instruction.h"

namespace {

// The quarter of a device pixel to which curves of a clipped path are
// flattened, in logical units.
double FlatteningTolerance(const PlaybackState& state) { return 0.25 * (state.pixelSize > 1 ? state.pixelSize : 1); }

// StrokeAndFillPath with a solid pen of width 0 in drawColor, selected for
// the call only.
void StrokeAndFillThin(PlaybackState& state) {
  HPEN thin = CreatePen(PS_SOLID, 0, state.drawColor);
  HGDIOBJ kept = thin ? SelectObject(state.hdc, thin) : nullptr;
  StrokeAndFillPath(state.hdc);
  if (kept) SelectObject(state.hdc, kept);
  if (thin) DeleteObject(thin);
}

// The collected figures as they are, into the DC's open path.
void AddCollectedFigures(const PlaybackState& state, const QM_Region& region) {
  HDC hdc = state.hdc;
  for (QM_RegionEntry** at = region.m_begin; at != region.m_end; ++at) {
    const QM_RegionEntry* entry = *at;
    if (!entry || entry->count <= 0 || !entry->points) continue;
    switch (entry->kind) {
      case S_Polyline:
        Polyline(hdc, entry->points, entry->count);
        break;
      case S_Polygon:
        Polygon(hdc, entry->points, entry->count);
        break;
      case S_PolyBezier:
        AddCurveToPath(state, entry->points, entry->count);
        break;
      default:
        break;
    }
  }
}

// The collected figures' area, by the fill mode the DC is to fill with,
// intersected with the region, into the DC's open path as polygons. False
// when memory runs out.
bool AddClippedFigures(PlaybackState& state) {
  const PlotContext& context = *state.context;
  PointBuffer outline;
  if (!CollectedPathOutline(context.region, FlatteningTolerance(state), &outline)) return false;
  CWrenRgn area;
  const int mode =
      context.fillMode == WINDING || context.fillMode == ALTERNATE ? context.fillMode : GetPolyFillMode(state.hdc);
  area.CreatePolygonRgn(outline.Data(), outline.Count(), mode);
  area.CombineRgn(&area, context.clipRgn, RGN_AND);
  DrawRegionPolygons(state.hdc, area);
  return true;
}

// Whether the collected path must be cut to the region; false also when it
// is to be dropped (*drop set), wholly outside the clip box or the region.
bool PathNeedsClip(const PlotContext& context, bool* drop) {
  *drop = false;
  if (context.hasClipMinRect) {
    const RECT bounds = CollectedPathBounds(context.region);
    if (LiesInMinimalRect(context, bounds)) return false;
    const RECT& box = context.clipBox;
    *drop = bounds.right < box.left || bounds.left >= box.right || bounds.bottom < box.top || bounds.top >= box.bottom;
    return !*drop;
  }
  if (context.fillMode != WINDING) return true;
  if (!context.clipRgn) return true;  // dropped by the caller, which has nothing to clip with
  // Under the winding rule a path whose box the region cuts by less than 2
  // units each way is drawn as it is.
  const RECT bounds = CollectedPathBounds(context.region);
  CWrenRgn test;
  test.CreateRectRgn(bounds.left, bounds.top, bounds.right, bounds.bottom);
  test.CombineRgn(&test, context.clipRgn, RGN_AND);
  RECT box = {0, 0, 0, 0};
  const int kind = test.GetRgnBox(&box);
  if (kind == NULLREGION) {
    *drop = true;
    return false;
  }
  const long long widthCut =
      (static_cast<long long>(bounds.right) - bounds.left) - (static_cast<long long>(box.right) - box.left);
  const long long heightCut =
      (static_cast<long long>(bounds.bottom) - bounds.top) - (static_cast<long long>(box.bottom) - box.top);
  return !(kind == SIMPLEREGION && widthCut < 2 && heightCut < 2);
}

// The fill of a path collected under the inside clip; the outline too when
// `stroke`. The collection stays until the next S_BeginPath.
void FillCollectedPath(PlaybackState& state, bool stroke) {
  const PlotContext& context = *state.context;
  if (!context.region.IsHaveData()) return;
  bool drop = false;
  const bool needClip = PathNeedsClip(context, &drop);
  if (drop || (needClip && !context.clipRgn)) return;
  HDC hdc = state.hdc;
  BeginPath(hdc);
  if (!needClip) {
    AddCollectedFigures(state, context.region);
  } else if (!AddClippedFigures(state)) {
    AbortPath(hdc);
    return;
  }
  EndPath(hdc);
  SetPolyFillMode(hdc, context.fillMode);
  if (stroke)
    StrokeAndFillThin(state);
  else
    FillPath(hdc);
}

}  // namespace

bool PlayBeginPath(PlaybackState& state) {
  PlotContext& context = *state.context;
  if (!context.useInsideClip) {
    state.pathOpenOnDc = BeginPath(state.hdc) != FALSE;
    return true;
  }
  context.pathOpen = 1;
  context.region.Clear();
  return true;
}

bool PlayEndPath(PlaybackState& state) {
  PlotContext& context = *state.context;
  if (!context.useInsideClip) {
    EndPath(state.hdc);
    state.pathOpenOnDc = false;
    return true;
  }
  context.region.EndData();
  context.pathOpen = 0;
  return true;
}

bool PlayFillPath(PlaybackState& state) {
  if (state.context->useInsideClip)
    FillCollectedPath(state, /*stroke=*/false);
  else
    FillPath(state.hdc);
  return true;
}

bool PlayStrokeAndFillPath(PlaybackState& state) {
  if (state.context->useInsideClip)
    FillCollectedPath(state, /*stroke=*/true);
  else
    StrokeAndFillThin(state);
  return true;
}
