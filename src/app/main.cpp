// Entry point of the game: data is found beside the executable.
#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "core/log.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_signals.h"

namespace {

const char* const kProgramName = "veltrassa";

void EnterExecutableFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return;
    std::string path(buffer, size_t(n));
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && ::chdir(path.substr(0, slash + 1).c_str()) != 0) return;
}

// The log's debugger output is stderr here; a player's terminal gets it only when asked.
void KeepLogOffStderr() {
    Log& log = Log::GetInstance();
    for (int level = 0; level < Log::kLevelCount; ++level)
        log.SetOutputMask(level, log.GetOutputMask(level) & ~unsigned(Log::OUT_DEBUGGER));
}

}  // namespace

int main(int argc, char** argv) {
#ifdef M_MMAP_THRESHOLD
    // Large buffers (decoded pictures, file bytes, texture copies) are mapped and given back
    // when freed, rather than left behind as holes in the heap by a threshold that grows.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    veltrassa::CommandLine options;
    std::string error;
    if (!veltrassa::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options,
                                     error)) {
        std::fprintf(stderr, "%s: %s\n%s", kProgramName, error.c_str(),
                     veltrassa::Usage(kProgramName).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(veltrassa::Usage(kProgramName).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(veltrassa::VersionText().c_str(), stdout);
        return 0;
    }
    if (!options.verbose) KeepLogOffStderr();
    // Without a display a message box cannot be shown: its text goes to the log.
    win32::SetMessageBoxLogger([](const std::string& title, const std::string& text) {
        VT_LOG(MSG_ERROR, "Message box " << title << " : " << text);
    });
    win32::InstallQuitSignalHandlers();
    EnterExecutableFolder();

    veltrassa::ProgramOptions run;
    run.fullscreen = options.fullscreen;
    run.frames = options.frames;
    run.no_splash = options.no_splash;
    run.presents = options.presents;
    veltrassa::Program program(nullptr, run);
    const int status = program.Run();
    if (!program.StartError().empty())
        std::fprintf(stderr, "%s: %s\n", kProgramName, program.StartError().c_str());
    return status;
}
