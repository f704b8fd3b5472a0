#include "platform/luaplus/lazy_globals.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <luabind/open.hpp>

#include "platform/luaplus/bound_objects.h"
#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/environment_keys.h"
#include "platform/luaplus/lua_libs.h"

// Note for every lua_CFunction here: a Lua error unwinds with longjmp, so no C++ object with a
// destructor may be alive where one can be raised.

namespace luaplus::detail {
namespace {

// ---- groups ------------------------------------------------------------------------------------

// Each group opens into the globals table current while it runs (a scratch table, see
// OpenGroup), exactly as the libraries open into the globals of an eager state.
int OpenLuabind(lua_State* L);

enum Group : int {
    kBase,
    kPackage,
    kCoroutine,
    kTable,
    kIo,
    kOs,
    kString,
    kBit32,
    kMath,
    kDebug,
    kLuabind,
    kGroupCount
};

struct GroupInfo {
    const char* name;    // the library's name in package.loaded
    lua_CFunction open;  // the standard opener
    void (*extras)(lua_State*);
    bool opensEverything;  // reaching it opens all groups: it can observe the others
};

const GroupInfo kGroups[kGroupCount] = {
    {"_G", luaopen_base, OpenBaseExtras, false},
    {LUA_LOADLIBNAME, luaopen_package, nullptr, true},
    {LUA_COLIBNAME, luaopen_coroutine, nullptr, false},
    {LUA_TABLIBNAME, luaopen_table, OpenTableExtras, false},
    {LUA_IOLIBNAME, luaopen_io, OpenIoExtras, false},
    {LUA_OSLIBNAME, luaopen_os, nullptr, false},
    {LUA_STRLIBNAME, luaopen_string, OpenStringExtras, false},
    {LUA_BITLIBNAME, luaopen_bit32, nullptr, false},
    {LUA_MATHLIBNAME, luaopen_math, OpenMathExtras, false},
    {LUA_DBLIBNAME, luaopen_debug, nullptr, true},
    {"luabind", nullptr, nullptr, false},
};

constexpr size_t kMaxNames = 256;

// What a state has opened, and the names its scripts took over before their group opened.
struct LazyState {
    std::bitset<kGroupCount> open;
    std::bitset<kMaxNames> claimed;
    bool everything = false;
    bool dataOnly = false;
    lua_CFunction wrapped[6] = {};  // originals of the base functions wrapped below
};

// Upvalue 1 of every lazy metamethod and wrapper: the state's LazyState userdata.
LazyState* Lazy(lua_State* L) {
    return static_cast<LazyState*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The global names each group defines, found once by opening every group on a scratch state.
struct Name {
    std::string text;
    int group;
};

std::vector<Name> ListNames();

const std::vector<Name>& Names() {
    static const std::vector<Name> names = ListNames();
    return names;
}

// Index of a global name in Names(), or -1.
int FindName(std::string_view name) {
    const std::vector<Name>& names = Names();
    auto it = std::lower_bound(names.begin(), names.end(), name,
                               [](const Name& n, std::string_view v) { return n.text < v; });
    return it != names.end() && it->text == name ? int(it - names.begin()) : -1;
}

int IndexOfKey(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) return -1;
    size_t len = 0;
    const char* s = lua_tolstring(L, index, &len);
    return FindName(std::string_view(s, len));
}

// Registry key of a state's LazyState userdata.
const char kLazyKey = 0;

LazyState* LazyOf(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kLazyKey);
    auto* lazy = static_cast<LazyState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return lazy;
}

void WrapBase(lua_State* L, int table, LazyState* lazy);

// Runs the group's opener with the group index as argument (protected by the caller).
int RunOpener(lua_State* L) {
    const int group = int(lua_tointeger(L, 1));
    const GroupInfo& g = kGroups[group];
    if (group == kLuabind) return OpenLuabind(L);
    luaL_requiref(L, g.name, g.open, 1);
    lua_pop(L, 1);
    if (g.extras) g.extras(L);
    return 0;
}

// ---- data states ---------------------------------------------------------------------------

// Cuts what a data state may not have out of the group just opened into `scratch`: what the
// list does not hold refuses the run that calls it.
void RestrictForData(lua_State* L, int scratch, int group) {
    if (group == kLuabind) {  // bound for native code only: its globals (class, super) stay out
        lua_pushnil(L);
        while (lua_next(L, scratch)) {
            lua_pop(L, 1);
            lua_pushvalue(L, -1);
            lua_pushnil(L);
            lua_rawset(L, scratch);
        }
        return;
    }
    RestrictGlobalsToList(L, scratch, StateAllowList(L));
}

// Groups a data state never opens.
bool ClosedToData(int group) { return group == kPackage || group == kIo || group == kDebug; }

// Opens `group` into a scratch globals table, then copies what it defined into the real
// globals, leaving names the script owns alone. Returns false (error message on the stack)
// when the opener failed.
bool OpenGroup(lua_State* L, LazyState* lazy, int group) {
    if (lazy->open[size_t(group)]) return true;
    lazy->open[size_t(group)] = true;
    if (lazy->dataOnly && ClosedToData(group)) return true;
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);  // real
    const int real = lua_gettop(L);
    lua_newtable(L);  // scratch
    const int scratch = lua_gettop(L);
    lua_pushvalue(L, scratch);
    lua_rawseti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushcfunction(L, RunOpener);
    lua_pushinteger(L, group);
    const int status = lua_pcall(L, 1, 0, 0);
    lua_pushvalue(L, real);
    lua_rawseti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    if (status != LUA_OK) {
        lua_replace(L, real);  // keep the message
        lua_settop(L, real);
        return false;
    }
    if (group == kBase) WrapBase(L, scratch, lazy);
    MeterLibraries(L, scratch);
    if (lazy->dataOnly) RestrictForData(L, scratch, group);
    lua_pushnil(L);
    while (lua_next(L, scratch)) {
        // key at -2, value at -1
        if (lua_type(L, -2) == LUA_TSTRING && std::strcmp(lua_tostring(L, -2), "_G") == 0) {
            lua_pop(L, 1);
            lua_pushvalue(L, real);  // _G is the real globals, not the scratch table
        }
        const int index = IndexOfKey(L, -2);
        bool take = true;
        if (index >= 0 && lazy->claimed[size_t(index)]) take = false;
        if (take) {
            lua_pushvalue(L, -2);
            lua_rawget(L, real);
            take = lua_isnil(L, -1);
            lua_pop(L, 1);
        }
        if (take) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, real);
        } else {
            lua_pop(L, 1);
        }
    }
    if (group == kBase) {  // package.loaded._G names the real globals too
        lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
        lua_pushvalue(L, real);
        lua_setfield(L, -2, "_G");
        lua_pop(L, 1);
    }
    lua_settop(L, real - 1);
    return true;
}

// Opens every group and drops the lazy metatables. Returns false with the message on the stack.
bool OpenEverything(lua_State* L, LazyState* lazy) {
    if (lazy->everything) return true;
    lazy->everything = true;
    for (int g = 0; g < kGroupCount; ++g) {
        if (lazy->dataOnly && g == kLuabind) continue;  // adds no global there: opened on demand
        if (!OpenGroup(L, lazy, g)) return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushnil(L);
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    return true;
}

// Opens what reaching a name of `group` needs; raises on failure (called from Lua).
void OpenForScript(lua_State* L, LazyState* lazy, int group) {
    const bool ok =
        kGroups[group].opensEverything ? OpenEverything(L, lazy) : OpenGroup(L, lazy, group);
    if (!ok) lua_error(L);
}

// ---- metamethods and wrappers --------------------------------------------------------------

// globals.__index(t, key)
int GlobalsIndex(lua_State* L) {
    LazyState* lazy = Lazy(L);
    const int index = IndexOfKey(L, 2);
    if (index < 0 || lazy->claimed[size_t(index)]) return 0;
    const int group = Names()[size_t(index)].group;
    if (lazy->open[size_t(group)]) return 0;
    OpenForScript(L, lazy, group);
    lua_settop(L, 2);
    lua_rawget(L, 1);
    return 1;
}

// globals.__newindex(t, key, value): a library name assigned before its group opened belongs
// to the script from then on.
int GlobalsNewIndex(lua_State* L) {
    LazyState* lazy = Lazy(L);
    const int index = IndexOfKey(L, 2);
    if (index >= 0) lazy->claimed[size_t(index)] = true;
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

// The string metatable's __index until the string library opens: opens it, then indexes again
// through the metatable the library installs.
int StringIndex(lua_State* L) {
    OpenForScript(L, Lazy(L), kString);
    lua_settop(L, 2);
    lua_gettable(L, 1);
    return 1;
}

bool IsGlobals(lua_State* L, int index) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    const bool same = lua_rawequal(L, index, -1) != 0;
    lua_pop(L, 1);
    return same;
}

// Base functions that could see the lazy state open everything first. Upvalue 2: which one.
enum Wrapped { kNext, kPairs, kRawget, kRawset, kGetmetatable, kSetmetatable, kWrappedCount };
const char* const kWrappedNames[kWrappedCount] = {"next",   "pairs",        "rawget",
                                                  "rawset", "getmetatable", "setmetatable"};

int WrappedBase(lua_State* L) {
    LazyState* lazy = Lazy(L);
    const int which = int(lua_tointeger(L, lua_upvalueindex(2)));
    if (!lazy->everything) {
        if (IsGlobals(L, 1))
            OpenForScript(L, lazy, kDebug);  // opens everything
        else if (which == kGetmetatable && lua_type(L, 1) == LUA_TSTRING)
            OpenForScript(L, lazy, kString);
    }
    return lazy->wrapped[which](L);
}

// Wraps the functions above in the freshly opened base library at `table`.
void WrapBase(lua_State* L, int table, LazyState* lazy) {
    for (int w = 0; w < kWrappedCount; ++w) {
        lua_getfield(L, table, kWrappedNames[w]);
        lua_CFunction original = lua_tocfunction(L, -1);
        lua_pop(L, 1);
        if (!original) continue;
        lazy->wrapped[w] = original;
        lua_rawgetp(L, LUA_REGISTRYINDEX, &kLazyKey);
        lua_pushinteger(L, w);
        lua_pushcclosure(L, WrappedBase, 2);
        lua_setfield(L, table, kWrappedNames[w]);
    }
}

int OpenLuabind(lua_State* L) {
    bool failed = false;
    try {
        luabind::open(L);
    } catch (...) {
        failed = true;
    }
    if (failed) return luaL_error(L, "luabind could not be opened");
    // Its objects and classes take no code of a script's (bound_objects.h).
    SealBoundObjects(L);
    return 0;
}

std::vector<Name> ListNames() {
    std::vector<Name> names;
    lua_State* L = luaL_newstate();
    if (!L) return names;
    for (int g = 0; g < kGroupCount; ++g) {
        lua_newtable(L);
        lua_rawseti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_pushcfunction(L, RunOpener);
        lua_pushinteger(L, g);
        if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
            lua_pop(L, 1);
            continue;
        }
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            lua_pop(L, 1);
            if (lua_type(L, -1) == LUA_TSTRING) names.push_back({lua_tostring(L, -1), g});
        }
        lua_pop(L, 1);
    }
    lua_close(L);
    std::sort(names.begin(), names.end(),
              [](const Name& a, const Name& b) { return a.text < b.text; });
    // A name defined by two groups belongs to the first (as the later one would not replace it).
    names.erase(std::unique(names.begin(), names.end(),
                            [](const Name& a, const Name& b) { return a.text == b.text; }),
                names.end());
    if (names.size() > kMaxNames) names.resize(kMaxNames);
    return names;
}

}  // namespace

void InstallLazyGlobals(lua_State* L, bool dataOnly) {
    Names();  // listed once per process, before any state needs them
    auto* lazy = static_cast<LazyState*>(lua_newuserdata(L, sizeof(LazyState)));
    new (lazy) LazyState();  // trivially destructible: no __gc needed
    lazy->dataOnly = dataOnly;
    lua_pushboolean(L, dataOnly);
    env::Store(L, env::kDataStateKey);
    const int ud = lua_gettop(L);
    lua_pushvalue(L, ud);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kLazyKey);  // keeps it alive for the state's lifetime

    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_createtable(L, 0, 2);
    lua_pushvalue(L, ud);
    lua_pushcclosure(L, GlobalsIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, ud);
    lua_pushcclosure(L, GlobalsNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);

    lua_pushliteral(L, "");
    lua_createtable(L, 0, 1);
    lua_pushvalue(L, ud);
    lua_pushcclosure(L, StringIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 2);
}

namespace {

int OpenEverythingProtected(lua_State* L) {
    if (!OpenEverything(L, static_cast<LazyState*>(lua_touserdata(L, 1)))) lua_error(L);
    return 0;
}

int OpenGroupProtected(lua_State* L) {
    if (!OpenGroup(L, static_cast<LazyState*>(lua_touserdata(L, 1)), int(lua_tointeger(L, 2))))
        lua_error(L);
    return 0;
}

// Runs `fn` (lazy, group) protected; false with the message on the stack.
bool Protected(lua_State* L, lua_CFunction fn, LazyState* lazy, int group) {
    lua_pushcfunction(L, fn);
    lua_pushlightuserdata(L, lazy);
    lua_pushinteger(L, group);
    return lua_pcall(L, 2, 0, 0) == LUA_OK;
}

}  // namespace

bool OpenAllGroups(lua_State* L) {
    LazyState* lazy = LazyOf(L);
    return !lazy || lazy->everything || Protected(L, OpenEverythingProtected, lazy, 0);
}

bool OpenBindings(lua_State* L) {
    LazyState* lazy = LazyOf(L);
    return !lazy || lazy->open[kLuabind] || Protected(L, OpenGroupProtected, lazy, kLuabind);
}

bool OpenGroupOf(lua_State* L, std::string_view name) {
    LazyState* lazy = LazyOf(L);
    if (!lazy) return true;
    const int index = FindName(name);
    if (index < 0 || lazy->claimed[size_t(index)]) return true;
    const int group = Names()[size_t(index)].group;
    if (lazy->open[size_t(group)]) return true;
    return Protected(L,
                     kGroups[group].opensEverything ? OpenEverythingProtected : OpenGroupProtected,
                     lazy, group);
}

bool IsLuaplusState(lua_State* L) { return LazyOf(L) != nullptr; }

const std::vector<LibraryName>& LibraryNames() {
    static const std::vector<LibraryName> names = [] {
        std::vector<LibraryName> list;
        for (const Name& name : Names())
            list.push_back({name.text, ClosedToData(name.group) || name.group == kLuabind});
        return list;
    }();
    return names;
}

bool IsLibraryName(std::string_view name) { return FindName(name) >= 0; }

}  // namespace luaplus::detail
