// Text per frame: 10,000 characters laid out (line breaking at spaces, English rule) and drawn
// (quads built, one draw call per text) in a bitmap font and in a system font, on the fake
// device so the figure is the engine's own work. Reported as glyphs per millisecond.
#include "core/log.h"
#include "fake_device.h"
#include "platform/d3d8/fake.h"
#include "platform/gdi/gdi.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "render/text/bitmap_font.h"
#include "render/text/dx8_font.h"
#include "render/text/line_rules.h"
#include "support/test_files.h"

#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Fixture {
    benchutil::FakeDevice device;
    d3d8::FakeDirect3D* fake = device.fake;
    Dx8Graphics* g = device.g;
    vt_test::TempFolder temp{"bench_text"};
    std::string dir = temp.Path();
    std::vector<std::wstring> texts;

    Fixture() {
        for (int l = 0; l < Log::kLevelCount; ++l)
            Log::GetInstance().SetOutputMask(l, Log::OUT_DEBUGGER);
        lang::Rules::GetInstance().SetLanguage("english");

        // A bitmap font of 95 glyphs, 9 x 16 pixels each, over a 256 x 128 image.
        std::vector<uint8_t> rgba(256 * 128 * 4, 0xFF);
        stbi_write_png((dir + "/font.png").c_str(), 256, 128, 4, rgba.data(), 256 * 4);
        std::ofstream lua(dir + "/font.lua");
        lua << "Img = \"" << dir << "/font.png\"\nFont = {\n";
        for (int c = 32; c < 127; ++c) {
            const int i = c - 32;
            lua << "{ GlyphID = " << c << ", x = " << (i % 25) * 10 << ", y = " << (i / 25) * 17
                << ", w = 9, h = 16, Offset = 1 },\n";
        }
        lua << "}\n";
        lua.close();

        // Ten texts of 1,000 characters: words of 2 to 9 letters.
        const std::wstring words[] = {L"the",   L"quick",       L"brown", L"fox",
                                      L"jumps", L"over",        L"lazy",  L"dogs",
                                      L"while", L"shopkeepers", L"count", L"coins"};
        unsigned seed = 7;
        for (int t = 0; t < 10; ++t) {
            std::wstring s;
            while (s.size() < 1000) {
                seed = seed * 1103515245u + 12345u;
                s += words[(seed >> 16) % 12];
                s += L' ';
            }
            s.resize(1000);
            texts.push_back(s);
        }
    }
};

Fixture& Get() {
    static Fixture fixture;
    return fixture;
}

void DrawFrame(benchmark::State& state, Font& font) {
    Fixture& f = Get();
    int64_t glyphs = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (size_t t = 0; t < f.texts.size(); ++t)
            font.DrawText(f.texts[t], math::Vec2(0.02f, 0.02f + 0.09f * float(t)),
                          math::Vec2(0.96f, 0.09f), 0, 0xFFFFFFFF);
        glyphs += 10000;
        f.fake->ClearCalls();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["glyphs_per_ms"] = ms > 0.0 ? double(glyphs) / ms : 0.0;
}

void BM_BitmapFontFrame(benchmark::State& state) {
    Fixture& f = Get();
    BitmapFont font("Bench");
    font.Load(f.dir + "/font.lua");
    DrawFrame(state, font);
}
BENCHMARK(BM_BitmapFontFrame)->Unit(benchmark::kMillisecond);

void BM_SystemFontFrame(benchmark::State& state) {
    Get();
    gdi::ForceFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    DX8Font font("Bench");
    font.Create("DejaVu Sans", 0, 16, 400, 0, false);
    DrawFrame(state, font);
}
BENCHMARK(BM_SystemFontFrame)->Unit(benchmark::kMillisecond);

}  // namespace
