// QM_Region: the figures of a path collected while the path is open.
#include "vepdriver.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

QM_Region::QM_Region() : m_begin(nullptr), m_end(nullptr), m_capacityEnd(nullptr), m_ended(0) {}

QM_Region::~QM_Region() {
  Clear();
  std::free(m_begin);
}

void QM_Region::Clear() {
  for (QM_RegionEntry** e = m_begin; e != m_end; ++e) {
    std::free((*e)->points);
    std::free(*e);
  }
  m_end = m_begin;
  m_ended = 0;
}

int QM_Region::AddPoints(const POINT* points, int count, int /*closed*/, BYTE kind) {
  const bool usable = count > 0 && points != nullptr && static_cast<size_t>(count) <= SIZE_MAX / sizeof(POINT);
  if (m_end == m_capacityEnd) {
    const size_t size = static_cast<size_t>(m_end - m_begin);
    const size_t grown = size < 8 ? 8 : size * 2;
    if (grown > SIZE_MAX / sizeof(QM_RegionEntry*)) return 0;
    auto** entries = static_cast<QM_RegionEntry**>(std::realloc(m_begin, grown * sizeof(QM_RegionEntry*)));
    if (entries == nullptr) return 0;
    m_begin = entries;
    m_end = entries + size;
    m_capacityEnd = entries + grown;
  }
  auto* entry = static_cast<QM_RegionEntry*>(std::malloc(sizeof(QM_RegionEntry)));
  if (entry == nullptr) return 0;
  entry->points = nullptr;
  entry->count = 0;
  entry->kind = kind;
  if (usable) {
    entry->points = static_cast<POINT*>(std::malloc(static_cast<size_t>(count) * sizeof(POINT)));
    if (entry->points == nullptr) {
      std::free(entry);
      return 0;
    }
    std::memcpy(entry->points, points, static_cast<size_t>(count) * sizeof(POINT));
    entry->count = count;
  }
  // Unusable input still takes its place in call order, as an empty entry
  // that readers pass over.
  *m_end++ = entry;
  return usable ? 1 : 0;
}

void QM_Region::EndData() { m_ended = 1; }

int QM_Region::IsHaveData() const {
  for (QM_RegionEntry** e = m_begin; e != m_end; ++e)
    if ((*e)->count > 0) return 1;
  return 0;
}
