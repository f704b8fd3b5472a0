// Memory for one Lua state: small blocks come from size-class free lists carved out of large
// chunks, and go back to those lists when Lua frees them; every chunk is released at once when
// the pool is destroyed (after the state closed). A short-lived state (one data file) then costs
// a few chunk allocations instead of thousands of malloc/free pairs. Larger blocks use realloc.
#pragma once

#include <cstddef>
#include <vector>

namespace luaplus {

class BlockPool {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargest = 512;  // larger blocks go to the C allocator

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Lua's memory function contract: newSize 0 frees `block` (null returned); otherwise the
    // block (null: a new one) is resized, keeping its bytes; null when memory ran out, with the
    // old block untouched. New bytes are not cleared. `oldSize` is the block's size when
    // `block` is not null.
    void* Resize(void* block, size_t oldSize, size_t newSize);

    // Bytes taken from the C allocator for chunks.
    size_t ChunkBytes() const { return chunk_bytes_; }

private:
    static size_t Class(size_t size) { return (size + kGranule - 1) / kGranule; }
    void* Take(size_t cls);
    void Give(void* block, size_t cls);

    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* free_[kLargest / kGranule + 1] = {};
    std::vector<void*> chunks_;
    char* cursor_ = nullptr;
    size_t left_ = 0;
    size_t chunk_bytes_ = 0;
};

// A lua_Alloc over a BlockPool passed as the user data.
void* PoolAlloc(void* pool, void* block, size_t oldSize, size_t newSize);

}  // namespace luaplus
