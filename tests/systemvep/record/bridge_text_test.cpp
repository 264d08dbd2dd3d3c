// TextOutW in bridge mode: the text drawn at once on the printer device
// context, seen through its call trace, and the DC's text state put back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "gdi_trace.h"
#include "pen_record.h"
#include "record/recorders.h"
#include "text_calls.h"

namespace {

using ::testing::ElementsAreArray;

class BridgeText : public BridgeTest {
 protected:
  // Draws the text and checks the whole run of calls, the DC's text state
  // afterwards and that the font made was deleted.
  void ExpectRun(const std::u16string& text, const double* spacing, COLORREF color, const std::string& drawn) {
    SetOtherTextState(dc());
    const TextState before = TextStateOf(dc());
    const size_t objects = gditrace::LiveObjectCount();
    Calls();
    const LOGFONTW font = TestFont();
    ASSERT_EQ(plot::TextOutW(device(), &font, 30, -7, text.data(), static_cast<int>(text.size()), spacing), 1);
    EXPECT_THAT(Calls(), ElementsAreArray(TextCalls(color, kTestFont, {drawn}, before)));
    EXPECT_EQ(TextStateOf(dc()), before);
    EXPECT_EQ(gditrace::LiveObjectCount(), objects) << "the font was not deleted";
  }
};

// The spacing doubles are truncated toward zero; without them ExtTextOutW
// gets no advances. Before any pen the text is black.
TEST_F(BridgeText, DrawsAtTheBaselineWithTruncatedSpacingOrNone) {
  const double spacing[3] = {10.9, -2.7, 0.5};
  struct Case {
    const char* name;
    const double* spacing;
    std::string dx;
  };
  const Case cases[] = {
      {"spacing 10.9, -2.7, 0.5", spacing, "[10,-2,0]"},
      {"no spacing", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRun(u"A\u00e9z", c.spacing, 0, ExtTextOutCall(30, -7, "A\xC3\xA9z", 3, c.dx));
  }
}

// The text colour is the last pen's colour, whatever brush was set after
// it.
TEST_F(BridgeText, TextIsInTheLastPensColour) {
  const PenRecord red = {PS_GEOMETRIC | PS_SOLID, 3, 0, RGB(200, 0, 0), 0, 0, {}};
  const PenRecord blue = {PS_SOLID, 1, 0, RGB(0, 0, 180), 0, 0, {}};
  const LOGBRUSH hatch = {BS_HATCHED, RGB(0, 255, 0), HS_CROSS};
  plot::SetPen(device(), &red);
  plot::SetPen(device(), &blue);
  plot::SetBrush(device(), &hatch);
  ExpectRun(u"hi", nullptr, RGB(0, 0, 180), ExtTextOutCall(30, -7, "hi", 2, ""));
}

// No characters (and no pointer to them): ExtTextOutW still gets the call,
// of count 0, with the (empty) advances when spacing was passed.
TEST_F(BridgeText, NoCharactersMakeAnEmptyCall) {
  const double spacing[1] = {4.0};
  SetOtherTextState(dc());
  const TextState before = TextStateOf(dc());
  const LOGFONTW font = TestFont();
  Calls();
  ASSERT_EQ(plot::TextOutW(device(), &font, 1, 2, nullptr, 0, spacing), 1);
  const std::string drawn = "ExtTextOutW(x=1, y=2, options=0x00000000, rect=NULL, text=NULL, count=0, dx=[])";
  EXPECT_THAT(Calls(), ElementsAreArray(TextCalls(0, kTestFont, {drawn}, before)));
}

// 512 spacing values are converted in the function's own buffer, 513 in an
// array block (its allocation is watched in bridge_text_memory_test.cpp);
// either way every value reaches ExtTextOutW truncated.
TEST_F(BridgeText, SpacingOfFiveHundredTwelveAndFiveHundredThirteenValues) {
  for (int count : {512, 513}) {
    SCOPED_TRACE(count);
    std::u16string text(static_cast<size_t>(count), u'x');
    std::vector<double> spacing(static_cast<size_t>(count));
    std::string dx = "[";
    for (int i = 0; i < count; ++i) {
      spacing[static_cast<size_t>(i)] = (i % 2 ? -1 : 1) * (i % 50 + 0.75);
      dx += (i ? "," : "") + std::string(i % 2 ? "-" : "") + std::to_string(i % 50);
    }
    dx += "]";
    ExpectRun(text, spacing.data(), 0, ExtTextOutCall(30, -7, std::string(static_cast<size_t>(count), 'x'), count, dx));
  }
}

}  // namespace
