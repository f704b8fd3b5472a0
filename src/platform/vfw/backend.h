// Behind the vfw functions: a backend opens streams, a stream opens frame readers.
// The FFmpeg backend is the default; SetBackend installs another (the fake in tests).
#pragma once

#include <string>
#include <vector>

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

// Installs a backend (not owned); null restores FFmpeg (the module vt_vfw_ffmpeg.so, loaded on
// first use; when it cannot be loaded every open fails with kErrNoBackend).
void SetBackend(Backend* backend);

// The backend of the first of `paths` that loads as a video module (null when none does; the
// first failure's reason in `error`).
Backend* LoadBackendModule(const std::vector<std::string>& paths, std::string* error);

// Checks shared by every backend: frame size, length, scale and rate.
int ValidateInfo(const StreamInfo& info);

}  // namespace vfw
