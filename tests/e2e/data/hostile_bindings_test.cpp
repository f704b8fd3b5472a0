// Every binding of the allow-list called as a hostile screen would, on the real program: with
// hostile arguments (out of range, huge, negative, NaN, infinite, long texts, paths, wrong
// types) in every position, and the ones that make or keep something in loops to their bounds.
// Each call is refused or bounded: a run's CPU time stays far below a frame held for 10 s, its
// log lines below a few hundred KB, the process below 1 GB, the player's save as it was, and
// the game quits cleanly with nothing written outside the save folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/run_account.h"
#include "shell/console.h"
#include "support/game/game_kit.h"
#include "support/hostile_program.h"
#include "support/resident_memory.h"

namespace {

// An object of each class the list's methods belong to, as a screen's script reaches it while
// the menu shows (a widget of each kind from a panel of the data).
const std::map<std::string, std::string>& ObjectOf() {
    static const std::map<std::string, std::string> objects = [] {
        std::map<std::string, std::string> all = {
            {"UIManager", "GetUIMan()"},
            {"Widget", "GetUIMan():GetWidget('PLAY')"},
            {"SliderWidget", "GetUIMan():AddPanel('ui/levellist.ui'):GetWidgetByName('ListBar')"},
            {"ProgressWidget",
             "GetUIMan():AddPanel('ui/loading2.ui'):GetWidgetByName('LoadingProgress')"},
            {"Vec2", "Vec2(1, 2)"},
            {"AudioManager", "GetAudioMan()"},
            {"GameRMS", "GetRMS()"},
            {"OXRMinigameState", "GetStateMinigameHO()"},  // the current mode's: none now
        };
        for (const auto& [cls, object] : vt_test::StateObjects()) all.emplace(cls, object);
        return all;
    }();
    return objects;
}

// The data has no graph: its methods are called on nothing.
const char* const kNoObject[] = {"GraphWidget"};

// What a hostile screen passes.
const char* const kHostile[] = {
    "nil",
    "0 / 0",
    "math.huge",
    "-math.huge",
    "1e308",
    "-2^31",
    "2^53",
    "429",
    "-1",
    "0.5",
    "''",
    "string.rep('x', 1e6)",
    "'../../../etc/passwd'",
    "'/etc/passwd'",
    "'ui\\\\..\\\\..\\\\x'",
    "'a.b/c'",
    "{}",
    "true",
    "function() end",
    "GetUIMan()",
};

// The bindings that quit the program: called last.
bool Quits(const std::string& name) { return name == "HardQuitGame"; }

class HostileBindings : public vt_test::HostileProgram {
protected:
    // Runs `code` as a screen's event and checks what it cost: the work counted (one frame's
    // share at most: a run is stopped there) and the log (its CPU time is only reported).
    void Run(const std::string& code) {
        const size_t lines = Log().size();
        long long bytes_before = 0;
        for (const std::string& line : Log()) bytes_before += (long long)line.size();
        luaplus::FrameShare::NewFrame();
        const double cpu = luaplus::ThreadCpuSeconds();
        GetConsole().RunData(code, "sweep.ui, widget W, event lmb_release");
        const double spent = luaplus::ThreadCpuSeconds() - cpu;
        long long bytes = -bytes_before;
        for (const std::string& line : Log()) bytes += (long long)line.size();
        EXPECT_LE(luaplus::FrameShare::Work(), vt_test::kMostWorkBetweenPictures) << code;
        EXPECT_LT(bytes, 300 * 1024) << code;
        worst_cpu_ = std::max(worst_cpu_, spent);
        if (Log().size() > lines + 10000) env_->ClearLog();
        ++runs_;
    }
    // `name` called as data calls it, with `args`.
    std::string Call(const std::string& name, const std::string& args) const {
        const size_t colon = name.find(':');
        if (colon == std::string::npos) return name + "(" + args + ")";
        const std::string cls = name.substr(0, colon);
        const auto object = ObjectOf().find(cls);
        const std::string self = object == ObjectOf().end() ? "nil" : object->second;
        return "local o = " + self + " o:" + name.substr(colon + 1) + "(" + args + ")";
    }

    double worst_cpu_ = 0;
    int runs_ = 0;
};

TEST_F(HostileBindings, EveryListedBindingWithHostileArgumentsIsRefusedOrBounded) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
    // A save with a player: the integers a script could reach are there to be changed.
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed().OpeningSeen().ShopDone()));
    GameRMS* rms = GetRMS();
    ASSERT_NE(rms, nullptr);
    const int players = rms->GetProfileC();
    ASSERT_EQ(players, 1);
    const int money = oxr::GetInt(oxr::save::kMoney);
    const long long resident = vt_test::ResidentBytes();
    // Every listed method has an object to be called on (or none in the data at all).
    const luaplus::AllowList& list = luaplus::DataAllowList();
    for (size_t i = 0; i < list.binding_count; ++i) {
        const std::string name = list.bindings[i].name;
        const size_t colon = name.find(':');
        if (colon == std::string::npos) continue;
        const std::string cls = name.substr(0, colon);
        if (ObjectOf().count(cls)) continue;
        EXPECT_NE(std::find(std::begin(kNoObject), std::end(kNoObject), cls), std::end(kNoObject))
            << name;
    }
    std::vector<std::string> quitting;
    for (size_t i = 0; i < list.binding_count; ++i) {
        const std::string name = list.bindings[i].name;
        if (Quits(name)) {
            quitting.push_back(name);
            continue;
        }
        SCOPED_TRACE(name);
        for (const char* value : kHostile) {
            std::string args;
            for (int n = 1; n <= 5; ++n) {
                args += (n > 1 ? ", " : "") + std::string(value);
                Run(Call(name, args));
            }
        }
        // In a loop, with arguments a screen's own would pass: each call bounded alike.
        Run("for i = 1, 1e4 do " + Call(name, "1") + " end");
        Run("for i = 1, 1e4 do " + Call(name, "'english'") + " end");
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(run_->Frame());
    }
    // The makers, each in a loop with what it takes, for as many runs as its things alive at
    // once take (their bound is reached and told).
    const struct {
        const char* binding;
        const char* loop;
    } loops[] = {
        {"Widget:SetText",
         "local w = GetUIMan():GetWidget('PLAY') for i = 1, 1e7 do "
         "w:SetText(string.rep('x', 1e5 + i)) end"},
        {"UIManager:AddPanel", "for i = 1, 1e7 do GetUIMan():AddPanel('ui/dim.ui') end"},
        {"AddUIPartFade",
         "local w = GetUIMan():GetWidget('PLAY') for i = 1, 1e7 do "
         "AddUIPartFade(w, Vec2(0, 1e6), Vec2(1, 0), 'effects/sparkle.p2d', '') end"},
        {"AddNumCounter",
         "local w = GetUIMan():GetWidget('PLAY') for i = 1, 1e7 do "
         "AddNumCounter(w, Vec2(0, 1e6), 0, 100, 'Counted = 1') end"},
        {"LoadLanguage", "for i = 1, 1e7 do LoadLanguage('x' .. i) end"},
        {"AudioManager:PlaySound",
         "for i = 1, 1e7 do GetAudioMan():PlaySound('button_press', false) end"},
        {"TakeScreenshot", "for i = 1, 1e7 do TakeScreenshot('shot' .. i, false) end"},
        {"OXRShopState:OpenMoreGame", "for i = 1, 1e7 do GetStateShop():OpenMoreGame(1) end"},
    };
    int rounds = 3;
    for (const auto& loop : loops) {
        const luaplus::Bounds& bounds = list.FindBinding(loop.binding)->bounds;
        if (bounds.at_once > 0 && bounds.per_run > 0)
            rounds = std::max(rounds, bounds.at_once / bounds.per_run + 1);
    }
    std::map<std::string, int> full;  // the makers told their things alive at their bound
    for (int round = 0; round < rounds; ++round)  // runs after runs: what stays alive is bounded
        for (const auto& loop : loops) {
            SCOPED_TRACE(loop.loop);
            Run(loop.loop);
            const luaplus::AllowedName* entry = list.FindBinding(loop.binding);
            ASSERT_NE(entry, nullptr) << loop.binding;
            if (entry->bounds.at_once > 0)
                full[loop.binding] +=
                    vt_test::LinesWith(Log(), "refused: " + std::string(loop.binding) + ": " +
                                                  std::to_string(entry->bounds.at_once) +
                                                  " of what it made are alive");
            ASSERT_TRUE(run_->Frame());
        }
    for (const auto& loop : loops) {
        if (list.FindBinding(loop.binding)->bounds.at_once > 0) {
            EXPECT_GE(full[loop.binding], 1) << loop.binding;
        }
    }
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(run_->Frame());
    EXPECT_LT(vt_test::ResidentBytes() - resident, 512LL << 20);
    EXPECT_LT(vt_test::ResidentBytes(), 1LL << 30);
    // The player's save as it was: no profile gone, no money made, no start blocked.
    EXPECT_EQ(rms->GetProfileC(), players);
    EXPECT_EQ(oxr::GetInt(oxr::save::kMoney), money);
    EXPECT_EQ(oxr::GetInt(oxr::save::kStartBlocked), 0);
    EXPECT_GT(runs_, 8000);
    RecordProperty("worst_cpu_ms", int(worst_cpu_ * 1000));
    EXPECT_EQ(quitting, std::vector<std::string>{"HardQuitGame"});
    // Quit as the menu's Quit does: the save written, status 0.
    GetConsole().RunData("HardQuitGame()", "sweep.ui, widget W, event lmb_release");
    run_->RunUntilQuit();
    EXPECT_EQ(run_->Finish(), 0);
    run_.reset();
    EXPECT_TRUE(vt_test::FileExists(env_->SavePath()));
    // Outside the save folder only the fake opener's list: a page at a time, a second apart.
    for (const auto& entry : std::filesystem::directory_iterator(outside_->Path()))
        EXPECT_EQ(entry.path().filename(), "opened");
    const std::string opened = vt_test::ReadFile(Outside("opened"));
    EXPECT_LE(std::count(opened.begin(), opened.end(), '\n'), 10);
}

}  // namespace

namespace {

// The stars of every level of the player's save.
std::vector<int> AllStars() {
    std::vector<int> stars;
    for (int location = 0; location < oxr::save::kLocationCount; ++location)
        for (int slot = 0; slot < oxr::save::kSlotCount; ++slot)
            stars.push_back(oxr::GetStar(location, slot));
    return stars;
}

class HostileSave : public HostileBindings {
protected:
    // The program at its menu with one player, past the opening and the shop's introduction, and
    // on the map (which leaves the current location and slot at the last ones it looked at).
    void StartOnTheMap() {
        ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
        ASSERT_NO_FATAL_FAILURE(
            gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed().OpeningSeen().ShopDone()));
        ASSERT_EQ(GetRMS()->GetProfileC(), 1);
        ASSERT_NO_FATAL_FAILURE(GoTo("map"));
    }
    void GoTo(const std::string& state) {
        ASSERT_EQ(GetConsole().Command("GoToState('" + state + "')"), 1);
        ASSERT_TRUE(run_->FramesUntil([&state] {
            return State() == state && !Flow()->GetTransitions().IsRunning();
        })) << State();
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(run_->Frame());
    }
    static gameflow::GameFlowManager* Flow() { return gameflow::GameFlowManager::GetInstance(); }
    static std::string State() { return Flow()->GetCurrentStateName(); }
    static bool WheelShows() {
        ui::UIWidget* wheel = GetUIMan()->GetPanel("radialmenu");
        return wheel && wheel->GetIsVisible();
    }
    // Runs `code` as the map's screen runs a script.
    int Data(const std::string& code) {
        return GetConsole().RunData(code, "ui/oxr_map.ui, widget Dot1, event lmb_release");
    }
};

// The Play button's script that made the money two billion and blocked every later start, on a
// save with a player: the numbers are refused where the call takes them, and the game's own
// checks keep a typed command (which the list does not bound) from storing them either: no slot
// past the map's, no location past it, no star but 0..3 of a level that exists. Later a level
// starts as before.
TEST_F(HostileSave, NoScriptSetsASaveIntegerThePlayCannot) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
    const int money = oxr::GetInt(oxr::save::kMoney);
    const int location = oxr::GetInt(oxr::save::kCurrentLocation);
    const int slot = oxr::GetInt(oxr::save::kCurrentSlot);
    ASSERT_EQ(oxr::GetInt(oxr::save::kStartBlocked), 0);
    const std::string script =
        "local m = GetStateMap() m:StartMinigame(429) SetStarToCurrent(2000000000) "
        "m:StartMinigame(507) SetStarToCurrent(1)";
    env_->ClearLog();
    EXPECT_EQ(GetConsole().RunData(script, "ui/oxr_menu.ui, widget PLAY, event lmb_release"), -1);
    EXPECT_EQ(vt_test::LinesWith(Log(), Refused("ui/oxr_menu.ui, widget PLAY, event lmb_release",
                                                "OXRMapState:StartMinigame: argument 2 (429) is "
                                                "not a whole number from 0 to 6")),
              1);
    EXPECT_EQ(GetConsole().Command(script), 1);
    EXPECT_EQ(oxr::GetInt(oxr::save::kCurrentSlot), slot);
    EXPECT_GE(vt_test::LinesWith(Log(), "no level for location"), 2);
    // Money is the star of slot 429 of the first location, the start flag that of slot 507.
    EXPECT_EQ(GetConsole().Command("SetStar(0, 429, 2000000000) SetStar(0, 507, 1) "
                                   "SetStar(-1, 0, 3) SetStarToCurrent(2000000000) "
                                   "SetStarToCurrent(-7)"),
              1);
    // A location past the map's, shown or queued for the map's next frame.
    EXPECT_EQ(GetConsole().Command("GetStateMap():ShowRadialMenu(99, true) "
                                   "GetStateMap():QueueMinigame(99, 3)"),
              1);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run_->Frame());
    EXPECT_EQ(oxr::GetInt(oxr::save::kCurrentLocation), location);
    EXPECT_FALSE(WheelShows());
    EXPECT_EQ(oxr::GetInt(oxr::save::kMoney), money);
    EXPECT_EQ(oxr::GetInt(oxr::save::kStartBlocked), 0);
    EXPECT_EQ(oxr::GetInt(oxr::save::kCurrentSlot), slot);
    for (const int star : AllStars()) {
        EXPECT_GE(star, 0);
        EXPECT_LE(star, oxr::save::kMostStars);
    }
    // A level of the map still starts.
    ASSERT_EQ(GetConsole().Command("GetStateMap():DoShowRadialMenu(0) "
                                   "GetStateMap():StartMinigame(0)"),
              1);
    ASSERT_TRUE(run_->FramesUntil([] { return State().rfind("minigame", 0) == 0; }));
    QuitCleanly();
}

// A screen's script opens, starts and rates only what the map lets the player: the wheel of an
// open location, an unlocked level, and stars for the level being played, itself unlocked. A new
// player has the bakery's first level alone; the music hall (location 14) is locked, and so is
// the bakery's sixth level. Typed, the player may still go anywhere.
TEST_F(HostileSave, AScreenOpensStartsAndRatesOnlyWhatTheMapLetsThePlayer) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
    ASSERT_EQ(oxr::GetInt(oxr::save::kStoryLevel), 0);
    const std::vector<int> none = AllStars();
    ASSERT_EQ(none, std::vector<int>(none.size(), 0));
    env_->ClearLog();
    const struct {
        const char* script;
        const char* told;
    } locked[] = {
        {"GetStateMap():ShowRadialMenu(14, true)", "The map's location 14 is locked"},
        {"GetStateMap():QueueMinigame(14, 0)", "The map's location 14 is locked"},
        {"GetStateMap():StartMinigame(5)",
         "The level of location 0, slot 5 is locked; nothing starts"},
    };
    gamekit::ChooseSlot(0, 0);
    for (const auto& c : locked) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Data(c.script), 1);
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(run_->Frame());
        ASSERT_TRUE(run_->FramesUntil([] { return !Flow()->GetTransitions().IsRunning(); }));
        EXPECT_EQ(State(), "map");
        EXPECT_FALSE(WheelShows());
        EXPECT_EQ(oxr::GetInt(oxr::save::kCurrentLocation), 0);
        EXPECT_EQ(vt_test::LinesWith(Log(), c.told), 1);
        env_->ClearLog();
    }
    // Stars for an unlocked level that is not being played.
    gamekit::ChooseSlot(0, 0);
    EXPECT_EQ(Data("SetStarToCurrent(3)"), 1);
    EXPECT_EQ(AllStars(), none);
    // A locked level the player typed their way into: played, but no screen rates it.
    gamekit::ChooseSlot(0, 5);
    ASSERT_EQ(GetConsole().Command("GetStateMap():StartMinigame(5)"), 1);
    ASSERT_TRUE(run_->FramesUntil([] { return State() == "minigame_pc"; }));
    EXPECT_EQ(Data("SetStarToCurrent(3)"), 1);
    EXPECT_EQ(AllStars(), none);
    // The unlocked level being played: leaving it early stores what the screen says.
    ASSERT_NO_FATAL_FAILURE(GoTo("map"));
    gamekit::ChooseSlot(0, 0);
    ASSERT_EQ(GetConsole().Command("GetStateMap():StartMinigame(0)"), 1);
    ASSERT_TRUE(run_->FramesUntil([] { return State() == "minigame_df"; }));
    EXPECT_EQ(Data("SetStarToCurrent(2)"), 1);
    EXPECT_EQ(oxr::GetStar(0, 0), 2);
    QuitCleanly();
}

// What the engine says while a script of the data runs folds with the script's own lines: a
// panel added sixty times is told loaded once and counted; a language's failure is told once
// however often the same name fails; an error that is an object is told.
TEST_F(HostileBindings, TheEnginesLinesDuringARunFoldWithItsOrigin) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
    const std::string origin = "ui/oxr_menu.ui, widget PLAY, event lmb_release";
    env_->ClearLog();
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(
            GetConsole().RunData("for i = 1, 60 do GetUIMan():AddPanel('ui/dim.ui') end", origin),
            1);
        EXPECT_EQ(GetConsole().RunData("LoadLanguage('klingon')", origin), 1);
        EXPECT_EQ(GetConsole().RunData("LoadLanguage('klingon')", origin), 1);
    }
    EXPECT_EQ(vt_test::LinesWith(Log(), "LUA Script loaded from ui/dim.ui  "), 1);
    EXPECT_EQ(vt_test::LinesWith(Log(),
                                 "Language klingon could not be loaded; the texts stay in "
                                 "localization/english.bin  [MSG_ERROR]"),
              1);
    EXPECT_GE(vt_test::LinesWith(Log(), "LUA Script loaded from ui/dim.ui (60 times in all)"), 1);
    long long bytes = 0;
    for (const std::string& line : Log()) bytes += (long long)line.size();
    EXPECT_LT(bytes, 20 * 1024);
    // A name that is a path is refused where it is taken.
    EXPECT_EQ(GetConsole().RunData("LoadLanguage('../../save/oxr_quellfar')", origin), -1);
    EXPECT_EQ(vt_test::LinesWith(Log(), "refused: LoadLanguage: argument 1 is not a name"), 1);
    EXPECT_EQ(GetConsole().RunData("error(Vec2(1, 2))", origin), -1);
    EXPECT_EQ(vt_test::LinesWith(Log(), "(error object is a userdata value)"), 1);
    QuitCleanly();
}

}  // namespace
