// Internal: the objects and classes of the binding library, sealed on every state.
//
// What a binding hands back and a bound class are values of the library's own: a userdata whose
// metatable (one for all objects, one for all classes) would take any field a script writes (an
// object's own table, a class's table) and look there for its slots: the finalizer the collector
// calls (`__finalize`), the call operator, `__tostring`, comparisons, arithmetic. Code put there
// would run where no run's gate, budget or signal reaches it: inside the collector (hooks are
// off), at the program's exit when the state closes, or inside a typed command. Sealed:
//  - an object of an engine class takes no field: writing one is refused in data ("setting
//    Vec2.__finalize is not available to data files") and an error for a typed command ("setting
//    Vec2.__finalize: an engine object takes no fields"); only a property the class binds is
//    written, through its setter, a binding the gate judges like any other;
//  - no slot of the library's ("__init", "__finalize", an operator) is read as a value by data
//    ("Vec2.__init is not available to data files"); a typed command reading a constructor gets
//    one that builds only into an object of its class being made;
//  - an engine class takes no field either; a class a typed command made (the library's `class`)
//    keeps its fields and methods outside data runs;
//  - the collector runs no script: the object is destroyed, its `__finalize` never looked for;
//  - in a data run an operator (`__call`, `__tostring`, `__eq`, `+`, `..`, `#` ...) is a name of
//    the allow-list like a method ("Vec2:__add"), judged for the object's class and its bases:
//    refused unless listed, the library's own default (an address as text, an identity compare)
//    included.
#pragma once

#include <lua.hpp>

namespace luaplus::detail {

// Seals the library's metatables on `L`, after it was opened there (protected: raises when
// out of memory).
void SealBoundObjects(lua_State* L);

}  // namespace luaplus::detail
