// The program's run: window handler, save folder, single-instance check, log, application,
// window, start-up, frame loop, save and shut-down. main() runs it whole; tests drive it frame
// by frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/game_rms.h"
#include "core/log.h"
#include "game/veltrassa_app.h"
#include "platform/win32/win32_window.h"
#include "render/dx8_graphics.h"
#include "shell/window_handler_win32.h"

namespace veltrassa {

// The window handler on the real backends: the SDL window system and the renderer on OpenGL.
inline std::unique_ptr<WindowHandlerWin32> CreateWindowHandler() {
    return std::make_unique<WindowHandlerWin32>(
        win32::CreateWindowSystem(),
        Dx8Graphics::Factory([] { return d3d8::Direct3DCreate8(d3d8::kSdkVersion); }));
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
};

class Program {
public:
    // Exit statuses: a normal quit (close button, Alt+F4, QuitGame(), SIGINT/SIGTERM) is a
    // success for the shell; a program that could not start is not.
    static constexpr int kExitNormal = 0;
    static constexpr int kExitFailed = -1;

    // Runs on the given window handler (on the real backends when null).
    explicit Program(std::unique_ptr<WindowHandlerWin32> window = nullptr,
                     ProgramOptions options = ProgramOptions())
        : window_(window ? std::move(window) : CreateWindowHandler()), options_(options) {}
    ~Program() {
        if (app_) Finish();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Everything up to the first frame. False when the program must stop; ExitStatus() then
    // gives its status and, after a failure, StartError() says why in one line (also logged).
    bool Start() {
        WindowHandlerWin32* window = window_.get();
        const std::string save_folder = window->GetSaveFolder();
        // Before the log is opened: a second copy must not truncate the first copy's log.
        if (!window->AcquireSingleInstance(kProductName)) {
            window_.reset();
            return Fail("another copy of the game is already running");
        }
        app_ = std::make_unique<VeltrassaApp>(std::move(window_), save_folder + "oxr.lua",
                                              save_folder + "oxr.log");
        app_->SetDisplayModeOverride(options_.fullscreen);
        app_->SetSplashEnabled(!options_.no_splash);
        app_->SetPresentLimit(options_.presents);
        if (!window->Create(kProductName, kProductName, 0, 0, kGameWidth, kGameHeight)) {
            const std::string why = window->GetWindowSystem()->LastError();
            app_.reset();
            return Fail(why.empty() ? "cannot create the game window" : why);
        }
        if (!app_->Init()) {
            const bool quitting = app_->IsQuitting();
            const std::string why = app_->GetStartError();
            app_->Shutdown();
            app_.reset();
            if (quitting) {
                exit_status_ = kExitNormal;
                return false;
            }
            return Fail(why.empty() ? "start-up failed" : why);
        }
        return true;
    }

    // One frame; false once the program is quitting. With a frame limit, the frame that
    // presents the last allowed picture asks to quit, as QuitGame() does.
    bool Tick() {
        if (!app_) return false;
        const bool running = app_->Tick();
        if (running && options_.frames > 0 && app_->GetPresentedFrames() >= options_.frames &&
            !app_->IsQuitting())
            app_->Quit();
        return running;
    }

    // Saves, shuts down and deletes the application, then closes the log file.
    int Finish() {
        if (!app_) return exit_status_;
        if (GameRMS* rms = app_->GetRMS()) rms->Save();
        app_->Shutdown();
        app_.reset();
        Log::GetInstance().Close();
        exit_status_ = kExitNormal;
        return exit_status_;
    }

    int Run() {
        if (!Start()) return exit_status_;
        while (Tick()) {
        }
        return Finish();
    }

    VeltrassaApp* GetApp() const { return app_.get(); }
    int ExitStatus() const { return exit_status_; }
    const std::string& StartError() const { return start_error_; }

private:
    bool Fail(const std::string& why) {
        start_error_ = why;
        exit_status_ = kExitFailed;
        VT_LOG(MSG_FATAL, "Unable to start: " << why);
        return false;
    }

    std::unique_ptr<WindowHandlerWin32> window_;
    ProgramOptions options_;
    std::unique_ptr<VeltrassaApp> app_;
    int exit_status_ = 0;
    std::string start_error_;
};

}  // namespace veltrassa
