// A data file as the data tools read it: run in a fresh Lua state of its own, with what data
// may use (the base functions, strings, tables, maths and bit32) and nothing that reaches past
// the file (no io, os or package, no dofile or loadfile): the data checked may be anyone's.
#pragma once

#include <memory>
#include <string>

#include <lua.hpp>

namespace tool {

using LuaState = std::unique_ptr<lua_State, void (*)(lua_State*)>;

// The state the Lua file at `path` ran in; null when there is no path or the file does not run
// (its message in *error, "line N: ..." where Lua names the line).
inline LuaState RunLuaFile(const std::string& path, std::string* error = nullptr) {
    LuaState state(nullptr, lua_close);
    if (path.empty()) {
        if (error) *error = "no file";
        return state;
    }
    state.reset(luaL_newstate());
    lua_State* L = state.get();
    if (!L) {
        if (error) *error = "no memory";
        return state;
    }
    for (const luaL_Reg& lib : {luaL_Reg{"_G", luaopen_base}, luaL_Reg{"string", luaopen_string},
                                luaL_Reg{"table", luaopen_table}, luaL_Reg{"math", luaopen_math},
                                luaL_Reg{"bit32", luaopen_bit32}}) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
    // text only: a precompiled chunk can break the interpreter
    luaL_dostring(L,
                  "dofile, loadfile = nil, nil\n"
                  "local load = load\n"
                  "_G.load = function(chunk, name, _, ...)\n"
                  "  if select('#', ...) > 0 then return load(chunk, name, 't', ...) end\n"
                  "  return load(chunk, name, 't')\n"
                  "end");
    if (luaL_loadfilex(L, path.c_str(), "t") == LUA_OK && lua_pcall(L, 0, 0, 0) == LUA_OK)
        return state;
    if (error) {
        const char* text = lua_tostring(L, -1);
        *error = text ? text : "error";
        const size_t at = error->find(".lua:");
        if (at != std::string::npos) *error = "line " + error->substr(at + 5);
    }
    state.reset();
    return state;
}

// Leaves the table at global `name` (with `field`: that field of it) on the stack of a state a
// file ran in, and gives its length; -1 when there is no such table.
inline int PushList(lua_State* L, const char* name, const char* field = nullptr) {
    lua_getglobal(L, name);
    if (field && lua_istable(L, -1)) lua_getfield(L, -1, field);
    return lua_istable(L, -1) ? int(lua_rawlen(L, -1)) : -1;
}

}  // namespace tool
