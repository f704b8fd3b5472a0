// The search lists a player reads, on a real list widget: ColumnC lays the names out in that
// many columns, row by row; ShowFound keeps a found name listed (greyed) instead of dropping
// it; the icon list ("ui_hosprite") shows one ICON_<name>_sm per thing to find, in one row, no
// more than its columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/string_util.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/hidden_object/hom_minigame_ho.h"
#include "minigames/minigame_fixture.h"
#include "render/text/font_manager.h"
#include "support/widget_fixture.h"
#include "uikit/ui_manager.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

using hom::HOMHiddenObjectMinigame;
using hom::HOMItemEvent;
using hom::HOMMinigame;
using hom::HOMRoom;

// Joins a real panel, a list widget and a minigame created through the factories, so the tests
// read what the widget holds after Setup and after each click.
class ListUI : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        // The font manager owns the font through the unique_ptr made on the next line. The fixture
        // keeps a bare pointer that it must not delete.
        font_ = new widgettest::RecordingFont();
        FontManager::GetInstance().Add("SmallFont", std::unique_ptr<Font>(font_));
        FontManager::GetInstance().SetDefaultFont(font_);
        GetUIMan()->Clear();
        PutRoom("yard", Box("cup", 100, 100) + Box("saw", 200, 100) + Box("rope", 300, 100));
        PutTables(R"({ Name = "yard", File = "yard/yard.lua" },)",
                  R"({ Name = "cup", IsVisible = true, IsActive = true },
   { Name = "saw", IsVisible = true, IsActive = true },
   { Name = "rope", IsVisible = true, IsActive = true },)");
        PutText("infos/itemlist.lua", R"(ItemList = {
   { Name = "three", Item = "cup", IsStatic = true }, { Name = "three", Item = "saw", IsStatic = true },
   { Name = "three", Item = "rope", IsStatic = true },
})");
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "one_column", Type = "ho_normal", ItemList = "three", ItemC = 3 },
   { Name = "two_columns", Type = "ho_normal", ItemList = "three", ItemC = 3, Param1 = "ColumnC", Value1 = 2 },
   { Name = "shown_found", Type = "ho_normal", ItemList = "three", ItemC = 3, Param1 = "ShowFound", Value1 = 1 },
   { Name = "icons", Type = "ho_normal", ItemList = "three", ItemC = 3, Param1 = "ColumnC", Value1 = 2 },
})");
        // The minigame records refer to the item list by the name "three", so both tables are read
        // again before Play looks up a record.
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
        PutText("ui/ho.ui",
                "Panel = { Name = 'ho_panel', Size = { 1, 1 }, Children = { { Name = 'ho_list', "
                "Type = 'list', Pos = { 0.1, 0.8 }, Size = { 0.8, 0.15 }, BorderSize = { 0, 0 } "
                "} } }");
        panel_ = GetUIMan()->AddPanel("ui/ho.ui");
        // A failed assertion here skips the test body but not TearDown, which therefore has to
        // work while the minigame and its UI are still null.
        ASSERT_NE(panel_, nullptr);
        room_ = LoadRoom("yard");
        ASSERT_NE(room_, nullptr);
    }
    void TearDown() override {
        // The minigame goes first because it was given a pointer to the UI, and the UI before the
        // panel it was created with. The base TearDown then finds no open minigame.
        minigame_.reset();
        ui_.reset();
        GetUIMan()->Clear();
        FontManager::GetInstance().Shutdown();
        MinigameTest::TearDown();
    }
    // The minigame of the record with the list UI of that kind, shown and set up.
    HOMHiddenObjectMinigame* Play(const char* record, const char* ui_kind) {
        // The record must exist in the table, since its Type is read below without a null check.
        const hom::HOM_MINIGAME_DATA* data = hom::GetMinigameTable().Find(record);
        ui_.reset(hom::HOMMinigameUIFactory::Get().Create(ui_kind, room_, panel_));
        minigame_.reset(hom::HOMMinigameFactory::Get().Create(data->Type, data, room_));
        auto* m = dynamic_cast<HOMHiddenObjectMinigame*>(minigame_.get());
        // The cast gives null both for a type the factory doesn't know and for a minigame of
        // another family, so callers assert on the result.
        if (!m || !ui_) return nullptr;
        // The UI is bound, linked with the minigame in both directions and shown before Setup
        // runs, so the minigame already has its UI when it sets itself up.
        ui_->Bind();
        ui_->SetMinigame(m);
        m->SetUI(ui_.get());
        ui_->Show();
        m->Setup();
        return m;
    }
    ui::UIListWidget* List() const {
        return dynamic_cast<ui::UIListWidget*>(panel_->GetWidgetByName("ho_list"));
    }
    // The list's cells row by row ("" for an empty cell).
    std::vector<std::vector<std::string>> Cells() const {
        // The size of the grid is taken from the widget, not from the test. A wrong number of rows
        // or columns thus fails the comparison just as a wrong name does.
        std::vector<std::vector<std::string>> rows;
        ui::UIListWidget* list = List();
        for (int r = 0; r < list->GetRowC(); ++r) {
            rows.emplace_back();
            for (int c = 0; c < list->GetColumnC(); ++c)
                rows.back().push_back(list->GetItemText(r, c));
        }
        return rows;
    }
    uint32_t Colour(int row) const {
        // A row that doesn't exist yields 0 instead of a null access.
        ui::ListRow* r = List()->GetRow(row, false);
        return r ? r->cell.color : 0u;
    }
    // Hands the item straight to the minigame without going through mouse input, and returns the
    // minigame's own result, which is 1 for an item that was found.
    int Click(const char* item) {
        HOMItemEvent event(room_->FindItem(item));
        return minigame_->OnItemClick(event);
    }

    widgettest::RecordingFont* font_ = nullptr;
    ui::UIWidget* panel_ = nullptr;
    HOMRoom* room_ = nullptr;
    std::unique_ptr<hom::HOMMinigameUI> ui_;
    std::unique_ptr<HOMMinigame> minigame_;
};

using Grid = std::vector<std::vector<std::string>>;

TEST_F(ListUI, ColumnCLaysTheNamesOutRowByRow) {
    // With two columns, entry i lands in row i / 2 and column i % 2: "rope", entry 2, comes to row
    // 1, column 0, beside an empty cell. Once "saw" is found, two names remain and the second row
    // disappears.
    struct Case {
        const char* record;
        Grid before, after_saw;  // after the saw was found
    } const cases[] = {
        {"one_column", {{"cup"}, {"saw"}, {"rope"}}, {{"cup"}, {"rope"}}},
        {"two_columns", {{"cup", "saw"}, {"rope", ""}}, {{"cup", "rope"}}},
    };
    // Each pass replaces the minigame and UI of the one before but keeps the room. The second
    // record must list "saw" again even though it was already clicked there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ASSERT_NE(Play(c.record, "ui_ho"), nullptr);
        EXPECT_EQ(Cells(), c.before);
        EXPECT_EQ(Click("saw"), 1);
        EXPECT_EQ(Cells(), c.after_saw);
    }
}

TEST_F(ListUI, ShowFoundKeepsAFoundNameListedAndGreyed) {
    ASSERT_NE(Play("shown_found", "ui_ho"), nullptr);
    // Row 1 is "saw". Its colour before the click is the reference for both checks below: that row
    // must change, while row 0 must still have the same value.
    const uint32_t white = Colour(1);
    EXPECT_EQ(Click("saw"), 1);
    EXPECT_EQ(Cells(), (Grid{{"cup"}, {"saw"}, {"rope"}}));
    EXPECT_NE(Colour(1), white);
    EXPECT_EQ(Colour(0), white);
}

TEST_F(ListUI, TheIconListShowsOneIconPerThingInOneRow) {
    ASSERT_NE(Play("icons", "ui_hosprite"), nullptr);
    ui::UIListWidget* list = List();
    // The size is asserted before single cells are read, so a wrong layout stops the test here.
    ASSERT_EQ(list->GetRowC(), 1);
    ASSERT_EQ(list->GetColumnC(), 2);
    // Two columns: the first two things, the third waits for a place.
    EXPECT_EQ(list->GetItemIcon(0, 0), "ICON_cup_sm");
    EXPECT_EQ(list->GetItemIcon(0, 1), "ICON_saw_sm");
    // Finding "cup" frees a place: "saw" moves to the first column and the waiting "rope" takes
    // the second.
    EXPECT_EQ(Click("cup"), 1);
    EXPECT_EQ(list->GetItemIcon(0, 0), "ICON_saw_sm");
    EXPECT_EQ(list->GetItemIcon(0, 1), "ICON_rope_sm");
}

}  // namespace
