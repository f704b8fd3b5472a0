// Reader of cursor files: animated cursors (RIFF "ACON" with "anih", "rate", "seq " and a
// "LIST" "fram" of "icon" chunks) and static .cur / .ico files (BMP DIB frames of 1, 4, 8, 24 or
// 32 bits with their AND mask, or embedded PNG). Untrusted input: every size and offset is
// checked against the data, and frames above 256 x 256 are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

struct CursorFrame {
    int width = 0;
    int height = 0;
    int hot_x = 0;
    int hot_y = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, top row first, straight alpha
};

struct CursorStep {
    int frame = 0;    // index into frames
    int jiffies = 0;  // display time in 1/60 s
};

// One decoded cursor file. A static cursor has one frame and one step.
struct CursorImage {
    std::vector<CursorFrame> frames;
    std::vector<CursorStep> steps;

    bool IsAnimated() const { return steps.size() > 1; }
    // The frame shown at `seconds` after the animation started; steps loop.
    int FrameAt(double seconds) const;
};

constexpr int kMaxCursorSide = 256;
constexpr int kMaxCursorFrames = 1024;
constexpr int kMaxCursorSteps = 4096;
constexpr std::size_t kMaxCursorFileBytes = 16u << 20;

// Decodes an animated or static cursor held in memory. On failure returns false, leaves `out`
// empty and describes the fault in `error`.
bool DecodeCursor(const std::uint8_t* data, std::size_t size, CursorImage& out, std::string& error);

// Reads and decodes a cursor file (files above kMaxCursorFileBytes are refused).
bool LoadCursorFile(const std::string& path, CursorImage& out, std::string& error);

}  // namespace win32
