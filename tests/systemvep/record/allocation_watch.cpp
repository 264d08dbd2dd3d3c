#include "allocation_watch.h"

#include <stdio.h>
#include <stdlib.h>

#include <new>

namespace {

AllocationWatch* g_watch = nullptr;

void* AllocateOrThrow(size_t bytes) {
  if (void* block = malloc(bytes != 0 ? bytes : 1)) return block;
  throw std::bad_alloc();
}

void* AllocateOrNull(size_t bytes, bool array) noexcept {
  if (g_watch && g_watch->Refuses(array)) return nullptr;
  return malloc(bytes != 0 ? bytes : 1);
}

void* AllocateArray(void* block, size_t bytes) {
  if (g_watch && block) g_watch->NoteArrayMade(block, bytes);
  return block;
}

void ReleaseArray(void* block) noexcept {
  if (g_watch && block) g_watch->NoteArrayReleased(block);
  free(block);
}

}  // namespace

AllocationWatch::AllocationWatch() {
  if (g_watch) {
    fprintf(stderr, "AllocationWatch: one watch at a time\n");
    abort();
  }
  g_watch = this;
}

AllocationWatch::~AllocationWatch() { g_watch = nullptr; }

int AllocationWatch::ArrayBlocksMade(size_t bytes) const {
  int made = 0;
  for (int i = 0; i < m_count; ++i) made += m_blocks[i].bytes == bytes;
  return made;
}

int AllocationWatch::ArrayBlocksLive(size_t bytes) const {
  int live = 0;
  for (int i = 0; i < m_count; ++i) live += m_blocks[i].bytes == bytes && m_blocks[i].live;
  return live;
}

int AllocationWatch::ArrayBlocksLive() const {
  int live = 0;
  for (int i = 0; i < m_count; ++i) live += m_blocks[i].live;
  return live;
}

void AllocationWatch::NoteArrayMade(const void* block, size_t bytes) {
  if (m_count == kMaxBlocks) {
    fprintf(stderr, "AllocationWatch: more than %d array blocks\n", kMaxBlocks);
    abort();
  }
  m_blocks[m_count++] = {block, bytes, true};
}

void AllocationWatch::NoteArrayReleased(const void* block) {
  for (int i = m_count - 1; i >= 0; --i)
    if (m_blocks[i].block == block && m_blocks[i].live) {
      m_blocks[i].live = false;
      return;
    }
}

void* operator new(size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new[](size_t bytes) { return AllocateArray(AllocateOrThrow(bytes), bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept { return AllocateOrNull(bytes, false); }
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept {
  return AllocateArray(AllocateOrNull(bytes, true), bytes);
}
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { ReleaseArray(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { ReleaseArray(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { ReleaseArray(block); }
