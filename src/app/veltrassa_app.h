// The game's application object: the least the engine needs from a game. The game's own
// subsystems (audio tables, fonts, states, menus) join these hooks as they are built.
#pragma once

#include <string>

#include "core/game_application.h"
#include "core/vfs.h"
#include "core/window_cursor.h"
#include "core/window_handler.h"

namespace veltrassa {

constexpr const char* kProductName = "Veltrassa";
constexpr unsigned kGameWidth = 1024;
constexpr unsigned kGameHeight = 768;
constexpr const char* kArchiveName = "oxrdata.arc";

class VeltrassaApp : public GameApp {
public:
    using GameApp::GameApp;

    void InitFonts() override {}
    // The game's pointer: the animated cursors of the folder "cursors".
    void InitAudioAndSplash() override { WindowCursor::GetInstance(); }
    void BindKeys() override {}
    void SetUpGame() override {}
    std::string GetSaveFileName() override { return "oxr_" + GetSaveName() + ".rms"; }
    // The data archive beside the executable (the working folder).
    void MountArchives() override { vfs::FileSystem::GetInstance().AddArchive(kArchiveName); }
};

} // namespace veltrassa
