// Affine: a 2-D affine map in doubles, with XFORM's member order and
// meaning: x' = x * m11 + y * m21 + dx, y' = x * m12 + y * m22 + dy.
#pragma once

#include <cmath>

#include "windows.h"

namespace metafile_input {

struct Affine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  static Affine From(const XFORM& x) { return {x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy}; }
  // This map followed by `next`.
  Affine Then(const Affine& next) const {
    return {m11 * next.m11 + m12 * next.m21,         m11 * next.m12 + m12 * next.m22,
            m21 * next.m11 + m22 * next.m21,         m21 * next.m12 + m22 * next.m22,
            dx * next.m11 + dy * next.m21 + next.dx, dx * next.m12 + dy * next.m22 + next.dy};
  }
  double X(double x, double y) const { return x * m11 + y * m21 + dx; }
  double Y(double x, double y) const { return x * m12 + y * m22 + dy; }
  // How much lengths grow: the square root of the determinant's magnitude.
  double Scale() const { return std::sqrt(std::fabs(m11 * m22 - m12 * m21)); }
  // Whether the map keeps axis-aligned rectangles axis-aligned.
  bool KeepsAxes() const { return (m12 == 0 && m21 == 0) || (m11 == 0 && m22 == 0); }
  // The map can be undone (its determinant is not zero).
  bool Invertible() const { return m11 * m22 - m12 * m21 != 0; }
};

}  // namespace metafile_input
