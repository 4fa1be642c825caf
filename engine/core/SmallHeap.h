#pragma once
// Small blocks (up to 1 KiB) in size classes of 16 bytes carved from shared 64 KiB slabs,
// a freed block kept for the next one of its class (engine/core/ComponentHeap.cpp). For
// records a store makes by the hundred thousand: they lie together, and making one is a
// pointer bump instead of a walk of the general heap's free lists. Slabs are never
// handed back. Sanitizer builds use the global heap, which sees use after free.
//
//   auto key = std::allocate_shared<Key>(engine::SmallHeapAllocator<Key>(), id, time);
#include <cstddef>
#include <new>

namespace engine {

void* SmallHeapAllocate(std::size_t size);
void SmallHeapFree(void* p, std::size_t size) noexcept;

template <class T>
struct SmallHeapAllocator {
    using value_type = T;
    SmallHeapAllocator() noexcept = default;
    template <class U>
    SmallHeapAllocator(const SmallHeapAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(SmallHeapAllocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { SmallHeapFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SmallHeapAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
