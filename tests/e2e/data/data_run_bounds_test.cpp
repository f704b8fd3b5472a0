// One budget for all that a run of the data causes, on the real program with its archive changed
// as a content maker would change it: a screen's script adding a slow panel ten times, scripts
// that keep scripts (a mover's end scheduling itself), twenty start-up files each spinning just
// under a budget, a chain printing new lines every run; and the backstop counted in CPU time, so
// a script that waits on the clock is not refused for the machine's load.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/data_limits.h"
#include "core/scripthelper.h"
#include "gameflow/game_flow_manager.h"
#include "platform/luaplus/run_account.h"
#include "shell/console.h"
#include "support/archive_files.h"
#include "support/data_allowance.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

std::string DataFile(const std::string& name) {
    return vt_test::ReadFile(VT_SOURCE_DIR "/data/" + name);
}

// A small panel of its own, for a screen's script to add.
std::string SlowPanel(const std::string& spin_in_file, const std::string& spin_on_load) {
    return spin_in_file +
           "\nPanel = { Name = 'Slow', Pos = { 0, 0 }, Size = { 0.1, 0.1 }, Children = { "
           "{ Name = 'SlowText', Pos = { 0, 0 }, Size = { 0.1, 0.1 }, on_load = [==[" +
           spin_on_load + "]==] } } }\n";
}

class DataRunBounds : public ::testing::Test {
protected:
    void SetUp() override { env_.CopyBuiltData(); }
    void TearDown() override {
        if (run_) Quit();
        script::SetDataFileBudget(saved_);
    }
    // Starts the program on the archive with `files` in place.
    bool Start(const Files& files) {
        if (!files.empty()) {
            vt_test::PutInArchive(env_, files);
            if (HasFatalFailure()) return false;
        }
        run_ = std::make_unique<harness::GameRun>(env_);
        return run_->Start();
    }
    bool ToMenu() {
        const std::string menu = env_.Program().first_state;
        return run_->FramesUntil([&menu] {
            return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == menu;
        });
    }
    // The game still answers, and quits with status 0, its save written.
    void Quit() {
        EXPECT_EQ(GetConsole().Command("Answered = 1"), 1);
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(run_->Frame());
        run_->Close();
        run_->RunUntilQuit();
        EXPECT_EQ(run_->Finish(), 0);
        run_.reset();
        EXPECT_TRUE(vt_test::FileExists(env_.SavePath()));
    }
    int Lines(const std::string& text) const { return vt_test::LinesWith(env_.LogLines(), text); }
    static double Global(const char* name) {
        return GetConsole().GetState()->GetGlobal(name).GetNumber(-1);
    }

    harness::ShellEnvironment env_;
    std::unique_ptr<harness::GameRun> run_;
    script::DataFileBudget saved_ = script::SetDataFileBudget(script::DataFileBudget());
};

// The loading screen's on_load adds one slow panel ten times: the panel's file spinning (a data
// file the engine reads on a state of its own) or its widget's on_load spinning. The first spends
// the start-up's budget and is refused; so is the script that added it, and the other nine never
// come. Once, not ten times: the start-up is held for one budget at most.
TEST_F(DataRunBounds, ASlowPanelAddedTenTimesIsRefusedOnceWithinOneBudget) {
    const struct {
        const char* name;
        std::string panel;
        const char* told;  // the slow run's own line
    } cases[] = {
        {"the panel's file spins", SlowPanel("for i = 1, 1e12 do end", ""),
         "Script file ui/slow.ui refused: script ran too long"},
        {"the panel's on_load spins", SlowPanel("", "for i = 1, 1e12 do end"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (run_) Quit();
        const std::string loading =
            vt_test::WithOnLoad(DataFile("ui/loading.ui"), "Loading",
                                "for i = 1, 10 do GetUIMan():AddPanel('ui/slow.ui') Added = i end");
        env_.ClearLog();
        ASSERT_TRUE(Start({{"ui/slow.ui", c.panel}, {"ui/loading.ui", loading}}));
        EXPECT_EQ(Lines("Script of ui/loading.ui, widget Loading, event on_load refused: script "
                        "ran too long"),
                  1);
        EXPECT_EQ(Lines("Script of ui/loading.ui"), 1);
        if (c.told) {
            EXPECT_EQ(Lines(c.told), 1);
        }
        EXPECT_LE(Lines("Script file ui/slow.ui refused"), 1);
        EXPECT_EQ(Lines("UI panel Slow loaded"), 0);
        // Stopped at its next check after the first: the other nine never came.
        EXPECT_LE(Global("Added"), 1.0);
        // The run spent its part of the start-up's account: what the start-up reads after it
        // loads on what is left.
        EXPECT_EQ(Lines("Script file ui/oxr_menu.ui refused"), 0);
        EXPECT_EQ(Lines("LUA Script loaded from ui/oxr_menu.ui"), 1);
    }
}

// A panel added by a typed command whose five widgets' on_loads each work two fifths of a
// budget: the file and its widgets share one account, so the first two run whole, the third is
// stopped where the account ends, and the last two are refused at once (one file's load costs one
// budget, however many widgets it has).
TEST_F(DataRunBounds, APanelsWidgetsShareTheAccountOfItsFile) {
    const long long budget = 2'000'000;
    std::string widgets;
    for (int i = 1; i <= 5; ++i)
        widgets += "{ Name = 'W" + std::to_string(i) +
                   "', Size = { 0.1, 0.1 }, on_load = [==[for j = 1, " +
                   std::to_string(budget * 2 / 5) + " do end Loaded = (Loaded or 0) + 1]==] }, ";
    ASSERT_TRUE(Start({{"ui/five.ui", "Panel = { Name = 'Five', Size = { 1, 1 }, Children = { " +
                                          widgets + "} }\n"}}));
    ASSERT_TRUE(ToMenu());
    script::SetDataFileBudget({budget, 8.0, 256LL << 20});
    env_.ClearLog();
    ASSERT_EQ(GetConsole().Command("GetUIMan():AddPanel('ui/five.ui')"), 1);
    EXPECT_EQ(Global("Loaded"), 2.0);
    EXPECT_EQ(Lines("refused: script ran too long"), 3);
    EXPECT_EQ(Lines("Script of ui/five.ui, widget W3, event on_load refused: script ran too long"),
              1);
}

// A mover's end script that queues itself again before its work: the chain draws on the account
// of the run that began it, ends with it (told once), and the menu goes on at its frame rate
// meanwhile. Its work is a little each run, or a spin that would spend a budget.
TEST_F(DataRunBounds, AMoverEndScriptQueueingItselfEndsWithItsAccountToldOnce) {
    const struct {
        const char* name;
        const char* work;
    } cases[] = {
        {"a little work each run", "for i = 1, 1e6 do end"},
        {"a spin each run", "while true do end"},
    };
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(ToMenu());
    script::SetDataFileBudget({20'000'000, 8.0, 256LL << 20});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env_.ClearLog();
        ASSERT_EQ(
            GetConsole().RunData(std::string("Runs = 0 function Again() "
                                             "AddNumCounter(GetUIMan():GetWidget('MenuLogo'), "
                                             "Vec2(0, 0), 0, 1, 'Again()') Runs = Runs + 1 ") +
                                     c.work + " end Again()",
                                 "ui/oxr_menu.ui, widget PLAY, event lmb_release"),
            -1 + 2 * (std::string(c.work).find("while") == std::string::npos));
        // Frames until the chain stood still for a second (it ends), at most ten seconds.
        double runs = -1;
        for (int still = 0, frames = 0; still < 60 && frames < 600; ++frames) {
            ASSERT_TRUE(run_->Frame());
            still = Global("Runs") == runs ? still + 1 : 0;
            runs = Global("Runs");
        }
        for (int i = 0; i < 120; ++i) ASSERT_TRUE(run_->Frame());
        EXPECT_EQ(Global("Runs"), runs);  // ended
        EXPECT_GE(runs, 1.0);
        EXPECT_LE(runs, 21.0);
        EXPECT_EQ(Lines("Script of ui/oxr_menu.ui, widget MenuLogo, mover end refused: script ran "
                        "too long  [MSG_ERROR]"),
                  1);
    }
}

// Twenty of the start-up's screens, each working just under a budget (and within a frame's
// share) before its panel: each file runs on an account of its own, so every one of them loads
// (none refused for what the others spent), the loading screen shown between them.
TEST_F(DataRunBounds, TwentyStartUpFilesSpinningWithinTheirBudgetsAllLoad) {
    const char* screens[] = {
        "ui/oxr_menu.ui",     "ui/oxr_map.ui",     "ui/story.ui",        "ui/credits.ui",
        "ui/oxr_shop.ui",     "ui/oxr_game.ui",    "ui/minigame_df.ui",  "ui/minigame_cf.ui",
        "ui/minigame_rc.ui",  "ui/minigame_js.ui", "ui/minigame_rm.ui",  "ui/minigame_pc.ui",
        "ui/minigame_ho.ui",  "ui/minigame_nh.ui", "ui/oxr_settings.ui", "ui/prompt.ui",
        "ui/oxr_language.ui", "ui/oxr_profile.ui", "ui/yesno.ui",        "ui/pause.ui"};
    Files files;
    for (const char* screen : screens)
        files.emplace_back(screen, "for i = 1, 1e6 do end\n" + DataFile(screen));
    // A budget of 2 million units: each file alone is within it, two are not.
    script::SetDataFileBudget({2'000'000, 8.0, 256LL << 20});
    Start(files);
    ASSERT_TRUE(run_);
    for (const char* screen : screens) {
        EXPECT_EQ(Lines(std::string("Script file ") + screen + " refused"), 0) << screen;
        EXPECT_GE(Lines(std::string("LUA Script loaded from ") + screen), 1) << screen;
    }
    EXPECT_EQ(Lines("was counted but not loaded"), 0);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run_->Frame());
}

// A chain of mover end scripts printing 200 new lines every run: its lines fold by its origin for
// the program's whole run, so the log gets a bounded number of them, not 200 a frame.
TEST_F(DataRunBounds, AChainPrintingNewLinesEveryRunDoesNotFillTheLog) {
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(ToMenu());
    env_.ClearLog();
    ASSERT_EQ(
        GetConsole().RunData("Runs = 0 function Chatter() "
                             "AddNumCounter(GetUIMan():GetWidget('MenuLogo'), Vec2(0, 0), 0, 1, "
                             "'Chatter()') Runs = Runs + 1 "
                             "for i = 1, 200 do print('run ' .. Runs .. ' line ' .. i) end end "
                             "Chatter()",
                             "ui/oxr_menu.ui, widget PLAY, event lmb_release"),
        1);
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(run_->Frame());
    EXPECT_GE(Global("Runs"), 250.0);  // the chain went on: 50,000 lines and more said
    int told = 0;
    for (const std::string& line : env_.LogLines()) told += line.rfind("run ", 0) == 0;
    // The first run's 200 under the click's origin, then the chain's own bound.
    EXPECT_GT(told, 200);
    EXPECT_LE(told, 200 + limits::kToldLines);
    EXPECT_LE(Lines("more lines, not told one by one"), 20);
}

// An engine call that waits on the clock but works little (a slow disk, a machine under load):
// a script making twenty of them, two seconds of wall time, is accepted under a backstop of one
// second of CPU time; a script that spins is still stopped by that backstop.
int Nap(lua_State* L) {
    std::this_thread::sleep_for(std::chrono::duration<double>(luaL_checknumber(L, 1)));
    return 0;
}

TEST_F(DataRunBounds, TheBackstopCountsCpuTimeNotTheMachinesLoad) {
    const vt_test::AlsoAllowForData nap({"Nap"});
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(ToMenu());
    GetConsole().GetState()->SetGlobalFunction("Nap", &Nap);
    // No count of work: the backstop alone decides.
    script::SetDataFileBudget({-1, 1.0, 256LL << 20});
    env_.ClearLog();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(
        GetConsole().RunData("for i = 1, 20 do Nap(0.1) for j = 1, 20000 do end end Waited = 1",
                             "ui/oxr_menu.ui, widget PLAY, event lmb_release"),
        1);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    EXPECT_EQ(Global("Waited"), 1.0);
    EXPECT_EQ(Lines("refused"), 0);
    EXPECT_EQ(
        GetConsole().RunData("while true do end", "ui/oxr_menu.ui, widget PLAY, event lmb_release"),
        -1);
    EXPECT_EQ(Lines("Script of ui/oxr_menu.ui, widget PLAY, event lmb_release refused: script ran "
                    "too long"),
              1);
}

}  // namespace
