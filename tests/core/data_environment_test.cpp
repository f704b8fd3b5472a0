// Scripts that come with the data but are no data file (a screen's events, a mover's end, a
// delayed script) run on the engine's full state in the data environment and under the data-file
// budget: they reach what a data file reaches and the state's own globals (the engine's
// bindings, what scripts defined), and nothing that reaches the system or runs unchecked.
#include "core/scripthelper.h"

#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <lua.hpp>

namespace {

namespace fs = std::filesystem;
using vt_test::LogCapture;

// The engine's own scripts' state, as the console makes it.
script::LuaState* g_full = nullptr;

// A binding of the engine: Twice(n).
int Twice(lua_State* L) {
    lua_pushnumber(L, 2 * luaL_checknumber(L, 1));
    return 1;
}

// A binding that runs a script of the data, as the console's "do" does: RunScript(code).
int RunScript(lua_State* L) {
    const char* code = luaL_checkstring(L, 1);
    lua_pushboolean(L, script::RunDataScript(g_full, code, "inner"));
    return 1;
}

class DataEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = script::SetDataFileBudget({10'000'000, 60.0, 64LL << 20});
        state_ = script::CreateLuaState(script::StateUse::kScripts);
        ASSERT_TRUE(state_);
        g_full = state_.get();
        state_->SetGlobalFunction("Twice", &Twice);
        state_->SetGlobalFunction("RunScript", &RunScript);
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
    // What the engine runs as it is (a typed command).
    bool Typed(const std::string& code) { return state_->RunString(code); }
    std::string Global(const char* name) {
        return state_->GetGlobal(name).GetString(
            "<" + std::string(state_->GetGlobal(name).TypeName()) + ">");
    }
    std::string Path(const std::string& name) { return temp_.Path() + "/" + name; }

    vt_test::TempFolder temp_{"dataenv"};
    std::unique_ptr<script::LuaState> state_;
    script::DataFileBudget saved_;
};

TEST_F(DataEnvironmentTest, AScriptThatCallsWhatDataHasNotIsRefusedInOneLineNamingWhereItCameFrom) {
    const std::string marker = Path("ran");
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"a program started", "os.execute('touch " + marker + "')",
         "os.execute is not available to data files"},
        {"a file removed", "os.remove('" + marker + "')",
         "os.remove is not available to data files"},
        {"a finalizer that never ends",
         "setmetatable({}, { __gc = function() while true do end end })",
         "setmetatable is not available to data files"},
        {"a metatable read", "local mt = getmetatable('')",
         "getmetatable is not available to data files"},
        {"a pattern that backtracks",
         "string.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')",
         "string.find is not available to data files"},
        {"a pattern through a string's method",
         "local s = ('a'):rep(40) local n = s:gsub(('a*'):rep(20) .. 'b', '')",
         "string.gsub is not available to data files"},
        {"code from a string", "load('while true do end')()",
         "load is not available to data files"},
        {"code from a string, the 5.1 name", "loadstring('x = 1')()",
         "loadstring is not available to data files"},
        {"the collector", "collectgarbage('stop')",
         "collectgarbage is not available to data files"},
        {"an endless loop", "while true do end", "script ran too long"},
        {"an endless loop that catches its errors",
         "while true do pcall(function() while true do end end) end", "script ran too long"},
        {"a string built in a loop", "local s = 'x' while true do s = s .. s end",
         "script used too much memory"},
        {"one huge string", "local s = string.rep('x', 2^31)", "script used too much memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(Data("X = 1 " + c.text));
        EXPECT_EQ(
            log.Count(std::string("Script of test.ui, widget W, event on_load refused: ") + c.why),
            1)
            << log.All();
        EXPECT_EQ(log.Count("refused"), 1) << log.All();
        EXPECT_FALSE(fs::exists(marker));
        // The state goes on: the next script runs, and what the engine runs as it is still has
        // every library, the strings' methods with it.
        EXPECT_TRUE(Data("Y = Twice(2)"));
        EXPECT_TRUE(Typed("Z = select(2, ('abc'):find('c')) .. type(io.open) .. type(os.execute)"));
        EXPECT_EQ(Global("Z"), "3functionfunction");
    }
}

// The libraries data has not are not there at all: using one is a Lua error, told in one line
// that names the script by where it came from (the chunk's name).
TEST_F(DataEnvironmentTest, WhatDataHasNotReadsAsNil) {
    for (const char* name : {"io", "package", "debug", "require", "module", "class"}) {
        SCOPED_TRACE(name);
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_TRUE(Data(std::string("Seen = type(") + name + ") .. type(_G." + name + ")"));
        EXPECT_EQ(Global("Seen"), "nilnil");
        EXPECT_FALSE(Data(std::string(name) + ".x()", "ui/a.ui, widget Go, event lmb_release"));
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_EQ(log.Lines()[0].rfind("ui/a.ui, widget Go, event lmb_release:1: attempt to", 0),
                  0u)
            << log.All();
        // Typed commands still have it.
        EXPECT_TRUE(Typed(std::string("T = type(") + name + ")"));
        EXPECT_NE(Global("T"), "nil");
    }
}

TEST_F(DataEnvironmentTest, ItReachesTheStatesBindingsAndWhatItDefinesIsTheStates) {
    ASSERT_TRUE(Typed("Shared = { n = 21 }"));
    LogCapture log(LogCapture::Form::MessageOnly);
    ASSERT_TRUE(Data(
        "Result = Twice(Shared.n) .. string.format('%03d', 7) .. #os.date('%Y') .. "
        "math.floor(2.5)\n"
        "function Later() return type(io) .. type(os.execute) end\n"
        "Self = tostring(_G == _ENV) .. tostring(rawget(_G, 'Shared')) .. type(_G.Twice)\n"
        "for k in pairs(_G) do if k == 'io' or k == 'Shared' then Self = 'leaked ' .. k end end\n"
        // A library's name assigned, or a library's table changed, stays with the data.
        "print = nil table.insert = nil string.upper = nil os.date = nil\n"))
        << log.All();
    EXPECT_EQ(Global("Result"), "4200742");
    EXPECT_EQ(Global("Self"), "truenilfunction");
    ASSERT_TRUE(
        Typed("Kept = type(print) .. type(table.insert) .. type(string.upper) .. "
              "type(('a').upper) .. type(os.date)"));
    EXPECT_EQ(Global("Kept"), "functionfunctionfunctionfunctionfunction");
    // A function of the data keeps its environment, whoever calls it.
    ASSERT_TRUE(Typed("Called = Later()"));
    EXPECT_EQ(Global("Called"), "nilfunction");
    // And the data's next script sees what the last one changed of its own.
    ASSERT_TRUE(Data("Again = type(print) .. type(table.insert)"));
    EXPECT_EQ(Global("Again"), "nilnil");
}

// dofile runs the file on the calling state: inside a script of the data, as data.
TEST_F(DataEnvironmentTest, AFileRunByDofileRunsAsData) {
    const std::string marker = Path("ran");
    vt_test::WriteFile(Path("defines.lua"),
                       "function FromFile() return 7 end\nSeenInFile = type(io)\n");
    vt_test::WriteFile(Path("hostile.lua"), "os.execute('touch " + marker + "')\n");
    LogCapture log(LogCapture::Form::MessageOnly);
    ASSERT_TRUE(Data("dofile('" + Path("defines.lua") + "') N = FromFile()")) << log.All();
    EXPECT_EQ(state_->GetGlobal("N").GetNumber(), 7.0);
    EXPECT_EQ(Global("SeenInFile"), "nil");
    EXPECT_FALSE(Data("dofile('" + Path("hostile.lua") + "')", "settings"));
    EXPECT_EQ(log.Count("Script of settings refused: os.execute is not available to data files"), 1)
        << log.All();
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
    vt_test::WriteFile(Path("console.lua"), "function Helper() return Twice(5) end\n");
    vt_test::WriteFile(Path("hostile.lua"),
                       "Before = 1\nos.execute('touch " + marker + "')\nAfter = 1\n");
    LogCapture log(LogCapture::Form::MessageOnly);
    ASSERT_TRUE(script::LoadScript(state_.get(), Path("console.lua"))) << log.All();
    ASSERT_TRUE(Typed("H = Helper()"));
    EXPECT_EQ(state_->GetGlobal("H").GetNumber(), 10.0);
    EXPECT_FALSE(script::LoadScript(state_.get(), Path("hostile.lua")));
    EXPECT_EQ(log.Count("Script file " + Path("hostile.lua") +
                        " refused: os.execute is not available to data files"),
              1)
        << log.All();
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(state_->GetGlobal("After").IsNil());
}

}  // namespace
