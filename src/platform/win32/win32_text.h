// Text conversion and case folding, the system's MultiByteToWideChar / CharLower family: UTF-8,
// UTF-16 and code points, and ASCII case folding that ignores the locale. This is the one
// implementation of each: the platform layer is the lowest, so every layer above calls these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win32 {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Unicode scalar values: up to U+10FFFF, surrogates excluded.
constexpr bool IsValidCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// The code point at text[at] (at < text.size()); `at` moves past it. A broken sequence (a byte
// that cannot start one, a missing or out-of-range continuation byte, an overlong form, a
// surrogate, a value above U+10FFFF) gives one U+FFFD and the byte that broke it starts the
// next sequence.
char32_t DecodeUtf8(std::string_view text, std::size_t& at);
// Invalid values are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
// The code point at text[at] (at < text.size()); `at` moves past it. An unpaired surrogate
// gives U+FFFD.
char32_t DecodeUtf16(std::u16string_view text, std::size_t& at);
// Invalid values are written as U+FFFD.
void AppendUtf16(std::u16string& out, char32_t c);

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// ASCII case folding: only 'A'..'Z' and 'a'..'z' change, whatever the locale.
template <class Char>
constexpr Char AsciiToLower(Char c) {
    return c >= Char('A') && c <= Char('Z') ? Char(c - Char('A') + Char('a')) : c;
}
template <class Char>
constexpr Char AsciiToUpper(Char c) {
    return c >= Char('a') && c <= Char('z') ? Char(c - Char('a') + Char('A')) : c;
}
std::string AsciiLower(std::string text);
// Equal but for the case of ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// Negative, zero or positive as `a` sorts before, with or after `b` with ASCII letters folded
// to lower case (bytes compared unsigned).
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace win32
