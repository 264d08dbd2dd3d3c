#include "free_watch.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

#include <new>

#include "vepdriver.h"

namespace {

FreeWatch* g_watch = nullptr;

void NoteRelease(const void* block, Release release) {
  if (g_watch && block) g_watch->Note(block, release);
}

void* AllocateOrThrow(size_t bytes) {
  if (void* block = malloc(bytes != 0 ? bytes : 1)) return block;
  throw std::bad_alloc();
}

void* AllocateOrNull(size_t bytes) noexcept { return malloc(bytes != 0 ? bytes : 1); }

void Deallocate(void* block) noexcept {
  NoteRelease(block, Release::kOperatorDelete);
  free(block);
}

}  // namespace

FreeWatch::FreeWatch() {
  if (g_watch) {
    fprintf(stderr, "FreeWatch: one watch at a time\n");
    abort();
  }
  g_watch = this;
}

FreeWatch::~FreeWatch() { g_watch = nullptr; }

bool FreeWatch::Watch(const void* block, Release release) {
  if (!block || m_count == kMaxBlocks) return false;
  m_entries[m_count++] = {block, release, 0};
  return true;
}

int FreeWatch::Frees(const void* block) const {
  for (int i = 0; i < m_count; ++i)
    if (m_entries[i].block == block) return m_entries[i].frees;
  return -1;
}

void FreeWatch::Note(const void* block, Release release) {
  for (int i = 0; i < m_count; ++i)
    if (m_entries[i].block == block && m_entries[i].release == release) ++m_entries[i].frees;
}

// The library's QM_Free, found behind this program's definition.
void QM_Free(void* block) {
  using Free = void (*)(void*);
  static const Free library = reinterpret_cast<Free>(dlsym(RTLD_NEXT, "_Z7QM_FreePv"));
  if (!library) {
    fprintf(stderr, "FreeWatch: the library's QM_Free is not found\n");
    abort();
  }
  NoteRelease(block, Release::kQmFree);
  library(block);
}

void* operator new(size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new[](size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept { return AllocateOrNull(bytes); }
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept { return AllocateOrNull(bytes); }
void operator delete(void* block) noexcept { Deallocate(block); }
void operator delete[](void* block) noexcept { Deallocate(block); }
void operator delete(void* block, size_t) noexcept { Deallocate(block); }
void operator delete[](void* block, size_t) noexcept { Deallocate(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Deallocate(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Deallocate(block); }
