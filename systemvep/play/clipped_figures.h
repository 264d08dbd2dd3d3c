// Figures cut to the inside-clip region by the player itself, for the steps
// that draw under the inside clip (the DC carries no clip region then).
#pragma once

#include "job/plot_context.h"
#include "vepdriver.h"
#include "windows.h"

// The inclusive bounding rectangle of the points ((0, 0, 0, 0) for none).
RECT FigureBounds(const POINT* points, int count);

// The parts of the open polyline that lie in the region (clipData), each
// drawn with one Polyline; nothing when none does.
void DrawClippedPolyline(HDC hdc, const PlotContext& context, const POINT* points, int count);

// The polygon's area, by the DC's present fill mode, intersected with the
// region (clipRgn) and drawn as the polygons of the result, one Polygon
// each; nothing when the context has no region object.
void DrawClippedPolygon(HDC hdc, const PlotContext& context, const POINT* points, int count);

// One Polygon for each element of the region's standard form that has 3
// points or more. An element that holds holes (its outline walks to each
// along a cut and back) is drawn with one PolyPolygon of its rings instead,
// its holes turned against its outer ring: filled the same by either fill
// mode, and outlined without the cuts, which are no edges of the figure.
void DrawRegionPolygons(HDC hdc, CWrenRgn& region);
