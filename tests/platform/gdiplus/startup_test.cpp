// GdiplusStartup and GdiplusShutdown: the arguments startup takes, nested
// sessions, and the answer of every function outside a session.
#include <gtest/gtest.h>

#include "gdiplus.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Needs to run with no session open, since its last check expects GdiplusNotInitialized.
TEST(GdiplusStartupTest, RefusesBadArguments) {
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
  EXPECT_EQ(GdiplusStartup(&token, nullptr, nullptr), InvalidParameter);
  // Suppressing the background thread requires an output structure to receive the hooks, and the
  // call below passes none.
  GdiplusStartupInput suppressed(nullptr, TRUE);
  EXPECT_EQ(GdiplusStartup(&token, &suppressed, nullptr), InvalidParameter);
  for (UINT32 version : {0u, 4u, 100u}) {
    GdiplusStartupInput other;
    other.GdiplusVersion = version;
    EXPECT_EQ(GdiplusStartup(&token, &other, nullptr), UnsupportedGdiplusVersion) << version;
  }
  // None of those started anything.
  GpMatrix* matrix = nullptr;
  EXPECT_EQ(GdipCreateMatrix(&matrix), GdiplusNotInitialized);
  EXPECT_EQ(matrix, nullptr);
}

// The missing session is reported ahead of any argument fault: null handles and a missing file
// also answer GdiplusNotInitialized, and the output pointers stay null.
TEST(GdiplusStartupTest, FunctionsOutsideASessionAnswerNotInitialized) {
  GpMatrix* matrix = nullptr;
  GpBitmap* bitmap = nullptr;
  GpGraphics* graphics = nullptr;
  ARGB color = 0;
  EXPECT_EQ(GdipCreateMatrix(&matrix), GdiplusNotInitialized);
  EXPECT_EQ(GdipCreateBitmapFromScan0(1, 1, 4, PixelFormat32bppARGB, nullptr, &bitmap), GdiplusNotInitialized);
  EXPECT_EQ(GdipCreateBitmapFromFile(u"missing.png", &bitmap), GdiplusNotInitialized);
  EXPECT_EQ(GdipCreateFromHDC(nullptr, &graphics), GdiplusNotInitialized);
  EXPECT_EQ(GdipBitmapGetPixel(nullptr, 0, 0, &color), GdiplusNotInitialized);
  EXPECT_EQ(GdipDisposeImage(nullptr), GdiplusNotInitialized);
  EXPECT_EQ(GdipDeleteMatrix(nullptr), GdiplusNotInitialized);
  EXPECT_EQ(GdipDeleteGraphics(nullptr), GdiplusNotInitialized);
  EXPECT_EQ(matrix, nullptr);
  EXPECT_EQ(bitmap, nullptr);
  EXPECT_EQ(graphics, nullptr);
}

// The same input that is refused without an output structure is accepted with one.
TEST(GdiplusStartupTest, SuppressedBackgroundThreadGetsHooks) {
  ULONG_PTR token = 0;
  GdiplusStartupInput input(nullptr, TRUE);
  GdiplusStartupOutput output = {};
  ASSERT_EQ(GdiplusStartup(&token, &input, &output), Ok);
  ASSERT_NE(output.NotificationHook, nullptr);
  ASSERT_NE(output.NotificationUnhook, nullptr);
  ULONG_PTR hookToken = 1;
  EXPECT_EQ(output.NotificationHook(&hookToken), Ok);
  // Takes the token the hook call was given to fill, and runs before the session ends.
  output.NotificationUnhook(hookToken);
  GdiplusShutdown(token);
}

TEST(GdiplusStartupTest, SessionsNestUntilTheLastTokenIsShutDown) {
  GdiplusStartupInput input;
  ULONG_PTR first = 0, second = 0;
  ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
  ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  // Tokens must differ, as shutdown uses them to tell which session ends.
  EXPECT_NE(first, second);

  GpMatrix* matrix = nullptr;
  ASSERT_EQ(GdipCreateMatrix(&matrix), Ok);
  GdiplusShutdown(first);
  // If a repeated token counted as another shutdown, the second session would end here and the
  // matrix read below would fail.
  GdiplusShutdown(first);       // already ended: ignored
  GdiplusShutdown(first + 99);  // never given: ignored
  REAL elements[6];
  EXPECT_EQ(GdipGetMatrixElements(matrix, elements), Ok);  // the second session still runs

  GdiplusShutdown(second);
  // The session is checked before the handle, so a stale matrix answers GdiplusNotInitialized here
  // and InvalidParameter once a new session runs.
  EXPECT_EQ(GdipGetMatrixElements(matrix, elements), GdiplusNotInitialized);

  // The last shutdown deleted the matrix: a new session does not know it.
  ULONG_PTR third = 0;
  ASSERT_EQ(GdiplusStartup(&third, &input, nullptr), Ok);
  EXPECT_EQ(GdipGetMatrixElements(matrix, elements), InvalidParameter);
  EXPECT_EQ(GdipDeleteMatrix(matrix), InvalidParameter);
  // Leaves no session open, which the tests that expect GdiplusNotInitialized depend on when they
  // run later in the same process.
  GdiplusShutdown(third);
}

}  // namespace
