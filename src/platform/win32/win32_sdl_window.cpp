// The SDL2 backend of the window system.
#include <SDL.h>

#include <cstring>
#include <map>
#include <vector>

#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_sdl_events.h"
#include "platform/win32/win32_window.h"

namespace win32 {

namespace {

// Reported from two places in the constructor: before SDL starts, when no display is named, and
// after it, when SDL ended up on a headless driver by itself.
const char* const kNoDisplay =
    "no display found: neither DISPLAY nor WAYLAND_DISPLAY names one that can be opened; to run "
    "without a window on purpose, set SDL_VIDEODRIVER=offscreen";

// Owns SDL's video subsystem, at most one window and the SDL cursors made for cursor handles. A
// failed start does not throw: video_ stays false, CreateMainWindow then refuses, and the methods
// that need a window find window_ null.
class SdlWindowSystem final : public WindowSystem {
public:
    // The hints come before SDL_InitSubSystem because SDL reads some of them, such as the one for
    // signal handlers, while it starts. Each early return leaves video_ false and the reason in
    // SetLastError.
    SdlWindowSystem() {
        // Signals keep their usual meaning: SDL must not turn them into quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A close request arrives as the window's close event only.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // The click that gives the window the focus reaches the game: SDL drops a press that
        // comes with the focus, and so the release after it, unless told otherwise.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Without a display SDL would fall back to its invisible offscreen driver: a game
        // nobody can see. Headless runs name their driver.
        if (!VideoDriverChosen() && !DisplayIsNamed()) {
            SetLastError(kNoDisplay);
            return;
        }
        video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!video_) {
            SetLastError(std::string("cannot start SDL video: ") + SDL_GetError());
            return;
        }
        // A named display may still fail to open, for example when DISPLAY points to a server that
        // is not running, so the driver SDL really chose is checked too. Clearing video_ after the
        // quit keeps the destructor from quitting the subsystem a second time.
        if (!VideoDriverChosen() && IsHeadlessVideoDriver(SDL_GetCurrentVideoDriver())) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            video_ = false;
            SetLastError(kNoDisplay);
            return;
        }
        // Done after the start because starting video also starts SDL's event subsystem, which
        // holds these settings.
        SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
        SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
        SDL_EventState(SDL_DROPBEGIN, SDL_DISABLE);
        SDL_EventState(SDL_DROPCOMPLETE, SDL_DISABLE);
    }

    // Cursors and the window go before the video subsystem, since SDL needs it running to release
    // them properly.
    ~SdlWindowSystem() override {
        for (auto& entry : native_) {
            for (SDL_Cursor* c : entry.second) SDL_FreeCursor(c);
        }
        native_.clear();
        // An entry may be SDL's default cursor, stored by ApplyCursor when a shape could not be
        // made. SDL_FreeCursor leaves that one alone, so it may even stand under several shapes.
        for (auto& entry : system_) SDL_FreeCursor(entry.second);
        system_.clear();
        DestroyMainWindow();
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Backend GetBackend() const override { return Backend::Sdl; }

    bool CreateMainWindow(const WindowDesc& desc) override {
        if (!video_) return false;
        if (window_) {
            SetLastError("the window already exists");
            return false;
        }
        desc_ = desc;
        // The window starts hidden, so its icon and tracked size are in place before Show makes it
        // visible.
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if (desc.opengl) {
            // SDL uses these attributes when it creates the window, so they must be set before
            // SDL_CreateWindow. They ask for an OpenGL 3.3 core context with double buffering.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            // The renderer has no depth or stencil buffer; without them a software
            // rasterizer can take its fast path for screen-aligned rectangles.
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
            flags |= SDL_WINDOW_OPENGL;
        }
        window_ =
            SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             desc.client_width, desc.client_height, flags);
        if (!window_) {
            SetLastError(std::string("cannot create the window: ") + SDL_GetError());
            return false;
        }
        // The requested size is recorded at once, so callers need not wait for the first size
        // event to be polled.
        SetTrackedClientSize(desc.client_width, desc.client_height);
        windowed_w_ = desc.client_width;
        windowed_h_ = desc.client_height;
        ApplyIcon(desc);
        // Text events arrive only while text input is on; TranslateSdlEvent turns them into OnText
        // calls.
        SDL_StartTextInput();
        return true;
    }

    void DestroyMainWindow() override {
        // The null test lets the destructor call this again after the window was already
        // destroyed.
        if (window_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }

    bool HasWindow() const override { return window_ != nullptr; }
    void SetTitle(const std::string& title) override {
        if (window_) SDL_SetWindowTitle(window_, title.c_str());
    }
    void Show() override {
        if (!window_) return;
        SDL_ShowWindow(window_);
        // A driver with no screen (offscreen, dummy) never reports focus: a shown window there
        // counts as focused, or every frame would idle as a window in the background does.
        if (!HasFocus() && IsHeadlessVideoDriver(SDL_GetCurrentVideoDriver())) OnFocusChanged(true);
    }
    void Hide() override {
        if (window_) SDL_HideWindow(window_);
    }
    void Minimize() override {
        if (window_) SDL_MinimizeWindow(window_);
    }
    void Restore() override {
        if (window_) SDL_RestoreWindow(window_);
    }
    void BringToFront() override {
        if (!window_) return;
        SDL_RaiseWindow(window_);
    }
    bool IsVisible() const override {
        return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN);
    }
    bool IsMinimized() const override {
        return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED);
    }

    // Switches between a window and a borderless full screen at the desktop's own mode. An 800x600
    // window on a 1920x1080 desktop tracks 1920x1080 while full screen; windowed_w_ and
    // windowed_h_ keep 800 and 600 and are applied again on the way back.
    bool SetFullscreen(bool fullscreen) override {
        if (!window_) return false;
        // Saved only on the way in: a repeated call with true would otherwise overwrite the
        // windowed position with the full-screen one.
        if (fullscreen && !fullscreen_) SDL_GetWindowPosition(window_, &windowed_x_, &windowed_y_);
        if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            SetLastError(std::string("cannot change the window mode: ") + SDL_GetError());
            return false;
        }
        // The flag changes only after SDL has accepted the switch, so a failure leaves it matching
        // the mode before the call.
        const bool was_fullscreen = fullscreen_;
        fullscreen_ = fullscreen;
        if (!fullscreen && was_fullscreen) {
            // Back where it was, at the size it had.
            SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
            SDL_SetWindowPosition(window_, windowed_x_, windowed_y_);
        }
        // The size is read back rather than assumed, because the desktop or the window manager has
        // the last word on it.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (!fullscreen) {
            windowed_w_ = w;
            windowed_h_ = h;
        }
        SetTrackedClientSize(w, h);
        return true;
    }

    bool IsFullscreen() const override { return window_ && fullscreen_; }

    bool GetWindowPosition(int& x, int& y) const override {
        // While full screen the position says nothing about the windowed place, so the call fails
        // and leaves x and y untouched.
        if (!window_ || fullscreen_) return false;
        SDL_GetWindowPosition(window_, &x, &y);
        return true;
    }

    bool SetWindowPlacement(int x, int y, int width, int height) override {
        if (!window_ || width <= 0 || height <= 0) return false;
        // Leaving full screen first brings back the old windowed placement, which the lines below
        // then replace. The new position needs no saving here, because SetFullscreen reads it from
        // the window when it next goes full screen.
        if (fullscreen_ && !SetFullscreen(false)) return false;
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, x, y);
        windowed_w_ = width;
        windowed_h_ = height;
        SetTrackedClientSize(width, height);
        return true;
    }

    void GetClientSize(int& width, int& height) const override {
        width = height = 0;
        if (window_) SDL_GetWindowSize(window_, &width, &height);
    }

    void GetFrameSize(int& width, int& height) const override {
        int top = 0, left = 0, bottom = 0, right = 0;
        // SDL may be unable to tell the border sizes, or may report none above and below; both
        // cases use the default frame. Borders of 4 left, 4 right, 24 top and 4 bottom give a
        // width of 8 and a height of 28.
        if (window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
            top + bottom > 0) {
            width = left + right;
            height = top + bottom;
        } else {
            width = kDefaultFrameWidth;
            height = kDefaultFrameHeight;
        }
    }

    bool GetDesktopMode(DisplayMode& mode) const override {
        SDL_DisplayMode m;
        if (!video_ || SDL_GetDesktopDisplayMode(DisplayIndex(), &m) != 0) return false;
        // The depth counts the bytes a pixel occupies, not its colour bits: a format with 24
        // colour bits stored in 4 bytes reports 32.
        mode = DisplayMode{m.w, m.h, static_cast<int>(SDL_BYTESPERPIXEL(m.format)) * 8};
        return true;
    }

    bool GetDisplayMode(DisplayMode& mode) const override {
        SDL_DisplayMode m;
        // Asks for the mode in use now, where GetDesktopMode asks for the desktop's own.
        // SetFullscreen does not make them differ, since SDL_WINDOW_FULLSCREEN_DESKTOP keeps the
        // desktop mode.
        if (!video_ || SDL_GetCurrentDisplayMode(DisplayIndex(), &m) != 0) return false;
        mode = DisplayMode{m.w, m.h, static_cast<int>(SDL_BYTESPERPIXEL(m.format)) * 8};
        return true;
    }

    SDL_Window* GetSdlWindow() const override { return window_; }
    std::string GetVideoDriver() const override {
        const char* name = video_ ? SDL_GetCurrentVideoDriver() : nullptr;
        return name ? name : "";
    }

    bool GetCursorPos(int& x, int& y) const override {
        if (!video_) return false;
        if (window_ && SDL_GetMouseFocus() == window_) {
            SDL_GetMouseState(&x, &y);
            return true;
        }
        // Outside the window SDL gives only desktop coordinates, so the window's position is
        // subtracted: a pointer at 500,300 with the window at 400,250 gives 100,50. Results can be
        // negative. With no window, wx and wy stay 0 and the desktop position is returned.
        int gx = 0, gy = 0, wx = 0, wy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        if (window_) SDL_GetWindowPosition(window_, &wx, &wy);
        x = gx - wx;
        y = gy - wy;
        return true;
    }

    bool GetClipboardText(std::string& text) override {
        text.clear();
        if (!video_ || !SDL_HasClipboardText()) return false;
        char* data = SDL_GetClipboardText();
        if (!data) return false;
        text = data;
        SDL_free(data);
        // SDL also returns an empty string when reading fails, so empty text counts as having
        // none.
        return !text.empty();
    }

    bool SetClipboardText(const std::string& text) override {
        if (!video_) return false;
        if (SDL_SetClipboardText(text.c_str()) != 0) {
            SetLastError(std::string("cannot set the clipboard: ") + SDL_GetError());
            return false;
        }
        return true;
    }
    using WindowSystem::SetClipboardText;

    int MessageBox(const std::string& title, const std::string& text, unsigned type,
                   bool owned) override {
        return ShowSdlMessageBox(title, text, type, owned ? window_ : nullptr);
    }

protected:
    void RequestInputFocus() override {
        if (!window_) return;
        SDL_RaiseWindow(window_);
        // The raise asks a window manager for the focus; without one only this takes it.
        SDL_SetWindowInputFocus(window_);
    }
    // Empties the whole queue on each call. The handlers run from inside this loop, on the calling
    // thread.
    void PollPlatformEvents() override {
        if (!video_) return;
        SDL_Event event;
        while (SDL_PollEvent(&event)) TranslateSdlEvent(*this, event);
    }

    // Builds one SDL cursor per frame and stores them all or none, so the frame index given to
    // ApplyCursor matches the position in the vector.
    void OnCursorLoaded(CursorHandle cursor, const CursorImage& image) override {
        if (!video_) return;
        std::vector<SDL_Cursor*> frames;
        for (const CursorFrame& f : image.frames) {
            // The surface wraps the image's pixels without copying them, so freeing it leaves the
            // image intact. SDL takes a non-const pointer, hence the cast. A row of 32 pixels
            // spans 128 bytes.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint32_t*>(f.argb.data()), f.width, f.height, 32, f.width * 4,
                SDL_PIXELFORMAT_ARGB8888);
            SDL_Cursor* c = surface ? SDL_CreateColorCursor(surface, f.hot_x, f.hot_y) : nullptr;
            if (surface) SDL_FreeSurface(surface);
            if (!c) {
                // No cursor support (offscreen video): the handle stays valid, nothing is drawn.
                for (SDL_Cursor* made : frames) SDL_FreeCursor(made);
                frames.clear();
                break;
            }
            frames.push_back(c);
        }
        if (!frames.empty()) native_[cursor] = std::move(frames);
    }

    void OnCursorDestroyed(CursorHandle cursor) override {
        auto it = native_.find(cursor);
        // A handle has no entry when its SDL cursors could not be made, so a miss is normal here.
        if (it == native_.end()) return;
        for (SDL_Cursor* c : it->second) SDL_FreeCursor(c);
        native_.erase(it);
    }

    // Only kNoCursor hides the pointer. Every later path ends by showing it again, or it would
    // stay hidden after an earlier kNoCursor.
    void ApplyCursor(CursorHandle cursor, int frame) override {
        if (!video_) return;
        if (cursor == kNoCursor) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        if (cursor == kArrowCursor) {
            if (SDL_Cursor* arrow = SDL_GetDefaultCursor()) SDL_SetCursor(arrow);
            SDL_ShowCursor(SDL_ENABLE);
            return;
        }
        if (IsSystemCursor(cursor)) {
            // A system handle is an offset from kSystemCursorBase: kSystemCursorBase + kIdcHand
            // yields kIdcHand, and so SDL's hand shape.
            const int shape = SdlSystemCursorOf(int(cursor - kSystemCursorBase));
            auto it = system_.find(shape);
            if (it == system_.end()) {
                SDL_Cursor* made = SDL_CreateSystemCursor(SDL_SystemCursor(shape));
                if (!made) made = SDL_GetDefaultCursor();  // a driver without that shape
                // The result is cached even when it is the default cursor, so a shape the driver
                // lacks is not requested again on each call.
                it = system_.emplace(shape, made).first;
            }
            if (it->second) SDL_SetCursor(it->second);
            SDL_ShowCursor(SDL_ENABLE);
            return;
        }
        auto it = native_.find(cursor);
        // With no SDL cursors for the handle, or a frame out of range, the shape set last stays
        // and is merely made visible.
        if (it != native_.end() && frame >= 0 && frame < static_cast<int>(it->second.size())) {
            SDL_SetCursor(it->second[frame]);
        }
        SDL_ShowCursor(SDL_ENABLE);
    }

private:
    // The window manager shows one icon: the large one, else the small one. Stock icons leave
    // the desktop's default in place.
    void ApplyIcon(const WindowDesc& desc) {
        const CursorFrame* image = GetIconImage(desc.icon);
        if (!image) image = GetIconImage(desc.small_icon);
        if (!image || image->argb.empty()) return;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(image->argb.data()), image->width, image->height, 32,
            image->width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return;
        SDL_SetWindowIcon(window_, surface);
        // SDL_SetWindowIcon keeps its own copy, so the surface can go at once.
        SDL_FreeSurface(surface);
    }

    int DisplayIndex() const {
        // Display 0 stands in before the window exists and when SDL cannot tell which display
        // holds it.
        const int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
        return index < 0 ? 0 : index;
    }

    // True while this object holds a started video subsystem, which the destructor must then quit.
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    WindowDesc desc_;
    bool fullscreen_ = false;
    // The windowed place and client size, kept while full screen.
    int windowed_x_ = 0, windowed_y_ = 0, windowed_w_ = 0, windowed_h_ = 0;
    // One SDL cursor per animation frame, owned here until OnCursorDestroyed or the destructor.
    std::map<CursorHandle, std::vector<SDL_Cursor*>> native_;
    std::map<int, SDL_Cursor*> system_;  // stock cursors by SDL shape, made on first use
};

}  // namespace

// Several ids may share a shape. As system_ is keyed by the shape, they share one SDL cursor as
// well.
int SdlSystemCursorOf(int id) {
    switch (id) {
        case kIdcWait:
            return SDL_SYSTEM_CURSOR_WAIT;
        case kIdcSizeWE:
            return SDL_SYSTEM_CURSOR_SIZEWE;
        case kIdcSizeNS:
            return SDL_SYSTEM_CURSOR_SIZENS;
        case kIdcHand:
            return SDL_SYSTEM_CURSOR_HAND;
        default:  // the arrow, and the help and up-arrow cursors SDL does not have
            return SDL_SYSTEM_CURSOR_ARROW;
    }
}

bool IsHeadlessVideoDriver(const char* name) {
    // A null name, which SDL gives while no video driver is running, counts as not headless.
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

bool VideoDriverChosen() {
    const char* env = SDL_getenv("SDL_VIDEODRIVER");
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // A variable or hint that is set but empty counts as no choice.
    return (env && *env) || (hint && *hint);
}

// Looks only at the names and opens nothing, which is why the constructor checks again once SDL
// has started.
bool DisplayIsNamed() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Returns an object even if video could not start; the failure shows when CreateMainWindow returns
// false.
std::unique_ptr<WindowSystem> CreateWindowSystem() { return std::make_unique<SdlWindowSystem>(); }

}  // namespace win32
