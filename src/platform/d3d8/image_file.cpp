/*
 * Turns an image file held in memory into a description or into pixels. The leading bytes choose
 * the path: DDS data goes to the DDS reader, and everything else to a pair of header and decode
 * functions picked by signature. Failures come back as a result code, with a reason for callers
 * that pass a string. Decoding DDS data first runs the information pass for its checks, while the
 * other kinds go straight to their decoder. The alpha scan is a separate step on pixels already
 * decoded.
 */
#include "platform/d3d8/image_file.h"

#include <cstring>

#include "platform/d3d8/formats.h"
#include "platform/d3d8/image_readers.h"

namespace d3d8 {
namespace {

bool IsDds(const uint8_t* d, size_t size) { return size >= 4 && std::memcmp(d, "DDS ", 4) == 0; }

// Callers test for DDS first, since such data would fall through to TGA here.
ImageFileFormat Sniff(const uint8_t* d, size_t size) {
    if (size >= 8 && std::memcmp(d, "\x89PNG", 4) == 0) return ImageFileFormat::Png;
    if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8) return ImageFileFormat::Jpg;
    if (size >= 2 && d[0] == 'B' && d[1] == 'M') return ImageFileFormat::Bmp;
    return ImageFileFormat::Tga;  // TGA has no signature: its reader checks the header
}

Result FileFail(std::string* why, const char* text) {
    if (why) *why = text;
    return kInvalidData;
}

// The reader of each file kind: its header alone, or the whole picture.
struct Reader {
    bool (*header)(const uint8_t*, size_t, detail::ImageHeader*, std::string*);
    bool (*decode)(const uint8_t*, size_t, detail::ImageHeader*, PixelBytes*, std::string*);
};

Reader ReaderFor(ImageFileFormat f) {
    switch (f) {
        case ImageFileFormat::Png:
            return {detail::ReadPngHeader, detail::DecodePng};
        case ImageFileFormat::Jpg:
            return {detail::ReadJpegHeader, detail::DecodeJpeg};
        case ImageFileFormat::Bmp:
            return {detail::ReadBmpHeader, detail::DecodeBmp};
        default:
            return {detail::ReadTgaHeader, detail::DecodeTga};
    }
}

void FillInfo(const detail::ImageHeader& h, ImageFileFormat kind, ImageInfo* info) {
    *info = ImageInfo();
    info->width = h.width;
    info->height = h.height;
    info->format = h.alpha ? Format::A8R8G8B8 : Format::X8R8G8B8;
    info->fileFormat = kind;
}

}  // namespace

namespace detail {

// The sides are checked before the product, so the 64-bit multiplication cannot wrap. 16384 x 4096
// gives exactly 67108864 pixels, the limit, and passes; 16384 x 4097 does not.
bool CheckImageSize(uint64_t width, uint64_t height, std::string* why) {
    if (width == 0 || height == 0) {
        if (why) *why = "image has no pixels";
        return false;
    }
    if (width > kMaxImageSide || height > kMaxImageSide) {
        if (why) *why = "image size out of range";
        return false;
    }
    if (width * height > kMaxImagePixels) {
        if (why)
            *why = "image of " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels is too large to load";
        return false;
    }
    return true;
}

}  // namespace detail

bool IsCubeMapFile(const void* data, size_t size) {
    // The second capability word of the header.
    const auto* b = static_cast<const uint8_t*>(data);
    // The flag 0x200 of this little-endian word is bit 1 of byte 113. The length test has to come
    // before the bytes are read.
    return b && size >= 128 && std::memcmp(b, "DDS ", 4) == 0 &&
           ((uint32_t(b[112]) | uint32_t(b[113]) << 8 | uint32_t(b[114]) << 16 |
             uint32_t(b[115]) << 24) &
            0x200u) != 0;
}

Result ReadImageInfo(const void* data, size_t size, ImageInfo* info, std::string* why) {
    const uint8_t* d = static_cast<const uint8_t*>(data);
    if (!d || size == 0) return FileFail(why, "no image data");
    if (IsDds(d, size)) {
        // Filled locally, so a file refused by the size check leaves the caller's `info`
        // untouched.
        ImageInfo dds;
        Result r = ReadDdsInfo(d, size, &dds, why);
        if (Failed(r)) return r;
        if (!detail::CheckImageSize(dds.width, dds.height, why)) return kInvalidData;
        if (info) *info = dds;
        return kOk;
    }
    const ImageFileFormat kind = Sniff(d, size);
    detail::ImageHeader header;
    if (!ReaderFor(kind).header(d, size, &header, why)) return kInvalidData;
    if (info) FillInfo(header, kind, info);
    return kOk;
}

Result DecodeImage(const void* data, size_t size, DecodedImage* out, std::string* why) {
    const uint8_t* d = static_cast<const uint8_t*>(data);
    if (!out) return kInvalidCall;
    *out = DecodedImage();
    if (!d || size == 0) return FileFail(why, "no image data");
    if (IsDds(d, size)) {
        // Run for its checks alone, so that DecodeDds is not reached with a size out of range; the
        // null `info` drops the description.
        Result r = ReadImageInfo(data, size, nullptr, why);
        if (Failed(r)) return r;
        return DecodeDds(d, size, out, why);
    }
    const ImageFileFormat kind = Sniff(d, size);
    detail::ImageHeader header;
    if (!ReaderFor(kind).decode(d, size, &header, &out->pixels, why)) {
        // A reader that fails midway may have filled part of the buffer.
        out->pixels.clear();
        return kInvalidData;
    }
    FillInfo(header, kind, &out->info);
    out->pixelFormat = out->info.format;
    out->pitch = header.width * 4;
    // Rows are found by stepping `pitch` bytes, so the buffer has to hold all of them: 640 x 480
    // has a pitch of 2560 and needs 1228800 bytes.
    if (out->pixels.size() != size_t(header.width) * header.height * 4) {
        *out = DecodedImage();
        return FileFail(why, "image decoded to the wrong size");
    }
    return kOk;
}

void ScanAlpha(DecodedImage* image) {
    // Without pixels, or with compressed ones, `alpha` keeps the value it had.
    if (image->pixels.empty() || IsCompressed(image->pixelFormat)) return;
    image->alpha = TexelsOpaque(image->pixelFormat, image->pixels.data(), image->pitch,
                                image->info.width, image->info.height)
                       ? RowsAlpha::Opaque
                       : RowsAlpha::Varies;
}

}  // namespace d3d8
