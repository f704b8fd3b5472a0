/*
 * Describes pixel formats and converts texels between their storage layouts and packed 32-bit
 * ARGB. LevelSize multiplies RowPitch by RowCount, which work in 4x4 blocks for DXT formats and in
 * single pixels for the rest. ToArgb reads both kinds and passes compressed blocks to
 * DecodeDxtBlock, while FromArgb writes uncompressed formats only. RowOpaqueRuns keeps the longest
 * opaque stretches of a row through KeepRun, so that RunsCover can later judge a rectangle without
 * reading texels. No state is kept, and callers must supply buffers that are large enough, since
 * sizes are not checked.
 */
#include "platform/d3d8/formats.h"

#include <cstring>

namespace d3d8 {

bool IsCompressed(Format f) {
    return f == Format::DXT1 || f == Format::DXT2 || f == Format::DXT3 || f == Format::DXT4 ||
           f == Format::DXT5;
}

// Narrower than BytesPerPixel: R8G8B8, the palette formats, D16 and the index formats have a size
// there but are refused here.
bool IsTextureFormat(Format f) {
    switch (f) {
        case Format::A8R8G8B8:
        case Format::X8R8G8B8:
        case Format::R5G6B5:
        case Format::X1R5G5B5:
        case Format::A1R5G5B5:
        case Format::A4R4G4B4:
        case Format::A8:
        case Format::L8:
        case Format::A8L8:
        case Format::DXT1:
        case Format::DXT2:
        case Format::DXT3:
        case Format::DXT4:
        case Format::DXT5:
            return true;
        default:
            return false;
    }
}

// DXT1 counts as having alpha because its blocks can contain a transparent palette entry.
bool FormatHasAlpha(Format f) {
    switch (f) {
        case Format::A8R8G8B8:
        case Format::A1R5G5B5:
        case Format::A4R4G4B4:
        case Format::A8:
        case Format::A8L8:
        case Format::DXT1:
        case Format::DXT2:
        case Format::DXT3:
        case Format::DXT4:
        case Format::DXT5:
            return true;
        default:
            return false;
    }
}

// Zero means no per-pixel size, which covers the DXT formats as well as unlisted ones. FromArgb
// uses it to refuse a format.
uint32_t BytesPerPixel(Format f) {
    switch (f) {
        case Format::A8R8G8B8:
        case Format::X8R8G8B8:
            return 4;
        case Format::R8G8B8:
            return 3;
        case Format::R5G6B5:
        case Format::X1R5G5B5:
        case Format::A1R5G5B5:
        case Format::A4R4G4B4:
        case Format::A8L8:
        case Format::A8P8:
        case Format::D16:
        case Format::Index16:
            return 2;
        case Format::A8:
        case Format::L8:
        case Format::P8:
            return 1;
        case Format::Index32:
            return 4;
        default:
            return 0;
    }
}

// Ask only about compressed formats; anything other than DXT1 gets 16.
static uint32_t BlockBytes(Format f) { return f == Format::DXT1 ? 8 : 16; }

// Partial blocks are rounded up: DXT1 at width 5 takes 2 blocks, so 16 bytes. Uncompressed rows
// are packed without padding, so R5G6B5 at width 5 takes 10 bytes.
uint32_t RowPitch(Format f, uint32_t width) {
    if (IsCompressed(f)) return ((width + 3) / 4) * BlockBytes(f);
    return width * BytesPerPixel(f);
}

uint32_t RowCount(Format f, uint32_t height) { return IsCompressed(f) ? (height + 3) / 4 : height; }

// A DXT5 level of 5x5 is 2 blocks wide and 2 block rows high, so 32 * 2 = 64 bytes. The product is
// 32-bit and wraps beyond that.
uint32_t LevelSize(Format f, uint32_t width, uint32_t height) {
    return RowPitch(f, width) * RowCount(f, height);
}

namespace {

// Reading byte by byte fixes little-endian order on any host and needs no alignment.
uint16_t Rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Rd32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Wr16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Wr32(uint8_t* p, uint32_t v) {
    Wr16(p, v);
    Wr16(p + 2, v >> 16);
}

// The value must fit in the given bits. The top bits are repeated at the bottom so that the
// maximum reaches 255: for 5 bits, 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132.
uint32_t Expand(uint32_t v, int bits) {  // n-bit channel to 8 bits, full range kept
    switch (bits) {
        case 1:
            return v ? 255 : 0;
        case 4:
            return v * 17;
        case 5:
            return (v << 3) | (v >> 2);
        case 6:
            return (v << 2) | (v >> 4);
        default:
            return v;
    }
}

// Nothing is masked, so an argument above 255 would spill into the next channel.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t From565(uint16_t c) {
    return Argb(255, Expand(c >> 11, 5), Expand((c >> 5) & 63, 6), Expand(c & 31, 5));
}

// Blends the three colour channels and leaves alpha at 255. The weights must add up to div;
// division rounds down, so 255 and 0 weighted 2:1 give 510 / 3 = 170.
uint32_t Mix(uint32_t c0, uint32_t c1, int w0, int w1, int div) {
    uint32_t out = 0xFF000000u;
    for (int s = 0; s < 24; s += 8) {
        uint32_t a = (c0 >> s) & 255, b = (c1 >> s) & 255;
        out |= ((a * w0 + b * w1) / div) << s;
    }
    return out;
}

}  // namespace

// Reads 8 bytes for DXT1 and 16 for the others, whose first half is alpha, and writes all 16
// texels row by row.
void DecodeDxtBlock(Format f, const uint8_t* block, uint32_t out[16]) {
    const uint8_t* colorBlock = f == Format::DXT1 ? block : block + 8;
    uint16_t c0 = Rd16(colorBlock), c1 = Rd16(colorBlock + 2);
    uint32_t pal[4];
    pal[0] = From565(c0);
    pal[1] = From565(c1);
    // The order of the two raw 16-bit colours selects the DXT1 mode: first one larger means four
    // opaque colours, otherwise three and a transparent entry. The other formats keep alpha
    // separately and use four colours whatever the order.
    if (f != Format::DXT1 || c0 > c1) {
        pal[2] = Mix(pal[0], pal[1], 2, 1, 3);
        pal[3] = Mix(pal[0], pal[1], 1, 2, 3);
    } else {
        pal[2] = Mix(pal[0], pal[1], 1, 1, 2);
        pal[3] = 0;  // transparent black
    }
    uint32_t bits = Rd32(colorBlock + 4);
    // Texel 0 sits in the lowest two bits. An index word of 4 gives texel 1 palette entry 1 and
    // the rest entry 0.
    for (int i = 0; i < 16; ++i) out[i] = pal[(bits >> (2 * i)) & 3];
    if (f == Format::DXT2 || f == Format::DXT3) {
        for (int i = 0; i < 16; ++i) {
            // Each byte holds two alphas, the even texel in the low half: 0xF0 makes texel 0
            // transparent and texel 1 opaque.
            uint32_t a = (block[i / 2] >> ((i & 1) * 4)) & 15;
            out[i] = (out[i] & 0x00FFFFFFu) | (Expand(a, 4) << 24);
        }
    } else if (f == Format::DXT4 || f == Format::DXT5) {
        uint32_t a0 = block[0], a1 = block[1];
        uint32_t ap[8];
        ap[0] = a0;
        ap[1] = a1;
        // A larger first endpoint gives six steps in between: 255 and 0 make entry 2 (6 * 255) / 7
        // = 218. Otherwise there are four steps, and the last two entries are fixed at 0 and 255.
        if (a0 > a1) {
            for (int k = 1; k <= 6; ++k) ap[1 + k] = ((7 - k) * a0 + k * a1) / 7;
        } else {
            for (int k = 1; k <= 4; ++k) ap[1 + k] = ((5 - k) * a0 + k * a1) / 5;
            ap[6] = 0;
            ap[7] = 255;
        }
        // The 3-bit indices cross byte borders, so all 48 bits are gathered into one integer
        // first.
        uint64_t abits = 0;
        for (int k = 0; k < 6; ++k) abits |= static_cast<uint64_t>(block[2 + k]) << (8 * k);
        for (int i = 0; i < 16; ++i) {
            uint32_t a = ap[(abits >> (3 * i)) & 7];
            out[i] = (out[i] & 0x00FFFFFFu) | (a << 24);
        }
    }
}

// The output is packed at width pixels per row. The pitch counts source bytes from one pixel row
// to the next, or from one block row to the next for DXT.
bool ToArgb(Format f, const uint8_t* src, uint32_t pitch, uint32_t width, uint32_t height,
            uint32_t* out) {
    if (IsCompressed(f)) {
        const uint32_t bb = BlockBytes(f);
        for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
            const uint8_t* row = src + static_cast<size_t>(by) * pitch;
            for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
                uint32_t px[16];
                DecodeDxtBlock(f, row + bx * bb, px);
                for (uint32_t y = 0; y < 4; ++y) {
                    for (uint32_t x = 0; x < 4; ++x) {
                        uint32_t ox = bx * 4 + x, oy = by * 4 + y;
                        // Blocks at the right and bottom edges may reach past the image. At width
                        // 5 the second block covers columns 4 to 7, and only column 4 is stored.
                        if (ox < width && oy < height)
                            out[static_cast<size_t>(oy) * width + ox] = px[y * 4 + x];
                    }
                }
            }
        }
        return true;
    }
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* p = src + static_cast<size_t>(y) * pitch;
        uint32_t* o = out + static_cast<size_t>(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t v;
            switch (f) {
                case Format::A8R8G8B8:
                    v = Rd32(p + 4 * x);
                    break;
                case Format::X8R8G8B8:
                    // The spare byte may hold anything, so alpha is forced to opaque.
                    v = Rd32(p + 4 * x) | 0xFF000000u;
                    break;
                case Format::R8G8B8:
                    v = Argb(255, p[3 * x + 2], p[3 * x + 1], p[3 * x]);
                    break;
                case Format::R5G6B5:
                    v = From565(Rd16(p + 2 * x));
                    break;
                case Format::X1R5G5B5:
                case Format::A1R5G5B5: {
                    uint16_t c = Rd16(p + 2 * x);
                    uint32_t a = f == Format::A1R5G5B5 ? Expand(c >> 15, 1) : 255;
                    v = Argb(a, Expand((c >> 10) & 31, 5), Expand((c >> 5) & 31, 5),
                             Expand(c & 31, 5));
                    break;
                }
                case Format::A4R4G4B4: {
                    uint16_t c = Rd16(p + 2 * x);
                    v = Argb(Expand(c >> 12, 4), Expand((c >> 8) & 15, 4), Expand((c >> 4) & 15, 4),
                             Expand(c & 15, 4));
                    break;
                }
                case Format::A8:
                    v = static_cast<uint32_t>(p[x]) << 24;
                    break;
                case Format::L8:
                    v = Argb(255, p[x], p[x], p[x]);
                    break;
                case Format::A8L8:
                    v = Argb(p[2 * x + 1], p[2 * x], p[2 * x], p[2 * x]);
                    break;
                default:
                    // Reached at the very first pixel, so the output is still untouched.
                    return false;
            }
            o[x] = v;
        }
    }
    return true;
}

// Narrow channels lose their low bits, but values that ToArgb expanded from 4, 5 or 6 bits come
// back exactly. P8 and D16 pass the size test and are refused in the switch.
bool FromArgb(Format f, const uint32_t* src, uint32_t width, uint32_t height, uint8_t* dst,
              uint32_t pitch) {
    if (IsCompressed(f) || BytesPerPixel(f) == 0) return false;
    for (uint32_t y = 0; y < height; ++y) {
        const uint32_t* s = src + static_cast<size_t>(y) * width;
        uint8_t* p = dst + static_cast<size_t>(y) * pitch;
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t c = s[x];
            uint32_t a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            switch (f) {
                case Format::A8R8G8B8:
                    Wr32(p + 4 * x, c);
                    break;
                case Format::X8R8G8B8:
                    Wr32(p + 4 * x, c | 0xFF000000u);
                    break;
                case Format::R8G8B8:
                    p[3 * x] = static_cast<uint8_t>(b);
                    p[3 * x + 1] = static_cast<uint8_t>(g);
                    p[3 * x + 2] = static_cast<uint8_t>(r);
                    break;
                case Format::R5G6B5:
                    Wr16(p + 2 * x, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
                    break;
                case Format::X1R5G5B5:
                    Wr16(p + 2 * x, 0x8000u | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
                    break;
                case Format::A1R5G5B5:
                    // One bit of alpha remains: 128 and above becomes opaque, 127 and below
                    // transparent.
                    Wr16(p + 2 * x, ((a >= 128 ? 1u : 0u) << 15) | ((r >> 3) << 10) |
                                        ((g >> 3) << 5) | (b >> 3));
                    break;
                case Format::A4R4G4B4:
                    Wr16(p + 2 * x,
                         ((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
                    break;
                case Format::A8:
                    p[x] = static_cast<uint8_t>(a);
                    break;
                case Format::L8:
                    // The weights add up to 256, so a grey keeps its value: 255 * 256 >> 8 is 255.
                    p[x] = static_cast<uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
                    break;
                case Format::A8L8:
                    p[2 * x] = static_cast<uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
                    p[2 * x + 1] = static_cast<uint8_t>(a);
                    break;
                default:
                    return false;
            }
        }
    }
    return true;
}

// True is a promise that no texel is translucent; false can also mean that the format was not
// examined, as with DXT.
bool TexelsOpaque(Format format, const uint8_t* rows, uint32_t pitch, uint32_t w, uint32_t h) {
    if (IsCompressed(format)) return false;
    if (!FormatHasAlpha(format)) return format != Format::A8;
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * pitch;
        switch (format) {
            case Format::A8R8G8B8: {
                // The AND stays at 255 only if each alpha in the row is 255, so one test per row
                // is enough.
                uint8_t all = 255;
                for (uint32_t x = 0; x < w; ++x) all &= row[x * 4 + 3];
                if (all != 255) return false;
                break;
            }
            case Format::A4R4G4B4:
            case Format::A1R5G5B5: {
                const uint16_t mask = format == Format::A4R4G4B4 ? 0xF000 : 0x8000;
                for (uint32_t x = 0; x < w; ++x) {
                    uint16_t t;
                    std::memcpy(&t, row + x * 2, 2);
                    if ((t & mask) != mask) return false;
                }
                break;
            }
            default:
                return false;  // not looked into: drawn as it is
        }
    }
    return true;
}

namespace {

// Keeps the longest runs, longest first, the first found first among equals.
void KeepRun(OpaqueRuns* r, uint32_t from, uint32_t to) {
    // The end is exclusive. Neighbouring transparent texels produce empty runs, which are dropped
    // here.
    const uint32_t length = to - from;
    if (length == 0) return;
    int at = OpaqueRuns::kRuns;
    while (at > 0 && uint32_t(r->to[at - 1] - r->from[at - 1]) < length) --at;
    if (at == OpaqueRuns::kRuns) return;
    // Shifting from the back copies each slot before it is overwritten; the shortest kept run
    // falls out.
    for (int k = OpaqueRuns::kRuns - 1; k > at; --k) {
        r->from[k] = r->from[k - 1];
        r->to[k] = r->to[k - 1];
    }
    r->from[at] = uint16_t(from);
    r->to[at] = uint16_t(to);
}

}  // namespace

OpaqueRuns RowOpaqueRuns(Format format, const uint8_t* row, uint32_t w) {
    OpaqueRuns r;
    // Run ends are stored in 16 bits, so wider rows are not examined. The untouched result stands
    // for no known opaque run.
    if (w > 0xFFFFu || IsCompressed(format) || format == Format::A8) return r;
    if (!FormatHasAlpha(format)) {
        r.to[0] = uint16_t(w);
        return r;
    }
    uint32_t start = 0;  // of the run being read
    switch (format) {
        case Format::A8R8G8B8:
            for (uint32_t x = 0; x < w; ++x) {
                // Eight texels at a time while they are all opaque.
                if ((x & 7) == 0 && x + 8 <= w) {
                    uint32_t all = 0xFFFFFFFFu;
                    for (uint32_t k = 0; k < 8; ++k) {
                        uint32_t texel;
                        std::memcpy(&texel, row + (x + k) * 4, 4);
                        all &= texel;
                    }
                    if (all >> 24 == 0xFFu) {
                        // With the loop's own increment this moves on 8 texels. The open run
                        // simply continues, since start is not changed. A group that fails is
                        // tested texel by texel below.
                        x += 7;
                        continue;
                    }
                }
                if (row[x * 4 + 3] != 0xFFu) {
                    // The run ends before this texel and the next may start after it: alphas 255,
                    // 255, 0, 255 give the runs 0 to 2 and 3 to 4.
                    KeepRun(&r, start, x);
                    start = x + 1;
                }
            }
            break;
        case Format::A4R4G4B4:
        case Format::A1R5G5B5: {
            const uint16_t mask = format == Format::A4R4G4B4 ? 0xF000 : 0x8000;
            for (uint32_t x = 0; x < w; ++x) {
                uint16_t t;
                std::memcpy(&t, row + x * 2, 2);
                if ((t & mask) != mask) {
                    KeepRun(&r, start, x);
                    start = x + 1;
                }
            }
            break;
        }
        default:
            return r;  // not looked into
    }
    // Closes the run that reaches the right edge; without this a fully opaque row would report
    // nothing.
    KeepRun(&r, start, w);
    return r;
}

// The rectangle includes x1 and y1, while run ends are exclusive: a run from 3 to 10 covers x 3 to
// 9. The array is indexed by y itself, so it needs y1 + 1 entries. A false answer proves no
// transparency, as shorter runs may have been dropped.
bool RunsCover(const OpaqueRuns* rows, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    if (x1 < x0 || y1 < y0) return false;
    for (uint32_t y = y0; y <= y1; ++y) {
        const OpaqueRuns& r = rows[y];
        bool in = false;
        // A single run has to span the whole width; two runs are never joined.
        for (int k = 0; k < OpaqueRuns::kRuns && !in; ++k) in = r.from[k] <= x0 && x1 < r.to[k];
        if (!in) return false;
    }
    return true;
}

}  // namespace d3d8
