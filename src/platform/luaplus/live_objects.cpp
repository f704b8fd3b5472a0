#include "platform/luaplus/live_objects.h"

#include <unordered_map>
#include <vector>

#include "platform/luaplus/bound_functions.h"
#include "platform/luaplus/luabind_classes.h"
#include "platform/luaplus/run_guard.h"

#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>

namespace luaplus {
namespace {

// Both live for the program's whole run (objects are freed after anything static is gone).
// The objects alive, each with its birth.
std::unordered_map<const void*, std::uint64_t>& Live() {
    static auto* live = new std::unordered_map<const void*, std::uint64_t>();
    return *live;
}
std::uint64_t g_births = 0;

std::vector<detail::TrackedClass>& Tracked() {
    static auto* tracked = new std::vector<detail::TrackedClass>();
    return *tracked;
}

using luabind::detail::class_id;
using luabind::detail::class_rep;

class_id IdOf(const class_rep* crep) { return crep->classes().get(crep->type()); }

// Whether `crep` is the tracked class or derives from it, read from the class tables alone: the
// library's casts toward a class off the object's own line may look into the object (a cast
// down to each class derived from the one it holds), which may be freed.
bool OfTrackedClass(const class_rep* crep, class_id tracked) {
    return detail::AnyOfClassAndBases(crep, [&](const class_rep* c) { return IdOf(c) == tracked; });
}

// Whether the live `object` (the tracked class's part) is still a `crep`, the class the script
// holds it as: the tracked class itself, or a class its most derived type derives from.
bool StillTheClass(const class_rep* crep, const detail::TrackedClass& tracked, const void* object) {
    if (crep->get_class_type() != class_rep::cpp_class) return true;
    const class_id claimed = IdOf(crep);
    if (claimed == tracked.id) return true;
    const class_id dynamic = crep->classes().get(luabind::type_id(tracked.dynamic_type(object)));
    if (dynamic == luabind::detail::unknown_class || claimed == luabind::detail::unknown_class)
        return false;
    void* most = const_cast<void*>(tracked.most_derived(object));
    return crep->casts().cast(most, dynamic, claimed, dynamic, most).first != nullptr;
}

}  // namespace

void LiveObjects::Born(const void* object) { Live()[object] = ++g_births; }

void LiveObjects::Died(const void* object) { Live().erase(object); }

bool LiveObjects::Alive(const void* object) { return Live().count(object) != 0; }

std::uint64_t LiveObjects::Birth(const void* object) {
    const auto found = Live().find(object);
    return found == Live().end() ? 0 : found->second;
}

void detail::TrackClass(const TrackedClass& tracked) {
    for (const TrackedClass& known : Tracked())
        if (known.id == tracked.id) return;
    Tracked().push_back(tracked);
}

std::map<std::string, std::set<std::string>> TrackedClasses(lua_State* L) {
    std::map<std::string, std::set<std::string>> classes;
    const auto* registry = luabind::detail::class_registry::get_registry(L);
    if (!registry) return classes;
    for (const detail::TrackedClass& tracked : Tracked()) {
        const class_rep* own = nullptr;
        for (const auto& entry : registry->get_classes())
            if (entry.second && IdOf(entry.second) == tracked.id) own = entry.second;
        if (!own || !own->name()) continue;
        std::set<std::string>& checked = classes[own->name()];
        for (const auto& entry : registry->get_classes())
            if (entry.second && entry.second->name() && OfTrackedClass(entry.second, tracked.id))
                checked.insert(entry.second->name());
    }
    return classes;
}

void CheckLiveArguments(lua_State* L, int nargs, const char* name) {
    if (Tracked().empty()) return;
    for (int i = 1; i <= nargs; ++i) {
        if (lua_type(L, i) != LUA_TUSERDATA) continue;
        const luabind::detail::object_rep* object = luabind::detail::get_instance(L, i);
        if (!object || !object->crep()) continue;
        const class_rep* crep = object->crep();
        for (const detail::TrackedClass& tracked : Tracked()) {
            if (!OfTrackedClass(crep, tracked.id)) continue;
            // A handle of a freed object reaches nothing; a raw pointer reaches where it was.
            const void* part = object->get_instance(tracked.id).first;
            const char* problem = nullptr;
            if (!part || !LiveObjects::Alive(part))
                problem = "no longer exists";
            else if (!StillTheClass(crep, tracked, part))
                problem = "is no longer one";
            if (!problem) continue;
            lua_pushfstring(L, "%s: argument %d, a %s, %s", name, i,
                            crep->name() ? crep->name() : "engine object", problem);
            RefuseRun(L, lua_tostring(L, -1));
        }
    }
}

void LiveObjectsGate(lua_State* L, lua_Debug* ar) {
    const int nargs = lua_gettop(L);
    if (!lua_getinfo(L, "f", ar)) return;
    const luabind::detail::function_object* fo = detail::FunctionObjectAt(L, lua_gettop(L));
    lua_pop(L, 1);
    if (fo) CheckLiveArguments(L, nargs, fo->name.c_str());
}

}  // namespace luaplus
