#include "play/clipped_figures.h"

RECT FigureBounds(const POINT* points, int count) {
  CRect bounds;
  VEPDriver::QM_GetPointsRect(points, count, &bounds);
  return bounds;
}

void DrawClippedPolyline(HDC hdc, const PlotContext& context, const POINT* points, int count) {
  QM_PointerArray pieces(0, nullptr, QM_Free);
  QM_ClipLine(context.clipData, points, count, &pieces);
  for (int i = 0; i < pieces.GetCount(); ++i) {
    // A piece is its point count followed by the points.
    const int* piece = static_cast<const int*>(pieces.GetData(i));
    Polyline(hdc, reinterpret_cast<const POINT*>(piece + 1), piece[0]);
  }
  pieces.Clear();
}

void DrawClippedPolygon(HDC hdc, const PlotContext& context, const POINT* points, int count) {
  if (!context.clipRgn) return;
  CWrenRgn figure;
  // The region fills the polygon as GDI would with the DC's mode: non-zero
  // for WINDING, even-odd otherwise.
  figure.CreatePolygonRgn(points, count, GetPolyFillMode(hdc));
  figure.CombineRgn(&figure, context.clipRgn, RGN_AND);
  DrawRegionPolygons(hdc, figure);
}

void DrawRegionPolygons(HDC hdc, CWrenRgn& region) {
  for (const QM_ClipRgn* element = region.GetClipRgnRef(); element; element = element->next)
    if (element->count >= 3) Polygon(hdc, element->points, element->count);
}
