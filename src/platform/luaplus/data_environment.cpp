#include "platform/luaplus/data_environment.h"

#include <algorithm>
#include <cstring>

#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/error_hook.h"
#include "platform/luaplus/lazy_globals.h"
#include "platform/luaplus/lua_libs.h"
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/run_guard.h"
#include "platform/luaplus/run_prices.h"

#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>

// Note for every lua_CFunction here: a Lua error unwinds with longjmp, so no C++ object with a
// destructor may be alive where one can be raised.

namespace luaplus {
namespace detail {
namespace {

int (*g_runner)(lua_State* L, int nargs, const char* name) = nullptr;

}  // namespace

void SetDataCallRunner(int (*runner)(lua_State* L, int nargs, const char* name)) {
    g_runner = runner;
}

// Named: the library builds its files together, where anonymous namespaces would meet.
namespace env {

// Registry keys of a full state's environment, each made once with it.
const char kProxyKey = 0;        // the scripts' globals: always empty
const char kFrozenKey = 0;       // the list's values
const char kOwnKey = 0;          // what data assigned
const char kBackingKey = 0;      // protected table (the proxy, a library's) -> what it shows
const char kLibNameKey = 0;      // a library's protected table -> its name
const char kGateKey = 0;         // a binding's function object -> true, or its name when refused
const char kGateListKey = 0;     // the list the gate was made from
const char kViewsKey = 0;        // data's function or table -> what typed commands get for it
const char kRealGlobalsKey = 0;  // the state's globals while the environment stands in
const char kStringIndexKey = 0;  // the string metatable's __index meanwhile
const char kEnteredKey = 0;

void Push(lua_State* L, const char& key) { lua_rawgetp(L, LUA_REGISTRYINDEX, &key); }

void Store(lua_State* L, const char& key) { lua_rawsetp(L, LUA_REGISTRYINDEX, &key); }

bool Made(lua_State* L) {
    Push(L, kProxyKey);
    const bool made = lua_istable(L, -1);
    lua_pop(L, 1);
    return made;
}

bool IsString(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }

std::string_view StringAt(lua_State* L, int index) {
    size_t len = 0;
    const char* s = lua_tolstring(L, index, &len);
    return std::string_view(s, len);
}

[[noreturn]] void Refuse(lua_State* L, const char* format, const char* name) {
    lua_pushfstring(L, format, name);
    RefuseRun(L, lua_tostring(L, -1));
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
    if (Listed(L, 2)) Refuse(L, "replacing %s is not available to data files", lua_tostring(L, 2));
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
        if (!lua_isnil(L, -1)) Refuse(L, "%s is not available to data files", lua_tostring(L, 2));
    }
    lua_pushnil(L);
    return 1;
}

// __newindex of a library's protected table (table, key, value).
int LibraryNewIndex(lua_State* L) {
    lua_pushfstring(L, "%s.%s", lua_tostring(L, lua_upvalueindex(1)),
                    IsString(L, 2) ? lua_tostring(L, 2) : "?");
    Refuse(L, "replacing %s is not available to data files", lua_tostring(L, -1));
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

// Pushes a metatable for a protected table showing `backing` (at its index), assignments
// refused by `newindex` (at its index), walked by data's next (at `next`).
void PushProtectedMeta(lua_State* L, int backing, int newindex, int next) {
    lua_createtable(L, 0, 4);
    lua_pushvalue(L, backing);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, newindex);
    lua_setfield(L, -2, "__newindex");
    lua_pushvalue(L, next);
    lua_pushcclosure(L, ProtectedPairs, 1);
    lua_setfield(L, -2, "__pairs");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
}

int TypedIndex(lua_State* L);

// Makes the environment (protected; the state's globals are its own now).
int MakeEnvironment(lua_State* L) {
    if (!OpenAllGroups(L)) lua_error(L);
    const AllowList& list = StateAllowList(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    const int real = lua_gettop(L);
    lua_newtable(L);
    const int frozen = real + 1;
    lua_newtable(L);
    const int own = real + 2;
    lua_newtable(L);
    const int proxy = real + 3;
    lua_newtable(L);
    const int backing = real + 4;
    lua_newtable(L);
    const int names = real + 5;
    // Data's rawset, rawget and next see through the protected tables.
    lua_getfield(L, real, "next");
    lua_pushcclosure(L, DataNext, 1);
    const int next = real + 6;

    for (const LibraryName& lib : LibraryNames()) {
        if (lib.closedToData) continue;
        lua_pushlstring(L, lib.name.data(), lib.name.size());
        lua_rawget(L, real);
        const int value = lua_gettop(L);
        if (lua_istable(L, value)) {
            // The library's functions on the list, the others refusing: a copy of its own.
            lua_newtable(L);
            const int copy = value + 1;
            lua_pushnil(L);
            while (lua_next(L, value)) {
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_rawset(L, copy);
            }
            RestrictLibraryToList(L, copy, std::string(lib.name).c_str(), list);
            lua_newtable(L);  // what data gets: empty, read through to the copy
            const int shown = copy + 1;
            lua_pushvalue(L, shown);
            lua_pushvalue(L, copy);
            lua_rawset(L, backing);
            lua_pushvalue(L, shown);
            lua_pushlstring(L, lib.name.data(), lib.name.size());
            lua_rawset(L, names);
            lua_pushlstring(L, lib.name.data(), lib.name.size());
            lua_pushcclosure(L, LibraryNewIndex, 1);
            PushProtectedMeta(L, copy, lua_gettop(L), next);
            lua_setmetatable(L, shown);
            lua_settop(L, shown);
            lua_pushlstring(L, lib.name.data(), lib.name.size());
            lua_pushvalue(L, shown);
            lua_rawset(L, frozen);
        } else if (lua_isfunction(L, value) || IsString(L, value)) {
            const std::string name(lib.name);
            if (IsString(L, value) || list.HasLibrary(name))
                lua_pushvalue(L, value);  // _VERSION; a base function of the list
            else
                PushForbidden(L, name.c_str());
            lua_setfield(L, frozen, name.c_str());
        }
        lua_settop(L, next);
    }
    // The names the state's maker gave (print, LOG, _ALERT, dofile), when on the list.
    for (size_t i = 0; i < list.library_count; ++i) {
        const char* name = list.library[i].name;
        if (std::strchr(name, '.')) continue;
        lua_getfield(L, frozen, name);
        const bool held = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (held) continue;
        lua_getfield(L, real, name);
        if (lua_iscfunction(L, -1))
            lua_setfield(L, frozen, name);
        else
            lua_pop(L, 1);
    }
    Override(L, frozen, "rawset", DataRawset);
    Override(L, frozen, "rawget", DataRawget);
    lua_pushvalue(L, next);
    lua_setfield(L, frozen, "next");
    lua_pushvalue(L, proxy);
    lua_setfield(L, frozen, "_G");

    // The proxy reads the list's values, then what data assigned.
    lua_pushvalue(L, proxy);
    lua_pushvalue(L, own);
    lua_rawset(L, backing);
    lua_pushcfunction(L, ProxyNewIndex);
    PushProtectedMeta(L, frozen, lua_gettop(L), next);
    lua_setmetatable(L, proxy);
    lua_pop(L, 1);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, FrozenIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, frozen);

    lua_pushvalue(L, frozen);
    Store(L, kFrozenKey);
    lua_pushvalue(L, own);
    Store(L, kOwnKey);
    lua_pushvalue(L, backing);
    Store(L, kBackingKey);
    lua_pushvalue(L, names);
    Store(L, kLibNameKey);
    lua_newtable(L);
    Store(L, kGateKey);
    lua_newtable(L);  // weak keys: what data drops goes
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    Store(L, kViewsKey);
    lua_pushvalue(L, proxy);
    Store(L, kProxyKey);  // last: the environment is made

    // Typed commands reach what data defined through the state's globals.
    if (!lua_getmetatable(L, real)) {
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, TypedIndex);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, real);
    }
    return 0;
}

// ---- what typed commands get of data's --------------------------------------------------------

void PushView(lua_State* L, int index, int name);

// A function of data's, called by a typed command (upvalue 1: it, 2: its name).
int CallAsData(lua_State* L) {
    const int nargs = lua_gettop(L);
    if (!g_runner)
        return luaL_error(L, "%s is data's: it runs only as data",
                          lua_tostring(L, lua_upvalueindex(2)));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    const int results = g_runner(L, nargs, lua_tostring(L, lua_upvalueindex(2)));
    if (results <= 0) return 0;
    // What it returns is data's too.
    const int first = lua_gettop(L) - results + 1;
    for (int i = first; i <= lua_gettop(L); ++i) {
        PushView(L, i, lua_upvalueindex(2));
        lua_replace(L, i);
    }
    return results;
}

// A view of a table of data's (upvalue 1: the table, 2: its name): reads give views.
int ViewIndex(lua_State* L) {
    lua_settop(L, 2);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    const int value = lua_gettop(L);
    if (IsString(L, 2))
        lua_pushfstring(L, "%s.%s", lua_tostring(L, lua_upvalueindex(2)), lua_tostring(L, 2));
    else
        lua_pushvalue(L, lua_upvalueindex(2));
    PushView(L, value, value + 1);
    return 1;
}

int ViewNewIndex(lua_State* L) {
    lua_settop(L, 3);
    lua_rawset(L, lua_upvalueindex(1));
    return 0;
}

// Pushes what typed commands get for the value at `index` of data's, named by the string at
// `name`: a function runs as data, a table is a view, a coroutine is nothing.
void PushView(lua_State* L, int index, int name) {
    index = lua_absindex(L, index);
    name = lua_absindex(L, name);
    const int type = lua_type(L, index);
    if (type == LUA_TTHREAD) {
        lua_pushnil(L);
        return;
    }
    if (type != LUA_TFUNCTION && type != LUA_TTABLE) {
        lua_pushvalue(L, index);
        return;
    }
    Push(L, kViewsKey);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    if (type == LUA_TFUNCTION) {
        lua_pushvalue(L, index);
        lua_pushvalue(L, name);
        lua_pushcclosure(L, CallAsData, 2);
    } else {
        lua_newtable(L);
        lua_createtable(L, 0, 2);
        lua_pushvalue(L, index);
        lua_pushvalue(L, name);
        lua_pushcclosure(L, ViewIndex, 2);
        lua_setfield(L, -2, "__index");
        lua_pushvalue(L, index);
        lua_pushcclosure(L, ViewNewIndex, 1);
        lua_setfield(L, -2, "__newindex");
        lua_setmetatable(L, -2);
    }
    lua_pushvalue(L, index);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

// __index of the state's globals (globals, key): what data defined, as typed commands get it.
int TypedIndex(lua_State* L) {
    lua_settop(L, 2);
    Push(L, kOwnKey);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    PushView(L, -1, 2);
    return 1;
}

// ---- the call gate -----------------------------------------------------------------------------

using luabind::detail::class_rep;
using luabind::detail::function_object;

// The function object of the luabind function at `index`, or null for any other value.
const function_object* FunctionObjectAt(lua_State* L, int index) {
    if (!lua_iscfunction(L, index) || !luabind::detail::is_luabind_function(L, index))
        return nullptr;
    if (!lua_getupvalue(L, index, 1)) return nullptr;
    const void* impl = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return impl ? *static_cast<function_object* const*>(impl) : nullptr;
}

// Where the walk of the bindings notes what it finds: the gate (a function object -> true when
// allowed, else its name; an allowed one stays allowed) or a list of names (name -> true).
struct Notes {
    int into;
    bool by_name;
};

// Notes the function at `index` under `name` (a string on the stack at `name_index`).
void Note(lua_State* L, const Notes& notes, int index, int name_index, bool allowed) {
    const int into = notes.into;
    const function_object* fo = FunctionObjectAt(L, index);
    if (!fo) return;
    if (notes.by_name) {
        lua_pushvalue(L, name_index);
        lua_pushboolean(L, 1);
        lua_rawset(L, into);
        return;
    }
    lua_rawgetp(L, into, fo);
    const bool known = !lua_isnil(L, -1);
    const bool was_allowed = lua_toboolean(L, -1) && !IsString(L, -1);
    lua_pop(L, 1);
    if (was_allowed || (known && !allowed)) return;
    if (allowed)
        lua_pushboolean(L, 1);
    else
        lua_pushvalue(L, name_index);
    lua_rawsetp(L, into, fo);
}

// Notes the entries of the table on top (a class's methods and properties) as "<class>:<name>".
void NoteClassTable(lua_State* L, const Notes& into, const char* cls, bool class_listed) {
    const int table = lua_gettop(L);
    if (!lua_istable(L, table)) return;
    const AllowList& list = StateAllowList(L);
    lua_pushnil(L);
    while (lua_next(L, table)) {
        const int value = lua_gettop(L);
        if (IsString(L, value - 1)) {
            const char* member = lua_tostring(L, value - 1);
            lua_pushfstring(L, "%s:%s", cls, member);
            const int name = lua_gettop(L);
            // Operators and the like come with any class; making one, with a class listed.
            const bool special = std::strncmp(member, "__", 2) == 0;
            const bool allowed = list.HasBinding(StringAt(L, name)) ||
                                 (special && (class_listed || std::strcmp(member, "__init") != 0));
            if (lua_tocfunction(L, value) == &luabind::detail::property_tag) {
                for (int up = 1; up <= 2; ++up) {
                    if (!lua_getupvalue(L, value, up)) break;
                    Note(L, into, lua_gettop(L), name, allowed);
                    lua_pop(L, 1);
                }
            } else {
                Note(L, into, value, name, allowed);
            }
        }
        lua_settop(L, value - 1);
    }
}

void NoteClass(lua_State* L, const Notes& into, const class_rep* crep, const char* cls, bool listed,
               int depth) {
    if (!crep || depth > 32) return;
    crep->get_table(L);
    NoteClassTable(L, into, cls, listed);
    lua_pop(L, 1);
    crep->get_default_table(L);
    NoteClassTable(L, into, cls, listed);
    lua_pop(L, 1);
    for (const class_rep* base : crep->bases()) NoteClass(L, into, base, cls, listed, depth + 1);
}

// Notes every binding of the state (protected).
void NoteBindings(lua_State* L, const Notes& into) {
    const AllowList& list = StateAllowList(L);
    PushRealGlobals(L);
    const int globals = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, globals)) {
        if (IsString(L, -2))
            Note(L, into, lua_gettop(L), lua_gettop(L) - 1, list.HasBinding(StringAt(L, -2)));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    const auto* registry = luabind::detail::class_registry::get_registry(L);
    if (!registry) return;
    for (const auto& entry : registry->get_classes()) {
        const class_rep* crep = entry.second;
        if (!crep || !crep->name()) continue;
        NoteClass(L, into, crep, crep->name(), list.HasBinding(crep->name()), 0);
    }
}

int BuildGate(lua_State* L) {
    lua_newtable(L);
    NoteBindings(L, Notes{lua_gettop(L), false});
    Store(L, kGateKey);
    lua_pushlightuserdata(L, const_cast<AllowList*>(&StateAllowList(L)));
    Store(L, kGateListKey);
    return 0;
}

// Whether the gate was made from the list the state has now (tests change the default list).
bool GateCurrent(lua_State* L) {
    Push(L, kGateListKey);
    const bool current = lua_touserdata(L, -1) == &StateAllowList(L);
    lua_pop(L, 1);
    return current;
}

int ListBindingsProtected(lua_State* L) {
    lua_newtable(L);
    NoteBindings(L, Notes{lua_gettop(L), true});
    // Also the classes themselves.
    const auto* registry = luabind::detail::class_registry::get_registry(L);
    if (registry)
        for (const auto& entry : registry->get_classes())
            if (entry.second && entry.second->name()) {
                lua_pushstring(L, entry.second->name());
                lua_pushboolean(L, 1);
                lua_rawset(L, -3);
            }
    return 1;
}

}  // namespace env

void GateDataCall(lua_State* L, lua_Debug* ar) {
    if (!lua_getinfo(L, "f", ar)) return;
    const luabind::detail::function_object* fo = env::FunctionObjectAt(L, lua_gettop(L));
    lua_pop(L, 1);
    if (!fo) return;  // Lua code, a library function, the engine's own plumbing
    env::Push(L, env::kGateKey);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;  // not a full state's data run
    }
    lua_rawgetp(L, -1, fo);
    if (lua_isnil(L, -1) || !env::GateCurrent(L)) {
        // Bound after the gate was last made: make it again, once for each new function.
        lua_pop(L, 2);
        lua_pushcfunction(L, env::BuildGate);
        lua_call(L, 0, 0);
        env::Push(L, env::kGateKey);
        lua_rawgetp(L, -1, fo);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_pushstring(L, fo->name.c_str());
            lua_pushvalue(L, -1);
            lua_rawsetp(L, -3, fo);
        }
    }
    if (env::IsString(L, -1))
        env::Refuse(L, "%s is not available to data files", lua_tostring(L, -1));
    lua_pop(L, 2);
    // Every call into the engine looks at the budget, the clock and the interrupt.
    ChargeRun(L, kEngineCallUnits);
}

std::vector<std::string> ListBindings(lua_State* L) {
    std::vector<std::string> names;
    lua_pushcfunction(L, env::ListBindingsProtected);
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
        lua_pop(L, 1);
        return names;
    }
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        if (env::IsString(L, -2)) names.emplace_back(env::StringAt(L, -2));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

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
    if (IsDataState(L) || InDataEnvironment(L)) return DataEnvironment::kAlready;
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
