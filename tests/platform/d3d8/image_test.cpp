// Image decoding: DDS blocks with known colours, the other file kinds, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "platform/d3d8/d3dx8.h"
#include "platform/d3d8/fake.h"
#include "platform/d3d8/formats.h"
#include "platform/d3d8/image_file.h"
#include "platform/d3d8/image_readers.h"
#include "support/hostile_images.h"
#include "test_util.h"

using namespace d3d8;

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    if (at + 4 <= b.size()) std::memcpy(b.data() + at, bytes, 4);
}

struct DdsSpec {
    uint32_t width = 4, height = 4;
    uint32_t fourcc = 0;  // non-zero: compressed
    uint32_t pfFlags = 0x40;
    uint32_t bits = 32, r = 0xFF0000, g = 0xFF00, b = 0xFF, a = 0xFF000000u;
    uint32_t caps2 = 0;
};

std::vector<uint8_t> MakeDds(const DdsSpec& s, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> f(128 + payload.size(), 0);
    std::memcpy(f.data(), "DDS ", 4);
    Put32(f, 4, 124);
    Put32(f, 8, 0x1007);
    Put32(f, 12, s.height);
    Put32(f, 16, s.width);
    Put32(f, 76, 32);
    if (s.fourcc) {
        Put32(f, 80, 0x4);
        Put32(f, 84, s.fourcc);
    } else {
        Put32(f, 80, s.pfFlags | (s.a ? 0x1 : 0));
        Put32(f, 88, s.bits);
        Put32(f, 92, s.r);
        Put32(f, 96, s.g);
        Put32(f, 100, s.b);
        Put32(f, 104, s.a);
    }
    Put32(f, 108, 0x1000);
    Put32(f, 112, s.caps2);
    if (!payload.empty()) std::memcpy(f.data() + 128, payload.data(), payload.size());
    return f;
}

uint32_t FourCC(const char* s) {
    return static_cast<uint32_t>(s[0]) | (static_cast<uint32_t>(s[1]) << 8) |
           (static_cast<uint32_t>(s[2]) << 16) | (static_cast<uint32_t>(s[3]) << 24);
}

// A DXT colour block: two 565 colours and 16 two-bit indices (pixel i uses bits 2i).
std::vector<uint8_t> ColorBlock(uint16_t c0, uint16_t c1, uint32_t indices) {
    return {static_cast<uint8_t>(c0),
            static_cast<uint8_t>(c0 >> 8),
            static_cast<uint8_t>(c1),
            static_cast<uint8_t>(c1 >> 8),
            static_cast<uint8_t>(indices),
            static_cast<uint8_t>(indices >> 8),
            static_cast<uint8_t>(indices >> 16),
            static_cast<uint8_t>(indices >> 24)};
}

// Indices 0,1,2,3 repeated along each row.
constexpr uint32_t kRowPattern = 0xE4E4E4E4u;

std::vector<uint32_t> Decode(const std::vector<uint8_t>& file, Format* format = nullptr) {
    DecodedImage img;
    EXPECT_EQ(DecodeImage(file.data(), file.size(), &img), kOk);
    if (format) *format = img.pixelFormat;
    std::vector<uint32_t> px(static_cast<size_t>(img.info.width) * img.info.height);
    EXPECT_TRUE(ToArgb(img.pixelFormat, img.pixels.data(), img.pitch, img.info.width,
                       img.info.height, px.data()));
    return px;
}

TEST(Dds, Dxt1FourColourBlock) {
    DdsSpec s;
    s.fourcc = FourCC("DXT1");
    auto file = MakeDds(s, ColorBlock(0xF800, 0x001F, kRowPattern));  // red > blue: 4 colours
    Format f;
    auto px = Decode(file, &f);
    EXPECT_EQ(f, Format::DXT1);
    ImageInfo info;
    ASSERT_EQ(GetImageInfoFromFileInMemory(file.data(), file.size(), &info), kOk);
    EXPECT_EQ(info.format, Format::DXT1);
    EXPECT_EQ(info.fileFormat, ImageFileFormat::Dds);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(px[row * 4 + 0], 0xFFFF0000u);
        EXPECT_EQ(px[row * 4 + 1], 0xFF0000FFu);
        EXPECT_EQ(px[row * 4 + 2], 0xFFAA0055u);  // 2/3 red + 1/3 blue
        EXPECT_EQ(px[row * 4 + 3], 0xFF5500AAu);
    }
}

TEST(Dds, Dxt1ThreeColourBlockHasTransparentBlack) {
    DdsSpec s;
    s.fourcc = FourCC("DXT1");
    auto px = Decode(MakeDds(s, ColorBlock(0x001F, 0xF800, kRowPattern)));  // c0 <= c1
    EXPECT_EQ(px[0], 0xFF0000FFu);
    EXPECT_EQ(px[1], 0xFFFF0000u);
    EXPECT_EQ(px[2], 0xFF7F007Fu);  // midpoint
    EXPECT_EQ(px[3], 0x00000000u);
}

TEST(Dds, Dxt3ExplicitAlpha) {
    DdsSpec s;
    s.fourcc = FourCC("DXT3");
    std::vector<uint8_t> block = {0x80, 0xF0, 0, 0, 0, 0, 0, 0};  // pixels 0..3: 0, 8, 0, F
    auto color = ColorBlock(0x07E0, 0x07E0, 0);                   // all green
    block.insert(block.end(), color.begin(), color.end());
    auto px = Decode(MakeDds(s, block));
    EXPECT_EQ(px[0], 0x0000FF00u);
    EXPECT_EQ(px[1], 0x8800FF00u);
    EXPECT_EQ(px[2], 0x0000FF00u);
    EXPECT_EQ(px[3], 0xFF00FF00u);
}

TEST(Dds, Dxt5InterpolatedAlphaInBothModes) {
    DdsSpec s;
    s.width = 8;
    s.fourcc = FourCC("DXT5");
    // Block 1: a0 255 > a1 0 (eight values); pixel 0 code 2, pixel 1 code 1, pixel 2 code 7.
    // Block 2: a0 0 <= a1 100 (six values + 0 + 255); pixel 0 code 6, pixel 1 code 7, pixel 2
    // code 2.
    auto alphaBlock = [](uint8_t a0, uint8_t a1, uint64_t codes) {
        std::vector<uint8_t> b = {a0, a1};
        for (int i = 0; i < 6; ++i) b.push_back(static_cast<uint8_t>(codes >> (8 * i)));
        return b;
    };
    auto white = ColorBlock(0xFFFF, 0xFFFF, 0);
    std::vector<uint8_t> data = alphaBlock(255, 0, 2 | (1 << 3) | (7 << 6));
    data.insert(data.end(), white.begin(), white.end());
    auto second = alphaBlock(0, 100, 6 | (7 << 3) | (2 << 6));
    data.insert(data.end(), second.begin(), second.end());
    data.insert(data.end(), white.begin(), white.end());
    auto px = Decode(MakeDds(s, data));
    EXPECT_EQ(px[0] >> 24, (6u * 255) / 7);
    EXPECT_EQ(px[1] >> 24, 0u);
    EXPECT_EQ(px[2] >> 24, 255u / 7);
    EXPECT_EQ(px[4] >> 24, 0u);
    EXPECT_EQ(px[5] >> 24, 255u);
    EXPECT_EQ(px[6] >> 24, (4u * 0 + 1 * 100) / 5);
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Dds, SizesThatAreNotMultiplesOfFour) {
    DdsSpec s;
    s.width = 5;
    s.height = 3;
    s.fourcc = FourCC("DXT1");
    auto a = ColorBlock(0xF800, 0xF800, 0), b = ColorBlock(0x001F, 0x001F, 0);
    a.insert(a.end(), b.begin(), b.end());
    auto px = Decode(MakeDds(s, a));
    ASSERT_EQ(px.size(), 15u);
    EXPECT_EQ(px[3], 0xFFFF0000u);
    EXPECT_EQ(px[4], 0xFF0000FFu);
    EXPECT_EQ(px[14], 0xFF0000FFu);
}

struct MaskCase {
    const char* name;
    uint32_t flags, bits, r, g, b, a;
    std::vector<uint8_t> pixel;
    Format keptAs;
    uint32_t argb;
};

TEST(Dds, UncompressedLayouts) {
    const MaskCase cases[] = {
        {"A8R8G8B8",
         0x40,
         32,
         0xFF0000,
         0xFF00,
         0xFF,
         0xFF000000u,
         {0x30, 0x20, 0x10, 0x80},
         Format::A8R8G8B8,
         0x80102030},
        {"X8R8G8B8",
         0x40,
         32,
         0xFF0000,
         0xFF00,
         0xFF,
         0,
         {0x30, 0x20, 0x10, 0x00},
         Format::X8R8G8B8,
         0xFF102030},
        {"R8G8B8",
         0x40,
         24,
         0xFF0000,
         0xFF00,
         0xFF,
         0,
         {0x30, 0x20, 0x10},
         Format::X8R8G8B8,
         0xFF102030},
        {"R5G6B5", 0x40, 16, 0xF800, 0x7E0, 0x1F, 0, {0x1F, 0xF8}, Format::R5G6B5, 0xFFFF00FF},
        {"A1R5G5B5",
         0x40,
         16,
         0x7C00,
         0x3E0,
         0x1F,
         0x8000,
         {0x1F, 0x80},
         Format::A1R5G5B5,
         0xFF0000FF},
        {"A4R4G4B4",
         0x40,
         16,
         0xF00,
         0xF0,
         0xF,
         0xF000,
         {0x21, 0x43},
         Format::A4R4G4B4,
         0x44332211},
        {"L8", 0x20000, 8, 0xFF, 0, 0, 0, {0x7F}, Format::L8, 0xFF7F7F7F},
        {"A8", 0x2, 8, 0, 0, 0, 0xFF, {0x7F}, Format::A8, 0x7F000000},
        {"A8B8G8R8",
         0x40,
         32,
         0xFF,
         0xFF00,
         0xFF0000,
         0xFF000000u,
         {0x30, 0x20, 0x10, 0x80},
         Format::A8R8G8B8,
         0x80302010},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DdsSpec s;
        s.width = 1;
        s.height = 1;
        s.pfFlags = c.flags;
        s.bits = c.bits;
        s.r = c.r;
        s.g = c.g;
        s.b = c.b;
        s.a = c.a;
        Format kept;
        auto px = Decode(MakeDds(s, c.pixel), &kept);
        EXPECT_EQ(kept, c.keptAs);
        ASSERT_EQ(px.size(), 1u);
        EXPECT_EQ(px[0], c.argb);
    }
}

// ---- files from other encoders -------------------------------------------------------------
void AppendBytes(void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// 3x2 RGBA: red, green, blue / white half-transparent, black, grey
const uint8_t kRgba[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                         255, 255, 255, 128, 0, 0,   0, 255, 128, 128, 128, 255};

std::vector<uint8_t> Png(int comp) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < comp; ++k) rgb.push_back(kRgba[i * 4 + k]);
    std::vector<uint8_t> out;
    stbi_write_png_to_func(AppendBytes, &out, 3, 2, comp, rgb.data(), 3 * comp);
    return out;
}

std::vector<uint8_t> Tga(int comp) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < comp; ++k) rgb.push_back(kRgba[i * 4 + k]);
    std::vector<uint8_t> out;
    stbi_write_tga_to_func(AppendBytes, &out, 3, 2, comp, rgb.data());
    return out;
}

std::vector<uint8_t> Bmp() {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k) rgb.push_back(kRgba[i * 4 + k]);
    std::vector<uint8_t> out;
    stbi_write_bmp_to_func(AppendBytes, &out, 3, 2, 3, rgb.data());
    return out;
}

std::vector<uint8_t> Jpg() {
    std::vector<uint8_t> rgb(16 * 16 * 3, 200);
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(AppendBytes, &out, 16, 16, 3, rgb.data(), 95);
    return out;
}

struct KindCase {
    const char* name;
    std::vector<uint8_t> file;
    Format format;
    ImageFileFormat kind;
};

TEST(ImageFiles, FormatFollowsAlphaAndPixelsArePreserved) {
    const KindCase cases[] = {{"png rgba", Png(4), Format::A8R8G8B8, ImageFileFormat::Png},
                              {"png rgb", Png(3), Format::X8R8G8B8, ImageFileFormat::Png},
                              {"tga rgba", Tga(4), Format::A8R8G8B8, ImageFileFormat::Tga},
                              {"tga rgb", Tga(3), Format::X8R8G8B8, ImageFileFormat::Tga},
                              {"bmp", Bmp(), Format::X8R8G8B8, ImageFileFormat::Bmp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageInfo info;
        ASSERT_EQ(GetImageInfoFromFileInMemory(c.file.data(), c.file.size(), &info), kOk);
        EXPECT_EQ(info.width, 3u);
        EXPECT_EQ(info.height, 2u);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.fileFormat, c.kind);
        auto px = Decode(c.file);
        ASSERT_EQ(px.size(), 6u);
        EXPECT_EQ(px[0], 0xFFFF0000u);
        EXPECT_EQ(px[2], 0xFF0000FFu);
        EXPECT_EQ(px[3], c.format == Format::A8R8G8B8 ? 0x80FFFFFFu : 0xFFFFFFFFu);
        EXPECT_EQ(px[5], 0xFF808080u);
    }
    auto jpg = Jpg();
    ImageInfo info;
    ASSERT_EQ(GetImageInfoFromFileInMemory(jpg.data(), jpg.size(), &info), kOk);
    EXPECT_EQ(info.format, Format::X8R8G8B8);
    EXPECT_EQ(info.fileFormat, ImageFileFormat::Jpg);
    auto px = Decode(jpg);
    EXPECT_TRUE(d3d8test::Near(px[17], 0xFFC8C8C8, 3));
}

// ---- other layouts of TGA, BMP and PNG ----------------------------------------------------

// A PNG of raw rows (each row starts with its filter byte), with optional palette and tRNS.
std::vector<uint8_t> RawPng(uint32_t w, uint32_t h, uint8_t depth, uint8_t type,
                            const std::vector<uint8_t>& rows, const std::vector<uint8_t>& plte = {},
                            const std::vector<uint8_t>& trns = {}) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    hostile::PutBe32(ihdr, w);
    hostile::PutBe32(ihdr, h);
    ihdr.insert(ihdr.end(), {depth, type, 0, 0, 0});
    hostile::AppendPngChunk(png, "IHDR", ihdr);
    if (!plte.empty()) hostile::AppendPngChunk(png, "PLTE", plte);
    if (!trns.empty()) hostile::AppendPngChunk(png, "tRNS", trns);
    std::vector<uint8_t> packed(compressBound(uLong(rows.size())));
    uLongf n = uLongf(packed.size());
    compress2(packed.data(), &n, rows.data(), uLong(rows.size()), 9);
    packed.resize(n);
    hostile::AppendPngChunk(png, "IDAT", packed);
    hostile::AppendPngChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> TgaHeader(uint8_t type, uint16_t w, uint16_t h, uint8_t bits, uint8_t desc,
                               uint16_t mapLength = 0, uint8_t mapBits = 0) {
    std::vector<uint8_t> t(18, 0);
    t[1] = mapLength ? 1 : 0;
    t[2] = type;
    t[5] = uint8_t(mapLength);
    t[6] = uint8_t(mapLength >> 8);
    t[7] = mapBits;
    t[12] = uint8_t(w);
    t[13] = uint8_t(w >> 8);
    t[14] = uint8_t(h);
    t[15] = uint8_t(h >> 8);
    t[16] = bits;
    t[17] = desc;
    return t;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A BMP with a 40-byte header; `extra` (bit masks or colour table) sits before the pixels.
std::vector<uint8_t> RawBmp(int32_t w, int32_t h, uint16_t bits, uint32_t compression,
                            const std::vector<uint8_t>& extra, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(54 + extra.size() + pixels.size()));
    Put32(b, 10, uint32_t(54 + extra.size()));
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(w));
    Put32(b, 22, uint32_t(h));
    b[26] = 1;
    b[28] = uint8_t(bits);
    Put32(b, 30, compression);
    return b + extra + pixels;
}

struct LayoutCase {
    const char* name;
    std::vector<uint8_t> file;
    Format format;
    std::vector<uint32_t> argb;  // 2 x 2 pixels, rows top first
};

TEST(ImageFiles, LayoutsOfEachReader) {
    const std::vector<uint8_t> none;
    const LayoutCase cases[] = {
        {"TGA run-length, bottom row first",
         TgaHeader(10, 2, 2, 24, 0) + std::vector<uint8_t>{0x81, 0, 0, 255, 0x01, 1, 2, 3, 4, 5, 6},
         Format::X8R8G8B8,
         {0xFF030201, 0xFF060504, 0xFFFF0000, 0xFFFF0000}},
        {"TGA colour map of 32-bit entries",
         TgaHeader(1, 2, 2, 8, 0x20, 2, 32) +
             std::vector<uint8_t>{0, 0, 255, 128, 255, 0, 0, 255, 0, 1, 1, 0},
         Format::A8R8G8B8,
         {0x80FF0000, 0xFF0000FF, 0xFF0000FF, 0x80FF0000}},
        {"TGA grey and alpha, right to left",
         TgaHeader(3, 2, 2, 16, 0x30) + std::vector<uint8_t>{10, 255, 20, 128, 30, 0, 40, 255},
         Format::A8R8G8B8,
         {0x80141414, 0xFF0A0A0A, 0xFF282828, 0x001E1E1E}},
        {"TGA 16-bit pixels",
         TgaHeader(2, 2, 2, 16, 0x20) +
             std::vector<uint8_t>{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0xFF},
         Format::X8R8G8B8,
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}},
        {"BMP 1-bit colour table, top row first",
         RawBmp(2, -2, 1, 0, {0, 0, 0, 0, 255, 255, 255, 0}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}),
         Format::X8R8G8B8,
         {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
        {"BMP 8-bit colour table, bottom row first",
         RawBmp(2, 2, 8, 0, {0, 0, 255, 0, 255, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 0, 0}),
         Format::X8R8G8B8,
         {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000}},
        {"BMP 32-bit with zero alpha everywhere is opaque",
         RawBmp(2, -2, 32, 0, none, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0}),
         Format::A8R8G8B8,
         {0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A}},
        {"BMP 16-bit 5-6-5 bit fields",
         RawBmp(2, -2, 16, 3, {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0},
                {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF}),
         Format::X8R8G8B8,
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}},
        {"BMP 16-bit whose colour count field says 800,000 (no table is read)",
         [] {
             auto b = RawBmp(2, -2, 16, 3, {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0},
                             {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF});
             Put32(b, 46, 800000);
             return b;
         }(),
         Format::X8R8G8B8,
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}},
        {"PNG palette with tRNS",
         RawPng(2, 2, 8, 3, {0, 0, 1, 0, 1, 0}, {255, 0, 0, 0, 0, 255}, {64}),
         Format::A8R8G8B8,
         {0x40FF0000, 0xFF0000FF, 0xFF0000FF, 0x40FF0000}},
        {"PNG 16-bit grey",
         RawPng(2, 2, 16, 0, {0, 0x12, 0x34, 0xFF, 0xFF, 0, 0, 0, 0x80, 0x00}),
         Format::X8R8G8B8,
         {0xFF121212, 0xFFFFFFFF, 0xFF000000, 0xFF808080}},
        {"PNG 2-bit grey",
         RawPng(2, 2, 2, 0, {0, 0x70, 0, 0x80}),
         Format::X8R8G8B8,
         {0xFF555555, 0xFFFFFFFF, 0xFFAAAAAA, 0xFF000000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageInfo info;
        ASSERT_EQ(ReadImageInfo(c.file.data(), c.file.size(), &info), kOk);
        EXPECT_EQ(info.width, 2u);
        EXPECT_EQ(info.height, 2u);
        EXPECT_EQ(info.format, c.format);
        Format decoded;
        EXPECT_EQ(Decode(c.file, &decoded), c.argb);
        EXPECT_EQ(decoded, c.format);
    }
}

TEST(ImageFiles, LargePicturesAreRefusedByPixelCountBeforeDecoding) {
    // 8192 x 8192 is the most; one row more is refused, whatever the file holds.
    std::string why;
    EXPECT_TRUE(detail::CheckImageSize(8192, 8192, &why));
    EXPECT_TRUE(detail::CheckImageSize(16384, 4096, &why));
    EXPECT_FALSE(detail::CheckImageSize(8192, 8193, &why));
    EXPECT_EQ(why, "image of 8192x8193 pixels is too large to load");
    EXPECT_FALSE(detail::CheckImageSize(16385, 1, &why));
    auto huge = hostile::HugePng();
    DecodedImage img;
    EXPECT_EQ(DecodeImage(huge.data(), huge.size(), &img, &why), kInvalidData);
    EXPECT_EQ(why, "image of 16384x16384 pixels is too large to load");
}

// ---- damaged files -------------------------------------------------------------------------
struct BadCase {
    const char* name;
    std::vector<uint8_t> data;
    bool infoReadable;  // the header is fine; only decoding fails
};

std::vector<BadCase> BadFiles() {
    DdsSpec dxt1;
    dxt1.fourcc = FourCC("DXT1");
    auto goodDds = MakeDds(dxt1, ColorBlock(1, 2, 3));
    std::vector<BadCase> cases;
    cases.push_back({"empty", {}, false});
    cases.push_back({"DDS magic only", {'D', 'D', 'S', ' '}, false});
    cases.push_back(
        {"DDS header cut", std::vector<uint8_t>(goodDds.begin(), goodDds.begin() + 127), false});
    cases.push_back(
        {"DXT1 data cut", std::vector<uint8_t>(goodDds.begin(), goodDds.end() - 1), true});
    auto badSize = goodDds;
    Put32(badSize, 4, 100);
    cases.push_back({"DDS header size", badSize, false});
    auto badPf = goodDds;
    Put32(badPf, 76, 0);
    cases.push_back({"DDS pixel format size", badPf, false});
    auto zero = goodDds;
    Put32(zero, 16, 0);
    cases.push_back({"DDS zero width", zero, false});
    auto huge = goodDds;
    Put32(huge, 12, 0x40000000);
    Put32(huge, 16, 0x40000000);
    cases.push_back({"DDS huge size", huge, false});
    DdsSpec ati;
    ati.fourcc = FourCC("ATI2");
    cases.push_back({"DDS unknown FourCC", MakeDds(ati, std::vector<uint8_t>(16, 0)), false});
    DdsSpec cube = dxt1;
    cube.caps2 = 0x200;
    cases.push_back({"DDS cube map", MakeDds(cube, std::vector<uint8_t>(48, 0)), false});
    DdsSpec odd;
    odd.bits = 12;
    cases.push_back({"DDS 12-bit pixels", MakeDds(odd, std::vector<uint8_t>(64, 0)), false});
    DdsSpec noMasks;
    noMasks.r = noMasks.g = noMasks.b = noMasks.a = 0;
    cases.push_back({"DDS empty masks", MakeDds(noMasks, std::vector<uint8_t>(64, 0)), false});
    DdsSpec rgbCut;
    rgbCut.width = 16;
    rgbCut.height = 16;
    cases.push_back(
        {"DDS RGBA data cut", MakeDds(rgbCut, std::vector<uint8_t>(16 * 16 * 4 - 1, 0)), true});
    auto png = Png(4);
    cases.push_back(
        {"PNG cut after header", std::vector<uint8_t>(png.begin(), png.begin() + 40), true});
    auto corrupt = png;
    for (size_t i = 41; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;
    cases.push_back({"PNG damaged data", corrupt, true});
    auto wide = png;
    wide[16] = 0x7F;  // width 0x7F000003 in IHDR
    cases.push_back({"PNG absurd width", wide, false});
    auto bmp = Bmp();
    cases.push_back({"BMP header only", std::vector<uint8_t>(bmp.begin(), bmp.begin() + 54), true});
    cases.push_back({"BMP header cut", std::vector<uint8_t>(bmp.begin(), bmp.begin() + 30), false});
    auto jpg = Jpg();
    cases.push_back(
        {"JPEG cut", std::vector<uint8_t>(jpg.begin(), jpg.begin() + jpg.size() / 3), true});
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;
    tga[12] = 0xFF;
    tga[13] = 0xFF;
    tga[14] = 0xFF;
    tga[15] = 0xFF;
    tga[16] = 32;
    cases.push_back({"TGA header without pixels", tga, false});
    cases.push_back({"PNG asking for 2 GB", hostile::HugePng(), false});
    cases.push_back({"TGA run-length bomb", hostile::RunLengthTgaBomb(), true});
    cases.push_back({"JPEG scan with undefined Huffman table",
                     hostile::JpegWithUndefinedHuffmanTable(jpg), true});
    cases.push_back(
        {"JPEG Huffman table of 257 codes", hostile::JpegWithOversizedHuffmanTable(jpg), true});
    auto tgaCut = Tga(4);
    tgaCut.resize(18 + 5 * 4);
    cases.push_back({"TGA pixels cut", tgaCut, true});
    std::vector<uint8_t> mapped = {0, 1, 1, 0, 0, 2, 0, 24, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0x20};
    mapped.insert(mapped.end(), {0, 0, 255, 255, 0, 0});  // red, blue
    mapped.insert(mapped.end(), {1, 7});                  // index 7 of a 2-entry map
    cases.push_back({"TGA colour index outside the map", mapped, true});
    auto bmpCut = Bmp();
    bmpCut.pop_back();
    cases.push_back({"BMP pixels cut by one byte", bmpCut, true});
    auto bmpRle = Bmp();
    Put32(bmpRle, 30, 1);
    cases.push_back({"BMP run-length compression", bmpRle, false});
    std::vector<uint8_t> noise(300);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 + 13);
    cases.push_back({"noise", noise, false});
    cases.push_back(
        {"GIF (not registered)", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, false});
    return cases;
}

TEST(ImageFiles, DamagedFilesGiveInvalidDataAndNoTexture) {
    FakeDirect3D* d3d = FakeDirect3D::Create();
    PresentParameters pp;
    pp.backBufferWidth = 8;
    pp.backBufferHeight = 8;
    Device* dev = nullptr;
    ASSERT_EQ(
        d3d->CreateDevice(0, DeviceType::Hal, nullptr, create::HardwareVertexProcessing, &pp, &dev),
        kOk);
    for (const auto& c : BadFiles()) {
        SCOPED_TRACE(c.name);
        ImageInfo info;
        Result r = GetImageInfoFromFileInMemory(c.data.data(), c.data.size(), &info);
        if (c.infoReadable)
            EXPECT_EQ(r, kOk);
        else
            EXPECT_EQ(r, kInvalidData);
        Texture* tex = reinterpret_cast<Texture*>(1);
        ImageInfo loaded;
        EXPECT_EQ(CreateTextureFromFileInMemoryEx(
                      dev, c.data.data(), c.data.size(), kDefault, kDefault, 1, 0, Format::Unknown,
                      Pool::Managed, filter::Point, filter::None, 0, &loaded, nullptr, &tex),
                  kInvalidData);
        EXPECT_EQ(tex, nullptr);
        DecodedImage img;
        std::string why;
        EXPECT_EQ(DecodeImage(c.data.data(), c.data.size(), &img, &why), kInvalidData);
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(img.pixels.empty());
        EXPECT_EQ(GetLastImageError().empty(), false);
    }
    EXPECT_EQ(d3d->CountCalls("CreateTexture("), 0);
    EXPECT_EQ(GetImageInfoFromFileInMemory(nullptr, 10, nullptr), kInvalidCall);
    dev->Release();
    d3d->Release();
}

}  // namespace
