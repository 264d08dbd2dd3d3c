// Blocks that the library hands out and takes back.
#include "vepdriver.h"

#include <cstdlib>

void* QM_Alloc(size_t bytes) {
  // A request for nothing still gets a distinct block, so that a null
  // result always means the memory ran out.
  return std::malloc(bytes != 0 ? bytes : 1);
}

void QM_Free(void* block) { std::free(block); }
