// The file dialogs of the in-game editors on Linux: the desktop's own dialog program (zenity,
// else kdialog), started without a shell with its arguments as a list, or, where neither is
// installed, a modal in-game prompt for a file name in the asked folder.
#pragma once

#include <string>
#include <vector>

namespace filedialog {

// What a dialog is asked (defaults already filled in).
struct Request {
    bool save = false;
    std::string extension;
    std::string title;
    std::string folder;
};

enum class Tool { kNone, kZenity, kKDialog };

// The full path of an executable file `name` on PATH; "" when there is none.
std::string FindProgram(const std::string& name);
// The installed desktop dialog (zenity first) and its path.
Tool FindDesktopDialog(std::string& program);

// The argument list of the dialog program (argv[0] is `program`).
std::vector<std::string> DialogArguments(Tool tool, const std::string& program,
                                         const Request& request);
// The chosen path out of the program's output: the text up to its final line break.
std::string ParseAnswer(const std::string& output);
// The dialog's answer names a file: a cancelled dialog gives "", and the editors take no path
// of three characters or fewer.
inline bool IsChosenPath(const std::string& path) { return path.size() > 3; }
// Adds ".extension" to a chosen save path whose file name has no extension.
std::string WithDefaultExtension(const std::string& path, const Request& request);

// Runs argv[0] with its arguments (no shell), standard input from /dev/null, standard output
// captured; false when it could not be started. `status` is the exit code (-1 when killed).
bool RunProgram(const std::vector<std::string>& argv, std::string& output, int& status);

// The desktop dialog's answer: "" when cancelled. `shown` is false when no dialog program is
// installed or it could not be started.
std::string RunDesktopDialog(const Request& request, bool& shown);

// The in-game prompt: the player types a file name in the request's folder (Enter accepts,
// Escape cancels). Runs its own loop over the window's messages until then, drawing the
// current screen with the prompt over it. "" when cancelled or the window closes.
std::string PromptFileName(const Request& request);

// The path the prompt gives for a typed name: folder + "/" + name (path separators dropped),
// with the default extension when the name has none; "" for an empty name.
std::string PromptPath(const Request& request, const std::string& typed);

}  // namespace filedialog
