// Recording polylines, polygons and Bézier curves: repeated consecutive
// points dropped by the first two, every point kept by the third.
#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <vector>

#include "node_layout.h"
#include "record/recorders.h"
#include "recording_fixture.h"

namespace {

class GeometryRecording : public RecordingTest {};

using Points = std::vector<POINT>;
using Figure = int (*)(PlotDevice*, const POINT*, int);

struct FigureCase {
  const char* name;
  Figure call;
  int code;
  Points host;
  Points recorded;
};

bool Same(const Points& a, const POINT* b, int count) {
  if (static_cast<int>(a.size()) != count) return false;
  for (int i = 0; i < count; ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

Points Repeated(POINT point, int times) { return Points(static_cast<size_t>(times), point); }

TEST_F(GeometryRecording, FiguresKeepTheirPointsInOneBlockOfEightBytesEach) {
  const std::vector<FigureCase> cases = {
      {"Polyline drops repeats", plot::Polyline, 5, {{0, 0}, {0, 0}, {5, 5}, {5, 5}, {0, 0}}, {{0, 0}, {5, 5}, {0, 0}}},
      {"Polygon keeps a closing point equal to the first",
       plot::Polygon,
       6,
       {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
       {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
      {"Polyline of 1000 equal points", plot::Polyline, 5, Repeated({7, -7}, 1000), {{7, -7}}},
      {"Polygon drops repeats at both ends",
       plot::Polygon,
       6,
       {{1, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 1}, {3, 1}},
       {{1, 1}, {2, 1}, {3, 1}}},
      {"Polyline: same x or same y is no repeat",
       plot::Polyline,
       5,
       {{4, 4}, {4, 5}, {5, 5}, {5, 5}, {4, 5}},
       {{4, 4}, {4, 5}, {5, 5}, {4, 5}}},
      {"Polyline of one point", plot::Polyline, 5, {{-3, 9}}, {{-3, 9}}},
      {"PolyBezier keeps every point",
       plot::PolyBezier,
       8,
       {{0, 0}, {0, 0}, {5, 5}, {5, 5}},
       {{0, 0}, {0, 0}, {5, 5}, {5, 5}}},
  };
  for (FigureCase c : cases) {
    SCOPED_TRACE(c.name);
    Mark();
    ASSERT_EQ(c.call(device(), c.host.data(), static_cast<int>(c.host.size())), 1);
    Spoil(c.host);
    PlotInstruction* node = Last();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(KindOf(node), c.code);
    EXPECT_EQ(NodeBytesTaken(), 36);
    ExpectNodeLayout(node, c.code, 36, kParam | kSize);
    EXPECT_EQ(node->param, PayloadMark());
    EXPECT_EQ(node->size, static_cast<int>(c.recorded.size()));
    EXPECT_EQ(PayloadBytesTaken(), 8 * static_cast<long>(c.recorded.size()));
    EXPECT_TRUE(Same(c.recorded, static_cast<const POINT*>(node->param), node->size));
    EXPECT_EQ(PayloadMark()[8 * c.recorded.size()], kUnwritten);
  }
  EXPECT_EQ(WalkList(job).size(), cases.size());
}

TEST_F(GeometryRecording, NoPointsRecordAnEmptyPolylineOrPolygon) {
  const POINT one[1] = {{1, 2}};
  struct Case {
    const char* name;
    Figure call;
    int code;
    const POINT* points;
    int count;
  };
  const Case cases[] = {
      {"Polygon of 0 points", plot::Polygon, 6, one, 0},
      {"Polyline of 0 points, null array", plot::Polyline, 5, nullptr, 0},
      {"Polyline of -4 points", plot::Polyline, 5, one, -4},
      {"Polygon of -1 points, null array", plot::Polygon, 6, nullptr, -1},
      {"PolyBezier of 0 points", plot::PolyBezier, 8, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mark();
    ASSERT_EQ(c.call(device(), c.points, c.count), 1);
    PlotInstruction* node = Last();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(reinterpret_cast<BYTE*>(node), NodeMark());
    EXPECT_EQ(KindOf(node), c.code);
    EXPECT_EQ(node->size, 0);
    EXPECT_EQ(NodeBytesTaken(), 36);
    EXPECT_EQ(PayloadBytesTaken(), 0);
  }
}

// A million points without repeats are one block of 8 MB in a chunk of its
// own. With every point given twice, the block asked for holds only the
// half kept: 1.6 MB of 3.2 MB passed, served from an ordinary chunk.
TEST_F(GeometryRecording, LongFiguresAreOneBlockOfExactlyTheKeptPoints) {
  Points host(1000000);
  for (size_t i = 0; i < host.size(); ++i) host[i] = {static_cast<LONG>(i), static_cast<LONG>(i % 7)};
  ASSERT_EQ(plot::Polyline(device(), host.data(), static_cast<int>(host.size())), 1);
  PlotInstruction* node = Last();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->size, 1000000);
  const ArenaChunk* own = payloadArena.CurrentChunk();
  EXPECT_EQ(own->blockStart, node->param);
  EXPECT_EQ(own->blockEnd - own->blockStart, 8000000);
  EXPECT_EQ(memcmp(node->param, host.data(), 8000000), 0);

  Points doubled(400000);
  for (size_t i = 0; i < doubled.size(); ++i) doubled[i] = {static_cast<LONG>(i / 2), 3};
  ASSERT_EQ(plot::Polygon(device(), doubled.data(), static_cast<int>(doubled.size())), 1);
  node = Last();
  EXPECT_EQ(node->size, 200000);
  own = payloadArena.CurrentChunk();
  EXPECT_EQ(own->blockStart, node->param);
  EXPECT_EQ(own->blockEnd - own->blockStart, 2097152);
  EXPECT_EQ(own->position - own->blockStart, 1600000);
  const POINT* kept = static_cast<const POINT*>(node->param);
  for (int i = 0; i < node->size; ++i) {
    ASSERT_EQ(kept[i].x, i) << i;
    ASSERT_EQ(kept[i].y, 3) << i;
  }
}

}  // namespace
