// Harness for whole-program tests: the real program objects in-process on the fake window
// system, a temporary save folder (XDG_DATA_HOME) and data folder (the working folder), a fixed
// frame step on the frame timer's clock, and capture of the log and of message boxes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/program.h"
#include "platform/d3d8/fake.h"
#include "platform/win32/win32_fake_window.h"
#include "support/image_compare.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace ui {
class UIWidget;
}

namespace harness {

// The renderer on recording fake devices made by `direct3d` (by default a fake with no faults):
// the fake window has nothing to draw into.
GraphicsFactory FakeGraphics(Dx8Graphics::Direct3DFactory direct3d = nullptr);

// A window handler on the fake backends: the given fake window system (a new one when null)
// and FakeGraphics().
std::unique_ptr<WindowHandlerWin32> MakeFakeWindowHandler(
    std::unique_ptr<win32::FakeWindowSystem> system = nullptr);

using vt_test::TempFolder;

// The save file checksum computed here independently of the engine: h = 17, then
// h = h * 65599 ^ byte over the whole file with bytes 12..15 as zero.
uint32_t ExpectedChecksum(const std::string& file);
uint32_t ReadU32(const std::string& bytes, size_t offset);
float ReadF32(const std::string& bytes, size_t offset);
// Stores the checksum of the file's current bytes into bytes 12..15.
void FixChecksum(std::string& file);

// The renderer's back buffer as it stands (the last frame drawn); false without a device.
bool ReadBackBuffer(vt_test::Picture& out);

// Events for a real SDL window, queued as the platform queues them (false when SDL refused).
bool PushWindowEvent(SDL_Window* window, SDL_WindowEventID id);
bool PushKey(SDL_Window* window, SDL_Scancode scancode, SDL_Keycode sym, bool down);
// Text in events of at most 31 bytes each, as SDL delivers typed text.
bool PushText(SDL_Window* window, const std::string& utf8);
// A key pressed and released.
bool PressKey(SDL_Window* window, SDL_Scancode scancode, SDL_Keycode sym);
// The pointer moved to a pixel of the window's client area and, with a button (SDL_BUTTON_*),
// that button pressed and released there.
bool PushPointer(SDL_Window* window, int x, int y, Uint8 button = 0);
// The pointer moved to a pixel with the buttons of `held` (SDL_BUTTON_LMASK, ...) down.
bool PushMotion(SDL_Window* window, int x, int y, Uint32 held = 0);
// A button (SDL_BUTTON_*) pressed, or let go, at a pixel.
bool PushButton(SDL_Window* window, int x, int y, Uint8 button, bool down);
// The wheel turned by `dy` notches (up positive) where the pointer is.
bool PushWheel(SDL_Window* window, int dy);

// The renderer on the headless OpenGL device of `window`, started at 1024 x 768; null (with a
// test failure) when it cannot start. StopRenderer shuts it down and deletes it.
Dx8Graphics* StartOffscreenRenderer(GraphicsWindow* window);
void StopRenderer(Dx8Graphics*& graphics);

// LC_ALL set for the scope: the system language the window handler reads.
class ScopedLocale : vt_test::ScopedEnv {
public:
    explicit ScopedLocale(const char* value) : ScopedEnv("LC_ALL", value) {}
};

// Environment of a test: save and data folders, the working folder, the fixed clock, the log
// outputs, and the program the runs start (the game unless told). Restores everything when it
// ends.
class ShellEnvironment {
public:
    explicit ShellEnvironment(ProgramInfo program = veltrassa::GameProgramInfo());
    ~ShellEnvironment();
    ShellEnvironment(const ShellEnvironment&) = delete;
    ShellEnvironment& operator=(const ShellEnvironment&) = delete;

    // <data home>/Quellfar/ (and the program's sub-folder) with a trailing slash.
    std::string SaveFolder() const;
    std::string SavePath(const std::string& save_name = "quellfar") const;
    std::string LogPath() const { return SaveFolder() + "oxr.log"; }
    // The working folder: loose data files (config.ini, cursors/) go here.
    const std::string& DataFolder() const { return data_.Path(); }
    // Puts what the build writes for the program into the data folder: the packed data, the
    // language files, config.ini and the video clips.
    void CopyBuiltData() const;
    // The folder the build writes the program's data to (no trailing slash).
    std::string BuiltDataFolder() const;
    const ProgramInfo& Program() const { return program_; }
    const std::string& DataHome() const { return home_.Path(); }

    // Messages seen by the log's output callback since the last Clear.
    const std::vector<std::string>& LogLines() const;
    bool LogHas(const std::string& text) const;
    void ClearLog();

    // Fixed frame step of the frame timer's clock, advanced by Advance.
    static constexpr double kStep = 1.0 / 60.0;
    void Advance(double seconds = kStep) { now_ += seconds; }
    double Now() const { return now_; }

private:
    ProgramInfo program_;
    TempFolder home_{"home"};
    TempFolder data_{"data"};
    vt_test::ScopedEnv xdg_{"XDG_DATA_HOME", home_.Path()};
    // The log goes to its file and to the capture.
    vt_test::LogCapture log_{vt_test::LogCapture::Form::Whole, Log::OUT_FILE};
    vt_test::WorkingFolder cwd_{data_.Path()};
    double now_ = 1000.0;
};

// Options of a program run without the splash pages (runs that are not about the start-up).
// The random generators' seed of every run the harness starts (the program's own is the wall
// clock): what start-up draws (a flag's first gust) is the same in every run.
constexpr unsigned kRunSeed = 20261216u;
inline veltrassa::ProgramOptions Seeded() {
    veltrassa::ProgramOptions options;
    options.seed = kRunSeed;
    return options;
}

inline veltrassa::ProgramOptions NoSplash() {
    veltrassa::ProgramOptions options = Seeded();
    options.no_splash = true;
    return options;
}

// One run of the program on its real window (SDL; OpenGL through the offscreen driver in the
// tests), with the waits of the frame loop skipped.
class WindowRun {
public:
    explicit WindowRun(ShellEnvironment& env);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Starts the program, gives its window the focus and runs one frame with a step. False when
    // it did not start.
    bool Start();
    // One frame, the clock left where it is.
    bool Tick();
    // Advances the clock one step, then one frame.
    bool Frame();
    // F11 and a frame (false when the console did not open), then the line, Return and F11
    // again: the next frame runs the line and closes the console.
    bool TypeOnConsole(const std::string& line);
    // Save, shut-down and deletion; the exit status.
    int Finish();

    SDL_Window* Sdl() const;
    WindowHandlerWin32& Handler() { return *handler_; }
    EngineProgram& GetProgram() { return *program_; }
    GameApp* App() { return program_->GetApp(); }

private:
    ShellEnvironment& env_;
    WindowHandlerWin32* handler_ = nullptr;
    std::unique_ptr<EngineProgram> program_;
    bool finished_ = false;
};

// One run of the program on the fake window system.
class GameRun {
public:
    explicit GameRun(ShellEnvironment& env);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Starts the program and then gives its window the focus (with SetFocusDuringStart, the
    // window has it from its first message on, and the loading screen draws). Each splash page
    // is skipped by a key as soon as it shows (no time passes), unless SetSkipSplash(false).
    // False when the program did not start.
    bool Start(bool focus = true);
    void SetSkipSplash(bool on) { skip_splash_ = on; }
    void SetFocusDuringStart(bool on) { focus_during_start_ = on; }
    // Called on every sleep of the window's idle step during the start (the splash, the
    // loading screen), after the skipping key: a test that plays the splash moves the clock.
    void SetStartHook(std::function<void()> hook) { start_hook_ = std::move(hook); }
    // Advances the clock one step and runs one frame; the frame's result.
    bool Frame();
    // Runs frames until one returns false or `max` frames ran; the number run.
    int RunUntilQuit(int max = 100);
    // Runs frames until `done()` holds (asked before each frame) or `max` frames ran; false when
    // a frame failed or it never held.
    template <class F>
    bool FramesUntil(F done, int max = 600) {
        for (int i = 0; i < max && !done(); ++i)
            if (!Frame()) return false;
        return done();
    }
    // Save, shut-down and deletion; the exit status.
    int Finish();

    win32::FakeWindowSystem& Window() { return *fake_; }
    WindowHandlerWin32& Handler() { return *handler_; }
    // The program's application.
    GameApp* App() { return program_->GetApp(); }
    EngineProgram& GetProgram() { return *program_; }
    const std::vector<unsigned>& Sleeps() const { return sleeps_; }

    // The window pixel that shows a point of the game view (screen units): inside the
    // letterbox bars, and on the desktop when full screen stretches the back buffer over it.
    void ToWindow(float x, float y, int& wx, int& wy);

    // F11 and a frame (false when the console did not open), the line typed in pieces as SDL
    // delivers text, Return and F11, and a frame that runs the line and closes the console.
    bool TypeOnConsole(const std::string& line);

    // Events as the platform delivers them.
    void Focus(bool gained);
    void Close();
    void MoveMouse(int x, int y);
    void Click(Uint8 button, int x, int y);
    // The pointer moves to a point of the game view (screen units) and the left button clicks
    // there.
    void ClickAt(const math::Vec2& point);
    void Key(SDL_Scancode key, bool down);
    void Type(const std::string& utf8);
    // A point of the game view (0..1) in client pixels: the view sits between the letterbox
    // bars of the back buffer, which covers the client area.
    void ViewToClient(float x, float y, int& cx, int& cy);
    // The pointer moved onto the middle of a widget and a left click there, then one frame;
    // false when there is no widget or the frame ended the program.
    bool ClickWidget(const ui::UIWidget* widget);
    // The widget of that name in the named panel (names are compared ignoring case, and a
    // button may share its name with another panel); null when either is missing.
    static ui::UIWidget* FindWidget(const std::string& panel, const std::string& widget);

private:
    ShellEnvironment& env_;
    win32::FakeWindowSystem* fake_ = nullptr;
    WindowHandlerWin32* handler_ = nullptr;
    std::unique_ptr<EngineProgram> program_;
    std::vector<unsigned> sleeps_;
    bool finished_ = false;
    bool started_ = false;
    bool starting_ = false;
    bool skip_splash_ = true;
    bool focus_during_start_ = false;
    std::function<void()> start_hook_;
};

}  // namespace harness
