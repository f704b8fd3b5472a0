// Entry point of the game: data is found beside the executable.
#include "app/program.h"

int main(int argc, char** argv) { return RunProgramMain(argc, argv, veltrassa::GameProgramInfo()); }
