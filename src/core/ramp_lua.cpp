// Lua class "FloatRamp": value curves that engine objects hand to scripts; scripts cannot make
// one (the class has no constructor).
#define BOOST_BIND_GLOBAL_PLACEHOLDERS  // luabind includes the old boost::bind
#include "core/ramp.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

namespace math {

void Ramp::RegisterScriptClass(lua_State* L) {
    using namespace luabind;
    module(L)[class_<Ramp>("FloatRamp")
                  .def("AddValue", &Ramp::AddValue)
                  .def("GetValue", &Ramp::GetValue)
                  .def("Recalc", &Ramp::Recalc)];
}

}  // namespace math
