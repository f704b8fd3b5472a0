// Bench data packed into an archive under a temporary folder and mounted on the file system,
// and an archive's bytes written as the format lays them out.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/archive.h"
#include "core/log.h"
#include "core/vfs.h"
#include "support/test_files.h"

namespace benchdata {

// Sends every log level to the debugger output only, so loads do not print.
inline void QuietLog() {
    for (int l = 0; l < Log::kLevelCount; ++l)
        Log::GetInstance().SetOutputMask(l, Log::OUT_DEBUGGER);
}

class BenchArchive {
public:
    explicit BenchArchive(const std::string& tag) : dir_(tag) {}

    void Add(const std::string& name, const std::string& bytes) {
        const std::string src = dir_ / ("src" + std::to_string(count_++));
        vt_test::WriteFile(src, bytes);
        if (!archive_.AddFile(src, name)) std::abort();
    }
    void Add(const std::string& name, const std::vector<uint8_t>& bytes) {
        Add(name, std::string(bytes.begin(), bytes.end()));
    }

    // Writes the archive as `file` in the folder and mounts it; returns its path.
    std::string Mount(const std::string& file) {
        const std::string path = dir_ / file;
        if (!archive_.SaveArchive(path)) std::abort();
        vfs::FileSystem::GetInstance().AddArchive(path);
        return path;
    }

private:
    vt_test::TempFolder dir_;
    vfs::Archive archive_;
    int count_ = 0;
};

// The bytes of an archive of one stored byte under each name, written record by record as the
// format lays it out (the engine's writer refuses a name whose hash another holds).
inline std::string RawArchive(const std::vector<std::string>& names) {
    auto put = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out += char(uint8_t(v >> (8 * i)));
    };
    std::string blocks, directory;
    for (const std::string& name : names) {
        std::string record(256, '\0');
        record.replace(0, std::min<size_t>(name.size(), 255), name.substr(0, 255));
        put(record, uint32_t(vfs::Archive::kHeaderSize + blocks.size()));
        put(record, 1);  // stored size
        put(record, 0);
        put(record, 1);  // unpacked size
        put(record, vfs::Archive::STORAGE_RAW);
        directory += record;
        blocks += 'x';
    }
    uLongf packed_size = compressBound(uLong(directory.size()));
    std::string packed(packed_size, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &packed_size,
              reinterpret_cast<const Bytef*>(directory.data()), uLong(directory.size()), 6);
    packed.resize(packed_size);
    std::string header;
    put(header, vfs::Archive::kMagic);
    put(header, vfs::Archive::kVersion);
    put(header, uint32_t(names.size()));
    put(header, uint32_t(vfs::Archive::kHeaderSize + blocks.size()));
    put(header, uint32_t(packed.size()));
    put(header, uint32_t(directory.size()));
    put(header, vfs::Archive::kHeaderSize);
    put(header, uint32_t(blocks.size()));
    put(header, uint32_t(blocks.size()));
    return header + blocks + packed;
}

}  // namespace benchdata
