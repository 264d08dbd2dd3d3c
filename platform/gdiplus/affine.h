// Affine transforms on row vectors, as GDI+ matrices act:
// x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy. Worked in double.
#pragma once

namespace gdiplus {

struct Affine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  // `first` applied, then `then`.
  static Affine Compose(const Affine& first, const Affine& then);

  double Determinant() const { return m11 * m22 - m12 * m21; }
  // True when every element is finite and the determinant is not 0.
  bool Invertible() const;
  // The inverse; the transform must be Invertible.
  Affine Inverse() const;

  void Apply(double x, double y, double& outX, double& outY) const {
    outX = x * m11 + y * m21 + dx;
    outY = x * m12 + y * m22 + dy;
  }
};

}  // namespace gdiplus
