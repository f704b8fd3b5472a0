// The hidden-object layout editor over the shop's room, driven by injected keys and clicks: the
// layout's editor hears the room's input; 1-9 place waypoints of a type, a click on a waypoint
// edits it (Ctrl its alignment, Down its layer), a right click deletes it, P fills the
// waypoints with preview items of a chosen image, and F9 saves a layout that F10 and a fresh
// layout load back byte for byte. R lists the room table's rooms; a pick loads that room under
// the layout.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "application/game_script.h"
#include "core/game_rms.h"
#include "e2e/editor/editor_fixture.h"
#include "editor/framework/editor_main.h"
#include "editor/layout/hom_layout_editor.h"
#include "game/data/oxr_save.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_shop_state.h"
#include "hom/data/hom_room_data.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "support/image_compare.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

namespace save = oxr::save;
using hom::HOMLayout;
using hom::HOMLayoutEditor;
using hom::HOMWaypoint;
using hom::HOMWaypointBrush;

class HOMLayoutEditorTest : public harness::EditorGameFixture {
protected:
    void TearDown() override {
        layout_.reset();
        HOMLayoutEditor::PreviewImage().clear();
        EditorGameFixture::TearDown();
    }
    static oxr::OXRRoom* ShopRoom() { return oxr::GetStateShop()->GetRoom(); }
    HOMLayoutEditor* Editor() const {
        return layout_ ? dynamic_cast<HOMLayoutEditor*>(layout_->GetEditor()) : nullptr;
    }
    HOMWaypointBrush* Brush() const {
        return Editor() ? dynamic_cast<HOMWaypointBrush*>(Editor()->GetBrush()) : nullptr;
    }
    // A layout on the shop's room with its editor open, as the minigame holder's F4 does.
    void OpenLayoutEditor() {
        editor::EditorMain::SetSnapshotFolder(files_ / "autosave");
        layout_ = std::make_unique<HOMLayout>(ShopRoom(), false);
        layout_->OpenEditor();
        ASSERT_TRUE(RunFrames(2));
        ASSERT_NE(Editor(), nullptr);
    }
    static math::Vec2 At(int x, int y) { return math::Vec2(x / 1024.0f, y / 768.0f); }
    // A pixel on the list's row labelled `text`, scanned over the list; false when none shows.
    static bool RowPixel(ui::UIListWidget* list, const std::string& text, int& px, int& py) {
        const math::Vec2 top = list->GetPosition(), size = list->GetSize();
        for (int y = int(top.y * 768) + 2; y < int((top.y + size.y) * 768); y += 3)
            for (int x = int(top.x * 1024) + 4; x < int((top.x + size.x) * 1024); x += 8) {
                ui::ListRow* row = list->RowAt(At(x, y), false);
                if (row && row->cell.text == std::wstring(text.begin(), text.end())) {
                    px = x;
                    py = y;
                    return true;
                }
            }
        return false;
    }
    // The list scrolled to the row labelled `text`, and a pixel on it.
    bool ShowRow(ui::UIListWidget* list, const std::string& text, int& px, int& py) {
        for (int i = 0; list->GetRow(i, false); ++i)
            if (list->GetItemText(i, 0) == text) {
                list->SetVScroll(i, true);
                if (!RunFrames(1)) return false;
                return RowPixel(list, text, px, py);
            }
        return false;
    }
    // The room list's rows as texts.
    static std::vector<std::string> Rows(ui::UIListWidget* list) {
        std::vector<std::string> rows;
        for (int i = 0; list->GetRow(i, false); ++i) rows.push_back(list->GetItemText(i, 0));
        return rows;
    }

    std::unique_ptr<HOMLayout> layout_;
    vt_test::TempFolder files_{"hom_layout_editor"};
};

TEST_F(HOMLayoutEditorTest, TheFactoryMakesNoEditorForAPlayer) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("Ann"));
    layout_ = std::make_unique<HOMLayout>(ShopRoom(), false);
    layout_->OpenEditor();
    EXPECT_EQ(layout_->GetEditor(), nullptr);
    EXPECT_EQ(ShopRoom()->GetEditedLayout(), nullptr);
}

TEST_F(HOMLayoutEditorTest, WaypointsArePlacedEditedDeletedSavedAndLoadedBackByteForByte) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(OpenLayoutEditor());
    EXPECT_EQ(ShopRoom()->GetEditedLayout(), layout_.get());
    EXPECT_FALSE(GetUIMan()->IsShown());
    EXPECT_EQ(Editor()->GetHelpText(), HOMLayoutEditor::kHelp);
    EXPECT_EQ(Editor()->GetSnapshotBaseName(), "layoutedit");

    // 3 and four clicks: four waypoints of type 2 and a floating one under the pointer.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_3, SDLK_3));
    ASSERT_NE(Brush(), nullptr);
    EXPECT_EQ(Brush()->GetHelpText(), HOMWaypointBrush::kHelp);
    const int xs[4] = {200, 400, 600, 800};
    for (int x : xs) ASSERT_NO_FATAL_FAILURE(ClickAt(x, 400));
    ASSERT_EQ(layout_->GetWaypointCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(layout_->GetWaypointAt(i)->Type, 2) << i;
    ASSERT_NO_FATAL_FAILURE(Move(500, 600));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_NEAR(Brush()->GetWaypoint()->Pos.y, 600 / 768.0f, 0.002f);
    KeepShot("hom_layout_editor_help.png");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    ASSERT_EQ(layout_->GetWaypointCount(), 4);

    // A click on the second waypoint edits it: Ctrl turns it bottom-centred, Down lowers it, a
    // click where it stands ends the edit.
    ASSERT_NO_FATAL_FAILURE(ClickAt(400, 400));
    ASSERT_NE(Brush(), nullptr);
    EXPECT_TRUE(Brush()->IsEditingExisting());
    HOMWaypoint* edited = Brush()->GetWaypoint();
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_LCTRL, SDLK_LCTRL));
    EXPECT_EQ(edited->Alignment, hom::ALIGN_BOTTOM_CENTER);
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_DOWN, SDLK_DOWN, true));
    ASSERT_TRUE(RunFrames(30));
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_DOWN, SDLK_DOWN, false));
    EXPECT_GE(edited->Layer, 1);
    const int layer = edited->Layer;
    ASSERT_NO_FATAL_FAILURE(ClickAt(400, 400));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Editor()->GetBrush(), nullptr);
    ASSERT_EQ(layout_->GetWaypointCount(), 4);

    // A right click without a brush deletes the waypoint under the pointer.
    ASSERT_NO_FATAL_FAILURE(RightClickAt(800, 400));
    ASSERT_EQ(layout_->GetWaypointCount(), 3);
    EXPECT_EQ(layout_->FindWaypoint(At(800, 400), -1), nullptr);

    // P with no preview image yet asks for one: every waypoint gets an item showing it.
    Answer("scene/boat.png");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_P, SDLK_p));
    EXPECT_EQ(HOMLayoutEditor::PreviewImage(), "scene/boat.png");
    EXPECT_EQ(layout_->GetPlacementCount(), 3);
    KeepShot("hom_layout_editor_previews.png");

    // F9, F10 and a fresh layout: the same bytes, the edited waypoint as it was left.
    const std::string first = files_ / "edited.lua";
    Answer(first);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    const std::string saved = vt_test::ReadFile(first);
    ASSERT_FALSE(saved.empty());
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F10, SDLK_F10));
    ASSERT_NE(Editor(), nullptr);
    ASSERT_EQ(layout_->GetWaypointCount(), 3);
    const HOMWaypoint* back = layout_->FindWaypoint(At(400, 400), -1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Alignment, hom::ALIGN_BOTTOM_CENTER);
    EXPECT_EQ(back->Layer, layer);
    const std::string second = files_ / "again.lua";
    Answer(second);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    EXPECT_EQ(vt_test::ReadFile(second), saved);
    HOMLayout fresh(nullptr, false);
    ASSERT_TRUE(fresh.Load(first));
    const std::string third = files_ / "fresh.lua";
    ASSERT_TRUE(fresh.Save(third));
    EXPECT_EQ(vt_test::ReadFile(third), saved);
}

// R shows every room of the room table over the room with the UI switched on; a pick hides the
// list, lets go of the preview items and loads the picked room under the layout.
TEST_F(HOMLayoutEditorTest, TheRoomListLoadsThePickedRoomUnderTheLayout) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(OpenLayoutEditor());
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_1, SDLK_1));
    ASSERT_NO_FATAL_FAILURE(ClickAt(300, 300));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    Answer("scene/boat.png");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_P, SDLK_p));
    ASSERT_EQ(layout_->GetPlacementCount(), 1);

    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_R, SDLK_r));
    ui::UIWidget* panel = Editor()->GetRoomListPanel();
    ui::UIListWidget* list = Editor()->GetRoomList();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(panel->GetName(), "levellist");
    EXPECT_EQ(list->GetName(), "list");
    EXPECT_TRUE(panel->GetIsVisible());
    EXPECT_TRUE(GetUIMan()->IsShown());
    EXPECT_EQ(GetUIMan()->GetPanels().back(), panel);
    // One row a room record, each labelled with its name.
    const std::vector<std::string> rows = Rows(list);
    EXPECT_EQ(int(rows.size()), hom::GetRoomTable().Count());
    for (const std::string& row : rows) EXPECT_NE(hom::GetRoomTable().Find(row), nullptr) << row;
    KeepShot("hom_layout_editor_rooms.png");
    // R again fills the list afresh, not twice.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_R, SDLK_r));
    EXPECT_EQ(Rows(list), rows);

    int px = 0, py = 0;
    ASSERT_TRUE(RowPixel(list, "bakery", px, py));
    hom::HOMRoom* room = ShopRoom();
    ASSERT_NO_FATAL_FAILURE(ClickAt(px, py));
    EXPECT_FALSE(panel->GetIsVisible());
    EXPECT_FALSE(GetUIMan()->IsShown());
    EXPECT_EQ(layout_->GetRoom(), room);
    EXPECT_EQ(room->GetName(), "bakery");
    EXPECT_EQ(layout_->GetPlacementCount(), 0);
    // The layout and its waypoint are untouched; the click on the list placed none.
    EXPECT_EQ(layout_->GetWaypointCount(), 1);
    EXPECT_EQ(Editor()->GetBrush(), nullptr);
    ASSERT_TRUE(RunFrames(5));

    // Close leaves the room as it is.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_R, SDLK_r));
    ui::UIWidget* close = panel->GetWidgetByName("Exit");
    ASSERT_NE(close, nullptr);
    const math::Vec2 at = close->GetPosition() + close->GetSize() * 0.5f;
    ASSERT_NO_FATAL_FAILURE(ClickAt(int(at.x * 1024), int(at.y * 768)));
    EXPECT_FALSE(panel->GetIsVisible());
    EXPECT_FALSE(GetUIMan()->IsShown());
    EXPECT_EQ(room->GetName(), "bakery");

    // Back to the shop, so the shop state finds its room as it left it.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_R, SDLK_r));
    ASSERT_TRUE(ShowRow(list, "shop", px, py));
    ASSERT_NO_FATAL_FAILURE(ClickAt(px, py));
    EXPECT_EQ(room->GetName(), "shop");
}

// A "levellist" panel without a list gets one; the editor that a load replaced no longer hears
// the list, the new one does.
TEST_F(HOMLayoutEditorTest, TheRoomListIsMadeWhereMissingAndFollowsTheEditor) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    ui::UIWidget* bare = GetUIMan()->CreatePanel("levellist");
    bare->Init("levellist", math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f));
    ASSERT_NO_FATAL_FAILURE(OpenLayoutEditor());
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_R, SDLK_r));
    ASSERT_EQ(Editor()->GetRoomListPanel(), bare);
    ui::UIListWidget* list = Editor()->GetRoomList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetParent(), bare);
    EXPECT_NEAR(list->GetSize().x, 0.5f, 1e-6f);
    EXPECT_NEAR(list->GetPosition().y, 0.1f, 1e-6f);
    EXPECT_EQ(int(Rows(list).size()), hom::GetRoomTable().Count());

    // F10 replaces the editor: the list goes with the old one and the new one builds on it.
    const std::string file = files_ / "empty.lua";
    Answer(file);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F10, SDLK_F10));
    EXPECT_FALSE(bare->GetIsVisible());
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_R, SDLK_r));
    EXPECT_EQ(Editor()->GetRoomListPanel(), bare);
    EXPECT_EQ(Editor()->GetRoomList(), list);
    int px = 0, py = 0;
    ASSERT_TRUE(ShowRow(list, "shop", px, py));
    ASSERT_NO_FATAL_FAILURE(ClickAt(px, py));
    EXPECT_FALSE(bare->GetIsVisible());
    EXPECT_EQ(ShopRoom()->GetName(), "shop");
}

}  // namespace