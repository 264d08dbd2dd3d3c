#include "kernel/kernel_handle.h"

#include <atomic>

namespace kernel {

namespace {
constexpr uintptr_t kFirst = 0x1002;
constexpr uintptr_t kLast = 0x7FFFFFF2;
std::atomic<uintptr_t> g_next{kFirst};
}  // namespace

HANDLE NewKernelHandle() {
  uintptr_t value = g_next.load(std::memory_order_relaxed);
  do {
    if (value > kLast) return nullptr;
  } while (!g_next.compare_exchange_weak(value, value + 4, std::memory_order_relaxed));
  return reinterpret_cast<HANDLE>(value);
}

}  // namespace kernel
