// The game's menu in the real program, driven by window events: the profiles made by typing
// (the name filter, the blank, duplicate and eighth-profile refusals), the saved file read back
// by offset, deleting, the settings, the play-mode question and quitting.
#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "core/vfs.h"
#include "game/data/oxr_save.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"
#include "uikit/widgets/ui_check_box.h"

namespace {

using gamekit::LangText;
using gamekit::Popups;
using gamekit::PopupWidget;
using gamekit::WidgetText;
// A widget of the settings popup (names repeat across panels: the language popup's panel is
// also called "Language").
ui::UIWidget* InSettings(const char* name) { return PopupWidget("settings", name); }

class GameMenu : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    void Enter() { Key(SDL_SCANCODE_RETURN, SDLK_RETURN); }
    // Dismisses the prompt box with its OK button.
    void CloseTheprompt() {
        ClickAt("btn_ok");
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("prompt", false); }));
    }
    // A new player named by typing, from the menu with no popup open.
    void NewPlayer(const std::string& name) {
        ClickAt("PLAYERS");
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("profile"); }));
        ClickAt("NEW_PROFILE");
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("createprofile"); }));
        Type(name);
        Enter();
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("createprofile", false); }));
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("profile", false); }));
    }
};

TEST_F(GameMenu, AFreshStoreMakesItsPlayersByTypingAndRefusesBadNames) {
    // A fresh store: the create-profile popup, "new player" in the field, typing goes there.
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("createprofile"); }));
    EXPECT_EQ(WidgetText("NameField"), "new player");
    EXPECT_EQ(GetUIMan()->GetEditField(), &GetUIMan()->GetWidget("NameField")->GetTextField());
    KeepShot("game_menu_create_profile.png");
    // Neither Cancel nor Esc leaves it while no profile exists.
    ClickAt("createprofile_cancel_btn");
    Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_TRUE(gamekit::PopupShown("createprofile"));

    // Typing replaces the proposal; a space and punctuation insert nothing.
    Type("Ann");
    Type(" ");
    Type("1!");
    EXPECT_EQ(WidgetText("NameField"), "Ann1");
    Enter();
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("createprofile", false); }));
    GameRMS* rms = GetRMS();
    ASSERT_EQ(rms->GetProfileC(), 1);
    EXPECT_EQ(rms->GetCurrentProfile(), 0);
    EXPECT_EQ(WidgetText("PlayerName"), "Ann1");

    // The new profile is on disk at once.
    const std::string file = vt_test::ReadFile(env_.SavePath());
    ASSERT_EQ(file.size(), 285542u);
    EXPECT_EQ(harness::ReadU32(file, 12), harness::ExpectedChecksum(file));
    EXPECT_EQ(harness::ReadU32(file, 277), 1u);  // profile count
    EXPECT_EQ(harness::ReadU32(file, 281), 0u);  // current profile
    EXPECT_EQ(std::string(file.c_str() + 285), "Ann1");
    EXPECT_EQ(file[285 + 40750], 0);  // not a cheat profile

    // The same name in other letters, then an empty name: each refused with its prompt.
    ClickAt("PLAYERS");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("profile"); }));
    ClickAt("NEW_PROFILE");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("createprofile"); }));
    Type("ann1");
    Enter();
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("prompt"); }));
    EXPECT_EQ(WidgetText("namebox"), LangText("DUPLICATE_NAME"));
    EXPECT_TRUE(gamekit::PopupShown("createprofile"));
    CloseTheprompt();
    for (int i = 0; i < 4; ++i) Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    EXPECT_EQ(WidgetText("NameField"), "");
    Enter();
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("prompt"); }));
    EXPECT_EQ(WidgetText("namebox"), LangText("BLANK_NAME"));
    CloseTheprompt();
    EXPECT_EQ(rms->GetProfileC(), 1);
    Type("Bo");
    Enter();
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("createprofile", false); }));
    ASSERT_EQ(rms->GetProfileC(), 2);
    EXPECT_EQ(rms->GetCurrentProfile(), 1);

    // Up to seven; the profile popup lists every one of them and each row chooses its player.
    for (const char* name : {"Cy", "Di", "Ed", "Fay", "Gus"})
        ASSERT_NO_FATAL_FAILURE(NewPlayer(name));
    ASSERT_EQ(rms->GetProfileC(), 7);
    ClickAt("PLAYERS");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("profile"); }));
    const char* names[] = {"Ann1", "Bo", "Cy", "Di", "Ed", "Fay", "Gus"};
    for (int n = 1; n <= 7; ++n) {
        ui::UIWidget* row = GetUIMan()->GetWidget("ProfileEntry" + std::to_string(n));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetText(), names[n - 1]);
        EXPECT_TRUE(row->GetIsActive());
    }
    KeepShot("game_menu_seven_profiles.png");
    ClickAt("ProfileEntry3");
    EXPECT_EQ(rms->GetCurrentProfile(), 2);

    // An eighth is refused before the popup opens.
    ClickAt("NEW_PROFILE");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("prompt"); }));
    EXPECT_EQ(WidgetText("namebox"), LangText("MAX_PROFILES"));
    EXPECT_FALSE(gamekit::PopupShown("createprofile"));
    EXPECT_EQ(rms->GetProfileC(), 7);
}

// Long lists read whole by the running game: a word filter of 3,000 entries with one more past
// a hole (row 3,002 after a missing 3,001) and credits of 3,000 lines, put over the archive's.
class GameMenuWithLongLists : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_TRUE(vt_test::WriteFile(
            env_.DataFolder() + "/scripts/swear.lua",
            "Swear = {} for i = 1, 3000 do Swear[i] = { From = 'w' .. i .. 'x' } end\n"
            "Swear[3002] = { From = 'zorch' }\n"));
        ASSERT_TRUE(
            vt_test::WriteFile(env_.DataFolder() + "/scripts/credits.lua",
                               "CREDITS = {} for i = 1, 3000 do CREDITS[i] = 'Line ' .. i end\n"));
        vfs::FileSystem::GetInstance().SetLooseFilesFirst(true);
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
};

TEST_F(GameMenuWithLongLists, ANameWithAWordOfRow2049OrPastAHoleIsFiltered) {
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("createprofile"); }));
    Type("w2049x");
    EXPECT_EQ(WidgetText("NameField"), "-");
    for (int i = 0; i < 8; ++i) Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    ASSERT_EQ(WidgetText("NameField"), "");
    Type("zorch");
    EXPECT_EQ(WidgetText("NameField"), "-");
    EXPECT_FALSE(env_.LogHas("Swear has"));
}

TEST_F(GameMenuWithLongLists, TheCreditsScreenShowsTheLinesOfAList) {
    GoTo("credits");
    ASSERT_TRUE(RunFrames(5));
    // The slots hold the first lines of the list, one each.
    EXPECT_EQ(GetUIMan()->GetWidget("Credits0")->GetText(), "Line 1");
    EXPECT_EQ(GetUIMan()->GetWidget("Credits1")->GetText(), "Line 2");
    EXPECT_EQ(GetUIMan()->GetWidget("Credits14")->GetText(), "Line 15");
    EXPECT_FALSE(env_.LogHas("CREDITS has"));
}

class GameMenuWithPlayers : public GameMenu {
protected:
    void SetUp() override {
        GameMenu::SetUp();
        GameRMS* rms = GetRMS();
        for (const char* name : {"Ann", "Bo", "Cy"})
            ASSERT_TRUE(rms->AddProfile(name, "english", ""));
        rms->SetProfile(2);
        Popups()->HideAllPopups(false);
        ASSERT_TRUE(GetConsole().Command("GetStateMenu():UpdateMenuText()") > 0);
        ASSERT_TRUE(RunFrames(30));
    }
};

TEST_F(GameMenuWithPlayers, DeleteAsksAndThenChoosesThePlayerBefore) {
    EXPECT_EQ(WidgetText("PlayerName"), "Cy");
    ClickAt("PLAYERS");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("profile"); }));
    EXPECT_EQ(WidgetText("PlayerName"), "");
    ClickAt("DELETE_PROFILE");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    EXPECT_EQ(WidgetText("YesNoText"), LangText("DELETE_PROFILE_TXT"));
    ClickAt("NoWidget");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("profile"); }));
    EXPECT_EQ(GetRMS()->GetProfileC(), 3);

    ClickAt("DELETE_PROFILE");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    ClickAt("YesWidget");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("profile"); }));
    EXPECT_EQ(GetRMS()->GetProfileC(), 2);
    EXPECT_EQ(GetRMS()->GetName(), "Bo");
    EXPECT_FALSE(GetUIMan()->GetWidget("ProfileEntry3")->GetIsActive());
    EXPECT_EQ(WidgetText("ProfileEntry3"), "");

    // Deleting the first makes the new first current; deleting the last asks for a new player.
    ASSERT_TRUE(GetConsole().Command(
                    "GetStateMenu():ChooseProfile(0); GetStateMenu():DeleteProfile()") > 0);
    EXPECT_EQ(GetRMS()->GetName(), "Bo");
    ASSERT_TRUE(GetConsole().Command("GetStateMenu():DeleteProfile()") > 0);
    EXPECT_EQ(GetRMS()->GetProfileC(), 0);
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("createprofile"); }));
}

TEST_F(GameMenuWithPlayers, StartGameAsksForThePlayModeOncePerPlayer) {
    ClickAt("PLAY");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    EXPECT_EQ(WidgetText("YesNoText"), LangText("TIMED_MODE_PROMPT"));
    ClickAt("YesWidget");
    EXPECT_EQ(oxr::GetInt(oxr::save::kPlayMode), 2);
    ASSERT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() == "shop"; }));

    // Asked no more for this player; a new player is asked again, and "relaxed" stores 1.
    GoTo("menu");
    ClickAt("PLAY");
    EXPECT_FALSE(gamekit::PopupShown("yesno"));
    ASSERT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() == "shop"; }));
    GoTo("menu");
    ASSERT_TRUE(GetConsole().Command("GetStateMenu():ChooseProfile(0)") > 0);
    ClickAt("PLAY");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    ClickAt("NoWidget");
    EXPECT_EQ(oxr::GetInt(oxr::save::kPlayMode), 1);
    ASSERT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() == "shop"; }));
}

TEST_F(GameMenuWithPlayers, TheSettingsOfferTheCreditsOnlyFromTheMenu) {
    ClickAt("SETTINGS");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings"); }));
    ui::UIWidget* credits = InSettings("Credits");
    ui::UIWidget* language = InSettings("Language");
    ASSERT_TRUE(credits && language);
    EXPECT_TRUE(credits->GetIsVisible());
    EXPECT_NEAR(language->GetLocalPosition().x, 0.195313f, 1e-5f);
    KeepShot("game_menu_settings.png");

    // The plain pointer flips the store's flag; Language and OK go there and back.
    const bool cursor = GetRMS()->IsSystemCursorEnabled();
    ClickAt("SystemCursorToggle");
    EXPECT_NE(GetRMS()->IsSystemCursorEnabled(), cursor);
    ClickAt(language);
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("language"); }));
    EXPECT_FALSE(gamekit::PopupShown("settings"));
    ClickAt(PopupWidget("language", "okBtn"));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings"); }));
    ClickAt("backbutton");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings", false); }));

    // Opened from another screen, the credits are hidden and Language moves to the middle.
    GoTo("map");
    ASSERT_TRUE(GetConsole().Command("GetStateMenu():ShowSettings()") > 0);
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings"); }));
    EXPECT_FALSE(credits->GetIsVisible());
    EXPECT_NEAR(language->GetLocalPosition().x, 0.3621f, 1e-5f);

    // The settings' Credits lead to the credits screen.
    ClickAt(InSettings("backbutton"));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings", false); }));
    GoTo("menu");
    ClickAt("SETTINGS");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings"); }));
    EXPECT_TRUE(credits->GetIsVisible());
    ClickAt(credits);
    ASSERT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() == "credits"; }));
}

TEST_F(GameMenuWithPlayers, QuitAsksFirst) {
    ClickAt("QUIT");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    EXPECT_EQ(WidgetText("YesNoText"), LangText("QUIT_YESNO"));
    ClickAt("NoWidget");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno", false); }));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "menu");
    ClickAt("QUIT");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    ClickAt("YesWidget", 0);
    bool ended = false;
    for (int i = 0; i < 30 && !ended; ++i) {
        env_.Advance();
        ended = !program_->Tick();
    }
    EXPECT_TRUE(ended);
}

}  // namespace
