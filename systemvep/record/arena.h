// InstructionArena: a bump allocator over a chain of malloc'd chunks.
//
// Contract:
// - Allocate(n) hands out n bytes, uninitialised, directly behind the
//   previous block of the current chunk (no rounding, no alignment).
// - A request of at most kChunkBytes (2 MB) is served from the current
//   chunk when its free rest holds it, else from a new 2 MB chunk; the rest
//   of an older chunk is never used again.
// - A larger request gets a chunk of exactly n bytes, which is then full:
//   the next non-empty request starts a new 2 MB chunk.
// - A request of 0 returns the current position (making a chunk when the
//   arena has none) and takes nothing.
// - Null when malloc fails; the arena is then as it was.
// - Nothing is freed piece by piece: FreeAll releases every chunk, newest
//   first, and leaves the arena without a chunk. The destructor does the
//   same.
// - AllocateAligned(n) is Allocate with the block starting on a 4-byte
//   boundary: when the current position is not on one, the 1 to 3 bytes
//   before the boundary are skipped (taken, never handed out), or a new
//   chunk is made when they and n do not fit. Chunks start aligned, so the
//   records the recorders keep in payloadArena (sizes such as 34 bytes are
//   not multiples of 4) can be read through typed pointers.
// - The common case, a request that fits the rest of the current chunk, is
//   inline: one comparison and one addition. Everything else (no chunk, a
//   new chunk, a request over 2 MB) goes through AllocateSlow.
// Not thread-safe: one plot job at a time uses the arenas.
#pragma once

#include <stdint.h>

#include "windows.h"

struct ArenaChunk {
  BYTE* blockStart;
  BYTE* position;
  BYTE* blockEnd;
  ArenaChunk* previous;
};
static_assert(sizeof(ArenaChunk) == 16);

class InstructionArena {
 public:
  static constexpr DWORD kChunkBytes = 0x200000;
  static constexpr DWORD kBlockAlignment = 4;  // of AllocateAligned

  // An arena without chunks.
  InstructionArena() = default;
  // An arena holding one fresh chunk of kChunkBytes (none when malloc
  // fails; the first Allocate then tries again).
  struct WithFirstChunk {};
  explicit InstructionArena(WithFirstChunk);
  ~InstructionArena();
  InstructionArena(const InstructionArena&) = delete;
  InstructionArena& operator=(const InstructionArena&) = delete;

  void* Allocate(DWORD bytes) {
    ArenaChunk* chunk = m_current;
    // A chunk's free rest is at most 2 MB (a larger chunk is full from the
    // start), so a request over 2 MB never passes this test.
    if (chunk && static_cast<DWORD>(chunk->blockEnd - chunk->position) >= bytes) {
      BYTE* block = chunk->position;
      chunk->position = block + bytes;
      return block;
    }
    return AllocateSlow(bytes);
  }
  void* AllocateAligned(DWORD bytes) {
    ArenaChunk* chunk = m_current;
    if (chunk) {
      const DWORD skip = static_cast<DWORD>(0u - reinterpret_cast<uintptr_t>(chunk->position)) & (kBlockAlignment - 1);
      const DWORD rest = static_cast<DWORD>(chunk->blockEnd - chunk->position);
      if (rest >= skip && rest - skip >= bytes) {
        BYTE* block = chunk->position + skip;
        chunk->position = block + bytes;
        return block;
      }
    }
    return AllocateSlow(bytes);
  }
  void FreeAll();

  // The newest chunk, or null; older ones through `previous`.
  const ArenaChunk* CurrentChunk() const { return m_current; }

 private:
  // Links a new chunk of `blockBytes` as current; false when malloc fails.
  bool AddChunk(DWORD blockBytes);
  // Allocate when the current chunk cannot serve the request (a new
  // chunk's block comes from malloc, so it starts aligned).
  void* AllocateSlow(DWORD bytes);

  ArenaChunk* m_current = nullptr;
};

// The module's two process-wide arenas (made at module start-up): the
// instruction nodes and the payload records they point at.
extern InstructionArena nodeArena;
extern InstructionArena payloadArena;
