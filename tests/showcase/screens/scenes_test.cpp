// Animated scenes end to end, from the packed demo data on the OpenGL renderer:
// - the main menu's background scene after three seconds of play (reference picture): clouds
//   drifted, the boat bobbed, glints on the water, the lighthouse's flare turned and its pennant
//   flew, Pip waved from the quay;
// - the stage of the running program, opened from the console with PlayStage('harbour'): Mira
//   and Tobin walk in, their dialog opens (reference picture), the options clicked with the
//   mouse branch through its scenes to the goodbye, and the game returns to where it was.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "core/random.h"
#include "core/vfs.h"
#include "gameflow/game_flow_manager.h"
#include "platform/gdi/gdi.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_instance.h"
#include "scene/cutscene/cutscene.h"
#include "scene/cutscene/dialog.h"
#include "scene/particles/part2d.h"
#include "scene/scene_register.h"
#include "scene/vfx/vfx_softbody.h"
#include "showcase/demo_stage.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

using ShellEnvironment = harness::ShowcaseEnvironment;
using math::Vec2;

namespace {

constexpr const char* kScenesFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void SeedScenes() {
    util::MersenneTwister::GetInstance().Seed(2024u);
    std::srand(2024u);
}

// Mean brightness of a rectangle of the picture.
float Brightness(const vt_test::Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t c = p.At(x, y);
            sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
        }
    return float(sum / (3.0 * (x1 - x0) * (y1 - y0)));
}

class MenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        env_.CopyBuiltData();
        ASSERT_NE(vfs::FileSystem::GetInstance().AddArchive("showcase.arc"), nullptr);
        g_ = harness::StartOffscreenRenderer(&window_);
        ASSERT_NE(g_, nullptr);
        scene::RegisterSceneKinds();
        SeedScenes();
    }
    void TearDown() override {
        scene_.reset();
        scene::ShutdownScene();
        harness::StopRenderer(g_);
        vfs::FileSystem::GetInstance().RemoveAllArchives();
    }
    void Draw(vt_test::Picture& out) {
        ASSERT_TRUE(g_->BeginFrame());
        g_->Clear(0xFF000000u, 1.0f, 0, 1);
        g_->ResetRenderStates();
        scene_->RenderBackground(1.0f);
        scene_->RenderForeground(1.0f);
        g_->EndFrame();
        ASSERT_TRUE(harness::ReadBackBuffer(out));
    }

    ShellEnvironment env_;
    HeadlessGraphicsWindow window_;
    Dx8Graphics* g_ = nullptr;
    std::unique_ptr<background::BGScene> scene_ = std::make_unique<background::BGScene>();
};

TEST_F(MenuScene, HarbourAtDuskMovesAsTheReferenceShows) {
    ASSERT_TRUE(scene_->Load("ui/main_menu.lua"));
    EXPECT_EQ(scene_->GetBackLayer().size(), 13u);
    ASSERT_EQ(scene_->GetFrontLayer().size(), 2u);
    auto* pip = dynamic_cast<background::BGBiped*>(scene_->GetFrontLayer()[1].get());
    ASSERT_NE(pip, nullptr);
    ASSERT_NE(pip->GetInstance(), nullptr);
    background::BGElement* cloud = scene_->GetBackLayer()[0].get();
    ASSERT_EQ(cloud->GetTypeName(), "pandecal");
    const float cloud_x = cloud->Pos.x;
    vt_test::Picture first;
    Draw(first);
    // Three seconds at 60 frames per second, drawn each frame as the menu draws it.
    vt_test::Picture frame;
    for (int i = 0; i < 180; ++i) {
        scene_->Update(1.0f / 60.0f);
        if (i % 30 == 29) Draw(frame);
    }
    Draw(frame);
    EXPECT_FALSE(env_.LogHas("Unable to load image"));
    EXPECT_FALSE(env_.LogHas("Only pow2"));
    EXPECT_FALSE(env_.LogHas("Attempt to cache invalid part2d file"));
    EXPECT_FALSE(env_.LogHas("skipped in"));
    EXPECT_NEAR(cloud->Pos.x - cloud_x, 3.0f * 6.0f / 1024.0f, 1e-4f);
    EXPECT_EQ(pip->GetInstance()->GetAnimationName(), "wave");
    EXPECT_GT(pip->GetInstance()->GetTime(), 80.0f);  // three seconds at 30 frames per second
    background::BGSoftbody* pennant = nullptr;
    for (const auto& e : scene_->GetBackLayer())
        if (auto* body = dynamic_cast<background::BGSoftbody*>(e.get())) pennant = body;
    ASSERT_NE(pennant, nullptr);
    ASSERT_NE(pennant->GetBody(), nullptr);
    EXPECT_TRUE(pennant->GetBody()->IsBuilt());
    int glints = 0;
    for (const auto& e : scene_->GetBackLayer())
        if (auto* ps = dynamic_cast<background::BGPartSys*>(e.get()))
            glints += ps->GetSystem() ? ps->GetSystem()->GetAliveCount() : 0;
    EXPECT_GT(glints, 20);
    // The picture changes as the scene plays: the flare turns, the boat bobs.
    const vt_test::PictureDiff moved = vt_test::ComparePictures(frame, first, 24);
    EXPECT_GT(moved.differing, 500);
    // The sun and its glow are the brightest part of the sky; the quay under the town the
    // darkest.
    EXPECT_GT(Brightness(frame, 480, 400, 544, 460), 200.0f);
    EXPECT_LT(Brightness(frame, 20, 700, 300, 760), 80.0f);
    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/menu_scene.png", 40, 3000));
}

// --- the stage in the running program -------------------------------------------------------

class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        gdi::ForceFontFile(kScenesFont);
        env_.CopyBuiltData();
        ASSERT_TRUE(program_.Start());
        SeedScenes();
    }
    void TearDown() override { gdi::ForceFontFile(""); }

    // Frames until `done` holds (at most `max`); false when it never did.
    template <class F>
    bool RunUntil(F done, int max) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            if (!program_.Frame()) return false;
        }
        return done();
    }
    showcase::StageState* StageOf() {
        return dynamic_cast<showcase::StageState*>(
            gameflow::GameFlowManager::GetInstance()->GetState(showcase::StageState::kName));
    }
    // A click as a hand makes it on the middle of a widget.
    void ClickOn(ui::UIWidget* w) {
        const int x = int((w->GetPosition().x + w->GetSize().x * 0.5f) * 1024.0f);
        const int y = int((w->GetPosition().y + w->GetSize().y * 0.5f) * 768.0f);
        ASSERT_TRUE(harness::PushPointer(program_.Sdl(), x, y));
        ASSERT_TRUE(program_.Frame());
        ASSERT_TRUE(harness::PushPointer(program_.Sdl(), x, y, SDL_BUTTON_LEFT));
        ASSERT_TRUE(program_.Frame());
    }
    bool PanelShown() {
        ui::UIWidget* panel = GetUIMan()->GetPanel("dialog");
        return panel && panel->GetIsVisible();
    }
    std::string Text(const char* widget) {
        return GetUIMan()->GetPanel("dialog")->GetWidgetByName(widget)->GetText();
    }

    ShellEnvironment env_;
    harness::WindowRun program_{env_};
};

TEST_F(Stage, CutsceneWalksTheCharactersInAndTheirDialogBranchesOnTheClickedOptions) {
    ASSERT_TRUE(program_.TypeOnConsole("PlayStage('harbour')"));
    showcase::StageState* stage = StageOf();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(RunUntil([&] { return stage->IsActive() && stage->GetCutscene(); }, 120));
    EXPECT_TRUE(env_.LogHas("Stage plays cutscenes/harbour.lua"));
    CutscenePlayer* cutscene = stage->GetCutscene();
    ASSERT_EQ(cutscene->GetTracks().size(), 2u);
    // Mira walks in first; Tobin only once she stands there.
    ASSERT_TRUE(RunUntil([&] { return cutscene->HasEvent("mira_arrived"); }, 300));
    EXPECT_FALSE(cutscene->FindTrack("tobin")->started);
    EXPECT_NEAR(cutscene->FindTrack("mira")->actor->GetPosition().x, 150.0f / 1024.0f, 1e-5f);
    ASSERT_TRUE(RunUntil([&] { return stage->GetDialog() != nullptr; }, 400));
    EXPECT_TRUE(env_.LogHas("Stage opens the dialog harbour_hello"));
    EXPECT_TRUE(cutscene->FindTrack("tobin")->actor->IsFlipped());
    // The speakers slide in, then the bubble and the options show.
    ASSERT_TRUE(RunUntil([&] { return PanelShown(); }, 60));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(program_.Frame());
    EXPECT_EQ(Text("DialogText"), "Ahoy, Tobin! Did the tide bring anything for my shop?");
    EXPECT_EQ(Text("DialogOption1"), "Show me your catch");
    EXPECT_EQ(Text("DialogOption2"), "Not today, thanks");
    EXPECT_FALSE(env_.LogHas("Unable to load image"));
    EXPECT_FALSE(env_.LogHas("Only pow2"));

    vt_test::Picture frame;
    ASSERT_TRUE(harness::ReadBackBuffer(frame));
    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/stage_dialog.png", 40, 6000));

    // The first option plays the next scene; its first option the one after.
    ui::UIWidget* panel = GetUIMan()->GetPanel("dialog");
    ClickOn(panel->GetWidgetByName("DialogOption1"));
    DialogScenePlayer* dialog = stage->GetDialog();
    ASSERT_NE(dialog->GetCurrentScene(), nullptr);
    EXPECT_EQ(dialog->GetCurrentScene()->name, "harbour_catch");
    EXPECT_EQ(
        Text("DialogText"),
        "Sea glass, a brass compass and a map with a hole in it. All yours, for a fair price.");
    ClickOn(panel->GetWidgetByName("DialogOption1"));
    EXPECT_EQ(dialog->GetCurrentScene()->name, "harbour_deal");
    EXPECT_FALSE(panel->GetWidgetByName("DialogOption2")->GetIsVisible());  // one option only
    // Its option is an action for the stage: the goodbye. The speakers leave, the game goes
    // back to the screen the stage was opened from.
    ClickOn(panel->GetWidgetByName("DialogOption1"));
    EXPECT_TRUE(env_.LogHas("Stage dialog action WAVE_GOODBYE"));
    ASSERT_TRUE(RunUntil([&] { return stage->IsOver(); }, 120));
    EXPECT_TRUE(env_.LogHas("Stage harbour is over"));
    ASSERT_TRUE(RunUntil(
        [] {
            return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == "MainMenu";
        },
        240));
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(program_.Finish(), 0);
}

TEST_F(Stage, NotTodayEndsTheDialogAtOnceAndSkipLeavesTheCutscene) {
    ASSERT_TRUE(program_.TypeOnConsole("PlayStage('harbour')"));
    showcase::StageState* stage = StageOf();
    ASSERT_TRUE(RunUntil([&] { return PanelShown(); }, 900));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(program_.Frame());
    ClickOn(GetUIMan()->GetPanel("dialog")->GetWidgetByName("DialogOption2"));
    ASSERT_TRUE(RunUntil([&] { return stage->IsOver(); }, 120));
    EXPECT_FALSE(env_.LogHas("Stage dialog action"));
    ASSERT_TRUE(RunUntil(
        [] {
            return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == "MainMenu";
        },
        240));

    // Again, and skipped while Mira walks.
    ASSERT_TRUE(program_.TypeOnConsole("PlayStage('harbour')"));
    ASSERT_TRUE(RunUntil(
        [&] {
            return stage->IsActive() && !stage->IsOver() &&
                   !gameflow::GameFlowManager::GetInstance()->GetTransitions().IsRunning();
        },
        240));
    EXPECT_EQ(stage->GetDialog(), nullptr);
    ClickOn(GetUIMan()->GetPanel("Stage")->GetWidgetByName("SkipButton"));
    EXPECT_TRUE(stage->IsOver());
    ASSERT_TRUE(RunUntil(
        [] {
            return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == "MainMenu";
        },
        240));
    EXPECT_EQ(program_.Finish(), 0);
}

}  // namespace
