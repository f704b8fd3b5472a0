// The boot splash in the running program (fake window, recording device, fixed frame step):
// the demo's pages played through with their fades, the clip's length and its chime; the cases
// of a page file (fades of zero, skipping allowed or not, a clip beside a picture, a sound on a
// picture page, empty and broken files); and a close request during the splash, which ends the
// start-up before the fonts and the console exist.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "application/boot_loader.h"
#include "platform/d3d8/fake.h"
#include "render/dx8_graphics.h"
#include "render/media/avi.h"
#include "render/text/font_manager.h"
#include "shell/console.h"
#include "support/archive_files.h"
#include "support/shell_harness.h"

namespace fs = std::filesystem;

namespace {

using harness::GameRun;

constexpr double kStep = harness::ShellEnvironment::kStep;

int BeginScenes() {
    auto* fake = dynamic_cast<d3d8::FakeDirect3D*>(Dx8Graphics::GetInstance()->GetDirect3D());
    return fake ? fake->CountCalls("BeginScene()") : -1;
}

TEST(BootSplash, DemoPagesPlayWithTheirFadesAndTheClipsChime) {
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    run.SetSkipSplash(false);
    struct Seen {
        int page;
        float brightness;
    };
    std::vector<Seen> seen;
    int pages = 0, channel = 0;
    float clip_stay = 0.0f;
    bool clip = false;
    run.SetStartHook([&] {
        env.Advance();
        const BootLoader* splash = run.App() ? run.App()->GetBootLoader() : nullptr;
        if (!splash || splash->GetCurrentPage() < 0 || splash->IsFinished()) return;
        pages = splash->GetPageCount();
        seen.push_back({splash->GetCurrentPage(), splash->GetBrightness()});
        if (const BootLoader::Page* page = splash->GetPage(1)) {
            clip = page->video != nullptr;
            clip_stay = page->stay;
            if (page->channel != 0) channel = page->channel;
        }
    });
    const double start = env.Now();
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip_stay, 64 * 50 * 0.001f);  // the clip's length replaces StayTime
    EXPECT_NE(channel, 0) << "the chime starts once the clip has faded in";
    ASSERT_FALSE(seen.empty());
    // The studio's page is the first picture, at full brightness at once; the clip fades in
    // from black. Each shows at full brightness and fades out to black.
    EXPECT_EQ(seen.front().page, 0);
    EXPECT_FLOAT_EQ(seen.front().brightness, 1.0f);
    for (int page : {0, 1}) {
        float first = -1.0f, peak = 0.0f, last = 1.0f;
        bool rose = true;
        float before = -1.0f;
        for (const Seen& s : seen) {
            if (s.page != page) continue;
            if (first < 0.0f) first = s.brightness;
            if (peak < 1.0f && before >= 0.0f && s.brightness + 1e-6f < before) rose = false;
            peak = std::max(peak, s.brightness);
            before = last = s.brightness;
        }
        if (page > 0) {
            EXPECT_LT(first, 0.2f) << page;
        }
        EXPECT_FLOAT_EQ(peak, 1.0f) << page;
        EXPECT_LT(last, 0.2f) << page;
        EXPECT_TRUE(rose) << page;
    }
    // 1.6 + 0.5 s and 0.4 + 3.2 + 0.6 s, a few steps more while the frame timer's smoothed
    // step grows.
    const double seconds = env.Now() - start;
    EXPECT_GT(seconds, 6.3);
    EXPECT_LT(seconds, 6.3 + 40 * kStep);
    EXPECT_TRUE(env.LogHas("Console initialized"));
}

TEST(BootSplash, ClosingTheWindowDuringTheSplashEndsTheStartUpBeforeFontsAndConsole) {
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    run.SetSkipSplash(false);
    int calls = 0;
    run.SetStartHook([&] {
        env.Advance();
        if (++calls == 10) run.Close();
    });
    EXPECT_FALSE(run.Start());
    EXPECT_EQ(run.GetProgram().ExitStatus(), 0);  // the player's own choice, not a failure
    EXPECT_TRUE(run.GetProgram().StartError().empty());
    EXPECT_TRUE(env.LogHas("Input initializes"));
    EXPECT_TRUE(env.LogHas("Quit during the start-up splash"));
    EXPECT_FALSE(env.LogHas("fonts/fonts.lua"));
    EXPECT_FALSE(env.LogHas("Console initialized"));
    EXPECT_TRUE(env.LogHas("Graphics shutdown"));
    EXPECT_LT(calls, 15);
}

// ---- the cases of a page file ------------------------------------------------------------------

// The game's own splash file with 16 unskippable pages of 30 + 30 + 30 s: the program starts,
// tells the file once at its reading and once when the minute is over, and the game goes on.
TEST(BootSplash, PagesThatAddUpPastAMinuteEndAfterAMinuteAndTheGameGoesOn) {
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    std::string pages = "Pages = {";
    for (int i = 0; i < 16; ++i)
        pages +=
            " { Image = 'distro/studio.jpg', AllowSkip = false, FadeIn = 30, StayTime = 30, "
            "FadeOut = 30 },";
    ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env, {{"distro/distro.lua", pages + " }\n"}}));
    GameRun run(env);
    run.SetSkipSplash(false);
    // The clock when the splash was last seen running.
    double splash_seen = -1.0;
    run.SetStartHook([&] {
        env.Advance();
        const BootLoader* splash = run.App() ? run.App()->GetBootLoader() : nullptr;
        if (splash && splash->GetCurrentPage() >= 0 && !splash->IsFinished())
            splash_seen = env.Now();
    });
    const double start = env.Now();
    ASSERT_TRUE(run.Start());
    ASSERT_GT(splash_seen, start);
    EXPECT_GE(splash_seen - start, 59.0);
    EXPECT_LE(splash_seen - start, 61.0);
    EXPECT_TRUE(
        env.LogHas("distro/distro.lua: Pages last 1440 s in all; the splash ends after 60 s"));
    EXPECT_TRUE(env.LogHas("distro/distro.lua: the splash ran for 60 s; it ends here"));
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(run.Frame());
    EXPECT_EQ(run.Finish(), 0);
}

// A running program on loose data files: a picture, a one-second clip (25 frames at 25 a
// second) and the page files of the cases.
class SplashPages : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(env_.DataFolder() + "/distro");
        fs::copy(VT_SOURCE_DIR "/examples/showcase/data/gfx/demo/checker.png",
                 env_.DataFolder() + "/page.png");
        fs::copy(VT_SOURCE_DIR "/examples/showcase/data/video/demo.avi",
                 env_.DataFolder() + "/clip.avi");
        ASSERT_TRUE(run_.Start());
    }

    // Loads the pages of `lua` into the loader.
    void Load(BootLoader& loader, const std::string& lua) {
        vt_test::WriteFile(env_.DataFolder() + "/pages.lua", lua);
        loader.Load("pages.lua");
    }
    // One step of the splash as the program runs it: the clock, Update, Render.
    void Step(BootLoader& loader) {
        env_.Advance();
        loader.Update();
        loader.Render();
    }
    // Steps until the current page is `page` (or the loader finished); the steps taken.
    int StepsUntilPage(BootLoader& loader, int page, int max = 1000) {
        int n = 0;
        while (n < max && !loader.IsFinished() && loader.GetCurrentPage() != page) {
            Step(loader);
            ++n;
        }
        return n;
    }
    void ReleaseKey() { run_.Window().InjectKey(SDL_SCANCODE_SPACE, false); }

    harness::ShellEnvironment env_;
    GameRun run_{env_};
};

// Times of the wrong type, infinite or of 1e30 seconds are told, naming file, row and field,
// and take their defaults: the page ends within its bound instead of holding the splash for
// good.
TEST_F(SplashPages, AHostilePageIsToldAndEndsWithinItsBound) {
    BootLoader loader(true);
    Load(loader,
         "Pages = { { Image = 'page.png', FadeIn = 1e30, StayTime = 'long', FadeOut = 1/0 },"
         "          { Image = 'page.png', FadeIn = 0, StayTime = 31, FadeOut = -5 } }");
    ASSERT_EQ(loader.GetPageCount(), 2);
    const int steps = StepsUntilPage(loader, 2, 100000);
    EXPECT_TRUE(loader.IsFinished());
    // 1 + 3 + 1 seconds of the first page's defaults, 3 of the second's stay.
    EXPECT_LE(double(steps) * kStep, 8.5);
    for (const char* line :
         {"pages.lua: row 1: FadeIn is more than 30 seconds; the default is used",
          "pages.lua: row 1: StayTime is not a number; the default is used",
          "pages.lua: row 1: FadeOut is not a finite number; the default is used",
          "pages.lua: row 2: StayTime is more than 30 seconds; the default is used"})
        EXPECT_TRUE(env_.LogHas(line)) << line;
}

// Pages each within their bounds add up: 16 unskippable pages of 30 + 30 + 30 s would hold the
// studio's picture for 24 minutes. The whole is told with the file and ends after a minute.
TEST_F(SplashPages, PagesThatAddUpPastAMinuteEndAfterAMinute) {
    BootLoader loader(true);
    std::string pages = "Pages = {";
    for (int i = 0; i < 16; ++i)
        pages +=
            " { Image = 'page.png', AllowSkip = false, FadeIn = 30, StayTime = 30, "
            "FadeOut = 30 },";
    Load(loader, pages + " }");
    ASSERT_EQ(loader.GetPageCount(), 16);
    EXPECT_TRUE(env_.LogHas("pages.lua: Pages last 1440 s in all; the splash ends after 60 s"));
    // A key does nothing to an unskippable page; the bound ends the splash all the same.
    for (int i = 0; i < 12; ++i) Step(loader);
    ReleaseKey();
    const int steps = StepsUntilPage(loader, 16, 100000);
    EXPECT_TRUE(loader.IsFinished());
    EXPECT_LE(double(steps) * kStep, 60.0);
    EXPECT_GE(double(steps + 13) * kStep, 59.9);
    EXPECT_TRUE(env_.LogHas("pages.lua: the splash ran for 60 s; it ends here"));
    EXPECT_EQ(loader.GetCurrentPage(), 0);
}

TEST_F(SplashPages, FadeInOfZeroStartsAtFullBrightness) {
    BootLoader loader(true);
    Load(loader, "Pages = { { Image = 'page.png', FadeIn = 0, StayTime = 1 } }");
    ASSERT_EQ(loader.GetPageCount(), 1);
    const int scenes = BeginScenes();
    Step(loader);
    EXPECT_FLOAT_EQ(loader.GetBrightness(), 1.0f);
    EXPECT_EQ(BeginScenes(), scenes + 1);
}

TEST_F(SplashPages, FadeOutOfZeroEndsThePageWithoutAFade) {
    BootLoader loader(true);
    Load(loader,
         "Pages = { { Image = 'page.png', FadeIn = 0, StayTime = 0.2, FadeOut = 0 },"
         "          { Image = 'page.png', FadeIn = 0.5 } }");
    ASSERT_EQ(loader.GetPageCount(), 2);
    // Every frame drawn of the first page is at full brightness.
    float lowest = 1.0f;
    int drawn = 0;
    while (loader.GetCurrentPage() <= 0 && !loader.IsFinished()) {
        const int scenes = BeginScenes();
        Step(loader);
        if (BeginScenes() > scenes && loader.GetCurrentPage() == 0) {
            ++drawn;
            lowest = std::min(lowest, loader.GetBrightness());
        }
    }
    EXPECT_EQ(loader.GetCurrentPage(), 1);
    EXPECT_TRUE(loader.HasAdvanced());
    EXPECT_GT(drawn, 5);
    EXPECT_FLOAT_EQ(lowest, 1.0f) << "no dimming before the next page";
}

TEST_F(SplashPages, AKeyReleaseSkipsAPageThatAllowsItAndNoOtherWithoutItsFadeOut) {
    BootLoader loader(true);
    Load(loader,
         "Pages = { { Image = 'page.png', AllowSkip = false, FadeIn = 0.1, StayTime = 5 },"
         "          { Image = 'page.png', FadeIn = 0.1, StayTime = 5, FadeOut = 2 },"
         "          { Image = 'page.png' } }");
    ASSERT_EQ(loader.GetPageCount(), 3);
    for (int i = 0; i < 12; ++i) Step(loader);
    ReleaseKey();
    for (int i = 0; i < 3; ++i) Step(loader);
    EXPECT_EQ(loader.GetCurrentPage(), 0) << "the first page does not allow skipping";
    EXPECT_FALSE(loader.IsSkipRequested());
    // On the second page a release ends it at once: its 2 s fade-out is not played.
    ASSERT_LT(StepsUntilPage(loader, 1), 1000);
    for (int i = 0; i < 12; ++i) Step(loader);
    ReleaseKey();
    Step(loader);
    EXPECT_TRUE(loader.IsSkipRequested());
    EXPECT_FLOAT_EQ(loader.GetBrightness(), 0.0f);
    Step(loader);
    EXPECT_EQ(loader.GetCurrentPage(), 2);
    EXPECT_FALSE(loader.IsSkipRequested());
}

TEST_F(SplashPages, AClipBesideAPictureMakesAClipPageAsLongAsTheClip) {
    BootLoader loader(true);
    Load(loader,
         "Pages = { { Image = 'page.png', Video = 'clip.avi', StayTime = 9, FadeIn = 0,"
         "            Sound = 'nothing' },"
         "          { Image = 'page.png', Sound = 'ignored.wav' } }");
    ASSERT_EQ(loader.GetPageCount(), 2);
    const BootLoader::Page* clip = loader.GetPage(0);
    EXPECT_EQ(clip->video, nullptr) << "opened when its page comes";
    Step(loader);
    ASSERT_NE(clip->video, nullptr);
    EXPECT_FALSE(clip->image.HasImage());
    EXPECT_FLOAT_EQ(clip->stay, float(clip->video->GetFrameCount()) *
                                    float(clip->video->GetMsPerFrame()) * 0.001f);
    EXPECT_NEAR(clip->stay, 1.0f, 0.01f);  // 25 frames at 25 a second
    EXPECT_EQ(clip->sound, "nothing");
    const BootLoader::Page* picture = loader.GetPage(1);
    EXPECT_EQ(picture->video, nullptr);
    EXPECT_EQ(picture->sound, "") << "a picture page has no sound";
    // The clip advances while the page is shown.
    for (int i = 0; i < 40; ++i) Step(loader);
    EXPECT_GT(clip->video->GetCurrentFrame(), 5);
}

TEST_F(SplashPages, AClipOpensWhenItsPageComesAndOneThatCannotPlayIsPassedOver) {
    vt_test::WriteFile(env_.DataFolder() + "/broken.avi", "RIFF....AVI not really a clip");
    BootLoader loader(true);
    Load(loader,
         "Pages = { { Image = 'page.png', FadeIn = 0, StayTime = 0.2, FadeOut = 0 },"
         "          { Video = 'clip.avi', FadeIn = 0, FadeOut = 0 },"
         "          { Video = 'broken.avi' }, { Image = 'page.png', StayTime = 9 } }");
    ASSERT_EQ(loader.GetPageCount(), 4);
    Step(loader);
    EXPECT_EQ(loader.GetCurrentPage(), 0);
    EXPECT_FALSE(env_.LogHas("Loading AVI file")) << "no clip opens before the first page shows";
    ASSERT_LT(StepsUntilPage(loader, 1), 100);
    ASSERT_NE(loader.GetPage(1)->video, nullptr);
    EXPECT_TRUE(env_.LogHas("Loading AVI file clip.avi"));
    EXPECT_EQ(loader.GetPage(2)->video, nullptr) << "not opened before its page";
    // The broken clip's page shows nothing: the picture after it follows the first clip.
    ASSERT_LT(StepsUntilPage(loader, 3), 1000);
    EXPECT_TRUE(env_.LogHas("Unable to load Video broken.avi"));
    EXPECT_EQ(loader.GetPage(2)->video, nullptr);
    EXPECT_FALSE(loader.IsFinished());
}

TEST_F(SplashPages, EntriesWithoutAPictureOrAClipAndMissingFilesAreLeftOut) {
    BootLoader loader(true);
    Load(loader,
         "Pages = { 'text', 7, { StayTime = 2 }, { Image = 'missing.png' },"
         "          { Video = 'missing.avi' }, { Image = 'page.png' } }");
    EXPECT_EQ(loader.GetPageCount(), 1);
}

TEST_F(SplashPages, NoPagesFinishAtTheFirstUpdateWithoutDrawing) {
    struct Case {
        const char* lua;
        const char* log;
    };
    const Case cases[] = {
        {"Pages = {}", nullptr},
        {"Page = { { Image = 'page.png' } }", nullptr},
        {"Pages = { { Image = 'page.png' }",
         "Unable to load bootloader files from file pages.lua!"},
    };
    for (const Case& c : cases) {
        env_.ClearLog();
        BootLoader loader(true);
        Load(loader, c.lua);
        EXPECT_EQ(loader.GetPageCount(), 0) << c.lua;
        const int scenes = BeginScenes();
        Step(loader);
        EXPECT_TRUE(loader.IsFinished()) << c.lua;
        EXPECT_EQ(BeginScenes(), scenes) << c.lua;
        if (c.log) {
            EXPECT_TRUE(env_.LogHas(c.log)) << c.lua;
        }
    }
}

}  // namespace
