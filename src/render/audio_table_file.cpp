/*
 * Runs a Lua data file in a fresh state of its own and hands each table in one global array to a
 * visitor as a record of typed fields. ReadTableFile loads the bytes, opens a few libraries, runs
 * the chunk under an instruction budget, then walks the array with raw reads and closes the state.
 * A record reads straight from the Lua stack, so it is good only inside the visitor call it was
 * passed to.
 */
#include "render/audio_table_file.h"

#include "core/log.h"
#include "core/vfs.h"

#include <lua5.2/lua.hpp>

#include <cmath>
#include <cstdint>

namespace audio {
namespace {

// Data files run with an instruction budget so that a broken file cannot stall start-up.
constexpr int kHookInterval = 10000;
constexpr int kMaxHookCalls = 10000; // 100 million instructions

struct RunBudget {
    int calls = 0;
};

void BudgetHook(lua_State* L, lua_Debug*)
{
    RunBudget* budget = nullptr;
    // The budget travels as the allocator's user data, which lua_newstate was given and Alloc
    // ignores.
    lua_getallocf(L, reinterpret_cast<void**>(&budget));
    // The 10001st call raises, which lua_pcall in ReadTableFile turns into a failed load; the
    // count is not reset, so later calls raise too.
    if (budget && ++budget->calls > kMaxHookCalls)
        luaL_error(L, "script ran too long");
}

void* Alloc(void*, void* block, size_t, size_t size)
{
    // Lua's allocator contract: size 0 frees, a null block asks for new memory, and a failed
    // realloc returns null with the old block intact.
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

int Print(lua_State* L)
{
    std::string text;
    int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        int t = lua_type(L, i);
        if (t == LUA_TSTRING || t == LUA_TNUMBER) {
            size_t len = 0;
            // lua_tolstring turns a number into a string in place, so it works on a copy of the
            // argument.
            lua_pushvalue(L, i);
            const char* s = lua_tolstring(L, -1, &len);
            text.append(s, len);
            lua_pop(L, 1);
        }
    }
    if (!text.empty())
        VT_LOG(MSG_SCRIPT, text);
    return 0;
}

class StackRecord : public TableRecord {
public:
    // `index` must be absolute: RawField pushes before it reads, which would shift a negative one.
    StackRecord(lua_State* L, int index) : L_(L), index_(index) {}

    std::string GetString(const char* key, const std::string& def) const override
    {
        RawField(key);
        std::string out = def;
        if (lua_type(L_, -1) == LUA_TSTRING) {
            size_t len = 0;
            const char* s = lua_tolstring(L_, -1, &len);
            out.assign(s, len);
        }
        lua_pop(L_, 1);
        return out;
    }

    float GetFloat(const char* key, float def) const override
    {
        RawField(key);
        float out = lua_type(L_, -1) == LUA_TNUMBER ? float(lua_tonumber(L_, -1)) : def;
        lua_pop(L_, 1);
        return out;
    }

    int GetInt(const char* key, int def) const override
    {
        RawField(key);
        int out = def;
        if (lua_type(L_, -1) == LUA_TNUMBER) {
            // Cuts toward zero, so 2.9 gives 2; 3e9 and NaN fail the range test and give `def`,
            // since casting them would be undefined.
            double v = std::trunc(lua_tonumber(L_, -1));
            if (v >= double(INT32_MIN) && v <= double(INT32_MAX))
                out = int(v);
        }
        lua_pop(L_, 1);
        return out;
    }

private:
    // Raw reads: a metatable of the data cannot run code (or raise) outside a protected call.
    void RawField(const char* key) const
    {
        lua_pushstring(L_, key);
        lua_rawget(L_, index_);
    }

    lua_State* L_;
    int index_;
};

} // namespace

bool ReadTableFile(const std::string& path, const char* global,
                   const std::function<void(const TableRecord&)>& visit)
{
    vfs::FileData record;
    if (!vfs::FileSystem::GetInstance().LoadFile(path, record)) {
        VT_LOG(MSG_SCRIPT, "Unable to load script file " << path);
        return false;
    }
    RunBudget budget;
    lua_State* L = lua_newstate(Alloc, &budget);
    if (!L) {
        VT_LOG(MSG_ERROR, "Unable to create a Lua state for " << path);
        return false;
    }
    luaL_requiref(L, "_G", luaopen_base, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    // luaL_requiref leaves each library on the stack.
    lua_settop(L, 0);
    for (const char* name : {"print", "LOG", "_ALERT"}) {
        lua_pushcfunction(L, Print);
        lua_setglobal(L, name);
    }
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, kHookInterval);

    // Text only: precompiled chunks are not checked by Lua and could break the state.
    bool ok = luaL_loadbufferx(L, reinterpret_cast<const char*>(record.data),
                               size_t(record.size), "=?", "t") == LUA_OK &&
              lua_pcall(L, 0, 0, 0) == LUA_OK;
    if (!ok) {
        const char* why = lua_tostring(L, -1);
        if (why)
            VT_LOG(MSG_SCRIPT, why);
        VT_LOG(MSG_SCRIPT, "Unable to parse script file " << record.name);
        lua_close(L);
        return false;
    }
    VT_LOG(MSG_INIT, "LUA Script loaded from " << record.name);
    lua_sethook(L, nullptr, 0, 0);

    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushstring(L, global);
    lua_rawget(L, -2);
    // A missing global, or one that is no table, gives no visits, yet the call still returns true.
    if (lua_istable(L, -1)) {
        int table = lua_gettop(L);
        size_t n = lua_rawlen(L, table);
        for (size_t i = 1; i <= n; ++i) {
            lua_rawgeti(L, table, int(i));
            if (lua_istable(L, -1)) {
                StackRecord element(L, lua_gettop(L));
                visit(element);
            }
            // Drops the element, so the next one lands at the same index.
            lua_settop(L, table);
        }
    }
    lua_close(L);
    return true;
}

} // namespace audio
