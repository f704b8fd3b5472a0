/*
 * Moves a proposed line break back to an index the current language accepts. Rules holds at most
 * one rule object, chosen by SetLanguage; FindBreak walks back through the text and puts each
 * index to the rule's CanBreakBefore. The rules judge the characters on both sides of the index,
 * and the Japanese one also compares its word list with the text that follows. Their tests run in
 * order and the first that applies decides.
 */
#include "render/text/line_rules.h"

#include "platform/win32/win32_text.h"
#include "render/text/char_class.h"

#include <strings.h>
#include <algorithm>
#include <iterator>

namespace lang {
namespace {

// Closing brackets and quotes, small kana, the prolonged sound mark, iteration marks, hyphens,
// question and exclamation marks, colons and full stops.
const wchar_t kNotAtStart[] = {
    0x002C, 0x0029, 0x005D, 0xFF5D, 0x3001, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3019,
    0x3017, 0x301F, 0x2019, 0x201D, 0xFF60, 0x00BB, 0x30FD, 0x30FE, 0x30FC, 0x30A1, 0x30A3, 0x30A5,
    0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x3041, 0x3043, 0x3045,
    0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x31F0, 0x31F1, 0x31F2,
    0x31F3, 0x31F4, 0x31F5, 0x31F6, 0x31F7, 0x31F8, 0x31F9, 0x31FA, 0x31FB, 0x31FC, 0x31FD, 0x31FE,
    0x31FF, 0x3005, 0x303B, 0x2010, 0x30A0, 0x2013, 0x301C, 0x003F, 0x0021, 0x203C, 0x2047, 0x2048,
    0x2049, 0x30FB, 0x003A, 0x003B, 0x3002, 0x002E,
};
// The array takes its size from the list, so an entry lost or added by accident stops the build
// here; a deliberate change must update the count too.
static_assert(std::size(kNotAtStart) == 78, "not-at-start table");

// Opening brackets and quotes.
const wchar_t kNotAtEnd[] = {
    0x0028, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0x300C, 0x300E,
    0x3010, 0x3018, 0x3016, 0x301D, 0x2018, 0x201C, 0xFF5F, 0x00AB,
};
static_assert(std::size(kNotAtEnd) == 16, "not-at-end table");

// Dashes, ellipses and the vertical repeat marks.
const wchar_t kInseparable[] = {0x2014, 0x2026, 0x2025, 0x3033, 0x3034, 0x3035};

// A linear search, since the tables are not in ascending order and a binary search would miss
// entries.
template <size_t N>
bool InTable(const wchar_t (&table)[N], wchar_t c) {
    return std::find(std::begin(table), std::end(table), c) != std::end(table);
}

wchar_t CharAt(const std::wstring& text, int index) {
    if (index < 0 || static_cast<size_t>(index) >= text.size()) {
        return 0;
    }
    return text[static_cast<size_t>(index)];
}

bool IsHyphen(wchar_t c) { return c == 0x002D || c == 0x2013; }

}  // namespace

// In "hello world" with line_start 0 and 8 proposed, the Latin rule refuses 8 and 7, which lie
// inside "world", and accepts 6, just after the space. An index found this way is at least
// line_start + 1, so the line keeps at least one character.
int RuleData::FindBreak(const std::wstring& text, int line_start, int proposed) {
    int e = proposed;
    while (e >= line_start + 1) {
        if (CanBreakBefore(text, e)) {
            return e;
        }
        // A hint is followed only when it lies below e. Both branches therefore lower e, and the
        // loop must end.
        if (jump_hint_ >= 0 && jump_hint_ < e) {
            e = jump_hint_;
        } else {
            --e;
        }
        // A hint serves for one refusal; left standing, it could steer a later step.
        jump_hint_ = -1;
    }
    return proposed;
}

bool Rule_GenericLatin::CanBreakBefore(const std::wstring& text, int index) {
    if (index <= 0) {
        return true;
    }
    const wchar_t cur = CharAt(text, index);
    const wchar_t prev = CharAt(text, index - 1);
    // Tested before cur, so between two hyphens the break is allowed. In "well-known" index 5 is
    // accepted here, while index 4, the hyphen itself, is refused by the next test.
    if (IsHyphen(prev)) {
        return true;
    }
    if (IsHyphen(cur)) {
        return false;
    }
    if (IsDigitChar(prev) && IsDigitChar(cur)) {
        return false;
    }
    if (IsAlphaChar(prev) && IsAlphaChar(cur)) {
        return false;
    }
    return true;
}

Rule_KinsokuShori::Rule_KinsokuShori() { words_.push_back(std::wstring{0x306D, 0x308B}); }

bool Rule_KinsokuShori::IsNotAtStart(wchar_t c) { return InTable(kNotAtStart, c); }

bool Rule_KinsokuShori::IsNotAtEnd(wchar_t c) { return InTable(kNotAtEnd, c); }

bool Rule_KinsokuShori::IsInseparable(wchar_t c) { return InTable(kInseparable, c); }

bool Rule_KinsokuShori::WordStartsAt(const std::wstring& text, int index) const {
    if (index < 0) {
        return false;
    }
    const size_t at = static_cast<size_t>(index);
    for (const std::wstring& word : words_) {
        // The check of at against the size comes before the subtraction, which is unsigned and
        // would wrap to a huge value for an index past the end.
        if (word.empty() || at > text.size() || text.size() - at < word.size()) {
            continue;
        }
        bool same = true;
        for (size_t k = 0; k < word.size() && same; ++k) {
            same = ToLowerChar(text[at + k]) == ToLowerChar(word[k]);
        }
        if (same) {
            return true;
        }
    }
    return false;
}

bool Rule_KinsokuShori::CanBreakBefore(const std::wstring& text, int index) {
    const wchar_t cur = CharAt(text, index);
    // Comes before the index test, so a closing mark is refused even at index 0.
    if (IsNotAtStart(cur)) {
        return false;
    }
    if (index <= 0) {
        return true;
    }
    const wchar_t prev = CharAt(text, index - 1);
    if (IsNotAtEnd(prev)) {
        return false;
    }
    if (IsInseparable(cur) && IsInseparable(prev)) {
        return false;
    }
    // One digit on either side is enough to refuse, unlike the Latin rule, which needs digits on
    // both sides.
    if (IsDigitChar(cur) || IsDigitChar(prev)) {
        return false;
    }
    if (IsIdeograph(cur) && IsIdeograph(prev)) {
        return false;
    }
    if ((IsKatakana(cur) && IsKatakana(prev)) || (IsHiragana(cur) && IsHiragana(prev))) {
        return false;
    }
    // The run tests above let a break pass between an ideograph and hiragana. This one refuses it
    // when a listed word begins at the index, so the word stays with its ideograph.
    if (IsIdeograph(prev) && WordStartsAt(text, index)) {
        return false;
    }
    return true;
}

Rules& Rules::GetInstance() {
    static Rules instance;
    return instance;
}

void Rules::SetLanguage(const std::string& language) {
    // The old rule goes first, so a language without a rule ends with null. Pointers obtained from
    // GetRule before this call are no longer valid.
    rule_.reset();
    language_ = language;
    if (win32::EqualsNoCase(language, "japanese")) {
        rule_ = std::make_unique<Rule_KinsokuShori>();
    } else if (language == "english") {
        // The comparison here is exact: "English" with a capital selects no rule.
        rule_ = std::make_unique<Rule_GenericLatin>();
    }
}

}  // namespace lang
