// What a hostile script passes where the binding library expects an object of its own (every
// kind of Lua value, the classes themselves, objects of other classes), and every value the
// library's class tables hold, by class, with those of the bases.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/luaplus/luabind_api.h"

#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>

namespace vt_test {

inline const std::vector<std::string> kFirstArguments = {
    "nil",
    "5",
    "'text'",
    "true",
    "{}",
    "function() end",
    "Vec2",
    "Vec2(1, 2)",
    "GetRMS()",
    "GetUIMan()",
    "GetUIMan():GetPanel('OXR_Menu')",
    "GetStateShop()",
};

namespace library_detail {

inline void AddKeys(lua_State* L, std::set<std::string>& keys) {
    if (!lua_istable(L, -1)) return;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        if (lua_type(L, -2) == LUA_TSTRING) keys.insert(lua_tostring(L, -2));
        lua_pop(L, 1);
    }
}

inline void ClassKeys(lua_State* L, const luabind::detail::class_rep* crep,
                      std::set<std::string>& keys, int depth = 0) {
    if (!crep || depth > 32) return;
    crep->get_table(L);
    AddKeys(L, keys);
    lua_pop(L, 1);
    crep->get_default_table(L);
    AddKeys(L, keys);
    lua_pop(L, 1);
    for (const auto* base : crep->bases()) ClassKeys(L, base, keys, depth + 1);
}

}  // namespace library_detail

// Every named class of the state with the keys of its tables and its bases' ("__init", the
// methods, the properties, the operators).
inline std::map<std::string, std::set<std::string>> LibraryClassKeys(lua_State* L) {
    std::map<std::string, std::set<std::string>> classes;
    const auto* registry = luabind::detail::class_registry::get_registry(L);
    if (!registry) return classes;
    for (const auto& entry : registry->get_classes()) {
        const auto* crep = entry.second;
        if (!crep || !crep->name()) continue;
        library_detail::ClassKeys(L, crep, classes[crep->name()]);
    }
    return classes;
}

}  // namespace vt_test
