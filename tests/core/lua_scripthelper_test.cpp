// Lua data files: state creation, loading, print/dofile and the typed getters.
#include "core/scripthelper.h"
#include "core/vfs.h"
#include "platform/luaplus/block_pool.h"

#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using vt_test::LogCapture;

// Each test gets a fresh state from CreateLuaState and a temporary folder for the script files it
// writes. Expected log text is checked through a LogCapture, which the tests create only after
// their setup so that earlier messages are not counted.
class LuaScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = script::CreateLuaState();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
        // state without checking it again.
        ASSERT_TRUE(state);
    }

    // Returns the full path, which the tests need twice: to load the file and to match log
    // messages that quote it. Loops pass the same name again for each case and rely on the new
    // text replacing the old.
    std::string File(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        vt_test::WriteFile(path, text);
        return path;
    }
    // The code must leave its result in r; the appended line turns it into text in the global
    // __out. The line break before it keeps a trailing Lua comment in the code from swallowing
    // that line. The leading = in the chunk name makes Lua show the name as it stands in messages.
    std::string Run(const std::string& code) {
        EXPECT_TRUE(state->RunString(code + "\n__out = tostring(r)", "=test"));
        return script::GetGlobal(state.get(), "__out").GetString("<none>");
    }

    vt_test::TempFolder temp_{"luascript"};

    // Must stay below temp_: members are initialized in declaration order, and this one reads the
    // folder's path.
    std::string dir = temp_.Path();
    std::unique_ptr<script::LuaState> state;
};

// ---- typed getters -----------------------------------------------------------------------------

const char* const kData =
    "T = { i = 2.9, n = -2.9, s3 = '3', word = 'true', yes = true, no = false, half = 0.5,\n"
    "      two = 2, huge = 1e20, f = 1.25, text = 'abc',\n"
    "      v1 = { 1 }, v2 = { 3, 4 }, v3 = { 1, 2, 3 }, vmix = { 1, 'a' }, vxy = { x = 5, y = 6 "
    "},\n"
    "      v4 = { 1, 2, 3, 4 }, v4named = { 1, 2, 3, w = 4 } }\n"
    "N = 7\n";

// Adds the table T to the base fixture. The handle t refers into the Lua state, and as a member of
// the derived class it is destroyed before the state held by the base.
class LuaGetterTest : public LuaScriptTest {
protected:
    void SetUp() override {
        LuaScriptTest::SetUp();
        ASSERT_TRUE(state->RunString(kData));
        t = script::GetGlobal(state.get(), "T");
    }
    script::LuaObject t;
};

// Fractions are cut towards zero, so -2.9 gives -2 and not -3. A number too large for int stops at
// 2147483647 instead of wrapping. Numeric strings and booleans are not converted: they give the
// default, here -1, which no accepted entry yields.
TEST_F(LuaGetterTest, IntTruncatesNumbersOnly) {
    struct {
        const char* key;
        int expected;
    } cases[] = {
        {"i", 2}, {"n", -2}, {"s3", -1}, {"missing", -1}, {"yes", -1}, {"huge", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(script::GetInt(t, c.key, -1), c.expected) << c.key;
    // GetInt takes a table and a key, while ToInt takes the value itself, so a plain global needs
    // the second form.
    EXPECT_EQ(script::ToInt(script::GetGlobal(state.get(), "N"), 0), 7);
}

TEST_F(LuaGetterTest, BoolAcceptsBooleansAndTruncatedNumbers) {
    struct {
        const char* key;
        bool def;
        bool expected;
    } cases[] = {
        {"yes", false, true}, {"no", true, false},     {"half", true, false},
        {"two", false, true}, {"n", false, true},      {"word", false, false},
        {"word", true, true}, {"missing", true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(script::GetBool(t, c.key, c.def), c.expected) << c.key << " " << c.def;
}

TEST_F(LuaGetterTest, StringAcceptsStringsOnly) {
    EXPECT_EQ(script::GetString(t, "text", "d"), "abc");
    EXPECT_EQ(script::GetString(t, "s3", "d"), "3");
    // A number is not turned into text, although Lua itself would convert it when joining strings.
    EXPECT_EQ(script::GetString(t, "i", "d"), "d");
    EXPECT_EQ(script::GetString(t, "missing", "d"), "d");
    EXPECT_EQ(script::GetString(script::GetField(t, "text"), "x", "d"), "d");  // not a table
    EXPECT_EQ(script::GetString(script::LuaObject(), "x", "d"), "d");          // not live
}

TEST_F(LuaGetterTest, FloatAcceptsNumbersOnly) {
    EXPECT_FLOAT_EQ(script::GetFloat(t, "f", 9.0f), 1.25f);
    EXPECT_FLOAT_EQ(script::GetFloat(t, "s3", 9.0f), 9.0f);
    EXPECT_FLOAT_EQ(script::ToFloat(script::GetField(t, "half"), 9.0f), 0.5f);
}

// The entry count is checked before the elements. v1 and v3 have the wrong count and give the
// whole default. vmix has two entries and passes, then only its non-numeric second element falls
// back, giving (1, -2). vxy also has two entries, but under the keys x and y, so elements 1 and 2
// are missing and both components fall back.
TEST_F(LuaGetterTest, VectorsNeedExactlyTheirEntryCount) {
    const math::Vec2 d2(-1.0f, -2.0f);
    struct {
        const char* key;
        float x, y;
    } cases2[] = {
        {"v2", 3, 4},    {"v1", -1, -2}, {"v3", -1, -2},      {"vmix", 1, -2},
        {"vxy", -1, -2}, {"f", -1, -2},  {"missing", -1, -2},
    };
    for (const auto& c : cases2) {
        math::Vec2 v = script::GetVec2(t, c.key, d2);
        EXPECT_EQ(v.x, c.x) << c.key;
        EXPECT_EQ(v.y, c.y) << c.key;
    }
    const math::Vec4 d4(-1, -2, -3, -4);
    math::Vec4 v4 = script::GetVec4(t, "v4", d4);
    // The components 1 to 4 add up to 10, while the default would give -10.
    EXPECT_EQ(v4.x + v4.y + v4.z + v4.w, 10.0f);
    math::Vec4 named = script::GetVec4(t, "v4named", d4);  // 4 entries, element 4 missing
    EXPECT_EQ(named.z, 3.0f);
    // The entry keyed w counts towards the four but is not read as the fourth component, so the
    // result is the default -4 and not 4.
    EXPECT_EQ(named.w, -4.0f);
    EXPECT_EQ(script::GetVec4(t, "v3", d4).x, -1.0f);
}

// The default comes back at each point where the lookup can stop: a field that is not a number, a
// global that does not exist, and a null state.
TEST_F(LuaGetterTest, GlobalFloat) {
    EXPECT_FLOAT_EQ(script::GetGlobalFloat("T", state.get(), "f", 0.0f), 1.25f);
    EXPECT_FLOAT_EQ(script::GetGlobalFloat("T", state.get(), "text", 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(script::GetGlobalFloat("Nope", state.get(), "f", 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(script::GetGlobalFloat("T", nullptr, "f", 3.0f), 3.0f);
}

// ---- print and dofile --------------------------------------------------------------------------

TEST_F(LuaScriptTest, PrintConcatenatesStringsAndNumbers) {
    LogCapture log;
    ASSERT_TRUE(
        state->RunString("print('a', 1, nil, true, 'b') LOG(1.5, {}) _ALERT('c')\n"
                         "print() print(nil, false)"));
    // Arguments are joined without a separator, and values other than strings and numbers are
    // dropped: 'a', 1, nil, true, 'b' becomes a1b. The last two calls have nothing to print and
    // add no line, not even an empty one. LOG and _ALERT behave like print.
    EXPECT_EQ(log.All(), "a1b  [MSG_SCRIPT]\n1.5  [MSG_SCRIPT]\nc  [MSG_SCRIPT]\n");
}

TEST_F(LuaScriptTest, DofileRunsInTheCallingStateAndReturnsNothing) {
    std::string inc = File("inc.lua", "Included = 41 + 1\nreturn 1, 2, 3\n");
    // As the last argument, dofile would pass on all its results, so select('#') counts them: 0,
    // although the file returns three values. Included is 42 because the file sets its globals in
    // the state that called it.
    EXPECT_EQ(Run("r = select('#', dofile('" + inc + "')) .. ' ' .. Included"), "0 42");
}

// One script makes five failing calls: a missing file, no argument, a number as argument, a syntax
// error and a runtime error. r is set only after the last of them, so reading 'went on' shows that
// none of them raised an error into the caller.
TEST_F(LuaScriptTest, DofileFailuresAreLoggedAndTheScriptGoesOn) {
    std::string bad = File("bad.lua", "x = = 1\n");
    std::string boom = File("boom.lua", "error('boom')\n");
    LogCapture log;
    EXPECT_EQ(Run("dofile('" + dir + "/missing.lua') dofile() dofile(5) dofile('" + bad +
                  "') dofile('" + boom + "') r = 'went on'"),
              "went on");
    EXPECT_EQ(log.Count("Unable to load script file " + dir + "/missing.lua  [MSG_SCRIPT]"), 1);
    // One for dofile() and one for dofile(5): a number is not taken as a file name.
    EXPECT_EQ(log.Count("Unable to load file!  [MSG_SCRIPT]"), 2);
    // A file that fails to parse and one that fails while running each log Lua's own message and a
    // line naming the file.
    EXPECT_EQ(log.Count("bad.lua:1: unexpected symbol near '='"), 1);
    EXPECT_EQ(log.Count("Error executing block from " + bad), 1);
    EXPECT_EQ(log.Count("boom.lua:1: boom"), 1);
    EXPECT_EQ(log.Count("Error executing block from " + boom), 1);
}

// ---- LoadScript ---------------------------------------------------------------------------------

TEST_F(LuaScriptTest, LoadScriptRunsAFileAndLogsIt) {
    std::string path = File("panel.lua", "Panel = { Name = 'main', Pos = { 0.5, 0.25 } }\n");
    LogCapture log;
    ASSERT_TRUE(script::LoadScript(state.get(), path));
    EXPECT_TRUE(log.Has("LUA Script loaded from " + path));
    script::LuaObject panel = script::GetGlobal(state.get(), "Panel");
    EXPECT_EQ(script::GetString(panel, "Name", ""), "main");
    // 0.25 has an exact binary form, so the float can be compared with == after the trip through
    // Lua's double.
    EXPECT_EQ(script::GetVec2(panel, "Pos", math::Vec2()).y, 0.25f);
}

TEST_F(LuaScriptTest, EveryDataFileRunsInAStateOfItsOwn) {
    // The first file leaves traces everywhere a later state could see them.
    const std::string first = File("first.lua",
                                   "Panel = { Name = 'first' }\n"
                                   "Leftover = 1\n"
                                   "string.extra = 'x'\n"
                                   "getmetatable('').__index.method = function() return 1 end\n"
                                   "table = nil\n"
                                   "package.loaded.mine = 'cached'\n"
                                   "debug.setmetatable(0, { __index = { twice = 2 } })\n");
    // Seen joins six probes, one for each trace of the first file: the global, the string library
    // entry, the method on strings, the table library, the package.loaded entry and the metatable
    // of numbers. In a clean state only type(table) gives 'table' and the other five give nil,
    // hence nilnilniltablenilnil.
    const std::string second = File("second.lua",
                                    "Panel = { Name = 'second', Seen = tostring(Leftover) ..\n"
                                    "  tostring(string.extra) .. tostring(('').method) ..\n"
                                    "  type(table) .. tostring(package.loaded.mine) ..\n"
                                    "  tostring(debug.getmetatable(0)) }\n");
    // States with every library, the code run on them as it is (not as data): the first file
    // reaches what a data state has not.
    auto a = script::CreateLuaState(script::StateUse::kScripts);
    // The leading @ tells Lua that the chunk name is a file name, which is how it is then shown in
    // messages.
    ASSERT_TRUE(a->RunString(vt_test::ReadFile(first), "@" + first));
    auto b = script::CreateLuaState(script::StateUse::kScripts);  // while the first still lives
    ASSERT_TRUE(b->RunString(vt_test::ReadFile(second), "@" + second));
    script::LuaObject panel = script::GetGlobal(b.get(), "Panel");
    EXPECT_EQ(script::GetString(panel, "Seen", ""), "nilnilniltablenilnil");
    // Isolation is checked the other way too: the second file's Panel has not replaced the one in
    // the first state.
    EXPECT_EQ(script::GetString(script::GetGlobal(a.get(), "Panel"), "Name", ""), "first");
}

TEST_F(LuaScriptTest, LoadScriptWithEmptyPathIsAnError) {
    LogCapture log;
    EXPECT_FALSE(script::LoadScript(state.get(), ""));
    // The gap before the full stop is where the path would be; here it is empty.
    EXPECT_TRUE(log.Has("Failed to load script file . Program may become unstable.  [MSG_ERROR]"));
}

TEST_F(LuaScriptTest, MissingFileLogsThreeLines) {
    LogCapture log;
    EXPECT_FALSE(script::LoadScript(state.get(), dir + "/none.lua"));
    // This check is fatal because the lines are indexed next, and fewer than three would be read
    // out of range.
    ASSERT_EQ(log.Lines().size(), 3u) << log.All();
    EXPECT_NE(log.Lines()[0].find("[MSG_ERROR]"), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("[MSG_ERROR]"), std::string::npos);
    EXPECT_EQ(log.Lines()[2], "Unable to load script file " + dir + "/none.lua  [MSG_SCRIPT]\n");
}

TEST_F(LuaScriptTest, SyntaxErrorLogsTheLuaTextThenTheFailure) {
    std::string path = File("broken.lua", "Panel = {\n  Name = 'x'\n  Size = 2\n}\n");
    LogCapture log;
    EXPECT_FALSE(script::LoadScript(state.get(), path));
    ASSERT_EQ(log.Lines().size(), 2u) << log.All();
    // Searching backwards from position 0 can match only at the start, so this tests that the line
    // begins with the path and line number.
    EXPECT_EQ(log.Lines()[0].rfind(path + ":3:", 0), 0u) << log.Lines()[0];
    EXPECT_EQ(log.Lines()[1], "Unable to parse script file " + path + "  [MSG_SCRIPT]\n");
}

// The error is logged even though the script catches it, and the load still succeeds. The message
// starts with the path because the file is loaded under its own name.
TEST_F(LuaScriptTest, ErrorsCaughtByPcallAreLoggedAndReturnedToTheScript) {
    std::string path = File("pc.lua",
                            "local ok, msg = pcall(function() local t return t.x end)\n"
                            "Result = tostring(ok) .. ':' .. tostring(msg)\n");
    LogCapture log;
    ASSERT_TRUE(script::LoadScript(state.get(), path));
    std::string result = script::ToString(script::GetGlobal(state.get(), "Result"), "");
    EXPECT_EQ(result, "false:" + path + ":1: attempt to index local 't' (a nil value)");
    EXPECT_TRUE(log.Has(path + ":1: attempt to index local 't' (a nil value)  [MSG_SCRIPT]"));
}

TEST_F(LuaScriptTest, DataFilesMayUseTheLanguageExtensions) {
    std::string path = File("ext.lua",
                            "Flags = 0\n"
                            "for i = 0, 5 do\n"
                            "  if i == 3 then continue end\n"
                            "  Flags = Flags | (1 << i)\n"
                            "end\n");
    ASSERT_TRUE(script::LoadScript(state.get(), path));
    // Bits 0, 1, 2, 4 and 5 are set and continue skips bit 3: 1 + 2 + 4 + 16 + 32 = 55, which is
    // 0x37.
    EXPECT_EQ(script::ToInt(script::GetGlobal(state.get(), "Flags"), 0), 0x37);
}

// ---- run budget ---------------------------------------------------------------------------------

TEST_F(LuaScriptTest, EndlessDataFilesAreRefusedWhateverTheyTryToKeepRunning) {
    // A small budget keeps the test short; time counts for the work that costs no instructions.
    const script::DataFileBudget saved = script::SetDataFileBudget({2'000'000, 1.0});
    File("loop.lua", "while true do end\n");
    // Most cases try to outlive the stop by catching it: an error raised inside pcall or xpcall
    // returns to the surrounding loop, which starts again. Others run the endless code where a
    // different function is in charge, such as a coroutine, a sort callback or a nested dofile.
    // Each must still end in a refusal.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"while", "Value = 1\nwhile true do end\n"},
        {"repeat", "repeat local x = 1 until false\n"},
        {"numeric for", "for i = 1, math.huge do end\n"},
        {"pcall in a loop", "while true do pcall(function() while true do end end) end\n"},
        {"nested pcall",
         "while true do pcall(function() while true do pcall(function() while true do end end) "
         "end end) end\n"},
        {"xpcall handler",
         "while true do xpcall(function() while true do end end, "
         "function() while true do end end) end\n"},
        {"coroutine",
         "local co = coroutine.wrap(function() while true do end end)\n"
         "while true do pcall(co) end\n"},
        {"callback of a C function", "table.sort({ 3, 2, 1 }, function() while true do end end)\n"},
        {"dofile of an endless file", "while true do dofile(Folder .. '/loop.lua') end\n"},
        {"errors caught deep in the stack",
         "local function f() pcall(f) f() end\nwhile true do pcall(f) end\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state = script::CreateLuaState();
        // The dofile case builds its path from this global, since the case texts are fixed and the
        // folder is known only at run time.
        state->RunString("Folder = '" + dir + "'");
        const std::string path = File("endless.lua", c.text);
        LogCapture log;
        EXPECT_FALSE(script::LoadScript(state.get(), path));
        EXPECT_TRUE(log.Has("Script file " + path + " refused: script ran too long  [MSG_ERROR]"))
            << log.All();
        EXPECT_FALSE(log.Has("LUA Script loaded from"));
        // The budget ends with the run: later code on the state runs freely.
        EXPECT_TRUE(state->RunString("n = 0 for i = 1, 3000000 do n = n + 1 end"));
    }
    script::SetDataFileBudget(saved);
}

TEST_F(LuaScriptTest, ADataFileThatGrowsPastItsMemoryIsRefusedAndTheStateGoesOn) {
    // Plenty of instructions and time: memory alone stops it, at the same point on any machine.
    const script::DataFileBudget saved =
        script::SetDataFileBudget({1'000'000'000, 60.0, 32LL << 20});
    // The second case keeps a string of every length, so its memory grows with the square of the
    // count: about 8,000 strings already add up to n * n / 2, or 32 million bytes.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"a growing table", "t = {} for i = 1, 1e9 do t[i] = i end\n"},
        {"growing strings", "t = {} local s = 'x' for i = 1, 1e9 do s = s .. 'x'; t[i] = s end\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state = script::CreateLuaState();
        const std::string path = File("greedy.lua", c.text);
        LogCapture log;
        EXPECT_FALSE(script::LoadScript(state.get(), path));
        EXPECT_TRUE(log.Has("Script file " + path + " refused: script used too much memory"))
            << log.All();
        // Dropping t lets the collector reclaim what the refused file had built up, so the next
        // run starts with room.
        state->RunString("t = nil collectgarbage()");
        EXPECT_TRUE(state->RunString("n = 0 for i = 1, 1000 do n = n + 1 end"));
    }
    // A file well inside the memory loads.
    const std::string path = File("small.lua", "t = {} for i = 1, 10000 do t[i] = i end\n");
    // This runs on the state left by the last refused case, so it also shows that a refusal does
    // not spoil later loads.
    EXPECT_TRUE(script::LoadScript(state.get(), path));
    script::SetDataFileBudget(saved);
}

// Memory is judged by what a file keeps, not by the garbage the collector has not reached yet
// (its timing depends on what the state did before): a file that keeps 20 MB while making
// 100 MB of garbage loads under 32 MB, every time; one that keeps 40 MB is refused every time.
TEST_F(LuaScriptTest, TheMemoryBudgetCountsWhatAFileKeepsNotItsGarbage) {
    const script::DataFileBudget saved =
        script::SetDataFileBudget({1'000'000'000, 60.0, 32LL << 20});
    // Adding i to the length makes each string different; Lua could otherwise share one copy of
    // equal strings. The first case keeps 2,000 strings, about 22 million bytes, below the limit
    // of 33.5 million. The second keeps 4,000, about 48 million, and exceeds it.
    const struct {
        const char* name;
        const char* text;
        bool loads;
    } cases[] = {
        {"garbage",
         "t = {} for i = 1, 2000 do t[i] = string.rep('k', 10000 + i) end\n"
         "for i = 1, 10000 do local s = string.rep('g', 10000 + i) end\n",
         true},
        {"kept", "t = {} for i = 1, 4000 do t[i] = string.rep('k', 10000 + i) end\n", false},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " round " + std::to_string(round));
            state = script::CreateLuaState();
            // What ran on the state before the file differs from round to round.
            for (int k = 0; k < round; ++k)
                state->RunString(
                    "local u = {} for i = 1, 5 do u[i] = string.rep('p', 3000000) end");
            const std::string path = File("memory.lua", c.text);
            LogCapture log;
            EXPECT_EQ(script::LoadScript(state.get(), path), c.loads) << log.All();
            EXPECT_EQ(log.Has("script used too much memory"), !c.loads);
        }
    }
    script::SetDataFileBudget(saved);
}

TEST_F(LuaScriptTest, TheDefaultBudgetLetsLongFilesRunAndStopsEndlessOnes) {
    // The call returns the budget it replaces, so the checks below see the one that was in force
    // before this test. They hold only if tests that change the budget restore it.
    const script::DataFileBudget budget = script::SetDataFileBudget(script::DataFileBudget());
    EXPECT_EQ(budget.instructions, 100'000'000);
    EXPECT_EQ(budget.bytes, 256LL * 1024 * 1024);
    // Time is a backstop only: a valid file on a busy machine is not refused for it.
    EXPECT_EQ(budget.seconds, 20.0);
    // About ten million instructions: well inside the budget.
    std::string path = File("long.lua", "n = 0 for i = 1, 2000000 do n = n + i % 3 end\n");
    ASSERT_TRUE(script::LoadScript(state.get(), path));
    // i % 3 runs 1, 2, 0, which adds 3 for every three steps: 666,666 full rounds give 1,999,998,
    // and the last two steps add 1 and 2, making 2,000,001.
    EXPECT_EQ(script::ToInt(script::GetGlobal(state.get(), "n"), 0), 2000001);
    path = File("endless.lua", "while true do end\n");
    LogCapture log;
    EXPECT_FALSE(script::LoadScript(state.get(), path));
    // The stop is raised as a Lua error, so it carries the file and line that were running; the
    // refusal line follows from LoadScript.
    EXPECT_TRUE(log.Has(path + ":1: script ran too long  [MSG_SCRIPT]")) << log.All();
    EXPECT_TRUE(log.Has("Script file " + path + " refused: script ran too long"));
}

TEST_F(LuaScriptTest, NullStateFailsQuietly) {
    std::string path = File("a.lua", "x = 1\n");
    LogCapture log;
    // A null state is reported as a parse failure and not dereferenced; GetGlobal likewise answers
    // with nil.
    EXPECT_FALSE(script::LoadScript(nullptr, path));
    EXPECT_TRUE(log.Has("Unable to parse script file " + path));
    EXPECT_TRUE(script::GetGlobal(nullptr, "x").IsNil());
}

TEST(LuaAlloc, KeepsBytesAcrossResizesAndFreesOnZeroSize) {
    luaplus::BlockPool pool;
    // Without a pool, from the pool, and across the pool's largest size in both directions.
    for (void* user : {static_cast<void*>(nullptr), static_cast<void*>(&pool)}) {
        SCOPED_TRACE(user ? "pool" : "C allocator");
        // The steps grow and shrink the same block. 512 to 513 leaves the pool's range, and 100000
        // to 300 comes back into it, so the contents must be copied between the two allocators.
        const size_t sizes[] = {1, 16, 17, 200, 512, 513, 100000, 300, 8};
        unsigned char* p = nullptr;
        size_t have = 0;
        for (size_t size : sizes) {
            p = static_cast<unsigned char*>(script::LuaAlloc(user, p, have, size));
            ASSERT_NE(p, nullptr);
            // Only the smaller of the old and new size is kept: going from 100000 to 300 checks
            // 300 bytes. In the first pass have is 0, so p is null, the call is a plain allocation
            // and nothing is compared.
            for (size_t i = 0; i < std::min(have, size); ++i)
                ASSERT_EQ(p[i], static_cast<unsigned char>(i * 7)) << size << " at " << i;
            for (size_t i = 0; i < size; ++i) p[i] = static_cast<unsigned char>(i * 7);
            have = size;
        }
        // Lua's allocator contract: a new size of zero frees the block and returns null.
        EXPECT_EQ(script::LuaAlloc(user, p, have, 0), nullptr);
    }
    // Freed small blocks are used again before the pool takes more memory.
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(script::LuaAlloc(&pool, nullptr, 0, 40));
    const size_t held = pool.ChunkBytes();
    // The old size passed here must be the size the block was requested with, as Lua itself does.
    for (void* b : blocks) script::LuaAlloc(&pool, b, 40, 0);
    // Asking for 48 bytes where 40 were freed succeeds without new chunks only if both sizes are
    // served by the same kind of block.
    for (int i = 0; i < 100; ++i) blocks[size_t(i)] = script::LuaAlloc(&pool, nullptr, 0, 48);
    EXPECT_EQ(pool.ChunkBytes(), held);
    for (void* b : blocks) script::LuaAlloc(&pool, b, 48, 0);
}

}  // namespace
