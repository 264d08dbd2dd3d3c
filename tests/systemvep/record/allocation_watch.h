// AllocationWatch: sees the array blocks (operator new[]) made and handed
// back while it lives, and can refuse the allocations that may fail
// (the nothrow forms), so that a test can check how code gets and releases
// its memory, and what it does without it.
//
// This program replaces the global allocation functions (they forward to
// malloc and free), so every caller in the process is seen: the module and
// the platform's shared library alike.
//
// One watch at a time, in one thread; at most kMaxBlocks array blocks are
// noted. Watching stops when the watch is destroyed.
#pragma once

#include <stddef.h>

class AllocationWatch {
 public:
  static constexpr int kMaxBlocks = 64;

  AllocationWatch();
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  // The array blocks of `bytes` bytes made since the watch began, and how
  // many of them have not been handed back.
  int ArrayBlocksMade(size_t bytes) const;
  int ArrayBlocksLive(size_t bytes) const;
  // All the array blocks made since the watch began, and those of them not
  // handed back, whatever their size.
  int ArrayBlocksMade() const { return m_count; }
  int ArrayBlocksLive() const;
  // While on, every nothrow allocation of one object (new (std::nothrow) T)
  // answers null.
  void RefuseNothrowObjects(bool on) { m_refuseObjects = on; }
  // While on, every nothrow allocation of an array (new (std::nothrow)
  // T[n]) answers null.
  void RefuseNothrowArrays(bool on) { m_refuseArrays = on; }

  // Called by the replaced functions.
  bool Refuses(bool array) const { return array ? m_refuseArrays : m_refuseObjects; }
  void NoteArrayMade(const void* block, size_t bytes);
  void NoteArrayReleased(const void* block);

 private:
  struct Block {
    const void* block;
    size_t bytes;
    bool live;
  };
  Block m_blocks[kMaxBlocks];
  int m_count = 0;
  bool m_refuseObjects = false;
  bool m_refuseArrays = false;
};
