/*
 * Composes, tests and inverts transforms; callers check Invertible before Inverse, which divides
 * by the determinant unchecked.
 */
#include "gdiplus/affine.h"

#include <cmath>
#include <initializer_list>

namespace gdiplus {

// The matrix product a * b, so order matters: doubling and then moving by 10 gives dx = 10, moving
// and then doubling gives dx = 20.
Affine Affine::Compose(const Affine& a, const Affine& b) {
  Affine r;
  r.m11 = a.m11 * b.m11 + a.m12 * b.m21;
  r.m12 = a.m11 * b.m12 + a.m12 * b.m22;
  r.m21 = a.m21 * b.m11 + a.m22 * b.m21;
  r.m22 = a.m21 * b.m12 + a.m22 * b.m22;
  r.dx = a.dx * b.m11 + a.dy * b.m21 + b.dx;
  r.dy = a.dx * b.m12 + a.dy * b.m22 + b.dy;
  return r;
}

bool Affine::Invertible() const {
  for (double v : {m11, m12, m21, m22, dx, dy}) {
    if (!std::isfinite(v)) return false;
  }
  // A determinant can be non-zero yet so small that its reciprocal overflows to infinity, so that
  // is refused as well.
  double det = Determinant();
  return std::isfinite(det) && det != 0 && std::isfinite(1 / det);
}

Affine Affine::Inverse() const {
  double det = Determinant();
  Affine r;
  r.m11 = m22 / det;
  r.m12 = -m12 / det;
  r.m21 = -m21 / det;
  r.m22 = m11 / det;
  // The offset is the negated original offset taken through the inverted 2x2 part.
  r.dx = (m21 * dy - m22 * dx) / det;
  r.dy = (m12 * dx - m11 * dy) / det;
  return r;
}

}  // namespace gdiplus
