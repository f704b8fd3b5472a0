// Video clip access: open a file's first video stream, read its size, length and rate, fetch
// frame N as a 32-bit bitmap and copy it into a bitmap of ours. Backed by FFmpeg.
//
// [x] first video stream of any container/codec FFmpeg reads (AVI: raw BI_RGB, MS Video 1,
//     Cinepak, MJPEG, ...)
// [x] stream info: frame rectangle, scale/rate (frames per second = rate / scale), length
// [x] sample -> milliseconds
// [x] frame N as a packed bitmap: 40-byte header, no palette, 32-bit B,G,R,0 rows bottom-up
// [x] sequential decoding; a backward jump (or a wrap to 0) seeks, falling back to reopening
// [x] 32-bit bottom-up target bitmaps and a 1:1 clipped copy into them
// [x] clean error codes for missing, truncated or damaged files, 0 frames and rate 0
// [x] a fake backend (fake.h): scripted clips, recorded calls, injected faults
// [x] MJPEG clips in AVI files played by our own reader (avi_reader.h) and JPEG decoder
// [x] FFmpeg in a module loaded when the first clip that needs it opens (beside the program, or
//     in the build folder); without it those clips fail with kErrNoBackend
// [ ] audio streams, streams other than the first video stream, writing clips
// [ ] a preferred output format: frames are always 32-bit
// [ ] stretching: the copy is 1:1 only
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vfw {

// Result codes (0 = success).
enum Result : int {
    kOk = 0,
    kErrFileNotFound = 1,  // the file does not exist or cannot be read
    kErrBadFile = 2,       // not a readable container, damaged or truncated
    kErrNoVideo = 3,       // the file holds no video stream
    kErrNoDecoder = 4,     // no decoder for the stream's codec
    kErrBadFormat = 5,     // frame size out of range, 0 frames or a zero rate
    kErrInvalidArg = 6,
    kErrNoMemory = 7,
    kErrNoBackend = 8,  // the video module could not be loaded (BackendLoadError says why)
};

const char* ResultText(int result);

// Why the last clip that the built-in AVI reader would play failed to open (empty otherwise).
const std::string& LastOpenError();

// Why the video module (vt_vfw_ffmpeg.so) could not be loaded; empty when it was, or was not
// needed yet.
const std::string& BackendLoadError();

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// What a stream reports about itself.
struct StreamInfo {
    uint32_t scale = 0;   // time units per frame
    uint32_t rate = 0;    // time units per second
    uint32_t start = 0;   // first frame
    uint32_t length = 0;  // frames
    Rect frame;           // 0, 0, width, height
    std::string codec;    // decoder name, for messages
};

// Device-independent bitmap header; same 40-byte layout as stored in files.
#pragma pack(push, 1)
struct BitmapHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;  // positive: rows stored bottom-up
    uint16_t planes = 1;
    uint16_t bit_count = 32;
    uint32_t compression = 0;  // kCompressionRgb
    uint32_t size_image = 0;
    int32_t x_pels_per_meter = 0;
    int32_t y_pels_per_meter = 0;
    uint32_t clr_used = 0;
    uint32_t clr_important = 0;
};
#pragma pack(pop)
static_assert(sizeof(BitmapHeader) == 40, "bitmap header is 40 bytes");

constexpr uint32_t kCompressionRgb = 0;

// Largest frame side accepted.
constexpr int kMaxFrameSide = 8192;

class Stream;
class FrameReader;

// Library use is counted: every FileInit is paired with a FileExit.
void FileInit();
void FileExit();

// Opens the first video stream of the file at path. On success *out owns the stream (release
// with ReleaseStream). Streams with no frames, a zero scale or rate, or a frame size outside
// 1..kMaxFrameSide are refused with kErrBadFormat.
int OpenVideoStream(Stream** out, const char* path);
void ReleaseStream(Stream* stream);

int GetStreamInfo(Stream* stream, StreamInfo* info);
// Frame count, or -1 without a stream.
int32_t StreamLength(Stream* stream);
// Start time of sample (frame) n in milliseconds, rounded down; -1 without a stream.
int32_t SampleToTime(Stream* stream, int32_t sample);

// Frame reader with 32-bit output; null when no decoder could be opened.
FrameReader* OpenFrameReader(Stream* stream);
void CloseFrameReader(FrameReader* reader);
// Frame n as a packed bitmap (header, then rows). Valid until the next call on the reader or
// its closing. Null when n is out of range or the frame cannot be decoded.
const BitmapHeader* GetFrame(FrameReader* reader, int32_t n);
// The pixels that follow a packed bitmap's header (and palette).
const uint8_t* FrameBits(const BitmapHeader* frame);

// A 32-bit bitmap with rows stored bottom-up (B, G, R, 0 bytes per pixel).
struct Dib {
    BitmapHeader header;
    std::vector<uint8_t> bits;
    int Width() const { return header.width; }
    int Height() const { return header.height; }
    size_t Pitch() const { return static_cast<size_t>(header.width) * 4; }
};

// Null for sizes outside 1..kMaxFrameSide. Bits start zeroed.
std::unique_ptr<Dib> CreateDib(int width, int height);

// Drawing handle; holds no state today, kept so the open/draw/close order stays explicit.
class DrawContext;
DrawContext* DrawOpen();
void DrawClose(DrawContext* context);

// Copies the source rectangle (sx, sy, sw, sh; y from the top of the picture) of a 32-bit or
// 24-bit uncompressed bottom-up bitmap into dst at (dx, dy), clipped to both bitmaps. The
// destination size must equal the source size. False on bad arguments or formats.
bool Draw(DrawContext* context, Dib* dst, int dx, int dy, int dw, int dh,
          const BitmapHeader* src_header, const void* src_bits, int sx, int sy, int sw, int sh);

}  // namespace vfw
