// A frame of text on the OpenGL renderer: the demo bitmap font and a system font with outline,
// drop shadow, highlight and alignment, compared with a reference picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include "application/game_script.h"
#include "core/log.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/formats.h"
#include "platform/gdi/gdi.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "render/text/dx8_font.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"
#include "render/text/line_rules.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"

namespace {

// Each test gets its own renderer and data folder. The font manager and the language rules are
// singletons that outlast the fixture, so TearDown has to put them back for the next test.
class TextFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint while it initialises, so it must be set before the renderer starts.
        // Without it SDL may turn an interrupt into a quit event instead of letting it end the
        // test.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Every face resolves to the one installed file, so the picture does not depend on
        // what else the machine has.
        gdi::ForceFontFile(kFontFile);
        // The scripts are opened by names relative to the data folder, so the three files are
        // copied there under the same relative paths.
        for (const char* file : {"fonts/fonts.lua", "fonts/small.lua", "fonts/small.png"})
            vt_test::WriteFile(env_.DataFolder() + "/" + file,
                               vt_test::ReadFile(std::string(VT_SOURCE_DIR) + "/data/" + file));
        g_ = harness::StartOffscreenRenderer(&window_);
        ASSERT_NE(g_, nullptr);
        lang::Rules::GetInstance().SetLanguage("english");
    }
    void TearDown() override {
        // Fonts go first, while the renderer they draw with is still running.
        FontManager::GetInstance().Shutdown();
        lang::Rules::GetInstance().SetLanguage("none");
        harness::StopRenderer(g_);
        gdi::ForceFontFile("");
    }

    // Copies the frame just drawn into main memory as ARGB. If the buffer cannot be fetched or
    // locked, the picture comes back unfilled and the callers' checks on size or ink fail.
    vt_test::Picture BackBuffer() {
        vt_test::Picture out;
        d3d8::Surface* surface = nullptr;
        if (d3d8::Failed(g_->GetD3DDevice()->GetBackBuffer(0, d3d8::kBackBufferMono, &surface)))
            return out;
        d3d8::SurfaceDesc desc;
        surface->GetDesc(&desc);
        d3d8::LockedRect lr;
        if (d3d8::Succeeded(surface->LockRect(&lr, nullptr, d3d8::lock::ReadOnly))) {
            out.width = int(desc.width);
            out.height = int(desc.height);
            out.argb.resize(size_t(desc.width) * desc.height);
            // A locked row can be longer than its visible pixels, so the pitch is passed along
            // with the width. The output rows are packed without gaps.
            d3d8::ToArgb(desc.format, static_cast<const uint8_t*>(lr.bits), uint32_t(lr.pitch),
                         desc.width, desc.height, out.argb.data());
            surface->UnlockRect();
        }
        // GetBackBuffer added a reference, which is given back whether or not the lock succeeded.
        surface->Release();
        return out;
    }

    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    harness::ShellEnvironment env_;
    HeadlessGraphicsWindow window_;
    Dx8Graphics* g_ = nullptr;
};

// The box is half-open: x1 and y1 are left out, so 1024 and 768 reach the last column and row
// without reading past them.
int Count(const vt_test::Picture& p, int x0, int y0, int x1, int y1, bool (*test)(uint32_t)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(p.At(x, y));
    return n;
}

// Alpha is ignored. The low limit on blue is what keeps white out: 0xFFFFFF00 passes, 0xFFFFFFFF
// does not.
bool Yellow(uint32_t c) {
    return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) < 80;
}
bool White(uint32_t c) {
    return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200;
}
// The title's colour mask turns white into cream.
bool Cream(uint32_t c) {
    // Blue from 121 to 189 lies between the limits of Yellow and White, so no pixel counts as two
    // of them.
    return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 180 && (c & 0xFF) > 120 &&
           (c & 0xFF) < 190;
}
bool Black(uint32_t c) {
    return ((c >> 16) & 0xFF) < 20 && ((c >> 8) & 0xFF) < 20 && (c & 0xFF) < 20;
}

}  // namespace

TEST_F(TextFrame, BitmapAndSystemFontsDrawAsTheReferenceShows) {
    script::ResetFonts("fonts/fonts.lua", "english");
    FontManager& fonts = FontManager::GetInstance();
    Font* small = fonts.Find("SmallFont");
    Font* text = fonts.Find("TextFont");
    Font* title = fonts.Find("TitleFont");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_GT(small->GetGlyphCount(), 150);
    EXPECT_TRUE(title->GetBorder());
    EXPECT_TRUE(title->GetShadow());

    ASSERT_TRUE(g_->BeginFrame());
    // This background is 48, 80, 112 in red, green and blue, which none of the four colour tests
    // accepts, so only text can add to the counts.
    g_->Clear(0xFF305070, 1.0f, 0, 1);
    g_->ResetRenderStates();
    const math::Vec2 full(1.0f, 1.0f);
    // Bitmap font: plain, highlighted, a tab, centred and right-aligned lines, a wrapped block.
    small->DrawText(std::string("Bitmap font: plain \xC2\xA3highlighted\xC2\xA3 plain"),
                    math::Vec2(0.05f, 0.04f), full, 0, 0xFFFFFFFF);
    small->DrawText(std::string("a\tb\tc (tabs of 30 pixels)"), math::Vec2(0.05f, 0.08f), full, 0,
                    0xFFFFFFFF);
    // Positions and sizes are fractions of the frame. Flag 0x04 centres in the box, here the full
    // width, so around x = 512.
    small->DrawText(std::string("centred in the frame"), math::Vec2(0.0f, 0.12f),
                    math::Vec2(1.0f, 0.05f), 0x04, 0xFFFFC0C0);
    // Flag 0x08 aligns to the box's right edge, at 0.95 * 1024, about x = 973.
    small->DrawText(std::string("right-aligned"), math::Vec2(0.0f, 0.16f), math::Vec2(0.95f, 0.05f),
                    0x08, 0xFFC0FFC0);
    small->DrawText(std::string("A paragraph that wraps at spaces inside a narrow box, "
                                "keeping well-formed words whole."),
                    math::Vec2(0.05f, 0.22f), math::Vec2(0.25f, 0.2f), 0, 0xFFFFFFFF);
    // System fonts: outline and drop shadow, highlight, bottom-centred block.
    title->DrawText(std::string("System font \xC2\xA3outlined\xC2\xA3 with shadow"),
                    math::Vec2(0.40f, 0.24f), full, 0, 0xFFFFFFFF);
    // 0x20 puts the block at the bottom of its box, which ends at (0.32 + 0.2) * 768, about y =
    // 399.
    text->DrawText(std::string("Bottom, centred\nin its box"), math::Vec2(0.40f, 0.32f),
                   math::Vec2(0.5f, 0.2f), 0x04 | 0x20, 0xFFFFFFFF);
    g_->EndFrame();
    const vt_test::Picture frame = BackBuffer();
    // The pixel boxes below are written for this size, so a different one must stop the test here.
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);

    // What the picture must show, whatever the reference: the highlighted word in yellow, the
    // outlined title with black around its white, nothing but background far from the text.
    EXPECT_GT(Count(frame, 50, 28, 400, 50, Yellow), 80);
    // The title starts at about x = 410, y = 184, just inside this box.
    EXPECT_GT(Count(frame, 400, 180, 1000, 230, Yellow), 150);
    EXPECT_GT(Count(frame, 400, 180, 1000, 230, Cream), 150);
    EXPECT_GT(Count(frame, 400, 180, 1000, 230, Black), 150);
    EXPECT_EQ(Count(frame, 0, 600, 1024, 768, White), 0);

    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/text_frame.png", 40, 1500));
}

TEST_F(TextFrame, ShadowFallsThreePixelsLeftAndDown) {
    FontManager& fonts = FontManager::GetInstance();
    // The two fonts differ only in the shadow flag, so a shift between their centres comes from
    // the shadow alone.
    Font* plain = fonts.CreateSystemFont("Plain", "DejaVu Sans", 0, 40, false, 700, 0);
    Font* shadowed = fonts.CreateSystemFont("Shadowed", "DejaVu Sans", 0, 40, true, 700, 0);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(shadowed, nullptr);
    // Where the ink of a frame lies: the centre of its difference from the grey background.
    const auto centre = [this](Font* font, uint32_t colour, double& cx, double& cy) {
        // ASSERT macros need a function that returns void, so the results leave through the
        // references. A failure ends only the lambda and leaves them unchanged.
        ASSERT_TRUE(g_->BeginFrame());
        // Mid-grey lets light and dark ink weigh nearly the same: white differs from it by 127,
        // black by 128.
        g_->Clear(0xFF808080, 1.0f, 0, 1);
        g_->ResetRenderStates();
        font->DrawText(std::string("Ho"), math::Vec2(0.5f, 0.5f), math::Vec2(1, 1), 0, colour);
        g_->EndFrame();
        const vt_test::Picture frame = BackBuffer();
        double sum = 0, sx = 0, sy = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const double d = std::abs(int(frame.At(x, y) & 0xFF) - 0x80);
                sum += d;
                sx += d * x;
                sy += d * y;
            }
        // Guards the divisions below against a frame without ink. The limit equals about eight
        // fully white pixels.
        ASSERT_GT(sum, 1000.0);
        cx = sx / sum;
        cy = sy / sum;
    };
    double wx = 0, wy = 0, bx = 0, by = 0;
    centre(plain, 0xFFFFFFFF, wx, wy);
    // A fully transparent main pass leaves only the shadow.
    centre(shadowed, 0x00FFFFFF, bx, by);
    // Y grows downwards, so both differences are positive for a shadow to the left and below. The
    // quarter-pixel tolerance still rejects an offset of 2 or 4.
    EXPECT_NEAR(wx - bx, 3.0, 0.25);
    EXPECT_NEAR(by - wy, 3.0, 0.25);
}
