// The game's application object: the engine's hooks filled for this game (fonts, sound tables,
// cursors and the boot splash, the save file name, the data archive, the key bindings, the
// screens and the start in the main menu) and the music sequencing each frame.
#pragma once

#include <string>

#include "app/demo_screens.h"
#include "app/veltrassa_audio.h"
#include "core/application/game_application.h"
#include "core/shell/console.h"
#include "core/application/game_script.h"
#include "core/frame_timer.h"
#include "core/game_rms.h"
#include "core/shell/window_cursor.h"
#include "core/shell/window_handler.h"
#include "core/vfs.h"
#include "render/audio/audio_manager.h"
#include "render/audio/bass_audio.h"
#include "render/text/font_manager.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_skin.h"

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
// Loading steps of the start-up: one per screen file, per image of the sprite sets and per
// sound-bank entry loaded after the loading screen came up ("Loading steps" in the log).
constexpr int kLoadingSteps = 212;
// Virtual keys of the screenshot bindings.
constexpr int kKeyF3 = 0x72;
constexpr int kKeyF4 = 0x73;
class VeltrassaApp : public GameApp, public audio::AudioHost {
public:
    VeltrassaApp(std::unique_ptr<WindowHandler> window, const std::string& script_path,
                 const std::string& log_path)
        : GameApp(std::move(window), script_path, log_path) {
        SetLoadingTotal(kLoadingSteps);
    }
    ~VeltrassaApp() override { audio::AudioManager::GetInstance().SetHost(nullptr); }

    // The TrueType files of the data, then the fonts of the language's entry of the font table;
    // "SmallFont" is the default.
    void InitFonts() override {
        FontManager& fonts = FontManager::GetInstance();
        fonts.Init("", 0, 0);
        script::ResetFonts(kFontTable, GetLanguage());
        fonts.SetDefaultFont(fonts.Find("SmallFont"));
    }
    // The sound back end started with the game's sound tables, the game's pointer (the
    // animated cursors of the folder "cursors"), then the splash pages.
    void InitAudioAndSplash() override {
        SetSoundBackEnd(&audio::BassAudio::GetInstance());
        audio::AudioManager& audio = audio::AudioManager::GetInstance();
        audio.SetHost(this);
        audio.Init(new GameAudioData, true);
        WindowCursor::GetInstance();
        PlayBootSplash(kSplashFile);
    }
    // One frame of the engine, then the music sequencing (the manager itself waits while the
    // window has no focus).
    bool Tick() override {
        const bool running = GameApp::Tick();
        audio::AudioManager::GetInstance().Update(FrameTimer::GetInstance().GetFrameTime());
        return running;
    }
    // F3 a screenshot, F4 one at half size (functions of scripts/console.lua).
    void BindKeys() override {
        GetConsole().BindKey(kKeyF3, "CaptureAutoScreenshot()");
        GetConsole().BindKey(kKeyF4, "CaptureMiniScreenshot()");
    }
    // The game's script classes, the UI art (the named sprites, then the skins that use them,
    // before any screen loads), the screens, the first state, then the settings script.
    void SetUpGame() override {
        if (script::LuaState* state = GetConsole().GetState())
            audio::AudioManager::BindLua(state->GetCState());
        ui::SpriteSet::GetInstance()->Load(kSpriteFile, true);
        ui::UISkinSet::GetInstance()->Load(kSkinFile);
        SetUpDemoScreens();
        CreateBuiltInScreens();
        gameflow::GameFlowManager::GetInstance()->GoState(kFirstState, 0.0f);
        GetConsole().Do("dofile(\"scripts/settings.lua\")");
        GetConsole().Do("SelectCurrentLanguage()");
    }
    std::string GetSaveFileName() override { return "oxr_" + GetSaveName() + ".rms"; }
    // The data archive beside the executable (the working folder).
    void MountArchives() override { vfs::FileSystem::GetInstance().AddArchive(kArchiveName); }

    // audio::AudioHost
    bool HasWindow() override { return GetWindow() != nullptr; }
    bool HasFocus() override { return GetWindow() && GetWindow()->HasFocus(); }
    bool IsQuitting() override { return GameApp::IsQuitting(); }
    bool GetSavedVolumes(float& music, float& sfx) override {
        if (!GetRMS()) return false;
        music = GetRMS()->GetMusicVolume();
        sfx = GetRMS()->GetSoundVolume();
        return true;
    }
};

}  // namespace veltrassa
