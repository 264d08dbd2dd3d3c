/*
 * Turns placed glyphs, boxes and text lines into pixels. A glyph's origin is rounded to a whole
 * pixel and its image fetched from the font; the image then goes down one of two paths, solid runs
 * for aliased glyphs or rows of coverage bytes for antialiased ones. Both write straight into
 * 32-bit rows where they can and otherwise go through the painter or the bitmap's own colour
 * conversion. Underlines and strike-outs are built as thin quadrilaterals and share the polygon
 * fill used for boxes.
 */
#include "gdi/text_painting.h"

#include <math.h>

#include <algorithm>

#include "raster/polygon_scan.h"

namespace gdi {

namespace {

// Device coordinates beyond this never reach a surface; glyphs placed
// there are skipped before any offset of theirs can overflow.
constexpr double kFarAway = 1 << 29;

// Rounds halves upwards (2.5 gives 3, -2.5 gives -2). The test is written negated so that a NaN,
// which fails every comparison, is refused too; `out` is left unset on false.
bool ToPixel(double v, int32_t& out) {
  const double r = floor(v + 0.5);
  if (!(fabs(r) <= kFarAway)) return false;
  out = static_cast<int32_t>(r);
  return true;
}

void PaintRuns(Painter& painter, const GlyphImage& image, int32_t ox, int32_t oy) {
  const RECT& b = painter.Bounds();
  Bitmap* surface = painter.Surface32();
  // The direct path checks only the bounds rectangle, so it is taken only when there is no clip
  // region; otherwise the runs go through Span below.
  if (surface && !painter.Clip()) {
    // A solid colour straight into 32-bit pixels, cut to the bounds.
    const Rop2Masks& m = painter.Masks();
    // With the low 24 bits of the AND mask clear, nothing of the old pixel survives and the XOR
    // mask alone is the result, so the loop can store without reading.
    const bool stores = (m.andMask & 0x00FFFFFFu) == 0;  // the ink does not depend on the pixel under it
    const uint32_t ink = m.xorMask & 0x00FFFFFFu;
    for (const GlyphRun& r : image.runs) {
      const int32_t y = oy + r.y;
      if (y < b.top || y >= b.bottom) continue;
      // A run wholly outside the bounds ends up with x1 <= x0, and the loops below then do
      // nothing.
      const int32_t x0 = std::max<int32_t>(ox + r.x0, b.left), x1 = std::min<int32_t>(ox + r.x1, b.right);
      uint32_t* p = reinterpret_cast<uint32_t*>(surface->Row(y));
      if (stores) {
        for (int32_t x = x0; x < x1; ++x) p[x] = ink;
      } else {
        for (int32_t x = x0; x < x1; ++x) p[x] = m.Apply(p[x]) & 0x00FFFFFFu;
      }
    }
    return;
  }
  for (const GlyphRun& r : image.runs) painter.Span(oy + r.y, ox + r.x0, ox + r.x1);
}

// COLORREF keeps red in its low byte, while the blend works on 0xRRGGBB: RGB(255, 0, 0) is
// 0x0000FF and comes out as 0xFF0000.
uint32_t RgbOf(COLORREF c) { return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c); }

// Mixes the three 8-bit channels separately, rounding to nearest: 200 under ink 0 at coverage 128
// gives (200 * 127 + 0 + 127) / 255 = 100. The top byte of the result is 0.
uint32_t Blend(uint32_t under, uint32_t ink, uint32_t coverage) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t u = (under >> shift) & 0xFF, v = (ink >> shift) & 0xFF;
    const uint32_t c = (u * (255 - coverage) + v * coverage + 127) / 255;
    out |= c << shift;
  }
  return out;
}

// Chooses by surface: 32-bit pixels are blended in place, other direct-colour ones by way of their
// RGB colours, and palette ones are cut at half coverage, since a mixed colour may have no palette
// entry.
void PaintCoverage(Painter& painter, COLORREF color, const GlyphImage& image, int32_t ox, int32_t oy) {
  const RECT& b = painter.Bounds();
  Bitmap* surface = painter.Surface32();
  const uint32_t ink = surface ? surface->ValueOf(color) : 0;
  // Surfaces of other direct-colour formats blend too; palette ones do not.
  Bitmap* const solid = painter.SolidSurface();
  Bitmap* const blendsThrough = !surface && solid && !solid->format->indexed ? solid : nullptr;
  const uint32_t inkRgb = RgbOf(color);
  for (int32_t row = 0; row < image.height; ++row) {
    const int32_t y = oy + image.top + row;
    if (y < b.top || y >= b.bottom) continue;
    const uint8_t* cover = image.coverage.data() + static_cast<size_t>(row) * image.width;
    // `left` is where the image's first column falls, before any cutting to the bounds. Coverage
    // is indexed by x - left, so it stays aligned when x0 is moved right.
    const int32_t left = ox + image.left;
    const int32_t x0 = std::max<int32_t>(left, b.left), x1 = std::min<int32_t>(left + image.width, b.right);
    if (x0 >= x1) continue;
    if (!surface && blendsThrough) {
      // A 16- or 24-bit surface: the same blend, through the pixels' colours.
      auto blend = [&](int32_t, int32_t a, int32_t e) {
        for (int32_t x = a; x < e; ++x) {
          // Uncovered pixels are skipped, not rewritten, so they never go through the conversion
          // to a colour and back.
          const uint32_t c = cover[x - left];
          if (!c) continue;
          const COLORREF under = blendsThrough->ColorOf(blendsThrough->GetValue(x, y));
          const uint32_t mixed = c == 255 ? inkRgb : Blend(RgbOf(under), inkRgb, c);
          blendsThrough->SetValue(x, y, blendsThrough->ValueOf(RGB(mixed >> 16, (mixed >> 8) & 0xFF, mixed & 0xFF)));
        }
      };
      if (painter.Clip())
        painter.Clip()->ClipSpan(y, x0, x1, blend);
      else
        blend(y, x0, x1);
      continue;
    }
    if (!surface) {  // a palette surface: the pixels at least half covered
      // Neighbouring pixels that pass the threshold are gathered into one Span: coverage 0, 130,
      // 255, 90 paints one span of two pixels.
      for (int32_t x = x0; x < x1;) {
        if (cover[x - left] < 128) {
          ++x;
          continue;
        }
        int32_t end = x + 1;
        while (end < x1 && cover[end - left] >= 128) ++end;
        painter.Span(y, x, end);
        x = end;
      }
      continue;
    }
    uint32_t* p = reinterpret_cast<uint32_t*>(surface->Row(y));
    // The first argument, the row, is ignored because y is captured. The same function serves the
    // whole row or the pieces ClipSpan cuts from it.
    auto blend = [&](int32_t, int32_t a, int32_t e) {
      for (int32_t x = a; x < e; ++x)
        if (const uint32_t c = cover[x - left]) p[x] = c == 255 ? ink : Blend(p[x], ink, c);
    };
    if (painter.Clip())
      painter.Clip()->ClipSpan(y, x0, x1, blend);
    else
      blend(y, x0, x1);
  }
}

}  // namespace

// One corner out of range drops the whole quadrilateral, as moving that corner alone would change
// its shape. WINDING fills it whichever way round the corners run.
void FillQuad(Painter& painter, const Vector2 corners[4]) {
  POINT p[4];
  for (int i = 0; i < 4; ++i) {
    int32_t x, y;
    if (!ToPixel(corners[i].x, x) || !ToPixel(corners[i].y, y)) return;
    p[i] = {x, y};
  }
  int count = 4;
  raster::ScanPolygonRows(p, &count, 1, WINDING, painter.Bounds(), SIZE_MAX,
                          [&painter](int32_t top, int32_t bottom, const int32_t* runs, size_t n) {
                            // `runs` holds n pairs of start and end x, and the same pairs apply to
                            // the rows from top up to, but not including, bottom.
                            for (int32_t y = top; y < bottom; ++y)
                              for (size_t i = 0; i < n; ++i) painter.Span(y, runs[2 * i], runs[2 * i + 1]);
                            return true;
                          });
}

// `color` is used only for blending. Aliased glyphs, and antialiased ones on a palette surface,
// take the painter's own colour, so the two have to agree.
void PaintGlyphs(Painter& painter, COLORREF color, RealizedFont& font, const TextLayout& layout) {
  const RECT& b = painter.Bounds();
  // Kept outside the loop so that RenderPart is handed the same buffer for one oversized glyph
  // after another.
  GlyphImage part;
  for (const PlacedGlyph& g : layout.glyphs) {
    int32_t ox, oy;
    if (!ToPixel(g.x, ox) || !ToPixel(g.y, oy)) continue;
    const Glyph* glyph = font.GlyphWithImage(g.character);
    if (!glyph) continue;
    const GlyphImage* image = &glyph->image;
    // The window is the painter's bounds seen from the glyph's origin: bounds of 0 to 640 with ox
    // = 100 give -100 to 540.
    if (glyph->imageState == 2) {
      // Too large to keep: only the part over the painter's bounds is drawn.
      const RECT window = {b.left - ox, b.top - oy, b.right - ox, b.bottom - oy};
      if (!font.RenderPart(*glyph, window, part)) continue;
      image = &part;
    }
    if (image->antialiased)
      PaintCoverage(painter, color, *image, ox, oy);
    else
      PaintRuns(painter, *image, ox, oy);
  }
}

void PaintTextLines(Painter& painter, const RealizedFont& font, const TextLayout& layout) {
  const Vector2 down = font.DownVector();
  // `top` is measured from the baseline along the font's down direction, so the line turns with
  // the text. It spans the run's measured advance, not the drawn glyphs.
  auto line = [&](int top, int thickness) {
    const Vector2 a = {layout.start.x + top * down.x, layout.start.y + top * down.y};
    const Vector2 b = {a.x + thickness * down.x, a.y + thickness * down.y};
    const Vector2 quad[4] = {
        a, {a.x + layout.advance.x, a.y + layout.advance.y}, {b.x + layout.advance.x, b.y + layout.advance.y}, b};
    FillQuad(painter, quad);
  };
  if (font.Log().lfUnderline) line(font.UnderlineTop(), font.UnderlineThickness());
  if (font.Log().lfStrikeOut) line(font.StrikeoutTop(), font.StrikeoutThickness());
}

}  // namespace gdi
