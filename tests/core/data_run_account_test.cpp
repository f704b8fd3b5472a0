// One account for all that a data run causes: a data file an engine call reads inside a script
// (another state) draws on the script's account; a script kept to run later runs on its keeper's
// and ends with it, told once; and the time backstop is the CPU time the runs used, never the
// wall time that passed.
#include "core/scripthelper.h"

#include "core/vfs.h"
#include "platform/luaplus/run_account.h"
#include "platform/luaplus/run_prices.h"
#include "support/data_allowance.h"
#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <lua.hpp>

namespace {

using vt_test::LogCapture;

script::LuaState* g_engine = nullptr;
std::vector<std::pair<std::string, std::shared_ptr<luaplus::RunAccount>>> g_kept;

// ReadData(path): the engine reads a data file for the script, on a data state of its own (as
// AddPanel reads a .ui file).
int ReadData(lua_State* L) {
    const std::string path = luaL_checkstring(L, 1);
    bool ok;
    {
        std::unique_ptr<script::LuaState> data = script::CreateLuaState(script::StateUse::kData);
        ok = script::LoadScript(data.get(), path);
    }
    lua_pushboolean(L, ok);
    return 1;
}

// Keep(code): the engine keeps a script to run later (a delayed script, a mover's end), with the
// account of the run that keeps it.
int Keep(lua_State* L) {
    g_kept.emplace_back(luaL_checkstring(L, 1), luaplus::CurrentAccount());
    return 0;
}

// Nap(seconds): an engine call that waits without working (a slow disk, a loaded machine).
int Nap(lua_State* L) {
    const double seconds = luaL_checknumber(L, 1);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return 0;
}

const luaplus::AllowedName kAccountBindings[] = {
    {"ReadData", "a test's"}, {"Keep", "a test's"}, {"Nap", "a test's"}};

const luaplus::AllowList& AccountList() {
    static const luaplus::AllowList list = vt_test::LibraryAnd(kAccountBindings);
    return list;
}

class DataRunAccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = script::SetDataFileBudget({10'000'000, 60.0, 64LL << 20});
        state_ = script::CreateLuaState(script::StateUse::kScripts, &AccountList());
        ASSERT_TRUE(state_);
        g_engine = state_.get();
        g_kept.clear();
        for (const auto& [name, fn] :
             {std::pair{"ReadData", &ReadData}, {"Keep", &Keep}, {"Nap", &Nap}})
            state_->SetGlobalFunction(name, fn);
    }
    void TearDown() override {
        g_kept.clear();
        state_.reset();
        g_engine = nullptr;
        script::SetDataFileBudget(saved_);
    }
    bool Data(const std::string& code, const std::string& origin) {
        return script::RunDataScript(state_.get(), code, origin);
    }
    std::string Path(const std::string& name) const { return temp_.Path() + "/" + name; }

    vt_test::TempFolder temp_{"run_account"};
    std::unique_ptr<script::LuaState> state_;
    script::DataFileBudget saved_;
};

// Each file the engine reads for the script is well within a budget alone (4 million
// instructions of 10); read three times inside one script they are not: the third is refused,
// and so is the script at its next check (its next thousand instructions, or its next call into
// the engine): its clock ran on while the files ran on another state.
TEST_F(DataRunAccountTest, AFileAnEngineCallReadsInsideAScriptDrawsOnTheScriptsAccount) {
    const vt_test::WorkingFolder data(temp_.Path());
    vt_test::WriteFile(Path("slow.lua"), "for i = 1, 4e6 do end\nRead = true\n");
    {
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(
            Data("for i = 1, 3 do ReadData('slow.lua') for j = 1, 2000 do end end Done = true",
                 "outer"));
        EXPECT_EQ(log.Count("Script file slow.lua refused: script ran too long"), 1) << log.All();
        EXPECT_EQ(log.Count("Script of outer refused: script ran too long"), 1) << log.All();
        EXPECT_TRUE(state_->GetGlobal("Done").IsNil());
    }
    // Its figures: what both states' runs did, on one account.
    const luaplus::AccountScope scope(1LL << 40, 600.0);
    ASSERT_TRUE(Data("ReadData('slow.lua') ReadData('slow.lua')", "twice"));
    const long long spent = (1LL << 40) - scope.Account()->UnitsLeft();
    EXPECT_GT(spent, 8'000'000);
    EXPECT_LT(spent, 8'500'000);
    // A file read alone (no script around it) has a budget of its own.
    std::unique_ptr<script::LuaState> alone = script::CreateLuaState(script::StateUse::kData);
    EXPECT_TRUE(script::LoadScript(alone.get(), "slow.lua"));
}

// A script kept by a run runs on what is left of the keeper's account: the keeper's own work
// counts, each kept script costs its run, and once the account is spent the later ones do not
// run, told once for the chain.
TEST_F(DataRunAccountTest, AKeptScriptRunsOnItsKeepersAccount) {
    ASSERT_TRUE(
        Data("for i = 1, 5e6 do end "
             "for i = 1, 4 do Keep('Runs = (Runs or 0) + 1 for j = 1, 2e6 do end') end",
             "keeper"));
    ASSERT_EQ(g_kept.size(), 4u);
    const std::shared_ptr<luaplus::RunAccount> account = g_kept[0].second;
    ASSERT_TRUE(account);
    for (const auto& kept : g_kept) EXPECT_EQ(kept.second, account);
    const long long left = account->UnitsLeft();
    EXPECT_LT(left, 5'000'000);  // the keeper's own work is on it
    LogCapture log(LogCapture::Form::MessageOnly);
    int ran = 0;
    for (const auto& [code, kept] : g_kept)
        ran += script::RunDataScript(state_.get(), code, "kept", kept) ? 1 : 0;
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(state_->GetGlobal("Runs").GetNumber(), 3.0);  // the third started and was stopped
    EXPECT_EQ(log.Count("Script of kept refused: script ran too long"), 1) << log.All();
    EXPECT_EQ(log.Count("refused"), 1) << log.All();
    // A script kept with no run around it gets a budget of its own.
    g_kept.clear();
    ASSERT_TRUE(state_->RunString("Keep('for j = 1, 2e6 do end')", "=(console)"));
    ASSERT_EQ(g_kept.size(), 1u);
    EXPECT_FALSE(g_kept[0].second);
    EXPECT_TRUE(script::RunDataScript(state_.get(), g_kept[0].first, "kept", g_kept[0].second));
}

// The backstop counts the CPU time the runs use: a run that waits two seconds of wall time on an
// engine call with little work (a slow disk, a loaded machine) is accepted under a backstop of
// half a second; one that works is stopped at half a second of CPU time, however long that takes
// on the clock.
TEST_F(DataRunAccountTest, TheBackstopCountsCpuTimeNotWallTime) {
    script::SetDataFileBudget({-1, 0.5, 64LL << 20});
    {
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_TRUE(
            Data("for i = 1, 20 do Nap(0.1) for j = 1, 10000 do end end Done = true", "waits"))
            << log.All();
        EXPECT_TRUE(state_->GetGlobal("Done").GetBoolean());
    }
    const luaplus::AccountScope scope(-1, 0.5);
    LogCapture log(LogCapture::Form::MessageOnly);
    EXPECT_FALSE(Data("while true do end", "works"));
    EXPECT_EQ(log.Count("Script of works refused: script ran too long"), 1) << log.All();
    EXPECT_GE(scope.Account()->CpuSeconds(), 0.5);
    EXPECT_TRUE(scope.Account()->Spent());
}

}  // namespace
