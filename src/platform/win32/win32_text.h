// UTF-8 <-> UTF-16 conversion at the edges of the win32 layer (clipboard, characters, boxes).
#pragma once

#include <string>

namespace win32 {

// Invalid or truncated UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace win32
