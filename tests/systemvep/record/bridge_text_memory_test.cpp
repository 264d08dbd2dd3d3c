// TextOutW in bridge mode and its memory: the spacing of more than 512
// values takes an array block that is released once the text is drawn; a
// block that cannot be had draws nothing and answers 0; a font that cannot
// be made leaves the DC's own font in use, and no null font is selected or
// deleted.
//
// A program of its own: it replaces the global allocation functions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_watch.h"
#include "bridge_fixture.h"
#include "record/recorders.h"
#include "text_calls.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct TextRun {
  std::u16string text;
  std::vector<double> spacing;
};

TextRun RunOf(int count) {
  TextRun run = {std::u16string(static_cast<size_t>(count), u'x'),
                 std::vector<double>(static_cast<size_t>(count), 2.5)};
  return run;
}

class BridgeTextMemory : public BridgeTest {
 protected:
  int Draw(const TextRun& run) {
    const LOGFONTW font = TestFont();
    return plot::TextOutW(device(), &font, 5, 6, run.text.data(), static_cast<int>(run.text.size()),
                          run.spacing.data());
  }
};

// 512 values fit the function's own buffer: no array block of 512 INTs is
// made. 513 take one block of 513 INTs, handed back by the time the call
// returns.
TEST_F(BridgeTextMemory, MoreThanFiveHundredTwelveValuesTakeAnArrayBlockReleasedAfterwards) {
  for (int count : {512, 513}) {
    SCOPED_TRACE(count);
    const TextRun run = RunOf(count);
    const size_t bytes = sizeof(INT) * static_cast<size_t>(count);
    int made = 0, live = 0;
    {
      AllocationWatch watch;
      ASSERT_EQ(Draw(run), 1);
      made = watch.ArrayBlocksMade(bytes);
      live = watch.ArrayBlocksLive(bytes);
    }
    EXPECT_EQ(made, count > 512 ? 1 : 0);
    EXPECT_EQ(live, 0);
  }
}

// Without the block the text is not drawn, the DC is not touched, and the
// failure is reported.
TEST_F(BridgeTextMemory, SpacingBlockThatCannotBeHadDrawsNothingAndAnswersZero) {
  const TextRun run = RunOf(513);
  Calls();
  int result = -1;
  {
    AllocationWatch watch;
    watch.RefuseNothrowArrays(true);
    result = Draw(run);
  }
  EXPECT_EQ(result, 0);
  EXPECT_THAT(Calls(), IsEmpty());
}

// The platform makes a font with a nothrow allocation: refused, the text is
// drawn in the DC's own font, which is neither replaced nor selected again,
// and nothing is deleted.
TEST_F(BridgeTextMemory, FontThatCannotBeMadeLeavesTheDcsFontInUse) {
  const TextRun run = {u"ab", {}};
  SetOtherTextState(dc());
  const TextState before = TextStateOf(dc());
  const size_t objects = gditrace::LiveObjectCount();
  Calls();
  int result = -1;
  {
    AllocationWatch watch;
    watch.RefuseNothrowObjects(true);
    const LOGFONTW font = TestFont();
    result = plot::TextOutW(device(), &font, 5, 6, run.text.data(), 2, nullptr);
  }
  EXPECT_EQ(result, 1);
  const Lines expected = {"SetBkMode(mode=1)",
                          "SetTextAlign(align=0x00000018)",
                          "SetTextColor(color=0x00000000)",
                          ExtTextOutCall(5, 6, "ab", 2, ""),
                          "SetTextColor(color=" + Hex(before.color) + ")",
                          "SetTextAlign(align=" + Hex(before.align) + ")",
                          "SetBkMode(mode=" + std::to_string(before.bkMode) + ")"};
  EXPECT_THAT(Calls(), ElementsAreArray(expected));
  EXPECT_EQ(TextStateOf(dc()), before);
  EXPECT_EQ(gditrace::LiveObjectCount(), objects);
}

}  // namespace
