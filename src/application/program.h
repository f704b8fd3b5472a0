// A program's run on the engine: window handler, save folder, single-instance check, log,
// application, window, start-up, frame loop, save and shut-down. Each program (the game, the
// showcase) names its application and its product in a ProgramInfo; main() runs it whole through
// RunProgramMain, tests drive it frame by frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "application/game_application.h"
#include "platform/win32/win32_window.h"
#include "render/dx8_graphics.h"
#include "shell/window_handler_win32.h"

// The renderer on OpenGL that real window handlers make.
GraphicsFactory RealGraphics();
// The window handler on the real backends: the SDL window system and the renderer on OpenGL.
std::unique_ptr<WindowHandlerWin32> CreateWindowHandler();
// The same with a handler class of a program's own (WindowHandlerWin32's constructor).
template <class Handler>
std::unique_ptr<WindowHandlerWin32> CreateWindowHandlerOf() {
    return std::make_unique<Handler>(win32::CreateWindowSystem(), RealGraphics());
}

// What the command line asks of one run.
struct ProgramOptions {
    // Full screen or windowed for this run only; unset: the saved setting.
    std::optional<bool> fullscreen;
    // Quit through the normal quit path after this many presented frames; 0: no limit.
    int frames = 0;
    // Start without the splash pages.
    bool no_splash = false;
    // Quit after this many presented pictures, the splash and the loading screen included; 0:
    // no limit.
    int presents = 0;
    // The seed of the random generators; 0: the wall clock.
    unsigned seed = 0;
};

// What makes one program of the engine.
struct ProgramInfo {
    using AppFactory = std::function<std::unique_ptr<GameApp>(std::unique_ptr<WindowHandler> window,
                                                              const std::string& script_path,
                                                              const std::string& log_path)>;
    // Window title and the name of the single-instance lock.
    std::string product;
    // The executable's name in messages and --help.
    std::string executable;
    // The second line of --help.
    std::string description;
    // Sub-folder of the save folder for the log, the options and the saves ("": the folder).
    std::string save_subfolder;
    // Folder beside the executable that holds the data ("": beside it).
    std::string data_folder;
    unsigned width = 1024;
    unsigned height = 768;
    AppFactory make_app;
    // The program's window handler on the real backends (CreateWindowHandler when empty).
    std::function<std::unique_ptr<WindowHandlerWin32>()> make_window;
    // The state the program shows first.
    std::string first_state = "MainMenu";
};

// The factory of ProgramInfo::make_app for an application class with GameApp's constructor.
template <class App>
ProgramInfo::AppFactory MakeAppOf() {
    return [](std::unique_ptr<WindowHandler> window, const std::string& script_path,
              const std::string& log_path) -> std::unique_ptr<GameApp> {
        return std::make_unique<App>(std::move(window), script_path, log_path);
    };
}

class EngineProgram {
public:
    // Exit statuses: a normal quit (close button, Alt+F4, QuitGame(), SIGINT/SIGTERM) is a
    // success for the shell; a program that could not start is not.
    static constexpr int kExitNormal = 0;
    static constexpr int kExitFailed = -1;

    // Runs on the given window handler (on the real backends when null).
    explicit EngineProgram(ProgramInfo info, std::unique_ptr<WindowHandlerWin32> window = nullptr,
                           ProgramOptions options = ProgramOptions());
    virtual ~EngineProgram();
    EngineProgram(const EngineProgram&) = delete;
    EngineProgram& operator=(const EngineProgram&) = delete;

    // Everything up to the first frame. False when the program must stop; ExitStatus() then
    // gives its status and, after a failure, StartError() says why in one line (also logged).
    bool Start();
    // One frame; false once the program is quitting. With a frame limit, the frame that
    // presents the last allowed picture asks to quit, as QuitGame() does.
    bool Tick();
    // Saves, shuts down and deletes the application, then closes the log file.
    int Finish();
    int Run();

    GameApp* GetApp() const { return app_.get(); }
    int ExitStatus() const { return exit_status_; }
    const std::string& StartError() const { return start_error_; }

private:
    bool Fail(const std::string& why);

    ProgramInfo info_;
    std::unique_ptr<WindowHandlerWin32> window_;
    ProgramOptions options_;
    std::unique_ptr<GameApp> app_;
    int exit_status_ = 0;
    std::string start_error_;
};

// The whole of main(): the command line (--help, --version, errors with status 2), the log kept
// off stderr unless --verbose, the quit signals, the data folder as the working folder, then
// the run. The exit status.
int RunProgramMain(int argc, char** argv, const ProgramInfo& info);
