// The platform window interface of the engine: the single game window, its messages, focus,
// display modes, the save folder, the system language and cursor files. WindowHandlerWin32 is
// the implementation; one handler exists per run, owned by the application.
#pragma once

#include <functional>
#include <string>

#include "core/math_types.h"

class WindowHandler {
public:
    WindowHandler();
    virtual ~WindowHandler();
    WindowHandler(const WindowHandler&) = delete;
    WindowHandler& operator=(const WindowHandler&) = delete;

    // The handler of the run (null when none exists).
    static WindowHandler* GetInstance();

    virtual bool Create(const std::string& class_name, const std::string& title, int x, int y,
                        unsigned width, unsigned height) = 0;
    virtual bool InitGraphics() = 0;
    virtual bool RequestQuit() = 0;
    virtual bool PumpMessages(float dt) = 0;
    virtual bool RenderOverlay(void* target);
    virtual void ResetDevice() = 0;
    virtual bool OnFocusGained() = 0;
    virtual bool OnFocusLost() = 0;
    virtual bool Idle() = 0;
    virtual bool OnShutdown();
    virtual void GetFrameSize(unsigned& width, unsigned& height) = 0;
    virtual bool Minimize() = 0;
    virtual bool Show() = 0;
    virtual void ToFullscreen(unsigned width, unsigned height) = 0;
    virtual void ToWindowed(unsigned width, unsigned height) = 0;
    virtual std::string GetSystemLanguage() = 0;
    virtual std::string GetSaveFolder() = 0;
    virtual bool SetCursorFromFile(const std::string& file) = 0;
    virtual bool GetDesktopMode(unsigned& width, unsigned& height, unsigned& bpp);
    virtual bool GetDisplayMode(unsigned& width, unsigned& height, unsigned& bpp) = 0;
    virtual bool ChangeDisplayMode(unsigned width, unsigned height, unsigned bpp) = 0;
    virtual void RestoreDesktopMode() = 0;
    virtual bool DetectWideScreen() = 0;
    virtual unsigned GetGameWidth() const;
    virtual unsigned GetGameHeight() const;
    // A non-empty name adds a sub-folder to the save folder.
    virtual std::string GetSaveSubfolder();

    // Pointer position in client pixels; false when it cannot be told.
    virtual bool GetCursorClientPos(int& x, int& y) = 0;
    // Client pixels to game-view units (0..1 over the game area inside the letterbox bars).
    virtual math::Vec2 ToViewCoordinates(int x, int y) = 0;
    // Blocks the frame loop for `ms` milliseconds.
    virtual void Sleep(unsigned ms);
    // True while the left or the right Alt key is held (as the platform sees it now).
    virtual bool IsAltKeyDown();

    // What the layers above the shell do around a device reset (the UI lets go of its device
    // resources before it and restores them after a successful one).
    void SetResetHooks(std::function<void()> before, std::function<void()> after) {
        before_reset_ = std::move(before);
        after_reset_ = std::move(after);
    }

    bool IsInactive() const { return inactive_; }
    bool IsQuitRequested() const { return quit_requested_; }
    bool HasFocus() const { return has_focus_; }
    bool IsFullscreen() const { return fullscreen_; }
    void SetFullscreenFlag(bool on) { fullscreen_ = on; }
    bool IsWideScreenDesktop() const { return wide_screen_; }
    bool DesktopModeChanged() const { return desktop_mode_changed_; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetClassName() const { return class_name_; }

    unsigned GetWindowWidth() const { return window_width_; }
    unsigned GetWindowHeight() const { return window_height_; }
    void SetWindowSize(unsigned width, unsigned height);

    // Offsets of the game view inside a larger back buffer (0 when it fills it). Setting them
    // also sets the screen globals' offsets and the renderer's.
    unsigned GetLetterboxX() const { return letterbox_x_; }
    unsigned GetLetterboxY() const { return letterbox_y_; }
    void SetLetterbox(unsigned x, unsigned y);

    // Pointer as last seen by the messages.
    math::Vec2 GetPointerPosition() const { return math::Vec2(pointer_x_, pointer_y_); }
    bool IsPointerInside() const { return pointer_inside_; }

protected:
    std::string class_name_;
    std::string title_;
    unsigned window_width_ = 0;
    unsigned window_height_ = 0;
    unsigned game_width_ = 0;
    unsigned game_height_ = 0;
    unsigned desktop_width_ = 0;
    unsigned desktop_height_ = 0;
    unsigned desktop_bpp_ = 0;
    int client_x_ = 0;
    int client_y_ = 0;
    bool inactive_ = false;
    bool quit_requested_ = false;
    bool fullscreen_ = false;
    bool wide_screen_ = false;
    bool desktop_mode_changed_ = false;
    bool has_focus_ = false;
    float pointer_x_ = 0.0f;
    float pointer_y_ = 0.0f;
    int raw_pointer_x_ = 0;
    int raw_pointer_y_ = 0;
    bool pointer_inside_ = true;
    unsigned letterbox_x_ = 0;
    unsigned letterbox_y_ = 0;
    std::function<void()> before_reset_;
    std::function<void()> after_reset_;
};
