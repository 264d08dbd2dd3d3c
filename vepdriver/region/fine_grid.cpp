// Choosing the fine grid and moving paths onto it.
#include "region/fine_grid.h"

#include <algorithm>

namespace region {

namespace {

// Fine coordinates stay below this in magnitude.
constexpr int kFineBits = 46;

}  // namespace

void FineGrid::Fit(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
  bool any = false;
  int64_t left = 0, right = 0, top = 0, bottom = 0;
  for (const ClipperLib::Paths* paths : {&a, &b})
    for (const ClipperLib::Path& path : *paths)
      for (const ClipperLib::IntPoint& p : path) {
        if (!any) {
          left = right = p.X;
          top = bottom = p.Y;
          any = true;
        }
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
      }
  m_originX = left + (right - left) / 2;
  m_originY = top + (bottom - top) / 2;
  // Every point is then at most `half` from the origin in each direction.
  const int64_t side = std::max<int64_t>({right - left, bottom - top, 2});
  const int64_t half = side / 2 + 1;
  int shift = 1;
  while (shift < 62 && (int64_t{1} << shift) < side && (half << (shift + 1)) < (int64_t{1} << kFineBits)) ++shift;
  m_shift = shift;
  m_scale = int64_t{1} << shift;
}

void FineGrid::ToFine(const ClipperLib::Paths& in, ClipperLib::Paths& out) const {
  out.resize(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const ClipperLib::Path& path = in[i];
    ClipperLib::Path& fine = out[i];
    fine.resize(path.size());
    for (size_t k = 0; k < path.size(); ++k) fine[k] = Fine(path[k]);
  }
}

}  // namespace region
