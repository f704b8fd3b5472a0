/*
 * Turns 32-bit values, floats and short texts into fixed-size bytes and back, for the inventory,
 * item-state and profile chunks. Floats and signed values pass through the unsigned pair, so the
 * byte order is settled there alone. A reader gives false on a short read, and the loaders stop at
 * that point.
 */
#include "hom/state/hom_chunk.h"

#include <algorithm>
#include <cstring>

#include "core/file_io.h"
#include "core/vfs.h"

namespace hom {

bool WriteChunkU32(util::AbstractFile& out, uint32_t value) {
    // Lowest byte first whatever the machine's own order: 0x494E5601 goes out as 01 56 4E 49.
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    return out.Write(bytes, 4);
}

bool WriteChunkFloat(util::AbstractFile& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return WriteChunkU32(out, bits);
}

bool WriteChunkText(util::AbstractFile& out, const std::string& text) {
    char field[kChunkTextSize] = {};
    // The zeroed field supplies both the end and the padding: a 300-byte text copies 249 bytes and
    // the last byte stays zero.
    std::memcpy(field, text.data(), std::min<size_t>(text.size(), kChunkTextMax));
    return out.Write(field, kChunkTextSize);
}

bool ReadChunkU32(vfs::FileData& in, uint32_t* value) {
    uint8_t bytes[4];
    if (!in.Read(bytes, 4)) return false;
    *value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
             uint32_t(bytes[3]) << 24;
    return true;
}

bool ReadChunkI32(vfs::FileData& in, int32_t* value) {
    uint32_t bits = 0;
    if (!ReadChunkU32(in, &bits)) return false;
    *value = int32_t(bits);
    return true;
}

bool ReadChunkFloat(vfs::FileData& in, float* value) {
    uint32_t bits = 0;
    if (!ReadChunkU32(in, &bits)) return false;
    std::memcpy(value, &bits, 4);
    return true;
}

bool ReadChunkText(vfs::FileData& in, std::string* text) {
    char field[kChunkTextSize];
    if (!in.Read(field, int(kChunkTextSize))) return false;
    size_t length = 0;
    while (length < kChunkTextMax && field[length] != '\0') ++length;
    text->assign(field, length);
    return true;
}

bool ReadChunkTag(vfs::FileData& in, uint32_t tag) {
    uint32_t read = 0;
    return ReadChunkU32(in, &read) && read == tag;
}

}  // namespace hom
