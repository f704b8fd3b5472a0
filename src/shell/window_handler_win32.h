// The window handler over the win32 layer: creates the single game window, refuses a second
// running copy (a lock in the save folder), pumps and interprets window messages (mouse and
// keyboard go to the input managers), tracks focus, switches between full screen and windowed,
// finds the save folder, maps the system language to a language name and loads cursor files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/named_set.h"
#include "platform/win32/win32_instance.h"
#include "platform/win32/win32_messages.h"
#include "platform/win32/win32_window.h"
#include "render/graphics.h"
#include "shell/window_handler.h"

class GraphicsWindow;

class WindowHandlerWin32 : public WindowHandler {
public:
    struct CursorData {
        std::uint32_t cursor = 0;
        std::string name;
    };
    using SleepFunction = std::function<void(unsigned ms)>;

    // Runs on the given window system; InitGraphics makes the renderer with `graphics` (the
    // program's entry and the test harness choose both).
    WindowHandlerWin32(std::unique_ptr<win32::WindowSystem> system, GraphicsFactory graphics);
    ~WindowHandlerWin32() override;

    bool Create(const std::string& class_name, const std::string& title, int x, int y,
                unsigned width, unsigned height) override;
    bool InitGraphics() override;
    bool RequestQuit() override;
    bool PumpMessages(float dt) override;
    bool TakeMessage(win32::Message& out) override;
    void DefaultMessage(const win32::Message& message) override;
    void ResetDevice() override;
    bool OnFocusGained() override;
    bool OnFocusLost() override;
    bool Idle() override;
    void GetFrameSize(unsigned& width, unsigned& height) override;
    bool Minimize() override;
    bool Show() override;
    void ToFullscreen(unsigned width, unsigned height) override;
    void ToWindowed(unsigned width, unsigned height) override;
    std::string GetSystemLanguage() override;
    std::string GetSaveFolder() override;
    bool SetCursorFromFile(const std::string& file) override;
    bool SetSystemCursor(int id) override;
    bool GetDisplayMode(unsigned& width, unsigned& height, unsigned& bpp) override;
    bool ChangeDisplayMode(unsigned width, unsigned height, unsigned bpp) override;
    void RestoreDesktopMode() override;
    bool DetectWideScreen() override;
    bool GetCursorClientPos(int& x, int& y) override;
    math::Vec2 ToViewCoordinates(int x, int y) override;
    void Sleep(unsigned ms) override;
    bool IsAltKeyDown() override;
    virtual bool OnFileDropped(const std::string& path);
    // The window's icons, asked for once by Create; a game's handler gives its own. By default
    // the stock application icon and the system logo.
    virtual win32::IconHandle GetIcon();
    virtual win32::IconHandle GetSmallIcon();

    // Full screen: the back buffer for a client area of client_width x client_height, the
    // game size grown along one axis to the client's shape, so that the game's picture fits
    // between bars and is scaled evenly, never cropped.
    static void FitBackBuffer(unsigned client_width, unsigned client_height, unsigned game_width,
                              unsigned game_height, unsigned& width, unsigned& height);
    // In full screen, fits the back buffer and the letterbox to the client area the window
    // really got (a window manager may give another size than the desktop's), resetting the
    // device when they change. Nothing happens windowed.
    void FitBackBufferToWindow();

    // The single-instance check: takes the lock named after `class_name` in the save folder.
    // False, after logging, when another running copy holds it. Create makes the same check
    // when it has not been made yet.
    bool AcquireSingleInstance(const std::string& class_name);
    bool HoldsInstanceLock() const { return lock_.IsHeld(); }

    // Interprets one window message; returns the message's result.
    std::intptr_t HandleMessage(const win32::Message& message);

    win32::WindowSystem* GetWindowSystem() const { return system_.get(); }
    // Replaces the sleep of Idle and Sleep (tests).
    void SetSleepFunction(SleepFunction sleep) { sleep_ = std::move(sleep); }
    // Replaces the factory InitGraphics makes the renderer with.
    void SetGraphicsFactory(GraphicsFactory factory) { graphics_factory_ = std::move(factory); }
    // The renderer's view of this window (made by InitGraphics; null before).
    GraphicsWindow* GetGraphicsWindow() const;

private:
    class RendererWindow;

    audio::Audio* SoundBackEnd() const;
    void HandleMouseMove(const win32::Message& message);
    void HandleLeaveMessage();
    void UpdateClientRect();
    void ShowLastWindowsError();

    std::unique_ptr<win32::WindowSystem> system_;
    win32::InstanceLock lock_;
    std::string save_folder_;
    bool save_folder_found_ = false;
    num::OwningNamedSet<CursorData> cursor_cache_{true};
    bool tracking_ = false;
    bool forwarding_ = true;  // the window procedure hands messages to HandleMessage
    int client_width_ = 0;
    int client_height_ = 0;
    SleepFunction sleep_;
    GraphicsFactory graphics_factory_;
    std::unique_ptr<RendererWindow> renderer_window_;
};
