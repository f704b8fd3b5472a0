/*
 * Converts text between UTF-8, UTF-16 and wide strings, formats numbers and times, splits and
 * trims strings, and builds displayed texts from the language table. The helpers in util keep no
 * state; the lang functions at the end read the shared StrMan, so their results depend on the
 * language file loaded by then.
 */
#include "core/string_util.h"

#include "core/str_man.h"
#include "platform/win32/win32_text.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace util {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    // The loop has no increment of its own: DecodeUtf8 must move i past what it read.
    for (size_t i = 0; i < text.size();) out += wchar_t(win32::DecodeUtf8(text, i));
    return out;
}

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    // Where wchar_t is signed and long has 64 bits, a negative value would be sign-extended; the
    // mask keeps the low 32 bits.
    for (wchar_t w : text)
        win32::AppendUtf8(out, char32_t(static_cast<unsigned long>(w) & 0xFFFFFFFFul));
    return out;
}

std::wstring Utf16ToWide(const std::u16string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out += wchar_t(win32::DecodeUtf16(text, i));
    return out;
}

std::u16string WideToUtf16(const std::wstring& text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t w : text)
        win32::AppendUtf16(out, char32_t(static_cast<unsigned long>(w) & 0xFFFFFFFFul));
    return out;
}

std::string FormatGroupedInt(int value, char separator, int group) {
    // Widened so that negating the smallest int cannot overflow.
    long long v = value;
    bool negative = v < 0;
    std::string digits = std::to_string(negative ? -v : v);
    std::string out;
    if (group <= 0) {
        out = digits;
    } else {
        size_t first = digits.size() % size_t(group);
        for (size_t i = 0; i < digits.size(); ++i) {
            // first is the size of the short leading group: 1234567 has first = 1 and gets
            // separators at i = 1 and i = 4, giving 1,234,567. For i < first the subtraction
            // wraps, and the last test discards that result.
            if (i > 0 && (i - first) % size_t(group) == 0 && i >= first) out += separator;
            out += digits[i];
        }
    }
    return negative ? "-" + out : out;
}

std::string FormatNumber(int value, bool commas) {
    return commas ? FormatGroupedInt(value, ',', 3) : std::to_string(value);
}

std::string FormatZeroPadded(int value, int width) {
    std::string text = std::to_string(value);
    if (width > 256) width = 256;
    if (width > int(text.size())) text.insert(0, size_t(width) - text.size(), '0');
    return text;
}

std::string FormatTimeHMS(int seconds) {
    char buf[64];
    // %.2d pads to two digits, so 3725 gives 1:02:05. Hours are not wrapped, so 90000 gives
    // 25:00:00.
    std::snprintf(buf, sizeof(buf), "%d:%.2d:%.2d", seconds / 3600, (seconds / 60) % 60,
                  seconds % 60);
    return buf;
}

const char* const kInvalidTextKey = "INVALID_LOC_STRING";

std::string MakeTextKey(const std::string& text, bool add_suffix) {
    const size_t limit = text.size() < 63 ? text.size() : 63;
    std::string key;
    int separators = 0;
    for (size_t i = 0; i < limit; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '_') {
            key += '_';
            ++separators;
            continue;
        }
        bool blank = c == ' ' || (c >= '\t' && c <= '\r');
        bool punct = c >= 0x21 && c <= 0x7E &&
                     !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
        // Bytes outside ASCII, such as those of accented UTF-8 letters, pass this test but match
        // neither branch below, so they vanish without counting as a separator.
        if (!blank && !punct) {
            if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                key += char(c);
            else if (c >= 'a' && c <= 'z')
                key += char(c - 'a' + 'A');
            continue;
        }
        if (!key.empty() && i + 1 != limit && key.back() != '_') {
            key += char(c);
            ++separators;
        }
    }
    if (key.empty()) return kInvalidTextKey;
    if (key.back() == '_') {
        key.pop_back();
        --separators;
    }
    // Only keys without a counted separator get the suffix: "Ok!" becomes OK_TXT, while
    // "save_game" becomes SAVE_GAME.
    if (add_suffix && separators <= 0) key += "_TXT";
    return key;
}

void Tokenize(std::vector<std::string>& out, const std::string& text, const std::string& delimiters,
              bool trim) {
    // text must not be an element of out, since this would destroy it before it is read.
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t start = text.find_first_not_of(delimiters, i);
        if (start == std::string::npos) break;
        size_t end = text.find_first_of(delimiters, start);
        if (end == std::string::npos) end = text.size();
        std::string token = text.substr(start, end - start);
        if (trim) token = TrimRight(TrimLeft(token));
        // Runs of delimiters yield no empty tokens, and with trim blank ones go too: "a, ,b" split
        // at commas gives a and b.
        if (!token.empty()) out.push_back(token);
        i = end;
    }
}

std::string TrimLeft(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}

std::string TrimRight(const std::string& text) {
    size_t n = text.size();
    while (n > 0 && IsBlank(text[n - 1])) --n;
    return text.substr(0, n);
}

void SplitEnclosed(const std::string& text, std::string& head, std::string& inner, char open,
                   char close) {
    size_t a = text.find(open);
    size_t b = text.rfind(close);
    // The first opener pairs with the last closer, so f(a(b)c) gives head f and inner a(b)c.
    // Without text before the opener, as in (x), nothing is split; what follows the closer is
    // dropped.
    if (a != std::string::npos && b != std::string::npos && a > 0 && a < b) {
        // head must be a different string from text, since inner is cut from text after this
        // assignment.
        head = text.substr(0, a);
        inner = text.substr(a + 1, b - a - 1);
    } else {
        head = text;
        inner.clear();
    }
}

namespace {

// atoi-like: leading blanks, optional sign, digits; saturates instead of overflowing.
int ReadInt(const std::string& text) {
    errno = 0;
    // Text without digits gives 0. strtol itself saturates at the limits of long; the checks below
    // matter where long is wider than int.
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

}  // namespace

std::vector<std::pair<int, int>> ParseIntRanges(const std::string& text) {
    std::vector<std::pair<int, int>> ranges;
    std::vector<std::string> tokens;
    Tokenize(tokens, text, ",;|/ ", true);
    for (const std::string& token : tokens) {
        size_t dashes = 0, dash = std::string::npos;
        // Starts at 1 so that a leading minus counts as a sign: -5-3 is the range from -5 to 3.
        for (size_t i = 1; i < token.size(); ++i) {
            if (token[i] == '-') {
                ++dashes;
                if (dash == std::string::npos) dash = i;
            }
        }
        if (dashes == 0) {
            int n = ReadInt(token);
            ranges.emplace_back(n, n);
        } else if (dashes == 1) {
            std::string lo = token.substr(0, dash), hi = token.substr(dash + 1);
            if (lo.empty() || hi.empty()) continue;
            int a = ReadInt(lo), b = ReadInt(hi);
            // Puts the smaller end first, so 12-10 is stored as (10, 12).
            ranges.emplace_back(a < b ? a : b, a < b ? b : a);
        }
    }
    return ranges;
}

}  // namespace util

namespace lang {
namespace {
const std::string kParam = "%PARAM%";
const std::wstring kParamW = L"%PARAM%";
}  // namespace

std::string GetTextWithParam(const std::string& key, const std::string& param) {
    std::string text = util::WideToUtf8(StrMan::GetInstance().GetString(key));
    // A key without a text serves as its own text, and a placeholder in it is still filled.
    if (text.empty()) text = key;
    size_t at = text.find(kParam);
    if (at != std::string::npos) text.replace(at, kParam.size(), param);
    return text;
}

std::wstring GetTextWithParamsList(const std::string& key, const std::vector<std::string>& texts) {
    std::wstring text = StrMan::GetInstance().GetString(key);
    if (text.empty()) return util::Utf8ToWide(key);
    for (const std::string& t : texts) {
        std::wstring w = util::Utf8ToWide(t);
        // An empty text ends the filling and leaves the remaining placeholders in place. The texts
        // 3 and 7 turn "%PARAM% of %PARAM%" into "3 of 7".
        if (w.empty()) break;
        size_t at = text.find(kParamW);
        if (at == std::wstring::npos) break;
        text.replace(at, kParamW.size(), w);
    }
    return text;
}

std::wstring GetTextWithParams(const std::string& key, int count, ...) {
    std::vector<std::string> texts;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        // The caller must pass at least count further arguments, each a C string pointer. A null
        // becomes an empty text, which makes GetTextWithParamsList stop there.
        const char* t = va_arg(args, const char*);
        texts.emplace_back(t ? t : "");
    }
    va_end(args);
    return GetTextWithParamsList(key, texts);
}

}  // namespace lang
