// The game's application object: the engine's hooks filled for this game (fonts, sound tables
// and cursors, the save file name, the data archive) and the music sequencing each frame.
#pragma once

#include <string>

#include "app/demo_screens.h"
#include "app/demo_stage.h"
#include "app/veltrassa_audio.h"
#include "core/application/game_application.h"
#include "core/application/game_script.h"
#include "core/frame_timer.h"
#include "core/game_rms.h"
#include "core/shell/window_cursor.h"
#include "core/shell/window_handler.h"
#include "core/vfs.h"
#include "render/audio/audio_manager.h"
#include "render/audio/bass_audio.h"
#include "render/text/font_manager.h"
#include "scene/biped_anim.h"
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

class VeltrassaApp : public GameApp, public audio::AudioHost {
public:
    using GameApp::GameApp;
    ~VeltrassaApp() override { audio::AudioManager::GetInstance().SetHost(nullptr); }

    // The TrueType files of the data, then the fonts of the language's entry of the font table;
    // "SmallFont" is the default.
    void InitFonts() override {
        FontManager& fonts = FontManager::GetInstance();
        fonts.Init("", 0, 0);
        script::ResetFonts(kFontTable, GetLanguage());
        fonts.SetDefaultFont(fonts.Find("SmallFont"));
    }
    // The sound back end started with the game's sound tables, and the game's pointer: the
    // animated cursors of the folder "cursors".
    void InitAudioAndSplash() override {
        SetSoundBackEnd(&audio::BassAudio::GetInstance());
        audio::AudioManager& audio = audio::AudioManager::GetInstance();
        audio.SetHost(this);
        audio.Init(new GameAudioData, true);
        WindowCursor::GetInstance();
    }
    // One frame of the engine, then the music sequencing (the manager itself waits while the
    // window has no focus).
    bool Tick() override {
        const bool running = GameApp::Tick();
        audio::AudioManager::GetInstance().Update(FrameTimer::GetInstance().GetFrameTime());
        return running;
    }
    void BindKeys() override {}
    // The UI art: the named sprites, then the skins that use them (before any screen loads);
    // the biped animations; then the screens and the stage of the cutscenes.
    void SetUpGame() override {
        ui::SpriteSet::GetInstance()->Load(kSpriteFile, true);
        ui::UISkinSet::GetInstance()->Load(kSkinFile);
        // The biped animations: anim/mega.pak on disk, else the archive's .bpp files.
        bones::BipedManager::GetInstance();
        SetUpDemoScreens();
        SetUpDemoStage();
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
