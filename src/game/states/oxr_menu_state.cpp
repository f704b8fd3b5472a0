/*
 * Runs the main menu and its popups: player profiles, settings, language, quitting and the start
 * of play. Enter wires the popups' widgets to handlers through one table; after that, clicks, keys
 * and Lua calls drive pairs of Show and Hide methods. The profile list and current player live in
 * the GameRMS store, and UpdateMenuText copies them to the widgets, so code that changes a profile
 * calls it afterwards. Much of the flow turns on whether any profile exists: with none, the
 * create-profile popup is kept open.
 */
#include "game/states/oxr_menu_state.h"

#include "application/game_application.h"
#include "core/game_rms.h"
#include "core/log.h"
#include "game/data/oxr_product.h"
#include "game/data/oxr_save.h"
#include "game/room/oxr_room.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "platform/win32/win32_text.h"
#include "render/audio/audio_manager.h"
#include "shell/console.h"
#include "shell/window_handler.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"
#include "uikit/widgets/ui_check_box.h"

using gameflow::UIPopup;
using gameflow::UIPopupManager;

namespace oxr {

namespace {

constexpr const char* kCreateProfile = "createprofile";
constexpr const char* kProfile = "profile";
constexpr const char* kSettings = "settings";
constexpr const char* kLanguage = "language";
constexpr const char* kPlainRow = "ui_img/row.png";
constexpr const char* kChosenRow = "ui_img/row_over.png";
constexpr const char* kNameField = "NameField";
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;

using gameflow::Popups;

UIPopup* FindPopup(const char* name) { return Popups()->FindPopup(name, false); }

// A popup that is missing or has no panel counts as not shown, so callers need no null test of
// their own.
bool IsShown(const char* name) {
    UIPopup* popup = FindPopup(name);
    return popup && popup->GetPanel() && popup->IsVisible();
}

void ShowPopup(const char* name) { Popups()->ShowPopup(name, false); }
void HidePopup(const char* name) { Popups()->HidePopup(name); }

void RunLua(const std::string& lua) { GetConsole().Do(lua, "the menu"); }

// Null both when no widget has that name and when the widget is not a check box; callers must test
// the result.
ui::UICheckBox* CheckBox(const char* name) {
    return dynamic_cast<ui::UICheckBox*>(GetUIMan()->GetWidget(name));
}

bool SaveStore() {
    GameRMS* rms = ::GetRMS();
    return rms && rms->Save();
}

}  // namespace

OXRMenuState::OXRMenuState(camera::FbCamera* camera, const std::string& ui_file,
                           const std::string& enter_script, const std::string& exit_script)
    : UIState(camera, ui_file, enter_script, exit_script) {}

// Accepts only unaccented Latin letters and digits, so a space, a hyphen or an accented letter is
// refused. Enter installs it as the name field's filter, which works character by character; the
// empty name is left for OnCreateProfileOk to catch.
bool OXRMenuState::IsProfileNameChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

// --- lifecycle --------------------------------------------------------------------------------

bool OXRMenuState::Enter() {
    // The background editor is not opened from the menu.
    GetBackground().SetEditorKey(0);
    // The base result is only kept for the return value: the rest of the setup runs whether or not
    // it is true.
    const bool entered = UIState::Enter();
    if (ui::UIWidget* loading = GetUIMan()->GetPanel("loading")) loading->SetIsVisible(false);
    audio::AudioManager::GetInstance().SelectTheme(0, true);
    BindButtons();
    RunLua(std::string("SetBuildVersion(\"") + kVersion + "\")");
    if (ui::UIWidget* field = GetUIMan()->GetWidget(kNameField))
        field->GetTextField().SetCharFilter(&OXRMenuState::IsProfileNameChar);
    GetUIMan()->SetShown(true);
    UpdateMenuText();
    // A zero-length update sets the input switch at once, so clicks are already blocked if the
    // menu is entered under a running transition.
    Update(0.0f);
    return entered;
}

// Goes through a table of popup, widget and member function, so a new button needs only a new row.
// Lookups are made inside the popup's own panel, which lets different popups reuse a widget name.
void OXRMenuState::BindButtons() {
    struct Binding {
        const char* popup;
        const char* widget;
        void (OXRMenuState::*handler)();
        // A button answers as the popups' buttons do: not while its popup moves. A check box
        // has turned already when its handler runs: the handler always follows it.
        bool button;
    };
    static const Binding kBindings[] = {
        {kCreateProfile, "createprofile_ok_btn", &OXRMenuState::OnCreateProfileOk, true},
        {kCreateProfile, "createprofile_cancel_btn", &OXRMenuState::OnCreateProfileCancel, true},
        {kSettings, "backbutton", &OXRMenuState::OnSettingsBack, true},
        {kSettings, "Language", &OXRMenuState::OnSettingsLanguage, true},
        {kSettings, "Credits", &OXRMenuState::OnSettingsCredits, true},
        {kSettings, "FullScreenToggle", &OXRMenuState::OnFullScreenToggle, false},
        {kSettings, "SystemCursorToggle", &OXRMenuState::OnSystemCursorToggle, false},
        {kProfile, "NEW_PROFILE", &OXRMenuState::OnNewProfile, true},
        {kProfile, "DELETE_PROFILE", &OXRMenuState::OnDeleteProfile, true},
        {kLanguage, "okBtn", &OXRMenuState::OnLanguageOk, true},
    };
    for (const Binding& b : kBindings) {
        UIPopup* popup = FindPopup(b.popup);
        ui::UIWidget* panel = popup ? popup->GetPanel() : nullptr;
        // A popup without a panel is passed over silently; only a widget missing from an existing
        // panel is logged.
        if (!panel) continue;
        ui::UIWidget* widget = panel->GetWidgetByName(b.widget);
        if (!widget) {
            VT_LOG(MSG_WARNING,
                   std::string("Can't find widget ") + b.widget + "in panel " + b.popup);
            continue;
        }
        const auto handler = b.handler;
        // Adapts the handlers, which take no arguments, to the UI's callback signature. It
        // captures the raw state pointer, so it may be called only while this state exists.
        const ui::EventCallback call = [this, handler](int, ui::UIWidget*) { (this->*handler)(); };
        if (b.button)
            popup->SetButtonCallback(b.widget, call);
        else
            widget->SetEventCallback(ui::EVENT_LMB_RELEASE, call);
    }
    // Return in the name field is the menu's (see OnKeyDown), not the application's.
    if (UIPopup* popup = FindPopup(kCreateProfile); popup && popup->GetPanel())
        popup->GetPanel()->SetEventCallback(ui::EVENT_TEXT_ENTER, nullptr);
}

// Popups are closed before the base class leaves the state, so none opened here stays over the
// next one.
bool OXRMenuState::Exit() {
    Popups()->HideAllPopups(true);
    return UIState::Exit();
}

// Input is switched anew on each update: off while a transition runs, on again at the first update
// after it ends.
bool OXRMenuState::Update(float dt) {
    GetUIMan()->EnableInput(
        !gameflow::GameFlowManager::GetInstance()->GetTransitions().IsRunning());
    return UIState::Update(dt);
}

// --- keys -------------------------------------------------------------------------------------

// Return confirms the new name once per press: a held key neither repeats the check (and its
// prompt) nor creates a second profile.
void OXRMenuState::OnKeyDown(input::KeyState* key) {
    if (!key) return;
    if (key->code == kKeyEnter) {
        // The popup must be fully open and no prompt may cover it. A popup that is still closing
        // after a confirmed name counts as animating, so Return does nothing then.
        UIPopup* popup = FindPopup(kCreateProfile);
        if (popup && popup->GetPanel() && popup->IsVisible() && !popup->IsAnimating() &&
            !IsShown("prompt"))
            OnCreateProfileOk();
        // Return ends here even when nothing was confirmed; it is not passed to the base class.
        return;
    }
    if (key->code == kKeyEsc) {
        // Esc goes through HideCreateProfile, which keeps the popup open while no profile exists.
        // Unlike the cancel button, it does not bring the profile list back.
        if (IsShown(kCreateProfile)) HideCreateProfile();
        if (IsShown(kProfile)) HideProfile();
        return;
    }
    UIState::OnKeyDown(key);
}

bool OXRMenuState::IsShowingPopup() const { return Popups()->GetVisibleCount() > 0; }

// Held keys stay with the menu (the background scene does not hear them).
void OXRMenuState::OnKeyHeld(input::KeyState*) {}

void OXRMenuState::OnMouseWheel(int direction, math::Vec2*) {
    OXRLevelSelect::GetInstance().OnMouseWheel(direction);
}

// --- profiles ---------------------------------------------------------------------------------

void OXRMenuState::UpdateMenuText() {
    ui::UIWidget* name = GetUIMan()->GetWidget("PlayerName");
    if (!name) return;
    GameRMS* rms = ::GetRMS();
    const int count = rms ? rms->GetProfileC() : 0;
    // A missing store gives a count of 0 and leaves here too, which is why rms is used below
    // without a test.
    if (count <= 0) {
        if (asks_for_player_) ShowCreateProfile();
        return;
    }
    name->SetText(rms->GetName());
    // Rows count from 1 and profiles from 0. With two profiles, row 2 shows profile 1 and its
    // script passes 2, while row 3 gets an empty text and script and is made inactive, so nothing
    // is left of a deleted player.
    for (int n = 1; n <= kProfileRows; ++n) {
        ui::UIWidget* row = GetUIMan()->GetWidget("ProfileEntry" + std::to_string(n));
        if (!row) continue;
        // The chosen player's row stands out: lighter, its name in gold.
        const bool chosen = n - 1 == rms->GetCurrentProfile();
        row->SetImage(ui::UIWidget::kStateOff, chosen ? kChosenRow : kPlainRow);
        if (chosen)
            row->SetTextColor(1.0f, 0.85f, 0.54f, 1.0f);
        else
            row->SetTextColor(1.0f, 1.0f, 1.0f, 1.0f);
        if (n - 1 < count) {
            row->SetText(rms->GetNameFromID(n - 1));
            row->SetEventScript(ui::EVENT_LMB_RELEASE,
                                "SelectProfileFromUI(" + std::to_string(n) + ");");
            row->SetIsActive(true);
        } else {
            row->SetText("");
            row->SetEventScript(ui::EVENT_LMB_RELEASE, "");
            row->SetIsActive(false);
        }
    }
}

void OXRMenuState::ShowProfile() {
    GameRMS* rms = ::GetRMS();
    const int count = rms ? rms->GetProfileC() : 0;
    UpdateMenuText();
    // Blanks the name that UpdateMenuText has just written, so this must come after it.
    // HideProfile calls UpdateMenuText again and so puts the name back.
    if (ui::UIWidget* name = GetUIMan()->GetWidget("PlayerName")) name->SetText("");
    if (count <= 0) {
        ShowCreateProfile();
        return;
    }
    RunLua("OnEnterCreateProfile()");
    ShowPopup(kProfile);
}

void OXRMenuState::HideProfile() {
    UpdateMenuText();
    HidePopup(kProfile);
}

// Fills in the default name, gives the field the keyboard and swaps the profile list for this
// popup. Each call resets the text, so it must not be used to return to a name being typed.
void OXRMenuState::ShowCreateProfile() {
    if (ui::UIWidget* field = GetUIMan()->GetWidget(kNameField)) {
        field->SetText(kNewPlayerName);
        GetUIMan()->SetEditWidget(field);
    }
    HidePopup(kProfile);
    ShowPopup(kCreateProfile);
}

// Closes the popup only if at least one profile exists; otherwise it stays, since the menu needs a
// player.
void OXRMenuState::HideCreateProfile() {
    GameRMS* rms = ::GetRMS();
    if (rms && rms->GetProfileC() > 0) HidePopup(kCreateProfile);
}

// Below GameRMS::kMaxProfiles the list gives way to the name entry. At the limit a prompt appears
// instead and the list is left open. The limit is tested here, not in OnCreateProfileOk.
void OXRMenuState::OnNewProfile() {
    GameRMS* rms = ::GetRMS();
    if (rms && rms->GetProfileC() < GameRMS::kMaxProfiles) {
        HideProfile();
        ShowCreateProfile();
        return;
    }
    HideCreateProfile();
    Popups()->ShowPrompt("MAX_PROFILES", "MAX_PROFILES_TXT", "OK_TXT", nullptr);
}

// Checks the name, then creates the profile. A refused name returns early, leaving the popup open
// with its text, and the prompt's callback gives the field the keyboard again.
void OXRMenuState::OnCreateProfileOk() {
    if (ui::UIWidget* field = GetUIMan()->GetWidget(kNameField)) {
        // After a refusal the player types on in the name field.
        const ui::EventCallback edit_again = [field](int, ui::UIWidget*) {
            GetUIMan()->SetEditWidget(field);
        };
        const std::string name = field->GetText();
        if (name.empty()) {
            Popups()->ShowPrompt("BLANK_NAME", "BLANK_NAME_TXT", "OK_TXT", edit_again);
            return;
        }
        GameRMS* rms = ::GetRMS();
        for (int i = 0; rms && i < rms->GetProfileC(); ++i) {
            // Case is ignored, so "Anna" is refused when "ANNA" exists.
            if (win32::EqualsNoCase(rms->GetNameFromID(i), name)) {
                Popups()->ShowPrompt("DUPLICATE_NAME", "DUPLICATE_NAME_TXT", "OK_TXT", edit_again);
                return;
            }
        }
    }
    // Hidden directly because HideCreateProfile would refuse while the count is still 0, as it is
    // for the first player.
    HidePopup(kCreateProfile);
    CreateProfile();
    HideProfile();
}

void OXRMenuState::CreateProfile() {
    ui::UIWidget* field = GetUIMan()->GetWidget(kNameField);
    GameRMS* rms = ::GetRMS();
    if (!field || !rms) return;
    // Taken before the profile is added, the count is the new profile's index: with two profiles
    // (0 and 1) the new one is 2. This relies on AddProfile appending at the end.
    const int n = rms->GetProfileC();
    rms->AddProfile(field->GetText(), "english", "unknown");
    rms->Save();
    rms->SetProfile(n);
    UpdateMenuText();
}

// Cancelling returns to the profile list, but only if there is a profile to list.
void OXRMenuState::OnCreateProfileCancel() {
    GameRMS* rms = ::GetRMS();
    if (!rms || rms->GetProfileC() <= 0) {
        // The popup stays, and so does the typing in its name field.
        if (ui::UIWidget* field = GetUIMan()->GetWidget(kNameField))
            GetUIMan()->SetEditWidget(field);
        return;
    }
    HidePopup(kCreateProfile);
    ShowPopup(kProfile);
}

// The index counts from 0, unlike the row numbers; one outside the list is ignored and the current
// player stays.
void OXRMenuState::ChooseProfile(int index) {
    GameRMS* rms = ::GetRMS();
    if (!rms || index < 0 || index >= rms->GetProfileC()) return;
    rms->SetProfile(index);
    UpdateMenuText();
}

// Removes the current profile and selects a neighbour, or asks for a new player when none is left.
// The index is read before the deletion because the choice below depends on the old position.
void OXRMenuState::DeleteProfile() {
    GameRMS* rms = ::GetRMS();
    if (!rms) return;
    const int i = rms->GetCurrentProfile();
    if (i < 0 || i >= rms->GetProfileC()) return;
    rms->DeleteProfile(i);
    if (rms->GetProfileC() == 0) {
        ShowCreateProfile();
        return;
    }
    // The previous profile takes over: deleting 2 selects 1. Deleting 0 selects 0 again, now the
    // first of those remaining.
    ChooseProfile(i > 0 ? i - 1 : 0);
    UpdateMenuText();
}

// Only asks; the deletion waits for the yes callback. The list is hidden first so that the
// question stands alone, and ShowProfile brings it back after the answer.
void OXRMenuState::OnDeleteProfile() {
    HidePopup(kProfile);
    UIPopup* box = FindPopup("YesNo");
    if (!box || !box->GetPanel() || box->IsVisible() || box->GetPanel()->HasMovers()) return;
    Popups()->ShowYesNo(
        "DELETE_PROFILE_TXT", [this](int, ui::UIWidget*) { OnDeleteProfileYes(); },
        [this](int, ui::UIWidget*) { OnDeleteProfileNo(); }, false, "YES", "NO");
}

void OXRMenuState::OnDeleteProfileYes() {
    DeleteProfile();
    UpdateMenuText();
    GameRMS* rms = ::GetRMS();
    // With no profile left, DeleteProfile has already opened the name entry, so the list is not
    // shown.
    if (rms && rms->GetProfileC() > 0) ShowProfile();
}

void OXRMenuState::OnDeleteProfileNo() { ShowProfile(); }

// --- settings ---------------------------------------------------------------------------------

void OXRMenuState::ShowSettings() {
    GameApp* app = GameApp::GetInstance();
    WindowHandler* window = app ? app->GetWindow() : nullptr;
    GameRMS* rms = ::GetRMS();
    if (ui::UICheckBox* box = CheckBox("FullScreenToggle"))
        box->SetChecked(window && window->IsFullscreen());
    if (ui::UICheckBox* box = CheckBox("SystemCursorToggle"))
        box->SetChecked(rms && rms->IsSystemCursorEnabled());
    if (UIPopup* popup = FindPopup(kSettings); popup && popup->GetPanel()) {
        // The settings can also open over another state. Credits is then hidden and the language
        // button moves to kLanguageXAlone, keeping its height.
        const bool in_menu =
            gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == kName;
        if (ui::UIWidget* credits = popup->GetPanel()->GetWidgetByName("Credits"))
            credits->SetIsVisible(in_menu);
        if (ui::UIWidget* language = popup->GetPanel()->GetWidgetByName("Language")) {
            const float x = in_menu ? kLanguageXWithCredits : kLanguageXAlone;
            language->SetPosition({x, language->GetLocalPosition().y});
        }
    }
    RunLua("SetupLanguagePanel();");
    ShowPopup(kSettings);
}

// Saving on close also stores the system cursor choice, which its handler changes without saving.
void OXRMenuState::HideSettings() {
    HidePopup(kSettings);
    SaveStore();
}

void OXRMenuState::OnSettingsBack() { HideSettings(); }

void OXRMenuState::OnSettingsLanguage() {
    HidePopup(kSettings);
    // The popup shows the language in use now, whatever was chosen since the settings opened.
    RunLua("SetupLanguagePanel();");
    ShowPopup(kLanguage);
    SaveStore();
}

void OXRMenuState::OnLanguageOk() {
    HidePopup(kLanguage);
    // Shows the popup directly, without ShowSettings, so the check boxes and the button layout
    // stay as they were.
    ShowPopup(kSettings);
    SaveStore();
}

void OXRMenuState::OnSettingsCredits() {
    // The settings popup is not hidden here; Exit closes all popups when the state is left.
    gameflow::GameFlowManager::GetInstance()->StartTransition("fade", "credits", "", nullptr);
}

void OXRMenuState::OnSystemCursorToggle() {
    // Flips the stored flag without reading the box. The two stay in step because ShowSettings set
    // the box from this same flag.
    if (GameRMS* rms = ::GetRMS()) rms->SetSystemCursorEnabled(!rms->IsSystemCursorEnabled());
}

void OXRMenuState::OnFullScreenToggle() { ToggleFullScreen(); }

// The box has already turned when this runs, so its state is the wanted mode, not the present one.
void OXRMenuState::ToggleFullScreen() {
    ui::UICheckBox* box = CheckBox("FullScreenToggle");
    GameApp* app = GameApp::GetInstance();
    WindowHandler* window = app ? app->GetWindow() : nullptr;
    if (!box || !window) return;
    GameRMS* rms = ::GetRMS();
    unsigned width = 0, height = 0, bpp = 0, extra_w = 0, extra_h = 0;
    window->GetDesktopMode(width, height, bpp);
    window->GetFrameSize(extra_w, extra_h);
    if (box->IsChecked()) {
        window->ToFullscreen(width, height);
        if (rms) rms->SetUseFullscreenEnabled(true);
    } else if (rms && rms->IsCheating()) {
        window->ToWindowed(width, height);
        // The window needs room for the game picture plus its frame. A desktop of exactly that
        // size still passes; one pixel less in either direction is refused.
        rms->SetUseFullscreenEnabled(false);
    } else if (kGameWidth + extra_w > width || kGameHeight + extra_h > height) {
        Popups()->ShowPrompt("RESOLUTION_TOO_SMALL", "RESOLUTION_TOO_SMALL_TXT", "OK_TXT", nullptr);
        // The window is still full screen, so the box is ticked again to match, and the stored
        // setting is left alone.
        box->SetChecked(true);
    } else {
        window->ToWindowed(width, height);
        if (rms) rms->SetUseFullscreenEnabled(false);
    }
    SaveStore();
}

// --- quit and play ----------------------------------------------------------------------------

void OXRMenuState::QuitGameFromMenu() {
    Popups()->ShowYesNo(
        "QUIT_YESNO",
        [](int, ui::UIWidget*) {
            if (GameApp* app = GameApp::GetInstance()) app->Quit();
        },
        nullptr, false, "YES", "NO");
}

// Goes to the shop, after a player exists and a play mode is known. A stored mode above 0 skips
// the question; 0 or less counts as not chosen yet.
void OXRMenuState::StartGame() {
    // Nobody to play for: the new player comes first.
    GameRMS* rms = ::GetRMS();
    if (!rms || !rms->ProfileValid()) {
        ShowCreateProfile();
        return;
    }
    if (GetInt(save::kPlayMode) > 0) {
        RunLua("GoToState('shop');");
        return;
    }
    // The yes and no buttons carry the two mode names here: yes means timed, no means untimed.
    Popups()->ShowYesNo(
        "TIMED_MODE_PROMPT", [this](int, ui::UIWidget*) { OnTimedChosen(); },
        [this](int, ui::UIWidget*) { OnUntimedChosen(); }, false, "TIMED_MODE_TXT",
        "UNTIMED_MODE_TXT");
}

// The mode is stored before the state change is requested, so it is already in place when the shop
// starts.
void OXRMenuState::SetPlayMode(int mode) {
    SetInt(save::kPlayMode, mode);
    RunLua("GoToState('shop');");
}

void OXRMenuState::OnTimedChosen() { SetPlayMode(kTimed); }
void OXRMenuState::OnUntimedChosen() { SetPlayMode(kUntimed); }

OXRMenuState* GetStateMenu() { return gameflow::FindState<OXRMenuState>(OXRMenuState::kName); }

}  // namespace oxr
