// Library functions charged to a run's budget by the work they do (run_guard.h, ChargeRun):
// each standard function whose work grows with its arguments is wrapped by one that charges
// what it will touch (bytes, elements, results) before calling it, so a call past the work left
// is refused before it starts; table.sort and table.maxn are replaced by the same algorithms
// charging as they go, so the deadline is looked at inside them.
//
// Note for every lua_CFunction here: a Lua error unwinds with longjmp, so no C++ object with a
// destructor may be alive where one can be raised.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/luaplus/lua_libs.h"
#include "platform/luaplus/run_guard.h"
#include "platform/luaplus/run_prices.h"

namespace luaplus::detail {
// Named: the library builds its files together, where anonymous namespaces would meet.
namespace meter {

// How a wrapped function's work is found from its arguments.
enum class Cost {
    kArgs,    // one unit a argument (select, string.char, table.pack, math.max ...)
    kString,  // the bytes of argument 1 (upper, lower, reverse, tonumber)
    kSub,     // the bytes of the result (string.sub)
    kByte,    // one unit a result (string.byte)
    kRep,     // the bytes of the result and one unit a repetition (string.rep)
    kFormat,  // the format, its strings; %q a few units a byte (string.format)
    kDate,    // a few units a byte of the format (os.date)
    kConcat,  // one unit an element from i to j (table.concat); its bytes as allocated
    kUnpack,  // one unit an element from i to j (unpack, table.unpack)
    kInsert,  // one unit an element moved up (table.insert at a position)
    kRemove,  // one unit an element moved down (table.remove)
    kResume,  // one unit an argument; a stopped run raises again once resume caught it
};

struct Metered {
    const char* table;  // null: a global
    const char* name;
    Cost cost;
};

const Metered kMetered[] = {
    {nullptr, "select", Cost::kArgs},     {nullptr, "tonumber", Cost::kString},
    {nullptr, "unpack", Cost::kUnpack},   {"string", "byte", Cost::kByte},
    {"string", "char", Cost::kArgs},      {"string", "format", Cost::kFormat},
    {"string", "lower", Cost::kString},   {"string", "upper", Cost::kString},
    {"string", "reverse", Cost::kString}, {"string", "rep", Cost::kRep},
    {"string", "sub", Cost::kSub},        {"table", "concat", Cost::kConcat},
    {"table", "unpack", Cost::kUnpack},   {"table", "pack", Cost::kArgs},
    {"table", "insert", Cost::kInsert},   {"table", "remove", Cost::kRemove},
    {"os", "date", Cost::kDate},          {"math", "max", Cost::kArgs},
    {"math", "min", Cost::kArgs},         {"bit32", "band", Cost::kArgs},
    {"bit32", "bor", Cost::kArgs},        {"bit32", "bxor", Cost::kArgs},
    {"bit32", "btest", Cost::kArgs},      {"coroutine", "resume", Cost::kResume},
};

// The most values a function can return: more fail before any work is done.
constexpr long long kMostResults = 1000000;

long long Bytes(long long bytes) { return bytes / kBytesPerUnit; }

size_t StringLength(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? lua_rawlen(L, index) : 0;
}

// An integer argument, or `def` when it is absent or not a number (the function itself then
// raises, before any work).
double NumberOr(lua_State* L, int index, double def) {
    return lua_type(L, index) == LUA_TNUMBER ? lua_tonumber(L, index) : def;
}

// A string position as string.sub and string.byte take it (negative: from the end).
double Position(double pos, double len) { return pos >= 0 ? pos : len + pos + 1; }

// The positions i..j (clipped to the string) as a count.
double Span(double i, double j, double len) {
    i = std::max(Position(i, len), 1.0);
    j = std::min(Position(j, len), len);
    return i <= j ? j - i + 1 : 0;
}

long long Clip(double units) {
    if (!(units > 0)) return 0;
    return units >= double(LLONG_MAX / 2) ? LLONG_MAX / 2 : (long long)units;
}

long long FormatCost(lua_State* L) {
    size_t flen = 0;
    const char* fmt = lua_type(L, 1) == LUA_TSTRING ? lua_tolstring(L, 1, &flen) : nullptr;
    if (!fmt) return 0;
    long long units = Bytes(flen);
    int arg = 1;
    for (size_t k = 0; k < flen; ++k) {
        if (fmt[k] != '%') continue;
        if (++k < flen && fmt[k] == '%') continue;
        while (k < flen && std::strchr("-+ #0123456789.", fmt[k])) ++k;
        if (k >= flen) break;
        ++arg;
        const long long len = (long long)StringLength(L, arg);
        if (fmt[k] == 'q')
            units += len * kQuotedUnitsPerByte;
        else
            units += kTextUnits + Bytes(len);
    }
    return units;
}

// An element a unit, a number kTextUnits (written as text first); charged as the elements are
// looked at, so a range far past the table's end costs what is there. Stops where concat
// would raise.
long long ConcatCost(lua_State* L) {
    if (lua_type(L, 1) != LUA_TTABLE) return 0;
    const double first = NumberOr(L, 3, 1);
    const double last = NumberOr(L, 4, double(lua_rawlen(L, 1)));
    if (!(first >= INT_MIN && last <= INT_MAX)) return 0;  // concat refuses such a range
    long long units = 0;
    for (double k = first; k <= last; ++k) {
        lua_rawgeti(L, 1, int(k));
        const int type = lua_type(L, -1);
        lua_pop(L, 1);
        if (type == LUA_TNUMBER)
            units += kTextUnits;
        else if (type == LUA_TSTRING)
            units += 1;
        else
            break;
        if (units >= 1 << 20) {
            ChargeRun(L, units);
            units = 0;
        }
    }
    return units;
}

long long Units(lua_State* L, Cost cost) {
    const int n = lua_gettop(L);
    switch (cost) {
        case Cost::kArgs:
        case Cost::kResume:
            return n;
        case Cost::kString:
            return (long long)StringLength(L, 1) / kScannedBytesPerUnit;
        case Cost::kSub: {
            const double len = double(StringLength(L, 1));
            return Bytes(Clip(Span(NumberOr(L, 2, 1), NumberOr(L, 3, -1), len)));
        }
        case Cost::kByte: {
            const double len = double(StringLength(L, 1));
            const double i = NumberOr(L, 2, 1);
            return Clip(std::min(Span(i, NumberOr(L, 3, i), len), double(kMostResults)));
        }
        case Cost::kRep: {
            const double count = std::floor(NumberOr(L, 2, 0));
            if (!(count >= 1)) return 0;
            const double len = double(StringLength(L, 1));
            const double sep = double(StringLength(L, 3));
            return Clip(count + (count * len + (count - 1) * sep) / double(kBytesPerUnit));
        }
        case Cost::kFormat:
            return FormatCost(L);
        case Cost::kDate:
            return (long long)StringLength(L, 1) * kDateUnitsPerByte;
        case Cost::kUnpack: {
            if (lua_type(L, 1) != LUA_TTABLE) return 0;
            const double i = NumberOr(L, 2, 1);
            const double j = NumberOr(L, 3, double(lua_rawlen(L, 1)));
            // More results than the stack takes are refused before any work.
            return Clip(std::min(j - i + 1, double(kMostResults)));
        }
        case Cost::kConcat:
            return ConcatCost(L);
        case Cost::kInsert:
            if (n != 3 || lua_type(L, 1) != LUA_TTABLE) return 0;
            return Clip((double(lua_rawlen(L, 1)) - NumberOr(L, 2, 0) + 1) * kMoveUnits);
        case Cost::kRemove: {
            if (n < 2 || lua_type(L, 1) != LUA_TTABLE) return 0;
            const double size = double(lua_rawlen(L, 1));
            return Clip((size - NumberOr(L, 2, size)) * kMoveUnits);
        }
    }
    return 0;
}

// Upvalue 1: the original function; upvalue 2: its Cost.
int MeteredCall(lua_State* L) {
    const lua_CFunction original = lua_tocfunction(L, lua_upvalueindex(1));
    const auto cost = Cost(lua_tointeger(L, lua_upvalueindex(2)));
    ChargeRun(L, 1 + Units(L, cost));
    if (cost != Cost::kResume) return original(L);
    const int results = original(L);
    // An error the coroutine raised: its cost; a stopped run's raises again.
    ChargeRun(L, lua_toboolean(L, -results) ? 1 : kCaughtErrorUnits);
    return results;
}

// ---- table.sort: Lua 5.2's quicksort, the same comparisons and moves, charged as it goes --------

struct SortRun {
    int compared = 0;  // comparisons not charged yet
};

constexpr int kComparisonsPerCharge = 256;

int SortLess(lua_State* L, SortRun* run, int a, int b) {
    if (++run->compared == kComparisonsPerCharge) {
        run->compared = 0;
        ChargeRun(L, kComparisonsPerCharge * kCompareUnits);
    }
    if (!lua_isnil(L, 2)) {  // a function
        lua_pushvalue(L, 2);
        lua_pushvalue(L, a - 1);  // -1 for the function
        lua_pushvalue(L, b - 2);  // -2 for the function and a
        lua_call(L, 2, 1);
        const int res = lua_toboolean(L, -1);
        lua_pop(L, 1);
        return res;
    }
    return lua_compare(L, a, b, LUA_OPLT);
}

void Set2(lua_State* L, int i, int j) {
    lua_rawseti(L, 1, i);
    lua_rawseti(L, 1, j);
}

void AuxSort(lua_State* L, SortRun* run, int l, int u) {
    while (l < u) {  // for tail recursion
        int i, j;
        // sort a[l], a[(l+u)/2] and a[u]
        lua_rawgeti(L, 1, l);
        lua_rawgeti(L, 1, u);
        if (SortLess(L, run, -1, -2))  // a[u] < a[l]?
            Set2(L, l, u);
        else
            lua_pop(L, 2);
        if (u - l == 1) break;  // only 2 elements
        i = (l + u) / 2;
        lua_rawgeti(L, 1, i);
        lua_rawgeti(L, 1, l);
        if (SortLess(L, run, -2, -1)) {  // a[i] < a[l]?
            Set2(L, i, l);
        } else {
            lua_pop(L, 1);
            lua_rawgeti(L, 1, u);
            if (SortLess(L, run, -1, -2))  // a[u] < a[i]?
                Set2(L, i, u);
            else
                lua_pop(L, 2);
        }
        if (u - l == 2) break;  // only 3 elements
        lua_rawgeti(L, 1, i);   // pivot
        lua_pushvalue(L, -1);
        lua_rawgeti(L, 1, u - 1);
        Set2(L, i, u - 1);
        // a[l] <= P == a[u-1] <= a[u]: only l+1 .. u-2 left to sort
        i = l;
        j = u - 1;
        for (;;) {  // invariant: a[l..i] <= P <= a[j..u]
            // repeat ++i until a[i] >= P
            while (lua_rawgeti(L, 1, ++i), SortLess(L, run, -1, -2)) {
                if (i >= u) luaL_error(L, "invalid order function for sorting");
                lua_pop(L, 1);
            }
            // repeat --j until a[j] <= P
            while (lua_rawgeti(L, 1, --j), SortLess(L, run, -3, -1)) {
                if (j <= l) luaL_error(L, "invalid order function for sorting");
                lua_pop(L, 1);
            }
            if (j < i) {
                lua_pop(L, 3);  // pivot, a[i], a[j]
                break;
            }
            Set2(L, i, j);
        }
        lua_rawgeti(L, 1, u - 1);
        lua_rawgeti(L, 1, i);
        Set2(L, u - 1, i);  // pivot (a[u-1]) and a[i]
        // a[l..i-1] <= a[i] == P <= a[i+1..u]: the smaller half recursively, the larger here
        if (i - l < u - i) {
            j = l;
            i = i - 1;
            l = i + 2;
        } else {
            j = i + 1;
            i = u;
            u = j - 2;
        }
        AuxSort(L, run, j, i);
    }
}

int Sort(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    const int n = luaL_len(L, 1);
    luaL_checkstack(L, 40, "");  // the array is smaller than 2^40
    if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);  // two arguments
    ChargeRun(L, 1);
    SortRun run;
    AuxSort(L, &run, 1, n);
    return 0;
}

// ---- table.maxn: every entry looked at, charged as it goes -------------------------------------

int Maxn(lua_State* L) {
    lua_Number max = 0;
    luaL_checktype(L, 1, LUA_TTABLE);
    int looked = 0;
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TNUMBER) max = std::max(max, lua_tonumber(L, -1));
        if (++looked == kComparisonsPerCharge) {
            looked = 0;
            ChargeRun(L, kComparisonsPerCharge * kEntryUnits);
        }
    }
    ChargeRun(L, 1 + looked * kEntryUnits);
    lua_pushnumber(L, max);
    return 1;
}

// Replaces `table[name]` (the table at `index`) by the wrapper when it is a plain C function.
void Wrap(lua_State* L, int index, const char* name, Cost cost) {
    lua_getfield(L, index, name);
    const lua_CFunction fn = lua_tocfunction(L, -1);
    bool plain = fn != nullptr;
    if (plain && lua_getupvalue(L, -1, 1)) {  // a closure: its upvalues are its own
        lua_pop(L, 1);
        plain = false;
    }
    lua_pop(L, 1);
    if (!plain) return;
    lua_pushcfunction(L, fn);
    lua_pushinteger(L, lua_Integer(cost));
    lua_pushcclosure(L, MeteredCall, 2);
    lua_setfield(L, index, name);
}

void Replace(lua_State* L, int index, const char* name, lua_CFunction fn) {
    lua_getfield(L, index, name);
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!present) return;
    lua_pushcfunction(L, fn);
    lua_setfield(L, index, name);
}

}  // namespace meter

void MeterLibraries(lua_State* L, int globals) {
    using namespace meter;
    globals = lua_absindex(L, globals);
    for (const Metered& m : kMetered) {
        if (!m.table) {
            Wrap(L, globals, m.name, m.cost);
            continue;
        }
        lua_getfield(L, globals, m.table);
        if (lua_istable(L, -1)) Wrap(L, lua_gettop(L), m.name, m.cost);
        lua_pop(L, 1);
    }
    lua_getfield(L, globals, "table");
    if (lua_istable(L, -1)) {
        Replace(L, lua_gettop(L), "sort", Sort);
        Replace(L, lua_gettop(L), "maxn", Maxn);
    }
    lua_pop(L, 1);
}

}  // namespace luaplus::detail
