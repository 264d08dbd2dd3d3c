// Chains written out in tests: a list of (mode, points) kept by the test.
#pragma once

#include <utility>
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
  explicit TestChain(std::vector<TestPolygon> polygons)
      : m_polygons(std::move(polygons)), m_elements(m_polygons.size()) {
    for (size_t i = 0; i < m_polygons.size(); ++i) {
      m_elements[i].mode = m_polygons[i].mode;
      m_elements[i].count = static_cast<int>(m_polygons[i].points.size());
      m_elements[i].points = m_polygons[i].points.data();
      m_elements[i].next = i + 1 < m_polygons.size() ? &m_elements[i + 1] : nullptr;
    }
  }
  TestChain(const TestChain&) = delete;
  TestChain& operator=(const TestChain&) = delete;
  const QM_ClipRgn* get() const { return m_elements.empty() ? nullptr : m_elements.data(); }

 private:
  std::vector<TestPolygon> m_polygons;
  std::vector<QM_ClipRgn> m_elements;
};

inline std::vector<POINT> Rect(LONG l, LONG t, LONG r, LONG b) { return {{l, t}, {r, t}, {r, b}, {l, b}}; }
