#include "app/program.h"

namespace veltrassa {

ProgramInfo GameProgramInfo() {
    ProgramInfo info;
    info.product = kProductName;
    info.executable = "veltrassa";
    info.description = "Start the game on the data beside the program.";
    info.width = kGameWidth;
    info.height = kGameHeight;
    info.make_app = MakeAppOf<VeltrassaApp>();
    return info;
}

}  // namespace veltrassa
