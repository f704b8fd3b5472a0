/*
 * Builds each message in one fixed buffer and sends it to the outputs that its level's mask
 * selects. A message runs from Begin through Append, where the << operators end too, to End, which
 * closes the line and flushes, or first offers the text to the line taker. Text that does not fit
 * flushes the buffer early, so a long message goes out in parts. The file has a byte limit: past
 * it messages wait in a bounded tail, which an error or Close writes out until the reserve is used
 * up too.
 */
#include "core/log.h"

#include "core/file_io.h"
#include "platform/win32/win32_debug.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char* const kTags[Log::kLevelCount] = {
    "  [MSG_FATAL]\n", "  [MSG_ERROR]\n",   "  [MSG_WARNING]\n", "  [MSG_INIT]\n",
    "  [MSG_LOAD]\n",  "  [MSG_COMMENT]\n", "  [MSG_SCRIPT]\n",
};

// Largest cut <= max (max > 0, text longer than max) that does not split a UTF-8 sequence;
// `max` itself when the text is not UTF-8 there.
unsigned Utf8SafeCut(const char* text, unsigned max) {
    unsigned cut = max;
    // Steps back over continuation bytes, three at most: with max 10 and a three-byte character at
    // bytes 8 to 10 the cut moves from 10 to 8. It reads text[max], hence the need for a longer
    // text.
    while (cut + 3 > max && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    // A cut of 0 is never returned: AppendWhole's loop would make no progress with it.
    if (cut == 0 || (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) return max;
    return cut;
}

}  // namespace

Log& Log::GetInstance() {
    static Log instance;
    return instance;
}

Log::Log() {
    for (unsigned& m : masks_) m = OUT_DEFAULT;
    std::memset(buffer_, 0, sizeof(buffer_));
}

Log::~Log() { Close(); }

bool Log::Open(const std::string& path) {
    if (file_) {
        Begin(MSG_WARNING, __FILE__, __LINE__);
        Append("Log already open.. why are you trying to open again?");
        End();
        return false;
    }
    // Held in a local until it has opened, so file_ is still null when the failure below is logged
    // and that message goes to the other outputs only.
    auto file = std::make_unique<util::FileIO>();
    if (!file->TryOpen(path, util::FILE_WRITE | util::FILE_TEXT)) {
        // Nothing else may ever show this: without a log file a player or tester sees no line.
        const int error = errno;
        std::fprintf(stderr, "Unable to open log file %s: %s\n", path.c_str(),
                     std::strerror(error));
        Begin(MSG_ERROR, __FILE__, __LINE__);
        *this << "Unable to open log file " << path;
        End();
        return false;
    }
    file_ = std::move(file);
    path_ = path;
    // The counts start afresh before the header, which already counts against the limit; the limit
    // and reserve themselves stay as set.
    file_bytes_ = 0;
    past_limit_ = false;
    file_full_ = false;
    tail_.clear();
    tail_bytes_ = 0;
    left_out_ = 0;

    Begin(MSG_INIT, __FILE__, __LINE__);
    Append("--------------------------- SESSION STARTING -------------------------\n");
    End();
    Begin(MSG_INIT, __FILE__, __LINE__);
    *this << " Date : " << __DATE__ << ", Time : " << __TIME__;
    End();
    return true;
}

void Log::Close() {
    if (length_ > 0) Flush();
    // The lines that tell how the run ended.
    if (file_ && past_limit_) WriteTail();
    file_.reset();
}

bool Log::IsOpen() const { return file_ != nullptr; }

namespace {

Log::LineTaker g_taker;
thread_local bool t_taking = false;  // a taker's own lines are written

}  // namespace

void Log::SetLineTaker(LineTaker taker) { g_taker = taker; }

void Log::Begin(int level, const char* file, int line) {
    if (flushing_) return;  // an output callback must not log
    level_ = level;
    message_bytes_ = 0;
    message_split_ = false;
    // End cuts the buffer back to here when the taker accepts the message; with flushing at the
    // end off, earlier messages may still lie before it.
    message_begin_ = length_;
    // A message that goes nowhere is not even formatted (when it would be flushed alone).
    discarding_ = flush_at_end_ && length_ == 0 && GetOutputMask(level) == 0;
    if (!discarding_ && verbose_ && level != MSG_SCRIPT) {
        char prefix[512];
        // A compiler handed build-relative paths (ccache's base_dir) gives "../src/..."; the
        // prefix names the file from the repository's root either way.
        const char* name = file ? file : "";
        while (std::strncmp(name, "../", 3) == 0) name += 3;
        std::snprintf(prefix, sizeof(prefix), "%s(%i)> ", name, line);
        // Through Append, so the prefix counts towards kMaxMessage and the length that End
        // reports.
        Append(prefix);
    }
    message_start_ = length_;
}

void Log::Append(const char* text) {
    if (flushing_ || discarding_ || !text) return;
    Append(text, std::strlen(text));
}

void Log::Append(const char* text, size_t length) {
    if (flushing_ || discarding_ || !text) return;
    length = strnlen(text, length);
    // The full length is counted even when only part is kept: at 16000 bytes a piece of 1000 keeps
    // 384 and the count becomes 17000, so later pieces are only counted and nothing follows the
    // cut.
    const unsigned long long before = message_bytes_;
    message_bytes_ += length;
    if (before >= kMaxMessage) return;
    unsigned kept = unsigned(std::min<unsigned long long>(length, kMaxMessage - before));
    if (kept < length) kept = Utf8SafeCut(text, kept);
    AppendWhole(text, kept);
}

void Log::AppendWhole(const char* text, unsigned length) {
    // A piece longer than the buffer goes out in parts, each cut on a character boundary.
    while (length > kCapacity - 1) {
        // At most 4095 bytes, which leaves room for the terminator: 10000 ASCII bytes go as 4095,
        // 4095 and 1810.
        unsigned part = Utf8SafeCut(text, kCapacity - 1);
        AppendChunk(text, part);
        text += part;
        length -= part;
    }
    AppendChunk(text, length);
}

void Log::AppendChunk(const char* text, unsigned length) {
    // The 1 is the terminator: with 4000 bytes held, 95 more still fit and 96 flush first. Callers
    // keep length below kCapacity, so the chunk fits an emptied buffer. message_split_ tells End
    // that the taker can no longer have the whole message.
    if (length_ + length + 1 > kCapacity) {
        Flush();
        message_split_ = true;
        message_begin_ = message_start_ = 0;
    }
    std::memcpy(buffer_ + length_, text, length);
    length_ += length;
    buffer_[length_] = '\0';
}

void Log::End() {
    if (flushing_) return;
    if (discarding_) {
        discarding_ = false;
        level_ = kNoMessage;
        return;
    }
    if (g_taker.takes && !t_taking && !message_split_ && message_bytes_ <= kMaxMessage &&
        g_taker.takes()) {
        const int level = level_;
        // Copied, because say may log through this same log and overwrite the buffer.
        const std::string text(buffer_ + message_start_, length_ - message_start_);
        length_ = message_begin_;
        buffer_[length_] = '\0';
        level_ = kNoMessage;
        // Lets what say logs on this thread be written; otherwise End would hand it to the taker
        // again.
        t_taking = true;
        g_taker.say(level, text.data(), text.size());
        t_taking = false;
        return;
    }
    if (message_bytes_ > kMaxMessage) {
        const std::string cut = "... (" + std::to_string(message_bytes_) + " bytes in all)";
        // Not Append, which drops everything once the count is past kMaxMessage.
        AppendWhole(cut.c_str(), unsigned(cut.size()));
    }
    const char* end = verbose_ ? LevelTag(level_) : " \n";
    AppendWhole(end, unsigned(std::strlen(end)));
    if (flush_at_end_) Flush();
    level_ = kNoMessage;
}

void Log::Flush() {
    if (flushing_) return;
    // While set, Begin, Append and End return at once, so a callback that logs cannot change the
    // buffer being sent.
    flushing_ = true;
    // level_ stays set through a split message, so its parts go by that level's mask; after End it
    // is kNoMessage, which falls to the unknown level's mask.
    unsigned mask = GetOutputMask(level_);
    if (length_ > 0) {
        if (mask & OUT_FILE) WriteToFile();
        if ((mask & OUT_CALLBACK) && callback_) callback_(buffer_);
        if (mask & OUT_DEBUGGER) win32::DebugOutput(buffer_);
    }
    std::memset(buffer_, 0, length_ + 1);
    length_ = 0;
    flushing_ = false;
}

void Log::WriteToFile() {
    if (!file_ || file_full_) return;
    if (!past_limit_ && file_bytes_ + length_ > file_limit_) {
        // No input may fill the disk: what comes after this line is errors and their context.
        past_limit_ = true;
        WriteOut("The log file reached its limit of " + std::to_string(file_limit_) +
                 " bytes; from here on it gets only errors, each after the last lines before "
                 "it, and the last lines of the run" +
                 LevelTag(MSG_ERROR));
    }
    if (!past_limit_) {
        WriteOut(std::string(buffer_, length_));
        return;
    }
    // Kept first, so that an error comes out last, after the messages that led up to it.
    KeepInTail();
    if (level_ == MSG_ERROR || level_ == MSG_FATAL) WriteTail();
}

void Log::WriteOut(const std::string& text) {
    file_bytes_ += static_cast<long long>(text.size());
    file_->WriteString(text);
    // Each message reaches the disk at once, so a crash keeps the lines before it.
    if (file_->GetStream()) std::fflush(file_->GetStream());
}

void Log::KeepInTail() {
    tail_.emplace_back(buffer_, length_);
    tail_bytes_ += length_;
    // Drops whole messages from the oldest on, but never the newest. With 32700 bytes held, 100
    // more make 32800, over 32768; dropping one of 80 leaves 32720 and adds 80 to left_out_.
    while (tail_bytes_ > kTailBytes && tail_.size() > 1) {
        tail_bytes_ -= tail_.front().size();
        left_out_ += tail_.front().size();
        tail_.pop_front();
    }
}

void Log::WriteTail() {
    std::string text;
    if (left_out_ > 0) text = "... (" + std::to_string(left_out_) + " bytes of the log left out)\n";
    for (const std::string& message : tail_) text += message;
    tail_.clear();
    tail_bytes_ = 0;
    left_out_ = 0;
    // Nothing came since the last error, or the reserve ran out earlier: Close has nothing to add.
    if (text.empty()) return;
    if (file_bytes_ + static_cast<long long>(text.size()) > file_limit_ + file_reserve_) {
        // Stops WriteToFile until the next Open; the tail, already cleared, is dropped, and the
        // line below goes out without a check of its room.
        file_full_ = true;
        WriteOut(
            "The log file used up its room for errors past its limit; nothing more is "
            "written to it in this run" +
            std::string(LevelTag(MSG_ERROR)));
        return;
    }
    WriteOut(text);
}

Log& Log::operator<<(const char* text) {
    Append(text);
    return *this;
}

Log& Log::operator<<(const std::string& text) {
    // Embedded NULs end the text, as for any C string piece.
    Append(text.c_str());
    return *this;
}

Log& Log::operator<<(char c) {
    char s[2] = {c, '\0'};
    Append(s);
    return *this;
}

Log& Log::operator<<(int value) {
    char s[32];
    std::snprintf(s, sizeof(s), "%i", value);
    Append(s);
    return *this;
}

Log& Log::operator<<(unsigned value) {
    char s[32];
    std::snprintf(s, sizeof(s), "%u", value);
    Append(s);
    return *this;
}

Log& Log::operator<<(long value) {
    char s[32];
    std::snprintf(s, sizeof(s), "%li", value);
    Append(s);
    return *this;
}

Log& Log::operator<<(unsigned long value) {
    char s[32];
    std::snprintf(s, sizeof(s), "%lu", value);
    Append(s);
    return *this;
}

Log& Log::operator<<(long long value) {
    char s[32];
    std::snprintf(s, sizeof(s), "%lli", value);
    Append(s);
    return *this;
}

Log& Log::operator<<(unsigned long long value) {
    char s[32];
    std::snprintf(s, sizeof(s), "%llu", value);
    Append(s);
    return *this;
}

Log& Log::operator<<(double value) {
    char s[64];
    std::snprintf(s, sizeof(s), "%f", value);
    Append(s);
    return *this;
}

Log& Log::operator<<(bool value) {
    Append(value ? "true" : "false");
    return *this;
}

void Log::SetOutputMask(int level, unsigned mask) {
    if (level >= 0 && level < kLevelCount)
        masks_[level] = mask;
    else
        unknown_mask_ = mask;
}

unsigned Log::GetOutputMask(int level) const {
    if (level >= 0 && level < kLevelCount) return masks_[level];
    return unknown_mask_;
}

std::string Log::Quote(const std::string& text) {
    // A value of 250 bytes keeps at most 200 and ends in "... (250 bytes)".
    const size_t kept = text.size() <= kQuoteLength
                            ? text.size()
                            : Utf8SafeCut(text.c_str(), unsigned(kQuoteLength));
    // Control characters are written as escapes: a value holding a new line, a carriage return
    // or a terminal's escape sequence neither forges a log line nor acts on a terminal.
    std::string out;
    out.reserve(kept);
    for (size_t i = 0; i < kept; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
        if (c >= 0x20 && c != 0x7F) {
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (kept < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

const char* Log::LevelTag(int level) {
    if (level >= 0 && level < kLevelCount) return kTags[level];
    return "  [MSG_UNKNOWN]\n";
}
