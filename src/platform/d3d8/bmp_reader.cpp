// BMP: 1, 4 and 8-bit colour tables, 16 and 32-bit pixels with default or bit-field masks,
// 24-bit pixels; rows bottom first, or top first for a negative height. Run-length encoded
// files are refused. The header, the colour table and every row are checked against the
// bytes present before anything is allocated.
#include <algorithm>
#include <cstring>

#include "platform/d3d8/image_file.h"
#include "platform/d3d8/image_readers.h"

namespace d3d8::detail {
namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

// Returns false so that a check can report and leave in one statement; why may be null.
bool BmpFail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

// What Parse worked out and checked. DecodeBmp relies on these offsets and sizes to stay inside
// the file.
struct Bmp {
    uint32_t width = 0, height = 0;
    bool topFirst = false;
    uint32_t bits = 0;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    size_t tableOffset = 0;
    uint32_t tableEntries = 0, tableEntryBytes = 4;
    size_t dataOffset = 0;
    size_t rowBytes = 0;
    bool alpha = false;
};

bool Parse(const uint8_t* d, size_t size, Bmp* b, std::string* why) {
    // The minimum of 26 bytes covers the file header and the shortest info header, so the size
    // field at offset 14 can be read.
    if (size < kFileHeader + 12 || d[0] != 'B' || d[1] != 'M')
        return BmpFail(why, "not a BMP file");
    const uint32_t infoSize = Le32(d + 14);
    if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 &&
        infoSize != 124)
        return BmpFail(why, "BMP header size not supported");
    if (kFileHeader + infoSize > size) return BmpFail(why, "BMP header cut");
    const uint8_t* info = d + kFileHeader;
    uint32_t compression = kRgb;
    int64_t height = 0;
    // This short form has unsigned 16-bit sizes, so its rows are always bottom first. It has no
    // entry count, which leaves tableEntries at 0 for a full table, and its entries lack the
    // fourth byte.
    if (infoSize == 12) {
        b->width = Le16(info + 4);
        height = Le16(info + 6);
        if (Le16(info + 8) != 1) return BmpFail(why, "BMP plane count is not 1");
        b->bits = Le16(info + 10);
        b->tableEntryBytes = 3;
    } else {
        const int32_t w = int32_t(Le32(info + 4));
        if (w <= 0) return BmpFail(why, "BMP width out of range");
        b->width = uint32_t(w);
        height = int32_t(Le32(info + 8));
        if (Le16(info + 12) != 1) return BmpFail(why, "BMP plane count is not 1");
        b->bits = Le16(info + 14);
        compression = Le32(info + 16);
        b->tableEntries = Le32(info + 32);
    }
    b->topFirst = height < 0;
    // In 64 bits even the lowest 32-bit height can be negated without overflow.
    if (height < 0) height = -height;
    b->height = uint32_t(height);
    if (height > int64_t(kMaxImageSide)) return BmpFail(why, "BMP height out of range");
    if (!CheckImageSize(b->width, b->height, why)) return false;
    const uint32_t bits = b->bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return BmpFail(why, "BMP bit count not supported");
    // Marks the first byte after the headers and, further down, after separate masks. The colour
    // table starts here, and pixel data may not begin earlier.
    size_t end = kFileHeader + infoSize;
    if (compression == kBitFields || compression == kAlphaBitFields) {
        if (bits != 16 && bits != 32) return BmpFail(why, "BMP bit fields need 16 or 32 bits");
        const size_t count = compression == kAlphaBitFields ? 4 : 3;
        if (infoSize == 40) {  // the masks follow the header
            if (end + count * 4 > size) return BmpFail(why, "BMP bit fields cut");
            for (size_t i = 0; i < count; ++i) b->masks[i] = Le32(d + end + i * 4);
            end += count * 4;
        } else {
            // Longer headers hold the masks themselves, and the size decides how many: 52 bytes
            // end after blue, 56 or more include alpha.
            for (size_t i = 0; i < 4 && 40 + i * 4 + 4 <= infoSize; ++i)
                b->masks[i] = Le32(info + 40 + i * 4);
        }
        // An alpha mask alone is not enough, as there would be no colour to read.
        if ((b->masks[0] | b->masks[1] | b->masks[2]) == 0)
            return BmpFail(why, "BMP bit fields are empty");
    } else if (compression != kRgb) {
        return BmpFail(why, "BMP compression not supported");
    } else if (bits == 16) {
        // Plain 16-bit pixels have five bits per colour; the top bit is ignored, so they count as
        // opaque.
        b->masks[0] = 0x7C00;
        b->masks[1] = 0x3E0;
        b->masks[2] = 0x1F;
    } else if (bits == 32) {
        b->masks[0] = 0xFF0000;
        b->masks[1] = 0xFF00;
        b->masks[2] = 0xFF;
        b->masks[3] = 0xFF000000u;  // all-zero alpha reads as opaque (see DecodeBmp)
    }
    b->alpha = b->masks[3] != 0;
    b->dataOffset = Le32(d + 10);
    // The upper bound also keeps size - dataOffset in DecodeBmp from wrapping.
    if (b->dataOffset < end || b->dataOffset > size)
        return BmpFail(why, "BMP pixel data offset out of range");
    if (bits > 8) {
        b->tableEntries = 0;  // a colour table of true-colour pictures is not used
    } else {
        const uint32_t most = 1u << bits;
        // Zero stands for the full table, and a count above what the bits can address is cut to
        // it: 16 entries for 4 bits.
        if (b->tableEntries == 0 || b->tableEntries > most) b->tableEntries = most;
        b->tableOffset = end;
        // With 8 bits and a 40-byte header the table starts at 54 and would end at 1078. If the
        // pixels start at 854, (854 - 54) / 4 leaves 200 entries.
        const uint64_t tableEnd = uint64_t(end) + uint64_t(b->tableEntries) * b->tableEntryBytes;
        // A table cut short by the pixels is read as far as it goes: missing entries are black.
        b->tableEntries =
            uint32_t((std::min<uint64_t>(tableEnd, b->dataOffset) - end) / b->tableEntryBytes);
        if (b->tableEntries == 0) return BmpFail(why, "BMP colour table missing");
    }
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, or 15 bytes, and
    // take 16.
    b->rowBytes = (size_t(b->width) * bits + 31) / 32 * 4;
    return true;
}

uint8_t BmpChannel(uint32_t v, uint32_t mask) {
    // Without this return the search for the lowest set bit below would never end.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const uint64_t m = mask >> shift;
    // Scales the field to 0..255 with rounding: 16 under mask 0x3E0 has a maximum of 31 and gives
    // (4080 + 15) / 31 = 132. The product needs 64 bits because a mask may be up to 32 bits wide.
    return uint8_t((uint64_t((v & mask) >> shift) * 255 + m / 2) / m);
}

}  // namespace

// The alpha result says that the pixels have an alpha mask, not that their alpha values are in
// use, since no pixel is looked at.
bool ReadBmpHeader(const uint8_t* d, size_t size, ImageHeader* header, std::string* why) {
    Bmp b;
    if (!Parse(d, size, &b, why)) return false;
    header->width = b.width;
    header->height = b.height;
    header->alpha = b.alpha;
    return true;
}

bool DecodeBmp(const uint8_t* d, size_t size, ImageHeader* header, PixelBytes* bgra,
               std::string* why) {
    Bmp b;
    if (!Parse(d, size, &b, why)) return false;
    // Checked before the output is allocated, this covers every row with its padding, so the reads
    // below need no bounds checks.
    if (uint64_t(b.rowBytes) * b.height > size - b.dataOffset)
        return BmpFail(why, "BMP pixel data cut");
    header->width = b.width;
    header->height = b.height;
    header->alpha = b.alpha;
    // With all 256 places present, an index past the file's own entries reads black instead of
    // running off the table.
    uint8_t table[256][4] = {};
    for (uint32_t i = 0; i < b.tableEntries; ++i) {
        const uint8_t* e = d + b.tableOffset + size_t(i) * b.tableEntryBytes;
        table[i][0] = e[0];
        table[i][1] = e[1];
        table[i][2] = e[2];
    }
    // Missing entries are made opaque too.
    for (auto& entry : table) entry[3] = 255;
    bgra->resize(size_t(b.width) * b.height * 4);  // every pixel is read
    bool anyAlpha = false;
    for (uint32_t row = 0; row < b.height; ++row) {
        const uint8_t* src = d + b.dataOffset + size_t(row) * b.rowBytes;
        const uint32_t y = b.topFirst ? row : b.height - 1 - row;
        uint8_t* out = bgra->data() + size_t(y) * b.width * 4;
        for (uint32_t x = 0; x < b.width; ++x, out += 4) {
            if (b.bits <= 8) {
                // The leftmost pixel sits in the highest bits: with 4 bits, x = 3 starts at bit
                // 12, which is the low half of byte 1.
                const size_t bit = size_t(x) * b.bits;
                const uint32_t index =
                    (src[bit / 8] >> (8 - b.bits - bit % 8)) & ((1u << b.bits) - 1);
                std::memcpy(out, table[index], 4);
            } else if (b.bits == 24) {
                out[0] = src[x * 3];
                out[1] = src[x * 3 + 1];
                out[2] = src[x * 3 + 2];
                out[3] = 255;
            } else {
                const uint32_t v = b.bits == 16 ? Le16(src + x * 2) : Le32(src + x * 4);
                // The masks are ordered red first but the output blue first, so the indices run
                // backwards.
                out[0] = BmpChannel(v, b.masks[2]);
                out[1] = BmpChannel(v, b.masks[1]);
                out[2] = BmpChannel(v, b.masks[0]);
                out[3] = b.masks[3] ? BmpChannel(v, b.masks[3]) : 255;
                anyAlpha = anyAlpha || out[3] != 0;
            }
        }
    }
    // Many writers leave the fourth byte of 32-bit pixels zero: such a picture is opaque.
    if (b.bits == 32 && b.masks[3] && !anyAlpha)
        for (size_t i = 3; i < bgra->size(); i += 4) (*bgra)[i] = 255;
    return true;
}

}  // namespace d3d8::detail
