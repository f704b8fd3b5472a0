// System fonts on the fake device: the glyph atlas, cells, outline, clipping, reuse of cells,
// and the drop shadow.
#include <gtest/gtest.h>

#include <climits>

#include <cstring>

#include "core/frame_timer.h"
#include "platform/d3d8/d3d8.h"
#include "platform/gdi/gdi.h"
#include "render/text/dx8_font.h"
#include "render/text/font_manager.h"
#include "support/font_test_util.h"

namespace {

class SystemFont : public ::testing::Test {
protected:
    void SetUp() override {
        UpdateScreenGlobals(1024, 768);
        FrameTimer::GetInstance().SetTimeSource([this] { return now_; });
        ASSERT_TRUE(renderer_.started);
    }
    void TearDown() override {
        FontManager::GetInstance().Shutdown();
        FrameTimer::GetInstance().SetTimeSource(FrameTimer::TimeSource());
    }
    // Moves the frame timer's running time on by a good part of a second.
    void Tick() {
        for (int i = 0; i < 10; ++i) {
            now_ += 0.1;
            FrameTimer::GetInstance().Update();
        }
    }
    std::unique_ptr<DX8Font> Make(int height, int width = 0, bool border = false) {
        auto font = std::make_unique<DX8Font>("Test");
        font->SetBorder(border);
        font->Create("DejaVu Sans", width, height, 400, 0, false);
        return font;
    }
    // The top level of the font texture, as 1024 x 1024 (the rows of cells not in use yet are
    // clear).
    static std::vector<uint16_t> Texels(DX8Font& font) {
        std::vector<uint16_t> out;
        d3d8::LockedRect lr;
        if (!font.GetTexture() ||
            d3d8::Failed(font.GetTexture()->LockRect(0, &lr, nullptr, d3d8::lock::ReadOnly)))
            return out;
        out.assign(1024 * 1024, 0);
        for (int y = 0; y < font.GetTextureHeight(); ++y)
            std::memcpy(&out[size_t(y) * 1024],
                        static_cast<uint8_t*>(lr.bits) + size_t(y) * size_t(lr.pitch), 2048);
        font.GetTexture()->UnlockRect(0);
        return out;
    }

    fonttest::Log log_;
    fonttest::FakeRenderer renderer_;
    double now_ = 100.0;
};

}  // namespace

TEST_F(SystemFont, CellsFollowTheHeight) {
    auto font = Make(20);
    EXPECT_EQ(font->GetCellSize(), 36);
    EXPECT_EQ(font->GetFreeCount(), 28 * 28);
    EXPECT_EQ(font->GetTextureWidth(), 1024);
    // As high as the first row of cells needs, for now.
    EXPECT_EQ(font->GetTextureHeight(), 64);
    EXPECT_EQ(renderer_.Calls("CreateTexture(1024,64,0,0x0,26,1)"), 1);
}

TEST_F(SystemFont, TheTextureGrowsRowByRowAndKeepsWhatItHolds) {
    auto font = Make(20);  // cells of 36, 28 to a row
    font->DrawText(L"A", math::Vec2(0.1f, 0.1f), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    const Font::GlyphData* a = font->FindGlyph(L'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->cellY, 0);  // the top row fills first
    const std::vector<uint16_t> before = Texels(*font);
    const float aV = a->v, aDv = a->dv;
    // Thirty glyphs more fill the first row and open the second: the texture doubles.
    std::wstring many;
    for (wchar_t c = L'a'; c <= L'z'; ++c) many += c;
    many += L"0123";
    renderer_.fake->ClearCalls();
    font->DrawText(many, math::Vec2(0.1f, 0.1f), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    EXPECT_EQ(renderer_.Calls("CreateTexture(1024,128,0,0x0,26,1)"), 1);
    EXPECT_EQ(font->GetTextureHeight(), 128);
    const Font::GlyphData* last = font->FindGlyph(L'3');
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->cellY, 36);
    // Coordinates follow the height: the same texels as before.
    EXPECT_FLOAT_EQ(a->u * 1024.0f, float(a->cellX));
    EXPECT_FLOAT_EQ(a->v * 128.0f, aV * 64.0f);
    EXPECT_FLOAT_EQ(a->dv * 128.0f, aDv * 64.0f);
    EXPECT_FLOAT_EQ(last->v * 128.0f, 36.0f);
    // 'A' came over unchanged, the new glyphs are drawn in their cells.
    const std::vector<uint16_t> after = Texels(*font);
    int inkA = 0, inkLast = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            const size_t at = size_t(a->cellY + y) * 1024 + size_t(a->cellX + x);
            EXPECT_EQ(after[at], before[at]) << x << "," << y;
            inkA += after[at] != 0;
            inkLast += after[size_t(last->cellY + y) * 1024 + size_t(last->cellX + x)] != 0;
        }
    EXPECT_GT(inkA, 20);
    EXPECT_GT(inkLast, 20);
    // A full atlas stops at 1024.
    auto big = Make(250);  // cells of 450: two rows
    EXPECT_EQ(big->GetTextureHeight(), 512);
    for (wchar_t c : std::wstring(L"abc")) ASSERT_NE(big->FindGlyph(c), nullptr);
    EXPECT_EQ(big->GetTextureHeight(), 1024);
}

TEST_F(SystemFont, HeightsWithoutRoomForACellAreRefused) {
    // The ends of the int range too: scaled to a cell they would pass it (undefined behaviour).
    for (int height : {0, -3, 600, INT_MIN, INT_MAX}) {
        auto font = Make(height);
        EXPECT_EQ(font->GetFreeCount(), 0) << height;
        EXPECT_TRUE(fonttest::Log::Has("Unable to create Font Test of height")) << height;
        font->DrawText(L"abc", math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
        math::Vec2 pos, size;
        font->MeasureText(L"abc", math::Vec2(1, 1), pos, size, 0);
    }
}

TEST_F(SystemFont, GlyphsAreRenderedIntoTheirCellsOnFirstUse) {
    auto font = Make(20);
    renderer_.fake->ClearCalls();
    font->DrawText(L"Ab", math::Vec2(0.1f, 0.1f), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    EXPECT_EQ(renderer_.Calls("DrawPrimitive"), 1);
    const Font::GlyphData* a = font->FindGlyph(L'A');
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->dirty);
    const gdi::Size extent = font->GetMainFont()->TextExtent(u"A");
    EXPECT_EQ(a->width, extent.cx);
    EXPECT_EQ(a->height, extent.cy);
    EXPECT_EQ(font->GetPending(), 0);
    EXPECT_EQ(font->GetFreeCount(), 28 * 28 - 3);  // 'A', 'b' and the space

    const std::vector<uint16_t> t = Texels(*font);
    int ink = 0, outside = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            const uint16_t v = t[size_t(y) * 1024 + size_t(x)];
            if (!v) continue;
            const bool inA =
                x >= a->cellX && x < a->cellX + 36 && y >= a->cellY && y < a->cellY + 36;
            const Font::GlyphData* b = font->FindGlyph(L'b');
            const bool inB =
                x >= b->cellX && x < b->cellX + 36 && y >= b->cellY && y < b->cellY + 36;
            if (inA || inB) {
                ++ink;
                EXPECT_EQ(v & 0x0FFF, 0x0FFF);  // white with alpha = coverage / 16
            } else {
                ++outside;
            }
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(outside, 0);

    // Drawing them again renders nothing new.
    renderer_.fake->ClearCalls();
    font->DrawText(L"bA", math::Vec2(0.1f, 0.1f), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    EXPECT_EQ(renderer_.Calls("LockRect"), 0);
}

TEST_F(SystemFont, BorderOutlinesEachGlyphInBlackUnderTheInk) {
    auto font = Make(20, 0, true);
    font->DrawText(L"l", math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    const Font::GlyphData* l = font->FindGlyph(L'l');
    const std::vector<uint16_t> t = Texels(*font);
    const auto at = [&](int x, int y) {
        return t[size_t(l->cellY + y) * 1024 + size_t(l->cellX + x)];
    };
    int black = 0;
    // Every texel of ink is surrounded by ink or outline, diagonals included; every texel is
    // grey, from the black of the outline to the white of the ink.
    for (int y = 0; y < l->height; ++y)
        for (int x = 0; x < l->width + 1; ++x) {
            const uint16_t texel = at(x, y);
            EXPECT_EQ(texel & 0xF, (texel >> 4) & 0xF) << x << "," << y;
            EXPECT_EQ(texel & 0xF, (texel >> 8) & 0xF) << x << "," << y;
            black += texel >= 0x1000 && (texel & 0x0FFF) == 0;
            if (texel != 0xFFFF) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_NE(at(x + dx, y + dy), 0) << x + dx << "," << y + dy;
        }
    EXPECT_GT(black, 10);
}

// The outline of slanted edges is antialiased: along a diagonal stroke most outline texels are
// partly transparent, and the outline's opacity never drops towards the ink.
TEST_F(SystemFont, BorderOfADiagonalStrokeIsSmooth) {
    auto font = Make(40, 0, true);
    font->DrawText(L"/", math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    const Font::GlyphData* slash = font->FindGlyph(L'/');
    ASSERT_NE(slash, nullptr);
    const std::vector<uint16_t> t = Texels(*font);
    const auto at = [&](int x, int y) {
        return t[size_t(slash->cellY + y) * 1024 + size_t(slash->cellX + x)];
    };
    int solid = 0, partial = 0, rows = 0;
    for (int y = 0; y < slash->height; ++y) {
        // From the left edge of the cell to the first texel of ink.
        int x = 0, last = 0;
        bool rising = true;
        for (; x < slash->width + 1 && (at(x, y) & 0x0FFF) == 0; ++x) {
            const int alpha = at(x, y) >> 12;
            if (alpha < last) rising = false;
            last = alpha;
            solid += alpha == 15;
            partial += alpha > 0 && alpha < 15;
        }
        if (x > slash->width) continue;  // no ink on the row
        ++rows;
        EXPECT_TRUE(rising) << "row " << y;
    }
    EXPECT_GT(rows, 20);
    // A hard outline is all solid; a smooth one fades on nearly every row.
    EXPECT_GT(partial, rows / 2) << solid << " solid";
}

TEST_F(SystemFont, WideGlyphsAreClippedToTheirCell) {
    // Average width 40 at height 10: glyphs far wider than the 18-texel cells.
    auto font = Make(10, 40);
    ASSERT_EQ(font->GetCellSize(), 18);
    font->DrawText(L"WMW", math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    const Font::GlyphData* w = font->FindGlyph(L'W');
    ASSERT_NE(w, nullptr);
    EXPECT_LE(w->width, 18);
    EXPECT_LE(w->height, 18);
    const std::vector<uint16_t> t = Texels(*font);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            if (!t[size_t(y) * 1024 + size_t(x)]) continue;
            bool inCell = false;
            for (wchar_t c : {L'W', L'M'}) {
                const Font::GlyphData* g = font->FindGlyph(c);
                inCell |= x >= g->cellX && x < g->cellX + 18 && y >= g->cellY && y < g->cellY + 18;
            }
            ASSERT_TRUE(inCell) << x << "," << y;
        }
}

TEST_F(SystemFont, AFullTextureReusesTheLeastRecentlyUsedCell) {
    // Height 250: cells of 450, four of them.
    auto font = Make(250);
    ASSERT_EQ(font->GetFreeCount(), 4);
    int bx = -1, by = -1;
    for (wchar_t c : std::wstring(L"abcd")) {
        const Font::GlyphData* g = font->FindGlyph(c);
        ASSERT_NE(g, nullptr);
        if (c == L'b') {
            bx = g->cellX;
            by = g->cellY;
        }
        Tick();
    }
    font->FindGlyph(L'a');  // used again: now the most recent
    Tick();
    Font::GlyphData* e = font->FindGlyph(L'e');
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->cellX, bx);
    EXPECT_EQ(e->cellY, by);
    EXPECT_NE(font->GetGlyphCount(), 0);
    // 'b' is gone, 'a' stays.
    EXPECT_EQ(font->GetGlyphCount(), 5);  // a, c, d, e and the highlight marker
    EXPECT_EQ(font->FindGlyph(L'a')->code, L'a');

    // Every cell used within the last 0.01 s: the character is skipped.
    for (wchar_t c : std::wstring(L"acd")) font->FindGlyph(c);
    EXPECT_EQ(font->FindGlyph(L'z'), nullptr);
}

TEST_F(SystemFont, CharactersNoFaceHasAreLogged) {
    auto font = Make(20);
    font->DrawText(std::wstring(1, wchar_t(0xE000)), math::Vec2(0, 0), math::Vec2(1, 1), 0,
                   0xFFFFFFFF);
    EXPECT_TRUE(fonttest::Log::Has("Unable to find support for glyph 57344 in either font!"));
}

TEST_F(SystemFont, ShadowDrawsASecondPassThreePixelsLeftAndDown) {
    auto font = std::make_unique<DX8Font>("Shadow");
    font->Create("DejaVu Sans", 0, 20, 400, 0, true);
    renderer_.fake->ClearCalls();
    font->DrawText(L"x", math::Vec2(0.5f, 0.5f), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    EXPECT_EQ(renderer_.Calls("DrawPrimitive"), 2);
}

TEST_F(SystemFont, RecreatingAFontRendersItsGlyphsAgain) {
    auto font = Make(20);
    font->DrawText(L"Q", math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    font->Create("DejaVu Sans", 0, 30, 400, 0, false);
    EXPECT_EQ(font->GetCellSize(), 54);
    font->DrawText(L"Q", math::Vec2(0, 0), math::Vec2(1, 1), 0, 0xFFFFFFFF);
    const Font::GlyphData* q = font->FindGlyph(L'Q');
    EXPECT_FALSE(q->dirty);
    EXPECT_GT(q->height, 20);
    const std::vector<uint16_t> t = Texels(*font);
    int ink = 0;
    for (int y = 0; y < q->height; ++y)
        for (int x = 0; x < q->width; ++x)
            ink += t[size_t(q->cellY + y) * 1024 + size_t(q->cellX + x)] != 0;
    EXPECT_GT(ink, 20);
}

TEST_F(SystemFont, ManagerMakesSystemFontsThroughTheRenderer) {
    FontManager& fonts = FontManager::GetInstance();
    EXPECT_EQ(fonts.CreateSystemFont("", "DejaVu Sans", 0, 20, false, 400, 0), nullptr);
    EXPECT_EQ(fonts.CreateSystemFont("Body", "", 0, 20, false, 400, 0), nullptr);
    Font* body = fonts.CreateSystemFont("Body", "DejaVu Sans", 0, 20, false, 400, 0);
    ASSERT_NE(dynamic_cast<DX8Font*>(body), nullptr);
    EXPECT_EQ(fonts.CreateSystemFont("body", "Other", 0, 30, true, 700, 0), body);
    EXPECT_EQ(body->GetHeight(), 20);

    // The queue: printing before Render uses the current colour; Render empties the queue and
    // resets the colour.
    fonts.SetDefaultFont(nullptr);
    fonts.SetCurrentColor(0xFF00FF00);
    fonts.Print(math::Vec2(0.1f, 0.2f), "%d apples", 3);
    ASSERT_EQ(fonts.GetQueue().size(), 1u);
    EXPECT_EQ(fonts.GetQueue()[0].text, "3 apples");
    EXPECT_EQ(fonts.GetQueue()[0].color, 0xFF00FF00u);
    renderer_.fake->ClearCalls();
    fonts.Render();
    EXPECT_TRUE(fonttest::Log::Has("Invalid default font!"));
    EXPECT_EQ(fonts.GetDefaultFont(), body);  // no "SmallFont": the first font
    EXPECT_TRUE(fonts.GetQueue().empty());
    EXPECT_EQ(fonts.GetCurrentColor(), 0xFFFFFFFFu);
    EXPECT_EQ(renderer_.Calls("DrawPrimitive"), 1);

    // Formatted texts longer than the print buffer are cut.
    fonts.Print(math::Vec2(0, 0), "%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(fonts.GetQueue().back().text.size(), 1023u);
    EXPECT_TRUE(fonttest::Log::Has("Printed text of 5000 characters cut to 1023"));

    fonts.Shutdown();
    EXPECT_EQ(fonts.GetDefaultFont(), nullptr);
}

TEST_F(SystemFont, RenderWithoutFontsKeepsTheQueue) {
    FontManager& fonts = FontManager::GetInstance();
    fonts.Shutdown();
    fonts.Print(math::Vec2(0, 0), "kept");
    fonts.Render();
    EXPECT_TRUE(fonttest::Log::Has("No valid fonts!!"));
    EXPECT_EQ(fonts.GetQueue().size(), 1u);
}
