// An application on the engine's built-in screens: the engine's hooks filled from the common data
// (fonts, the common sounds, the animated pointer, the boot splash, the named UI sprites and
// skins, the save file name and its messages, one data archive, the screenshot keys), the main
// menu's greeting and its PLAY, the pause and language popups wired. A program derives from it,
// adds its own screens (AddScreens, ScreenPanels) and says what PLAY starts (StartPlay).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "application/game_application.h"
#include "core/game_rms.h"
#include "render/audio/audio_manager.h"

constexpr const char* kMenuFontTable = "fonts/fonts.lua";
constexpr const char* kMenuSpriteFile = "ui_img/sprites.lua";
constexpr const char* kMenuSkinFile = "ui/skins.skin";
constexpr const char* kMenuSplashFile = "distro/distro.lua";
// The state the program starts in: the built-in main menu.
constexpr const char* kMenuState = "MainMenu";
// Virtual keys of the screenshot bindings.
constexpr int kKeyF3 = 0x72;
constexpr int kKeyF4 = 0x73;

// The save store of a program on the built-in screens: a name the store refuses is explained in
// the prompt popup.
class PromptingRMS : public GameRMS {
public:
    // `app` (may be null) tells whether the game is quitting: no popup is shown then.
    PromptingRMS(const std::string& path, GameApp* app) : GameRMS(path), app_(app) {}
    // Name errors as a prompt; a save that could not be written as a prompt once per session,
    // kept until the prompt popup exists when it fails before the popups are made.
    void OnError(int code) override;
    // The kept prompt shown once the popup exists (called every frame).
    void ShowPendingPrompt();
    // A fresh save shows hints (the search's hint button).
    void OnReset() override { SetHintsEnabled(true); }

private:
    // Shows the prompt when the popup exists; false (nothing logged) when it does not yet.
    static bool ShowSaveFailed(const std::string& text);

    GameApp* app_;
    bool told_save_failed_ = false;
    std::string pending_text_;
};

class MenuApp : public GameApp, public audio::AudioHost {
public:
    // `archive`: the data archive mounted from the working folder.
    MenuApp(std::unique_ptr<WindowHandler> window, const std::string& script_path,
            const std::string& log_path, const std::string& archive);
    ~MenuApp() override;

    // The TrueType files of the data, then the fonts of the language's entry of the font table;
    // "SmallFont" is the default.
    void InitFonts() override;
    // The sound back end started with the common sound catalogue, the animated pointer (the
    // cursors of the folder "cursors"), then the splash pages.
    void InitAudioAndSplash() override;
    // One frame of the engine, then the music sequencing (the manager itself waits while the
    // window has no focus) and the main menu's greeting.
    bool Tick() override;
    // F3 a screenshot, F4 one at half size (functions of scripts/console.lua).
    void BindKeys() override;
    // The sound manager's Lua, the UI art (the named sprites, then the skins that use them,
    // before any screen loads), the program's screens, the built-in screens, the first state,
    // then the settings script.
    void SetUpGame() override;
    std::vector<std::string> StartUpPanels() override;
    std::string GetSaveFileName() override { return "oxr_" + GetSaveName() + ".rms"; }
    void MountArchives() override;
    std::unique_ptr<GameRMS> CreateGameRMS(const std::string& path) override {
        return std::make_unique<PromptingRMS>(path, this);
    }

    // PLAY of the main menu: without a player the new player popup first, else StartPlay.
    void Play();

    // audio::AudioHost
    bool HasWindow() override { return GetWindow() != nullptr; }
    bool HasFocus() override { return GetWindow() && GetWindow()->HasFocus(); }
    bool IsQuitting() override { return GameApp::IsQuitting(); }
    bool GetSavedVolumes(float& music, float& sfx) override;

protected:
    // The program's own states, made before the built-in screens.
    virtual void AddScreens() {}
    // The panel files AddScreens reads (read during the loading screen).
    virtual std::vector<std::string> ScreenPanels() { return {}; }
    // What PLAY starts for a player.
    virtual void StartPlay() = 0;

private:
    // The wiring of the built-in screens the application does not wire itself.
    void WireScreens();
    // The greeting of the main menu follows the current player and the language.
    void UpdateGreeting();

    std::string archive_;
};
