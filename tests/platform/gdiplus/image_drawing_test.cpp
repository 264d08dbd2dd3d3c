// Drawing an image into a rectangle: pixels placed 1:1 and scaled, alpha
// blended over what the surface holds, through the world and page
// transforms, within the DC's clip. Sampling is nearest-pixel, so every
// opaque case is exact; alpha blending is checked to within one level.
#include <stdlib.h>

#include <limits>
#include <memory>

#include "platform/gdi/test_surface.h"
#include "platform/gdiplus/gdiplus_fixture.h"
#include "support/png_reader.h"
#include "support/temp_folder.h"

namespace {

// Letters for FromRows, as ARGB with red in bits 16 to 23. Each alpha is 0xFF, so images drawn
// through Draw are opaque and their results can be compared exactly.
const std::map<char, ARGB> kImageColours = {
    {'r', 0xFFFF0000}, {'g', 0xFF00FF00}, {'b', 0xFF0000FF}, {'k', 0xFF000000}, {'.', 0xFFFFFFFF}};
// The way back from surface pixel to letter. A COLORREF holds red in its low byte, so the numbers
// differ from the ARGB ones and go through RGB(). Both maps must pair the same colour with the
// same letter, or a right drawing would read as a wrong one.
const std::map<COLORREF, char> kSurfaceColours = {{RGB(255, 0, 0), 'r'},
                                                  {RGB(0, 255, 0), 'g'},
                                                  {RGB(0, 0, 255), 'b'},
                                                  {RGB(0, 0, 0), 'k'},
                                                  {RGB(255, 255, 255), '.'}};

// Draw serves the cases that can be told by opaque letters on white. Cases that need another
// background, a printer or a DC that disappears build their own objects.
class ImageDrawingTest : public GdiplusTest {
 protected:
  // Draws `rows` into (x, y, width, height) on a white surface, with
  // `prepare` run on the Graphics first, and gives the surface's rows.
  template <typename Prepare>
  std::vector<std::string> Draw(int surfaceWidth, int surfaceHeight, const std::vector<std::string>& rows, int x, int y,
                                int width, int height, Prepare&& prepare) {
    // Declared first, so its DC outlives the Graphics made on it.
    TestSurface surface(surfaceWidth, surfaceHeight);
    GpGraphics* graphics = nullptr;
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning rows cannot do.
    EXPECT_EQ(GdipCreateFromHDC(surface.dc(), &graphics), Ok);
    // Runs after the Graphics exists, so a clip that `prepare` sets on the DC must still be
    // honoured by the later draw.
    prepare(surface.dc(), graphics);
    GpBitmap* image = FromRows(rows, kImageColours);
    EXPECT_EQ(GdipDrawImageRectI(graphics, image, x, y, width, height), Ok);
    EXPECT_EQ(GdipDisposeImage(image), Ok);
    EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
    return surface.Rows(kSurfaceColours);
  }
  std::vector<std::string> Draw(int surfaceWidth, int surfaceHeight, const std::vector<std::string>& rows, int x, int y,
                                int width, int height) {
    return Draw(surfaceWidth, surfaceHeight, rows, x, y, width, height, [](HDC, GpGraphics*) {});
  }
};

// The rectangle has the image's own 3 x 2 size, so source pixel (0, 0) lands on (2, 1) and no
// pixel is repeated or dropped.
TEST_F(ImageDrawingTest, OpaqueImageOneToOne) {
  EXPECT_EQ(Draw(7, 4, {"rgb", "kbr"}, 2, 1, 3, 2), (std::vector<std::string>{
                                                        ".......",
                                                        "..rgb..",
                                                        "..kbr..",
                                                        ".......",
                                                    }));
}

// Each source pixel fills a 2 x 2 block: columns 1 and 2 take source column 0, columns 3 and 4
// take source column 1, and rows go the same way.
TEST_F(ImageDrawingTest, OpaqueImageScaledTwice) {
  EXPECT_EQ(Draw(6, 6, {"rg", "bk"}, 1, 1, 4, 4), (std::vector<std::string>{
                                                      "......",
                                                      ".rrgg.",
                                                      ".rrgg.",
                                                      ".bbkk.",
                                                      ".bbkk.",
                                                      "......",
                                                  }));
}

// Source column 0 goes to the right end: 'r' lands on x = 4 and 'k' on x = 1. The edge at x = 5 is
// exclusive, so that pixel stays white.
TEST_F(ImageDrawingTest, NegativeWidthMirrors) {
  // The rectangle runs from x = 5 leftwards to x = 1.
  EXPECT_EQ(Draw(6, 1, {"rgbk"}, 5, 0, -4, 1), (std::vector<std::string>{".kbgr."}));
}

TEST_F(ImageDrawingTest, PartlyOutsideTheSurfaceIsCut) {
  // Columns -2 and -1 are cut, so x = 0 and x = 1 show source columns 2 and 3, "bk". The second
  // image row would fall on y = 2, below the surface, and x = 2 lies past the rectangle.
  EXPECT_EQ(Draw(3, 2, {"rgbk", "kbgr"}, -2, 1, 4, 2), (std::vector<std::string>{"...", "bk."}));
}

TEST_F(ImageDrawingTest, WorldTransformScales) {
  auto doubleSize = [](HDC, GpGraphics* graphics) {
    GpMatrix* scale = nullptr;
    ASSERT_EQ(GdipCreateMatrix2(2, 0, 0, 2, 0, 0, &scale), Ok);
    ASSERT_EQ(GdipSetWorldTransform(graphics, scale), Ok);
    // The matrix is deleted before the draw, so the Graphics has to keep the elements and not the
    // handle.
    ASSERT_EQ(GdipDeleteMatrix(scale), Ok);
  };
  // (1, 1, 2, 1) in world units covers (2, 2, 4, 2) in pixels.
  EXPECT_EQ(Draw(7, 5, {"rg"}, 1, 1, 2, 1, doubleSize), (std::vector<std::string>{
                                                            ".......",
                                                            ".......",
                                                            "..rrgg.",
                                                            "..rrgg.",
                                                            ".......",
                                                        }));
}

TEST_F(ImageDrawingTest, WorldTransformTurnsAQuarter) {
  // (x, y) -> (4 - y, x): the image's row becomes a column ending at x = 4.
  auto turn = [](HDC, GpGraphics* graphics) {
    GpMatrix* matrix = nullptr;
    // On row vectors, x' = 0x - 1y + 4 and y' = 1x + 0y + 0.
    ASSERT_EQ(GdipCreateMatrix2(0, 1, -1, 0, 4, 0, &matrix), Ok);
    ASSERT_EQ(GdipSetWorldTransform(graphics, matrix), Ok);
    ASSERT_EQ(GdipDeleteMatrix(matrix), Ok);
  };
  // The first image row spans y from 0 to 1, hence x' from 3 to 4, which is pixel column 3, with
  // 'r' at the top. The row of 'k' goes to column 2.
  EXPECT_EQ(Draw(5, 3, {"rgb", "kkk"}, 0, 0, 3, 2, turn), (std::vector<std::string>{
                                                              "..kr.",
                                                              "..kg.",
                                                              "..kb.",
                                                          }));
}

TEST_F(ImageDrawingTest, StaysInsideTheClip) {
  auto clip = [](HDC dc, GpGraphics*) {
    // Right and bottom are exclusive: pixels x 1 to 4 and y 1 to 3 remain.
    IntersectClipRect(dc, 1, 1, 5, 4);
    // Cuts a hole of two pixels, x = 2 and x = 3 on y = 2, which leaves ".b..b." in that row.
    ExcludeClipRect(dc, 2, 2, 4, 3);
  };
  EXPECT_EQ(Draw(6, 5, {"rrrrrr", "gggggg", "bbbbbb", "kkkkkk", "rrrrrr"}, 0, 0, 6, 5, clip), (std::vector<std::string>{
                                                                                                  "......",
                                                                                                  ".gggg.",
                                                                                                  ".b..b.",
                                                                                                  ".kkkk.",
                                                                                                  "......",
                                                                                              }));
}

TEST_F(ImageDrawingTest, AlphaBlendsSourceOverTheSurface) {
  // Each source colour over white and over blue; the result per channel is
  // source * a / 255 + surface * (255 - a) / 255, within one level.
  struct Case {
    // Straight ARGB, its colour not yet multiplied by its alpha.
    ARGB source;
    COLORREF under;
    int r, g, b;
  };
  // For 0x80 (128) red over white, red is 255 * 128 / 255 + 255 * 127 / 255 = 255, and green and
  // blue are 255 * 127 / 255 = 127. The 0x00 and 0xFF rows are the ends of the range: surface
  // kept, surface replaced.
  const Case cases[] = {
      {0x80FF0000, RGB(255, 255, 255), 255, 127, 127}, {0x80FF0000, RGB(0, 0, 255), 128, 0, 127},
      {0x40FFFFFF, RGB(0, 0, 0), 64, 64, 64},          {0x00FF0000, RGB(10, 20, 30), 10, 20, 30},
      {0xFF123456, RGB(10, 20, 30), 0x12, 0x34, 0x56},
  };
  for (const Case& c : cases) {
    // Three pixels wide, so the middle one is drawn on and its neighbours show whether the draw
    // spilled.
    TestSurface surface(3, 1, c.under);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(surface.dc(), &graphics), Ok);
    GpBitmap* image = nullptr;
    // With no pixel memory given, the library allocates its own, and the stride of 0 does not
    // matter.
    ASSERT_EQ(GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &image), Ok);
    ASSERT_EQ(GdipBitmapSetPixel(image, 0, 0, c.source), Ok);
    ASSERT_EQ(GdipDrawImageRectI(graphics, image, 1, 0, 1, 1), Ok);
    COLORREF got = surface.At(1, 0);
    // The channel values promote to int, so the difference can go negative before abs.
    EXPECT_LE(abs(GetRValue(got) - c.r), 1) << std::hex << c.source;
    EXPECT_LE(abs(GetGValue(got) - c.g), 1) << std::hex << c.source;
    EXPECT_LE(abs(GetBValue(got) - c.b), 1) << std::hex << c.source;
    // Undrawn pixels get no tolerance.
    EXPECT_EQ(surface.At(0, 0), c.under);
    EXPECT_EQ(surface.At(2, 0), c.under);
    EXPECT_EQ(GdipDisposeImage(image), Ok);
    EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
  }
}

// Over black the stored red must come through as 128. Multiplying it by alpha a second time would
// give 128 * 128 / 255, about 64, well outside the tolerance.
TEST_F(ImageDrawingTest, PremultipliedSourceBlendsByItsAlpha) {
  TestSurface surface(1, 1, RGB(0, 0, 0));
  GpGraphics* graphics = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(surface.dc(), &graphics), Ok);
  // Bytes in memory run blue, green, red, alpha.
  uint8_t pixel[4] = {0, 0, 0x80, 0x80};  // red at half alpha, premultiplied
  GpBitmap* image = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(1, 1, 4, PixelFormat32bppPARGB, pixel, &image), Ok);
  ASSERT_EQ(GdipDrawImageRectI(graphics, image, 0, 0, 1, 1), Ok);
  EXPECT_LE(abs(GetRValue(surface.At(0, 0)) - 128), 1);
  EXPECT_EQ(GetGValue(surface.At(0, 0)), 0);
  EXPECT_EQ(GdipDisposeImage(image), Ok);
  EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
}

// Prints two red rectangles on a one-inch page at 200 dpi, then reads the page back as a PNG and
// checks both their places and the total of red pixels.
TEST_F(ImageDrawingTest, PrinterDisplayUnitIsAHundredthOfAnInch) {
  TempFolder folder;
  DEVMODEW dm = {};
  dm.dmSize = sizeof(DEVMODEW);
  // Only members flagged here count in a DEVMODE. Paper sizes are in tenths of a millimetre, and a
  // positive print quality is in dpi.
  dm.dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY;
  dm.dmPaperWidth = 254;  // one inch
  dm.dmPaperLength = 254;
  dm.dmPrintQuality = 200;
  HDC printer = CreateDCW(TEXT("WINSPOOL"), TEXT("Virtual Plotter"), nullptr, &dm);
  ASSERT_NE(printer, nullptr);
  // Kept in a named string because DOCINFOW holds only a pointer to its characters.
  std::u16string output = Wide(folder.File("page.png"));
  DOCINFOW info = {sizeof(DOCINFOW), TEXT("Image"), output.c_str(), nullptr, 0};
  ASSERT_GT(StartDocW(printer, &info), 0);

  GpGraphics* graphics = nullptr;
  // Made before the first page starts, and the same Graphics must then work once a page is open.
  ASSERT_EQ(GdipCreateFromHDC(printer, &graphics), Ok);
  GpBitmap* image = FromRows({"r"}, kImageColours);
  // Between pages there is no surface to draw on.
  EXPECT_EQ(GdipDrawImageRectI(graphics, image, 0, 0, 1, 1), Win32Error);
  ASSERT_GT(StartPage(printer), 0);
  // 10 display units are 10/100 inch: 20 pixels at 200 dpi.
  EXPECT_EQ(GdipDrawImageRectI(graphics, image, 10, 20, 5, 5), Ok);
  // With the world scaled by 1 / (200 / 100), applied first, units are pixels.
  GpMatrix* world = nullptr;
  GpMatrix* scale = nullptr;
  ASSERT_EQ(GdipCreateMatrix(&world), Ok);
  ASSERT_EQ(GdipCreateMatrix2(0.5f, 0, 0, 0.5f, 0, 0, &scale), Ok);
  ASSERT_EQ(GdipGetWorldTransform(graphics, world), Ok);
  // The world maps (100, 150, 3, 2) to (50, 75, 1.5, 1) display units, and 2 pixels a unit bring
  // back (100, 150, 3, 2).
  ASSERT_EQ(GdipMultiplyMatrix(world, scale, MatrixOrderPrepend), Ok);
  ASSERT_EQ(GdipSetWorldTransform(graphics, world), Ok);
  EXPECT_EQ(GdipDrawImageRectI(graphics, image, 100, 150, 3, 2), Ok);
  ASSERT_GT(EndPage(printer), 0);
  ASSERT_GT(EndDoc(printer), 0);
  EXPECT_EQ(GdipDisposeImage(image), Ok);
  EXPECT_EQ(GdipDeleteMatrix(world), Ok);
  EXPECT_EQ(GdipDeleteMatrix(scale), Ok);
  // The Graphics goes before the printer DC it draws on.
  EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
  EXPECT_TRUE(DeleteDC(printer));

  PngPixels page;
  ASSERT_TRUE(ReadPng(folder.File("page-1.png"), page));  // pages are numbered after the output name
  // One inch at 200 dpi.
  ASSERT_EQ(page.width, 200);
  int red = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      // Rectangle (10, 20, 5, 5) in display units, doubled to pixels, with exclusive ends.
      bool inFirst = x >= 20 && x < 30 && y >= 40 && y < 50;
      bool inSecond = x >= 100 && x < 103 && y >= 150 && y < 152;
      if (page.At(x, y) == 0xFF0000) ++red;
      if (inFirst || inSecond) {
        EXPECT_EQ(page.At(x, y), 0xFF0000u) << x << "," << y;
      }
    }
  }
  // 10 * 10 pixels plus 3 * 2. As each of those was checked to be red, an equal total means there
  // is no red elsewhere.
  EXPECT_EQ(red, 100 + 6);
}

TEST_F(ImageDrawingTest, AnswersForBadArgumentsAndLostDevices) {
  // On the heap, so the test can destroy the surface while the Graphics still exists.
  auto surface = std::make_unique<TestSurface>(2, 2);
  GpGraphics* graphics = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(surface->dc(), &graphics), Ok);
  GpBitmap* image = FromRows({"r"}, kImageColours);
  EXPECT_EQ(GdipDrawImageRectI(nullptr, image, 0, 0, 1, 1), InvalidParameter);
  EXPECT_EQ(GdipDrawImageRectI(graphics, nullptr, 0, 0, 1, 1), InvalidParameter);
  // Uses the REAL form, since an int cannot hold infinity.
  EXPECT_EQ(GdipDrawImageRect(graphics, image, 0, 0, std::numeric_limits<REAL>::infinity(), 1), InvalidParameter);
  // An empty rectangle draws nothing and is no failure.
  EXPECT_EQ(GdipDrawImageRectI(graphics, image, 0, 0, 0, 2), Ok);
  EXPECT_EQ(GdipDrawImageRectI(graphics, image, 0, 0, 2, 0), Ok);
  EXPECT_EQ(surface->Rows(kSurfaceColours), (std::vector<std::string>{"..", ".."}));
  // Far outside the surface: nothing to paint, nothing overflows.
  EXPECT_EQ(GdipDrawImageRectI(graphics, image, 2000000000, -2000000000, 2000000000, 2000000000), Ok);
  // The right edge, 2000000000 + 2000000000 = 4000000000, is beyond a 32-bit int, so edges cannot
  // be summed in that type.
  EXPECT_EQ(surface->Rows(kSurfaceColours), (std::vector<std::string>{"..", ".."}));

  surface.reset();  // the DC goes
  // The Graphics handle is still valid and only its device is lost, hence Win32Error and not
  // InvalidParameter.
  EXPECT_EQ(GdipDrawImageRectI(graphics, image, 0, 0, 1, 1), Win32Error);
  EXPECT_EQ(GdipDisposeImage(image), Ok);
  // A disposed image is reported ahead of the lost device.
  EXPECT_EQ(GdipDrawImageRectI(graphics, image, 0, 0, 1, 1), InvalidParameter);
  // Deleting must succeed even with the DC gone.
  EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
}

}  // namespace
