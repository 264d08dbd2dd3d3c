// Round tips handed to the stroke painters as centres: each paints the
// tip's documented rows (round_pen_tip.h: a 3-pixel tip is a plus, a
// 5-pixel one has rows 3, 5, 5, 5, 3 and a 9-pixel one 3, 7, 7, 9, 9, 9, 7,
// 7, 3), cut to the surface, whether the pieces are
// painted apart (with plain stores, or through a ROP2 that reads the pixel)
// or the outline is filled whole. Tips reaching past the 32-bit range and
// tips off the surface paint nothing outside it.
#include <gtest/gtest.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/outline_fill.h"
#include "gdi/painter.h"
#include "windows.h"

namespace {

constexpr int kSize = 9;

enum class Route { kPiecesStored, kPiecesThroughRop2, kWholeFill };

struct TipCase {
  const char* name;
  int width;
  std::vector<POINT> centres;
  std::vector<std::string> expected;  // '#' painted, '.' left alone; row 0 on top
};

std::vector<std::string> Paint(const TipCase& c, Route route) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kSize;
  info.bmiHeader.biHeight = -kSize;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  {
    gdi::Painter painter(*gdi::LookupDC(dc));
    painter.UseColor(RGB(255, 255, 255));
    // R2_MERGEPEN reads the pixel (its AND mask is not zero) and on black
    // paints the pen's white, as a plain store does.
    if (route == Route::kPiecesThroughRop2) painter.SetRop2(R2_MERGEPEN);
    gdi::PixelOutline outline;
    outline.tipCentres = c.centres;
    outline.tipWidth = c.width;
    if (route == Route::kWholeFill)
      EXPECT_TRUE(gdi::FillStrokeOutline(outline, painter));
    else
      gdi::PaintStrokePieces(outline, painter);
  }
  std::vector<std::string> rows;
  const uint32_t* pixels = static_cast<const uint32_t*>(bits);
  for (int y = 0; y < kSize; ++y) {
    std::string row;
    for (int x = 0; x < kSize; ++x) row += pixels[y * kSize + x] == 0x00FFFFFFu ? '#' : '.';
    rows.push_back(row);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return rows;
}

const std::vector<std::string> kNothing(kSize, std::string(kSize, '.'));

class StrokeTipCentres : public ::testing::TestWithParam<TipCase> {};

TEST_P(StrokeTipCentres, PaintTheTipRowsOnEveryRoute) {
  const TipCase& c = GetParam();
  for (Route route : {Route::kPiecesStored, Route::kPiecesThroughRop2, Route::kWholeFill})
    EXPECT_EQ(Paint(c, route), c.expected) << c.name << ", route " << static_cast<int>(route);
}

INSTANTIATE_TEST_SUITE_P(
    Tips, StrokeTipCentres,
    ::testing::Values(TipCase{"five",
                              5,
                              {{4, 4}},
                              {".........", ".........", "...###...", "..#####..", "..#####..", "..#####..",
                               "...###...", ".........", "........."}},
                      TipCase{"nine, filling the surface",
                              9,
                              {{4, 4}},
                              {"...###...", ".#######.", ".#######.", "#########", "#########", "#########",
                               ".#######.", ".#######.", "...###..."}},
                      // Rows -4 .. 4 about (1, 1): the surface keeps the ones
                      // from dy = -1 on, cut at the left edge.
                      TipCase{"nine, cut by the top left corner",
                              9,
                              {{1, 1}},
                              {"######...", "######...", "######...", "#####....", "#####....", "###......",
                               ".........", ".........", "........."}},
                      TipCase{"two apart, overlapping none",
                              3,
                              {{1, 1}, {7, 7}},
                              {".#.......", "###......", ".#.......", ".........", ".........", ".........",
                               ".......#.", "......###", ".......#."}},
                      TipCase{"off the surface", 5, {{-10, 4}, {4, 30}, {20, 20}}, kNothing},
                      TipCase{"at the ends of the 32-bit range",
                              9,
                              {{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MAX, 4}, {4, INT32_MIN}},
                              kNothing}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
