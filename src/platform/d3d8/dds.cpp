// DDS reader: the top level of 2D textures in DXT1..DXT5 or in uncompressed bit-mask layouts.
#include <cstring>

#include "platform/d3d8/formats.h"
#include "platform/d3d8/image_file.h"

namespace d3d8 {
namespace {

// Pixel data starts here; a shorter file is refused before any header field is read.
constexpr size_t kHeaderEnd = 128;  // magic + 124-byte header
constexpr uint32_t kPfAlphaPixels = 0x1, kPfAlpha = 0x2, kPfFourCC = 0x4, kPfRgb = 0x40,
                   kPfLuminance = 0x20000;
constexpr uint32_t kCaps2CubeMap = 0x200, kCaps2Volume = 0x200000;

// Builds a little-endian value byte by byte, so it works at unaligned addresses and on hosts of
// either byte order.
uint32_t Rd32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The result of ParseHeader. With masked false the data is already in fileFormat, and the masks
// and the bit count play no part in decoding.
struct Layout {
    uint32_t width = 0, height = 0;
    // For mask layouts with no exact match this is the nearest 32-bit label, so it does not prove
    // how the bytes are laid out.
    Format fileFormat = Format::Unknown;  // what the file holds, as reported
    bool masked = false;                  // decode through the bit masks below
    uint32_t bits = 0, rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    bool luminance = false;
};

// Returns false so that a check can record its reason and leave in one statement; why may be null.
bool DdsFail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

bool Same(const Layout& l, uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return l.bits == bits && l.rMask == r && l.gMask == g && l.bMask == b && l.aMask == a;
}

// Checks the header and fills l, without looking at the pixel data, so a truncated body is left
// for DecodeDds to find. On false, l may be partly filled and must not be used.
bool ParseHeader(const uint8_t* d, size_t size, Layout* l, std::string* why) {
    if (!d || size < kHeaderEnd) return DdsFail(why, "DDS data shorter than its header");
    if (std::memcmp(d, "DDS ", 4) != 0) return DdsFail(why, "not a DDS file");
    if (Rd32(d + 4) != 124) return DdsFail(why, "DDS header size is not 124");
    if (Rd32(d + 76) != 32) return DdsFail(why, "DDS pixel format size is not 32");
    l->height = Rd32(d + 12);
    l->width = Rd32(d + 16);
    // Bounding both sides here keeps the later size calculations within limits.
    if (l->width == 0 || l->height == 0 || l->width > kMaxImageSide || l->height > kMaxImageSide)
        return DdsFail(why, "DDS image size out of range");
    uint32_t caps2 = Rd32(d + 112);
    if (caps2 & kCaps2CubeMap) return DdsFail(why, "DDS cube maps are not supported");
    if (caps2 & kCaps2Volume) return DdsFail(why, "DDS volume textures are not supported");
    uint32_t pf = Rd32(d + 80);
    uint32_t fourcc = Rd32(d + 84);
    l->bits = Rd32(d + 88);
    l->rMask = Rd32(d + 92);
    l->gMask = Rd32(d + 96);
    l->bMask = Rd32(d + 100);
    // The alpha mask counts only when the flags announce alpha. Otherwise it becomes 0, and a
    // 32-bit file matches X8R8G8B8 whatever that field holds.
    l->aMask = (pf & (kPfAlphaPixels | kPfAlpha)) ? Rd32(d + 104) : 0;
    if (pf & kPfFourCC) {
        // The field holds either four letters, as for DXT1, or a plain format number. Values below
        // 256 are taken as numbers and accepted if a texture can hold that format.
        Format f = static_cast<Format>(fourcc);
        if (IsCompressed(f) || (fourcc < 256 && IsTextureFormat(f))) {
            l->fileFormat = f;
            return true;
        }
        return DdsFail(why, "DDS pixel format (FourCC) not supported");
    }
    if (!(pf & (kPfRgb | kPfLuminance | kPfAlpha)))
        return DdsFail(why, "DDS pixel format flags not supported");
    if (l->bits != 8 && l->bits != 16 && l->bits != 24 && l->bits != 32)
        return DdsFail(why, "DDS bit count not supported");
    l->luminance = (pf & kPfLuminance) != 0;
    l->masked = true;
    // RGB is tested before luminance, and alpha alone comes last, so a file with several flags set
    // is named by the first of them.
    if (pf & kPfRgb) {
        if (Same(*l, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u))
            l->fileFormat = Format::A8R8G8B8;
        else if (Same(*l, 32, 0xFF0000, 0xFF00, 0xFF, 0))
            l->fileFormat = Format::X8R8G8B8;
        else if (Same(*l, 24, 0xFF0000, 0xFF00, 0xFF, 0))
            l->fileFormat = Format::R8G8B8;
        else if (Same(*l, 16, 0xF800, 0x7E0, 0x1F, 0))
            l->fileFormat = Format::R5G6B5;
        else if (Same(*l, 16, 0x7C00, 0x3E0, 0x1F, 0x8000))
            l->fileFormat = Format::A1R5G5B5;
        else if (Same(*l, 16, 0x7C00, 0x3E0, 0x1F, 0))
            l->fileFormat = Format::X1R5G5B5;
        else if (Same(*l, 16, 0xF00, 0xF0, 0xF, 0xF000))
            l->fileFormat = Format::A4R4G4B4;
        else
            l->fileFormat = l->aMask ? Format::A8R8G8B8 : Format::X8R8G8B8;  // converted
    } else if (l->luminance) {
        if (Same(*l, 8, 0xFF, 0, 0, 0))
            l->fileFormat = Format::L8;
        else if (Same(*l, 16, 0xFF, 0, 0, 0xFF00))
            l->fileFormat = Format::A8L8;
        else
            l->fileFormat = l->aMask ? Format::A8R8G8B8 : Format::X8R8G8B8;
    } else {
        if (Same(*l, 8, 0, 0, 0, 0xFF))
            l->fileFormat = Format::A8;
        else
            l->fileFormat = Format::A8R8G8B8;
    }
    // With no mask at all there would be nothing to extract. FourCC files have returned already,
    // so their unused masks do not matter.
    if ((l->rMask | l->gMask | l->bMask | l->aMask) == 0)
        return DdsFail(why, "DDS bit masks are empty");
    return true;
}

// Extracts one channel and scales it to 0..255 with rounding. For mask 0x7C00 and v = 0x4000 the
// shift is 10, m is 31 and c is 16, giving (16 * 255 + 15) / 31 = 132. An absent channel yields
// missing, and that early return also keeps the shift loop from running on a zero mask.
uint32_t DdsChannel(uint32_t v, uint32_t mask, uint32_t missing) {
    if (!mask) return missing;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    uint32_t m = mask >> shift;
    // 64 bits wide because a mask of up to 32 bits times 255 would overflow 32.
    uint64_t c = (v & mask) >> shift;
    return static_cast<uint32_t>((c * 255 + m / 2) / m);
}

}  // namespace

// Needs just the header to be valid, so it can succeed on a file whose pixels are cut short. On
// failure info is untouched.
Result ReadDdsInfo(const uint8_t* data, size_t size, ImageInfo* info, std::string* why) {
    Layout l;
    if (!ParseHeader(data, size, &l, why)) return kInvalidData;
    if (info) {
        *info = ImageInfo();
        info->width = l.width;
        info->height = l.height;
        info->format = l.fileFormat;
        info->fileFormat = ImageFileFormat::Dds;
        uint32_t mips = Rd32(data + 28);
        // A stored count of 0 is reported as one level.
        info->mipLevels = mips ? mips : 1;
    }
    return kOk;
}

Result DecodeDds(const uint8_t* data, size_t size, DecodedImage* out, std::string* why) {
    Layout l;
    if (!ParseHeader(data, size, &l, why)) return kInvalidData;
    // Cannot fail, as the same header was parsed just above. info.format keeps the file's own
    // format even where pixelFormat below ends up different.
    ReadDdsInfo(data, size, &out->info, nullptr);
    const uint8_t* body = data + kHeaderEnd;
    const size_t avail = size - kHeaderEnd;
    if (!l.masked) {
        // Calculated in 64 bits so that the comparison with avail cannot wrap. Bytes after the top
        // level, such as smaller mip levels, are ignored.
        const uint64_t need = static_cast<uint64_t>(RowPitch(l.fileFormat, l.width)) *
                              RowCount(l.fileFormat, l.height);
        if (avail < need) {
            if (why) *why = "DDS data truncated";
            return kInvalidData;
        }
        out->pixelFormat = l.fileFormat;
        out->pitch = RowPitch(l.fileFormat, l.width);
        out->pixels.assign(body, body + need);
        return kOk;
    }
    const uint32_t bpp = l.bits / 8;
    const uint64_t srcPitch = static_cast<uint64_t>(l.width) * bpp;
    if (avail < srcPitch * l.height) {
        if (why) *why = "DDS data truncated";
        return kInvalidData;
    }
    // Formats a texture holds as they are stay untouched; the rest becomes 32-bit ARGB.
    const bool keep =
        IsTextureFormat(l.fileFormat) &&
        !(l.fileFormat == Format::A8R8G8B8 && !Same(l, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u)) &&
        !(l.fileFormat == Format::X8R8G8B8 && !Same(l, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    if (keep) {
        out->pixelFormat = l.fileFormat;
        out->pitch = static_cast<uint32_t>(srcPitch);
        out->pixels.assign(body, body + srcPitch * l.height);
        return kOk;
    }
    const bool alpha = l.aMask != 0;
    out->pixelFormat = alpha ? Format::A8R8G8B8 : Format::X8R8G8B8;
    out->pitch = l.width * 4;
    out->pixels.assign(static_cast<size_t>(out->pitch) * l.height, 0);
    for (uint32_t y = 0; y < l.height; ++y) {
        const uint8_t* row = body + srcPitch * y;
        uint8_t* o = out->pixels.data() + static_cast<size_t>(out->pitch) * y;
        for (uint32_t x = 0; x < l.width; ++x) {
            uint32_t v = 0;
            // Gathers the pixel little-endian from 1 to 4 bytes, the order in which the masks are
            // defined.
            for (uint32_t k = 0; k < bpp; ++k)
                v |= static_cast<uint32_t>(row[x * bpp + k]) << (8 * k);
            uint32_t r, g, b;
            if (l.luminance) {
                // Luminance files keep their grey value under the red mask, and it is repeated in
                // all three colours.
                r = g = b = DdsChannel(v, l.rMask, 0);
            } else {
                r = DdsChannel(v, l.rMask, 0);
                g = DdsChannel(v, l.gMask, 0);
                b = DdsChannel(v, l.bMask, 0);
            }
            // Without an alpha mask the pixel is opaque, while a missing colour channel above
            // reads as 0.
            uint32_t a = DdsChannel(v, l.aMask, 255);
            // Blue goes first because a little-endian 0xAARRGGBB value is stored in memory as B,
            // G, R, A.
            o[4 * x] = static_cast<uint8_t>(b);
            o[4 * x + 1] = static_cast<uint8_t>(g);
            o[4 * x + 2] = static_cast<uint8_t>(r);
            o[4 * x + 3] = static_cast<uint8_t>(a);
        }
    }
    return kOk;
}

}  // namespace d3d8
