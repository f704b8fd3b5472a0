// Data's time bounded a frame, on the real program with the archive changed: each kind of run
// (a click's event, a graph's own events in a chain, kept scripts, a screen's switch, start-up
// files, a story's end) doing work no count sees (two long strings compared again and again),
// in loops and chains: the work is counted, each compare by the strings it reads. Whatever the
// data does, a picture is presented once every frame's share of work at most (units, whatever the
// machine), the runs are refused in one line each, a chain the engine starts for a widget ends
// with the account of the run that started it, and the game goes on to a clean quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "application/game_application.h"
#include "core/data_run.h"
#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "platform/luaplus/frame_share.h"
#include "shell/console.h"
#include "support/game/game_kit.h"
#include "support/hostile_program.h"
#include "support/resident_memory.h"

namespace {

using vt_test::OnLoad;
using vt_test::ScreensWith;

// Two strings of 2 MB compared without end: one VM instruction each, counted by what it reads.
const std::string kUncounted =
    "local a = ('x'):rep(2^21) local b = a:sub(1, -2) .. 'x' while a == b do end";

// The menu's screen with its Play button running `script` instead of starting the game.
std::vector<std::pair<std::string, std::string>> PlayRuns(const std::string& script) {
    std::string menu = vt_test::Source("ui/oxr_menu.ui");
    const std::string play = "lmb_release = \"GetStateMenu():StartGame()\"";
    const size_t at = menu.find(play);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        menu.replace(at, play.size(), "lmb_release = [===[" + script + "]===]");
    return {{"ui/oxr_menu.ui", menu}};
}

const std::string kStoryPopup = oxr::OXRIngameCutscene::kPopup;

// The graph's chain of events, each working without end, raised as the menu loads.
std::vector<std::pair<std::string, std::string>> GraphChain() {
    auto files = ScreensWith({{"ui/oxr_menu.ui", "MenuLogo", vt_test::kRaiseHostileGraph}});
    files.emplace_back("ui/hostile_graph.ui", vt_test::HostileGraphPanel(kUncounted));
    return files;
}

class HostileFrames : public vt_test::HostileProgram {
protected:
    GameApp* App() { return run_->App(); }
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
    std::function<void()> act;                               // what the player does, and frames
    const char* refused;  // an origin (or a file) refused, at least once
};

TEST_F(HostileFrames, EveryKindOfRunPresentsAPictureAtLeastEveryQuarterSecond) {
    std::string story = vt_test::Source("infos/story_data.lua");
    for (const char* page : {"shop_intro_001", "shop_intro_002", "shop_intro_003"}) {
        const std::string key = std::string("Name = \"") + page + "\",";
        story.insert(story.find(key) + key.size(), " EndScript = [==[" + kUncounted + "]==],");
    }
    const std::vector<FramesCase> cases = {
        {"a click's event", PlayRuns(kUncounted),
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
         [this] { ASSERT_TRUE(Frames(10)); }, "sounds/soundbank.lua"},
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
             ASSERT_TRUE(run_->FramesUntil([] { return gamekit::PopupShown(kStoryPopup, false); }));
             ASSERT_TRUE(Frames(30));
         },
         "end script"},
    };
    for (const FramesCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Prepare());
        ASSERT_NO_FATAL_FAILURE(StartShowingTheLoad(c.files));
        EXPECT_LE(App()->GetMostWorkBetweenPictures(), vt_test::kMostWorkBetweenPictures)
            << "while starting";
        ASSERT_NO_FATAL_FAILURE(NewPlayer());
        App()->ResetLongestPictureGap();
        const int pictures = App()->GetPresentedPictures();
        ASSERT_NO_FATAL_FAILURE(c.act());
        EXPECT_LE(App()->GetMostWorkBetweenPictures(), vt_test::kMostWorkBetweenPictures);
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

// On the harness's fixed frame step the pictures a load shows follow its work, never the time it
// took: a start-up whose menu's on_load walks an emptied table (work no count sees, most of a
// second here, more on a busy machine) shows as many pictures as the same start-up without the
// walk, so every frame after is the same on a busy machine as on a quiet one.
TEST_F(HostileFrames, OnAFixedStepALoadsPicturesFollowItsWorkNotTheClock) {
    const std::string emptied =
        "local t = {} for i = 1, 2^19 do t[i] = true end for i = 1, 2^19 do t[i] = nil end ";
    long long pictures[2] = {};
    for (int walk = 0; walk < 2; ++walk) {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        const long long before = luaplus::FrameShare::Frames();
        ASSERT_NO_FATAL_FAILURE(StartShowingTheLoad(
            ScreensWith({{"ui/oxr_menu.ui", "MenuLogo",
                          emptied + (walk ? "for k = 1, 4000 do next(t) end" : "")}})));
        pictures[walk] = luaplus::FrameShare::Frames() - before;
        QuitCleanly();
    }
    EXPECT_GT(pictures[0], 0);
    EXPECT_EQ(pictures[1], pictures[0]);
}

// The graph's chain of events, each run the engine starts for the widget, stays on the account of
// the run that raised it first: once that account is spent (here 20 million units) the chain
// ends, told once, and the frames are the menu's own again.
TEST_F(HostileFrames, AGraphsChainOfEventsEndsWithTheAccountOfTheRunThatStartedIt) {
    script::DataFileBudget budget;
    budget.instructions = 20'000'000;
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
    EXPECT_LT(App()->GetMostWorkBetweenPictures(), luaplus::FrameShare::kUnits / 2);
    int ended = 0;
    for (const std::string& line : Log())
        ended += line.find(origin) != std::string::npos &&
                 line.find("refused: script ran too long  [MSG_ERROR]") != std::string::npos;
    EXPECT_EQ(ended, 1);
    script::SetDataFileBudget(saved);
    QuitCleanly();
}

}  // namespace

namespace {

// Sixty runs of the start-up spinning: ten of its files with a loop after their content, fifty
// of its screens' widgets with a loop as they load. Each is refused alone once it took its
// bound; every other file of the start-up loads, the start-up ends in a bounded time, and every
// mode of the game plays.
class SpinningStartUp : public gamekit::GameKit {
protected:
    static constexpr const char* kSpin = "while true do end";
    static const std::vector<std::string>& SpinningFiles() {
        static const std::vector<std::string> files = {
            "scripts/credits.lua", "ui/credits.lua",     "ui/credits.ui",
            "ui/moregames.ui",     "ui/oxr_profile.ui",  "infos/popup_anim.lua",
            "effects/click.p2d",   "effects/cursor.p2d", "fonts/storytext2.lua",
            "ui/oxr_language.ui"};
        return files;
    }
    // Fifty widgets of the start-up's screens, with the file each is in.
    static std::vector<OnLoad> SpinningWidgets() {
        std::vector<OnLoad> widgets;
        for (const char* file :
             {"ui/oxr_menu.ui", "ui/metagame.ui", "ui/oxr_map.ui", "ui/minigame_df.ui",
              "ui/minigame_cf.ui", "ui/minigame_rc.ui", "ui/minigame_js.ui", "ui/minigame_rm.ui",
              "ui/minigame_pc.ui", "ui/minigame_ho.ui", "ui/minigame_nh.ui", "ui/oxr_game.ui",
              "ui/minigame_summary.ui", "ui/pause.ui", "ui/yesno.ui"}) {
            static std::deque<std::string> names;  // outlive the OnLoads that point into them
            const std::string text = vt_test::Source(file);
            size_t at = 0;
            int taken = 0;
            while (widgets.size() + size_t(taken) < 50 && taken < 4 &&
                   (at = text.find("Name = \"", at)) != std::string::npos) {
                at += 8;
                const std::string name = text.substr(at, text.find('"', at) - at);
                names.push_back(name);
                ++taken;
            }
            for (size_t i = names.size() - size_t(taken); i < names.size(); ++i)
                widgets.push_back({file, names[i].c_str(), kSpin});
        }
        return widgets;
    }
    void SetUp() override {
        harness::ProgramFrames::SetUp();
        saved_ = script::SetDataFileBudget({5'000'000, 8.0, 256LL << 20});
        auto files = ScreensWith(SpinningWidgets());
        for (const std::string& file : SpinningFiles())
            files.emplace_back(file, vt_test::Source(file) + "\n" + kSpin + "\n");
        ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env_, files));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    void TearDown() override {
        script::SetDataFileBudget(saved_);
        gamekit::GameKit::TearDown();
    }
    script::DataFileBudget saved_;
};

TEST_F(SpinningStartUp, EachSpinningRunIsRefusedAloneAndEveryModePlays) {
    const std::vector<std::string>& log = LogLines();
    for (const std::string& file : SpinningFiles())
        EXPECT_GE(vt_test::LinesWith(log, "Script file " + file + " refused: script ran too long"),
                  1)
            << file;
    const std::vector<OnLoad> widgets = SpinningWidgets();
    ASSERT_EQ(widgets.size(), 50u);
    int refused = 0;
    for (const OnLoad& w : widgets)
        refused += vt_test::LinesWith(
                       log, "Script of " + w.Origin() + " refused: script ran too long") > 0;
    EXPECT_EQ(refused, 50);
    // Every other file of the start-up loaded; every screen counted came.
    for (const char* file :
         {"ui/oxr_menu.ui", "ui/metagame.ui", "ui/oxr_map.ui", "ui/minigame_df.ui",
          "ui/oxr_game.ui", "ui/minigame_summary.ui", "sounds/soundbank.lua", "fonts/fonts.lua",
          "scripts/console.lua", "scripts/swear.lua", "ui/skins.skin"})
        EXPECT_GE(vt_test::LinesWith(log, std::string("LUA Script loaded from ") + file), 1)
            << file;
    EXPECT_EQ(vt_test::LinesWith(log, "was counted but not loaded"), 0);
    // Every mode plays.
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Tess", gamekit::PlayerSteps().Timed().Tutorials(false).ShopDone()));
    const struct {
        const char* location;
        int slot;
        const char* state;
    } modes[] = {{"Bakery", 0, "minigame_df"}, {"Bakery", 1, "minigame_cf"},
                 {"Bakery", 2, "minigame_nh"}, {"Bakery", 3, "minigame_ho"},
                 {"Bakery", 4, "minigame_js"}, {"Bakery", 5, "minigame_pc"},
                 {"Market", 0, "minigame_rm"}, {"Market", 2, "minigame_rc"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.state);
        ASSERT_NO_FATAL_FAILURE(EnterMode(m.location, m.slot, m.state));
        ASSERT_TRUE(RunFrames(60));
        EXPECT_EQ(State(), m.state);
        EXPECT_NE(GetUIMan()->GetPanel(m.state), nullptr);
        ASSERT_TRUE(RunLua("GoToState('map')"));
        ASSERT_TRUE(WaitForState("map"));
    }
}

}  // namespace

namespace {

// The round's cases together, as a hostile skin would ship them: the menu's widgets call a
// class's constructor on a number and on the class, a graph's events start each other doing work
// no count sees, two start-up files spin. The game starts with its loading screen coming, the
// menu shows, a player tours the shop, the map and back, a picture comes once every frame's share
// of work at most, its memory stays bounded, and it quits cleanly.
TEST_F(HostileFrames, TheRoundsCasesTogetherOnATour) {
    auto files = GraphChain();
    auto menu = std::find_if(files.begin(), files.end(),
                             [](const auto& f) { return f.first == "ui/oxr_menu.ui"; });
    ASSERT_NE(menu, files.end());
    menu->second = vt_test::WithOnLoad(menu->second, "MenuTagline", "pcall(Vec2.__init, 5, 1, 2)");
    menu->second = vt_test::WithOnLoad(menu->second, "PlayerName", "Vec2.__init(Vec2, 1, 2)");
    for (const char* file : {"sounds/soundbank.lua", "sounds/segments.lua"})
        files.emplace_back(file, vt_test::Source(file) + "\n" + kUncounted + "\n");
    ASSERT_NO_FATAL_FAILURE(StartShowingTheLoad(files));
    EXPECT_LE(App()->GetMostWorkBetweenPictures(), vt_test::kMostWorkBetweenPictures);
    EXPECT_EQ(vt_test::LinesWith(Log(), "refused: Vec2.__init is not available to data files"), 2);
    ASSERT_NO_FATAL_FAILURE(NewPlayer());
    const long long resident = vt_test::ResidentBytes();
    App()->ResetLongestPictureGap();
    for (const char* state : {"shop", "map", "menu"}) {
        SCOPED_TRACE(state);
        ASSERT_EQ(GetConsole().Command(std::string("GoToState('") + state + "')"), 1);
        ASSERT_TRUE(run_->FramesUntil([state] {
            return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == state;
        }));
        ASSERT_TRUE(Frames(30));
    }
    EXPECT_LE(App()->GetMostWorkBetweenPictures(), vt_test::kMostWorkBetweenPictures);
    EXPECT_LT(vt_test::ResidentBytes() - resident, 256LL << 20);
    QuitCleanly();
}

}  // namespace
