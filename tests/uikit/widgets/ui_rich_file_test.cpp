// The .ui round trip of the list, drop-down, drag grip, multi-line text, graph, poly-line and
// calendar: saved, read and saved again, the text is the same byte for byte; every key their
// readers take is written, and option texts with quotes, backslashes and line breaks come back
// as they were.
#include <gtest/gtest.h>

#include "support/widget_fixture.h"
#include "uikit/widgets/ui_calendar.h"
#include "uikit/widgets/ui_drag_widget.h"
#include "uikit/widgets/ui_dropdown.h"
#include "uikit/widgets/ui_graph.h"
#include "uikit/widgets/ui_list_widget.h"
#include "uikit/widgets/ui_multiline.h"
#include "uikit/widgets/ui_polyline.h"

using ui::UIWidget;
using widgettest::WidgetTest;

namespace {

// Checks that the .ui saver and reader agree on seven widget kinds, using one Lua panel that sets
// their less common keys. The test builds the panel from this text, saves it to first.ui, looks
// for key fragments in that file, then loads the file and saves it again as second.ui. The two
// saves must match byte for byte, and typed getters on the reloaded widgets show that the values
// survived as well as the text. The steps depend on each other: a widget missing after the reload
// ends the test at its null check.
const char* const kRichKinds = R"LUA(
Panel = {
  Name = "rich", Size = { 1, 1 },
  Children = {
    { Name = "Scores", Type = "list", Pos = { 0.05, 0.05 }, Size = { 0.5, 0.3 },
      ColumnC = 3, ColumnHeaders = true, ColumnTitle1 = "Name", ColumnTitle2 = "Score",
      ColumnTitle3 = "say \"when\"", AutoColumnWidth = false, ColumnWidth1 = 0.2,
      ColumnWidth2 = 0.15, ColumnWidth3 = 0.15, ColumnAlignH1 = "left", ColumnAlignV2 = "Bottom",
      AutoRowHeight = false, RowHeight = 0.04, RowSpacing = 0.01, ColumnSpacing = 0,
      DataColor = { 0.2, 0.4, 0.6, 1 }, ColumnColor = { 1, 0.5, 0, 1 }, CanSort = false,
      VertScrollBar = "ScoreBar", CanScrollHorz = true, HorzScrollBar = "Missing",
      EnableMultiSelect = true, VariableHeight = false },
    { Name = "ScoreBar", Type = "verslider", Pos = { 0.56, 0.05 }, Size = { 0.02, 0.3 } },
    { Name = "Icons", Type = "list", ListType = "grid", Pos = { 0.6, 0.05 }, Size = { 0.3, 0.2 },
      DisableText = true, CanScrollVert = false },
    { Name = "Lang", Type = "dropdown", Pos = { 0.05, 0.4 }, Size = { 0.3, 0.05 },
      DropButton = "img/a.tga", CoversCompletely = true,
      Options = { "English", "say \"hi\"", "C:\\games", "two\nlines", "]] -- not code" },
      selected = "chosen = true" },
    { Name = "Note", Pos = { 0.4, 0.4 }, Size = { 0.3, 0.2 }, Children = {
      { Name = "Grip", Type = "drag", Size = { 0.3, 0.04 }, StartDragScript = "a = \"x\"",
        DoNotPushToFront = true },
      { Name = "Body", Type = "multiline", Pos = { 0, 0.05 }, Size = { 0.3, 0.15 },
        Text = "NOTE_TXT" } } },
    { Name = "Plain", Type = "drag", Pos = { 0.9, 0.9 }, Size = { 0.05, 0.05 } },
    { Name = "Chart", Type = "graph", Pos = { 0.05, 0.5 }, Size = { 0.4, 0.3 },
      HeightSpeed = 0.75, HeightAxeleration = 2.5, TLOffset = { 0.01, 0.02 },
      BROffset = { 0.03, 0.04 }, RangeAuto = false, Range = { -10, 250 },
      Nodes = { 12, 250.5, -3.25, 99 }, ZeroHeight = 0.01, GraphFillImage = "img/a.tga",
      GraphFillColor = { 1, 0.5, 0.25, 0.5 }, GraphFillAdditive = true,
      GraphPointImage = "img/b.tga", GraphPointSize = { 0.004, 0.006 },
      GraphColumnImage = "img/c.tga", GraphColumnColor = { 0, 1, 0, 1 }, GraphColumnWidth = 0.002,
      GraphColumnEvery = 2, GraphColumnAdditive = 1, GraphLevelImage = "img/a.tga",
      GraphLevelHeight = 0.003, GraphLevelYShift = 0.125, GraphMarkImage = "img/b.tga",
      GraphMarkSize = { 0.01, 0.02 } },
    { Name = "Wire", Type = "polyline", Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 },
      LineWidth = { 0.004, 0.005 }, Points = { { 0, 0 }, { 0.1, 0 }, { 0.1, 0.15 } },
      SegmentImage = "img/c.tga", SegmentColor = { 0.5, 0.25, 1, 0.75 }, SegmentAdditive = true },
    { Name = "Days", Type = "calendar", Pos = { 0.6, 0.6 }, Size = { 0.35, 0.3 }, WeeksCount = 6,
      WeekDayCellImage = "img/a.tga", EvenMonthCellImage = "img/b.tga",
      OddMonthCellImage = "img/c.tga", CurDayHightlightImage = "img/a.tga" },
  },
}
)LUA";

class RichFileTest : public WidgetTest {
protected:
    // The base fixture is set up first, as PutSolid belongs to it. The three images are those
    // kRichKinds names, so they are in place before any panel is loaded.
    void SetUp() override {
        WidgetTest::SetUp();
        for (const char* name : {"img/a.tga", "img/b.tga", "img/c.tga"}) PutSolid(name, 16, 16);
    }
    std::string Save(UIWidget* panel, const std::string& file) {
        // A failed save is only noted and the read still runs, because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(GetUIMan()->SavePanel(panel, dir_ + "/" + file));
        return ReadData(file);
    }
    // A plain substring search that may match anywhere. The fragments keep their trailing comma so
    // that a value cannot match as the start of a longer one: "ColumnC = 3," is not found in
    // "ColumnC = 30,".
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

}  // namespace

// Comparing two saves catches text that changes on the way, but not a key that both saves leave
// out. That is why the fragments are checked in the first save and the getters are asked after the
// reload.
TEST_F(RichFileTest, SaveLoadSaveIsByteIdentical) {
    UIWidget* panel = LoadPanel("ui/rich.ui", kRichKinds);
    ASSERT_NE(panel, nullptr);
    auto* scores = dynamic_cast<ui::UIListWidget*>(panel->GetWidgetByName("Scores"));
    ASSERT_NE(scores, nullptr);
    scores->InsertItem("Ann", -1);  // rows are content, not part of the file
    // The reference is the first save, not kRichKinds, since the saver has its own spelling: 0.15
    // becomes 0.150000, true becomes 1 and "Bottom" becomes "bottom".
    const std::string first = Save(panel, "first.ui");

    // The keys of each kind, as their readers take them.
    for (const char* part : {"ListType = \"table\",",
                             "ColumnC = 3,",
                             "ColumnTitle3 = \"say \\\"when\\\"\",",
                             "ColumnWidth2 = 0.150000,",
                             "ColumnAlignH1 = \"left\",",
                             "ColumnAlignV2 = \"bottom\",",
                             "RowHeight = 0.040000,",
                             "VertScrollBar = \"ScoreBar\",",
                             "HorzScrollBar = \"Missing\",",
                             "CanSort = 0,",
                             "EnableMultiSelect = 1,",
                             "DisableText = 1,",
                             "CanScrollVert = 0,",
                             "DropButton = \"img/a.tga\",",
                             "CoversCompletely = 1,",
                             "StartDragScript = \"a = \\\"x\\\"\",",
                             "DoNotPushToFront = 1,",
                             "Text = \"NOTE_TXT\",",
                             "HeightAxeleration = 2.500000,",
                             "Range = { -10.000000, 250.000000 },",
                             "250.500000,",
                             "-3.250000,",
                             "GraphColumnEvery = 2,",
                             "GraphMarkSize = { 0.010000, 0.020000 },",
                             "GraphLevelYShift = 0.125000,",
                             "{ 0.100000, 0.150000 },",
                             "SegmentAdditive = 1,",
                             "WeeksCount = 6,",
                             "CurDayHightlightImage = \"img/a.tga\","})
        EXPECT_TRUE(Has(first, part)) << part;
    // Option texts are Lua strings whatever they hold.
    for (const char* option :
         {"\"say \\\"hi\\\"\",", "\"C:\\\\games\",", "\"two\\nlines\",", "\"]] -- not code\","})
        EXPECT_TRUE(Has(first, option)) << option;
    // A grip without scripts writes none of its keys.
    const size_t plain = first.find("Name = \"Plain\"");
    // Must stop the test here: substr throws std::out_of_range when its start is npos.
    ASSERT_NE(plain, std::string::npos);
    // Cuts out the text from Plain's name up to Chart's, because Grip's StartDragScript elsewhere
    // in the file would match otherwise. This relies on children being written in their order in
    // the panel. Were Chart not found, the length would be huge and substr would run to the end of
    // the text.
    EXPECT_FALSE(Has(first.substr(plain, first.find("Name = \"Chart\"") - plain), "DragScript"));

    // From here on panel and scores are not used again; the checks below look only at what was
    // read back from first.ui.
    GetUIMan()->Clear();
    UIWidget* again = GetUIMan()->AddPanel(dir_ + "/first.ui");
    ASSERT_NE(again, nullptr);
    // An EXPECT, so the getters below still run and help to show which widget differs.
    EXPECT_EQ(Save(again, "second.ui"), first);

    // The cast gives null both for a missing widget and for one of another class, so the check
    // that follows covers the saved Type as well as the name. The same pattern repeats for each
    // kind below.
    auto* lang = dynamic_cast<ui::UIDropDown*>(again->GetWidgetByName("Lang"));
    ASSERT_NE(lang, nullptr);
    // Stops the test on a wrong count, as the next lines index into the options.
    ASSERT_EQ(lang->GetOptionCount(), 5);
    EXPECT_EQ(lang->GetOption(1).GetSource(), L"say \"hi\"");
    // Options count from 0, so this is the third. The file holds two backslashes between C: and
    // games, and the reader turns them back into one.
    EXPECT_EQ(lang->GetOption(2).GetSource(), L"C:\\games");
    // In the file the break is a backslash and an n; here it must be one line-break character
    // again.
    EXPECT_EQ(lang->GetOption(3).GetSource(), L"two\nlines");
    auto* chart = dynamic_cast<ui::UIGraph*>(again->GetWidgetByName("Chart"));
    ASSERT_NE(chart, nullptr);
    // Exact comparison works because 12, 250.5, -3.25 and 99 have exact binary forms and fit in
    // the six decimals written.
    EXPECT_EQ(chart->GetNodes(), (std::vector<float>{12.0f, 250.5f, -3.25f, 99.0f}));
    auto* wire = dynamic_cast<ui::UIPolyLine*>(again->GetWidgetByName("Wire"));
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->GetPoints().size(), 3u);
    auto* days = dynamic_cast<ui::UICalendar*>(again->GetWidgetByName("Days"));
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->GetWeekRows(), 6);
    auto* grip = dynamic_cast<ui::UIDragWidget*>(again->GetWidgetByName("Grip"));
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->GetStartScript(), "a = \"x\"");
    EXPECT_TRUE(grip->GetDoNotPushToFront());
    // Grip has a start script but no key that turns dragging on, and the script alone must not do
    // so.
    EXPECT_FALSE(grip->GetCanDrag());
    auto* body = dynamic_cast<ui::UIMultiLine*>(again->GetWidgetByName("Body"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetDisplayedText(), L"NOTE_TXT");
    auto* list = dynamic_cast<ui::UIListWidget*>(again->GetWidgetByName("Scores"));
    ASSERT_NE(list, nullptr);
    // Columns count from 0 here but from 1 in the keys: index 2 is ColumnTitle3, and index 0 below
    // is ColumnWidth1.
    EXPECT_EQ(list->GetColumnText(2), "say \"when\"");
    // 0.2 has no exact binary form, so this allows a few units in the last place.
    EXPECT_FLOAT_EQ(list->GetColumnWidth(0), 0.2f);
}
