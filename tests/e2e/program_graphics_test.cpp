// The program's renderer end to end: started on the real SDL window (OpenGL, headless) it draws
// black frames and the console panel; on the recording fake device a lost device is recovered
// through the window handler's reset (fonts released and reloaded), a reset that keeps failing
// is never taken for a success, and a renderer or a device that cannot start stops start-up
// with its message box.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "platform/d3d8/fake.h"
#include "platform/win32/win32_message_box.h"
#include "render/abstract_camera.h"
#include "render/dx8_graphics.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"
#include "shell/console.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"

using harness::GameRun;
using harness::ShellEnvironment;

namespace fs = std::filesystem;

namespace {

constexpr const char* kGraphicsBoxTitle = "Failed to init graphics. Exiting";
constexpr const char* kGraphicsBoxText =
    "Unable to initialize graphics. Is DX8 installed? If it's not, you can download the latest "
    "from ";
constexpr const char* kDeviceBoxTitle = "Unable to init DX8";
constexpr const char* kDeviceBoxText =
    "We had a problem initializing the window. It looks like we won't be able to start the game. ";

// The demo data the frames draw with: fonts, the console and its background.
void CopyDemoData(const ShellEnvironment& env) {
    for (const char* folder : {"fonts", "scripts", "ui_img"})
        fs::copy(std::string(VT_SOURCE_DIR "/data/") + folder, env.DataFolder() + "/" + folder,
                 fs::copy_options::recursive);
    fs::copy(VT_SOURCE_DIR "/data/config.ini", env.DataFolder() + "/config.ini");
}

// Pixels of the rectangle whose colour differs from `rgb` by more than `tolerance` in a channel.
int CountOther(const vt_test::Picture& p, int x0, int y0, int x1, int y1, uint32_t rgb,
               int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t c = p.At(x, y);
            for (int shift : {0, 8, 16}) {
                const int d = int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF);
                if (d > tolerance || d < -tolerance) {
                    ++n;
                    break;
                }
            }
        }
    return n;
}

// Mean colour of a rectangle.
void Mean(const vt_test::Picture& p, int x0, int y0, int x1, int y1, double out[3]) {
    out[0] = out[1] = out[2] = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int i = 0; i < 3; ++i) out[i] += double((p.At(x, y) >> (16 - 8 * i)) & 0xFF);
    const double n = double(x1 - x0) * double(y1 - y0);
    for (int i = 0; i < 3; ++i) out[i] /= n;
}

// A font that counts what a device reset asks of it.
class CountingFont : public Font {
public:
    explicit CountingFont(int* released, int* reloaded)
        : Font("Counting"), released_(released), reloaded_(reloaded) {}
    using Font::DrawText;
    void DrawText(const std::wstring&, const math::Vec2&, const math::Vec2&, uint32_t,
                  uint32_t) override {}
    void ReleaseForReset() override { ++*released_; }
    void Reload() override { ++*reloaded_; }
    void BindTexture() override {}

private:
    int* released_;
    int* reloaded_;
};

}  // namespace

// ---- the real window ---------------------------------------------------------------------------

TEST(ProgramGraphics, RealWindowDrawsBlackFramesAndTheConsolePanel) {
    ShellEnvironment env;
    CopyDemoData(env);
    auto handler = veltrassa::CreateWindowHandler();  // the SDL backend
    WindowHandlerWin32* window = handler.get();
    std::vector<unsigned> sleeps;
    handler->SetSleepFunction([&sleeps](unsigned ms) { sleeps.push_back(ms); });
    veltrassa::Program program(std::move(handler), harness::NoSplash());
    ASSERT_TRUE(program.Start());

    // The OpenGL renderer started and logged what it found.
    for (const char* line : {"Initializing D3D8", "D3D8 COM Object created", "SYSTEM INFORMATION",
                             " - supports HW T&L : Yes", " - consider graphics card DX8 class.",
                             "Viable Display Modes", "D3D8 Initialized successfully",
                             "DX8 initialized ok!  [MSG_INIT]", "Init successful with size ",
                             "Console initialized", "Camera created"})
        EXPECT_TRUE(env.LogHas(line)) << line;
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetD3DDevice(), nullptr);
    EXPECT_EQ(g->GetWindow(), window->GetGraphicsWindow());
    EXPECT_EQ(g->GetPresentParameters().deviceWindow, window->GetWindowSystem()->GetSdlWindow());
    EXPECT_TRUE(g->GetFiltering());
    ASSERT_NE(program.GetApp()->GetCamera(), nullptr);
    EXPECT_EQ(program.GetApp()->GetCamera()->GetClearColor(), 0xFF000000u);

    SDL_Window* sdl = window->GetWindowSystem()->GetSdlWindow();
    ASSERT_TRUE(harness::PushWindowEvent(sdl, SDL_WINDOWEVENT_FOCUS_GAINED));
    // The first frame with a step enters the first game state; it draws from then on.
    env.Advance();
    ASSERT_TRUE(program.Tick());
    const uint32_t framesBefore = g->GetFramesEnded();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(program.Tick());
    EXPECT_EQ(g->GetFramesEnded(), framesBefore + 3);

    vt_test::Picture frame;
    ASSERT_TRUE(harness::ReadBackBuffer(frame));
    ASSERT_EQ(frame.width, int(window->GetWindowWidth()));
    ASSERT_EQ(frame.height, int(window->GetWindowHeight()));
    EXPECT_EQ(CountOther(frame, 0, 0, frame.width, frame.height, 0x000000, 0), 0);

    // F11 opens the console: its panel covers the top 45 % of the game view.
    ASSERT_TRUE(harness::PushKey(sdl, SDL_SCANCODE_F11, SDLK_F11, true));
    ASSERT_TRUE(harness::PushKey(sdl, SDL_SCANCODE_F11, SDLK_F11, false));
    ASSERT_TRUE(program.Tick());
    ASSERT_TRUE(GetConsole().IsOpen());
    ASSERT_TRUE(program.Tick());
    ASSERT_TRUE(harness::ReadBackBuffer(frame));
    if (const std::string kept = vt_test::KeptOutputPath("program_console_frame.png");
        !kept.empty())
        vt_test::WritePng(kept, frame);

    // Between the history and the prompt the panel shows only its background: blue.png
    // stretched over the panel, blended over black by its alpha.
    vt_test::Picture blue;
    ASSERT_TRUE(vt_test::ReadPicture(VT_SOURCE_DIR "/data/ui_img/blue.png", blue));
    const int h = frame.height;
    const int panel = int(0.45f * float(h));
    const int y0 = int(0.36f * float(h)), y1 = int(0.41f * float(h));
    double expected[3] = {0, 0, 0};
    int samples = 0;
    for (int y = y0; y < y1; ++y) {
        const int by =
            std::min(blue.height - 1, int((float(y) + 0.5f) / float(panel) * float(blue.height)));
        for (int bx = 0; bx < blue.width; ++bx) {
            const uint32_t c = blue.At(bx, by);
            const double a = double(c >> 24) / 255.0;
            for (int i = 0; i < 3; ++i) expected[i] += double((c >> (16 - 8 * i)) & 0xFF) * a;
            ++samples;
        }
    }
    double actual[3];
    Mean(frame, 0, y0, frame.width, y1, actual);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i] / samples, 4.0) << "channel " << i;
    EXPECT_GT(actual[2], actual[0] + 20.0);  // blue, not grey or black
    // Below the panel the frame stays black.
    EXPECT_EQ(CountOther(frame, 0, panel + 2, frame.width, h, 0x000000, 0), 0);
    // The history shows text (light pixels) in the panel's upper part.
    EXPECT_GT(frame.width * int(0.35f * float(h)) -
                  CountOther(frame, 0, 0, frame.width, int(0.35f * float(h)), 0xFFFFFF, 60),
              50);

    // The close event ends the loop; the program shuts the renderer down and exits with 1.
    ASSERT_TRUE(harness::PushWindowEvent(sdl, SDL_WINDOWEVENT_CLOSE));
    int frames = 0;
    while (program.Tick() && ++frames < 10) {
    }
    EXPECT_LT(frames, 10);
    EXPECT_EQ(program.Finish(), 0);
    EXPECT_EQ(Graphics::GetInstance(), nullptr);
    EXPECT_TRUE(env.LogHas("UI shutdown"));
    EXPECT_TRUE(env.LogHas("Graphics shutdown"));
    Log::GetInstance().Close();
    EXPECT_TRUE(vt_test::FileExists(env.SavePath()));
    const std::string log = vt_test::ReadFile(env.LogPath());
    EXPECT_NE(log.find("DX8 initialized ok!  [MSG_INIT]"), std::string::npos);
    EXPECT_LT(log.find("Console shutdown"), log.find("Graphics shutdown"));
}

// ---- lost device on the fake -------------------------------------------------------------------

namespace {

// A run on the fake window whose recording device follows a fault plan.
struct FakeDeviceRun {
    explicit FakeDeviceRun(ShellEnvironment& env, const d3d8::FaultPlan& plan) : run(env) {
        run.Handler().SetGraphicsFactory(harness::FakeGraphics([this, plan]() -> d3d8::Direct3D* {
            d3d8::FakeDirect3D* fake = d3d8::FakeDirect3D::Create();
            fake->config().faults = plan;
            d3d = fake;
            return fake;
        }));
    }

    // Starts the run and adds a font that counts resets.
    bool Start() {
        if (!run.Start()) return false;
        // The first frame enters the first game state and draws nothing.
        if (!run.Frame()) return false;
        FontManager::GetInstance().Add("Counting",
                                       std::make_unique<CountingFont>(&released, &reloaded));
        return true;
    }

    int Sleeps(unsigned ms) const {
        int n = 0;
        for (unsigned s : run.Sleeps()) n += s == ms;
        return n;
    }

    GameRun run;
    d3d8::FakeDirect3D* d3d = nullptr;  // owned by the renderer
    int released = 0;
    int reloaded = 0;
};

}  // namespace

TEST(ProgramGraphics, FakeWindowRunsTheRecordingDevice) {
    ShellEnvironment env;
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    ASSERT_NE(g, nullptr);
    auto* fake = dynamic_cast<d3d8::FakeDirect3D*>(g->GetDirect3D());
    ASSERT_NE(fake, nullptr);
    EXPECT_TRUE(env.LogHas("DX8 initialized ok!"));
    ASSERT_TRUE(run.Frame());  // enters the first game state, draws nothing
    fake->ClearCalls();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(run.Frame());
    // Each frame: begin, clear to opaque black, end, present.
    EXPECT_EQ(fake->CountCalls("BeginScene()"), 2);
    EXPECT_EQ(fake->CountCalls("Clear(0,0x1,0xFF000000)"), 2);
    EXPECT_EQ(fake->CountCalls("EndScene()"), 2);
    EXPECT_EQ(fake->CountCalls("Present() = S_OK"), 2);
    vt_test::Picture frame;
    ASSERT_TRUE(harness::ReadBackBuffer(frame));
    EXPECT_EQ(frame.width, int(run.Handler().GetWindowWidth()));
    EXPECT_EQ(CountOther(frame, 0, 0, frame.width, frame.height, 0x000000, 0), 0);
}

TEST(ProgramGraphics, LostDeviceIsResetThroughTheWindowHandlerAndFramesGoOn) {
    ShellEnvironment env;
    CopyDemoData(env);
    d3d8::FaultPlan plan;
    // The device's first scene is the start-up clear, the next the first state's first pass.
    plan.loseAtBeginScene = 7;
    plan.lostChecks = 2;
    FakeDeviceRun r(env, plan);
    ASSERT_TRUE(r.Start());
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    ASSERT_NE(r.d3d, nullptr);
    ASSERT_NE(FontManager::GetInstance().Find("TextFont"), nullptr);  // a system font of the data

    for (int i = 0; i < 4; ++i) ASSERT_TRUE(r.run.Frame());
    EXPECT_EQ(r.released, 0);
    const int waits = r.Sleeps(100);  // full-screen device creation waits too
    const uint32_t drawn = g->GetFramesEnded();

    // Frame 5 loses the device: nothing is drawn, the loop waits 100 ms and the window
    // handler resets: fonts released, renderer reset (after the device stops answering
    // "lost"), fonts reloaded.
    env.ClearLog();
    ASSERT_TRUE(r.run.Frame());
    EXPECT_EQ(g->GetFramesEnded(), drawn);
    EXPECT_TRUE(env.LogHas("Failed D3D device BeginScene!"));
    EXPECT_TRUE(env.LogHas("Unable to reset 3D Device.. try with delay"));
    EXPECT_TRUE(env.LogHas("Driver successfully initalized!"));
    EXPECT_EQ(r.Sleeps(100), waits + 2);  // the loop's wait and the renderer's before its reset
    EXPECT_EQ(r.released, 1);
    EXPECT_EQ(r.reloaded, 1);
    EXPECT_FALSE(g->IsDeviceLost());

    // The next frames draw again.
    r.d3d->ClearCalls();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.run.Frame());
    EXPECT_EQ(g->GetFramesEnded(), drawn + 3);
    EXPECT_EQ(r.d3d->CountCalls("Present() = S_OK"), 3);
    EXPECT_EQ(r.released, 1);
    r.run.Close();
    r.run.RunUntilQuit();
    EXPECT_EQ(r.run.Finish(), 0);
}

TEST(ProgramGraphics, ResetThatKeepsFailingIsNeverTakenForDoneAndTheLoopGoesOn) {
    ShellEnvironment env;
    d3d8::FaultPlan plan;
    plan.loseAtBeginScene = 4;
    plan.lostChecks = 1000000;  // the device never comes back
    FakeDeviceRun r(env, plan);
    ASSERT_TRUE(r.Start());
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    ASSERT_TRUE(r.run.Frame());
    const uint32_t drawn = g->GetFramesEnded();
    env.ClearLog();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(r.run.Frame());
    EXPECT_EQ(g->GetFramesEnded(), drawn);
    EXPECT_TRUE(g->IsDeviceLost());
    // Every frame asked the window handler for a reset; none succeeded, so the fonts were
    // released each time and never reloaded.
    EXPECT_EQ(r.released, 5);
    EXPECT_EQ(r.reloaded, 0);
    EXPECT_TRUE(env.LogHas("Device still lost!"));
    EXPECT_FALSE(env.LogHas("\t\tDevice reset!"));
    EXPECT_FALSE(env.LogHas("Driver successfully initalized!"));
    EXPECT_GE(r.Sleeps(50), 20 * 5);  // the renderer's retries, each frame
    // The program still quits cleanly.
    r.run.Close();
    r.run.RunUntilQuit();
    EXPECT_EQ(r.run.Finish(), 0);
    EXPECT_TRUE(env.LogHas("Graphics shutdown"));
}

TEST(ProgramGraphics, FullScreenWithoutFocusOrWithAltHeldWaitsInsteadOfResetting) {
    struct Case {
        const char* name;
        bool focus;
        bool alt;
    };
    for (const Case& c : {Case{"no focus", false, false}, Case{"left Alt held", true, true}}) {
        SCOPED_TRACE(c.name);
        ShellEnvironment env;
        d3d8::FaultPlan plan;
        plan.loseAtBeginScene = 4;
        FakeDeviceRun r(env, plan);
        ASSERT_TRUE(r.Start());
        ASSERT_TRUE(r.run.Handler().IsFullscreen());  // a fresh save asks for full screen
        ASSERT_TRUE(r.run.Frame());
        if (!c.focus) r.run.Focus(false);
        if (c.alt) r.run.Key(SDL_SCANCODE_LALT, true);
        const int waits = r.Sleeps(100);
        ASSERT_TRUE(r.run.Frame());  // the device is lost here
        // The loop's wait, and without focus the idle wait; no reset's wait.
        EXPECT_EQ(r.Sleeps(100), waits + (c.focus ? 1 : 2));
        EXPECT_EQ(r.released, 0);  // the window handler's reset was not asked for
        if (c.alt) r.run.Key(SDL_SCANCODE_LALT, false);
        if (!c.focus) r.run.Focus(true);
        // Later frames: the renderer resets itself at the next begin, then frames draw.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.run.Frame());
        EXPECT_FALSE(Dx8Graphics::GetInstance()->IsDeviceLost());
        r.run.Close();
        r.run.RunUntilQuit();
        EXPECT_EQ(r.run.Finish(), 0);
    }
}

// ---- start-up failures -------------------------------------------------------------------------

namespace {

// The application on a fake window built by hand, so the window's records outlive a failed
// start-up until the test has read them.
struct ManualStart {
    explicit ManualStart(Dx8Graphics::Direct3DFactory factory) {
        auto system = std::make_unique<win32::FakeWindowSystem>();
        fake = system.get();
        auto handler = std::make_unique<WindowHandlerWin32>(
            std::move(system), harness::FakeGraphics(std::move(factory)));
        window = handler.get();
        window->SetSleepFunction([](unsigned) {});
        const std::string folder = window->GetSaveFolder();
        app = std::make_unique<veltrassa::VeltrassaApp>(std::move(handler), "", folder + "oxr.log");
    }
    ~ManualStart() {
        app->Shutdown();
        app.reset();
        Log::GetInstance().Close();
    }
    bool Init() { return window->Create("Veltrassa", "Veltrassa", 0, 0, 1024, 768) && app->Init(); }

    win32::FakeWindowSystem* fake = nullptr;
    WindowHandlerWin32* window = nullptr;  // owned by the application
    std::unique_ptr<veltrassa::VeltrassaApp> app;
};

}  // namespace

TEST(ProgramGraphics, RendererThatCannotStartShowsItsBoxAndStopsStartUp) {
    auto none = []() -> d3d8::Direct3D* { return nullptr; };
    auto checkBox = [](const std::string& title, const std::string& text) {
        EXPECT_EQ(title, kGraphicsBoxTitle);
        EXPECT_EQ(text.rfind(kGraphicsBoxText, 0), 0u) << text;
        EXPECT_GT(text.size(), std::string(kGraphicsBoxText).size());  // an address follows
    };
    {
        SCOPED_TRACE("fake window");
        ShellEnvironment env;
        ManualStart start(none);
        EXPECT_FALSE(start.Init());
        ASSERT_EQ(start.fake->message_boxes.size(), 1u);
        checkBox(start.fake->message_boxes[0].title, start.fake->message_boxes[0].text);
        EXPECT_TRUE(start.fake->message_boxes[0].owned);
        EXPECT_TRUE(env.LogHas("Unable to start DX8.. .is it installed ?"));
        EXPECT_FALSE(env.LogHas("DX8 initialized ok!"));
        EXPECT_FALSE(env.LogHas("Input initializes"));  // start-up stopped at the renderer
        EXPECT_FALSE(start.fake->visible);
    }
    {
        SCOPED_TRACE("SDL window: the box is logged headless");
        ShellEnvironment env;
        std::vector<std::pair<std::string, std::string>> logged;
        win32::SetMessageBoxLogger([&logged](const std::string& title, const std::string& text) {
            logged.emplace_back(title, text);
        });
        auto handler = veltrassa::CreateWindowHandler();
        handler->SetSleepFunction([](unsigned) {});
        handler->SetGraphicsFactory(Dx8Graphics::Factory(none));
        veltrassa::Program program(std::move(handler));
        EXPECT_FALSE(program.Start());
        EXPECT_EQ(program.ExitStatus(), veltrassa::Program::kExitFailed);
        ASSERT_EQ(logged.size(), 1u);
        checkBox(logged[0].first, logged[0].second);
        EXPECT_FALSE(env.LogHas("DX8 initialized ok!"));
        EXPECT_TRUE(env.LogHas("Graphics shutdown"));
        EXPECT_EQ(Graphics::GetInstance(), nullptr);  // the shut-down removed the renderer
        Log::GetInstance().Close();
    }
}

TEST(ProgramGraphics, FullScreenDeviceFailureFallsBackToAWindowAndASecondFailureStops) {
    // The renderer asks the platform up to three times per device (hardware, mixed and
    // software vertex processing).
    struct Case {
        int failures;
        bool starts;
    };
    for (const Case& c : {Case{3, true}, Case{6, false}}) {
        SCOPED_TRACE(c.failures);
        ShellEnvironment env;
        ManualStart start([&c]() -> d3d8::Direct3D* {
            d3d8::FakeDirect3D* fake = d3d8::FakeDirect3D::Create();
            fake->config().faults.createFailures = c.failures;
            return fake;
        });
        ASSERT_EQ(start.Init(), c.starts);
        ASSERT_TRUE(start.app->GetRMS()->IsUseFullscreenEnabled());  // a fresh save: full screen
        EXPECT_TRUE(env.LogHas("**** UNABLE TO START FULLSCREEN ****  [MSG_ERROR]"));
        EXPECT_TRUE(env.LogHas("**** Forcing windowed mode ****  [MSG_ERROR]"));
        WindowHandlerWin32& window = *start.window;
        if (c.starts) {
            EXPECT_TRUE(start.fake->message_boxes.empty());
            EXPECT_FALSE(window.IsFullscreen());
            EXPECT_FALSE(start.app->IsFullscreen());
            EXPECT_FALSE(start.fake->fullscreen);
            EXPECT_TRUE(start.fake->visible);
            EXPECT_EQ(window.GetWindowWidth(), 1024u);
            EXPECT_EQ(window.GetWindowHeight(), 768u);
            EXPECT_EQ(window.GetLetterboxX(), 0u);
            EXPECT_EQ(window.GetLetterboxY(), 0u);
            Dx8Graphics* g = Dx8Graphics::GetInstance();
            EXPECT_EQ(g->GetPresentParameters().backBufferWidth, 1024u);
            EXPECT_EQ(g->GetPresentParameters().backBufferHeight, 768u);
            EXPECT_TRUE(g->IsWindowed());
            for (int i = 0; i < 2; ++i) {  // the first enters the first game state
                env.Advance();
                EXPECT_TRUE(start.app->Tick());
            }
            // The first state's first pass (never presented) and one drawn frame.
            EXPECT_EQ(g->GetFramesEnded(), 2u);
        } else {
            ASSERT_EQ(start.fake->message_boxes.size(), 1u);
            EXPECT_EQ(start.fake->message_boxes[0].title, kDeviceBoxTitle);
            EXPECT_EQ(start.fake->message_boxes[0].text, kDeviceBoxText);
            EXPECT_FALSE(start.fake->message_boxes[0].owned);
            EXPECT_FALSE(env.LogHas("Input initializes"));
        }
    }
}
