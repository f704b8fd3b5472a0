/*
 * Writes a text to stderr and flushes it at once, ignoring null.
 */
#include "platform/win32/win32_debug.h"

#include <cstdio>

namespace win32 {

void DebugOutput(const char* text) {
    if (!text) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

}  // namespace win32
