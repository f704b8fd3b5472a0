#include "platform/luaplus/live_objects.h"

#include <unordered_set>
#include <vector>

#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/run_guard.h"

#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>

namespace luaplus {
namespace {

// Both live for the program's whole run (objects are freed after anything static is gone).
std::unordered_set<const void*>& Live() {
    static auto* live = new std::unordered_set<const void*>();
    return *live;
}

std::vector<detail::TrackedClass>& Tracked() {
    static auto* tracked = new std::vector<detail::TrackedClass>();
    return *tracked;
}

using luabind::detail::class_rep;

// Whether the live `object` (the tracked class's part) is still a `crep`, the class the script
// holds it as: the tracked class itself, or a class its most derived type derives from.
bool StillTheClass(const class_rep* crep, const detail::TrackedClass& tracked, const void* object) {
    if (crep->get_class_type() != class_rep::cpp_class) return true;
    const luabind::detail::class_id claimed = crep->classes().get(crep->type());
    if (claimed == tracked.id) return true;
    const luabind::detail::class_id dynamic =
        crep->classes().get(luabind::type_id(tracked.dynamic_type(object)));
    if (dynamic == luabind::detail::unknown_class || claimed == luabind::detail::unknown_class)
        return false;
    void* most = const_cast<void*>(tracked.most_derived(object));
    return crep->casts().cast(most, dynamic, claimed, dynamic, most).first != nullptr;
}

}  // namespace

void LiveObjects::Born(const void* object) { Live().insert(object); }

void LiveObjects::Died(const void* object) { Live().erase(object); }

bool LiveObjects::Alive(const void* object) { return Live().count(object) != 0; }

void detail::TrackClass(const TrackedClass& tracked) {
    for (const TrackedClass& known : Tracked())
        if (known.id == tracked.id) return;
    Tracked().push_back(tracked);
}

void CheckLiveArguments(lua_State* L, int nargs, const char* name) {
    if (Tracked().empty()) return;
    for (int i = 1; i <= nargs; ++i) {
        if (lua_type(L, i) != LUA_TUSERDATA) continue;
        const luabind::detail::object_rep* object = luabind::detail::get_instance(L, i);
        if (!object || !object->crep()) continue;
        const class_rep* crep = object->crep();
        for (const detail::TrackedClass& tracked : Tracked()) {
            const void* part = object->get_instance(tracked.id).first;
            if (!part) continue;
            const char* problem = nullptr;
            if (!LiveObjects::Alive(part))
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

}  // namespace luaplus
