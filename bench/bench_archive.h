// Bench data packed into an archive under a temporary folder and mounted on the file system.
#pragma once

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

}  // namespace benchdata
