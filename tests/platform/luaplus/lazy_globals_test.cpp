// Libraries opened on first use: a script must see exactly what it sees on a state where every
// library was opened at creation.
#include <gtest/gtest.h>

#include <string>

#include "lua_test_util.h"
#include "platform/luaplus/luaplus.h"

namespace {

using luaplus_test::Eval;

// A state with everything opened before the snippet runs (GetGlobals opens every group).
std::unique_ptr<luaplus::State> EagerState() {
    auto state = luaplus::State::Create();
    state->GetGlobals();
    return state;
}

struct Snippet {
    const char* name;
    const char* code;  // sets r
    const char* expected;
};

TEST(LazyGlobals, ScriptsSeeWhatAnEagerStateShows) {
    const Snippet cases[] = {
        {"every library by name",
         "r = type(string.rep) .. type(table.insert) .. type(math.floor) .. type(io.write) .. "
         "type(os.time) .. type(coroutine.create) .. type(bit32.band) .. "
         "type(debug.traceback) .. type(package.loaded) .. type(class) .. type(property)",
         "functionfunctionfunctionfunctionfunctionfunctionfunctionfunctiontablefunctionfunction"},
        {"string methods before the string library", "r = ('ab'):rep(2) .. ('x'):upper()", "ababX"},
        {"a library assigned nil stays nil", "string = nil; r = string", "nil"},
        {"string methods outlive the global", "string = nil; r = ('q'):rep(3)", "qqq"},
        {"a library replaced by the script stays replaced",
         "table = {x = 1}; r = tostring(table.x) .. tostring(table.insert)", "1nil"},
        {"set, cleared and read again", "math = 5; math = nil; r = math", "nil"},
        {"the engine's extras",
         "r = select('#', unpack({1, 2, 3})) .. table.getn({1, 2}) .. math.mod(7, 3) .. "
         "type(string.gfind) .. type(string.pack) .. type(io.readall) .. type(getfenv)",
         "321functionfunctionfunctionfunction"},
        {"globals counted by pairs", "local n = 0 for _ in pairs(_G) do n = n + 1 end r = n > 40",
         "true"},
        {"next on the globals", "r = next(_G) ~= nil", "true"},
        {"no metatable on the globals", "r = getmetatable(_G)", "nil"},
        {"raw reads", "r = type(rawget(_G, 'os'))", "table"},
        {"raw writes", "rawset(_G, 'io', nil); r = io", "nil"},
        {"the string metatable indexes the string table", "r = getmetatable('').__index == string",
         "true"},
        {"a strict-mode metatable set by the script",
         "setmetatable(_G, {__index = function(_, k) return 'missing ' .. k end}); "
         "r = foo .. ' ' .. type(string)",
         "missing foo table"},
        {"package.loaded lists every library",
         "r = (package.loaded.string == string) and (package.loaded._G == _G) and "
         "(package.loaded.math == math)",
         "true"},
        {"require", "package.preload.m = function() return 42 end; r = require('m')", "42"},
        {"_G is the globals", "r = (_G._G == _G) and (_G.table == table)", "true"},
        {"the debug library sees no metatable", "r = debug.getmetatable(_G)", "nil"},
        {"loaded chunks reach libraries", "r = load('return string.format(\"%03d\", 7)')()", "007"},
        {"coroutines reach libraries",
         "r = coroutine.wrap(function() return ('y'):rep(2) .. math.abs(-1) end)()", "yy1"},
        {"errors caught by pcall", "local ok, e = pcall(error, 'x', 0); r = tostring(ok) .. e",
         "falsex"},
        {"an unknown global is nil", "r = tostring(NoSuchThing)", "nil"},
    };
    for (const Snippet& c : cases) {
        SCOPED_TRACE(c.name);
        auto lazy = luaplus::State::Create();
        ASSERT_TRUE(lazy);
        EXPECT_EQ(Eval(*lazy, c.code), c.expected);
        EXPECT_EQ(Eval(*EagerState(), c.code), c.expected);
    }
}

TEST(LazyGlobals, NativeCodeFindsLibrariesAndBindings) {
    auto state = luaplus::State::Create();
    lua_State* raw = state->RawState();
    lua_rawgeti(raw, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_getfield(raw, -1, "class");  // a plain read from C also opens what it names
    EXPECT_EQ(lua_type(raw, -1), LUA_TFUNCTION);
    lua_pop(raw, 2);
    state = luaplus::State::Create();
    // A raw read of a library global from C++ opens it.
    EXPECT_TRUE(state->GetGlobal("math").IsTable());
    EXPECT_TRUE(state->GetGlobal("math").GetField("floor").IsFunction());
    // The state handed to native code has luabind open (its globals are there, unasked):
    // bindings can be registered on it.
    lua_State* L = state->GetCState();
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_getfield(L, -1, "class");
    EXPECT_EQ(lua_type(L, -1), LUA_TFUNCTION);
    lua_pop(L, 2);
    // Walking the globals from C++ sees every library.
    int libraries = 0;
    for (luaplus::TableIterator it(state->GetGlobals()); it.Next();)
        if (it.Value().IsTable()) ++libraries;
    EXPECT_GE(libraries, 10);
}

}  // namespace
