#pragma once
// Counts the heap allocations made on the calling thread between Start() and Stop(): malloc
// itself is wrapped, so operator new, GMP, fmt and SQLite are all seen. Include it in exactly
// one file of a benchmark program (it defines malloc). Under AddressSanitizer, which owns
// malloc, the sanitizer's allocation hook counts instead.
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ENERGY_IDLE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENERGY_IDLE_ASAN 1
#endif
#endif

#if defined(ENERGY_IDLE_ASAN)
#include <sanitizer/allocator_interface.h>
#else
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}
#endif

namespace bench {

inline thread_local bool counting = false;
inline thread_local uint64_t allocations = 0;

inline void CountAllocation() {
  if (counting) ++allocations;
}

struct AllocationCount {
  static void Start() {
#if defined(ENERGY_IDLE_ASAN)
    static const bool hooked = [] {
      __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { CountAllocation(); },
                                                [](const volatile void*) {});
      return true;
    }();
    (void)hooked;
#endif
    allocations = 0;
    counting = true;
  }
  static uint64_t Stop() {
    counting = false;
    return allocations;
  }
};

}  // namespace bench

#if !defined(ENERGY_IDLE_ASAN)
extern "C" {
void* malloc(size_t size) {
  bench::CountAllocation();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  bench::CountAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
  bench::CountAllocation();
  return __libc_realloc(block, size);
}
}
#endif
