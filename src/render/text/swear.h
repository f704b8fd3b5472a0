// Word filter: replaces unwanted words in text that players type (profile names and the
// like) before it is shown. The words come from the Lua data file "scripts/swear.lua":
//
//   Swear = {
//       { From = "word" },                           -- replaced by "-"
//       { From = { "one", "two" }, To = "***" },     -- each word of the list by "***"
//   }
//
// Matching ignores letter case and a '?' in a word matches any one character.
#pragma once

#include <string>
#include <vector>

class SwearFilter {
public:
    struct Entry {
        std::vector<std::wstring> words;
        std::wstring replacement;
    };

    static SwearFilter& GetInstance();

    // A free-standing filter (the engine uses the instance above); starts empty.
    SwearFilter() = default;
    SwearFilter(const SwearFilter&) = delete;
    SwearFilter& operator=(const SwearFilter&) = delete;

    // Reads the word file and appends its entries (a second load adds to the first). A file
    // that cannot be loaded or run is logged and leaves the filter as it was.
    bool Load(const std::string& path);

    // Appends one entry; empty words are skipped and an entry left without words is dropped.
    void AddEntry(std::vector<std::wstring> words, std::wstring replacement);
    const std::vector<Entry>& GetEntries() const { return entries_; }
    // Empties the filter (the application's shut-down: a later start loads the file afresh).
    void Clear() { entries_.clear(); }

    // Each entry in order, each of its words in order, replaces every match in the text.
    // After a replacement the search goes on after the inserted text, so a replacement that
    // matches its own word is left alone.
    void Filter(const std::wstring& input, std::wstring& output) const;
    // The same on UTF-8 text.
    void FilterUtf8(const std::string& input, std::string& output) const;

    // Does `word` match `text` at `pos`? Characters compare as whole code points after
    // lower-casing; '?' in the word matches anything.
    static bool MatchesAt(const std::wstring& text, size_t pos, const std::wstring& word);

private:
    std::vector<Entry> entries_;
};
