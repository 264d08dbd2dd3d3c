// The GDI+ session of the drawing paths, and the scale that maps GDI+'s
// page unit on a printer to device pixels.
#include "play/device_pixel_scale.h"

#include <gtest/gtest.h>

#include "play/gdiplus_session.h"
#include "support/plot_job_fixture.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// The six elements of the Graphics' world transform.
std::array<REAL, 6> WorldTransform(GpGraphics* graphics) {
  std::array<REAL, 6> elements = {};
  GpMatrix* matrix = nullptr;
  EXPECT_EQ(GdipCreateMatrix(&matrix), Ok);
  EXPECT_EQ(GdipGetWorldTransform(graphics, matrix), Ok);
  EXPECT_EQ(GdipGetMatrixElements(matrix, elements.data()), Ok);
  GdipDeleteMatrix(matrix);
  return elements;
}

TEST(GdiplusSession, StartsOnceAndShutsDownWhenItEnds) {
  GpMatrix* matrix = nullptr;
  {
    GdiplusSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.Start());  // already running: no second start to undo
    ASSERT_EQ(GdipCreateMatrix(&matrix), Ok);
    GdipDeleteMatrix(matrix);
  }
  EXPECT_EQ(GdipCreateMatrix(&matrix), GdiplusNotInitialized);
}

TEST(GdiplusSession, LeavesTheProcessOwnStartRunning) {
  ULONG_PTR token = 0;
  const GdiplusStartupInput input;
  ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
  {
    GdiplusSession session;
    ASSERT_TRUE(session.Start());
  }
  GpMatrix* matrix = nullptr;
  EXPECT_EQ(GdipCreateMatrix(&matrix), Ok);
  GdipDeleteMatrix(matrix);
  GdiplusShutdown(token);
}

// At 600 dpi the scale is 1 / 6 in single precision, applied before the
// transform already set (a translation here, which keeps its offsets).
TEST(ScaleToDevicePixels, PrependsOneOverHundredthsOfAnInch) {
  GdiplusSession session;
  ASSERT_TRUE(session.Start());
  const struct {
    short dpi;
    REAL scale;
  } cases[] = {{600, 0.16666667f}, {300, 1.0f / 3.0f}, {100, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    HDC printer = VirtualPrinter(SmallPaper(100, 100, c.dpi));
    ASSERT_NE(printer, nullptr);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(printer, &graphics), Ok);
    GpMatrix* shift = nullptr;
    ASSERT_EQ(GdipCreateMatrix2(1, 0, 0, 1, 10, 20, &shift), Ok);
    ASSERT_EQ(GdipSetWorldTransform(graphics, shift), Ok);
    GdipDeleteMatrix(shift);

    DevicePixelScale made = ScaleToDevicePixels(graphics, printer);
    ASSERT_NE(made.scale, nullptr);
    ASSERT_NE(made.product, nullptr);
    const std::array<REAL, 6> expected = {c.scale, 0, 0, c.scale, 10, 20};
    EXPECT_EQ(WorldTransform(graphics), expected);
    DeleteDevicePixelScale(made);
    EXPECT_EQ(made.scale, nullptr);
    GdipDeleteGraphics(graphics);
    DeleteDC(printer);
  }
}

}  // namespace
