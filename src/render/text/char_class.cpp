#include "render/text/char_class.h"
#include "platform/win32/win32_text.h"

#include <locale.h>
#include <wctype.h>

namespace lang {
namespace {

// The Unicode-aware C locale, made once; null when the C library lacks it, in which case
// only ASCII letters are classified.
locale_t UnicodeLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

bool IsAsciiAlpha(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

}  // namespace

bool IsDigitChar(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= 0xFF10 && c <= 0xFF19); }

bool IsAlphaChar(wchar_t c) {
    if (IsDigitChar(c)) {
        return false;
    }
    if (c >= 0 && c < 0x80) {
        return IsAsciiAlpha(c);
    }
    const locale_t locale = UnicodeLocale();
    return locale != static_cast<locale_t>(0) && iswalpha_l(static_cast<wint_t>(c), locale) != 0;
}

wchar_t ToLowerChar(wchar_t c) {
    if (c >= 0 && c < 0x80) {
        return win32::AsciiToLower(c);
    }
    const locale_t locale = UnicodeLocale();
    if (locale == static_cast<locale_t>(0)) {
        return c;
    }
    return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale));
}

}  // namespace lang
