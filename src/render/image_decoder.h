// Image files decoded to pixels away from the frame loop. A screen that knows which pictures it
// will show (the next room under the fade) asks for them; the file's bytes are read on the
// calling thread, a small pool of workers decodes them (and looks at their alpha), and the
// surface that loads the file later takes a texture made from the pixels instead of decoding.
// The screen may write a decoded picture's rows into its texture a band at a time before that
// (Upload), so that no frame carries a large picture's whole upload.
//
// With no workers (the default; tests on a fixed step) nothing runs in the background: a file is
// decoded when its surface takes it, on that thread, as if it had never been asked for. A
// surface that takes a file still being decoded waits for it, so what a frame shows never
// depends on how far the workers got.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/vfs.h"
#include "platform/d3d8/image_file.h"
#include "platform/d3d8/texture_fill.h"

class ImageDecoder {
public:
    static ImageDecoder& Get();

    ImageDecoder() = default;
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Workers decoding in the background (0: none). Jobs asked for before stay and are decoded
    // by the new workers or, with none, where they are taken. The workers start with the first
    // job: a program that asks for nothing ahead (up to its first picture) runs none.
    void SetThreads(int count);
    int GetThreads() const { return threads_; }
    int GetRunningWorkers() const { return int(workers_.size()); }

    // Asks for the file's pixels. `file` is the name the surface will load (see ImageFileFor);
    // false when the file cannot be read or is already asked for. Files larger than kMaxFileBytes
    // and cube maps are left to the surface.
    bool Request(const std::string& file);
    // The file was asked for and its pixels (or its failure) wait to be taken; true also with
    // no workers, where taking it decodes it at once.
    bool IsReady(const std::string& file);
    bool IsRequested(const std::string& file);
    // The size a file asked for gives in its header, and its bytes, read before it is taken
    // (whether or not it is decoded yet); false when it was not asked for or has no readable
    // header.
    bool PeekInfo(const std::string& file, d3d8::ImageInfo* info, size_t* file_bytes);
    // Writes rows of a decoded file into its texture on `device`, at most `*budget` bytes (at
    // least one row; what was written is taken off the budget). True once the texture is
    // whole, or when there is nothing to write (the file failed or was never asked for: Take
    // tells); false while rows are left or its worker still decodes it. Without workers the
    // file is decoded here first.
    bool Upload(const std::string& file, d3d8::Device* device, size_t* budget);
    // Hands over a file asked for as a texture on `device` (one reference in `texture`): the
    // rows Upload left are written now, or the whole picture is made from its pixels, waiting
    // for its worker when it is still being decoded. False when it was never asked for (the
    // caller loads it itself). On a damaged file `result` is the decoder's failure and `why`
    // its reason. `read_as`: the name the file system found the file under.
    bool Take(const std::string& file, d3d8::Device* device, d3d8::Texture** texture,
              d3d8::ImageInfo* info, d3d8::Result* result, std::string* why,
              std::string* read_as = nullptr);
    // Drops the file's job if it was not taken (its texture begun by Upload included).
    void Drop(const std::string& file);
    // Drops every job not yet taken (a decode under way finishes and is thrown away), textures
    // begun by Upload included: before the device goes.
    void Clear();
    size_t GetPending();
    // Bytes held by jobs: file bytes waiting and pixels decoded (not yet written).
    size_t GetHeldBytes();

    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

private:
    struct Job {
        std::string key;  // the file's name, lower case
        vfs::FileData bytes;
        d3d8::ImageInfo header;  // read when the job was asked for
        bool has_header = false;
        size_t file_bytes = 0;
        d3d8::DecodedImage image;
        d3d8::TextureFill fill;  // the render thread's, once the job is done
        d3d8::Result result = 0;
        std::string why;
        bool started = false;
        bool done = false;
    };

    static void Decode(Job& job);
    std::shared_ptr<Job> Find(const std::string& key);  // under the lock
    // The job of the file, decoded (here when no worker took it); null when never asked for.
    // `wait`: waits for a worker decoding it, else null while it is not done.
    std::shared_ptr<Job> Decoded(const std::string& file, bool wait);
    void Work();
    void StartWorkers();
    void StopWorkers();

    std::mutex mutex_;
    std::condition_variable wake_;  // workers: a job came, or stop
    std::condition_variable done_;  // takers: a job finished
    std::deque<std::shared_ptr<Job>> jobs_;
    std::vector<std::thread> workers_;  // started by the first job (threads_ of them)
    int threads_ = 0;
    bool stop_ = false;
};

// The file that loading the image at `path` reads (a .dds twin beside a picture is preferred,
// as Graphics::LoadImage does), or "" when the path names no picture file.
std::string ImageFileFor(const std::string& path);
