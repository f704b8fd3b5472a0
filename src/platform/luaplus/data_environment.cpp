#include "platform/luaplus/data_environment.h"

#include <cstring>
#include <string>

#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/environment_keys.h"
#include "platform/luaplus/error_hook.h"
#include "platform/luaplus/lazy_globals.h"
#include "platform/luaplus/lua_libs.h"
#include "platform/luaplus/run_guard.h"
#include "platform/luaplus/typed_views.h"

namespace luaplus {
namespace detail {
namespace env {

bool Made(lua_State* L) {
    Push(L, kMadeKey);
    const bool made = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return made;
}

// ---- the scripts' globals ----------------------------------------------------------------------

// Whether assigning `name` (at `index`) would replace a name of the list.
bool Listed(lua_State* L, int index) {
    if (!IsString(L, index)) return false;
    const std::string_view name = StringAt(L, index);
    const AllowList& list = StateAllowList(L);
    if (list.HasBinding(name) || list.HasLibrary(name)) return true;
    Push(L, kFrozenKey);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    const bool held = !lua_isnil(L, -1);
    lua_pop(L, 2);
    return held;
}

// Assigns key 2 = value 3 in data's own table, refusing a name of the list.
int AssignOwn(lua_State* L) {
    if (Listed(L, 2)) {
        lua_pushfstring(L, "replacing %s", lua_tostring(L, 2));
        RefuseUnavailable(L, lua_tostring(L, -1));
    }
    Push(L, kOwnKey);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, -3);
    return 0;
}

// __newindex of the proxy (proxy, key, value).
int ProxyNewIndex(lua_State* L) {
    lua_settop(L, 3);
    return AssignOwn(L);
}

// Pushes what the list or data's own hold for key 2 (nil when neither), without refusing.
void PushHeld(lua_State* L) {
    Push(L, kFrozenKey);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (!lua_isnil(L, -1)) return;
    lua_pop(L, 1);
    Push(L, kOwnKey);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

// __index of the list's values (frozen, key): reached for what the list does not hold yet.
int FrozenIndex(lua_State* L) {
    lua_settop(L, 2);
    const bool name = IsString(L, 2);
    if (name && StateAllowList(L).HasBinding(StringAt(L, 2))) {
        // A binding of the list: the state's, taken once. Only what the engine binds (a C
        // function or an object of a bound class) is taken, never a script's function.
        PushRealGlobals(L);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (lua_iscfunction(L, -1) || lua_type(L, -1) == LUA_TUSERDATA) {
            lua_pushvalue(L, 2);
            lua_pushvalue(L, -2);
            lua_rawset(L, 1);
            return 1;
        }
        lua_settop(L, 2);
    }
    Push(L, kOwnKey);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) return 1;
    lua_settop(L, 2);
    // The libraries data has not read as nil; any other global of the state is refused.
    if (name && !IsLibraryName(StringAt(L, 2))) {
        PushRealGlobals(L);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) RefuseUnavailable(L, lua_tostring(L, 2));
    }
    lua_pushnil(L);
    return 1;
}

// __newindex of a library's protected table (upvalue 1: its name) (table, key, value).
int LibraryNewIndex(lua_State* L) {
    lua_pushfstring(L, "%s.%s", lua_tostring(L, lua_upvalueindex(1)),
                    IsString(L, 2) ? lua_tostring(L, 2) : "?");
    lua_pushfstring(L, "replacing %s", lua_tostring(L, -1));
    RefuseUnavailable(L, lua_tostring(L, -1));
}

// Pushes what the protected table at `index` shows (its backing), or nothing and false.
bool PushBacking(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) return false;
    Push(L, kBackingKey);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (lua_istable(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

// Data's rawset (upvalue 1: the original): a protected table is assigned by the rules above.
int DataRawset(lua_State* L) {
    lua_settop(L, 3);
    Push(L, kProxyKey);
    const bool proxy = lua_rawequal(L, 1, -1) != 0;
    lua_pop(L, 1);
    if (proxy) {
        AssignOwn(L);
        lua_settop(L, 1);
        return 1;
    }
    if (PushBacking(L, 1)) {
        Push(L, kLibNameKey);
        lua_pushvalue(L, 1);
        lua_rawget(L, -2);
        lua_pushcclosure(L, LibraryNewIndex, 1);
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, 3);
        lua_call(L, 3, 0);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 3, 1);
    return 1;
}

// Data's rawget (upvalue 1: the original): a protected table reads what it shows.
int DataRawget(lua_State* L) {
    lua_settop(L, 2);
    Push(L, kProxyKey);
    const bool proxy = lua_rawequal(L, 1, -1) != 0;
    lua_pop(L, 1);
    if (proxy) {
        PushHeld(L);
        return 1;
    }
    if (PushBacking(L, 1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

// Data's next (upvalue 1: the original): a protected table walks what it shows.
int DataNext(lua_State* L) {
    lua_settop(L, 2);
    if (PushBacking(L, 1)) lua_replace(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, LUA_MULTRET);
    return lua_gettop(L);
}

// __pairs of the protected tables (upvalue 1: data's next).
int ProtectedPairs(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

// Replaces the function `name` of the table at `table` by `fn` closed over the original.
void Override(lua_State* L, int table, const char* name, lua_CFunction fn) {
    lua_getfield(L, table, name);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushcclosure(L, fn, 1);
    lua_setfield(L, table, name);
}

// ---- making the environment: each step leaves the stack as it found it -------------------------

// The environment's tables, each kept in the registry from the start.
void MakeTables(lua_State* L) {
    for (const char* key : {&kFrozenKey, &kOwnKey, &kProxyKey, &kBackingKey, &kLibNameKey}) {
        lua_newtable(L);
        Store(L, *key);
    }
    lua_newtable(L);
    Store(L, kGateKey);
    lua_newtable(L);  // weak keys: what data drops goes
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    Store(L, kViewsKey);
}

// Pushes data's next: walks what a protected table shows.
void PushDataNext(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_getfield(L, -1, "next");
    lua_pushcclosure(L, DataNext, 1);
    lua_remove(L, -2);
}

// Makes the table at `shown` read `index` (at its index) and walk `walked` (at its index; data's
// rawget, rawset and next see it), its assignments refused by `newindex` (on top of the stack,
// popped).
void Protect(lua_State* L, int shown, int index, int walked) {
    shown = lua_absindex(L, shown);
    index = lua_absindex(L, index);
    walked = lua_absindex(L, walked);
    const int newindex = lua_gettop(L);
    lua_createtable(L, 0, 4);
    lua_pushvalue(L, index);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, newindex);
    lua_setfield(L, -2, "__newindex");
    PushDataNext(L);
    lua_pushcclosure(L, ProtectedPairs, 1);
    lua_setfield(L, -2, "__pairs");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, shown);
    lua_pop(L, 1);  // newindex
    Push(L, kBackingKey);
    lua_pushvalue(L, shown);
    lua_pushvalue(L, walked);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Puts in the list's values the library table `name` (on top of the stack, popped) as data gets
// it: a read-only view of a copy holding its functions of the list, the others refusing.
void ShowLibrary(lua_State* L, const std::string& name, const AllowList& list) {
    const int value = lua_gettop(L);
    lua_newtable(L);
    const int copy = value + 1;
    lua_pushnil(L);
    while (lua_next(L, value)) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, copy);
    }
    RestrictLibraryToList(L, copy, name.c_str(), list);
    lua_newtable(L);  // what data gets: empty, read through to the copy
    const int shown = copy + 1;
    lua_pushstring(L, name.c_str());
    lua_pushcclosure(L, LibraryNewIndex, 1);
    Protect(L, shown, copy, copy);
    Push(L, kLibNameKey);
    lua_pushvalue(L, shown);
    lua_pushstring(L, name.c_str());
    lua_rawset(L, -3);
    Push(L, kFrozenKey);
    lua_pushvalue(L, shown);
    lua_setfield(L, -2, name.c_str());
    lua_settop(L, value - 1);
}

// The libraries data has, each as ShowLibrary makes it; the base functions one by one.
void ShowLibraries(lua_State* L, const AllowList& list) {
    for (const LibraryName& lib : LibraryNames()) {
        if (lib.closedToData) continue;
        const std::string name(lib.name);
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_getfield(L, -1, name.c_str());
        lua_remove(L, -2);
        if (lua_istable(L, -1)) {
            ShowLibrary(L, name, list);
            continue;
        }
        if (lua_isfunction(L, -1) || IsString(L, -1)) {
            // _VERSION; a base function of the list, the others refusing.
            if (!IsString(L, -1) && !list.HasLibrary(name)) {
                lua_pop(L, 1);
                PushForbidden(L, name.c_str());
            }
            Push(L, kFrozenKey);
            lua_insert(L, -2);
            lua_setfield(L, -2, name.c_str());
        }
        lua_pop(L, 1);
    }
}

// The names the state's maker gave (print, LOG, _ALERT, dofile), when on the list.
void ShowMakersNames(lua_State* L, const AllowList& list) {
    Push(L, kFrozenKey);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    for (size_t i = 0; i < list.library_count; ++i) {
        const char* name = list.library[i].name;
        if (std::strchr(name, '.')) continue;
        lua_getfield(L, -2, name);
        const bool held = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (held) continue;
        lua_getfield(L, -1, name);
        if (lua_iscfunction(L, -1))
            lua_setfield(L, -3, name);
        else
            lua_pop(L, 1);
    }
    lua_pop(L, 2);
}

// Data's rawset, rawget and next see through the protected tables; _G is the proxy.
void SeeThroughProtected(lua_State* L) {
    Push(L, kFrozenKey);
    const int frozen = lua_gettop(L);
    Override(L, frozen, "rawset", DataRawset);
    Override(L, frozen, "rawget", DataRawget);
    PushDataNext(L);
    lua_setfield(L, frozen, "next");
    Push(L, kProxyKey);
    lua_setfield(L, frozen, "_G");
    lua_pop(L, 1);
}

// The proxy reads the list's values, then what data assigned (walked as data's own); the
// list's values take a binding of the list from the state when first read (FrozenIndex).
void ProtectGlobals(lua_State* L) {
    Push(L, kProxyKey);
    Push(L, kFrozenKey);
    Push(L, kOwnKey);
    lua_pushcfunction(L, ProxyNewIndex);
    Protect(L, -4, -3, -2);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, FrozenIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -3);
    lua_pop(L, 3);
}

// Typed commands reach what data defined through the state's globals.
void ReachDataFromTypedCommands(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    if (!lua_getmetatable(L, -1)) {
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, TypedIndex);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
    } else {
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Makes the environment (protected; the state's globals are its own now).
int MakeEnvironment(lua_State* L) {
    if (!OpenAllGroups(L)) lua_error(L);
    const AllowList& list = StateAllowList(L);
    MakeTables(L);
    ShowLibraries(L, list);
    ShowMakersNames(L, list);
    SeeThroughProtected(L);
    ProtectGlobals(L);
    ReachDataFromTypedCommands(L);
    lua_pushboolean(L, 1);
    Store(L, kMadeKey);  // last: the environment is made
    return 0;
}

}  // namespace env

// ---- entering and leaving --------------------------------------------------------------------

namespace env {

int EnterProtected(lua_State* L) {
    if (!Made(L)) MakeEnvironment(L);
    lua_settop(L, 0);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    Store(L, kRealGlobalsKey);
    Push(L, kProxyKey);
    lua_rawseti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    // A string's methods are data's string library.
    lua_pushliteral(L, "");
    if (lua_getmetatable(L, -1)) {
        lua_pushliteral(L, "__index");
        lua_rawget(L, -2);
        Store(L, kStringIndexKey);
        Push(L, kFrozenKey);
        lua_getfield(L, -1, LUA_STRLIBNAME);  // the protected table: the copy behind it
        Push(L, kBackingKey);
        lua_insert(L, -2);
        lua_rawget(L, -2);
        lua_pushliteral(L, "__index");
        lua_insert(L, -2);
        lua_rawset(L, -5);
    }
    lua_pushboolean(L, 1);
    Store(L, kEnteredKey);
    return 0;
}

int LeaveProtected(lua_State* L) {
    Push(L, kRealGlobalsKey);
    lua_rawseti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushliteral(L, "");
    if (lua_getmetatable(L, -1)) {
        lua_pushliteral(L, "__index");
        Push(L, kStringIndexKey);
        lua_rawset(L, -3);
    }
    lua_pushnil(L);
    Store(L, kRealGlobalsKey);
    lua_pushnil(L);
    Store(L, kStringIndexKey);
    lua_pushnil(L);
    Store(L, kEnteredKey);
    return 0;
}

}  // namespace env

DataEnvironment EnterDataEnvironment(lua_State* L) {
    if (!IsLuaplusState(L)) return DataEnvironment::kFailed;
    if (env::RunsAsData(L)) return DataEnvironment::kAlready;
    lua_pushcfunction(L, env::EnterProtected);
    if (lua_pcall(L, 0, 0, 0) == LUA_OK) return DataEnvironment::kEntered;
    ReportError(lua_tostring(L, -1));
    lua_pop(L, 1);
    return DataEnvironment::kFailed;
}

void LeaveDataEnvironment(lua_State* L) {
    if (!InDataEnvironment(L)) return;
    lua_pushcfunction(L, env::LeaveProtected);
    if (lua_pcall(L, 0, 0, 0) == LUA_OK) return;
    ReportError(lua_tostring(L, -1));
    lua_pop(L, 1);
}

bool InDataEnvironment(lua_State* L) {
    env::Push(L, env::kEnteredKey);
    const bool entered = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return entered;
}

void PushRealGlobals(lua_State* L) {
    env::Push(L, env::kRealGlobalsKey);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
}

void PushEngineGlobal(lua_State* L, std::string_view name) {
    PushRealGlobals(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (!lua_isnil(L, -1)) return;
    lua_pop(L, 1);
    env::Push(L, env::kOwnKey);
    if (!lua_istable(L, -1)) return;  // nil: no environment, nothing defined by data
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

}  // namespace detail
}  // namespace luaplus
