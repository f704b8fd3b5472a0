// What the renderer asks of the window it draws into: the SDL window, the game size, the
// desktop, focus, display-mode changes and window placement. The engine's window handler
// answers; WindowSystemGraphicsWindow answers from a bare win32::WindowSystem (tools, tests).
#pragma once

#include <string>

struct SDL_Window;

namespace win32 {
class WindowSystem;
}

class GraphicsWindow {
public:
    virtual ~GraphicsWindow() = default;

    virtual SDL_Window* GetSdlWindow() = 0;
    virtual unsigned GetGameWidth() const { return 1024; }
    virtual unsigned GetGameHeight() const { return 768; }
    // The desktop as the window handler stored it at start-up.
    virtual bool GetDesktopSize(unsigned& width, unsigned& height, unsigned& bpp) = 0;
    virtual bool IsWideScreenDesktop() = 0;
    virtual bool IsNativeWideScreen() = 0;
    virtual void SetNativeWideScreen(bool native) = 0;
    virtual bool HasFocus() = 0;
    virtual bool ChangeDisplayMode(unsigned width, unsigned height, unsigned bpp) = 0;
    virtual void RestoreDesktopMode() = 0;
    virtual void GetPrimaryScreenSize(unsigned& width, unsigned& height) = 0;
    // Full screen: the window covers the desktop without decorations (x, y unused). Windowed: a
    // decorated window whose client area is width x height with its top-left corner at (x, y).
    // `activate` brings it forward.
    virtual bool PlaceWindow(int x, int y, unsigned width, unsigned height, bool fullscreen,
                             bool activate) = 0;
    // Where the windowed window's client area is now; false while full screen or unknown.
    virtual bool GetWindowPosition(int& x, int& y) = 0;
    virtual void ShowWindow() = 0;
    virtual void MessageBox(const std::string& caption, const std::string& text) = 0;
};

// Over a window system: game size 1024 x 768; full screen covers the desktop at its own size.
class WindowSystemGraphicsWindow : public GraphicsWindow {
public:
    explicit WindowSystemGraphicsWindow(win32::WindowSystem* system) : system_(system) {}

    SDL_Window* GetSdlWindow() override;
    bool GetDesktopSize(unsigned& width, unsigned& height, unsigned& bpp) override;
    bool IsWideScreenDesktop() override;
    bool IsNativeWideScreen() override { return native_; }
    void SetNativeWideScreen(bool native) override { native_ = native; }
    bool HasFocus() override;
    bool ChangeDisplayMode(unsigned width, unsigned height, unsigned bpp) override;
    void RestoreDesktopMode() override {}
    void GetPrimaryScreenSize(unsigned& width, unsigned& height) override;
    bool PlaceWindow(int x, int y, unsigned width, unsigned height, bool fullscreen,
                     bool activate) override;
    bool GetWindowPosition(int& x, int& y) override;
    void ShowWindow() override;
    void MessageBox(const std::string& caption, const std::string& text) override;

private:
    win32::WindowSystem* system_;
    bool native_ = false;
};

// No window of its own: the device draws into the off-screen back buffer of a hidden window
// (tests, benchmarks, tools). A 1280 x 1024 x 32 desktop that always has focus.
class HeadlessGraphicsWindow : public GraphicsWindow {
public:
    SDL_Window* GetSdlWindow() override { return nullptr; }
    bool GetDesktopSize(unsigned& width, unsigned& height, unsigned& bpp) override {
        width = 1280;
        height = 1024;
        bpp = 32;
        return true;
    }
    bool IsWideScreenDesktop() override { return false; }
    bool IsNativeWideScreen() override { return false; }
    void SetNativeWideScreen(bool) override {}
    bool HasFocus() override { return true; }
    bool ChangeDisplayMode(unsigned, unsigned, unsigned) override { return true; }
    void RestoreDesktopMode() override {}
    void GetPrimaryScreenSize(unsigned& width, unsigned& height) override {
        width = 1280;
        height = 1024;
    }
    bool PlaceWindow(int, int, unsigned, unsigned, bool, bool) override { return true; }
    bool GetWindowPosition(int&, int&) override { return false; }
    void ShowWindow() override {}
    void MessageBox(const std::string&, const std::string&) override {}
};
