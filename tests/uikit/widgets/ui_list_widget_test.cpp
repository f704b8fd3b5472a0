// The list widget: column widths measured and stretched (or fixed), grid columns, placement of
// new rows (sorted or not), single and multiple selection by clicks routed through the UI
// manager, scrolling through its two slider widgets, and its Lua class.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/string_util.h"
#include "support/widget_fixture.h"
#include "uikit/widgets/ui_list_widget.h"
#include "uikit/widgets/ui_slider.h"

using math::Vec2;
using ui::ListRow;
using ui::UIListWidget;
using widgettest::ClickAt;
using widgettest::WidgetTest;

namespace {

class ListTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        PutSolid("img/icon.tga", 16, 16);
    }

    // A panel holding the list "L" at (0.1, 0.1), 0.8 x 0.5, without text borders, with the
    // given extra keys of the list and further children of the panel.
    UIListWidget* MakeList(const std::string& keys, const std::string& siblings = "") {
        UIWidget* panel =
            LoadPanel("ui/list.ui",
                      "Panel = { Name = 'P', Size = { 1, 1 }, Children = { { Name = 'L', "
                      "Type = 'list', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.5 }, "
                      "BorderSize = { 0, 0 }, " +
                          keys + " }, " + siblings + " } }");
        EXPECT_NE(panel, nullptr);
        return panel ? dynamic_cast<UIListWidget*>(panel->GetWidgetByName("L")) : nullptr;
    }

    // Indices of the selected data rows.
    static std::set<int> Selected(UIListWidget* list) {
        std::set<int> out;
        for (int i = 0; i < list->GetItemC(); ++i)
            if (list->GetRow(i, false)->IsSelected()) out.insert(i);
        return out;
    }

    static std::vector<std::string> Texts(UIListWidget* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetItemC(); ++i) out.push_back(list->GetItemText(i, 0));
        return out;
    }

    using UIWidget = ui::UIWidget;
};

}  // namespace

TEST_F(ListTest, MeasuredColumnsStretchToTheWidgetAndFixedOnesStay) {
    struct Case {
        const char* keys;
        float measured[3];  // icon widths of the three cells
        float expected[3];
        int visible;  // GetMaxVisibleCols: a spacing follows every column
        int drawn;    // cells that fit the list's width
    } cases[] = {
        {"ColumnSpacing = 0", {0.1f, 0.1f, 0.2f}, {0.2f, 0.2f, 0.4f}, 3, 3},
        {"ColumnSpacing = 0.05", {0.1f, 0.1f, 0.2f}, {0.175f, 0.175f, 0.35f}, 2, 3},
        // Already wider than the list: kept, and the last column no longer fits.
        {"ColumnSpacing = 0", {0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}, 2, 2},
        {"ColumnSpacing = 0, AutoColumnWidth = false, ColumnWidth1 = 0.1, ColumnWidth2 = 0.15, "
         "ColumnWidth3 = 0.5",
         {0.3f, 0.3f, 0.3f},
         {0.1f, 0.15f, 0.5f},
         3,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        UIListWidget* list = MakeList(std::string("ColumnC = 3, ") + c.keys);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->InsertItem("", 0), 0);
        for (int col = 0; col < 3; ++col)
            list->SetItemIcon("img/icon.tga", Vec2(c.measured[col], 0.05f), 0, col);
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(list->GetColumnWidth(col), c.expected[col], 1e-6f) << col;
        EXPECT_EQ(list->GetMaxVisibleCols(0), c.visible);
        fake_->ClearCalls();
        GetUIMan()->Render();
        EXPECT_EQ(Calls("DrawPrimitive"), c.drawn);  // one icon per drawn cell, nothing else
        ResetManager();
    }
}

TEST_F(ListTest, GridColumnsAndRows) {
    // Items are square on screen: an item of row height h is h * 768 / 1024 wide.
    const float tenth = 0.1f * 1024.0f / 768.0f;
    struct Case {
        float width, row_height, spacing;
        int items;
        int columns, rows;
    } cases[] = {
        // After the first item 0.39 remains; one more per step of 0.11 while it stays positive.
        {0.5f, tenth, 0.01f, 12, 5, 3},
        {0.5f, tenth, 0.14f, 7, 3, 3},
        {0.05f, tenth, 0.01f, 3, 1, 3},
        // Items of no size: one to a row instead of counting without end.
        {0.5f, 0.0f, 0.0f, 4, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width + c.spacing);
        UIWidget* panel = LoadPanel(
            "ui/grid.ui",
            "Panel = { Name = 'P', Children = { { Name = 'G', Type = 'list', ListType = 'Grid', "
            "Size = { " +
                std::to_string(c.width) +
                ", 0.5 }, AutoRowHeight = false, RowHeight = " + std::to_string(c.row_height) +
                ", ColumnSpacing = " + std::to_string(c.spacing) + " } } }");
        auto* grid = dynamic_cast<UIListWidget*>(panel->GetWidgetByName("G"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetListType(), UIListWidget::LIST_GRID);
        for (int i = 0; i < c.items; ++i) grid->InsertItem("i" + std::to_string(i), i);
        EXPECT_EQ(grid->GetColumnC(), c.columns);
        EXPECT_EQ(grid->GetRowC(), c.rows);
        EXPECT_EQ(grid->GetItemC(), c.items);
        // An item is addressed by its place in its grid row and the grid row.
        if (c.columns > 1) {
            EXPECT_EQ(grid->GetItemText(1, 1), "i" + std::to_string(c.columns + 1));
        }
        ResetManager();
    }
}

TEST_F(ListTest, NewRowsGoWhereTheFlagsAndTheRowSay) {
    struct Case {
        const char* keys;
        std::vector<std::pair<const char*, int>> inserts;  // text, row
        std::vector<int> returned;
        std::vector<std::string> order;
    } cases[] = {
        // Unsorted, row -1: at the top.
        {"CanSort = false", {{"b", -1}, {"a", -1}, {"c", -1}}, {0, 0, 0}, {"c", "a", "b"}},
        {"", {{"b", -1}, {"a", -1}, {"c", -1}}, {0, 0, 2}, {"a", "b", "c"}},
        // The header row stays on top and is not counted.
        {"ColumnHeaders = true", {{"b", -1}, {"a", -1}, {"c", -1}}, {0, 0, 2}, {"a", "b", "c"}},
        // A given row is taken as it is, beyond the end means the end.
        {"", {{"a", 0}, {"c", 0}, {"x", 1}, {"y", 99}}, {0, 0, 1, 3}, {"c", "x", "a", "y"}},
        // Equal texts keep the order they came in.
        {"", {{"b", -1}, {"a", -1}, {"b", -1}}, {0, 0, 2}, {"a", "b", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        UIListWidget* list = MakeList(c.keys);
        ASSERT_NE(list, nullptr);
        std::vector<int> returned;
        for (const auto& [text, row] : c.inserts) {
            const int at = list->InsertItem(text, row);
            returned.push_back(at);
            list->SetItemData(int(returned.size()), at, 0);
        }
        EXPECT_EQ(returned, c.returned);
        EXPECT_EQ(Texts(list), c.order);
        ResetManager();
    }
    // Stable: the two "b" rows keep their order through a re-sort, and a comparison of the
    // code's own reverses the list.
    UIListWidget* list = MakeList("");
    int tag = 0;
    for (const char* t : {"b", "a", "b", "c"}) list->SetItemData(tag++, list->InsertItem(t, -1), 0);
    list->SetItemText("z", 0, 0);  // "a" becomes "z": out of order until re-sorted
    list->ReSortList(true);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"b", "b", "c", "z"}));
    EXPECT_EQ(list->GetItemData(0, 0), 0);
    EXPECT_EQ(list->GetItemData(1, 0), 2);
    list->SetCompareFunction([](const ListRow* a, const ListRow* b, UIListWidget*,
                                void*) { return b->cell.text.compare(a->cell.text); },
                             nullptr);
    list->ReSortList(true);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"z", "c", "b", "b"}));
}

// Re-sorting many rows with many equal keys gives the stable order, the header row stays on top,
// and a comparison that answers at random cannot take the sort out of bounds.
TEST_F(ListTest, ReSortIsStableOverManyRowsAndSafeWithAnyComparison) {
    UIListWidget* list = MakeList("ColumnHeaders = true");
    ASSERT_NE(list, nullptr);
    std::vector<std::pair<std::string, int>> expected;
    unsigned seed = 7;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const std::string text(1, char('a' + (seed >> 16) % 20));
        list->SetItemData(i, list->InsertItem(text, i), 0);  // unsorted: at the given row
        expected.emplace_back(text, i);
    }
    list->ReSortList(true);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(list->GetItemC(), 3000);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(list->GetItemText(i, 0), expected[size_t(i)].first) << i;
        ASSERT_EQ(list->GetItemData(i, 0), expected[size_t(i)].second) << i;
    }
    EXPECT_TRUE(list->GetRow(0, true)->header);
    list->SetCompareFunction(
        [](const ListRow*, const ListRow*, UIListWidget*, void* user) {
            unsigned& s = *static_cast<unsigned*>(user);
            s = s * 1103515245u + 12345u;
            return int((s >> 16) % 3) - 1;
        },
        &seed);
    list->ReSortList(true);
    EXPECT_EQ(list->GetItemC(), 3000);
    EXPECT_TRUE(list->GetRow(0, true)->header);
}

// A column count past what a list can show is refused with one line naming the file.
TEST_F(ListTest, HugeColumnCountIsRefused) {
    UIListWidget* list = MakeList("ColumnC = 1000000000");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetColumnC(), 1);
    EXPECT_EQ(log_.Count("List L in ui/list.ui: ColumnC 1000000000 refused (at most 256 columns)!"),
              1);
    ResetManager();
    list = MakeList("ColumnC = 256");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetColumnC(), 256);
}

TEST_F(ListTest, ClicksSelectOneRowOrToggleRows) {
    // Rows 0.05 high from y = 0.1: row k is clicked at its middle.
    const auto at = [](int band) { return Vec2(0.3f, 0.1f + 0.05f * float(band) + 0.025f); };
    struct Case {
        const char* keys;
        std::vector<int> clicks;  // bands
        std::set<int> selected;
        std::vector<std::pair<std::string, bool>> hooks;  // row text, new state
    } cases[] = {
        {"", {1, 3, 3}, {3}, {{"r1", true}, {"r3", true}, {"r3", true}}},
        {"EnableMultiSelect = true", {1, 3, 1}, {3}, {{"r1", true}, {"r3", true}, {"r1", false}}},
        // Band 0 is the header: not selectable; band 2 is data row 1.
        {"ColumnHeaders = true", {0, 2}, {1}, {{"r1", true}}},
        // Below the last row and outside the list: nothing.
        {"", {9, 30}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        UIListWidget* list = MakeList(
            std::string("AutoRowHeight = false, RowHeight = 0.05, RowSpacing = 0, ") + c.keys);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < 5; ++i) list->InsertItem("r" + std::to_string(i), i);
        std::vector<std::pair<std::string, bool>> hooks;
        list->SetSelectCallback([&hooks](ListRow* row, bool selected, UIListWidget*) {
            hooks.emplace_back(util::WideToUtf8(row->cell.text), selected);
        });
        for (int band : c.clicks) ClickAt(at(band));
        EXPECT_EQ(Selected(list), c.selected);
        EXPECT_EQ(hooks, c.hooks);
        ResetManager();
    }
}

TEST_F(ListTest, TheTwoSlidersScrollTheList) {
    UIListWidget* list = MakeList(
        "AutoRowHeight = false, RowHeight = 0.05, RowSpacing = 0, Size = { 0.8, 0.25 }, "
        "VertScrollBar = 'VBar', CanScrollHorz = true, HorzScrollBar = 'HBar', ColumnC = 4, "
        "ColumnSpacing = 0, AutoColumnWidth = false, ColumnWidth1 = 0.3, ColumnWidth2 = 0.3, "
        "ColumnWidth3 = 0.3, ColumnWidth4 = 0.3",
        "{ Name = 'VBar', Type = 'verslider', Pos = { 0.92, 0.1 }, Size = { 0.02, 0.25 } }, "
        "{ Name = 'HBar', Type = 'slider', Pos = { 0.1, 0.4 }, Size = { 0.8, 0.02 }, "
        "SliderValue = 0.5 }");
    ASSERT_NE(list, nullptr);
    ui::SliderBase* vbar = list->GetVertScrollBar();
    ui::SliderBase* hbar = list->GetHorzScrollBar();
    ASSERT_TRUE(vbar && hbar);
    for (int i = 0; i < 10; ++i) {
        const std::string row = "r" + std::to_string(i);
        list->InsertItem(row, i);
        for (int c = 1; c < 4; ++c) list->SetItemText(row + "c" + std::to_string(c), i, c);
    }
    // Five rows show, so there are five rows to scroll by; two of the 0.3 columns fit.
    EXPECT_EQ(list->GetMaxVisibleRows(0), 5);
    EXPECT_EQ(list->GetMaxVisibleCols(0), 2);

    // The first tick sets the sliders from the list.
    GetUIMan()->Update(0.1f);
    EXPECT_FLOAT_EQ(vbar->GetSlider(), 0.0f);
    EXPECT_FLOAT_EQ(hbar->GetSlider(), 0.0f);
    // Then the list follows the sliders.
    struct Step {
        float v, h;
        int first_row, first_column;
        const char* first_drawn;
    } steps[] = {{0.4f, 0.5f, 2, 1, "r2c1"}, {1.0f, 1.0f, 5, 2, "r5c2"}, {0.05f, 0.0f, 0, 0, "r0"}};
    for (const Step& s : steps) {
        vbar->SetSlider(s.v);
        hbar->SetSlider(s.h);
        GetUIMan()->Update(0.1f);
        EXPECT_EQ(list->GetFirstRow(), s.first_row) << s.v;
        EXPECT_EQ(list->GetFirstColumn(), s.first_column) << s.h;
        font_->draws.clear();
        GetUIMan()->Render();
        ASSERT_FALSE(font_->draws.empty());
        EXPECT_EQ(font_->draws.front().text, util::Utf8ToWide(s.first_drawn));
    }
    // Scrolled by a script, the list tells the slider again once its value is forgotten.
    list->SetVScroll(3, true);
    list->ResetSliders();
    GetUIMan()->Update(0.1f);
    EXPECT_FLOAT_EQ(vbar->GetSlider(), 0.6f);
    EXPECT_EQ(list->GetFirstRow(), 3);
    // Scrolling never passes the last row.
    list->SetVScroll(40, false);
    EXPECT_EQ(list->GetFirstRow(), 9);
}

TEST_F(ListTest, AScrollBarThatIsNoVerticalSliderIsNotUsed) {
    UIListWidget* list = MakeList(
        "AutoRowHeight = false, RowHeight = 0.05, Size = { 0.8, 0.25 }, VertScrollBar = 'Bar'",
        "{ Name = 'Bar', Type = 'slider', SliderValue = 1 }");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 10; ++i) list->InsertItem("r" + std::to_string(i), i);
    EXPECT_EQ(list->GetVertScrollBar(), nullptr);
    GetUIMan()->Update(0.1f);
    GetUIMan()->Update(0.1f);
    EXPECT_EQ(list->GetFirstRow(), 0);
    EXPECT_FLOAT_EQ(list->GetParent()->GetSliderByName("Bar")->GetSlider(), 1.0f);
}

TEST_F(ListTest, RowHooksSeeEveryDrawnRow) {
    UIListWidget* list =
        MakeList("AutoRowHeight = false, RowHeight = 0.1, RowSpacing = 0.02, Size = { 0.8, 0.3 }");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 4; ++i) list->InsertItem("r" + std::to_string(i), i);
    std::vector<std::pair<Vec2, Vec2>> before, after;
    list->SetBeforeRowCallback(
        [&](ListRow*, const Vec2& a, const Vec2& b, UIListWidget*) { before.emplace_back(a, b); });
    list->SetAfterRowCallback(
        [&](ListRow*, const Vec2& a, const Vec2& b, UIListWidget*) { after.emplace_back(a, b); });
    GetUIMan()->Render();
    // Rows start at 0.1 and 0.22; the third would end at 0.44, below the list's bottom (0.4).
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before.size(), after.size());
    EXPECT_NEAR(before[1].first.y, 0.22f, 1e-6f);
    EXPECT_NEAR(before[1].second.x, 0.9f, 1e-6f);  // the list's right edge
    EXPECT_NEAR(before[1].second.y, 0.32f, 1e-6f);
}

// --- Lua ------------------------------------------------------------------------------------

TEST_F(ListTest, LuaMethods) {
    UIWidget* panel = LoadPanel("ui/l.ui", R"(Panel = { Name = 'P', Children = {
        { Name = 'L', Type = 'list', Size = { 0.8, 0.5 }, ColumnC = 2, ColumnHeaders = true,
          ColumnTitle1 = 'Name', ColumnTitle2 = 'Score' },
        { Name = 'G', Type = 'list', ListType = 'grid', Size = { 0.5, 0.5 } } } })");
    ASSERT_NE(panel, nullptr);
    auto* list = dynamic_cast<UIListWidget*>(panel->GetWidgetByName("L"));
    ASSERT_TRUE(
        Lua("l = GetUIMan():GetWidget('P'):GetListWidgetByName('L') "
            "g = GetUIMan():GetWidget('G')"));
    struct Case {
        const char* code;
        const char* expr;
        const char* expected;
    } cases[] = {
        {"", "l:GetType()", "list"},
        {"", "l:GetColumnText(1)", "Score"},
        {"", "l:InsertItem('bee', -1)", "0"},
        {"", "l:InsertItem('ant', -1)", "0"},  // sorted by default
        {"", "l:GetItemText(1, 0)", "bee"},
        {"", "l:GetItemC() .. ' ' .. l:GetRowC() .. ' ' .. l:GetColumnC()", "2 2 2"},
        {"l:SetItemText('12', 0, 1)", "l:GetItemText(0, 1)", "12"},
        {"", "l:GetItemText(5, 0) .. '|' .. l:GetItemText(0, 7)", "|"},
        {"l:SetItemData(42, 1, 1)", "l:GetItemData(1, 1) .. ' ' .. l:GetItemData(9, 0)", "42 0"},
        {"l:SetItemIcon('img/icon.tga', Vec2(0.05, 0.05), 0, 0)", "l:GetItemIcon(0, 0)",
         "img/icon.tga"},
        {"l:SetItemIcon('', Vec2(0, 0), 0, 0)", "l:GetItemIcon(0, 0)", ""},
        {"", "l:AddColumn('Time')", "true"},
        {"", "l:GetColumnText(2) .. ' ' .. l:GetColumnC()", "Time 3"},
        {"l:SetColumnText('Who', 0)", "l:GetColumnText(0)", "Who"},
        {"", "g:AddColumn('x')", "false"},
        {"l:SetRowSpacing(0.02) l:SetColumnSpacing(0.03)",
         "string.format('%.2f %.2f', l:GetRowSpacing(), l:GetColumnSpacing())", "0.02 0.03"},
        // The stretched columns fill the list, so the spacing after the last does not fit.
        {"", "l:GetMaxVisibleCols(0)", "2"},
        {"l:DeleteItem(0)", "l:GetItemC() .. ' ' .. l:GetItemText(0, 0)", "1 bee"},
        {"l:InsertItem('cat', -1) l:DeleteAllItems()", "l:GetItemC() .. ' ' .. l:GetColumnText(0)",
         "0 Who"},
        {"l:ClearList()", "l:GetColumnC() .. ' [' .. l:GetColumnText(0) .. ']'", "1 []"},
        {"", "g:GetType()", "list"},
    };
    for (const Case& c : cases) {
        if (*c.code) {
            ASSERT_TRUE(Lua(c.code)) << c.code;
        }
        ASSERT_TRUE(Lua(std::string("r = tostring(") + c.expr + ")")) << c.expr;
        EXPECT_EQ(String("r"), c.expected) << c.code << " / " << c.expr;
    }
    // Cell alignment addresses rows raw: row 0 is the header row.
    ASSERT_TRUE(Lua("l:AddColumn('') l:SetCellAlignment('right', 'bottom', 0, 1)"));
    ASSERT_NE(list->GetCell(0, 1, true), nullptr);
    EXPECT_TRUE(list->GetRow(0, true)->header);
    EXPECT_EQ(list->GetCell(0, 1, true)->halign, 2);
    EXPECT_EQ(list->GetCell(0, 1, true)->valign, 2);
    // Fixed sizes only where the flags allow them.
    ASSERT_TRUE(Lua("l:InsertItem('x', 0) l:SetRowHeight(0.5) l:SetColumnWidth(0.5, 0)"));
    EXPECT_LT(list->GetRowHeight(0, false), 0.5f);
    ASSERT_TRUE(Lua("g:SetRowHeight(0.5)"));
    EXPECT_NE(dynamic_cast<UIListWidget*>(panel->GetWidgetByName("G"))->GetRowHeight(0, false),
              0.5f);
}
