#include "gdi/pixel_block.h"

#include <stdlib.h>
#include <sys/mman.h>

namespace gdi {

PixelBlock::~PixelBlock() { Release(); }

void PixelBlock::Release() {
  if (m_mapping)
    munmap(m_mapping, m_mappingBytes);
  else
    free(m_data);
  m_data = nullptr;
  m_size = 0;
  m_mapping = nullptr;
  m_mappingBytes = 0;
}

bool PixelBlock::Allocate(size_t bytes) {
  Release();
  if (bytes == 0) return false;
  if (bytes < kLargePageBytes) {
    m_data = static_cast<uint8_t*>(calloc(bytes, 1));
    if (!m_data) return false;
    m_size = bytes;
    return true;
  }
  // Rounded up to whole large pages, plus one for the alignment; the slack
  // before and after the aligned part is unmapped again. Fresh anonymous
  // pages read as zero.
  const size_t rounded = (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
  if (rounded < bytes || rounded > SIZE_MAX - kLargePageBytes) return false;
  const size_t mapped = rounded + kLargePageBytes;
  void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) return false;
  const uintptr_t base = reinterpret_cast<uintptr_t>(start);
  const uintptr_t aligned = (base + kLargePageBytes - 1) & ~(uintptr_t{kLargePageBytes} - 1);
  const size_t head = aligned - base, tail = mapped - head - rounded;
  if (head > 0) munmap(start, head);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + rounded), tail);
  // Advice only: where the kernel offers no large pages the block works as
  // before.
  madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
  m_mapping = reinterpret_cast<void*>(aligned);
  m_mappingBytes = rounded;
  m_data = static_cast<uint8_t*>(m_mapping);
  m_size = bytes;
  return true;
}

}  // namespace gdi
