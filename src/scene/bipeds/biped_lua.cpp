// The Lua global "ConvertAnimations": the developer command that turns the .sbp sources on
// disk into .bpp files.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#ifndef LUABIND_USE_CXX11
#define LUABIND_USE_CXX11
#endif
#include <lua.hpp>
#include <luabind/luabind.hpp>

#include "scene/bipeds/biped_anim.h"

namespace bones {

namespace {

void ConvertAnimationsLua() { BipedManager::GetInstance()->ConvertAnimations(); }

}  // namespace

void RegisterBipedLua(lua_State* L) {
    luabind::module(L)[luabind::def("ConvertAnimations", &ConvertAnimationsLua)];
}

}  // namespace bones
