// The platform window interface of the engine: the single game window, its messages, focus,
// display modes, the save folder, the system language and cursor files. WindowHandlerWin32 is
// the implementation; one handler exists per run, owned by the application.
#pragma once

#include <string>

#include "core/input_manager.h"
#include "core/math_types.h"
#include "platform/win32/win32_messages.h"

namespace audio {
class Audio;
}

// What the window handler asks of the application above it. The application installs itself
// (WindowHandler::SetApplication) for as long as it owns the handler.
class WindowApplication {
public:
    virtual ~WindowApplication() = default;
    // The sound back end to pause and resume with the focus (null while there is none).
    virtual audio::Audio* GetSoundBackEnd() const = 0;
    virtual std::string GetDefaultLanguage() = 0;
    virtual std::string GetLanguageFilePath(const std::string& language) = 0;
    // Around a device reset: the layers above the shell let go of their device resources
    // before it and restore them after a successful one.
    virtual void OnDeviceLost() {}
    virtual void OnDeviceRestored() {}
    // The window gained or lost the focus (the game's current state hears of it).
    virtual void OnWindowFocusGained() {}
    virtual void OnWindowFocusLost() {}
    // The frame timer's total time when the window gained the focus: the game pauses for a
    // moment after it.
    virtual void SetFocusTime(double /*seconds*/) {}
    // A player asked to close the window: the application may ask whether to quit. False when
    // no question could be asked; the window then quits at once.
    virtual bool AskToQuit() { return false; }
};

class WindowHandler : public input::InputWindow {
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
    // One message out of the queue, handed to nobody (the window's own notifications still
    // reach the handler); false when the queue is empty. The boot splash looks at the input
    // this way while no input manager listens yet.
    virtual bool TakeMessage(win32::Message& out) = 0;
    // The platform's default handling of a message (Alt+F4 becomes a close request).
    virtual void DefaultMessage(const win32::Message& message) = 0;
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
    // A stock cursor by its platform number (win32::SystemCursorId); false when the window
    // system has none.
    virtual bool SetSystemCursor(int /*id*/) { return false; }
    virtual bool GetDesktopMode(unsigned& width, unsigned& height, unsigned& bpp);
    virtual bool GetDisplayMode(unsigned& width, unsigned& height, unsigned& bpp) = 0;
    virtual bool ChangeDisplayMode(unsigned width, unsigned height, unsigned bpp) = 0;
    virtual void RestoreDesktopMode() = 0;
    virtual bool DetectWideScreen() = 0;
    virtual unsigned GetGameWidth() const;
    virtual unsigned GetGameHeight() const;
    // A non-empty name adds a sub-folder to the save folder (set before the folder is first
    // asked for: a second program keeps its saves, options and log apart from the game's).
    virtual std::string GetSaveSubfolder();
    void SetSaveSubfolder(const std::string& name) { save_subfolder_ = name; }

    // Pointer position in client pixels; false when it cannot be told.
    bool GetCursorClientPos(int& x, int& y) override = 0;
    // Client pixels to game-view units (0..1 over the game area inside the letterbox bars).
    math::Vec2 ToViewCoordinates(int x, int y) override = 0;
    // Blocks the frame loop for `ms` milliseconds.
    virtual void Sleep(unsigned ms);
    // True while the left or the right Alt key is held (as the platform sees it now).
    virtual bool IsAltKeyDown();

    // The application above the handler (null: none; defaults are used).
    void SetApplication(WindowApplication* application) { application_ = application; }

    bool IsInactive() const override { return inactive_; }
    bool IsQuitRequested() const { return quit_requested_; }
    bool HasFocus() const override { return has_focus_; }
    bool IsFullscreen() const { return fullscreen_; }
    void SetFullscreenFlag(bool on) { fullscreen_ = on; }
    bool IsWideScreenDesktop() const { return wide_screen_; }
    bool DesktopModeChanged() const { return desktop_mode_changed_; }

    unsigned GetWindowWidth() const { return window_width_; }
    unsigned GetWindowHeight() const { return window_height_; }
    void SetWindowSize(unsigned width, unsigned height);

    // Offsets of the game view inside a larger back buffer (0 when it fills it). Setting them
    // also sets the screen globals' offsets and the renderer's.
    unsigned GetLetterboxX() const { return letterbox_x_; }
    unsigned GetLetterboxY() const { return letterbox_y_; }
    void SetLetterbox(unsigned x, unsigned y);

    // Pointer as last seen by the messages.
    bool IsPointerInside() const { return pointer_inside_; }

protected:
    WindowApplication* application_ = nullptr;
    std::string save_subfolder_;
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
};
