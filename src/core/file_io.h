// Files: the small file interface of the engine, its stdio implementation and helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace util {

// Open flags (bit values; several may be combined, other bits are kept and ignored).
enum FileFlags {
    FILE_READ = 1,
    FILE_WRITE = 2,   // creates or truncates
    FILE_BINARY = 4,  // untranslated bytes
    FILE_TEXT = 8,    // WriteString writes plain text
    FILE_MEMORY = 16,
};

class AbstractFile {
public:
    virtual ~AbstractFile();
    // The base only stores path and flags.
    virtual bool Open(const std::string& path, int flags);
    virtual void Close() = 0;
    // Length in bytes; -1 when it cannot be told.
    virtual int Size() = 0;
    virtual bool Write(const void* data, unsigned count) = 0;
    virtual bool WriteString(const std::string& text) = 0;
    virtual bool Read(void* dest, unsigned count) = 0;
    // Moves to an absolute position; a position past the end is logged and clamped.
    virtual bool Seek(unsigned position) = 0;

    const std::string& GetPath() const { return path_; }
    int GetFlags() const { return flags_; }

protected:
    std::string path_;
    int flags_ = 0;
};

// A file on disk through the C streams.
class FileIO : public AbstractFile {
public:
    FileIO() = default;
    ~FileIO() override;
    FileIO(const FileIO&) = delete;
    FileIO& operator=(const FileIO&) = delete;

    // Logs a failure at MSG_ERROR.
    bool Open(const std::string& path, int flags) override;
    // The same without a message (existence tests, callers with their own message).
    bool TryOpen(const std::string& path, int flags);
    void Close() override;
    // Seeks to the end and back to 0, whatever the position was before.
    int Size() override;
    bool Write(const void* data, unsigned count) override;
    // Text mode writes the characters up to the first NUL; otherwise the characters and a NUL.
    bool WriteString(const std::string& text) override;
    bool Read(void* dest, unsigned count) override;
    bool Seek(unsigned position) override;
    // Reads `count` bytes at `offset` with one positioned read, leaving the stream position
    // alone; false when fewer bytes are there.
    bool ReadAt(void* dest, size_t count, uint64_t offset);

    // Flushes, syncs to disk and closes; false when any of it failed (the file is closed anyway).
    bool Finish();
    bool IsOpen() const { return open_; }
    std::FILE* GetStream() const { return stream_; }

private:
    bool OpenStream(const std::string& path, int flags, bool quiet);

    bool open_ = false;
    bool failed_ = false;  // a write failed since opening
    std::FILE* stream_ = nullptr;
};

// True when the path names a regular file that can be opened for reading.
bool FileExists(const std::string& path);

// Writes the bytes to a temporary file beside `path` (TempFileName), syncs it, renames it over
// `path` and syncs the folder, so that the old file stays intact unless the new one was written
// completely. Failures are logged; `error` (when given) gets the errno of a failure, else 0.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size, int* error = nullptr);
// The temporary file of WriteFileAtomic in this process: `path` + ".tmp" + process id.
std::string TempFileName(const std::string& path);
// Removes the temporary files of `path` left by processes that no longer run (killed while
// writing); each removal is logged. The number removed.
int RemoveStaleTempFiles(const std::string& path);

}  // namespace util
