#include "platform/luaplus/block_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace luaplus {

namespace {
constexpr size_t kFirstChunk = 16 * 1024;
constexpr size_t kLargestChunk = 256 * 1024;
}  // namespace

BlockPool::~BlockPool() {
    for (void* chunk : chunks_) std::free(chunk);
}

void* BlockPool::Take(size_t cls) {
    if (FreeBlock* b = free_[cls]) {
        free_[cls] = b->next;
        return b;
    }
    const size_t bytes = cls * kGranule;
    if (left_ < bytes) {
        // The rest of the current chunk is lost to the free lists' granule: at most 511 bytes.
        const size_t size =
            std::min(kLargestChunk, kFirstChunk << std::min<size_t>(chunks_.size(), 4));
        char* chunk = static_cast<char*>(std::malloc(size));
        if (!chunk) return nullptr;
        chunks_.push_back(chunk);
        chunk_bytes_ += size;
        cursor_ = chunk;
        left_ = size;
    }
    void* block = cursor_;
    cursor_ += bytes;
    left_ -= bytes;
    return block;
}

void BlockPool::Give(void* block, size_t cls) {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = free_[cls];
    free_[cls] = b;
}

void* BlockPool::Resize(void* block, size_t oldSize, size_t newSize) {
    if (!block) oldSize = 0;  // Lua passes the object's type then, not a size
    const bool wasSmall = block && oldSize <= kLargestPooled;
    if (newSize == 0) {
        if (wasSmall)
            Give(block, Class(oldSize));
        else
            std::free(block);
        return nullptr;
    }
    if (newSize > kLargestPooled) {
        if (!block || !wasSmall) return std::realloc(block, newSize);
        void* grown = std::malloc(newSize);
        if (!grown) return nullptr;
        std::memcpy(grown, block, oldSize);
        Give(block, Class(oldSize));
        return grown;
    }
    const size_t cls = Class(newSize);
    if (wasSmall && Class(oldSize) == cls) return block;
    void* moved = Take(cls);
    if (!moved) return nullptr;
    if (block) {
        std::memcpy(moved, block, std::min(oldSize, newSize));
        if (wasSmall)
            Give(block, Class(oldSize));
        else
            std::free(block);
    }
    return moved;
}

void* BlockPool::Allocate(void* block, size_t oldSize, size_t newSize) {
    const size_t old = block ? oldSize : 0;
    if (newSize > old) {
        const bool again = refused_ && refused_block_ == block && refused_size_ == newSize;
        const bool retry = pending_ && again;
        const bool counted = again && !pending_;  // refused for work already: counted then
        if (pending_ && !retry) ++refusals_;      // refused for good: Lua did not ask again
        refused_ = pending_ = false;
        if (again && allowance_ != kNoLimit)  // Lua collected everything before asking again
            allowance_ -= std::min(allowance_, in_use_);
        // A block past the largest one is refused for good, whatever the memory left. Lua
        // passes a new object's type for its old size.
        const bool string = !block && oldSize == LUA_TSTRING;
        if (newSize > (string ? string_bound_ : block_bound_)) {
            ++refusals_;
            return nullptr;
        }
        const size_t grow = newSize - old;
        if (limit_ != kNoLimit && (in_use_ > limit_ || grow > limit_ - in_use_)) {
            if (retry) {
                ++refusals_;
            } else {
                pending_ = refused_ = true;
                refused_block_ = block;
                refused_size_ = newSize;
            }
            return nullptr;
        }
        // A small block past the work left is let through (the run stops at its next check,
        // with its own message); a large one would copy or fill it first.
        if (grow > allowance_ && grow > kLargeBlock) {
            if (!counted) ++work_refusals_;
            refused_ = true;
            refused_block_ = block;
            refused_size_ = newSize;
            return nullptr;
        }
    }
    void* result = Resize(block, oldSize, newSize);
    if (result || newSize == 0) {
        in_use_ = in_use_ - old + newSize;
        if (old > kLargeBlock) {
            large_bytes_ -= old;
            const auto string = large_strings_.find(block);
            if (string != large_strings_.end()) {
                large_string_sizes_.erase(large_string_sizes_.find(string->second));
                large_strings_.erase(string);
            }
        }
        if (newSize > kLargeBlock) {
            large_bytes_ += newSize;
            if (!block && oldSize == LUA_TSTRING) {
                large_strings_.emplace(result, newSize);
                large_string_sizes_.insert(newSize);
                if (long_string_listener_) long_string_listener_(long_string_user_);
            }
        }
        if (newSize > old && allowance_ != kNoLimit) {
            // Lua passes a new object's type for its old size.
            const size_t work =
                newSize - old + (!block && oldSize == LUA_TSTRING ? kNewStringBytes : 0);
            allowance_ -= std::min(allowance_, work);
        }
    }
    return result;
}

size_t BlockPool::SecondLongestString() const {
    if (large_string_sizes_.size() < 2) return 0;
    return *std::next(large_string_sizes_.rbegin());
}

namespace {
const char kPoolKey = 0;  // registry key of a state's pool
}  // namespace

BlockPool* BlockPool::Of(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kPoolKey);
    auto* pool = static_cast<BlockPool*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return pool;
}

void BlockPool::Register(lua_State* L, BlockPool* pool) {
    lua_pushlightuserdata(L, pool);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kPoolKey);
}

void* PoolAlloc(void* pool, void* block, size_t oldSize, size_t newSize) {
    return static_cast<BlockPool*>(pool)->Allocate(block, oldSize, newSize);
}

}  // namespace luaplus
