#include "gdi/text_layout.h"

#include <math.h>

#include "gdi/coordinate_transform.h"

namespace gdi {

namespace {

bool IsPair(const char16_t* units, size_t i, size_t count) {
  return units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
}

// A device offset within rounding error of a whole pixel is that pixel.
double Whole(double v) {
  const double r = floor(v + 0.5);
  return fabs(v - r) < 1e-9 ? r : v;
}

// The same, but an offset within rounding error of zero keeps its sign.
double Snapped(double v) {
  const double r = floor(v + 0.5);
  return r != 0 && fabs(v - r) < 1e-9 ? r : v;
}

// A device offset taken to the nearest sixteenth of a pixel, the precision
// the reference GDI places glyphs at: lpDx advances of 10 and 8 units under
// a playing's mapping of 0.99985 pixels a unit put the second glyph 10
// pixels on, the third 18, where the exact 9.9985 and 17.997 cut down would
// put them a pixel short.
double OnSixteenths(double v) { return floor(v * 16 + 0.5) / 16; }

}  // namespace

bool LayOutText(const DeviceContext& dc, RealizedFont& font, int x, int y, const char16_t* units, size_t unitCount,
                const std::u32string& chars, const INT* dx, TextLayout& out) {
  const DcState& s = dc.state;
  const UINT align = s.textAlign;
  out.movesPosition = (align & TA_UPDATECP) != 0;
  const POINT reference = out.movesPosition ? s.currentPos : POINT{x, y};
  const Affine toDevice = LogicalToDevice(s);
  double rx, ry;
  toDevice.Apply(reference.x, reference.y, rx, ry);
  if (!(fabs(rx) <= kMaxDeviceCoordinate && fabs(ry) <= kMaxDeviceCoordinate)) return false;

  // Device displacement per pixel of the font's advance, and per logical
  // unit along the baseline (lpDx, the character extra).
  const Vector2 pixel = font.AdvanceVector();
  const double perLogical = 1.0 / font.LogicalPerAdvance();
  const Vector2 down = font.DownVector();

  // Advances along the baseline, in font pixels (a logical advance is
  // turned into font pixels so that one scale places everything).
  // `steps` are the advances as the glyphs are drawn. Upright text without
  // lpDx or extra spacing steps from glyph to glyph by the hinted advances,
  // as the reference GDI draws it; turned text and spaced text step by the
  // measured advances, as the reference does too.
  const bool hintedSteps = !dx && s.textCharacterExtra == 0 && font.Upright();
  std::vector<double> advances(chars.size()), steps(chars.size());
  std::vector<double> given(dx ? chars.size() : 0);  // the caller's advances, logical units
  double total = 0;
  size_t unit = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const bool pair = units && IsPair(units, unit, unitCount);
    double a, step;
    if (dx) {
      a = static_cast<double>(dx[unit]) + (pair ? static_cast<double>(dx[unit + 1]) : 0.0);
      given[i] = a;
      a *= perLogical;
      step = a;
    } else {
      const double extra = static_cast<double>(s.textCharacterExtra) * perLogical;
      a = font.Advance(chars[i]) + extra;
      step = hintedSteps ? font.DrawnAdvance(chars[i]) : a;
    }
    unit += pair ? 2 : 1;
    advances[i] = a;
    steps[i] = step;
    total += a;
  }

  // The run's length, ascent and descent are the logical answers
  // (GetTextExtentPoint32W, tmAscent, tmDescent) taken to whole pixels, as
  // the reference GDI places and boxes the run: under a world scale of 1.5,
  // Times New Roman's 83 device pixels of cell answer 45 and 11 units, and
  // the cell is drawn 68 + 17 pixels tall; a centred run goes back half its
  // length, rounded down.
  const double logicalLength = floor(total * font.LogicalPerAdvance() + 0.5);
  const double length = floor(logicalLength / font.LogicalPerAdvance() + 0.5);
  const double ascent = floor(font.Metrics().tmAscent / font.LogicalPerDeviceHeight() + 0.5);
  const double descent = floor(font.Metrics().tmDescent / font.LogicalPerDeviceHeight() + 0.5);
  double shift = 0;  // from the reference point back to the start, font pixels
  if ((align & TA_CENTER) == TA_CENTER)
    shift = floor(length / 2);
  else if ((align & TA_CENTER) == TA_RIGHT)
    shift = length;
  double drop = 0;  // from the reference point down to the baseline, metric pixels
  if ((align & TA_BASELINE) == TA_BASELINE)
    drop = 0;
  else if ((align & TA_BASELINE) == TA_BOTTOM)
    drop = -descent;
  else
    drop = ascent;

  // The reference GDI moves the reference point, a whole pixel, by the
  // alignment in whole pixels: back along the baseline cut towards zero in
  // x and y, and across it down to the pixel below or to the left (Arial
  // at 50 pixels, 45 degrees: TA_TOP moves the text by (31, 31) for an
  // ascent of 45; at 90 degrees TA_BOTTOM moves it 11 pixels left and,
  // the turned descent being a hair off vertical, one pixel up).
  const double px = floor(rx + 0.5), py = floor(ry + 0.5);
  out.start = {px + trunc(Snapped(-shift * pixel.x)) + floor(Snapped(drop * down.x)),
               py + trunc(Snapped(-shift * pixel.y)) + floor(Snapped(drop * down.y))};
  out.advance = {length * pixel.x, length * pixel.y};
  const Vector2 top = {out.start.x - ascent * down.x, out.start.y - ascent * down.y};
  const Vector2 bottom = {out.start.x + descent * down.x, out.start.y + descent * down.y};
  out.cell[0] = top;
  out.cell[1] = {top.x + out.advance.x, top.y + out.advance.y};
  out.cell[2] = {bottom.x + out.advance.x, bottom.y + out.advance.y};
  out.cell[3] = bottom;

  out.glyphs.resize(chars.size());
  if (font.TurnedByTheWorld()) {
    // Text the world transform turns steps from glyph to glyph by the
    // logical advances (the caller's, or else the face's at the logical
    // size, rounded to a unit, with the extra spacing) taken through the
    // transform, each step taken up to the pixel in x
    // and down in y, as the reference does: Arial at 50 pixels turned 30
    // degrees clockwise steps "H" (36) by (32, 18), "T" (31) by (27, 15), "o"
    // (28) by (25, 14); DejaVu Sans at 50 units, 1.25 and 20 degrees
    // anticlockwise, steps "B" (34 units) by (40, -15), "o" (31) by (37, -14).
    double x = out.start.x, y = out.start.y;
    for (size_t i = 0; i < chars.size(); ++i) {
      out.glyphs[i] = {chars[i], x, y};
      const double logical = dx ? given[i] : font.LogicalAdvance(chars[i]) + static_cast<double>(s.textCharacterExtra);
      const double step = logical / font.LogicalPerAdvance();
      x += ceil(Whole(step * pixel.x));
      y += floor(Whole(step * pixel.y));
    }
  } else {
    double along = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
      // Each glyph's origin is the start moved by whole pixels, cut towards
      // zero in x and y from the nearest sixteenth, as the reference places
      // turned glyphs (Arial at 50 pixels, 30 degrees: ten "T" of 31 pixels,
      // the tenth 241 pixels right of the first and 139 up, for 241.6 and
      // 139.5).
      out.glyphs[i] = {chars[i], out.start.x + trunc(OnSixteenths(along * pixel.x)),
                       out.start.y + trunc(OnSixteenths(along * pixel.y))};
      along += steps[i];
    }
  }

  // TA_UPDATECP: a left-aligned run leaves the position at its end, a
  // right-aligned one at its start; a centred one leaves it where it was.
  out.nextPosition = reference;
  if (out.movesPosition && (align & TA_CENTER) != TA_CENTER) {
    const double sign = (align & TA_CENTER) == TA_RIGHT ? -1.0 : 1.0;
    Affine toLogical;
    if (toDevice.Invert(toLogical)) {
      double lx, ly;
      toLogical.Apply(rx + sign * out.advance.x, ry + sign * out.advance.y, lx, ly);
      if (fabs(lx) < 2147483647.0 && fabs(ly) < 2147483647.0)
        out.nextPosition = {static_cast<LONG>(floor(lx + 0.5)), static_cast<LONG>(floor(ly + 0.5))};
    }
  }
  return true;
}

}  // namespace gdi
