// Global memory blocks. A GMEM_FIXED block's handle is its address; a
// movable block is reached through a separate handle value and its address
// is only handed out by GlobalLock, which counts locks as Windows does.
#include <stdlib.h>
#include <string.h>

#include <mutex>
#include <unordered_map>

#include "kernel/kernel_handle.h"
#include "windows.h"

namespace {

// The largest block handed out: anything bigger cannot be held by a 32-bit
// process beside everything else, and refusing it early keeps the size
// arithmetic of callers away from the wrap-around.
constexpr SIZE_T kMaxBlockBytes = 0x7FFF0000u;

// Windows keeps the lock count in one byte and stops counting at its top.
constexpr unsigned kMaxLockCount = 0xFF;

struct Block {
  void* data = nullptr;  // null for a zero-byte movable block (discarded)
  SIZE_T bytes = 0;
  bool movable = false;
  unsigned locks = 0;
};

struct BlockTable {
  std::mutex mutex;
  std::unordered_map<uintptr_t, Block> blocks;
};

BlockTable& table() {
  static BlockTable* t = new BlockTable;  // outlives static destructors that free blocks
  return *t;
}

uintptr_t Key(HGLOBAL mem) { return reinterpret_cast<uintptr_t>(mem); }

}  // namespace

extern "C" HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
  // GMEM_NOCOMPACT, GMEM_NODISCARD, GMEM_DISCARDABLE and GMEM_DDESHARE
  // have had no effect since 32-bit Windows and are accepted as such.
  constexpr UINT kObsoleteFlags = 0x0010 | 0x0020 | 0x0100 | 0x2000;
  constexpr UINT kKnownFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | kObsoleteFlags;
  if (flags & ~kKnownFlags) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (bytes > kMaxBlockBytes) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const bool movable = (flags & GMEM_MOVEABLE) != 0;
  Block block;
  block.bytes = bytes;
  block.movable = movable;
  if (bytes > 0 || !movable) {
    // A fixed block of zero bytes still needs an address of its own.
    size_t allocation = bytes > 0 ? bytes : 1;
    block.data = (flags & GMEM_ZEROINIT) ? calloc(1, allocation) : malloc(allocation);
    if (!block.data) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  HANDLE handle = movable ? kernel::NewKernelHandle() : block.data;
  if (!handle) {
    free(block.data);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  BlockTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.blocks.emplace(Key(handle), block);
  return handle;
}

extern "C" LPVOID WINAPI GlobalLock(HGLOBAL mem) {
  BlockTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.blocks.find(Key(mem));
  if (it == t.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  Block& block = it->second;
  if (!block.data) {
    SetLastError(ERROR_DISCARDED);
    return nullptr;
  }
  if (block.movable && block.locks < kMaxLockCount) ++block.locks;
  return block.data;
}

extern "C" BOOL WINAPI GlobalUnlock(HGLOBAL mem) {
  BlockTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.blocks.find(Key(mem));
  if (it == t.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Block& block = it->second;
  if (!block.movable) return TRUE;  // fixed blocks are never locked or unlocked
  if (block.locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (block.locks < kMaxLockCount) --block.locks;
  if (block.locks > 0) return TRUE;
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

extern "C" SIZE_T WINAPI GlobalSize(HGLOBAL mem) {
  BlockTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.blocks.find(Key(mem));
  if (it == t.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return it->second.bytes;
}

extern "C" HGLOBAL WINAPI GlobalFree(HGLOBAL mem) {
  if (!mem) return nullptr;
  void* data = nullptr;
  {
    BlockTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.blocks.find(Key(mem));
    if (it == t.blocks.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return mem;
    }
    data = it->second.data;
    t.blocks.erase(it);
  }
  free(data);
  return nullptr;
}
