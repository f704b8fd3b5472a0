// The start-up and the built-in screens as a player sees them, drawn by the OpenGL renderer
// (headless through SDL's offscreen driver) on the built demo data and compared with reference
// pictures: the studio's splash page, the intro clip, the loading screen half-way, the main
// menu, and the settings, players and new player popups opened by clicks. The engine's built-in
// main menu is the showcase's: the showcase runs here.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "application/boot_loader.h"
#include "core/frame_timer.h"
#include "core/game_rms.h"
#include "core/input_manager.h"
#include "core/random.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "platform/gdi/gdi.h"
#include "showcase/showcase_app.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_progress.h"

namespace {

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;

constexpr const char* kStartupFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string Reference(const std::string& name) {
    return std::string(VT_FIXTURES_DIR) + "/e2e/" + name;
}

vt_test::Picture Shot() {
    vt_test::Picture frame;
    EXPECT_TRUE(harness::ReadBackBuffer(frame));
    EXPECT_EQ(frame.width, 1024);
    EXPECT_EQ(frame.height, 768);
    return frame;
}

// The program on its real window; the idle step's sleeps call the hook instead of sleeping.
class GlRun {
public:
    explicit GlRun(harness::ShellEnvironment& env) : env_(env) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        auto handler = veltrassa::CreateWindowHandler();
        window_ = handler.get();
        handler->SetSleepFunction([this](unsigned) {
            if (hook_) hook_();
        });
        program_ =
            std::make_unique<EngineProgram>(env.Program(), std::move(handler), harness::Seeded());
    }
    ~GlRun() { program_->Finish(); }

    SDL_Window* Sdl() const { return window_->GetWindowSystem()->GetSdlWindow(); }
    EngineProgram& GetProgram() { return *program_; }
    GameApp* App() { return program_->GetApp(); }
    void SetHook(std::function<void()> hook) { hook_ = std::move(hook); }

    bool Frame() {
        env_.Advance();
        return program_->Tick();
    }
    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!Frame()) return false;
        return true;
    }
    template <class F>
    bool FramesUntil(F done, int max = 600) {
        for (int i = 0; i < max && !done(); ++i)
            if (!Frame()) return false;
        return done();
    }
    // Until no popup and no dimming moves, no transition runs and the state hears input.
    bool Settle() {
        return FramesUntil([] {
            GameFlowManager* flow = GameFlowManager::GetInstance();
            return flow->GetCurrentState() && flow->IsActive() &&
                   !flow->GetTransitions().IsRunning() &&
                   UIPopupManager::GetInstance()->GetAnimatingCount() == 0 &&
                   !UIPopupManager::GetInstance()->GetDimPanel()->HasMovers();
        });
    }
    // Starts with the window focused, the random numbers seeded (the menu's sparkles draw
    // them) and waits in the main menu.
    bool StartInMenu() {
        // A key released on each splash page as soon as it shows.
        SetHook([this] {
            const BootLoader* splash = App() ? App()->GetBootLoader() : nullptr;
            if (splash && splash->GetCurrentPage() >= 0 && !splash->IsFinished() &&
                !splash->IsSkipRequested())
                harness::PushKey(Sdl(), SDL_SCANCODE_SPACE, SDLK_SPACE, false);
        });
        const bool started = program_->Start();
        SetHook(nullptr);
        if (!started) return false;
        util::MersenneTwister::GetInstance().Seed(4242u);
        std::srand(4242u);
        return harness::PushWindowEvent(Sdl(), SDL_WINDOWEVENT_FOCUS_GAINED) && Settle();
    }
    // A left click on the middle of a widget of a panel (names are compared ignoring case:
    // the menu's SETTINGS button and the Settings popup share one), then until things rest.
    bool Click(const char* panel, const char* name) {
        ui::UIWidget* p = GetUIMan()->GetPanel(panel);
        ui::UIWidget* w = p ? p->GetWidgetByName(name) : nullptr;
        if (!w) return false;
        const math::Vec2 c = w->GetPosition() + w->GetSize() * 0.5f;
        return harness::PushPointer(Sdl(), int(c.x * 1024.0f), int(c.y * 768.0f),
                                    SDL_BUTTON_LEFT) &&
               Frame() && Settle();
    }
    // The pointer to the bottom-left corner, away from every button.
    bool MovePointerAway() { return harness::PushMotion(Sdl(), 4, 760) && Frame(); }
    WindowHandlerWin32& Handler() { return *window_; }

private:
    harness::ShellEnvironment& env_;
    WindowHandlerWin32* window_ = nullptr;
    std::unique_ptr<EngineProgram> program_;
    std::function<void()> hook_;
};

class StartupFrames : public ::testing::Test {
protected:
    void SetUp() override {
        gdi::ForceFontFile(kStartupFont);
        env_.CopyBuiltData();
        locale_ = std::make_unique<harness::ScopedLocale>("en_GB.UTF-8");
    }
    void TearDown() override { gdi::ForceFontFile(""); }

    harness::ShellEnvironment env_{showcase::ShowcaseProgramInfo()};
    std::unique_ptr<harness::ScopedLocale> locale_;
};

TEST_F(StartupFrames, SplashPagesLoadingScreenAndMainMenu) {
    // Loading takes time as it would on a real machine: every reading of the clock after the
    // splash is a display frame later, so the loading screen draws at each step.
    bool loading_phase = false;  // outlives the run, which reads the clock to the end
    GlRun run(env_);
    vt_test::Picture studio, clip, loading;
    float loading_progress = -1.0f;
    int loading_total = 0;
    bool focused = false;
    FrameTimer::GetInstance().SetTimeSource([&] {
        if (loading_phase) env_.Advance();
        return env_.Now();
    });
    run.SetHook([&] {
        env_.Advance();
        GameApp* app = run.App();
        if (!app || !app->GetWindow()) return;
        // The window gets the focus as soon as it exists: the loading screen draws.
        if (!focused) focused = harness::PushWindowEvent(run.Sdl(), SDL_WINDOWEVENT_FOCUS_GAINED);
        if (const BootLoader* splash = app->GetBootLoader()) {
            // The frame drawn last, while each page is at full brightness.
            const bool shown = splash->GetFadeIn().IsDone() && !splash->GetStay().IsDone() &&
                               splash->GetStay().GetProgress() > 0.5f;
            if (splash->GetCurrentPage() == 0 && shown && studio.width == 0) studio = Shot();
            if (splash->GetCurrentPage() == 1 && shown && clip.width == 0) clip = Shot();
            return;
        }
        loading_phase = true;
        if (app->GetLoadingSteps() == app->GetLoadingTotal() / 2 && loading.width == 0) {
            loading = Shot();
            loading_progress = app->GetLoadingProgress()->GetProgress();
            loading_total = app->GetLoadingTotal();
        }
    });
    const bool started = run.GetProgram().Start();
    run.SetHook(nullptr);
    loading_phase = false;  // the clock is the fixed frame step again
    ASSERT_TRUE(started);
    util::MersenneTwister::GetInstance().Seed(4242u);
    std::srand(4242u);
    ASSERT_GT(studio.width, 0);
    ASSERT_GT(clip.width, 0);
    ASSERT_GT(loading.width, 0);
    ASSERT_GT(loading_total, 0);
    EXPECT_FLOAT_EQ(loading_progress, float(loading_total / 2) / float(loading_total));
    EXPECT_TRUE(vt_test::MatchesReference(studio, Reference("startup_studio.png"), 24, 2000));
    EXPECT_TRUE(vt_test::MatchesReference(clip, Reference("startup_clip.png"), 32, 6000));
    EXPECT_TRUE(vt_test::MatchesReference(loading, Reference("startup_loading.png"), 32, 3000));

    ASSERT_TRUE(run.FramesUntil([] {
        return GameFlowManager::GetInstance()->GetCurrentStateName() == "MainMenu" &&
               GameFlowManager::GetInstance()->IsActive();
    }));
    ASSERT_TRUE(run.Frames(30));
    // The harbour scene's sparkles and clouds move between runs: up to ~1.5 % of the pixels
    // may differ; a missing popup or panel differs in far more.
    EXPECT_TRUE(vt_test::MatchesReference(Shot(), Reference("startup_menu.png"), 40, 12000));
}

TEST_F(StartupFrames, SettingsPlayersAndNewPlayerPopups) {
    GlRun run(env_);
    ASSERT_TRUE(run.StartInMenu());
    ASSERT_NE(GetRMS(), nullptr);
    for (const char* name : {"Ann", "Bram", "Cleo", "Dario", "Esme"})
        ASSERT_TRUE(GetRMS()->AddProfile(name, "english", "Veltrassa Harbour"));
    GetRMS()->SetProfile(1);

    ASSERT_TRUE(run.Click("MainMenu", "SETTINGS"));
    EXPECT_TRUE(vt_test::MatchesReference(Shot(), Reference("startup_settings.png"), 40, 12000));
    ASSERT_TRUE(run.Click("Settings", "Resume"));

    ASSERT_TRUE(run.Click("MainMenu", "CHANGE_USER"));
    EXPECT_TRUE(vt_test::MatchesReference(Shot(), Reference("startup_players.png"), 40, 12000));

    ASSERT_TRUE(run.Click("Profile", "NewProfile"));
    ASSERT_TRUE(harness::PushText(run.Sdl(), "Fenna"));
    ASSERT_TRUE(run.Frame());
    EXPECT_TRUE(vt_test::MatchesReference(Shot(), Reference("startup_new_player.png"), 40, 12000));
}

// Full screen to a window and back through the settings: the device is reset twice, and the
// menu comes back with every picture (a lost texture would leave its widget blank).
TEST_F(StartupFrames, ModeSwitchesKeepEveryPictureOfTheMenu) {
    GlRun run(env_);
    ASSERT_TRUE(run.StartInMenu());
    ASSERT_TRUE(run.MovePointerAway());
    const vt_test::Picture before = Shot();
    ASSERT_TRUE(run.Click("MainMenu", "SETTINGS"));
    ASSERT_TRUE(run.Click("Settings", "FULLSCREEN_ON"));
    EXPECT_FALSE(run.Handler().IsFullscreen());
    ASSERT_TRUE(run.Click("Settings", "FULLSCREEN_ON"));
    EXPECT_TRUE(run.Handler().IsFullscreen());
    ASSERT_TRUE(run.Click("Settings", "Resume"));
    ASSERT_TRUE(run.MovePointerAway());
    const vt_test::Picture after = Shot();
    // The menu card is the same picture (the scene behind it and the logo's sparkles move).
    ui::UIWidget* card = GetUIMan()->GetPanel("MainMenu")->GetWidgetByName("MenuCard");
    ASSERT_NE(card, nullptr);
    const int x0 = int(card->GetPosition().x * 1024.0f), y0 = int(card->GetPosition().y * 768.0f);
    const int x1 = x0 + int(card->GetSize().x * 1024.0f), y1 = y0 + int(card->GetSize().y * 768.0f);
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    int differing = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int shift : {0, 8, 16})
                if (std::abs(int((after.At(x, y) >> shift) & 0xFF) -
                             int((before.At(x, y) >> shift) & 0xFF)) > 24) {
                    ++differing;
                    break;
                }
    EXPECT_LT(differing, 50);
}

// A popup over a popup: the lower one is dimmed like the screen under it, so only the top one
// looks active; closed again, the lower one is as bright as before.
TEST_F(StartupFrames, LanguageOverSettingsDimsTheSettings) {
    GlRun run(env_);
    ASSERT_TRUE(run.StartInMenu());
    ASSERT_TRUE(run.Click("MainMenu", "SETTINGS"));
    ASSERT_TRUE(run.MovePointerAway());
    // The settings card below the language card (the card spans y 160..650, the language
    // card y 240..544).
    const auto brightness = [](const vt_test::Picture& p) {
        double sum = 0;
        for (int y = 560; y < 640; y += 2)
            for (int x = 290; x < 730; x += 2)
                for (int shift : {0, 8, 16}) sum += double((p.At(x, y) >> shift) & 0xFF);
        return sum;
    };
    const double settings = brightness(Shot());
    ASSERT_TRUE(run.Click("Settings", "Language"));
    ASSERT_TRUE(UIPopupManager::GetInstance()->FindPopup("Language", false)->IsVisible());
    ASSERT_TRUE(run.MovePointerAway());
    const vt_test::Picture stacked = Shot();
    const double dimmed = brightness(stacked);
    EXPECT_LT(dimmed, settings * 0.8);
    EXPECT_GT(dimmed, settings * 0.3);
    if (const std::string kept = vt_test::KeptOutputPath("startup_language_over_settings.png");
        !kept.empty())
        vt_test::WritePng(kept, stacked);

    ASSERT_TRUE(run.Click("Language", "LanguageBack"));
    ASSERT_TRUE(run.MovePointerAway());
    EXPECT_NEAR(brightness(Shot()), settings, settings * 0.03);
}

}  // namespace
