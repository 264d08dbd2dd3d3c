// Closing a job: what the job holds is released and both arenas emptied.
#include <gtest/gtest.h>

#include "free_watch.h"
#include "job/device_functions.h"
#include "job/plot_context.h"
#include "record/arena.h"

namespace {

int g_regionsDestroyed = 0;

class CountedRegion : public CWrenRgn {
 public:
  ~CountedRegion() override { ++g_regionsDestroyed; }
};

// Each block the job holds goes back once: every element and points block
// of the inside-clip chain (two library-made chains spliced into one, as
// the library allows) through QM_Free, the region object and the context
// through delete. The arenas are left without chunks. The figure collected
// in the context's QM_Region is released by that region's destructor,
// which runs with the context's; its blocks come from malloc inside the
// library, where this test does not see them.
TEST(Close, FreesEachBlockOfTheJobOnceAndEmptiesBothArenas) {
  PlotDevice device{};
  ASSERT_EQ(plot::Open(&device), 1);
  PlotContext* job = device.context;
  job->clipData = VEPDriver::QM_CreateRectRgnData(POINT{0, 0}, POINT{10, 10});
  ASSERT_NE(job->clipData, nullptr);
  job->clipData->next = VEPDriver::QM_CreateRectRgnData(POINT{2, 2}, POINT{4, 4});
  ASSERT_NE(job->clipData->next, nullptr);
  job->clipRgn = new CountedRegion;
  POINT figure[3] = {{0, 0}, {5, 0}, {0, 5}};
  ASSERT_EQ(job->region.AddPoints(figure, 3, 1, 6), 1);
  payloadArena.Allocate(3 * 1024 * 1024);
  payloadArena.Allocate(10);

  FreeWatch watch;
  const QM_ClipRgn* first = job->clipData;
  const QM_ClipRgn* second = first->next;
  const void* chainBlocks[] = {first, first->points, second, second->points};
  for (const void* block : chainBlocks) ASSERT_TRUE(watch.Watch(block, Release::kQmFree));
  const void* region = job->clipRgn;
  const void* context = job;
  ASSERT_TRUE(watch.Watch(region, Release::kOperatorDelete));
  ASSERT_TRUE(watch.Watch(context, Release::kOperatorDelete));

  g_regionsDestroyed = 0;
  plot::Close(&device);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(watch.Frees(chainBlocks[i]), 1) << "chain block " << i;
  EXPECT_EQ(g_regionsDestroyed, 1);
  EXPECT_EQ(watch.Frees(region), 1);
  EXPECT_EQ(watch.Frees(context), 1);
  EXPECT_EQ(device.context, nullptr);
  EXPECT_EQ(nodeArena.CurrentChunk(), nullptr);
  EXPECT_EQ(payloadArena.CurrentChunk(), nullptr);
}

TEST(Close, WithoutAnOpenJobDoesNothing) {
  PlotDevice device{};
  payloadArena.Allocate(8);
  const ArenaChunk* chunk = payloadArena.CurrentChunk();
  plot::Close(&device);
  plot::Close(nullptr);
  EXPECT_EQ(payloadArena.CurrentChunk(), chunk);
}

}  // namespace
