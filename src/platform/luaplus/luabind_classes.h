// Internal: the one walk over a bound class and its bases, for the files that read the binding
// library's classes (bound_objects.cpp, data_gate.cpp).
#pragma once

#include "platform/luaplus/luabind_api.h"

#include <luabind/detail/class_rep.hpp>

namespace luaplus::detail {

// Calls `visit` with the class and each of its bases (a base reached twice is visited twice),
// deepest last, until it returns true; whether it did. A class chain deeper than any real one
// (a loop) ends the walk.
template <class Visit>
bool AnyOfClassAndBases(const luabind::detail::class_rep* crep, Visit&& visit, int depth = 0) {
    if (!crep || depth > 32) return false;
    if (visit(crep)) return true;
    for (const luabind::detail::class_rep* base : crep->bases())
        if (AnyOfClassAndBases(base, visit, depth + 1)) return true;
    return false;
}

}  // namespace luaplus::detail
