// Line-breaking rules: when a font wraps a line it proposes a break (the line would end just
// before that index) and the current language's rule moves it back to a place where that
// language lets a line end. "english" keeps words, numbers and hyphens together; "japanese"
// follows kinsoku shori; every other language has no rule and the proposed break stands.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lang {

class RuleData {
public:
    virtual ~RuleData() = default;

    // Scans back from `proposed` to `line_start` + 1 for the first index before which the line
    // may break; returns `proposed` unchanged when there is none.
    virtual int FindBreak(const std::wstring& text, int line_start, int proposed);
    // May a line end just before text[index]? Indices outside the text read as character 0.
    virtual bool CanBreakBefore(const std::wstring& text, int index) = 0;

protected:
    int jump_hint_ = -1;  // where FindBreak resumes after a refusal; -1 = one step back
};

// Latin scripts: no break inside a run of letters or of digits, never before a hyphen or an
// en dash, always after one.
class Rule_GenericLatin : public RuleData {
public:
    bool CanBreakBefore(const std::wstring& text, int index) override;
};

// Japanese kinsoku shori: closing marks, small kana and the like never start a line, opening
// brackets never end one, a few marks are inseparable, and runs of one script (ideographs,
// katakana, hiragana) and digits stay together. An ideograph also keeps the words of the
// rule's list that follow it.
class Rule_KinsokuShori : public RuleData {
public:
    Rule_KinsokuShori();
    bool CanBreakBefore(const std::wstring& text, int index) override;

    static bool IsNotAtStart(wchar_t c);
    static bool IsNotAtEnd(wchar_t c);
    static bool IsInseparable(wchar_t c);
    static bool IsIdeograph(wchar_t c) { return c >= 0x4E00 && c <= 0x9FBF; }
    static bool IsKatakana(wchar_t c) { return c >= 0x30A0 && c <= 0x30FF; }
    static bool IsHiragana(wchar_t c) { return c >= 0x3040 && c <= 0x309F; }

private:
    bool WordStartsAt(const std::wstring& text, int index) const;

    std::vector<std::wstring> words_;
};

// The rule of the current language.
class Rules {
public:
    static Rules& GetInstance();

    // A free-standing holder (the engine uses the instance above); starts with no rule.
    Rules() = default;
    Rules(const Rules&) = delete;
    Rules& operator=(const Rules&) = delete;

    // "japanese" (any case) selects kinsoku shori, "english" the Latin rule, anything else none.
    void SetLanguage(const std::string& language);
    const std::string& GetLanguage() const { return language_; }
    // Null when the language has no rule.
    RuleData* GetRule() const { return rule_.get(); }

private:
    std::unique_ptr<RuleData> rule_;
    std::string language_;
};

}  // namespace lang
