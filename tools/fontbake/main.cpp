// fontbake: renders a bitmap font from an installed (or given) TrueType font.
//
// Writes the glyph image (PNG, white glyphs whose alpha is the coverage) and the glyph table the
// bitmap-font loader reads: a Lua file with the globals Offset, Img and Font.
//
//   fontbake --out data/fonts/small [--face "DejaVu Sans" | --font file.ttf] [--size 20]
//            [--weight 400] [--chars 32-126,160-255] [--img fonts/small.png] [--offset 0]
//            [--width 256] [--padding 1]
#include "platform/gdi/gdi.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tool_args.h"

namespace {

// ParseArgs fills this once and main then only reads it. Two fields start empty with a meaning:
// out must be given, and an empty img is replaced by a path made from out's file name.
struct Options {
    std::string out;
    std::string face = "DejaVu Sans";
    std::string font_file;
    std::string img;
    std::string chars = "32-126,160-255";
    int size = 20;
    int weight = 400;
    int offset = 0;
    int width = 256;
    int padding = 1;
};

// One character's cell in the image. The widths and shifts come from the font's ABC widths; x and
// y stay 0 until the packing loop in main places the cell.
struct BakedGlyph {
    char32_t code = 0;
    int x = 0, y = 0, w = 0, h = 0;
    // Zero or negative: the cell is at least as wide as the font's advance, and w plus this value
    // gives that advance back.
    int advance_after = 0;
    // Zero, or negative when the ink begins left of the pen; the exact opposite of ink_shift.
    int pre_offset = 0;
    int ink_shift = 0;  // pen position inside the rectangle
};

const char kUsage[] =
    "usage: fontbake --out <path without extension> [--face <family> | --font <file.ttf>]\n"
    "                [--size <pixels>] [--weight <100..900>] [--chars <a-b,c,...>]\n"
    "                [--img <image path written into the table>] [--offset <line offset>]\n"
    "                [--width <image width>] [--padding <pixels between glyphs>]\n";

// Base 0 lets strtol take hexadecimal and octal too: "0x20" gives 32 and "010" gives 8. On failure
// *out keeps its old value.
bool ParseInt(const char* text, int low, int high, int* out) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    // An empty text leaves end at text, "12x" leaves it at the x, and a number too big for long
    // sets errno. The range test runs on the long, so the cast below cannot lose bits.
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    *out = int(value);
    return true;
}

// Options and values are read in pairs, so a value may itself begin with a dash, as in --offset
// -3. An option given twice keeps its last value.
bool ParseArgs(int argc, char** argv, Options* opt) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        static const char* const kKnown[] = {"--out",   "--face",   "--font",   "--img",
                                             "--chars", "--size",   "--weight", "--offset",
                                             "--width", "--padding"};
        // Names are checked before the value is looked for, so a misspelt last option is reported
        // as unknown. The check also lets the final else below stand for --padding: a new option
        // needs both an entry here and a branch there.
        if (std::find(std::begin(kKnown), std::end(kKnown), arg) == std::end(kKnown)) {
            tool::UnknownOption("fontbake", arg, "");
            return false;
        }
        if (i + 1 >= argc) {
            std::cerr << "fontbake: " << arg << " needs a value\n";
            return false;
        }
        const char* value = argv[++i];
        bool ok = true;
        if (arg == "--out")
            opt->out = value;
        else if (arg == "--face")
            opt->face = value;
        else if (arg == "--font")
            opt->font_file = value;
        else if (arg == "--img")
            opt->img = value;
        else if (arg == "--chars")
            opt->chars = value;
        else if (arg == "--size")
            ok = ParseInt(value, 1, 256, &opt->size);
        else if (arg == "--weight")
            ok = ParseInt(value, 1, 1000, &opt->weight);
        else if (arg == "--offset")
            ok = ParseInt(value, -100, 100, &opt->offset);
        else if (arg == "--width")
            ok = ParseInt(value, 16, 4096, &opt->width);
        else
            ok = ParseInt(value, 0, 16, &opt->padding);
        if (!ok) {
            std::cerr << "fontbake: bad value for " << arg << ": " << value << "\n";
            return false;
        }
    }
    if (opt->out.empty()) {
        std::cerr << "fontbake: --out is required\n";
        return false;
    }
    // This path goes into the table and does not decide where the PNG is written. With --out
    // data/fonts/small it becomes fonts/small.png.
    if (opt->img.empty())
        opt->img = "fonts/" + std::filesystem::path(opt->out).filename().string() + ".png";
    return true;
}

// "32-126,160-255,8364" -> the code points, ascending, each once. Only the Basic Multilingual
// Plane: the table holds UTF-16 units.
bool ParseChars(const std::string& list, std::vector<char32_t>* out) {
    size_t pos = 0;
    // The test is <= so that an empty list or a trailing comma still yields one empty part, which
    // ParseInt then refuses.
    while (pos <= list.size()) {
        size_t comma = list.find(',', pos);
        if (comma == std::string::npos) comma = list.size();
        const std::string part = list.substr(pos, comma - pos);
        // The search starts at the second character, so the minus of "-5" stays with the number,
        // which then fails the lower bound of 1.
        const size_t dash = part.find('-', 1);
        int first = 0, last = 0;
        if (!ParseInt(part.substr(0, dash).c_str(), 1, 0xFFFF, &first)) return false;
        last = first;
        // The first number is the lower bound of the second, so "60-50" is refused while "65-65"
        // gives one character.
        if (dash != std::string::npos &&
            !ParseInt(part.substr(dash + 1).c_str(), first, 0xFFFF, &last))
            return false;
        // Surrogates are no characters of their own and are skipped without an error: 55295-57344
        // yields just its two ends.
        for (int c = first; c <= last; ++c)
            if (c < 0xD800 || c > 0xDFFF) out->push_back(char32_t(c));
        pos = comma + 1;
    }
    // unique drops only neighbouring duplicates, so overlapping ranges need the sort first.
    std::sort(out->begin(), out->end());
    out->erase(std::unique(out->begin(), out->end()), out->end());
    return !out->empty();
}

// The smallest power of two not below v: 200 gives 256, 256 stays 256, and 1 or less gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

std::string LuaGlyphKey(char32_t code) {
    // The loader takes the first byte of Glyph, so only ASCII goes there; the rest by number.
    if (code >= 0x20 && code < 0x7F) {
        std::string text(1, char(code));
        // A quote or a backslash would end or change the Lua string, so each gets a backslash
        // before it.
        if (code == '"' || code == '\\') text = "\\" + text;
        return "Glyph = \"" + text + "\"";
    }
    return "GlyphID = " + std::to_string(uint32_t(code));
}

// The text goes to a temporary file that is renamed over the target, so a failed write leaves an
// earlier table as it was. The inner block closes the stream before the rename.
bool WriteText(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

// Returns 2 for a bad command line and 1 when the font or a file fails. The steps run from
// measuring through packing and drawing to the PNG and last the table, since the table needs the
// packed positions.
int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    Options opt;
    if (argc < 2 || !ParseArgs(argc, argv, &opt)) {
        std::cerr << kUsage;
        return 2;
    }
    std::vector<char32_t> chars;
    if (!ParseChars(opt.chars, &chars)) {
        std::cerr << "fontbake: bad character list: " << opt.chars << "\n";
        return 2;
    }

    gdi::SetLogHandler(
        [](gdi::LogLevel, const std::string& text) { std::cerr << "fontbake: " << text << "\n"; });
    gdi::FontRequest request;
    request.face = opt.face;
    if (!opt.font_file.empty()) {
        if (gdi::AddFontFile(opt.font_file) <= 0) return 1;
        // With --font the family registered first is asked for, whatever --face says.
        request.face = gdi::RegisteredFamilies().front();
    }
    request.height = opt.size;
    request.weight = opt.weight;
    auto font = gdi::CreateFont(request);
    if (!font) {
        std::cerr << "fontbake: no font for " << request.face << "\n";
        return 1;
    }

    // Each glyph's rectangle spans the whole cell height and, across, both its ink and its
    // advance, so that drawing the rectangles side by side reproduces the font's spacing.
    const int cell_h = font->metrics().height;
    std::vector<BakedGlyph> glyphs;
    for (char32_t code : chars) {
        // Characters the font lacks are left out, except the space, which gets its cell even when
        // HasChar denies it.
        if (code != ' ' && !font->HasChar(code)) continue;
        const gdi::AbcWidths abc = font->CharAbc(code);
        const int advance = abc.a + abc.b + abc.c;
        // The left side bearing a may be negative. With a = -2, b = 10, c = 1 the advance is 9,
        // left is -2 and right is 9, so w = 11, ink_shift = 2 and advance_after = -2. With b = 0
        // there is no ink and the advance alone counts.
        const int left = std::min(0, abc.b > 0 ? abc.a : 0);
        const int right = std::max(advance, abc.b > 0 ? abc.a + abc.b : 0);
        BakedGlyph g;
        g.code = code;
        // A character with neither ink nor advance still gets one column; its advance_after of -1
        // takes that column back.
        g.w = std::max(1, right - left);
        g.h = cell_h;
        g.ink_shift = -left;
        g.pre_offset = left;
        g.advance_after = advance - g.w;
        glyphs.push_back(g);
    }
    if (glyphs.empty()) {
        std::cerr << "fontbake: the font has none of the characters asked for\n";
        return 1;
    }

    // Shelf packing in code order.
    int width = opt.width;
    // Widens the image until the widest cell fits on a row with padding at both sides: a cell of
    // 300 with padding 1 needs 302 and gives 512. A requested width that suffices is kept as it
    // is, power of two or not.
    for (const BakedGlyph& g : glyphs) width = std::max(width, NextPow2(g.w + 2 * opt.padding));
    int x = opt.padding, y = opt.padding;
    for (BakedGlyph& g : glyphs) {
        // The padding right of the cell counts too: at x = 240 with padding 1 and width 256, a
        // cell of 15 just fits and one of 16 starts a new row.
        if (x + g.w + opt.padding > width) {
            x = opt.padding;
            y += cell_h + opt.padding;
        }
        g.x = x;
        g.y = y;
        x += g.w + opt.padding;
    }
    // y is the top of the last row here. With cells 20 high and padding 1, three rows start at 1,
    // 22 and 43, and 43 + 20 + 1 gives exactly 64.
    const int height = NextPow2(y + cell_h + opt.padding);
    gdi::Bitmap32 atlas(width, height, true);
    if (atlas.empty()) {
        std::cerr << "fontbake: image too large (" << width << " x " << height << ")\n";
        return 1;
    }
    for (const BakedGlyph& g : glyphs) {
        // Through a scratch bitmap of the glyph's own size, so that no ink leaves its rectangle.
        gdi::Bitmap32 scratch(g.w, g.h, true);
        // The pen starts ink_shift pixels in, so ink that reaches left of it lands in column 0
        // instead of being cut.
        font->DrawText(scratch, g.ink_shift, 0, std::u16string(1, char16_t(g.code)));
        for (int r = 0; r < g.h; ++r)
            std::copy(scratch.row(r), scratch.row(r) + g.w, atlas.row(g.y + r) + g.x);
    }

    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int py = 0; py < height; ++py) {
        const uint32_t* row = atlas.row(py);
        for (int px = 0; px < width; ++px) {
            uint8_t* out = &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
            // White also where nothing is drawn, so that filtering at a glyph's edge blends in no
            // dark colour. The coverage is read from the pixel's low byte.
            out[0] = out[1] = out[2] = 0xFF;
            out[3] = uint8_t(row[px] & 0xFF);
        }
    }

    if (!tool::MakeParentFolder("fontbake", opt.out)) return 1;
    const std::string png_path = opt.out + ".png";
    const std::string png_tmp = png_path + ".tmp";
    if (!stbi_write_png(png_tmp.c_str(), width, height, 4, rgba.data(), width * 4)) {
        std::cerr << "fontbake: cannot write " << png_path << "\n";
        return 1;
    }
    std::error_code ec;
    std::filesystem::rename(png_tmp, png_path, ec);
    if (ec) {
        std::cerr << "fontbake: cannot write " << png_path << ": " << ec.message() << "\n";
        return 1;
    }

    std::string lua;
    lua += "-- Bitmap font baked from " + font->family() + " at " + std::to_string(opt.size) +
           " pixels.\n";
    lua += "Offset = " + std::to_string(opt.offset) + "\n";
    std::string img;
    for (char c : opt.img)
        img += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    lua += "Img = \"" + img + "\"\n";
    lua += "Font = {\n";
    for (const BakedGlyph& g : glyphs) {
        char line[256];
        // The corners u1 to v2 are pixels, not fractions, with the right and bottom ones
        // exclusive: x = 1 and w = 9 give u2 = 10. Ten numbers of at most 11 characters and the
        // fixed text stay under 256.
        std::snprintf(line, sizeof line,
                      " x = %d, y = %d, w = %d, h = %d, Offset = %d, PreOffset = %d, u1 = %d, v1 = "
                      "%d, u2 = %d, "
                      "v2 = %d },\n",
                      g.x, g.y, g.w, g.h, g.advance_after, g.pre_offset, g.x, g.y, g.x + g.w,
                      g.y + g.h);
        lua += "\t{ " + LuaGlyphKey(g.code) + "," + line;
    }
    lua += "}\n";
    const std::string lua_path = opt.out + ".lua";
    // The table is replaced after the PNG is in place, so a failed image never leaves a new table
    // beside an old picture.
    if (!WriteText(lua_path, lua)) {
        std::cerr << "fontbake: cannot write " << lua_path << "\n";
        return 1;
    }
    std::cout << "fontbake: " << glyphs.size() << " glyphs of " << font->family() << " -> "
              << png_path << " (" << width << " x " << height << "), " << lua_path << "\n";
    return 0;
}
