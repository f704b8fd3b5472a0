// The built-in screens in the running program on the demo data (fake window, recording device,
// fixed frame step), driven by pointer clicks and typing as a player drives them: the main
// menu, the settings (music slider, full screen, credits and back), the players list (pick,
// scroll, delete after a question, at most seven), the new player popup (typing at once, names
// refused), the quit questions, and the save read back by a second run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "application/game_application.h"
#include "core/game_rms.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "render/audio/bass_audio.h"
#include "shell/console.h"
#include "support/shell_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_slider.h"

namespace {

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;
using harness::GameRun;

GameFlowManager* Flow() { return GameFlowManager::GetInstance(); }

bool Visible(const char* popup) {
    gameflow::UIPopup* p = UIPopupManager::GetInstance()->FindPopup(popup, false);
    return p && p->IsVisible();
}

std::string Text(const char* panel, const char* widget) {
    ui::UIWidget* w = GameRun::FindWidget(panel, widget);
    return w ? w->GetText() : "<missing>";
}

// One run of the program in the main menu, and the player's means.
class Player {
public:
    explicit Player(harness::ShellEnvironment& env) : run(env) {}

    // Starts and waits in the main menu until it takes input.
    bool Start() { return run.Start() && Settle(); }
    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!run.Frame()) return false;
        return true;
    }
    template <class F>
    bool FramesUntil(F done, int max = 600) {
        for (int i = 0; i < max && !done(); ++i)
            if (!run.Frame()) return false;
        return done();
    }
    // Until no popup and no dimming moves, no transition runs and the state hears input.
    bool Settle() {
        return FramesUntil([] {
            return Flow()->GetCurrentState() && Flow()->IsActive() &&
                   !Flow()->GetTransitions().IsRunning() &&
                   UIPopupManager::GetInstance()->GetAnimatingCount() == 0 &&
                   !UIPopupManager::GetInstance()->GetDimPanel()->HasMovers();
        });
    }
    bool Click(const char* panel, const char* widget) {
        return run.ClickWidget(GameRun::FindWidget(panel, widget)) && Settle();
    }
    // Holds the left button on a slider at `fraction` of its width for a few frames.
    bool Slide(const char* panel, const char* widget, float fraction) {
        ui::UIWidget* w = GameRun::FindWidget(panel, widget);
        if (!w) return false;
        int x = 0, y = 0;
        run.ViewToClient(w->GetPosition().x + w->GetSize().x * fraction,
                         w->GetPosition().y + w->GetSize().y * 0.5f, x, y);
        run.MoveMouse(x, y);
        run.Window().InjectButton(SDL_BUTTON_LEFT, true, x, y);
        if (!Frames(3)) return false;
        run.Window().InjectButton(SDL_BUTTON_LEFT, false, x, y);
        return Frames(1) && Settle();
    }
    // The window's close button; the frame that hears it, then until the popups rest.
    bool CloseWindow() {
        run.Close();
        return Frames(1) && Settle();
    }
    bool Type(const std::string& text) {
        run.Type(text);
        return Frames(1);
    }

    GameRun run;
};

class BuiltInScreens : public ::testing::Test {
protected:
    void SetUp() override { env_.CopyBuiltData(); }

    harness::ShellEnvironment env_;
};

// ---- the profile popups: the cases of the player list and the new player popup -----------------

struct Step {
    enum Kind { Click, Type };
    Kind kind;
    const char* panel;
    const char* what;  // a widget, or the text typed
    int times = 1;
};

struct ProfileCase {
    const char* name;
    std::vector<std::string> profiles;  // added before the steps
    int current;                        // selected before the steps (-1: the last added)
    std::vector<Step> steps;
    std::vector<const char*> shown;   // the popups visible at the end
    std::vector<const char*> hidden;  // and those that are not
    int count;                        // profiles at the end
    int selected;                     // the current profile at the end
    int first_row;                    // the list's first shown row (-1: not checked)
    std::vector<std::string> rows;    // ProfileEntry1..4 (empty: not checked)
};

void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class ProfilePopups : public BuiltInScreens, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfilePopups, EndAsThePlayerExpects) {
    const ProfileCase& c = GetParam();
    Player p(env_);
    ASSERT_TRUE(p.Start());
    GameRMS* rms = GetRMS();
    for (const std::string& n : c.profiles) ASSERT_TRUE(rms->AddProfile(n, "english", "Harbour"));
    if (c.current >= 0) rms->SetProfile(c.current);
    for (const Step& s : c.steps)
        for (int i = 0; i < s.times; ++i) {
            if (s.kind == Step::Click)
                ASSERT_TRUE(p.Click(s.panel, s.what)) << s.panel << "/" << s.what;
            else
                ASSERT_TRUE(p.Type(s.what));
        }
    ASSERT_TRUE(p.Settle());
    for (const char* name : c.shown) EXPECT_TRUE(Visible(name)) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(Visible(name)) << name;
    EXPECT_EQ(rms->GetProfileC(), c.count);
    EXPECT_EQ(rms->GetCurrentProfile(), c.selected);
    if (c.first_row >= 0) {
        EXPECT_EQ(p.run.App()->GetProfileFirstRow(), c.first_row);
    }
    for (size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(Text("Profile", ("ProfileEntry" + std::to_string(i + 1)).c_str()), c.rows[i]);
}

const std::vector<std::string> kFive = {"Ann", "Bram", "Cleo", "Dario", "Esme"};
const std::vector<std::string> kSeven = {"Ann", "Bram", "Cleo", "Dario", "Esme", "Fenna", "Gus"};
const Step kPlayers{Step::Click, "MainMenu", "CHANGE_USER"};
const Step kDown{Step::Click, "Profile", "arrowdown"};
const Step kUp{Step::Click, "Profile", "arrowup"};
const Step kDelete{Step::Click, "Profile", "DeleteProfile"};
const Step kYes{Step::Click, "YesNo", "YesWidget"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfilePopups,
    ::testing::Values(ProfileCase{"SevenPlayersNewPlayerShowsTheTooManyPrompt",
                                  kSeven,
                                  0,
                                  {kPlayers, {Step::Click, "Profile", "NewProfile"}},
                                  {"Prompt", "Profile"},
                                  {"CreateProfile"},
                                  7,
                                  0,
                                  -1,
                                  {}},
                      ProfileCase{"NoPlayersPlayersOpensTheNewPlayerPopupAndCancelKeepsIt",
                                  {},
                                  -1,
                                  {kPlayers, {Step::Click, "CreateProfile", "CancelButton"}},
                                  {"CreateProfile"},
                                  {"Profile"},
                                  0,
                                  0,
                                  -1,
                                  {}},
                      ProfileCase{"DeletingTheLastInTheListSelectsTheNewLast",
                                  {"Ann", "Bram", "Cleo"},
                                  2,
                                  {kPlayers, kDelete, kYes},
                                  {"Profile"},
                                  {"YesNo"},
                                  2,
                                  1,
                                  -1,
                                  {"Ann", "Bram", "", ""}},
                      ProfileCase{"DeletingTheOnlyOneOpensTheNewPlayerPopup",
                                  {"Ann"},
                                  0,
                                  {kPlayers, kDelete, kYes},
                                  {"CreateProfile"},
                                  {"Profile"},
                                  0,
                                  -1,
                                  -1,
                                  {}},
                      ProfileCase{"NoAnswerKeepsThePlayer",
                                  {"Ann", "Bram"},
                                  0,
                                  {kPlayers, kDelete, {Step::Click, "YesNo", "NoWidget"}},
                                  {"Profile"},
                                  {"YesNo"},
                                  2,
                                  0,
                                  -1,
                                  {"Ann", "Bram", "", ""}},
                      ProfileCase{"ScrollingDownStopsAtTheLastPlayer",
                                  kFive,
                                  0,
                                  {kPlayers, {Step::Click, "Profile", "arrowdown", 6}},
                                  {"Profile"},
                                  {},
                                  5,
                                  0,
                                  4,
                                  {"Esme", "", "", ""}},
                      ProfileCase{"ScrollingUpStopsAtTheFirstPlayer",
                                  kFive,
                                  0,
                                  {kPlayers,
                                   {Step::Click, "Profile", "arrowdown", 2},
                                   {Step::Click, "Profile", "arrowup", 5}},
                                  {"Profile"},
                                  {},
                                  5,
                                  0,
                                  0,
                                  {"Ann", "Bram", "Cleo", "Dario"}},
                      ProfileCase{"PickingARowMakesItsPlayerCurrent",
                                  kFive,
                                  0,
                                  {kPlayers,
                                   kDown,
                                   {Step::Click, "Profile", "ProfileEntry3"},
                                   {Step::Click, "Profile", "OkBtn"}},
                                  {},
                                  {"Profile"},
                                  5,
                                  3,
                                  1,
                                  {}},
                      ProfileCase{
                          "ABlankRowOpensTheNewPlayerPopup",
                          kFive,
                          0,
                          {kPlayers, kDown, kDown, {Step::Click, "Profile", "ProfileEntry4"}},
                          {"CreateProfile"},
                          {"Profile"},
                          5,
                          0,
                          2,
                          {}},
                      ProfileCase{"AUsedNameInAnyCaseIsRefusedAndThePopupStays",
                                  {"Ann"},
                                  0,
                                  {{Step::Click, "MainMenu", "HIGHSCORE"},
                                   {Step::Type, nullptr, "ANN"},
                                   {Step::Click, "CreateProfile", "OKWidget"}},
                                  {"CreateProfile", "Prompt"},
                                  {},
                                  1,
                                  0,
                                  -1,
                                  {}},
                      ProfileCase{"AnEmptyNameIsRefused",
                                  {},
                                  -1,
                                  {{Step::Click, "MainMenu", "HIGHSCORE"},
                                   {Step::Click, "CreateProfile", "OKWidget"}},
                                  {"CreateProfile", "Prompt"},
                                  {},
                                  0,
                                  0,
                                  -1,
                                  {}},
                      ProfileCase{"ANewNameIsAddedAndBecomesCurrent",
                                  {"Ann"},
                                  0,
                                  {kPlayers,
                                   {Step::Click, "Profile", "NewProfile"},
                                   {Step::Type, nullptr, "Bea"},
                                   {Step::Click, "CreateProfile", "OKWidget"}},
                                  {},
                                  {"CreateProfile", "Profile", "Prompt"},
                                  2,
                                  1,
                                  -1,
                                  {}}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

// ---- scenarios ---------------------------------------------------------------------------------

TEST_F(BuiltInScreens, FirstPlayerIsTypedAtOnceAndGreetedInTheMenu) {
    Player p(env_);
    ASSERT_TRUE(p.Start());
    EXPECT_EQ(Flow()->GetCurrentStateName(), "MainMenu");
    EXPECT_EQ(Text("MainMenu", "WelcomeText"), "Welcome! Create a player to begin.");
    // Play without a player asks for one; the name box takes the keys without a click.
    ASSERT_TRUE(p.Click("MainMenu", "PLAY"));
    ASSERT_TRUE(Visible("CreateProfile"));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "MainMenu");
    EXPECT_EQ(Text("CreateProfile", "LOC"), "Veltrassa Harbour");
    ASSERT_TRUE(p.Type("Mira"));
    EXPECT_EQ(Text("CreateProfile", "NAME"), "Mira");
    env_.ClearLog();
    ASSERT_TRUE(p.Click("CreateProfile", "OKWidget"));
    EXPECT_TRUE(env_.LogHas("Adding profile Mira"));
    EXPECT_FALSE(Visible("CreateProfile"));
    EXPECT_EQ(GetRMS()->GetName(), "Mira");
    EXPECT_EQ(GetRMS()->GetLocation(), "Veltrassa Harbour");
    ASSERT_TRUE(p.Frames(1));
    EXPECT_EQ(Text("MainMenu", "WelcomeText"), "Welcome to Veltrassa, Mira!");
    // Now Play goes to the harbour market.
    ASSERT_TRUE(p.Click("MainMenu", "PLAY"));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "market");
}

TEST_F(BuiltInScreens, MusicAndSoundSlidersSetTheBackEndAndTheSaveAndASecondRunReadsThem) {
    {
        Player p(env_);
        ASSERT_TRUE(p.Start());
        ASSERT_TRUE(GetRMS()->AddProfile("Ann", "english", "Harbour"));
        ASSERT_TRUE(p.Click("MainMenu", "SETTINGS"));
        ASSERT_TRUE(Visible("Settings"));
        auto* music =
            dynamic_cast<ui::SliderBase*>(GameRun::FindWidget("Settings", "Music_volume2"));
        ASSERT_NE(music, nullptr);
        EXPECT_FLOAT_EQ(music->GetSlider(), 1.0f);  // a fresh save's 100
        ASSERT_TRUE(p.Slide("Settings", "Music_volume2", 0.25f));
        ASSERT_TRUE(p.Slide("Settings", "Sound_volume2", 0.75f));
        const float music_volume = GetRMS()->GetMusicVolume();
        EXPECT_NEAR(music_volume, 25.0f, 1.0f);
        EXPECT_NEAR(GetRMS()->GetSoundVolume(), 75.0f, 1.0f);
        // The back end plays at the new volumes.
        audio::BassAudio& sound = audio::BassAudio::GetInstance();
        EXPECT_EQ(sound.GetMusicVolume(), int(music_volume));
        EXPECT_EQ(sound.GetSFXVolume(), int(GetRMS()->GetSoundVolume()));
        ASSERT_TRUE(p.Click("Settings", "Resume"));
        EXPECT_FALSE(Visible("Settings"));
        ASSERT_TRUE(p.CloseWindow());
        p.run.ClickWidget(GameRun::FindWidget("YesNo", "YesWidget"));  // the frame ends the loop
        EXPECT_TRUE(p.run.App()->IsQuitting());
        EXPECT_EQ(p.run.Finish(), 0);
        // The saved bytes: the music volume at offset 23.
        const std::string save = vt_test::ReadFile(env_.SavePath());
        ASSERT_GE(save.size(), size_t(GameRMS::kBodySize));
        EXPECT_FLOAT_EQ(harness::ReadF32(save, GameRMS::OFS_MUSIC_VOLUME), music_volume);
        EXPECT_EQ(harness::ReadU32(save, GameRMS::OFS_CHECKSUM), harness::ExpectedChecksum(save));
    }
    // A second run: the store, the sliders and the back end start from the saved volumes.
    Player second(env_);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(GetRMS()->GetProfileC(), 1);
    EXPECT_EQ(GetRMS()->GetNameFromID(0), "Ann");
    EXPECT_NEAR(GetRMS()->GetMusicVolume(), 25.0f, 1.0f);
    ASSERT_TRUE(second.Click("MainMenu", "SETTINGS"));
    auto* music = dynamic_cast<ui::SliderBase*>(GameRun::FindWidget("Settings", "Music_volume2"));
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->GetSlider(), 0.25f, 0.01f);
    auto* music_on =
        dynamic_cast<ui::UICheckBox*>(GameRun::FindWidget("Settings", "Music_volume1"));
    ASSERT_NE(music_on, nullptr);
    EXPECT_TRUE(music_on->IsChecked());  // above 5
}

TEST_F(BuiltInScreens, FullScreenCheckBoxSwitchesTheWindowAndTheSavedByte) {
    Player p(env_);
    ASSERT_TRUE(p.Start());
    WindowHandler* window = p.run.App()->GetWindow();
    ASSERT_TRUE(window->IsFullscreen());  // a fresh save starts full screen
    ASSERT_TRUE(p.Click("MainMenu", "SETTINGS"));
    auto* box = dynamic_cast<ui::UICheckBox*>(GameRun::FindWidget("Settings", "FULLSCREEN_ON"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsChecked());
    ASSERT_TRUE(p.Click("Settings", "FULLSCREEN_ON"));
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_FALSE(p.run.Window().fullscreen);
    EXPECT_EQ(p.run.Window().client_width, 1024);
    EXPECT_FALSE(GetRMS()->IsUseFullscreenEnabled());
    EXPECT_FALSE(box->IsChecked());
    ASSERT_TRUE(p.Click("Settings", "FULLSCREEN_ON"));
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(GetRMS()->IsUseFullscreenEnabled());
    // Hints are a byte of the save too.
    EXPECT_FALSE(GetRMS()->AreHintsEnabled());
    ASSERT_TRUE(p.Click("Settings", "HintsOn"));
    EXPECT_TRUE(GetRMS()->AreHintsEnabled());
}

TEST_F(BuiltInScreens, CreditsRollAndReturnToTheSettingsAsTheyWere) {
    Player p(env_);
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Click("MainMenu", "SETTINGS"));
    ASSERT_TRUE(p.Click("Settings", "Credits"));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "credits");
    EXPECT_FALSE(Visible("Settings"));
    // Changed behind the settings' back: the popup shows what it showed when it closed.
    GetRMS()->SetMusicVolume(10.0f);
    ASSERT_TRUE(p.Frames(60));
    ASSERT_TRUE(p.Click("CreditsScreen", "ReturnWidget"));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "MainMenu");
    EXPECT_EQ(Flow()->GetLastStateName(), "credits");
    ASSERT_TRUE(Visible("Settings"));
    auto* music = dynamic_cast<ui::SliderBase*>(GameRun::FindWidget("Settings", "Music_volume2"));
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->GetSlider(), 1.0f);
}

TEST_F(BuiltInScreens, CloseButtonAndAltF4AskBeforeQuittingAndYesQuits) {
    Player p(env_);
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.CloseWindow());
    ASSERT_TRUE(Visible("YesNo"));
    EXPECT_EQ(Text("YesNo", "YesNoText"), "Do you really want to leave Veltrassa?");
    ASSERT_TRUE(p.Click("YesNo", "NoWidget"));
    EXPECT_FALSE(Visible("YesNo"));
    EXPECT_FALSE(p.run.App()->IsQuitting());
    // Alt+F4 asks the same, and a second request while it shows changes nothing.
    p.run.Key(SDL_SCANCODE_LALT, true);
    p.run.Key(SDL_SCANCODE_F4, true);
    p.run.Key(SDL_SCANCODE_F4, false);
    p.run.Key(SDL_SCANCODE_LALT, false);
    ASSERT_TRUE(p.Frames(1));
    EXPECT_TRUE(Visible("YesNo"));
    ASSERT_TRUE(p.CloseWindow());
    ASSERT_TRUE(Visible("YesNo"));
    p.run.ClickWidget(GameRun::FindWidget("YesNo", "YesWidget"));  // the frame ends the loop
    EXPECT_TRUE(p.run.App()->IsQuitting());
    EXPECT_EQ(p.run.Finish(), 0);
    EXPECT_TRUE(env_.LogHas("Graphics shutdown"));
}

TEST_F(BuiltInScreens, MenuQuitAsksItsOwnQuestion) {
    Player p(env_);
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Click("MainMenu", "QUIT_GAME"));
    ASSERT_TRUE(Visible("YesNo"));
    EXPECT_EQ(Text("YesNo", "YesNoText"), "Leave the harbour and quit Veltrassa?");
    p.run.ClickWidget(GameRun::FindWidget("YesNo", "YesWidget"));  // the frame ends the loop
    EXPECT_TRUE(p.run.App()->IsQuitting());
}

TEST_F(BuiltInScreens, QuitSignalEndsTheRunWithoutAQuestion) {
    Player p(env_);
    ASSERT_TRUE(p.Start());
    p.run.Window().InjectQuitSignal();
    EXPECT_EQ(p.run.RunUntilQuit(), 1);
    EXPECT_FALSE(Visible("YesNo"));
    EXPECT_EQ(p.run.Finish(), 0);
}

}  // namespace
