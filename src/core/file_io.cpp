/*
 * Wraps a C stream in a flag-driven file object and adds whole-file replacement through temporary
 * files. Both ways of opening go through OpenStream, which closes the former stream first; reads,
 * writes and seeks return false while open_ is false. A short write latches failed_ until the next
 * open, and Finish consults it, so a caller that must know its data arrived ends with Finish, not
 * Close. WriteFileAtomic works on a raw descriptor instead, and the process id in its temporary
 * name is what RemoveStaleTempFiles parses to tell abandoned files from ones in use.
 */
#include "core/file_io.h"

#include "core/log.h"
#include "platform/win32/win32_folders.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstring>

namespace util {

AbstractFile::~AbstractFile() = default;

bool AbstractFile::Open(const std::string& path, int flags) {
    path_ = path;
    flags_ = flags;
    return true;
}

FileIO::~FileIO() { Close(); }

bool FileIO::Open(const std::string& path, int flags) { return OpenStream(path, flags, false); }

bool FileIO::TryOpen(const std::string& path, int flags) { return OpenStream(path, flags, true); }

bool FileIO::OpenStream(const std::string& path, int flags, bool quiet) {
    Close();
    AbstractFile::Open(path, flags);
    // FILE_WRITE decides the mode alone: FILE_READ | FILE_WRITE also opens as "w" and truncates,
    // and FILE_WRITE | FILE_BINARY gives "wb".
    std::string mode = (flags & FILE_WRITE) ? "w" : "r";
    if (flags & FILE_BINARY) mode += "b";
    failed_ = false;
    stream_ = std::fopen(path.c_str(), mode.c_str());
    // errno is kept at once, because the calls that follow may overwrite it before the message is
    // built.
    int error = stream_ ? 0 : errno;
    if (stream_) {
        // A directory opens as a stream here but cannot be read: refuse it.
        struct stat st {};
        if (fstat(fileno(stream_), &st) == 0 && S_ISDIR(st.st_mode)) {
            std::fclose(stream_);
            stream_ = nullptr;
            error = EISDIR;
        }
    }
    open_ = stream_ != nullptr;
    if (!open_ && !quiet)
        VT_LOG(MSG_ERROR, "Unable to open file " << path << " : " << std::strerror(error));
    return open_;
}

void FileIO::Close() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    open_ = false;
}

bool FileIO::Finish() {
    if (!open_) return false;
    // A failed step skips the later checks through the short circuit, but the fclose below still
    // runs, so the stream is released on every path.
    bool ok = !failed_ && std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    // fflush only hands the buffered bytes to the system; fsync then forces them to the disk, so
    // it has to come second. Streams opened for reading have nothing to sync.
    if (ok && (flags_ & FILE_WRITE)) ok = fsync(fileno(stream_)) == 0;
    if (std::fclose(stream_) != 0) ok = false;
    stream_ = nullptr;
    open_ = false;
    return ok;
}

int FileIO::Size() {
    if (!open_) return 0;
    if (std::fseek(stream_, 0, SEEK_END) != 0) return -1;
    long length = std::ftell(stream_);
    std::fseek(stream_, 0, SEEK_SET);
    // The result is an int, so a 3 GiB file reports -1 instead of a wrapped length. The stream is
    // already back at 0 by then.
    if (length < 0 || length > INT_MAX) {
        VT_LOG(MSG_ERROR, "File too large or not seekable: " << path_);
        return -1;
    }
    return int(length);
}

bool FileIO::Write(const void* data, unsigned count) {
    if (!open_) return false;
    if (count == 0) return true;
    if (std::fwrite(data, 1, count, stream_) != count) {
        failed_ = true;
        return false;
    }
    return true;
}

// With FILE_TEXT, a string holding a, b, NUL, c, d writes 2 bytes; without it 6, the five
// characters and the terminator. An empty string writes nothing in text mode and a single NUL byte
// otherwise.
bool FileIO::WriteString(const std::string& text) {
    if (!open_) return false;
    if (flags_ & FILE_TEXT) {
        size_t n = std::strlen(text.c_str());
        if (n == 0) return true;
        if (std::fwrite(text.c_str(), 1, n, stream_) != n) {
            failed_ = true;
            return false;
        }
        return true;
    }
    return Write(text.c_str(), unsigned(text.size() + 1));
}

// All or nothing for the caller: a short read returns false, although dest may be partly filled
// and the position has moved.
bool FileIO::Read(void* dest, unsigned count) {
    if (!open_) return false;
    if (count == 0) return true;
    return std::fread(dest, 1, count, stream_) == count;
}

bool FileIO::ReadAt(void* dest, size_t count, uint64_t offset) {
    if (!open_) return false;
    const int fd = fileno(stream_);
    auto* out = static_cast<uint8_t*>(dest);
    // pread may deliver less than asked, so the rest is fetched from where it stopped: 100 bytes
    // wanted and 60 delivered leave 40 to read at offset + 60.
    while (count > 0) {
        const ssize_t n = ::pread(fd, out, count, off_t(offset));
        // A signal arrived before any byte was read; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        // Zero means the end of the file came before count bytes were found.
        if (n <= 0) return false;
        out += n;
        count -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

bool FileIO::Seek(unsigned position) {
    if (!open_) return false;
    // Remembered so that the position can be restored when the length cannot be determined.
    long here = std::ftell(stream_);
    long end = -1;
    if (std::fseek(stream_, 0, SEEK_END) == 0) end = std::ftell(stream_);
    if (end < 0) {
        if (here >= 0) std::fseek(stream_, here, SEEK_SET);
        VT_LOG(MSG_ERROR, "Unable to seek in file " << path_);
        return false;
    }
    // The end itself is a valid target: in a 10-byte file 10 is accepted and 11 is refused.
    if (long(position) > end || position > unsigned(LONG_MAX)) {
        VT_LOG(MSG_ERROR,
               "Seek past the end of file " << path_ << " : " << position << " > " << end);
        return false;  // left at the end
    }
    return std::fseek(stream_, long(position), SEEK_SET) == 0;
}

// The destructor closes the file again, and TryOpen keeps a missing one out of the log. A file
// without read permission counts as absent.
bool FileExists(const std::string& path) {
    FileIO file;
    return file.TryOpen(path, FILE_READ | FILE_BINARY);
}

namespace {

// "a/b.txt" gives "a", "/b.txt" gives "/" and a bare "b.txt" gives ".", so the result can always
// be opened as a folder name and is never empty.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the folder's entries (a rename into it) durable.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool ProcessRuns(long pid) {
    if (pid <= 0 || pid == long(getpid())) return false;  // ours: no write of ours is running now
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means that it
    // exists but belongs to another user, so it counts as running.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

std::string TempFileName(const std::string& path) {
    return path + ".tmp" + std::to_string(long(getpid()));
}

int RemoveStaleTempFiles(const std::string& path) {
    if (path.empty() || path.back() == '/') return 0;  // no file named: nothing of ours
    const std::string folder = FolderOf(path);
    // For "save/a.dat" the folder is "save" and the prefix "a.dat.tmp". Without a slash, npos + 1
    // wraps to 0 and the whole path is taken as the file name.
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp";
    std::vector<std::string> names;
    if (!win32::ListFolder(folder, names)) return 0;
    int removed = 0;
    for (const std::string& name : names) {
        // At least one character must follow the prefix, so the digits below are not empty when
        // they are converted.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Nine digits at most keep the number within a 32-bit long, so std::stol cannot throw for
        // range.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // An id since reused by another process makes the file look in use; it then stays until a
        // later call finds that id free.
        if (ProcessRuns(std::stol(digits))) continue;
        const std::string full = folder + "/" + name;
        if (::unlink(full.c_str()) == 0) {
            VT_LOG(MSG_WARNING, "Removed unfinished file " << full);
            ++removed;
        }
    }
    return removed;
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, int* error_out) {
    if (error_out) *error_out = 0;
    const std::string temp = TempFileName(path);
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // O_TRUNC empties a leftover of the same name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error_out) *error_out = error;
        VT_LOG(MSG_ERROR, "Unable to write file " << path << " : " << std::strerror(error));
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        // write may accept only part of the data; the pointer and the remaining count advance by
        // what was taken.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    int error = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    // close is tested first so that the descriptor is released even after an earlier failure,
    // while "&& ok" keeps the first error from being replaced.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // Renaming waits for the sync and the close, so the final name does not point at contents that
    // have not reached the disk.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        if (error_out) *error_out = error;
        VT_LOG(MSG_ERROR, "Unable to write file " << path << " : " << std::strerror(error));
        return false;
    }
    // The new name must reach the disk as well: the file is complete either way.
    if (!SyncFolder(FolderOf(path)))
        VT_LOG(MSG_WARNING,
               "Unable to sync the folder of " << path << " : " << std::strerror(errno));
    // Still a success when only the folder sync failed: the new contents are in place and
    // error_out stays 0.
    return true;
}

}  // namespace util
