// Lua classes "Vec2", "Vec3" and "Vec4": the math value types scripts build and pass to the
// engine (positions, sizes, colours, mover ranges).
#include "core/math_types.h"

#include "platform/luaplus/luabind_api.h"

namespace math {
namespace {

// Changes the script's own vector in place and returns a copy of it, so later changes to the
// returned value leave v alone. For (3, 4), both end near (0.6, 0.8).
Vec2 Normalize2(Vec2& v) { return v.Normalize(); }
Vec3 Normalize3(Vec3& v) { return v.Normalize(); }

}  // namespace

void RegisterLua(lua_State* L) {
    using namespace luabind;
    // Scaling is bound with the vector on the left only: v * 2 works in a script, while 2 * v has
    // no overload here although C++ has one. Vec4 exposes no fields, so a script can build one and
    // pass it on but not read it back.
    module(L)
        [class_<Vec2>("Vec2")
             .def(constructor<>())
             .def(constructor<float, float>())
             .def_readwrite("x", &Vec2::x)
             .def_readwrite("y", &Vec2::y)
             .def(const_self + const_self)
             .def(const_self - const_self)
             .def(const_self * float())
             .def(const_self / float())
             .def("Normalize", &Normalize2)
             .def("MagSqr", &Vec2::MagSqr)
             .def("Magnitude", &Vec2::Magnitude),
         class_<Vec3>("Vec3")
             .def(constructor<>())
             .def(constructor<float, float, float>())
             .def_readwrite("x", &Vec3::x)
             .def_readwrite("y", &Vec3::y)
             .def_readwrite("z", &Vec3::z)
             .def("Normalize", &Normalize3)
             .def("MagSqr", &Vec3::MagSqr)
             .def("Magnitude", &Vec3::Magnitude),
         class_<Vec4>("Vec4").def(constructor<>()).def(constructor<float, float, float, float>())];
}

}  // namespace math
