// The application object outside a full run.
#include <gtest/gtest.h>

#include "core/game_rms.h"
#include "core/log.h"
#include "game/oxr.h"
#include "platform/win32/win32_fake_window.h"
#include "render/audio/audio.h"
#include "render/audio/audio_manager.h"
#include "shell/window_handler_win32.h"
#include "support/recording_audio.h"
#include "support/shell_harness.h"

using harness::ShellEnvironment;

// Checks the application object in three situations: built and shut down without Init, initialised
// on a desktop no larger than its window, and run with a recording sound back end. The first two
// build the object directly over a fake window handler, while the third lets GameRun drive it. A
// handler is moved into the application, so the save folder and raw pointers are taken from it
// first.
TEST(AppObject, WithoutASaveStoreCheatModeIsOnAndShutdownSavesNothing) {
    ShellEnvironment env;
    auto window = harness::MakeFakeWindowHandler();
    const std::string folder = window->GetSaveFolder();
    {
        oxr::OXRApp app(std::move(window), folder + "oxr.lua", folder + "oxr.log");
        EXPECT_EQ(GameApp::GetInstance(), &app);
        EXPECT_EQ(GetRMS(), nullptr);
        EXPECT_TRUE(app.IsCheatMode());
        EXPECT_EQ(app.GetLanguage(), "english");
        EXPECT_TRUE(app.Shutdown());
        EXPECT_FALSE(vt_test::FileExists(env.SavePath()));
    }
    EXPECT_EQ(GameApp::GetInstance(), nullptr);
    EXPECT_EQ(WindowHandler::GetInstance(), nullptr);  // the application deleted its window
    // Closed before the log is read back, so that buffered lines are in the file.
    Log::GetInstance().Close();
    EXPECT_NE(vt_test::ReadFile(folder + "oxr.log").find("Logfile created  [MSG_INIT]"),
              std::string::npos);
}

TEST(AppObject, DesktopTooSmallForAWindowStartsFullScreenUnlessFullScreenIsNotAllowed) {
    struct WindowedApp : oxr::OXRApp {
        using OXRApp::OXRApp;
        bool allowed = true;
        bool IsFullscreenAllowed() override { return allowed; }
    };
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        ShellEnvironment env;
        // A save that asks for a window.
        {
            harness::GameRun run(env);
            ASSERT_TRUE(run.Start());
            GetRMS()->SetUseFullscreenEnabled(false);
        }
        env.ClearLog();
        auto fake = std::make_unique<win32::FakeWindowSystem>();
        fake->desktop = {1024, 768, 32};  // no room for the window frame
        // Raw pointers to the fake and its handler, since both unique_ptrs are moved away below.
        // They are valid only while the owning objects live.
        win32::FakeWindowSystem* f = fake.get();
        auto handler = harness::MakeFakeWindowHandler(std::move(fake));
        WindowHandlerWin32* window = handler.get();
        const std::string folder = window->GetSaveFolder();
        WindowedApp app(std::move(handler), "", folder + "oxr.log");
        // Must be set before Init, which is where the choice between window and full screen is
        // made.
        app.allowed = allowed;
        ASSERT_TRUE(window->Create("Veltrassa", "Veltrassa", 0, 0, 1024, 768));
        ASSERT_TRUE(app.Init());
        // The fallback changes only this run's display: the saved wish for a window stays false
        // even when full screen is used.
        EXPECT_FALSE(GetRMS()->IsUseFullscreenEnabled());
        EXPECT_TRUE(
            env.LogHas("Computer unable to support windowed mode, resolution too low! Changing to "
                       "fullscreen"));
        EXPECT_EQ(app.IsFullscreen(), allowed);
        EXPECT_EQ(f->fullscreen, allowed);
        EXPECT_TRUE(f->visible);
        app.Shutdown();
        Log::GetInstance().Close();
    }
}

namespace {

using CountingAudio = testsupport::RecordingAudio;

}  // namespace

TEST(AppObject, SoundPausesWithoutFocusAndStopsAtShutdown) {
    ShellEnvironment env;
    // Declared before the run, so it is destroyed after it; the application is given only its
    // address.
    CountingAudio sound;
    harness::GameRun run(env);
    ASSERT_TRUE(run.Start(false));
    EXPECT_NE(run.App()->GetSoundBackEnd(), nullptr);  // the game's back end, not started here
    run.App()->SetSoundBackEnd(&sound);
    run.Focus(true);
    run.Frame();
    run.Focus(false);
    run.Frame();
    run.Focus(true);
    run.Frame();
    // Focus goes on, off, on: two gains give two resumes, and the one loss gives one pause.
    EXPECT_EQ(sound.resumes, 2);
    EXPECT_EQ(sound.pauses, 1);
    auto* host = dynamic_cast<audio::AudioHost*>(run.App());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->HasFocus());
    float music = 0, sfx = 0;
    EXPECT_TRUE(host->GetSavedVolumes(music, sfx));
    EXPECT_EQ(music, 50.0f);  // the game's default
    EXPECT_EQ(sound.stops, 0);
    run.Close();
    run.RunUntilQuit();
    EXPECT_EQ(run.Finish(), 0);
    // The count was still 0 before Close, so the single stop comes from closing and finishing the
    // run, not from losing focus.
    EXPECT_EQ(sound.stops, 1);
}
