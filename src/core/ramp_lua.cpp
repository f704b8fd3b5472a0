// Lua class "FloatRamp": value curves that engine objects hand to scripts; scripts cannot make
// one (the class has no constructor).
#include "core/ramp.h"

#include "platform/luaplus/luabind_api.h"

namespace math {

void Ramp::RegisterScriptClass(lua_State* L) {
    using namespace luabind;
    module(L)[class_<Ramp>("FloatRamp")
                  .def("AddValue", &Ramp::AddValue)
                  .def("GetValue", &Ramp::GetValue)
                  .def("Recalc", &Ramp::Recalc)];
}

}  // namespace math
