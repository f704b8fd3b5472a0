// The Lua global "ConvertAnimations": the developer command that turns the .sbp sources on
// disk into .bpp files.
#include "platform/luaplus/luabind_api.h"

#include "scene/bipeds/biped_anim.h"

namespace bones {

namespace {

void ConvertAnimationsLua() { BipedManager::GetInstance()->ConvertAnimations(); }

}  // namespace

void RegisterBipedLua(lua_State* L) {
    luabind::module(L)[luabind::def("ConvertAnimations", &ConvertAnimationsLua)];
}

}  // namespace bones
