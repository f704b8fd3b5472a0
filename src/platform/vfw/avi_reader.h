// A small AVI (RIFF) reader for the clips it can play alone: one video stream of JPEG frames
// (MJPEG), decoded by the JPEG reader the renderer links anyway. Such clips play without
// loading the FFmpeg module; every other clip (other codecs, OpenDML files, other containers)
// is left to FFmpeg.
//
// [x] RIFF 'AVI ' with 'hdrl' (avih, strl/strh/strf) and 'movi'; the first 'vids' stream
// [x] frames from 'idx1' (offsets from 'movi' or from the file's start), else by walking 'movi'
//     (with 'rec ' lists); a file cut short keeps the frames it holds whole
// [x] empty chunks repeat the frame before them
// [x] every size checked against the file and fixed limits before it is read or allocated
// [ ] OpenDML (indx, AVIX), palettes, codecs other than MJPEG: FFmpeg's
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vfw/vfw.h"

namespace vfw {

class Stream;

struct AviChunk {
    uint64_t offset = 0;  // of the chunk's header
    uint32_t size = 0;    // of its data
};

struct AviLayout {
    StreamInfo info;
    uint32_t compression = 0;  // strf's, as four characters little-endian
    int stream = -1;           // number of the video stream ("00dc" is stream 0)
    std::vector<AviChunk> frames;
};

// Limits on what a file may make the reader hold.
constexpr uint32_t kMaxAviHeaderBytes = 1u << 20;   // the 'hdrl' list
constexpr uint32_t kMaxAviIndexEntries = 1u << 22;  // 'idx1' entries, or chunks walked
constexpr uint32_t kMaxAviFrameBytes = 32u << 20;   // one frame's chunk

enum class AviRead {
    kOk,
    kNotOurs,  // a file for FFmpeg: not RIFF AVI, not MJPEG, or an extension this reader skips
    kBroken,   // an AVI this reader would play, damaged past use (`why` says how)
};

// Reads the layout of the file open as `fd` (`size` bytes).
AviRead ReadAviLayout(int fd, uint64_t size, AviLayout* out, std::string* why);

// Opens the clip at `path` when this reader plays it: kOk with *out set, an error code for a
// clip it should play but cannot (`why` says why; kErrFileNotFound for anything but a regular
// file), or kErrNoDecoder when the clip is not its.
int OpenNativeClip(const char* path, std::unique_ptr<Stream>* out, std::string* why);

}  // namespace vfw
