// A GDI+ matrix object: six REAL elements (m11, m12, m21, m22, dx, dy).
#pragma once

#include "gdiplus/affine.h"
#include "gdiplus/session.h"

namespace gdiplus {

class Matrix : public Gdiplus::GpMatrix, public LiveObject {
 public:
  Matrix() : LiveObject(ObjectKind::Matrix) {}

  Gdiplus::REAL elements[6] = {1, 0, 0, 1, 0, 0};

  Affine ToAffine() const { return {elements[0], elements[1], elements[2], elements[3], elements[4], elements[5]}; }
  void Set(const Affine& a);

  const void* address() const { return static_cast<const Gdiplus::GpMatrix*>(this); }
};

inline Matrix* FindMatrix(const Gdiplus::GpMatrix* matrix) { return Find<Matrix>(matrix, ObjectKind::Matrix); }

}  // namespace gdiplus
