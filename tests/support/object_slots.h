// What a hostile script tries on an object of the engine: every slot the binding library looks in
// or Lua calls (its finalizer, the operators it dispatches, Lua's own metamethods) and a plain
// field, to write; every operator, to use.
#pragma once

namespace vt_test {

inline const char* const kObjectSlots[] = {
    "__finalize", "__gc",     "__index",         "__newindex", "__call", "__tostring",  "__eq",
    "__lt",       "__le",     "__concat",        "__len",      "__unm",  "__add",       "__sub",
    "__mul",      "__div",    "__mod",           "__pow",      "__init", "__metatable", "__mode",
    "__pairs",    "__ipairs", "__luabind_class", "field",
};

// An operator used on `o` (and `p`, another object of the same making), and the slot it reaches.
struct ObjectOperator {
    const char* expr;
    const char* slot;
};
inline const ObjectOperator kObjectOperators[] = {
    {"tostring(o)", "__tostring"},
    {"o == p", "__eq"},
    {"o < p", "__lt"},
    {"o <= p", "__le"},
    {"o .. ''", "__concat"},
    {"#o", "__len"},
    {"-o", "__unm"},
    {"o + p", "__add"},
    {"o - p", "__sub"},
    {"o * p", "__mul"},
    {"o / p", "__div"},
    {"o % p", "__mod"},
    {"o ^ p", "__pow"},
    {"o()", "__call"},
};

}  // namespace vt_test
