// The small heap (engine/core/SmallHeap.h) and Component::operator new/delete on it: size
// classes of 16 bytes carved from 64 KiB slabs, freed chunks kept per class for the next
// block of that size. Slabs are never handed back. Sanitizer builds use the global heap,
// which sees use after free.
#include <cstddef>
#include <mutex>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/SmallHeap.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZY_COMPONENT_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZY_COMPONENT_HEAP 0
#endif
#endif
#ifndef ZY_COMPONENT_HEAP
#define ZY_COMPONENT_HEAP 1
#endif

namespace engine {

#if ZY_COMPONENT_HEAP
namespace {

constexpr std::size_t kGrain = 16;  // the default new alignment on the targets
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kSlabBytes = 64 * 1024;
static_assert(kGrain % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0);

struct FreeChunk {
    FreeChunk* next;
};

struct SizeClass {
    FreeChunk* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Heap {
    std::mutex mutex;
    SizeClass classes[kLargest / kGrain];
};

Heap& TheHeap() {
    static Heap* heap = new Heap();  // never destroyed: components may outlive static destruction
    return *heap;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* SmallHeapAllocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t cls = ClassOf(size);
    const std::size_t bytes = (cls + 1) * kGrain;
    Heap& heap = TheHeap();
    std::lock_guard lock(heap.mutex);
    SizeClass& c = heap.classes[cls];
    if (FreeChunk* f = c.free) {
        c.free = f->next;
        return f;
    }
    if (static_cast<std::size_t>(c.end - c.cursor) < bytes) {
        c.cursor = static_cast<char*>(::operator new(kSlabBytes));
        c.end = c.cursor + kSlabBytes;
    }
    void* p = c.cursor;
    c.cursor += bytes;
    return p;
}

void SmallHeapFree(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    Heap& heap = TheHeap();
    std::lock_guard lock(heap.mutex);
    SizeClass& c = heap.classes[ClassOf(size)];
    c.free = ::new (p) FreeChunk{c.free};
}

#else

void* SmallHeapAllocate(std::size_t size) { return ::operator new(size); }
// Unsized: clang does not declare the sized global delete without -fsized-deallocation.
void SmallHeapFree(void* p, std::size_t) noexcept { ::operator delete(p); }

#endif

void* Component::operator new(std::size_t size) { return SmallHeapAllocate(size); }
void Component::operator delete(void* p, std::size_t size) noexcept { SmallHeapFree(p, size); }

}  // namespace engine
