#include "app/program.h"

namespace veltrassa {

ProgramInfo GameProgramInfo() {
    ProgramInfo info;
    info.product = kProductName;
    info.executable = "veltrassa";
    info.description = "Start the game on the data beside the program.";
    info.width = kGameWidth;
    info.height = kGameHeight;
    info.make_app = [](std::unique_ptr<WindowHandler> window, const std::string& script_path,
                       const std::string& log_path) -> std::unique_ptr<GameApp> {
        return std::make_unique<VeltrassaApp>(std::move(window), script_path, log_path);
    };
    return info;
}

}  // namespace veltrassa
