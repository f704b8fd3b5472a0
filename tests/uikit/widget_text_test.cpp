// Widget text: localisation and replace words, justification, the text box's keys and caret
// through the UI manager's keyboard listener, the password display, the word filter and
// formatting without a length limit. The font's glyphs are all 10 x 20 pixels.
#include <gtest/gtest.h>

#include "core/str_man.h"
#include "core/string_util.h"
#include "platform/win32/win32_keys.h"
#include "render/text/swear.h"
#include "support/widget_fixture.h"

using math::Vec2;
using ui::UIWidget;
using widgettest::Px;
using widgettest::Py;
using widgettest::WidgetTest;
namespace vk = win32::vk;

namespace {

class TextTest : public WidgetTest {
protected:
    // A panel with one edit box 0.4 wide at (0.1, 0.1), left aligned (or by `hjust`).
    UIWidget* EditBox(int max_input = 0, const std::string& hjust = "left") {
        UIWidget* panel = LoadPanel(
            "ui/edit.ui",
            "Panel = { Name = 'p', Size = { 1, 1 }, Children = { { Name = 'Box', Pos = { 0.1, 0.1 "
            "}, "
            "Size = { 0.4, 0.1 }, CanEdit = true, HJust = '" +
                hjust + "', MaxInput = " + std::to_string(max_input) +
                ", text_input = 'inputs = (inputs or 0) + 1' } } }");
        UIWidget* box = panel ? panel->GetWidgetByName("Box") : nullptr;
        if (box) GetUIMan()->SetEditWidget(box);
        return box;
    }
    static void Key(int code) {
        input::KeyState key;
        key.code = code;
        key.down = true;
        GetUIMan()->OnKeyDown(&key);
    }
    static void Type(const std::wstring& text) {
        for (wchar_t c : text) GetUIMan()->OnChar(int(c));
    }
};

}  // namespace

TEST_F(TextTest, KeySequencesEditTheBox) {
    struct Step {
        int key;  // a virtual key, or 0 to type `text`
        const wchar_t* text;
    };
    struct Case {
        const char* what;
        int max_input;
        std::vector<Step> steps;
        const wchar_t* expected;
        int caret;
        int inputs;  // text_input events: one per handled key, none for typed characters
        int sounds;  // the key sound: every key but Shift and Ctrl
    } cases[] = {
        {"home then delete", 0, {{0, L"abc"}, {vk::Home, L""}, {vk::Delete, L""}}, L"bc", 0, 2, 2},
        {"max input refuses more", 3, {{0, L"abcd"}}, L"abc", 3, 0, 0},
        {"backspace at 0 does nothing",
         0,
         {{0, L"ab"}, {vk::Home, L""}, {vk::Back, L""}},
         L"ab",
         0,
         1,
         2},
        {"backspace mid-text",
         0,
         {{0, L"hello"}, {vk::Left, L""}, {vk::Left, L""}, {vk::Back, L""}},
         L"helo",
         2,
         3,
         3},
        {"insert mid-text", 0, {{0, L"ac"}, {vk::Left, L""}, {0, L"b"}}, L"abc", 2, 1, 1},
        {"right and end stop at the end",
         0,
         {{0, L"ab"}, {vk::Right, L""}, {vk::End, L""}},
         L"ab",
         2,
         2,
         2},
        {"delete at the end", 0, {{0, L"ab"}, {vk::Delete, L""}}, L"ab", 2, 1, 1},
        {"shift and ctrl are silent", 0, {{vk::Shift, L""}, {vk::Control, L""}}, L"", 0, 2, 0},
        {"left stops at 0", 0, {{0, L"a"}, {vk::Left, L""}, {vk::Left, L""}}, L"a", 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIWidget* box = EditBox(c.max_input);
        ASSERT_NE(box, nullptr);
        Lua("inputs = 0");
        sounds_.played.clear();
        for (const Step& s : c.steps) {
            if (s.key)
                Key(s.key);
            else
                Type(s.text);
        }
        EXPECT_EQ(box->GetTextField().GetText(), c.expected);
        EXPECT_EQ(box->GetTextField().GetCaret(), c.caret);
        EXPECT_EQ(Number("inputs"), double(c.inputs));
        EXPECT_EQ(sounds_.Count("textbox_new_text"), c.sounds);
        ResetManager();
    }
}

TEST_F(TextTest, SelectionIsReplacedAndTheCaretStaysInTheText) {
    UIWidget* box = EditBox();
    ASSERT_NE(box, nullptr);
    Type(L"hello world");
    ui::WidgetText& text = box->GetTextField();
    text.SelectAll();
    Type(L"x");
    EXPECT_EQ(text.GetText(), L"x");
    // A caret set far past the end is pulled back to the text before a key uses it.
    text.SetCaret(5000, 5000);
    Key(vk::Left);
    EXPECT_EQ(text.GetCaret(), 0);
    Type(L"ab");
    EXPECT_EQ(text.GetText(), L"abx");
    text.SetCaret(9000, 9000);
    Type(L"c");
    EXPECT_EQ(text.GetText(), L"abxc");
    // Delete removes the selected span and leaves the caret where it began.
    text.SetCaret(1, 3);
    Key(vk::Delete);
    EXPECT_EQ(text.GetText(), L"ac");
    EXPECT_EQ(text.GetCaret(), 1);
    EXPECT_EQ(text.GetSelectionEnd(), 1);
}

TEST_F(TextTest, CaretFollowsThePointerAndIsLaidOutAfterTheCharacters) {
    UIWidget* box = EditBox();
    ASSERT_NE(box, nullptr);
    Type(L"abcdef");
    ui::WidgetText& text = box->GetTextField();
    const float start = 0.1f + 0.005f;  // box x + border; left aligned
    struct Case {
        float x;
        int caret;
    } cases[] = {
        {start - Px(5), 0},  {start + Px(3), 0},  {start + Px(25), 2}, {start + Px(45), 4},
        {start + Px(59), 6}, {start + Px(65), 6}, {0.45f, 6}};  // on the last character the caret
                                                                // goes to the end
    for (const Case& c : cases) {
        text.SetCaretAtPoint(Vec2(c.x, 0.15f));
        EXPECT_EQ(text.GetCaret(), c.caret) << c.x;
    }
    // The bar stands after the characters before the caret: 2 pixels wide, centred there (the
    // offset counts from box + border, where the text starts).
    text.SetCaretAtPoint(Vec2(start + Px(25), 0.15f));
    EXPECT_NEAR(start + text.GetCaretOffset().x, start + Px(20) - Px(1), 1e-6f);
    EXPECT_NEAR(text.GetCaretSize().x, Px(2), 1e-6f);
    EXPECT_NEAR(text.GetCaretSize().y, Py(20), 1e-6f);
    // A drag over the text selects from the character under the start to the one under the end;
    // the caret rectangle then spans the selection.
    text.SelectRange(Vec2(start + Px(15), 0.15f), Vec2(start + Px(42), 0.15f));
    EXPECT_EQ(text.GetCaret(), 1);
    EXPECT_EQ(text.GetSelectionEnd(), 5);
    EXPECT_NEAR(text.GetCaretSize().x, Px(40), 1e-6f);
    // Dragged backwards, the same span.
    text.SelectRange(Vec2(start + Px(42), 0.15f), Vec2(start + Px(15), 0.15f));
    EXPECT_EQ(text.GetCaret(), 1);
    EXPECT_EQ(text.GetSelectionEnd(), 5);
}

TEST_F(TextTest, ASelectionCoversItsCharactersWhateverTheJustification) {
    // "abcdef" is 60 pixels wide in the box's inner width (0.4 less a border of 0.005 each side);
    // the font lays text out on whole pixels.
    const float start = 0.1f + 0.005f, inner = 0.4f - 0.01f;
    struct Case {
        const char* hjust;
        float first;  // where the text's first character starts
    } cases[] = {{"left", start},
                 {"center", start + 0.5f * (inner - Px(60))},
                 {"right", start + inner - Px(60)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hjust);
        UIWidget* box = EditBox(0, c.hjust);
        ASSERT_NE(box, nullptr);
        Type(L"abcdef");
        ui::WidgetText& text = box->GetTextField();
        font_->draws.clear();
        ASSERT_TRUE(text.Render());
        ASSERT_FALSE(font_->draws.empty());
        EXPECT_NEAR(font_->draws.back().pos.x, start, 1e-6f);
        // Selected whole (as a proposed name is), the block starts at the first character and
        // ends at the last.
        text.SelectAll();
        EXPECT_NEAR(start + text.GetCaretOffset().x, c.first, Px(1));
        EXPECT_NEAR(text.GetCaretSize().x, Px(60), 1e-6f);
        // The characters "cd" alone.
        text.SetCaret(2, 4);
        text.LayoutCaret();
        EXPECT_NEAR(start + text.GetCaretOffset().x, c.first + Px(20), Px(1));
        EXPECT_NEAR(text.GetCaretSize().x, Px(20), 1e-6f);
        ResetManager();
    }
}

TEST_F(TextTest, PasswordFieldsDrawCrossesAndTheCaret) {
    PutSolid("ui_img/cursor.png", 2, 16);
    UIWidget* panel = LoadPanel("ui/pw.ui", R"(Panel = { Name = 'p', Children = {
        { Name = 'Pw', Pos = { 0.2, 0.2 }, Size = { 0.3, 0.05 }, CanEdit = true, IsPassword = true } } })");
    ASSERT_NE(panel, nullptr);
    UIWidget* pw = panel->GetWidgetByName("Pw");
    GetUIMan()->SetEditWidget(pw);
    Type(L"abc");
    font_->draws.clear();
    fake_->ClearCalls();
    GetUIMan()->Render();
    ASSERT_EQ(font_->draws.size(), 1u);
    EXPECT_EQ(font_->draws[0].text, L"XXX");
    EXPECT_EQ(pw->GetRawText(), "abc");
    // Centred both ways: 0x440 with 0x04 and 0x10.
    EXPECT_EQ(font_->draws[0].flags, 0x454u);
    EXPECT_GE(Calls("SetTexture"), 1);  // the caret image was drawn too
}

TEST_F(TextTest, WordFilterCleansTypedTextOnly) {
    SwearFilter::GetInstance().AddEntry({L"zqxw"}, L"*");
    UIWidget* box = EditBox();
    ASSERT_NE(box, nullptr);
    Type(L"a zqxw b");
    EXPECT_EQ(box->GetTextField().GetText(), L"a * b");
    // Text set on a display field is shown as given.
    UIWidget* label = GetUIMan()->CreatePanel("label");
    label->SetText("zqxw");
    EXPECT_EQ(label->GetText(), "zqxw");
}

TEST_F(TextTest, LocalisationAndReplaceWords) {
    lang::StrMan& strings = lang::StrMan::GetInstance();
    const std::string file = lang::EncodeLanguageFile(
        {{"GREET_TXT", L"Hello %PLAYER%!"}, {"SPACED_TXT", L"Hi  %PLAYER%  "}});
    ASSERT_TRUE(strings.LoadFromMemory(reinterpret_cast<const uint8_t*>(file.data()), file.size(),
                                       "test.bin"));
    UIWidget* panel = LoadPanel("ui/words.ui", R"(Panel = { Name = 'p', Children = {
        { Name = 'Greet', Text = 'greet_txt' },
        { Name = 'Loop', Text = '%LOOP% and %LOOP%' },
        { Name = 'Typed', Text = 'GREET_TXT', CanEdit = true },
        { Name = 'Spaced', Text = 'spaced_txt' } } })");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetWidgetByName("Greet")->GetText(), "Hello %PLAYER%!");
    ASSERT_TRUE(Lua("GetUIMan():AddReplaceWord('PLAYER', 'Bob')"));
    ASSERT_TRUE(Lua("GetUIMan():AddReplaceWord('PLAYER', 'Ann')"));
    ASSERT_TRUE(Lua("GetUIMan():AddReplaceWord('LOOP', 'x%LOOP%y')"));
    EXPECT_EQ(ui::ReplaceWords::GetInstance().Pairs().size(), 2u);
    // The new words show after the next refresh.
    EXPECT_EQ(panel->GetWidgetByName("Greet")->GetText(), "Hello %PLAYER%!");
    GetUIMan()->RefreshAllText();
    EXPECT_EQ(panel->GetWidgetByName("Greet")->GetText(), "Hello Ann!");
    EXPECT_EQ(panel->GetWidgetByName("Loop")->GetText(), "x%LOOP%y and x%LOOP%y");
    // An edit box shows what was typed, not a translation.
    EXPECT_EQ(panel->GetWidgetByName("Typed")->GetText(), "GREET_TXT");
    EXPECT_EQ(panel->GetWidgetByName("Greet")->GetRawText(), "greet_txt");
    // Trimming touches the shown text only: words and translations still apply later.
    UIWidget* spaced = panel->GetWidgetByName("Spaced");
    EXPECT_EQ(spaced->GetText(), "Hi  Ann  ");
    spaced->TrimSpaces();
    EXPECT_EQ(spaced->GetText(), "Hi Ann");
    EXPECT_EQ(spaced->GetRawText(), "spaced_txt");
    ASSERT_TRUE(Lua("GetUIMan():AddReplaceWord('PLAYER', 'Cy')"));
    GetUIMan()->RefreshAllText();
    EXPECT_EQ(spaced->GetText(), "Hi  Cy  ");
    strings.Clear();
}

TEST_F(TextTest, JustificationPlacesTheText) {
    struct Case {
        const char* hjust;
        const char* vjust;
        float x;  // expected text x (the text is 30 x 20 pixels)
        float y;
        uint32_t flags;
    } cases[] = {
        {"left", "top", 0.1f + 0.005f, 0.1f + 0.005f, 0x440 | 2 | 1},
        {"RiGhT", "bottom", 0.1f + 0.39f - Px(30) - 0.005f, 0.1f + 0.09f - Py(20) - 0.005f,
         0x440 | 8 | 0x20},
        {"center", "center", 0.1f + (0.39f - Px(30)) / 2, 0.1f + (0.09f - Py(20)) / 2,
         0x440 | 4 | 0x10},
        {"middle", "nowhere", 0.1f + (0.39f - Px(30)) / 2, 0.1f + (0.09f - Py(20)) / 2,
         0x440 | 4 | 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hjust);
        UIWidget* panel = LoadPanel(
            "ui/j.ui", std::string("Panel = { Name = 'j', Pos = { 0.1, 0.1 }, Size = { 0.4, 0.1 }, "
                                   "Text = 'abc', HJust = '") +
                           c.hjust + "', VJust = '" + c.vjust + "' }");
        ASSERT_NE(panel, nullptr);
        EXPECT_NEAR(panel->GetTextField().GetTextPosition().x, c.x, 1e-5f);
        EXPECT_NEAR(panel->GetTextField().GetTextPosition().y, c.y, 1e-5f);
        font_->draws.clear();
        GetUIMan()->Render();
        ASSERT_EQ(font_->draws.size(), 1u);
        EXPECT_EQ(font_->draws[0].flags, c.flags);
        ResetManager();
    }
    // The global left switch overrides every field.
    UIWidget* panel = LoadPanel("ui/j.ui",
                                "Panel = { Name = 'j', Pos = { 0.1, 0.1 }, "
                                "Size = { 0.4, 0.1 }, Text = 'abc', HJust = 'right' }");
    ASSERT_TRUE(Lua("GetUIMan():ForceLeftAlign(true)"));
    panel->RefreshText();
    EXPECT_NEAR(panel->GetTextField().GetTextPosition().x, 0.105f, 1e-5f);
}

TEST_F(TextTest, FormattedTextHasNoLengthLimit) {
    UIWidget* panel = GetUIMan()->CreatePanel("long");
    const std::string part(3000, 'x');
    ui::SetWidgetTextF(panel, "%s|%s|%d", part.c_str(), part.c_str(), 42);
    EXPECT_EQ(panel->GetRawText().size(), 6000u + 2 + 2);
    EXPECT_EQ(panel->GetRawText().substr(6001), "|42");
    ui::SetWidgetTextF(nullptr, "%s", "ignored");
    EXPECT_EQ(ui::GetWidgetByNameF(panel, "%s", "LONG"), panel);
}

TEST_F(TextTest, FontsRebuiltUnderAScreenAreTakenByName) {
    UIWidget* panel = LoadPanel("ui/f.ui", "Panel = { Name = 'f', Text = 'abc' }");
    ASSERT_NE(panel, nullptr);
    // The fonts are rebuilt (as ResetFonts does): the old one is deleted.
    FontManager& fonts = FontManager::GetInstance();
    ASSERT_TRUE(fonts.DeleteFont("SmallFont"));
    auto* rebuilt = new widgettest::RecordingFont();
    fonts.Add("SmallFont", std::unique_ptr<Font>(rebuilt));
    fonts.SetDefaultFont(rebuilt);
    font_ = rebuilt;
    GetUIMan()->Render();
    ASSERT_EQ(rebuilt->draws.size(), 1u);
    EXPECT_EQ(rebuilt->draws[0].text, L"abc");
}
