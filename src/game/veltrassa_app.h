// The game's application object: the engine's hooks filled for this game (fonts, sound tables,
// cursors and the boot splash, the save file name and its messages, the data archive, the key
// bindings, the screens and the start in the main menu) and, each frame, the music sequencing
// and the main menu's greeting.
#pragma once

#include <memory>
#include <string>

#include "application/game_application.h"
#include "core/game_rms.h"
#include "render/audio/audio_manager.h"

namespace veltrassa {

constexpr const char* kProductName = "Veltrassa";
constexpr unsigned kGameWidth = 1024;
constexpr unsigned kGameHeight = 768;
constexpr const char* kArchiveName = "oxrdata.arc";
constexpr const char* kFontTable = "fonts/fonts.lua";
constexpr const char* kSpriteFile = "ui_img/sprites.lua";
constexpr const char* kSkinFile = "ui/skins.skin";
constexpr const char* kSplashFile = "distro/distro.lua";
constexpr const char* kFirstState = "MainMenu";
// Virtual keys of the screenshot bindings.
constexpr int kKeyF3 = 0x72;
constexpr int kKeyF4 = 0x73;

// The save store of the game: a name the store refuses is explained in the prompt popup.
class VeltrassaRMS : public GameRMS {
public:
    // `app` (may be null) tells whether the game is quitting: no popup is shown then.
    VeltrassaRMS(const std::string& path, GameApp* app) : GameRMS(path), app_(app) {}
    // Name errors as a prompt; a save that could not be written as a prompt once per session.
    void OnError(int code) override;
    // A fresh save shows hints (the search's hint button).
    void OnReset() override { SetHintsEnabled(true); }

private:
    GameApp* app_;
    bool told_save_failed_ = false;
};

class VeltrassaApp : public GameApp, public audio::AudioHost {
public:
    VeltrassaApp(std::unique_ptr<WindowHandler> window, const std::string& script_path,
                 const std::string& log_path);
    ~VeltrassaApp() override;

    // The TrueType files of the data, then the fonts of the language's entry of the font table;
    // "SmallFont" is the default.
    void InitFonts() override;
    // The sound back end started with the game's sound tables, the game's pointer (the
    // animated cursors of the folder "cursors"), then the splash pages.
    void InitAudioAndSplash() override;
    // One frame of the engine, then the music sequencing (the manager itself waits while the
    // window has no focus) and the main menu's greeting.
    bool Tick() override;
    // F3 a screenshot, F4 one at half size (functions of scripts/console.lua).
    void BindKeys() override;
    // The game's script classes, the UI art (the named sprites, then the skins that use them,
    // before any screen loads), the biped animations, the screens and the stage of the
    // cutscenes, the first state, then the settings script.
    void SetUpGame() override;
    std::vector<std::string> StartUpPanels() override;
    std::string GetSaveFileName() override { return "oxr_" + GetSaveName() + ".rms"; }
    // The data archive beside the executable (the working folder).
    void MountArchives() override;
    std::unique_ptr<GameRMS> CreateGameRMS(const std::string& path) override {
        return std::make_unique<VeltrassaRMS>(path, this);
    }

    // Play: the harbour market for a player; without one, the new player popup first.
    void Play();

    // audio::AudioHost
    bool HasWindow() override { return GetWindow() != nullptr; }
    bool HasFocus() override { return GetWindow() && GetWindow()->HasFocus(); }
    bool IsQuitting() override { return GameApp::IsQuitting(); }
    bool GetSavedVolumes(float& music, float& sfx) override;

private:
    // The wiring of the screens the application does not wire itself.
    void WireScreens();
    // The greeting of the main menu follows the current player and the language.
    void UpdateGreeting();
};

}  // namespace veltrassa
