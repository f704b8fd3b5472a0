// Fake clip backend for tests: scripted clips by path, recorded calls, injected faults.
// Constructing a FakeBackend installs it; destroying it puts FFmpeg back.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/vfw/backend.h"

namespace vfw {

struct FakeClip {
    int width = 16;
    int height = 16;
    uint32_t length = 10;
    uint32_t scale = 1;
    uint32_t rate = 25;
    int open_result = kOk;         // not kOk: opening fails with this code
    bool reader_fails = false;     // OpenFrameReader returns null
    std::set<int32_t> bad_frames;  // GetFrame returns null for these
    // Flat colour 0xRRGGBB of frame n; by default n itself.
    std::function<uint32_t(int32_t)> colour;
};

class FakeBackend : public Backend {
public:
    FakeBackend();
    ~FakeBackend() override;
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    void AddClip(const std::string& path, FakeClip clip);

    // "init", "exit", "open <path>", "reader <path>", "frame <path> <n>", "close reader <path>",
    // "release <path>", in call order.
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    int LiveStreams() const { return live_streams_; }
    int LiveReaders() const { return live_readers_; }

    void Init() override;
    void Exit() override;
    int Open(const char* path, std::unique_ptr<Stream>* out) override;

private:
    friend class FakeStream;
    friend class FakeReader;
    std::map<std::string, FakeClip> clips_;
    std::vector<std::string> calls_;
    int live_streams_ = 0;
    int live_readers_ = 0;
};

}  // namespace vfw
