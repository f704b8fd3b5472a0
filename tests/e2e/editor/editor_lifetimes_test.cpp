// The editors over the shop's room when brushes, panels, loads and a second editor meet: a
// palette left open when another brush key is pressed goes with its brush; choosing the group
// brush again keeps the group's particle count; F10 with a waypoint brush in hand loads every
// waypoint of the file; and with the particle editor and a background scene's editor open
// together, Ctrl+Z takes each back to its own state.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "application/game_script.h"
#include "e2e/editor/editor_fixture.h"
#include "editor/background/bg_editor.h"
#include "editor/framework/editor_main.h"
#include "editor/framework/editor_panel.h"
#include "editor/layout/hom_layout_editor.h"
#include "editor/particles/part_editor.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_shop_state.h"
#include "hom/layout/hom_layout.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

using part2d::PartEditor;

class EditorLifetimesTest : public harness::EditorGameFixture {
protected:
    void TearDown() override {
        layout_.reset();
        if (scene_ && oxr::GetStateShop() && ShopRoom()) {
            auto& scenes = ShopRoom()->GetBGScenes();
            scenes.erase(std::remove(scenes.begin(), scenes.end(), scene_.get()), scenes.end());
        }
        scene_.reset();
        hom::HOMLayoutEditor::PreviewImage().clear();
        EditorGameFixture::TearDown();
    }
    static oxr::OXRRoom* ShopRoom() { return oxr::GetStateShop()->GetRoom(); }
    static PartEditor* Particles() { return dynamic_cast<PartEditor*>(ShopRoom()->GetEditor()); }
    // The particle editor on F3 with one group made by Ctrl+click, current.
    void OpenParticlesWithAGroup() {
        editor::EditorMain::SetSnapshotFolder(files_ / "autosave");
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F3, SDLK_F3));
        ASSERT_NE(Particles(), nullptr);
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_1, SDLK_1));
        ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, true));
        ASSERT_NO_FATAL_FAILURE(ClickAt(560, 400));
        ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, false));
        ASSERT_NE(Particles()->GetCurrentGroup(), nullptr);
    }

    vt_test::TempFolder files_{"editor_lifetimes"};
    std::unique_ptr<hom::HOMLayout> layout_;
    std::unique_ptr<background::BGScene> scene_;
};

TEST_F(EditorLifetimesTest, ThePaletteGoesWithItsBrushWhenAnotherBrushKeyIsPressed) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(OpenParticlesWithAGroup());
    part2d::PartGroup* group = Particles()->GetCurrentGroup();
    const std::string image = group->Image;

    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_2, SDLK_2));
    editor::EditorPanel* panel = Particles()->GetPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsVisible());
    ui::UIWidget* palette = panel->GetWidget();
    ui::UIWidget* entry = panel->GetEntryWidget(0);
    ASSERT_NE(entry, nullptr);
    const math::Vec2 at = entry->GetPosition() + entry->GetSize() * 0.5f;

    // 3: the force brush; the palette of the sprite brush closes with it.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_3, SDLK_3));
    EXPECT_EQ(Particles()->GetPanel(), nullptr);
    EXPECT_FALSE(palette->GetIsVisible());
    EXPECT_NE(Particles()->GetBrush(), nullptr);
    // A click where the palette's first image was picks nothing.
    ClickAt(math::Vec2(at.x, at.y), 3);
    EXPECT_EQ(group->Image, image);

    // The palette opened again works as before.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_2, SDLK_2));
    ASSERT_NE(Particles()->GetPanel(), nullptr);
    ASSERT_TRUE(palette->GetIsVisible());
    ClickAt(math::Vec2(at.x, at.y), 3);
    EXPECT_EQ(group->Image, "fx_star");
}

TEST_F(EditorLifetimesTest, ChoosingTheGroupBrushAgainKeepsTheGroupsCount) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(OpenParticlesWithAGroup());
    part2d::PartGroup* group = Particles()->GetCurrentGroup();
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_UP, SDLK_UP, true));
    ASSERT_TRUE(RunFrames(60));
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_UP, SDLK_UP, false));
    const int raised = group->MaxC;
    ASSERT_GT(raised, 150);

    // The group brush again, and a sprite brush then the group brush: the count stays.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_1, SDLK_1));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(group->MaxC, raised);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_1, SDLK_1));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(group->MaxC, raised);
    // Down from there counts down from the group's count, not from the brush's start.
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_DOWN, SDLK_DOWN, true));
    ASSERT_TRUE(RunFrames(30));
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_DOWN, SDLK_DOWN, false));
    EXPECT_NEAR(group->MaxC, raised - 50, 5);
    const int lowered = group->MaxC;

    const std::string path = files_ / "count.p2d";
    Answer(path);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    EXPECT_NE(vt_test::ReadFile(path).find("MaxC = " + std::to_string(lowered)), std::string::npos);
}

TEST_F(EditorLifetimesTest, F10WithAWaypointBrushInHandLoadsEveryWaypointOfTheFile) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    editor::EditorMain::SetSnapshotFolder(files_ / "autosave");
    layout_ = std::make_unique<hom::HOMLayout>(ShopRoom(), false);
    layout_->OpenEditor();
    ASSERT_TRUE(RunFrames(2));
    const auto layout_editor = [this] {
        return dynamic_cast<hom::HOMLayoutEditor*>(layout_->GetEditor());
    };
    ASSERT_NE(layout_editor(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_4, SDLK_4));
    for (int i = 0; i < 6; ++i) ASSERT_NO_FATAL_FAILURE(ClickAt(150 + 120 * i, 420));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    ASSERT_EQ(layout_->GetWaypointCount(), 6);
    const std::string path = files_ / "six.lua";
    Answer(path);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    const std::string saved = vt_test::ReadFile(path);
    ASSERT_FALSE(saved.empty());

    // The replaced editor is deleted a frame after the load, long after its brush's waypoint
    // was freed: the freed place often holds a loaded waypoint by then.
    for (int round = 0; round < 20; ++round) {
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_2, SDLK_2));
        ASSERT_NE(layout_editor()->GetBrush(), nullptr);
        ASSERT_EQ(layout_->GetWaypointCount(), 7) << round;
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F10, SDLK_F10));
        ASSERT_NE(layout_editor(), nullptr);
        ASSERT_EQ(layout_->GetWaypointCount(), 6) << round;
    }
    const std::string again = files_ / "again.lua";
    Answer(again);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    EXPECT_EQ(vt_test::ReadFile(again), saved);
}

TEST_F(EditorLifetimesTest, TwoEditorsOverOneRoomEachUndoToTheirOwnState) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    // A background scene of the room with one decal; the room forwards its keys to it.
    scene_ = std::make_unique<background::BGScene>();
    auto decal = std::make_unique<background::BGDecal>(scene_.get());
    decal->Pos = decal->StartPos = math::Vec2(0.2f, 0.2f);
    scene_->AddElement(std::move(decal));
    ShopRoom()->GetBGScenes().push_back(scene_.get());

    ASSERT_NO_FATAL_FAILURE(OpenParticlesWithAGroup());
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_U, SDLK_u));  // the shop's buttons take no clicks
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F2, SDLK_F2));
    auto* background = dynamic_cast<background::BGEditor*>(scene_->GetEditor());
    ASSERT_NE(background, nullptr);
    ASSERT_NE(Particles(), nullptr);
    // A right click over nothing: both editors take a snapshot. Space: the particle editor
    // alone takes one (its autosave).
    const int particle_files = Particles()->GetSnapshotCount();
    ASSERT_NO_FATAL_FAILURE(RightClickAt(560, 650, 2));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    EXPECT_EQ(background->GetSnapshotCount(), 2);
    EXPECT_EQ(Particles()->GetSnapshotCount(), particle_files + 2);
    ASSERT_EQ(scene_->GetFrontLayer().size() + scene_->GetBackLayer().size(), 1u);

    // Ctrl+Z reaches both editors, twice.
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, true));
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_Z, SDLK_z));
        EXPECT_EQ(scene_->GetFrontLayer().size() + scene_->GetBackLayer().size(), 1u) << i;
        EXPECT_EQ(Particles()->GetSystem()->GetGroupCount(), 1) << i;
    }
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, false));
    EXPECT_EQ(background->GetSnapshotBaseName(), "background");
    EXPECT_EQ(Particles()->GetSnapshotBaseName(), "p2d");
}

}  // namespace
