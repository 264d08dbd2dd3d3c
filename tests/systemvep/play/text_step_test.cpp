// The S_TextOutW step: the recorded run drawn with ExtTextOutW at the
// baseline of its base point, in the last pen's colour, with the recorded
// advances or the font's own, and the DC's text state put back; under the
// inside clip confined to the region and the DC left unclipped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/plot_context.h"
#include "player_fixture.h"
#include "support/scoped_gdi_object.h"
#include "systemvep/record/text_calls.h"

namespace {

using ::testing::ElementsAreArray;
using Figure = std::vector<POINT>;

// What S_SetClipRgn under the inside clip asks of the printer DC.
const Lines kClipCalls = {"GetDeviceCaps(index=8)", "GetDeviceCaps(index=10)"};

Lines Then(Lines first, const Lines& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// The last `count` lines.
Lines Tail(const Lines& lines, size_t count) {
  return lines.size() < count ? lines : Lines(lines.end() - static_cast<long>(count), lines.end());
}

void RecordText(PlotDevice* device, int x, int y, const std::u16string& text, const double* spacing) {
  const LOGFONTW font = TestFont();
  ASSERT_EQ(plot::TextOutW(device, &font, x, y, text.data(), static_cast<int>(text.size()), spacing), 1);
}

// The DC's clip region after a step: false when it has none.
bool HasClipRegion(HDC dc) {
  ScopedGdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  return GetClipRgn(dc, region) == 1;
}

class TextStep : public PlayerTest {
 protected:
  // Forgets what was recorded: the next case records its own list.
  void Restart() {
    job->head->next = nullptr;
    job->tail = job->head;
  }
};

// A record with advances gives them to ExtTextOutW (10.9, -2.7 and 0.5
// were recorded as 10, -2 and 0); one whose flag is 0 gives none. Without
// any S_SetPen the text is black. An odd count puts the recorded advances
// on a 2-byte boundary; an even one on a 4-byte boundary.
TEST_F(TextStep, DrawsTheRecordedRunWithItsAdvancesOrNone) {
  const double three[3] = {10.9, -2.7, 0.5};
  const double four[4] = {1.5, 2.5, -3.5, 400000.9};
  struct Case {
    const char* name;
    std::u16string text;
    const double* spacing;
    std::string traced;
    std::string dx;
  };
  const Case cases[] = {
      {"3 characters, advances", u"A\u00e9z", three, "A\xC3\xA9z", "[10,-2,0]"},
      {"3 characters, flag 0", u"A\u00e9z", nullptr, "A\xC3\xA9z", ""},
      {"4 characters, advances", u"wxyz", four, "wxyz", "[1,2,-3,400000]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    RecordText(device(), 40, 90, c.text, c.spacing);
    SetOtherTextState(dc());
    const TextState before = TextStateOf(dc());
    const int count = static_cast<int>(c.text.size());
    EXPECT_THAT(PlayedSteps(),
                ElementsAreArray(TextCalls(0, kTestFont, {ExtTextOutCall(40, 90, c.traced, count, c.dx)}, before)));
    EXPECT_EQ(TextStateOf(dc()), before);
  }
}

// The text colour is the last S_SetPen's, whatever text colour a pattern
// brush set after it; the colour put back is the one the DC had before the
// step, the pattern brush's.
TEST_F(TextStep, TextIsInTheLastPensColourAndTheEarlierColourComesBack) {
  ScopedGdiObject<HBITMAP> pattern(CreateBitmap(8, 8, 1, 1, nullptr));
  const PenRecord red = {PS_GEOMETRIC | PS_SOLID, 3, 0, RGB(200, 0, 0), 0, 0, {}};
  const LOGBRUSH patterned = {0x10000 | BS_PATTERN, RGB(0, 0, 150), reinterpret_cast<ULONG_PTR>(pattern.get())};
  ASSERT_EQ(plot::SetPen(device(), &red), 1);
  ASSERT_EQ(plot::SetBrush(device(), &patterned), 1);
  RecordText(device(), 5, 60, u"hi", nullptr);
  SetOtherTextState(dc());
  TextState before = TextStateOf(dc());
  before.color = RGB(0, 0, 150);
  const Lines expected = TextCalls(RGB(200, 0, 0), kTestFont, {ExtTextOutCall(5, 60, "hi", 2, "")}, before);
  EXPECT_THAT(Tail(PlayedSteps(), expected.size()), ElementsAreArray(expected));
  EXPECT_EQ(GetTextColor(dc()), RGB(0, 0, 150));
}

// Under the inside clip the text is drawn under ApplyInsideClip's clip (a
// rectangle, or the region's polygons as a clip path) and the DC is left
// with no clip region; without it the DC's clip is left alone.
TEST_F(TextStep, UnderTheInsideClipTheTextIsClippedAndTheDcLeftUnclipped) {
  const std::string drawn = ExtTextOutCall(30, 100, "ab", 2, "");
  {
    SCOPED_TRACE("a rectangle");
    Restart();
    job->useInsideClip = 1;
    RecordClip({{1, Corners(20, 20, 200, 150)}});
    RecordText(device(), 30, 100, u"ab", nullptr);
    const TextState before = TextStateOf(dc());
    const Lines clipped = {ClipRect(20, 20, 200, 150), drawn, "SelectClipRgn(region=NULL)"};
    EXPECT_THAT(PlayedSteps(), ElementsAreArray(Then(kClipCalls, TextCalls(0, kTestFont, clipped, before))));
    EXPECT_FALSE(HasClipRegion(dc()));
  }
  {
    SCOPED_TRACE("an L");
    Restart();
    job->useInsideClip = 1;
    RecordClip({{1, Corners(20, 20, 200, 150)}, {2, Corners(110, 20, 200, 90)}});
    RecordText(device(), 30, 100, u"ab", nullptr);
    const TextState before = TextStateOf(dc());
    const Lines steps = PlayedSteps();
    // The clip path: BeginPath, the region's polygons, which cover the L's
    // bounds, EndPath, SelectClipPath RGN_COPY.
    Lines polygons;
    Figure corners;
    const size_t first = kClipCalls.size() + 5;
    for (size_t i = first; i < steps.size() && CallName(steps[i]) == "Polygon"; ++i) {
      polygons.push_back(steps[i]);
      const Figure points = TracedPoints(steps[i]);
      corners.insert(corners.end(), points.begin(), points.end());
    }
    ASSERT_FALSE(polygons.empty()) << ::testing::PrintToString(steps);
    EXPECT_EQ(Bounds(corners), CRect(20, 20, 200, 150));
    Lines clipped = Then({"BeginPath()"}, polygons);
    clipped = Then(clipped, {"EndPath()", "SelectClipPath(mode=5)", drawn, "SelectClipRgn(region=NULL)"});
    EXPECT_THAT(steps, ElementsAreArray(Then(kClipCalls, TextCalls(0, kTestFont, clipped, before))));
    EXPECT_FALSE(HasClipRegion(dc()));
  }
  {
    SCOPED_TRACE("no inside clip: the DC's own clip stays");
    Restart();
    job->useInsideClip = 0;
    RecordClip({{1, Corners(20, 20, 200, 150)}});
    RecordText(device(), 30, 100, u"ab", nullptr);
    const TextState before = TextStateOf(dc());
    const Lines expected = TextCalls(0, kTestFont, {drawn}, before);
    EXPECT_THAT(Tail(PlayedSteps(), expected.size()), ElementsAreArray(expected));
    EXPECT_TRUE(HasClipRegion(dc()));
    SelectClipRgn(dc(), nullptr);
  }
}

}  // namespace
