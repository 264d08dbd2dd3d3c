// A growable list of blocks released with a caller-chosen deleter.
#include "vepdriver.h"

#include <climits>
#include <cstdlib>

I_QM_PointerArray::~I_QM_PointerArray() = default;

// The creator is not needed: blocks arrive made.
QM_PointerArray::QM_PointerArray(int initialSize, QM_BlockCreator /*creator*/, QM_BlockDeleter deleter)
    : m_blocks(nullptr), m_count(0), m_capacity(0), m_deleter(deleter) {
  if (initialSize > 0 && static_cast<size_t>(initialSize) <= SIZE_MAX / sizeof(void*)) {
    m_blocks = static_cast<void**>(std::malloc(static_cast<size_t>(initialSize) * sizeof(void*)));
    if (m_blocks != nullptr) m_capacity = initialSize;
  }
}

QM_PointerArray::~QM_PointerArray() {
  Clear();
  std::free(m_blocks);
}

int QM_PointerArray::GetCount() const { return m_count; }

void* QM_PointerArray::GetData(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  return m_blocks[index];
}

void QM_PointerArray::Add(void* block) {
  if (block == nullptr) return;
  if (m_count == m_capacity) {
    const int grown = m_capacity < 8 ? 8 : (m_capacity > INT_MAX / 2 ? INT_MAX : m_capacity * 2);
    void** blocks = nullptr;
    if (grown > m_capacity && static_cast<size_t>(grown) <= SIZE_MAX / sizeof(void*))
      blocks = static_cast<void**>(std::realloc(m_blocks, static_cast<size_t>(grown) * sizeof(void*)));
    if (blocks == nullptr) {
      // The list cannot hold it: it is released rather than leaked.
      if (m_deleter != nullptr) m_deleter(block);
      return;
    }
    m_blocks = blocks;
    m_capacity = grown;
  }
  m_blocks[m_count++] = block;
}

void QM_PointerArray::Clear() {
  if (m_deleter != nullptr)
    for (int i = 0; i < m_count; ++i) m_deleter(m_blocks[i]);
  m_count = 0;
}
