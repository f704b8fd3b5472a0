// Bitmap fonts: the glyph table file, damaged tables, and drawing through the renderer.
#include <gtest/gtest.h>

#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "render/text/bitmap_font.h"
#include "render/text/font_manager.h"
#include "support/font_test_util.h"
#include "support/test_files.h"

namespace {

// Runs each test inside its own temporary folder, so the relative paths that the tables and tests
// use, such as "fonts/glyphs.png", resolve there. Each test writes its own Lua table with Write;
// the image they share is made in SetUp.
class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked before anything is written: if the folder was not entered, the files below would
        // land in whatever folder the test program runs from.
        ASSERT_TRUE(cwd_.Entered());
        std::filesystem::create_directories("fonts");
        // A 64 x 32 white image.
        std::vector<uint8_t> rgba(64 * 32 * 4, 0xFF);
        ASSERT_TRUE(stbi_write_png("fonts/glyphs.png", 64, 32, 4, rgba.data(), 64 * 4));
        // Measured sizes come back as fractions of this screen, so the tests multiply by 1024 or
        // 768 to get pixels again.
        UpdateScreenGlobals(1024, 768);
    }
    // The stream is a temporary, closed at the end of the statement, so the whole text is in the
    // file before a font loads it.
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    fonttest::Log log_;
    fonttest::FakeRenderer renderer_;
    vt_test::TempFolder temp_{"fontbitmap"};
    std::string dir_ = temp_.Path();
    // Members are built in the order declared: temp_ makes the folder, dir_ takes its path and
    // cwd_ needs that path, so these three must stay in this order.
    vt_test::WorkingFolder cwd_{dir_};
};

}  // namespace

TEST_F(BitmapFontTest, ReadsTheGlyphTable) {
    Write("fonts/a.lua", R"(
Offset = 3.7
Img = "fonts/glyphs.png"
Font = {
    { Glyph = "A", x = 16, y = 8, w = 10, h = 12, Offset = 2, PreOffset = -1, u1 = 16, v1 = 8, u2 = 26, v2 = 20 },
    { GlyphID = 233, x = 0, y = 0, w = 8, h = 14 },
    { Glyph = "é", x = 30, y = 0, w = 8, h = 10 },
    { Glyph = "A", x = 40, y = 0, w = 4, h = 30 },
    { x = 1, y = 1, w = 30, h = 31 },
    "not a table",
    { GlyphID = 70000, w = 5, h = 5 },
    { Glyph = "B", x = "left", w = -4, h = 9 },
})");
    BitmapFont font("A");
    ASSERT_TRUE(font.Load("fonts/a.lua"));
    // The fraction is cut off, not rounded: 3.7 gives 3.
    EXPECT_EQ(font.GetLineOffset(), 3);
    EXPECT_EQ(font.GetTextureWidth(), 64);
    EXPECT_EQ(font.GetTextureHeight(), 32);
    // The tallest glyph, discarded entries included.
    EXPECT_EQ(font.GetHeight(), 31);

    const Font::GlyphData* a = font.FindGlyph(L'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 10);  // the first definition wins
    EXPECT_EQ(a->advanceAfter, 2);
    EXPECT_EQ(a->offsetBefore, -1);
    // Texel corners become fractions of the 64 x 32 image: u1 = 16 gives 0.25, and the width u2 -
    // u1 = 26 - 16 = 10 gives du = 10/64. The cell size below is the same difference, left in
    // texels.
    EXPECT_FLOAT_EQ(a->u, 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(a->v, 8.0f / 32.0f);
    EXPECT_FLOAT_EQ(a->du, 10.0f / 64.0f);
    EXPECT_FLOAT_EQ(a->dv, 12.0f / 32.0f);
    EXPECT_EQ(a->cellWidth, 10);
    EXPECT_EQ(a->cellHeight, 12);

    // GlyphID 233 came first; the UTF-8 "é" is the same character and does not replace it.
    const Font::GlyphData* e = font.FindGlyph(0xE9);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->width, 8);
    EXPECT_EQ(e->height, 14);
    // 0xC3 is the first UTF-8 byte of "é"; widened as a signed char it would be filed under
    // 0xFFC3.
    EXPECT_EQ(font.FindGlyph(wchar_t(0xFFC3)), nullptr);

    const Font::GlyphData* b = font.FindGlyph(L'B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 0);      // a string where a number belongs reads as 0
    EXPECT_EQ(b->width, 0);  // negative sizes are not kept

    // 'A', 233, 'B' and the highlight marker.
    EXPECT_EQ(font.GetGlyphCount(), 4);
}

TEST_F(BitmapFontTest, ExtremeNumbersAreClampedSoSumsNeverOverflow) {
    // Every number at or beyond the int range: differences and sums of them used to wrap.
    Write("fonts/x.lua", R"(
Offset = 2147483647
Img = "fonts/glyphs.png"
Font = {
    { Glyph = "W", x = -2147483648, y = 1e300, w = 2147483647, h = 2147483647, u1 = -2147483648,
      u2 = 2147483647, v1 = 2147483647, v2 = -1e300 },
    { Glyph = "V", w = 4, h = 10, Offset = 2147483647, PreOffset = 2147483647 },
})");
    BitmapFont font("X");
    ASSERT_TRUE(font.Load("fonts/x.lua"));
    // Numbers from the table are held to -65536..65536 before any arithmetic, so even a difference
    // of two extremes, 65536 - (-65536) = 131072 for cellWidth, fits easily in an int.
    EXPECT_EQ(font.GetLineOffset(), 65536);
    const Font::GlyphData* w = font.FindGlyph(L'W');
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x, -65536);
    EXPECT_EQ(w->y, 65536);
    EXPECT_EQ(w->width, 65536);
    EXPECT_EQ(w->cellWidth, 131072);
    EXPECT_EQ(w->cellHeight, -131072);

    // One line of "V": its advance is the sum of three clamped numbers, not a wrapped int.
    const std::wstring v = L"V";
    Font::LineData lines[Font::kMaxLines];
    // One slot is enough because the text has a single character.
    Font::GlyphData* glyphs[1] = {nullptr};
    int count = 0, chars = 0;
    font.BreakLines(v, 1024.0f, 768.0f, lines, glyphs, count, chars);
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(lines[0].width, 65536.0f + 65536.0f + 4.0f);

    // Two lines are one line height apart: the tallest glyph plus the line offset.
    EXPECT_EQ(font.GetHeight(), 65536);
    math::Vec2 pos, size;
    font.MeasureText(L"V\nV", math::Vec2(1, 1), pos, size, 0);
    // The 10 is the second line's own glyph height: "W" sets the line height of 65536 although it
    // is not in the text.
    EXPECT_FLOAT_EQ(size.y * 768.0f, 65536.0f + 65536.0f + 10.0f);
}

TEST_F(BitmapFontTest, DamagedFilesFailWithALogLine) {
    // A null log means that the row checks no message, only the result of Load.
    struct Case {
        const char* name;
        const char* text;  // null: the file does not exist
        bool loads;
        const char* log;
    };
    const Case cases[] = {
        {"missing file", nullptr, false, "Unable to load font file fonts/bad.lua!"},
        {"syntax error", "Font = { {", false, "Unable to load font file fonts/bad.lua!"},
        {"run-time error", "Img = nil .. 1", false, "Unable to load font file fonts/bad.lua!"},
        {"no image named", "Font = { { Glyph = 'a', w = 1, h = 1 } }", false, nullptr},
        {"image missing", "Img = 'fonts/none.png' Font = {}", false, nullptr},
        {"image of garbage", "Img = 'fonts/bad.lua' Font = {}", false, nullptr},
        {"Font not a table", "Img = 'fonts/glyphs.png' Font = 12", true, nullptr},
        {"Img not a string", "Img = {} Font = {}", false, nullptr},
        {"binary junk", "\x1bLua\x52\x00garbage", false, "Unable to load font file fonts/bad.lua!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows expect the same message, so a line left by an earlier row would let a later
        // one pass.
        fonttest::Log::Lines().clear();
        // The row with no text needs the file absent, and the row before may have left one.
        std::filesystem::remove("fonts/bad.lua");
        if (c.text) Write("fonts/bad.lua", c.text);
        BitmapFont font("Bad");
        EXPECT_EQ(font.Load("fonts/bad.lua"), c.loads);
        if (c.log) {
            EXPECT_TRUE(fonttest::Log::Has(c.log));
        }
        // Only the highlight marker is there, even in the row that loads, since its Font holds no
        // entries.
        EXPECT_EQ(font.GetGlyphCount(), 1);
        // Whatever happened, drawing and measuring are safe and draw nothing.
        const int before = renderer_.Calls("DrawPrimitive");
        font.DrawText(L"abc", math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
        math::Vec2 pos, size;
        font.MeasureText(L"abc", math::Vec2(1, 1), pos, size, 0);
        EXPECT_EQ(size.x, 0.0f);
        EXPECT_EQ(renderer_.Calls("DrawPrimitive"), before);
    }
}

TEST_F(BitmapFontTest, ManagerKeepsAFailedFontAndDrawsALoadedOneInOneCall) {
    Write("fonts/ok.lua", R"(
Img = "fonts/glyphs.png"
Font = { { Glyph = "a", x = 0, y = 0, w = 6, h = 10, Offset = 1 }, { Glyph = " ", w = 4, h = 10 } })");
    FontManager& fonts = FontManager::GetInstance();
    // The file does not exist, yet a font is returned and stays filed under its name.
    Font* broken = fonts.LoadBitmapFont("Broken", "fonts/none.lua");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(fonts.Find("broken"), broken);  // names ignore case
    Font* ok = fonts.LoadBitmapFont("Ok", "fonts/ok.lua");
    ASSERT_NE(ok, nullptr);
    // The name alone decides: it matches "Ok" without regard to case, so the second path, which
    // was never written, does not matter.
    EXPECT_EQ(fonts.LoadBitmapFont("OK", "fonts/other.lua"), ok);

    renderer_.fake->ClearCalls();
    ok->DrawText(L"aa a", math::Vec2(0.1f, 0.1f), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    EXPECT_EQ(renderer_.Calls("DrawPrimitive"), 1);
    EXPECT_GE(renderer_.Calls("SetTexture(0"), 1);
    math::Vec2 pos, size;
    ok->MeasureText(L"aa a", math::Vec2(1, 1), pos, size, 0);
    // Each of the first two letters advances 6 + 1 = 7 and the space 4; the last letter counts
    // only its width of 6, without its Offset, which makes 24 pixels.
    EXPECT_NEAR(size.x * 1024.0f, 7 + 7 + 4 + 6, 1e-3);

    // The manager is one instance that outlives the test, and this fixture has no TearDown to
    // empty it. The pointers broken and ok must not be used after this call.
    fonts.Shutdown();
    EXPECT_EQ(fonts.Count(), 0);
}
