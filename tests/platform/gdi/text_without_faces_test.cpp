// Text on a system whose font configuration has no faces at all: measuring
// fails with a clear error, drawing draws nothing but the opaque box, and
// nothing crashes. The configuration is chosen before the first text call
// of the process, so this program holds no other tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"
#include "windows.h"

namespace {

const bool kNoFaces = setenv("FONTCONFIG_FILE", VEP_SOURCE_DIR "/tests/platform/gdi/data/no_fonts.conf", 1) == 0;

TEST(TextWithoutFaces, MeasuringFailsAndDrawingDrawsNoGlyphs) {
  ASSERT_TRUE(kNoFaces);
  TestSurface surface(8, 8);
  ScopedSelection font(surface.dc(), CreateFontW(-16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial"));
  TEXTMETRICW tm = {};
  SetLastError(0);
  EXPECT_FALSE(GetTextMetricsW(surface.dc(), &tm));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_GEN_FAILURE));
  SIZE size = {};
  EXPECT_FALSE(GetTextExtentPoint32W(surface.dc(), u"A", 1, &size));
  INT width = 0;
  EXPECT_FALSE(GetCharWidth32W(surface.dc(), 'A', 'A', &width));
  WCHAR name[LF_FACESIZE] = {};
  EXPECT_EQ(GetTextFaceW(surface.dc(), LF_FACESIZE, name), 0);
  EXPECT_FALSE(TextOutW(surface.dc(), 0, 0, u"A", 1));
  for (const std::string& row : surface.Rows()) EXPECT_EQ(row, "........");
}

}  // namespace
