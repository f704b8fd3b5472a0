// The multi-line text: its text looked up in the string tables (and again after a language
// change), broken into lines by its font, drawn from the first line on as far as the box
// holds, and scrolled by the two Lua methods - also safely when there is no line height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/str_man.h"
#include "support/widget_fixture.h"
#include "uikit/widgets/ui_multiline.h"

using ui::UIMultiLine;
using widgettest::WidgetTest;

namespace {

// The grid font that also notes which lines it was asked to draw.
class LineFont : public widgettest::RecordingFont {
public:
    void DrawLines(const math::Vec2& pos, const math::Vec2& box, uint32_t color, LineData* lines,
                   GlyphData** glyphs, int lineCount, int charCount, uint32_t flags,
                   bool draw) override {
        if (draw) {
            drawn.push_back({lineCount > 0 ? lines[0].start : -1, lineCount, flags, color});
            last_pos = pos;
        }
        Font::DrawLines(pos, box, color, lines, glyphs, lineCount, charCount, flags, draw);
    }
    struct Call {
        int first_char, lines;
        uint32_t flags, color;
    };
    std::vector<Call> drawn;
    math::Vec2 last_pos;
};

class MultiLineTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        lines_ = new LineFont();
        FontManager::GetInstance().Add("LineFont", std::unique_ptr<Font>(lines_));
    }
    void TearDown() override {
        lang::StrMan::GetInstance().Clear();
        WidgetTest::TearDown();
    }
    // "M": 0.2 x 0.1 without borders: lines of 20 characters of 10 pixels, three lines of 20
    // pixels in 76.8 pixels of height.
    UIMultiLine* Make(const std::string& text) {
        ui::UIWidget* panel =
            LoadPanel("ui/ml.ui",
                      "Panel = { Name = 'P', Size = { 1, 1 }, Children = { { Name = 'M', "
                      "Type = 'multiline', Font = 'LineFont', Pos = { 0.1, 0.2 }, "
                      "Size = { 0.2, 0.1 }, BorderSize = { 0, 0 }, Color = { 0.5, 0, 1, 1 }, "
                      "Text = '" +
                          text + "' } } }");
        EXPECT_NE(panel, nullptr);
        return panel ? dynamic_cast<UIMultiLine*>(panel->GetWidgetByName("M")) : nullptr;
    }
    LineFont* lines_ = nullptr;
};

}  // namespace

TEST_F(MultiLineTest, ShowsTheTranslationAndFollowsTheLanguage) {
    UseStrings({{"STORY_TXT", L"Once upon a time"}});
    UIMultiLine* m = Make("STORY_TXT");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetDisplayedText(), L"Once upon a time");
    UseStrings({{"STORY_TXT", L"Es war einmal"}});
    GetUIMan()->RefreshAllText();
    EXPECT_EQ(m->GetDisplayedText(), L"Es war einmal");
    // Without an entry the text is shown as it is.
    ResetManager();
    EXPECT_EQ(Make("plain words")->GetDisplayedText(), L"plain words");
}

TEST_F(MultiLineTest, DrawsTheLinesThatFitFromTheFirstLineOn) {
    // Eight words of nine characters: two to a line, four lines.
    UIMultiLine* m = Make(
        "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg "
        "hhhhhhhhh");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetLineCount(), 4);
    ASSERT_EQ(m->GetVisibleLines(), 3);
    ASSERT_TRUE(Lua("m = GetUIMan():GetWidget('P'):GetMultiLineByName('M')"));
    struct Step {
        const char* call;
        int first_line;
        int first_char;  // of the first drawn line
    } steps[] = {
        {"", 0, 0},
        {"m:ScrollUp()", 0, 0},
        {"m:ScrollDown()", 1, 20},
        {"m:ScrollDown()", 1, 20},  // the last line is already in the box
        {"m:ScrollUp()", 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.call);
        if (*s.call) {
            ASSERT_TRUE(Lua(s.call));
        }
        EXPECT_EQ(m->GetFirstLine(), s.first_line);
        lines_->drawn.clear();
        GetUIMan()->Render();
        ASSERT_EQ(lines_->drawn.size(), 1u);
        EXPECT_EQ(lines_->drawn[0].first_char, s.first_char);
        EXPECT_EQ(lines_->drawn[0].lines, 3);
        EXPECT_EQ(lines_->drawn[0].flags, uint32_t(Font::FLAG_CENTER));
        EXPECT_EQ(lines_->drawn[0].color, 0xFF8000FFu);  // the widget's colour
    }
    EXPECT_NEAR(lines_->last_pos.x, 0.1f, 1e-6f);
    // Left-aligned on the UI manager's switch.
    GetUIMan()->ForceLeftAlign(true);
    lines_->drawn.clear();
    GetUIMan()->Render();
    ASSERT_EQ(lines_->drawn.size(), 1u);
    EXPECT_EQ(lines_->drawn[0].flags, 0u);
}

TEST_F(MultiLineTest, NoFontMeansNoLineHeightToScrollBy) {
    FontManager& fonts = FontManager::GetInstance();
    fonts.SetDefaultFont(nullptr);
    ASSERT_TRUE(fonts.DeleteFont("SmallFont"));
    ASSERT_TRUE(fonts.DeleteFont("LineFont"));
    UIMultiLine* m = Make("some words here and more words there");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetLineHeight(), 0.0f);
    ASSERT_TRUE(Lua("m = GetUIMan():GetWidget('M') m:ScrollDown() m:ScrollDown() m:ScrollUp()"));
    EXPECT_EQ(m->GetFirstLine(), 0);
    GetUIMan()->Render();  // nothing to draw with, and nothing breaks
}
