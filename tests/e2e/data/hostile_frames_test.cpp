// Data's time bounded a frame, on the real program with the archive changed: each kind of run
// (a click's event, a graph's own events in a chain, kept scripts, a screen's switch, start-up
// files, a story's end) doing work no count sees (two long strings compared again and again),
// in loops and chains. Whatever the data does, a picture is presented at least every quarter of
// a second of the program's work (its thread's CPU time, which the machine's load does not
// lengthen), the runs are refused in one line each, a chain the engine starts for a widget ends
// with the account of the run that started it, and the game goes on to a clean quit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "application/game_application.h"
#include "core/data_limits.h"
#include "core/data_run.h"
#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "platform/luaplus/run_account.h"
#include "shell/console.h"
#include "support/game/game_kit.h"
#include "support/hostile_program.h"

namespace {

using vt_test::OnLoad;
using vt_test::ScreensWith;

// Two strings of 2 MB compared without end: one VM instruction each, which no count sees.
const std::string kUncounted =
    "local a = ('x'):rep(2^21) local b = a:sub(1, -2) .. 'x' while a == b do end";

// The menu's screen with its Play button running `script` instead of starting the game.
std::vector<std::pair<std::string, std::string>> PlayRuns(const std::string& script) {
    std::string menu = vt_test::Source("ui/oxr_menu.ui");
    const std::string play = "lmb_release = \"GetStateMenu():StartGame()\"";
    const size_t at = menu.find(play);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) menu.replace(at, play.size(), "lmb_release = [===[" + script + "]===]");
    return {{"ui/oxr_menu.ui", menu}};
}

const std::string kStoryPopup = oxr::OXRIngameCutscene::kPopup;

// A panel with a graph whose rising drops it and whose dropping raises it, each then working
// without end; the menu's logo adds it and raises the graph as it loads.
std::vector<std::pair<std::string, std::string>> GraphChain() {
    const std::string graph =
        "Panel = { Name = 'HostileGraph', Pos = { 0, 0 }, Size = { 0.3, 0.3 }, Children = {\n"
        "  { Name = 'HG', Type = 'graph', Pos = { 0, 0 }, Size = { 0.3, 0.3 },\n"
        "    Nodes = { 1, 2, 3 }, HeightSpeed = 20, HeightAxeleration = 20,\n"
        "    graph_risen = [==[GetUIMan():GetWidget('HG'):DropGraph() " +
        kUncounted +
        "]==],\n"
        "    graph_dropped = [==[GetUIMan():GetWidget('HG'):RiseGraph() " +
        kUncounted + "]==] } } }\n";
    auto files = ScreensWith({{"ui/oxr_menu.ui", "MenuLogo",
                               "GetUIMan():AddPanel('ui/hostile_graph.ui') "
                               "GetUIMan():GetWidget('HG'):RiseGraph()"}});
    files.emplace_back("ui/hostile_graph.ui", graph);
    return files;
}

// The longest a picture may wait, in CPU seconds of the program's thread.
constexpr double kLongestGap = 0.25;

class HostileFrames : public vt_test::HostileProgram {
protected:
    GameApp* App() { return run_->App(); }
    // The program started on the changed archive, its loading screen drawn (the window has the
    // focus from the start), run to its menu.
    void StartShowingTheLoad(const std::vector<std::pair<std::string, std::string>>& files) {
        ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(*env_, files));
        run_ = std::make_unique<harness::GameRun>(*env_);
        run_->SetFocusDuringStart(true);
        ASSERT_TRUE(run_->Start());
        const std::string menu = env_->Program().first_state;
        ASSERT_TRUE(run_->FramesUntil([&menu] {
            return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == menu;
        }));
    }
    // The first player typed into the new player's box, as on a first start, past the
    // opening story.
    void NewPlayer() {
        ASSERT_TRUE(run_->FramesUntil([] { return gamekit::PopupShown("createprofile"); }));
        run_->Type("Tess");
        run_->Key(SDL_SCANCODE_RETURN, true);
        run_->Key(SDL_SCANCODE_RETURN, false);
        ASSERT_TRUE(run_->FramesUntil([] { return gamekit::PopupShown("createprofile", false); }));
        ASSERT_EQ(GetRMS()->GetProfileC(), 1);
        oxr::SetInt(oxr::save::kOpeningStoryShown, 1);
    }
    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!run_->Frame()) return false;
        return true;
    }
    int Refusals(const std::string& origin) {
        return vt_test::LinesWith(Log(), "Script of " + origin + " refused: ");
    }
};

struct FramesCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // the archive's changes
    std::function<void()> act;  // what the player does, and frames
    const char* refused;  // an origin (or a file) refused, at least once
};

TEST_F(HostileFrames, EveryKindOfRunPresentsAPictureAtLeastEveryQuarterSecond) {
    std::string story = vt_test::Source("infos/story_data.lua");
    for (const char* page : {"shop_intro_001", "shop_intro_002", "shop_intro_003"}) {
        const std::string key = std::string("Name = \"") + page + "\",";
        story.insert(story.find(key) + key.size(), " EndScript = [==[" + kUncounted + "]==],");
    }
    const std::vector<FramesCase> cases = {
        {"a click's event",
         PlayRuns(kUncounted),
         [this] {
             for (int i = 0; i < 3; ++i) {
                 ASSERT_TRUE(run_->ClickWidget(harness::GameRun::FindWidget("OXR_Menu", "PLAY")));
                 ASSERT_TRUE(Frames(3));
             }
         },
         "ui/oxr_menu.ui, widget PLAY, event lmb_release"},
        {"a graph's own events, each starting the other", GraphChain(),
         [this] { ASSERT_TRUE(Frames(60)); }, "ui/hostile_graph.ui, widget HG, event graph_"},
        {"kept scripts: twenty counters' ends",
         PlayRuns("for i = 1, 20 do AddNumCounter(GetUIMan():GetWidget('MenuLogo'), "
                  "Vec2(0, 0), 0, 1, [==[" +
                  kUncounted + "]==]) end"),
         [this] {
             ASSERT_TRUE(run_->ClickWidget(harness::GameRun::FindWidget("OXR_Menu", "PLAY")));
             ASSERT_TRUE(Frames(60));
         },
         "ui/oxr_menu.ui, widget MenuLogo, mover end"},
        {"a screen's switch",
         {},
         [this] {
             ASSERT_EQ(GetConsole().Command("AddGameScreen('spinning', 'ui/black_bg.ui', [==[" +
                                            kUncounted + " ]==], [==[" + kUncounted + "]==])"),
                       1);
             ASSERT_EQ(GetConsole().Command("GoState('spinning', 0)"), 1);
             ASSERT_TRUE(Frames(20));
             ASSERT_EQ(GetConsole().Command("GoToState('menu')"), 1);
             ASSERT_TRUE(Frames(20));
         },
         "state spinning, enter script"},
        {"start-up files",
         [] {
             auto files = ScreensWith({{"ui/oxr_menu.ui", "MenuLogo", kUncounted},
                                       {"ui/oxr_menu.ui", "MenuTagline", kUncounted}});
             for (const char* file : {"sounds/soundbank.lua", "sounds/segments.lua"})
                 files.emplace_back(file, vt_test::Source(file) + "\n" + kUncounted + "\n");
             return files;
         }(),
         [this] { ASSERT_TRUE(Frames(10)); },
         "sounds/soundbank.lua"},
        {"a story's end",
         {{"infos/story_data.lua", story}},
         [this] {
             ASSERT_EQ(GetConsole().Command("GoToState('shop')"), 1);
             // Each page clicked on once it stands; the story's end runs its pages' scripts.
             for (int page = 0; page < 3; ++page) {
                 ASSERT_TRUE(run_->FramesUntil([] { return gamekit::PopupShown(kStoryPopup); }));
                 int x = 0, y = 0;
                 run_->ViewToClient(0.5f, 0.5f, x, y);
                 run_->MoveMouse(x, y);
                 run_->Click(SDL_BUTTON_LEFT, x, y);
                 ASSERT_TRUE(Frames(2));
             }
             ASSERT_TRUE(
                 run_->FramesUntil([] { return gamekit::PopupShown(kStoryPopup, false); }));
             ASSERT_TRUE(Frames(30));
         },
         "end script"},
    };
    for (const FramesCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Prepare());
        ASSERT_NO_FATAL_FAILURE(StartShowingTheLoad(c.files));
        EXPECT_LE(App()->GetLongestPictureGap(), kLongestGap) << "while starting";
        ASSERT_NO_FATAL_FAILURE(NewPlayer());
        App()->ResetLongestPictureGap();
        const int pictures = App()->GetPresentedPictures();
        ASSERT_NO_FATAL_FAILURE(c.act());
        EXPECT_LE(App()->GetLongestPictureGap(), kLongestGap);
        EXPECT_GT(App()->GetPresentedPictures(), pictures);
        int refused = 0;
        for (const std::string& line : Log())
            refused += line.find(" refused: ") != std::string::npos &&
                       line.find(c.refused) != std::string::npos;
        EXPECT_GE(refused, 1) << c.refused;
        EXPECT_EQ(vt_test::LinesWith(Log(), "was counted but not loaded"), 0);
        QuitCleanly();
    }
}

// The graph's chain of events, each run the engine starts for the widget, stays on the account of
// the run that raised it first: once that account is spent (here a second of CPU time) the chain
// ends, told once, and the frames are the menu's own again.
TEST_F(HostileFrames, AGraphsChainOfEventsEndsWithTheAccountOfTheRunThatStartedIt) {
    script::DataFileBudget budget;
    budget.seconds = 1.0;
    const script::DataFileBudget saved = script::SetDataFileBudget(budget);
    ASSERT_NO_FATAL_FAILURE(StartShowingTheLoad(GraphChain()));
    const std::string origin = "ui/hostile_graph.ui, widget HG, event graph_";
    ASSERT_TRUE(run_->FramesUntil(
        [&] { return vt_test::LinesWith(Log(), "refused: script ran too long  [MSG_ERROR]") > 0; },
        100));
    ASSERT_TRUE(Frames(10));
    App()->ResetLongestPictureGap();
    const int runs = vt_test::LinesWith(Log(), origin);
    ASSERT_TRUE(Frames(30));
    // Nothing of the chain runs any more: the frames are the menu's.
    EXPECT_EQ(vt_test::LinesWith(Log(), origin), runs);
    EXPECT_LT(App()->GetLongestPictureGap(), limits::kDataSecondsPerFrame / 2);
    int ended = 0;
    for (const std::string& line : Log())
        ended += line.find(origin) != std::string::npos &&
                 line.find("refused: script ran too long  [MSG_ERROR]") != std::string::npos;
    EXPECT_EQ(ended, 1);
    script::SetDataFileBudget(saved);
    QuitCleanly();
}

}  // namespace
