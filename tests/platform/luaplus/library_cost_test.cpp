// What a run's budget counts besides instructions: a library call is charged by what it touches
// (bytes, elements, comparisons, text compiled), so one call of a few instructions cannot do
// seconds of work; the costly calls look at the deadline inside; the bytes a run allocates are
// work too (a long concatenation is one instruction).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lua_test_util.h"
#include "platform/luaplus/block_pool.h"
#include "platform/luaplus/luaplus.h"
#include "platform/luaplus/run_account.h"
#include "platform/luaplus/run_guard.h"
#include "platform/luaplus/run_prices.h"

namespace {

using luaplus::RunGuard;
using luaplus::RunLimits;

std::unique_ptr<luaplus::State> PooledState(bool data) {
    luaplus::State::Options options;
    options.pooled = true;
    options.dataOnly = data;
    return luaplus::State::Create(options);
}

struct Outcome {
    bool ran = false;
    bool too_long = false;
    bool memory = false;
    std::string error;
};

// Compiles `code` first, then runs it under `limits`: what compiling costs is not counted.
Outcome RunUnder(luaplus::State& state, const std::string& code, const RunLimits& limits) {
    Outcome out;
    lua_State* L = state.RawState();
    if (!state.Load(code.data(), code.size(), "=cost", &out.error)) return out;
    RunGuard guard(L, limits);
    out.ran = state.Call(0, 0, &out.error);
    out.too_long = guard.RanTooLong();
    out.memory = guard.UsedTooMuchMemory();
    return out;
}

std::string Replace(std::string text, const std::string& what, const std::string& by) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

RunLimits Work(long long units) {
    RunLimits limits;
    limits.instructions = units;
    return limits;
}

// Each call runs in a handful of instructions. On a large argument (B, set up beforehand) it
// would do far more work than the budget; on a small one (S) it fits.
TEST(LibraryCost, ACallIsChargedByWhatItTouches) {
    constexpr long long kBudget = 100'000;
    const struct {
        const char* name;
        const char* setup;  // defines B and S
        const char* call;   // X stands for B or S
        bool data;          // runs on a data state too (the function is not taken away there)
    } cases[] = {
        {"upper", "B = ('a'):rep(2^22) S = 'abc'", "local r = X:upper()", true},
        {"lower", "B = ('A'):rep(2^22) S = 'ABC'", "local r = string.lower(X)", true},
        {"reverse", "B = ('a'):rep(2^22) S = 'abc'", "local r = X:reverse()", true},
        {"sub", "B = ('a'):rep(2^22) S = 'abc'", "local r = X:sub(2, -2)", true},
        {"rep", "B = 2^22 S = 3", "local r = ('ab'):rep(X)", true},
        {"rep of nothing", "B = 2^30 S = 3", "local r = (''):rep(X)", false},
        {"format %q", "B = ('\\0'):rep(2^20) S = 'a'", "local r = string.format('%q', X)", true},
        {"format %s", "B = ('a'):rep(2^22) S = 'a'", "local r = ('<%5s>'):format(X)", true},
        {"byte", "B = ('a'):rep(2^19) S = 'abc'", "string.byte(X, 1, -1)", true},
        {"tonumber", "B = ('1'):rep(2^22) S = '12'", "local n = tonumber(X)", true},
        {"tonumber in base 16", "B = ('f'):rep(2^22) S = 'ff'", "local n = tonumber(X, 16)", true},
        {"concat", "B = {} for i = 1, 2^18 do B[i] = 'abcdefgh' end S = { 'a', 'b' }",
         "local r = table.concat(X, ',')", true},
        {"unpack", "B = {} for i = 1, 2^18 do B[i] = i end S = { 1, 2 }",
         "local n = select('#', unpack(X))", true},
        {"table.unpack", "B = {} for i = 1, 2^18 do B[i] = i end S = { 1, 2 }",
         "local a = table.unpack(X)", true},
        {"insert at the front", "B = {} for i = 1, 2^18 do B[i] = i end S = { 1, 2 }",
         "table.insert(X, 1, 0)", true},
        {"remove from the front", "B = {} for i = 1, 2^18 do B[i] = i end S = { 1, 2 }",
         "table.remove(X, 1)", true},
        {"sort", "B = {} for i = 1, 2^16 do B[i] = (i * 7919) % 65536 end S = { 2, 1 }",
         "table.sort(X)", true},
        {"maxn", "B = {} for i = 1, 2^18 do B[i] = i end S = { 1, 2 }", "local n = table.maxn(X)",
         true},
        {"date", "B = ('%Y'):rep(2^17) S = '%Y'", "local d = os.date(X)", true},
        {"pack padding", "B = 2^22 S = 4", "local p = string.pack('c' .. X, '')", true},
        {"unpack of many values", "B = ('<b'):rep(2^18) S = '<b' D = ('\\1'):rep(2^18)",
         "local v = string.unpack(X, D)", true},
        {"select of many", "B = {} for i = 1, 2^18 do B[i] = i end S = { 1 }",
         "local function f(...) return select(2, ...) end local x = f(unpack(X))", true},
        {"load", "B = ('x = 1 '):rep(2^17) S = 'x = 1'", "local f = load(X)", false},
        {"concatenation", "B = ('a'):rep(2^22) S = 'a'", "local r = X .. X", true},
        {"a string grown a few bytes at a time", "B = 8000 S = 10",
         "local r = '' for i = 1, X do r = r .. 'abcd' end", true},
    };
    for (const auto& c : cases) {
        for (const bool data : {true, false}) {
            if (data && !c.data) continue;
            SCOPED_TRACE(std::string(c.name) + (data ? " on a data state" : " on a full state"));
            auto state = PooledState(data);
            ASSERT_TRUE(state);
            ASSERT_TRUE(state->RunString(c.setup));
            const Outcome big = RunUnder(*state, Replace(c.call, "X", "B"), Work(kBudget));
            EXPECT_FALSE(big.ran);
            EXPECT_TRUE(big.too_long);
            EXPECT_FALSE(big.memory) << big.error;
            const Outcome small = RunUnder(*state, Replace(c.call, "X", "S"), Work(kBudget));
            EXPECT_TRUE(small.ran) << small.error;
        }
    }
}

// With no work left to count and the deadline already past, the costly calls stop at the first
// look inside them: a sort that Lua's quicksort makes quadratic cannot run for minutes.
TEST(LibraryCost, CostlyCallsLookAtTheDeadlineInside) {
    const struct {
        const char* name;
        const char* setup;
        const char* call;
    } cases[] = {
        {"sort", "B = {} for i = 1, 2^16 do B[i] = (i * 7919) % 65536 end", "table.sort(B)"},
        {"sort with a function", "B = {} for i = 1, 2^12 do B[i] = -i end",
         "table.sort(B, function(a, b) return a < b end)"},
        {"maxn", "B = {} for i = 1, 2^16 do B[i] = i end", "local n = table.maxn(B)"},
        {"compiling", "B = ('x = 1 '):rep(2^18)", "local f = load(B)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = PooledState(false);
        ASSERT_TRUE(state->RunString(c.setup));
        RunLimits limits;
        limits.seconds = 0;  // passed at once: any look at it stops the run
        const Outcome out = RunUnder(*state, c.call, limits);
        EXPECT_FALSE(out.ran);
        EXPECT_TRUE(out.too_long);
        EXPECT_NE(out.error.find("script ran too long"), std::string::npos) << out.error;
    }
}

// A budget that fits the work lets every call through with its results, and the work each
// call is charged is what it touched: twice the input, about twice the charge.
TEST(LibraryCost, ChargesGrowWithTheWorkNotTheCalls) {
    auto state = PooledState(true);
    ASSERT_TRUE(state->RunString("A = ('x'):rep(2^20) B = ('x'):rep(2^21)"));
    // The smallest budget each call fits in, found by halving.
    auto least = [&state](const std::string& code) {
        long long lo = 1, hi = 1LL << 30;
        while (lo < hi) {
            const long long mid = lo + (hi - lo) / 2;
            if (RunUnder(*state, code, Work(mid)).ran)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    const long long one = least("local r = A:upper()");
    const long long two = least("local r = B:upper()");
    EXPECT_GT(one, 50'000);  // 1 MB read and 2 MB allocated: well past one instruction
    EXPECT_GT(two, one * 3 / 2);
    EXPECT_LT(two, one * 5 / 2);
    EXPECT_EQ(state->GetGlobal("A").Length(), size_t(1) << 20);
}

// A string of a 1-byte unit repeated is charged by its bytes alone, as the same bytes of a long
// unit are (a copy a byte was charged as much again), and is built by doubling: a few dozen
// copies of growing length, within the data budget's figures.
TEST(LibraryCost, RepOfAOneByteUnitIsChargedByItsBytesAlone) {
    constexpr long long kBytes = 64LL << 20;
    auto state = PooledState(true);
    ASSERT_TRUE(state->RunString("N = " + std::to_string(kBytes) + " K = ('k'):rep(1024)"));
    RunLimits limits = Work(100'000'000);
    limits.seconds = 8.0;  // CPU time
    limits.bytes = 4 * kBytes;
    // The units a run of `code` was charged, from an account of its own.
    auto charged = [&](const std::string& code) {
        const luaplus::AccountScope scope(1LL << 40, 60.0);
        const long long before = scope.Account()->UnitsLeft();
        const Outcome out = RunUnder(*state, code, limits);
        EXPECT_TRUE(out.ran) << code << ": " << out.error;
        lua_gc(state->RawState(), LUA_GCCOLLECT, 0);
        return before - scope.Account()->UnitsLeft();
    };
    const long long bytes = charged("local s = ('x'):rep(N) Last = s:byte(-1) Length = #s");
    EXPECT_EQ(state->GetGlobal("Length").GetNumber(), double(kBytes));
    EXPECT_EQ(state->GetGlobal("Last").GetInteger(), 'x');
    const long long kilobytes = charged("local s = K:rep(N / 1024)");
    const long long separated = charged("local s = ('x'):rep(N / 2, 'y')");
    EXPECT_GE(bytes, kBytes / luaplus::kBytesPerUnit);
    EXPECT_LE(bytes, 4 * kBytes / luaplus::kBytesPerUnit);
    EXPECT_NEAR(double(bytes) / double(kilobytes), 1.0, 0.02) << bytes << " " << kilobytes;
    EXPECT_NEAR(double(bytes) / double(separated), 1.0, 0.02) << bytes << " " << separated;
}

// Two long strings compared cost one instruction each time, in proportion to their length:
// while large blocks live the hook looks more often, so a few hundred instructions already reach
// a check (here a deadline already past); with small strings they do not.
TEST(LibraryCost, TheHookLooksMoreOftenWhileLargeBlocksLive) {
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large ? "8 MB strings" : "short strings");
        auto state = PooledState(true);
        ASSERT_TRUE(state->RunString(large ? "A = ('x'):rep(2^23) B = A:sub(1, -2) .. 'x'"
                                           : "A = 'xx' B = ('x'):rep(2)"));
        RunLimits limits;
        limits.seconds = 0;
        const Outcome out = RunUnder(*state, "for i = 1, 100 do local e = A == B end", limits);
        EXPECT_EQ(out.too_long, large) << out.error;
    }
}

// Comparing two long strings reads both whole in one instruction: while a state holds two of
// them every instruction is charged what such a comparison reads, from about where they were
// made; one long string alone, or short ones, cost their instructions only.
TEST(LibraryCost, ComparingTwoLongStringsIsChargedByWhatItReads) {
    const struct {
        const char* name;
        const char* setup;
        long long least, most;  // units charged for a hundred comparisons
    } cases[] = {
        {"two strings of 4 MB", "A = ('x'):rep(2^22) B = A:sub(1, -2) .. 'x'",
         100 * (4LL << 20) / luaplus::kComparedBytesPerUnit, 0},
        {"one of 4 MB", "A = ('x'):rep(2^22) B = 'x'", 0, 10'000},
        {"short strings", "A = 'xx' B = ('x'):rep(2)", 0, 10'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = PooledState(true);
        ASSERT_TRUE(state->RunString(c.setup));
        const luaplus::AccountScope scope(1LL << 40, 60.0);
        const Outcome out =
            RunUnder(*state, "for i = 1, 100 do local e = A == B end", Work(1LL << 40));
        ASSERT_TRUE(out.ran) << out.error;
        const long long charged = (1LL << 40) - scope.Account()->UnitsLeft();
        EXPECT_GE(charged, c.least);
        if (c.most > 0) {
            EXPECT_LE(charged, c.most);
        }
    }
}

// No string a data run makes is longer than the run's bound: doubling one until the run is
// stopped leaves it within the bound (4 MB with the string's own header: 2 MB of text), far
// below what the run's memory would hold (so that one comparison or concatenation reads little).
TEST(LibraryCost, NoStringOfARunIsLongerThanItsBound) {
    auto state = PooledState(true);
    RunLimits limits = Work(100'000'000);
    limits.bytes = 256LL << 20;
    limits.string_bound = 4LL << 20;
    const Outcome out =
        RunUnder(*state, "local s = 'x' while true do s = s .. s Longest = #s end", limits);
    EXPECT_FALSE(out.ran);
    const double longest = state->GetGlobal("Longest").GetNumber();
    EXPECT_LE(longest, double(4LL << 20));
    EXPECT_GE(longest, double(2LL << 20));
}

// The sort charges its comparisons but is Lua's own: the same order, ties and all, the same
// calls of the function, the same errors.
TEST(LibraryCost, SortOrdersAsLuasOwnSort) {
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    auto state = PooledState(false);
    const std::string prelude =
        "local seed = SEED\n"
        "local function rand(n) seed = (seed * 1103515245 + 12345) % 2147483648 return seed % n "
        "end\n"
        "local t = {} for i = 1, N do t[i] = { key = rand(K), id = i } end\n"
        "local calls = 0\n";
    const struct {
        const char* name;
        const char* body;  // sorts t, sets `out`
    } cases[] = {
        {"numbers",
         "local u = {} for i = 1, #t do u[i] = t[i].key end table.sort(u) "
         "out = table.concat(u, ',')"},
        {"ties by a key",
         "table.sort(t, function(a, b) calls = calls + 1 return a.key < b.key end) "
         "local ids = {} for i = 1, #t do ids[i] = t[i].id end "
         "out = calls .. ':' .. table.concat(ids, ',')"},
        {"descending strings",
         "local u = {} for i = 1, #t do u[i] = 'k' .. t[i].key end "
         "table.sort(u, function(a, b) return a > b end) "
         "out = table.concat(u, ',')"},
        {"an order that is not one",
         "local ok, e = pcall(table.sort, t, function(a, b) return true end) "
         "out = tostring(ok) .. ' ' .. tostring(e)"},
        {"a wrong argument", "local ok, e = pcall(table.sort, t, 3) out = tostring(e)"},
    };
    std::mt19937 rng(12);
    for (const auto& c : cases) {
        for (const char* size : {"0", "1", "2", "3", "17", "500"}) {
            for (const char* keys : {"3", "1000"}) {
                const std::string seed = std::to_string(rng() % 100000);
                SCOPED_TRACE(std::string(c.name) + " n=" + size + " keys=" + keys +
                             " seed=" + seed);
                const std::string code =
                    Replace(Replace(Replace(prelude, "SEED", seed), "N", size), "K", keys) + c.body;
                ASSERT_EQ(luaL_dostring(plain, code.c_str()), LUA_OK) << lua_tostring(plain, -1);
                lua_getglobal(plain, "out");
                const std::string expected = lua_tostring(plain, -1);
                lua_pop(plain, 1);
                std::string error;
                ASSERT_TRUE(state->RunString(code, "=sort", &error)) << error;
                EXPECT_EQ(state->GetGlobal("out").GetString(), expected);
            }
        }
    }
    lua_close(plain);
}

// The bytes a run allocates are work: a large block past what is left is refused in the
// allocation itself, a small one spends the rest; a collection Lua runs to make room after a
// refusal counts the bytes it walked.
TEST(LibraryCost, ThePoolCountsWorkInBytes) {
    luaplus::BlockPool pool;
    pool.SetAllowance(300000);
    void* a = pool.Allocate(nullptr, 0, 200000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool.Allowance(), 100000u);
    pool.Allocate(a, 200000, 0);  // freeing gives nothing back
    EXPECT_EQ(pool.Allowance(), 100000u);
    EXPECT_EQ(pool.Allocate(nullptr, 0, 150000), nullptr);
    EXPECT_EQ(pool.WorkRefusals(), 1);
    EXPECT_EQ(pool.Refusals(), 0);               // not the memory's
    void* b = pool.Allocate(nullptr, 0, 60000);  // small: let through
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.Allowance(), 40000u);
    // Refused for the memory limit, then asked again after a collection: the bytes in use then
    // are spent.
    pool.SetLimit(70000);
    EXPECT_EQ(pool.Allocate(nullptr, 0, 20000), nullptr);
    void* c = pool.Allocate(nullptr, 0, 20000);
    EXPECT_EQ(c, nullptr);  // still past the limit
    EXPECT_EQ(pool.Allowance(), 0u);
    pool.Allocate(b, 60000, 0);
    // Refused for the limit, asked again once the collection freed room, and refused then for
    // the work the collection took: a refusal of work, not of memory.
    pool.SetLimit(160000);
    void* e = pool.Allocate(nullptr, 0, 50000);
    void* f = pool.Allocate(nullptr, 0, 30000);
    ASSERT_TRUE(e && f);
    pool.SetAllowance(140000);
    const long long refusals = pool.Refusals();
    EXPECT_EQ(pool.Allocate(nullptr, 0, 100000), nullptr);
    pool.Allocate(f, 30000, 0);                             // the collection
    EXPECT_EQ(pool.Allocate(nullptr, 0, 100000), nullptr);  // 140000 - 50000 < 100000
    EXPECT_EQ(pool.WorkRefusals(), 2);
    EXPECT_EQ(pool.Refusals(), refusals);
    pool.Allocate(e, 50000, 0);
    pool.SetLimit(luaplus::BlockPool::kNoLimit);
    pool.SetAllowance(luaplus::BlockPool::kNoLimit);
    void* d = pool.Allocate(nullptr, 0, 60000);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(pool.Allowance(), luaplus::BlockPool::kNoLimit);
    pool.Allocate(d, 60000, 0);
}

// A stopped run's error caught by pcall, xpcall, resume raises again as they return: a loop of
// calls refused in their allocation does not go on until the next check.
TEST(LibraryCost, AnErrorCaughtInAStoppedRunRaisesAgain) {
    RunLimits memory;
    memory.bytes = 16 << 20;
    const struct {
        const char* code;
        RunLimits limits;
    } cases[] = {
        {"for i = 1, 200 do pcall(string.rep, 'x', 2^22) N = i end", Work(100'000)},
        {"for i = 1, 200 do xpcall(string.rep, function(e) return e end, 'x', 2^22) N = i end",
         Work(100'000)},
        {"for i = 1, 200 do coroutine.resume(coroutine.create(function() "
         "return ('x'):rep(2^22) end)) N = i end",
         Work(100'000)},
        {"for i = 1, 200 do pcall(string.rep, 'x', 2^25) N = i end", memory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto state = PooledState(true);
        const Outcome out = RunUnder(*state, c.code, c.limits);
        EXPECT_TRUE(out.too_long);
        EXPECT_TRUE(state->GetGlobal("N").IsNil()) << state->GetGlobal("N").GetInteger();
    }
}

}  // namespace
