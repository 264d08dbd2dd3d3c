// Closing a job: what the job holds is released and both arenas emptied.
#include <gtest/gtest.h>

#include "job/device_functions.h"
#include "job/plot_context.h"
#include "record/arena.h"

namespace {

int g_regionsDestroyed = 0;

class CountedRegion : public CWrenRgn {
 public:
  ~CountedRegion() override { ++g_regionsDestroyed; }
};

TEST(Close, ReleasesTheJobAndEmptiesBothArenas) {
  PlotDevice device{};
  ASSERT_EQ(plot::Open(&device), 1);
  PlotContext* job = device.context;
  job->clipData = VEPDriver::QM_CreateRectRgnData(POINT{0, 0}, POINT{10, 10});
  ASSERT_NE(job->clipData, nullptr);
  job->clipRgn = new CountedRegion;
  POINT figure[3] = {{0, 0}, {5, 0}, {0, 5}};
  job->region.AddPoints(figure, 3, 1, 6);
  payloadArena.Allocate(3 * 1024 * 1024);
  payloadArena.Allocate(10);

  g_regionsDestroyed = 0;
  plot::Close(&device);
  EXPECT_EQ(g_regionsDestroyed, 1);
  EXPECT_EQ(device.context, nullptr);
  EXPECT_EQ(nodeArena.CurrentChunk(), nullptr);
  EXPECT_EQ(payloadArena.CurrentChunk(), nullptr);
  // The chain, the region's figure and the context itself are freed: the
  // sanitizer build reports them as leaks otherwise.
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
