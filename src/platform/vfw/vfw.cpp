// Front functions: argument checks and dispatch to the installed backend.
#include "platform/vfw/vfw.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/vfw/avi_reader.h"
#include "platform/vfw/backend.h"

namespace vfw {

namespace {
// Not owned. Null selects the default route: the AVI reader first, then the FFmpeg module.
Backend* g_backend = nullptr;
// Counts nested FileInit calls, so that only the outermost pair reaches the installed backend.
int g_init_count = 0;
std::string g_open_error;  // why the AVI reader refused the last clip

constexpr const char* kModuleName = "vt_vfw_ffmpeg.so";

struct Module {
    Backend* backend = nullptr;
    std::string error;
};

// The folder of the running program, with a trailing slash (empty when unknown).
std::string ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    // readlink writes no terminating zero, so the string is built from the returned length.
    std::string path(buffer, size_t(n));
    // "/opt/game/run" gives "/opt/game/". Without a slash, npos + 1 wraps to 0 and the result is
    // empty.
    return path.substr(0, path.find_last_of('/') + 1);
}

// Loads the FFmpeg module once: beside the program (an installed game), else where the build
// put it (programs of the build tree: the game, tests, benchmarks, tools).
const Module& FfmpegModule() {
    // The static initialiser runs once per process, so a failed load is remembered too and is not
    // tried again.
    static const Module module = [] {
        Module m;
        std::vector<std::string> paths = {ProgramFolder() + kModuleName};
#ifdef VT_MODULE_DIR
        paths.push_back(std::string(VT_MODULE_DIR "/") + kModuleName);
#endif
        m.backend = LoadBackendModule(paths, &m.error);
        return m;
    }();
    return module;
}

// Stands in for a module that could not be loaded.
class MissingBackend : public Backend {
public:
    int Open(const char*, std::unique_ptr<Stream>*) override { return kErrNoBackend; }
};

// Always yields a usable backend, so callers need no null check. An installed backend is tested
// first, which keeps the module from being loaded at all while one is set.
Backend& Current() {
    if (g_backend) return *g_backend;
    if (Backend* ffmpeg = FfmpegModule().backend) return *ffmpeg;
    static MissingBackend missing;
    return missing;
}
}  // namespace

Backend* LoadBackendModule(const std::vector<std::string>& paths, std::string* error) {
    error->clear();
    for (const std::string& path : paths) {
        // RTLD_NOW resolves symbols during the load, so a missing FFmpeg library shows up here as
        // a failed path instead of stopping the program at a later call.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            // Only the first failure is kept, because later paths are fallbacks; a later success
            // clears it.
            if (error->empty()) *error = why ? why : path + ": cannot be loaded";
            continue;
        }
        using Entry = Backend* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, "vt_vfw_ffmpeg_backend"));
        if (!entry) {
            if (error->empty()) *error = path + ": not a video module";
            ::dlclose(handle);
            continue;
        }
        error->clear();
        return entry();  // the module stays loaded for the rest of the run
    }
    return nullptr;
}

// With no backend installed, this call itself loads the module if nothing has yet.
const std::string& BackendLoadError() {
    static const std::string none;
    return g_backend ? none : FfmpegModule().error;
}

class DrawContext {};

void SetBackend(Backend* backend) { g_backend = backend; }

const char* ResultText(int result) {
    switch (result) {
        case kOk:
            return "no error";
        case kErrFileNotFound:
            return "file not found";
        case kErrBadFile:
            return "damaged or unreadable file";
        case kErrNoVideo:
            return "no video stream";
        case kErrNoDecoder:
            return "no decoder for the video codec";
        case kErrBadFormat:
            return "unusable video format";
        case kErrInvalidArg:
            return "invalid argument";
        case kErrNoMemory:
            return "out of memory";
        case kErrNoBackend:
            return "video support (vt_vfw_ffmpeg.so) could not be loaded";
        default:
            return "unknown error";
    }
}

int ValidateInfo(const StreamInfo& info) {
    // Widened before subtracting, so extreme rectangle edges cannot overflow.
    const int64_t w = int64_t(info.frame.right) - info.frame.left;
    const int64_t h = int64_t(info.frame.bottom) - info.frame.top;
    if (w < 1 || h < 1 || w > kMaxFrameSide || h > kMaxFrameSide) return kErrBadFormat;
    // Frame numbers are int32_t, so a longer clip could not be addressed; StreamLength's cast
    // relies on this limit too.
    if (info.length == 0 || info.length > 0x7FFFFFFFu) return kErrBadFormat;
    if (info.scale == 0 || info.rate == 0) return kErrBadFormat;
    return kOk;
}

// FFmpeg's module is set up when its first clip opens, not when clips are first used: clips
// the AVI reader plays never load it.
void FileInit() {
    if (g_init_count++ == 0 && g_backend) g_backend->Init();
}

void FileExit() {
    // The first test ignores an exit without a matching init, which would otherwise drive the
    // count below zero and spoil the next FileInit.
    if (g_init_count > 0 && --g_init_count == 0 && g_backend) g_backend->Exit();
}

const std::string& LastOpenError() { return g_open_error; }

// On failure *out stays null and any stream already made is destroyed by the unique_ptr; on
// success the caller owns it and gives it back through ReleaseStream.
int OpenVideoStream(Stream** out, const char* path) {
    if (!out) return kErrInvalidArg;
    *out = nullptr;
    if (!path || !*path) return kErrInvalidArg;
    g_open_error.clear();
    std::unique_ptr<Stream> stream;
    // Starting from kErrNoDecoder sends an installed backend straight to the second step, past the
    // AVI reader. From the reader, only this code passes the clip on; any other error is final.
    int r = kErrNoDecoder;
    if (!g_backend) r = OpenNativeClip(path, &stream, &g_open_error);
    if (r == kErrNoDecoder) {
        // The clip now belongs to another backend, so a reason left by the AVI reader must not be
        // reported for it.
        g_open_error.clear();
        if (!g_backend) {
            // A static initialiser runs Init once, before the first clip that goes this way,
            // however many follow.
            static const bool ready = [] {
                Current().Init();
                return true;
            }();
            (void)ready;
        }
        r = Current().Open(path, &stream);
    }
    if (r != kOk) return r;
    if (!stream) return kErrBadFile;
    const int valid = ValidateInfo(stream->Info());
    if (valid != kOk) return valid;
    *out = stream.release();
    return kOk;
}

void ReleaseStream(Stream* stream) { delete stream; }

int GetStreamInfo(Stream* stream, StreamInfo* info) {
    if (!stream || !info) return kErrInvalidArg;
    *info = stream->Info();
    return kOk;
}

int32_t StreamLength(Stream* stream) {
    return stream ? static_cast<int32_t>(stream->Info().length) : -1;
}

int32_t SampleToTime(Stream* stream, int32_t sample) {
    if (!stream) return -1;
    const StreamInfo& info = stream->Info();
    if (info.rate == 0) return -1;
    // Sample 10 at scale 1 and rate 25 gives 10 * 1 * 1000 / 25 = 400 ms; fractions are cut off,
    // so sample 1 at rate 30 gives 33.
    const int64_t ms = int64_t(sample) * info.scale * 1000 / info.rate;
    if (ms > 0x7FFFFFFF || ms < -0x7FFFFFFF) return -1;
    return static_cast<int32_t>(ms);
}

FrameReader* OpenFrameReader(Stream* stream) {
    if (!stream) return nullptr;
    return stream->OpenReader().release();
}

void CloseFrameReader(FrameReader* reader) { delete reader; }

const BitmapHeader* GetFrame(FrameReader* reader, int32_t n) {
    // Only negative numbers are stopped here; the reader checks n against the clip's length.
    if (!reader || n < 0) return nullptr;
    return reader->Get(n);
}

const uint8_t* FrameBits(const BitmapHeader* frame) {
    if (!frame) return nullptr;
    // Pixels start after the header and a colour table of clr_used entries, four bytes each.
    return reinterpret_cast<const uint8_t*>(frame) + frame->size + size_t(frame->clr_used) * 4;
}

std::unique_ptr<Dib> CreateDib(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxFrameSide || height > kMaxFrameSide) return nullptr;
    auto dib = std::make_unique<Dib>();
    dib->header.width = width;
    dib->header.height = height;
    dib->header.size_image = static_cast<uint32_t>(size_t(width) * height * 4);
    dib->bits.assign(size_t(width) * height * 4, 0);
    return dib;
}

DrawContext* DrawOpen() { return new DrawContext; }

void DrawClose(DrawContext* context) { delete context; }

bool Draw(DrawContext* context, Dib* dst, int dx, int dy, int dw, int dh,
          const BitmapHeader* src_header, const void* src_bits, int sx, int sy, int sw, int sh) {
    if (!context || !dst || !src_header || !src_bits) return false;
    if (src_header->compression != kCompressionRgb) return false;
    if (src_header->bit_count != 32 && src_header->bit_count != 24) return false;
    const int src_w = src_header->width;
    const int src_h = src_header->height;
    if (src_w < 1 || src_h < 1 || src_w > kMaxFrameSide || src_h > kMaxFrameSide) return false;
    // Both rectangles must have the same size, as pixels are copied without scaling.
    if (dw != sw || dh != sh || sw < 0 || sh < 0) return false;

    // Clip the rectangle against both bitmaps (coordinates from the top).
    int64_t x0 = 0, y0 = 0, x1 = sw, y1 = sh;  // offsets inside the rectangle
    // lo and hi are offsets within the rectangle, shared by source and destination, so a cut made
    // for one bitmap shifts the other equally. With dx = -5, a width of 20 and a destination 10
    // wide, offsets 5 to 14 remain and land on columns 0 to 9.
    auto clip = [](int64_t origin, int64_t extent, int64_t& lo, int64_t& hi) {
        if (origin + lo < 0) lo = -origin;
        if (origin + hi > extent) hi = extent - origin;
    };
    clip(sx, src_w, x0, x1);
    clip(sy, src_h, y0, y1);
    clip(dx, dst->Width(), x0, x1);
    clip(dy, dst->Height(), y0, y1);
    // Nothing left to draw counts as success.
    if (x0 >= x1 || y0 >= y1) return true;

    const int src_bpp = src_header->bit_count / 8;
    // Source rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes and occupy 16.
    const size_t src_pitch = (size_t(src_w) * src_bpp + 3) & ~size_t(3);
    const auto* src = static_cast<const uint8_t*>(src_bits);
    for (int64_t y = y0; y < y1; ++y) {
        // Rows are stored bottom-up, so row 0 from the top is the last one in memory; the
        // destination is addressed the same way.
        const uint8_t* s =
            src + size_t(src_h - 1 - (sy + y)) * src_pitch + size_t(sx + x0) * src_bpp;
        uint8_t* d = dst->bits.data() + size_t(dst->Height() - 1 - (dy + y)) * dst->Pitch() +
                     size_t(dx + x0) * 4;
        if (src_bpp == 4) {
            std::memcpy(d, s, size_t(x1 - x0) * 4);
        } else {
            // 24-bit pixels are widened one by one with a zero fourth byte, while 32-bit rows are
            // copied whole, fourth byte included.
            for (int64_t x = x0; x < x1; ++x, s += 3, d += 4) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = 0;
            }
        }
    }
    return true;
}

}  // namespace vfw
