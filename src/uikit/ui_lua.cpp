/*
 * Registers the toolkit's Lua classes part by part; a null state is left untouched.
 */
#include "uikit/ui_lua.h"

namespace ui {

void RegisterUILua(lua_State* L) {
    if (!L) return;
    RegisterWidgetLua(L);
    RegisterMovieLua(L);
    RegisterKindsLua(L);
    RegisterListLua(L);
    RegisterRichKindsLua(L);
    RegisterMoverLua(L);
    RegisterManagerLua(L);
}

}  // namespace ui
