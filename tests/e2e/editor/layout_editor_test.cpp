// The spawn layout editor in a running mode, driven by injected keys, clicks and the wheel: F1
// opens it for the developer profile only; left clicks add points turned by the wheel, a right
// click deletes the first point near it, P and the arrows show the collection's pictures, F9
// saves through the file dialog (answered by the test) a file that loads back byte for byte,
// and F10 reads it back into the mode's layout; the counterfeit pairs then play the layout saved
// among the data (the developer's game reads loose data files first, a player's the archive).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "application/game_script.h"
#include "core/game_rms.h"
#include "e2e/editor/editor_fixture.h"
#include "editor/framework/editor_main.h"
#include "editor/layout/oxr_layout_editor.h"
#include "game/data/oxr_save.h"
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "game/modes/oxr_layout.h"
#include "game/modes/oxr_minigame_state.h"
#include "support/image_compare.h"
#include "support/test_files.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_sprite.h"

namespace {

namespace save = oxr::save;
using oxr::OXRLayout;
using oxr::OXRLayoutEditor;

class LayoutEditorTest : public harness::EditorGameFixture {
protected:
    // Into the first location's first slot (a find-the-difference picture) as `name`.
    void EnterModeAs(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(AddPlayer(name));
        oxr::SetInt(save::kCurrentLocation, 0);
        oxr::SetInt(save::kCurrentSlot, 0);
        ASSERT_TRUE(RunLua("GoToState('minigame_df')"));
        ASSERT_TRUE(WaitForState("minigame_df"));
        ASSERT_TRUE(RunFrames(10));
    }
    // The mode being played.
    static oxr::OXRMinigameState* Mode() {
        return dynamic_cast<oxr::OXRMinigameState*>(Flow()->GetCurrentState());
    }
    static OXRLayoutEditor* Editor() {
        return dynamic_cast<OXRLayoutEditor*>(Mode()->GetLayoutEditor().Get());
    }
    // Pictures of two collections (the game's own sprite data names them cfNNN_item_NNN).
    void CollectionPictures() {
        const std::string path = files_ / "collections.lua";
        ASSERT_TRUE(vt_test::WriteFile(path,
                                       "Sprites = {\n"
                                       "   { Name = \"cf001_item_001\", ImageFile = "
                                       "\"counterfeit/cf_market/apple.png\", SpriteC = 1 },\n"
                                       "   { Name = \"cf001_item_002\", ImageFile = "
                                       "\"counterfeit/cf_market/cheese.png\", SpriteC = 1 },\n"
                                       "   { Name = \"cf001_item_003\", ImageFile = "
                                       "\"counterfeit/cf_market/cupcake.png\", SpriteC = 1 },\n"
                                       "   { Name = \"cf002_item_001\", ImageFile = "
                                       "\"counterfeit/cf_wharf/anchor.png\", SpriteC = 1 },\n"
                                       "}\n"));
        ui::SpriteSet::GetInstance()->Load(path, false);
    }

    vt_test::TempFolder files_{"layout_editor"};
};

TEST_F(LayoutEditorTest, F1OpensTheEditorOnlyForTheDeveloperProfile) {
    ASSERT_NO_FATAL_FAILURE(EnterModeAs("Ann"));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F1, SDLK_F1));
    EXPECT_EQ(Mode()->GetLayoutEditor().Get(), nullptr);
}

TEST_F(LayoutEditorTest, PointsAreAddedTurnedDeletedSavedAndLoadedBack) {
    ASSERT_NO_FATAL_FAILURE(CollectionPictures());
    ASSERT_NO_FATAL_FAILURE(EnterModeAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F1, SDLK_F1));
    ASSERT_NE(Editor(), nullptr);
    OXRLayout* layout = Editor()->GetLayout();
    ASSERT_EQ(layout, Mode()->GetLayout());
    EXPECT_EQ(Editor()->GetHelpText(), OXRLayoutEditor::kHelp);
    EXPECT_EQ(Editor()->GetCollectionSet(), 0);
    KeepShot("layout_editor_help.png");

    // P: the pictures of collection 1, from its second item; Left the first, Left again stays.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_P, SDLK_p));
    EXPECT_TRUE(Editor()->IsShowingPreviews());
    EXPECT_EQ(Editor()->GetPreview()->GetImageName(), "cf001_item_002");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_LEFT, SDLK_LEFT));
    EXPECT_EQ(Editor()->GetPreview()->GetImageName(), "cf001_item_001");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_LEFT, SDLK_LEFT));
    EXPECT_EQ(Editor()->GetPreviewItem(), 0);
    EXPECT_EQ(Editor()->GetPreview()->GetImageName(), "cf001_item_001");
    // Right past the last item keeps the last; Down to the next collection, Down again stays.
    for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    EXPECT_EQ(Editor()->GetPreview()->GetImageName(), "cf001_item_003");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_DOWN, SDLK_DOWN));
    EXPECT_EQ(Editor()->GetPreview()->GetImageName(), "cf002_item_001");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_DOWN, SDLK_DOWN));
    EXPECT_EQ(Editor()->GetCollectionSet(), 1);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_UP, SDLK_UP));
    EXPECT_EQ(Editor()->GetCollectionSet(), 0);

    // Three notches turn the next point; a click places it and the rotation starts again.
    const int before = layout->GetCount();
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(Wheel(1));
    EXPECT_FLOAT_EQ(layout->GetCurrentRotation(), 3.0f);
    ASSERT_NO_FATAL_FAILURE(ClickAt(300, 400));
    ASSERT_EQ(layout->GetCount(), before + 1);
    const OXRLayout::Point* first = layout->GetPoint(before);
    EXPECT_NEAR(first->x, 300.0f / 1024.0f, 0.002f);
    EXPECT_NEAR(first->y, 400.0f / 768.0f, 0.002f);
    EXPECT_FLOAT_EQ(first->Rot, 3.0f);
    ASSERT_NE(first->sprite, nullptr);
    EXPECT_EQ(first->sprite->GetImageName(), "cf001_item_001");
    EXPECT_FLOAT_EQ(layout->GetCurrentRotation(), 0.0f);
    EXPECT_EQ(Editor()->GetPreviewItem(), 1);
    for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(Wheel(-1));
    ASSERT_NO_FATAL_FAILURE(ClickAt(351, 400));  // 0.05 right of the first
    ASSERT_NO_FATAL_FAILURE(ClickAt(700, 300));
    ASSERT_EQ(layout->GetCount(), before + 3);
    EXPECT_FLOAT_EQ(layout->GetPoint(before + 1)->Rot, -2.0f);
    Move(520, 420);
    ASSERT_TRUE(RunFrames(2));
    KeepShot("layout_editor_points.png");

    // A right click 0.08 from the second point and 0.03 from the first removes the first.
    ASSERT_NO_FATAL_FAILURE(RightClickAt(331, 400));
    ASSERT_EQ(layout->GetCount(), before + 2);
    EXPECT_NEAR(layout->GetPoint(before)->x, 351.0f / 1024.0f, 0.002f);
    // Far from every point: nothing changes and no snapshot is written.
    const int snapshots = Editor()->GetSnapshotIndex();
    ASSERT_NO_FATAL_FAILURE(RightClickAt(100, 700));
    EXPECT_EQ(layout->GetCount(), before + 2);
    EXPECT_EQ(Editor()->GetSnapshotIndex(), snapshots);

    // F9: the layout file; it reads back to the same points and writes the same bytes.
    const std::string path = files_ / "spawns.lua";
    Answer(path);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    const std::string bytes = vt_test::ReadFile(path);
    ASSERT_NE(bytes.find("OXRLayout"), std::string::npos);
    OXRLayout copy;
    ASSERT_TRUE(copy.Load(path));
    ASSERT_EQ(copy.GetCount(), layout->GetCount());
    for (int i = 0; i < copy.GetCount(); ++i) {
        EXPECT_NEAR(copy.GetPoint(i)->x, layout->GetPoint(i)->x, 1e-5f);
        EXPECT_NEAR(copy.GetPoint(i)->y, layout->GetPoint(i)->y, 1e-5f);
        EXPECT_NEAR(copy.GetPoint(i)->Rot, layout->GetPoint(i)->Rot, 1e-5f);
    }
    ASSERT_TRUE(copy.Save(files_ / "again.lua"));
    EXPECT_EQ(vt_test::ReadFile(files_ / "again.lua"), bytes);

    // More points, then F10: the mode's layout is the saved one again.
    ASSERT_NO_FATAL_FAILURE(ClickAt(500, 600));
    ASSERT_EQ(layout->GetCount(), before + 3);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F10, SDLK_F10));
    ASSERT_EQ(Mode()->GetLayout()->GetCount(), before + 2);
    EXPECT_EQ(Mode()->GetLayout()->GetFileName(), path);
    Answer(files_ / "reloaded.lua");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    EXPECT_EQ(vt_test::ReadFile(files_ / "reloaded.lua"), bytes);

    // Saved among the data's layouts, the game's reader finds it by its data name.
    std::filesystem::create_directories(Env().DataFolder() + "/layouts");
    Answer(Env().DataFolder() + "/layouts/editor_spawns.lua");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    OXRLayout played;
    ASSERT_TRUE(played.Load("layouts/editor_spawns.lua"));
    EXPECT_EQ(played.GetCount(), before + 2);

    // F1 again closes the editor; the layout stays with the mode.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F1, SDLK_F1));
    EXPECT_EQ(Mode()->GetLayoutEditor().Get(), nullptr);
    EXPECT_EQ(Mode()->GetLayout()->GetCount(), before + 2);
}

TEST_F(LayoutEditorTest, UndoTakesBackAnAddedAndADeletedPoint) {
    ASSERT_NO_FATAL_FAILURE(EnterModeAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F1, SDLK_F1));
    ASSERT_NE(Editor(), nullptr);
    OXRLayout* layout = Editor()->GetLayout();
    const int before = layout->GetCount();
    ASSERT_NO_FATAL_FAILURE(ClickAt(200, 200));
    ASSERT_NO_FATAL_FAILURE(ClickAt(600, 500));
    ASSERT_EQ(layout->GetCount(), before + 2);
    ASSERT_NO_FATAL_FAILURE(RightClickAt(600, 500));
    ASSERT_EQ(layout->GetCount(), before + 1);

    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, true, 0));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_Z, SDLK_z));  // the delete taken back
    EXPECT_EQ(layout->GetCount(), before + 2);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_Z, SDLK_z));  // the second point
    EXPECT_EQ(layout->GetCount(), before + 1);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_Z, SDLK_z));  // the first
    EXPECT_EQ(layout->GetCount(), before);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_X, SDLK_x));
    EXPECT_EQ(layout->GetCount(), before + 1);
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, false));
}

// A spawn point as the layout file holds it; equal to the written precision (six decimals).
struct Spot {
    float x, y, rot;
    bool operator==(const Spot& o) const {
        return std::abs(x - o.x) < 1e-5f && std::abs(y - o.y) < 1e-5f &&
               std::abs(rot - o.rot) < 1e-5f;
    }
};
void PrintTo(const Spot& s, std::ostream* out) {
    *out << "(" << s.x << ", " << s.y << ", " << s.rot << ")";
}

// The content maker's round trip on the campaign's counterfeit pairs (the bakery's, over the
// archive's layout): every old point deleted with right clicks, seven new ones turned by the wheel
// and placed with left clicks, F9 into the test's copy of the data, a stray point taken back by
// F10; then the game played again stands its pictures on the new points, turned as saved, while
// a player's game still reads the archive's layout.
class CounterfeitLayoutTest : public LayoutEditorTest {
protected:
    // The bakery's counterfeit pairs entered as the current player; its first round laid out.
    oxr::OXRMinigameCFState* EnterPairs() {
        oxr::SetInt(save::kCurrentLocation, 0);
        oxr::SetInt(save::kCurrentSlot, 1);
        if (!RunLua("GoToState('minigame_cf')") || !WaitForState("minigame_cf")) return nullptr;
        auto* cf = dynamic_cast<oxr::OXRMinigameCFState*>(Flow()->GetCurrentState());
        if (!cf || !RunUntil([cf] { return cf->GetRoundsDone() == 1; }, 900)) return nullptr;
        // the pictures grown in
        const bool settled = RunUntil(
            [cf] {
                for (const auto& item : cf->GetItems())
                    if (item->appearing || item->fading) return false;
                return !cf->GetItems().empty();
            },
            600);
        return settled ? cf : nullptr;
    }
    void LeaveToMap() {
        ASSERT_TRUE(RunLua("GoToState('map')"));
        ASSERT_TRUE(WaitForState("map"));
    }
    static std::vector<Spot> Points(const OXRLayout& layout) {
        std::vector<Spot> out;
        for (int i = 0; i < layout.GetCount(); ++i) {
            const OXRLayout::Point* p = layout.GetPoint(i);
            out.push_back({p->x, p->y, p->Rot});
        }
        return out;
    }
    // The index of the point under the item's centre (within half a pixel), -1 for none.
    static int PointUnder(const std::vector<Spot>& points,
                          const oxr::OXRMinigameCFState::Item& item) {
        const math::Vec2 c = oxr::OXRMinigameCFState::CentreOf(item);
        for (size_t i = 0; i < points.size(); ++i)
            if (std::abs(points[i].x - c.x) < 0.5f / 1024.0f &&
                std::abs(points[i].y - c.y) < 0.5f / 768.0f)
                return int(i);
        return -1;
    }
};

TEST_F(CounterfeitLayoutTest, TheModePlaysTheLayoutSavedByTheEditor) {
    ASSERT_NO_FATAL_FAILURE(AddPlayer("moonwheel"));
    oxr::OXRMinigameCFState* cf = EnterPairs();
    ASSERT_NE(cf, nullptr);
    const std::string file = "layouts/" + cf->GetDataName() + ".lua";
    OXRLayout packed;
    ASSERT_TRUE(packed.Load(file));
    const std::vector<Spot> old_points = Points(packed);
    ASSERT_GE(old_points.size(), 7u);
    // The round stood its pictures on the layout's points without reordering them.
    EXPECT_EQ(Points(*cf->GetLayout()), old_points);

    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F1, SDLK_F1));
    ASSERT_NE(Editor(), nullptr);
    OXRLayout* layout = Editor()->GetLayout();
    ASSERT_EQ(layout, cf->GetLayout());
    // A right click on the first point deletes it, whatever lies near.
    while (layout->GetCount() > 0) {
        const int count = layout->GetCount();
        const OXRLayout::Point* first = layout->GetPoint(0);
        ASSERT_NO_FATAL_FAILURE(RightClickAt(int(std::lround(first->x * 1024.0f)),
                                             int(std::lround(first->y * 768.0f))));
        ASSERT_EQ(layout->GetCount(), count - 1);
    }
    // Seven new points across the counter, each turned first by the wheel, a notch a degree.
    struct NewPoint {
        int x, y, notches;
    };
    const NewPoint made[] = {{180, 250, -12}, {400, 215, 6},  {630, 235, 0}, {850, 290, 15},
                             {290, 470, -7},  {530, 450, 10}, {770, 490, -3}};
    for (const NewPoint& p : made) {
        for (int k = 0; k < std::abs(p.notches); ++k)
            ASSERT_NO_FATAL_FAILURE(Wheel(p.notches > 0 ? 1 : -1));
        EXPECT_FLOAT_EQ(layout->GetCurrentRotation(), float(p.notches));
        ASSERT_NO_FATAL_FAILURE(ClickAt(p.x, p.y));
    }
    ASSERT_EQ(layout->GetCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(layout->GetPoint(i)->x, float(made[i].x) / 1024.0f, 0.002f) << i;
        EXPECT_NEAR(layout->GetPoint(i)->y, float(made[i].y) / 768.0f, 0.002f) << i;
        EXPECT_FLOAT_EQ(layout->GetPoint(i)->Rot, float(made[i].notches)) << i;
    }
    Move(512, 360);
    ASSERT_TRUE(RunFrames(2));
    KeepShot("layout_editor_counterfeit.png");

    // F9 over the data's own file, in the test's copy of the data folder.
    const std::string path = Env().DataFolder() + "/" + file;
    std::filesystem::create_directories(Env().DataFolder() + "/layouts");
    Answer(path);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    const std::string bytes = vt_test::ReadFile(path);
    ASSERT_NE(bytes.find("OXRLayout"), std::string::npos);
    OXRLayout saved;
    ASSERT_TRUE(saved.Load(path));
    const std::vector<Spot> new_points = Points(saved);
    ASSERT_EQ(new_points, Points(*layout));
    // A stray point, then F10: the saved file is the layout again.
    ASSERT_NO_FATAL_FAILURE(ClickAt(960, 120));
    ASSERT_EQ(layout->GetCount(), 8);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F10, SDLK_F10));
    EXPECT_EQ(Points(*cf->GetLayout()), new_points);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F1, SDLK_F1));
    ASSERT_EQ(cf->GetLayoutEditor().Get(), nullptr);

    // Out to the map and in again: the first round over the file just saved.
    ASSERT_NO_FATAL_FAILURE(LeaveToMap());
    cf = EnterPairs();
    ASSERT_NE(cf, nullptr);
    EXPECT_EQ(Points(*cf->GetLayout()), new_points);
    ASSERT_FALSE(cf->GetItems().empty());
    std::vector<int> taken(new_points.size(), 0);
    for (const auto& item : cf->GetItems()) {
        const int at = PointUnder(new_points, *item);
        ASSERT_GE(at, 0) << item->name << " stands on no saved point";
        ++taken[size_t(at)];
        EXPECT_FLOAT_EQ(item->sprite->GetRotation(), -new_points[size_t(at)].rot) << item->name;
    }
    for (size_t i = 0; i < taken.size(); ++i) EXPECT_LE(taken[i], 1) << "point " << i;
    KeepShot("layout_counterfeit_replayed.png");
    ASSERT_NO_FATAL_FAILURE(LeaveToMap());

    // A player's game reads the archive's layout, the loose file notwithstanding.
    ASSERT_NO_FATAL_FAILURE(AddPlayer("Ann"));
    cf = EnterPairs();
    ASSERT_NE(cf, nullptr);
    EXPECT_EQ(Points(*cf->GetLayout()), old_points);
    for (const auto& item : cf->GetItems())
        EXPECT_GE(PointUnder(old_points, *item), 0) << item->name;
}

}  // namespace
