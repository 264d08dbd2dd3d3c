#include <gtest/gtest.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "windows.h"

namespace {

using Rows = std::vector<std::string>;

// The pixels of a region in the window (0, 0)-(width, height), by PtInRegion.
Rows Pixels(HRGN region, int width, int height) {
  Rows rows(height, std::string(width, '.'));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (PtInRegion(region, x, y)) rows[y][x] = '#';
    }
  }
  return rows;
}

bool BoxIs(HRGN region, int expectedResult, RECT expected) {
  RECT box{-1, -1, -1, -1};
  int result = GetRgnBox(region, &box);
  return result == expectedResult && box.left == expected.left && box.top == expected.top &&
         box.right == expected.right && box.bottom == expected.bottom;
}

// Handles no region call can accept: null, even (never issued), past the
// table's range.
const HRGN kBadHandles[] = {nullptr, reinterpret_cast<HRGN>(uintptr_t{2}),
                            reinterpret_cast<HRGN>(uintptr_t{0x7ffffff5})};

TEST(RegionFunctions, RectRegionsTakeCornersInEitherOrder) {
  ScopedGdiObject<HRGN> a(CreateRectRgn(1, 2, 5, 4));
  ScopedGdiObject<HRGN> b(CreateRectRgn(5, 4, 1, 2));
  RECT r{1, 4, 5, 2};
  ScopedGdiObject<HRGN> c(CreateRectRgnIndirect(&r));
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(BoxIs(a, SIMPLEREGION, {1, 2, 5, 4}));
  EXPECT_TRUE(BoxIs(b, SIMPLEREGION, {1, 2, 5, 4}));
  EXPECT_TRUE(BoxIs(c, SIMPLEREGION, {1, 2, 5, 4}));
  EXPECT_TRUE(EqualRgn(a, b));
  EXPECT_EQ(Pixels(a, 6, 5), (Rows{"......", "......", ".####.", ".####.", "......"}));
  ScopedGdiObject<HRGN> flat(CreateRectRgn(3, 3, 3, 9));
  ASSERT_TRUE(flat);
  EXPECT_TRUE(BoxIs(flat, NULLREGION, {0, 0, 0, 0}));
  EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
  EXPECT_TRUE(SetRectRgn(flat, 4, 9, 0, 7));
  EXPECT_TRUE(BoxIs(flat, SIMPLEREGION, {0, 7, 4, 9}));
  EXPECT_TRUE(SetRectRgn(flat, 0, 0, 0, 0));
  EXPECT_TRUE(BoxIs(flat, NULLREGION, {0, 0, 0, 0}));
}

TEST(RegionFunctions, PolygonRegionsHoldThePixelsTheFillPaints) {
  const POINT triangle[] = {{4, 0}, {8, 8}, {0, 8}};
  ScopedGdiObject<HRGN> t(CreatePolygonRgn(triangle, 3, ALTERNATE));
  ASSERT_TRUE(t);
  EXPECT_EQ(Pixels(t, 8, 9), (Rows{"........", "....#...", "...##...", "...###..", "..####..", "..#####.", ".######.",
                                   ".#######", "........"}));
  EXPECT_TRUE(BoxIs(t, COMPLEXREGION, {1, 1, 8, 8}));

  // Two squares one inside the other: a frame under ALTERNATE, and under
  // WINDING too when the inner one runs the other way round.
  const POINT squares[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {2, 2}, {2, 4}, {4, 4}, {4, 2}};
  const INT counts[] = {4, 4};
  const Rows frame{"######", "######", "##..##", "##..##", "######", "######"};
  ScopedGdiObject<HRGN> alternate(CreatePolyPolygonRgn(squares, counts, 2, ALTERNATE));
  ScopedGdiObject<HRGN> winding(CreatePolyPolygonRgn(squares, counts, 2, WINDING));
  ASSERT_TRUE(alternate && winding);
  EXPECT_EQ(Pixels(alternate, 6, 6), frame);
  EXPECT_TRUE(EqualRgn(alternate, winding));

  const POINT line[] = {{0, 0}, {9, 9}};
  ScopedGdiObject<HRGN> none(CreatePolygonRgn(line, 2, WINDING));
  ASSERT_TRUE(none);
  EXPECT_TRUE(BoxIs(none, NULLREGION, {0, 0, 0, 0}));
}

TEST(RegionFunctions, BadPolygonsMakeNoRegion) {
  const POINT square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const INT four[] = {4};
  const INT negative[] = {4, -4};
  const INT overflowing[] = {0x7fffffff, 0x7fffffff, 0x7fffffff};
  EXPECT_EQ(CreatePolygonRgn(nullptr, 4, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolygonRgn(square, -1, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolygonRgn(square, 1, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolygonRgn(square, 4, 0), nullptr);
  EXPECT_EQ(CreatePolygonRgn(square, 4, 3), nullptr);
  EXPECT_EQ(CreatePolyPolygonRgn(square, four, 0, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolyPolygonRgn(square, four, -1, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolyPolygonRgn(square, nullptr, 1, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolyPolygonRgn(nullptr, four, 1, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolyPolygonRgn(square, negative, 2, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolyPolygonRgn(square, overflowing, 3, WINDING), nullptr);
  // Too complex to hold: a different rect on each of 2^32 rows.
  const POINT slanted[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}};
  EXPECT_EQ(CreatePolygonRgn(slanted, 3, ALTERNATE), nullptr);
  // Huge but simple is fine.
  const POINT everything[] = {
      {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}};
  ScopedGdiObject<HRGN> all(CreatePolygonRgn(everything, 4, WINDING));
  ASSERT_TRUE(all);
  EXPECT_TRUE(BoxIs(all, SIMPLEREGION, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}));
}

struct CombineCase {
  int mode;
  int result;
  Rows pixels;
};

TEST(RegionFunctions, CombineAnswersTheKindOfRegionMade) {
  // (1, 1)-(5, 4) with (3, 2)-(7, 6), worked out by hand.
  const CombineCase cases[] = {
      {RGN_AND, SIMPLEREGION, {"........", "........", "...##...", "...##...", "........", "........"}},
      {RGN_OR, COMPLEXREGION, {"........", ".####...", ".######.", ".######.", "...####.", "...####."}},
      {RGN_XOR, COMPLEXREGION, {"........", ".####...", ".##..##.", ".##..##.", "...####.", "...####."}},
      {RGN_DIFF, COMPLEXREGION, {"........", ".####...", ".##.....", ".##.....", "........", "........"}},
      {RGN_COPY, SIMPLEREGION, {"........", ".####...", ".####...", ".####...", "........", "........"}},
  };
  ScopedGdiObject<HRGN> a(CreateRectRgn(1, 1, 5, 4));
  ScopedGdiObject<HRGN> b(CreateRectRgn(3, 2, 7, 6));
  ScopedGdiObject<HRGN> out(CreateRectRgn(0, 0, 0, 0));
  for (const CombineCase& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.result);
    EXPECT_EQ(Pixels(out, 8, 6), c.pixels);
  }
  EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_COPY), SIMPLEREGION);
  ScopedGdiObject<HRGN> far(CreateRectRgn(20, 20, 30, 30));
  EXPECT_EQ(CombineRgn(out, a, far, RGN_AND), NULLREGION);
  // The destination may be one of the sources.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_XOR), COMPLEXREGION);
  EXPECT_EQ(CombineRgn(a, a, b, RGN_XOR), SIMPLEREGION);
  EXPECT_TRUE(BoxIs(a, SIMPLEREGION, {1, 1, 5, 4}));
}

TEST(RegionFunctions, CombineRefusesBadHandlesAndModesLeavingTheDestination) {
  ScopedGdiObject<HRGN> a(CreateRectRgn(1, 1, 5, 4));
  ScopedGdiObject<HRGN> b(CreateRectRgn(3, 2, 7, 6));
  ScopedGdiObject<HRGN> out(CreateRectRgn(10, 10, 12, 12));
  for (HRGN bad : kBadHandles) {
    EXPECT_EQ(CombineRgn(bad, a, b, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(out, bad, b, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(out, a, bad, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(out, bad, a, RGN_COPY), ERROR);
  }
  EXPECT_EQ(CombineRgn(out, a, b, 0), ERROR);
  EXPECT_EQ(CombineRgn(out, a, b, 6), ERROR);
  EXPECT_TRUE(BoxIs(out, SIMPLEREGION, {10, 10, 12, 12}));
}

TEST(RegionFunctions, QueriesOfBadHandlesAnswerTheFailureValue) {
  ScopedGdiObject<HRGN> good(CreateRectRgn(0, 0, 4, 4));
  RECT box{7, 7, 7, 7};
  RECT r{0, 0, 2, 2};
  char buffer[64];
  for (HRGN bad : kBadHandles) {
    EXPECT_EQ(GetRgnBox(bad, &box), ERROR);
    EXPECT_EQ(OffsetRgn(bad, 1, 1), ERROR);
    EXPECT_FALSE(PtInRegion(bad, 0, 0));
    EXPECT_FALSE(RectInRegion(bad, &r));
    EXPECT_EQ(EqualRgn(bad, good), ERROR);
    EXPECT_EQ(EqualRgn(good, bad), ERROR);
    EXPECT_FALSE(SetRectRgn(bad, 0, 0, 1, 1));
    EXPECT_EQ(GetRegionData(bad, sizeof buffer, reinterpret_cast<RGNDATA*>(buffer)), 0u);
  }
  EXPECT_EQ(box.left, 7);
  EXPECT_EQ(GetRgnBox(good, nullptr), ERROR);
  EXPECT_FALSE(RectInRegion(good, nullptr));
}

TEST(RegionFunctions, DeletedRegionsAndOtherObjectsAreNoRegions) {
  HRGN good = CreateRectRgn(0, 0, 4, 4);
  HRGN deleted = CreateRectRgn(0, 0, 4, 4);
  ASSERT_TRUE(DeleteObject(deleted));
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(brush);
  RECT box{7, 7, 7, 7};
  RECT r{0, 0, 2, 2};
  for (HRGN bad : {deleted, reinterpret_cast<HRGN>(brush)}) {
    EXPECT_EQ(CombineRgn(bad, good, good, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(good, bad, good, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(good, good, bad, RGN_AND), ERROR);
    EXPECT_EQ(GetRgnBox(bad, &box), ERROR);
    EXPECT_EQ(OffsetRgn(bad, 1, 1), ERROR);
    EXPECT_FALSE(PtInRegion(bad, 1, 1));
    EXPECT_FALSE(RectInRegion(bad, &r));
    EXPECT_EQ(EqualRgn(bad, good), ERROR);
    EXPECT_FALSE(SetRectRgn(bad, 0, 0, 1, 1));
  }
  EXPECT_TRUE(BoxIs(good, SIMPLEREGION, {0, 0, 4, 4}));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(good));
}

TEST(RegionFunctions, OffsetMovesOrRefusesToLeaveThirtyTwoBits) {
  ScopedGdiObject<HRGN> region(CreateRectRgn(-3, 2, 5, 9));
  EXPECT_EQ(OffsetRgn(region, 10, -2), SIMPLEREGION);
  EXPECT_TRUE(BoxIs(region, SIMPLEREGION, {7, 0, 15, 7}));
  EXPECT_EQ(OffsetRgn(region, INT32_MAX - 14, 0), ERROR);
  EXPECT_EQ(OffsetRgn(region, 0, INT32_MIN), SIMPLEREGION);
  EXPECT_EQ(OffsetRgn(region, 0, -1), ERROR);
  EXPECT_TRUE(BoxIs(region, SIMPLEREGION, {7, INT32_MIN, 15, INT32_MIN + 7}));
  ScopedGdiObject<HRGN> empty(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(OffsetRgn(empty, INT32_MAX, INT32_MAX), NULLREGION);
}

TEST(RegionFunctions, RectInRegionAsksForAnyCommonPixel) {
  const POINT corner[] = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};  // an L
  ScopedGdiObject<HRGN> l(CreatePolygonRgn(corner, 6, ALTERNATE));
  struct Case {
    RECT rect;
    BOOL meets;
  };
  const Case cases[] = {{{2, 2, 4, 4}, FALSE}, {{1, 1, 3, 3}, TRUE},  {{4, 4, 2, 2}, FALSE},
                        {{3, 3, 1, 1}, TRUE},  {{0, 0, 0, 4}, FALSE}, {{3, 1, 9, 2}, TRUE}};
  for (const Case& c : cases) EXPECT_EQ(RectInRegion(l, &c.rect), c.meets) << c.rect.left << "," << c.rect.top;
}

TEST(RegionFunctions, RegionDataListsTheBands) {
  ScopedGdiObject<HRGN> a(CreateRectRgn(1, 1, 5, 4));
  ScopedGdiObject<HRGN> b(CreateRectRgn(3, 2, 7, 6));
  ASSERT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  const DWORD needed = GetRegionData(a, 0, nullptr);
  EXPECT_EQ(needed, 32u + 3 * 16);
  alignas(RGNDATA) char buffer[32 + 3 * 16];
  RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer);
  EXPECT_EQ(GetRegionData(a, needed - 1, data), 0u);
  ASSERT_EQ(GetRegionData(a, needed, data), needed);
  EXPECT_EQ(data->rdh.dwSize, 32u);
  EXPECT_EQ(data->rdh.iType, static_cast<DWORD>(RDH_RECTANGLES));
  EXPECT_EQ(data->rdh.nCount, 3u);
  EXPECT_EQ(data->rdh.nRgnSize, 48u);
  EXPECT_EQ(data->rdh.rcBound.left, 1);
  EXPECT_EQ(data->rdh.rcBound.bottom, 6);
  const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
  const RECT expected[] = {{1, 1, 5, 2}, {1, 2, 7, 4}, {3, 4, 7, 6}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(EqualRect(&rects[i], &expected[i])) << i;
  }
}

}  // namespace
