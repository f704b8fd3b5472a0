// Breaking text into lines, measuring and building quads, on a font of known glyph sizes.
#include <gtest/gtest.h>

#include "render/text/line_rules.h"
#include "support/font_test_util.h"

using fonttest::Break;
using fonttest::GridFont;
using fonttest::Layout;

namespace {

// Breaks, measures and draws short texts in a font whose glyphs are mostly 10 pixels wide and 20
// high, so that expected results can be worked out by hand. The line tests go through Break, which
// returns lines, pixel widths and counts; the others call the font's own measuring and drawing and
// read the vertices from the shared temporary buffer. Screen size, letterbox and language rules
// are global state, so SetUp puts them in a known state before a test touches the font. With a
// screen of 1000 x 1000, a coordinate of 0.001 is one pixel.
class FontLayout : public ::testing::Test {
protected:
    void SetUp() override {
        UpdateScreenGlobals(1000, 1000);
        LetterboxX = LetterboxY = 0;
        lang::Rules::GetInstance().SetLanguage("none");
    }
    // The rules object is a singleton that outlives the test, so a language set here would
    // otherwise still apply in later tests.
    void TearDown() override { lang::Rules::GetInstance().SetLanguage("none"); }
    GridFont font;
};

struct BreakCase {
    const char* name;
    const char* language;
    std::wstring text;
    float box;
    // Expected lines, without the space or newline dropped at a break.
    std::vector<std::wstring> lines;
    // Pixel width of the line at the same index, so both lists need the same length.
    std::vector<float> widths;
};

}  // namespace

TEST_F(FontLayout, BreaksLinesAsTheRulesSay) {
    // A forced break leaves the last fitting character for the next line: in a box of 50, "fghijk"
    // has room for five characters but gives "fghi" and "jk". The first Japanese case is similar:
    // its first four characters fill exactly 40, yet the break expected is the earlier change of
    // script, after two.
    const std::vector<BreakCase> cases = {
        {"two 40-pixel words and a space fill 90 of 100; the next space starts no line",
         "none",
         L"abcd abcd abcd",
         100,
         {L"abcd abcd", L"abcd"},
         {90, 40}},
        {"a word wider than the box breaks before its last fitting character",
         "none",
         L"abcdefghijkl",
         100,
         {L"abcdefghi", L"jkl"},
         {90, 30}},
        {"a tab adds 30 pixels", "none", L"a\tb", 100, {L"a\tb"}, {50}},
        {"two tabs add 60", "none", L"\t\tb", 200, {L"\t\tb"}, {70}},
        {"newline ends a line and keeps its width",
         "none",
         L"ab\ncd",
         100,
         {L"ab", L"cd"},
         {20, 20}},
        {"the highlight toggle takes no room",
         "none",
         L"a\u00a3bc\u00a3d",
         100,
         {L"a\u00a3bc\u00a3d"},
         {40}},
        {"a middle dot takes a space's width", "none", L"a\u00b7b", 100, {L"a\u00b7b"}, {30}},
        {"characters without glyph take no room", "none", L"a\u0416b", 100, {L"a\u0416b"}, {20}},
        {"the first character of a wrapped line counts",
         "none",
         L"abcde fghijk",
         50,
         {L"abcde", L"fghi", L"jk"},
         {50, 40, 20}},
        {"english keeps letters together and breaks after a hyphen",
         "english",
         L"abcd-efgh",
         70,
         {L"abcd-", L"efgh"},
         {50, 40}},
        {"without a rule the forced break splits the word",
         "none",
         L"abcd-efgh",
         70,
         {L"abcd-e", L"fgh"},
         {60, 30}},
        {"english keeps numbers together",
         "english",
         L"ab 12345678",
         80,
         {L"ab", L"12345678"},
         {20, 80}},
        {"japanese breaks where the script changes",
         "japanese",
         L"漢字かなカナ",
         40,
         {L"漢字", L"かなカナ"},
         {20, 40}},
        {"a japanese closing mark does not start a line",
         "japanese",
         L"かなカナ。漢字",
         50,
         {L"かな", L"カナ。漢字"},
         {20, 50}},
        {"without a rule it may",
         "none",
         L"かなカナ。漢字",
         50,
         {L"かなカナ", L"。漢字"},
         {40, 30}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for each case, since the singleton still holds the language of the case before.
        lang::Rules::GetInstance().SetLanguage(c.language);
        const Layout out = Break(font, c.text, c.box);
        EXPECT_EQ(out.lines, c.lines);
        EXPECT_EQ(out.widths, c.widths);
        EXPECT_EQ(out.lineCount, int(c.lines.size()));
        // Characters dropped at breaks still count: "abcd abcd abcd" gives lines of 9 and 4
        // characters but a count of 14.
        EXPECT_EQ(out.charCount, int(c.text.size()));
    }
}

TEST_F(FontLayout, NoLineIsWiderThanItsBox) {
    const std::wstring text =
        L"The quick brown fox jumps over the lazy dog, again and again; "
        L"extraordinarily long words wrap too. 1234567890 x-y-z";
    for (const char* language : {"none", "english"}) {
        lang::Rules::GetInstance().SetLanguage(language);
        // At 20 pixels two glyphs fit, so a forced break still puts one on the line. The text then
        // needs fewer than 100 lines, the number at which layout is refused.
        for (float box = 20; box <= 300; box += 7) {
            const Layout out = Break(font, text, box);
            // Stops on both 0 and -1, either of which would skip the loop over the lines below.
            ASSERT_GT(out.lineCount, 0) << box;
            std::wstring joined;
            for (int i = 0; i < out.lineCount; ++i) {
                EXPECT_LE(out.widths[size_t(i)], box) << language << " box " << box;
                EXPECT_FALSE(out.lines[size_t(i)].empty()) << box;
                joined += out.lines[size_t(i)];
            }
            // Only the spaces at breaks are dropped.
            std::wstring letters, all;
            for (wchar_t c : joined)
                if (c != L' ') letters += c;
            for (wchar_t c : text)
                if (c != L' ') all += c;
            EXPECT_EQ(letters, all) << box;
        }
    }
}

TEST_F(FontLayout, AGlyphWiderThanTheBoxGivesNoLines) {
    font.Add(L'W', 150);
    // The 'a' would fit, but the whole text is given up. The result is 0 lines, unlike the -1
    // expected for refused texts.
    const Layout out = Break(font, L"aW", 100);
    EXPECT_EQ(out.lineCount, 0);
    EXPECT_EQ(out.charCount, 0);
}

TEST_F(FontLayout, AGlyphWhoseAdvanceExceedsTheBoxStillTakesALine) {
    // 40 pixels of ink, 20 after: each character needs a line of its own.
    font.Add(L'M', 40, 20);
    // The pen moves 60 pixels per character, past the box of 50, but the 40 pixels of ink fit, so
    // this is not the case of the test above.
    const Layout out = Break(font, L"MMM", 50);
    EXPECT_EQ(out.lines, (std::vector<std::wstring>{L"M", L"M", L"M"}));
}

TEST_F(FontLayout, AHundredLinesOrMoreLeaveTheOutputsAlone) {
    // Each newline ends a line and the empty rest counts as one more: 98 newlines make 99 lines,
    // the most accepted, and 99 make 100.
    EXPECT_EQ(Break(font, std::wstring(98, L'\n'), 100).lineCount, 99);
    EXPECT_EQ(Break(font, std::wstring(99, L'\n'), 100).lineCount, -1);
    // One glyph fits per line, so wrapping alone would need 400 lines; the limit is not just for
    // newlines.
    EXPECT_EQ(Break(font, std::wstring(400, L'a'), 10).lineCount, -1);
    EXPECT_EQ(Break(font, L"", 100).lineCount, -1);
}

TEST_F(FontLayout, ALongTextShownEveryFrameIsReportedOnce) {
    fonttest::Log log;
    const std::wstring first(1500, L'b'), second(1600, L'b');
    math::Vec2 pos, size;
    // Drawing and measuring share one report for the same text. The two lengths alternate, so
    // remembering just the last one reported would log them again on each frame.
    for (int frame = 0; frame < 10; ++frame) {
        font.DrawText(first, math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
        font.MeasureText(first, math::Vec2(1, 1), pos, size, 0);
        font.DrawText(second, math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    }
    EXPECT_EQ(fonttest::Log::Count("Text of 1500 characters cut to 1024 characters"), 1);
    EXPECT_EQ(fonttest::Log::Count("Text of 1600 characters cut to 1024 characters"), 1);
}

TEST_F(FontLayout, LongTextIsCutToTheScratchSizeWithALogLine) {
    fonttest::Log log;
    std::wstring text(3000, L'a');
    font.DrawText(text, math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    EXPECT_TRUE(fonttest::Log::Has("Text of 3000 characters cut to 1024 characters"));
    EXPECT_EQ(font.lastLineCount, 11);  // 1024 glyphs of 10 pixels, 100 per 1000-pixel line

    math::Vec2 pos, size;
    font.MeasureText(std::wstring(2000, L'a'), math::Vec2(0.5f, 1.0f), pos, size, 0);
    EXPECT_NEAR(size.x, 0.49f, 1e-5);  // forced breaks leave the last fitting one for the next line
    EXPECT_NEAR(size.y, 0.02f * 21, 1e-5);  // 1024 characters in lines of 50

    // Laying out more characters than the scratch holds is refused, not written past it.
    Layout out = Break(font, std::wstring(1025, L'a'), 1000);
    EXPECT_EQ(out.lineCount, -1);
    EXPECT_TRUE(fonttest::Log::Has("too long to lay out"));
}

TEST_F(FontLayout, AlignmentFlagsPlaceTheBlock) {
    struct Case {
        uint32_t flags;
        float x, y;
    };
    // "abcd" is 40 x 20 pixels in a 1000 x 1000 box.
    const Case cases[] = {
        {0x00, 0.0f, 0.0f},  {0x04, 0.48f, 0.0f},  {0x08, 0.96f, 0.0f},
        {0x0C, 0.48f, 0.0f}, {0x10, 0.0f, 0.49f},  {0x20, 0.0f, 0.98f},
        {0x30, 0.0f, 0.98f}, {0x24, 0.48f, 0.98f}, {0x43, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        math::Vec2 pos, size;
        int lines = 0;
        font.MeasureText(L"abcd", math::Vec2(1, 1), pos, size, c.flags, &lines);
        EXPECT_NEAR(pos.x, c.x, 1e-5) << c.flags;
        EXPECT_NEAR(pos.y, c.y, 1e-5) << c.flags;
        EXPECT_NEAR(size.x, 0.04f, 1e-5);
        EXPECT_NEAR(size.y, 0.02f, 1e-5);
        EXPECT_EQ(lines, 1);
    }
    // Each line is aligned on its own; the line offset adds to the line height.
    font.SetLineOffset(5);
    math::Vec2 pos, size;
    font.MeasureText(L"ab\nabcd", math::Vec2(1, 1), pos, size, 0x08 | 0x20);
    EXPECT_NEAR(pos.x, 0.96f, 1e-5);
    EXPECT_NEAR(pos.y, 1.0f - 0.05f, 1e-5);
    EXPECT_NEAR(size.y, 0.045f, 1e-5);
}

TEST_F(FontLayout, HighlightToggleSwitchesColourAndTakesNoRoom) {
    font.SetColorMask(math::Vec4(0.5f, 1.0f, 1.0f, 1.0f));
    font.DrawText(L"a\u00a3bc\u00a3d", math::Vec2(0.1f, 0.2f), math::Vec2(1, 1), 0, 0xFF204060);
    const ScreenVertex* v = GetTempVertexBuffer();
    // The mask applies to the highlight colour too: full red 0xFF is halved to 0x7F, just as 0x20
    // becomes 0x10.
    const uint32_t plain = 0xFF104060, bright = 0xFF7FFF00;  // red halved by the mask
    const uint32_t expected[] = {plain, bright, bright, plain};
    // Four quads for six characters, as the toggles emit none. A quad has six vertices; the first
    // three are bottom left, top left and top right.
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(v[q * 6].color, expected[q]) << q;
        // Quads side by side from x = 100, y = 200, with the half-pixel shift.
        EXPECT_FLOAT_EQ(v[q * 6 + 1].x, 100.5f + 10.0f * float(q));
        EXPECT_FLOAT_EQ(v[q * 6 + 1].y, 200.5f);
        EXPECT_FLOAT_EQ(v[q * 6 + 2].x - v[q * 6 + 1].x, 10.0f);
        EXPECT_FLOAT_EQ(v[q * 6].y - v[q * 6 + 1].y, 20.0f);
    }
}

TEST_F(FontLayout, QuadsUseGlyphOffsetsAndTheLetterbox) {
    LetterboxX = 40;
    LetterboxY = 8;
    font.Add(L'a', 10, 3, 2);  // drawn 2 pixels right of the pen, pen moves 10 + 3
    font.DrawText(L"aa", math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    const ScreenVertex* v = GetTempVertexBuffer();
    // Letterbox 40, glyph offset 2 and the half pixel make 42.5. The second quad starts at vertex
    // 6, so v[7] is its top left corner, 13 pixels further on.
    EXPECT_FLOAT_EQ(v[1].x, 42.5f);
    EXPECT_FLOAT_EQ(v[1].y, 8.5f);
    EXPECT_FLOAT_EQ(v[7].x, 55.5f);
    const Font::GlyphData* a = font.FindGlyph(L'a');
    EXPECT_FLOAT_EQ(v[1].u, a->u);
    EXPECT_FLOAT_EQ(v[2].u, a->u + 10.0f / 256.0f);
    EXPECT_FLOAT_EQ(v[0].v, a->v + 20.0f / 256.0f);
    // These globals outlive the test, and SetUp clears them just for this fixture.
    LetterboxX = LetterboxY = 0;
}

TEST_F(FontLayout, CentredTextIsPlacedAroundThePoint) {
    // DrawTextCentered measures first, then draws at position - size / 2.
    font.DrawTextCentered(L"abcd", math::Vec2(0.5f, 0.5f), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    const ScreenVertex* v = GetTempVertexBuffer();
    EXPECT_FLOAT_EQ(v[1].x, 480.5f);
    EXPECT_FLOAT_EQ(v[1].y, 490.5f);
}

TEST_F(FontLayout, EveryFontKnowsTheHighlightCharacter) {
    // 163 is 0xA3, the toggle used in the strings above. Zero width is what keeps it from taking
    // room in a line.
    const Font::GlyphData* pound = font.FindGlyph(163);
    ASSERT_NE(pound, nullptr);
    EXPECT_TRUE(pound->marker);
    EXPECT_EQ(pound->width, 0);
}

TEST_F(FontLayout, ReloadKeepsWhatTheFontWasMadeWith) {
    font.Setup("Face", 7, 20, true, 0, 400);
    // Several rounds, because a setting lost or swapped in one reload would be carried into the
    // next.
    for (int reset = 0; reset < 3; ++reset) font.Reload();
    EXPECT_TRUE(font.GetShadow());
    EXPECT_EQ(font.GetWeight(), 400);
    EXPECT_EQ(font.GetStyle(), 0);
    EXPECT_EQ(font.GetWidth(), 7);
    EXPECT_EQ(font.GetFace(), "Face");
}
