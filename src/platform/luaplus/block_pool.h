// Memory for one Lua state: small blocks come from size-class free lists carved out of large
// chunks, and go back to those lists when Lua frees them; every chunk is released at once when
// the pool is destroyed (after the state closed). A short-lived state (one data file) then costs
// a few chunk allocations instead of thousands of malloc/free pairs. Larger blocks use realloc.
//
// The pool also counts the bytes the state holds and can refuse growth past a limit at once,
// inside the one allocation that would pass it (a run's memory budget, run_guard.h), and the
// bytes a run allocates, as work (the same run's instruction budget): copying a long string in
// one VM instruction costs what it allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include <lua.hpp>

namespace luaplus {

class BlockPool {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargestPooled = 512;  // larger blocks go to the C allocator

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

    // Resize with the limit applied: a block that grows the bytes in use past the limit is
    // refused (null), the old block untouched. Lua collects all its garbage and asks once more
    // after a refusal; a refusal that the same request then gets again, or that is never asked
    // again, counts in Refusals().
    void* Allocate(void* block, size_t oldSize, size_t newSize);
    // Bytes of the blocks handed out through Allocate and not freed.
    size_t InUse() const { return in_use_; }
    static constexpr size_t kNoLimit = SIZE_MAX;
    size_t Limit() const { return limit_; }
    void SetLimit(size_t bytes) { limit_ = bytes; }
    long long Refusals() const { return refusals_ + (pending_ ? 1 : 0); }

    // Work: the bytes the state may still allocate while a run's guard counts them. Growth
    // spends it (freed bytes are not given back), a new string kNewStringBytes more (made in one
    // VM instruction from a number written as text, hashed, collected later), and a full
    // collection Lua ran to make room after a refusal the bytes in use when it asks again
    // (what the collector walked).
    // Growth of a large block (more than kLargeBlock) past it is refused at once, whatever the
    // limit, and counted in WorkRefusals(); a small one is let through and spends what is
    // left. kNoLimit: nothing is counted.
    static constexpr size_t kNewStringBytes = 512;
    size_t Allowance() const { return allowance_; }
    void SetAllowance(size_t bytes) { allowance_ = bytes; }
    long long WorkRefusals() const { return work_refusals_; }

    // The largest string the state may make, and the largest other block (a table's part, a
    // buffer): what one VM instruction compares, copies or rehashes stays within them. A larger
    // one is refused at once and counted in Refusals(). kNoLimit: any.
    size_t StringBound() const { return string_bound_; }
    size_t BlockBound() const { return block_bound_; }
    void SetBounds(size_t string_bytes, size_t block_bytes) {
        string_bound_ = string_bytes;
        block_bound_ = block_bytes;
    }

    // Bytes of the blocks in use larger than kLargeBlock: a long string compared, or looked up
    // among keys alike in what Lua hashes of them, costs one VM instruction in proportion.
    static constexpr size_t kLargeBlock = 64 * 1024;
    size_t LargeBytes() const { return large_bytes_; }
    // The second largest of the strings in use larger than kLargeBlock (0 with fewer than two):
    // what one comparison of two strings (`==`, `<`) may read at most, in one VM instruction.
    size_t SecondLongestString() const;
    // Told whenever such a string is made (inside the allocation: it must not raise or
    // allocate); null: no one.
    using Listener = void (*)(void* user);
    void SetLongStringListener(Listener listener, void* user) {
        long_string_listener_ = listener;
        long_string_user_ = user;
    }
    Listener LongStringListener() const { return long_string_listener_; }
    void* LongStringUser() const { return long_string_user_; }

    // The pool of a state made by State::Create with a pool; null for other states.
    static BlockPool* Of(lua_State* L);
    // Makes the pool known as the state's (before anything runs on it).
    static void Register(lua_State* L, BlockPool* pool);

private:
    static size_t Class(size_t size) { return (size + kGranule - 1) / kGranule; }
    void* Take(size_t cls);
    void Give(void* block, size_t cls);

    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* free_[kLargestPooled / kGranule + 1] = {};
    std::vector<void*> chunks_;
    char* cursor_ = nullptr;
    size_t left_ = 0;
    size_t chunk_bytes_ = 0;
    size_t in_use_ = 0;
    size_t limit_ = kNoLimit;
    long long refusals_ = 0;
    size_t allowance_ = kNoLimit;
    long long work_refusals_ = 0;
    size_t large_bytes_ = 0;
    // The strings in use larger than kLargeBlock, and their sizes (strings are never resized).
    std::unordered_map<const void*, size_t> large_strings_;
    std::multiset<size_t> large_string_sizes_;
    Listener long_string_listener_ = nullptr;
    void* long_string_user_ = nullptr;
    size_t string_bound_ = kNoLimit;
    size_t block_bound_ = kNoLimit;
    // The last refused request, until Lua asks for it again (after collecting) or asks for
    // something else; pending_ when it was refused for the limit.
    bool refused_ = false;
    bool pending_ = false;
    const void* refused_block_ = nullptr;
    size_t refused_size_ = 0;
};

// A lua_Alloc over a BlockPool passed as the user data (BlockPool::Allocate).
void* PoolAlloc(void* pool, void* block, size_t oldSize, size_t newSize);

}  // namespace luaplus
