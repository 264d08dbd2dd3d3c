#include "record/arena.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr DWORD k2MB = 2097152;

// The chunks of an arena, newest first, as their block sizes.
std::vector<DWORD> ChunkSizes(const InstructionArena& arena) {
  std::vector<DWORD> sizes;
  for (const ArenaChunk* c = arena.CurrentChunk(); c; c = c->previous)
    sizes.push_back(static_cast<DWORD>(c->blockEnd - c->blockStart));
  return sizes;
}

BYTE* At(void* p) { return static_cast<BYTE*>(p); }

TEST(InstructionArena, FirstRequestMakesOneChunkAndBlocksFollowBackToBack) {
  InstructionArena arena;
  EXPECT_EQ(arena.CurrentChunk(), nullptr);
  BYTE* a = At(arena.Allocate(36));
  BYTE* b = At(arena.Allocate(3));  // no rounding
  BYTE* c = At(arena.Allocate(20));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(b, a + 36);
  EXPECT_EQ(c, a + 39);
  EXPECT_EQ(ChunkSizes(arena), std::vector<DWORD>{k2MB});
  EXPECT_EQ(arena.CurrentChunk()->blockStart, a);
  EXPECT_EQ(arena.CurrentChunk()->position, a + 59);
}

TEST(InstructionArena, ExactlyTwoMegabytesFitsOnlyAWhollyFreeChunk) {
  InstructionArena fresh(InstructionArena::WithFirstChunk{});
  BYTE* start = fresh.CurrentChunk()->blockStart;
  EXPECT_EQ(At(fresh.Allocate(k2MB)), start);
  EXPECT_EQ(ChunkSizes(fresh), std::vector<DWORD>{k2MB});

  InstructionArena used;
  used.Allocate(1);
  BYTE* block = At(used.Allocate(k2MB));
  EXPECT_EQ(ChunkSizes(used), (std::vector<DWORD>{k2MB, k2MB}));
  EXPECT_EQ(block, used.CurrentChunk()->blockStart);
}

TEST(InstructionArena, LargerRequestGetsAChunkOfItsOwnSizeWhichIsThenFull) {
  InstructionArena arena;
  arena.Allocate(10);
  BYTE* big = At(arena.Allocate(k2MB + 1));
  EXPECT_EQ(ChunkSizes(arena), (std::vector<DWORD>{k2MB + 1, k2MB}));
  EXPECT_EQ(big, arena.CurrentChunk()->blockStart);

  // A request of 0 answers the end of the full chunk and makes none.
  EXPECT_EQ(At(arena.Allocate(0)), big + k2MB + 1);
  EXPECT_EQ(ChunkSizes(arena).size(), 2u);

  // One byte more starts a fresh 2 MB chunk.
  BYTE* next = At(arena.Allocate(1));
  EXPECT_EQ(ChunkSizes(arena), (std::vector<DWORD>{k2MB, k2MB + 1, k2MB}));
  EXPECT_EQ(next, arena.CurrentChunk()->blockStart);
}

TEST(InstructionArena, RestOfAnOlderChunkIsNeverUsedAgain) {
  InstructionArena arena;
  arena.Allocate(k2MB - 100);
  BYTE* second = At(arena.Allocate(101));  // does not fit the 100 left
  BYTE* third = At(arena.Allocate(8));     // would fit the old chunk's rest
  EXPECT_EQ(ChunkSizes(arena), (std::vector<DWORD>{k2MB, k2MB}));
  EXPECT_EQ(second, arena.CurrentChunk()->blockStart);
  EXPECT_EQ(third, second + 101);
}

TEST(InstructionArena, ZeroByteRequestOnAnEmptyArenaMakesAChunk) {
  InstructionArena arena;
  void* p = arena.Allocate(0);
  ASSERT_NE(arena.CurrentChunk(), nullptr);
  EXPECT_EQ(p, arena.CurrentChunk()->blockStart);
  EXPECT_EQ(At(arena.Allocate(4)), At(p));
}

TEST(InstructionArena, FreeAllLeavesNoChunkAndTheArenaStartsAgain) {
  InstructionArena arena(InstructionArena::WithFirstChunk{});
  arena.Allocate(k2MB + 5);
  arena.Allocate(7);
  ASSERT_EQ(ChunkSizes(arena).size(), 3u);
  arena.FreeAll();
  EXPECT_EQ(arena.CurrentChunk(), nullptr);
  arena.FreeAll();  // an empty arena stays empty
  EXPECT_NE(arena.Allocate(12), nullptr);
  EXPECT_EQ(ChunkSizes(arena), std::vector<DWORD>{k2MB});
}

TEST(InstructionArena, RequestMallocCannotServeReturnsNullAndChangesNothing) {
  InstructionArena arena;
  arena.Allocate(16);
  const ArenaChunk* before = arena.CurrentChunk();
  BYTE* position = before->position;
  EXPECT_EQ(arena.Allocate(0xFFFFFFF0u), nullptr);
  EXPECT_EQ(arena.CurrentChunk(), before);
  EXPECT_EQ(before->position, position);
}

// An aligned block starts on the next 4-byte boundary: the bytes skipped
// are taken and never handed out; a block of sizes that are multiples of
// 4 follow one another directly.
TEST(InstructionArena, AlignedBlocksStartOnFourByteBoundaries) {
  InstructionArena arena;
  BYTE* start = At(arena.AllocateAligned(34));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(start) % 4, 0u);
  EXPECT_EQ(At(arena.AllocateAligned(8)), start + 36);
  EXPECT_EQ(At(arena.AllocateAligned(8)), start + 44);
  EXPECT_EQ(At(arena.Allocate(1)), start + 52);
  EXPECT_EQ(At(arena.AllocateAligned(0)), start + 56);
  EXPECT_EQ(arena.CurrentChunk()->position, start + 56);
  EXPECT_EQ(ChunkSizes(arena), std::vector<DWORD>{k2MB});
}

// When the skipped bytes and the block do not both fit, a new chunk serves
// the block from its start, and requests over 2 MB still get their own.
TEST(InstructionArena, AlignedBlockThatDoesNotFitAfterTheSkipStartsANewChunk) {
  InstructionArena arena;
  BYTE* start = At(arena.Allocate(k2MB - 5));  // 5 bytes left, 1 of them skipped
  BYTE* fits = At(arena.AllocateAligned(4));
  EXPECT_EQ(fits, start + k2MB - 4);
  EXPECT_EQ(ChunkSizes(arena).size(), 1u);

  InstructionArena other;
  start = At(other.Allocate(k2MB - 5));
  BYTE* fresh = At(other.AllocateAligned(5));
  EXPECT_EQ(ChunkSizes(other), (std::vector<DWORD>{k2MB, k2MB}));
  EXPECT_EQ(fresh, other.CurrentChunk()->blockStart);
  BYTE* big = At(other.AllocateAligned(k2MB + 1));
  EXPECT_EQ(ChunkSizes(other), (std::vector<DWORD>{k2MB + 1, k2MB, k2MB}));
  EXPECT_EQ(big, other.CurrentChunk()->blockStart);
}

}  // namespace

// Under AddressSanitizer a malloc that cannot be served must answer null,
// as the C library does, instead of stopping the program.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
