// Saved .ui files against a file written by an earlier build: a screen with every kind that
// has keys of its own saves to exactly the fixture's bytes, and the fixture itself loads and
// saves to the same bytes. A change in key order or format shows here.
#include <gtest/gtest.h>

#include "support/test_files.h"
#include "support/widget_fixture.h"
#include "uikit/widgets/ui_list_widget.h"
#include "uikit/widgets/ui_progress.h"
#include "uikit/widgets/ui_slider.h"

using ui::UIWidget;
using widgettest::WidgetTest;

namespace {

// Non-defaults of the base keys, both list layouts with their optional keys, a drop-down with
// options, progress bars of a fading and a plain kind, both sliders and a check box.
const char* const kScreen = R"LUA(
Panel = {
  Name = "fixture", Pos = { 0.05, 0.1 }, Size = { 0.9, 0.8 }, MouseOff = "img/bg.tga",
  UseMask = 1, Color = { 0.25, 0.5, 0.75, 1 }, TextColor = { 0, 0.5, 1, 0.5 },
  Children = {
    { Name = "Head", Pos = { 0.02, 0.01 }, Size = { 0.4, 0.05 }, Text = "Title_TXT",
      HJust = "left", VJust = "top", Rotation = 5, Underline = 1, Additive = 1, Tip = "TipHead",
      MaxInput = 20, CanEdit = 1, CanEditMultiline = 1, Next = "Table", Active = 0, CanDrag = 1,
      PlaySoundEvent = 0, DisableOverSound = 1, DisableClickSound = 1, BlockAll = 1,
      IsPassword = 1, UV1 = { 0.1, 0.2 }, UV2 = { 0.9, 0.8 },
      MouseOff = "img/a.tga", MouseOver = "img/b.tga", MouseClick = "img/c.tga",
      lmb_release = "clicked = true", on_load = "loaded = (loaded or 0) + 1" },
    { Name = "VBar", Type = "verslider", Pos = { 0.85, 0.1 }, Size = { 0.03, 0.5 },
      SliderIcon = "img/knob.tga", SliderValue = 0.4 },
    { Name = "HBar", Type = "slider", Pos = { 0.1, 0.65 }, Size = { 0.7, 0.03 }, SliderValue = 0.2 },
    { Name = "Table", Type = "list", Pos = { 0.1, 0.1 }, Size = { 0.7, 0.5 }, ColumnC = 3,
      ColumnHeaders = 1, CanScrollHorz = 1, VertScrollBar = "VBar", HorzScrollBar = "HBar",
      AutoColumnWidth = 0, ColumnWidth1 = 0.2, ColumnWidth2 = 0.3, ColumnWidth3 = 0.15,
      ColumnAlignH2 = "right", ColumnAlignV3 = "bottom", ColumnTitle1 = "Name",
      ColumnTitle2 = "Score", AutoRowHeight = 0, RowHeight = 0.04, RowSpacing = 0.01,
      ColumnSpacing = 0.02, DataFont = "SmallFont", DataColor = { 1, 0.5, 0, 1 },
      ColumnColor = { 0.5, 0.5, 0.5, 1 }, EnableMultiSelect = 1, CanSort = 0,
      VariableHeight = 1 },
    { Name = "Grid", Type = "list", ListType = "grid", Pos = { 0.1, 0.7 }, Size = { 0.3, 0.2 },
      DisableText = 1, CanScrollVert = 0, RowSpacing = 0.03 },
    { Name = "Pick", Type = "dropdown", Pos = { 0.5, 0.7 }, Size = { 0.3, 0.05 },
      DropButton = "img/knob.tga", DropBG = "img/b.tga", CoversCompletely = 1,
      Options = { "One", "Two \"2\"", "Three" } },
    { Name = "Fade", Type = "progress", Pos = { 0.5, 0.8 }, Size = { 0.3, 0.03 },
      ProgressFull = "img/a.tga", ProgressEmpty = "img/b.tga", Progress = 0.6,
      ProgressType = "fade_horz", Flipped = 1, FlipFade = 0 },
    { Name = "Plain", Type = "progress", Pos = { 0.5, 0.85 }, Size = { 0.3, 0.03 },
      HorizProgress = 1, Progress = 0.3 },
    { Name = "Tick", Type = "checkbox", Pos = { 0.5, 0.9 }, Size = { 0.04, 0.04 }, IsChecked = 1,
      CheckedImg = "img/a.tga", UncheckedImg = "img/c.tga" },
  },
}
)LUA";

class UiFileFixtureTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (const char* name : {"img/bg.tga", "img/a.tga", "img/b.tga", "img/c.tga"})
            PutSolid(name, 64, 32);
        PutSolid("img/knob.tga", 16, 24);
    }

    std::string Save(UIWidget* panel, const std::string& file) {
        EXPECT_TRUE(GetUIMan()->SavePanel(panel, dir_ + "/" + file));
        return ReadData(file);
    }

    static std::string Fixture() {
        return vt_test::ReadFile(std::string(VT_FIXTURES_DIR) + "/uikit/every_kind.ui");
    }
};

}  // namespace

TEST_F(UiFileFixtureTest, ScreenSavesToTheFixturesBytes) {
    const std::string fixture = Fixture();
    ASSERT_FALSE(fixture.empty());
    UIWidget* panel = LoadPanel("ui/screen.ui", kScreen);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Save(panel, "screen.ui"), fixture);
}

TEST_F(UiFileFixtureTest, FixtureLoadsAndSavesUnchanged) {
    const std::string fixture = Fixture();
    ASSERT_FALSE(fixture.empty());
    UIWidget* panel = LoadPanel("ui/every_kind.ui", fixture);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Save(panel, "again.ui"), fixture);
    // What was read is what the keys say, not only the same text.
    auto* table = dynamic_cast<ui::UIListWidget*>(panel->GetWidgetByName("Table"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColumnC(), 3);
    ui::UIProgress* fade = panel->GetProgressByName("Fade");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetKind(), ui::PROGRESS_FADE_HORZ);
    EXPECT_TRUE(fade->IsFlipped());
    EXPECT_FALSE(fade->IsFlipFade());
    UIWidget* head = panel->GetWidgetByName("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->GetIsActiveFlag());
    EXPECT_EQ(head->GetTip(), "TipHead");
}

// Keys whose reading depends on another key read before them.
TEST_F(UiFileFixtureTest, KeysThatDependOnEarlierKeys) {
    UIWidget* panel = LoadPanel("ui/order.ui", R"LUA(Panel = { Name = "order", Children = {
        { Name = "FlipOnly", Type = "progress", Flipped = 1, ProgressType = "fade" },
        { Name = "TypeWins", Type = "progress", HorizProgress = 1, ProgressType = "vert" },
        { Name = "SwitchOnly", Type = "progress", HorizProgress = 1 },
        { Name = "Knob", Type = "slider", SliderIcon = "img/knob.tga", SliderSize = { 0.5, 0.5 } },
        { Name = "Sized", MouseOff = "img/a.tga" },
        { Name = "Dragged", CanDrag = true },
    } })LUA");
    ASSERT_NE(panel, nullptr);
    // FlipFade defaults to Flipped; a ProgressType wins over HorizProgress.
    EXPECT_TRUE(panel->GetProgressByName("FlipOnly")->IsFlipFade());
    EXPECT_EQ(panel->GetProgressByName("TypeWins")->GetKind(), ui::PROGRESS_VERT);
    EXPECT_EQ(panel->GetProgressByName("SwitchOnly")->GetKind(), ui::PROGRESS_HORZ);
    // The thumb's size is its icon's (16 x 24 pixels), not the written one.
    const math::Vec2 thumb = panel->GetSliderByName("Knob")->GetSliderSize();
    EXPECT_FLOAT_EQ(thumb.x, 16.0f / 1024.0f);
    EXPECT_FLOAT_EQ(thumb.y, 24.0f / 768.0f);
    // Without a size, the first image's (64 x 32 pixels).
    const math::Vec2 size = panel->GetWidgetByName("Sized")->GetSize();
    EXPECT_FLOAT_EQ(size.x, 64.0f / 1024.0f);
    EXPECT_FLOAT_EQ(size.y, 32.0f / 768.0f);
    // CanDrag is taken from a number only.
    EXPECT_FALSE(panel->GetWidgetByName("Dragged")->GetCanDrag());
}
