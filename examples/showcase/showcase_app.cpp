#include "showcase/showcase_app.h"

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

void ShowcaseApp::StartPlay() { StartChapter(); }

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
