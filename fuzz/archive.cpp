// Fuzzes the archive reader: directory parsing, entry reads and listing.
#include "core/archive.h"
#include "core/log.h"
#include "core/vfs.h"
#include "fuzz_support.h"

#include <zlib.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void Set32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char(uint8_t(v >> (8 * i)));
}

// Messages the reader logged: a damaged directory is told in a few lines, never one a record.
int g_messages = 0;
void CountMessage(const char*) { ++g_messages; }
constexpr int kMaxLoadMessages = 8;

void Check(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    vfs::Archive archive;
    g_messages = 0;
    const bool loaded = archive.LoadArchive(path);
    if (g_messages > kMaxLoadMessages) __builtin_trap();
    if (loaded) {
        for (int i = 0; i < archive.GetEntryCount(); ++i) {
            const vfs::Archive::FileEntry* e = archive.GetEntryAt(i);
            vfs::FileData d;
            if (e && archive.ReadEntry(e->name, d) && d.size > 0) (void)d.data[d.size - 1];
        }
        std::vector<std::string> names;
        archive.FindFiles(names, "ui", "");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::ScratchPath("archive.arc");
    static bool quiet = [] {
        for (int l = 0; l < Log::kLevelCount; ++l)
            Log::GetInstance().SetOutputMask(l, Log::OUT_CALLBACK);
        Log::GetInstance().SetOutputCallback(CountMessage);
        return true;
    }();
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    Check(path, input);

    // The same input with the bytes after the header taken as an uncompressed directory of at
    // most 64 records: the archive is rebuilt around it, so mutations reach the records.
    if (size >= 36) {
        uint32_t count = uint32_t(data[8]) % 65;
        size_t dir_len = std::min<size_t>(count * 276, size - 36) / 276 * 276;
        const std::string directory = input.substr(36, dir_len);
        const std::string blocks = input.substr(36 + dir_len);
        uLongf packed_len = compressBound(uLong(directory.size()));
        std::string packed(packed_len, '\0');
        compress2(reinterpret_cast<Bytef*>(&packed[0]), &packed_len,
                  reinterpret_cast<const Bytef*>(directory.data()), uLong(directory.size()), 1);
        packed.resize(packed_len);
        std::string header = input.substr(0, 36);
        Set32(header, 8, uint32_t(dir_len / 276));
        Set32(header, 12, uint32_t(36 + blocks.size()));
        Set32(header, 16, uint32_t(packed.size()));
        Set32(header, 20, uint32_t(dir_len));
        Check(path, header + blocks + packed);
    }

    // A long directory of damaged records: the input's first record (its name without a
    // terminator when byte 11 is odd) repeated up to 20,000 times, every fourth one with a
    // terminator one byte later; one record of each kind of fault told, never line by line.
    if (size >= 36 + 8) {
        std::string record = input.substr(36, std::min<size_t>(276, size - 36));
        record.resize(276, '\0');
        if (data[11] & 1) std::fill(record.begin(), record.begin() + 256, 'n');
        const uint32_t count = (uint32_t(data[9]) | uint32_t(data[10]) << 8) % 20000 + 1;
        std::string directory;
        directory.reserve(size_t(count) * 276);
        for (uint32_t i = 0; i < count; ++i) {
            directory += record;
            if (i % 4 == 3) directory[directory.size() - 276 + (i / 4) % 256] = '\0';
        }
        uLongf packed_len = compressBound(uLong(directory.size()));
        std::string packed(packed_len, '\0');
        compress2(reinterpret_cast<Bytef*>(&packed[0]), &packed_len,
                  reinterpret_cast<const Bytef*>(directory.data()), uLong(directory.size()), 1);
        packed.resize(packed_len);
        const std::string blocks = input.substr(36 + std::min<size_t>(276, size - 36));
        std::string header = input.substr(0, 36);
        Set32(header, 0, 0x53415243);
        Set32(header, 4, 1);
        Set32(header, 8, count);
        Set32(header, 12, uint32_t(36 + blocks.size()));
        Set32(header, 16, uint32_t(packed.size()));
        Set32(header, 20, uint32_t(directory.size()));
        Check(path, header + blocks + packed);
    }
    return 0;
}
