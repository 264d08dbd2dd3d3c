#include "text_pixel_comparison.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

void PixelBox::Add(int x, int y) {
  if (empty()) {
    *this = {x, y, x + 1, y + 1};
    return;
  }
  left = std::min(left, x);
  top = std::min(top, y);
  right = std::max(right, x + 1);
  bottom = std::max(bottom, y + 1);
}

std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
  if (b.empty()) return out << "(none)";
  return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

uint32_t PixelOf(COLORREF colour) {
  return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
         GetBValue(colour);
}

namespace {

bool Inside(size_t i, int width, const RECT& area) {
  const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

}  // namespace

PixelBox BoxOf(const std::vector<uint32_t>& pixels, int width, uint32_t colour, const RECT& area) {
  PixelBox box;
  for (size_t i = 0; i < pixels.size(); ++i)
    if (pixels[i] == colour && Inside(i, width, area))
      box.Add(static_cast<int>(i % width), static_cast<int>(i / width));
  return box;
}

std::string GlyphDifference(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& actual, int width,
                            uint32_t ink, const RECT& area) {
  const PixelBox want = BoxOf(expected, width, ink, area);
  const PixelBox got = BoxOf(actual, width, ink, area);
  std::ostringstream out;
  if (want.empty()) {
    if (!got.empty()) out << "glyphs at " << got << " where the reference draws none";
    return out.str();
  }
  if (got.empty()) {
    out << "no glyphs where the reference draws them at " << want;
    return out.str();
  }
  if (std::abs(got.left - want.left) > kInkBoxSlack || std::abs(got.top - want.top) > kInkBoxSlack ||
      std::abs(got.right - want.right) > kInkBoxSlack || std::abs(got.bottom - want.bottom) > kInkBoxSlack)
    out << "glyphs at " << got << ", reference " << want << " (each side may be " << kInkBoxSlack << " off); ";
  int either = 0, one = 0;
  for (size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
    if (!Inside(i, width, area)) continue;
    const bool ours = actual[i] == ink, theirs = expected[i] == ink;
    either += ours || theirs;
    one += ours != theirs;
  }
  if (one > static_cast<int>(either * kInkShareDiffering))
    out << one << " of " << either << " glyph pixels are drawn on one side only";
  return out.str();
}

std::string OpaqueBoxDifference(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& actual, int width,
                                uint32_t paper, uint32_t ink, const RECT& area) {
  std::ostringstream out;
  const PixelBox want = BoxOf(expected, width, paper, area);
  const PixelBox got = BoxOf(actual, width, paper, area);
  if (got.left != want.left || got.top != want.top || got.right != want.right || got.bottom != want.bottom)
    out << "opaque box " << got << ", reference " << want << "; ";
  int uncovered = 0, extra = 0;
  for (size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
    if (!Inside(i, width, area)) continue;
    if (expected[i] == paper && actual[i] != paper && actual[i] != ink) ++uncovered;
    if (actual[i] == paper && expected[i] != paper && expected[i] != ink) ++extra;
  }
  if (uncovered > 0) out << uncovered << " pixels of the reference's opaque box left unpainted; ";
  if (extra > 0) out << extra << " pixels painted as the opaque box outside the reference's";
  return out.str();
}
