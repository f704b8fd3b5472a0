// The background editor's brushes and the layout editor's waypoint brush on documents of their
// own: spline paths committed when the brush ends, the right click's order of deletion, tile
// orientation and replace-all, element layers and rotation, decal kinds and motion clicks,
// and the waypoint brush's rotation, alignment and right click.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/background/bg_editor.h"
#include "editor/background/element_brushes.h"
#include "editor/layout/hom_layout_editor.h"
#include "hom/layout/hom_layout.h"
#include "platform/win32/win32_keys.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "support/test_files.h"

namespace {

namespace vk = win32::vk;
using background::BGEditor;
using background::BGScene;

// Drives the background editor through its mouse and key entry points and then checks both the
// brush and the scene behind it. Scene and editor are rebuilt for each test, so counts and ids
// start afresh. The tests hold plain pointers into objects that the editor or the scene owns.
class BGBrushesTest : public ::testing::Test {
protected:
    // The snapshot folder is static state of EditorMain and must point into the temporary folder
    // before the editor is built, since building an editor already takes a snapshot.
    void SetUp() override {
        editor::EditorMain::SetSnapshotFolder(folder_ / "autosave");
        scene_ = std::make_unique<BGScene>();
        editor_ = std::make_unique<BGEditor>(scene_.get());
    }
    // The editor goes first because it was given a raw pointer to the scene. The shared folder
    // setting is then put back so that it doesn't leak into the next test.
    void TearDown() override {
        editor_.reset();
        scene_.reset();
        editor::EditorMain::SetSnapshotFolder("");
    }
    void PointAt(float x, float y) { editor_->OnMouseMove(math::Vec2(x, y), math::Vec2()); }
    // The release of the button is what counts as a click here, so no press is sent. The pointer
    // is moved first, so brush and editor agree on the position.
    void ClickAt(float x, float y) {
        PointAt(x, y);
        editor_->OnMouseReleased(editor::EditorMain::kLeftButton, math::Vec2(x, y));
    }
    void RightClickAt(float x, float y) {
        PointAt(x, y);
        editor_->OnMouseReleased(editor::EditorMain::kRightButton, math::Vec2(x, y));
    }
    // Hands the brush to the editor and returns a plain pointer to it, which is good only until
    // the editor drops or replaces that brush. The name is set after SetBrush, so whatever the
    // brush prepares while being installed doesn't know it yet.
    template <class B>
    B* Use(const std::string& name) {
        auto owned = std::make_unique<B>(editor_.get(), scene_.get());
        B* brush = owned.get();
        editor_->SetBrush(std::move(owned));
        brush->SetName(name);
        return brush;
    }
    // Counts both layers, including an element that a brush is still carrying and hasn't placed.
    int Elements() const {
        return int(scene_->GetFrontLayer().size() + scene_->GetBackLayer().size());
    }

    // Declared before the scene and the editor, so it is destroyed after them.
    vt_test::TempFolder folder_{"bg_brushes"};
    std::unique_ptr<BGScene> scene_;
    std::unique_ptr<BGEditor> editor_;
};

TEST_F(BGBrushesTest, ASplineBecomesAPathOnlyWithTwoPointsAndAnInnerPointIsSelectedNotAdded) {
    auto* spline = Use<background::SplineBrush>("Spline");
    // One point is too short for a path, so ending the brush leaves the scene without one.
    ClickAt(0.1f, 0.1f);
    editor_->SetBrush(nullptr);
    EXPECT_TRUE(scene_->GetPaths().empty());

    // The first brush went with SetBrush(nullptr), so its pointer must not be used again; a new
    // brush replaces it.
    spline = Use<background::SplineBrush>("Spline");
    ClickAt(0.1f, 0.1f);
    ClickAt(0.3f, 0.3f);
    ClickAt(0.5f, 0.1f);
    // Near the inner point: selected, nothing added; the next click only clears the selection.
    ClickAt(0.305f, 0.3f);
    // Index 1 is the point at (0.3, 0.3); the click was 0.005 beside it.
    EXPECT_EQ(spline->GetSelected(), 1);
    ClickAt(0.7f, 0.7f);
    EXPECT_EQ(spline->GetSelected(), -1);
    EXPECT_EQ(spline->GetSpline().GetNumControlPoints(), 3);
    // Near the last point: one more point.
    ClickAt(0.505f, 0.1f);
    // The distance is again 0.005, but the point at (0.5, 0.1) is the end of the spline, so the
    // click extends it from three points to four.
    EXPECT_EQ(spline->GetSpline().GetNumControlPoints(), 4);
    // Space ends the brush, which commits the spline. From here on the checks read the scene's
    // path and leave the brush pointer alone.
    editor_->OnKeyDown(vk::Space);
    ASSERT_EQ(scene_->GetPaths().size(), 1u);
    EXPECT_EQ(scene_->GetPaths()[0]->spline.GetNumControlPoints(), 4);
    EXPECT_EQ(scene_->GetPaths()[0]->id, 1);
}

TEST_F(BGBrushesTest, ARightClickDeletesTheElementThenTheWaypointThenThePath) {
    // Path, waypoint and decal all lie under (0.5, 0.5): the path runs level from x 0.2 to 0.8,
    // the waypoint sits at its middle, and the decal is a 0.1 square put at (0.45, 0.45). Three
    // clicks on one spot therefore show the order of deletion.
    ASSERT_TRUE(scene_->AddPath({math::Vec2(0.2f, 0.5f), math::Vec2(0.8f, 0.5f)}, -1));
    scene_->AddWaypoint(math::Vec2(0.5f, 0.5f), -1);
    auto decal = std::make_unique<background::BGDecal>(scene_.get());
    decal->Pos = math::Vec2(0.45f, 0.45f);
    decal->Size = math::Vec2(0.1f, 0.1f);
    // Pos and Size were written straight into the fields, so the bounds have to be brought up to
    // date before the element is used.
    decal->UpdateBounds();
    scene_->AddElement(std::move(decal));

    RightClickAt(0.5f, 0.5f);
    EXPECT_EQ(Elements(), 0);
    EXPECT_EQ(scene_->GetWaypoints().size(), 1u);
    RightClickAt(0.5f, 0.5f);
    EXPECT_TRUE(scene_->GetWaypoints().empty());
    EXPECT_EQ(scene_->GetPaths().size(), 1u);
    RightClickAt(0.5f, 0.5f);
    EXPECT_TRUE(scene_->GetPaths().empty());
    // With nothing left under the point, the handler reports that it deleted nothing.
    EXPECT_FALSE(editor_->OnRightClick(math::Vec2(0.5f, 0.5f)));
}

TEST_F(BGBrushesTest, TilesTurnOneStepPerNotchAndReplaceAllSetsTheWholeGrid) {
    scene_->SetTileGrid(9, 9, math::Vec2(0.1f, 0.1f));
    auto* tiles = Use<background::BackgroundBrush>("Background");
    EXPECT_EQ(tiles->GetHelpText(), background::BackgroundBrush::kHelpSingle);
    // Orientations run from 0 to 3 and wrap both ways: one notch up from 3 gives 0, and one notch
    // down from 0 gives 3 again.
    editor_->OnKeyHeld(vk::Left);
    EXPECT_EQ(tiles->GetOrientation(), 3);
    editor_->OnMouseWheel(1, math::Vec2());
    EXPECT_EQ(tiles->GetOrientation(), 0);
    editor_->OnMouseWheel(-1, math::Vec2());
    EXPECT_EQ(tiles->GetOrientation(), 3);
    tiles->SetName("tile.png");

    // With cells of 0.1, the point (0.25, 0.35) falls in column 2, row 3.
    ClickAt(0.25f, 0.35f);
    ASSERT_NE(scene_->GetTile(2, 3), nullptr);
    EXPECT_EQ(scene_->GetTile(2, 3)->image, "tile.png");
    EXPECT_EQ(scene_->GetTile(2, 3)->rot, 3);
    // In single mode the other cells keep their image.
    EXPECT_NE(scene_->GetTile(0, 0)->image, "tile.png");

    editor_->OnKeyDown(vk::Control);
    EXPECT_TRUE(tiles->IsReplaceAll());
    EXPECT_EQ(tiles->GetHelpText(), background::BackgroundBrush::kHelpAll);
    // Which cell is clicked doesn't matter in this mode: a click in cell (0, 0) changes all 81.
    ClickAt(0.05f, 0.05f);
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column) {
            ASSERT_NE(scene_->GetTile(column, row), nullptr);
            EXPECT_EQ(scene_->GetTile(column, row)->image, "tile.png") << column << "," << row;
        }
}

TEST_F(BGBrushesTest, UpAndDownSetTheLayerAndTheRotationWrapsAtThreeHundredAndSixty) {
    auto* part = Use<background::PartBrush>("Part2D");
    ASSERT_NE(part->GetElement(), nullptr);
    // Each key step moves Sort by one. Ten steps down end at 11, so it began at 1; twelve steps up
    // then give 11 - 12 = -1.
    for (int i = 0; i < 10; ++i) editor_->OnKeyHeld(vk::Down);
    EXPECT_FLOAT_EQ(part->GetElement()->Sort, 11.0f);
    for (int i = 0; i < 12; ++i) editor_->OnKeyHeld(vk::Up);
    EXPECT_FLOAT_EQ(part->GetElement()->Sort, -1.0f);
    // A negative Sort puts the element in the back layer. The pointer comparison shows that it is
    // the same object moved over, not a copy.
    ASSERT_EQ(scene_->GetBackLayer().size(), 1u);
    EXPECT_EQ(scene_->GetBackLayer()[0].get(), part->GetElement());

    // One degree per step. Going below 0 gives 359, but 360 is kept as it is and only the step
    // past it wraps, to 1. Code that compares rotations must expect both 0 and 360.
    editor_->OnKeyHeld(vk::Left);
    EXPECT_FLOAT_EQ(part->GetElementRotation(), 359.0f);
    editor_->OnKeyHeld(vk::Right);
    EXPECT_FLOAT_EQ(part->GetElementRotation(), 360.0f);
    editor_->OnKeyHeld(vk::Right);
    EXPECT_FLOAT_EQ(part->GetElementRotation(), 1.0f);
    EXPECT_FLOAT_EQ(part->GetElement()->Rotation, 1.0f);

    // Insert changes the brush's alpha only.
    const float before = part->GetAlpha();
    part->AdjustAlpha(-0.5f);
    EXPECT_LT(part->GetAlpha(), before);
}

TEST_F(BGBrushesTest, AParticleClickBeforeAnyPickPlacesTheEmptyNameAndTheNextTakesTheBrushName) {
    auto* part = Use<background::PartBrush>("Part2D");
    ClickAt(0.4f, 0.4f);
    EXPECT_EQ(Elements(), 2);  // the placed one and the next, carried
    ASSERT_NE(part->GetElement(), nullptr);
    // The name given in Use reaches the element made after the click, not the one that was already
    // being carried.
    EXPECT_EQ(part->GetElement()->GetResource(), "Part2D");
    // Dropping the brush removes the carried element too, so just the placed one is left to look
    // at.
    editor_->SetBrush(nullptr);
    ASSERT_EQ(Elements(), 1);
    const auto& layer = scene_->GetFrontLayer();
    EXPECT_EQ(layer[0]->GetResource(), "");
    EXPECT_NEAR(layer[0]->Pos.x, 0.4f, 1e-5f);
}

TEST_F(BGBrushesTest, DecalKindsStepWithCtrlKeepTheSizeAndMovingKindsTakeASecondClick) {
    auto* decal = Use<background::DecalBrush>("Decal");
    EXPECT_EQ(decal->GetHelpText(), "Decal Type [CTRL]: Plain\n[SHIFT] Toggle Additive");
    // Five steps lead from Plain to GLOW and a sixth returns to kind 0, so the cycle has six
    // kinds.
    for (int i = 0; i < 5; ++i) editor_->OnKeyDown(vk::Control);
    EXPECT_STREQ(background::DecalBrush::KindName(decal->GetKind()), "GLOW");
    ASSERT_NE(dynamic_cast<background::BGGlowDecal*>(decal->GetElement()), nullptr);
    // A size unlike the default, set to see whether it survives the change of kind, which replaces
    // the element object.
    decal->GetElement()->Size = math::Vec2(0.2f, 0.1f);
    editor_->OnKeyDown(vk::Control);
    EXPECT_EQ(decal->GetKind(), 0);
    ASSERT_NE(decal->GetElement(), nullptr);
    EXPECT_EQ(decal->GetElement()->GetKind(), background::BGElement::KIND_DECAL);
    EXPECT_FLOAT_EQ(decal->GetElement()->Size.x, 0.2f);
    // The element of the former kind is removed on each step, not left behind in the scene.
    EXPECT_EQ(Elements(), 1);

    editor_->OnKeyDown(vk::Shift);
    EXPECT_TRUE(decal->IsAdditive());
    // The help names what the next press would do, so it offers Non-Additive while additive is on.
    EXPECT_EQ(decal->GetHelpText(), "Decal Type [CTRL]: Plain\n[SHIFT] Toggle Non-Additive");

    // "transient": the first click fixes it, the second sets its motion.
    editor_->OnKeyDown(vk::Control);
    ASSERT_TRUE(decal->NeedsDirectionClick());
    ASSERT_FALSE(decal->UsesLiveDirection());
    // Kept to tell whether the brush still holds the same element after each click.
    background::BGElement* moving = decal->GetElement();
    ClickAt(0.3f, 0.3f);
    EXPECT_TRUE(decal->IsInMotion());
    EXPECT_EQ(decal->GetElement(), moving);
    PointAt(0.4f, 0.5f);
    ClickAt(0.4f, 0.5f);
    EXPECT_FALSE(decal->IsInMotion());
    // The placed element stays in the scene, so the brush must now carry another: two elements in
    // all.
    EXPECT_NE(decal->GetElement(), moving);
    EXPECT_EQ(Elements(), 2);
}

// --- the layout editor's waypoint brush ------------------------------------------------------

class WaypointBrushTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor::EditorMain::SetSnapshotFolder(folder_ / "autosave");
        layout_ = std::make_unique<hom::HOMLayout>(nullptr, false);
        editor_ = std::make_unique<hom::HOMLayoutEditor>(layout_.get());
    }
    void TearDown() override {
        editor_.reset();
        layout_.reset();
        editor::EditorMain::SetSnapshotFolder("");
    }
    // The first Update runs between move and release, so the brush can follow the pointer before
    // the click lands; the second lets the editor drop a brush that the click finished. Zero time
    // keeps anything timed from advancing.
    void ClickAt(float x, float y) {
        editor_->OnMouseMove(math::Vec2(x, y), math::Vec2());
        editor_->Update(0.0f);
        editor_->OnMouseReleased(editor::EditorMain::kLeftButton, math::Vec2(x, y));
        editor_->Update(0.0f);
    }
    // Null both when there is no brush and when the brush is of another kind.
    hom::HOMWaypointBrush* Brush() const {
        return dynamic_cast<hom::HOMWaypointBrush*>(editor_->GetBrush());
    }

    vt_test::TempFolder folder_{"waypoint_brush"};
    std::unique_ptr<hom::HOMLayout> layout_;
    std::unique_ptr<hom::HOMLayoutEditor> editor_;
};

TEST_F(WaypointBrushTest, FourClicksLeaveFourWaypointsAndSpaceTakesTheFloatingOne) {
    editor_->OnKeyDown('3');
    ASSERT_NE(Brush(), nullptr);
    for (int i = 0; i < 4; ++i) ClickAt(0.1f + 0.2f * float(i), 0.5f);
    // Four placed, at x 0.1, 0.3, 0.5 and 0.7, and the floating one, which already counts in the
    // layout.
    EXPECT_EQ(layout_->GetWaypointCount(), 5);
    // Labels count types from one while the stored Type counts from zero: key '3' stores 2 and
    // shows "Type 3".
    EXPECT_EQ(hom::HOMLayoutEditor::Label(Brush()->GetType(), 0, 0), "Type 3 Layer 0 Align middle");
    editor_->OnKeyDown(vk::Space);
    ASSERT_EQ(layout_->GetWaypointCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(layout_->GetWaypointAt(i)->Type, 2);
}

TEST_F(WaypointBrushTest, RotationWrapsAndCtrlTwiceReturnsToMiddle) {
    editor_->OnKeyDown('1');
    hom::HOMWaypoint* w = Brush()->GetWaypoint();
    editor_->OnKeyHeld(vk::Left);
    EXPECT_FLOAT_EQ(w->Rot, 359.0f);
    editor_->OnKeyHeld(vk::Right);
    EXPECT_FLOAT_EQ(w->Rot, 360.0f);
    editor_->OnKeyHeld(vk::Right);
    EXPECT_FLOAT_EQ(w->Rot, 1.0f);
    editor_->OnKeyDown(vk::Control);
    EXPECT_EQ(w->Alignment, hom::ALIGN_BOTTOM_CENTER);
    editor_->OnKeyDown(vk::Control);
    EXPECT_EQ(w->Alignment, hom::ALIGN_MIDDLE);
    // One layer per step, from 0 to 2.
    editor_->OnKeyHeld(vk::Down);
    editor_->OnKeyHeld(vk::Down);
    EXPECT_EQ(w->Layer, 2);
}

TEST_F(WaypointBrushTest, ARightClickDeletesThePlacedWaypointOfTheBrushTypeOnly) {
    layout_->AddWaypoint(math::Vec2(0.5f, 0.5f), 4, 0.0f, 0);  // another type, same spot
    editor_->OnKeyDown('2');
    ClickAt(0.5f, 0.5f);  // a type-1 waypoint placed; the floating one sits on it
    ASSERT_EQ(layout_->GetWaypointCount(), 3);
    hom::HOMWaypoint* floating = Brush()->GetWaypoint();
    // Three waypoints share this spot. The one of another type and the floating one must both
    // survive the click.
    editor_->OnMouseReleased(editor::EditorMain::kRightButton, math::Vec2(0.5f, 0.5f));
    ASSERT_EQ(layout_->GetWaypointCount(), 2);
    EXPECT_EQ(Brush()->GetWaypoint(), floating);
    std::vector<hom::HOMWaypoint*> of_type;
    EXPECT_EQ(layout_->GetWaypoints(of_type, 4), 1);
    // Removing the placed waypoint closes the gap, so the floating one moves from index 2 to 1.
    EXPECT_EQ(layout_->GetWaypointAt(1), floating);
}

TEST_F(WaypointBrushTest, AClickOnAWaypointEditsItAndTheNextClickEndsTheEdit) {
    ClickAt(0.2f, 0.2f);  // empty floor, no brush: nothing
    EXPECT_EQ(editor_->GetBrush(), nullptr);
    EXPECT_EQ(layout_->GetWaypointCount(), 0);
    hom::HOMWaypoint* w = layout_->AddWaypoint(math::Vec2(0.5f, 0.5f), 6, 45.0f, 3);
    ClickAt(0.5f, 0.5f);
    ASSERT_NE(Brush(), nullptr);
    EXPECT_TRUE(Brush()->IsEditingExisting());
    EXPECT_EQ(Brush()->GetWaypoint(), w);
    // The brush takes rotation and layer over from the waypoint, so picking it up for an edit
    // doesn't reset them.
    EXPECT_EQ(Brush()->GetRotation(), 45);
    EXPECT_EQ(Brush()->GetLayer(), 3);
    ClickAt(0.6f, 0.5f);
    EXPECT_EQ(editor_->GetBrush(), nullptr);
    // The edit moves the existing waypoint to the second click and adds no new one.
    ASSERT_EQ(layout_->GetWaypointCount(), 1);
    EXPECT_NEAR(w->Pos.x, 0.6f, 1e-5f);
}

}  // namespace
