// Graphics on device contexts: which DCs take one, the world transform, the
// page unit and the resolution it reports.
#include "platform/gdi/test_surface.h"
#include "platform/gdiplus/gdiplus_fixture.h"

namespace {

using GraphicsTest = GdiplusTest;

// Makes a printer DC whose page is one inch square, so at 200 dpi it should measure about 200 by
// 200 pixels. The caller owns the DC and must release it with DeleteDC.
HDC Printer(int dpi) {
  DEVMODEW dm = {};
  dm.dmSize = sizeof(DEVMODEW);
  // Only members flagged here count as set, so a paper size or quality filled in without its bit
  // would be ignored.
  dm.dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY;
  dm.dmPaperWidth = 254;  // one inch, in tenths of a millimetre
  dm.dmPaperLength = 254;
  // A positive print quality is a resolution in dots per inch, while negative values are the
  // DMRES_ constants; dpi must therefore be positive and fit in a short.
  dm.dmPrintQuality = static_cast<short>(dpi);
  return CreateDCW(TEXT("WINSPOOL"), TEXT("Virtual Plotter"), nullptr, &dm);
}

TEST_F(GraphicsTest, TakesMemoryAndPrinterDcsOnly) {
  TestSurface surface(4, 4);
  GpGraphics* graphics = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(surface.dc(), &graphics), Ok);
  EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
  // The pointer still holds the deleted object's address, so this checks that a stale handle is
  // refused.
  EXPECT_EQ(GdipDeleteGraphics(graphics), InvalidParameter);

  HDC printer = Printer(200);
  ASSERT_NE(printer, nullptr);
  ASSERT_EQ(GdipCreateFromHDC(printer, &graphics), Ok);
  EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
  EXPECT_TRUE(DeleteDC(printer));

  // Cleared because the last delete left the old address in it; the null check further down then
  // shows that none of the refused calls stored anything.
  graphics = nullptr;
  EXPECT_EQ(GdipCreateFromHDC(nullptr, &graphics), InvalidParameter);
  EXPECT_EQ(GdipCreateFromHDC(printer, &graphics), InvalidParameter);  // deleted
  RECT frame = {0, 0, 100, 100};
  HDC metafile = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  ASSERT_NE(metafile, nullptr);
  EXPECT_EQ(GdipCreateFromHDC(metafile, &graphics), NotImplemented);
  // CloseEnhMetaFile ends the metafile DC and returns the metafile's own handle, so that handle is
  // what gets deleted and no DeleteDC follows.
  DeleteEnhMetaFile(CloseEnhMetaFile(metafile));
  EXPECT_EQ(graphics, nullptr);
  EXPECT_EQ(GdipCreateFromHDC(surface.dc(), nullptr), InvalidParameter);
  EXPECT_EQ(GdipDeleteGraphics(nullptr), InvalidParameter);
}

TEST_F(GraphicsTest, WorldTransformIsCopiedInAndOut) {
  TestSurface surface(4, 4);
  GpGraphics* graphics = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(surface.dc(), &graphics), Ok);
  GpMatrix* matrix = nullptr;
  // Nines differ from every identity element, so the identity read below must have been written by
  // GdipGetWorldTransform.
  ASSERT_EQ(GdipCreateMatrix2(9, 9, 9, 9, 9, 9, &matrix), Ok);
  REAL e[6];
  ASSERT_EQ(GdipGetWorldTransform(graphics, matrix), Ok);
  ASSERT_EQ(GdipGetMatrixElements(matrix, e), Ok);
  EXPECT_EQ(std::vector<REAL>(e, e + 6), (std::vector<REAL>{1, 0, 0, 1, 0, 0}));

  GpMatrix* scale = nullptr;
  ASSERT_EQ(GdipCreateMatrix2(0.5f, 0, 0, 0.25f, 3, 4, &scale), Ok);
  ASSERT_EQ(GdipSetWorldTransform(graphics, scale), Ok);
  ASSERT_EQ(GdipDeleteMatrix(scale), Ok);  // the Graphics kept a copy
  ASSERT_EQ(GdipGetWorldTransform(graphics, matrix), Ok);
  ASSERT_EQ(GdipGetMatrixElements(matrix, e), Ok);
  EXPECT_EQ(std::vector<REAL>(e, e + 6), (std::vector<REAL>{0.5f, 0, 0, 0.25f, 3, 4}));

  // A transform that flattens the plane is refused and changes nothing.
  GpMatrix* flat = nullptr;
  // The determinant is 1 * 4 - 2 * 2 = 0, so this matrix has no inverse.
  ASSERT_EQ(GdipCreateMatrix2(1, 2, 2, 4, 0, 0, &flat), Ok);
  EXPECT_EQ(GdipSetWorldTransform(graphics, flat), InvalidParameter);
  ASSERT_EQ(GdipGetWorldTransform(graphics, matrix), Ok);
  ASSERT_EQ(GdipGetMatrixElements(matrix, e), Ok);
  // The earlier scale has 0.5 here and the flat matrix 1, so one element is enough to tell them
  // apart.
  EXPECT_EQ(e[0], 0.5f);
  EXPECT_EQ(GdipSetWorldTransform(graphics, nullptr), InvalidParameter);
  EXPECT_EQ(GdipGetWorldTransform(nullptr, matrix), InvalidParameter);
  EXPECT_EQ(GdipGetWorldTransform(graphics, nullptr), InvalidParameter);
  EXPECT_EQ(GdipDeleteMatrix(flat), Ok);
  EXPECT_EQ(GdipDeleteMatrix(matrix), Ok);
  EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
}

TEST_F(GraphicsTest, PageUnitStartsAsDisplayAndResolutionIsTheDevices) {
  HDC printer = Printer(200);
  GpGraphics* graphics = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(printer, &graphics), Ok);
  // Starts as a unit other than the expected one, so the getter has to write it.
  GpUnit unit = UnitWorld;
  REAL scale = 0, dpiX = 0, dpiY = 0;
  EXPECT_EQ(GdipGetPageUnit(graphics, &unit), Ok);
  EXPECT_EQ(unit, UnitDisplay);
  EXPECT_EQ(GdipGetPageScale(graphics, &scale), Ok);
  EXPECT_EQ(scale, 1.0f);
  EXPECT_EQ(GdipGetDpiX(graphics, &dpiX), Ok);
  EXPECT_EQ(GdipGetDpiY(graphics, &dpiY), Ok);
  EXPECT_EQ(dpiX, 200.0f);
  EXPECT_EQ(dpiY, 200.0f);

  EXPECT_EQ(GdipSetPageUnit(graphics, UnitPixel), Ok);
  EXPECT_EQ(GdipGetPageUnit(graphics, &unit), Ok);
  EXPECT_EQ(unit, UnitPixel);
  EXPECT_EQ(GdipSetPageUnit(graphics, UnitWorld), InvalidParameter);
  EXPECT_EQ(GdipSetPageUnit(graphics, static_cast<GpUnit>(100)), InvalidParameter);
  EXPECT_EQ(GdipSetPageScale(graphics, 0), InvalidParameter);
  EXPECT_EQ(GdipSetPageScale(graphics, -2), InvalidParameter);
  // The refused units and scales must leave the earlier UnitPixel in place.
  EXPECT_EQ(GdipGetPageUnit(graphics, &unit), Ok);
  EXPECT_EQ(unit, UnitPixel);

  // Once the DC is gone the Graphics has no device to ask.
  EXPECT_TRUE(DeleteDC(printer));
  // The same call gave 200 before the DC was deleted, so that answer is not reused; the Graphics
  // itself can still be deleted afterwards.
  EXPECT_EQ(GdipGetDpiX(graphics, &dpiX), Win32Error);
  EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
}

}  // namespace
