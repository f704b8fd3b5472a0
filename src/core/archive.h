// Data archive (.arc): a 36-byte header, the entries' data blocks (zlib-compressed or stored)
// and a zlib-compressed directory of 276-byte records. Little-endian throughout.
#pragma once

#include "core/named_set.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct lua_State;

namespace util {
class FileIO;
}

namespace vfs {

class FileData;

class Archive {
public:
    static constexpr uint32_t kMagic = 0x53415243;  // "CRAS"
    static constexpr uint32_t kVersion = 1;
    static constexpr unsigned kHeaderSize = 36;
    static constexpr unsigned kRecordSize = 276;
    static constexpr unsigned kMaxNameLength = 255;
    static constexpr unsigned kCacheLimit = 0x4000;  // larger entries are not kept in memory
    enum Storage : uint32_t { STORAGE_NEW = 0, STORAGE_ZLIB = 1, STORAGE_RAW = 2 };

    struct FileEntry {
        std::string name;
        uint32_t offset = 0;
        uint32_t stored_size = 0;
        uint32_t unpacked_size = 0;
        uint32_t storage = STORAGE_NEW;
        bool cached = false;
        std::vector<uint8_t> cache;
        std::shared_ptr<util::FileIO> source;  // the archive file the entry is read from
        std::string source_path;
    };

    Archive();
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Reads the header and directory; entries are read on demand. Every size, offset and zlib
    // result is checked; a damaged archive is refused with a logged reason.
    bool LoadArchive(const std::string& path);
    // Writes the archive through a temporary file renamed over `path`.
    bool SaveArchive(const std::string& path);
    bool FileExists(const std::string& name) const;
    // Adds a loose file under its own path as the name.
    bool AddFile(const std::string& path);
    // Adds the file at `disk_path` under `name`.
    bool AddFile(const std::string& disk_path, const std::string& name);
    // Writes every entry under `folder`; names leaving the folder are refused.
    bool Unpack(const std::string& folder);

    bool ReadEntry(uint32_t hash, FileData& record);
    // As above, and the entry's stored name must equal `key` (ignoring case), so that two
    // names sharing a hash are never confused.
    bool ReadEntry(const std::string& key, FileData& record);
    bool LoadEntryData(FileEntry& entry);
    int FindFiles(std::vector<std::string>& out, const std::string& directory,
                  const std::string& extension) const;

    int GetEntryCount() const { return entries_.Count(); }
    const FileEntry* GetEntryAt(int index) const { return entries_.GetAt(index); }
    const FileEntry* FindEntry(const std::string& name) const { return entries_.Find(name); }
    // The directory's set (its Shifted() tells what the loads cost it).
    const num::NamedSet<FileEntry>& GetEntries() const { return entries_; }

    // Lua: class "Archive" and the global "CreateArchive".
    static void RegisterScriptClass(lua_State* L);

private:
    // Where SaveArchive put an entry's data.
    struct Placement {
        uint32_t offset, stored, storage;
    };
    // The steps of SaveArchive: every entry's bytes in memory, the entries' data blocks after
    // the header, the directory of records, and the entries pointed at the saved file.
    bool LoadAllEntries(const std::string& path);
    bool AppendEntryData(const std::string& path, std::vector<uint8_t>& out,
                         std::vector<Placement>& placed) const;
    std::vector<uint8_t> BuildDirectory(const std::vector<Placement>& placed) const;
    void AdoptSavedLayout(const std::string& path, const std::vector<Placement>& placed);

    bool AddEntry(std::unique_ptr<FileEntry> entry);
    bool ReadInto(FileEntry& entry, FileData& record);
    // The entry's unpacked bytes from its archive file into `dest` (unpacked_size bytes); false
    // with the reason otherwise.
    bool ReadStored(FileEntry& entry, uint8_t* dest, const char** reason);

    num::NamedSet<FileEntry> entries_;
    std::vector<std::unique_ptr<FileEntry>> storage_;  // owns what entries_ points to
    std::string path_;
    std::vector<uint8_t> packed_;  // compressed bytes of the entry being read, reused
};

// A new, empty archive (the Lua global "CreateArchive").
Archive* CreateArchive();

}  // namespace vfs
