#pragma once
// Counts the heap allocations made on the calling thread between Start() and Stop(): malloc
// itself is wrapped, so operator new, GMP, fmt and SQLite are all seen. Include it in exactly
// one file of a benchmark program (it defines malloc).
#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace bench {

inline thread_local bool counting = false;
inline thread_local uint64_t allocations = 0;

struct AllocationCount {
  static void Start() {
    allocations = 0;
    counting = true;
  }
  static uint64_t Stop() {
    counting = false;
    return allocations;
  }
};

}  // namespace bench

extern "C" {
void* malloc(size_t size) {
  if (bench::counting) ++bench::allocations;
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  if (bench::counting) ++bench::allocations;
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
  if (bench::counting) ++bench::allocations;
  return __libc_realloc(block, size);
}
}
