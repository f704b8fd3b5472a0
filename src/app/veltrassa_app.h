// The game's application object: the least the engine needs from a game. The game's own
// subsystems (audio tables, fonts, states, menus) join these hooks as they are built.
#pragma once

#include <string>

#include "core/game_application.h"
#include "core/game_script.h"
#include "render/font_manager.h"
#include "core/vfs.h"
#include "core/window_handler.h"

namespace veltrassa {

constexpr const char* kProductName = "Veltrassa";
constexpr unsigned kGameWidth = 1024;
constexpr unsigned kGameHeight = 768;
constexpr const char* kArchiveName = "oxrdata.arc";
constexpr const char* kFontTable = "fonts/fonts.lua";

class VeltrassaApp : public GameApp {
public:
    using GameApp::GameApp;

    // The TrueType files of the data, then the fonts of the language's entry of the font table;
    // "SmallFont" is the default.
    void InitFonts() override
    {
        FontManager& fonts = FontManager::GetInstance();
        fonts.Init("", 0, 0);
        script::ResetFonts(kFontTable, GetLanguage());
        fonts.SetDefaultFont(fonts.Find("SmallFont"));
    }
    void InitAudioAndSplash() override {}
    void BindKeys() override {}
    void SetUpGame() override {}
    std::string GetSaveFileName() override { return "oxr_" + GetSaveName() + ".rms"; }
    // The data archive beside the executable (the working folder).
    void MountArchives() override { vfs::FileSystem::GetInstance().AddArchive(kArchiveName); }
};

} // namespace veltrassa
