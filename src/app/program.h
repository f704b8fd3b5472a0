// The program's run: window handler, save folder, single-instance check, log, application,
// window, start-up, frame loop, save and shut-down. main() runs it whole; tests drive it frame
// by frame.
#pragma once

#include <memory>
#include <string>

#include "app/veltrassa_app.h"
#include "core/game_rms.h"
#include "core/log.h"
#include "core/shell/window_handler_win32.h"
#include "platform/win32/win32_window.h"
#include "render/dx8_graphics.h"

namespace veltrassa {

// The window handler on the real backends: the SDL window system and the renderer on OpenGL.
inline std::unique_ptr<WindowHandlerWin32> CreateWindowHandler() {
    return std::make_unique<WindowHandlerWin32>(
        win32::CreateWindowSystem(),
        Dx8Graphics::Factory([] { return d3d8::Direct3DCreate8(d3d8::kSdkVersion); }));
}

class Program {
public:
    // Exit statuses.
    static constexpr int kExitNormal = 1;
    static constexpr int kExitFailed = -1;

    // Runs on the given window handler (on the real backends when null).
    explicit Program(std::unique_ptr<WindowHandlerWin32> window = nullptr)
        : window_(window ? std::move(window) : CreateWindowHandler()) {}
    ~Program() {
        if (app_) Finish();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Everything up to the first frame. False when the program must stop; ExitStatus() then
    // gives its status.
    bool Start() {
        WindowHandlerWin32* window = window_.get();
        const std::string save_folder = window->GetSaveFolder();
        // Before the log is opened: a second copy must not truncate the first copy's log.
        if (!window->AcquireSingleInstance(kProductName)) {
            window_.reset();
            exit_status_ = kExitFailed;
            return false;
        }
        app_ = std::make_unique<VeltrassaApp>(std::move(window_), save_folder + "oxr.lua",
                                              save_folder + "oxr.log");
        if (!window->Create(kProductName, kProductName, 0, 0, kGameWidth, kGameHeight)) {
            app_.reset();
            exit_status_ = kExitFailed;
            return false;
        }
        if (!app_->Init()) {
            exit_status_ = app_->IsQuitting() ? kExitNormal : kExitFailed;
            app_->Shutdown();
            app_.reset();
            return false;
        }
        return true;
    }

    // One frame; false once the program is quitting.
    bool Tick() { return app_ && app_->Tick(); }

    // Saves, shuts down and deletes the application.
    int Finish() {
        if (!app_) return exit_status_;
        if (GameRMS* rms = app_->GetRMS()) rms->Save();
        app_->Shutdown();
        app_.reset();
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

private:
    std::unique_ptr<WindowHandlerWin32> window_;
    std::unique_ptr<VeltrassaApp> app_;
    int exit_status_ = 0;
};

}  // namespace veltrassa
