// The vertices of a set of rings, listed by the cells of a coarse uniform
// grid over their box, and the ones that lie within a reach of an edge.
// The reach test is done in doubles, so it may take in points a hair
// farther than the reach, never leave out nearer ones; callers decide
// exactly afterwards.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <clipper.hpp>

namespace region {

class VertexGrid {
 public:
  struct Vertex {
    uint32_t ring, index;
    ClipperLib::IntPoint p;
  };

  explicit VertexGrid(std::vector<Vertex> vertices) : m_vertices(std::move(vertices)) {
    if (m_vertices.empty()) return;
    m_left = m_right = m_vertices[0].p.X;
    m_top = m_bottom = m_vertices[0].p.Y;
    for (const Vertex& v : m_vertices) {
      m_left = std::min(m_left, v.p.X);
      m_right = std::max(m_right, v.p.X);
      m_top = std::min(m_top, v.p.Y);
      m_bottom = std::max(m_bottom, v.p.Y);
    }
    m_side = static_cast<int64_t>(std::clamp<size_t>(static_cast<size_t>(std::sqrt(m_vertices.size())) / 2, 1, 1024));
    m_width = (m_right - m_left) / m_side + 1;
    m_height = (m_bottom - m_top) / m_side + 1;
    std::vector<uint32_t> cellOf(m_vertices.size());
    m_starts.assign(static_cast<size_t>(m_side * m_side) + 1, 0);
    for (size_t k = 0; k < m_vertices.size(); ++k) {
      const ClipperLib::IntPoint& p = m_vertices[k].p;
      cellOf[k] = static_cast<uint32_t>(((p.Y - m_top) / m_height) * m_side + (p.X - m_left) / m_width);
      ++m_starts[cellOf[k] + 1];
    }
    for (size_t c = 1; c < m_starts.size(); ++c) m_starts[c] += m_starts[c - 1];
    // Stored in cell order, so that a cell's vertices lie together.
    std::vector<Vertex> sorted(m_vertices.size());
    std::vector<uint32_t> fill(m_starts.begin(), m_starts.end() - 1);
    for (uint32_t k = 0; k < m_vertices.size(); ++k) sorted[fill[cellOf[k]]++] = m_vertices[k];
    m_vertices.swap(sorted);
  }

  // Calls visit(vertex) for the vertices within `reach` of the edge a-b.
  template <typename Visit>
  void ForEachNear(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, int64_t reach, Visit visit) const {
    if (m_vertices.empty()) return;
    const int64_t minY = std::min(a.Y, b.Y) - reach, maxY = std::max(a.Y, b.Y) + reach;
    const int64_t minX = std::min(a.X, b.X) - reach, maxX = std::max(a.X, b.X) + reach;
    if (maxY < m_top || minY > m_bottom || maxX < m_left || minX > m_right) return;
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    const double length2 = dx * dx + dy * dy, r = static_cast<double>(reach);
    const double inverse = length2 > 0 ? 1 / length2 : 0, slope = dy != 0 ? dx / dy : 0;
    const int64_t firstRow = (std::max(minY, m_top) - m_top) / m_height;
    const int64_t lastRow = (std::min(maxY, m_bottom) - m_top) / m_height;
    for (int64_t row = firstRow; row <= lastRow; ++row) {
      // The edge's x within this row's heights, widened by the reach.
      int64_t x0 = minX, x1 = maxX;
      if (dy != 0) {
        const double y0 = static_cast<double>(m_top + row * m_height) - r;
        const double y1 = static_cast<double>(m_top + (row + 1) * m_height) + r;
        const double xa = static_cast<double>(a.X) + (y0 - static_cast<double>(a.Y)) * slope;
        const double xb = static_cast<double>(a.X) + (y1 - static_cast<double>(a.Y)) * slope;
        // Truncation moves the estimate by less than one; the margin covers it.
        x0 = std::max(x0, static_cast<int64_t>(std::min(xa, xb)) - reach - 2);
        x1 = std::min(x1, static_cast<int64_t>(std::max(xa, xb)) + reach + 2);
      }
      if (x1 < m_left || x0 > m_right) continue;
      const int64_t firstColumn = (std::max(x0, m_left) - m_left) / m_width;
      const int64_t lastColumn = (std::min(x1, m_right) - m_left) / m_width;
      for (int64_t column = firstColumn; column <= lastColumn; ++column) {
        const size_t cell = static_cast<size_t>(row * m_side + column);
        for (uint32_t i = m_starts[cell]; i < m_starts[cell + 1]; ++i) {
          const Vertex& v = m_vertices[i];
          if (v.p.X < x0 || v.p.X > x1 || v.p.Y < minY || v.p.Y > maxY) continue;
          // Distance from the segment, squared, against the reach.
          const double px = static_cast<double>(v.p.X - a.X), py = static_cast<double>(v.p.Y - a.Y);
          const double t = std::clamp((px * dx + py * dy) * inverse, 0.0, 1.0);
          const double ex = px - t * dx, ey = py - t * dy;
          if (ex * ex + ey * ey <= r * r) visit(v);
        }
      }
    }
  }

 private:
  std::vector<Vertex> m_vertices;
  int64_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0, m_side = 1, m_width = 1, m_height = 1;
  std::vector<uint32_t> m_starts;
};

}  // namespace region
