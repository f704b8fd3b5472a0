/*
 * Holds the window's sizes and offsets and registers the newest handler both for GetInstance and
 * as the input window.
 */
#include "shell/window_handler.h"

#include "platform/win32/win32_time.h"
#include "render/graphics.h"

namespace {
WindowHandler* g_window_handler = nullptr;
}

WindowHandler::WindowHandler() {
    g_window_handler = this;
    input::SetInputWindow(this);
}

WindowHandler::~WindowHandler() {
    // If a second handler was made before this one goes, both registrations belong to that one and
    // must stay.
    if (g_window_handler == this) g_window_handler = nullptr;
    if (input::GetInputWindow() == this) input::SetInputWindow(nullptr);
}

WindowHandler* WindowHandler::GetInstance() { return g_window_handler; }

bool WindowHandler::RenderOverlay(void*) { return true; }

bool WindowHandler::OnShutdown() { return true; }

// Reports the stored values without asking the system, so they are as current as the members.
bool WindowHandler::GetDesktopMode(unsigned& width, unsigned& height, unsigned& bpp) {
    width = desktop_width_;
    height = desktop_height_;
    bpp = desktop_bpp_;
    return true;
}

unsigned WindowHandler::GetGameWidth() const { return game_width_; }

unsigned WindowHandler::GetGameHeight() const { return game_height_; }

std::string WindowHandler::GetSaveSubfolder() { return save_subfolder_; }

void WindowHandler::SetWindowSize(unsigned width, unsigned height) {
    window_width_ = width;
    window_height_ = height;
}

// Keeps the members, the LetterboxX and LetterboxY values and the renderer in step; without
// graphics the first two are still set.
void WindowHandler::SetLetterbox(unsigned x, unsigned y) {
    letterbox_x_ = x;
    letterbox_y_ = y;
    LetterboxX = int32_t(x);
    LetterboxY = int32_t(y);
    if (Graphics* g = Graphics::GetInstance()) g->SetLetterboxOffsets(int(x), int(y));
}

void WindowHandler::Sleep(unsigned ms) { win32::SleepMs(ms); }

bool WindowHandler::IsAltKeyDown() { return false; }
