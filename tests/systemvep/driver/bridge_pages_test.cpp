// Bridge mode on paper: a plot job driven through the system driver's
// device function table on a small page of the virtual printer, its PNG
// pages read back and compared, pixel for pixel, with the same GDI calls
// made by hand on a second printer DC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/system_driver.h"
#include "job/plot_context.h"
#include "pen_record.h"
#include "plot_device.h"
#include "support/png_reader.h"
#include "support/scoped_gdi_object.h"
#include "support/temp_folder.h"

namespace {

// 20 x 15 mm at 300 dpi: 236 x 177 pixels. The 1 cm grid (118.11 pixels)
// has 2 columns and 2 rows: lines at x = 0, 118 and y = 0, 118, the
// horizontal ones to x = min(236, 236), the vertical ones to
// y = min(236, 177).
DEVMODEW SmallPage() {
  DEVMODEW dm = {};
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PRINTQUALITY;
  dm.dmPaperWidth = 200;
  dm.dmPaperLength = 150;
  dm.dmPrintQuality = 300;
  return dm;
}

HDC Printer() {
  const DEVMODEW dm = SmallPage();
  return CreateDCW(TEXT("WINSPOOL"), TEXT("Plotter"), nullptr, &dm);
}

const POINT kTriangle[3] = {{20, 20}, {120, 30}, {40, 150}};
const POINT kZigzag[6] = {{10, 100}, {10, 100}, {200, 20}, {200, 20}, {60, 170}, {230, 170}};
const POINT kDiamond[4] = {{150, 40}, {220, 90}, {150, 140}, {80, 90}};
const POINT kAcross[2] = {{60, 60}, {235, 120}};
const POINT kPathFigure[4] = {{130, 10}, {230, 10}, {230, 60}, {130, 60}};
const POINT kCurve[4] = {{5, 5}, {100, 170}, {150, -40}, {230, 150}};

const PenRecord kRedPen = {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 3, 0, RGB(255, 0, 0), 0, 0, {}};
const LOGBRUSH kBlueBrush = {BS_SOLID, RGB(0, 0, 255), 0};

// A bridge-mode job on the system driver.
class BridgePages : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dc = Printer();
    ASSERT_NE(m_dc, nullptr);
    ASSERT_EQ(m_driver.AttachDevice(&m_device), 1);
    table = m_device.functions;
  }
  void TearDown() override {
    m_driver.DetachDevice(&m_device);
    DeleteDC(m_dc);
  }
  // Hands the printer DC and an option file over through Escape.
  void HandOver(bool grillwork) {
    table->escape(&m_device, -1, sizeof(HDC), &m_dc);
    const std::string options = m_folder.Write(
        "options.ini", std::string("[Optimize]\r\nbridge=1\r\ngrillwork=") + (grillwork ? "1" : "0") + "\r\n");
    std::u16string path = Wide(options);
    path.resize(100);  // 200 bytes, zero-terminated
    table->escape(&m_device, -1, 200, path.data());
    ASSERT_EQ(m_device.context->bridge, 1);
    ASSERT_EQ(m_device.context->grillwork, grillwork ? 1 : 0);
  }
  std::u16string Output(const std::string& stem) { return Wide(m_folder.File(stem + ".png")); }
  PngPixels Page(const std::string& stem, int page) {
    PngPixels pixels;
    EXPECT_TRUE(ReadPng(m_folder.File(stem + "-" + std::to_string(page) + ".png"), pixels)) << stem << " " << page;
    return pixels;
  }
  PlotDevice* device() { return &m_device; }
  void DrawAndCompare(bool grid);

  DeviceFunctionTable* table = nullptr;

 private:
  TempFolder m_folder;
  HDC m_dc = nullptr;
  CSystemVEPDriver m_driver;
  PlotDevice m_device{};
};

// The grid by hand: a dotted black pen, the lines the rules give for the
// small page, the pen before selected back.
void HandGrid(HDC dc) {
  HPEN dotted = CreatePen(PS_DOT, 0, 0);
  HGDIOBJ before = SelectObject(dc, dotted);
  for (int y : {0, 118}) {
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, 236, y);
  }
  for (int x : {0, 118}) {
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, x, 177);
  }
  SelectObject(dc, before);
  DeleteObject(dotted);
}

// Selects `object` and deletes the one it replaces.
void Replace(HDC dc, HGDIOBJ object) { DeleteObject(SelectObject(dc, object)); }

// What bridge mode is to draw for Draw() below, made by hand: the grey pen
// and black brush of the document's start, the grid after StartPage, the
// pen of the host's record by the bridge rule (no style entries: an
// ExtCreatePen of width 3), the clip region in device coordinates, the
// path stroked thin in the pen's colour.
void DrawByHand(HDC dc, const std::u16string& output, bool grid) {
  const DOCINFOW info = {sizeof(DOCINFOW), u"hand", output.c_str(), nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  HGDIOBJ penBefore = SelectObject(dc, CreatePen(PS_SOLID, 0, RGB(0xCC, 0xCC, 0xCC)));
  HGDIOBJ brushBefore = SelectObject(dc, CreateSolidBrush(0));
  StartPage(dc);
  if (grid) HandGrid(dc);
  const LOGBRUSH red = {BS_SOLID, RGB(255, 0, 0), 0};
  Replace(dc, ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 3, &red, 0, nullptr));
  Replace(dc, CreateSolidBrush(RGB(0, 0, 255)));
  Polygon(dc, kTriangle, 3);
  Polyline(dc, kZigzag, 6);
  SelectClipRgn(dc, nullptr);
  POINT device[4] = {kDiamond[0], kDiamond[1], kDiamond[2], kDiamond[3]};
  LPtoDP(dc, device, 4);
  HRGN diamond = CreatePolygonRgn(device, 4, ALTERNATE);
  SelectClipRgn(dc, diamond);
  DeleteObject(diamond);
  Polyline(dc, kAcross, 2);
  SelectClipRgn(dc, nullptr);
  SetROP2(dc, R2_XORPEN);
  Polyline(dc, kAcross, 2);
  SetROP2(dc, R2_COPYPEN);
  SetPolyFillMode(dc, WINDING);
  BeginPath(dc);
  Polygon(dc, kPathFigure, 4);
  EndPath(dc);
  HPEN thin = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
  HGDIOBJ kept = SelectObject(dc, thin);
  StrokeAndFillPath(dc);
  SelectObject(dc, kept);
  DeleteObject(thin);
  PolyBezier(dc, kCurve, 4);
  EndPage(dc);
  StartPage(dc);
  if (grid) HandGrid(dc);
  EndPage(dc);
  DeleteObject(SelectObject(dc, penBefore));
  DeleteObject(SelectObject(dc, brushBefore));
  EndDoc(dc);
}

// The same drawing through the device functions: two pages, the second
// empty.
void Draw(DeviceFunctionTable* t, PlotDevice* d, const std::u16string& output) {
  const DOCINFOW info = {sizeof(DOCINFOW), u"bridge", output.c_str(), nullptr, 0};
  const QM_ClipRgn diamond = {1, nullptr, 4, const_cast<POINT*>(kDiamond)};
  t->startDoc(d, &info);
  t->startPage(d);
  t->setPen(d, &kRedPen);
  t->setBrush(d, &kBlueBrush);
  t->polygon(d, kTriangle, 3);
  t->polyline(d, kZigzag, 6);
  t->setClipRgn(d, &diamond);
  t->polyline(d, kAcross, 2);
  t->setClipRgn(d, nullptr);
  t->setROP2(d, R2_XORPEN);
  t->polyline(d, kAcross, 2);
  t->setROP2(d, R2_COPYPEN);
  t->setPolyFillMode(d, WINDING);
  t->beginPath(d);
  t->polygon(d, kPathFigure, 4);
  t->endPath(d);
  t->strokeAndFillPath(d);
  t->polyBezier(d, kCurve, 4);
  t->endPage(d);
  t->startPage(d);
  t->endPage(d);
  t->endDoc(d);
}

int DifferingPixels(const PngPixels& a, const PngPixels& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) differing += a.At(x, y) != b.At(x, y);
  return differing;
}

int PixelsOf(const PngPixels& page, uint32_t color) {
  int count = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) count += page.At(x, y) == color;
  return count;
}

// Draws through the device functions and by hand, and compares both pages
// of each.
void BridgePages::DrawAndCompare(bool grid) {
  HandOver(grid);
  Draw(table, device(), Output("bridge"));
  HDC hand = Printer();
  DrawByHand(hand, Output("hand"), grid);
  DeleteDC(hand);

  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    const PngPixels bridge = Page("bridge", page);
    const PngPixels byHand = Page("hand", page);
    ASSERT_EQ(bridge.width, 236);
    ASSERT_EQ(bridge.height, 177);
    EXPECT_EQ(DifferingPixels(bridge, byHand), 0);
    // The grid reaches the paper of each page; without it the second page
    // stays white.
    const int black = PixelsOf(bridge, 0x000000);
    if (grid) {
      EXPECT_GT(black, 100);
    } else if (page == 2) {
      EXPECT_EQ(black, 0);
    }
  }
  const PngPixels first = Page("bridge", 1);
  EXPECT_GT(PixelsOf(first, 0x0000FF), 1000);  // the triangle's fill
  EXPECT_GT(PixelsOf(first, 0xFF0000), 100);   // the outlines
}

TEST_F(BridgePages, DrawingMatchesTheSameGdiCallsMadeByHand) { DrawAndCompare(/*grid=*/false); }

TEST_F(BridgePages, GridIsOnEveryPageAsDrawnByHand) { DrawAndCompare(/*grid=*/true); }

}  // namespace
