/*
 * Adds the demo screens, the stage, the rooms and the chapter's save to the menu program. The save
 * is created late, from Tick, so the methods that use it test for null first. Tick updates it
 * after the base class has run its frame, and Shutdown flushes it before the base class shuts
 * down.
 */
#include "showcase/showcase_app.h"

#include "hom/data/hom_data_table.h"
#include "shell/window_handler.h"
#include "showcase/demo_chapter.h"
#include "showcase/demo_screens.h"
#include "showcase/demo_stage.h"
#include "showcase/showcase_room.h"

namespace showcase {

void ShowcaseApp::AddScreens() {
    SetUpDemoScreens();
    SetUpDemoStage();
    SetUpShowcaseRoom();
}

std::vector<std::string> ShowcaseApp::ScreenPanels() {
    std::vector<std::string> files = DemoScreenPanels();
    files.push_back(StageState::kScreen);
    return files;
}

ShowcaseApp::~ShowcaseApp() = default;

bool ShowcaseApp::Tick() {
    const bool running = MenuApp::Tick();
    // Tried on each frame until GetRMS() and the window both exist. From then on the pointer is
    // set, so the file is not loaded again over progress made since.
    if (!chapter_save_ && GetRMS() && GetWindow()) {
        chapter_save_ =
            std::make_unique<ChapterSave>(GetWindow()->GetSaveFolder() + ChapterSave::kFileName);
        chapter_save_->Load();
    }
    if (chapter_save_) chapter_save_->Update();
    return running;
}

bool ShowcaseApp::Shutdown() {
    if (chapter_save_) chapter_save_->Flush();
    const bool ok = MenuApp::Shutdown();
    // A later program of this process reads its own rooms, items and lists.
    hom::ForgetDataTables();
    return ok;
}

void ShowcaseApp::StartPlay() {
    if (chapter_save_) chapter_save_->Update();  // the player just made or picked
    // Without a save the chapter is started with an empty room name.
    StartChapter(chapter_save_ ? chapter_save_->GetRoom() : std::string());
}

ProgramInfo ShowcaseProgramInfo() {
    ProgramInfo info;
    info.product = kProductName;
    info.executable = "showcase";
    info.description =
        "Start the engine showcase on the data in showcase_data/ beside the program.";
    info.save_subfolder = kSaveSubfolder;
    info.data_folder = kDataFolder;
    info.make_app = MakeAppOf<ShowcaseApp>();
    return info;
}

}  // namespace showcase
