// Interposes malloc and its kin (glibc exports the originals as __libc_*), so
// that every allocation of the library's C++ and C code is seen.
#include "bench/allocation_counter.h"

#include <atomic>

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);
}

namespace {
std::atomic<std::size_t> allocations{0};
}

extern "C" {
void *malloc(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void *calloc(std::size_t count, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void *realloc(void *pointer, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(pointer, size);
}
}

namespace varnet::bench {

std::size_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace varnet::bench
