/*
 * Converts between UTF-8 and UTF-16 one code point at a time and compares text without regard to
 * ASCII case. Each decoder call moves its index by at least one unit, which is what ends the
 * conversion loops. Bad input becomes U+FFFD and never stops a conversion.
 */
#include "platform/win32/win32_text.h"

namespace win32 {

char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
    const std::size_t n = text.size();
    const unsigned char lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int need = 0;
    char32_t c = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 could only start overlong two-byte forms, so they fall through to the last branch
    // with the stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        c = lead & 0x0F;
        if (lead == 0xE0)
            lo = 0xA0;  // no overlong forms
        else if (lead == 0xED)
            hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        c = lead & 0x07;
        if (lead == 0xF0)
            lo = 0x90;  // no overlong forms
        else if (lead == 0xF4)
            hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return kReplacementCharacter;
    }
    for (int k = 0; k < need; ++k) {
        if (at >= n) return kReplacementCharacter;
        const unsigned char b = static_cast<unsigned char>(text[at]);
        // The index stays on the offending byte, so the next call decodes it: E2 41 gives U+FFFD,
        // then 'A'.
        if (b < (k == 0 ? lo : 0x80) || b > (k == 0 ? hi : 0xBF)) return kReplacementCharacter;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3F);
        ++at;
    }
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (!IsValidCodePoint(c)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

char32_t DecodeUtf16(std::u16string_view text, std::size_t& at) {
    const char32_t u = text[at++];
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate without its
    // partner consumes only itself, so the unit after it is still decoded.
    if (u >= 0xD800 && u <= 0xDBFF && at < text.size() && text[at] >= 0xDC00 && text[at] <= 0xDFFF)
        return 0x10000 + ((u - 0xD800) << 10) + (text[at++] - 0xDC00);
    if (u >= 0xD800 && u <= 0xDFFF) return kReplacementCharacter;
    return u;
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (!IsValidCodePoint(c)) c = kReplacementCharacter;
    if (c >= 0x10000) {
        // The remaining 20 bits are split in halves: 0x1F600 leaves 0xF600, which gives D83D and
        // DE00.
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
        out += char16_t(c);
    }
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no UTF-8 sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) AppendUtf16(out, DecodeUtf8(text, i));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Only a starting size: one unit can need three bytes, and the string then grows.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) AppendUtf8(out, DecodeUtf16(text, i));
    return out;
}

std::string AsciiLower(std::string text) {
    for (char& c : text) c = AsciiToLower(c);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Folding to lower case decides where the characters between 'Z' and 'a' sort: '_' (0x5F)
        // comes before every letter.
        const unsigned char x = AsciiToLower(static_cast<unsigned char>(a[i]));
        const unsigned char y = AsciiToLower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace win32
