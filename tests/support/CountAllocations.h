#pragma once
// Counts every global allocation of the test binary, for tests that a frame allocates
// nothing. It replaces the global operator new and delete, so include it in exactly one
// source file of a binary, and only where the whole binary may be counted.
#include <atomic>
#include <cstdlib>
#include <new>

namespace zytest {
inline std::atomic<long> g_Allocations{0};
// Allocations through the global operator new since the program started.
inline long AllocationCount() { return g_Allocations.load(); }
}  // namespace zytest

void* operator new(std::size_t n) {
    ++zytest::g_Allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
