// Drawing paths of the fonts: the underline band, the centred prints of the font manager, and a
// system font whose characters come from a fallback face when its own face lacks them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/frame_timer.h"
#include "platform/d3d8/d3d8.h"
#include "platform/gdi/gdi.h"
#include "render/text/dx8_font.h"
#include "render/text/font_manager.h"
#include "support/box_font.h"
#include "support/font_test_util.h"

using fonttest::GridFont;

namespace {

class FontDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer_.started);
        UpdateScreenGlobals(1000, 1000);
        LetterboxX = LetterboxY = 0;
    }
    void TearDown() override { FontManager::GetInstance().Shutdown(); }

    fonttest::Log log_;
    fonttest::FakeRenderer renderer_;
};

}  // namespace

TEST_F(FontDrawing, UnderlineDrawsOneBlackBandUnderEachLineInASecondCall) {
    GridFont font;  // 10 x 20 glyphs
    renderer_.fake->ClearCalls();
    font.DrawText(L"abcd\nab", math::Vec2(0.1f, 0.2f), math::Vec2(0.5f, 1), 0x04, 0xFFFFFFFF);
    EXPECT_EQ(renderer_.Calls("DrawPrimitive"), 1);  // the glyphs only

    font.SetUnderline(true);
    renderer_.fake->ClearCalls();
    font.DrawText(L"abcd\nab", math::Vec2(0.1f, 0.2f), math::Vec2(0.5f, 1), 0x04, 0xFFFFFFFF);
    EXPECT_EQ(renderer_.Calls("DrawPrimitive"), 2);  // the glyphs, then the bands
    // The bands are the last quads built: at three quarters of the glyph height under each
    // centred line, as wide as the line, 1/600 of the screen high, opaque black.
    const ScreenVertex* v = GetTempVertexBuffer();
    struct Band {
        float left, top, width;
    } bands[] = {{100 + (500 - 40) / 2.0f, 200 + 15, 40}, {100 + (500 - 20) / 2.0f, 220 + 15, 20}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ScreenVertex* q = v + 6 * i;
        EXPECT_FLOAT_EQ(q[1].x, bands[i].left - 0.5f);  // top-left corner
        EXPECT_FLOAT_EQ(q[1].y, bands[i].top - 0.5f);
        EXPECT_FLOAT_EQ(q[2].x - q[1].x, bands[i].width);
        EXPECT_NEAR(q[0].y - q[1].y, 1000.0f / 600.0f, 1e-3);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(q[k].color, 0xFF000000u);
    }
    font.SetUnderline(false);
}

TEST_F(FontDrawing, CentredPrintsQueueTheTextAroundThePointWithTheirFont) {
    FontManager& fonts = FontManager::GetInstance();
    auto* small = new GridFont(20);
    auto* large = new GridFont(40);
    large->Add(L'a', 30);
    fonts.Add("Small", std::unique_ptr<Font>(small));
    fonts.Add("Large", std::unique_ptr<Font>(large));

    // Without a default font the point is kept as given.
    fonts.PrintCentered(math::Vec2(0.5f, 0.5f), "%s", "abcd");
    fonts.SetDefaultFont(small);
    fonts.SetCurrentColor(0xFF336699);
    fonts.PrintCentered(math::Vec2(0.5f, 0.5f), "%s%d", "ab", 12);              // "ab12": 40 x 20
    fonts.PrintCenteredWithFont(large, math::Vec2(0.5f, 0.5f), "%s", "aa");     // 60 x 40
    fonts.PrintCenteredWithFont(nullptr, math::Vec2(0.25f, 0.75f), "%s", "a");  // the default
    const auto& q = fonts.GetQueue();
    ASSERT_EQ(q.size(), 4u);
    const struct {
        Font* font;
        float x, y;
        const char* text;
        uint32_t color;
    } expected[] = {{nullptr, 0.5f, 0.5f, "abcd", 0xFFFFFFFF},
                    {nullptr, 0.5f - 0.02f, 0.5f - 0.01f, "ab12", 0xFF336699},
                    {large, 0.5f - 0.03f, 0.5f - 0.02f, "aa", 0xFF336699},
                    {nullptr, 0.25f - 0.005f, 0.75f - 0.01f, "a", 0xFF336699}};
    for (size_t i = 0; i < q.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q[i].font, expected[i].font);
        EXPECT_EQ(q[i].text, expected[i].text);
        EXPECT_NEAR(q[i].position.x, expected[i].x, 1e-5);
        EXPECT_NEAR(q[i].position.y, expected[i].y, 1e-5);
        EXPECT_EQ(q[i].color, expected[i].color);
    }

    // Render draws each entry where it was queued and empties the queue.
    small->binds = large->binds = 0;
    fonts.Render();
    EXPECT_TRUE(fonts.GetQueue().empty());
    EXPECT_EQ(small->binds, 3);
    EXPECT_EQ(large->binds, 1);
    const ScreenVertex* v = GetTempVertexBuffer();  // the last entry: "a" at (245, 740)
    EXPECT_FLOAT_EQ(v[1].x, 245.5f);
    EXPECT_FLOAT_EQ(v[1].y, 740.5f);
    EXPECT_EQ(v[1].color, 0xFF336699u);
}

namespace {

// A system font on the box face, whose missing characters come from DejaVu Sans.
class FallbackFace : public FontDrawing {
protected:
    void SetUp() override {
        FontDrawing::SetUp();
        const std::vector<uint8_t> bytes = fonttest::BoxFontBytes();
        ASSERT_EQ(gdi::AddFontMemory("boxes.ttf", bytes.data(), bytes.size()), 1);
        old_fallback_ = DX8Font::GetFallbackFace();
        DX8Font::SetFallbackFace("DejaVu Sans");
        FrameTimer::GetInstance().SetTimeSource([] { return 100.0; });
    }
    void TearDown() override {
        DX8Font::SetFallbackFace(old_fallback_);
        gdi::RemoveFontMemory("boxes.ttf");
        FrameTimer::GetInstance().SetTimeSource(FrameTimer::TimeSource());
        FontDrawing::TearDown();
    }
    static std::unique_ptr<DX8Font> Make(const std::string& face) {
        auto font = std::make_unique<DX8Font>(face);
        font->Create(face, 0, 20, 400, 0, false);
        return font;
    }
    // The glyph's texels (16-bit, rows of its width) as the font texture holds them.
    static std::vector<uint16_t> GlyphTexels(DX8Font& font, wchar_t c) {
        std::vector<uint16_t> out;
        const Font::GlyphData* g = font.FindGlyph(c);
        d3d8::LockedRect lr;
        if (!g || !font.GetTexture() ||
            d3d8::Failed(font.GetTexture()->LockRect(0, &lr, nullptr, d3d8::lock::ReadOnly)))
            return out;
        for (int y = 0; y < g->height; ++y)
            for (int x = 0; x < g->width; ++x) {
                uint16_t t = 0;
                std::memcpy(&t,
                            static_cast<uint8_t*>(lr.bits) +
                                size_t(g->cellY + y) * size_t(lr.pitch) + size_t(g->cellX + x) * 2,
                            2);
                out.push_back(t);
            }
        font.GetTexture()->UnlockRect(0);
        return out;
    }

    std::string old_fallback_;
};

}  // namespace

TEST_F(FallbackFace, CharactersTheFaceLacksAreDrawnWithTheFallbackFace) {
    auto boxes = Make(fonttest::kBoxFamily);
    ASSERT_TRUE(boxes->GetMainFont() != nullptr);
    ASSERT_TRUE(boxes->GetMainFont()->HasChar(u'A'));
    ASSERT_FALSE(boxes->GetMainFont()->HasChar(u'\u20AC'));
    auto sans = Make("DejaVu Sans");
    ASSERT_TRUE(sans->GetMainFont()->HasChar(u'\u20AC'));
    boxes->DrawText(L"A\u20AC", math::Vec2(0.1f, 0.1f), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    sans->DrawText(L"A\u20AC", math::Vec2(0.1f, 0.1f), math::Vec2(1, 1), 0, 0xFFFFFFFF);

    // 'A' is the box face's own: a filled square, nothing like DejaVu's letter.
    const Font::GlyphData* a = boxes->FindGlyph(L'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, boxes->GetMainFont()->TextExtent(u"A").cx);
    const std::vector<uint16_t> box_a = GlyphTexels(*boxes, L'A');
    int full = 0;
    for (uint16_t t : box_a) full += (t >> 12) == 0xF;
    EXPECT_GT(full, int(box_a.size()) / 3);
    EXPECT_NE(box_a, GlyphTexels(*sans, L'A'));

    // The euro sign comes from the fallback face: its size and every texel are DejaVu Sans's,
    // not the box face's missing-glyph box.
    const Font::GlyphData* euro = boxes->FindGlyph(L'\u20AC');
    const Font::GlyphData* sans_euro = sans->FindGlyph(L'\u20AC');
    ASSERT_NE(euro, nullptr);
    ASSERT_NE(sans_euro, nullptr);
    EXPECT_EQ(euro->width, sans_euro->width);
    EXPECT_NE(euro->width, boxes->GetMainFont()->TextExtent(u"\u20AC").cx);
    const std::vector<uint16_t> fallback_euro = GlyphTexels(*boxes, L'\u20AC');
    ASSERT_FALSE(fallback_euro.empty());
    EXPECT_EQ(fallback_euro, GlyphTexels(*sans, L'\u20AC'));
    EXPECT_FALSE(fonttest::Log::Has("Unable to find support for glyph"));
}
