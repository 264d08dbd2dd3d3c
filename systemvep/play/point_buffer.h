// PointBuffer: a growable array of POINTs for the player's own figures (a
// flattened curve, the outline of a collected path). No exceptions: a
// buffer that cannot grow says so and keeps what it holds.
#pragma once

#include "windows.h"

class PointBuffer {
 public:
  PointBuffer() = default;
  ~PointBuffer() { delete[] m_points; }
  PointBuffer(const PointBuffer&) = delete;
  PointBuffer& operator=(const PointBuffer&) = delete;

  // Makes room for `more` points beyond those held; false when the count
  // would pass 2^31 - 1 or memory runs out (nothing changes then).
  bool Reserve(long long more);
  // Appends a point (room must have been reserved).
  void Push(POINT point) { m_points[m_count++] = point; }
  // Appends a point unless it equals the last one (room reserved).
  void PushDistinct(POINT point) {
    if (m_count && m_points[m_count - 1].x == point.x && m_points[m_count - 1].y == point.y) return;
    m_points[m_count++] = point;
  }
  void Clear() { m_count = 0; }
  // Keeps the first `count` points (count no more than held).
  void Truncate(int count) { m_count = count; }

  const POINT* Data() const { return m_points; }
  POINT* MutableData() { return m_points; }
  int Count() const { return m_count; }

 private:
  POINT* m_points = nullptr;
  int m_count = 0;
  int m_capacity = 0;
};
