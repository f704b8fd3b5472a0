// The map's and the story's own parts in the real game on the demo data: the map updates and
// draws the tutorial over its UI, hides the arrow while its radial menu shows and on a click,
// and hides the tutorial at once when left; its popup effect and the name entry's characters;
// the story hands presses, the wheel and moves to the editor over its scene (never releases),
// and scripts reach that editor through GetBGEditorFromCutScene.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/editor_host.h"
#include "core/game_rms.h"
#include "editor/editor_setup.h"
#include "game/data/oxr_save.h"
#include "game/services/oxr_tutorial.h"
#include "game/states/oxr_cutscene_state.h"
#include "game/states/oxr_map_state.h"
#include "scene/background/bg_scene.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

namespace save = oxr::save;
using oxr::OXRTutorial;

class MapStoryHooks : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Tutorials(true)));
    }
    static bool RadialShows() {
        ui::UIWidget* radial = GetUIMan()->GetPanel("radialmenu");
        return radial && radial->GetIsVisible();
    }
    // Pixels of the 40 x 40 square round (x, y) that differ between two frames.
    static int Changed(const vt_test::Picture& a, const vt_test::Picture& b, int x, int y) {
        int n = 0;
        for (int py = std::max(0, y - 20); py < std::min(a.height, y + 20); ++py)
            for (int px = std::max(0, x - 20); px < std::min(a.width, x + 20); ++px)
                n += a.At(px, py) != b.At(px, py);
        return n;
    }
};

TEST_F(MapStoryHooks, TheMapRunsTheTutorialAndPutsItAwayForItsMenuAndOnLeaving) {
    GoTo("map");
    OXRTutorial& tutorial = OXRTutorial::GetInstance();
    // Over the open sea at the bottom left, away from the signs.
    const math::Vec2 point(0.08f, 0.80f);
    // The arrow is drawn over the map's panels.
    tutorial.SetArrow(point.x, point.y, OXRTutorial::kDown);
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture shown = Shot();
    const math::Vec2 at = tutorial.GetArrowSprite().GetPosition();
    tutorial.Hide(true);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_GT(Changed(shown, Shot(), int(at.x * 1024.0f), int(at.y * 768.0f)), 100);

    // The map slides the box in and bobs the arrow.
    tutorial.Show(OXRTutorial::kSpeaker, "TUTORIAL_SHOP_CATEGORY");
    tutorial.SetArrow(point.x, point.y, OXRTutorial::kDown);
    ASSERT_TRUE(
        RunUntil([&tutorial] { return tutorial.GetBoxState() == OXRTutorial::kShown; }, 180));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_GT(tutorial.GetBobOffset(), 0.0f);

    // A click on an open sign: the box slides out and the arrow goes with it.
    ClickAt("Dot1", 0);
    ASSERT_TRUE(RunUntil([] { return RadialShows(); }));
    ASSERT_TRUE(RunUntil([&tutorial] { return !tutorial.IsArrowShown(); }, 120));
    EXPECT_EQ(tutorial.GetBoxState(), OXRTutorial::kHidden);
    // While the menu shows, an arrow asked for is taken away at once.
    tutorial.SetArrow(point.x, point.y, OXRTutorial::kDown);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(tutorial.IsArrowShown());

    // Leaving the map puts a box still sliding in away at once.
    ASSERT_TRUE(RunLua("GetStateMap():HideRadialMenu()"));
    ASSERT_TRUE(RunUntil([] { return !RadialShows(); }));
    tutorial.Show(OXRTutorial::kSpeaker, "TUTORIAL_SHOP_CATEGORY");
    tutorial.SetArrow(point.x, point.y, OXRTutorial::kDown);
    ASSERT_EQ(tutorial.GetBoxState(), OXRTutorial::kSlidingIn);
    oxr::SetInt(save::kCurrentLocation, 0);
    ASSERT_TRUE(RunLua("GetStateMap():StartMinigame(0)"));
    ASSERT_TRUE(WaitForState("minigame_df"));
    EXPECT_EQ(tutorial.GetBoxState(), OXRTutorial::kHidden);
    EXPECT_FALSE(tutorial.IsArrowShown());
}

TEST_F(MapStoryHooks, TheMapMakesItsPopupEffectAndTakesNamesWithBlanksAndUnderscores) {
    // The game's own profile screens name their entry otherwise: an entry "NAME" of its own.
    ui::UIWidget* name = GetUIMan()->CreatePanel("NAME");
    ASSERT_NE(name, nullptr);
    name->SetIsVisible(false);
    name->SetSize(math::Vec2(0.5f, 0.1f));
    GoTo("map");
    ASSERT_NE(oxr::GetStateMap()->GetPopupEffect(), nullptr);
    name->SetText("");
    for (wchar_t c : std::wstring(L"Ann_ B-2.x")) name->GetTextField().InsertChar(c);
    EXPECT_EQ(name->GetText(), "Ann_ B2x");
    GetUIMan()->RemovePanel(name, true);
}

// An editor that writes down what it hears.
class Recorder : public editor::HostedEditor {
public:
    explicit Recorder(std::vector<std::string>* heard) : heard_(heard) {}
    void OnMousePressed(int, const math::Vec2&) override { heard_->push_back("press"); }
    void OnMouseReleased(int, const math::Vec2&) override { heard_->push_back("release"); }
    void OnMouseMove(const math::Vec2&, const math::Vec2&) override { heard_->push_back("move"); }
    void OnMouseWheel(int, const math::Vec2&) override { heard_->push_back("wheel"); }

private:
    std::vector<std::string>* heard_;
};

class StoryEditor : public MapStoryHooks {
protected:
    void TearDown() override {
        // The program's own background editor again, for whatever runs next in this process.
        editor::InstallEditors();
        MapStoryHooks::TearDown();
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const std::string& h : heard_) n += h == what;
        return n;
    }
    std::vector<std::string> heard_;
};

TEST_F(StoryEditor, PressesWheelAndMovesReachTheEditorOverTheScene) {
    ASSERT_TRUE(RunLua("assert(GetBGEditorFromCutScene() == nil)"));
    ASSERT_TRUE(RunLua("GetCutSceneState():SetStartPage('THEME_A_000'); GoToState('story');"));
    ASSERT_TRUE(WaitForState("story"));
    gameflow::Cutscene* cutscene = oxr::GetCutSceneState()->GetCutscene();
    ASSERT_NE(cutscene, nullptr);
    background::BGScene::SetEditorFactory(
        [this](background::BGScene*) { return std::make_unique<Recorder>(&heard_); });
    background::BGScene& scene = cutscene->GetBackground();
    scene.SetEditorKey(background::BGScene::kEditorKey);
    scene.OnKeyDown(background::BGScene::kEditorKey);
    ASSERT_NE(scene.GetEditor(), nullptr);
    EXPECT_EQ(oxr::GetBGEditorFromCutScene(), scene.GetEditor());
    ASSERT_TRUE(RunLua("assert(GetBGEditorFromCutScene() ~= nil)"));

    // A point of the page that no widget covers.
    const auto over_ui = [](int px, int py) {
        return GetUIMan()->IsMouseOverUI(math::Vec2(float(px) / 1024.0f, float(py) / 768.0f));
    };
    int x = 0, y = 0;
    bool free = false;
    for (int py = 100; py < 700 && !free; py += 25)
        for (int px = 100; px < 900 && !free; px += 25)
            if (!over_ui(px, py)) x = px, y = py, free = true;
    ASSERT_TRUE(free);
    heard_.clear();
    Move(x, y);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_GE(Count("move"), 1);
    ClickAt(x, y, 2);
    EXPECT_EQ(Count("press"), 1);
    EXPECT_EQ(Count("release"), 0);
    ASSERT_NO_FATAL_FAILURE(Wheel(1));
    EXPECT_EQ(Count("wheel"), 1);
}

}  // namespace
