// The S_TextOutW step and its memory: the copy of the run it draws from is
// handed back; without memory for it nothing is drawn and the DC is not
// touched; a font that cannot be made leaves the DC's own font in use, and
// no null font is selected or deleted.
//
// A program of its own: it replaces the global allocation functions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "play/play_steps.h"
#include "player_fixture.h"
#include "systemvep/record/allocation_watch.h"
#include "systemvep/record/text_calls.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class TextStepMemory : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    if (HasFatalFailure()) return;
    const LOGFONTW font = TestFont();
    const double spacing[3] = {1, 2, 3};
    ASSERT_EQ(plot::TextOutW(device(), &font, 7, 8, u"abc", 3, spacing), 1);
    SetOtherTextState(dc());
  }
  // Plays the recorded text step alone on the DC.
  void PlayStep() {
    PlaybackState state = {dc(), device(), job, job->tail, 0, nullptr, nullptr, 1};
    Calls();
    PlayTextOutW(state);
  }
};

TEST_F(TextStepMemory, TheCopyOfTheRunIsHandedBack) {
  int made = 0, live = 0;
  {
    AllocationWatch watch;
    PlayStep();
    made = watch.ArrayBlocksMade();
    live = watch.ArrayBlocksLive();
  }
  EXPECT_GE(made, 1);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(Calls().size(), 9u);
}

TEST_F(TextStepMemory, WithoutMemoryForTheCopyNothingIsDrawn) {
  const TextState before = TextStateOf(dc());
  {
    AllocationWatch watch;
    watch.RefuseNothrowArrays(true);
    PlayStep();
  }
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_EQ(TextStateOf(dc()), before);
}

// The platform makes a font with a nothrow allocation: refused, the text is
// drawn in the DC's own font.
TEST_F(TextStepMemory, FontThatCannotBeMadeLeavesTheDcsFontInUse) {
  const TextState before = TextStateOf(dc());
  const size_t objects = gditrace::LiveObjectCount();
  {
    AllocationWatch watch;
    watch.RefuseNothrowObjects(true);
    PlayStep();
  }
  const Lines expected = {"SetBkMode(mode=1)",
                          "SetTextAlign(align=0x00000018)",
                          "SetTextColor(color=0x00000000)",
                          ExtTextOutCall(7, 8, "abc", 3, "[1,2,3]"),
                          "SetTextColor(color=" + Hex(before.color) + ")",
                          "SetTextAlign(align=" + Hex(before.align) + ")",
                          "SetBkMode(mode=" + std::to_string(before.bkMode) + ")"};
  EXPECT_THAT(Calls(), ElementsAreArray(expected));
  EXPECT_EQ(TextStateOf(dc()), before);
  EXPECT_EQ(gditrace::LiveObjectCount(), objects);
}

}  // namespace
