#include "play/path_curve.h"

#include <memory>
#include <new>

namespace {

// What GDI flattens the curve to in a path of the printer DC: the vertices
// in its logical units and their kinds.
struct FlatCurve {
  std::unique_ptr<POINT[]> points;
  std::unique_ptr<BYTE[]> types;
  int count = 0;
};

// Flattens the curve in the printer DC's path; false when the DC cannot
// make the path or memory runs out. The printer's own path and state are
// left as they were.
bool FlattenOnPrinter(HDC printer, const POINT* points, int count, FlatCurve* flat) {
  const int saved = SaveDC(printer);
  if (saved == 0) return false;
  bool made = BeginPath(printer) && PolyBezier(printer, points, static_cast<DWORD>(count)) && EndPath(printer) &&
              FlattenPath(printer);
  const int n = made ? GetPath(printer, nullptr, nullptr, 0) : -1;
  if (n > 0) {
    flat->points.reset(new (std::nothrow) POINT[n]);
    flat->types.reset(new (std::nothrow) BYTE[n]);
  }
  made = n > 0 && flat->points && flat->types && GetPath(printer, flat->points.get(), flat->types.get(), n) == n;
  flat->count = made ? n : 0;
  AbortPath(printer);
  RestoreDC(printer, saved);
  return made;
}

}  // namespace

void AddCurveToPath(const PlaybackState& state, const POINT* points, int count) {
  HDC printer = state.context ? state.context->hdc : nullptr;
  FlatCurve flat;
  if (!state.offscreen || !printer || printer == state.hdc || !points || count < 4 ||
      !FlattenOnPrinter(printer, points, count, &flat)) {
    PolyBezier(state.hdc, points, count > 0 ? static_cast<DWORD>(count) : 0);
    return;
  }
  // One Polyline for each figure (a move and the lines after it), as the
  // curve would have added them.
  for (int start = 0; start < flat.count;) {
    int end = start + 1;
    while (end < flat.count && (flat.types[end] & ~PT_CLOSEFIGURE) != PT_MOVETO) ++end;
    if (end - start >= 2) Polyline(state.hdc, flat.points.get() + start, end - start);
    start = end;
  }
}
