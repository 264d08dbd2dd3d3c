// Host images drawn by the S_DrawImage step (the player's form) and by
// DrawImage in bridge mode (the immediate form): the calls made on the image
// and its rendition, and the calls the device context receives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player_fixture.h"
#include "record/instruction.h"
#include "record/recorders.h"
#include "support/scripted_host_image.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

const Lines kSave = {"SaveDC()", "SetStretchBltMode(mode=4)"};
const std::string kRestore = "RestoreDC(savedDC=1)";

std::string DibCall(int x, int y, int width, int height, int sourceWidth, int sourceHeight,
                    const std::string& rop = "0x00CC0020") {
  return "StretchDIBits(x=" + std::to_string(x) + ", y=" + std::to_string(y) + ", width=" + std::to_string(width) +
         ", height=" + std::to_string(height) + ", sourceX=0, sourceY=0, sourceWidth=" + std::to_string(sourceWidth) +
         ", sourceHeight=" + std::to_string(sourceHeight) + ", usage=0, rop=" + rop + ")";
}

// The DC's calls of one drawing: saved, the drawing, restored.
Lines Bracketed(const Lines& drawing) {
  Lines lines = kSave;
  lines.insert(lines.end(), drawing.begin(), drawing.end());
  lines.push_back(kRestore);
  return lines;
}

// An image of width x height pixels at `bits` bits per pixel, its pixel
// array zeroed, bottom-up unless the height is negative.
HostImageScript ImageOf(int width, int height, int bits) {
  HostImageScript s;
  s.header = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
  if (bits <= 8) s.colors.assign(size_t{1} << bits, RGBQUAD{255, 255, 255, 0});
  s.bits.assign(DibRowBytes(s.header) * static_cast<size_t>(height < 0 ? -height : height), 0);
  return s;
}

// The images a test makes live until the job is released.
class ImageOwner {
 public:
  ScriptedHostImage& Make(HostImageScript script) {
    m_images.push_back(std::make_unique<ScriptedHostImage>(std::move(script)));
    return *m_images.back();
  }

 private:
  std::vector<std::unique_ptr<ScriptedHostImage>> m_images;
};

class ImageStepTest : public PlayerTest {
 protected:
  // Records the image, plays the list and gives the DC's calls between the
  // player's entry and exit; the image's calls of the recording are
  // forgotten first.
  Lines Played(ScriptedHostImage& image) {
    EXPECT_EQ(plot::DrawImage(device(), &image), 1);
    image.ClearCalls();
    return PlayedSteps();
  }
  // Plays the monochrome image after an Open that sets monoTransparency
  // from the port name.
  void ReopenOnPort(const char16_t* port) {
    ReleasePlotJob(device());
    device()->portName = reinterpret_cast<LPCWSTR>(port);
    ASSERT_EQ(plot::Open(device()), 1);
    job = device()->context;
    job->hdc = dc();
  }
  ImageOwner images;  // after the job's release: Close drops the references
};

class ImageBridgeTest : public BridgeTest {
 protected:
  Lines Drawn(ScriptedHostImage& image) {
    Calls();
    EXPECT_EQ(plot::DrawImage(device(), &image), 1);
    return Calls();
  }
  ImageOwner images;
};

const Lines kRenditionCalls = {"CreateRendition(50, 50, 0, 0, 0)",
                               "rendition.GetBitmapInfo",
                               "rendition.GetPlacement",
                               "rendition.IsTransparent",
                               "rendition.IsBanded",
                               "rendition.GetBits",
                               "rendition.Release"};

// An opaque image: one StretchDIBits of the whole picture onto its placed
// rectangle (the corner truncated, the extents pixels times scale
// truncated), in HALFTONE between SaveDC and RestoreDC; every call after
// CreateRendition goes to the rendition, which is released once. The
// player's form and the immediate one make the same calls.
TEST_F(ImageStepTest, OpaqueImageIsOneStretchOfThePlacedRectangle) {
  struct Case {
    const char* name;
    int height;
    double x, y, scaleX, scaleY;
    std::string call;
  };
  const Case cases[] = {
      {"bottom-up", 3, 10.7, 20.2, 2.5, 3.0, DibCall(10, 20, 10, 9, 4, 3)},
      {"top-down", -3, 10.7, 20.2, 2.5, 3.0, DibCall(10, 20, 10, 9, 4, 3)},
      {"fractions dropped", 3, -4.9, 0.99, 0.3, 0.49, DibCall(-4, 0, 1, 1, 4, 3)},
      {"negative scale", 3, 100, 50, -2.0, 1.0, DibCall(100, 50, -8, 3, 4, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostImageScript s = ImageOf(4, c.height, 24);
    s.origin[0] = c.x;
    s.origin[1] = c.y;
    s.scaleX = c.scaleX;
    s.scaleY = c.scaleY;
    ScriptedHostImage& image = images.Make(s);
    ReopenOnPort(nullptr);
    EXPECT_THAT(Played(image), ElementsAreArray(Bracketed({c.call})));
    EXPECT_THAT(image.calls(), ElementsAreArray(kRenditionCalls));
    EXPECT_EQ(image.renditionsHeld(), 0);
    EXPECT_EQ(image.references(), 2);  // the host's and the instruction's
  }
}

TEST_F(ImageBridgeTest, OpaqueImageIsDrawnAtOnceWithoutAReference) {
  HostImageScript s = ImageOf(4, 3, 24);
  s.origin[0] = 10.7;
  s.origin[1] = 20.2;
  s.scaleX = 2.5;
  s.scaleY = 3.0;
  ScriptedHostImage& image = images.Make(s);
  EXPECT_THAT(Drawn(image), ElementsAreArray(Bracketed({DibCall(10, 20, 10, 9, 4, 3)})));
  EXPECT_THAT(image.calls(), ElementsAreArray(kRenditionCalls));
  EXPECT_EQ(image.renditionsHeld(), 0);
  EXPECT_EQ(image.references(), 1);
}

// A banded image is read and drawn in bands of 1024 rows from the top of
// the picture down; the last band takes the rest of the destination.
TEST_F(ImageStepTest, BandedImageIsDrawnInBandsFromTheTop) {
  struct Case {
    const char* name;
    int height;     // biHeight
    double scaleY;  // destination units per row
    std::vector<std::pair<int, int>> reads;
    Lines draws;
  };
  const Case cases[] = {
      {"2500 rows bottom-up, 5000 high",
       2500,
       2.0,
       {{1476, 1024}, {452, 1024}, {0, 452}},
       {DibCall(0, 7, 2, 2048, 2, 1024), DibCall(0, 2055, 2, 2048, 2, 1024), DibCall(0, 4103, 2, 904, 2, 452)}},
      {"2500 rows top-down, 5000 high",
       -2500,
       2.0,
       {{0, 1024}, {1024, 1024}, {2048, 452}},
       {DibCall(0, 7, 2, 2048, 2, 1024), DibCall(0, 2055, 2, 2048, 2, 1024), DibCall(0, 4103, 2, 904, 2, 452)}},
      {"1024 rows top-down: one band", -1024, 1.0, {{0, 1024}}, {DibCall(0, 7, 2, 1024, 2, 1024)}},
      {"1024 rows bottom-up: one band", 1024, 0.5, {{0, 1024}}, {DibCall(0, 7, 2, 512, 2, 1024)}},
      {"1000 rows: the rest only", 1000, 1.0, {{0, 1000}}, {DibCall(0, 7, 2, 1000, 2, 1000)}},
      // Bands that end at trunc(1024 / 2500 * 1000) = 409 and
      // trunc(2048 / 2500 * 1000) = 819, and the rest.
      {"2500 rows onto 1000",
       2500,
       0.4,
       {{1476, 1024}, {452, 1024}, {0, 452}},
       {DibCall(0, 7, 2, 409, 2, 1024), DibCall(0, 416, 2, 410, 2, 1024), DibCall(0, 826, 2, 181, 2, 452)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostImageScript s = ImageOf(2, c.height, 24);
    s.banded = true;
    s.origin[1] = 7;
    s.scaleY = c.scaleY;
    ScriptedHostImage& image = images.Make(s);
    ReopenOnPort(nullptr);
    EXPECT_THAT(Played(image), ElementsAreArray(Bracketed(c.draws)));
    EXPECT_EQ(image.reads(), c.reads);
    EXPECT_FALSE(image.readsOutOfRange());
    EXPECT_THAT(image.calls(), Not(Contains("rendition.GetBits")));
  }
}

// What draws nothing: a transparent banded image, a transparent image of a
// depth other than 1 and 32 bits, a transparent image without pixels, a
// banded image of no rows or no width, and headers whose sizes cannot be
// had (nothing is read through them).
TEST_F(ImageStepTest, ImagesThatDrawNothing) {
  struct Case {
    const char* name;
    HostImageScript script;
  };
  HostImageScript banded = ImageOf(8, 4, 1), eight = ImageOf(4, 4, 8), twentyFour = ImageOf(4, 4, 24),
                  noBits = ImageOf(4, 4, 1), noRows = ImageOf(4, 0, 24), noWidth = ImageOf(0, 4, 24);
  banded.banded = banded.transparent = true;
  eight.transparent = twentyFour.transparent = noBits.transparent = true;
  noBits.bits.clear();
  noRows.banded = noWidth.banded = true;
  // Headers beyond what can be drawn: a band buffer of 4 GiB, a row count
  // of 2^31, a 32-bit row beyond GDI+'s stride.
  HostImageScript tooWide = ImageOf(1, 1, 32), noRowCount = ImageOf(1, 1, 24), wideArgb = ImageOf(1, 1, 32);
  tooWide.header.biWidth = 1 << 20;
  tooWide.banded = true;
  noRowCount.header.biHeight = -0x7FFFFFFF - 1;
  wideArgb.header.biWidth = 0x20000000;
  wideArgb.transparent = true;
  const Case cases[] = {
      {"transparent banded", banded},         {"transparent 8-bit", eight}, {"transparent 24-bit", twentyFour},
      {"transparent without pixels", noBits}, {"banded, no rows", noRows},  {"banded, no width", noWidth},
      {"banded, too wide", tooWide},          {"2^31 rows", noRowCount},    {"32-bit, too wide for GDI+", wideArgb}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHostImage& image = images.Make(c.script);
    ReopenOnPort(nullptr);
    EXPECT_THAT(Played(image), ElementsAreArray(Bracketed({})));
    EXPECT_THAT(image.reads(), IsEmpty());
    EXPECT_EQ(image.renditionsHeld(), 0);
  }
}

// The transparent 1-bit image's routine in the player's form follows
// monoTransparency: 1 the two StretchDIBits passes, 2 the runs, any other
// value the mask; the first call of each tells them apart.
TEST_F(ImageStepTest, MonoRoutineFollowsMonoTransparency) {
  struct Case {
    int monoTransparency;
    std::string firstCall;
  };
  const Case cases[] = {{0, "CreateCompatibleDC()"},
                        {1, DibCall(0, 0, 4, 2, 4, 2, "0x008800C6")},
                        {2, "SetBkColor(color=0x00000000)"},
                        {3, "CreateCompatibleDC()"},
                        {-1, "CreateCompatibleDC()"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monoTransparency);
    HostImageScript s = MonoImage({"##..", ".##."}, {255, 255, 255, 255}, {0, 0, 0, 0});
    s.transparent = true;
    ScriptedHostImage& image = images.Make(s);
    ReopenOnPort(nullptr);
    job->monoTransparency = c.monoTransparency;
    const Lines calls = Played(image);
    ASSERT_GT(calls.size(), 3u);
    EXPECT_EQ(calls[2], c.firstCall);
    EXPECT_EQ(calls.back(), kRestore);
  }
}

// On the port "RorevPort:" Open sets monoTransparency 2: the player draws
// the runs, one fill per run.
TEST_F(ImageStepTest, RorevPortDrawsRuns) {
  ReopenOnPort(u"rorevport:");
  ASSERT_EQ(job->monoTransparency, 2);
  HostImageScript s = MonoImage({"##..", ".##."}, {255, 255, 255, 255}, {0, 0, 0, 0});
  s.transparent = true;
  EXPECT_THAT(Played(images.Make(s)),
              ElementsAreArray(Bracketed({"SetBkColor(color=0x00000000)",
                                          "ExtTextOutW(x=0, y=0, options=0x00000002, rect=(0,0,2,1), text=NULL, "
                                          "count=0)",
                                          "ExtTextOutW(x=0, y=0, options=0x00000002, rect=(1,1,3,2), text=NULL, "
                                          "count=0)",
                                          "SetBkColor(color=0x00FFFFFF)"})));
}

// The immediate form draws a transparent 1-bit image through the mask
// whatever monoTransparency says.
TEST_F(ImageBridgeTest, MonoImageIsAlwaysMasked) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    job->monoTransparency = mode;
    HostImageScript s = MonoImage({"##..", ".##."}, {255, 255, 255, 255}, {0, 0, 0, 0});
    s.transparent = true;
    const Lines calls = Drawn(images.Make(s));
    ASSERT_GT(calls.size(), 3u);
    EXPECT_EQ(calls[2], "CreateCompatibleDC()");
    EXPECT_THAT(calls, Contains(StartsWith("BitBlt(x=0, y=0, width=4, height=2")));
  }
}

// A null rendition: the DC is saved and restored, its stretch mode back as
// it was, and nothing more is asked of the image.
TEST_F(ImageStepTest, NullRenditionDrawsNothing) {
  HostImageScript s = ImageOf(4, 4, 24);
  s.noRendition = true;
  ScriptedHostImage& image = images.Make(s);
  SetStretchBltMode(dc(), COLORONCOLOR);
  EXPECT_THAT(Played(image), ElementsAreArray(Bracketed({})));
  EXPECT_THAT(image.calls(), ElementsAre("CreateRendition(50, 50, 0, 0, 0)"));
  EXPECT_EQ(GetStretchBltMode(dc()), COLORONCOLOR);
}

// An S_DrawImage whose image is null draws nothing and saves no state.
TEST_F(ImageStepTest, NullImageMakesNoCall) {
  PlotInstruction* node = NewInstruction(S_DrawImage);
  ASSERT_NE(node, nullptr);
  node->param = nullptr;
  node->data = nullptr;
  node->size = 0;
  node->next = nullptr;
  AppendInstruction(job, node);
  EXPECT_THAT(PlayedSteps(), IsEmpty());
}

// The player's form confines the image to the inside clip, after the
// stretch mode and before any call on the rendition's header; the immediate
// form has no inside clip.
TEST_F(ImageStepTest, InsideClipConfinesThePlayersForm) {
  job->useInsideClip = 1;
  job->clipBox = {1, 2, 30, 40};
  ScriptedHostImage& image = images.Make(ImageOf(4, 3, 24));
  EXPECT_THAT(Played(image), ElementsAreArray(Bracketed({ClipRect(1, 2, 30, 40), DibCall(0, 0, 4, 3, 4, 3)})));
}

TEST_F(ImageBridgeTest, ImmediateFormHasNoInsideClip) {
  job->useInsideClip = 1;
  job->clipBox = {1, 2, 30, 40};
  ScriptedHostImage& image = images.Make(ImageOf(4, 3, 24));
  EXPECT_THAT(Drawn(image), ElementsAreArray(Bracketed({DibCall(0, 0, 4, 3, 4, 3)})));
}

// A null image records nothing and draws nothing in either mode.
TEST_F(ImageBridgeTest, NullImageDrawsNothing) {
  EXPECT_EQ(plot::DrawImage(device(), nullptr), 1);
  EXPECT_THAT(Calls(), IsEmpty());
}

}  // namespace
