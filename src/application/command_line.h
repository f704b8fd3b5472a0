// The program's command line, in the usual GNU form: long options, "--name value" or
// "--name=value", "--" ends the options. Nothing else is accepted: the game takes no file names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltrassa {

struct CommandLine {
    bool help = false;
    bool version = false;
    // Full screen (true) or windowed (false) for this run only; unset: the saved setting.
    std::optional<bool> fullscreen;
    // Quit through the normal quit path after this many presented frames; 0: run until quit.
    int frames = 0;
    // The same for every presented picture, the splash and the loading screen included.
    int presents = 0;
    // Copy every log line to stderr as well.
    bool verbose = false;
    // Start without the splash pages.
    bool no_splash = false;
};

// Fills `out` from the arguments after the program name. False, with `error` saying what is
// wrong, for an unknown option, a missing or bad value or a stray argument.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// The usage text (--help prints it on stdout; errors print it on stderr). `what` is its
// second line, `folder` the save folder under $XDG_DATA_HOME.
std::string Usage(const std::string& program,
                  const std::string& what = "Start the game on the data beside the program.",
                  const std::string& folder = "Quellfar/");
// "<product> <version>".
std::string VersionText(const std::string& product = "Veltrassa");

}  // namespace veltrassa
