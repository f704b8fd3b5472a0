/*
 * Gets a file path from the user in one of two ways. The desktop route looks for a dialog program
 * on PATH, builds its argument list, runs it while blocking until it exits, and turns its captured
 * output into a path. The in-game route collects typed characters in a message loop and joins them
 * to the request's folder. Both report "no path" as an empty string, and the desktop route's shown
 * flag separates a dialog that ran from one that never started.
 */
#include "application/file_dialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/input_manager.h"
#include "core/log.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_messages.h"
#include "render/text/font_manager.h"
#include "shell/window_handler.h"

// POSIX leaves the declaration of this variable to the program; the spawned dialog gets the game's
// environment through it.
extern char** environ;

namespace filedialog {

namespace fs = std::filesystem;

// Entries are tried in PATH order and the first match wins. A name containing a slash is refused,
// so the result always lies directly in a listed folder.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string::npos) return std::string();
    const std::string dirs(path);
    size_t start = 0;
    // For "/usr/bin:/bin" (13 characters) start goes 0, 9, 14, and 14 ends the loop. Moving start
    // before the empty-entry check matters: otherwise the continue would repeat the same entry
    // forever.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;  // the current folder is never searched
        const std::string candidate = dir + "/" + name;
        struct stat st {};
        // Folders usually carry the execute bit too, so access alone would accept a folder with
        // the program's name.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

Tool FindDesktopDialog(std::string& program) {
    program = FindProgram("zenity");
    if (!program.empty()) return Tool::kZenity;
    program = FindProgram("kdialog");
    if (!program.empty()) return Tool::kKDialog;
    return Tool::kNone;
}

namespace {

// The dialog starts in the asked folder (made absolute: the dialog's own folder may differ).
std::string StartFolder(const Request& request) {
    // The error_code overload keeps a failing lookup of the current folder from throwing; the
    // folder is then used as given.
    std::error_code ec;
    fs::path folder = fs::absolute(request.folder.empty() ? "." : request.folder, ec);
    if (ec) folder = request.folder;
    std::string text = folder.lexically_normal().string();
    // The trailing slash makes the dialog open this folder instead of preselecting it as an entry
    // in its parent.
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

}  // namespace

std::vector<std::string> DialogArguments(Tool tool, const std::string& program,
                                         const Request& request) {
    // Each element reaches the program as one argument, so spaces or quotes in a title or folder
    // need no escaping. With Tool::kNone the list holds the program alone.
    std::vector<std::string> argv{program};
    if (tool == Tool::kZenity) {
        argv.push_back("--file-selection");
        if (request.save) {
            argv.push_back("--save");
            argv.push_back("--confirm-overwrite");
        }
        argv.push_back("--title=" + request.title);
        argv.push_back("--filename=" + StartFolder(request));
        argv.push_back("--file-filter=All Files (*.*) | *");
    } else if (tool == Tool::kKDialog) {
        argv.push_back("--title");
        argv.push_back(request.title);
        argv.push_back(request.save ? "--getsavefilename" : "--getopenfilename");
        argv.push_back(StartFolder(request));
        argv.push_back("All Files (*)");
    }
    return argv;
}

std::string ParseAnswer(const std::string& output) {
    std::string path = output;
    // At most one line break is removed, "\n" before "\r" so that "\r\n" goes as well. Other
    // trailing white space stays, since it may belong to the file name.
    if (!path.empty() && path.back() == '\n') path.pop_back();
    if (!path.empty() && path.back() == '\r') path.pop_back();
    return path;
}

std::string WithDefaultExtension(const std::string& path, const Request& request) {
    if (path.empty() || request.extension.empty()) return path;
    // Only the part after the last slash is tested for a dot: with extension "lua", "/a.b/level"
    // becomes "/a.b/level.lua", while "/a/level.txt" is left alone.
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('.') != std::string::npos) return path;
    return path + "." + request.extension;
}

bool RunProgram(const std::vector<std::string>& argv, std::string& output, int& status) {
    output.clear();
    status = -1;
    if (argv.empty()) return false;
    int pipe_fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the dup2 action below gives it a copy
    // of the write end as standard output, which does stay open.
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    std::vector<char*> args;
    // The pointers refer to the strings inside argv, which must stay unchanged until the spawn
    // call returns. The array itself has to end with a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // This variant does not search PATH, so argv[0] must already be a path. It returns an error
    // number directly instead of setting errno.
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or read would never see end of file
    // and the loop would hang after the dialog exits.
    close(pipe_fds[1]);
    if (spawned != 0) {
        close(pipe_fds[0]);
        return false;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, size_t(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(pipe_fds[0]);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0) {
        // The program did run, so this is still true; status keeps its -1 and the caller treats
        // that as a failed dialog.
        if (errno != EINTR) return true;
    }
    status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return true;
}

std::string RunDesktopDialog(const Request& request, bool& shown) {
    shown = false;
    std::string program;
    const Tool tool = FindDesktopDialog(program);
    if (tool == Tool::kNone) return std::string();
    std::string output;
    int status = -1;
    if (!RunProgram(DialogArguments(tool, program, request), output, status)) {
        VT_LOG(MSG_WARNING, "Could not start the file dialog " << program);
        return std::string();
    }
    // Set before the exit code is looked at, so a cancelled or failed dialog still counts as
    // shown.
    shown = true;
    // Exit code 1 is the cancel button; anything else but 0 is a failed dialog.
    if (status != 0) {
        if (status != 1)
            VT_LOG(MSG_WARNING, "The file dialog " << program << " failed (" << status << ")");
        return std::string();
    }
    const std::string path = ParseAnswer(output);
    return request.save ? WithDefaultExtension(path, request) : path;
}

// With folder "maps" and extension "lua", typing "a/b" gives "maps/ab.lua". Separators go first,
// so "../" shrinks to ".." and is then refused.
std::string PromptPath(const Request& request, const std::string& typed) {
    std::string name;
    for (char c : typed)
        if (c != '/' && c != '\\') name += c;
    if (name.empty() || name == "." || name == "..") return std::string();
    const std::string folder = request.folder.empty() ? "." : request.folder;
    return WithDefaultExtension(folder + "/" + name, request);
}

namespace {

// Handles codes up to 0xFFFF in one to three bytes: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82
// AC. The caller masks to 16 bits and filters out surrogates.
void AppendUtf8(std::string& text, unsigned code) {
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        text += char(0xC0 | (code >> 6));
        text += char(0x80 | (code & 0x3F));
    } else {
        text += char(0xE0 | (code >> 12));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
}

// Pops UTF-8 continuation bytes (10xxxxxx) until a lead or ASCII byte has gone too, so one
// Backspace removes both bytes of C3 A9.
void DropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

void DrawPrompt(const Request& request, const std::string& typed) {
    FontManager& fonts = FontManager::GetInstance();
    fonts.Print(math::Vec2(0.3f, 0.40f), "%s", request.title.c_str());
    fonts.Print(math::Vec2(0.3f, 0.44f), "Folder: %s", request.folder.c_str());
    // Typed text is passed as an argument, never as the format, so a percent sign in a name is
    // harmless.
    fonts.Print(math::Vec2(0.3f, 0.48f), "File name: %s_", typed.c_str());
    fonts.Print(math::Vec2(0.3f, 0.52f), "%s", "Enter: OK    Esc: Cancel");
    if (gameflow::GameState* state = gameflow::GameFlowManager::GetInstance()->GetCurrentState())
        state->Render();
}

}  // namespace

std::string PromptFileName(const Request& request) {
    WindowHandler* window = WindowHandler::GetInstance();
    if (!window) return std::string();
    VT_LOG(MSG_COMMENT, "File name prompt: " << request.title);
    std::string typed;
    for (;;) {
        win32::Message message;
        while (window->TakeMessage(message)) {
            if (message.id == win32::msg::KeyDown) {
                const int key = int(message.wparam);
                if (key == win32::vk::Escape) return std::string();
                if (key == win32::vk::Back) DropLastCharacter(typed);
                if (key == win32::vk::Return) {
                    const std::string path = PromptPath(request, typed);
                    // An unusable name leaves the prompt open with its text intact.
                    if (path.empty()) continue;
                    if (request.save) {
                        std::error_code ec;
                        fs::create_directories(request.folder, ec);
                    }
                    return path;
                }
            } else if (message.id == win32::msg::KeyUp || message.id == win32::msg::SysKeyUp) {
                // The key that opened the prompt is released while it shows.
                input::KeyboardManager::GetInstance().HandleKeyUp(int(message.wparam));
            } else if (message.id == win32::msg::Char) {
                const unsigned code = unsigned(message.wparam) & 0xFFFF;
                // Enter, Backspace and Escape also arrive as characters below 0x20; they are
                // dropped here because the KeyDown branch has handled them.
                if (code >= 0x20 && code != 0x7F && (code < 0xD800 || code > 0xDFFF))
                    AppendUtf8(typed, code);
            } else {
                window->DefaultMessage(message);
            }
            if (window->IsQuitRequested()) return std::string();
        }
        // Checked again for a quit requested while the queue was empty, before another picture is
        // drawn.
        if (window->IsQuitRequested()) return std::string();
        DrawPrompt(request, typed);
        window->Idle();
    }
}

}  // namespace filedialog
