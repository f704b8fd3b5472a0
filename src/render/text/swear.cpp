#include "render/text/swear.h"

#include "core/log.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "render/text/char_class.h"

#include <memory>
#include <utility>

namespace {

const char* const kCheckSentence = "The quick brown fox jumps over the lazy dog.";

// The words of an entry's From: one string, or the non-empty strings of a list.
std::vector<std::wstring> ReadWords(const script::LuaObject& from) {
    std::vector<std::wstring> words;
    if (from.IsString()) {
        words.push_back(util::Utf8ToWide(from.GetString()));
    } else if (from.IsTable()) {
        const size_t count = from.Length();
        for (size_t j = 1; j <= count; ++j) {
            const script::LuaObject word = from.GetIndex(static_cast<long long>(j));
            if (word.IsString()) {
                words.push_back(util::Utf8ToWide(word.GetString()));
            }
        }
    }
    return words;
}

}  // namespace

SwearFilter& SwearFilter::GetInstance() {
    static SwearFilter instance;
    return instance;
}

bool SwearFilter::Load(const std::string& path) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load swear words " << path << "!");
        return false;
    }
    {
        const script::LuaObject swear = script::GetGlobal(state.get(), "Swear");
        if (swear.IsTable()) {
            const size_t count = swear.Length();
            for (size_t i = 1; i <= count; ++i) {
                const script::LuaObject entry = swear.GetIndex(static_cast<long long>(i));
                if (!entry.IsTable()) {
                    continue;
                }
                const std::string to = script::GetString(entry, "To", "-");
                AddEntry(ReadWords(script::GetField(entry, "From")), util::Utf8ToWide(to));
            }
        }
    }
    state.reset();

    std::string checked;
    FilterUtf8(kCheckSentence, checked);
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
