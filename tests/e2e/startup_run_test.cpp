// The start-up and the shut-down of the program on the demo data (fake window, recording
// device, fixed frame step): the order of the steps, the splash skipped by a key, the loading
// screen's bar moved once per step to exactly full and not at all without the focus, the main
// menu as the first state, and the shut-down in order with the save written once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/game_application.h"
#include "core/game_rms.h"
#include "gameflow/game_flow_manager.h"
#include "platform/d3d8/fake.h"
#include "render/dx8_graphics.h"
#include "shell/console.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_progress.h"

namespace {

using gameflow::GameFlowManager;
using harness::GameRun;

// The index of the first log line holding `text` (-1 when none does).
int LineOf(const harness::ShellEnvironment& env, const std::string& text) {
    const auto& lines = env.LogLines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return int(i);
    return -1;
}

int CountLines(const harness::ShellEnvironment& env, const std::string& text) {
    int n = 0;
    for (const std::string& line : env.LogLines()) n += line.find(text) != std::string::npos;
    return n;
}

// Every text is in the log, each after the one before it.
::testing::AssertionResult InOrder(const harness::ShellEnvironment& env,
                                   const std::vector<std::string>& texts) {
    int previous = -1;
    for (const std::string& text : texts) {
        const int at = LineOf(env, text);
        if (at < 0) return ::testing::AssertionFailure() << "no line \"" << text << "\"";
        if (at <= previous)
            return ::testing::AssertionFailure() << "\"" << text << "\" comes too early";
        previous = at;
    }
    return ::testing::AssertionSuccess();
}

int StartupBeginScenes() {
    auto* fake = dynamic_cast<d3d8::FakeDirect3D*>(Dx8Graphics::GetInstance()->GetDirect3D());
    return fake ? fake->CountCalls("BeginScene()") : -1;
}

TEST(StartupRun, BootsThroughTheSkippedSplashAndTheLoadingScreenToTheMainMenu) {
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    run.SetFocusDuringStart(true);
    int splash_steps = 0;
    run.SetStartHook([&] { splash_steps += run.App()->GetBootLoader() != nullptr; });
    const double start = env.Now();
    ASSERT_TRUE(run.Start());
    // Each page went at the first key; no time had to pass.
    EXPECT_EQ(env.Now(), start);
    EXPECT_LE(splash_steps, 4);
    EXPECT_TRUE(InOrder(
        env, {"Logfile created", "LUA Script loaded from config.ini", "Input initializes",
              "LUA Script loaded from distro/distro.lua", "LUA Script loaded from fonts/fonts.lua",
              "Console initialized", "UI panel Loading loaded from file ui/loading.ui",
              "Camera created", "UI panel Settings loaded from file ui/settings.ui",
              "UI panel MainMenu loaded from file ui/main_menu.ui", "Loading steps"}));
    // The game's settings script ran last: its functions are there for the screens.
    EXPECT_TRUE(GetConsole().GetState()->GetGlobal("ChooseLanguage").IsFunction());
    // The bar ended full: the loaders announced from their data every step they took.
    GameApp* app = run.App();
    const int steps = app->GetLoadingSteps();
    EXPECT_GT(steps, 20);
    EXPECT_EQ(steps, app->GetLoadingTotal());
    EXPECT_TRUE(
        env.LogHas("Loading steps: " + std::to_string(steps) + " of " + std::to_string(steps)));
    // No time passed: the loading screen was drawn once, not once per step.
    EXPECT_EQ(app->GetLoadingFramesDrawn(), 1);
    ASSERT_NE(app->GetLoadingProgress(), nullptr);
    EXPECT_FLOAT_EQ(app->GetLoadingProgress()->GetProgress(), 1.0f);
    // The loading screen is out of the way of the game's frames.
    ui::UIWidget* loading = GetUIMan()->GetPanel("Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->GetIsVisible());
    EXPECT_FALSE(loading->GetIsActiveFlag());

    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(GameFlowManager::GetInstance()->GetCurrentStateName(), "MainMenu");
    EXPECT_TRUE(env.LogHas("Entering game state MainMenu"));
    EXPECT_TRUE(GetUIMan()->GetPanel("MainMenu")->GetIsVisible());
}

// A window that gets the focus as it is shown handles that before the splash's first frame:
// the first idle step is the short sleep of a focused window, not the background's 100 ms.
TEST(StartupRun, AWindowFocusedAsItIsShownDrawsTheFirstSplashFrameWithoutTheBackgroundWait) {
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    run.SetFocusDuringStart(true);
    bool first_frame_focused = false;
    unsigned first_idle = 0;
    run.SetStartHook([&] {
        if (first_idle != 0 || !run.App() || !run.App()->GetBootLoader()) return;
        first_idle = run.Sleeps().back();
        first_frame_focused = run.Handler().HasFocus();
    });
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(first_idle, 1u);
    EXPECT_TRUE(first_frame_focused);
    EXPECT_LT(LineOf(env, "GAINED FOCUS"), LineOf(env, "LUA Script loaded from distro/distro.lua"));
}

TEST(StartupRun, LoadingStepsMoveTheBarOnceEachToExactlyFullAndNotWithoutFocus) {
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    run.SetFocusDuringStart(true);
    ASSERT_TRUE(run.Start());
    GameApp* app = run.App();
    ui::UIProgress* bar = app->GetLoadingProgress();
    ASSERT_NE(bar, nullptr);
    // Game code loading more announces its steps: a new round of the bar, 212 steps in all.
    const int done = app->GetLoadingSteps();
    app->ExpectLoading(212 - done);
    EXPECT_FLOAT_EQ(bar->GetProgress(), float(done) / 212.0f);
    for (int step = done + 1; step <= 212; ++step) {
        // A display frame apart, each step draws a frame; two steps within one draw once.
        const bool apart = step % 3 != 0;
        if (apart) env.Advance();
        const int scenes = StartupBeginScenes();
        app->UpdateLoadingScreen();
        ASSERT_EQ(app->GetLoadingSteps(), step);
        ASSERT_EQ(StartupBeginScenes(), scenes + (apart ? 1 : 0)) << step;
        ASSERT_FLOAT_EQ(bar->GetProgress(), float(step) / 212.0f) << step;
    }
    EXPECT_EQ(bar->GetProgress(), 1.0f);
    EXPECT_EQ(app->GetLoadingTotal(), 212);
    // A step nobody announced still counts: the total follows.
    env.Advance();
    app->UpdateLoadingScreen();
    EXPECT_EQ(app->GetLoadingSteps(), 213);
    EXPECT_EQ(app->GetLoadingTotal(), 213);
    // Without the focus a step draws nothing and is not counted; the window is still heard.
    run.Focus(false);
    ASSERT_TRUE(run.Frame());
    const int scenes = StartupBeginScenes();
    app->UpdateLoadingScreen();
    EXPECT_EQ(app->GetLoadingSteps(), 213);
    EXPECT_EQ(StartupBeginScenes(), scenes);
    run.Focus(true);
    env.Advance();
    app->UpdateLoadingScreen();  // the step pumps the focus message first, then draws
    app->UpdateLoadingScreen();
    EXPECT_EQ(app->GetLoadingSteps(), 214);
}

// A close request while loading quits at once: the question needs popups that are not loaded
// yet, and that is no error.
TEST(StartupRun, ClosingTheWindowWhileLoadingQuitsWithoutAnError) {
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    run.SetFocusDuringStart(true);
    bool closed = false;
    run.SetStartHook([&] {
        GameApp* app = run.App();
        if (closed || !app || app->GetBootLoader() || app->GetLoadingSteps() == 0) return;
        closed = true;
        run.Close();
    });
    run.Start();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(run.Handler().IsQuitRequested());
    EXPECT_FALSE(env.LogHas("No valid yes/no box created!"));
}

TEST(StartupRun, ShutDownRunsInOrderAndWritesTheSaveOnce) {
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.Frame());
    ASSERT_TRUE(GetRMS()->AddProfile("Ann", "english", "Harbour"));
    env.ClearLog();
    run.Window().InjectQuitSignal();
    EXPECT_EQ(run.RunUntilQuit(), 1);
    EXPECT_EQ(run.Finish(), 0);
    EXPECT_TRUE(InOrder(env, {"Server connection shutdown", "Exiting game state MainMenu",
                              "Gameflow manager shutdown", "Font manager shutdown",
                              "Console shutdown", "UI shutdown", "Graphics shutdown"}));
    // The program's entry writes the save; the shut-down finds nothing changed since.
    EXPECT_EQ(CountLines(env, "Savegame written to " + env.SavePath()), 1);
    EXPECT_LT(LineOf(env, "Savegame written to"), LineOf(env, "Server connection shutdown"));

    // The second run reads it back.
    GameRun second(env);
    ASSERT_TRUE(second.Start());
    ASSERT_NE(GetRMS(), nullptr);
    EXPECT_EQ(GetRMS()->GetProfileC(), 1);
    EXPECT_EQ(GetRMS()->GetName(), "Ann");
}

}  // namespace
