#include "platform/luaplus/bound_objects.h"

#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/environment_keys.h"
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/luabind_classes.h"
#include "platform/luaplus/run_guard.h"

#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/detail/operator_id.hpp>

#include <cstring>

// Note for every lua_CFunction here: a Lua error unwinds with longjmp, so no C++ object with a
// destructor may be alive where one can be raised.

namespace luaplus::detail {
// Named: the library builds its files together, where anonymous namespaces would meet.
namespace sealed {

using luabind::detail::class_rep;
using luabind::detail::object_rep;

// Whether "<class>:<slot>" is on the list for the class or one of its bases.
bool ListedFor(lua_State* L, const class_rep* crep, const char* slot) {
    return AnyOfClassAndBases(crep, [L, slot](const class_rep* c) {
        if (!c->name()) return false;
        lua_pushfstring(L, "%s:%s", c->name(), slot);
        const bool listed = StateAllowList(L).HasBinding(lua_tostring(L, -1));
        lua_pop(L, 1);
        return listed;
    });
}

const char* NameOf(const class_rep* crep) {
    return crep && crep->name() ? crep->name() : "an engine class";
}

// Refuses setting field `key` (at its index) of `cls`: the run's refusal in data, an error
// for the engine's own scripts and typed commands.
[[noreturn]] void RefuseField(lua_State* L, const char* cls, int key) {
    if (lua_type(L, key) == LUA_TSTRING)
        lua_pushfstring(L, "%s.%s", cls, lua_tostring(L, key));
    else
        lua_pushfstring(L, "%s[%s]", cls, luaL_typename(L, key));
    const char* field = lua_tostring(L, -1);
    if (env::RunsAsData(L)) {
        lua_pushfstring(L, "setting %s", field);
        RefuseUnavailable(L, lua_tostring(L, -1));
    }
    luaL_where(L, 1);
    lua_pushfstring(L, "setting %s: an engine object takes no fields", field);
    lua_concat(L, 2);
    lua_error(L);
    __builtin_unreachable();
}

// Calls the library's own function (upvalue 1) with the arguments as they are.
int CallLibrarys(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Whether the class of the object at 1 binds `key` (at 2) as a property: the library looks it up
// in the object's own table, then in its class's.
bool IsProperty(lua_State* L) {
    lua_getuservalue(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1) && lua_getmetatable(L, -2)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        lua_replace(L, -3);
        lua_pop(L, 1);
    }
    const bool property = lua_tocfunction(L, -1) == &luabind::detail::property_tag;
    lua_pop(L, 2);
    return property;
}

// __newindex of objects (object, key, value; upvalue 1: the library's own).
int ObjectNewIndex(lua_State* L) {
    lua_settop(L, 3);
    const object_rep* object = luabind::detail::get_instance(L, 1);
    if (!object) return CallLibrarys(L);
    const class_rep* crep = object->crep();
    // A bound property is written by its setter; a class of a typed command's keeps its fields.
    const bool scripts_class = crep && crep->get_class_type() == class_rep::lua_class;
    if (IsProperty(L) || (scripts_class && !env::RunsAsData(L))) return CallLibrarys(L);
    RefuseField(L, NameOf(crep), 2);
}

// __newindex of classes (class, key, value; upvalue 1: the library's own).
int ClassNewIndex(lua_State* L) {
    lua_settop(L, 3);
    const auto* crep = static_cast<const class_rep*>(lua_touserdata(L, 1));
    if (crep && crep->get_class_type() == class_rep::lua_class && !env::RunsAsData(L))
        return CallLibrarys(L);
    RefuseField(L, NameOf(crep), 2);
}

// The slot of the operator being dispatched: the library finds the operator's function by
// reading that slot of its operands, which the objects' __index lets through meanwhile.
thread_local const char* t_operator_slot = nullptr;

// An operator of objects (upvalue 1: the library's own, 2: its name). In data, a name of the
// list for the class of the first operand that is an object.
int ObjectOperator(lua_State* L) {
    if (env::RunsAsData(L)) {
        const object_rep* object = luabind::detail::get_instance(L, 1);
        if (!object && lua_gettop(L) >= 2) object = luabind::detail::get_instance(L, 2);
        const class_rep* crep = object ? object->crep() : nullptr;
        const char* slot = lua_tostring(L, lua_upvalueindex(2));
        if (!ListedFor(L, crep, slot)) {
            lua_pushfstring(L, "%s:%s", NameOf(crep), slot);
            RefuseUnavailable(L, lua_tostring(L, -1));
        }
    }
    const char* outer = t_operator_slot;
    t_operator_slot = lua_tostring(L, lua_upvalueindex(2));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    const int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
    t_operator_slot = outer;
    if (status != LUA_OK) lua_error(L);
    return lua_gettop(L);
}

// Whether `key` (at its index) names one of the library's own slots ("__init", "__finalize",
// an operator): none is a value data may hold.
bool IsLibrarySlot(lua_State* L, int key) {
    if (lua_type(L, key) != LUA_TSTRING) return false;
    const char* name = lua_tostring(L, key);
    return name[0] == '_' && name[1] == '_';
}

bool DerivesFrom(const class_rep* crep, const class_rep* base) {
    return AnyOfClassAndBases(crep, [base](const class_rep* c) { return c == base; });
}

// A class's constructor as a typed command reads it (upvalue 1: the library's, 2: its class):
// it builds only into an object of that class (or a class derived from it) being made, never
// into anything else, the class itself or an object made already.
int CheckedInit(lua_State* L) {
    const auto* cls = static_cast<const class_rep*>(lua_touserdata(L, lua_upvalueindex(2)));
    const object_rep* object = luabind::detail::get_instance(L, 1);
    const char* problem = nullptr;
    if (!object || !DerivesFrom(object->crep(), cls))
        problem = "builds only an object of its class being made";
    else if (object->get_instance(cls->classes().get(cls->type())).first)
        problem = "the object is made already";
    if (problem) {
        luaL_where(L, 1);
        lua_pushfstring(L, "%s.__init: %s", NameOf(cls), problem);
        lua_concat(L, 2);
        lua_error(L);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Reads slot `key` (at 2) of `crep` through the library's own __index (upvalue 1): data is
// refused; a typed command gets the constructor checked, the rest as it is.
int IndexLibrarySlot(lua_State* L, const class_rep* crep) {
    if (env::RunsAsData(L)) {
        lua_pushfstring(L, "%s.%s", NameOf(crep), lua_tostring(L, 2));
        RefuseUnavailable(L, lua_tostring(L, -1));
    }
    const bool init = std::strcmp(lua_tostring(L, 2), "__init") == 0;
    const int results = CallLibrarys(L);
    if (init && results == 1 && crep && lua_isfunction(L, -1)) {
        lua_pushlightuserdata(L, const_cast<class_rep*>(crep));
        lua_pushcclosure(L, CheckedInit, 2);
    }
    return results;
}

// __index of objects (object, key; upvalue 1: the library's own).
int ObjectIndex(lua_State* L) {
    lua_settop(L, 2);
    if (!IsLibrarySlot(L, 2)) return CallLibrarys(L);
    // An operator let through finds its function.
    if (t_operator_slot && std::strcmp(lua_tostring(L, 2), t_operator_slot) == 0)
        return CallLibrarys(L);
    const object_rep* object = luabind::detail::get_instance(L, 1);
    return IndexLibrarySlot(L, object ? object->crep() : nullptr);
}

// __index of classes (class, key; upvalue 1: the library's own).
int ClassIndex(lua_State* L) {
    lua_settop(L, 2);
    if (!IsLibrarySlot(L, 2)) return CallLibrarys(L);
    return IndexLibrarySlot(L, static_cast<const class_rep*>(lua_touserdata(L, 1)));
}

// __gc of objects: the object is destroyed as the library does, and no script runs (the
// library would call the object's `__finalize`, with every hook off).
int CollectObject(lua_State* L) {
    auto* object = static_cast<object_rep*>(lua_touserdata(L, 1));
    if (!object) return 0;
    object->release_dependency_refs(L);
    object->~object_rep();
    lua_pushnil(L);
    lua_setmetatable(L, 1);
    return 0;
}

// Replaces `slot` of the metatable on top of the stack by `fn` closed over the library's own
// (and `extra` upvalues pushed before, popped).
void Replace(lua_State* L, const char* slot, lua_CFunction fn, int extra = 0) {
    const int table = lua_gettop(L) - extra;
    lua_getfield(L, table, slot);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1 + extra);
        return;
    }
    if (extra > 0) lua_insert(L, table + 1);
    lua_pushcclosure(L, fn, 1 + extra);
    lua_setfield(L, table, slot);
}

}  // namespace sealed

void SealBoundObjects(lua_State* L) {
    using namespace sealed;
    const auto* registry = luabind::detail::class_registry::get_registry(L);
    if (!registry) return;
    lua_rawgeti(L, LUA_REGISTRYINDEX, registry->cpp_instance());
    if (lua_istable(L, -1)) {
        lua_pushcfunction(L, CollectObject);
        lua_setfield(L, -2, "__gc");
        Replace(L, "__newindex", ObjectNewIndex);
        Replace(L, "__index", ObjectIndex);
        for (int op = 0; op < luabind::detail::number_of_operators; ++op) {
            const char* name = luabind::detail::get_operator_name(op);
            lua_pushstring(L, name);
            Replace(L, name, ObjectOperator, 1);
        }
    }
    lua_pop(L, 1);
    for (int ref : {registry->cpp_class(), registry->lua_class()}) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "__newindex");
            const bool sealed = lua_tocfunction(L, -1) == &ClassNewIndex;
            lua_pop(L, 1);
            if (!sealed) {
                Replace(L, "__newindex", ClassNewIndex);
                Replace(L, "__index", ClassIndex);
            }
        }
        lua_pop(L, 1);
    }
}

}  // namespace luaplus::detail
