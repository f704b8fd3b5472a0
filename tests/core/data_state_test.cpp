// The states data files run on: only what tables of data need, so that no file runs unchecked by
// its budget (a finalizer while the state closes, a pattern that backtracks inside one call) and
// none allocates past its memory budget. Every demo data file still runs on them.
#include "core/scripthelper.h"
#include "core/vfs.h"

#include "support/log_capture.h"
#include "support/lua_peak.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vt_test::LogCapture;

class DataStateTest : public ::testing::Test {
protected:
    std::string File(const std::string& name, const std::string& text) {
        const std::string path = temp_.Path() + "/" + name;
        vt_test::WriteFile(path, text);
        return path;
    }
    vt_test::TempFolder temp_{"datastate"};
};

// Each file sets a value first: a refused file must not be half read.
TEST_F(DataStateTest, AFileThatCallsWhatDataHasNotIsRefusedNamingIt) {
    const struct {
        const char* name;
        const char* text;
        const char* why;
    } cases[] = {
        {"a finalizer that never ends",
         "setmetatable({}, { __gc = function() while true do end end })\n",
         "setmetatable is not available to data files"},
        {"a finalizer caught by pcall",
         "pcall(setmetatable, {}, { __gc = function() while true do end end })\nY = 2\n",
         "setmetatable is not available to data files"},
        {"a metatable read", "local mt = getmetatable('')\n",
         "getmetatable is not available to data files"},
        {"a pattern that backtracks for ever",
         "string.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')\n",
         "string.find is not available to data files"},
        {"a pattern through a string's method",
         "local s = ('a'):rep(40)\nlocal n = s:gsub(('a*'):rep(20) .. 'b', '')\n",
         "string.gsub is not available to data files"},
        {"a pattern of the 5.1 names", "for w in string.gfind('a b', '%a+') do end\n",
         "string.gfind is not available to data files"},
        {"the collector", "collectgarbage('stop')\n",
         "collectgarbage is not available to data files"},
        {"code from a string", "load('while true do end')()\n",
         "load is not available to data files"},
        {"the end of the program", "os.exit(3)\n", "os.exit is not available to data files"},
        {"a program started", "os.execute('sleep 1000')\n",
         "os.execute is not available to data files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<script::LuaState> state = script::CreateLuaState();
        ASSERT_TRUE(state);
        const std::string path = File("hostile.lua", std::string("X = 1\n") + c.text);
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(script::LoadScript(state.get(), path));
        EXPECT_EQ(log.Count("Script file " + path + " refused: " + c.why), 1) << log.All();
        EXPECT_EQ(log.Count("refused"), 1) << log.All();
        EXPECT_FALSE(log.Has("LUA Script loaded from")) << log.All();
        state.reset();  // closes with nothing left to run
    }
}

TEST_F(DataStateTest, WhatDataHasIsThereAndWorks) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    const std::string path =
        File("data.lua",
             "local rad = math.pi / 180\n"
             "T = { sin = math.floor(math.sin(90 * rad) + 0.5), f = string.format('%03d', 7),\n"
             "      up = ('ab'):upper(), sub = string.sub('hello', 2, 3), n = #string.rep('ab', 3, "
             "','),\n"
             "      none = string.rep('', 2^31), bytes = string.byte('A'), year = "
             "os.date('*t').year > 2000,\n"
             "      bits = 6 & 3, packed = #string.pack('<I', 1), getn = table.getn({ 1, 2 }),\n"
             "      mod = math.mod(7, 3), joined = table.concat({ 'a', 'b' }, '-') }\n"
             "local rows = {}\n"
             "for i, v in ipairs({ 'x', 'y' }) do rows[#rows + 1] = v .. i end\n"
             "for k in pairs(T) do end\n"
             "table.sort(rows, function(a, b) return a > b end)\n"
             "local co = coroutine.wrap(function() coroutine.yield(5) end)\n"
             "T.co = co()\n"
             "T.ok = select(2, pcall(error, 'no')) == 'no'\n"
             "T.rows = rows\n");
    LogCapture log(LogCapture::Form::MessageOnly);
    ASSERT_TRUE(script::LoadScript(state.get(), path)) << log.All();
    const script::LuaObject t = script::GetGlobal(state.get(), "T");
    EXPECT_EQ(script::GetInt(t, "sin", 0), 1);
    EXPECT_EQ(script::GetString(t, "f", ""), "007");
    EXPECT_EQ(script::GetString(t, "up", ""), "AB");
    EXPECT_EQ(script::GetString(t, "sub", ""), "el");
    EXPECT_EQ(script::GetInt(t, "n", 0), 8);
    EXPECT_EQ(script::GetString(t, "none", "?"), "");
    EXPECT_EQ(script::GetInt(t, "bytes", 0), 65);
    EXPECT_TRUE(script::GetBool(t, "year", false));
    EXPECT_EQ(script::GetInt(t, "bits", 0), 2);
    EXPECT_EQ(script::GetInt(t, "packed", 0), 4);
    EXPECT_EQ(script::GetInt(t, "getn", 0), 2);
    EXPECT_EQ(script::GetInt(t, "mod", 0), 1);
    EXPECT_EQ(script::GetString(t, "joined", ""), "a-b");
    EXPECT_EQ(script::GetInt(t, "co", 0), 5);
    EXPECT_TRUE(script::GetBool(t, "ok", false));
    EXPECT_EQ(t.GetField("rows").GetIndex(1).GetString(), "y2");
    // Gone from the globals: files, modules, the debug library, luabind's classes.
    ASSERT_TRUE(state->RunString(
        "G = tostring(io) .. tostring(debug) .. tostring(package) .. tostring(require) .. "
        "tostring(class)"));
    EXPECT_EQ(script::GetGlobal(state.get(), "G").GetString(), "nilnilnilnilnil");
    // Native code still binds on it.
    EXPECT_NE(state->GetCState(), nullptr);
    ASSERT_TRUE(state->RunString("C = tostring(class)"));
    EXPECT_EQ(script::GetGlobal(state.get(), "C").GetString(), "nil");
}

TEST_F(DataStateTest, TheStateOfTheEnginesScriptsHasEveryLibrary) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState(script::StateUse::kScripts);
    const std::string text =
        "local t = setmetatable({}, { __index = function() return 4 end })\n"
        "N = t.x + select(2, string.find('abc', 'b')) + #getmetatable('').__index.rep('a', 2)\n"
        "collectgarbage()\nK = type(io.open) .. type(debug.traceback) .. type(class)\n";
    LogCapture log(LogCapture::Form::MessageOnly);
    // What the engine runs as it is (typed commands); its files run as data files do.
    ASSERT_TRUE(state->RunString(text)) << log.All();
    EXPECT_EQ(script::ToInt(script::GetGlobal(state.get(), "N"), 0), 8);
    EXPECT_EQ(script::GetGlobal(state.get(), "K").GetString(), "functionfunctionfunction");
}

// Memory is refused in the allocation that would pass the budget, not at the next check between
// instructions: one call that asks for gigabytes gets nothing, caught by pcall or not.
TEST_F(DataStateTest, AnAllocationPastTheMemoryBudgetFailsAtOnce) {
    const script::DataFileBudget saved =
        script::SetDataFileBudget({1'000'000'000, 60.0, 64LL << 20});
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"one huge string", "local s = string.rep('x', 2^31)\n"},
        {"caught by pcall", "local ok = pcall(string.rep, 'x', 2^31)\nY = 2\n"},
        {"three long texts",
         "Pages = { { Text = string.rep('x', 40 * 2^20) }, { Text = string.rep('y', 40 * 2^20) },\n"
         "          { Text = string.rep('z', 40 * 2^20) } }\n"},
        {"a string grown by concatenation", "local s = 'x' while true do s = s .. s end\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<script::LuaState> state = script::CreateLuaState();
        vt_test::LuaPeak peak;
        peak.Watch(state->RawState());
        const std::string path = File("greedy.lua", std::string("X = 1\n") + c.text);
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(script::LoadScript(state.get(), path));
        EXPECT_EQ(log.Count("Script file " + path + " refused: script used too much memory"), 1)
            << log.All();
        EXPECT_LE(peak.most, 64LL << 20);
        state.reset();
    }
    // The budget ends with the run: later work on the state is not limited by it.
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    const std::string path = File("small.lua", "S = string.rep('x', 2^20)\n");
    ASSERT_TRUE(script::LoadScript(state.get(), path));
    EXPECT_TRUE(state->RunString("T = string.rep('y', 100 * 2^20)"));
    EXPECT_EQ(script::GetGlobal(state.get(), "T").Length(), size_t(100) << 20);
    script::SetDataFileBudget(saved);
}

// Every file of the demo data that is Lua runs on a data state as it runs on a full one: the
// data states took away nothing the data uses.
TEST_F(DataStateTest, EveryDemoDataFileRunsOnADataState) {
    const std::vector<std::string> kinds = {".lua", ".ui", ".p2d", ".sbp", ".skin", ".ini"};
    int ran = 0;
    for (const char* root : {VT_SOURCE_DIR "/data", VT_SOURCE_DIR "/examples/showcase/data"}) {
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            if (std::find(kinds.begin(), kinds.end(), ext) == kinds.end()) continue;
            const std::string text = vt_test::ReadFile(e.path().string());
            vfs::FileData record;
            record.name = fs::relative(e.path(), root).string();
            std::string copy = text;
            record.SetData(reinterpret_cast<uint8_t*>(&copy[0]), int(copy.size()), false);
            LogCapture quiet(LogCapture::Form::MessageOnly);
            std::unique_ptr<script::LuaState> full =
                script::CreateLuaState(script::StateUse::kScripts);
            if (!script::RunScriptBuffer(full.get(), record)) continue;  // needs the engine
            std::unique_ptr<script::LuaState> data = script::CreateLuaState();
            EXPECT_TRUE(script::RunScriptBuffer(data.get(), record)) << e.path() << "\n"
                                                                     << quiet.All();
            ++ran;
        }
    }
    EXPECT_GT(ran, 250);
}

}  // namespace
