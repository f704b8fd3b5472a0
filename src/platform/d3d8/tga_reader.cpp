// TGA: colour-mapped, true-colour and grey images, plain or run-length encoded. TGA has no
// signature, so the header is checked field by field; every read is checked against the bytes
// present, and a run-length file must hold enough packets for its size before anything is
// allocated (each packet of one header byte and one pixel gives at most 128 pixels).
#include <cstring>

#include "platform/d3d8/image_file.h"
#include "platform/d3d8/image_readers.h"

namespace d3d8::detail {
namespace {

constexpr size_t kHeaderSize = 18;

bool TgaFail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

struct Tga {
    uint32_t width = 0, height = 0;
    int type = 0;             // 1 mapped, 2 true colour, 3 grey; +8 run-length encoded
    uint32_t pixelBytes = 0;  // bytes per stored pixel (or colour index)
    uint32_t mapFirst = 0, mapLength = 0, mapEntryBytes = 0;
    size_t mapOffset = 0;   // colour map start
    size_t dataOffset = 0;  // pixel data start
    bool alpha = false;
    bool topFirst = false, rightToLeft = false;
};

bool Parse(const uint8_t* d, size_t size, Tga* t, std::string* why) {
    if (size < kHeaderSize) return TgaFail(why, "TGA data shorter than its header");
    const int mapType = d[1];
    t->type = d[2];
    const int base = t->type & 7;
    if (mapType > 1 || (t->type & ~8) < 1 || (t->type & ~8) > 3 || (t->type & 0xF0) != 0)
        return TgaFail(why, "not a TGA file");
    t->mapFirst = Le16(d + 3);
    t->mapLength = Le16(d + 5);
    const int mapBits = d[7];
    t->width = Le16(d + 12);
    t->height = Le16(d + 14);
    const int bits = d[16];
    t->topFirst = (d[17] & 0x20) != 0;
    t->rightToLeft = (d[17] & 0x10) != 0;
    if (base == 1) {
        if (mapType != 1 || t->mapLength == 0) return TgaFail(why, "TGA colour map missing");
        if (bits != 8 && bits != 16) return TgaFail(why, "TGA index size not supported");
        if (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
            return TgaFail(why, "TGA colour map entry size not supported");
        t->alpha = mapBits == 32;
    } else if (base == 2) {
        if (bits != 15 && bits != 16 && bits != 24 && bits != 32)
            return TgaFail(why, "TGA pixel size not supported");
        t->alpha = bits == 32;
    } else {
        if (bits != 8 && bits != 16) return TgaFail(why, "TGA grey pixel size not supported");
        t->alpha = bits == 16;  // grey and alpha
    }
    t->pixelBytes = uint32_t(bits + 7) / 8;
    // A colour map present in a file without colour indices is skipped.
    t->mapEntryBytes = mapType == 1 ? uint32_t(mapBits + 7) / 8 : 0;
    t->mapOffset = kHeaderSize + d[0];
    const uint64_t mapEnd = uint64_t(t->mapOffset) + uint64_t(t->mapLength) * t->mapEntryBytes;
    if (mapEnd > size) return TgaFail(why, "TGA colour map cut");
    t->dataOffset = size_t(mapEnd);
    return CheckImageSize(t->width, t->height, why);
}

// One stored value (pixel, or colour map entry of `bytes` bytes) to B, G, R, A.
void ToBgra(const uint8_t* p, uint32_t bytes, bool grey, uint8_t* out) {
    if (grey) {
        out[0] = out[1] = out[2] = p[0];
        out[3] = bytes == 2 ? p[1] : 255;
    } else if (bytes == 2) {
        const uint32_t v = Le16(p);  // A RRRRR GGGGG BBBBB; the attribute bit is not alpha
        out[0] = uint8_t((v & 31) * 255 / 31);
        out[1] = uint8_t(((v >> 5) & 31) * 255 / 31);
        out[2] = uint8_t(((v >> 10) & 31) * 255 / 31);
        out[3] = 255;
    } else {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        out[3] = bytes == 4 ? p[3] : 255;
    }
}

class PixelReader {
public:
    PixelReader(const uint8_t* d, size_t size, const Tga& t)
        : d_(d), size_(size), t_(t), pos_(t.dataOffset) {}

    // The next stored pixel as B, G, R, A; false when the data or the map ends.
    bool Next(uint8_t* out) {
        if (t_.type & 8) {
            if (count_ == 0) {
                if (pos_ >= size_) return false;
                const uint8_t packet = d_[pos_++];
                count_ = (packet & 0x7F) + 1u;
                run_ = (packet & 0x80) != 0;
                if (run_ && !Read(value_)) return false;
            }
            --count_;
            if (run_) {
                std::memcpy(out, value_, 4);
                return true;
            }
        }
        return Read(out);
    }

private:
    bool Read(uint8_t* out) {
        if (t_.pixelBytes > size_ - pos_) return false;
        const uint8_t* p = d_ + pos_;
        pos_ += t_.pixelBytes;
        if ((t_.type & 7) != 1) {
            ToBgra(p, t_.pixelBytes, (t_.type & 7) == 3, out);
            return true;
        }
        const uint32_t index = t_.pixelBytes == 2 ? Le16(p) : p[0];
        if (index < t_.mapFirst || index - t_.mapFirst >= t_.mapLength) return false;
        ToBgra(d_ + t_.mapOffset + size_t(index - t_.mapFirst) * t_.mapEntryBytes, t_.mapEntryBytes,
               false, out);
        return true;
    }

    const uint8_t* d_;
    size_t size_;
    const Tga& t_;
    size_t pos_;
    uint32_t count_ = 0;
    bool run_ = false;
    uint8_t value_[4] = {0, 0, 0, 0};
};

}  // namespace

bool ReadTgaHeader(const uint8_t* d, size_t size, ImageHeader* header, std::string* why) {
    Tga t;
    if (!Parse(d, size, &t, why)) return false;
    header->width = t.width;
    header->height = t.height;
    header->alpha = t.alpha;
    return true;
}

bool DecodeTga(const uint8_t* d, size_t size, ImageHeader* header, PixelBytes* bgra,
               std::string* why) {
    Tga t;
    if (!Parse(d, size, &t, why)) return false;
    const uint64_t pixels = uint64_t(t.width) * t.height;
    const uint64_t left = size - t.dataOffset;
    if (t.type & 8) {
        if (pixels > left / (1 + t.pixelBytes) * 128)
            return TgaFail(why, "TGA run-length data too short for the image size");
    } else if (pixels * t.pixelBytes > left) {
        return TgaFail(why, "TGA pixel data cut");
    }
    header->width = t.width;
    header->height = t.height;
    header->alpha = t.alpha;
    bgra->resize(size_t(pixels) * 4);  // every pixel is read, or the decode fails
    PixelReader reader(d, size, t);
    for (uint32_t row = 0; row < t.height; ++row) {
        const uint32_t y = t.topFirst ? row : t.height - 1 - row;
        for (uint32_t col = 0; col < t.width; ++col) {
            const uint32_t x = t.rightToLeft ? t.width - 1 - col : col;
            if (!reader.Next(bgra->data() + (size_t(y) * t.width + x) * 4)) {
                bgra->clear();
                return TgaFail(why, "TGA pixel data cut or colour index out of range");
            }
        }
    }
    return true;
}

}  // namespace d3d8::detail
