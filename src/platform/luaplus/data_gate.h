// Internal: the call gate of data runs on a full state, and the walk of the state's bindings it
// is made from (data_gate.cpp): the one place that reads the binding library's function objects
// and class tables. A binding of the engine off the allow-list is refused where it is called,
// however it was reached (a method of an object a listed binding returned, pcall, a coroutine);
// a listed one is held to its bounds (call_bounds.h), and the objects it acts on are checked
// alive (live_objects.h).
#pragma once

#include <string>
#include <vector>

#include <lua.hpp>

namespace luaplus::detail {

// The call gate of data runs on a full state (RunLimits::call_gate).
void GateDataCall(lua_State* L, lua_Debug* ar);

// Every binding of the state by its name: "GetUIMan", "UIManager:GetPanel" (methods and
// properties of classes, with those of their bases), "Vec2" (a class), "Vec2:__add" (an
// operator the library gives its objects).
std::vector<std::string> ListBindings(lua_State* L);

}  // namespace luaplus::detail
