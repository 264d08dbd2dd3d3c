// PixelBlock: the zeroed memory that holds a surface's pixels. Blocks of
// kLargePageBytes or more are mapped on a large-page boundary and offered to
// the kernel for large pages, so that a stroke walking down a tall surface
// row by row (each row a new 4 KB page at a wide surface's pitch) does not
// miss the address-translation cache on every row. Smaller blocks come from
// the heap. Either way the bytes start as zero and the block is released
// when its owner goes.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace gdi {

class PixelBlock {
 public:
  // Blocks this large or larger are aligned to it and advised for large pages.
  static constexpr size_t kLargePageBytes = size_t{2} * 1024 * 1024;

  PixelBlock() = default;
  ~PixelBlock();
  PixelBlock(const PixelBlock&) = delete;
  PixelBlock& operator=(const PixelBlock&) = delete;

  // Replaces the block by `bytes` zeroed bytes. Returns false, keeping no
  // block, when memory runs out or `bytes` is 0.
  bool Allocate(size_t bytes);

  uint8_t* data() const { return m_data; }
  size_t size() const { return m_size; }

 private:
  void Release();

  uint8_t* m_data = nullptr;
  size_t m_size = 0;
  void* m_mapping = nullptr;  // start of the mapping when mapped, else null
  size_t m_mappingBytes = 0;
};

}  // namespace gdi
