// Behind the vfw functions: a backend opens streams, a stream opens frame readers.
// The FFmpeg backend is the default; SetBackend installs another (the fake in tests).
#pragma once

#include "platform/vfw/vfw.h"

namespace vfw {

class Stream {
public:
    virtual ~Stream() = default;
    virtual const StreamInfo& Info() const = 0;
    virtual std::unique_ptr<FrameReader> OpenReader() = 0;
};

class FrameReader {
public:
    virtual ~FrameReader() = default;
    // Frame n (already range-checked) as a packed 32-bit bitmap, or null.
    virtual const BitmapHeader* Get(int32_t n) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual void Init() {}
    virtual void Exit() {}
    virtual int Open(const char* path, std::unique_ptr<Stream>* out) = 0;
};

// Installs a backend (not owned); null restores FFmpeg.
void SetBackend(Backend* backend);
Backend& FfmpegBackend();

// Checks shared by every backend: frame size, length, scale and rate.
int ValidateInfo(const StreamInfo& info);

}  // namespace vfw
