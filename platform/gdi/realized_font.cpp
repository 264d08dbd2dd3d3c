#include "gdi/realized_font.h"

#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_BITMAP_H

#include <math.h>

#include <algorithm>
#include <limits>
#include <new>

#include "gdi/font_matching.h"

namespace gdi {

namespace {

constexpr double kPi = 3.14159265358979323846;

LONG RoundToLong(double v) {
  const double r = floor(v + 0.5);
  if (!(r > -2147483647.0)) return -2147483647;
  if (r > 2147483647.0) return 2147483647;
  return static_cast<LONG>(r);
}

int RoundToInt(double v) { return static_cast<int>(RoundToLong(v)); }

// Tenths of a degree, any value, as radians in [0, 2 pi).
double Angle(LONG tenths) {
  const long long t = ((static_cast<long long>(tenths) % 3600) + 3600) % 3600;
  return static_cast<double>(t) * kPi / 1800.0;
}

FT_Fixed Fixed(double v) {
  const double limit = 32767.0;
  v = std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.0;
  return static_cast<FT_Fixed>(floor(v * 65536.0 + 0.5));
}

// The charsets whose code page the OS/2 table's first range has, by bit.
BYTE CharSetOf(const FontFace& face, BYTE asked) {
  if (face.symbol) return SYMBOL_CHARSET;
  static const struct {
    BYTE charSet;
    int bit;
  } kRanges[] = {{ANSI_CHARSET, 0},       {EASTEUROPE_CHARSET, 1},   {RUSSIAN_CHARSET, 2},   {GREEK_CHARSET, 3},
                 {TURKISH_CHARSET, 4},    {HEBREW_CHARSET, 5},       {ARABIC_CHARSET, 6},    {BALTIC_CHARSET, 7},
                 {VIETNAMESE_CHARSET, 8}, {THAI_CHARSET, 16},        {SHIFTJIS_CHARSET, 17}, {GB2312_CHARSET, 18},
                 {HANGUL_CHARSET, 19},    {CHINESEBIG5_CHARSET, 20}, {JOHAB_CHARSET, 21}};
  for (const auto& r : kRanges)
    if (r.charSet == asked && (face.codePages >> r.bit) & 1) return asked;
  return ANSI_CHARSET;
}

}  // namespace

FontDevice FontDeviceOf(const DcState& s, int dpiX, int dpiY) {
  FontDevice d;
  d.pageX = fabs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
  d.pageY = fabs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
  d.advanced = s.graphicsMode == GM_ADVANCED;
  if (d.advanced) {
    d.m11 = s.world.eM11;
    d.m12 = s.world.eM12;
    d.m21 = s.world.eM21;
    d.m22 = s.world.eM22;
  }
  if (s.playback.active) {
    const PlaybackMapping& p = s.playback;
    if (p.m12 == 0 && p.m21 == 0) {
      d.play11 = fabs(p.m11);
      d.play22 = fabs(p.m22);
    } else {
      d.play11 = p.m11;
      d.play12 = p.m12;
      d.play21 = p.m21;
      d.play22 = p.m22;
    }
  }
  d.dpiX = dpiX;
  d.dpiY = dpiY;
  return d;
}

std::unique_ptr<RealizedFont> RealizedFont::Realize(const LOGFONTW& log, const FontDevice& device) {
  std::unique_ptr<RealizedFont> font(new (std::nothrow) RealizedFont);
  if (!font || !font->Setup(log, device)) return nullptr;
  return font;
}

RealizedFont::~RealizedFont() {
  for (Slot& s : m_slots)
    if (s.size) FT_Done_Size(s.size);
}

bool RealizedFont::AddSlot(FontFace* face) {
  if (!face || m_slots.size() >= 100) return false;
  Slot slot{face, nullptr};
  if (FT_New_Size(face->face, &slot.size) != 0) return false;
  FT_Activate_Size(slot.size);
  // m_emX and m_emY are whole pixels per em (see Setup).
  const FT_F26Dot6 w = static_cast<FT_F26Dot6>(m_emX * 64);
  const FT_F26Dot6 h = static_cast<FT_F26Dot6>(m_emY * 64);
  if (FT_Set_Char_Size(face->face, w, h, 72, 72) != 0) {
    FT_Done_Size(slot.size);
    return false;
  }
  m_slots.push_back(slot);
  return true;
}

bool RealizedFont::Setup(const LOGFONTW& log, const FontDevice& device) {
  m_log = log;
  FaceChoice choice;
  if (!MatchFace(log, choice)) return false;
  FontFace* face = OpenFace(choice.file, choice.index);
  if (!face) return false;
  const FontFace& f = *face;
  m_faceName = choice.answerName;
  m_embolden = choice.embolden;
  m_oblique = choice.oblique;
  m_antialiased = log.lfQuality == ANTIALIASED_QUALITY || log.lfQuality == CLEARTYPE_QUALITY ||
                  log.lfQuality == 6;  // CLEARTYPE_NATURAL_QUALITY
  m_loadFlags = FT_LOAD_NO_BITMAP | (m_antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);

  // The whole linear map, world, page scales, then the playing's mapping
  // (column vectors).
  const double w11 = device.pageX * device.m11, w12 = device.pageX * device.m21;
  const double w21 = device.pageY * device.m12, w22 = device.pageY * device.m22;
  const double l11 = device.play11 * w11 + device.play21 * w21, l12 = device.play11 * w12 + device.play21 * w22;
  const double l21 = device.play12 * w11 + device.play22 * w21, l22 = device.play12 * w12 + device.play22 * w22;
  const double vertical = hypot(l12, l22);  // device pixels per logical unit up the glyph, unrotated

  double em;  // logical units
  if (log.lfHeight < 0)
    em = -static_cast<double>(log.lfHeight);
  else if (log.lfHeight > 0)
    em = static_cast<double>(log.lfHeight) * f.unitsPerEm / (f.winAscent + f.winDescent);
  else
    em = vertical > 0 ? 14.0 * device.dpiY / 96.0 / vertical : 14.0;
  const double widthScale =
      log.lfWidth != 0 ? fabs(static_cast<double>(log.lfWidth)) * f.unitsPerEm / (f.avgCharWidth * em) : 1.0;

  const double escapement = Angle(log.lfEscapement);
  const double rotation = device.advanced ? Angle(log.lfOrientation) : escapement;
  // The glyph's em square (x along its baseline, y down) in logical units,
  // then on the device.
  const double c = cos(rotation), s = sin(rotation);
  const double g0_11 = c * widthScale * em, g0_12 = s * em;
  const double g0_21 = -s * widthScale * em, g0_22 = c * em;
  const double g11 = l11 * g0_11 + l12 * g0_21, g12 = l11 * g0_12 + l12 * g0_22;
  const double g21 = l21 * g0_11 + l22 * g0_21, g22 = l21 * g0_12 + l22 * g0_22;
  const double a = hypot(g11, g21);
  const double det = g11 * g22 - g12 * g21;
  const double b = a > 0 ? fabs(det) / a : 0;
  // A transform that flattens the glyphs, or takes them out of the numbers
  // (a world transform of infinities), places no text.
  if (!(a > 0) || !(b > 0) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(g12) || !std::isfinite(g22))
    return false;
  const double unclampedA = a, unclampedB = b;
  // Whole pixels per em, as the reference GDI realises a font: an em height
  // (lfHeight < 0) that falls between pixels on the device is cut to the
  // pixel below (MM_LOMETRIC, Arial at 132 units, 49.9 pixels: realised at
  // 49), any other height is rounded. The glyphs, advances and metrics are
  // all made at that size; the logical answers convert them by the exact
  // transform.
  auto whole = [&log](double v) { return log.lfHeight < 0 ? floor(v + 1e-6) : floor(v + 0.5); };
  // What is left after scaling by (a, b): a rotation, perhaps with shear or
  // a reflection. In FreeType's terms y points up.
  const double r11 = g11 / a, r12 = g12 / b, r21 = g21 / a, r22 = g22 / b;
  // Outlines stay within 2^14 pixels of their origin: FreeType's rasterizer
  // works in 32-bit numbers of 1/4096 pixel at small sizes, and an outline
  // a pixel across and 2^15 long (a font of an em or so stretched 27,000
  // times along one axis) keeps it busy for minutes. A strong shear or
  // stretch draws smaller, and one that leaves less than a pixel's em
  // realises no font.
  const double stretch = std::max({1.0, fabs(r11), fabs(r12), fabs(r21), fabs(r22)});
  const double maxEm = std::min(kMaxEm, 16384.0 / stretch);
  if (maxEm < 1) return false;
  m_emX = std::clamp(whole(a), 1.0, maxEm);
  m_emY = std::clamp(whole(b), 1.0, maxEm);
  const double shear = m_oblique ? 0.21 : 0.0;  // an upright face slanted for italic
  // y-up matrix: flip y, apply R, flip back; the slant acts first.
  const double f11 = r11, f12 = -r12, f21 = -r21, f22 = r22;
  m_glyphMatrix = {Fixed(f11), Fixed(f11 * shear + f12), Fixed(f21), Fixed(f21 * shear + f22)};
  m_identity =
      m_glyphMatrix.xx == 0x10000 && m_glyphMatrix.xy == 0 && m_glyphMatrix.yx == 0 && m_glyphMatrix.yy == 0x10000;

  // Logical units per device pixel along and across the baseline, by the
  // transform (a font past kMaxEm is measured as drawn).
  const double advanceLogical = widthScale * em / unclampedA;
  const double heightLogical = em / unclampedB;
  m_logicalPerAdvance = advanceLogical;
  m_logicalEmX = widthScale * em;
  m_logicalPerHeight = heightLogical;
  const double ec = cos(escapement), es = sin(escapement);
  m_advanceVector = {(l11 * ec - l12 * es) * advanceLogical, (l21 * ec - l22 * es) * advanceLogical};
  m_downVector = {(l11 * es + l12 * ec) * heightLogical, (l21 * es + l22 * ec) * heightLogical};
  m_upright = fabs(m_advanceVector.y) < 1e-9 && m_advanceVector.x > 0 && fabs(m_downVector.x) < 1e-9 &&
              m_downVector.y > 0 && fabs(r11 - 1) < 1e-9 && fabs(r22 - 1) < 1e-9 && fabs(r12) < 1e-9 &&
              fabs(r21) < 1e-9;
  m_turnedByTheWorld = (device.advanced && (fabs(device.m12) > 1e-9 || fabs(device.m21) > 1e-9)) ||
                       fabs(device.play12) > 1e-9 || fabs(device.play21) > 1e-9;

  if (!AddSlot(face)) return false;
  if (m_embolden) m_boldStrength = std::max<int32_t>(64, static_cast<int32_t>(m_emY * 64 / 32));

  // GDI's metrics of a TrueType face, device pixels, then logical units.
  const double sy = m_emY / f.unitsPerEm, sx = m_emX / f.unitsPerEm;
  m_ascent = RoundToInt(f.winAscent * sy);
  m_descent = RoundToInt(f.winDescent * sy);
  const int cell = f.winAscent + f.winDescent;
  const int internal = RoundToInt((cell - f.unitsPerEm) * sy);
  const int external = RoundToInt(std::max(0, f.lineGap - (cell - (f.hheaAscender - f.hheaDescender))) * sy);
  const int bold = m_boldStrength ? (m_boldStrength + 32) / 64 : 0;
  const int average = RoundToInt(f.avgCharWidth * sx) + bold;
  const int maximum = RoundToInt(f.bboxWidth * sx) + bold;
  m_underlineThickness = std::max(1, RoundToInt(f.underlineSize * sy));
  m_underlineTop = RoundToInt(-f.underlinePosition * sy) - m_underlineThickness / 2;
  m_strikeoutThickness = std::max(1, RoundToInt(f.strikeoutSize * sy));
  m_strikeoutTop = -RoundToInt(f.strikeoutPosition * sy);

  TEXTMETRICW& tm = m_metrics;
  tm.tmAscent = RoundToLong(m_ascent * heightLogical);
  tm.tmDescent = RoundToLong(m_descent * heightLogical);
  // Each answer is its own device value converted: the height need not be
  // the sum of the ascent and descent answered (Times New Roman at 50
  // units under a world scale of 1.5: 83 pixels, 67 + 16, answer 55, 45
  // and 11).
  tm.tmHeight = RoundToLong((static_cast<double>(m_ascent) + m_descent) * heightLogical);
  tm.tmInternalLeading = RoundToLong(internal * heightLogical);
  tm.tmExternalLeading = RoundToLong(external * heightLogical);
  tm.tmAveCharWidth = RoundToLong(average * advanceLogical);
  tm.tmMaxCharWidth = RoundToLong(maximum * advanceLogical);
  tm.tmWeight = m_embolden ? FW_BOLD : f.weightClass;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = device.dpiX;
  tm.tmDigitizedAspectY = device.dpiY;
  tm.tmFirstChar = f.firstChar;
  tm.tmLastChar = f.lastChar;
  tm.tmDefaultChar = static_cast<WCHAR>(f.firstChar > 0 ? f.firstChar - 1 : 0);
  tm.tmBreakChar = 0x20;
  tm.tmItalic = log.lfItalic ? 255 : 0;
  tm.tmUnderlined = log.lfUnderline ? 255 : 0;
  tm.tmStruckOut = log.lfStrikeOut ? 255 : 0;
  // TMPF_FIXED_PITCH set means a variable pitch face.
  tm.tmPitchAndFamily =
      static_cast<BYTE>(f.pitchFamily | TMPF_TRUETYPE | TMPF_VECTOR | (f.fixedPitch ? 0 : TMPF_FIXED_PITCH));
  tm.tmCharSet = CharSetOf(f, log.lfCharSet);
  return true;
}

double RealizedFont::LogicalAdvance(char32_t c) {
  const Glyph* g = Entry(c);
  if (!g) return 0;
  if (g->unitsAdvance == 0) return floor(g->advance * m_logicalPerAdvance + 0.5);
  const double upem = std::max<FT_UShort>(1, m_slots[g->faceSlot].face->face->units_per_EM);
  const double bold = m_boldStrength ? ((m_boldStrength + 32) >> 6) * m_logicalPerAdvance : 0;
  return floor(g->unitsAdvance * m_logicalEmX / upem + bold + 0.5);
}

Glyph* RealizedFont::Entry(char32_t c) {
  if (Glyph* g = m_glyphs.Find(c)) return g;
  Glyph glyph;
  // The chosen face, else a face that has the character, else the chosen
  // face's missing-glyph box.
  glyph.faceSlot = 0;
  glyph.index = FT_Get_Char_Index(m_slots[0].face->face, c);
  if (glyph.index == 0) {
    for (size_t i = 1; i < m_slots.size(); ++i)
      if (FT_UInt index = FT_Get_Char_Index(m_slots[i].face->face, c)) {
        glyph.faceSlot = static_cast<int8_t>(i);
        glyph.index = index;
        break;
      }
  }
  if (glyph.index == 0) {
    FaceChoice choice;
    const bool bold = m_log.lfWeight >= FW_SEMIBOLD, italic = m_log.lfItalic != 0;
    if (MatchFaceWithCharacter(c, bold, italic, choice)) {
      FontFace* face = OpenFace(choice.file, choice.index);
      FT_UInt index = face ? FT_Get_Char_Index(face->face, c) : 0;
      if (index != 0 && AddSlot(face)) {
        glyph.faceSlot = static_cast<int8_t>(m_slots.size() - 1);
        glyph.index = index;
      }
    }
  }
  FT_Outline* outline = LoadOutline(glyph, false);
  FT_Face face = m_slots[glyph.faceSlot].face->face;
  if (outline) {
    // Drawn, the glyphs step by their hinted advances; measured, by the
    // face's advance scaled to the size in FreeType's 26.6 arithmetic and
    // rounded, whatever the hinting does to the outline. The reference GDI
    // answers and draws with these two (Times New Roman at 50 pixels: "m"
    // measures 39 and steps 37).
    glyph.drawnAdvance = static_cast<int32_t>((face->glyph->advance.x + 32) >> 6);
    // The scaling rounds to 1/64 pixel before the rounding to a pixel
    // (Arial at 300 pixels: '"', 727 units, is 106.49 pixels, 106.5 in
    // 26.6, and measures 107).
    FT_Fixed units = 0;
    const bool scaled = FT_Get_Advance(face, glyph.index, FT_LOAD_NO_SCALE, &units) == 0;
    glyph.advance =
        scaled ? static_cast<int32_t>((FT_MulFix(units, face->size->metrics.x_scale) + 32) >> 6) : glyph.drawnAdvance;
    glyph.unitsAdvance = scaled ? static_cast<int32_t>(std::clamp<FT_Fixed>(units, 0, 1 << 20)) : 0;
    if (m_boldStrength) {
      glyph.advance += (m_boldStrength + 32) >> 6;
      glyph.drawnAdvance += (m_boldStrength + 32) >> 6;
    }
  }
  return m_glyphs.Add(c, std::move(glyph));
}

FT_Outline* RealizedFont::LoadOutline(const Glyph& glyph, bool transformed) {
  const Slot& slot = m_slots[glyph.faceSlot];
  FT_Face face = slot.face->face;
  FT_Activate_Size(slot.size);
  FT_Matrix matrix = m_glyphMatrix;
  FT_Set_Transform(face, transformed && !m_identity ? &matrix : nullptr, nullptr);
  if (FT_Load_Glyph(face, glyph.index, m_loadFlags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return nullptr;
  FT_Outline* outline = &face->glyph->outline;
  if (transformed && m_boldStrength) FT_Outline_EmboldenXY(outline, m_boldStrength, m_boldStrength);
  return outline;
}

int RealizedFont::Advance(char32_t c) {
  const Glyph* g = Entry(c);
  return g ? g->advance : 0;
}

int RealizedFont::DrawnAdvance(char32_t c) {
  const Glyph* g = Entry(c);
  return g ? g->drawnAdvance : 0;
}

const Glyph* RealizedFont::GlyphWithImage(char32_t c) {
  Glyph* g = Entry(c);
  if (!g || g->imageState != 0) return g;
  FT_Outline* outline = LoadOutline(*g, true);
  if (!outline) {
    g->imageState = 1;  // nothing to draw
    return g;
  }
  FT_BBox box;
  FT_Outline_Get_CBox(outline, &box);
  const double w = (static_cast<double>(box.xMax) - box.xMin) / 64 + 2,
               h = (static_cast<double>(box.yMax) - box.yMin) / 64 + 2;
  if (w * h > 1 << 18) {
    g->imageState = 2;
    return g;
  }
  GlyphImage image;
  if (!RenderOutline(outline, nullptr, image)) return nullptr;
  g->image = std::move(image);
  g->imageState = 1;
  m_glyphs.ImageMade(*g);
  return g;
}

bool RealizedFont::RenderPart(const Glyph& glyph, const RECT& window, GlyphImage& out) {
  FT_Outline* outline = LoadOutline(glyph, true);
  if (!outline) {
    out = GlyphImage{};
    return true;
  }
  return RenderOutline(outline, &window, out);
}

bool RealizedFont::RenderOutline(FT_Outline* outline, const RECT* window, GlyphImage& out) {
  out = GlyphImage{};
  out.antialiased = m_antialiased;
  FT_BBox box;
  FT_Outline_Get_CBox(outline, &box);
  // Pixel columns x0 <= x < x1 and rows (y up) y0 <= y < y1 that the
  // outline may touch.
  long long x0 = box.xMin >> 6, y0 = box.yMin >> 6;
  long long x1 = (static_cast<long long>(box.xMax) + 63) >> 6, y1 = (static_cast<long long>(box.yMax) + 63) >> 6;
  if (window) {  // device rows run down: row r is y = -r - 1 .. -r
    x0 = std::max<long long>(x0, window->left);
    x1 = std::min<long long>(x1, window->right);
    y0 = std::max<long long>(y0, -static_cast<long long>(window->bottom));
    y1 = std::min<long long>(y1, -static_cast<long long>(window->top));
  }
  if (x1 <= x0 || y1 <= y0) return true;
  const long long width = x1 - x0, height = y1 - y0;
  if (width > 1 << 20 || height > 1 << 20 || width * height > 1 << 26) return false;
  FT_Bitmap bitmap;
  FT_Bitmap_Init(&bitmap);
  bitmap.width = static_cast<unsigned>(width);
  bitmap.rows = static_cast<unsigned>(height);
  bitmap.pitch = m_antialiased ? static_cast<int>(width) : static_cast<int>((width + 7) / 8);
  bitmap.pixel_mode = m_antialiased ? FT_PIXEL_MODE_GRAY : FT_PIXEL_MODE_MONO;
  bitmap.num_grays = m_antialiased ? 256 : 2;
  std::vector<uint8_t> pixels(static_cast<size_t>(bitmap.pitch) * bitmap.rows);
  bitmap.buffer = pixels.data();
  FT_Outline_Translate(outline, static_cast<FT_Pos>(-x0 * 64), static_cast<FT_Pos>(-y0 * 64));
  const FT_Error error = FT_Outline_Get_Bitmap(FontLibrary(), outline, &bitmap);
  FT_Outline_Translate(outline, static_cast<FT_Pos>(x0 * 64), static_cast<FT_Pos>(y0 * 64));
  if (error != 0) return true;  // an outline FreeType cannot draw draws nothing
  // Bitmap row 0 is the top: y (up) = y1 - 1, device row -(y1 - 1) - 1 = -y1.
  const int32_t left = static_cast<int32_t>(x0), top = static_cast<int32_t>(-y1);
  if (m_antialiased) {
    out.left = left;
    out.top = top;
    out.width = static_cast<int32_t>(width);
    out.height = static_cast<int32_t>(height);
    out.coverage = std::move(pixels);
    return true;
  }
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    const uint8_t* row = pixels.data() + static_cast<size_t>(r) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width;) {
      if (!((row[x >> 3] >> (7 - (x & 7))) & 1)) {
        ++x;
        continue;
      }
      unsigned end = x + 1;
      while (end < bitmap.width && ((row[end >> 3] >> (7 - (end & 7))) & 1)) ++end;
      out.runs.push_back(
          {top + static_cast<int32_t>(r), left + static_cast<int32_t>(x), left + static_cast<int32_t>(end)});
      x = end;
    }
  }
  return true;
}

}  // namespace gdi
