// An allocator of zeroed memory that is not touched until used: calloc hands out large blocks
// as fresh pages, so a big buffer written in parts (a font atlas, its drawing bitmap) costs
// memory only where it was written. Elements are left as calloc made them (zero bytes).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace platform {

template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(size_t n) {
        void* p = std::calloc(n, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { std::free(p); }
    template <class U>
    void construct(U*) {}  // already zero
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const {
        return true;
    }
    template <class U>
    bool operator!=(const ZeroedAllocator<U>&) const {
        return false;
    }
};

}  // namespace platform
