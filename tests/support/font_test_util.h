// Helpers of the font tests: a font with glyphs of known sizes, log capture, and a renderer on
// the recording fake device.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/d3d8/fake.h"
#include "render/dx8_graphics.h"
#include "render/graphics.h"
#include "render/graphics_window.h"
#include "render/text/font.h"
#include "support/log_capture.h"

namespace fonttest {

using Log = vt_test::LogCapture;

// Every printable ASCII character, some Japanese ones and 'W' (wide): 10 x 20 pixels, no
// offsets, unless given otherwise.
class GridFont : public Font {
public:
    explicit GridFont(int height = 20) : Font("Grid") {
        // Set before the first Add, which copies height_ into each glyph.
        height_ = height;
        texture_width_ = 256;
        texture_height_ = 256;
        for (wchar_t c = 32; c < 127; ++c) Add(c, 10);
        for (wchar_t c : std::wstring(L"漢字かなカナ。、ねる")) Add(c, 10);
    }
    // Adds a glyph or changes the one already there, so a test can widen a letter after
    // construction and AddGlyph is not called twice for one code.
    void Add(wchar_t c, int width, int advanceAfter = 0, int offsetBefore = 0) {
        GlyphData* g = FindGlyph(c);
        if (!g) {
            g = new GlyphData();
            g->code = uint16_t(c);
            AddGlyph(g);
        }
        g->width = width;
        g->height = height_;
        g->advanceAfter = advanceAfter;
        g->offsetBefore = offsetBefore;
        // Texture cells form a 16 x 16 grid: 'A' is 65, so column 1 and row 4 give u 0.0625 and v
        // 0.25. Codes 256 apart share a cell.
        g->u = float(c % 16) / 16.0f;
        g->v = float(c / 16 % 16) / 16.0f;
    }
    // The glyph array is sized after CutText, as the text that is cut is also the text that is
    // broken into lines and drawn. `box` is in fractions of the screen and is turned into pixels
    // for BreakLines.
    void DrawText(const std::wstring& full, const math::Vec2& pos, const math::Vec2& box,
                  uint32_t flags, uint32_t color) override {
        const std::wstring text = CutText(full);
        LineData lines[kMaxLines];
        std::vector<GlyphData*> glyphs(text.size());
        int count = 0, chars = 0;
        BreakLines(text, float(ScreenWidth) * box.x, float(ScreenHeight) * box.y, lines,
                   glyphs.data(), count, chars);
        DrawLines(pos, box, color, lines, glyphs.data(), count, chars, flags, true);
        lastLineCount = count;
    }
    // Counts the calls and binds nothing, so tests can check how often drawing asks for the
    // texture.
    void BindTexture() override { ++binds; }
    using Font::DrawText;

    int binds = 0;
    int lastLineCount = 0;
};

// One laid-out text: the lines as strings and widths.
struct Layout {
    // -1 tells a layout that was never filled from one with no lines.
    int lineCount = -1;
    int charCount = -1;
    std::vector<std::wstring> lines;
    std::vector<float> widths;
};

// `box` is a width in pixels here, unlike the fractions DrawText takes. The extra glyph slot keeps
// the array non-empty for an empty text.
inline Layout Break(Font& font, const std::wstring& text, float box) {
    Layout out;
    Font::LineData lines[Font::kMaxLines];
    std::vector<Font::GlyphData*> glyphs(text.size() + 1);
    font.BreakLines(text, box, 1000.0f, lines, glyphs.data(), out.lineCount, out.charCount);
    for (int i = 0; i < out.lineCount; ++i) {
        // `end` is exclusive. A line whose end lies before its start gives an empty string;
        // without the max, -1 cast to size_t would take the whole rest of the text.
        out.lines.push_back(text.substr(size_t(lines[i].start),
                                        size_t(std::max(0, lines[i].end - lines[i].start))));
        out.widths.push_back(lines[i].width);
    }
    return out;
}

// The renderer singleton on the fake device for the scope of a test.
class FakeRenderer {
public:
    // The fake and the window are handed over before Init, so start-up already runs on them.
    explicit FakeRenderer(const d3d8::FakeConfig& config = d3d8::FakeConfig()) {
        fake = d3d8::FakeDirect3D::Create(config);
        Dx8Graphics::CreateInstance();
        g = Dx8Graphics::GetInstance();
        g->SetWindow(&window);
        g->UseDirect3D(fake);
        g->SetSleepFunction([](unsigned) {});
        // Each step runs only if the one before succeeded, so tests should check `started` first.
        // On success a frame is left open.
        started = g->Init() && g->CreateDevice(1024, 768, false, false) && g->BeginFrame();
        if (started) g->ResetRenderStates();
    }
    // The fake is released last, after the renderer that was given the pointer has shut down and
    // been destroyed.
    ~FakeRenderer() {
        g->Shutdown();
        Graphics::DestroyInstance();
        fake->Release();
    }
    int Calls(const std::string& prefix) const { return fake->CountCalls(prefix); }

    HeadlessGraphicsWindow window;
    d3d8::FakeDirect3D* fake = nullptr;
    Dx8Graphics* g = nullptr;
    bool started = false;
};

}  // namespace fonttest
