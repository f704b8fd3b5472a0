// Engine objects that die while a script may still hold them: a widget freed with its panel, a
// particle system whose widget changed its effect, are held by the script that read them. A
// class whose objects do so tells when each is made and freed (Born, Died) and is tracked
// (track_live_objects.h); its bindings hand its objects as handles of the birth they had
// (Held), which reach nothing once the object is freed, also when another is made where it
// was. Every call from a script that reaches such an object, as the object of a method or as
// an argument, is checked before it runs (CheckLiveArguments): the object must be alive and,
// held by a raw pointer, still the class the script holds it as (freed memory may hold an
// object of another kind by then).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <typeinfo>

#include <lua.hpp>

namespace luaplus {

class LiveObjects {
public:
    // `object` is the address of the tracked class's own part (what its constructor sees).
    static void Born(const void* object);
    static void Died(const void* object);
    static bool Alive(const void* object);
    // The birth of the object alive at that address, counted from 1 over the program's run;
    // 0 when none is.
    static std::uint64_t Birth(const void* object);
};

namespace detail {

// A class whose objects LiveObjects tracks: its id in the binding library, its dynamic type
// and the address of its most derived part, read from a live object.
struct TrackedClass {
    std::size_t id;
    const std::type_info& (*dynamic_type)(const void* object);
    const void* (*most_derived)(const void* object);
};
void TrackClass(const TrackedClass& tracked);

}  // namespace detail

// The tracked classes the state knows, by name ("Widget", "Part2D"), each with the names of
// the state's classes whose objects it checks: itself and the classes derived from it.
std::map<std::string, std::set<std::string>> TrackedClasses(lua_State* L);

// Checks the arguments 1..nargs of a call of `name` (on its stack): an object of a tracked
// class that died, or that is not the class the script holds it as, refuses the run. For the
// call gates (a Lua error may unwind: nothing with a destructor is alive in the caller).
void CheckLiveArguments(lua_State* L, int nargs, const char* name);

// The call gate of typed commands (RunLimits::call_gate): every call of a binding checks the
// objects it acts on, as data's calls do.
void LiveObjectsGate(lua_State* L, lua_Debug* ar);

}  // namespace luaplus
