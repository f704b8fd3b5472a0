// Virtual file system: files are loaded by name from the mounted archives first, then from
// disk; with loose files first (the developer's switch), a file on disk is read before an
// archive's copy of the same name, so what the editors write into the data folder is what the
// game then reads. Archive lookups use a key made of the last directory, '/' and the file name,
// hashed case-insensitively. Loose files are found whatever the case of their names on disk, with
// '/' and '\\' accepted as separators.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vfs {

class Archive;

// A loaded file: the name it was found under, its bytes and a read position.
class FileData {
public:
    FileData() = default;
    ~FileData();
    FileData(const FileData&) = delete;
    FileData& operator=(const FileData&) = delete;
    FileData(FileData&& other) noexcept;
    FileData& operator=(FileData&& other) noexcept;

    // Copies `count` bytes at the read position and advances it; when fewer remain, the
    // position moves to the end, nothing is copied and the result is false.
    bool Read(void* dest, int count);
    // Frees owned data; size, data and position become 0, the name stays.
    void Free();
    // Takes `data` (allocated with new[]) or refers to it when `owns` is false.
    void SetData(uint8_t* data, int size, bool owns);

    std::string name;
    int size = 0;
    uint8_t* data = nullptr;
    int position = 0;
    bool owns_data = true;
};

// Whether `path` names a file of the data: a path inside the archives and the data folders (no
// root, home, drive or scheme, no step up, no NUL).
bool IsDataPath(std::string_view path);

// While one lives on a thread (a data run, and whatever the engine does inside it), that
// thread's reads of the file system (LoadFile, LoadLooseFile, FileExists) take only data paths:
// another is not read, and told. Scopes nest.
class DataPathsOnly {
public:
    DataPathsOnly();
    ~DataPathsOnly();
    DataPathsOnly(const DataPathsOnly&) = delete;
    DataPathsOnly& operator=(const DataPathsOnly&) = delete;
    static bool Active();
};

class FileSystem {
public:
    static FileSystem& GetInstance();

    FileSystem();
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // Mounts an archive at the end of the search order; null (and logged) when it fails.
    Archive* AddArchive(const std::string& path);
    // Unmounts and deletes every archive.
    void RemoveAllArchives();
    int GetArchiveCount() const { return int(archives_.size()); }
    const Archive* GetArchiveAt(int index) const { return archives_[size_t(index)].get(); }

    // What a file's lookup tells: a name in mixed case (once a name), a file found nowhere.
    using Teller = void (*)(int level, const std::string& line);
    // Reads a file from the archives and the disk (SetLooseFilesFirst decides which first).
    // What it tells goes to `tell` when given (a script's dofile folds it), else to the log.
    bool LoadFile(const std::string& path, FileData& record, Teller tell = nullptr);
    // Loose files before the archives (off: the archives win, as a player's game reads them).
    void SetLooseFilesFirst(bool on) { loose_first_ = on; }
    bool LooseFilesFirst() const { return loose_first_; }
    // Reads a file from disk; its data gets one extra zero byte after `size`.
    bool LoadLooseFile(const std::string& path, FileData& record, int extra_flags = 0);
    bool FileExists(const std::string& path);
    int FindFiles(std::vector<std::string>& out, const std::string& directory,
                  const std::string& extension);
    // The path on disk for code that opens a file itself: the existing file whatever the
    // case of its name, or the name with '/' separators.
    std::string GetFilePath(const std::string& name);

    static void NormalisePath(std::string& path);

private:
    // The file at `path` on disk (any case, either separator); false without a message.
    static bool ReadLoose(const std::string& path, FileData& record);

    std::vector<std::unique_ptr<Archive>> archives_;
    bool loose_first_ = false;
    std::set<std::string> case_warned_;  // mixed-case names already warned about
};

// Finds a file or folder on disk: '\\' is read as '/', and a name that does not exist as
// written is matched against the folder's entries ignoring ASCII case. Empty when not found.
// A folder is listed once and again only after it changed, not once per name looked up.
std::string FindOnDisk(const std::string& path);
// How many folder listings FindOnDisk has read in this process.
long FolderListings();

std::string GetExtension(const std::string& path);
std::string RemoveExtension(const std::string& path);
std::string GetFileTitle(const std::string& path);
std::string GetDirectory(const std::string& path);
std::string GetFileName(const std::string& path);

}  // namespace vfs
