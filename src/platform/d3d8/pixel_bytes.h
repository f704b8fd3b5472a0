// Pixel memory the decoders fill: a vector whose resize leaves the bytes unset.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace d3d8 {

// Large blocks (a full-screen picture is 3-4 MiB) are mapped on their own, aligned to 2 MiB
// and marked for large pages: filling one then takes a fault per 2 MiB instead of one per
// 4 KiB page, which is most of the cost of a picture's first decode. A tail shorter than 2 MiB
// stays in small pages, so nothing is mapped beyond the block itself.
namespace large_block {
constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kPage = 4096;

inline size_t MappedSize(size_t bytes) { return (bytes + kPage - 1) & ~(kPage - 1); }

inline void* Map(size_t bytes) {
    const size_t len = MappedSize(bytes);
    void* mapped = ::mmap(nullptr, len + kLargePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
    if (aligned > start) ::munmap(mapped, aligned - start);
    const uintptr_t end = start + len + kLargePage;
    if (end > aligned + len) ::munmap(reinterpret_cast<void*>(aligned + len), end - aligned - len);
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), len & ~(kLargePage - 1), MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

inline void Unmap(void* p, size_t bytes) { ::munmap(p, MappedSize(bytes)); }
}  // namespace large_block

// An allocator whose elements a resize leaves unset: the decoders write every byte of the
// pixels they make, so zeroing them first would only cost time.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n * sizeof(T) < large_block::kLargePage) return std::allocator<T>::allocate(n);
        return static_cast<T*>(large_block::Map(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (n * sizeof(T) < large_block::kLargePage) return std::allocator<T>::deallocate(p, n);
        large_block::Unmap(p, n * sizeof(T));
    }
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using PixelBytes = std::vector<uint8_t, UnsetAllocator<uint8_t>>;

}  // namespace d3d8
