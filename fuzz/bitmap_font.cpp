// Bitmap font glyph tables (a Lua data file over the demo font image): loading, then measuring
// and drawing text with every glyph. An input starting with 0xFF is read as numbers instead:
// groups of eleven 32-bit values become one table entry each, so extreme numbers are tried
// far more often than text mutations would write them.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/scripthelper.h"
#include "fuzz_support.h"
#include "render/graphics.h"
#include "render/image.h"
#include "render/text/bitmap_font.h"

namespace {

const char* const kKeys[] = {"GlyphID",   "x",  "y",  "w",  "h", "Offset",
                             "PreOffset", "u1", "v1", "u2", "v2"};

std::string TableFromNumbers(const uint8_t* data, size_t size, std::wstring* text) {
    std::string lua = "Offset = ";
    auto number = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, data + at, 4);
        return v;
    };
    lua += size >= 4 ? std::to_string(number(0)) : "0";
    lua += "\nImg = 'fonts/small.png'\nFont = {\n";
    for (size_t at = 4; at + 44 <= size; at += 44) {
        lua += "{ ";
        for (size_t k = 0; k < 11; ++k)
            lua += std::string(kKeys[k]) + " = " + std::to_string(number(at + 4 * k)) + ", ";
        lua += "},\n";
        text->push_back(wchar_t(uint16_t(number(at))));
    }
    return lua + "}\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::Renderer& renderer = fuzz::Renderer::Get();
    // Holding the image keeps its texture loaded between runs.
    static Image* image = Graphics::GetInstance()->LoadImage("fonts/small.png");
    (void)image;
    static const bool budget = [] {
        script::SetDataFileBudget({200'000, 0.5});
        return true;
    }();
    (void)budget;
    static const std::string path = fuzz::ScratchPath("font.lua");

    std::wstring text = L"Ag \u00e9\t\u00a3x\u00b7y\u00a3\nW_|";
    const std::string lua = size > 0 && data[0] == 0xFF
                                ? TableFromNumbers(data + 1, size - 1, &text)
                                : std::string(reinterpret_cast<const char*>(data), size);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(lua.data(), 1, lua.size(), f);
    std::fclose(f);

    BitmapFont font("Fuzz");
    if (font.Load(path)) {
        for (uint32_t flags : {0u, 0x04u, 0x08u | 0x10u, 0x20u}) {
            for (const math::Vec2& box : {math::Vec2(1.0f, 1.0f), math::Vec2(0.05f, 0.5f)}) {
                math::Vec2 pos, extent;
                font.MeasureText(text, box, pos, extent, flags);
                if (!std::isfinite(extent.x) || !std::isfinite(extent.y)) __builtin_trap();
                font.DrawText(text, math::Vec2(0.1f, 0.1f), box, flags, 0xFFFFFFFFu);
            }
        }
        int after = 0, before = 0;
        for (wchar_t c : text) font.GetGlyphOffsets(c, after, before);
    }
    std::remove(path.c_str());
    renderer.Clear();
    return 0;
}
