/*
 * Answers the renderer's window calls by passing them to a window system that is held but never
 * freed here, converting between its signed display-mode fields and the unsigned sizes used by the
 * renderer. The pointer may be null: queries then report failure or a fallback size, and actions
 * do nothing, except the message box, which goes through the free function instead.
 */
#include "render/graphics_window.h"

#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_window.h"

SDL_Window* WindowSystemGraphicsWindow::GetSdlWindow() {
    return system_ ? system_->GetSdlWindow() : nullptr;
}

// Writes the outputs only on success, so a caller's values survive a false return; true guarantees
// that width and height are above zero.
bool WindowSystemGraphicsWindow::GetDesktopSize(unsigned& width, unsigned& height, unsigned& bpp) {
    win32::DisplayMode mode;
    if (!system_ || !system_->GetDesktopMode(mode) || mode.width <= 0 || mode.height <= 0)
        return false;
    width = unsigned(mode.width);
    height = unsigned(mode.height);
    bpp = unsigned(mode.bits_per_pixel);
    return true;
}

bool WindowSystemGraphicsWindow::IsWideScreenDesktop() {
    unsigned w = 0, h = 0, bpp = 0;
    // The size check must come first, as it rules out a zero height. 1920 x 1080 gives 1.78 and is
    // wide; 1536 x 1024 gives exactly 1.5 and is not.
    return GetDesktopSize(w, h, bpp) && float(w) / float(h) > 1.5f;
}

bool WindowSystemGraphicsWindow::HasFocus() { return system_ && system_->HasFocus(); }

bool WindowSystemGraphicsWindow::ChangeDisplayMode(unsigned width, unsigned height, unsigned bpp) {
    if (!system_) return false;
    win32::DisplayMode mode;
    mode.width = int(width);
    mode.height = int(height);
    mode.bits_per_pixel = int(bpp);
    return system_->ChangeDisplayMode(mode);
}

void WindowSystemGraphicsWindow::GetPrimaryScreenSize(unsigned& width, unsigned& height) {
    unsigned bpp = 0;
    if (!GetDesktopSize(width, height, bpp)) {
        width = GetGameWidth();
        height = GetGameHeight();
    }
}

bool WindowSystemGraphicsWindow::PlaceWindow(int x, int y, unsigned width, unsigned height,
                                             bool fullscreen, bool activate) {
    if (!system_) return false;
    // A window that is already full screen counts as success without a second switch.
    const bool ok = fullscreen ? system_->IsFullscreen() || system_->SetFullscreen(true)
                               : system_->SetWindowPlacement(x, y, int(width), int(height));
    // Runs even after a failed placement; the result reports the placement alone.
    if (activate) system_->BringToFront();
    return ok;
}

bool WindowSystemGraphicsWindow::GetWindowPosition(int& x, int& y) {
    return system_ && system_->GetWindowPosition(x, y);
}

void WindowSystemGraphicsWindow::ShowWindow() {
    if (system_) system_->Show();
}

void WindowSystemGraphicsWindow::MessageBox(const std::string& caption, const std::string& text) {
    if (system_)
        system_->MessageBox(caption, text, win32::box::Ok | win32::box::IconError, true);
    else
        win32::ShowMessageBox(caption, text, win32::box::Ok | win32::box::IconError);
}
