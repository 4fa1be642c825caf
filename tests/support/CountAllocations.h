#pragma once
// Counts every global allocation of the test binary, for tests that a frame allocates
// nothing. It replaces the global operator new and delete, so include it in exactly one
// source file of a binary, and only where the whole binary may be counted.
#include <atomic>
#include <cstdlib>
#include <new>

namespace zytest {
inline std::atomic<long> g_Allocations{0};
inline std::atomic<long long> g_AllocatedBytes{0};
// Allocations through the global operator new since the program started, and their bytes.
inline long AllocationCount() { return g_Allocations.load(); }
inline long long AllocatedBytes() { return g_AllocatedBytes.load(); }
// Out of line, so the compiler does not pair an inlined free() with the operator new above
// (it reads that as a mismatched allocation).
[[gnu::noinline]] inline void Release(void* p) noexcept { std::free(p); }
}  // namespace zytest

void* operator new(std::size_t n) {
    ++zytest::g_Allocations;
    zytest::g_AllocatedBytes += static_cast<long long>(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { zytest::Release(p); }
void operator delete(void* p, std::size_t) noexcept { zytest::Release(p); }
