// PNG through libpng. Its error handler jumps back here (setjmp/longjmp); the functions that
// call setjmp hold only plain locals, so a jump skips no destructor.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/d3d8/image_file.h"
#include "platform/d3d8/image_readers.h"

namespace d3d8::detail {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Ancillary chunks may not make libpng hold more than this at once (text, ICC profiles).
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool PngFail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
    char error[200];
};

void PngOnError(png_structp png, png_const_charp message) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->error, sizeof src->error, "PNG: %s", message ? message : "damaged data");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, size_t count) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > src->size - src->pos) png_error(png, "data ends early");
    std::memcpy(out, src->data + src->pos, count);
    src->pos += count;
}

struct PngLayout {
    png_uint_32 width, height;
    bool alpha;
    size_t rowBytes;
};

// Reads the chunks up to the image data and sets the transforms to 8-bit B, G, R, A.
bool ReadInfo(png_structp png, png_infop info, PngLayout* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const int type = png_get_color_type(png, info);
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    out->alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || trns;
    png_set_expand(png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!out->alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    out->rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool PngReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

// Owns libpng's structures.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

}  // namespace

bool ReadPngHeader(const uint8_t* d, size_t size, ImageHeader* header, std::string* why) {
    // Signature, then IHDR: length 13, name, width, height, depth, colour type, ...
    if (size < 33 || std::memcmp(d, kSignature, 8) != 0) return PngFail(why, "not a PNG file");
    if (Be32(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0)
        return PngFail(why, "PNG header chunk missing");
    const uint32_t w = Be32(d + 16), h = Be32(d + 20);
    const int depth = d[24], type = d[25];
    const bool depthOk =
        (type == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
        (type == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
        ((type == 2 || type == 4 || type == 6) && (depth == 8 || depth == 16));
    if (!depthOk) return PngFail(why, "PNG colour type or bit depth not valid");
    if (!CheckImageSize(w, h, why)) return false;
    bool alpha = type == 4 || type == 6;
    // A tRNS chunk before the image data gives alpha too.
    for (size_t at = 33; !alpha && size - at >= 12;) {
        const uint32_t length = Be32(d + at);
        if (std::memcmp(d + at + 4, "IDAT", 4) == 0) break;
        if (std::memcmp(d + at + 4, "tRNS", 4) == 0) alpha = true;
        if (length > size - at - 12) break;
        at += 12 + size_t(length);
    }
    header->width = w;
    header->height = h;
    header->alpha = alpha;
    return true;
}

bool DecodePng(const uint8_t* d, size_t size, ImageHeader* header, PixelBytes* bgra,
               std::string* why) {
    if (!ReadPngHeader(d, size, header, why)) return false;
    PngSource src{d, size, 0, {0}};
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, PngOnError, OnWarning);
    if (!reader.png) return PngFail(why, "PNG decoder unavailable");
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info) return PngFail(why, "PNG decoder unavailable");
    png_set_read_fn(reader.png, &src, OnRead);
    png_set_user_limits(reader.png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(reader.png, kMaxChunkBytes);
    png_set_chunk_cache_max(reader.png, 1000);
    // Text and colour profiles are never used: skipped unread.
    static const png_byte kSkipped[] = "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf";
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, kSkipped, 6);
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);

    PngLayout layout{};
    if (!ReadInfo(reader.png, reader.info, &layout)) return PngFail(why, src.error);
    if (layout.width != header->width || layout.height != header->height ||
        layout.rowBytes != size_t(layout.width) * 4)
        return PngFail(why, "PNG layout not understood");
    header->alpha = layout.alpha;
    bgra->resize(size_t(layout.width) * layout.height * 4);  // every row is read
    std::vector<png_bytep> rows(layout.height);
    for (png_uint_32 y = 0; y < layout.height; ++y)
        rows[y] = bgra->data() + size_t(y) * layout.rowBytes;
    if (!PngReadRows(reader.png, rows.data())) {
        bgra->clear();
        return PngFail(why, src.error);
    }
    return true;
}

}  // namespace d3d8::detail
