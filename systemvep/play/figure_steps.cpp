// S_SetPixel, S_Polyline, S_PolyBezier and S_Polygon.
#include "job/plot_context.h"
#include "play/bezier_flattening.h"
#include "play/clipped_figures.h"
#include "play/inside_clip.h"
#include "play/path_curve.h"
#include "play/play_steps.h"
#include "play/point_buffer.h"
#include "record/instruction.h"

namespace {

const POINT* PointsOf(const PlotInstruction* node) { return static_cast<const POINT*>(node->param); }

// How closely a curve cut to the region follows its own curve: a quarter of
// a device pixel, in logical units (a quarter unit where a unit is larger).
double FlatteningTolerance(const PlaybackState& state) { return 0.25 * (state.pixelSize > 1 ? state.pixelSize : 1); }

// Whether all the points lie on one line (so the polygon has no area),
// tested exactly: the cross products of 33-bit differences take 128 bits.
bool AllOnOneLine(const POINT* points, int count) {
  int other = 1;
  while (other < count && points[other].x == points[0].x && points[other].y == points[0].y) ++other;
  if (other >= count) return true;
  const LONG64 dx = LONG64{points[other].x} - points[0].x, dy = LONG64{points[other].y} - points[0].y;
  for (int i = other + 1; i < count; ++i) {
    LONG64 leftHigh = 0, rightHigh = 0;
    const LONG64 leftLow = Multiply128(dx, LONG64{points[i].y} - points[0].y, &leftHigh);
    const LONG64 rightLow = Multiply128(dy, LONG64{points[i].x} - points[0].x, &rightHigh);
    if (leftLow != rightLow || leftHigh != rightHigh) return false;
  }
  return true;
}

}  // namespace

bool PlaySetPixel(PlaybackState& state) {
  const POINT* point = PointsOf(state.instruction);
  if (point) SetPixel(state.hdc, point->x, point->y, state.drawColor);
  return true;
}

bool PlayPolyline(PlaybackState& state) {
  const POINT* points = PointsOf(state.instruction);
  const int count = state.instruction->size;
  PlotContext& context = *state.context;
  if (!context.useInsideClip) {
    Polyline(state.hdc, points, count);
  } else if (context.pathOpen) {
    context.region.AddPoints(points, count, 1, S_Polyline);
  } else if (LiesInMinimalRect(context, FigureBounds(points, count))) {
    Polyline(state.hdc, points, count);
  } else {
    DrawClippedPolyline(state.hdc, context, points, count);
  }
  return true;
}

// A curve that crosses the region's edge is cut as the polyline that
// follows it: the pieces of a cut control polygon are no curves.
bool PlayPolyBezier(PlaybackState& state) {
  const POINT* points = PointsOf(state.instruction);
  const int count = state.instruction->size;
  PlotContext& context = *state.context;
  if (!context.useInsideClip) {
    if (state.pathOpenOnDc)
      AddCurveToPath(state, points, count);
    else
      PolyBezier(state.hdc, points, static_cast<DWORD>(count));
  } else if (context.pathOpen) {
    context.region.AddPoints(points, count, 1, S_PolyBezier);
  } else if (LiesInMinimalRect(context, FigureBounds(points, count))) {
    PolyBezier(state.hdc, points, static_cast<DWORD>(count));
  } else {
    PointBuffer line;
    if (FlattenBezier(points, count, FlatteningTolerance(state), &line))
      DrawClippedPolyline(state.hdc, context, line.Data(), line.Count());
  }
  return true;
}

bool PlayPolygon(PlaybackState& state) {
  const POINT* points = PointsOf(state.instruction);
  const int count = state.instruction->size;
  PlotContext& context = *state.context;
  if (!context.useInsideClip) {
    Polygon(state.hdc, points, count);
  } else if (context.pathOpen) {
    context.region.AddPoints(points, count, 1, S_Polygon);
  } else if (LiesInMinimalRect(context, FigureBounds(points, count))) {
    Polygon(state.hdc, points, count);
  } else if (count >= 2 && points && AllOnOneLine(points, count)) {
    // No area to intersect, but GDI still outlines the figure, closed: that
    // outline is cut as a polyline.
    PointBuffer outline;
    if (outline.Reserve(count + 1LL)) {
      for (int i = 0; i < count; ++i) outline.Push(points[i]);
      outline.Push(points[0]);
      DrawClippedPolyline(state.hdc, context, outline.Data(), outline.Count());
    }
  } else {
    DrawClippedPolygon(state.hdc, context, points, count);
  }
  return true;
}
