// The user's interface language, from the locale environment (LC_ALL, then LC_MESSAGES, then
// LANG; the first one set and non-empty decides). Languages are identified by the platform's
// primary language ids (Chinese 4, German 7, English 9, Spanish 10, French 12, Japanese 17,
// Korean 18, Dutch 19, Portuguese 22, Swedish 29) and named by the lower-case names the game
// data uses ("german", ...).
#pragma once

#include <string>

namespace win32 {

constexpr int kLanguageNeutral = 0;  // unknown, "C" or "POSIX"

// Primary language id of a locale name such as "de_DE.UTF-8", "pt_BR", "sv" or "zh_TW@x";
// kLanguageNeutral when the language is not known here.
int LanguageIdFromLocale(const std::string& locale);

// The language name of a primary id ("german" for 7); empty for ids outside the table.
std::string LanguageNameFromId(int id);

// Primary id of the user's interface language.
int UserUILanguageId();

}  // namespace win32
