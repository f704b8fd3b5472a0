#include "render/text/swear.h"

#include "core/log.h"
#include "core/script_rows.h"
#include "core/string_util.h"
#include "render/text/char_class.h"

#include <memory>
#include <utility>

namespace {

const char* const kCheckSentence = "The quick brown fox jumps over the lazy dog.";

// The words of an entry's From: one string, or the non-empty strings of a list. `room` is how
// many words the filter may still take (more than 0); a list walks no further than it.
std::vector<std::wstring> ReadWords(const script::LuaObject& from, long long& room) {
    std::vector<std::wstring> words;
    const auto take = [&](const std::string& word) {
        if (word.empty() || room <= 0) return;
        --room;
        words.push_back(util::Utf8ToWide(word));
    };
    if (from.IsString()) {
        take(from.GetString());
    } else if (from.IsTable()) {
        script::ForEachRow(
            from, "From",
            [&take](const script::LuaObject& word, long long) {
                if (word.IsString())
                    take(word.GetString());
                else
                    script::DataFileScope::Report("From", "holds a word that is not a string");
            },
            room, script::RowNaming::kKeepRow);
    } else if (!from.IsNil()) {
        script::DataFileScope::Report("From", "is not a string or a list of strings");
    }
    return words;
}

}  // namespace

SwearFilter& SwearFilter::GetInstance() {
    static SwearFilter instance;
    return instance;
}

bool SwearFilter::Load(const std::string& path) {
    const script::DataFileScope checked(path);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load swear words " << Log::Quote(path) << "!");
        return false;
    }
    // Every word counts against one bound, whether entries hold one word or a thousand; once it
    // is reached the entries after are not read at all.
    long long room = limits::kFilterWords, entries_left_out = 0, last_read = 0;
    script::ForEachTableRow(
        script::GetGlobal(state.get(), "Swear"), "Swear",
        [&](const script::LuaObject& entry, long long at) {
            if (room <= 0) {
                ++entries_left_out;
                return;
            }
            last_read = at;
            const std::string to = script::GetString(entry, "To", "-");
            AddEntry(ReadWords(script::GetField(entry, "From"), room), util::Utf8ToWide(to));
        },
        limits::kFilterWords);
    state.reset();
    if (entries_left_out > 0)
        VT_LOG(MSG_ERROR, Log::Quote(path) << ": the filter holds " << limits::kFilterWords
                                           << " words; the entries past row " << last_read
                                           << " are not read (" << entries_left_out << ")");

    std::string checked_sentence;
    FilterUtf8(kCheckSentence, checked_sentence);
    return true;
}

void SwearFilter::AddEntry(std::vector<std::wstring> words, std::wstring replacement) {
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

bool SwearFilter::MatchesAt(const std::wstring& text, size_t pos, const std::wstring& word) {
    if (word.empty() || pos > text.size() || text.size() - pos < word.size()) {
        return false;
    }
    for (size_t k = 0; k < word.size(); ++k) {
        const wchar_t w = word[k];
        if (w == L'?') {
            continue;
        }
        if (lang::ToLowerChar(text[pos + k]) != lang::ToLowerChar(w)) {
            return false;
        }
    }
    return true;
}

void SwearFilter::Filter(const std::wstring& input, std::wstring& output) const {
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
                pos += entry.replacement.size();
            }
        }
    }
    output = std::move(text);
}

void SwearFilter::FilterUtf8(const std::string& input, std::string& output) const {
    std::wstring filtered;
    Filter(util::Utf8ToWide(input), filtered);
    output = util::WideToUtf8(filtered);
}
