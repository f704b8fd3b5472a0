// The garden, the demo screen of the scene effects, in the program on the OpenGL renderer
// (headless through SDL's offscreen driver) with the built demo data: Pip drawn from the packed
// .bpp animations on his biped widget, the pond rippling where it is clicked, the flag flying
// from its pinned edge, the dusk lights, Pip waving when clicked and walking along the bank.
// The frame is compared with a reference picture. ConvertAnimations typed in the console
// writes the animations back as .bpp files, and an animation pack of the wrong version is
// reported and the packed .bpp files are used instead.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "core/random.h"
#include "gameflow/game_flow_manager.h"
#include "scene/bipeds/biped_anim.h"
#include "scene/bipeds/biped_instance.h"
#include "scene/ui_bipedwidget.h"
#include "shell/console.h"
#include "showcase/garden_screen.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/showcase_harness.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"

namespace fs = std::filesystem;

namespace {

using showcase::GardenState;

using vt_test::Brightness;
using vt_test::Channel;

// Pixels of the rectangle that differ between two frames by more than `tolerance`.
int Changed(const vt_test::Picture& a, const vt_test::Picture& b, int x0, int y0, int x1, int y1,
            int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int i = 0; i < 3; ++i)
                if (std::abs(Channel(a.At(x, y), i) - Channel(b.At(x, y), i)) > tolerance) {
                    ++n;
                    break;
                }
    return n;
}

class GardenScreen : public harness::ShowcaseFrames {
protected:
    void Start() { StartProgram(); }
    // The garden, the way the README says. The random numbers are seeded first so that the
    // flag and the rain fall the same every run.
    GardenState* GoToGarden() {
        util::MersenneTwister::GetInstance().Seed(1234u);
        GoTo("garden");
        return dynamic_cast<GardenState*>(Flow()->GetState("garden"));
    }
};

TEST_F(GardenScreen, PipThePondAndTheFlagAsTheReferenceShows) {
    Start();
    EXPECT_FALSE(env_.LogHas("Loaded animations from PAK file"));
    bones::BipedManager* bipeds = bones::BipedManager::GetInstance();
    ASSERT_NE(bipeds->Find("idle"), nullptr);
    ASSERT_NE(bipeds->Find("walk"), nullptr);
    ASSERT_NE(bipeds->Find("wave"), nullptr);
    EXPECT_EQ(bipeds->Find("idle")->source_path, "anim/idle.bpp");  // the packed binary

    GardenState* garden = GoToGarden();
    ASSERT_NE(garden, nullptr);
    garden->SetRain(false);
    Move(900, 720);  // the pointer away from the pond
    ASSERT_TRUE(RunFrames(60));
    ClickAt(300, 600, 0);  // a splash in the middle of the pond
    Move(900, 720);
    ASSERT_TRUE(RunFrames(14));
    ASSERT_NE(garden->GetPond(), nullptr);
    ASSERT_NE(garden->GetFlag(), nullptr);
    ASSERT_TRUE(garden->GetFlag()->IsBuilt());
    bones::BipedInstance* pip = garden->GetHero()->GetBiped();
    EXPECT_EQ(pip->GetAnimationName(), "idle");
    EXPECT_EQ(pip->GetSlotCount(), 10);
    const vt_test::Picture frame = Shot();

    // Pip stands on the bank: his teal tunic around (780, 520), his head above it.
    math::Vec2 lo, hi;
    ASSERT_TRUE(pip->GetBounds(lo, hi));
    EXPECT_NEAR((hi.y - lo.y) * 768.0f, 200.0f, 25.0f);
    int tunic = 0;
    for (int y = 470; y < 580; ++y)
        for (int x = 750; x < 810; ++x) {
            const uint32_t c = frame.At(x, y);
            tunic += Channel(c, 1) > Channel(c, 0) + 40 && Channel(c, 2) > Channel(c, 0) + 30;
        }
    EXPECT_GT(tunic, 600);
    // The flag's stripes are out beside the pole.
    int stripes = 0;
    for (int y = 150; y < 262; ++y)
        for (int x = 712; x < 760; ++x) stripes += Channel(frame.At(x, y), 0) > 220;
    EXPECT_GT(stripes, 1500);
    // The garden's files all load and fit the renderer: no error names any of them.
    for (const std::string& line : env_.LogLines()) {
        if (line.find("MSG_ERROR") == std::string::npos) continue;
        for (const char* what : {"chars/", "fx/", "decals/", "garden", "anim/", "softbody",
                                 "Softbody", "Water", "biped"})
            EXPECT_EQ(line.find(what), std::string::npos) << line;
    }
    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/garden_screen.png", 48, 4000));
}

TEST_F(GardenScreen, ClicksRippleThePondAndTheFlagKeepsItsEdge) {
    Start();
    GardenState* garden = GoToGarden();
    ASSERT_NE(garden, nullptr);
    garden->SetRain(false);
    Move(900, 720);
    ASSERT_TRUE(RunFrames(40));
    const math::Vec2 pinned = garden->GetFlag()->GetPoint(0, 0)->position;
    const math::Vec2 tip = garden->GetFlag()->GetPoint(8, 4)->position;
    const vt_test::Picture still = Shot();
    ASSERT_TRUE(RunFrames(2));
    // Still water draws the same frame after frame.
    EXPECT_LT(Changed(still, Shot(), 120, 520, 480, 700, 8), 50);

    ClickAt(300, 600, 8);
    const vt_test::Picture rippled = Shot();
    // The ring has spread around the click; the sky has not moved.
    EXPECT_GT(Changed(still, rippled, 200, 540, 400, 660, 12), 2000);
    EXPECT_EQ(Changed(still, rippled, 40, 110, 600, 300, 2), 0);
    ASSERT_TRUE(RunFrames(600));
    EXPECT_LT(Changed(still, Shot(), 200, 540, 400, 660, 12), 300);  // calm again

    const math::Vec2 now = garden->GetFlag()->GetPoint(0, 0)->position;
    EXPECT_EQ(now.x, pinned.x);
    EXPECT_EQ(now.y, pinned.y);
    const math::Vec2 tip_now = garden->GetFlag()->GetPoint(8, 4)->position;
    EXPECT_GT(std::hypot(tip_now.x - tip.x, tip_now.y - tip.y), 0.001f);
}

TEST_F(GardenScreen, PipWavesWhenClickedAndWalksAlongTheBank) {
    Start();
    GardenState* garden = GoToGarden();
    ASSERT_NE(garden, nullptr);
    ASSERT_TRUE(RunFrames(5));
    ui::UIBipedWidget* hero = garden->GetHero();
    bones::BipedInstance* pip = hero->GetBiped();
    // His head, about 180 px above his feet at (780, 640); the cross-fade takes five frames
    // of the animation (ten of the program's at 60 a second).
    ClickAt(785, 460, 12);
    EXPECT_EQ(pip->GetAnimationName(), "wave");
    ASSERT_TRUE(RunUntil([&] { return pip->GetAnimationName() == "idle"; }, 200));
    // Beside him is not him.
    ClickAt(700, 460, 12);
    EXPECT_EQ(pip->GetAnimationName(), "idle");

    ClickAt("WalkButton", 12);
    EXPECT_EQ(pip->GetAnimationName(), "walk");
    const float start = hero->GetBipedOffset().x;
    ASSERT_TRUE(RunFrames(40));
    EXPECT_GT(hero->GetBipedOffset().x, start + 0.03f);  // to the right first
    EXPECT_FALSE(pip->IsFlipped());
    ASSERT_TRUE(RunUntil([&] { return pip->IsFlipped(); }, 400));  // turned at the end
    ASSERT_TRUE(RunFrames(30));
    EXPECT_LT(hero->GetBipedOffset().x, 0.08f);
    ClickAt("IdleButton", 12);
    EXPECT_EQ(pip->GetAnimationName(), "idle");
}

TEST_F(GardenScreen, DuskDarkensTheGardenButNotTheLamp) {
    Start();
    GardenState* garden = GoToGarden();
    ASSERT_NE(garden, nullptr);
    garden->SetRain(false);
    Move(300, 600);
    ASSERT_TRUE(RunFrames(10));
    const vt_test::Picture day = Shot();
    ClickAt("LightsButton", 0);
    Move(300, 600);
    ASSERT_TRUE(RunFrames(10));
    EXPECT_TRUE(garden->GetLightsOn());
    const vt_test::Picture dusk = Shot();
    // The sky far from any light is much darker; the lamp's glass and the pointer's glow stay
    // bright; the button bar above the lights is untouched.
    EXPECT_LT(Brightness(dusk.At(400, 200)), Brightness(day.At(400, 200)) / 2);
    EXPECT_GT(Brightness(dusk.At(962, 280)), Brightness(day.At(962, 280)) * 3 / 4);
    EXPECT_GT(Brightness(dusk.At(300, 560)), Brightness(day.At(300, 560)) * 3 / 5);
    EXPECT_EQ(Changed(day, dusk, 250, 30, 350, 70, 2), 0);
}

TEST_F(GardenScreen, ConvertAnimationsFromTheConsoleWritesTheBinaries) {
    Start();
    fs::create_directories(env_.DataFolder() + "/anim");
    for (const char* f : {"idle.sbp", "walk.sbp", "wave.sbp", "rig.lua"})
        fs::copy(std::string(VT_SOURCE_DIR "/data/anim/") + f, env_.DataFolder() + "/anim/" + f);
    GetConsole().Command("ConvertAnimations()");
    for (const char* name : {"idle", "walk", "wave"}) {
        const std::string written = env_.DataFolder() + "/anim/" + name + ".bpp";
        ASSERT_TRUE(vt_test::FileExists(written)) << name;
        const std::string bytes = vt_test::ReadFile(written);
        EXPECT_EQ(bytes.substr(0, 4), "bpib");
        EXPECT_EQ(bytes,
                  vt_test::ReadFile(std::string(VT_BINARY_DIR "/gen_data/anim/") + name + ".bpp"))
            << name;
    }
}

TEST_F(GardenScreen, APackOfTheWrongVersionFallsBackToThePackedFiles) {
    fs::create_directories(env_.DataFolder() + "/anim");
    std::string pak = vt_test::ReadFile(VT_BINARY_DIR "/biped_demo.pak");
    ASSERT_GT(pak.size(), 12u);
    pak[4] = 1;  // version 1
    ASSERT_TRUE(vt_test::WriteFile(env_.DataFolder() + "/anim/mega.pak", pak));
    Start();
    EXPECT_TRUE(env_.LogHas("Error in PAK Version #"));
    EXPECT_FALSE(env_.LogHas("Loaded animations from PAK file"));
    EXPECT_NE(bones::BipedManager::GetInstance()->Find("walk"), nullptr);
    EXPECT_EQ(bones::BipedManager::GetInstance()->Find("walk")->source_path, "anim/walk.bpp");
    StopProgram();

    pak[4] = 2;
    ASSERT_TRUE(vt_test::WriteFile(env_.DataFolder() + "/anim/mega.pak", pak));
    env_.ClearLog();
    Start();
    EXPECT_TRUE(env_.LogHas("Loaded animations from PAK file"));
    EXPECT_EQ(bones::BipedManager::GetInstance()->Count(), 6);  // Pip's three, the hint dog's three
    GardenState* garden = GoToGarden();
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->GetHero()->GetBiped()->GetSlotCount(), 10);
}

}  // namespace
