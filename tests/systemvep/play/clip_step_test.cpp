// S_SetClipRgn in its two forms: the DC's own clip region without the
// inside clip, the rebuilt inside-clip state with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "job/plot_context.h"
#include "player_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::string LPtoDP(const std::vector<POINT>& points) { return Call("LPtoDP", points); }
std::string SelectRegion(const std::string& rects) { return "SelectClipRgn(region=region{rects=[" + rects + "]})"; }
const std::string kNoClip = "SelectClipRgn(region=NULL)";

// A rectangle given as one element of its 4 corners clips through
// IntersectClipRect widened by one device pixel; the same corners in a chain
// of two elements go through a region in device coordinates, and the first
// element's own mode does not count.
TEST_F(PlayerTest, RectangleShortcutAndItsChainOfTwo) {
  const std::vector<POINT> rect = Corners(10, 20, 110, 220);
  RecordClip({{1, rect}});
  EXPECT_THAT(PlayedSteps(), ElementsAre(kNoClip, ClipRect(9, 19, 111, 221)));
  for (int firstMode : {1, 2, 4}) {
    SCOPED_TRACE(firstMode);
    job->head->next = nullptr;
    job->tail = job->head;
    const std::vector<POINT> page = Corners(0, 0, 236, 177);
    RecordClip({{firstMode, rect}, {0, page}});
    // The page cuts the rectangle at the page's bottom (177).
    EXPECT_THAT(PlayedSteps(), ElementsAre(kNoClip, LPtoDP(rect), LPtoDP(page), SelectRegion("(10,20,110,177)")));
  }
}

// Each later element is combined by its mode: 1 replaces what came before,
// 2 takes away, 3 adds, 4 exclusive or, and any other value (0, 5, -1, 7)
// intersects. GDI's regions hold the rectangles of device pixels, right and
// bottom edges out.
TEST_F(PlayerTest, CombineModes) {
  const std::vector<POINT> a = Corners(10, 10, 60, 40);
  const std::vector<POINT> b = Corners(30, 20, 90, 50);
  struct Case {
    int mode;
    std::string rects;
  };
  const Case cases[] = {
      {1, "(30,20,90,50)"},
      {2, "(10,10,60,20),(10,20,30,40)"},
      {3, "(10,10,60,20),(10,20,90,40),(30,40,90,50)"},
      {4, "(10,10,60,20),(10,20,30,40),(60,20,90,40),(30,40,90,50)"},
      {0, "(30,20,60,40)"},
      {5, "(30,20,60,40)"},
      {-1, "(30,20,60,40)"},
      {7, "(30,20,60,40)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    job->head->next = nullptr;
    job->tail = job->head;
    RecordClip({{1, a}, {c.mode, b}});
    EXPECT_THAT(PlayedSteps(), ElementsAre(kNoClip, LPtoDP(a), LPtoDP(b), SelectRegion(c.rects)));
  }
}

// Mode 1 part way along a chain discards what came before it, and the
// elements after it combine with it.
TEST_F(PlayerTest, CopyModeDiscardsWhatCameBefore) {
  const std::vector<POINT> a = Corners(10, 10, 60, 40), b = Corners(100, 100, 150, 150), c = Corners(120, 90, 200, 130);
  RecordClip({{1, a}, {1, b}, {3, c}});
  EXPECT_THAT(PlayedSteps(), ElementsAre(kNoClip, LPtoDP(a), LPtoDP(b), LPtoDP(c),
                                         SelectRegion("(120,90,200,100),(100,100,200,130),(100,130,150,150)")));
}

// The points are converted to device coordinates before the regions are
// made: with the viewport moved by (5, 7) the region is too.
TEST_F(PlayerTest, RegionIsMadeInDeviceCoordinates) {
  SetViewportOrgEx(dc(), 5, 7, nullptr);
  const std::vector<POINT> triangle = {{0, 0}, {40, 0}, {0, 40}};
  const std::vector<POINT> square = Corners(0, 0, 10, 10);
  RecordClip({{1, triangle}, {0, square}});
  EXPECT_THAT(PlayedSteps(), ElementsAre(kNoClip, LPtoDP(triangle), LPtoDP(square), SelectRegion("(5,7,15,17)")));
}

// No region removes the clip; a first polygon GDI cannot make (a single
// point) leaves the DC unclipped and the later elements are not looked at;
// a later one it cannot make is left out.
TEST_F(PlayerTest, MissingAndUnmadeRegions) {
  const std::vector<POINT> line = {{50, 50}};
  const std::vector<POINT> a = Corners(10, 10, 60, 40);
  RecordClip({});
  RecordClip({{1, line}, {3, a}});
  RecordClip({{1, a}, {2, line}});
  EXPECT_THAT(PlayedSteps(), ElementsAre(kNoClip, kNoClip, LPtoDP(line), kNoClip, kNoClip, LPtoDP(a), LPtoDP(line),
                                         SelectRegion("(10,10,60,40)")));
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc(), clip), 1);
  DeleteObject(clip);
}

// Under the inside clip the DC is not clipped: the state is rebuilt, the
// page one pixel larger than the printable area every way.
class InsideClipStep : public InsideClipTest {
 protected:
  void PlayClip(const std::vector<std::pair<int, std::vector<POINT>>>& chain) {
    job->head->next = nullptr;
    job->tail = job->head;
    RecordClip(chain);
    EXPECT_THAT(PlayedSteps(), ElementsAre("GetDeviceCaps(index=8)", "GetDeviceCaps(index=10)"));
  }
  int Width() { return GetDeviceCaps(dc(), HORZRES); }
  int Height() { return GetDeviceCaps(dc(), VERTRES); }
};

TEST_F(InsideClipStep, NoRegionResetsToThePageRectangle) {
  PlayClip({{1, {{10, 10}, {100, 10}, {10, 100}}}});
  PlayClip({});
  const CRect page(-1, -1, Width() + 1, Height() + 1);
  EXPECT_EQ(CRect(job->clipBox), page);
  EXPECT_EQ(job->clipIsRect, 1);
  EXPECT_EQ(job->hasClipMinRect, 1);
  EXPECT_EQ(CRect(job->clipMinRect), page);
  ASSERT_NE(job->clipData, nullptr);
  EXPECT_EQ(job->clipData->next, nullptr);
  CRect rect;
  ASSERT_TRUE(VEPDriver::IsRect(job->clipData->points, &rect));
  EXPECT_EQ(rect, page);
  ASSERT_NE(job->clipRgn, nullptr);
  RECT box;
  EXPECT_EQ(job->clipRgn->GetRgnBox(&box), SIMPLEREGION);
  EXPECT_EQ(CRect(box), page);
}

TEST_F(InsideClipStep, RectangleAndLShape) {
  PlayClip({{1, Corners(20, 20, 200, 150)}});
  EXPECT_EQ(job->clipIsRect, 1);
  EXPECT_EQ(CRect(job->clipBox), CRect(20, 20, 200, 150));
  EXPECT_EQ(job->hasClipMinRect, 1);
  EXPECT_EQ(CRect(job->clipMinRect), CRect(20, 20, 200, 150));

  // An L of (20, 20)-(200, 150) without (110, 20)-(200, 90): its largest
  // inscribed rectangle is its foot, 180 x 60, over its stem, 90 x 130.
  PlayClip({{1, Corners(20, 20, 200, 150)}, {2, Corners(110, 20, 200, 90)}});
  EXPECT_EQ(job->clipIsRect, 0);
  EXPECT_EQ(CRect(job->clipBox), CRect(20, 20, 200, 150));
  EXPECT_EQ(job->hasClipMinRect, 1);
  EXPECT_EQ(CRect(job->clipMinRect), CRect(20, 20, 110, 150));
  RECT box;
  EXPECT_EQ(job->clipRgn->GetRgnBox(&box), COMPLEXREGION);
}

// The first recorded element is intersected with the page whatever its own
// mode; later elements keep theirs, so a later copy replaces the page too.
TEST_F(InsideClipStep, FirstElementIsIntersectedWithThePageAndLaterOnesKeepTheirModes) {
  PlayClip({{1, Corners(-50, -50, 500, 500)}});
  EXPECT_EQ(CRect(job->clipBox), CRect(-1, -1, Width() + 1, Height() + 1));
  EXPECT_EQ(job->clipIsRect, 1);
  PlayClip({{3, Corners(100, 100, 150, 150)}, {1, Corners(-50, -50, 500, 500)}});
  EXPECT_EQ(CRect(job->clipBox), CRect(-50, -50, 500, 500));
  PlayClip({{1, Corners(100, 100, 150, 150)}, {3, Corners(-50, 120, 500, 130)}});
  EXPECT_EQ(CRect(job->clipBox), CRect(-50, 100, 500, 150));
  EXPECT_EQ(job->clipIsRect, 0);
}

// The recorded coordinates are used as they are: a moved viewport changes
// nothing.
TEST_F(InsideClipStep, RecordedCoordinatesAreNotConverted) {
  SetViewportOrgEx(dc(), 30, 40, nullptr);
  PlayClip({{1, Corners(20, 20, 200, 150)}});
  EXPECT_EQ(CRect(job->clipBox), CRect(20, 20, 200, 150));
}

// A region wholly off the page is empty: nothing is inside it, and no
// minimal rectangle is found.
TEST_F(InsideClipStep, RegionOffThePageIsEmpty) {
  PlayClip({{1, Corners(1000, 1000, 1100, 1100)}});
  EXPECT_EQ(job->clipIsRect, 0);
  EXPECT_EQ(job->hasClipMinRect, 0);
  RECT box;
  EXPECT_EQ(job->clipRgn->GetRgnBox(&box), NULLREGION);
}

}  // namespace
