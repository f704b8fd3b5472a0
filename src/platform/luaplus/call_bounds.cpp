#include "platform/luaplus/call_bounds.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/data_made.h"
#include "platform/luaplus/run_account.h"
#include "platform/luaplus/run_guard.h"
#include "platform/luaplus/run_prices.h"

// Note: these run in the call hook, where a Lua error unwinds with longjmp: no C++ object with a
// destructor is alive where one can be raised.

namespace luaplus::detail {
// Named: the library builds its files together, where anonymous namespaces would meet.
namespace bounds {

[[noreturn]] void RefuseArgument(lua_State* L, const AllowedName& entry, int arg,
                                 const char* what) {
    lua_pushfstring(L, "%s: argument %d %s", entry.name, arg, what);
    RefuseRun(L, lua_tostring(L, -1));
}

// Empty is a name (a transition's kind left to chance).
bool IsName(std::string_view s, double bytes) {
    if (double(s.size()) > bytes) return false;
    return s.find_first_of("/\\.") == std::string_view::npos && s.find('\0') == s.npos;
}

// A file of the data: relative, without a step up, a drive or a zero byte.
bool IsDataPath(std::string_view s, double bytes) {
    if (s.empty() || double(s.size()) > bytes) return false;
    if (s.front() == '/' || s.front() == '\\' || s.find(':') != s.npos || s.find('\0') != s.npos)
        return false;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t end = s.find_first_of("/\\", start);
        const std::string_view part = s.substr(start, end == s.npos ? s.npos : end - start);
        if (part == "..") return false;
        if (end == s.npos) break;
        start = end + 1;
    }
    return true;
}

// Bytes of `s` up to `bytes`, ending on a whole UTF-8 character.
size_t CutAt(std::string_view s, size_t bytes) {
    if (s.size() <= bytes) return s.size();
    size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

// Checks argument `index` against `rule`; returns the bytes of a text held.
long long CheckArgument(lua_State* L, const AllowedName& entry, const ArgRule& rule, int index) {
    const int type = lua_type(L, index);
    switch (rule.kind) {
        case ArgRule::kAny:
            return 0;
        case ArgRule::kNumber:
        case ArgRule::kInteger: {
            if (type != LUA_TNUMBER) return 0;  // the binding's own conversion refuses it
            const double v = lua_tonumber(L, index);
            const bool whole = rule.kind == ArgRule::kNumber || v == std::floor(v);
            if (!std::isfinite(v) || v < rule.low || v > rule.high || !whole) {
                lua_pushfstring(L, "(%f) is not a %s from %f to %f", v,
                                rule.kind == ArgRule::kInteger ? "whole number" : "number",
                                rule.low, rule.high);
                RefuseArgument(L, entry, index, lua_tostring(L, -1));
            }
            return 0;
        }
        default:
            break;
    }
    if (type != LUA_TSTRING) return 0;
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    const std::string_view s(text, length);
    switch (rule.kind) {
        case ArgRule::kText: {
            const size_t cut = CutAt(s, size_t(rule.high));
            if (cut < length) {
                lua_pushlstring(L, text, cut);
                lua_replace(L, index);
            }
            return (long long)cut;
        }
        case ArgRule::kName:
            if (!IsName(s, rule.high)) RefuseArgument(L, entry, index, "is not a name");
            return 0;
        case ArgRule::kDataPath:
            if (!IsDataPath(s, rule.high))
                RefuseArgument(L, entry, index, "is not a file of the data");
            return 0;
        case ArgRule::kScript:
            if (double(length) > rule.high) {
                lua_pushfstring(L, "is a script of %d bytes, more than %d", int(length),
                                int(rule.high));
                RefuseArgument(L, entry, index, lua_tostring(L, -1));
            }
            return (long long)length;
        default:
            return 0;
    }
}

}  // namespace bounds

void BoundCall(lua_State* L, const AllowedName& entry, int nargs) {
    const Bounds& b = entry.bounds;
    long long text_bytes = 0;
    for (int i = 0; i < kArgRules && i < nargs; ++i)
        text_bytes += bounds::CheckArgument(L, entry, b.args[i], i + 1);
    RunAccount* run = CurrentRunAccount();
    if (b.per_run > 0 && run && run->CountCall(&entry) > b.per_run) {
        lua_pushfstring(L, "%s: more than %d calls in one run", entry.name, b.per_run);
        RefuseRun(L, lua_tostring(L, -1));
    }
    if (b.at_once > 0 && DataMade::Alive(&entry) >= b.at_once) {
        lua_pushfstring(L, "%s: %d of what it made are alive", entry.name, b.at_once);
        RefuseRun(L, lua_tostring(L, -1));
    }
    const long long held = b.held_bytes + text_bytes * b.bytes_per_text_byte;
    if (held > 0 && DataMade::HeldInAll() + held > DataMade::kHeldInAll) {
        lua_pushfstring(L, "%s: what data holds, all runs together, is at its bound of %d MB",
                        entry.name, int(DataMade::kHeldInAll >> 20));
        RefuseRun(L, lua_tostring(L, -1));
    }
    DataMade::Calling(b.at_once > 0 ? &entry : nullptr, held);
    if (run) run->Hold(held);
    // Every call looks at the budget, the clock and the interrupt (and the memory held).
    ChargeRun(L, kEngineCallUnits + b.units + text_bytes / kBytesPerUnit);
}

}  // namespace luaplus::detail
