// Character classes shared by line breaking and the word filter. Text is wide (one code point
// per wchar_t). Classes follow Unicode through the C.UTF-8 locale whatever locale the process
// runs in, so results never depend on the user's environment.
#pragma once

namespace lang {

// Decimal digits: '0'..'9' and the full-width digits U+FF10..U+FF19.
bool IsDigitChar(wchar_t c);
// Letters of any script (ideographs and kana included); never a digit.
bool IsAlphaChar(wchar_t c);
// Simple lower-case mapping of one character.
wchar_t ToLowerChar(wchar_t c);

}  // namespace lang
