// The glyphs of one realised font, kept as they are first asked for: each
// character's hinted advance, and once drawn its image (runs of covered
// pixels for aliased text, a coverage map for antialiased text). The cache
// holds at most kMaxBytes of images; past that it starts again empty.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <unordered_map>
#include <vector>

namespace gdi {

// One row run of an aliased glyph: pixels x0 <= x < x1 of row y, relative
// to the glyph's origin on the baseline (y grows downwards).
struct GlyphRun {
  int32_t y, x0, x1;
};

struct GlyphImage {
  bool antialiased = false;
  std::vector<GlyphRun> runs;  // aliased: sorted by row, then x
  // Antialiased: width x height coverage values (0 to 255), the top-left one
  // at (left, top) from the origin.
  int32_t left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> coverage;

  size_t Bytes() const { return runs.size() * sizeof(GlyphRun) + coverage.size(); }
};

struct Glyph {
  int32_t advance = 0;       // device pixels along the baseline, as measured
  int32_t drawnAdvance = 0;  // device pixels along the baseline from this glyph to the next, as drawn
  int32_t unitsAdvance = 0;  // the face's advance, font units
  int8_t faceSlot = -1;      // which of the font's faces has it (see RealizedFont)
  uint32_t index = 0;        // the glyph within that face
  // 0: no image made yet; 1: made (image); 2: too large to keep, drawn
  // straight from the outline each time it is used.
  uint8_t imageState = 0;
  GlyphImage image;
};

class GlyphCache {
 public:
  static constexpr size_t kMaxBytes = size_t{2} << 20;
  static constexpr size_t kMaxGlyphs = 16384;

  // The entry of a character, or null.
  Glyph* Find(char32_t c) {
    if (c < kDirect) return m_direct[c].faceSlot >= 0 ? &m_direct[c] : nullptr;
    auto it = m_others.find(c);
    return it == m_others.end() ? nullptr : &it->second;
  }
  // Stores a new entry (faceSlot >= 0) and returns it. Entries found before
  // may go away (when the cache starts again).
  Glyph* Add(char32_t c, Glyph glyph);
  // Accounts for an image made for an entry; when the cache has grown past
  // its bound, the other entries' images are dropped.
  void ImageMade(const Glyph& glyph);

 private:
  static constexpr char32_t kDirect = 256;
  void DropImages();

  Glyph m_direct[kDirect];
  std::unordered_map<char32_t, Glyph> m_others;
  size_t m_bytes = 0;
};

}  // namespace gdi
