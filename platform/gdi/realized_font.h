// A logical font realised for one device transform: the face chosen for
// it (and the faces that stand in for characters it lacks), the size and
// transform its glyphs are drawn at, GDI's metrics, the hinted advances and
// the glyph images.
//
// Geometry. A LOGFONTW gives an em size in logical units (lfHeight < 0:
// the em; > 0: the cell, ascent + descent by the OS/2 win metrics; 0: a
// default of 14 pixels of a 96 dpi device), a horizontal scale (lfWidth:
// the average character width; 0: the face's own), and angles in tenths of
// a degree, counterclockwise, taken modulo 3600. In GM_COMPATIBLE the glyphs
// are scaled by the page transform's x and y scales and rotated by the
// escapement, never mirrored. In GM_ADVANCED the glyphs are rotated by the
// orientation and the baseline by the escapement, then both are taken
// through the world transform and the page transform's scales.
//
// The glyphs are hinted at (emX, emY) device pixels per em, whole pixels
// (at most kMaxEm each), and then taken through the remaining rotation or
// shear; the metrics are made at that size too.
// Advances are whole device pixels along the baseline; Advance() gives
// them as measured, DrawnAdvance() as the glyphs are stepped when drawn,
// and AdvanceVector() the device displacement of one such pixel.
//
// Callers hold the text lock (gdi/text_lock.h).
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi/coordinate_transform.h"
#include "gdi/font_face.h"
#include "gdi/glyph_cache.h"
#include "windows.h"

namespace gdi {

// What a realised font depends on besides the LOGFONTW: the world
// transform's linear part (identity in GM_COMPATIBLE, XFORM's order), the
// size of the page transform's scales and, while a metafile plays, the
// linear part of the playing's mapping (the frame on the destination, then
// the destination DC's own transform), applied last. The page transform's
// signs do not matter: text is never mirrored by a flipped axis of the
// mapping mode, only by a world transform; nor by a playing's mapping that
// only scales (a destination rectangle given right to left), whose scales
// count by their size too.
struct FontDevice {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
  double pageX = 1, pageY = 1;                            // |viewport extent / window extent|
  double play11 = 1, play12 = 0, play21 = 0, play22 = 1;  // the playing's mapping, XFORM's order
  bool advanced = false;                                  // GM_ADVANCED
  int dpiX = 96, dpiY = 96;

  bool operator==(const FontDevice&) const = default;
};

// The FontDevice of a DC's state.
FontDevice FontDeviceOf(const DcState& state, int dpiX, int dpiY);

struct Vector2 {
  double x = 0, y = 0;
};

class RealizedFont {
 public:
  static constexpr double kMaxEm = 16384;

  // Null when the system has no face for it at all.
  static std::unique_ptr<RealizedFont> Realize(const LOGFONTW& log, const FontDevice& device);
  ~RealizedFont();
  RealizedFont(const RealizedFont&) = delete;
  RealizedFont& operator=(const RealizedFont&) = delete;

  // GetTextMetricsW's answer, in logical units.
  const TEXTMETRICW& Metrics() const { return m_metrics; }
  // What GetTextFaceW answers.
  const std::u16string& FaceName() const { return m_faceName; }
  const LOGFONTW& Log() const { return m_log; }

  // Device pixels, perpendicular to the baseline.
  int DeviceAscent() const { return m_ascent; }
  int DeviceDescent() const { return m_descent; }
  // Underline and strike-out: offset of the line's top edge below the
  // baseline (negative: above) and its thickness, device pixels.
  int UnderlineTop() const { return m_underlineTop; }
  int UnderlineThickness() const { return m_underlineThickness; }
  int StrikeoutTop() const { return m_strikeoutTop; }
  int StrikeoutThickness() const { return m_strikeoutThickness; }

  // Device displacement of one pixel of advance, and of one device pixel
  // of the metrics downwards from the baseline.
  Vector2 AdvanceVector() const { return m_advanceVector; }
  Vector2 DownVector() const { return m_downVector; }
  // Logical units per pixel of advance (extents and widths).
  double LogicalPerAdvance() const { return m_logicalPerAdvance; }
  // Logical units per device pixel of the metrics.
  double LogicalPerDeviceHeight() const { return m_logicalPerHeight; }
  // The glyph transform leaves the baseline horizontal and the glyphs
  // upright and unmirrored.
  bool Upright() const { return m_upright; }
  // The world transform (GM_ADVANCED) turns or shears the text.
  bool TurnedByTheWorld() const { return m_turnedByTheWorld; }
  bool Antialiased() const { return m_antialiased; }

  // The advance of a character as GetTextExtentPoint32W and GetCharWidth32W
  // measure it, device pixels.
  int Advance(char32_t c);
  // The step from a character's glyph to the next one's as drawn, device
  // pixels: the hinted advance, which may be a pixel or two off Advance().
  int DrawnAdvance(char32_t c);
  // A character's advance for the font at its logical size, rounded to a
  // logical unit: what turned text is stepped by (see text_layout.h).
  double LogicalAdvance(char32_t c);
  // The glyph entry of a character, with its image made when it is small
  // enough to keep (imageState 1); null when out of memory.
  const Glyph* GlyphWithImage(char32_t c);
  // Draws a glyph too large to keep: only the part of its image inside
  // `window` (device pixels relative to the glyph's origin) into `out`.
  bool RenderPart(const Glyph& glyph, const RECT& window, GlyphImage& out);

 private:
  struct Slot {
    FontFace* face = nullptr;
    FT_Size size = nullptr;
  };

  RealizedFont() = default;
  bool Setup(const LOGFONTW& log, const FontDevice& device);
  bool AddSlot(FontFace* face);
  Glyph* Entry(char32_t c);
  FT_Outline* LoadOutline(const Glyph& glyph, bool transformed);
  bool RenderOutline(FT_Outline* outline, const RECT* window, GlyphImage& out);

  LOGFONTW m_log = {};
  std::u16string m_faceName;
  bool m_embolden = false, m_oblique = false, m_antialiased = false;
  int32_t m_loadFlags = 0;
  std::vector<Slot> m_slots;  // 0: the face chosen; then faces standing in for characters
  double m_emX = 1, m_emY = 1;
  FT_Matrix m_glyphMatrix = {0x10000, 0, 0, 0x10000};  // after hinting, in FreeType's y-up terms
  bool m_identity = true;
  bool m_upright = true;
  bool m_turnedByTheWorld = false;
  int32_t m_boldStrength = 0;  // 26.6
  Vector2 m_advanceVector, m_downVector;
  double m_logicalPerAdvance = 1, m_logicalPerHeight = 1;
  double m_logicalEmX = 1;  // the em along the baseline, logical units
  int m_ascent = 0, m_descent = 0;
  int m_underlineTop = 0, m_underlineThickness = 1, m_strikeoutTop = 0, m_strikeoutThickness = 1;
  TEXTMETRICW m_metrics = {};
  GlyphCache m_glyphs;
};

}  // namespace gdi
