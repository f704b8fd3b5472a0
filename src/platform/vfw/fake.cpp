/*
 * Plays scripted clips in place of real decoding and logs what callers do with them. A clip
 * registered by path is copied into the stream opened for it, and again into each reader, so
 * replacing a clip later does not alter those already open. Streams and readers keep a reference
 * to the backend and write to its call log and live counters even while being destroyed, so the
 * backend must outlive them. Failures come from the clip's settings and are logged like successes.
 */
#include "platform/vfw/fake.h"

#include <cstring>

namespace vfw {

class FakeReader : public FrameReader {
public:
    // The output is one block, header first and pixels right behind it; a 16x16 clip needs 16 * 16
    // * 4 = 1024 pixel bytes. The header is written once here, since Get changes only the pixels.
    FakeReader(FakeBackend& owner, std::string path, const FakeClip& clip)
        : owner_(owner), path_(std::move(path)), clip_(clip) {
        ++owner_.live_readers_;
        const size_t bits = size_t(clip.width) * clip.height * 4;
        out_.assign(sizeof(BitmapHeader) + bits, 0);
        BitmapHeader h;
        h.width = clip.width;
        h.height = clip.height;
        h.size_image = static_cast<uint32_t>(bits);
        std::memcpy(out_.data(), &h, sizeof h);
    }
    ~FakeReader() override {
        --owner_.live_readers_;
        owner_.calls_.push_back("close reader " + path_);
    }

    const BitmapHeader* Get(int32_t n) override {
        owner_.calls_.push_back("frame " + path_ + " " + std::to_string(n));
        // The cast turns a negative n into a huge value, so one comparison rejects both ends of
        // the range.
        if (static_cast<uint32_t>(n) >= clip_.length || clip_.bad_frames.count(n)) return nullptr;
        // With no colour function the frame number is the colour: frame 300 (0x12C) fills each
        // pixel with bytes 44, 1, 0, 0.
        const uint32_t c = clip_.colour ? clip_.colour(n) : static_cast<uint32_t>(n);
        uint8_t* p = out_.data() + sizeof(BitmapHeader);
        for (size_t i = 0; i + 4 <= out_.size() - sizeof(BitmapHeader); i += 4) {
            p[i] = uint8_t(c);
            p[i + 1] = uint8_t(c >> 8);
            p[i + 2] = uint8_t(c >> 16);
            p[i + 3] = 0;
        }
        // Points into the reader's own buffer: the next successful Get overwrites it, and
        // destroying the reader frees it.
        return reinterpret_cast<const BitmapHeader*>(out_.data());
    }

private:
    FakeBackend& owner_;
    std::string path_;
    FakeClip clip_;
    std::vector<uint8_t> out_;
};

class FakeStream : public Stream {
public:
    FakeStream(FakeBackend& owner, std::string path, const FakeClip& clip)
        : owner_(owner), path_(std::move(path)), clip_(clip) {
        ++owner_.live_streams_;
        info_.scale = clip.scale;
        info_.rate = clip.rate;
        info_.length = clip.length;
        info_.frame.right = clip.width;
        info_.frame.bottom = clip.height;
        info_.codec = "fake";
    }
    ~FakeStream() override {
        --owner_.live_streams_;
        owner_.calls_.push_back("release " + path_);
    }

    const StreamInfo& Info() const override { return info_; }

    std::unique_ptr<FrameReader> OpenReader() override {
        owner_.calls_.push_back("reader " + path_);
        if (clip_.reader_fails) return nullptr;
        return std::make_unique<FakeReader>(owner_, path_, clip_);
    }

private:
    FakeBackend& owner_;
    std::string path_;
    FakeClip clip_;
    StreamInfo info_;
};

FakeBackend::FakeBackend() { SetBackend(this); }

FakeBackend::~FakeBackend() { SetBackend(nullptr); }

void FakeBackend::AddClip(const std::string& path, FakeClip clip) {
    clips_[path] = std::move(clip);
}

void FakeBackend::Init() { calls_.push_back("init"); }

void FakeBackend::Exit() { calls_.push_back("exit"); }

int FakeBackend::Open(const char* path, std::unique_ptr<Stream>* out) {
    calls_.push_back(std::string("open ") + path);
    const auto it = clips_.find(path);
    if (it == clips_.end()) return kErrFileNotFound;
    // A scripted failure leaves the caller's stream pointer untouched and creates no stream.
    if (it->second.open_result != kOk) return it->second.open_result;
    *out = std::make_unique<FakeStream>(*this, path, it->second);
    return kOk;
}

}  // namespace vfw
