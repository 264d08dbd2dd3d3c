// Open: the fresh job state, the list holding only S_Head, the arenas.
#include <gtest/gtest.h>

#include "job/device_functions.h"
#include "job/job_release.h"
#include "job/plot_context.h"
#include "record/arena.h"
#include "record/instruction.h"

namespace {

class OpenTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleasePlotJob(&device); }
  PlotDevice device{};
};

TEST_F(OpenTest, JobStartsWithOnlyTheHeadInstructionAndDefaults) {
  ASSERT_EQ(plot::Open(&device), 1);
  PlotContext* c = device.context;
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->head, nullptr);
  EXPECT_EQ(c->head, c->tail);
  EXPECT_EQ(c->head->next, nullptr);
  EXPECT_EQ(KindOf(c->head), S_Head);

  EXPECT_EQ(c->hdc, nullptr);
  EXPECT_EQ(c->autodither, 0);
  EXPECT_EQ(c->grillwork, 0);
  EXPECT_EQ(c->bridge, 0);
  EXPECT_EQ(c->dump, 0);
  EXPECT_EQ(c->penColor, 0u);
  EXPECT_EQ(c->savedPen, nullptr);
  EXPECT_EQ(c->savedBrush, nullptr);
  EXPECT_EQ(c->useInsideClip, 0);  // no Printer.ini beside the test program
  EXPECT_EQ(c->monoTransparency, 0);
  EXPECT_EQ(c->clipIsRect, 1);
  EXPECT_EQ(c->clipData, nullptr);
  EXPECT_EQ(c->clipRgn, nullptr);
  EXPECT_EQ(c->clipBox.left | c->clipBox.top | c->clipBox.right | c->clipBox.bottom, 0);
  EXPECT_EQ(c->clipMinRect.left | c->clipMinRect.right, 0);
  EXPECT_EQ(c->hasClipMinRect, 0);
  EXPECT_EQ(c->pathOpen, 0);
  EXPECT_EQ(c->fillMode, 0);
  EXPECT_EQ(c->region.IsHaveData(), 0);
  EXPECT_EQ(c->region.m_begin, c->region.m_end);
}

TEST_F(OpenTest, NodeArenaIsEmptiedAndPayloadArenaLeftAlone) {
  nodeArena.Allocate(3 * 1024 * 1024);
  nodeArena.Allocate(100);
  BYTE* payload = static_cast<BYTE*>(payloadArena.Allocate(40));
  const ArenaChunk* payloadChunk = payloadArena.CurrentChunk();

  ASSERT_EQ(plot::Open(&device), 1);
  const ArenaChunk* nodes = nodeArena.CurrentChunk();
  ASSERT_NE(nodes, nullptr);
  EXPECT_EQ(nodes->previous, nullptr);
  EXPECT_EQ(nodes->blockEnd - nodes->blockStart, 2097152);
  EXPECT_EQ(reinterpret_cast<BYTE*>(device.context->head), nodes->blockStart);
  EXPECT_EQ(nodes->position, nodes->blockStart + 36);

  EXPECT_EQ(payloadArena.CurrentChunk(), payloadChunk);
  EXPECT_EQ(payloadChunk->position, payload + 40);
}

TEST_F(OpenTest, PortNameRuleAppliesThroughOpen) {
  device.portName = u"rorevport:";
  ASSERT_EQ(plot::Open(&device), 1);
  EXPECT_EQ(device.context->monoTransparency, 2);
  ReleasePlotJob(&device);

  device.portName = u"RorevPort:2";
  ASSERT_EQ(plot::Open(&device), 1);
  EXPECT_EQ(device.context->monoTransparency, 0);
}

TEST_F(OpenTest, AnEarlierContextIsReplacedNotFreed) {
  ASSERT_EQ(plot::Open(&device), 1);
  PlotContext* earlier = device.context;
  ASSERT_EQ(plot::Open(&device), 1);
  EXPECT_NE(device.context, earlier);
  delete earlier;  // the host's to end; the test ends it here
}

TEST(OpenWithoutDevice, IsRefused) { EXPECT_EQ(plot::Open(nullptr), 0); }

}  // namespace
