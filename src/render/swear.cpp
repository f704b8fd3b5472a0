/*
 * Replaces listed words in a text. AddEntry stores groups of words that share one replacement, and
 * Filter runs them over a copy of the input in the order they were added, testing each position
 * with MatchesAt. Later words therefore see the text that earlier replacements left.
 */
#include "render/swear.h"

#include "render/char_class.h"

#include <utility>

SwearFilter& SwearFilter::GetInstance()
{
    static SwearFilter instance;
    return instance;
}

void SwearFilter::AddEntry(std::vector<std::wstring> words, std::wstring replacement)
{
    Entry entry;
    for (std::wstring& word : words) {
        if (!word.empty()) {
            entry.words.push_back(std::move(word));
        }
    }
    if (entry.words.empty()) {
        return;
    }
    entry.replacement = std::move(replacement);
    entries_.push_back(std::move(entry));
}

bool SwearFilter::MatchesAt(const std::wstring& text, size_t pos, const std::wstring& word)
{
    // The position is tested before the subtraction, which is unsigned and would wrap.
    if (word.empty() || pos > text.size() || text.size() - pos < word.size()) {
        return false;
    }
    for (size_t k = 0; k < word.size(); ++k) {
        const wchar_t w = word[k];
        // A question mark in the word matches any one character.
        if (w == L'?') {
            continue;
        }
        if (lang::ToLowerChar(text[pos + k]) != lang::ToLowerChar(w)) {
            return false;
        }
    }
    return true;
}

void SwearFilter::Filter(const std::wstring& input, std::wstring& output) const
{
    std::wstring text = input;
    for (const Entry& entry : entries_) {
        for (const std::wstring& word : entry.words) {
            // Each replacement leaves less text behind the search position than before (the
            // word is at least one character long), so the scan always ends.
            size_t pos = 0;
            while (pos + word.size() <= text.size()) {
                if (!MatchesAt(text, pos, word)) {
                    ++pos;
                    continue;
                }
                text.replace(pos, word.size(), entry.replacement);
                // Stepping over the replacement keeps this word from matching inside it, which
                // could otherwise repeat without end.
                pos += entry.replacement.size();
            }
        }
    }
    output = std::move(text);
}
