// Chains written out in tests: a list of (mode, points) kept by the test.
#pragma once

#include <vector>

#include "vepdriver.h"

struct TestPolygon {
  int mode;
  std::vector<POINT> points;
};

// Owns the elements of a chain built from test polygons; the points stay
// in the polygons.
class TestChain {
 public:
  explicit TestChain(std::vector<TestPolygon> polygons) : polygons_(std::move(polygons)), elements_(polygons_.size()) {
    for (size_t i = 0; i < polygons_.size(); ++i) {
      elements_[i].mode = polygons_[i].mode;
      elements_[i].count = static_cast<int>(polygons_[i].points.size());
      elements_[i].points = polygons_[i].points.data();
      elements_[i].next = i + 1 < polygons_.size() ? &elements_[i + 1] : nullptr;
    }
  }
  TestChain(const TestChain&) = delete;
  TestChain& operator=(const TestChain&) = delete;
  const QM_ClipRgn* get() const { return elements_.empty() ? nullptr : elements_.data(); }

 private:
  std::vector<TestPolygon> polygons_;
  std::vector<QM_ClipRgn> elements_;
};

inline std::vector<POINT> Rect(LONG l, LONG t, LONG r, LONG b) { return {{l, t}, {r, t}, {r, b}, {l, b}}; }
