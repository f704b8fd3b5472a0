// The most memory a Lua state held while watched, counted on top of the state's own allocator.
#pragma once

#include <algorithm>
#include <cstddef>

#include <lua.hpp>

namespace vt_test {

struct LuaPeak {
    lua_Alloc inner = nullptr;
    void* inner_data = nullptr;
    long long used = 0;
    long long most = 0;

    static void* Alloc(void* user, void* block, size_t old_size, size_t new_size) {
        auto* peak = static_cast<LuaPeak*>(user);
        void* result = peak->inner(peak->inner_data, block, old_size, new_size);
        if (result || new_size == 0) {
            peak->used += (long long)new_size - (long long)(block ? old_size : 0);
            peak->most = std::max(peak->most, peak->used);
        }
        return result;
    }
    // Counts from what the state holds now.
    void Watch(lua_State* L) {
        inner = lua_getallocf(L, &inner_data);
        used = (long long)lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
        most = used;
        lua_setallocf(L, &LuaPeak::Alloc, this);
    }
    // The state's own allocator back.
    void Stop(lua_State* L) const { lua_setallocf(L, inner, inner_data); }
};

}  // namespace vt_test
