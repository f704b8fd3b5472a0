// The game's application: the engine's application with the game's hooks filled in (its archive,
// fonts, audio catalogue, pointer and splash, console keys, save store and file name, cheat
// profile name), and SetUpGame, which registers the game's Lua, art, fourteen states, popups
// and panels and asks for the menu. OXRWin32Handler is the game's window handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "application/game_application.h"
#include "game/data/oxr_product.h"
#include "render/audio/audio_manager.h"
#include "shell/window_handler_win32.h"

namespace oxr {

constexpr const char* kArchiveName = "oxrdata.arc";
// The profile name that enables the developer keys unless config.ini names another
// ("CheatProfile"; empty: no profile does).
constexpr const char* kCheatProfile = "moonwheel";
// The face InitFonts asks for, and the face of the fonts we ship that stands in for it.
constexpr const char* kSystemFontFace = "times new roman";
constexpr const char* kShippedSystemFace = "DejaVu Serif";
// The steps the start-up's loading bar is divided into.
constexpr int kLoadingUnits = 212;

// The game's window handler: the program's icon for the window.
class OXRWin32Handler : public WindowHandlerWin32 {
public:
    // The icon's picture: the first frame of the game's pointer.
    static constexpr const char* kIconFile = "cursors/cursor_01.ani";

    using WindowHandlerWin32::WindowHandlerWin32;
    win32::IconHandle GetIcon() override;
    win32::IconHandle GetSmallIcon() override;
};

class OXRApp : public GameApp, public audio::AudioHost {
public:
    OXRApp(std::unique_ptr<WindowHandler> window, const std::string& script_path,
           const std::string& log_path);
    ~OXRApp() override;

    // The engine's start-up, then the pointer's state 0.
    bool Init() override;
    // The pointer goes first (its effects hold images of the renderer), then the engine's.
    bool Shutdown() override;
    // One frame of the engine (loose data files first while the developer profile plays) and a
    // save failure kept until the prompt popup exists; once set
    // up, the pointer (while it is over the window, or full screen) and, while the window has
    // the focus, the music sequencing.
    bool Tick() override;
    // The system font (a face we ship for "times new roman"), the seven bitmap fonts with
    // their highlight colour, and the named fonts of the built-in screens.
    void InitFonts() override;
    // The console's echo off, the audio catalogue, the pointer, then the splash pages.
    void InitAudioAndSplash() override;
    // "ReloadGame()", then Esc, F3 and F4.
    void BindKeys() override;
    void SetUpGame() override;
    std::string GetSaveFileName() override { return "oxr_" + GetSaveName() + ".rms"; }
    void MountArchives() override;
    // The game's own layouts of the profile, new-player, settings and language popups.
    std::string BuiltInPopupFile(const std::string& file) override;
    std::string GetCheatProfileName() override;
    std::unique_ptr<GameRMS> CreateGameRMS(const std::string& path) override;
    // The game's own states replace the built-in main menu and credits.
    bool HasMainMenu() override { return false; }
    // The game counts its start-up in units of its own (kLoadingUnits).
    std::vector<std::string> StartUpPanels() override { return {}; }

    // True until SetUpGame has finished.
    bool IsLoading() const { return !set_up_done_; }
    // The face InitFonts gives the font manager for a face the game asks for.
    static std::string SystemFace(const std::string& face);

    // audio::AudioHost
    bool HasWindow() override { return GetWindow() != nullptr; }
    bool HasFocus() override { return GetWindow() && GetWindow()->HasFocus(); }
    bool IsQuitting() override { return GameApp::IsQuitting(); }
    bool GetSavedVolumes(float& music, float& sfx) override;

protected:
    void ReadConfigValues(const std::string& file) override;

private:
    // The checkpoints of SetUpGame: true when the window was asked to quit.
    bool QuitAsked();
    void RegisterLua();
    void LoadSpriteSets();
    void AddPopupsAndPanels();

    bool set_up_done_ = false;
};

}  // namespace oxr
