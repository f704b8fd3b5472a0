// Entry point of the engine showcase: its data is in showcase_data/ beside the executable.
#include "showcase/showcase_app.h"

int main(int argc, char** argv) {
    return RunProgramMain(argc, argv, showcase::ShowcaseProgramInfo());
}
