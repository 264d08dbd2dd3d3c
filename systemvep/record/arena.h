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
// Not thread-safe: one plot job at a time uses the arenas.
#pragma once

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

  // An arena without chunks.
  InstructionArena() = default;
  // An arena holding one fresh chunk of kChunkBytes (none when malloc
  // fails; the first Allocate then tries again).
  struct WithFirstChunk {};
  explicit InstructionArena(WithFirstChunk);
  ~InstructionArena();
  InstructionArena(const InstructionArena&) = delete;
  InstructionArena& operator=(const InstructionArena&) = delete;

  void* Allocate(DWORD bytes);
  void FreeAll();

  // The newest chunk, or null; older ones through `previous`.
  const ArenaChunk* CurrentChunk() const { return m_current; }

 private:
  // Links a new chunk of `blockBytes` as current; false when malloc fails.
  bool AddChunk(DWORD blockBytes);

  ArenaChunk* m_current = nullptr;
};

// The module's two process-wide arenas (made at module start-up): the
// instruction nodes and the payload records they point at.
extern InstructionArena nodeArena;
extern InstructionArena payloadArena;
