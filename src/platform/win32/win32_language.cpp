/*
 * Turns locale names into language ids and ids into names through one small table.
 * UserUILanguageId picks the locale variable and leaves the parsing to LanguageIdFromLocale.
 */
#include "platform/win32/win32_language.h"
#include "platform/win32/win32_text.h"

#include <cctype>
#include <cstdlib>

namespace win32 {

namespace {

struct Language {
    const char* code;  // ISO 639-1
    int id;
    const char* name;
};

constexpr Language kLanguages[] = {
    {"zh", 4, "chinese"},     {"de", 7, "german"},    {"en", 9, "english"}, {"es", 10, "spanish"},
    {"fr", 12, "french"},     {"ja", 17, "japanese"}, {"ko", 18, "korean"}, {"nl", 19, "dutch"},
    {"pt", 22, "portuguese"}, {"sv", 29, "swedish"},
};

}  // namespace

int LanguageIdFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // Stops at the first non-letter: "pt_BR" yields "pt" and so 22, while "C" yields "c",
        // which matches no row.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(AsciiToLower(c));
    }
    for (const Language& l : kLanguages) {
        if (code == l.code) return l.id;
    }
    return kLanguageNeutral;
}

std::string LanguageNameFromId(int id) {
    for (const Language& l : kLanguages) {
        if (l.id == id) return l.name;
    }
    return std::string();
}

int UserUILanguageId() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable settles it even if its language is unknown, so LC_ALL=C
        // hides a German LANG.
        if (value && *value) return LanguageIdFromLocale(value);
    }
    return kLanguageNeutral;
}

}  // namespace win32
