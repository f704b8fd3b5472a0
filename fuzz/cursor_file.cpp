// Fuzzes the cursor reader (.ani / .cur / .ico).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win32/win32_cursor_file.h"

// Decodes the bytes as a cursor and, if accepted, traps unless pixel counts, hot spots and step
// indices fit the frames; a refusal is a normal result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    win32::CursorImage image;
    std::string error;
    if (win32::DecodeCursor(data, size, image, error)) {
        for (const auto& frame : image.frames) {
            // Casting the width first makes the product a size_t, not a narrower type.
            if (frame.argb.size() != static_cast<std::size_t>(frame.width) * frame.height)
                __builtin_trap();
            if (frame.hot_x >= frame.width || frame.hot_y >= frame.height) __builtin_trap();
        }
        for (const auto& step : image.steps) {
            // With 3 frames, steps 0 to 2 pass and 3 traps.
            if (step.frame < 0 || step.frame >= static_cast<int>(image.frames.size()))
                __builtin_trap();
        }
        (void)image.FrameAt(3.7);
    }
    return 0;
}
