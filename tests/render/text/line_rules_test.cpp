/*
 * Pins down where a line of text may be wrapped. Rows of text, index and expected answer go
 * through CanBreakBefore, which judges the gap in front of one character, and through FindBreak,
 * which starts at a proposed index and walks back towards the line start until a gap is allowed.
 * Latin and Japanese rules share the two table helpers through their lang::RuleData base. A
 * hand-made rule then records which indices the base search asks about, and the last tests check
 * how lang::Rules picks a rule from a language name.
 */
#include "render/text/line_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One question to CanBreakBefore. The index names the gap in front of text[index], so 0 is the
// start of the text and an index equal to the length is the gap after the last character.
struct LineBreakCase {
    const wchar_t* text;
    int index;
    bool allowed;
    const char* why;
};

// Takes the base class so that one loop serves both rules. The reference is not const because
// CanBreakBefore is a non-const virtual: a rule may leave a jump hint for FindBreak while it
// answers. EXPECT rather than ASSERT lets the rows after a failing one still run.
void CheckCases(lang::RuleData& rule, const std::vector<LineBreakCase>& cases) {
    for (const LineBreakCase& c : cases) {
        EXPECT_EQ(rule.CanBreakBefore(c.text, c.index), c.allowed)
            << c.why << " (index " << c.index << ")";
    }
}

TEST(GenericLatinRule, BreakBefore) {
    lang::Rule_GenericLatin rule;
    // The dash in the year range ends its own literal because a hex escape takes in as many hex
    // digits as follow; unsplit, the digits of 1918 would become part of the character. The dash
    // is at index 4, so 4 asks about the gap before it and 5 about the gap after it.
    CheckCases(rule, {
                         {L"well-known", 4, false, "never before a hyphen"},
                         {L"well-known", 5, true, "after a hyphen"},
                         {L"well-known", 2, false, "between two letters"},
                         {L"well-known", 0, true, "at the start of the text"},
                         {L"1914\x2013"
                          L"1918",
                          4, false, "never before an en dash"},
                         {L"1914\x2013"
                          L"1918",
                          5, true, "after an en dash"},
                         {L"2010", 2, false, "inside a number"},
                         {L"a,b", 2, true, "letter after a comma"},
                         {L"a,b", 1, true, "comma after a letter"},
                         {L"one two", 3, true, "before a space"},
                         {L"one two", 4, true, "after a space"},
                         {L"a1", 1, true, "digit after a letter"},
                         {L"7b", 1, true, "letter after a digit"},
                         {L"--", 1, true, "a hyphen after a hyphen may start a line"},
                         {L"caf\x00E9", 3, false, "accented letters are letters"},
                         {L"\x0416\x0416", 1, false, "Cyrillic letters are letters"},
                         {L"\xFF11\xFF12", 1, false, "full-width digits are digits"},
                         {L"ab", 2, true, "after the last character"},
                         {L"ab", 9, true, "past the end reads as nothing"},
                     });
}

// One question to FindBreak: the line begins at line_start, the text would like to break at
// proposed, and expected is the index where it does break.
struct FindCase {
    const wchar_t* text;
    int line_start;
    int proposed;
    int expected;
    const char* why;
};

void CheckFind(lang::RuleData& rule, const std::vector<FindCase>& cases) {
    for (const FindCase& c : cases) {
        EXPECT_EQ(rule.FindBreak(c.text, c.line_start, c.proposed), c.expected) << c.why;
    }
}

TEST(GenericLatinRule, FindBreak) {
    lang::Rule_GenericLatin rule;
    // In the first row index 10 lies inside "wonderful"; 10, 9, 8 and 7 are refused as gaps
    // between letters, and 6 is accepted because a space stands before it. In the row with
    // line_start 3, index 4 is refused and 3 is not tried although a space stands before it: a
    // break there would leave an empty line, so the proposal 4 comes back.
    CheckFind(rule, {
                        {L"hello wonderful", 0, 10, 6, "back to the start of the word"},
                        {L"hello wonderful", 0, 5, 5, "a space is a good break"},
                        {L"a well-known fact", 0, 9, 7, "after the hyphen, not before it"},
                        {L"a well-known fact", 0, 7, 7, "the hyphen's own break stands"},
                        {L"in 2010 it", 0, 6, 3, "numbers stay whole"},
                        {L"abcdef", 0, 4, 4, "nothing allowed: the proposal stands"},
                        {L"ab cd", 3, 4, 4, "never back to the line start itself"},
                        {L"ab cdef", 2, 5, 3, "the line start + 1 is still allowed"},
                        {L"abc", 0, 0, 0, "an empty range returns the proposal"},
                    });
}

TEST(KinsokuRule, NeverAtLineStart) {
    lang::Rule_KinsokuShori rule;
    // After an ideograph each of these would otherwise be a script change.
    const wchar_t not_at_start[] = {
        0x002C, 0x0029, 0x005D, 0xFF5D, 0x3001, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011,
        0x3019, 0x3017, 0x301F, 0x2019, 0x201D, 0xFF60, 0x00BB, 0x30FD, 0x30FE, 0x30FC, 0x30A1,
        0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6,
        0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095,
        0x3096, 0x31F0, 0x31F8, 0x31FF, 0x3005, 0x303B, 0x2010, 0x30A0, 0x2013, 0x301C, 0x003F,
        0x0021, 0x203C, 0x2047, 0x2048, 0x2049, 0x30FB, 0x003A, 0x003B, 0x3002, 0x002E,
    };
    for (wchar_t c : not_at_start) {
        EXPECT_TRUE(lang::Rule_KinsokuShori::IsNotAtStart(c)) << std::hex << c;
        // The ideograph in front makes the check strict: without the table these gaps would be
        // allowed, so a refusal can only come from the start-of-line rule. The braces build a
        // two-character string, and index 1 is the gap between the two.
        EXPECT_FALSE(rule.CanBreakBefore(std::wstring{0x6F22, c}, 1)) << std::hex << c;
        // Index 0 is otherwise an allowed place, as the text-start row in BreakBefore shows, so
        // the table has to be consulted before that answer is given.
        EXPECT_FALSE(rule.CanBreakBefore(std::wstring{c}, 0))
            << "refused even at the text start: " << std::hex << c;
    }
    // Neighbours of the table that are free to start a line after an ideograph.
    for (wchar_t c : {wchar_t(0x31EF), wchar_t(0x3200), wchar_t(0x3002 + 1), wchar_t(0x0041)}) {
        // 0x31EF and 0x3200 sit just outside the run from 0x31F0 to 0x31FF, and 0x3003 follows the
        // full stop 0x3002. A range check that is off by one at either end fails here.
        EXPECT_FALSE(lang::Rule_KinsokuShori::IsNotAtStart(c)) << std::hex << c;
        EXPECT_TRUE(rule.CanBreakBefore(std::wstring{0x6F22, c}, 1)) << std::hex << c;
    }
}

TEST(KinsokuRule, NeverAtLineEnd) {
    lang::Rule_KinsokuShori rule;
    // These bind to the character after them, so the rule has to look at the character before the
    // gap. The second check in the loop turns the pair round and expects the gap in front of the
    // mark to stay open.
    const wchar_t not_at_end[] = {
        0x0028, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0x300C, 0x300E,
        0x3010, 0x3018, 0x3016, 0x301D, 0x2018, 0x201C, 0xFF5F, 0x00AB,
    };
    for (wchar_t c : not_at_end) {
        // An opening mark followed by an ideograph: no break between them.
        EXPECT_FALSE(rule.CanBreakBefore(std::wstring{c, 0x6F22}, 1)) << std::hex << c;
        // Before the opening mark a line may end.
        EXPECT_TRUE(rule.CanBreakBefore(std::wstring{0x3042, c}, 1)) << std::hex << c;
    }
    // A closing parenthesis belongs to the start table only; the two sets must not be mixed up.
    EXPECT_FALSE(lang::Rule_KinsokuShori::IsNotAtEnd(0x0029));
}

TEST(KinsokuRule, BreakBefore) {
    lang::Rule_KinsokuShori rule;
    // The rows with 0x5BDD show a word exception that overrides the script change. Ideograph to
    // hiragana is normally a break, but 0x306D 0x308B directly after an ideograph keeps index 1
    // closed. With 0x308B missing or replaced by 0x304B the word does not match, and index 1 opens
    // again.
    CheckCases(rule,
               {
                   {L"\x2026\x2026", 1, false, "ellipsis pair is inseparable"},
                   {L"\x2014\x2014", 1, false, "dash pair is inseparable"},
                   {L"\x2025\x2026", 1, false, "mixed inseparable marks"},
                   {L"\x3033\x3035", 1, false, "vertical repeat marks"},
                   {L"\x6F22\x2026", 1, true, "one inseparable mark alone may start a line"},
                   {L"\x6F22"
                    L"1",
                    1, false, "digit after an ideograph"},
                   {L"1\x6F22", 1, false, "ideograph after a digit"},
                   {L"\x3042\xFF11", 1, false, "full-width digit after hiragana"},
                   {L"\x6F22\x5B57", 1, false, "two ideographs"},
                   {L"\x30AB\x30CA", 1, false, "two katakana"},
                   {L"\x304B\x306A", 1, false, "two hiragana"},
                   {L"\x304B\x30AB", 1, true, "hiragana to katakana"},
                   {L"\x30AB\x304B", 1, true, "katakana to hiragana"},
                   {L"\x304B\x6F22", 1, true, "kana to ideograph"},
                   {L"\x6F22\x304B", 1, true, "ideograph to kana"},
                   {L"\x5BDD\x306D\x308B", 1, false, "ideograph keeps the word after it"},
                   {L"\x5BDD\x306D\x308B", 2, false, "inside the word (hiragana run)"},
                   {L"\x304B\x306D\x308B", 1, false, "after kana the word is a plain hiragana run"},
                   {L"\x30AB\x306D\x308B", 1, true, "after katakana the word may start a line"},
                   {L"\x5BDD\x306D", 1, true, "the word cut off by the text end does not match"},
                   {L"\x5BDD\x306D\x304B", 1, true, "a different word after an ideograph"},
                   {L"ab", 1, true, "Latin letters have no rule here"},
                   {L"\x3042", 0, true, "the text start"},
               });
}

TEST(KinsokuRule, FindBreak) {
    lang::Rule_KinsokuShori rule;
    // 漢字です。 — the full stop may not start a line, the hiragana stay together.
    const wchar_t* sentence = L"\x6F22\x5B57\x3067\x3059\x3002";
    // In the first row index 4 is refused by the full stop, 3 lies between two hiragana, and 2 is
    // the change from ideograph to kana, so 2 is returned. In the last row 3 and 2 fall inside the
    // word and its tie to the ideograph, which leaves 1.
    CheckFind(rule,
              {
                  {sentence, 0, 4, 2, "back to the script change"},
                  {sentence, 0, 1, 1, "no allowed place: the proposal stands"},
                  {L"\x3042\x300C\x6F22\x5B57\x300D", 0, 4, 1, "before the opening bracket"},
                  {L"\x30AB\x5BDD\x306D\x308B\x3088", 0, 3, 1, "the word stays with its ideograph"},
              });
}

// A rule that jumps: the base search resumes at the hint once, then steps back by one.
class JumpingRule : public lang::RuleData {
public:
    // The text is ignored: the answer depends on the index alone, and each query is recorded. The
    // hint is written during the first query only, which is when the search can pick it up.
    bool CanBreakBefore(const std::wstring&, int index) override {
        visited.push_back(index);
        if (visited.size() == 1) {
            jump_hint_ = hint;
        }
        return index == allowed;
    }
    int hint = -1;
    int allowed = -1;
    std::vector<int> visited;
};

TEST(RuleData, FindBreakFollowsTheHintOnce) {
    JumpingRule rule;
    rule.hint = 3;
    rule.allowed = 0;
    EXPECT_EQ(rule.FindBreak(L"abcdefghij", 0, 8), 8);
    // After 8 is refused the search resumes at the hint 3 itself, not at 2, and then goes down by
    // one. Index 0 is the line start and is not asked about, so allowed = 0 cannot be found and
    // the proposal 8 is returned.
    EXPECT_EQ(rule.visited, (std::vector<int>{8, 3, 2, 1}));

    JumpingRule ignored;  // a hint at or above the current index is not taken
    // Following 9 from 8 would move the search forwards, past the proposed width. It steps to 7
    // and 6 instead, as if no hint had been given.
    ignored.hint = 9;
    ignored.allowed = 6;
    EXPECT_EQ(ignored.FindBreak(L"abcdefghij", 0, 8), 6);
    EXPECT_EQ(ignored.visited, (std::vector<int>{8, 7, 6}));
}

TEST(Rules, LanguageSelectsTheRule) {
    lang::Rules rules;
    // Callers must be ready for a null rule: that is the state before any language is set, and
    // also the one after a language without a rule.
    EXPECT_EQ(rules.GetRule(), nullptr);
    EXPECT_EQ(rules.GetLanguage(), "");

    rules.SetLanguage("english");
    EXPECT_NE(dynamic_cast<lang::Rule_GenericLatin*>(rules.GetRule()), nullptr);
    EXPECT_EQ(rules.GetLanguage(), "english");

    // Letter case does not matter for choosing the rule, but the name is kept as it was given, so
    // GetLanguage returns "JAPANESE" and not a folded form.
    for (const char* name : {"japanese", "Japanese", "JAPANESE"}) {
        rules.SetLanguage(name);
        EXPECT_NE(dynamic_cast<lang::Rule_KinsokuShori*>(rules.GetRule()), nullptr) << name;
        EXPECT_EQ(rules.GetLanguage(), name);
    }

    for (const char* name : {"german", "french", "korean", ""}) {
        // English is set first on each pass so that there is a rule to lose. Without it, a
        // SetLanguage that left the old rule in place for an unknown name could go unnoticed.
        rules.SetLanguage("english");
        rules.SetLanguage(name);
        EXPECT_EQ(rules.GetRule(), nullptr) << "no rule for '" << name << "'";
        EXPECT_EQ(rules.GetLanguage(), name);
    }
}

TEST(Rules, TheEngineInstanceIsOne) {
    EXPECT_EQ(&lang::Rules::GetInstance(), &lang::Rules::GetInstance());
}

}  // namespace
