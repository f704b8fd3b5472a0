/*
 * Turns the arguments after the program name into a CommandLine in a single pass from left to
 * right, and builds the help and version texts. Parsing stops at the first bad argument with a
 * message in the error string; nothing is printed or acted on here, so the caller decides what
 * help, version or a failure leads to. Options may come in any order, and of two that set the same
 * field the later one wins.
 */
#include "application/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#ifndef VT_VERSION
// Used when the build defines no version: the version text then ends in "0".
#define VT_VERSION "0"
#endif

namespace veltrassa {

namespace {

// A whole decimal number in 1..INT_MAX.
bool ParseCount(const std::string& text, int& out) {
    // strtol would skip leading spaces and take a sign, so the first character must be a digit: "
    // 5" and "+5" fail here.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // errno catches numbers too big for long, which strtol clamps; the INT_MAX test is needed
    // where long is wider than int. The end pointer rejects trailing text such as "12x".
    if (errno != 0 || *end != '\0' || value < 1 || value > INT_MAX) return false;
    out = int(value);
    return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    // Clears results of an earlier call. After a failure, out still holds the options read before
    // the bad argument.
    out = CommandLine();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            if (i + 1 < args.size()) {
                error = "unexpected argument '" + args[i + 1] + "'";
                return false;
            }
            break;
        }
        std::string name = arg, value;
        bool has_value = false;
        const size_t eq = arg.find('=');
        // Only long options are split, at the first '=': "--frames=20" gives "--frames" and "20",
        // while "-h=1" stays whole and is refused as unrecognized.
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            has_value = true;
        }
        const bool takes_value = name == "--frames" || name == "--presents";
        if (has_value && !takes_value) {
            error = "option '" + name + "' doesn't allow an argument";
            return false;
        }
        if (name == "--help" || name == "-h") {
            out.help = true;
        } else if (name == "--version") {
            out.version = true;
        } else if (name == "--windowed") {
            out.fullscreen = false;
        } else if (name == "--fullscreen") {
            out.fullscreen = true;
        } else if (name == "--verbose") {
            out.verbose = true;
        } else if (name == "--no-splash") {
            out.no_splash = true;
        } else if (takes_value) {
            // Tests the flag, not the text: "--frames=" has an empty value and fails in ParseCount
            // instead of taking the next argument.
            if (!has_value) {
                if (i + 1 >= args.size()) {
                    error = "option '" + name + "' requires an argument";
                    return false;
                }
                // Moves the loop past the value. It is taken even if it looks like an option, so
                // "--frames --help" reports an invalid count.
                value = args[++i];
            }
            const bool frames = name == "--frames";
            if (!ParseCount(value, frames ? out.frames : out.presents)) {
                error = std::string(frames ? "invalid frame count '" : "invalid picture count '") +
                        value + "' (a whole number from 1)";
                return false;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unrecognized option '" + arg + "'";
            return false;
        } else {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
    }
    return true;
}

std::string Usage(const std::string& program, const std::string& what, const std::string& folder) {
    return "Usage: " + program + " [OPTION]...\n" + what +
           "\n"
           "\n"
           "  --fullscreen   play full screen this time (the saved setting is kept)\n"
           "  --windowed     play in a window this time (the saved setting is kept)\n"
           "  --frames N     quit after N frames were shown (as QuitGame() does)\n"
           "  --presents N   quit after N pictures were shown, counting the splash and the\n"
           "                 loading screen (to time the start-up)\n"
           "  --no-splash    start without the splash pages\n"
           "  --verbose      copy the log to standard error\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "The log and the saves are in $XDG_DATA_HOME/" +
           folder + " (~/.local/share/" + folder +
           ").\n"
           "To run without a display, set SDL_VIDEODRIVER=offscreen.\n";
}

std::string VersionText(const std::string& product) { return product + " " + VT_VERSION + "\n"; }

}  // namespace veltrassa
