// The 1 cm grid of the "grillwork" option in bridge mode: drawn on each
// page right after StartPage, never before a page exists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "pen_record.h"
#include "record/recorders.h"
#include "support/temp_folder.h"

namespace {

using ::testing::ElementsAreArray;

std::string MoveTo(int x, int y) { return "MoveToEx(x=" + std::to_string(x) + ", y=" + std::to_string(y) + ")"; }
std::string LineTo(int x, int y) { return "LineTo(x=" + std::to_string(x) + ", y=" + std::to_string(y) + ")"; }

// trunc(i x dpi / 2.54) in exact integer arithmetic: i x dpi x 100 / 254.
int Centimetres(int i, int dpi) { return i * dpi * 100 / 254; }

// The grid on a page of width x height pixels at `dpi`, as the trace shows
// it after StartPage: the dotted pen, the three capabilities, the lines,
// and the pen in use before selected back.
Lines GridCalls(int dpi, int width, int height, int columns, int rows, const std::string& penBefore) {
  Lines calls = {"StartPage()", Select(kDottedPen), "GetDeviceCaps(index=88)", "GetDeviceCaps(index=8)",
                 "GetDeviceCaps(index=10)"};
  const int xEnd = std::min(Centimetres(columns, dpi), width);
  for (int i = 0; i < rows; ++i) {
    const int y = std::min(Centimetres(i, dpi), height);
    calls.push_back(MoveTo(0, y));
    calls.push_back(LineTo(xEnd, y));
  }
  const int yEnd = std::min(Centimetres(rows, dpi), height);
  for (int j = 0; j < columns; ++j) {
    const int x = std::min(Centimetres(j, dpi), width);
    calls.push_back(MoveTo(x, 0));
    calls.push_back(LineTo(x, yEnd));
  }
  calls.push_back(Select(penBefore));
  return calls;
}

class BridgeGridTest : public BridgeTest {};

// A4 at 600 dpi is 4961 x 7016 pixels: step 236.22 pixels, 22 columns
// (4961 / 236.22 = 21.0) and 30 rows (7016 / 236.22 = 29.7). Horizontal
// lines run to x = min(5196, 4961), vertical ones to y = min(7086, 7016).
TEST_F(BridgeGridTest, GridFollowsStartPageOnA600DpiPage) {
  job->grillwork = 1;
  const DOCINFOW info = {sizeof(DOCINFOW), u"Grid", nullptr, nullptr, 0};
  ASSERT_EQ(plot::StartDoc(device(), &info), 1);
  for (const std::string& call : Calls()) EXPECT_EQ(call.find("MoveToEx"), std::string::npos) << call;
  ASSERT_EQ(GetDeviceCaps(dc(), HORZRES), 4961);
  ASSERT_EQ(GetDeviceCaps(dc(), VERTRES), 7016);
  Calls();

  ASSERT_EQ(plot::StartPage(device()), 1);
  const Lines calls = Calls();
  EXPECT_THAT(calls, ElementsAreArray(GridCalls(600, 4961, 7016, 22, 30, kGreyPen)));
  // The ends the rules give, written out.
  EXPECT_EQ(calls.size(), 5u + 2 * 30 + 2 * 22 + 1);
  EXPECT_EQ(calls[5 + 2 * 29], MoveTo(0, 6850));
  EXPECT_EQ(calls[5 + 2 * 29 + 1], LineTo(4961, 6850));
  EXPECT_EQ(calls[5 + 2 * 30 + 2 * 21], MoveTo(4960, 0));
  EXPECT_EQ(calls[5 + 2 * 30 + 2 * 21 + 1], LineTo(4960, 7016));
}

// Every page of the document gets its grid; the pen the host set stays
// selected around it.
TEST_F(BridgeGridTest, EveryPageGetsTheGrid) {
  TempFolder folder;
  DEVMODEW small = {};
  small.dmSize = sizeof(DEVMODEW);
  small.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PRINTQUALITY;
  small.dmPaperWidth = 200;   // 20 mm: 472 pixels at 600 dpi
  small.dmPaperLength = 150;  // 15 mm: 354 pixels
  small.dmPrintQuality = 600;
  UsePrinter(&small);
  job->grillwork = 1;
  const std::u16string output = Wide(folder.File("grid.png"));
  const DOCINFOW info = {sizeof(DOCINFOW), u"Grid", output.c_str(), nullptr, 0};
  plot::StartDoc(device(), &info);
  const PenRecord red = {PS_GEOMETRIC | PS_SOLID, 2, 0, RGB(255, 0, 0), 0, 0, {}};
  plot::SetPen(device(), &red);
  const std::string redPen = "extpen{style=0x00010000, width=2, brush=0, color=0x000000FF, hatch=0, entries=[]}";
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    Calls();
    plot::StartPage(device());
    EXPECT_THAT(Calls(), ElementsAreArray(GridCalls(600, 472, 354, 2, 2, redPen)));
    plot::EndPage(device());
  }
  plot::EndDoc(device());
}

}  // namespace
