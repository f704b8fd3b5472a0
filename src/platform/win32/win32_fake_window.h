// The fake backend of the window system: tests inject platform events (translated exactly as
// the SDL backend translates them) or messages, script the answers of the system (desktop mode,
// pointer position, clipboard, message-box answers, failures) and read back what the program
// asked of the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/win32_window.h"

namespace win32 {

class FakeWindowSystem final : public WindowSystem {
public:
    struct MessageBoxRecord {
        std::string title;
        std::string text;
        unsigned type = 0;
        bool owned = false;
    };

    // --- scripted answers ---------------------------------------------------------------------
    DisplayMode desktop{1920, 1080, 32};
    // The client size full screen really gives (0: the desktop's); a window manager may give
    // another size than asked.
    int fullscreen_client_width = 0;
    int fullscreen_client_height = 0;
    int frame_width = kDefaultFrameWidth;
    int frame_height = kDefaultFrameHeight;
    int cursor_x = 0;
    int cursor_y = 0;
    bool fail_create = false;
    bool fail_fullscreen = false;
    bool fail_clipboard = false;
    int message_box_answer = -1;  // -1: the type's default answer

    // --- what the program asked for -----------------------------------------------------------
    bool created = false;
    std::string title;
    IconHandle icon = kNoIcon;  // the icons the window was created with
    IconHandle small_icon = kNoIcon;
    int client_width = 0;
    int client_height = 0;
    int window_x = 0;  // the client area's place while windowed
    int window_y = 0;
    int placements = 0;  // SetWindowPlacement calls
    bool visible = false;
    bool minimized = false;
    bool fullscreen = false;
    int bring_to_front_count = 0;
    int input_focus_requests = 0;
    std::string clipboard;
    std::vector<MessageBoxRecord> message_boxes;
    CursorHandle shown_cursor = kNoCursor;  // what ApplyCursor last showed
    int shown_frame = 0;
    int cursor_applications = 0;

    // --- injection: SDL events and their parts (SDL's own values) -----------------------------
    static constexpr std::uint16_t kNumLockOn = 0x1000;  // KMOD_NUM
    void InjectEvent(const SDL_Event& event);
    // An SDL_Scancode; keycode 0 (SDLK_UNKNOWN) takes the scancode's own key.
    void InjectKey(int scancode, bool down, std::int32_t keycode = 0,
                   std::uint16_t modifiers = kNumLockOn, bool repeat = false);
    void InjectText(const std::string& utf8);
    // Also places the system pointer (cursor_x, cursor_y) there.
    void InjectMouseMove(int x, int y);
    // SDL_BUTTON_LEFT, _MIDDLE or _RIGHT.
    void InjectButton(std::uint8_t button, bool down, int x, int y);
    void InjectWheel(int notches);
    // An SDL_WindowEventID.
    void InjectWindowEvent(int id, int data1 = 0, int data2 = 0);
    // A quit signal (SIGINT, SIGTERM) as the window system reports it.
    void InjectQuitSignal() { OnCloseRequest(true); }

    // --- WindowSystem -------------------------------------------------------------------------
    Backend GetBackend() const override { return Backend::Fake; }
    std::string GetVideoDriver() const override { return "fake"; }
    bool CreateMainWindow(const WindowDesc& desc) override;
    void DestroyMainWindow() override { created = false; }
    bool HasWindow() const override { return created; }
    void SetTitle(const std::string& text) override { title = text; }
    void Show() override {
        visible = true;
        minimized = false;
    }
    void Hide() override { visible = false; }
    void Minimize() override { minimized = true; }
    void Restore() override { minimized = false; }
    void BringToFront() override { ++bring_to_front_count; }
    bool IsVisible() const override { return created && visible; }
    bool IsMinimized() const override { return created && minimized; }
    bool SetFullscreen(bool on) override;
    bool IsFullscreen() const override { return created && fullscreen; }
    bool GetWindowPosition(int& x, int& y) const override;
    bool SetWindowPlacement(int x, int y, int width, int height) override;
    void GetClientSize(int& width, int& height) const override;
    void GetFrameSize(int& width, int& height) const override;
    bool GetDesktopMode(DisplayMode& mode) const override;
    bool GetDisplayMode(DisplayMode& mode) const override;
    bool GetCursorPos(int& x, int& y) const override;
    bool GetClipboardText(std::string& text) override;
    bool SetClipboardText(const std::string& text) override;
    using WindowSystem::SetClipboardText;
    int MessageBox(const std::string& title, const std::string& text, unsigned type,
                   bool owned) override;

protected:
    void PollPlatformEvents() override {}
    void RequestInputFocus() override { ++input_focus_requests; }
    void ApplyCursor(CursorHandle cursor, int frame) override;

private:
    WindowDesc desc_;
    int windowed_width_ = 0;  // the windowed client size, kept while full screen
    int windowed_height_ = 0;
};

}  // namespace win32
