// The pieces of the framework's save chunks: little-endian 32-bit values and floats, and
// texts in fixed 250-byte fields ending in a zero byte. Writers go to a util::AbstractFile,
// readers take from a vfs::FileData at its read position.
#pragma once

#include <cstdint>
#include <string>

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

namespace hom {

constexpr unsigned kChunkTextSize = 250;
// The longest text a field keeps: longer texts are cut when written.
constexpr unsigned kChunkTextMax = kChunkTextSize - 1;

bool WriteChunkU32(util::AbstractFile& out, uint32_t value);
bool WriteChunkFloat(util::AbstractFile& out, float value);
// The text (cut to kChunkTextMax bytes), its zero byte and zeros up to 250 bytes.
bool WriteChunkText(util::AbstractFile& out, const std::string& text);

bool ReadChunkU32(vfs::FileData& in, uint32_t* value);
bool ReadChunkI32(vfs::FileData& in, int32_t* value);
bool ReadChunkFloat(vfs::FileData& in, float* value);
// A 250-byte field: the text up to its first zero byte, at most kChunkTextMax bytes (a field
// without a zero keeps what fits a field written again). False, with the read position at the
// end, when fewer than 250 bytes are left.
bool ReadChunkText(vfs::FileData& in, std::string* text);
// Reads the 4-byte tag: false when fewer than 4 bytes are left (position at the end) or the
// tag differs (position past it).
bool ReadChunkTag(vfs::FileData& in, uint32_t tag);

}  // namespace hom
