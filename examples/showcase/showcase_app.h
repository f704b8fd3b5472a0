// The engine showcase: a program of its own on the engine's built-in screens, with the demo
// screens (market, workshop, gallery, garden, effects, widgets, stage, cinema, story), the
// room screen with the console's PlayRoom, and the keeper's chapter, which PLAY starts. Its data
// is examples/showcase/data/ and the common files of data/, packed into showcase.arc.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "application/menu_app.h"
#include "application/program.h"
#include "showcase/chapter_save.h"

namespace showcase {

constexpr const char* kProductName = "Veltrassa Showcase";
constexpr const char* kArchiveName = "showcase.arc";
// Beside the executable: the archive, config.ini, the language files, cursors and clips.
constexpr const char* kDataFolder = "showcase_data/";
// Of the save folder: the showcase keeps its saves, options and log apart from the game's.
constexpr const char* kSaveSubfolder = "showcase";

class ShowcaseApp : public MenuApp {
public:
    ShowcaseApp(std::unique_ptr<WindowHandler> window, const std::string& script_path,
                const std::string& log_path)
        : MenuApp(std::move(window), script_path, log_path, kArchiveName) {}
    ~ShowcaseApp() override;

    // One frame, then the chapter's progress kept (read at the first frame).
    bool Tick() override;
    // The chapter's progress written before the engine shuts down.
    bool Shutdown() override;

protected:
    // The demo screens, the stage and the room screen.
    void AddScreens() override;
    std::vector<std::string> ScreenPanels() override;
    // The keeper's chapter.
    void StartPlay() override;

private:
    std::unique_ptr<ChapterSave> chapter_save_;
};

// The showcase's program: its application, title, save sub-folder and data folder.
ProgramInfo ShowcaseProgramInfo();

}  // namespace showcase
