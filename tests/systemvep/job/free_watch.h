// FreeWatch: counts how often chosen blocks are handed back, so that a
// test can check what a release step frees without a leak checker.
//
// Two ways back are seen, for every caller in the process:
// - the global operator delete, because this program replaces the global
//   allocation functions (they forward to malloc and free);
// - the companion library's QM_Free, because this program defines QM_Free
//   too: the dynamic linker binds every call of it, the library's own
//   included, to the program's definition, which hands the block on to the
//   library's.
// Blocks the library takes from malloc directly are not seen.
//
// One watch at a time, in one thread. Counting stops when the watch is
// destroyed.
#pragma once

enum class Release { kOperatorDelete, kQmFree };

class FreeWatch {
 public:
  static constexpr int kMaxBlocks = 16;

  FreeWatch();
  ~FreeWatch();
  FreeWatch(const FreeWatch&) = delete;
  FreeWatch& operator=(const FreeWatch&) = delete;

  // Starts counting the times `block` goes back through `release`. False
  // for a null block or when kMaxBlocks are watched already.
  bool Watch(const void* block, Release release);
  // How often `block` went back through the way it is watched for; -1 when
  // it is not watched.
  int Frees(const void* block) const;

  // Called by the replaced functions for every block handed back.
  void Note(const void* block, Release release);

 private:
  struct Entry {
    const void* block;
    Release release;
    int frees;
  };
  Entry m_entries[kMaxBlocks];
  int m_count = 0;
};
