#include "core/script_lines.h"

#include <algorithm>
#include <cstring>

#include "core/log.h"

namespace script {
namespace {

thread_local ScriptLines* t_lines = nullptr;

// What a closing line repeats of a long line.
constexpr size_t kHeadBytes = 256;

uint64_t Hash(const char* text, size_t length) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (size_t i = 0; i < length; ++i) {
        hash ^= static_cast<unsigned char>(text[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

// As VT_LOG, without copying a long text first (the log keeps its first Log::kMaxMessage bytes).
void LogText(int level, const char* text, size_t length) {
    Log& log = Log::GetInstance();
    log.Begin(level, __FILE__, __LINE__);
    log.Append(text, length);
    log.End();
}

}  // namespace

ScriptLines::ScriptLines(const std::string& name) : name_(name), outer_(t_lines) { t_lines = this; }

ScriptLines::~ScriptLines() {
    t_lines = outer_;
    try {
        const std::string name = Log::Quote(name_);
        for (const Line& line : lines_) {
            if (line.count < 2) continue;
            const char* cut = line.length > line.head.size() ? " ..." : "";
            VT_LOG(line.level,
                   name << ": " << line.head << cut << " (" << line.count << " times in all)");
        }
        if (untold_ > 0)
            VT_LOG(MSG_WARNING, name << ": " << untold_ << " more lines, not told one by one");
    } catch (...) {
        // nothing more is told
    }
}

void ScriptLines::Say(int level, const char* text, size_t length) noexcept {
    if (!text) return;
    try {
        if (t_lines)
            t_lines->Fold(level, text, length);
        else
            LogText(level, text, length);
    } catch (...) {
        // a line lost to memory running out is not worth a crash inside Lua
    }
}

void ScriptLines::Fold(int level, const char* text, size_t length) {
    const uint64_t hash = Hash(text, length);
    const size_t head = std::min(length, kHeadBytes);
    const auto [first, last] = index_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        Line& line = lines_[it->second];
        if (line.length == length && line.level == level &&
            std::memcmp(line.head.data(), text, head) == 0) {
            ++line.count;
            return;
        }
    }
    const size_t told = std::min<size_t>(length, Log::kMaxMessage);
    if (int(lines_.size()) >= kMaxLines || bytes_ + told > kMaxBytes) {
        ++untold_;
        return;
    }
    lines_.push_back(Line{std::string(text, head), length, hash, level, 1});
    index_.emplace(hash, lines_.size() - 1);
    bytes_ += told;
    LogText(level, text, length);
}

}  // namespace script
