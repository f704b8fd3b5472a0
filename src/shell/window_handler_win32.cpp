/*
 * Runs the game window on top of win32::WindowSystem and turns its messages into input, focus,
 * resize and quit handling. Messages reach HandleMessage by two routes: PumpMessages drains the
 * queue into it, and the window procedure set in the constructor passes on notifications raised
 * inside PeekMessage. Create takes the instance lock and records the sizes, and InitGraphics
 * connects the renderer through RendererWindow. Back buffer size, letterbox offsets and the
 * full-screen flag are shared state: a mode switch sets them first, then ResetDevice hands size
 * and flag to the renderer and ToViewCoordinates maps the pointer with them.
 */
#include "shell/window_handler_win32.h"

#include <algorithm>
#include <cmath>

#include "core/file_io.h"
#include "core/frame_timer.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "core/vfs.h"
#include "platform/win32/win32_folders.h"
#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_language.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_time.h"
#include "render/audio/audio.h"
#include "render/graphics.h"
#include "render/graphics_window.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"
#include "shell/window_cursor.h"

namespace {

const char* const kGraphicsFailedTitle = "Failed to init graphics. Exiting";
const char* const kGraphicsFailedText =
    "Unable to initialize graphics. Is DX8 installed? If it's not, you can download the latest "
    "from https://www.mesa3d.org/";

}  // namespace

// The renderer's view of the game window: the SDL window, the game size, the desktop stored at
// start-up, focus, display-mode changes and placement, all answered by the handler.
class WindowHandlerWin32::RendererWindow : public GraphicsWindow {
public:
    explicit RendererWindow(WindowHandlerWin32& handler) : handler_(handler) {}

    SDL_Window* GetSdlWindow() override { return handler_.system_->GetSdlWindow(); }
    unsigned GetGameWidth() const override {
        // The handler's game size is 0 until Create has run; until then the base class's answer is
        // used.
        return handler_.game_width_ ? handler_.game_width_ : GraphicsWindow::GetGameWidth();
    }
    unsigned GetGameHeight() const override {
        return handler_.game_height_ ? handler_.game_height_ : GraphicsWindow::GetGameHeight();
    }
    bool GetDesktopSize(unsigned& width, unsigned& height, unsigned& bpp) override {
        handler_.GetDesktopMode(width, height, bpp);
        // A desktop size with a zero side counts as unknown, so the caller gets false and must not
        // divide by it.
        return width > 0 && height > 0;
    }
    bool IsWideScreenDesktop() override { return handler_.wide_screen_; }
    bool IsNativeWideScreen() override { return native_; }
    void SetNativeWideScreen(bool native) override { native_ = native; }
    bool HasFocus() override { return handler_.has_focus_; }
    bool ChangeDisplayMode(unsigned width, unsigned height, unsigned bpp) override {
        return handler_.ChangeDisplayMode(width, height, bpp);
    }
    void RestoreDesktopMode() override { handler_.RestoreDesktopMode(); }
    void GetPrimaryScreenSize(unsigned& width, unsigned& height) override {
        unsigned bpp = 0;
        handler_.GetDisplayMode(width, height, bpp);
    }
    bool PlaceWindow(int x, int y, unsigned width, unsigned height, bool fullscreen,
                     bool activate) override {
        win32::WindowSystem& system = *handler_.system_;
        bool ok = true;
        // Full screen ignores the position and size, and a window that is already full screen
        // counts as success without another switch. A windowed request always goes through
        // SetWindowPlacement.
        if (fullscreen ? !system.IsFullscreen() && !system.SetFullscreen(true)
                       : !system.SetWindowPlacement(x, y, int(width), int(height))) {
            VT_LOG(MSG_WARNING, "Unable to change the window mode : " << system.LastError());
            ok = false;
        }
        if (activate) system.BringToFront();
        // Refreshed even after a failed change, since the window may still have a different client
        // size than before.
        handler_.UpdateClientRect();
        return ok;
    }
    bool GetWindowPosition(int& x, int& y) override {
        return handler_.system_->GetWindowPosition(x, y);
    }
    void ShowWindow() override {
        handler_.system_->Show();
        handler_.UpdateClientRect();
    }
    void MessageBox(const std::string& caption, const std::string& text) override {
        handler_.system_->MessageBox(caption, text, win32::box::Ok | win32::box::IconError, true);
    }

private:
    // A plain reference, so this object must not be used after the handler is gone; the handler's
    // destructor detaches it from the renderer for that reason.
    WindowHandlerWin32& handler_;
    bool native_ = false;
};

// Takes ownership of the window system, which must not be null: it is used at once, both to
// install the window procedure and to read the desktop mode.
WindowHandlerWin32::WindowHandlerWin32(std::unique_ptr<win32::WindowSystem> system,
                                       GraphicsFactory graphics)
    : system_(std::move(system)), graphics_factory_(std::move(graphics)) {
    sleep_ = [](unsigned ms) { win32::SleepMs(ms); };
    // The window's own notifications arrive here from inside PeekMessage; after a quit request
    // they take the default path.
    system_->SetWindowProcedure([this](const win32::Message& m) -> win32::LResult {
        return forwarding_ ? HandleMessage(m) : system_->DefWindowProc(m);
    });
    // Also stores the desktop size and depth in the handler, so they are known before Create.
    wide_screen_ = DetectWideScreen();
}

// Tears down in dependency order: the renderer and the window procedure stop pointing here,
// cursors are destroyed while the window system still exists, then the window and the system go.
// The instance lock is released last, so it is held for as long as the window exists.
WindowHandlerWin32::~WindowHandlerWin32() {
    // A renderer that outlives the window no longer reaches it.
    if (Graphics* g = Graphics::GetInstance()) {
        // Only a renderer still using this handler's window is changed. Its sleep function has to
        // be replaced too, because the one set in InitGraphics captures this handler.
        if (renderer_window_ && g->GetWindow() == renderer_window_.get()) {
            g->SetWindow(nullptr);
            g->SetSleepFunction([](unsigned ms) { win32::SleepMs(ms); });
        }
    }
    // The installed procedure captures this handler, so it is removed before the window is
    // destroyed and can raise further notifications.
    system_->SetWindowProcedure(win32::WindowProcedure());
    WindowCursor::DestroyInstance();
    cursor_cache_.ForEachEntry([this](uint32_t, CursorData* data) {
        if (data->cursor) system_->DestroyCursor(data->cursor);
    });
    cursor_cache_.DeleteAll();
    system_->DestroyMainWindow();
    system_.reset();
    lock_.Release();
}

// Returns false only when another copy holds the lock. The lock is taken in the save folder, so
// this call fixes that folder for the run: a save sub-folder has to be set before Create. Calling
// it again while the lock is held does nothing.
bool WindowHandlerWin32::AcquireSingleInstance(const std::string& class_name) {
    if (lock_.IsHeld()) return true;
    const std::string folder = GetSaveFolder();
    switch (lock_.Acquire(folder, class_name)) {
        case win32::InstanceLock::Result::Acquired:
            return true;
        case win32::InstanceLock::Result::HeldElsewhere:
            VT_LOG(MSG_FATAL, "Already one instance of game running!");
            return false;
        case win32::InstanceLock::Result::Error:
            // Without a usable lock file the game still runs; only the check is lost.
            VT_LOG(MSG_WARNING, "Unable to check for another running copy : " << lock_.ErrorText());
            return true;
    }
    return true;
}

void WindowHandlerWin32::ShowLastWindowsError() {
    const std::string text = system_->LastError();
    if (text.empty()) return;
    const std::string title = "Window System Error";
    VT_LOG(MSG_ERROR, title << " : " << text);
    system_->MessageBox(title, text, win32::box::Ok | win32::box::IconInformation, false);
}

// The position arguments are ignored. The lock is taken before anything else, so a second copy
// leaves without ever creating a window. On failure the handler has no window and the caller
// should not go on to InitGraphics.
bool WindowHandlerWin32::Create(const std::string& class_name, const std::string& title, int, int,
                                unsigned width, unsigned height) {
    title_ = title;
    class_name_ = class_name;
    VT_LOG(MSG_COMMENT, "Starting up application " << class_name);

    if (!AcquireSingleInstance(class_name)) return false;

    unsigned bpp = 0;
    // Replaces the desktop size read in the constructor with the mode in force now; this is the
    // mode RestoreDesktopMode goes back to.
    GetDisplayMode(desktop_width_, desktop_height_, bpp);
    desktop_bpp_ = bpp;
    // Back buffer and game start at the same size, so there are no letterbox bars. Later only the
    // window size grows, while the game size stays as the reference for fitting.
    window_width_ = game_width_ = width;
    window_height_ = game_height_ = height;
    UpdateScreenGlobals(int(width), int(height));

    win32::WindowDesc desc;
    desc.title = title;
    desc.client_width = int(width);
    desc.client_height = int(height);
    desc.icon = GetIcon();
    desc.small_icon = GetSmallIcon();
    if (!system_->CreateMainWindow(desc)) {
        VT_LOG(MSG_FATAL, "Unable to create window!");
        ShowLastWindowsError();
        return false;
    }
    VT_LOG(MSG_INIT, "Video driver : " << system_->GetVideoDriver());
    system_->SetCursor(win32::kArrowCursor);
    UpdateClientRect();
    return true;
}

// Uses the renderer that already exists, or asks the factory for one. A missing renderer and a
// failed Init end the same way, with an error box and false.
bool WindowHandlerWin32::InitGraphics() {
    Graphics* g = Graphics::GetInstance();
    if (!g && graphics_factory_) g = graphics_factory_();
    bool ok = false;
    if (g) {
        // Made once and kept, so a second call after a failure hands the renderer the same window
        // object.
        if (!renderer_window_) renderer_window_ = std::make_unique<RendererWindow>(*this);
        g->SetWindow(renderer_window_.get());
        // The renderer's waits (before and between reset attempts) are the frame loop's.
        g->SetSleepFunction([this](unsigned ms) { Sleep(ms); });
        ok = g->Init();
    }
    if (!ok) {
        system_->MessageBox(kGraphicsFailedTitle, kGraphicsFailedText,
                            win32::box::Ok | win32::box::IconError, true);
        return false;
    }
    VT_LOG(MSG_INIT, "DX8 initialized ok!");
    return true;
}

GraphicsWindow* WindowHandlerWin32::GetGraphicsWindow() const { return renderer_window_.get(); }

bool WindowHandlerWin32::RequestQuit() {
    // From here the window procedure stops calling HandleMessage. Idle rewrites inactive_ on each
    // call, so quit_requested_ is the flag that lasts.
    forwarding_ = false;
    inactive_ = true;
    quit_requested_ = true;
    return true;
}

// Empties the whole queue in one call, so input that arrived since the last frame is handled
// before the next one. Messages removed earlier by TakeMessage do not show up here.
bool WindowHandlerWin32::PumpMessages(float dt) {
    win32::Message message;
    while (system_->PeekMessage(message, true)) HandleMessage(message);
    system_->TickCursor(dt);
    return true;
}

bool WindowHandlerWin32::TakeMessage(win32::Message& out) {
    return system_->PeekMessage(out, true);
}

void WindowHandlerWin32::DefaultMessage(const win32::Message& message) {
    system_->DefWindowProc(message);
}

// Rebuilds the device with the current window size and full-screen flag, so callers set those
// first. Resources are released from the top down (fonts, application, renderer) and come back
// with the renderer first, since the others need a working device. If the reset fails, nothing is
// restored and the resources stay released.
void WindowHandlerWin32::ResetDevice() {
    FontManager& fonts = FontManager::GetInstance();
    for (Font* font : fonts.GetFonts()) font->ReleaseForReset();
    Graphics* g = Graphics::GetInstance();
    if (!g) return;
    if (application_) application_->OnDeviceLost();
    g->OnDeviceLost();
    if (!g->ResetDevice(int(window_width_), int(window_height_), fullscreen_)) return;
    // What the loss released comes back: render targets, clips and dynamic images.
    g->OnDeviceRestored();
    if (application_) application_->OnDeviceRestored();
    for (Font* font : fonts.GetFonts()) font->Reload();
}

// Null without an application as well as without a sound back end, so callers need a single test.
audio::Audio* WindowHandlerWin32::SoundBackEnd() const {
    return application_ ? application_->GetSoundBackEnd() : nullptr;
}

bool WindowHandlerWin32::OnFocusGained() {
    if (audio::Audio* sound = SoundBackEnd()) sound->Resume();
    if (application_) application_->OnWindowFocusGained();
    return true;
}

// Also called by GetSaveFolder before it shows an error box, so it can run without any focus
// message and before a window exists.
bool WindowHandlerWin32::OnFocusLost() {
    if (audio::Audio* sound = SoundBackEnd()) sound->Pause();
    if (application_) application_->OnWindowFocusLost();
    // Only a full-screen game that really switched the desktop mode has something to undo. The
    // window is minimized first, so it is out of the way when the desktop returns to its own
    // resolution.
    if (wide_screen_ && fullscreen_ && desktop_mode_changed_) {
        VT_LOG(MSG_COMMENT, "Resolution was changed. Restoring...");
        system_->Minimize();
        RestoreDesktopMode();
    }
    return true;
}

void WindowHandlerWin32::Sleep(unsigned ms) { sleep_(ms); }

bool WindowHandlerWin32::IsAltKeyDown() {
    // The platform reports a held key in the top bit of a signed value, so a held key reads as
    // negative. Both sides are tested separately.
    return system_->GetAsyncKeyState(win32::vk::LMenu) < 0 ||
           system_->GetAsyncKeyState(win32::vk::RMenu) < 0;
}

// Sleeps 1 ms per pass with the focus, so the game keeps its frame rate while yielding the
// processor, and 100 ms without it, which limits a background window to about ten passes a second.
bool WindowHandlerWin32::Idle() {
    if (has_focus_) {
        sleep_(1);
        inactive_ = false;
    } else {
        sleep_(100);
        inactive_ = true;
    }
    return true;
}

void WindowHandlerWin32::GetFrameSize(unsigned& width, unsigned& height) {
    int w = 0, h = 0;
    system_->GetFrameSize(w, h);
    // Negative sizes become 0; a plain cast would turn -1 into 4294967295.
    width = unsigned(std::max(w, 0));
    height = unsigned(std::max(h, 0));
}

bool WindowHandlerWin32::Minimize() {
    system_->Minimize();
    return true;
}

bool WindowHandlerWin32::Show() {
    // The mode is settled while the window is still hidden, so it appears directly in its final
    // form.
    if (system_->IsFullscreen() != fullscreen_) system_->SetFullscreen(fullscreen_);
    system_->Show();
    // A window is activated as it is shown: the notifications that showing it raised (focus,
    // size) are handled now, as the platform sends them, not with the first message the frame
    // loop takes, after the first frame has already idled as a window in the background would.
    win32::Message posted;
    // Passing false leaves the message in the queue for PumpMessages; the call is made for the
    // notifications that are delivered while peeking.
    system_->PeekMessage(posted, false);
    UpdateClientRect();
    FitBackBufferToWindow();
    return true;
}

// Finds the smallest back buffer that holds the game picture and has roughly the client's shape;
// one side always keeps the game's size. With a 1024 x 768 game, a 1920 x 1080 client gives 1365
// for the width, rounded down to 1360 x 768. A 1280 x 1024 client gives 819 for the height,
// rounded down to 1024 x 816.
void WindowHandlerWin32::FitBackBuffer(unsigned client_width, unsigned client_height,
                                       unsigned game_width, unsigned game_height, unsigned& width,
                                       unsigned& height) {
    width = game_width;
    height = game_height;
    // Any zero side leaves the game size as the result and avoids a division by zero.
    if (!client_width || !client_height || !game_width || !game_height) return;
    // Sizes stay multiples of 8 (as the wide back buffers are) and never below the game's.
    const double aspect = double(client_width) / double(client_height);
    // Compares the two aspect ratios by cross-multiplying, without rounding. A client at least as
    // wide as the game gets bars left and right, a narrower one above and below.
    if (client_width * game_height >= client_height * game_width)
        width = std::max(game_width, unsigned(aspect * game_height) & ~7u);
    else
        height = std::max(game_height, unsigned(double(game_width) / aspect) & ~7u);
}

// Adapts back buffer and letterbox to the client area the full-screen window really got. Does
// nothing in windowed mode or while a size is still unknown. It can reset the device, so it is no
// cheap query.
void WindowHandlerWin32::FitBackBufferToWindow() {
    if (!fullscreen_ || !game_width_ || !game_height_) return;
    int cw = 0, ch = 0;
    system_->GetClientSize(cw, ch);
    if (cw <= 0 || ch <= 0 || !window_width_ || !window_height_) return;
    // A back buffer of (nearly) the client's shape is kept: the picture is only scaled.
    const double client = double(cw) / double(ch);
    // The 1% tolerance absorbs the rounding to multiples of 8. A 1360 x 768 buffer has a ratio of
    // 1.771 against 1.778 for a 1920 x 1080 client, a difference below 0.018, so it is kept and
    // repeated size messages cause no further resets.
    const double current = double(window_width_) / double(window_height_);
    if (window_width_ >= game_width_ && window_height_ >= game_height_ &&
        std::abs(current - client) <= 0.01 * client)
        return;
    unsigned w = 0, h = 0;
    FitBackBuffer(unsigned(cw), unsigned(ch), game_width_, game_height_, w, h);
    VT_LOG(MSG_COMMENT, "The full-screen window is " << cw << " x " << ch << ": back buffer " << w
                                                     << " x " << h);
    SetWindowSize(w, h);
    // Half the surplus goes to each side: 1360 against 1024 gives a horizontal offset of 168.
    // FitBackBuffer never returns less than the game size, so the unsigned subtraction cannot
    // wrap.
    SetLetterbox((w - game_width_) / 2, (h - game_height_) / 2);
    if (Graphics::GetInstance()) ResetDevice();
}

// The size arguments are ignored. On a wide desktop the renderer picks the back buffer size, or
// the desktop size is taken when there is no renderer; otherwise the current size stays.
void WindowHandlerWin32::ToFullscreen(unsigned, unsigned) {
    if (wide_screen_) {
        if (Graphics* g = Graphics::GetInstance()) {
            uint32_t w = window_width_, h = window_height_;
            g->FindDisplayMode(w, h, true);
            SetWindowSize(w, h);
        } else {
            SetWindowSize(desktop_width_, desktop_height_);
        }
    }
    // The comparison guards the unsigned subtraction: a window smaller than the game would
    // otherwise give a huge offset.
    SetLetterbox(window_width_ > game_width_ ? (window_width_ - game_width_) / 2 : 0,
                 window_height_ > game_height_ ? (window_height_ - game_height_) / 2 : 0);
    // Set before the reset, which passes it to the renderer, and before the window changes,
    // because size messages are handled differently in full screen.
    fullscreen_ = true;
    system_->Hide();
    ResetDevice();
    if (!system_->SetFullscreen(true))
        VT_LOG(MSG_WARNING, "Unable to switch to full screen : " << system_->LastError());
    system_->Show();
    UpdateClientRect();
    // The window may not have got the whole desktop: the letterbox follows what it got.
    FitBackBufferToWindow();
}

// The arguments are ignored: a windowed game always has a back buffer of exactly the game size,
// hence no letterbox. The flag is cleared before the window changes, so size messages raised by
// the switch no longer refit the back buffer.
void WindowHandlerWin32::ToWindowed(unsigned, unsigned) {
    SetWindowSize(game_width_, game_height_);
    SetLetterbox(0, 0);
    fullscreen_ = false;
    system_->Hide();
    ResetDevice();
    if (!system_->SetFullscreen(false))
        VT_LOG(MSG_WARNING, "Unable to switch to windowed mode : " << system_->LastError());
    system_->Show();
    UpdateClientRect();
}

// A system language counts only if the application has a file for it; otherwise its default
// language is used. Without an application there is nothing to check against, and an unknown
// language becomes "english".
std::string WindowHandlerWin32::GetSystemLanguage() {
    std::string name = win32::LanguageNameFromId(win32::UserUILanguageId());
    if (!application_) return name.empty() ? std::string("english") : name;
    if (name.empty()) return application_->GetDefaultLanguage();
    if (!vfs::FileSystem::GetInstance().FileExists(application_->GetLanguageFilePath(name)))
        return application_->GetDefaultLanguage();
    return name;
}

// The first answer is kept for the whole run, including the fallback, so an error box appears at
// most once and a sub-folder set later has no effect.
std::string WindowHandlerWin32::GetSaveFolder() {
    if (save_folder_found_) return save_folder_;
    win32::SaveFolderResult result = win32::GetSaveFolder(GetSaveSubfolder());
    if (result.ok()) {
        save_folder_ = result.path;
        save_folder_found_ = true;
        return save_folder_;
    }
    // Pauses the sound and tells the application before the message box appears.
    OnFocusLost();
    if (result.status == win32::SaveFolderResult::Status::NotFound) {
        system_->MessageBox("Unable to find Save Folder",
                            "Unable to find the user data folder (XDG_DATA_HOME or HOME)",
                            win32::box::Ok, false);
    } else {
        system_->MessageBox("Unable to Create Save Folder",
                            "Unable to create path using CreateDirectory to create path \n" +
                                result.path + "\n" + result.message,
                            win32::box::Ok, false);
    }
    // Saves and the log then go to the working folder rather than to the root of the disk.
    VT_LOG(MSG_ERROR, "No save folder : " << result.message << "; using the working folder");
    save_folder_ = "./";
    save_folder_found_ = true;
    return save_folder_;
}

// Each file is loaded once. A failed load is cached too, with an empty cursor, so it is neither
// retried nor logged on later calls; the result is true even then.
bool WindowHandlerWin32::SetCursorFromFile(const std::string& file) {
    CursorData* data = cursor_cache_.Find(file);
    if (!data) {
        auto entry =
            std::make_unique<CursorData>(CursorData{system_->LoadCursorFromFile(file), file});
        // Taken before the entry is moved into the cache, because the local pointer is empty
        // afterwards.
        data = entry.get();
        if (!data->cursor)
            VT_LOG(MSG_ERROR, "Unable to load cursor " << file << " : " << system_->LastError());
        cursor_cache_.Add(file, std::move(entry));
    }
    system_->SetCursor(data->cursor);
    return true;
}

bool WindowHandlerWin32::GetDisplayMode(unsigned& width, unsigned& height, unsigned& bpp) {
    win32::DisplayMode mode;
    system_->GetDisplayMode(mode);
    width = unsigned(std::max(mode.width, 0));
    height = unsigned(std::max(mode.height, 0));
    bpp = unsigned(std::max(mode.bits_per_pixel, 0));
    return true;
}

// Only width and height decide whether a switch is needed; a request that differs just in colour
// depth returns true without one.
bool WindowHandlerWin32::ChangeDisplayMode(unsigned width, unsigned height, unsigned bpp) {
    unsigned w = 0, h = 0, b = 0;
    GetDisplayMode(w, h, b);
    if (width == w && height == h) return true;
    win32::DisplayMode mode{int(width), int(height), int(bpp)};
    if (!system_->ChangeDisplayMode(mode)) {
        VT_LOG(MSG_WARNING, "Failed to change desktop resolution");
        return false;
    }
    VT_LOG(MSG_COMMENT, "Successfully switched desktop resolution to " << width << " x " << height);
    // Compared with the stored desktop mode, so switching back clears the flag. From a 1920 x 1080
    // desktop, going to 1280 x 720 sets it and returning to 1920 x 1080 at the same depth clears
    // it.
    desktop_mode_changed_ =
        width != desktop_width_ || height != desktop_height_ || bpp != desktop_bpp_;
    return true;
}

void WindowHandlerWin32::RestoreDesktopMode() {
    ChangeDisplayMode(desktop_width_, desktop_height_, desktop_bpp_);
}

bool WindowHandlerWin32::DetectWideScreen() {
    win32::DisplayMode mode;
    system_->GetDesktopMode(mode);
    desktop_width_ = unsigned(std::max(mode.width, 0));
    desktop_height_ = unsigned(std::max(mode.height, 0));
    desktop_bpp_ = unsigned(std::max(mode.bits_per_pixel, 0));
    // Both limits are strict: 1280 x 800 (1.6) is wide, 1280 x 1024 (1.25) is not, and neither is
    // a desktop only 800 pixels wide. The height test comes first to avoid dividing by zero.
    const bool wide = desktop_height_ > 0 &&
                      float(desktop_width_) / float(desktop_height_) > 1.5f && desktop_width_ > 800;
    VT_LOG(MSG_COMMENT, (wide ? "Wide screen Detected !" : "Regular screen Detected !"));
    return wide;
}

bool WindowHandlerWin32::GetCursorClientPos(int& x, int& y) {
    return system_->HasWindow() && system_->GetCursorPos(x, y);
}

void WindowHandlerWin32::UpdateClientRect() {
    system_->GetClientSize(client_width_, client_height_);
}

// Scales client pixels to 0..1, then stretches the part between the bars to 0..1. With a
// 1920-pixel client, a 1360-pixel back buffer and bars of 168, a bar takes 0.124 of the width: x =
// 960 gives 0.5, while x = 0 gives about -0.16. Results outside 0..1 are deliberate;
// HandleMouseMove uses them to tell that the pointer is over a bar.
math::Vec2 WindowHandlerWin32::ToViewCoordinates(int x, int y) {
    UpdateClientRect();
    float fx = client_width_ > 0 ? float(x) / float(client_width_) : 0.0f;
    float fy = client_height_ > 0 ? float(y) / float(client_height_) : 0.0f;
    if ((letterbox_x_ || letterbox_y_) && window_width_ && window_height_) {
        const float gx = float(letterbox_x_) / float(window_width_);
        const float gy = float(letterbox_y_) / float(window_height_);
        // A bar of half the width or more would make the divisor zero or negative, so such an
        // offset is not applied.
        if (gx < 0.5f) fx = (fx - gx) / (1.0f - 2.0f * gx);
        if (gy < 0.5f) fy = (fy - gy) / (1.0f - 2.0f * gy);
    }
    return math::Vec2(fx, fy);
}

bool WindowHandlerWin32::OnFileDropped(const std::string&) { return true; }

win32::IconHandle WindowHandlerWin32::GetIcon() {
    return system_->LoadStockIcon(win32::kApplicationIcon);
}

win32::IconHandle WindowHandlerWin32::GetSmallIcon() {
    return system_->LoadStockIcon(win32::kWinLogoIcon);
}

// Reports the leave only if the pointer still counted as inside; one that crossed a letterbox bar
// on its way out was already reported by HandleMouseMove.
void WindowHandlerWin32::HandleLeaveMessage() {
    const bool was_inside = pointer_inside_;
    pointer_inside_ = false;
    tracking_ = false;
    if (was_inside) input::MouseManager::GetInstance().HandleLeave();
}

void WindowHandlerWin32::HandleMouseMove(const win32::Message& message) {
    const bool was_inside = pointer_inside_;
    raw_pointer_x_ = win32::PointerX(message.lparam);
    raw_pointer_y_ = win32::PointerY(message.lparam);
    pointer_inside_ = true;
    math::Vec2 p = ToViewCoordinates(raw_pointer_x_, raw_pointer_y_);
    // Over a bar the pointer counts as outside the game, but its position is still passed on,
    // clamped to the nearest edge, so that a drag follows the pointer along the border.
    if (p.x < 0.0f || p.x > 1.0f || p.y < 0.0f || p.y > 1.0f) {
        pointer_inside_ = false;
        p.x = std::clamp(p.x, 0.0f, 1.0f);
        p.y = std::clamp(p.y, 0.0f, 1.0f);
    }
    pointer_x_ = p.x;
    pointer_y_ = p.y;
    input::MouseManager& mouse = input::MouseManager::GetInstance();
    // The position goes out before the enter or leave, which are sent only when the state changes.
    mouse.HandleMove(p);
    if (pointer_inside_ && !was_inside)
        mouse.HandleEnter();
    else if (!pointer_inside_ && was_inside)
        mouse.HandleLeave();
    // The window layer reports every leave; no tracking request is needed.
    if (pointer_inside_ && !tracking_) tracking_ = true;
}

// Returns 0 for messages it has dealt with and the platform's default result for the rest.
// Keyboard input is passed on only with the focus; mouse input is passed on regardless.
std::intptr_t WindowHandlerWin32::HandleMessage(const win32::Message& message) {
    namespace msg = win32::msg;
    input::MouseManager& mouse = input::MouseManager::GetInstance();
    input::KeyboardManager& keys = input::KeyboardManager::GetInstance();
    const int code = int(message.wparam);
    switch (message.id) {
        case msg::Size: {
            const unsigned type = unsigned(message.wparam);
            UpdateClientRect();
            if (fullscreen_) {
                // Full screen keeps the game size: a new client size changes the letterbox.
                FitBackBufferToWindow();
                return system_->DefWindowProc(message);
            }
            // The new client size is packed in lparam, width in the low word and height in the
            // high one: 1280 x 720 arrives as 720 * 65536 + 1280. A value of 0 means an empty
            // client area and never reaches the renderer.
            if (type != win32::size_type::Restored && message.lparam > 0) {
                if (type == win32::size_type::Maximized) return 0;
                if (type != win32::size_type::MaxShow && type != win32::size_type::MaxHide) {
                    if (Graphics* g = Graphics::GetInstance())
                        g->Resize(int(win32::LowWord(std::uintptr_t(message.lparam))),
                                  int(win32::HighWord(std::uintptr_t(message.lparam))));
                }
            }
            return system_->DefWindowProc(message);
        }
        case msg::Activate: {
            const unsigned state = win32::LowWord(message.wparam);
            // A non-zero high word means the window is minimized, so being activated in that state
            // still counts as having lost the focus.
            const bool active =
                win32::HighWord(message.wparam) == 0 &&
                (state == win32::activate::Active || state == win32::activate::ClickActive);
            if (active) {
                VT_LOG(MSG_WARNING, "GAINED FOCUS");
                // The callbacks run before has_focus_ changes, so HasFocus still gives the old
                // answer inside them; the same holds for the loss below.
                OnFocusGained();
                if (application_)
                    application_->SetFocusTime(FrameTimer::GetInstance().GetTotalTime());
                has_focus_ = true;
            } else {
                VT_LOG(MSG_WARNING, "LOST FOCUS");
                OnFocusLost();
                has_focus_ = false;
            }
            return 0;
        }
        case msg::Close:
            // The player is asked first; a quit signal, or a request nobody can ask about
            // (before the popups exist), quits at once. The window is never destroyed here.
            if (message.wparam == win32::close_reason::Forced || !application_ ||
                !application_->AskToQuit())
                RequestQuit();
            return 0;
        case msg::KeyDown:
            if (has_focus_) keys.HandleKeyDown(code);
            return system_->DefWindowProc(message);
        case msg::KeyUp:
            if (has_focus_) keys.HandleKeyUp(code);
            return system_->DefWindowProc(message);
        case msg::Char:
            if (has_focus_) keys.HandleChar(code);
            return system_->DefWindowProc(message);
        case msg::SysKeyDown:
            // The Alt press itself is not passed to the keyboard manager here; IsAltKeyDown asks
            // the platform instead.
            if (code == win32::vk::Menu) {
                if (std::uint32_t(message.lparam) & win32::key_flag::AltContext) return 0;
                return system_->DefWindowProc(message);
            }
            // The platform sends F10 as a system key even without Alt. It is treated as an
            // ordinary key press and kept from the default handling.
            if (code == win32::vk::F10 && has_focus_) {
                keys.HandleKeyDown(code);
                return 0;
            }
            return system_->DefWindowProc(message);  // Alt+F4 becomes a close request here
        case msg::SysKeyUp:
            // F10, and any key released while Alt is held, so that no key stays down.
            if (has_focus_) keys.HandleKeyUp(code);
            return system_->DefWindowProc(message);
        case msg::MouseMove:
            HandleMouseMove(message);
            return 0;
        case msg::LButtonDown:
            // Buttons are numbered 0 for left, 1 for right and 2 for middle; press and release
            // have to use the same number.
            mouse.HandleButtonDown(0);
            return 0;
        case msg::LButtonUp:
            mouse.HandleButtonUp(0);
            return 0;
        case msg::RButtonDown:
            mouse.HandleButtonDown(1);
            return 0;
        case msg::RButtonUp:
            mouse.HandleButtonUp(1);
            return 0;
        case msg::MButtonDown:
            mouse.HandleButtonDown(2);
            return 0;
        case msg::MButtonUp:
            mouse.HandleButtonUp(2);
            return 0;
        case msg::MouseWheel:
            mouse.HandleWheel(win32::WheelDelta(message.wparam));
            return 0;
        case msg::MouseLeave:
            HandleLeaveMessage();
            return 0;
        default:
            return system_->DefWindowProc(message);
    }
}
