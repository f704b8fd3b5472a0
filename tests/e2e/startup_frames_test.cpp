// The start-up and the built-in screens as a player sees them, drawn by the OpenGL renderer
// (headless through SDL's offscreen driver) on the built demo data and compared with reference
// pictures: the studio's splash page, the intro clip, the loading screen half-way, the main
// menu, and the settings, players and new player popups opened by clicks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "core/application/boot_loader.h"
#include "core/game_rms.h"
#include "core/input_manager.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "platform/gdi/gdi.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_progress.h"
#include "uikit/ui_widget.h"

namespace {

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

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
        program_ = std::make_unique<veltrassa::Program>(std::move(handler));
    }
    ~GlRun() { program_->Finish(); }

    SDL_Window* Sdl() const { return window_->GetWindowSystem()->GetSdlWindow(); }
    veltrassa::Program& GetProgram() { return *program_; }
    veltrassa::VeltrassaApp* App() { return program_->GetApp(); }
    void SetHook(std::function<void()> hook) { hook_ = std::move(hook); }

    bool Frame() {
        env_.Advance();
        return program_->Tick();
    }
    template <class F>
    bool FramesUntil(F done, int max = 600) {
        for (int i = 0; i < max && !done(); ++i)
            if (!Frame()) return false;
        return done();
    }
private:
    harness::ShellEnvironment& env_;
    WindowHandlerWin32* window_ = nullptr;
    std::unique_ptr<veltrassa::Program> program_;
    std::function<void()> hook_;
};

class StartupFrames : public ::testing::Test {
protected:
    void SetUp() override {
        gdi::ForceFontFile(kFontFile);
        env_.CopyBuiltData(true);
        locale_ = std::make_unique<harness::ScopedLocale>("en_GB.UTF-8");
    }
    void TearDown() override { gdi::ForceFontFile(""); }

    harness::ShellEnvironment env_;
    std::unique_ptr<harness::ScopedLocale> locale_;
};

TEST_F(StartupFrames, SplashPagesLoadingScreenAndMainMenu) {
    GlRun run(env_);
    vt_test::Picture studio, clip, loading;
    float loading_progress = -1.0f;
    bool focused = false;
    run.SetHook([&] {
        env_.Advance();
        veltrassa::VeltrassaApp* app = run.App();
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
        if (app->GetLoadingSteps() == app->GetLoadingTotal() / 2 && loading.width == 0) {
            loading = Shot();
            loading_progress = app->GetLoadingProgress()->GetProgress();
        }
    });
    ASSERT_TRUE(run.GetProgram().Start());
    run.SetHook(nullptr);
    ASSERT_GT(studio.width, 0);
    ASSERT_GT(clip.width, 0);
    ASSERT_GT(loading.width, 0);
    EXPECT_FLOAT_EQ(loading_progress, 0.5f);
    EXPECT_TRUE(vt_test::MatchesReference(studio, Reference("startup_studio.png"), 24, 2000));
    EXPECT_TRUE(vt_test::MatchesReference(clip, Reference("startup_clip.png"), 32, 6000));
    EXPECT_TRUE(vt_test::MatchesReference(loading, Reference("startup_loading.png"), 32, 3000));

    ASSERT_TRUE(run.FramesUntil([] {
        return GameFlowManager::GetInstance()->GetCurrentStateName() == "MainMenu" &&
               GameFlowManager::GetInstance()->IsActive();
    }));
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(run.Frame());
    EXPECT_TRUE(vt_test::MatchesReference(Shot(), Reference("startup_menu.png"), 40, 6000));
}

TEST_F(StartupFrames, SettingsPlayersAndNewPlayerPopups) {
    harness::WindowRun run(env_);
    ASSERT_TRUE(run.Start());
    ASSERT_NE(GetRMS(), nullptr);
    for (const char* name : {"Ann", "Bram", "Cleo", "Dario", "Esme"})
        ASSERT_TRUE(GetRMS()->AddProfile(name, "english", "Veltrassa Harbour"));
    GetRMS()->SetProfile(1);
    auto frames_until = [&](auto done) {
        for (int i = 0; i < 600 && !done(); ++i)
            if (!run.Frame()) return false;
        return done();
    };
    auto settle = [&] {
        return frames_until([] {
            return UIPopupManager::GetInstance()->GetAnimatingCount() == 0 &&
                   !GameFlowManager::GetInstance()->GetTransitions().IsRunning() &&
                   GameFlowManager::GetInstance()->IsActive();
        });
    };
    // A widget of a panel (names are compared ignoring case: the menu's SETTINGS button and
    // the Settings popup share one).
    auto click = [&](const char* panel, const char* name) {
        ui::UIWidget* p = GetUIMan()->GetPanel(panel);
        ui::UIWidget* w = p ? p->GetWidgetByName(name) : nullptr;
        if (!w) return false;
        const math::Vec2 c = w->GetPosition() + w->GetSize() * 0.5f;
        return harness::PushClick(run.Sdl(), int(c.x * 1024.0f), int(c.y * 768.0f)) &&
               run.Frame();
    };
    ASSERT_TRUE(settle());

    ASSERT_TRUE(click("MainMenu", "SETTINGS"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(vt_test::MatchesReference(Shot(), Reference("startup_settings.png"), 40, 6000));
    ASSERT_TRUE(click("Settings", "Resume"));
    ASSERT_TRUE(settle());

    ASSERT_TRUE(click("MainMenu", "CHANGE_USER"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(vt_test::MatchesReference(Shot(), Reference("startup_players.png"), 40, 6000));

    ASSERT_TRUE(click("Profile", "NewProfile"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(harness::PushText(run.Sdl(), "Fenna"));
    ASSERT_TRUE(run.Frame());
    EXPECT_TRUE(vt_test::MatchesReference(Shot(), Reference("startup_new_player.png"), 40, 6000));
}

}  // namespace
