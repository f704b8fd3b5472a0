// A renderer on the recording fake device, with a scripted window, counted waits and the log
// captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/res_man.h"
#include "platform/d3d8/fake.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "support/log_capture.h"

namespace rendertest {

using vt_test::LogCapture;

// A window with nothing behind it: tests set the plain fields to script its answers, and the
// counters and lists record what the renderer asked of it.
class TestWindow : public GraphicsWindow {
public:
    SDL_Window* GetSdlWindow() override { return nullptr; }
    bool GetDesktopSize(unsigned& w, unsigned& h, unsigned& bpp) override {
        w = desktopW;
        h = desktopH;
        bpp = desktopBpp;
        // A desktop width of 0 scripts a failed query; the outputs are written all the same.
        return desktopW > 0;
    }
    bool IsWideScreenDesktop() override {
        // 1280x1024 gives 1.25 and is not wide, 1920x1080 gives about 1.78 and is. The height test
        // keeps the division from a zero.
        return desktopH > 0 && float(desktopW) / float(desktopH) > 1.5f;
    }
    bool IsNativeWideScreen() override { return native; }
    void SetNativeWideScreen(bool n) override { native = n; }
    bool HasFocus() override { return focus; }
    bool ChangeDisplayMode(unsigned w, unsigned h, unsigned) override {
        // Recorded before the answer, so refused changes are listed too.
        modeChanges.push_back(std::to_string(w) + "x" + std::to_string(h));
        return acceptModeChange;
    }
    void RestoreDesktopMode() override { ++restores; }
    void GetPrimaryScreenSize(unsigned& w, unsigned& h) override {
        w = desktopW;
        h = desktopH;
    }
    bool PlaceWindow(int x, int y, unsigned w, unsigned h, bool fullscreen, bool) override {
        std::string place =
            (fullscreen ? "full " : "window ") + std::to_string(w) + "x" + std::to_string(h);
        // Only a windowed placement has a position, logged as in "window 1024x768 at 10,20". Going
        // fullscreen logs just "full 1024x768" and keeps the last windowed position.
        if (!fullscreen) {
            place += " at " + std::to_string(x) + "," + std::to_string(y);
            windowX = x;
            windowY = y;
        }
        isFullscreen = fullscreen;
        placements.push_back(place);
        return true;
    }
    bool GetWindowPosition(int& x, int& y) override {
        // Fails while fullscreen or before the first windowed placement, and then leaves x and y
        // untouched.
        if (isFullscreen || windowX == kUnplaced) return false;
        x = windowX;
        y = windowY;
        return true;
    }
    void ShowWindow() override { ++shows; }
    void MessageBox(const std::string& caption, const std::string& text) override {
        boxes.push_back(caption + "|" + text);
    }

    static constexpr int kUnplaced = -100000;
    unsigned desktopW = 1280, desktopH = 1024, desktopBpp = 32;
    // The window as placed (or moved by the player): kUnplaced before it was placed.
    int windowX = kUnplaced, windowY = kUnplaced;
    bool isFullscreen = false;
    bool native = false;
    bool focus = true;
    bool acceptModeChange = true;
    int restores = 0;
    int shows = 0;
    std::vector<std::string> modeChanges;
    std::vector<std::string> placements;
    std::vector<std::string> boxes;
};

// Owns the renderer singleton for one test.
class FakeRenderer : public ::testing::Test {
protected:
    // A test may call Stop itself; the pointers are null afterwards, so this second call does
    // nothing.
    void TearDown() override { Stop(); }

    // Creates the renderer and runs Init; false when Init fails.
    bool Init(const d3d8::FakeConfig& config = d3d8::FakeConfig()) {
        fake_ = d3d8::FakeDirect3D::Create(config);
        Dx8Graphics::CreateInstance();
        g_ = Dx8Graphics::GetInstance();
        // The window, the fake device and both hooks are set before Init runs, so it finds them in
        // place.
        g_->SetWindow(&window_);
        g_->UseDirect3D(fake_);
        // Waits are noted, not slept. The hooks capture the fixture, so the renderer has to be
        // destroyed before it, which Stop does.
        g_->SetSleepFunction([this](unsigned ms) { waits_.push_back(ms); });
        // The code is recorded and the call returns, so the test process lives on after a fatal
        // exit.
        g_->SetFatalExit([this](int code) { exitCodes_.push_back(code); });
        return g_->Init();
    }

    // Init and CreateDevice at the game size, windowed.
    bool Start(const d3d8::FakeConfig& config = d3d8::FakeConfig(), int w = 1024, int h = 768,
               bool fullscreen = false) {
        if (!Init(config)) return false;
        return g_->CreateDevice(w, h, fullscreen, false);
    }

    void Stop() {
        if (g_) {
            // The renderer is shut down and destroyed before the fixture gives up its reference to
            // the fake device that the renderer was using.
            g_->Shutdown();
            Graphics::DestroyInstance();
            g_ = nullptr;
        }
        if (fake_) {
            fake_->Release();
            fake_ = nullptr;
        }
    }

    // Recorded calls since the last ClearCalls that start with prefix.
    int Calls(const std::string& prefix) const { return fake_->CountCalls(prefix); }
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        // Copies the matching calls in the order they were made; a call shorter than the prefix
        // does not match.
        for (const std::string& c : fake_->calls())
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }
    // Counts the waits of exactly this length and does not add up time: after waits of 10, 10 and
    // 50, Waited(10) is 2.
    int Waited(unsigned ms) const { return int(std::count(waits_.begin(), waits_.end(), ms)); }

    LogCapture log_;
    TestWindow window_;
    d3d8::FakeDirect3D* fake_ = nullptr;
    Dx8Graphics* g_ = nullptr;
    std::vector<unsigned> waits_;
    std::vector<int> exitCodes_;
};

}  // namespace rendertest
