#include "app/program.h"

#include "editor/editor_setup.h"

namespace veltrassa {

ProgramInfo GameProgramInfo() {
    // The developer's editors (they open for the developer profile only).
    editor::InstallEditors();
    ProgramInfo info;
    info.product = oxr::kProductName;
    info.executable = "veltrassa";
    info.description = "Start the game on the data beside the program.";
    info.width = oxr::kGameWidth;
    info.height = oxr::kGameHeight;
    info.make_app = MakeAppOf<oxr::OXRApp>();
    info.make_window = [] { return CreateWindowHandlerOf<oxr::OXRWin32Handler>(); };
    info.first_state = "menu";
    return info;
}

}  // namespace veltrassa
