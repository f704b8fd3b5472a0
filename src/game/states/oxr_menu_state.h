// The state "menu": the game's title screen. The player manages the profiles (the popups
// "createprofile" and "profile"), opens the settings ("settings", "language"), quits, and starts
// playing, which leads to the shop. On every entry the menu binds the buttons of those popups to
// its own handlers, replacing whatever the application bound there.
#pragma once

#include <string>

#include "gameflow/game_state.h"

struct lua_State;

namespace ui {
class UIWidget;
}

namespace oxr {

class OXRMenuState : public gameflow::UIState {
public:
    static constexpr const char* kName = "menu";
    static constexpr const char* kUIFile = "ui/oxr_menu.ui";
    static constexpr const char* kVersion = "v0.098";
    // The name field's text when the create-profile popup opens.
    static constexpr const char* kNewPlayerName = "new player";
    // The play modes of save int 505 (0: not chosen yet).
    static constexpr int kUntimed = 1;
    static constexpr int kTimed = 2;
    // Where "Language" sits in the settings with and without "Credits".
    static constexpr float kLanguageXWithCredits = 0.195313f;
    static constexpr float kLanguageXAlone = 0.3621f;
    // Rows of the profile popup: one for each profile the store can hold.
    static constexpr int kProfileRows = 7;

    OXRMenuState(camera::FbCamera* camera, const std::string& ui_file,
                 const std::string& enter_script, const std::string& exit_script);

    bool Enter() override;
    bool Exit() override;
    bool Update(float dt) override;
    void OnKeyDown(input::KeyState* key) override;
    void OnKeyHeld(input::KeyState* key) override;
    // The wheel scrolls the level list when one is attached (OXRLevelSelect); nothing else.
    void OnMouseWheel(int direction, math::Vec2* position) override;

    // Lua methods.
    void ShowProfile();
    void HideProfile();
    void ShowSettings();
    void HideSettings();
    void ShowCreateProfile();
    void HideCreateProfile();
    void CreateProfile();
    void ChooseProfile(int index);
    void DeleteProfile();
    void UpdateMenuText();
    void QuitGameFromMenu();
    void ToggleFullScreen();
    void StartGame();
    // A popup is up (Esc then closes it instead of quitting).
    bool IsShowingPopup() const;

    // Button handlers.
    void OnCreateProfileOk();
    void OnCreateProfileCancel();
    void OnNewProfile();
    void OnDeleteProfile();
    void OnDeleteProfileYes();
    void OnDeleteProfileNo();
    void OnSettingsBack();
    void OnSettingsLanguage();
    void OnSettingsCredits();
    void OnLanguageOk();
    void OnSystemCursorToggle();
    void OnFullScreenToggle();
    void OnTimedChosen();
    void OnUntimedChosen();

    // The characters a profile name may hold: a-z, A-Z, 0-9.
    static bool IsProfileNameChar(wchar_t c);

protected:
    // With no profile the menu opens the create-profile popup; the screens built on it do not.
    bool asks_for_player_ = true;

private:
    void BindButtons();
    void SetPlayMode(int mode);
};

OXRMenuState* GetStateMenu();
// Lua: the class "OXRMenuState" and the getter "GetStateMenu".
void RegisterOXRMenuStateLua(lua_State* L);

}  // namespace oxr
