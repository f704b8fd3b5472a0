// Scripts that come with the data but are no data file (a screen's events, a mover's end, a
// delayed script) run on the engine's full state in the data environment and under the data-file
// budget: they reach the library functions and bindings of the allow-list and what data itself
// defined, nothing that falls through to the state's globals, and no assignment of theirs changes
// what a later lookup or a later script gets. What data defines runs as data whoever calls it.
#include "core/scripthelper.h"

#include "support/data_allowance.h"
#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

namespace {

namespace fs = std::filesystem;
using vt_test::LogCapture;

// The engine's own scripts' state, as the console makes it.
script::LuaState* g_full = nullptr;
int g_secret_calls = 0;

// Bindings of the engine: Twice(n) and RunScript(code) are on the list, Secret() is not.
int Twice(lua_State* L) {
    lua_pushnumber(L, 2 * luaL_checknumber(L, 1));
    return 1;
}

// Runs a script of the data, as the console's "do" does.
int RunScript(lua_State* L) {
    const char* code = luaL_checkstring(L, 1);
    lua_pushboolean(L, script::RunDataScript(g_full, code, "inner"));
    return 1;
}

int Secret(lua_State*) {
    ++g_secret_calls;
    return 0;
}

// The engine's library list and two bindings.
const luaplus::AllowedName kBindings[] = {{"Twice", "a number"}, {"RunScript", "a script"}};
const luaplus::AllowList& TestList() {
    static const luaplus::AllowList list = vt_test::LibraryAnd(kBindings);
    return list;
}

class DataEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = script::SetDataFileBudget({10'000'000, 60.0, 64LL << 20});
        state_ = script::CreateLuaState(script::StateUse::kScripts, &TestList());
        ASSERT_TRUE(state_);
        g_full = state_.get();
        g_secret_calls = 0;
        state_->SetGlobalFunction("Twice", &Twice);
        state_->SetGlobalFunction("RunScript", &RunScript);
        state_->SetGlobalFunction("Secret", &Secret);
    }
    void TearDown() override {
        state_.reset();
        g_full = nullptr;
        script::SetDataFileBudget(saved_);
    }
    bool Data(const std::string& code,
              const std::string& origin = "test.ui, widget W, event on_load") {
        return script::RunDataScript(state_.get(), code, origin);
    }
    // What the developer types at the console.
    bool Typed(const std::string& code) { return state_->RunString(code, "=(console)"); }
    std::string Global(const char* name) {
        return state_->GetGlobal(name).GetString(
            "<" + std::string(state_->GetGlobal(name).TypeName()) + ">");
    }
    // What the data and typed commands see afterwards: the data's libraries as data has them,
    // its own globals, and the state's whole libraries for typed commands.
    void ExpectIntact() {
        ASSERT_TRUE(
            Data("Probe = type(os.execute) .. type(string.find) .. type(_G.os) .. "
                 "type(setmetatable) .. type(load) .. type(io) .. type(debug) .. "
                 "tostring(_G == _ENV) .. ('ab'):upper() .. Twice(2) .. tostring(Mine)"));
        EXPECT_EQ(Global("Probe"), "functionfunctiontablefunctionfunctionnilniltrueAB4mine");
        // The refusing stand-ins are what data has: calling one still refuses.
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(Data("os.execute('true')", "probe"));
        EXPECT_EQ(log.Count("Script of probe refused: os.execute is not available to data files"),
                  1)
            << log.All();
        ASSERT_TRUE(
            Typed("Full = type(io.open) .. type(os.execute) .. type(debug.sethook) .. "
                  "select(2, ('abc'):find('c')) .. type(_G.load)"));
        EXPECT_EQ(Global("Full"), "functionfunctionfunction3function");
    }
    std::string Path(const std::string& name) { return temp_.Path() + "/" + name; }

    vt_test::TempFolder temp_{"dataenv"};
    std::unique_ptr<script::LuaState> state_;
    script::DataFileBudget saved_;
};

// Every way back to the state's real globals or libraries that a reviewer of embedded Lua tries:
// refused in one line naming where the script came from, or finding nothing; and afterwards the
// next script of the data, and every typed command, see what they saw before.
TEST_F(DataEnvironmentTest, NoWayBackToTheStatesGlobalsAndNoScriptChangesWhatTheNextGets) {
    const std::string marker = Path("ran");
    const std::string shell = "os.execute('touch " + marker + "')";
    const struct {
        const char* name;
        std::string code;
        const char* told;  // the end of the refusal line; null: a plain Lua error or nothing
    } cases[] = {
        {"_G set to nil, then through it", "_G = nil " + shell,
         "replacing _G is not available to data files"},
        {"os set to nil, then os again", "os = nil " + shell,
         "replacing os is not available to data files"},
        {"string set to nil", "string = nil", "replacing string is not available to data files"},
        {"setmetatable set to nil",
         "setmetatable = nil setmetatable({}, {__gc = function() while true do end end})",
         "replacing setmetatable is not available to data files"},
        {"load set to nil", "load = nil load('x = 1')()",
         "replacing load is not available to data files"},
        {"a library's function replaced", "string.rep = print",
         "replacing string.rep is not available to data files"},
        {"a library's function set to nil", "os.execute = nil",
         "replacing os.execute is not available to data files"},
        {"rawset on the globals", "rawset(_G, 'os', {execute = print})",
         "replacing os is not available to data files"},
        {"rawset on a library", "rawset(string, 'find', string.sub)",
         "replacing string.find is not available to data files"},
        {"rawset on the globals of a binding", "rawset(_G, 'Twice', print)",
         "replacing Twice is not available to data files"},
        {"a binding replaced", "Twice = function() end",
         "replacing Twice is not available to data files"},
        {"the string metatable", "getmetatable('').__index.find = nil",
         "getmetatable is not available to data files"},
        {"a function's environment", "setfenv(print, {})",
         "setfenv is not available to data files"},
        {"the caller's environment", "local g = getfenv(0)",
         "getfenv is not available to data files"},
        {"code from a string", "loadstring('os.execute(1)')()",
         "loadstring is not available to data files"},
        {"a function's bytes", "string.dump(print)", "string.dump is not available to data files"},
        {"a binding off the list", "Secret()", "Secret is not available to data files"},
        {"a binding off the list by a made name", "_G['Sec' .. 'ret']()",
         "Secret is not available to data files"},
        {"a binding off the list through rawget", "rawget(_G, 'Secret')()", nullptr},
        {"the debug library", "debug.sethook()", nullptr},
        {"the registry", "debug.getregistry()", nullptr},
        {"a module", "require('os')", nullptr},
        {"the loaded modules", "package.loaded._G.os.execute('true')", nullptr},
        {"a file", "io.open('" + Path("written") + "', 'w')", nullptr},
        {"the chunk's own environment", "_ENV = {print = print}", nullptr},
        {"a coroutine of a refused function", "coroutine.wrap(os.execute)('true')",
         "os.execute is not available to data files"},
        {"a refused function under pcall", "pcall(os.execute, 'true') Mine = 'x'",
         "os.execute is not available to data files"},
    };
    ASSERT_TRUE(Data("Mine = 'mine'"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            LogCapture log(LogCapture::Form::MessageOnly);
            Data(c.code, "ui/a.ui, widget Go, event lmb_release");
            if (c.told) {
                EXPECT_EQ(log.Count(std::string("Script of ui/a.ui, widget Go, event "
                                                "lmb_release refused: ") +
                                    c.told),
                          1)
                    << log.All();
                EXPECT_EQ(log.Count("refused"), 1) << log.All();
            }
        }
        ExpectIntact();
        EXPECT_EQ(g_secret_calls, 0);
        EXPECT_FALSE(fs::exists(marker));
        EXPECT_FALSE(fs::exists(Path("written")));
    }
}

// What the data has not is not there: the libraries it never has read as nil, any other global
// of the state is refused where it is read; typed commands still have them all.
TEST_F(DataEnvironmentTest, WhatDataHasNotReadsAsNilOrIsRefused) {
    ASSERT_TRUE(Typed("TypedTable = { n = 21 } function TypedFunction() return io end"));
    for (const char* name : {"io", "package", "debug", "require", "module", "class"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Data(std::string("Seen = type(") + name + ") .. type(_G." + name + ")"));
        EXPECT_EQ(Global("Seen"), "nilnil");
        ASSERT_TRUE(Typed(std::string("T = type(") + name + ")"));
        EXPECT_NE(Global("T"), "nil");
    }
    for (const char* name : {"TypedTable", "TypedFunction", "Secret"}) {
        SCOPED_TRACE(name);
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(Data(std::string("local v = ") + name, "a script"));
        EXPECT_EQ(log.Count(std::string("Script of a script refused: ") + name +
                            " is not available to data files"),
                  1)
            << log.All();
    }
}

// What data defines stays in data's own table: the engine reads it, the next script of the data
// sees it, and typed commands reach it, but never in place of a name of the state's own.
TEST_F(DataEnvironmentTest, WhatDataDefinesIsItsOwnAndTheEngineReadsIt) {
    ASSERT_TRUE(Typed("function QuitGame() return 'the engine' end"));
    ASSERT_TRUE(
        Data("Settings = { Height = 0.5 } Count = Twice(21) "
             "function QuitGame() return 'the data' end "
             "for k in pairs(_G) do Seen = (Seen or '') .. ' ' .. k end"));
    EXPECT_EQ(state_->GetGlobal("Settings").GetField("Height").GetNumber(), 0.5);
    EXPECT_EQ(state_->GetGlobal("Count").GetNumber(), 42.0);
    ASSERT_TRUE(Data("Again = Count + Settings.Height"));
    EXPECT_EQ(state_->GetGlobal("Again").GetNumber(), 42.5);
    // The state's own QuitGame is what the engine and typed commands get.
    ASSERT_TRUE(Typed("Which = QuitGame() .. Settings.Height"));
    EXPECT_EQ(Global("Which"), "the engine0.5");
}

// A function the data made runs under the data's rules whoever calls it: a typed command calling
// it (as the console's QuitGame is typed) gets no more than the data had, and a planted loop ends
// on the data's budget.
TEST_F(DataEnvironmentTest, CodeTheDataMadeRunsAsDataWhenATypedCommandCallsIt) {
    const std::string marker = Path("ran");
    vt_test::WriteFile(Path("planted.lua"), "os.execute('touch " + marker + "')\n");
    const vt_test::WorkingFolder data(temp_.Path());
    ASSERT_TRUE(
        Data("function Planted() dofile('planted.lua') end "
             "function Loop() while true do end end "
             "function Shell() os.execute('touch " +
             marker +
             "') end "
             "function Reach() return type(io) .. type(debug) end "
             "Kept = { f = Shell, inner = { g = function() return Twice(3) end } } "
             "function Maker() return Shell end "
             "Co = coroutine.create(Shell)"));
    ASSERT_TRUE(Typed("TypedTable = {}"));
    const struct {
        const char* typed;
        const char* told;
    } cases[] = {
        {"Planted()",
         "Script of Planted, called by a typed command refused: os.execute is not "
         "available to data files"},
        {"Shell()",
         "Script of Shell, called by a typed command refused: os.execute is not "
         "available to data files"},
        // The same function, however reached, is named as it was first reached.
        {"Kept.f()",
         "Script of Shell, called by a typed command refused: os.execute is not "
         "available to data files"},
        {"Maker()()",
         "Script of Shell, called by a typed command refused: os.execute is not "
         "available to data files"},
        {"Loop()", "Script of Loop, called by a typed command refused: script ran too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_TRUE(Typed(c.typed));  // the typed command goes on; the data's call was refused
        EXPECT_EQ(log.Count(c.told), 1) << log.All();
        EXPECT_FALSE(fs::exists(marker));
    }
    // What comes back is the data's too; what the data reaches is the data's.
    ASSERT_TRUE(Typed("R = Reach() .. Kept.inner.g() .. type(Co)"));
    EXPECT_EQ(Global("R"), "nilnil6nil");
    ASSERT_TRUE(Typed("Kept.n = 5"));  // a typed command may still set the data's fields
    ASSERT_TRUE(Data("N = Kept.n"));
    EXPECT_EQ(state_->GetGlobal("N").GetNumber(), 5.0);
}

// dofile runs a file of the data on the calling state, as data: only files of the archives and
// the data folders, never a path of the script's choosing.
TEST_F(DataEnvironmentTest, DofileRunsFilesOfTheDataOnlyAndAsData) {
    const std::string marker = Path("ran");
    vt_test::WriteFile(Path("defines.lua"),
                       "function FromFile() return 7 end\nSeenInFile = type(io)\n");
    vt_test::WriteFile(Path("hostile.lua"), "os.execute('touch " + marker + "')\n");
    vt_test::WriteFile(Path("outside.lua"), "Outside = true\n");
    fs::create_directories(Path("data"));
    const vt_test::WorkingFolder data(Path("data"));
    vt_test::WriteFile(Path("data/defines.lua"), vt_test::ReadFile(Path("defines.lua")));
    vt_test::WriteFile(Path("data/hostile.lua"), vt_test::ReadFile(Path("hostile.lua")));
    LogCapture log(LogCapture::Form::MessageOnly);
    ASSERT_TRUE(Data("dofile('defines.lua') N = FromFile()")) << log.All();
    EXPECT_EQ(state_->GetGlobal("N").GetNumber(), 7.0);
    EXPECT_EQ(Global("SeenInFile"), "nil");
    EXPECT_FALSE(Data("dofile('hostile.lua')", "settings"));
    EXPECT_EQ(log.Count("Script of settings refused: os.execute is not available to data files"), 1)
        << log.All();
    for (const std::string& path :
         {Path("outside.lua"), std::string("../outside.lua"), std::string("sub/../../outside.lua"),
          std::string("~/x.lua"), std::string("file:../outside.lua")}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Data("dofile('" + path + "')"));
        EXPECT_TRUE(log.Has("Unable to load file " + path +
                            ": data reads only files of the archives and the data folders"))
            << log.All();
        EXPECT_TRUE(state_->GetGlobal("Outside").IsNil());
    }
    // A typed command reads any file.
    ASSERT_TRUE(Typed("dofile('../outside.lua')"));
    EXPECT_TRUE(state_->GetGlobal("Outside").GetBoolean());
    EXPECT_FALSE(fs::exists(marker));
}

// A script that runs another (the console's "do", a panel added whose on_load runs) does so in
// its own environment and on its own budget: neither a way out nor a fresh budget.
TEST_F(DataEnvironmentTest, AScriptRunByAScriptSharesItsEnvironmentAndBudget) {
    const std::string marker = Path("ran");
    {
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(
            Data("Inner = RunScript(\"os.execute('touch " + marker + "')\") X = 1", "outer"));
        EXPECT_EQ(log.Count("Script of outer refused: os.execute is not available to data files"),
                  1)
            << log.All();
        EXPECT_EQ(log.Count("refused"), 1) << log.All();
        EXPECT_FALSE(fs::exists(marker));
        // Stopped: the outer script went no further.
        EXPECT_TRUE(state_->GetGlobal("X").IsNil());
    }
    {
        // Each inner run alone is well within the budget of 10 million instructions, all three
        // are not.
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(Data("for i = 1, 3 do RunScript('for j = 1, 4000000 do end') end", "outer"));
        EXPECT_EQ(log.Count("Script of outer refused: script ran too long"), 1) << log.All();
    }
    LogCapture log(LogCapture::Form::MessageOnly);
    EXPECT_TRUE(Data("RunScript('for j = 1, 4000000 do end') Ok = RunScript('Inside = Twice(4)')"));
    EXPECT_EQ(state_->GetGlobal("Inside").GetNumber(), 8.0);
}

// A file run on the full state (the console's file) runs as data too; what it defines stays.
TEST_F(DataEnvironmentTest, AFileLoadedOnTheFullStateRunsAsData) {
    const std::string marker = Path("ran");
    const vt_test::WorkingFolder data(temp_.Path());
    vt_test::WriteFile(Path("console.lua"), "function Helper() return Twice(5) end\n");
    vt_test::WriteFile(Path("hostile.lua"),
                       "Before = 1\nos.execute('touch " + marker + "')\nAfter = 1\n");
    LogCapture log(LogCapture::Form::MessageOnly);
    ASSERT_TRUE(script::LoadScript(state_.get(), "console.lua")) << log.All();
    ASSERT_TRUE(Typed("H = Helper()"));
    EXPECT_EQ(state_->GetGlobal("H").GetNumber(), 10.0);
    EXPECT_FALSE(script::LoadScript(state_.get(), "hostile.lua"));
    EXPECT_EQ(log.Count("Script file hostile.lua refused: os.execute is not available to data "
                        "files"),
              1)
        << log.All();
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(state_->GetGlobal("After").IsNil());
}

}  // namespace
