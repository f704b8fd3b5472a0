// The game flow's frames on the OpenGL renderer (headless through SDL's offscreen driver), the
// program on the built demo data: a fade half-way between the market and the workshop is the
// market under half-opaque black, and two stacked popups sit over one dim panel. Both are also
// compared with reference pictures.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/shell/console.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace fs = std::filesystem;

namespace {

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;

class GameFlowFrames : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        fs::copy(VT_BINARY_DIR "/oxrdata.arc", env_.DataFolder() + "/oxrdata.arc");
        fs::copy(VT_BINARY_DIR "/localization", env_.DataFolder() + "/localization");
        scoped_locale_ = std::make_unique<harness::ScopedLocale>("en_GB.UTF-8");
        auto handler = veltrassa::CreateWindowHandler();
        window_ = handler.get();
        handler->SetSleepFunction([](unsigned) {});
        program_ = std::make_unique<veltrassa::Program>(std::move(handler), harness::NoSplash());
        ASSERT_TRUE(program_->Start());
        sdl_ = window_->GetWindowSystem()->GetSdlWindow();
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        Frames(30);  // the first state, and the pause after the focus came
        ASSERT_EQ(Flow()->GetCurrentStateName(), "MainMenu");
        ASSERT_TRUE(Flow()->IsActive());
    }
    void TearDown() override {
        if (program_) program_->Finish();
        program_.reset();
    }

    static GameFlowManager* Flow() { return GameFlowManager::GetInstance(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            env_.Advance();
            ASSERT_TRUE(program_->Tick());
        }
    }
    // Frames until the condition holds; false after `max` frames.
    template <class F>
    bool FramesUntil(F done, int max = 300) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            env_.Advance();
            if (!program_->Tick()) return false;
        }
        return done();
    }
    // Goes to a screen the way the README says: from the console, through a transition.
    void GoTo(const std::string& state) {
        GetConsole().Do("SetTransitionEffect('fade', '" + state + "', '')");
        ASSERT_TRUE(FramesUntil([&] {
            return Flow()->GetCurrentStateName() == state && !Flow()->GetTransitions().IsRunning();
        }));
        Frames(2);
    }

    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        e.window.windowID = SDL_GetWindowID(sdl_);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // A left click at a pixel of the game view.
    void Click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(sdl_);
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        for (bool down : {true, false}) {
            SDL_Event b{};
            b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            b.button.windowID = SDL_GetWindowID(sdl_);
            b.button.button = SDL_BUTTON_LEFT;
            b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            b.button.clicks = 1;
            b.button.x = x;
            b.button.y = y;
            ASSERT_EQ(SDL_PushEvent(&b), 1);
        }
    }
    // The centre of a widget in pixels.
    static void CentreOf(const std::string& name, int& x, int& y) {
        ui::UIWidget* w = GetUIMan()->GetWidget(name);
        ASSERT_NE(w, nullptr) << name;
        x = int((w->GetPosition().x + w->GetSize().x * 0.5f) * 1024.0f);
        y = int((w->GetPosition().y + w->GetSize().y * 0.5f) * 768.0f);
    }
    vt_test::Picture Shot() {
        vt_test::Picture frame;
        EXPECT_TRUE(harness::ReadBackBuffer(frame));
        EXPECT_EQ(frame.width, 1024);
        EXPECT_EQ(frame.height, 768);
        return frame;
    }

    harness::ShellEnvironment env_;
    std::unique_ptr<harness::ScopedLocale> scoped_locale_;
    WindowHandlerWin32* window_ = nullptr;
    std::unique_ptr<veltrassa::Program> program_;
    SDL_Window* sdl_ = nullptr;
};

int Channel(uint32_t c, int i) { return int((c >> (16 - 8 * i)) & 0xFF); }

TEST_F(GameFlowFrames, FadeHalfWayIsTheOldScreenUnderHalfOpaqueBlack) {
    GoTo("market");
    const vt_test::Picture market = Shot();

    GetConsole().Do("SetTransitionEffect('fade', 'workshop', '')");
    gameflow::GameTransition* out = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        out = Flow()->GetTransitions().GetOutHalf();
        return out && out->GetDisplayProgress() >= 0.5f;
    }));
    const float p = out->GetDisplayProgress();
    ASSERT_LT(p, 0.56f);
    const vt_test::Picture half = Shot();
    EXPECT_EQ(Flow()->GetCurrentStateName(), "market");

    // Every pixel is the market's scaled by 1 - alpha (black at alpha trunc(p * 255) over it).
    const float keep = 1.0f - float(int(p * 255.0f)) / 255.0f;
    int off = 0;
    for (int y = 0; y < 768; y += 3)
        for (int x = 0; x < 1024; x += 3)
            for (int i = 0; i < 3; ++i)
                off += std::abs(Channel(half.At(x, y), i) -
                                int(float(Channel(market.At(x, y), i)) * keep + 0.5f)) > 3;
    EXPECT_EQ(off, 0);
    // The two coins turn: their frames may differ from the reference's.
    EXPECT_TRUE(vt_test::MatchesReference(
        half, std::string(VT_FIXTURES_DIR) + "/e2e/gameflow_fade_half.png", 8, 9000));

    // The switch happens under the covered screen; the workshop then fades in.
    EXPECT_TRUE(FramesUntil([&] { return Flow()->GetCurrentStateName() == "workshop"; }));
    EXPECT_TRUE(Flow()->GetTransitions().GetInHalf() != nullptr);
    EXPECT_EQ(Flow()->GetLastStateName(), "market");
    ASSERT_TRUE(FramesUntil([&] { return !Flow()->GetTransitions().IsRunning(); }));
    if (const std::string kept = vt_test::KeptOutputPath("gameflow_workshop.png"); !kept.empty())
        vt_test::WritePng(kept, Shot());
}

TEST_F(GameFlowFrames, CreditsScrollUpWithTintedHeadings) {
    GoTo("credits");
    Frames(150);  // about 2.5 s: the lines spread over the screen
    const vt_test::Picture frame = Shot();
    if (const std::string kept = vt_test::KeptOutputPath("gameflow_credits.png"); !kept.empty())
        vt_test::WritePng(kept, frame);
    // Light text on the plum night: white lines and warm-tinted headings.
    int white = 0, tinted = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 200; x < 824; ++x) {
            const uint32_t c = frame.At(x, y);
            const int r = Channel(c, 0), g = Channel(c, 1), b = Channel(c, 2);
            white += r > 235 && g > 235 && b > 235;
            tinted += r > 235 && g > 235 && b > 100 && b < 160;
        }
    EXPECT_GT(white, 500);
    EXPECT_GT(tinted, 200);
}

TEST_F(GameFlowFrames, TwoStackedPopupsOverOneDimPanel) {
    GoTo("market");
    const vt_test::Picture market = Shot();
    if (const std::string kept = vt_test::KeptOutputPath("gameflow_market.png"); !kept.empty())
        vt_test::WritePng(kept, market);
    ui::UIManager* ui = GetUIMan();
    UIPopupManager* popups = UIPopupManager::GetInstance();
    gameflow::UIPopup* prompt = popups->FindPopup("Prompt", false);
    gameflow::UIPopup* yesno = popups->FindPopup("ui/YESNO.ui", false);
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(yesno, nullptr);
    ui::UIWidget* dim = popups->GetDimPanel();
    ASSERT_NE(dim, nullptr);

    // The notice board button opens the prompt, which slides in over the dimmed market.
    int x = 0, y = 0;
    CentreOf("NoticeButton", x, y);
    Click(x, y);
    Frames(1);
    ASSERT_TRUE(prompt->IsVisible());
    EXPECT_TRUE(prompt->IsAnimating());
    ASSERT_TRUE(FramesUntil([&] { return !prompt->IsAnimating() && !dim->HasMovers(); }));

    // The quit question comes on top at once.
    ASSERT_TRUE(popups->ShowYesNo("CLOSE_SHOP_ASK", nullptr, nullptr, true, "YES", "NO"));
    Frames(1);
    const auto& panels = ui->GetPanels();
    const int d = ui->IndexOfPanel(dim), pr = ui->IndexOfPanel(prompt->GetPanel()),
              yn = ui->IndexOfPanel(yesno->GetPanel());
    EXPECT_EQ(d + 1, pr);  // the dim panel directly under the lowest popup
    EXPECT_EQ(pr + 1, yn);
    EXPECT_EQ(yn, int(panels.size()) - 1);
    const vt_test::Picture stacked = Shot();

    // Outside both boxes the market is darker (the dim), and not black.
    double before = 0, after = 0;
    for (int yy = 680; yy < 760; yy += 2)
        for (int xx = 20; xx < 220; xx += 2)
            for (int i = 0; i < 3; ++i) {
                before += Channel(market.At(xx, yy), i);
                after += Channel(stacked.At(xx, yy), i);
            }
    EXPECT_LT(after, before * 0.8);
    EXPECT_GT(after, before * 0.3);
    EXPECT_TRUE(vt_test::MatchesReference(
        stacked, std::string(VT_FIXTURES_DIR) + "/e2e/gameflow_two_popups.png", 16, 9000));

    // "No" closes the question; the prompt stays over the dim panel.
    CentreOf("NoWidget", x, y);
    Click(x, y);
    ASSERT_TRUE(FramesUntil([&] { return !yesno->IsVisible(); }));
    EXPECT_TRUE(prompt->IsVisible());
    EXPECT_TRUE(dim->GetIsVisible());
    EXPECT_EQ(ui->IndexOfPanel(dim) + 1, ui->IndexOfPanel(prompt->GetPanel()));
    // "OK" closes the prompt; the dim panel fades out in 0.5 s, then hides.
    CentreOf("btn_ok", x, y);
    Click(x, y);
    Frames(1);
    EXPECT_TRUE(dim->GetIsVisible());
    EXPECT_TRUE(FramesUntil([&] { return !dim->GetIsVisible(); }, 120));
    EXPECT_EQ(popups->GetVisibleCount(), 0);
}

}  // namespace
