// The loaded-file record handed to the save store's extra-data hook.
#pragma once

#if __has_include("core/vfs.h")
#include "core/vfs.h"
#else
#include <cstdint>
#include <cstring>
#include <string>

namespace vfs {

// A file's name and bytes with a read position.
struct FileData {
    std::string name;
    unsigned size = 0;
    uint8_t* data = nullptr;
    unsigned position = 0;
    bool owns_data = false;

    FileData() = default;
    ~FileData() { Free(); }
    FileData(const FileData&) = delete;
    FileData& operator=(const FileData&) = delete;

    // Copies `count` bytes at the read position and advances it; with fewer bytes left the
    // position moves to the end, nothing is copied and the result is false.
    bool Read(void* dest, unsigned count)
    {
        if (size - position < count) {
            position = size;
            return false;
        }
        std::memcpy(dest, data + position, count);
        position += count;
        return true;
    }
    void Free()
    {
        if (owns_data)
            delete[] data;
        data = nullptr;
        size = position = 0;
        owns_data = false;
    }
};

} // namespace vfs
#endif
