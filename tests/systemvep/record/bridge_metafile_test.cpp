// PlayEnhMetaFile in bridge mode: the metafile played at once on the
// printer device context under the host's transform, seen through the
// DC's call trace, and the DC's transform, graphics mode and saved states
// put back. A null handle, or one that is no metafile, makes no call
// (metafile_recorder_test.cpp).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "bridge_fixture.h"
#include "gdi_trace.h"
#include "metafile_calls.h"
#include "record/recorders.h"

namespace {

using ::testing::ElementsAre;

class BridgeMetafile : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    m_metafile = SmallMetafile();
    ASSERT_NE(m_metafile, nullptr);
  }
  void TearDown() override {
    DeleteEnhMetaFile(m_metafile);
    BridgeTest::TearDown();
  }
  HENHMETAFILE metafile() const { return m_metafile; }

 private:
  HENHMETAFILE m_metafile = nullptr;
};

// The host's transform replaces the DC's for the call, narrowed to single
// precision (1 + 1e-9 is 1 as a float), whatever transform and graphics
// mode the DC had; both come back afterwards, then the saved state.
TEST_F(BridgeMetafile, PlaysUnderTheHostsTransformAndPutsTheDcBack) {
  const double transform[6] = {1 + 1e-9, 0.5, -0.25, 3, 100.75, -50};
  const RECT rect = {-10, 20, 300, 400};
  struct Case {
    const char* name;
    bool ownTransform;
    std::string previous;
    int previousMode;
  };
  const Case cases[] = {
      {"a DC in GM_COMPATIBLE", false, "[1,0,0,1,0,0]", GM_COMPATIBLE},
      {"a DC with its own transform", true, "[2,0,0,2,5,7]", GM_ADVANCED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ownTransform) SetOtherTransform(dc());
    const TransformState before = TransformStateOf(dc());
    Calls();
    ASSERT_EQ(plot::PlayEnhMetaFile(device(), metafile(), transform, &rect), 1);
    EXPECT_THAT(Calls(),
                ElementsAre("SaveDC()", "SetGraphicsMode(mode=2)", "GetWorldTransform()",
                            "SetWorldTransform(xform=[1,0.5,-0.25,3,100.75,-50])", PlayCall(rect),
                            "SetWorldTransform(xform=" + c.previous + ")",
                            "SetGraphicsMode(mode=" + std::to_string(c.previousMode) + ")", "RestoreDC(savedDC=1)"));
    EXPECT_EQ(TransformStateOf(dc()), before);
  }
}

}  // namespace
