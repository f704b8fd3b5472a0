#include "core/vfs.h"

#include "core/archive.h"
#include "core/file_io.h"
#include "core/hash.h"
#include "core/log.h"
#include "platform/win32/win32_folders.h"
#include "platform/win32/win32_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <unordered_map>

namespace vfs {
namespace {

size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Whether the file open as `fd` lies inside the current folder (the data folder the loose files
// are read from), wherever the links of its path lead.
bool OpenInsideDataFolder(int fd) {
    char cwd[PATH_MAX];
    char real[PATH_MAX];
    if (!::getcwd(cwd, sizeof(cwd))) return false;
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), real, sizeof(real) - 1);
    if (n <= 0) return false;
    real[n] = '\0';
    const size_t length = std::strlen(cwd);
    return std::strncmp(real, cwd, length) == 0 && (length == 1 || real[length] == '/');
}

// The whole of a regular file, with one zero byte after it (new[]); null otherwise, with errno
// ENOENT when nothing of that name exists. With `inside`, a file that lies outside the data
// folder (a link out of it) is not read (errno EACCES).
uint8_t* ReadRegularFile(const std::string& path, int* size, bool inside = false) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (inside && !OpenInsideDataFolder(fd)) {
        ::close(fd);
        errno = EACCES;
        return nullptr;
    }
    struct stat st {};
    uint8_t* bytes = nullptr;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < INT_MAX) {
        const size_t length = size_t(st.st_size);
        bytes = new (std::nothrow) uint8_t[length + 1];
        size_t done = 0;
        while (bytes && done < length) {
            const ssize_t n = ::read(fd, bytes + done, length - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {  // shorter than it said, or unreadable
                delete[] bytes;
                bytes = nullptr;
                break;
            }
            done += size_t(n);
        }
        if (bytes) {
            bytes[length] = 0;
            *size = int(length);
        }
    }
    ::close(fd);
    if (!bytes) errno = EIO;
    return bytes;
}

// Folders on disk listed once: a name whose case differs from the disk's is matched against
// the listing, which is read again only when the folder changed (another folder at that path,
// or a new modification time). A listing taken within a tick of the folder's last change may
// miss a name written in that tick, so it is not trusted and read again next time.
class FolderIndex {
public:
    static FolderIndex& Get() {
        static FolderIndex index;
        return index;
    }

    // The entry of `folder` named `part` ignoring ASCII case; empty when none.
    std::string Match(const std::string& folder, const std::string& part) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
        std::lock_guard<std::mutex> lock(mutex_);
        Listing& listing = folders_[folder];
        if (!listing.trusted || listing.device != st.st_dev || listing.inode != st.st_ino ||
            listing.mtime.tv_sec != st.st_mtim.tv_sec ||
            listing.mtime.tv_nsec != st.st_mtim.tv_nsec) {
            timespec now{};
            ::clock_gettime(CLOCK_REALTIME, &now);
            std::vector<std::string> names;
            ++g_listings;
            if (!win32::ListFolder(folder, names)) {
                folders_.erase(folder);
                return "";
            }
            listing.names.clear();
            for (const std::string& name : names)
                listing.names.emplace(win32::AsciiLower(name), name);
            listing.device = st.st_dev;
            listing.inode = st.st_ino;
            listing.mtime = st.st_mtim;
            // File times advance in ticks of the kernel's coarse clock (at most 10 ms).
            const double since = double(now.tv_sec - st.st_mtim.tv_sec) +
                                 double(now.tv_nsec - st.st_mtim.tv_nsec) * 1e-9;
            listing.trusted = since > 0.05;
        }
        auto it = listing.names.find(win32::AsciiLower(part));
        return it == listing.names.end() ? std::string() : it->second;
    }

    static std::atomic<long> g_listings;

private:
    struct Listing {
        dev_t device = 0;
        ino_t inode = 0;
        timespec mtime{};
        bool trusted = false;
        std::unordered_map<std::string, std::string, util::KeyedStringHasher>
            names;  // lower-cased -> as on disk
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Listing, util::KeyedStringHasher> folders_;
};

std::atomic<long> FolderIndex::g_listings{0};

}  // namespace

long FolderListings() { return FolderIndex::g_listings.load(); }

// --- FileData -------------------------------------------------------------------------------

FileData::~FileData() { Free(); }

FileData::FileData(FileData&& other) noexcept
    : name(std::move(other.name)),
      size(other.size),
      data(other.data),
      position(other.position),
      owns_data(other.owns_data) {
    other.data = nullptr;
    other.size = 0;
    other.position = 0;
}

FileData& FileData::operator=(FileData&& other) noexcept {
    if (this != &other) {
        Free();
        name = std::move(other.name);
        size = other.size;
        data = other.data;
        position = other.position;
        owns_data = other.owns_data;
        other.data = nullptr;
        other.size = 0;
        other.position = 0;
    }
    return *this;
}

bool FileData::Read(void* dest, int count) {
    if (count < 0 || !data) return false;
    if (count > size - position) {
        position = size;
        return false;
    }
    if (count) std::memcpy(dest, data + position, size_t(count));
    position += count;
    return true;
}

void FileData::Free() {
    if (owns_data) delete[] data;
    data = nullptr;
    size = 0;
    position = 0;
}

void FileData::SetData(uint8_t* bytes, int count, bool owns) {
    Free();
    data = bytes;
    size = count;
    owns_data = owns;
}

// --- path helpers ---------------------------------------------------------------------------

std::string GetExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) return "";
    return win32::AsciiLower(path.substr(dot + 1, 3));
}

std::string RemoveExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) return "";
    return win32::AsciiLower(path.substr(0, dot));
}

std::string GetFileTitle(const std::string& path) {
    size_t sep = LastSeparator(path);
    size_t start = sep == std::string::npos ? 0 : sep + 1;
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start) return path.substr(start);
    return path.substr(start, dot - start);
}

std::string GetDirectory(const std::string& path) {
    size_t sep = LastSeparator(path);
    if (sep == std::string::npos) return "./";
    return path.substr(0, sep);
}

std::string GetFileName(const std::string& path) {
    size_t sep = LastSeparator(path);
    if (sep == std::string::npos) return path;
    return path.substr(sep + 1);
}

std::string FindOnDisk(const std::string& path) {
    if (path.empty()) return "";
    std::string unix_path = path;
    for (char& c : unix_path)
        if (c == '\\') c = '/';
    if (PathExists(unix_path)) return unix_path;

    // Walk the components, matching each one that does not exist as written without case.
    std::string result = unix_path[0] == '/' ? "/" : "";
    size_t i = 0;
    while (i < unix_path.size()) {
        size_t end = unix_path.find('/', i);
        if (end == std::string::npos) end = unix_path.size();
        std::string part = unix_path.substr(i, end - i);
        i = end + 1;
        if (part.empty() || part == ".") continue;
        std::string candidate = result + part;
        if (part != ".." && !PathExists(candidate)) {
            const std::string match = FolderIndex::Get().Match(result.empty() ? "." : result, part);
            if (match.empty()) return "";
            candidate = result + match;
        }
        result = candidate;
        if (end < unix_path.size()) result += '/';
    }
    return PathExists(result) ? result : "";
}

// --- FileSystem -----------------------------------------------------------------------------

FileSystem& FileSystem::GetInstance() {
    static FileSystem instance;
    return instance;
}

FileSystem::FileSystem() = default;
FileSystem::~FileSystem() = default;

Archive* FileSystem::AddArchive(const std::string& path) {
    auto archive = std::make_unique<Archive>();
    if (!archive->LoadArchive(path)) return nullptr;
    VT_LOG(MSG_LOAD, "Archive " << path << " mounted, " << archive->GetEntryCount() << " files");
    archives_.push_back(std::move(archive));
    return archives_.back().get();
}

void FileSystem::RemoveAllArchives() { archives_.clear(); }

void FileSystem::NormalisePath(std::string& path) {
    size_t sep = LastSeparator(path);
    if (sep == std::string::npos) return;
    std::string dir = path.substr(0, sep);
    std::string file = path.substr(sep + 1);
    size_t dsep = LastSeparator(dir);
    if (dsep != std::string::npos) dir = dir.substr(dsep + 1);
    path = dir + "/" + file;
}

namespace {

void LogLine(int level, const std::string& line) { VT_LOG(level, line); }

}  // namespace

namespace {

thread_local int t_data_paths_only = 0;

}  // namespace

bool IsDataPath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    if (path[0] == '/' || path[0] == '\\' || path[0] == '~' || path.find(':') != path.npos)
        return false;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find_first_of("/\\", start);
        if (path.substr(start, end == path.npos ? path.npos : end - start) == "..") return false;
        if (end == path.npos) return true;
        start = end + 1;
    }
}

DataPathsOnly::DataPathsOnly() { ++t_data_paths_only; }

DataPathsOnly::~DataPathsOnly() { --t_data_paths_only; }

bool DataPathsOnly::Active() { return t_data_paths_only > 0; }

namespace {

// False (told) when a data run asks for a path outside the data.
bool MayRead(const std::string& path, FileSystem::Teller tell) {
    if (!DataPathsOnly::Active() || IsDataPath(path)) return true;
    tell(MSG_ERROR, "Unable to load file " + Log::Quote(path) +
                        ": data reads only files of the archives and the data folders");
    return false;
}

}  // namespace

bool FileSystem::LoadFile(const std::string& path, FileData& record, Teller tell) {
    if (path.empty()) return false;
    if (!tell) tell = &LogLine;
    if (!MayRead(path, tell)) return false;
    // Names in mixed case are found here whatever the case on disk: a warning, once a name.
    if (path != win32::AsciiLower(path) && case_warned_.insert(path).second)
        tell(MSG_WARNING,
             "Case sensitivity error! The filename you're using is case sensitive. "
             "Use lowercase only! : " +
                 Log::Quote(path));
    if (loose_first_ && ReadLoose(path, record)) return true;
    std::string key = path;
    NormalisePath(key);
    for (const auto& archive : archives_) {
        if (archive->ReadEntry(key, record)) {
            record.name = key;
            return true;
        }
    }
    if (!loose_first_ && ReadLoose(path, record)) return true;
    tell(MSG_ERROR, "Unable to load file " + Log::Quote(path));
    tell(MSG_ERROR, "Couldn't find file " + Log::Quote(key) + " in archives");
    return false;
}

bool FileSystem::LoadLooseFile(const std::string& path, FileData& record, int) {
    if (!MayRead(path, &LogLine)) return false;
    if (ReadLoose(path, record)) return true;
    VT_LOG(MSG_ERROR, "Unable to load file " << Log::Quote(path));
    return false;
}

bool FileSystem::ReadLoose(const std::string& path, FileData& record) {
    // The name as written first (one open, no lookups), then whatever case is on disk.
    std::string unix_path = path;
    for (char& c : unix_path)
        if (c == '\\') c = '/';
    int size = -1;
    // Data reads only the data's files: a link that leads out of the data folder is not
    // followed there.
    const bool inside = DataPathsOnly::Active();
    uint8_t* bytes = ReadRegularFile(unix_path, &size, inside);
    if (!bytes && errno == ENOENT) {
        const std::string disk = FindOnDisk(path);
        if (!disk.empty() && disk != unix_path) bytes = ReadRegularFile(disk, &size, inside);
    }
    if (!bytes && errno == EACCES && inside)
        VT_LOG(MSG_ERROR, "Unable to load file " << Log::Quote(path)
                                                 << ": it leads out of the data folder, which "
                                                    "data does not read");
    if (!bytes) return false;
    record.SetData(bytes, size, true);
    record.name = path;
    return true;
}

bool FileSystem::FileExists(const std::string& path) {
    if (path.empty()) return false;
    if (DataPathsOnly::Active() && !IsDataPath(path)) return false;
    std::string key = path;
    NormalisePath(key);
    for (const auto& archive : archives_) {
        const Archive::FileEntry* e = archive->FindEntry(key);
        if (e && win32::EqualsNoCase(e->name, key)) return true;
    }
    std::string disk = FindOnDisk(path);
    return !disk.empty() && util::FileExists(disk);
}

int FileSystem::FindFiles(std::vector<std::string>& out, const std::string& directory,
                          const std::string& extension) {
    int found = 0;
    for (const auto& archive : archives_) found += archive->FindFiles(out, directory, extension);
    return found;
}

std::string FileSystem::GetFilePath(const std::string& name) {
    std::string disk = FindOnDisk(name);
    if (!disk.empty()) return disk;
    std::string unix_path = name;
    for (char& c : unix_path)
        if (c == '\\') c = '/';
    return unix_path;
}

}  // namespace vfs
