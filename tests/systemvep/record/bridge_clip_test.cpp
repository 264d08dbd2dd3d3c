// SetClipRgn in bridge mode: the DC's clip replaced by the chain's area, a
// lone rectangle through IntersectClipRect in logical units, any other
// area through a region built from device coordinates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "record/recorders.h"
#include "support/scoped_gdi_object.h"

namespace {

using ::testing::ElementsAre;

using Points = std::vector<POINT>;

// A chain of polygons, each with the mode it is combined by.
class Chain {
 public:
  Chain& Add(int mode, Points points) {
    m_points.push_back(std::move(points));
    m_elements.push_back({mode, nullptr, static_cast<int>(m_points.back().size()), nullptr});
    return *this;
  }
  const QM_ClipRgn* get() {
    for (size_t i = 0; i < m_elements.size(); ++i) {
      m_elements[i].points = m_points[i].data();
      m_elements[i].next = i + 1 < m_elements.size() ? &m_elements[i + 1] : nullptr;
    }
    return m_elements.empty() ? nullptr : m_elements.data();
  }

 private:
  std::vector<Points> m_points;
  std::vector<QM_ClipRgn> m_elements;
};

Points Box(int left, int top, int right, int bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// The region GDI makes of the points moved by (dx, dy), the viewport
// origin the tests set.
HRGN Moved(const Points& points, int dx, int dy) {
  Points device = points;
  for (POINT& p : device) p = {p.x + dx, p.y + dy};
  return CreatePolygonRgn(device.data(), static_cast<int>(device.size()), ALTERNATE);
}

class BridgeClipTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    SetViewportOrgEx(dc(), 5, 7, nullptr);  // logical (0, 0) is device (5, 7)
    Calls();
  }
  // The DC's clip region equals `expected` (device coordinates).
  void ExpectClip(HRGN expected) {
    ScopedGdiObject<HRGN> clip(CreateRectRgn(0, 0, 0, 0));
    ASSERT_EQ(GetClipRgn(dc(), clip), 1);
    EXPECT_TRUE(EqualRgn(clip, expected)) << gditrace::Describe(clip) << " != " << gditrace::Describe(expected);
  }
  void ExpectUnclipped() {
    ScopedGdiObject<HRGN> clip(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetClipRgn(dc(), clip), 0);
  }
};

// One element of four points that IsRect accepts, in any corner order:
// IntersectClipRect with the logical values, no conversion.
TEST_F(BridgeClipTest, LoneRectangleClipsThroughIntersectClipRect) {
  const Points orders[] = {
      Box(10, 20, 110, 220),
      {{110, 220}, {110, 20}, {10, 20}, {10, 220}},
  };
  for (const Points& order : orders) {
    Chain chain;
    chain.Add(9, order);
    ASSERT_EQ(plot::SetClipRgn(device(), chain.get()), 1);
    EXPECT_THAT(Calls(),
                ElementsAre("SelectClipRgn(region=NULL)", "IntersectClipRect(left=10, top=20, right=110, bottom=220)"));
    ScopedGdiObject<HRGN> expected(CreateRectRgn(15, 27, 115, 227));
    ExpectClip(expected);
    Calls();
  }
}

// Four points that are no axis-aligned rectangle: the points converted
// with LPtoDP on a copy, a polygon region of them selected as the clip.
TEST_F(BridgeClipTest, OtherPolygonsClipThroughARegionInDeviceCoordinates) {
  const Points diamond = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
  Chain chain;
  chain.Add(1, diamond);
  ScopedGdiObject<HRGN> expected(Moved(diamond, 5, 7));
  ASSERT_EQ(plot::SetClipRgn(device(), chain.get()), 1);
  EXPECT_THAT(Calls(),
              ElementsAre("SelectClipRgn(region=NULL)", "LPtoDP(points=[(50,0),(100,50),(50,100),(0,50)], count=4)",
                          "SelectClipRgn(region=" + gditrace::Describe(expected) + ")"));
  ExpectClip(expected);
}

// Later elements combine into the area by their modes: 1 the polygon
// replaces it, 2 is cut out, 3 united, 4 exclusive or, anything else
// intersected.
TEST_F(BridgeClipTest, LaterElementsCombineByTheirModes) {
  const Points a = Box(0, 0, 100, 100);
  const Points b = {{50, 50}, {150, 50}, {100, 150}};
  struct Case {
    int mode;
    int gdiMode;  // how GDI combines the hand-made regions to the same area
  };
  const Case cases[] = {{1, RGN_COPY}, {2, RGN_DIFF}, {3, RGN_OR}, {4, RGN_XOR}, {7, RGN_AND}, {0, RGN_AND}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Chain chain;
    chain.Add(1, a).Add(c.mode, b);
    ASSERT_EQ(plot::SetClipRgn(device(), chain.get()), 1);
    ScopedGdiObject<HRGN> first(Moved(a, 5, 7));
    ScopedGdiObject<HRGN> second(Moved(b, 5, 7));
    ScopedGdiObject<HRGN> expected(CreateRectRgn(0, 0, 0, 0));
    if (c.gdiMode == RGN_COPY)
      CombineRgn(expected, second, nullptr, RGN_COPY);
    else
      CombineRgn(expected, first, second, c.gdiMode);
    ExpectClip(expected);
    Calls();
  }
}

// A later polygon GDI cannot make is left out; a first one that cannot be
// made leaves the DC unclipped without looking at the rest.
TEST_F(BridgeClipTest, PolygonsGdiCannotMakeAreLeftOut) {
  const Points a = Box(0, 0, 100, 100);
  const Points point = {{3, 4}};  // fewer than 2 points: no region
  const Points b = Box(50, 50, 150, 150);
  Chain skipped;
  skipped.Add(1, a).Add(3, point).Add(7, b);
  ASSERT_EQ(plot::SetClipRgn(device(), skipped.get()), 1);
  ScopedGdiObject<HRGN> expected(CreateRectRgn(55, 57, 105, 107));
  ExpectClip(expected);
  Calls();

  Chain unmade;
  unmade.Add(1, point).Add(3, b);
  ASSERT_EQ(plot::SetClipRgn(device(), unmade.get()), 1);
  EXPECT_THAT(Calls(), ElementsAre("SelectClipRgn(region=NULL)", "LPtoDP(points=[(3,4)], count=1)"));
  ExpectUnclipped();
}

TEST_F(BridgeClipTest, NullChainRemovesTheClip) {
  IntersectClipRect(dc(), 0, 0, 10, 10);
  Calls();
  ASSERT_EQ(plot::SetClipRgn(device(), nullptr), 1);
  EXPECT_THAT(Calls(), ElementsAre("SelectClipRgn(region=NULL)"));
  ExpectUnclipped();
}

}  // namespace
