#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "vepdriver.h"
#include "vepdriver/region/point_equality.h"
#include "vepdriver/region/test_chain.h"

namespace {

using Piece = std::vector<POINT>;

std::vector<Piece> Cut(const QM_ClipRgn* chain, const std::vector<POINT>& line) {
  QM_PointerArray array(0, nullptr, QM_Free);
  const int result = QM_ClipLine(chain, line.data(), static_cast<int>(line.size()), &array);
  std::vector<Piece> pieces;
  for (int i = 0; i < array.GetCount(); ++i) {
    const int* block = static_cast<const int*>(array.GetData(i));
    const POINT* pts = reinterpret_cast<const POINT*>(block + 1);
    pieces.emplace_back(pts, pts + block[0]);
  }
  EXPECT_EQ(result, array.GetCount());
  array.Clear();
  return pieces;
}

struct LineCase {
  const char* name;
  std::vector<POINT> line;
  std::vector<Piece> pieces;
};

void RunCases(const QM_ClipRgn* chain, const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) EXPECT_EQ(Cut(chain, c.line), c.pieces) << c.name;
}

}  // namespace

TEST(ClipLine, SquareCrossingTouchingAndAlongTheBoundary) {
  TestChain square({{1, Rect(10, 10, 30, 30)}});
  RunCases(square.get(),
           {
               {"crossing", {{0, 20}, {40, 20}}, {{{10, 20}, {30, 20}}}},
               {"crossing backwards keeps its direction", {{40, 20}, {0, 20}}, {{{30, 20}, {10, 20}}}},
               {"diagonal through two corners", {{0, 0}, {40, 40}}, {{{10, 10}, {30, 30}}}},
               {"in and out twice, in order",
                {{0, 15}, {20, 15}, {20, 40}, {25, 40}, {25, 15}, {40, 15}},
                {{{10, 15}, {20, 15}, {20, 30}}, {{25, 30}, {25, 15}, {30, 15}}}},
               {"wholly inside comes back whole", {{12, 12}, {28, 12}, {20, 25}}, {{{12, 12}, {28, 12}, {20, 25}}}},
               {"wholly outside", {{0, 0}, {40, 0}, {40, 5}}, {}},
               {"touching a corner only", {{0, 0}, {10, 10}, {0, 20}}, {}},
               {"touching a side only", {{0, 0}, {20, 10}, {40, 0}}, {}},
               {"along the top side is kept", {{0, 10}, {40, 10}}, {{{10, 10}, {30, 10}}}},
               {"along a side and then inside", {{10, 0}, {10, 20}, {20, 20}}, {{{10, 10}, {10, 20}, {20, 20}}}},
               {"out to the side and back in stays one piece",
                {{20, 20}, {30, 20}, {20, 25}},
                {{{20, 20}, {30, 20}, {20, 25}}}},
               {"ending on the side", {{20, 20}, {30, 20}}, {{{20, 20}, {30, 20}}}},
               {"repeated points are passed over",
                {{0, 20}, {0, 20}, {20, 20}, {20, 20}, {20, 40}},
                {{{10, 20}, {20, 20}, {20, 30}}}},
           });
}

TEST(ClipLine, LShapeAndTheReflexCorner) {
  TestChain l({{1, Rect(0, 0, 10, 40)}, {3, Rect(0, 30, 40, 40)}});
  RunCases(l.get(), {
                        {"through the bar", {{5, -5}, {5, 45}}, {{{5, 0}, {5, 40}}}},
                        {"from the foot upwards out of it", {{20, 35}, {20, 0}}, {{{20, 35}, {20, 30}}}},
                        {"through the reflex corner, inside on both sides", {{5, 25}, {15, 35}}, {{{5, 25}, {15, 35}}}},
                        {"out at the reflex corner", {{5, 35}, {15, 25}}, {{{5, 35}, {10, 30}}}},
                        {"across the notch", {{5, 20}, {40, 20}}, {{{5, 20}, {10, 20}}}},
                    });
}

TEST(ClipLine, HoleGivesTwoPiecesAndCutsInTheStandardFormDoNotSplit) {
  TestChain framed({{1, Rect(0, 0, 30, 30)}, {2, Rect(10, 10, 20, 20)}});
  QM_ClipRgn* standard = VEPDriver::QM_CloneRgnData(framed.get());
  VEPDriver::QM_StandardClipRgn(standard, nullptr);
  for (const QM_ClipRgn* chain : {framed.get(), static_cast<const QM_ClipRgn*>(standard)}) {
    RunCases(chain, {
                        {"through the hole", {{-5, 15}, {35, 15}}, {{{0, 15}, {10, 15}}, {{20, 15}, {30, 15}}}},
                        {"below the hole", {{-5, 25}, {35, 25}}, {{{0, 25}, {30, 25}}}},
                        {"diagonal", {{-5, -5}, {35, 35}}, {{{0, 0}, {10, 10}}, {{20, 20}, {30, 30}}}},
                        {"round the hole",
                         {{5, 5}, {25, 5}, {25, 25}, {5, 25}, {5, 5}},
                         {{{5, 5}, {25, 5}, {25, 25}, {5, 25}, {5, 5}}}},
                    });
  }
  VEPDriver::QM_DeleteRgn(standard);
}

TEST(ClipLine, CoordinatesAtTheLimits) {
  TestChain page({{1, Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)}});
  RunCases(page.get(), {{"across the whole plane", {{INT_MIN, 0}, {INT_MAX, 0}}, {{{INT_MIN, 0}, {INT_MAX, 0}}}}});
  TestChain square({{1, Rect(10, 10, 30, 30)}});
  RunCases(square.get(),
           {{"from corner to corner of the plane", {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}, {{{10, 10}, {30, 30}}}}});
}

TEST(ClipLine, BadInputGivesNothing) {
  TestChain square({{1, Rect(10, 10, 30, 30)}});
  POINT line[3] = {{0, 20}, {40, 20}, {40, 25}};
  QM_PointerArray array(0, nullptr, QM_Free);
  EXPECT_EQ(QM_ClipLine(nullptr, line, 3, &array), 0);
  EXPECT_EQ(QM_ClipLine(square.get(), nullptr, 3, &array), 0);
  EXPECT_EQ(QM_ClipLine(square.get(), line, 1, &array), 0);
  EXPECT_EQ(QM_ClipLine(square.get(), line, 0, &array), 0);
  EXPECT_EQ(QM_ClipLine(square.get(), line, -3, &array), 0);
  EXPECT_EQ(QM_ClipLine(square.get(), line, 3, nullptr), 0);
  EXPECT_EQ(array.GetCount(), 0);
  // Degenerate regions: a zero-area polygon, an element without points.
  TestChain flat({{1, {{0, 0}, {10, 10}, {20, 20}}}});
  EXPECT_EQ(Cut(flat.get(), {{0, 0}, {20, 20}}).size(), 0u);
  QM_ClipRgn empty = {1, nullptr, 5, nullptr};
  EXPECT_EQ(Cut(&empty, {{0, 0}, {20, 20}}).size(), 0u);
}

TEST(ClipLine, ContentChangeOfTheSameChainIsSeen) {
  // The player rewrites its chain in place; the answer follows the content.
  QM_ClipRgn* chain = VEPDriver::QM_CreateRectRgnData({0, 0}, {10, 10});
  EXPECT_EQ(Cut(chain, {{-5, 5}, {50, 5}}), (std::vector<Piece>{{{0, 5}, {10, 5}}}));
  chain->points[1].x = 20;
  chain->points[2].x = 20;
  EXPECT_EQ(Cut(chain, {{-5, 5}, {50, 5}}), (std::vector<Piece>{{{0, 5}, {20, 5}}}));
  VEPDriver::QM_DeleteRgn(chain);
}

TEST(ClipLine, SidesSharedByPolygonsUnderEveryCombineMode) {
  // A = (10,0)-(16,30) and B = (16,0)-(22,30) share the side x = 16; C =
  // (0,0)-(30,20) covers both below y = 20. The line runs up that side: it
  // is kept where the region lies on at least one side of it.
  const std::vector<POINT> a = Rect(10, 0, 16, 30), b = Rect(16, 0, 22, 30), c = Rect(0, 0, 30, 20);
  const std::vector<POINT> up = {{16, -5}, {16, 35}};
  struct Case {
    const char* name;
    std::vector<TestPolygon> polygons;
    std::vector<Piece> pieces;
  } cases[] = {
      // Below y = 20 the three overlap twice on each side: even, outside.
      {"exclusive or of all three", {{1, a}, {4, b}, {4, c}}, {{{16, 20}, {16, 30}}}},
      {"union", {{1, a}, {3, b}, {3, c}}, {{{16, 0}, {16, 30}}}},
      // A less B less C is (10,20)-(16,30): the line runs along its side.
      {"difference", {{1, a}, {2, b}, {2, c}}, {{{16, 20}, {16, 30}}}},
      {"exclusive or of two", {{1, a}, {4, b}}, {{{16, 0}, {16, 30}}}},
      {"intersection, which has no area", {{1, a}, {0, b}}, {}},
      {"union, then exclusive or", {{1, a}, {3, b}, {4, c}}, {{{16, 20}, {16, 30}}}},
      // A xor C leaves (10,20)-(16,30) on the left; B covers the right.
      {"exclusive or, then union", {{1, a}, {4, c}, {3, b}}, {{{16, 0}, {16, 30}}}},
  };
  for (const Case& k : cases) {
    TestChain chain(k.polygons);
    EXPECT_EQ(Cut(chain.get(), up), k.pieces) << k.name;
    QM_ClipRgn* standard = VEPDriver::QM_CloneRgnData(chain.get());
    VEPDriver::QM_StandardClipRgn(standard, nullptr);
    if (standard->count > 0) {
      EXPECT_EQ(Cut(standard, up), k.pieces) << k.name << ", standard form";
    }
    VEPDriver::QM_DeleteRgn(standard);
  }
  // The same with x and y swapped: the line runs along horizontal sides.
  TestChain across({{1, Rect(0, 10, 30, 16)}, {4, Rect(0, 16, 30, 22)}, {4, Rect(0, 0, 20, 30)}});
  EXPECT_EQ(Cut(across.get(), {{-5, 16}, {35, 16}}), (std::vector<Piece>{{{20, 16}, {30, 16}}}));
  EXPECT_EQ(Cut(across.get(), {{35, 16}, {-5, 16}}), (std::vector<Piece>{{{30, 16}, {20, 16}}}));
}
