// What typed commands get of data's values: they use the state's own globals and reach what
// data defined through them (the console's QuitGame). A function of data's comes to them as a
// function that runs it as data (the runner set by SetDataCallRunner), a table as a view that does
// the same for what is read from it, a coroutine not at all. A userdata of data's is an engine
// object, sealed (bound_objects.h): it carries no code of data's, so it comes as it is.
#include "platform/luaplus/typed_views.h"

#include "platform/luaplus/environment_keys.h"

namespace luaplus {
namespace detail {
namespace {

int (*g_runner)(lua_State* L, int nargs, const char* name) = nullptr;

}  // namespace

void SetDataCallRunner(int (*runner)(lua_State* L, int nargs, const char* name)) {
    g_runner = runner;
}

namespace env {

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

}  // namespace env
}  // namespace detail
}  // namespace luaplus
