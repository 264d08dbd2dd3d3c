#include "gdi/glyph_cache.h"

namespace gdi {

Glyph* GlyphCache::Add(char32_t c, Glyph glyph) {
  if (c < kDirect) {
    m_direct[c] = std::move(glyph);
    return &m_direct[c];
  }
  if (m_others.size() >= kMaxGlyphs) {
    m_others.clear();
    DropImages();
  }
  return &(m_others[c] = std::move(glyph));
}

void GlyphCache::ImageMade(const Glyph& glyph) {
  m_bytes += glyph.image.Bytes();
  if (m_bytes <= kMaxBytes) return;
  // Keep the entry just made; drop every other image.
  auto drop = [&glyph](Glyph& g) {
    if (&g == &glyph || g.imageState != 1) return;
    g.image = GlyphImage{};
    g.imageState = 0;
  };
  for (Glyph& g : m_direct) drop(g);
  for (auto& [c, g] : m_others) drop(g);
  m_bytes = glyph.image.Bytes();
}

void GlyphCache::DropImages() {
  m_bytes = 0;
  for (Glyph& g : m_direct)
    if (g.imageState == 1) {
      g.image = GlyphImage{};
      g.imageState = 0;
    }
}

}  // namespace gdi
