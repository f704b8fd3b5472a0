// The built-in screens in the running program on the demo data (fake window, recording device,
// fixed frame step), driven by pointer clicks and typing as a player drives them: the main
// menu, the settings (music slider, full screen, credits and back), the players list (pick,
// scroll, delete after a question, at most seven), the new player popup (typing at once, names
// refused), the quit questions, and the save read back by a second run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "application/game_application.h"
#include "core/game_rms.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "render/audio/bass_audio.h"
#include "shell/console.h"
#include "support/image_compare.h"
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
                                  -1,  // no player: none current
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
                                  -1,  // no player: none current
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
    // Now Play opens the campaign's first room, the harbour kitchen.
    ASSERT_TRUE(p.Click("MainMenu", "PLAY"));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "room");
    EXPECT_TRUE(env_.LogHas("Play starts in harbour_kitchen"));
}

// The save on disk follows the player at once: a new player (confirmed with Return) is written
// when made, a setting when the settings close, without waiting for the exit.
TEST_F(BuiltInScreens, NewPlayerAndSettingsAreOnDiskBeforeTheExit) {
    Player p(env_);
    ASSERT_TRUE(p.Start());
    const auto on_disk = [&] {
        auto disk = std::make_unique<GameRMS>(env_.SavePath());
        disk->Load();
        return disk;
    };
    ASSERT_TRUE(p.Click("MainMenu", "PLAY"));
    ASSERT_TRUE(p.Type("Mira"));
    // Return confirms the name as OK does.
    p.run.Key(SDL_SCANCODE_RETURN, true);
    p.run.Key(SDL_SCANCODE_RETURN, false);
    ASSERT_TRUE(p.Frames(1) && p.Settle());
    EXPECT_FALSE(Visible("CreateProfile"));
    EXPECT_EQ(on_disk()->GetProfileC(), 1);
    EXPECT_EQ(on_disk()->GetNameFromID(0), "Mira");
    ASSERT_TRUE(on_disk()->AreHintsEnabled());
    ASSERT_TRUE(p.Click("MainMenu", "SETTINGS"));
    ASSERT_TRUE(p.Click("Settings", "HintsOn"));
    ASSERT_TRUE(p.Click("Settings", "Resume"));
    EXPECT_FALSE(Visible("Settings"));
    EXPECT_FALSE(on_disk()->AreHintsEnabled());
    EXPECT_EQ(on_disk()->GetNameFromID(0), "Mira");
}

// The three ways to the new player popup set it up alike: the name box has the focus and the
// caret, typing lands in it, the shop field holds the default town, and a name typed before a
// cancel is gone when the popup opens again.
struct NewPlayerWay {
    const char* name;
    bool with_player;  // Play asks for a player only while there is none (and Cancel then stays)
    std::vector<Step> open;
};

void PrintTo(const NewPlayerWay& w, std::ostream* os) { *os << w.name; }

class NewPlayerPopup : public BuiltInScreens, public ::testing::WithParamInterface<NewPlayerWay> {};

TEST_P(NewPlayerPopup, TakesTheNameAtOnceAndForgetsACancelledOne) {
    const NewPlayerWay& way = GetParam();
    Player p(env_);
    ASSERT_TRUE(p.Start());
    if (way.with_player) {
        ASSERT_TRUE(GetRMS()->AddProfile("Ann", "english", "Harbour"));
    }
    const auto open = [&] {
        for (const Step& s : way.open)
            if (!p.Click(s.panel, s.what)) return false;
        return Visible("CreateProfile");
    };
    ASSERT_TRUE(open());
    ui::UIWidget* name = GameRun::FindWidget("CreateProfile", "NAME");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(GetUIMan()->GetFocus(), name);
    EXPECT_EQ(GetUIMan()->GetEditField(), &name->GetTextField());
    EXPECT_EQ(Text("CreateProfile", "LOC"), "Veltrassa Harbour");
    ASSERT_TRUE(p.Type("Zed"));
    EXPECT_EQ(Text("CreateProfile", "NAME"), "Zed");
    if (way.with_player) {
        ASSERT_TRUE(p.Click("CreateProfile", "CancelButton"));
        ASSERT_FALSE(Visible("CreateProfile"));
        if (Visible("Profile")) {
            ASSERT_TRUE(p.Click("Profile", "OkBtn"));
        }
        ASSERT_TRUE(open());
        EXPECT_EQ(Text("CreateProfile", "NAME"), "");
        EXPECT_EQ(GetUIMan()->GetEditField(), &name->GetTextField());
        ASSERT_TRUE(p.Type("Bea"));
    }
    ASSERT_TRUE(p.Click("CreateProfile", "OKWidget"));
    EXPECT_FALSE(Visible("CreateProfile"));
    EXPECT_EQ(GetRMS()->GetProfileC(), way.with_player ? 2 : 1);
    EXPECT_EQ(GetRMS()->GetName(), way.with_player ? "Bea" : "Zed");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NewPlayerPopup,
    ::testing::Values(NewPlayerWay{"Menu", true, {{Step::Click, "MainMenu", "HIGHSCORE"}}},
                      NewPlayerWay{"Play", false, {{Step::Click, "MainMenu", "PLAY"}}},
                      NewPlayerWay{
                          "Players", true, {kPlayers, {Step::Click, "Profile", "NewProfile"}}}),
    [](const ::testing::TestParamInfo<NewPlayerWay>& info) {
        return std::string(info.param.name);
    });

// Relative luminance of an 8-bit sRGB colour (0xAARRGGBB).
double Luminance(uint32_t argb) {
    const auto channel = [](uint32_t c) {
        const double v = double(c & 0xFF) / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
}

double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every player name, the current one and the others, reads at 4.5:1 or better on its row,
// plain and under the pointer (the middle half of the row picture, where the text sits).
TEST_F(BuiltInScreens, PlayerNamesReadWellOnTheirRows) {
    Player p(env_);
    ASSERT_TRUE(p.Start());
    for (const char* name : {"Ann", "Bram", "Cleo"})
        ASSERT_TRUE(GetRMS()->AddProfile(name, "english", "Harbour"));
    GetRMS()->SetProfile(1);
    ASSERT_TRUE(p.Click("MainMenu", "CHANGE_USER"));
    ASSERT_TRUE(Visible("Profile"));
    for (const char* file : {"row.png", "row_over.png"}) {
        vt_test::Picture row;
        ASSERT_TRUE(vt_test::ReadPicture(std::string(VT_SOURCE_DIR) + "/data/ui_img/" + file, row))
            << file;
        for (int k = 1; k <= 3; ++k) {
            ui::UIWidget* entry =
                GameRun::FindWidget("Profile", "ProfileEntry" + std::to_string(k));
            ASSERT_NE(entry, nullptr);
            const uint32_t text = entry->GetTextColor();
            double worst = 100.0;
            for (int y = row.height / 4; y < row.height * 3 / 4; ++y)
                for (int x = row.width / 10; x < row.width * 9 / 10; ++x)
                    worst = std::min(worst, Contrast(text, row.At(x, y)));
            EXPECT_GE(worst, 4.5) << file << " row " << k;
        }
    }
    // The current player stands out from the others.
    EXPECT_NE(GameRun::FindWidget("Profile", "ProfileEntry2")->GetTextColor(),
              GameRun::FindWidget("Profile", "ProfileEntry1")->GetTextColor());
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

// The Music and Sounds boxes do what they show: unticked mutes the back end and the save (the
// slider follows), the settings reopen unticked, and ticking brings back the volume it muted.
struct VolumeBox {
    const char* box;
    const char* slider;
    bool music;
};

void PrintTo(const VolumeBox& c, std::ostream* os) { *os << c.box; }

class VolumeBoxes : public BuiltInScreens, public ::testing::WithParamInterface<VolumeBox> {};

TEST_P(VolumeBoxes, MuteAndUnmuteAndTheSaveKeepsIt) {
    const VolumeBox& c = GetParam();
    {
        Player p(env_);
        ASSERT_TRUE(p.Start());
        ASSERT_TRUE(GetRMS()->AddProfile("Ann", "english", "Harbour"));
        audio::BassAudio& sound = audio::BassAudio::GetInstance();
        const auto volume = [&] {
            return c.music ? GetRMS()->GetMusicVolume() : GetRMS()->GetSoundVolume();
        };
        const auto playing = [&] {
            return c.music ? sound.GetMusicVolume() : sound.GetSFXVolume();
        };
        ASSERT_TRUE(p.Click("MainMenu", "SETTINGS"));
        ASSERT_TRUE(p.Slide("Settings", c.slider, 0.6f));
        const float set = volume();
        ASSERT_NEAR(set, 60.0f, 2.0f);
        auto* box = dynamic_cast<ui::UICheckBox*>(GameRun::FindWidget("Settings", c.box));
        auto* slider = dynamic_cast<ui::SliderBase*>(GameRun::FindWidget("Settings", c.slider));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(slider, nullptr);
        ASSERT_TRUE(box->IsChecked());

        ASSERT_TRUE(p.Click("Settings", c.box));
        EXPECT_FALSE(box->IsChecked());
        EXPECT_EQ(volume(), 0.0f);
        EXPECT_EQ(playing(), 0);
        EXPECT_NEAR(slider->GetSlider(), 0.0f, 0.01f);
        // Closed and opened again: still muted.
        ASSERT_TRUE(p.Click("Settings", "Resume"));
        ASSERT_TRUE(p.Click("MainMenu", "SETTINGS"));
        EXPECT_FALSE(box->IsChecked());
        EXPECT_EQ(playing(), 0);

        ASSERT_TRUE(p.Click("Settings", c.box));
        EXPECT_TRUE(box->IsChecked());
        EXPECT_FLOAT_EQ(volume(), set);
        EXPECT_EQ(playing(), int(set));
        EXPECT_NEAR(slider->GetSlider(), set * 0.01f, 0.01f);

        // Muted when the run ends: the save holds it.
        ASSERT_TRUE(p.Click("Settings", c.box));
        ASSERT_TRUE(p.Click("Settings", "Resume"));
        ASSERT_TRUE(p.CloseWindow());
        p.run.ClickWidget(GameRun::FindWidget("YesNo", "YesWidget"));
        EXPECT_EQ(p.run.Finish(), 0);
        const std::string save = vt_test::ReadFile(env_.SavePath());
        ASSERT_GE(save.size(), size_t(GameRMS::kBodySize));
        EXPECT_EQ(
            harness::ReadF32(save, c.music ? GameRMS::OFS_MUSIC_VOLUME : GameRMS::OFS_SOUND_VOLUME),
            0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, VolumeBoxes,
                         ::testing::Values(VolumeBox{"Music_volume1", "Music_volume2", true},
                                           VolumeBox{"Sound_volume1", "Sound_volume2", false}),
                         [](const ::testing::TestParamInfo<VolumeBox>& info) {
                             return std::string(info.param.music ? "Music" : "Sounds");
                         });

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
    // Hints are a byte of the save too, on in a fresh one.
    EXPECT_TRUE(GetRMS()->AreHintsEnabled());
    ASSERT_TRUE(p.Click("Settings", "HintsOn"));
    EXPECT_FALSE(GetRMS()->AreHintsEnabled());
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

// Under a German system the credits roll in German like every other text; names stay.
TEST_F(BuiltInScreens, CreditsFollowTheLanguage) {
    harness::ScopedLocale locale("de_DE.UTF-8");
    Player p(env_);
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Click("MainMenu", "SETTINGS"));
    ASSERT_TRUE(p.Click("Settings", "Credits"));
    ASSERT_EQ(Flow()->GetCurrentStateName(), "credits");
    std::set<std::string> seen;
    ui::UIWidget* panel = GetUIMan()->GetPanel("CreditsScreen");
    ASSERT_NE(panel, nullptr);
    for (int k = 0; k < 17; ++k)
        if (ui::UIWidget* line = ui::GetWidgetByNameF(panel, "Credits%i", k))
            seen.insert(line->GetText());
    EXPECT_TRUE(seen.count("Spieldesign"));
    EXPECT_TRUE(seen.count("Ein kleines Abenteuer am Hafen"));
    EXPECT_TRUE(seen.count("Ilse Marrowdale"));
    for (const std::string& text : seen) {
        EXPECT_NE(text, "Game design");
        EXPECT_EQ(text.rfind("CREDITS_", 0), std::string::npos) << text;
    }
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

// A run that ends in the middle of a screen change leaves the next run's UI hearing input (the
// change had switched it off until its end).
TEST_F(BuiltInScreens, RunEndingDuringATransitionLeavesTheNextRunsInputOn) {
    {
        Player p(env_);
        ASSERT_TRUE(p.Start());
        ASSERT_TRUE(GetRMS()->AddProfile("Ann", "english", "Harbour"));
        ASSERT_TRUE(p.run.ClickWidget(GameRun::FindWidget("MainMenu", "PLAY")));
        ASSERT_TRUE(p.FramesUntil([] { return Flow()->GetTransitions().IsRunning(); }, 10));
        ASSERT_TRUE(p.Frames(2));
        ASSERT_TRUE(Flow()->GetTransitions().IsRunning());
        p.run.Window().InjectQuitSignal();
        p.run.RunUntilQuit();
        EXPECT_EQ(p.run.Finish(), 0);
    }
    Player second(env_);
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(second.Click("MainMenu", "SETTINGS"));
    EXPECT_TRUE(Visible("Settings"));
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
