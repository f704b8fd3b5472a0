#include "platform/d3d8/image_file.h"

#include <climits>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace d3d8 {
namespace {

bool IsDds(const uint8_t* d, size_t size) { return size >= 4 && std::memcmp(d, "DDS ", 4) == 0; }

ImageFileFormat Sniff(const uint8_t* d, size_t size) {
    if (size >= 8 && std::memcmp(d, "\x89PNG", 4) == 0) return ImageFileFormat::Png;
    if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8) return ImageFileFormat::Jpg;
    if (size >= 2 && d[0] == 'B' && d[1] == 'M') return ImageFileFormat::Bmp;
    return ImageFileFormat::Tga;  // TGA has no signature
}

Result Fail(std::string* why, const char* text) {
    if (why) *why = text ? text : "unreadable image";
    return kInvalidData;
}

}  // namespace

Result ReadImageInfo(const void* data, size_t size, ImageInfo* info, std::string* why) {
    const uint8_t* d = static_cast<const uint8_t*>(data);
    if (!d || size == 0) return Fail(why, "no image data");
    if (IsDds(d, size)) return ReadDdsInfo(d, size, info, why);
    if (size > static_cast<size_t>(INT_MAX)) return Fail(why, "image data too large");
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(d, static_cast<int>(size), &w, &h, &comp))
        return Fail(why, stbi_failure_reason());
    if (w <= 0 || h <= 0 || static_cast<uint32_t>(w) > kMaxImageSide ||
        static_cast<uint32_t>(h) > kMaxImageSide)
        return Fail(why, "image size out of range");
    if (info) {
        *info = ImageInfo();
        info->width = static_cast<uint32_t>(w);
        info->height = static_cast<uint32_t>(h);
        info->format = (comp == 2 || comp == 4) ? Format::A8R8G8B8 : Format::X8R8G8B8;
        info->fileFormat = Sniff(d, size);
    }
    return kOk;
}

Result DecodeImage(const void* data, size_t size, DecodedImage* out, std::string* why) {
    const uint8_t* d = static_cast<const uint8_t*>(data);
    if (!out) return kInvalidCall;
    *out = DecodedImage();
    if (!d || size == 0) return Fail(why, "no image data");
    if (IsDds(d, size)) return DecodeDds(d, size, out, why);
    Result r = ReadImageInfo(data, size, &out->info, why);
    if (Failed(r)) return r;
    int w = 0, h = 0, comp = 0;
    stbi_uc* px = stbi_load_from_memory(d, static_cast<int>(size), &w, &h, &comp, 4);
    if (!px) return Fail(why, stbi_failure_reason());
    if (static_cast<uint32_t>(w) != out->info.width ||
        static_cast<uint32_t>(h) != out->info.height) {
        stbi_image_free(px);
        return Fail(why, "image size changed while decoding");
    }
    const bool alpha = out->info.format == Format::A8R8G8B8;
    out->pixelFormat = out->info.format;
    out->pitch = out->info.width * 4;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    out->pixels.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {  // RGBA bytes to ARGB words (B, G, R, A in memory)
        out->pixels[4 * i] = px[4 * i + 2];
        out->pixels[4 * i + 1] = px[4 * i + 1];
        out->pixels[4 * i + 2] = px[4 * i];
        out->pixels[4 * i + 3] = alpha ? px[4 * i + 3] : 255;
    }
    stbi_image_free(px);
    return kOk;
}

}  // namespace d3d8
