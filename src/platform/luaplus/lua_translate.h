// Source rewriter for the language extensions accepted by luaplus states.
//
// The rewriter reads Lua 5.2 source extended with
//   - the statement `continue` (jumps to the end of the innermost loop body),
//   - the binary operators `&`, `|`, `^^` (exclusive or), `<<`, `>>` on 32-bit unsigned integers,
//     with the precedence `|` < `^^` < `&` < `<<` `>>`, all binding tighter than comparisons and
//     looser than `..`,
// and produces plain Lua 5.2 source. Every newline of the input stays where it was, so line
// numbers in error messages and debug information refer to the original text. Strings, long
// strings and comments are copied untouched.
//
// Translation of `continue`:
//   while/for loops      `continue` -> `goto __continueN`, label `::__continueN::` before `end`.
//   repeat ... until c   the same when no local of the loop body is declared after the first
//                        `continue`; otherwise the body from the statement holding the first
//                        `continue` up to `until` is wrapped in `do ... end` (locals declared
//                        before it stay visible to `until`). When `until` reads a local declared
//                        inside the wrapped part, the chunk is refused with an error naming the
//                        line of the `continue` (the value it would read is undefined).
// A `return` closing a loop body that holds a `continue` is wrapped in `do ... end` so the label
// may follow it.
//
// Operators become calls on the locals `__band`, `__bor`, `__bxor`, `__lshift`, `__rshift`, bound
// once at the top of the chunk to the functions of the `bit32` library (the prefix shares the
// first line, so no line moves).
//
// Binary (precompiled) chunks are returned unchanged.
#pragma once

#include <string>
#include <string_view>

namespace luaplus {

struct TranslateResult {
    bool ok = true;        // false: `error` holds "<chunk>:<line>: <message>" in Lua's style
    bool changed = false;  // the text differs from the input
    std::string text;      // the translated source (the input when nothing changed or on failure)
    std::string error;
};

// Rewrites `source`. `chunkname` follows Lua's convention ("@file", "=name" or the source
// itself) and is used only in error messages.
TranslateResult Translate(std::string_view source, std::string_view chunkname);

// True when `source` may hold an extension (a cheap byte scan; false means Translate would
// return the text unchanged).
bool MayNeedTranslation(std::string_view source);

// Lua's display form of a chunk name ("@a.lua" -> "a.lua", "=x" -> "x",
// other text -> [string "first line..."]).
std::string ChunkDisplayName(std::string_view chunkname);

}  // namespace luaplus
