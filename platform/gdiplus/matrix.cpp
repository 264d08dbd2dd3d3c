// The matrix functions.
#include "gdiplus/matrix.h"

#include <memory>

#include "gdiplus/enum_argument.h"

using namespace Gdiplus;

namespace gdiplus {

// Narrows each value to REAL, in the element order ToAffine reads back, so a result loses
// precision each time it is stored.
void Matrix::Set(const Affine& a) {
  elements[0] = static_cast<REAL>(a.m11);
  elements[1] = static_cast<REAL>(a.m12);
  elements[2] = static_cast<REAL>(a.m21);
  elements[3] = static_cast<REAL>(a.m22);
  elements[4] = static_cast<REAL>(a.dx);
  elements[5] = static_cast<REAL>(a.dy);
}

}  // namespace gdiplus

using gdiplus::FindMatrix;

namespace {

// Shared by both create functions, which call it inside FlatCall. `out` is tested before anything
// is allocated; the session then owns the matrix, under the address the caller receives.
GpStatus AddMatrix(const gdiplus::Affine& value, GpMatrix** out) {
  if (!out) return InvalidParameter;
  auto matrix = std::make_unique<gdiplus::Matrix>();
  matrix->Set(value);
  // Kept because the move on the next line empties `matrix`.
  gdiplus::Matrix* raw = matrix.get();
  gdiplus::session::Add(raw->address(), std::move(matrix));
  *out = raw;
  return Ok;
}

}  // namespace

GpStatus WINAPI DllExports::GdipCreateMatrix(GpMatrix** matrix) {
  return gdiplus::FlatCall([&] { return AddMatrix({}, matrix); });
}

GpStatus WINAPI DllExports::GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy,
                                              GpMatrix** matrix) {
  return gdiplus::FlatCall([&] { return AddMatrix({m11, m12, m21, m22, dx, dy}, matrix); });
}

GpStatus WINAPI DllExports::GdipMultiplyMatrix(GpMatrix* matrix, GpMatrix* matrix2, GpMatrixOrder order) {
  return gdiplus::FlatCall([&] {
    gdiplus::Matrix* a = FindMatrix(matrix);
    gdiplus::Matrix* b = FindMatrix(matrix2);
    if (!a || !b) return InvalidParameter;
    int value = gdiplus::EnumArgument(order);
    // Prepend makes matrix2 act first, append makes it act last. With `matrix` scaling by 2 and
    // `matrix2` shifting by 10, x = 1 goes to (1 + 10) * 2 = 22 when prepended and 1 * 2 + 10 = 12
    // when appended.
    if (value == MatrixOrderPrepend) {
      // Both operands are copied by ToAffine before Set writes, so passing the same matrix twice
      // works.
      a->Set(gdiplus::Affine::Compose(b->ToAffine(), a->ToAffine()));
    } else if (value == MatrixOrderAppend) {
      a->Set(gdiplus::Affine::Compose(a->ToAffine(), b->ToAffine()));
    } else {
      return InvalidParameter;
    }
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements) {
  return gdiplus::FlatCall([&] {
    gdiplus::Matrix* m = FindMatrix(matrix);
    if (!m || !elements) return InvalidParameter;
    // The caller's array must have room for six REALs; no length is passed to check.
    for (int i = 0; i < 6; ++i) elements[i] = m->elements[i];
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipDeleteMatrix(GpMatrix* matrix) {
  return gdiplus::FlatCall(
      [&] { return gdiplus::session::Remove(matrix, gdiplus::ObjectKind::Matrix) ? Ok : InvalidParameter; });
}
