// The window system: the one game window, its message queue, key and pointer state, clipboard,
// cursors and message boxes. Two backends: SDL2 (the real one, CreateWindowSystem) and a fake
// for tests (win32_fake_window.h), chosen by whoever creates it. Platform events are turned into
// window messages (win32_messages.h) that the window handler takes one by one with PeekMessage. As
// on the platform, the window's own notifications (Activate, Size, Close) are "sent": when a window
// procedure is installed they go straight to it from inside PeekMessage and never come out of the
// queue; input messages are "posted" and come out of PeekMessage. Without a window procedure every
// message comes out of PeekMessage.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/win32/win32_cursor_file.h"
#include "platform/win32/win32_messages.h"

struct SDL_Window;
union SDL_Event;

namespace win32 {

using LResult = std::intptr_t;
using WindowProcedure = std::function<LResult(const Message&)>;

// True for the messages delivered to the window procedure rather than out of the queue.
bool IsSentMessage(std::uint32_t id);

using CursorHandle = std::uint32_t;
constexpr CursorHandle kNoCursor = 0;     // SetCursor(kNoCursor) hides the pointer
constexpr CursorHandle kArrowCursor = 1;  // the system arrow; never destroyed

// The stock cursors by the platform's numbers (LoadSystemCursor). SDL has no help and no
// up-arrow cursor: those show the arrow.
enum SystemCursorId : int {
    kIdcArrow = 32512,
    kIdcWait = 32514,
    kIdcUpArrow = 32516,
    kIdcSizeWE = 32644,
    kIdcSizeNS = 32645,
    kIdcHand = 32649,
    kIdcHelp = 32651,
};
// Handles of stock cursors: this base plus the number; never destroyed.
constexpr CursorHandle kSystemCursorBase = 0x40000000u;
constexpr bool IsSystemCursor(CursorHandle cursor) {
    return cursor >= kSystemCursorBase + kIdcArrow && cursor <= kSystemCursorBase + kIdcHelp;
}
// The SDL system cursor (SDL_SystemCursor's value) that shows a stock cursor number; the
// arrow for numbers SDL has no cursor for.
int SdlSystemCursorOf(int id);

// Window icons. The stock ones keep the platform's ids; they leave the desktop's own default
// picture in place. Icons loaded from files have handles of their own.
using IconHandle = std::uint32_t;
constexpr IconHandle kNoIcon = 0;
constexpr IconHandle kApplicationIcon = 32512;  // the generic application icon
constexpr IconHandle kWinLogoIcon = 32517;      // the system's logo

enum class Backend { Sdl, Fake };

struct WindowDesc {
    std::string title = "Veltrassa";
    int client_width = 1024;
    int client_height = 768;
    bool opengl = true;         // ask for an OpenGL-capable window (the renderer draws into it)
    IconHandle icon = kNoIcon;  // the window's icon
    IconHandle small_icon = kNoIcon;  // its small icon (used when there is no large one)
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;
};

// Frame size used when the window manager does not report its decorations.
constexpr int kDefaultFrameWidth = 2;
constexpr int kDefaultFrameHeight = 45;

class WindowSystem {
public:
    WindowSystem();
    virtual ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    virtual Backend GetBackend() const = 0;

    // --- the window ---------------------------------------------------------------------------
    // Creates the window hidden, with the given client size, centred on the desktop.
    virtual bool CreateMainWindow(const WindowDesc& desc) = 0;
    virtual void DestroyMainWindow() = 0;
    virtual bool HasWindow() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    virtual void BringToFront() = 0;  // raise and ask for the input focus
    virtual bool IsVisible() const = 0;
    virtual bool IsMinimized() const = 0;
    // Full screen asks to cover the desktop at its own size (no mode change); what the window
    // really got is what GetClientSize says afterwards (a window manager may refuse). Windowed
    // returns to the client size and place the window had before.
    virtual bool SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    // Windowed: the client area's top-left corner on the desktop. False in full screen or
    // without a window.
    virtual bool GetWindowPosition(int& x, int& y) const = 0;
    // Windowed (leaving full screen when needed): the client area at (x, y), width x height.
    virtual bool SetWindowPlacement(int x, int y, int width, int height) = 0;
    virtual void GetClientSize(int& width, int& height) const = 0;
    // Width (left + right) and height (top + bottom) of the window decorations.
    virtual void GetFrameSize(int& width, int& height) const = 0;
    virtual bool GetDesktopMode(DisplayMode& mode) const = 0;
    virtual bool GetDisplayMode(DisplayMode& mode) const = 0;
    // Only the desktop's own size is accepted (true, nothing changes); any other mode fails.
    bool ChangeDisplayMode(const DisplayMode& mode);
    // The SDL window behind the game window (null for the fake and before creation).
    virtual SDL_Window* GetSdlWindow() const { return nullptr; }
    // The name of the video driver in use ("x11", "wayland", "offscreen", ...; empty when
    // video could not start).
    virtual std::string GetVideoDriver() const = 0;

    // --- messages -----------------------------------------------------------------------------
    // Takes pending platform events into the queue, delivers the sent messages at its front to
    // the window procedure (when one is installed), then returns the first remaining message;
    // `remove` takes it off the queue. False when no message is left.
    bool PeekMessage(Message& out, bool remove);
    // Appends a message to the queue.
    void PostMessage(const Message& message);
    // Installs (or with an empty function removes) the window procedure.
    void SetWindowProcedure(WindowProcedure procedure) { procedure_ = std::move(procedure); }
    // Default handling of a message the program does not handle itself: Alt+F4 (a system key
    // press of F4 with the Alt context bit) becomes a Close request sent to the window
    // procedure (queued when there is none). Everything else is ignored. Returns 0.
    LResult DefWindowProc(const Message& message);
    // Focus as last reported by the platform (Activate messages).
    bool HasFocus() const { return focus_; }

    // --- key and pointer state ----------------------------------------------------------------
    // Negative while the key is down; bit 0 is the toggle (flips on each press). GetKeyState
    // follows the messages taken off the queue, GetAsyncKeyState the events seen so far.
    // Mouse buttons are keys vk::LButton, vk::RButton and vk::MButton.
    std::int16_t GetKeyState(int vk) const;
    std::int16_t GetAsyncKeyState(int vk) const;
    // Pointer position in client pixels (may lie outside the client area).
    virtual bool GetCursorPos(int& x, int& y) const = 0;

    // --- clipboard (UTF-8 text) ---------------------------------------------------------------
    virtual bool GetClipboardText(std::string& text) = 0;
    virtual bool SetClipboardText(const std::string& text) = 0;
    bool SetClipboardText(const std::u16string& text);

    // --- cursors ------------------------------------------------------------------------------
    // Reads an animated (.ani) or static (.cur/.ico) cursor file; kNoCursor when it fails
    // (LastError says why).
    CursorHandle LoadCursorFromFile(const std::string& path);
    // A stock cursor by its number (SystemCursorId); an unknown number gives the arrow's.
    CursorHandle LoadSystemCursor(int id) const;
    // Makes the cursor current (kNoCursor or an unknown handle hides the pointer). Setting the
    // current cursor again re-applies it without restarting its animation.
    void SetCursor(CursorHandle cursor);
    CursorHandle GetCursor() const { return current_cursor_; }
    void DestroyCursor(CursorHandle cursor);
    // Advances the current cursor's animation.
    void TickCursor(double seconds);
    // The decoded image and file of a loaded cursor (null / empty for others).
    const CursorImage* GetCursorImage(CursorHandle cursor) const;
    std::string GetCursorFile(CursorHandle cursor) const;

    // --- icons --------------------------------------------------------------------------------
    // A stock icon (kApplicationIcon, kWinLogoIcon); kNoIcon for any other id.
    IconHandle LoadStockIcon(IconHandle id) const;
    // Reads an icon (.ico, or a .cur / .ani whose first frame is taken); kNoIcon when it fails
    // (LastError says why).
    IconHandle LoadIconFromFile(const std::string& path);
    // The picture of a loaded icon (null for stock icons and unknown handles).
    const CursorFrame* GetIconImage(IconHandle icon) const;

    // --- message boxes ------------------------------------------------------------------------
    // A modal box (types and answers in win32_message_box.h); `owned` ties it to the window.
    virtual int MessageBox(const std::string& title, const std::string& text, unsigned type,
                           bool owned) = 0;

    const std::string& LastError() const { return last_error_; }

protected:
    virtual void PollPlatformEvents() = 0;
    // Shows `cursor` with the given frame (kNoCursor: hidden; kArrowCursor: the arrow).
    virtual void ApplyCursor(CursorHandle cursor, int frame) = 0;
    virtual void OnCursorLoaded(CursorHandle, const CursorImage&) {}
    virtual void OnCursorDestroyed(CursorHandle) {}
    // Asks the display for the keyboard focus: a button went down in the window while it had
    // none (OnButton).
    virtual void RequestInputFocus() {}

    // --- platform input: a backend reports what happened, the window system makes the messages
    // and keeps the asynchronous key state.
    // A player's close request, or a forced one (a quit signal).
    void OnCloseRequest(bool forced = false);
    void OnFocusChanged(bool gained);
    void OnClientResized(int width, int height);
    void OnMinimized();
    void OnRestored();
    void OnPointerLeft();
    // A key went down or up: its code (0: none, ignored) and its left/right code (0: none).
    void OnKey(int vk, int side_key, bool down, bool repeat);
    void OnText(const char* utf8);
    void OnPointerMoved(int x, int y);
    // A mouse button (vk::LButton, vk::RButton or vk::MButton) at (x, y). A press while the
    // window has no focus takes it first, as a window manager's click-to-focus does: the window
    // is activated (ClickActive) before the press, and the display's own report of that focus
    // gain, when it comes, makes no second activation.
    void OnButton(int button, bool down, int x, int y);
    // Wheel notches, positive away from the user; 0 (horizontal scrolling) makes no message.
    void OnWheel(int notches);
    // The SDL backend's event translation reports through the calls above.
    friend void TranslateSdlEvent(WindowSystem& system, const SDL_Event& event);

    void SetLastError(const std::string& text) { last_error_ = text; }
    void SetTrackedClientSize(int width, int height);

private:
    struct Queued {
        Message message;
        int side_key = 0;  // the left/right code of a modifier key message
    };
    struct CursorEntry {
        CursorImage image;
        std::string file;
    };

    void Enqueue(const Message& message, int side_key = 0);
    void ApplyKeyMessage(std::uint8_t* table, const Queued& q) const;
    unsigned MouseFlags() const;

    WindowProcedure procedure_;
    std::deque<Queued> queue_;
    std::uint8_t sync_keys_[256] = {};
    std::uint8_t async_keys_[256] = {};
    bool focus_ = false;
    bool click_focus_ = false;  // a press took the focus; the display has not confirmed it yet
    int pointer_x_ = 0;
    int pointer_y_ = 0;
    int client_width_ = 0;
    int client_height_ = 0;

    std::map<CursorHandle, CursorEntry> cursors_;
    std::map<IconHandle, CursorFrame> icons_;
    IconHandle next_icon_ = 0x10000;
    CursorHandle next_cursor_ = kArrowCursor + 1;
    CursorHandle current_cursor_ = kNoCursor;
    double cursor_time_ = 0.0;
    int cursor_frame_ = 0;

    std::string last_error_;
};

// Creates the SDL window system (tests make the fake one themselves: win32_fake_window.h). The
// newest live window system is the current one. Unless a video driver is chosen
// (SDL_VIDEODRIVER), it refuses to start video without a display: LastError then says so and
// how to run headless on purpose, and no window can be created.
std::unique_ptr<WindowSystem> CreateWindowSystem();
// True for SDL's video drivers that show nothing ("offscreen", "dummy").
bool IsHeadlessVideoDriver(const char* name);
// True when SDL_VIDEODRIVER (or its hint) names a driver.
bool VideoDriverChosen();
// True when DISPLAY or WAYLAND_DISPLAY is set.
bool DisplayIsNamed();
WindowSystem* CurrentWindowSystem();

}  // namespace win32
