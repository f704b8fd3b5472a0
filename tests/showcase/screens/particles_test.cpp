// Particle effects end to end, on the OpenGL renderer from the packed demo data:
// - the effects screen, typed on the console of the running program, plays its four effects
//   (compared with a reference picture mid-run), a console script reaches the systems through
//   Part2DWidget, Part2D and PartGroup, and a click on the heart bursts it into sparkles;
// - the demo fountain mid-run, alone on black (reference picture);
// - an additive group lights pixels only inside its birth box around the emitter;
// - a kill plane at 0.9: after a second of falling particles nothing is lit below the plane,
//   except what one frame's travel and half a particle can reach past it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/random.h"
#include "core/vfs.h"
#include "platform/gdi/gdi.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "scene/scene_register.h"
#include "scene/ui_part2dwidget.h"
#include "scene/ui_part_movers.h"
#include "shell/console.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

using harness::GameRun;
using ShellEnvironment = harness::ShowcaseEnvironment;
using math::Vec2;

namespace {

constexpr const char* kLoadScreen = "GetUIMan():AddPanel('ui/effects.ui')";
// The empty state: away from the main menu, whose own sparkles draw random numbers too.
constexpr const char* kLeaveMenu = "JumpState('start')";
constexpr const char* kParticlesFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void SeedParticles() {
    util::MersenneTwister::GetInstance().Seed(4242u);
    std::srand(4242u);
}

int ByteAt(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }
bool Lit(uint32_t c) { return ByteAt(c, 16) > 24 || ByteAt(c, 8) > 24 || ByteAt(c, 0) > 24; }

// Lit pixels in [x0, x1) x [y0, y1).
int CountLit(const vt_test::Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Lit(p.At(x, y));
    return n;
}

ui::UIPart2DWidget* Effect(ui::UIWidget* panel, const char* name) {
    return dynamic_cast<ui::UIPart2DWidget*>(panel->GetWidgetByName(name));
}

}  // namespace

TEST(EffectsScreen, TypedOnTheConsoleItPlaysItsEffectsAsTheReferenceShows) {
    gdi::ForceFontFile(kParticlesFont);
    ShellEnvironment env;
    env.CopyBuiltData();
    harness::WindowRun program(env);  // the SDL back end: OpenGL
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.TypeOnConsole(kLeaveMenu));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(program.Frame());
    SeedParticles();
    ASSERT_TRUE(program.TypeOnConsole(kLoadScreen));
    // Two seconds of play at 60 frames per second.
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(program.Frame());
    EXPECT_TRUE(env.LogHas("UI panel effects loaded from file ui/effects.ui"));
    EXPECT_FALSE(env.LogHas("Unable to load image"));
    EXPECT_FALSE(env.LogHas("Only pow2 textures"));
    EXPECT_FALSE(env.LogHas("Error loading Particle system object"));
    ui::UIWidget* panel = GetUIMan()->GetPanel("effects");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetWidgetByName("Title")->GetText(), "Particle effects");
    for (const char* name : {"Sparkles", "Fireflies", "Smoke", "Fountain"}) {
        ui::UIPart2DWidget* w = Effect(panel, name);
        ASSERT_NE(w, nullptr) << name;
        ASSERT_NE(w->GetPartsys(), nullptr) << name;
        EXPECT_GT(w->GetPartsys()->GetGroup(0)->alive_count, 5) << name;
    }
    // The fountain's drops have reached the water line: their death rule feeds the splashes.
    EXPECT_GT(Effect(panel, "Fountain")->GetPartsys()->GetGroup(1)->alive_count, 0);

    vt_test::Picture frame;
    ASSERT_TRUE(harness::ReadBackBuffer(frame));
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    // Whatever the reference: light particles on the dusk cards where each effect plays.
    EXPECT_GT(CountLit(frame, 560, 150, 930, 350), 0);
    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/effects_screen.png", 48, 4000));

    // A console script reaches the systems: the fountain is turned off, its drops run out.
    ASSERT_EQ(
        GetConsole().Command("ps = GetUIMan():GetPanel('effects'):GetPartWidgetByName('Fountain')"
                             ":GetPartsys() fountainGroups = ps:GroupC() "
                             "ps:GetGroup(0):SetGenRate(0)"),
        1);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("fountainGroups").GetNumber(), 2.0);
    for (int i = 0; i < 150; ++i) ASSERT_TRUE(program.Frame());
    EXPECT_EQ(Effect(panel, "Fountain")->GetPartsys()->GetAliveCount(), 0);
    EXPECT_EQ(program.Finish(), 0);
    gdi::ForceFontFile("");
}

TEST(EffectsScreen, ClickingTheHeartBurstsItIntoSparklesAndBringsItBack) {
    ShellEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.Frame());  // the first game state is entered
    ASSERT_EQ(GetConsole().Command(kLoadScreen), 1);
    ui::UIWidget* panel = GetUIMan()->GetPanel("effects");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(run.Frame());
    ui::UIWidget* heart = panel->GetWidgetByName("BurstHeart");
    ASSERT_NE(heart, nullptr);
    const float gx = float(run.Handler().GetLetterboxX()) / float(run.Handler().GetWindowWidth());
    const float gy = float(run.Handler().GetLetterboxY()) / float(run.Handler().GetWindowHeight());
    const float cw = float(run.Window().client_width), ch = float(run.Window().client_height);
    const int x =
        int(((heart->GetPosition().x + heart->GetSize().x * 0.5f) * (1.0f - 2.0f * gx) + gx) * cw);
    const int y =
        int(((heart->GetPosition().y + heart->GetSize().y * 0.5f) * (1.0f - 2.0f * gy) + gy) * ch);
    // A click as a hand makes it: the pointer goes there, the button stays down a few frames.
    run.MoveMouse(x, y);
    ASSERT_TRUE(run.Frame());
    run.Window().InjectButton(SDL_BUTTON_LEFT, true, x, y);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run.Frame());
    run.Window().InjectButton(SDL_BUTTON_LEFT, false, x, y);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run.Frame());
    // The fade out, then the fade in, each with its own sparkles from the cache.
    ASSERT_EQ(heart->GetMoverCount(), 2u);
    auto* fade = dynamic_cast<ui::UIPartFade*>(heart->GetFirstMover());
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->GetPartsys(), nullptr);
    for (int i = 0; i < 30 && !fade->HasSpawned(); ++i) ASSERT_TRUE(run.Frame());
    EXPECT_GT(fade->GetPartsys()->GetAliveCount(), 40);
    EXPECT_FALSE(heart->GetIsActiveFlag());
    for (int i = 0; i < 300 && heart->HasMovers(); ++i) ASSERT_TRUE(run.Frame());
    EXPECT_FALSE(heart->HasMovers());
    EXPECT_TRUE(heart->GetIsActiveFlag());
    EXPECT_GT(heart->GetColorVec().w, 0.99f);
    // Both systems are back in the cache's pool, ready for the next click.
    const part2d::Part2DCache::PART_CACHE* entry =
        part2d::Part2DCache::GetInstance()->Find("effects/sparkle.p2d");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->pool.size(), 2u);
    EXPECT_EQ(run.Finish(), 0);
}

// --- effects drawn on their own -------------------------------------------------------------

namespace {

class ParticleFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(
            vfs::FileSystem::GetInstance().AddArchive(VT_BINARY_DIR "/showcase_data/showcase.arc"),
            nullptr);
        g_ = harness::StartOffscreenRenderer(&window_);
        ASSERT_NE(g_, nullptr);
        scene::RegisterSceneKinds();
        SeedParticles();
    }
    void TearDown() override {
        widget_.reset();
        scene::ShutdownScene();
        harness::StopRenderer(g_);
    }
    // A particle widget as a screen would hold it, playing `file` over the rectangle.
    ui::UIPart2DWidget* Play(const std::string& file, Vec2 pos, Vec2 size) {
        widget_ = std::make_unique<ui::UIPart2DWidget>(nullptr, "fx");
        widget_->Init("fx", pos, size);
        widget_->SetPartFile(file);
        return widget_.get();
    }
    void PutFile(const std::string& name, const std::string& text) {
        ASSERT_TRUE(vt_test::WriteFile(env_.DataFolder() + "/" + name, text));
    }
    // `frames` steps of 1/60 s, then one frame drawn over black and read back.
    void Run(int frames, vt_test::Picture& out) {
        for (int i = 0; i < frames; ++i) widget_->Tick(1.0f / 60.0f);
        ASSERT_TRUE(g_->BeginFrame());
        g_->Clear(0xFF000000u, 1.0f, 0, 1);
        g_->ResetRenderStates();
        widget_->Render(false);
        g_->EndFrame();
        ASSERT_TRUE(harness::ReadBackBuffer(out));
    }

    harness::ShowcaseEnvironment env_;
    HeadlessGraphicsWindow window_;
    Dx8Graphics* g_ = nullptr;
    std::unique_ptr<ui::UIPart2DWidget> widget_;
};

}  // namespace

TEST_F(ParticleFrame, FountainMidRunLooksAsTheReferenceShows) {
    ui::UIPart2DWidget* w =
        Play("effects/fountain.p2d", Vec2(0.496f, 0.8333f), Vec2(0.008f, 0.005f));
    ASSERT_EQ(w->GetPartsys()->GetGroupCount(), 2);
    vt_test::Picture frame;
    Run(90, frame);
    EXPECT_GT(w->GetPartsys()->GetGroup(1)->alive_count, 0);  // splashing
    // The spray rises to about 0.63 of the height; nothing is drawn far below the water line.
    EXPECT_GT(CountLit(frame, 400, 480, 624, 690), 200);
    EXPECT_EQ(CountLit(frame, 0, 720, 1024, 768), 0);
    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/fountain_frame.png", 48, 1500));
}

TEST_F(ParticleFrame, AdditiveGroupLightsPixelsOnlyInsideItsBirthBox) {
    PutFile("effects/box.p2d",
            "Part2D = { { Image = 'fx/glow.png', MaxC = 400, Additive = 1, LockRect = 1,\n"
            "  FuzzyBirth = { 0.05, 0.04 }, SizeFromMin = { 0.006, 0.006 },\n"
            "  SizeFromMax = { 0.006, 0.006 }, SizeToMin = { 0.006, 0.006 },\n"
            "  SizeToMax = { 0.006, 0.006 }, Lifespan = { 5, 5 }, MinSpeed = { 0, 0 },\n"
            "  MaxSpeed = { 0, 0 }, GenRate = 0.005, Color = { { 1, 0.85, 0.54, 1 } } } }\n");
    // The emitter is a point: every birth lies in the box of half-size FuzzyBirth around it.
    Play("effects/box.p2d", Vec2(0.5f, 0.5f), Vec2(0.0f, 0.0f));
    vt_test::Picture frame;
    Run(60, frame);
    EXPECT_GT(widget_->GetPartsys()->GetGroup(0)->alive_count, 150);
    // Box: x 0.45 .. 0.55 (461 .. 563 px), y 0.46 .. 0.54 (353 .. 415 px), plus half a particle.
    const int x0 = 461 - 4, x1 = 563 + 4, y0 = 353 - 4, y1 = 415 + 4;
    EXPECT_GT(CountLit(frame, x0, y0, x1, y1), 1000);
    EXPECT_EQ(CountLit(frame, 0, 0, 1024, y0), 0);
    EXPECT_EQ(CountLit(frame, 0, y1, 1024, 768), 0);
    EXPECT_EQ(CountLit(frame, 0, y0, x0, y1), 0);
    EXPECT_EQ(CountLit(frame, x1, y0, 1024, y1), 0);
}

TEST_F(ParticleFrame, KillPlaneAtNineTenthsLeavesNothingLitBelowItAfterASecond) {
    // Small dots born across the width at 0.8, falling at 0.2 screen heights per second.
    PutFile("effects/rain.p2d",
            "Part2D = { { Image = 'fx/glow.png', MaxC = 2000, Additive = 1, LockRect = 1,\n"
            "  SizeFromMin = { 0.004, 0.004 }, SizeFromMax = { 0.004, 0.004 },\n"
            "  SizeToMin = { 0.004, 0.004 }, SizeToMax = { 0.004, 0.004 }, Lifespan = { 9, 9 },\n"
            "  MinSpeed = { 0, 0.2 }, MaxSpeed = { 0, 0.2 }, GenRate = 0.001,\n"
            "  Color = { { 1, 1, 1, 1 } },\n"
            "  Forces = { { Type = 'killplane', Height = 0.9 } } } }\n");
    Play("effects/rain.p2d", Vec2(0.1f, 0.8f), Vec2(0.8f, 0.0f));
    vt_test::Picture frame;
    Run(60, frame);
    const int plane = int(0.9f * 768.0f);  // 691
    // The dots reach the plane: the rows just above it are lit...
    EXPECT_GT(CountLit(frame, 0, plane - 8, 1024, plane), 50);
    // ...and a dot is drawn at most one frame's travel (0.2 / 60 of the height, under 3 px)
    // and half its size (2 px) below the plane before the next update removes it.
    EXPECT_EQ(CountLit(frame, 0, plane + 6, 1024, 768), 0);
    // Each of the dots that reached the plane died there.
    EXPECT_LT(widget_->GetPartsys()->GetGroup(0)->alive_count, 1000);
}

TEST_F(ParticleFrame, DemoEffectsLoadWithTheirImagesAndSaveBackToTheSameBytes) {
    for (const char* name : {"sparkle", "smoke", "fountain", "fireflies"}) {
        SCOPED_TRACE(name);
        part2d::Part2D loaded;
        ASSERT_TRUE(loaded.Load(std::string("effects/") + name + ".p2d"));
        ASSERT_GT(loaded.GetGroupCount(), 0);
        for (const auto& g : loaded.groups) EXPECT_TRUE(g->HasImage());
        const std::string one = env_.DataFolder() + "/one.p2d",
                          two = env_.DataFolder() + "/two.p2d";
        ASSERT_TRUE(loaded.Save(one));
        part2d::Part2D again;
        ASSERT_TRUE(again.Load("one.p2d"));
        ASSERT_TRUE(again.Save(two));
        EXPECT_EQ(vt_test::ReadFile(one), vt_test::ReadFile(two));
        EXPECT_EQ(again.GetGroupCount(), loaded.GetGroupCount());
    }
    EXPECT_FALSE(env_.LogHas("Unable to load image"));
}
