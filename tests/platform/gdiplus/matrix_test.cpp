// Matrices: their elements, and products in either order checked against
// products worked by hand on row vectors (x' = x m11 + y m21 + dx).
#include <array>

#include "platform/gdiplus/gdiplus_fixture.h"

namespace {

using MatrixTest = GdiplusTest;
using Elements = std::array<REAL, 6>;

Elements ElementsOf(GpMatrix* matrix) {
  Elements e{};
  EXPECT_EQ(GdipGetMatrixElements(matrix, e.data()), Ok);
  return e;
}

GpMatrix* Make(const Elements& e) {
  GpMatrix* matrix = nullptr;
  EXPECT_EQ(GdipCreateMatrix2(e[0], e[1], e[2], e[3], e[4], e[5], &matrix), Ok);
  return matrix;
}

TEST_F(MatrixTest, CreatesIdentityOrTheGivenElements) {
  GpMatrix* identity = nullptr;
  ASSERT_EQ(GdipCreateMatrix(&identity), Ok);
  EXPECT_EQ(ElementsOf(identity), (Elements{1, 0, 0, 1, 0, 0}));
  GpMatrix* given = Make({1.5f, -2, 3, 4.25f, -10, 20});
  EXPECT_EQ(ElementsOf(given), (Elements{1.5f, -2, 3, 4.25f, -10, 20}));
  EXPECT_EQ(GdipDeleteMatrix(identity), Ok);
  EXPECT_EQ(GdipDeleteMatrix(given), Ok);
}

TEST_F(MatrixTest, MultipliesInEitherOrder) {
  struct Case {
    const char* what;
    Elements a, b;
    MatrixOrder order;
    Elements product;
  };
  const Case cases[] = {
      // Prepend: b applies first. Scale by (2, 3), then move by (10, 20).
      {"translate prepend scale", {1, 0, 0, 1, 10, 20}, {2, 0, 0, 3, 0, 0}, MatrixOrderPrepend, {2, 0, 0, 3, 10, 20}},
      // Append: a applies first. Move by (10, 20), then scale: the move is scaled.
      {"translate append scale", {1, 0, 0, 1, 10, 20}, {2, 0, 0, 3, 0, 0}, MatrixOrderAppend, {2, 0, 0, 3, 20, 60}},
      // A quarter turn (x, y) -> (-y, x) after a shear x += y, and before it.
      {"shear append turn", {1, 0, 1, 1, 0, 0}, {0, 1, -1, 0, 0, 0}, MatrixOrderAppend, {0, 1, -1, 1, 0, 0}},
      {"shear prepend turn", {1, 0, 1, 1, 0, 0}, {0, 1, -1, 0, 0, 0}, MatrixOrderPrepend, {1, 1, -1, 0, 0, 0}},
      {"offsets through a turn", {0, 1, -1, 0, 5, 7}, {1, 0, 0, 1, 1, 2}, MatrixOrderPrepend, {0, 1, -1, 0, 3, 8}},
  };
  for (const Case& c : cases) {
    GpMatrix* a = Make(c.a);
    GpMatrix* b = Make(c.b);
    EXPECT_EQ(GdipMultiplyMatrix(a, b, c.order), Ok) << c.what;
    EXPECT_EQ(ElementsOf(a), c.product) << c.what;
    EXPECT_EQ(ElementsOf(b), c.b) << c.what;  // the other matrix is left alone
    EXPECT_EQ(GdipDeleteMatrix(a), Ok);
    EXPECT_EQ(GdipDeleteMatrix(b), Ok);
  }
}

TEST_F(MatrixTest, MultipliesByItself) {
  GpMatrix* m = Make({2, 0, 0, 2, 1, 1});
  ASSERT_EQ(GdipMultiplyMatrix(m, m, MatrixOrderAppend), Ok);
  EXPECT_EQ(ElementsOf(m), (Elements{4, 0, 0, 4, 3, 3}));
  EXPECT_EQ(GdipDeleteMatrix(m), Ok);
}

TEST_F(MatrixTest, RefusesBadArguments) {
  GpMatrix* m = Make({1, 0, 0, 1, 0, 0});
  REAL elements[6];
  EXPECT_EQ(GdipCreateMatrix(nullptr), InvalidParameter);
  EXPECT_EQ(GdipCreateMatrix2(1, 0, 0, 1, 0, 0, nullptr), InvalidParameter);
  EXPECT_EQ(GdipMultiplyMatrix(m, m, static_cast<MatrixOrder>(2)), InvalidParameter);
  EXPECT_EQ(GdipMultiplyMatrix(m, nullptr, MatrixOrderPrepend), InvalidParameter);
  EXPECT_EQ(GdipMultiplyMatrix(nullptr, m, MatrixOrderPrepend), InvalidParameter);
  EXPECT_EQ(GdipGetMatrixElements(m, nullptr), InvalidParameter);
  EXPECT_EQ(GdipGetMatrixElements(nullptr, elements), InvalidParameter);
  EXPECT_EQ(GdipDeleteMatrix(nullptr), InvalidParameter);
  EXPECT_EQ(GdipDeleteMatrix(m), Ok);
  EXPECT_EQ(GdipGetMatrixElements(m, elements), InvalidParameter);
  EXPECT_EQ(GdipDeleteMatrix(m), InvalidParameter);
}

}  // namespace
