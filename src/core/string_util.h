// Text helpers used program-wide: UTF-8 / wide conversion, number and time formats,
// localisation keys and "%PARAM%" substitution, tokenizing and range lists.
//
// Wide text: std::wstring holds one Unicode code point per wchar_t (wchar_t is 32 bits here).
// Displayed text is kept that way everywhere in the engine; UTF-16 exists only at the edges
// (language files, clipboard), converted with Utf16ToWide / WideToUtf16, which handle
// surrogate pairs. Invalid input (bad UTF-8, lone surrogates, values above U+10FFFF) becomes
// U+FFFD. Conversions have no length limit.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace util {

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
std::wstring Utf16ToWide(const std::u16string& text);
std::u16string WideToUtf16(const std::wstring& text);

// Digits of |value| with `separator` after every `group` digits from the right.
std::string FormatGroupedInt(int value, char separator, int group);
std::string FormatNumber(int value, bool commas);
// "%d" preceded by zeros up to `width` characters (capped at 256): -5, 3 gives "0-5".
std::string FormatZeroPadded(int value, int width);
// "h:mm:ss".
std::string FormatTimeHMS(int seconds);

// A localisation key derived from the first 63 bytes of a text: OK_TXT from "ok".
std::string MakeTextKey(const std::string& text, bool add_suffix);
extern const char* const kInvalidTextKey;

// Replaces `out` by the runs of characters not in `delimiters`; empty tokens are dropped.
void Tokenize(std::vector<std::string>& out, const std::string& text, const std::string& delimiters,
              bool trim);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
// "name[3]" with '[' and ']' gives head "name" and inner "3"; an opening character at
// position 0 does not count.
void SplitEnclosed(const std::string& text, std::string& head, std::string& inner, char open,
                   char close);
// "1,3,5-8;-2;9-7" gives (1,1) (3,3) (5,8) (-2,-2) (7,9).
std::vector<std::pair<int, int>> ParseIntRanges(const std::string& text);

}  // namespace util

namespace lang {

// The key's text (or the key itself when it has none) with its first "%PARAM%" replaced.
std::string GetTextWithParam(const std::string& key, const std::string& param);
// The key's text with each "%PARAM%" in turn replaced by the next of `count` UTF-8 texts
// (const char*); stops at an empty text or when no "%PARAM%" is left. Without a text for
// the key: the key itself, unsubstituted.
std::wstring GetTextWithParams(const std::string& key, int count, ...);
std::wstring GetTextWithParamsList(const std::string& key, const std::vector<std::string>& texts);

}  // namespace lang
