#include "play/point_buffer.h"

#include <string.h>

#include <new>

namespace {

constexpr long long kMostPoints = 0x7FFFFFFF / static_cast<long long>(sizeof(POINT));

}  // namespace

bool PointBuffer::Reserve(long long more) {
  if (more < 0) return false;
  const long long wanted = m_count + more;
  if (wanted <= m_capacity) return true;
  if (wanted > kMostPoints) return false;
  long long capacity = m_capacity ? m_capacity : 16;
  while (capacity < wanted) capacity *= 2;
  if (capacity > kMostPoints) capacity = kMostPoints;
  POINT* grown = new (std::nothrow) POINT[static_cast<size_t>(capacity)];
  if (!grown) return false;
  if (m_count) memcpy(grown, m_points, sizeof(POINT) * static_cast<size_t>(m_count));
  delete[] m_points;
  m_points = grown;
  m_capacity = static_cast<int>(capacity);
  return true;
}
