// A small TrueType font made in memory for the tests: the family "Veltrassa Boxes" with two
// glyphs, 'A' a filled square and 'B' a tall bar, and nothing else (every other character falls
// to another face). 1000 units to the em, ascent 800, descent 200.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fonttest {

constexpr const char* kBoxFamily = "Veltrassa Boxes";

namespace boxfont {

using Bytes = std::vector<uint8_t>;

inline void U16(Bytes& b, unsigned v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
inline void U32(Bytes& b, uint32_t v) {
    U16(b, v >> 16);
    U16(b, v & 0xFFFF);
}
inline void I16(Bytes& b, int v) { U16(b, unsigned(uint16_t(int16_t(v)))); }

// One closed rectangle, clockwise, all points on the curve.
inline Bytes RectGlyph(int x0, int y0, int x1, int y1) {
    Bytes g;
    I16(g, 1);  // one contour
    I16(g, x0);
    I16(g, y0);
    I16(g, x1);
    I16(g, y1);
    U16(g, 3);                                      // last point of the contour
    U16(g, 0);                                      // no instructions
    for (int i = 0; i < 4; ++i) g.push_back(0x01);  // on curve, 16-bit deltas
    const int xs[] = {x0, x0, x1, x1}, ys[] = {y0, y1, y1, y0};
    int px = 0, py = 0;
    for (int x : xs) I16(g, x - px), px = x;
    for (int y : ys) I16(g, y - py), py = y;
    if (g.size() % 2) g.push_back(0);
    return g;
}

inline Bytes NameTable(const std::string& family) {
    const std::pair<unsigned, std::string> names[] = {
        {1, family}, {2, "Regular"}, {4, family + " Regular"}};
    Bytes strings, t;
    U16(t, 0);
    U16(t, 3);
    U16(t, 6 + 12 * 3);
    for (const auto& n : names) {
        U16(t, 3);      // Windows
        U16(t, 1);      // Unicode BMP
        U16(t, 0x409);  // English
        U16(t, n.first);
        U16(t, unsigned(n.second.size() * 2));
        U16(t, unsigned(strings.size()));
        for (char c : n.second) U16(strings, unsigned(uint8_t(c)));
    }
    t.insert(t.end(), strings.begin(), strings.end());
    return t;
}

}  // namespace boxfont

inline std::vector<uint8_t> BoxFontBytes() {
    using namespace boxfont;
    const Bytes glyphs[] = {Bytes(), RectGlyph(100, 0, 600, 700), RectGlyph(250, 0, 450, 750)};
    Bytes glyf, loca;
    for (const Bytes& g : glyphs) {
        U16(loca, unsigned(glyf.size() / 2));
        glyf.insert(glyf.end(), g.begin(), g.end());
    }
    U16(loca, unsigned(glyf.size() / 2));

    Bytes head;
    U32(head, 0x00010000);
    U32(head, 0x00010000);
    U32(head, 0);  // checksum adjustment
    U32(head, 0x5F0F3CF5);
    U16(head, 0x000B);
    U16(head, 1000);                                 // units per em
    for (int i = 0; i < 16; ++i) head.push_back(0);  // created, modified
    I16(head, 0);
    I16(head, 0);
    I16(head, 600);
    I16(head, 750);
    U16(head, 0);  // style
    U16(head, 8);  // smallest readable size
    I16(head, 2);
    I16(head, 0);  // short offsets in loca
    I16(head, 0);

    Bytes hhea;
    U32(hhea, 0x00010000);
    I16(hhea, 800);
    I16(hhea, -200);
    I16(hhea, 0);
    U16(hhea, 700);
    I16(hhea, 0);
    I16(hhea, 100);
    I16(hhea, 600);
    I16(hhea, 1);
    I16(hhea, 0);
    I16(hhea, 0);
    for (int i = 0; i < 4; ++i) I16(hhea, 0);
    I16(hhea, 0);
    U16(hhea, 3);  // horizontal metrics

    Bytes hmtx;
    const int advances[][2] = {{500, 0}, {700, 100}, {700, 250}};
    for (const auto& m : advances) {
        U16(hmtx, unsigned(m[0]));
        I16(hmtx, m[1]);
    }

    Bytes maxp;
    U32(maxp, 0x00010000);
    U16(maxp, 3);  // glyphs
    U16(maxp, 4);  // points
    U16(maxp, 1);  // contours
    for (int i = 0; i < 2; ++i) U16(maxp, 0);
    U16(maxp, 2);  // zones
    for (int i = 0; i < 8; ++i) U16(maxp, 0);

    // 'A' and 'B' map to glyphs 1 and 2; one segment, then the closing one.
    Bytes cmap;
    U16(cmap, 0);
    U16(cmap, 1);
    U16(cmap, 3);
    U16(cmap, 1);
    U32(cmap, 12);
    U16(cmap, 4);
    U16(cmap, 32);  // length of the subtable
    U16(cmap, 0);
    U16(cmap, 4);  // two segments
    U16(cmap, 4);
    U16(cmap, 1);
    U16(cmap, 0);
    U16(cmap, 'B');
    U16(cmap, 0xFFFF);
    U16(cmap, 0);
    U16(cmap, 'A');
    U16(cmap, 0xFFFF);
    U16(cmap, unsigned(uint16_t(1 - 'A')));
    U16(cmap, 1);
    U16(cmap, 0);
    U16(cmap, 0);

    Bytes post;
    U32(post, 0x00030000);
    for (int i = 0; i < 7; ++i) U32(post, 0);

    const std::pair<const char*, Bytes> tables[] = {
        {"cmap", cmap}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},
        {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}, {"name", NameTable(kBoxFamily)},
        {"post", post}};
    const unsigned count = sizeof tables / sizeof tables[0];
    Bytes font;
    U32(font, 0x00010000);
    U16(font, count);
    U16(font, 128);  // search range for 9 tables
    U16(font, 3);
    U16(font, count * 16 - 128);
    uint32_t offset = 12 + 16 * count;
    Bytes body;
    for (const auto& t : tables) {
        Bytes data = t.second;
        while (data.size() % 4) data.push_back(0);
        uint32_t sum = 0;
        for (size_t i = 0; i < data.size(); i += 4)
            sum += uint32_t(data[i]) << 24 | uint32_t(data[i + 1]) << 16 |
                   uint32_t(data[i + 2]) << 8 | data[i + 3];
        font.insert(font.end(), t.first, t.first + 4);
        U32(font, sum);
        U32(font, offset + uint32_t(body.size()));
        U32(font, uint32_t(t.second.size()));
        body.insert(body.end(), data.begin(), data.end());
    }
    font.insert(font.end(), body.begin(), body.end());
    return font;
}

}  // namespace fonttest
