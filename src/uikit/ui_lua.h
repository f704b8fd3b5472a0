// The toolkit's Lua API on one state (the console's): class "Widget" and the kinds' classes,
// the mover functions, class "UIManager" and the global "GetUIMan".
#pragma once

struct lua_State;

namespace ui {

void RegisterUILua(lua_State* L);

// The parts, in the order RegisterUILua registers them.
void RegisterWidgetLua(lua_State* L);
// The movie and Flash widgets' classes come first: they share the slider's class name.
void RegisterMovieLua(lua_State* L);
void RegisterKindsLua(lua_State* L);
void RegisterListLua(lua_State* L);
void RegisterRichKindsLua(lua_State* L);
void RegisterMoverLua(lua_State* L);
void RegisterManagerLua(lua_State* L);

}  // namespace ui
