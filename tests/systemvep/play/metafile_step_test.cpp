// The S_PlayEnhMetaFile step: the recorded bytes rebuilt into a metafile
// and played into the recorded rectangle, the placement applied before the
// DC's own transform, all between SaveDC and RestoreDC; the bytes released
// once played (kept for the next tile in the offscreen path); under the
// inside clip confined by ApplyInsideClip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <float.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "job/plot_context.h"
#include "player_fixture.h"
#include "record/metafile_params.h"
#include "support/scoped_gdi_object.h"
#include "systemvep/dump/list_builder.h"
#include "systemvep/record/metafile_calls.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// What S_SetClipRgn under the inside clip asks of the printer DC.
const Lines kClipCalls = {"GetDeviceCaps(index=8)", "GetDeviceCaps(index=10)"};

const double kMoved[6] = {1, 0, 0, 1, 100, 50};
const RECT kFrame = {10, 20, 110, 90};

Lines Then(Lines first, const Lines& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// The step's calls around what confines the drawing (`clip`), for a DC
// whose transform and graphics mode were `previous` and `previousMode`:
// the placement (1, 0, 0, 1, 100, 50) multiplied in before the DC's own
// transform (MWT_LEFTMULTIPLY is 2).
Lines StepCalls(const Lines& clip, const std::string& previous, int previousMode) {
  Lines calls = {"SaveDC()", "SetGraphicsMode(mode=2)"};
  calls = Then(calls, clip);
  return Then(calls, {"GetWorldTransform()", "ModifyWorldTransform(xform=[1,0,0,1,100,50], mode=2)", PlayCall(kFrame),
                      "SetWorldTransform(xform=" + previous + ")",
                      "SetGraphicsMode(mode=" + std::to_string(previousMode) + ")", "RestoreDC(savedDC=1)"});
}

// The DC's clip region as rectangles; empty when it has none.
std::vector<RECT> ClipOf(HDC dc) {
  ScopedGdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  if (GetClipRgn(dc, region) != 1) return {};
  const DWORD bytes = GetRegionData(region, 0, nullptr);
  std::vector<BYTE> data(bytes);
  GetRegionData(region, bytes, reinterpret_cast<RGNDATA*>(data.data()));
  const RGNDATA* rgn = reinterpret_cast<const RGNDATA*>(data.data());
  const RECT* rects = reinterpret_cast<const RECT*>(rgn->Buffer);
  return std::vector<RECT>(rects, rects + rgn->rdh.nCount);
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!EqualRect(&a[i], &b[i])) return false;
  return true;
}

class MetafileStep : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_metafile = SmallMetafile();
    ASSERT_NE(m_metafile, nullptr);
  }
  void TearDown() override {
    DeleteEnhMetaFile(m_metafile);
    PlayerTest::TearDown();
  }
  // Records the metafile placed by `transform` into `frame`; the recorded
  // instruction.
  PlotInstruction* RecordMetafile(const double* transform = kMoved, const RECT& frame = kFrame) {
    EXPECT_EQ(plot::PlayEnhMetaFile(device(), m_metafile, transform, &frame), 1);
    PlotInstruction* node = job->tail;
    EXPECT_EQ(KindOf(node), S_PlayEnhMetaFile);
    return node;
  }
  // Forgets what was recorded: the next case records its own list.
  void Restart() {
    ReleaseSeparateBlocks();
    job->head->next = nullptr;
    job->tail = job->head;
  }

 private:
  HENHMETAFILE m_metafile = nullptr;
};

// The whole step on a DC without a transform and on one with its own: the
// placement is multiplied in before the DC's transform, never replaces it,
// and the DC's transform, graphics mode, saved states and clip are as they
// were afterwards. The bytes are released and the instruction's pointer
// cleared.
TEST_F(MetafileStep, PlaysThePlacedMetafileAndPutsTheDcBack) {
  struct Case {
    const char* name;
    bool ownTransform;
    std::string previous;
    int previousMode;
  };
  const Case cases[] = {
      {"identity, GM_COMPATIBLE", false, "[1,0,0,1,0,0]", GM_COMPATIBLE},
      {"the DC's own transform, GM_ADVANCED", true, "[2,0,0,2,5,7]", GM_ADVANCED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    PlotInstruction* node = RecordMetafile();
    if (c.ownTransform) SetOtherTransform(dc());
    IntersectClipRect(dc(), 5, 5, 150, 120);
    const TransformState before = TransformStateOf(dc());
    const std::vector<RECT> clip = ClipOf(dc());
    ASSERT_FALSE(clip.empty());
    EXPECT_THAT(PlayedSteps(), ElementsAreArray(StepCalls({}, c.previous, c.previousMode)));
    EXPECT_EQ(TransformStateOf(dc()), before);
    EXPECT_TRUE(SameRects(ClipOf(dc()), clip));
    EXPECT_EQ(node->data, nullptr);
    SelectClipRgn(dc(), nullptr);
    ModifyWorldTransform(dc(), nullptr, MWT_IDENTITY);
    SetGraphicsMode(dc(), GM_COMPATIBLE);
  }
}

// The placement is the recorded doubles narrowed to single precision: 1 +
// 1e-9 is 1 as a float, 1/3 the float nearest it; a value beyond the float
// range, where the conversion is not defined, becomes the largest float of
// its sign.
TEST_F(MetafileStep, ThePlacementIsNarrowedToAnXform) {
  const double transform[6] = {1 + 1e-9, 1e300, -1e300, 1.0 / 3, 100.75, -50};
  RecordMetafile(transform);
  const Lines steps = PlayedSteps();
  ASSERT_GE(steps.size(), 4u);
  const float expected[6] = {1.0f, FLT_MAX, -FLT_MAX, static_cast<float>(1.0 / 3), 100.75f, -50.0f};
  float traced[6] = {};
  ASSERT_EQ(sscanf(steps[3].c_str(), "ModifyWorldTransform(xform=[%f,%f,%f,%f,%f,%f], mode=2)", &traced[0], &traced[1],
                   &traced[2], &traced[3], &traced[4], &traced[5]),
            6)
      << steps[3];
  for (int i = 0; i < 6; ++i) EXPECT_EQ(traced[i], expected[i]) << i << ": " << steps[3];
}

// Under the inside clip the metafile is confined by ApplyInsideClip (a
// rectangle, or the region's polygons as a clip path) inside the SaveDC
// bracket, and RestoreDC leaves the DC without a clip region again.
TEST_F(MetafileStep, UnderTheInsideClipThePlayIsConfinedAndTheClipTakenBack) {
  const std::string identity = "[1,0,0,1,0,0]";
  {
    SCOPED_TRACE("a rectangle");
    Restart();
    job->useInsideClip = 1;
    RecordClip({{1, Corners(20, 20, 200, 150)}});
    RecordMetafile();
    EXPECT_THAT(PlayedSteps(),
                ElementsAreArray(Then(kClipCalls, StepCalls({ClipRect(20, 20, 200, 150)}, identity, GM_COMPATIBLE))));
    EXPECT_TRUE(ClipOf(dc()).empty());
  }
  {
    SCOPED_TRACE("an L");
    Restart();
    job->useInsideClip = 1;
    RecordClip({{1, Corners(20, 20, 200, 150)}, {2, Corners(110, 20, 200, 90)}});
    RecordMetafile();
    const Lines steps = PlayedSteps();
    Lines path = {"BeginPath()"};
    std::vector<POINT> corners;
    const size_t first = kClipCalls.size() + 3;
    for (size_t i = first; i < steps.size() && CallName(steps[i]) == "Polygon"; ++i) {
      path.push_back(steps[i]);
      const std::vector<POINT> points = TracedPoints(steps[i]);
      corners.insert(corners.end(), points.begin(), points.end());
    }
    ASSERT_GT(path.size(), 1u) << ::testing::PrintToString(steps);
    EXPECT_EQ(Bounds(corners), CRect(20, 20, 200, 150));
    path = Then(path, {"EndPath()", "SelectClipPath(mode=5)"});
    EXPECT_THAT(steps, ElementsAreArray(Then(kClipCalls, StepCalls(path, identity, GM_COMPATIBLE))));
    EXPECT_TRUE(ClipOf(dc()).empty());
  }
}

// Playing the list a second time plays no metafile: the bytes went with
// the first play, and the step makes no call at all.
TEST_F(MetafileStep, ASecondPlayDrawsNoMetafile) {
  PlotInstruction* node = RecordMetafile();
  EXPECT_THAT(PlayedSteps(), ElementsAreArray(StepCalls({}, "[1,0,0,1,0,0]", GM_COMPATIBLE)));
  EXPECT_EQ(node->data, nullptr);
  EXPECT_THAT(PlayedSteps(), IsEmpty());
}

// Bytes that are no metafile give no handle: nothing is played, the
// transform is not touched, the graphics mode and saved state come back,
// and the bytes are released all the same.
TEST_F(MetafileStep, BytesThatAreNoMetafilePlayNothingAndPutTheDcBack) {
  ListBuilder list(job);
  MetafileParams params = {};
  memcpy(params.transform, kMoved, sizeof(kMoved));
  params.destination = kFrame;
  std::vector<uint8_t> broken = MinimalMetafile();
  broken[40] ^= 0xFF;  // the signature
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {{"16 bytes of 1", std::vector<uint8_t>(16, 1)}, {"a wrong signature", broken}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    PlotInstruction* node = list.Metafile(params, c.bytes);
    SetOtherTransform(dc());
    const TransformState before = TransformStateOf(dc());
    EXPECT_THAT(PlayedSteps(),
                ElementsAre("SaveDC()", "SetGraphicsMode(mode=2)", "SetGraphicsMode(mode=2)", "RestoreDC(savedDC=1)"));
    EXPECT_EQ(TransformStateOf(dc()), before);
    EXPECT_EQ(node->data, nullptr);
    ModifyWorldTransform(dc(), nullptr, MWT_IDENTITY);
    SetGraphicsMode(dc(), GM_COMPATIBLE);
  }
}

// A tile of the offscreen path plays the page's instructions once per tile:
// each tile plays the metafile, and the bytes stay with the instruction for
// Close to release.
TEST_F(MetafileStep, EachOffscreenTilePlaysTheMetafileAndKeepsItsBytes) {
  PlotInstruction* node = RecordMetafile();
  const void* bits = node->data;
  const Lines played = StepCalls({}, "[1,0,0,1,0,0]", GM_COMPATIBLE);
  for (int tile = 0; tile < 3; ++tile) {
    SCOPED_TRACE(tile);
    Calls();
    EXPECT_EQ(PlayInstructionRun(device(), dc(), &node, 1), 1);
    const Lines calls = Calls();
    const Lines entry = EntryCalls(), exit = ExitCalls();
    ASSERT_EQ(calls.size(), entry.size() + played.size() + exit.size()) << ::testing::PrintToString(calls);
    EXPECT_THAT(Lines(calls.begin() + static_cast<long>(entry.size()), calls.end() - static_cast<long>(exit.size())),
                ElementsAreArray(played));
    EXPECT_EQ(node->data, bits);
  }
}

}  // namespace
