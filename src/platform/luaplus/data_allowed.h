// What data may reach, name by name: the one list that data states (the readers of data files)
// and the data environment of a full state (a screen's events, the console's and settings'
// files, delayed scripts, key bindings) are built from. Nothing off the list is reached: a
// library function off it refuses the run that calls it, a binding off it is refused where the
// name is read and where the function is called, and a global of the state that is neither
// reads as nothing (the libraries data has not: io, package, debug) or is refused.
//
// Names:
//  - "assert", "string.rep": a library function (base functions by their name alone);
//  - "GetUIMan": a global function the engine binds;
//  - "UIManager:GetPanel": a method (or property) of a class the engine binds; a method listed
//    for a class is allowed wherever the same function is reached (a class derived from it);
//  - "Vec2": a class data may name and make (its constructor with it); an operator the binding
//    library dispatches is a name of its own ("Vec2:__add", bound_objects.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace luaplus {

// What the gate checks of one argument of a call before the call runs.
struct ArgRule {
    enum Kind : unsigned char {
        kAny,       // anything: the binding converts it or the call fails
        kNumber,    // a finite number from `low` to `high` when it is a number, else refused
        kInteger,   // a whole number from `low` to `high` when it is a number, else refused
        kText,      // a string is cut to `high` bytes (a whole character) before it is converted
        kName,      // at most `high` bytes, no '/', '\\' or '.': a name, never a path
        kDataPath,  // a relative path of 1 to `high` bytes without "..": a file of the data
        kScript,    // a script kept to run later: a string of at most `high` bytes, else refused
    };
    Kind kind = kAny;
    double low = 0;
    double high = 0;
};

// Argument rules in order (a method's object first). No listed binding takes more arguments
// (AllowList.NoListedBindingTakesMoreArgumentsThanItHasRules); one that did would take those past
// them as they come.
constexpr int kArgRules = 5;

// What one listed binding may do for data: its arguments' rules, and what the calls of one run
// (its account: it and everything it causes) may make.
struct Bounds {
    ArgRule args[kArgRules] = {};
    // Calls one run may make (0: no bound): each makes something the engine holds (a mover, a
    // panel, a file read, a page opened).
    int per_run = 0;
    // Things its calls made that may be alive at once (0: no bound); what the binding makes holds
    // a luaplus::DataMade for as long as it lives.
    int at_once = 0;
    // Work each call causes in the engine beyond the gate's own, in units (run_prices.h).
    long long units = 0;
    // Bytes of C++ memory each call holds, counted against the run's memory; a call whose
    // kText arguments are held (a widget's text) adds `bytes_per_text_byte` for each byte.
    long long held_bytes = 0;
    int bytes_per_text_byte = 0;
};

struct AllowedName {
    const char* name;
    // What a hostile script could do with it, and why that is acceptable.
    const char* why;
    // For a binding: what the gate bounds of its calls (the library's functions bound their
    // work themselves, lib_costs.cpp).
    Bounds bounds = {};
};

struct AllowList {
    const AllowedName* library = nullptr;
    size_t library_count = 0;
    const AllowedName* bindings = nullptr;
    size_t binding_count = 0;

    bool HasLibrary(std::string_view name) const;
    bool HasBinding(std::string_view name) const;
    // The binding's entry; null when it is not on the list.
    const AllowedName* FindBinding(std::string_view name) const;
};

// The engine's list (data_allowed.cpp): what the shipped scripts of the game and the showcase
// use, each judged.
const AllowList& DataAllowList();

// For tests of the engine's mechanics: the list of states made without one of their own (null:
// the engine's list again). The list must live while it is set.
void SetDefaultAllowList(const AllowList* list);

}  // namespace luaplus

struct lua_State;

namespace luaplus::detail {

// The list a state was made with (State::Options::allowList); the engine's by default.
void SetStateAllowList(lua_State* L, const AllowList* list);
const AllowList& StateAllowList(lua_State* L);

// Puts a function refusing the run in place of each function of the globals-like table at
// `globals` that `list` does not hold, and of each library table's in it ("<name> is not
// available to data files"); string.rep becomes BoundedRep.
void RestrictGlobalsToList(lua_State* L, int globals, const AllowList& list);
// The same for the library table `library` at `table`.
void RestrictLibraryToList(lua_State* L, int table, const char* library, const AllowList& list);

}  // namespace luaplus::detail
