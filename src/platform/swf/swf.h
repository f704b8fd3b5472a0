// Movie player, the least a host needs: handler registration, one player, movies loaded through
// the registered file opener with their header checked, and going to a frame.
//
// [x] registration: file opener, fscommand handler, log handler
// [x] render and sound handler interfaces (handlers.h), installed and read back
// [x] player; loading FWS and zlib-compressed CWS movies: signature, version, file length,
//     frame rectangle, frame rate (8.8), frame count; inflating is capped at the stated size
// [x] damaged movies refused with a text to the log handler; Log() passes host lines to it
// [x] GotoFrame (clamped to the movie's frames)
// [ ] tags, display list, actions, fscommand sends: nothing is parsed past the header, nothing
//     is drawn, played or advanced
// [ ] LZMA-compressed (ZWS) movies: refused
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/swf/handlers.h"

namespace swf {

// A readable byte source.
class File {
public:
    virtual ~File() = default;
    // Reads up to `bytes`; fewer only at the end or on an error.
    virtual size_t Read(void* dst, size_t bytes) = 0;
    virtual bool IsOpen() const = 0;
};

// A file on disk; read modes only ("rb").
class StdioFile : public File {
public:
    StdioFile(const char* path, const char* mode);
    ~StdioFile() override;
    StdioFile(const StdioFile&) = delete;
    StdioFile& operator=(const StdioFile&) = delete;
    size_t Read(void* dst, size_t bytes) override;
    bool IsOpen() const override { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

// Bytes in memory.
class MemoryFile : public File {
public:
    explicit MemoryFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    size_t Read(void* dst, size_t bytes) override;
    bool IsOpen() const override { return true; }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

class Root;

using FileOpener = std::function<std::unique_ptr<File>(const char* path)>;
using FsCommandHandler = std::function<void(Root* movie, const char* command, const char* arg)>;
using LogHandler = std::function<void(bool error, const char* text)>;

void RegisterFileOpener(FileOpener opener);
void RegisterFsCommandHandler(FsCommandHandler handler);
void RegisterLogHandler(LogHandler handler);
// Passes a line to the registered log handler (nothing when none is registered).
void Log(bool error, const char* text);

// Installed handlers are not owned; null uninstalls.
void SetRenderHandler(RenderHandler* handler);
void SetSoundHandler(SoundHandler* handler);
RenderHandler* GetRenderHandler();
SoundHandler* GetSoundHandler();

// Movies larger than this (uncompressed, as stated in the header) are refused.
constexpr uint32_t kMaxMovieBytes = 64u << 20;

struct MovieHeader {
    bool compressed = false;
    int version = 0;
    uint32_t file_length = 0;                            // uncompressed, header included
    int32_t x_min = 0, x_max = 0, y_min = 0, y_max = 0;  // frame rectangle in twips
    float frame_rate = 0;                                // frames per second
    int frame_count = 0;
};

// Reads and checks a whole movie file's header and length. On failure returns false and sets
// *error to a description.
bool ReadMovieHeader(File& file, MovieHeader* header, std::string* error);

// One loaded movie.
class Root {
public:
    explicit Root(const MovieHeader& header) : header_(header) {}
    const MovieHeader& Header() const { return header_; }
    int FrameCount() const { return header_.frame_count; }
    // Width and height in pixels (twips / 20).
    float Width() const { return float(header_.x_max - header_.x_min) / 20.0f; }
    float Height() const { return float(header_.y_max - header_.y_min) / 20.0f; }
    void GotoFrame(int frame);
    int CurrentFrame() const { return current_frame_; }

private:
    MovieHeader header_;
    int current_frame_ = 0;
};

class Player {
public:
    // Opens path through the registered file opener and checks it; null (with a line to the
    // log handler) when there is no opener, the file cannot be opened or is damaged.
    std::shared_ptr<Root> LoadFile(const char* path);
};

}  // namespace swf
