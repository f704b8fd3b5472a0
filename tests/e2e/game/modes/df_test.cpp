// The find-the-differences mode of the real game on the demo data, from the map's slot to the
// summary and back: finds in both halves, the money, stars and story level written to the save
// at the game's end, a slower replay, relaxed play, the clock, the hint's regrowth and pause,
// and the data faults that send the player back to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "game/modes/pictures/oxr_minigame_df_state.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace {

namespace save = oxr::save;

constexpr int kFramesPerSecond = 60;

class DFTest : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitForState("menu"));
        // The shop's opening story has been seen: OK lands in the shop itself.
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
            PlayerName(), gamekit::PlayerSteps().Timed().Tutorials(false).OpeningSeen()));
        oxr::SetInt(save::kShopIntroStarted, 1);
        // The bakery's own story before and after its game: told once, seen already here.
        SetStorySeen(oxr::IntroStoryName("df_bakery_1"), 1);
        SetStorySeen(oxr::OutroStoryName("df_bakery_1"), 1);
    }
    virtual std::string PlayerName() const { return "Ann"; }
    static void SetStorySeen(const std::string& story, int seen) {
        const oxr::OXRStoryPage* page = oxr::OXRIngameCutsceneData::GetInstance().Find(story);
        ASSERT_NE(page, nullptr) << story;
        oxr::SetInt(save::StorySeen(page->index), seen);
    }

    static oxr::OXRMinigameDFState* DF() { return oxr::GetStateMinigameDF(); }
    static oxr::OXRMinigameDFData& Level() { return oxr::GetMinigameDFData(); }
    // The widget of that name on the differences' screen, else in a visible popup, else anywhere.
    static ui::UIWidget* ShownWidget(const std::string& name) {
        if (DF() && DF()->GetPanel())
            if (ui::UIWidget* w = DF()->GetPanel()->GetWidgetByName(name)) return w;
        for (const auto& popup : gameflow::UIPopupManager::GetInstance()->GetPopups())
            if (popup->IsVisible())
                if (ui::UIWidget* w = popup->GetWidget(name)) return w;
        return GetUIMan()->GetWidget(name);
    }
    static std::string Text(const std::string& name) {
        ui::UIWidget* w = ShownWidget(name);
        return w ? w->GetText() : "<no " + name + ">";
    }
    static bool PopupVisible(const char* name) { return gamekit::PopupVisible(name); }
    static int Reward() {
        return int(oxr::OXRConstants::GetInstance().GetValue("df_reward", 0.0f));
    }

    // The bakery's first slot (the first df game of the story), from the map.
    void StartBakery() {
        ASSERT_NO_FATAL_FAILURE(EnterMode(0, 0, "minigame_df", false));
        ASSERT_NE(DF(), nullptr);
        ASSERT_GE(Level().GetCount(), 2);
    }
    // A pixel of the difference's picture that its mask takes, in screen units.
    static math::Vec2 PointOn(int index) {
        const ui::UISprite* s = Level().GetLayer(index)->sprite.get();
        EXPECT_NE(s, nullptr);
        if (!s) return {};
        const math::Vec2 c = s->GetPosition() + s->GetSize() * 0.5f;
        for (int r = 0; r < 40; ++r)
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const math::Vec2 p(c.x + float(dx) / 1024.0f, c.y + float(dy) / 768.0f);
                    if (s->HitTest(p, false)) return p;
                }
        ADD_FAILURE() << "no pixel of difference " << index << " takes a click";
        return c;
    }
    // Clicks difference `index` in the left half (where the picture is unchanged) or the right.
    void ClickDifference(int index, bool left) {
        math::Vec2 p = PointOn(index);
        if (left) p.x -= 0.5f;
        ClickAt(math::Vec2(p.x, p.y), 3);
    }
    // Every difference found, alternating the halves, the last one last.
    void FindAll() {
        const int n = Level().GetCount() - 1;
        for (int i = 0; i < n; ++i) ASSERT_NO_FATAL_FAILURE(ClickDifference(i, i % 2 == 0));
    }
    bool SummaryShows() {
        return RunUntil([] { return PopupVisible("minigame_summary"); }, 600);
    }
    // Waits for the OK button's fade-in, then clicks it.
    void ClickOk(const std::string& name) {
        ASSERT_TRUE(RunUntil(
            [&] {
                ui::UIWidget* ok = ShownWidget(name);
                return ok && ok->IsVisibleInTree() && !ok->HasMovers() &&
                       gameflow::UIPopupManager::GetInstance()->GetAnimatingCount() == 0;
            },
            600));
        ui::UIWidget* ok = ShownWidget(name);
        ClickAt(math::Vec2(ok->GetPosition().x + ok->GetSize().x * 0.5f,
                           ok->GetPosition().y + ok->GetSize().y * 0.5f),
                0);
    }
    // Script integer i of profile 0 as the save file on disk holds it.
    int SavedInt(int i) const { return gamekit::SaveInt(SaveBytes(), i); }
};

TEST_F(DFTest, ATimedGameFoundInBothHalvesEndsInTheSummaryWithTheSaveWritten) {
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    const oxr::OXRMinigameRecord* record = oxr::GetCurrentMinigameData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Data, "df_bakery_1");
    const int n = Level().GetCount() - 1;
    EXPECT_EQ(Text("minigame_counter"), std::to_string(n));
    EXPECT_EQ(DF()->GetHints(), 1);
    KeepShot("df_screen.png");

    // A click beside every difference finds nothing.
    ClickAt(math::Vec2(0.02f, 0.98f), 3);
    EXPECT_EQ(DF()->GetDifferencesLeft(), n);

    // The first find, in the left half: counted, blinking, the pointer's twin in the other half.
    ASSERT_NO_FATAL_FAILURE(ClickDifference(0, true));
    EXPECT_TRUE(Level().GetLayer(0)->found);
    EXPECT_EQ(DF()->GetDifferencesLeft(), n - 1);
    EXPECT_EQ(Text("minigame_counter"), std::to_string(n - 1));
    EXPECT_EQ(DF()->GetBlinks().size(), 1u);
    const math::Vec2 mirror = DF()->GetMirrorCursor()->GetPosition();
    const math::Vec2 pointed = PointOn(0) - math::Vec2(0.5f, 0.0f);
    EXPECT_NEAR(mirror.x, pointed.x + 0.5f, 2.0f / 1024.0f);
    // A second click on it changes nothing.
    ASSERT_NO_FATAL_FAILURE(ClickDifference(0, false));
    EXPECT_EQ(DF()->GetDifferencesLeft(), n - 1);
    // The blink ends with the difference gone (5 toggles of 0.25 s from opaque).
    ASSERT_TRUE(RunFrames(kFramesPerSecond * 3 / 2));
    EXPECT_TRUE(DF()->GetBlinks().empty());
    EXPECT_EQ(Level().GetLayer(0)->sprite->GetColor() >> 24, 0u);

    for (int i = 1; i < n; ++i) ASSERT_NO_FATAL_FAILURE(ClickDifference(i, i % 2 == 0));
    EXPECT_EQ(DF()->GetDifferencesLeft(), 0);
    EXPECT_TRUE(DF()->IsGameOver());
    const int elapsed = DF()->GetElapsed();
    ASSERT_LE(elapsed, 120);
    // Every difference found: the hint has nothing to show and is kept.
    EXPECT_EQ(DF()->GetHints(), 1);
    EXPECT_FALSE(DF()->ShowHint());

    // The store holds the game's end before the summary is even closed.
    const int bonus = int(oxr::OXRConstants::GetInstance().GetValue("time_bonus_03", 0.0f));
    const int quick = DF()->GetQuickBonus();
    EXPECT_GT(quick, 0);
    const int total = n * Reward() + quick + bonus;
    EXPECT_EQ(DF()->GetRoundTotal(), total);
    EXPECT_EQ(SavedInt(save::kMoney), total);
    EXPECT_EQ(SavedInt(save::kMoneyEarned), total);
    EXPECT_EQ(SavedInt(save::Stars(0, 0)), 3);
    EXPECT_EQ(SavedInt(save::kStoryLevel), 1);

    ASSERT_TRUE(SummaryShows());
    EXPECT_EQ(Text("money_earned_counter"), std::to_string(n * Reward()));
    EXPECT_EQ(Text("time_bonus_counter"), std::to_string(bonus));
    EXPECT_EQ(Text("quicktime_counter"), std::to_string(quick));
    EXPECT_EQ(Text("total_earnings_counter"), std::to_string(total));
    EXPECT_EQ(ShownWidget("star_02")->GetStateSprite(0).GetImageName().find("ui_rstar_001") !=
                  std::string::npos,
              true);
    ASSERT_TRUE(RunFrames(kFramesPerSecond * 3));
    KeepShot("df_summary.png");
    ASSERT_NO_FATAL_FAILURE(ClickOk("OK_btn"));
    ASSERT_TRUE(WaitForState("shop"));
    EXPECT_EQ(oxr::GetInt(save::kMoney), total);
}

// The summary's celebration sparkles around the box, never over the total, the stars or OK:
// from the moment OK has faded in, those rectangles show what they show once all is still.
// The time bonus of a timed game by the seconds it took: the third tier's up to 120, the second's
// up to 240, the first's up to 300, none after; an untimed game earns none.
TEST_F(DFTest, TheTimeBonusTierFollowsTheSecondsTaken) {
    auto value = [](const char* key) {
        return int(oxr::OXRConstants::GetInstance().GetValue(key, 0.0f));
    };
    ASSERT_GT(value("time_bonus_01"), 0);
    ASSERT_NE(value("time_bonus_01"), value("time_bonus_02"));
    ASSERT_NE(value("time_bonus_02"), value("time_bonus_03"));
    for (const auto& [elapsed, key] : {std::pair<int, const char*>{0, "time_bonus_03"},
                                       {120, "time_bonus_03"},
                                       {121, "time_bonus_02"},
                                       {240, "time_bonus_02"},
                                       {241, "time_bonus_01"},
                                       {300, "time_bonus_01"},
                                       {301, nullptr},
                                       {5000, nullptr}}) {
        EXPECT_EQ(oxr::OXRMinigameState::TimeBonus(elapsed), key ? value(key) : 0) << elapsed;
    }
    oxr::SetInt(save::kPlayMode, 1);
    EXPECT_EQ(oxr::OXRMinigameState::TimeBonus(60), 0);
}

TEST_F(DFTest, TheSummarysSparklesLeaveTheTotalStarsAndOkClear) {
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    ASSERT_NO_FATAL_FAILURE(FindAll());
    ASSERT_TRUE(SummaryShows());
    ASSERT_TRUE(RunUntil(
        [] {
            const ui::UIWidget* ok = ShownWidget("OK_btn");
            return ok->IsVisibleInTree() && !ok->HasMovers() && ok->GetColorVec().w >= 1.0f;
        },
        600));
    std::vector<vt_test::Picture> frames;
    for (int i = 0; i < kFramesPerSecond * 2; ++i) {
        ASSERT_TRUE(RunFrames(1));
        frames.push_back(Shot());
        if (i == 10) KeepShot("df_summary_celebration.png");
    }
    const char* still[] = {"OK_btn", "total_earnings_counter", "star_rating",
                           "summary_celebration"};
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const char* name : still)
                if (ShownWidget(name)->HasMovers()) return false;
            return true;
        },
        600));
    ASSERT_TRUE(RunFrames(5));
    const vt_test::Picture rest = Shot();
    for (const char* name : {"OK_btn", "total_earnings_counter", "star_rating"}) {
        const ui::UIWidget* w = ShownWidget(name);
        const int x0 = int(w->GetPosition().x * 1024.0f), y0 = int(w->GetPosition().y * 768.0f);
        const int x1 = x0 + int(w->GetSize().x * 1024.0f), y1 = y0 + int(w->GetSize().y * 768.0f);
        int worst = 0;
        for (const vt_test::Picture& f : frames)
            worst = std::max(worst, vt_test::ChangedPixels(f, rest, x0, y0, x1, y1, 24));
        EXPECT_EQ(worst, 0) << name << ": sparkles over it";
    }
}

TEST_F(DFTest, TheSameSlotReplayedSlowerKeepsItsStarsAndAddsMoney) {
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    ASSERT_NO_FATAL_FAILURE(FindAll());
    const int first = DF()->GetRoundTotal();
    ASSERT_EQ(oxr::GetInt(save::Stars(0, 0)), 3);
    ASSERT_EQ(oxr::GetInt(save::kStoryLevel), 1);

    ASSERT_NO_FATAL_FAILURE(StartBakery());
    const oxr::OXRMinigameRecord* record = oxr::GetCurrentMinigameData();
    ASSERT_NE(record, nullptr);
    // Slower than silver: one star, no time bonus.
    DF()->SetElapsed(std::max(record->Silver, 300) + 1);
    ASSERT_NO_FATAL_FAILURE(FindAll());
    EXPECT_EQ(DF()->GetStars(), 1);
    const int second = DF()->GetRoundTotal();
    EXPECT_EQ(second, (Level().GetCount() - 1) * Reward() + DF()->GetQuickBonus());
    EXPECT_EQ(SavedInt(save::Stars(0, 0)), 3);
    EXPECT_EQ(SavedInt(save::kMoney), first + second);
    EXPECT_EQ(SavedInt(save::kMoneyEarned), first + second);
    // The slot's level was passed already: the story level stays.
    EXPECT_EQ(SavedInt(save::kStoryLevel), 1);
}

TEST_F(DFTest, RelaxedPlayShowsNoClockPaysNoQuickBonusAndEndsInTheMoneyBox) {
    oxr::SetInt(save::kPlayMode, 1);
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    EXPECT_FALSE(ShownWidget("digit_01")->GetIsVisible());
    EXPECT_EQ(ShownWidget("total_time_txt")->GetRawText(), "UNTIMED_MODE_TXT");
    // Money enough for a grouped amount.
    DF()->AddRoundMoney(1250 - (Level().GetCount() - 1) * Reward());
    ASSERT_NO_FATAL_FAILURE(FindAll());
    EXPECT_EQ(DF()->GetQuickBonus(), 0);
    EXPECT_EQ(DF()->GetRoundTotal(), 1250);
    ASSERT_TRUE(RunUntil([] { return PopupVisible("Prompt"); }));
    EXPECT_FALSE(PopupVisible("minigame_summary"));
    gameflow::UIPopup* prompt = gameflow::UIPopupManager::GetInstance()->FindPopup("Prompt", false);
    EXPECT_NE(prompt->GetWidget("messagebox")->GetText().find("1,250"), std::string::npos)
        << prompt->GetWidget("messagebox")->GetText();
    EXPECT_EQ(oxr::GetInt(save::kMoney), 1250);
    ASSERT_NO_FATAL_FAILURE(ClickOk("btn_ok"));
    const bool shop = WaitForState("shop");
    if (!shop)
        for (const std::string& line : LogLines()) std::printf("LOG %s\n", line.c_str());
    ASSERT_TRUE(shop) << State();
}

TEST_F(DFTest, TheClockShowsHoursMinutesAndSecondsAndClampsAtTenHours) {
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    auto digits = [] {
        std::string s;
        for (int i = 1; i <= 5; ++i) {
            const std::string image =
                ShownWidget("digit_0" + std::to_string(i))->GetStateSprite(0).GetImageName();
            s += image.empty() ? '?' : image.back();
        }
        return s;
    };
    EXPECT_EQ(digits(), "00000");
    EXPECT_EQ(ShownWidget("digit_01")->GetStateSprite(0).GetImageName().rfind("ui_jclocknum_00", 0),
              0u);
    DF()->SetElapsed(3722);
    ASSERT_TRUE(RunFrames(kFramesPerSecond + 2));
    EXPECT_EQ(DF()->GetElapsed(), 3723);
    EXPECT_EQ(digits(), "10203");
    DF()->SetElapsed(10 * 3600 + 5);
    ASSERT_TRUE(RunFrames(kFramesPerSecond + 2));
    EXPECT_EQ(digits(), "95959");
    KeepShot("df_clock.png");
}

TEST_F(DFTest, TheHintRegrowsInTwentySecondsOfPlayAndNotDuringThePause) {
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    const oxr::OXRMinigameRecord* record = oxr::GetCurrentMinigameData();
    const int before = DF()->GetElapsed();
    ASSERT_TRUE(RunLua("assert(GetStateMinigameDF():ShowHint() == true)"));
    EXPECT_EQ(DF()->GetHints(), 0);
    EXPECT_EQ(DF()->GetElapsed(), before + record->HintTimePenalty);
    ASSERT_NE(DF()->GetHintTarget(), nullptr);
    EXPECT_GT(DF()->GetHintShowTime(), 0.0f);
    ASSERT_TRUE(RunFrames(20));
    KeepShot("df_hint.png");
    // None left: refused.
    ASSERT_TRUE(RunLua("assert(GetStateMinigameDF():ShowHint() == false)"));

    ASSERT_TRUE(RunFrames(10 * kFramesPerSecond));
    const float grown = DF()->GetHintRegrowth();
    EXPECT_NEAR(grown, 10.0f, 0.6f);
    // Esc pauses: the clock and the regrowth stand.
    Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0);
    ASSERT_TRUE(RunUntil([] { return PopupVisible("pause"); }, 60));
    const int clock = DF()->GetElapsed();
    // Thirty seconds of the pause in the frame clock's longest step: nothing moves in them.
    ASSERT_TRUE(RunFrames(300, 0.1));
    EXPECT_EQ(DF()->GetElapsed(), clock);
    EXPECT_FLOAT_EQ(DF()->GetHintRegrowth(), grown);
    EXPECT_EQ(DF()->GetHints(), 0);
    Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0);
    ASSERT_TRUE(RunUntil([] { return !PopupVisible("pause"); }, 120));
    ASSERT_TRUE(RunUntil([] { return DF()->GetHints() == 1; }, 11 * kFramesPerSecond));
    EXPECT_GE(DF()->GetElapsed() - clock, 9);
    ASSERT_TRUE(RunLua("assert(GetStateMinigameDF():ShowHint() == true)"));
}

// A clock that differs only in its rim's colour (a wall clock or a pocket watch, in the level
// that holds it, of whichever place draws it so): a player clicks the clock, and a click on its
// face, the middle of what changed, finds it.
TEST_F(DFTest, TheFirstLevelsClockFaceCountsAsTheClock) {
    // the level file says what each difference changes, after its row
    std::string name, data;
    std::vector<std::string> levels;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VT_SOURCE_DIR "/data/levels")))
        if (entry.path().stem().string().rfind("df_", 0) == 0)
            levels.push_back(entry.path().stem().string());
    std::sort(levels.begin(), levels.end());
    for (const std::string& level : levels) {
        std::istringstream file(
            vt_test::ReadFile(std::string(VT_SOURCE_DIR "/data/levels/") + level + ".lua"));
        for (std::string line; std::getline(file, line) && name.empty();)
            if (line.find("-- recoloured wall_clock") != std::string::npos ||
                line.find("-- recoloured pocket_watch") != std::string::npos) {
                const size_t at = line.find("Name = \"") + 8;
                name = line.substr(at, line.find('"', at) - at);
                data = level;
            }
    }
    ASSERT_FALSE(name.empty()) << "no level has a recoloured clock";
    // the bakery's game pointed at that level
    gamekit::RecordSwap record(gamekit::ChooseSlot(0, 0, false));
    ASSERT_TRUE(record);
    record->Data = data;
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    int clock = -1;
    for (int i = 0; i + 1 < Level().GetCount(); ++i)
        if (Level().GetLayer(i)->Name == name) clock = i;
    ASSERT_GE(clock, 0) << name;
    // the face's middle is the middle of the clock's picture; clicked in the unchanged half
    const ui::UISprite* s = Level().GetLayer(clock)->sprite.get();
    ASSERT_NE(s, nullptr);
    const math::Vec2 face = s->GetPosition() + s->GetSize() * 0.5f;
    const int left = DF()->GetDifferencesLeft();
    ClickAt(math::Vec2(face.x - 0.5f, face.y), 3);
    EXPECT_TRUE(Level().GetLayer(clock)->found);
    EXPECT_EQ(DF()->GetDifferencesLeft(), left - 1);
}

// The settings show the credits beside the language on the menu only: opened from a game's
// pause they leave the credits out (the credits would drop the game), the language alone in the
// middle; either way the row is centred.
TEST_F(DFTest, TheSettingsFromTheGamesPauseLeaveTheCreditsOut) {
    const struct {
        const char* where;
        bool credits;
        float language_x;
    } cases[] = {{"menu", true, 0.195313f}, {"pause", false, 0.3621f}, {"menu", true, 0.195313f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.credits) {
            ASSERT_TRUE(RunLua("GoToState('menu')"));
            ASSERT_TRUE(WaitForState("menu"));
            ASSERT_NO_FATAL_FAILURE(ClickAt(GetUIMan()->GetWidget("SETTINGS")));
        } else {
            ASSERT_NO_FATAL_FAILURE(StartBakery());
            Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0);
            ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("pause"); }, 120));
            ASSERT_NO_FATAL_FAILURE(ClickIn("pause", "PauseSettings"));
        }
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings"); }, 120));
        ui::UIWidget* credits = gamekit::PopupWidget("settings", "Credits");
        ui::UIWidget* language = gamekit::PopupWidget("settings", "Language");
        ASSERT_TRUE(credits && language);
        EXPECT_EQ(credits->GetIsVisible(), c.credits);
        EXPECT_NEAR(language->GetLocalPosition().x, c.language_x, 1e-5f);
        // The row (Language, and Credits beside it on the menu) stands in the middle of the
        // screen and of the settings' card.
        const float left = language->GetPosition().x;
        const float right = c.credits ? credits->GetPosition().x + credits->GetSize().x
                                      : left + language->GetSize().x;
        EXPECT_NEAR((left + right) * 0.5f, 0.5f, 2.0f / 1024.0f);
        ui::UIWidget* card = gamekit::PopupWidget("settings", "SettingsCard");
        ASSERT_NE(card, nullptr);
        EXPECT_GE(left, card->GetPosition().x);
        EXPECT_LE(right, card->GetPosition().x + card->GetSize().x);
        KeepShot(std::string("settings_from_") + c.where + ".png");
        ASSERT_NO_FATAL_FAILURE(ClickIn("settings", "backbutton"));
        ASSERT_TRUE(RunUntil([] { return !gamekit::PopupVisible("settings"); }, 120));
        // closed, the screen it was opened on goes on
        EXPECT_EQ(Flow()->GetCurrentStateName(), c.credits ? "menu" : "minigame_df");
    }
}

TEST_F(DFTest, FocusLossPausesAndThePausesWayOutKeepsTheStarsAndOpensTheMap) {
    oxr::SetStar(0, 0, 2);
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(RunUntil([] { return PopupVisible("pause"); }, 60));
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(RunFrames(60));
    ASSERT_NO_FATAL_FAILURE(ClickOk("PauseMenu"));
    ASSERT_TRUE(WaitForState("map"));
    EXPECT_EQ(oxr::GetInt(save::Stars(0, 0)), 2);
    EXPECT_EQ(oxr::GetInt(save::kMoney), 0);
}

TEST_F(DFTest, TheFirstGameOfAPlayerWithTutorialsShowsTheHelpOnce) {
    oxr::SetInt(save::kTutorials, 1);
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    ASSERT_TRUE(RunUntil([] { return PopupVisible("Prompt"); }, 60));
    gameflow::UIPopup* prompt = gameflow::UIPopupManager::GetInstance()->FindPopup("Prompt", false);
    EXPECT_EQ(prompt->GetWidget("messagebox")->GetRawText(), "Tutorial_df");
    EXPECT_EQ(oxr::GetInt(save::kFirstHelpDF), 1);
    // The help stops the clock; a click on the picture finds nothing behind it.
    const int clock = DF()->GetElapsed();
    ASSERT_NO_FATAL_FAILURE(ClickDifference(0, false));
    EXPECT_FALSE(Level().GetLayer(0)->found);
    ASSERT_TRUE(RunFrames(2 * kFramesPerSecond));
    EXPECT_EQ(DF()->GetElapsed(), clock);
    ASSERT_NO_FATAL_FAILURE(ClickOk("btn_ok"));
    ASSERT_TRUE(RunUntil([] { return !PopupVisible("Prompt"); }, 120));

    ASSERT_NO_FATAL_FAILURE(StartBakery());
    ASSERT_TRUE(RunFrames(30));
    EXPECT_FALSE(PopupVisible("Prompt"));
}

// The bakery's game pointed at another level: the file the data would have named.
class DFDataFaultTest : public DFTest {
protected:
    void TearDown() override {
        record_.reset();
        DFTest::TearDown();
    }
    // Starts the bakery's game with the level `data`.
    void StartWithLevel(const std::string& data) {
        GoTo("map");
        oxr::SetInt(save::kCurrentLocation, 0);
        oxr::SetInt(save::kCurrentSlot, 0);
        record_.emplace(oxr::GetCurrentMinigameData());
        ASSERT_TRUE(*record_);
        (*record_)->Data = data;
        ClearLog();
        ASSERT_TRUE(RunLua("GetStateMap():StartMinigame(0)"));
        ASSERT_TRUE(RunUntil([] { return State() == "minigame_df"; }, 600));
        ASSERT_TRUE(RunUntil([] { return State() == "map" && Settled(); }, 600)) << State();
    }
    std::optional<gamekit::RecordSwap> record_;
};

TEST_F(DFDataFaultTest, AMissingLevelIsADataErrorAndTheMapComesBackWithoutStars) {
    ASSERT_NO_FATAL_FAILURE(StartWithLevel("df_nowhere"));
    EXPECT_TRUE(LogHas("Unable to load FTD files from file levels/df_nowhere.lua!"));
    EXPECT_TRUE(
        LogHas("The differences level levels/df_nowhere.lua did not load; back to the map"));
    EXPECT_EQ(oxr::GetInt(save::Stars(0, 0)), 0);
    EXPECT_EQ(oxr::GetInt(save::kStoryLevel), 0);
    EXPECT_EQ(oxr::GetInt(save::kMoney), 0);
}

TEST_F(DFDataFaultTest, ALevelWithoutADifferenceIsADataErrorNotAnEndlessGame) {
    std::filesystem::create_directories(Env().DataFolder() + "/levels");
    {
        std::ofstream out(Env().DataFolder() + "/levels/df_alone.lua", std::ios::trunc);
        ASSERT_TRUE(out.good());
        out << "Layers = { { Name = \"picture\", Image = \"df_bakery/base.jpg\", X = 0, Y = 0 } "
               "}\n";
    }
    ASSERT_NO_FATAL_FAILURE(StartWithLevel("df_alone"));
    EXPECT_TRUE(
        LogHas("The differences level levels/df_alone.lua has no difference to find; "
               "back to the map"));
    EXPECT_EQ(oxr::GetInt(save::Stars(0, 0)), 0);
}

TEST_F(DFTest, ANewPlayerHearsTheLevelsStoryFirstAndOnlyOnce) {
    SetStorySeen(oxr::IntroStoryName("df_bakery_1"), 0);
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    ASSERT_TRUE(RunFrames(30));
    EXPECT_TRUE(DF()->IsStoryRunning());
    EXPECT_FALSE(DF()->IsInputAllowed());
    EXPECT_TRUE(PopupVisible("cutscene_ui"));
    // Its pages are clicked through; then the game takes input.
    for (int click = 0; click < 10 && DF()->IsStoryRunning(); ++click) {
        ClickAt(math::Vec2(0.5f, 0.5f), 40);
    }
    EXPECT_FALSE(DF()->IsStoryRunning());
    EXPECT_TRUE(RunUntil([] { return DF()->IsInputAllowed(); }, 600));
    const oxr::OXRStoryPage* page =
        oxr::OXRIngameCutsceneData::GetInstance().Find(oxr::IntroStoryName("df_bakery_1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(oxr::GetInt(save::StorySeen(page->index)), 1);
    // The same slot again: straight into play.
    GoTo("map");
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    ASSERT_TRUE(RunFrames(5));
    EXPECT_FALSE(DF()->IsStoryRunning());
}

class DFDeveloperTest : public DFTest {
protected:
    std::string PlayerName() const override { return "moonwheel"; }
};

TEST_F(DFDeveloperTest, F1TogglesTheSpawnLayoutEditorAndTheMoneyKeysCount) {
    ASSERT_NO_FATAL_FAILURE(StartBakery());
    ClearLog();
    Key(SDL_SCANCODE_F1, SDLK_F1, 0);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_NE(DF()->GetLayout(), nullptr);
    EXPECT_TRUE(DF()->GetLayoutEditor().IsOpen());
    Key(SDL_SCANCODE_F1, SDLK_F1, 0);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_FALSE(DF()->GetLayoutEditor().IsOpen());
    // L earns 100, counted up one coin a frame; K counts the rest at once.
    Key(SDL_SCANCODE_L, SDLK_l, 0);
    ASSERT_TRUE(RunFrames(10));
    EXPECT_GT(DF()->GetRoundMoney(), 0);
    EXPECT_LT(DF()->GetRoundMoney(), 100);
    Key(SDL_SCANCODE_K, SDLK_k, 0);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(DF()->GetRoundMoney(), 100);
    EXPECT_EQ(DF()->GetPendingMoney(), 0);
    EXPECT_EQ(Text("money_counter"), "100");
}

}  // namespace
