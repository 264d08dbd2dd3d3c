// The rows GDI fills for Ellipse with a null pen, and the extent of each
// row of its one-pixel outline. The expected row widths are the reference
// rasteriser's, read from its pixels for these boxes (its elliptic region
// one pixel larger each way has the same rows); boxes where a margin on the
// ellipse's pixel centres gets some row wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_surface.h"
#include "windows.h"

namespace {

struct EllipseCase {
  int width, height;
  std::vector<int> topRows;  // pixels in each row of the top half, from the top
};

const EllipseCase kCases[] = {
    {10, 17, {4, 6, 6, 8, 8, 10, 10, 10, 10}},
    {16, 16, {6, 8, 12, 12, 14, 16, 16, 16}},
    {23, 13, {9, 15, 17, 21, 21, 23, 23}},
    {37, 21, {11, 19, 23, 27, 31, 33, 33, 35, 37, 37, 37}},
    {62, 62, {10, 18, 24, 28, 32, 34, 38, 40, 42, 44, 46, 48, 50, 50, 52, 54,
              54, 56, 56, 58, 58, 58, 60, 60, 60, 60, 62, 62, 62, 62, 62}},
    {38, 70, {6,  10, 14, 16, 18, 20, 22, 24, 24, 26, 28, 28, 30, 30, 30, 32, 32, 32,
              34, 34, 34, 36, 36, 36, 36, 36, 36, 38, 38, 38, 38, 38, 38, 38, 38}},
    {59, 76, {9,  17, 21, 25, 27, 31, 33, 35, 37, 39, 41, 43, 43, 45, 47, 47, 49, 49, 51,
              51, 53, 53, 53, 55, 55, 55, 57, 57, 57, 57, 57, 59, 59, 59, 59, 59, 59, 59}},
};

// Each row's first and one-past-last '#', or {-1, -1} for none.
std::pair<int, int> Extent(const std::string& row) {
  size_t first = row.find('#'), last = row.rfind('#');
  if (first == std::string::npos) return {-1, -1};
  return {int(first), int(last) + 1};
}

class EllipseRows : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseRows, FillAndOutlineRowsAreTheReferences) {
  const EllipseCase& c = GetParam();
  const int left = 3, top = 5;
  for (bool outlined : {false, true}) {
    SCOPED_TRACE(outlined ? "one-pixel pen, null brush" : "null pen, black brush");
    TestSurface surface(c.width + 8, c.height + 10);
    HPEN pen = outlined ? CreatePen(PS_SOLID, 1, RGB(0, 0, 0)) : nullptr;
    SelectObject(surface.dc(), outlined ? HGDIOBJ(pen) : GetStockObject(NULL_PEN));
    SelectObject(surface.dc(), GetStockObject(outlined ? NULL_BRUSH : BLACK_BRUSH));
    ASSERT_TRUE(Ellipse(surface.dc(), left, top, left + c.width, top + c.height));
    std::vector<std::string> rows = surface.Rows();
    for (int y = 0; y < int(rows.size()); ++y) {
      int inBox = y - top;
      std::pair<int, int> expected{-1, -1};
      if (inBox >= 0 && inBox < c.height) {
        int fromTop = inBox < c.height - inBox ? inBox : c.height - 1 - inBox;
        int n = c.topRows[fromTop];
        expected = {left + (c.width - n) / 2, left + (c.width - n) / 2 + n};
      }
      EXPECT_EQ(Extent(rows[y]), expected) << "row " << y << ": " << rows[y];
      if (!outlined && expected.first >= 0) {
        std::string run = rows[y].substr(expected.first, expected.second - expected.first);
        EXPECT_EQ(run, std::string(run.size(), '#')) << "row " << y;
      }
    }
    SelectObject(surface.dc(), GetStockObject(BLACK_PEN));
    if (pen) DeleteObject(pen);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, EllipseRows, ::testing::ValuesIn(kCases));

}  // namespace
