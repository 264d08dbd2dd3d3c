/*
 * Turns text and bitmap records into device calls through m_out. Both handlers first check the
 * offsets and sizes the record gives, then map its logical coordinates to device pixels with
 * Full(), and set the clip before drawing. Text also scales and turns the font, moves the
 * reference point to the left end of the baseline, and sets its raster mode and pen. StretchDIBits
 * copies the bitmap out of the record and maps two corners of its destination.
 */
#include "host/metafile_input/metafile_conversion.h"

#include <numbers>
#include <string>

#include "host/metafile_input/metafile_record_layouts.h"
#include "vepdriver.h"

namespace metafile_input::conversion {

const char* Converter::Text(const Record& r) {
  ExtTextOutRecordLayout t;
  if (!r.Read(t)) return "too short for its text";
  if (!r.Holds(t.offString, t.chars, 2)) return "string past the record's end";
  const bool pairs = (t.options & ETO_PDY) != 0;
  // An offset of 0 means the record has no advances. With ETO_PDY each character has an x and a y
  // advance, 8 bytes in place of 4.
  if (t.offDx && !r.Holds(t.offDx, t.chars, pairs ? 8 : 4)) return "advances past the record's end";
  // The string holds glyph numbers of one particular font here, not characters, so it can't go out
  // as text.
  if (t.options & ETO_GLYPH_INDEX) {
    Unconverted(r.type);
    return nullptr;
  }
  std::u16string text(t.chars, u'\0');
  if (t.chars) std::memcpy(text.data(), r.bytes + t.offString, t.chars * 2u);
  if (text.empty() || ClippedAway()) return nullptr;

  const Affine a = Full();
  const double xScale = std::hypot(a.m11, a.m12), yScale = std::hypot(a.m21, a.m22);
  // The font in device pixels, turned with the transform's x axis (an
  // escapement counts counterclockwise on the page).
  LOGFONTW font = m_state.font;
  // Sizes beyond any page are cut to one, so that no glyph is made larger.
  font.lfHeight = std::clamp<LONG>(Round(font.lfHeight * yScale), -kLargestFont, kLargestFont);
  // A width of 0 stays 0, which leaves the choice of width to the font mapper.
  font.lfWidth = std::clamp<LONG>(Round(font.lfWidth * xScale), -kLargestFont, kLargestFont);
  // Device y runs downwards, so a positive atan2 is a clockwise turn and the sign is reversed. For
  // m11 = 0 and m12 = 1, a quarter turn clockwise, tenths is -900; the angle is then -90 degrees
  // and `along` below becomes (0, 1), straight down the page.
  const double turn = -std::atan2(a.m12, a.m11);
  const int64_t tenths = Round(turn * 1800 / std::numbers::pi);
  font.lfEscapement = static_cast<LONG>((font.lfEscapement % 3600 + tenths) % 3600);
  font.lfOrientation = static_cast<LONG>((font.lfOrientation % 3600 + tenths) % 3600);
  const double angle = font.lfEscapement * std::numbers::pi / 1800;

  std::vector<double> spacing;
  double advance = 0;
  if (t.offDx) {
    for (uint32_t i = 0; i < t.chars; ++i) {
      int32_t dx;
      // Of a pair only the x advance, which comes first, is read. The memcpy is needed because the
      // offset may be unaligned.
      std::memcpy(&dx, r.bytes + t.offDx + i * (pairs ? 8 : 4), sizeof dx);
      // Kept to whole-page sizes: the driver turns each into an int.
      const double step = dx * xScale;
      spacing.push_back(std::isfinite(step) ? std::clamp(step, -kCoordinateLimit, kCoordinateLimit) : 0.0);
      advance += spacing.back();
    }
  }
  // The driver writes from the baseline's left end: the reference point is
  // moved there from where the text alignment puts it.
  double ascent = 0, descent = 0;
  HDC measuring = CreateCompatibleDC(nullptr);
  HFONT handle = CreateFontIndirectW(&font);
  if (measuring && handle) {
    // The leading :: is needed, as the Converter's own SelectObject would hide GDI's. The old font
    // goes back in before the new one is deleted, since GDI must not delete a selected object. If
    // the DC or the font can't be had, ascent and descent stay 0 and the text is placed without
    // them.
    HGDIOBJ kept = ::SelectObject(measuring, handle);
    TEXTMETRICW metrics = {};
    if (GetTextMetricsW(measuring, &metrics)) {
      ascent = metrics.tmAscent;
      descent = metrics.tmDescent;
    }
    // Only text without advances of its own is measured; otherwise the sum of the clamped steps is
    // its length.
    if (!t.offDx) {
      SIZE extent = {};
      if (GetTextExtentPoint32W(measuring, reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()),
                                &extent))
        advance = extent.cx;
    }
    ::SelectObject(measuring, kept);
  }
  if (handle) DeleteObject(handle);
  if (measuring) DeleteDC(measuring);

  DoublePoint at = {a.X(t.reference.x, t.reference.y), a.Y(t.reference.x, t.reference.y)};
  if (m_state.textAlign & TA_UPDATECP)
    at = {a.X(m_state.position.x, m_state.position.y), a.Y(m_state.position.x, m_state.position.y)};
  // Unit vectors in device pixels: `along` follows the baseline, `down` points from the top of the
  // letters to their feet. Upright text gives (1, 0) and (0, 1).
  const DoublePoint along = {std::cos(angle), -std::sin(angle)}, down = {std::sin(angle), std::cos(angle)};
  double drop = 0;
  // TA_BASELINE contains the TA_BOTTOM bit, and TA_CENTER the TA_RIGHT bit, so the fuller value
  // has to be tested first in both chains. For upright top-aligned text with an ascent of 40, a
  // reference point at y = 100 puts the baseline at 140.
  if ((m_state.textAlign & TA_BASELINE) == TA_BASELINE)
    drop = 0;
  else if (m_state.textAlign & TA_BOTTOM)
    drop = -descent;
  else
    drop = ascent;
  double back = 0;
  if ((m_state.textAlign & TA_CENTER) == TA_CENTER)
    back = advance / 2;
  else if (m_state.textAlign & TA_RIGHT)
    back = advance;
  at = {at.x + down.x * drop - along.x * back, at.y + down.y * drop - along.y * back};

  m_out.UseClip(m_state.clip ? &*m_state.clip : nullptr);
  m_out.UseRop2(m_state.rop2);
  PenRecord ink = {};
  ink.elpPenStyle = PS_SOLID;
  ink.elpWidth = 1;
  ink.elpColor = m_state.textColor;
  m_out.UsePen(ink);  // the driver draws text in the colour of the pen last set
  m_out.TextOut(font, {Round(at.x), Round(at.y)}, text, t.offDx ? &spacing : nullptr);
  return nullptr;
}

const char* Converter::StretchDIBits(const Record& r) {
  StretchDIBitsRecordLayout s;
  if (!r.Read(s)) return "too short for its bitmap fields";
  if (!r.Holds(s.offBmiSrc, s.cbBmiSrc, 1)) return "bitmap header past the record's end";
  if (!r.Holds(s.offBitsSrc, s.cbBitsSrc, 1)) return "bitmap bits past the record's end";
  if (s.cbBmiSrc == 0 || s.cbBitsSrc == 0) {
    Unconverted(r.type);  // a raster operation without a bitmap
    return nullptr;
  }
  if (s.cbBmiSrc < sizeof(BITMAPINFOHEADER)) return "bitmap header too short";
  // Header, colours and bits copied to aligned memory of their own.
  std::vector<uint32_t> info((s.cbBmiSrc + 3) / 4 + 256 + 3, 0);
  // The buffer has 259 zeroed words more than the record's header needs: 40 bytes give 10 + 259 =
  // 269 words. A reader that takes a full table of 256 colours therefore stays inside it.
  std::memcpy(info.data(), r.bytes + s.offBmiSrc, s.cbBmiSrc);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > s.cbBmiSrc)
    return "bitmap header size out of bounds";
  const uint64_t colours = static_cast<uint64_t>(QM_GetDIBColorCount(header)) * 4;
  // The sum is made in 64 bits, so a large header size or colour count can't wrap round and pass.
  if (header->biSize + colours > s.cbBmiSrc) return "colour table past the bitmap header's bytes";
  const DWORD pixels = QM_GetDIBPixelSize(header);
  if (pixels == 0 || (header->biCompression != BI_RGB && header->biCompression != BI_BITFIELDS)) {
    Unconverted(r.type);
    return nullptr;
  }
  if (pixels > s.cbBitsSrc) return "bitmap bits shorter than the bitmap";
  std::vector<uint32_t> bits((pixels + 3) / 4, 0);
  std::memcpy(bits.data(), r.bytes + s.offBitsSrc, pixels);
  const Affine a = Full();
  if (a.m12 != 0 || a.m21 != 0) {
    Unconverted(r.type);  // a turned bitmap: the device takes upright ones only
    return nullptr;
  }
  // Tested only after the checks, so a damaged bitmap is reported even where the clip would hide
  // it.
  if (ClippedAway()) return nullptr;
  const POINT p0 = Device(DoublePoint{double(s.xDest), double(s.yDest)});
  // The extents are added as doubles, so the sum can't overflow. A negative extent puts this
  // corner before the first, which keeps the mirroring: xDest 100 with cxDest -50 maps 100 and 50.
  const POINT p1 = Device(DoublePoint{double(s.xDest) + s.cxDest, double(s.yDest) + s.cyDest});
  m_out.UseClip(m_state.clip ? &*m_state.clip : nullptr);
  m_out.StretchDIBits({p0.x, p0.y, p1.x, p1.y}, {s.xSrc, s.ySrc, s.xSrc + s.cxSrc, s.ySrc + s.cySrc}, bits.data(),
                      reinterpret_cast<const BITMAPINFO*>(info.data()), s.usage, s.rop);
  return nullptr;
}

}  // namespace metafile_input::conversion
