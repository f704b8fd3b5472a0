// The call gate of data runs on a full state, and the walk of the state's bindings it is made
// from: the one place that reads the binding library's function objects and class tables.
#include "platform/luaplus/data_gate.h"

#include "platform/luaplus/data_environment.h"

#include <algorithm>
#include <cstring>

#include "platform/luaplus/bound_functions.h"
#include "platform/luaplus/call_bounds.h"
#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/environment_keys.h"
#include "platform/luaplus/live_objects.h"
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/luabind_classes.h"
#include "platform/luaplus/run_guard.h"

#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/operator_id.hpp>

namespace luaplus {
namespace detail {
namespace env {

using luabind::detail::class_rep;
using luabind::detail::function_object;

// Where the walk of the bindings notes what it finds: the gate (a function object -> its entry
// of the list when allowed, else its name; an allowed one stays allowed) or a list of names
// (name -> true).
struct Notes {
    int into;
    bool by_name;
};

// Notes the function at `index` under `name` (a string on the stack at `name_index`), allowed
// by `entry` (null: refused).
void Note(lua_State* L, const Notes& notes, int index, int name_index, const AllowedName* entry) {
    const int into = notes.into;
    const function_object* fo = FunctionObjectAt(L, index);
    if (!fo) return;
    if (notes.by_name) {
        lua_pushvalue(L, name_index);
        lua_pushboolean(L, 1);
        lua_rawset(L, into);
        return;
    }
    lua_rawgetp(L, into, fo);
    const bool known = !lua_isnil(L, -1);
    const bool was_allowed = lua_type(L, -1) == LUA_TLIGHTUSERDATA;
    lua_pop(L, 1);
    if (was_allowed || (known && !entry)) return;
    if (entry)
        lua_pushlightuserdata(L, const_cast<AllowedName*>(entry));
    else
        lua_pushvalue(L, name_index);
    lua_rawsetp(L, into, fo);
}

// Notes the entries of the table on top (a class's methods and properties) as "<class>:<name>".
void NoteClassTable(lua_State* L, const Notes& into, const char* cls, bool class_listed) {
    const int table = lua_gettop(L);
    if (!lua_istable(L, table)) return;
    const AllowList& list = StateAllowList(L);
    lua_pushnil(L);
    while (lua_next(L, table)) {
        const int value = lua_gettop(L);
        if (IsString(L, value - 1)) {
            const char* member = lua_tostring(L, value - 1);
            lua_pushfstring(L, "%s:%s", cls, member);
            const int name = lua_gettop(L);
            // Making one comes with a class listed, on its bounds; its operators are names of
            // the list.
            const AllowedName* entry = list.FindBinding(StringAt(L, name));
            if (!entry && class_listed && std::strcmp(member, "__init") == 0)
                entry = list.FindBinding(cls);
            if (lua_tocfunction(L, value) == &luabind::detail::property_tag) {
                for (int up = 1; up <= 2; ++up) {
                    if (!lua_getupvalue(L, value, up)) break;
                    Note(L, into, lua_gettop(L), name, entry);
                    lua_pop(L, 1);
                }
            } else {
                Note(L, into, value, name, entry);
            }
        }
        lua_settop(L, value - 1);
    }
}

// Notes the tables of `crep` and its bases, each name as the class's own ("<cls>:<name>").
void NoteClass(lua_State* L, const Notes& into, const class_rep* crep, const char* cls,
               bool listed) {
    AnyOfClassAndBases(crep, [&](const class_rep* c) {
        c->get_table(L);
        NoteClassTable(L, into, cls, listed);
        lua_pop(L, 1);
        c->get_default_table(L);
        NoteClassTable(L, into, cls, listed);
        lua_pop(L, 1);
        return false;
    });
}

// Notes every binding of the state (protected).
void NoteBindings(lua_State* L, const Notes& into) {
    const AllowList& list = StateAllowList(L);
    PushRealGlobals(L);
    const int globals = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, globals)) {
        if (IsString(L, -2))
            Note(L, into, lua_gettop(L), lua_gettop(L) - 1, list.FindBinding(StringAt(L, -2)));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    const auto* registry = luabind::detail::class_registry::get_registry(L);
    if (!registry) return;
    for (const auto& entry : registry->get_classes()) {
        const class_rep* crep = entry.second;
        if (!crep || !crep->name()) continue;
        NoteClass(L, into, crep, crep->name(), list.HasBinding(crep->name()));
    }
}

int BuildGate(lua_State* L) {
    lua_newtable(L);
    NoteBindings(L, Notes{lua_gettop(L), false});
    Store(L, kGateKey);
    lua_pushlightuserdata(L, const_cast<AllowList*>(&StateAllowList(L)));
    Store(L, kGateListKey);
    return 0;
}

// Whether the gate was made from the list the state has now (tests change the default list).
bool GateCurrent(lua_State* L) {
    Push(L, kGateListKey);
    const bool current = lua_touserdata(L, -1) == &StateAllowList(L);
    lua_pop(L, 1);
    return current;
}

int ListBindingsProtected(lua_State* L) {
    lua_newtable(L);
    NoteBindings(L, Notes{lua_gettop(L), true});
    // Also the classes themselves, and the operators the library gives every object of theirs
    // (bound_objects.h).
    const auto* registry = luabind::detail::class_registry::get_registry(L);
    if (registry)
        for (const auto& entry : registry->get_classes())
            if (entry.second && entry.second->name()) {
                const char* cls = entry.second->name();
                lua_pushstring(L, cls);
                lua_pushboolean(L, 1);
                lua_rawset(L, -3);
                for (int op = 0; op < luabind::detail::number_of_operators; ++op) {
                    lua_pushfstring(L, "%s:%s", cls, luabind::detail::get_operator_name(op));
                    lua_pushboolean(L, 1);
                    lua_rawset(L, -3);
                }
            }
    return 1;
}

}  // namespace env

void GateDataCall(lua_State* L, lua_Debug* ar) {
    const int nargs = lua_gettop(L);  // the called function's arguments, at 1..nargs
    if (!lua_getinfo(L, "f", ar)) return;
    const luabind::detail::function_object* fo = FunctionObjectAt(L, lua_gettop(L));
    lua_pop(L, 1);
    if (!fo) return;  // Lua code, a library function, the engine's own plumbing
    env::Push(L, env::kGateKey);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;  // not a full state's data run
    }
    lua_rawgetp(L, -1, fo);
    if (lua_isnil(L, -1) || !env::GateCurrent(L)) {
        // Bound after the gate was last made: make it again, once for each new function.
        lua_pop(L, 2);
        lua_pushcfunction(L, env::BuildGate);
        lua_call(L, 0, 0);
        env::Push(L, env::kGateKey);
        lua_rawgetp(L, -1, fo);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_pushstring(L, fo->name.c_str());
            lua_pushvalue(L, -1);
            lua_rawsetp(L, -3, fo);
        }
    }
    if (env::IsString(L, -1)) RefuseUnavailable(L, lua_tostring(L, -1));
    const auto* entry = static_cast<const AllowedName*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    if (!entry) return;
    CheckLiveArguments(L, nargs, entry->name);
    BoundCall(L, *entry, nargs);
}

std::vector<std::string> ListBindings(lua_State* L) {
    std::vector<std::string> names;
    lua_pushcfunction(L, env::ListBindingsProtected);
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
        lua_pop(L, 1);
        return names;
    }
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        if (env::IsString(L, -2)) names.emplace_back(env::StringAt(L, -2));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace detail
}  // namespace luaplus
