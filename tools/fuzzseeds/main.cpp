// fuzzseeds: writes the seed files of the fuzz targets (fuzz/*.cpp) from the demo data, one
// folder per target: files the readers take as they are (sounds, tables, cursors, the clip)
// copied, the other layouts made from the demo pictures and sounds (TGA, BMP, JPEG, DDS, PNG,
// MP3, FLAC); a TrueType font, movie headers and pack formats written here, saves in save_seeds.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>
#include <sndfile.h>
#include <zlib.h>

#include "core/file_io.h"
#include "core/log.h"
#include "fuzzseeds/level_seeds.h"
#include "fuzzseeds/save_seeds.h"
#include "platform/d3d8/formats.h"
#include "platform/d3d8/image_file.h"
#include "scene/bipeds/biped_anim.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

const char kUsage[] =
    "usage: fuzzseeds <data folder>... <output folder>\n"
    "\n"
    "Writes <output folder>/<target>/ with seed files for each fuzz target, made from the\n"
    "demo data in the data folders, taken together as the programs' archives hold them (a file\n"
    "of an earlier folder wins: examples/showcase/data data).\n";

using Bytes = std::vector<uint8_t>;
// Set by whatever fails while the run goes on with the other seeds; main turns it into the exit
// code at the end.
bool g_failed = false;

// A file that cannot be opened gives an empty result, not an error; LoadPicture relies on the
// decoder to refuse it.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The folder must exist already. A failed open shows up in the same test as a failed write, and
// either one sets g_failed without stopping the run.
void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::cerr << "fuzzseeds: cannot write " << path << "\n";
        g_failed = true;
    }
}

void Write(const fs::path& path, const std::string& text) {
    Write(path, Bytes(text.begin(), text.end()));
}
// Every file under `folder` whose extension is one of `extensions`, in name order.
std::vector<fs::path> FilesOf(const fs::path& folder,
                              std::initializer_list<const char*> extensions) {
    std::vector<fs::path> found;
    // Throws when the folder is missing. is_regular_file looks through links, which matters
    // because the merged data tree is made of links to files.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // The comparison minds case: ".PNG" does not match ".png".
        const std::string ext = entry.path().extension().string();
        for (const char* e : extensions)
            if (ext == e) found.push_back(entry.path());
    }
    // Directory order is not defined. Sorting keeps the numbered names of PasteSeeds and the order
    // of the animations the same from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

// The folders are flattened: of two files with the same name the later one in the list stays.
void CopyAll(const std::vector<fs::path>& files, const fs::path& to) {
    for (const fs::path& f : files)
        fs::copy_file(f, to / f.filename(), fs::copy_options::overwrite_existing);
}

// A Lua table file cut to about `limit` bytes at a line end, its last table closed: long
// seeds make every run of the text targets slow.
void CopyTableCut(const fs::path& from, const fs::path& to, size_t limit) {
    std::ifstream in(from);
    std::string text, line;
    while (std::getline(in, line) && text.size() + line.size() < limit) text += line + "\n";
    // A file larger than the text kept means that the loop stopped early. A whole file without a
    // final newline gives a text one byte longer than the file, so it gets no extra brace.
    if (fs::file_size(from) > text.size()) text += "}\n";
    Write(to / from.filename(), text);
}

// Low byte first, and bits above the 16th are dropped, which lets Put32 pass v unmasked:
// 0x12345678 becomes 78 56 34 12.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v);
    Put16(b, v >> 16);
}
// High byte first, as TrueType tables need; the pictures, movies and glyph numbers use the
// little-endian pair above.
void PutBe16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
void PutBe32(Bytes& b, uint32_t v) {
    PutBe16(b, v >> 16);
    PutBe16(b, v);
}

// ---- pictures ---------------------------------------------------------------------------------

struct Picture {
    uint32_t width = 0, height = 0;
    // Rows from the top, each pixel 0xAARRGGBB. The writers below shift the channels out of this
    // one layout.
    std::vector<uint32_t> argb;
    // No bounds check: x and y must lie inside the picture.
    uint32_t At(uint32_t x, uint32_t y) const { return argb[size_t(y) * width + x]; }
};

// The demo picture, point-sampled down to at most `side` pixels a side (small seeds run fast).
bool LoadPicture(const fs::path& path, uint32_t side, Picture* out) {
    // The picture is decoded whole, turned to ARGB and then sampled. *out is first touched after
    // both conversions succeeded.
    const Bytes file = ReadBytes(path);
    d3d8::DecodedImage img;
    if (d3d8::Failed(d3d8::DecodeImage(file.data(), file.size(), &img))) return false;
    std::vector<uint32_t> full(size_t(img.info.width) * img.info.height);
    if (!d3d8::ToArgb(img.pixelFormat, img.pixels.data(), img.pitch, img.info.width,
                      img.info.height, full.data()))
        return false;
    // Each side is limited by itself, so the proportions may change: 64 x 32 with side 24 becomes
    // 24 x 24. A smaller picture is not enlarged.
    out->width = std::min(img.info.width, side);
    out->height = std::min(img.info.height, side);
    out->argb.resize(size_t(out->width) * out->height);
    // Multiplying before dividing spreads the samples over the full width and stays inside it:
    // column 23 of 24 reads column 61 of 64.
    for (uint32_t y = 0; y < out->height; ++y)
        for (uint32_t x = 0; x < out->width; ++x)
            out->argb[size_t(y) * out->width + x] =
                full[size_t(y * img.info.height / out->height) * img.info.width +
                     x * img.info.width / out->width];
    return true;
}

// The bytes are shifted out one by one, so their order does not depend on the machine's.
Bytes Rgba(const Picture& p) {
    Bytes b;
    for (uint32_t c : p.argb)
        b.insert(b.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    return b;
}

// Index of a colour in the 3-3-2 palette.
uint8_t Index332(uint32_t c) {
    // Keeps the top three bits of red and green and the top two of blue: 0xFF8040 gives 0xE0 |
    // 0x10 | 0x01 = 0xF1.
    return uint8_t(((c >> 16) & 0xE0) | ((c >> 11) & 0x1C) | ((c >> 6) & 0x03));
}
// The way back from Index332, each field stretched to 0..255: 0xF1 has the fields 7, 4 and 1 and
// gives 255, 145 and 85. Alpha is full.
uint32_t Color332(int i) {
    const uint32_t r = uint32_t(i >> 5) * 255 / 7, g = uint32_t((i >> 2) & 7) * 255 / 7,
                   b = uint32_t(i & 3) * 255 / 3;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// The callback for stb_image_write, which may hand over a file in several pieces; ctx is the Bytes
// they are added to.
void AppendBytes(void* ctx, void* data, int size) {
    auto* b = static_cast<Bytes*>(ctx);
    b->insert(b->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

Bytes StbTga(const Picture& p, bool rle) {
    // This is a global switch of the library, so it is set on each call and not left from the one
    // before.
    stbi_write_tga_with_rle = rle ? 1 : 0;
    Bytes out;
    const Bytes rgba = Rgba(p);
    stbi_write_tga_to_func(AppendBytes, &out, int(p.width), int(p.height), 4, rgba.data());
    return out;
}

// The 18 bytes before a TGA's colour map and pixels, with sizes low byte first. A mapLength of 0
// means no colour map.
Bytes TgaHeader(uint8_t type, const Picture& p, uint8_t bits, uint16_t mapLength, uint8_t mapBits) {
    Bytes t(18, 0);
    t[1] = mapLength ? 1 : 0;
    t[2] = type;
    t[5] = uint8_t(mapLength);
    t[6] = uint8_t(mapLength >> 8);
    t[7] = mapBits;
    t[12] = uint8_t(p.width);
    t[13] = uint8_t(p.width >> 8);
    t[14] = uint8_t(p.height);
    t[15] = uint8_t(p.height >> 8);
    t[16] = bits;
    // Marks the first row as the top one, so the callers can write the pixels in the order Picture
    // holds them.
    t[17] = 0x20;
    return t;
}

// The colour map has 256 entries of three bytes, blue first, and must match the length and the 24
// bits given to the header; then follows one index a pixel.
Bytes TgaMapped(const Picture& p) {
    Bytes t = TgaHeader(1, p, 8, 256, 24);
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = Color332(i);
        t.insert(t.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
    }
    for (uint32_t c : p.argb) t.push_back(Index332(c));
    return t;
}

Bytes TgaGrey(const Picture& p) {
    Bytes t = TgaHeader(3, p, 8, 0, 0);
    for (uint32_t c : p.argb)
        t.push_back(uint8_t(((c >> 16 & 255) + (c >> 8 & 255) + (c & 255)) / 3));
    return t;
}

Bytes Tga16(const Picture& p) {
    Bytes t = TgaHeader(2, p, 16, 0, 0);
    // Five bits a channel with the top bit left 0: 0xFF8040 becomes 0x7C00 | 0x200 | 0x08 =
    // 0x7E08.
    for (uint32_t c : p.argb) Put16(t, (c >> 9 & 0x7C00) | (c >> 6 & 0x3E0) | (c >> 3 & 0x1F));
    return t;
}

Bytes BmpFile(const Picture& p, uint16_t bits, uint32_t compression, const Bytes& extra,
              int32_t height) {
    // BMP rows are padded to four bytes: 23 pixels of 8 bits give 215 / 32 = 6 words, so 24 bytes.
    // The buffer starts at zero, so the padding is zero.
    const size_t row = (size_t(p.width) * bits + 31) / 32 * 4;
    Bytes pixels(row * p.height, 0);
    for (uint32_t y = 0; y < p.height; ++y) {
        // A negative height means rows from the top, a positive one rows from the bottom, so the
        // source row is mirrored in the second case.
        const uint32_t sy = height < 0 ? y : p.height - 1 - y;
        uint8_t* out = pixels.data() + row * y;
        for (uint32_t x = 0; x < p.width; ++x) {
            const uint32_t c = p.At(x, sy);
            if (bits == 8) {
                out[x] = Index332(c);
            } else if (bits == 16) {
                // Five, six and five bits, the layout BmpMasks565 describes: 0xFF8040 becomes
                // 0xF800 | 0x400 | 0x08 = 0xFC08.
                const uint32_t v = (c >> 8 & 0xF800) | (c >> 5 & 0x7E0) | (c >> 3 & 0x1F);
                out[2 * x] = uint8_t(v);
                out[2 * x + 1] = uint8_t(v >> 8);
            } else {
                std::memcpy(out + 4 * x, &c, 4);
            }
        }
    }
    // The file header takes 14 bytes and the info header 40, hence 54. extra, a palette or the
    // channel masks, lies between them and the pixels and moves the pixel offset: 1024 bytes of
    // palette give 1078, 12 bytes of masks give 66.
    Bytes b = {'B', 'M'};
    Put32(b, uint32_t(54 + extra.size() + pixels.size()));
    Put32(b, 0);
    Put32(b, uint32_t(54 + extra.size()));
    Put32(b, 40);
    Put32(b, p.width);
    Put32(b, uint32_t(height));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, compression);
    Put32(b, uint32_t(pixels.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    // Must agree with the number of entries BmpPalette writes.
    Put32(b, bits == 8 ? 256 : 0);
    Put32(b, 0);
    b.insert(b.end(), extra.begin(), extra.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

Bytes BmpPalette() {
    Bytes table;
    for (int i = 0; i < 256; ++i) Put32(table, Color332(i));
    return table;
}

// In the order red, green, blue, for the compression value 3 that announces such masks.
Bytes BmpMasks565() {
    Bytes masks;
    Put32(masks, 0xF800);
    Put32(masks, 0x7E0);
    Put32(masks, 0x1F);
    return masks;
}

// JPEG through libjpeg: baseline, progressive or grey.
Bytes Jpeg(const Picture& p, bool progressive, bool grey) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error handler has to be in place before the compressor is created, since creation can
    // already report through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and may replace it while it grows, so mem and size hold
    // good only after jpeg_finish_compress.
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = p.width;
    c.image_height = p.height;
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality and progression
    // change the defaults and so come after.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    Bytes row(size_t(p.width) * 3);
    // jpeg_write_scanlines moves next_scanline on, so the loop needs no counter of its own.
    while (c.next_scanline < c.image_height) {
        for (uint32_t x = 0; x < p.width; ++x) {
            const uint32_t v = p.At(x, c.next_scanline);
            if (grey) {
                // The green channel alone stands for the grey value. The row buffer is sized for
                // three channels and just its first third is used here.
                row[x] = uint8_t(v >> 8);
            } else {
                row[3 * x] = uint8_t(v >> 16);
                row[3 * x + 1] = uint8_t(v >> 8);
                row[3 * x + 2] = uint8_t(v);
            }
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    Bytes out(mem, mem + size);
    jpeg_destroy_compress(&c);
    // Destroying the compressor does not release the memory buffer; it belongs to the caller and
    // is freed once the bytes are copied.
    std::free(mem);
    return out;
}

// PNG through libpng: colour type and depth as asked (16-bit samples repeat the 8-bit ones),
// Adam7 interlacing on request; palette pictures use the 3-3-2 palette with one transparent
// entry.
Bytes Png(const Picture& p, int type, int depth, bool interlaced) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Bytes out;
    // libpng hands its output to this function piece by piece, with the vector as its user
    // pointer. Nothing is held back, so there is no flush function.
    png_set_write_fn(
        png, &out,
        [](png_structp s, png_bytep data, size_t n) {
            auto* b = static_cast<Bytes*>(png_get_io_ptr(s));
            b->insert(b->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, p.width, p.height, depth, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = Color332(i);
            palette[i] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
        }
        png_set_PLTE(png, info, palette, 256);
        // One entry makes index 0, the black of the palette, transparent; entries without an alpha
        // value count as opaque. Palette and transparency have to be set before png_write_info.
        png_byte alpha[1] = {0};
        png_set_tRNS(png, info, alpha, 1, nullptr);
    }
    png_write_info(png, info);
    const int channels = type == PNG_COLOR_TYPE_GRAY      ? 1
                         : type == PNG_COLOR_TYPE_PALETTE ? 1
                         : type == PNG_COLOR_TYPE_RGB     ? 3
                                                          : 4;
    const int bytes = depth == 16 ? 2 : 1;
    // Interlacing passes over the picture several times, so all rows are kept until
    // png_write_image. The outer vector never grows, so the row pointers stay valid.
    std::vector<Bytes> rows(p.height, Bytes(size_t(p.width) * channels * bytes));
    std::vector<png_bytep> pointers;
    for (uint32_t y = 0; y < p.height; ++y) {
        Bytes& r = rows[y];
        for (uint32_t x = 0; x < p.width; ++x) {
            const uint32_t c = p.At(x, y);
            const uint8_t s[4] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)};
            for (int k = 0; k < channels; ++k) {
                const uint8_t v = type == PNG_COLOR_TYPE_PALETTE ? Index332(c)
                                  : type == PNG_COLOR_TYPE_GRAY  ? s[1]
                                                                 : s[k];
                // Writing the same byte twice scales exactly, 0x80 to 0x8080, and makes the byte
                // order of 16-bit samples irrelevant.
                for (int part = 0; part < bytes; ++part)
                    r[(size_t(x) * channels + size_t(k)) * bytes + size_t(part)] = v;
            }
        }
        pointers.push_back(r.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// DDS: uncompressed A8R8G8B8, or DXT1/DXT5 with one colour per 4x4 block (its first pixel).
Bytes Dds(const Picture& p, const char* fourcc) {
    // The header is 128 bytes in both cases, the magic and 31 words: the pixel format takes seven
    // words whether it names a fourcc or gives channel masks. A null fourcc chooses the
    // uncompressed form.
    Bytes d = {'D', 'D', 'S', ' '};
    Put32(d, 124);
    Put32(d, 0x1007);
    Put32(d, p.height);
    Put32(d, p.width);
    for (int i = 0; i < 14; ++i) Put32(d, 0);  // pitch, depth, mip count, reserved
    Put32(d, 32);
    if (fourcc) {
        Put32(d, 0x4);
        d.insert(d.end(), fourcc, fourcc + 4);
        for (int i = 0; i < 5; ++i) Put32(d, 0);
    } else {
        Put32(d, 0x41);
        Put32(d, 0);
        Put32(d, 32);
        Put32(d, 0xFF0000);
        Put32(d, 0xFF00);
        Put32(d, 0xFF);
        Put32(d, 0xFF000000u);
    }
    Put32(d, 0x1000);
    for (int i = 0; i < 4; ++i) Put32(d, 0);
    if (!fourcc) {
        for (uint32_t c : p.argb) Put32(d, c);
        return d;
    }
    const bool dxt5 = fourcc[3] == '5';
    // The steps start inside the picture, so At stays in range even when a side is no multiple of
    // 4; such a side gets a last, partly used block. 24 x 24 pixels give 36 blocks, 288 bytes in
    // DXT1 and 576 in DXT5.
    for (uint32_t by = 0; by < p.height; by += 4) {
        for (uint32_t bx = 0; bx < p.width; bx += 4) {
            const uint32_t c = p.At(bx, by);
            // Both alpha end points are the same and the indices are 0, so the whole block takes
            // this alpha.
            if (dxt5) d.insert(d.end(), {uint8_t(c >> 24), uint8_t(c >> 24), 0, 0, 0, 0, 0, 0});
            const uint32_t v = (c >> 8 & 0xF800) | (c >> 5 & 0x7E0) | (c >> 3 & 0x1F);
            // The colour is written as both end points, and the zero word after them picks the
            // first for all 16 pixels.
            Put16(d, v);
            Put16(d, v);
            Put32(d, 0);
        }
    }
    return d;
}

void ImageSeeds(const fs::path& data, const fs::path& out) {
    // Small demo pictures go in as they are; the limit of 16 KB keeps the larger ones out.
    for (const fs::path& png : FilesOf(data, {".png"}))
        if (fs::file_size(png) <= 16384)
            fs::copy_file(png, out / png.filename(), fs::copy_options::overwrite_existing);
    Picture p;
    if (!LoadPicture(data / "gfx/demo/disc.png", 24, &p)) {
        // Without the picture none of the made layouts can be written. The run is marked as
        // failed, but the seeds of the other targets still follow.
        std::cerr << "fuzzseeds: cannot read the demo picture gfx/demo/disc.png\n";
        g_failed = true;
        return;
    }
    Write(out / "plain.tga", StbTga(p, false));
    Write(out / "rle.tga", StbTga(p, true));
    Write(out / "mapped.tga", TgaMapped(p));
    Write(out / "grey.tga", TgaGrey(p));
    Write(out / "rgb555.tga", Tga16(p));
    Write(out / "palette.bmp", BmpFile(p, 8, 0, BmpPalette(), int32_t(p.height)));
    // The negative height also covers the layout with the top row first, which the other two BMPs
    // from BmpFile do not.
    Write(out / "rgb565.bmp", BmpFile(p, 16, 3, BmpMasks565(), -int32_t(p.height)));
    Write(out / "argb.bmp", BmpFile(p, 32, 0, {}, int32_t(p.height)));
    Bytes rgb;
    for (uint32_t c : p.argb)
        rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    Bytes bmp24;
    stbi_write_bmp_to_func(AppendBytes, &bmp24, int(p.width), int(p.height), 3, rgb.data());
    Write(out / "rgb.bmp", bmp24);
    Write(out / "baseline.jpg", Jpeg(p, false, false));
    Write(out / "progressive.jpg", Jpeg(p, true, false));
    Write(out / "grey.jpg", Jpeg(p, false, true));
    Write(out / "palette.png", Png(p, PNG_COLOR_TYPE_PALETTE, 8, false));
    Write(out / "grey16.png", Png(p, PNG_COLOR_TYPE_GRAY, 16, false));
    Write(out / "interlaced.png", Png(p, PNG_COLOR_TYPE_RGB_ALPHA, 8, true));
    Write(out / "argb.dds", Dds(p, nullptr));
    Write(out / "dxt1.dds", Dds(p, "DXT1"));
    Write(out / "dxt5.dds", Dds(p, "DXT5"));
}

// ---- sounds -------------------------------------------------------------------------------------

// The sound re-encoded by libsndfile in another container; false when it has no such encoder.
bool Reencode(const fs::path& from, const fs::path& to, int format) {
    SF_INFO in{};
    SNDFILE* src = sf_open(from.c_str(), SFM_READ, &in);
    if (!src) return false;
    // The whole sound is held as floats, one value per frame and channel, so any format the
    // library reads can feed any it writes.
    std::vector<float> pcm(size_t(in.frames) * size_t(in.channels));
    sf_readf_float(src, pcm.data(), in.frames);
    sf_close(src);
    SF_INFO info{};
    info.samplerate = in.samplerate;
    info.channels = in.channels;
    info.format = format;
    SNDFILE* dst = sf_open(to.c_str(), SFM_WRITE, &info);
    // Opening for writing fails when the library was built without the encoder asked for.
    if (!dst) return false;
    sf_writef_float(dst, pcm.data(), in.frames);
    sf_close(dst);
    return true;
}

void SoundSeeds(const fs::path& data, const fs::path& out) {
    CopyAll(FilesOf(data, {".wav", ".ogg", ".mod"}), out);
    const fs::path click = data / "sounds/sfx/click_a.wav";
    // MP3 support depends on how libsndfile was built, so its absence gives a message and leaves
    // g_failed alone.
    if (!Reencode(click, out / "click.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III))
        std::cerr << "fuzzseeds: this libsndfile writes no MP3; no MP3 seed\n";
    Reencode(click, out / "click.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
}

// ---- a TrueType font
// ------------------------------------------------------------------------------

Bytes Table(std::initializer_list<uint32_t> be16) {
    // Each value becomes one 16-bit word, so a 32-bit field takes two: version 1.0 is written as
    // 1, 0. Negative values are cast to uint16_t by the callers, as the list takes unsigned
    // numbers.
    Bytes b;
    for (uint32_t v : be16) PutBe16(b, v);
    return b;
}

// Three glyphs: .notdef (a box), 'A' (a triangle) and 'g' (a square), 1000 units to the em.
Bytes TrueTypeFont() {
    struct Point {
        int16_t x, y;
    };
    // The place in this list is the glyph index, so hmtx and cmap below must follow the same
    // order. The points run clockwise, the direction TrueType fills.
    const std::vector<std::vector<Point>> shapes = {
        {{50, 0}, {50, 700}, {450, 700}, {450, 0}},
        {{20, 0}, {300, 700}, {580, 0}},
        {{60, -200}, {60, 500}, {460, 500}, {460, -200}},
    };
    Bytes glyf, loca;
    for (const auto& pts : shapes) {
        // The short form of loca stores half the offset, which is why each glyph is padded to an
        // even length below. The glyphs take 34, 30 and 34 bytes, so the entries are 0, 17, 32 and
        // the closing 49.
        PutBe16(loca, uint32_t(glyf.size() / 2));
        int16_t xmin = 32767, ymin = 32767, xmax = -32768, ymax = -32768;
        for (const Point& p : pts) {
            xmin = std::min(xmin, p.x);
            ymin = std::min(ymin, p.y);
            xmax = std::max(xmax, p.x);
            ymax = std::max(ymax, p.y);
        }
        const Bytes head = Table({1, uint16_t(xmin), uint16_t(ymin), uint16_t(xmax), uint16_t(ymax),
                                  uint32_t(pts.size() - 1), 0});
        glyf.insert(glyf.end(), head.begin(), head.end());
        for (size_t i = 0; i < pts.size(); ++i) glyf.push_back(1);  // on curve, 16-bit deltas
        // Coordinates are stored as steps from the point before, beginning at 0: the x values 50,
        // 50, 450, 450 become 50, 0, 400, 0. All x steps precede the y steps.
        int16_t last = 0;
        for (const Point& p : pts) {
            PutBe16(glyf, uint16_t(int16_t(p.x - last)));
            last = p.x;
        }
        last = 0;
        for (const Point& p : pts) {
            PutBe16(glyf, uint16_t(int16_t(p.y - last)));
            last = p.y;
        }
        if (glyf.size() % 2) glyf.push_back(0);
    }
    // A glyph's length is the difference of two entries, so three glyphs need a fourth entry.
    PutBe16(loca, uint32_t(glyf.size() / 2));

    Bytes head = Table({1, 0, 1, 0, 0, 0, 0x5F0F, 0x3CF5, 0x000B, 1000});
    for (int i = 0; i < 8; ++i) PutBe16(head, 0);  // created, modified
    // The first four values are the box around all shapes, 20, -200, 580, 700. The last but one is
    // 0 for the short loca form; change it together with the halved offsets.
    const Bytes headTail =
        Table({uint16_t(int16_t(20)), uint16_t(int16_t(-200)), 580, 700, 0, 8, 2, 0, 0});
    head.insert(head.end(), headTail.begin(), headTail.end());
    const Bytes hhea =
        Table({1, 0, 800, uint16_t(int16_t(-200)), 90, 600, 0, 0, 580, 1, 0, 0, 0, 0, 0, 0, 0, 3});
    // An advance and a left side bearing per glyph. The bearings 50, 20 and 60 are the smallest x
    // of each shape, and the number of pairs is the closing 3 of hhea.
    const Bytes hmtx = Table({500, 50, 600, 20, 520, 60});
    const Bytes maxp = Table({1, 0, 3, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    // cmap format 4: 'A' -> 1, 'g' -> 2 (two segments and the closing one).
    Bytes cmap = Table({0, 1, 3, 1, 0, 12});
    // The table is 20 words, hence the length 40. Each delta is added to the character modulo
    // 65536: 0x41 + (1 - 0x41) gives glyph 1, and the closing segment's 0xFFFF + 1 gives glyph 0.
    const Bytes sub = Table({4,
                             40,
                             0,
                             6,
                             4,
                             1,
                             2,
                             0x41,
                             0x67,
                             0xFFFF,
                             0,
                             0x41,
                             0x67,
                             0xFFFF,
                             uint16_t(1 - 0x41),
                             uint16_t(2 - 0x67),
                             1,
                             0,
                             0,
                             0});
    cmap.insert(cmap.end(), sub.begin(), sub.end());
    // name: family "Fuzz Sans" (ID 1) and full name (ID 4), Windows Unicode.
    const std::string family = "Fuzz Sans";
    Bytes utf16;
    for (char c : family) PutBe16(utf16, uint8_t(c));
    // Two records of 12 bytes follow the 6-byte header, so the strings start at 30. Both records
    // point at the same string, stored once.
    Bytes name = Table({0, 2, 6 + 2 * 12, 3, 1, 0x409, 1, uint32_t(utf16.size()), 0, 3, 1, 0x409, 4,
                        uint32_t(utf16.size()), 0});
    name.insert(name.end(), utf16.begin(), utf16.end());
    const Bytes post =
        Table({3, 0, 0, 0, uint16_t(int16_t(-100)), 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Bytes os2 = Table({4, 500, 400, 5, 0, 650, 600, 0, 75, 650, 600, 0, 350, 50, 250,
                       0});                         // version .. family class
    for (int i = 0; i < 10; ++i) os2.push_back(0);  // panose
    for (int i = 0; i < 4; ++i) PutBe32(os2, 0);    // unicode ranges
    os2.insert(os2.end(), {'N', 'O', 'N', 'E'});
    const Bytes os2Tail = Table({0x40, 0x41, 0x67, 800, uint16_t(int16_t(-200)), 90, 800, 200, 1, 0,
                                 0, 0, 500, 700, 0, 0x20, 1});
    os2.insert(os2.end(), os2Tail.begin(), os2Tail.end());

    // The directory has to list its tags in ascending byte order, in which capitals come first:
    // "OS/2" before "cmap".
    const std::vector<std::pair<std::string, Bytes>> tables = {
        {"OS/2", os2},  {"cmap", cmap}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},
        {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}, {"name", name}, {"post", post}};
    // The search fields follow from the count: the largest power of two within ten tables is 8, so
    // 8 * 16 = 128, its exponent 3, and 160 - 128 = 32. From 16 tables on the fixed 128 and 3
    // would have to change.
    Bytes font = Table({1, 0, uint16_t(tables.size()), 128, 3, uint16_t(tables.size() * 16 - 128)});
    uint32_t offset = uint32_t(12 + 16 * tables.size());
    Bytes body;
    for (const auto& t : tables) {
        font.insert(font.end(), t.first.begin(), t.first.end());
        uint32_t sum = 0;
        // The tables are padded to four bytes, because the checksum adds whole words and the next
        // table must start aligned. The directory still records the length without padding.
        Bytes padded = t.second;
        while (padded.size() % 4) padded.push_back(0);
        for (size_t i = 0; i < padded.size(); i += 4)
            sum += uint32_t(padded[i]) << 24 | uint32_t(padded[i + 1]) << 16 |
                   uint32_t(padded[i + 2]) << 8 | padded[i + 3];
        PutBe32(font, sum);
        PutBe32(font, offset);
        PutBe32(font, uint32_t(t.second.size()));
        body.insert(body.end(), padded.begin(), padded.end());
        offset += uint32_t(padded.size());
    }
    font.insert(font.end(), body.begin(), body.end());
    return font;
}

// ---- movies, saves, pack formats, glyph tables
// ---------------------------------------------------

Bytes MovieBody(uint16_t frames) {
    // Rectangle with 15-bit fields (0, 11000, 0, 8000 twips), 24 frames a second, the count,
    // then the end tag.
    uint64_t bits = uint64_t(15) << 59 | uint64_t(0) << 44 | uint64_t(11000) << 29 |
                    uint64_t(0) << 14 | uint64_t(8000 >> 1);
    // The rectangle takes 65 bits, five for the field width and four times 15. The first 64 fill
    // eight bytes; the lowest bit of 8000 goes to the top of a ninth, whose other bits are zero.
    Bytes b;
    for (int shift = 56; shift >= 0; shift -= 8) b.push_back(uint8_t(bits >> shift));
    b.push_back(uint8_t((8000 & 1) << 7));
    // The rate is a fixed-point number with eight bits after the point, so 24 stands in the high
    // byte.
    Put16(b, 24 << 8);
    Put16(b, frames);
    Put16(b, 0);
    return b;
}

void MovieSeeds(const fs::path& out) {
    const Bytes body = MovieBody(12);
    Bytes fws = {'F', 'W', 'S', 8};
    Put32(fws, uint32_t(8 + body.size()));
    fws.insert(fws.end(), body.begin(), body.end());
    Write(out / "plain.swf", fws);
    Bytes cws = {'C', 'W', 'S', 8};
    // Both forms record the unpacked length, the 8 header bytes included: with a body of 15 bytes
    // that is 23. Just what follows these 8 bytes is compressed.
    Put32(cws, uint32_t(8 + body.size()));
    // compress2 takes the room available here and leaves the packed length, so the insert below
    // copies just the used part.
    uLongf packedSize = compressBound(uLong(body.size()));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, body.data(), uLong(body.size()), 9);
    cws.insert(cws.end(), packed.begin(), packed.begin() + long(packedSize));
    Write(out / "compressed.swf", cws);
}

void PackSeeds(const fs::path& out) {
    // Each seed is a format, a zero byte and the data for it. The explicit lengths are needed
    // because a plain literal would end at its first zero byte. The literal before "abc" is split,
    // since a hex escape would otherwise swallow those letters as digits.
    const std::vector<std::string> seeds = {
        std::string("<iIhHbB\0", 8) +
            std::string("\x01\x00\x00\x80\xff\xff\xff\xff\x34\x12\xfe\xff\x80\x7f", 14),
        std::string(">fd\0", 4) +
            std::string("\x3f\x80\x00\x00\x40\x09\x21\xfb\x54\x44\x2d\x18", 12),
        std::string("zsx\0", 4) + std::string("name\0\x03\x00\x00\x00"
                                              "abc\x00",
                                              13),
        std::string("c4 =i c2\0", 9) + std::string("RIFF\x10\x00\x00\x00WA", 10),
    };
    int n = 0;
    for (const std::string& s : seeds) Write(out / ("pack" + std::to_string(n++) + ".bin"), s);
}

// Glyph tables as numbers (the target's 0xFF form): the first glyphs of the demo font, then
// one of extreme values.
void GlyphNumberSeeds(const fs::path& out) {
    Bytes b = {0xFF};
    Put32(b, 0);
    // The columns are the code, x, y, w, h, the two offsets and the corners u1, v1, u2, v2, with
    // u2 = x + w and v2 = y + h: 1 + 9 = 10 and 1 + 16 = 17 for 65.
    const int32_t rows[][11] = {{65, 1, 1, 9, 16, 0, 0, 1, 1, 10, 17},
                                {103, 12, 1, 8, 16, 1, -1, 12, 1, 20, 17},
                                {233, 30, 1, 8, 16, 0, 0, 30, 1, 38, 17}};
    for (const auto& r : rows)
        for (int32_t v : r) Put32(b, uint32_t(v));
    Write(out / "numbers.bin", b);
    Bytes extreme = {0xFF};
    Put32(extreme, 0x7FFFFFFF);
    // One row of eleven numbers, the largest and the smallest 32-bit value in turn, behind the
    // largest as line offset.
    for (int i = 0; i < 11; ++i) Put32(extreme, i % 2 ? 0x80000000u : 0x7FFFFFFFu);
    Write(out / "extreme.bin", extreme);
}

// A few lines of each language file and of the console script: text a player could paste.
void PasteSeeds(const fs::path& data, const fs::path& out) {
    int n = 0;
    for (const fs::path& f : FilesOf(data, {".txt"})) {
        std::ifstream in(f);
        std::string line, chunk;
        // A file with fewer than six lines is taken whole, and each line gets a newline even if
        // the last had none.
        for (int i = 0; i < 6 && std::getline(in, line); ++i) chunk += line + "\n";
        Write(out / ("text" + std::to_string(n++) + ".txt"), chunk);
    }
    Write(out / "command.txt", std::string("GetConsole():Do(\"print('\\195\\169')\")"));
}

// The demo animations (anim/*.sbp, run from inside the data folder for what they load with
// dofile) written as .bpp files, and the same files as an animation pack.
void BipedSeeds(const fs::path& data, const fs::path& out) {
    const fs::path back = fs::current_path();
    // Made absolute before the folder changes, since a relative output path would otherwise be
    // looked up inside the data folder.
    const fs::path target = fs::absolute(out);
    fs::current_path(data);
    bones::BipedManager manager;
    for (const fs::path& source : FilesOf("anim", {".sbp"})) manager.ReadScript(source.string());
    // The files and the pack are written by bare name, so the program now moves into the target
    // folder.
    fs::current_path(target);
    std::vector<std::string> names;
    for (int i = 0; i < manager.Count(); ++i) {
        const bones::BipedAnimation* animation = manager.GetAt(i);
        const std::string name = animation->name + ".bpp";
        util::FileIO file;
        // Finish runs only after a successful write. A failure is noted and the loop goes on with
        // the next animation.
        if (!file.Open(name, util::FILE_WRITE | util::FILE_BINARY) ||
            !manager.WriteBinary(*animation, file) || !file.Finish())
            g_failed = true;
        names.push_back(name);
    }
    if (names.empty() || !bones::BipedManager::WritePak("demo.pak", names)) g_failed = true;
    // Later steps in main use the output path as it was given, which may be relative, so the old
    // folder has to come back.
    fs::current_path(back);
}

// The data folders as one tree of folders and links to their files, under `to` (made anew).
bool MergeFolders(const std::vector<fs::path>& folders, const fs::path& to) {
    std::error_code ec;
    fs::remove_all(to, ec);
    for (const fs::path& from : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(from, ec)) {
            // The walk meets a folder before its contents, so the parent of each link is there
            // when the link is made.
            const fs::path at = to / fs::relative(entry.path(), from);
            if (entry.is_directory())
                fs::create_directories(at, ec);
            else if (!fs::exists(at))
                fs::create_symlink(fs::absolute(entry.path()), at, ec);
            if (ec) {
                std::cerr << "fuzzseeds: cannot link " << entry.path() << ": " << ec.message()
                          << "\n";
                return false;
            }
        }
        // A folder that cannot be opened gives an empty walk, so its error shows only after the
        // loop.
        if (ec) {
            std::cerr << "fuzzseeds: cannot read " << from << ": " << ec.message() << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    bool options = false;
    // The program has no options besides help, so an argument that begins with a dash brings up
    // the usage text.
    for (int i = 1; i < argc; ++i) options = options || argv[i][0] == '-';
    if (argc < 3 || options) {
        std::cerr << kUsage;
        return 2;
    }
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, 0);
    // The last argument is the output; those between it and the program name are data folders, in
    // order of precedence.
    const fs::path out = argv[argc - 1];
    std::vector<fs::path> folders;
    for (int i = 1; i < argc - 1; ++i) {
        folders.push_back(argv[i]);
        if (!fs::is_directory(folders.back())) {
            std::cerr << "fuzzseeds: " << folders.back() << " is not a folder\n";
            return 1;
        }
    }
    fs::create_directories(out);  // the merged tree lives beside the seeds while they are made
    // Absolute because BipedSeeds makes this tree the current folder while it still reads from it.
    const fs::path data = fs::absolute(out / ".data");
    if (!MergeFolders(folders, data)) return 1;
    // Takes the merged tree away when main returns, whichever return that is. remove_all deletes
    // links and does not follow them, so the demo files stay. The error code form keeps the
    // destructor from throwing.
    struct Cleanup {
        fs::path path;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } cleanup{data};
    // Makes the target's folder on first use; asking again for an existing one does no harm, so
    // the calls below need no order among themselves.
    auto folder = [&](const char* target) {
        const fs::path f = out / target;
        fs::create_directories(f);
        return f;
    };
    ImageSeeds(data, folder("image_decode"));
    SoundSeeds(data, folder("sound_decode"));
    // Each table serves two targets. The seeds keep just the file name, so of tables with the same
    // name in different folders the last in path order stays.
    for (const fs::path& table : FilesOf(data, {".lua", ".ini"})) {
        CopyTableCut(table, folder("lua_data"), 3000);
        CopyTableCut(table, folder("lua_translate"), 3000);
    }
    // Code that would run where the budget does not reach: a finalizer, a pattern that
    // backtracks, strings of gigabytes.
    Write(
        folder("lua_data") / "runaway_finalizer.lua",
        std::string("T = { 1 }\nsetmetatable({}, { __gc = function() while true do end end })\n"));
    Write(
        folder("lua_data") / "runaway_pattern.lua",
        std::string("T = { 1 }\nstring.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')\n"));
    Write(folder("lua_data") / "runaway_rep.lua",
          std::string("T = { 1 }\npcall(string.rep, 'x', 2^31)\nT[2] = ('x'):rep(2^28)\n"));
    Write(folder("lua_translate") / "extensions.lua",
          std::string("for i = 1, 8 do\n  if i == 3 then continue end\n  x = (i << 2) | (i >> 1) "
                      "^^ 5 & 0xFF\nend\n"));
    CopyTableCut(data / "fonts/small.lua", folder("bitmap_font"), 3000);  // and glyph numbers
    GlyphNumberSeeds(folder("bitmap_font"));
    CopyAll(FilesOf(data / "cursors", {".ani", ".cur", ".ico"}), folder("cursor_file"));
    CopyAll(FilesOf(data, {".avi"}), folder("vfw_clip"));
    Write(folder("gdi_font") / "tiny.ttf", TrueTypeFont());
    MovieSeeds(folder("swf_header"));
    PackSeeds(folder("string_pack"));
    PasteSeeds(data, folder("console_paste"));
    BipedSeeds(data, folder("biped_files"));
    // The chain stops at the first function that returns false, so those after it do not run; the
    // one message covers them all.
    if (!fuzzseeds::SaveSeeds(folder("save_file")) ||
        !fuzzseeds::HomProfileSeeds(folder("hom_profiles")) ||
        !fuzzseeds::GameSaveSeeds(folder("game_save")) ||
        !fuzzseeds::GameTableSeeds(data, folder("game_tables")) ||
        !fuzzseeds::LevelSeeds(data, folder("game_levels")) ||
        !fuzzseeds::EditorFileSeeds(data, folder("editor_files"))) {
        std::cerr << "fuzzseeds: cannot write the seeds of the saves, tables and levels\n";
        g_failed = true;
    }
    // Short inputs per kind of structured file (the first byte picks it): a plain one and a
    // longer one of varied bytes.
    const struct {
        const char* target;
        uint8_t kinds;
    } kStructured[] = {{"structured_data", 15}, {"structured_hom", 11}, {"engine_tables", 6}};
    // The first byte runs from 0 to kinds - 1. A target that gains a kind needs its count raised
    // here to get seeds for it.
    for (const auto& target : kStructured)
        for (uint8_t kind = 0; kind < target.kinds; ++kind) {
            Write(folder(target.target) / ("kind" + std::to_string(kind)),
                  Bytes{kind, 0x41, 0x82, 0xC3, 0xD9, 0x20, 0x07, 0xE5, 0x33, 0x10});
            // The braces make one element with the value kind; parentheses would make kind zero
            // bytes instead.
            Bytes longer{kind};
            // A fixed start that is never 0, where the generator would stay, so each run gives the
            // same 96 bytes and each kind different ones.
            uint32_t x = 2463534242u + kind;
            for (int i = 0; i < 96; ++i) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                longer.push_back(uint8_t(x % 160 + 1));  // mostly plain values, few odd ones
            }
            Write(folder(target.target) / ("kind" + std::to_string(kind) + "_long"), longer);
        }
    return g_failed ? 1 : 0;
}
