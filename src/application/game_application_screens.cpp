// The screens every game on the engine shares: the settings, language, profile list, profile
// creation, prompt, yes/no and pause popups, the in-game panel, and with a main menu the
// "MainMenu" and "credits" states. Buttons are wired to native handlers on their lmb_release
// event; the popups are refreshed from the save store whenever they are shown.
#include <algorithm>

#include "application/game_application.h"
#include "core/game_rms.h"
#include "core/log.h"
#include "gameflow/credit_state.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "platform/win32/win32_text.h"
#include "render/audio/audio.h"
#include "shell/window_handler.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_slider.h"

using gameflow::UIPopup;
using gameflow::UIPopupManager;

namespace {

// Popup names as the .ui files give them (compared ignoring case).
constexpr const char* kSettings = "Settings";
constexpr const char* kProfile = "Profile";
constexpr const char* kCreateProfile = "CreateProfile";
constexpr const char* kLanguage = "Language";

// The popups and their default buttons, in the order they are made.
struct BuiltInPopup {
    // The engine's own path. CreateBuiltInScreens passes it through BuiltInPopupFile, so a game
    // can load its own layout in its place.
    const char* file;
    const char* button;
};
constexpr BuiltInPopup kBuiltInPopups[] = {{"ui/settings.ui", "Resume"}, {"ui/prompt.ui", "btn_ok"},
                                           {"ui/language.ui", ""},       {"ui/profile.ui", ""},
                                           {"ui/createprofile.ui", ""},  {"ui/yesno.ui", ""},
                                           {"ui/pause.ui", ""}};
constexpr const char* kGameUIFile = "ui/gameui.ui";
constexpr const char* kMainMenuFile = "ui/main_menu.ui";

constexpr const char* kMainMenuState = "MainMenu";
// Also the target of the settings popup's "Credits" button, so the state has to be registered
// under this same name.
constexpr const char* kCreditsState = "credits";

// Gives null for a null popup, a popup without a panel or an unknown widget name. The helpers
// below accept that null, so a layout that leaves out a widget simply goes without it.
ui::UIWidget* Find(UIPopup* popup, const std::string& name) {
    ui::UIWidget* panel = popup ? popup->GetPanel() : nullptr;
    return panel ? panel->GetWidgetByName(name) : nullptr;
}

void OnRelease(ui::UIWidget* widget, ui::EventCallback callback) {
    if (widget) widget->SetEventCallback(ui::EVENT_LMB_RELEASE, std::move(callback));
}

// The cast yields null both for a missing widget and for one that is not a check box, so either is
// skipped without an error.
void SetChecked(ui::UIWidget* widget, bool on) {
    if (auto* box = dynamic_cast<ui::UICheckBox*>(widget)) box->SetChecked(on);
}

// Takes the slider's own scale, 0 to 1, not the 0 to 100 of the stored volumes; callers multiply
// by 0.01 first.
void SetSliderValue(ui::UIWidget* widget, float value) {
    if (auto* slider = dynamic_cast<ui::SliderBase*>(widget)) slider->SetSlider(value);
}

}  // namespace

// --- popups by name -------------------------------------------------------------------------

UIPopup* GameApp::FindPopup(const std::string& name) {
    return UIPopupManager::GetInstance()->FindPopup(name, false);
}

UIPopup* GameApp::ShowPopup(const std::string& name) {
    return UIPopupManager::GetInstance()->ShowPopup(name, false);
}

void GameApp::HidePopup(const std::string& name) { UIPopupManager::GetInstance()->HidePopup(name); }

// --- creation -------------------------------------------------------------------------------

std::vector<std::string> GameApp::StartUpPanels() {
    // Seven popups and the in-game panel make 8 files; a main menu adds its own panel and the
    // credits screen, 10 in all. A panel added to CreateBuiltInScreens belongs here too, or the
    // loading bar is not told of it.
    std::vector<std::string> files;
    for (const BuiltInPopup& popup : kBuiltInPopups) files.push_back(popup.file);
    files.push_back(kGameUIFile);
    if (HasMainMenu()) {
        files.push_back(kMainMenuFile);
        files.push_back(gameflow::CreditState::kScreen);
    }
    return files;
}

void GameApp::CreateBuiltInScreens() {
    // The popups have to be added first, because the set-up calls further down look them up by
    // name and silently ignore one that is not found.
    UIPopupManager* popups = UIPopupManager::GetInstance();
    for (const BuiltInPopup& popup : kBuiltInPopups)
        popups->AddPopup(BuiltInPopupFile(popup.file), popup.button);

    // The in-game panel waits, neither drawn nor heard, until the game's play screens show it.
    if (ui::UIWidget* game_ui = GetUIMan()->AddPanel(kGameUIFile)) {
        game_ui->SetIsActive(false);
        game_ui->SetIsVisible(false);
    }

    // The one place in these screens that passes true: handlers are attached once here, and later
    // calls pass false and only refresh what is shown. The handlers capture this, so they must not
    // run once the application is gone.
    SetUpSettingsPopup(FindPopup(kSettings), true);
    SetUpProfilePopup(FindPopup(kProfile), true);
    SetUpCreateProfilePopup(FindPopup(kCreateProfile), true);

    if (!HasMainMenu()) return;
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    // The downcast relies on AddState handing back the state it was given, or null, which the
    // check below covers.
    auto* menu = static_cast<gameflow::UIState*>(flow->AddState(
        kMainMenuState, new gameflow::UIState(camera_.get(), kMainMenuFile, "", "")));
    if (menu) {
        // The same set-up as from Play and from the players list.
        menu->SetWidgetCallback("HIGHSCORE", ui::EVENT_LMB_RELEASE,
                                [this](int, ui::UIWidget*) { ShowCreateProfilePopup(); });
        menu->SetWidgetCallback("SETTINGS", ui::EVENT_LMB_RELEASE,
                                [this](int, ui::UIWidget*) { OpenSettings(); });
        menu->SetWidgetCallback("CHANGE_USER", ui::EVENT_LMB_RELEASE,
                                [this](int, ui::UIWidget*) { ChangeUser(); });
        menu->SetWidgetCallback("QUIT_GAME", ui::EVENT_LMB_RELEASE,
                                [this](int, ui::UIWidget*) { AskQuitFromMenu(); });
    }
    auto* credits = static_cast<gameflow::UIState*>(
        flow->AddState(kCreditsState, new gameflow::CreditState(camera_.get())));
    if (!credits) return;
    // The button leads to the main menu in every case; the callback only decides whether the
    // settings popup opens over it.
    credits->RegisterTransitionButton("ReturnWidget", kMainMenuState, "", nullptr,
                                      [this](gameflow::GameTransition*) { ReturnFromCredits(); });
}

// --- set-up of the popups -------------------------------------------------------------------

void GameApp::SetUpSettingsPopup(UIPopup* popup, bool bind) {
    // The first part refreshes the widgets from the store and the second wires them when bind is
    // set. Without a store, both volumes read as 0 and hints as off.
    if (!popup || !popup->GetPanel()) return;
    GameRMS* rms = rms_.get();
    const float music = rms ? rms->GetMusicVolume() : 0.0f;
    const float sound = rms ? rms->GetSoundVolume() : 0.0f;
    SetChecked(Find(popup, "HintsOn"), rms && rms->AreHintsEnabled());
    // Shows fullscreen_ rather than the stored setting: a display mode override leaves the stored
    // one as it is, so the two may differ.
    SetChecked(Find(popup, "FULLSCREEN_ON"), fullscreen_);
    // A volume counts as audible only above 5 of 100, so at exactly 5 the box is unticked.
    // ApplyVolume and OnVolumeBox use the same limit, and the three must change together.
    SetChecked(Find(popup, "Music_volume1"), music > 5.0f);
    ui::UIWidget* music_slider = Find(popup, "Music_volume2");
    // The store keeps 0 to 100 and the slider 0 to 1, so 70 becomes 0.7. It is set before the
    // handler is attached, so on the binding pass this value cannot come back through
    // OnMusicSlider.
    SetSliderValue(music_slider, music * 0.01f);
    if (bind && music_slider)
        music_slider->SetEventCallback(ui::EVENT_SLIDER_CHANGE,
                                       [this](int, ui::UIWidget* w) { OnMusicSlider(w); });
    SetChecked(Find(popup, "Sound_volume1"), sound > 5.0f);
    ui::UIWidget* sound_slider = Find(popup, "Sound_volume2");
    SetSliderValue(sound_slider, sound * 0.01f);
    if (bind && sound_slider)
        sound_slider->SetEventCallback(ui::EVENT_SLIDER_CHANGE,
                                       [this](int, ui::UIWidget* w) { OnSoundSlider(w); });
    if (!bind) return;
    OnRelease(Find(popup, "Music_volume1"), [this](int, ui::UIWidget* w) { OnVolumeBox(true, w); });
    OnRelease(Find(popup, "Sound_volume1"),
              [this](int, ui::UIWidget* w) { OnVolumeBox(false, w); });
    OnRelease(Find(popup, "FULLSCREEN_ON"), [this](int, ui::UIWidget* w) { ToggleFullscreen(w); });
    OnRelease(Find(popup, "HintsOn"), [this](int, ui::UIWidget*) { ToggleHints(); });
    // The flag set here is what lets ReturnFromCredits tell these credits from those that end a
    // story.
    popup->RegisterTransitionButton(
        "Credits", kCreditsState, "",
        [this](gameflow::GameTransition*) { credits_from_settings_ = true; });
    popup->RegisterPopupButton("Language", kLanguage, nullptr);
}

void GameApp::SetUpProfilePopup(UIPopup* popup, bool bind) {
    if (!popup || !popup->GetPanel()) return;
    GameRMS* rms = rms_.get();
    const int count = rms ? rms->GetProfileC() : 0;
    // Pulls the scroll position back when the list has shrunk under it. With first row 4 and 4
    // profiles left it becomes 3; with none left it becomes 0.
    if (profile_first_row_ > 0 && profile_first_row_ >= count)
        profile_first_row_ = count > 0 ? count - 1 : 0;
    const int current = rms ? rms->GetCurrentProfile() : -1;
    // The layout decides how many rows there are: the loop stops at the first number not found, so
    // the rows must be named from ProfileEntry1 upwards without a gap.
    for (int k = 1;; ++k) {
        ui::UIWidget* row = ui::GetWidgetByNameF(popup->GetPanel(), "ProfileEntry%i", k);
        if (!row) break;
        // Rows count from 1 and profiles from 0. With the list scrolled by 2, ProfileEntry1 shows
        // profile 2 and ProfileEntry3 shows profile 4.
        const int i = k - 1 + profile_first_row_;
        if (i < count) {
            // The store cannot be null here, since without one count is 0 and no row passes the
            // test above.
            row->SetText(rms->GetNameFromID(i));
            // Both read at 4.5:1 or better on the purple rows; the current one in pale gold.
            if (i == current)
                row->SetTextColor(1.0f, 0.9f, 0.6f, 1.0f);
            else
                row->SetTextColor(0.9f, 0.9f, 0.9f, 1.0f);
        } else {
            row->SetText("");
        }
        // Rows without a profile are wired as well, because scrolling or a new player may fill
        // them later; PickProfile reads the row's text at the moment of the click.
        if (bind) OnRelease(row, [this](int, ui::UIWidget* w) { PickProfile(w); });
    }
    if (!bind) return;
    OnRelease(Find(popup, "OkBtn"), [this](int, ui::UIWidget*) { CloseProfiles(); });
    OnRelease(Find(popup, "NewProfile"), [this](int, ui::UIWidget*) { ShowCreateProfilePopup(); });
    OnRelease(Find(popup, "DeleteProfile"), [this](int, ui::UIWidget*) { AskDeleteProfile(); });
    OnRelease(Find(popup, "arrowup"), [this](int, ui::UIWidget*) { ScrollProfiles(-1); });
    OnRelease(Find(popup, "arrowdown"), [this](int, ui::UIWidget*) { ScrollProfiles(1); });
}

void GameApp::SetUpCreateProfilePopup(UIPopup* popup, bool bind) {
    if (!popup || !popup->GetPanel()) return;
    // The fields are reset only while the popup is up, so callers must show it before calling
    // this. For a hidden popup only the wiring below takes place.
    if (popup->IsVisible()) {
        // The player types the name at once.
        if (ui::UIWidget* name = Find(popup, "NAME")) {
            name->SetCanEdit(true);
            name->SetText("");
            GetUIMan()->SetFocus(name);
            GetUIMan()->SetEditWidget(name);
        }
        if (ui::UIWidget* location = Find(popup, "LOC")) {
            location->SetCanEdit(false);
            location->SetText("DEFAULT_LOC");
            location->SetCanEdit(true);
        }
    }
    if (!bind) return;
    OnRelease(Find(popup, "OKWidget"), [this](int, ui::UIWidget*) { CreateProfile(); });
    OnRelease(Find(popup, "CancelButton"), [this](int, ui::UIWidget*) { CancelCreateProfile(); });
    // Return in the box confirms the name, as OK does.
    popup->GetPanel()->SetEventCallback(ui::EVENT_TEXT_ENTER, [this](int, ui::UIWidget*) {
        // The event is attached to the panel, not to the name box, and this test keeps it from
        // creating a profile while the popup is hidden.
        if (UIPopup* shown = FindPopup(kCreateProfile); shown && shown->IsVisible())
            CreateProfile();
    });
}

void GameApp::ShowCreateProfilePopup() {
    // A missing store ends in the same prompt as a full list.
    if (rms_ && rms_->GetProfileC() < GameRMS::kMaxProfiles) {
        if (UIPopup* popup = ShowPopup(kCreateProfile)) SetUpCreateProfilePopup(popup, false);
        // The player list gives way to the creation popup, and neither CreateProfile nor
        // CancelCreateProfile brings it back.
        HidePopup(kProfile);
        return;
    }
    UIPopupManager::GetInstance()->ShowPrompt("TOO_MANY_PROFILES", "TOO_MANY_PROFILES_TXT", "OK",
                                              nullptr);
}

// --- handlers -------------------------------------------------------------------------------

void GameApp::OpenSettings() {
    if (UIPopup* popup = ShowPopup(kSettings)) SetUpSettingsPopup(popup, false);
}

// Credits opened from the settings go back to them, as they were when the credits began; credits
// that end a story go back to the menu alone.
void GameApp::ReturnFromCredits() {
    if (credits_from_settings_) ShowPopup(kSettings);
    // Cleared on every return, so that later credits not started from the settings do not open
    // them.
    credits_from_settings_ = false;
}

void GameApp::ChangeUser() {
    if (rms_ && rms_->GetProfileC() > 0) {
        if (UIPopup* popup = ShowPopup(kProfile)) SetUpProfilePopup(popup, false);
        return;
    }
    // Reached with no player or no store. It shows the popup directly, without the room check and
    // prompt of ShowCreateProfilePopup.
    if (UIPopup* popup = ShowPopup(kCreateProfile)) SetUpCreateProfilePopup(popup, false);
}

void GameApp::AskQuitFromMenu() {
    UIPopupManager::GetInstance()->ShowYesNo(
        "QUIT_YES_NO",
        [this](int, ui::UIWidget*) {
            if (window_) window_->RequestQuit();
        },
        nullptr, false, "YES", "NO");
}

void GameApp::ToggleFullscreen(ui::UIWidget* widget) {
    if (!widget || !rms_ || !window_) return;
    // The stored setting still holds the old mode here, so false means "go to full screen now". It
    // is flipped only after the switch; flipping it first would reverse the choice.
    if (!rms_->IsUseFullscreenEnabled())
        window_->ToFullscreen(window_->GetWindowWidth(), window_->GetWindowHeight());
    else
        window_->ToWindowed(window_->GetWindowWidth(), window_->GetWindowHeight());
    rms_->SetUseFullscreenEnabled(!rms_->IsUseFullscreenEnabled());
    // Read back from the window instead of being derived from the setting, so it holds the mode
    // the window reports.
    fullscreen_ = window_->IsFullscreen();
}

void GameApp::ToggleHints() {
    if (rms_) rms_->SetHintsEnabled(!rms_->AreHintsEnabled());
}

void GameApp::OnSoundSlider(ui::UIWidget* widget) {
    auto* slider = dynamic_cast<ui::SliderBase*>(widget);
    // A null widget fails the cast and ends the test before GetTypeId is called. Widgets that
    // share SliderBase but have another type id are ignored.
    if (!slider || widget->GetTypeId() != ui::WIDGET_SLIDER) return;
    ApplyVolume(false, slider->GetSlider() * 100.0f);
}

void GameApp::OnMusicSlider(ui::UIWidget* widget) {
    auto* slider = dynamic_cast<ui::SliderBase*>(widget);
    if (!slider || widget->GetTypeId() != ui::WIDGET_SLIDER) return;
    ApplyVolume(true, slider->GetSlider() * 100.0f);
}

// Judges by the state the box has when the event arrives: ticked means bring the sound back,
// unticked means mute. For example, unticking at volume 60 remembers 60 and applies 0; ticking
// again applies 60.
void GameApp::OnVolumeBox(bool music, ui::UIWidget* widget) {
    auto* box = dynamic_cast<ui::UICheckBox*>(widget);
    if (!box || !rms_) return;
    // A reference, so that the volume remembered below lands in the member and is still there at
    // the next tick.
    float& unmuted = music ? unmuted_music_ : unmuted_sound_;
    const float volume = music ? rms_->GetMusicVolume() : rms_->GetSoundVolume();
    if (box->IsChecked()) {
        ApplyVolume(music, unmuted > 5.0f ? unmuted : 100.0f);
    } else {
        // A volume of 5 or less is not remembered, so muting what is already almost silent keeps
        // the earlier, audible value.
        if (volume > 5.0f) unmuted = volume;
        ApplyVolume(music, 0.0f);
    }
    // ApplyVolume updates the box but not the slider, which is therefore moved here to the volume
    // now in the store.
    UIPopup* popup = FindPopup(kSettings);
    const float now = music ? rms_->GetMusicVolume() : rms_->GetSoundVolume();
    SetSliderValue(Find(popup, music ? "Music_volume2" : "Sound_volume2"), now * 0.01f);
}

// Sliders and check boxes both end here, so the back end, the store and the box stay in step. The
// back end and the store are each optional, and one is updated without the other.
void GameApp::ApplyVolume(bool music, float volume) {
    volume = std::clamp(volume, 0.0f, 100.0f);
    if (sound_) {
        // The back end gets whole numbers with the fraction cut off, while the store keeps it:
        // 49.9 is played as 49 and stored as 49.9.
        if (music)
            sound_->SetMusicVolume(int(volume));
        else
            sound_->SetSFXVolume(int(volume));
    }
    if (rms_) {
        if (music)
            rms_->SetMusicVolume(volume);
        else
            rms_->SetSoundVolume(volume);
    }
    SetChecked(Find(FindPopup(kSettings), music ? "Music_volume1" : "Sound_volume1"),
               volume > 5.0f);
}

void GameApp::PickProfile(ui::UIWidget* widget) {
    if (!widget) return;
    // The row is identified by the name it shows, not by its number, so the scroll position does
    // not matter here.
    const std::string name = widget->GetText();
    if (name.empty()) {
        ShowCreateProfilePopup();
        return;
    }
    if (!rms_) return;
    for (int i = 0; i < rms_->GetProfileC(); ++i) {
        // Case is ignored and the first match wins, so of two names differing only in case the
        // earlier would be picked.
        if (win32::EqualsNoCase(rms_->GetNameFromID(i), name)) {
            rms_->SetProfile(i);
            SaveIfChanged();
            break;
        }
    }
    // Moves the highlight to the profile now current.
    SetUpProfilePopup(FindPopup(kProfile), false);
}

void GameApp::CloseProfiles() {
    // With no player, or no store, the popup stays open, so the list cannot be closed without a
    // profile to play with.
    if (rms_ && rms_->GetProfileC() > 0) HidePopup(kProfile);
}

void GameApp::AskDeleteProfile() {
    if (!rms_ || !rms_->ProfileValid()) return;
    UIPopupManager::GetInstance()->ShowYesNo(
        "CONFIRM_DELETE_PROFILE", [this](int, ui::UIWidget*) { DeleteCurrentProfile(); }, nullptr,
        false, "YES", "NO");
}

void GameApp::DeleteCurrentProfile() {
    if (!rms_) return;
    const int i = rms_->GetCurrentProfile();
    // The index is read and checked afresh because this runs from the yes/no answer, some time
    // after AskDeleteProfile made its own check.
    if (i < 0 || i >= rms_->GetProfileC()) return;
    rms_->DeleteProfile(i);
    SaveIfChanged();
    const int n = rms_->GetProfileC();
    // Chooses the next current profile by position. Of three, deleting index 1 leaves two and
    // selects index 1 again; deleting index 2 selects index 1, the new last one. Deleting the only
    // one leads to the creation popup.
    if (i < n) {
        rms_->SetProfile(i);
    } else if (n == 0) {
        if (UIPopup* popup = ShowPopup(kCreateProfile)) SetUpCreateProfilePopup(popup, false);
        HidePopup(kProfile);
        return;
    } else {
        rms_->SetProfile(n - 1);
    }
    SetUpProfilePopup(FindPopup(kProfile), false);
}

void GameApp::ScrollProfiles(int rows) {
    const int count = rms_ ? rms_->GetProfileC() : 0;
    // Only the sign of rows counts: each call moves the list by one row, even for a larger number.
    // Scrolling down stops when the last profile stands in the first row, and a call that moves
    // nothing skips the refresh.
    if (rows < 0 && profile_first_row_ > 0)
        --profile_first_row_;
    else if (rows > 0 && profile_first_row_ < count - 1)
        ++profile_first_row_;
    else
        return;
    SetUpProfilePopup(FindPopup(kProfile), false);
}

void GameApp::CreateProfile() {
    UIPopup* popup = FindPopup(kCreateProfile);
    // The limit is tested again because this also runs from the Return key and does not depend on
    // how the popup was opened.
    if (!popup || !rms_ || rms_->GetProfileC() >= GameRMS::kMaxProfiles) return;
    ui::UIWidget* name_widget = Find(popup, "NAME");
    ui::UIWidget* location_widget = Find(popup, "LOC");
    // A layout without the box yields an empty name, which then goes through the same validation
    // as a typed one.
    const std::string name = name_widget ? name_widget->GetText() : std::string();
    const std::string location = location_widget ? location_widget->GetText() : std::string();
    if (!rms_->IsValidProfileName(name)) return;  // the store reported why; the popup stays
    // The new profile takes over the store's present language. If adding fails, the popup stays
    // open with the typed text.
    if (!rms_->AddProfile(name, rms_->GetLanguage(), location)) return;
    // A new player is kept at once, whatever happens to the run after.
    SaveIfChanged();
    HidePopup(kCreateProfile);
}

void GameApp::CancelCreateProfile() {
    // Cancelling does nothing while there is no player, so after the last profile is deleted the
    // popup stays until a new one is made.
    if (rms_ && rms_->GetProfileC() > 0) HidePopup(kCreateProfile);
}
