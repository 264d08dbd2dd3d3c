// Painting laid-out text on a DC's surface: glyph images in the text
// colour (aliased glyphs as covered pixels, antialiased ones blended by
// their coverage; the DC's ROP2 does not apply to text), boxes in the
// background colour, and underline and strike-out lines. Every pixel goes
// through a Painter, so nothing is written outside the surface or the DC's
// clip region.
#pragma once

#include "gdi/painter.h"
#include "gdi/realized_font.h"
#include "gdi/text_layout.h"

namespace gdi {

// Fills the quadrilateral with corners `corners` (device pixels, in order
// round it) with the painter's colour.
void FillQuad(Painter& painter, const Vector2 corners[4]);

// Paints the glyphs of `layout` in the painter's colour.
void PaintGlyphs(Painter& painter, COLORREF color, RealizedFont& font, const TextLayout& layout);

// Paints the underline and strike-out lines the font asks for along the
// run, in the painter's colour.
void PaintTextLines(Painter& painter, const RealizedFont& font, const TextLayout& layout);

}  // namespace gdi
