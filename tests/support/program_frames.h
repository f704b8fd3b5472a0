// The real program (the game unless a test names another) on the real SDL window and the OpenGL
// renderer (headless through SDL's offscreen driver), on its built data (the archive, config.ini,
// the language files and the clips copied into the test's data folder), stepped frame by frame on
// the fixed clock, with input pushed as SDL events and frames read back from the renderer.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/random.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "shell/console.h"
#include "support/graphics_driver.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace harness {

class ProgramFrames : public ::testing::Test {
protected:
    explicit ProgramFrames(ProgramInfo program = veltrassa::GameProgramInfo())
        : env_(std::move(program)) {}

    void SetUp() override {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        env_.CopyBuiltData();
        scoped_locale_ = std::make_unique<ScopedLocale>("en_GB.UTF-8");
    }
    void TearDown() override { StopProgram(); }

    // Starts the program, gives its window the focus and runs the first state past the pause
    // that follows the focus.
    void StartProgram() {
        auto handler = CreateWindowHandler();
        window_ = handler.get();
        handler->SetSleepFunction([](unsigned) {});
        // Its generators seeded by the harness (NoSplash), and seeded again before the first
        // frame, as the reference pictures were made: every frame is the same in every run. A
        // test that seeds again later still sees what the screens under its own drew with these
        // (live particles, idle picks).
        program_ = std::make_unique<EngineProgram>(env_.Program(), std::move(handler), NoSplash());
        ASSERT_TRUE(program_->Start());
        harness::KeepGraphicsDriversLoaded();  // as every run of the harness does
        util::MersenneTwister::GetInstance().Seed(kStartSeed);
        std::srand(kStartSeed);
        sdl_ = window_->GetWindowSystem()->GetSdlWindow();
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        ASSERT_TRUE(RunFrames(30));
        ASSERT_EQ(Flow()->GetCurrentStateName(), env_.Program().first_state);
        ASSERT_TRUE(Flow()->IsActive());
    }
    void StopProgram() {
        if (program_) program_->Finish();
        program_.reset();
    }

    static gameflow::GameFlowManager* Flow() { return gameflow::GameFlowManager::GetInstance(); }

    // `n` frames of the fixed step (or of `step` seconds each); false as soon as one ends the
    // program.
    bool RunFrames(int n, double step = ShellEnvironment::kStep) {
        for (int i = 0; i < n; ++i) {
            env_.Advance(step);
            if (!program_ || !program_->Tick()) return false;
        }
        return true;
    }
    // Frames until `done()` holds (asked before each frame); false after `max` frames or when
    // the program ended.
    template <class F>
    bool RunUntil(F done, int max = 600) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            env_.Advance();
            if (!program_->Tick()) return false;
        }
        return done();
    }
    // The state the game flow shows ("" without one), and whether no transition runs.
    static std::string State() { return Flow()->GetCurrentStateName(); }
    static bool Settled() { return !Flow()->GetTransitions().IsRunning(); }
    // Frames until the state `name` shows and its transition ended.
    bool WaitForState(const std::string& name, int max = 600) {
        return RunUntil([&] { return State() == name && Settled(); }, max);
    }
    // Goes to a screen the way the README says: from the console, through a transition.
    void GoTo(const std::string& state) {
        GetConsole().Command("SetTransitionEffect('fade', '" + state + "', '')");
        ASSERT_TRUE(WaitForState(state));
        ASSERT_TRUE(RunFrames(2));
    }

    void PushWindowEvent(SDL_WindowEventID id) { ASSERT_TRUE(harness::PushWindowEvent(sdl_, id)); }
    // The pointer to a pixel of the game view.
    void Move(int x, int y) { ASSERT_TRUE(PushPointer(sdl_, x, y)); }
    // The first widget of that name anywhere, or null.
    static ui::UIWidget* Widget(const std::string& name) { return GetUIMan()->GetWidget(name); }
    // The centre of a widget in pixels.
    static void CentreOf(const ui::UIWidget* w, int& x, int& y) {
        x = int((w->GetPosition().x + w->GetSize().x * 0.5f) * 1024.0f);
        y = int((w->GetPosition().y + w->GetSize().y * 0.5f) * 768.0f);
    }
    static void CentreOf(const std::string& name, int& x, int& y) {
        const ui::UIWidget* w = GetUIMan()->GetWidget(name);
        ASSERT_NE(w, nullptr) << name;
        CentreOf(w, x, y);
    }

    // A click as a player gives it, then `frames` frames: the pointer moves there first and
    // `settle_frames_` frames see it before the left button clicks. At a pixel of the game
    // view, at a point of the view (0..1 each way), at a widget's centre, or at the centre of
    // the first widget of that name anywhere.
    void ClickAt(int x, int y, int frames = 3) { PointerClick(x, y, SDL_BUTTON_LEFT, frames); }
    void ClickAt(const math::Vec2& view, int frames = 3) {
        ClickAt(int(view.x * 1024.0f), int(view.y * 768.0f), frames);
    }
    void ClickAt(const ui::UIWidget* widget, int frames = 3) {
        ASSERT_NE(widget, nullptr);
        int x = 0, y = 0;
        CentreOf(widget, x, y);
        ClickAt(x, y, frames);
    }
    void ClickAt(const std::string& widget, int frames = 3) {
        const ui::UIWidget* w = GetUIMan()->GetWidget(widget);
        ASSERT_NE(w, nullptr) << widget;
        ClickAt(w, frames);
    }
    void ClickAt(const char* widget, int frames = 3) { ClickAt(std::string(widget), frames); }
    // A point of the view is a math::Vec2: two floats would be taken for pixels.
    void ClickAt(float, float, int = 3) = delete;
    void ClickAt(double, double, int = 3) = delete;
    void RightClickAt(int x, int y, int frames = 3) {
        PointerClick(x, y, SDL_BUTTON_RIGHT, frames);
    }
    // The left button pressed (or let go) at a pixel, then `frames` frames.
    void HoldButton(int x, int y, bool down, int frames = 1) {
        ASSERT_TRUE(PushButton(sdl_, x, y, SDL_BUTTON_LEFT, down));
        ASSERT_TRUE(RunFrames(frames));
    }
    // The pointer moved to a pixel with the left button held, then `frames` frames.
    void MoveHeld(int x, int y, int frames = 1) {
        ASSERT_TRUE(PushMotion(sdl_, x, y, SDL_BUTTON_LMASK));
        ASSERT_TRUE(RunFrames(frames));
    }
    // The wheel turned by `dy` notches where the pointer is, then `frames` frames.
    void Wheel(int dy, int frames = 1) {
        ASSERT_TRUE(PushWheel(sdl_, dy));
        ASSERT_TRUE(RunFrames(frames));
    }
    // A key pressed and let go, then `frames` frames; Hold presses it (or lets it go) alone.
    void Key(SDL_Scancode scancode, SDL_Keycode sym, int frames = 2) {
        ASSERT_TRUE(PressKey(sdl_, scancode, sym));
        ASSERT_TRUE(RunFrames(frames));
    }
    void Hold(SDL_Scancode scancode, SDL_Keycode sym, bool down, int frames = 1) {
        ASSERT_TRUE(PushKey(sdl_, scancode, sym, down));
        ASSERT_TRUE(RunFrames(frames));
    }
    // Text typed, then `frames` frames.
    void Type(const std::string& utf8, int frames = 2) {
        ASSERT_TRUE(PushText(sdl_, utf8));
        ASSERT_TRUE(RunFrames(frames));
    }
    // The game's first menu on a fresh store: the first player's name typed into the
    // create-profile popup, Return, and the popup gone.
    void TypeFirstPlayer(const std::string& name) {
        ASSERT_TRUE(RunUntil([] { return PopupStill("createprofile", true); }));
        ASSERT_NO_FATAL_FAILURE(Type(name));
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_RETURN, SDLK_RETURN, 0));
        ASSERT_TRUE(RunUntil([] { return PopupStill("createprofile", false); }));
    }
    // The last frame drawn.
    vt_test::Picture Shot() {
        vt_test::Picture frame;
        EXPECT_TRUE(ReadBackBuffer(frame));
        EXPECT_EQ(frame.width, 1024);
        EXPECT_EQ(frame.height, 768);
        return frame;
    }
    // The last frame, for a person to look at (with VT_TEST_OUTPUT_DIR set).
    void KeepShot(const std::string& name) {
        if (const std::string kept = vt_test::KeptOutputPath(name); !kept.empty())
            vt_test::WritePng(kept, Shot());
    }

    static constexpr unsigned kStartSeed = kRunSeed;

    // Frames between a click's move and its button; the pixel of the last click (-1 before the
    // first), for a failure's description.
    int settle_frames_ = 1;
    int last_click_x_ = -1, last_click_y_ = -1;

    ShellEnvironment env_;
    std::unique_ptr<ScopedLocale> scoped_locale_;
    WindowHandlerWin32* window_ = nullptr;
    std::unique_ptr<EngineProgram> program_;
    SDL_Window* sdl_ = nullptr;

protected:
    // The pointer moved to the pixel, settle_frames_ frames, the button clicked there and
    // `frames` frames.
    void PointerClick(int x, int y, Uint8 button, int frames) {
        last_click_x_ = x;
        last_click_y_ = y;
        Move(x, y);
        ASSERT_TRUE(RunFrames(settle_frames_));
        ASSERT_TRUE(PushPointer(sdl_, x, y, button));
        ASSERT_TRUE(RunFrames(frames));
    }

private:
    // The popup stands still, shown or hidden.
    static bool PopupStill(const std::string& name, bool shown) {
        gameflow::UIPopup* p = gameflow::UIPopupManager::GetInstance()->FindPopup(name, false);
        return p && !p->IsAnimating() && p->IsVisible() == shown;
    }
};

}  // namespace harness
