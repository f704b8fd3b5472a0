// The engine's logger: every message has a level, the source file and line it comes from and a
// text built from pieces; when it ends it goes to the outputs that its level's mask selects.
#pragma once

#include <deque>
#include <memory>
#include <string>

namespace util {
class FileIO;
}

enum LogLevel {
    MSG_FATAL = 0,
    MSG_ERROR = 1,
    MSG_WARNING = 2,
    MSG_INIT = 3,
    MSG_LOAD = 4,
    MSG_COMMENT = 5,
    MSG_SCRIPT = 6,
};

class Log {
public:
    // Output mask bits.
    enum : unsigned {
        OUT_FILE = 2,
        OUT_CALLBACK = 4,
        OUT_DEBUGGER = 8,
        OUT_DEFAULT = OUT_FILE | OUT_CALLBACK | OUT_DEBUGGER,
    };
    static constexpr int kLevelCount = 7;
    static constexpr int kNoMessage = 8;
    static constexpr unsigned kCapacity = 4096;
    // The most one message writes: past it the rest is left out and the message ends with its
    // length ("... (N bytes in all)").
    static constexpr unsigned kMaxMessage = 16384;
    // The most the log file takes in one run: past it one line says so and the file gets only
    // errors (MSG_ERROR, MSG_FATAL), each after the last lines that came before it, and at Close
    // the last lines before the end; the other outputs go on.
    static constexpr long long kDefaultFileLimit = 32LL * 1024 * 1024;
    // The room past the limit for those errors and last lines; when it is used up one last line
    // says so and the file gets nothing more.
    static constexpr long long kDefaultFileReserve = 4LL * 1024 * 1024;
    // The most kept, past the limit, of the last lines not written (whole messages, newest).
    static constexpr size_t kTailBytes = 32 * 1024;
    // What Quote keeps of a quoted value.
    static constexpr size_t kQuoteLength = 200;

    using OutputCallback = void (*)(const char* text);

    static Log& GetInstance();

    // A free-standing log (the engine uses the instance above; tests build their own).
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Opens (truncates) the log file and writes the session header. Nothing opens the file
    // implicitly: the application opens it once it knows it is the only running copy.
    bool Open(const std::string& path);
    // Flushes pending text and closes the file; messages then reach the other outputs only.
    void Close();
    bool IsOpen() const;
    const std::string& GetPath() const { return path_; }

    void Begin(int level, const char* file, int line);
    void Append(const char* text);
    // Appends `length` bytes of `text`, up to a NUL byte as Append: past kMaxMessage only the
    // length counts, so a long text is not copied to be cut.
    void Append(const char* text, size_t length);
    void End();
    void Flush();
    void WriteToFile();

    Log& operator<<(const char* text);
    Log& operator<<(const std::string& text);
    Log& operator<<(char c);
    Log& operator<<(int value);
    Log& operator<<(unsigned value);
    Log& operator<<(long value);
    Log& operator<<(unsigned long value);
    Log& operator<<(long long value);
    Log& operator<<(unsigned long long value);
    Log& operator<<(double value);
    Log& operator<<(bool value);

    void SetOutputMask(int level, unsigned mask);
    unsigned GetOutputMask(int level) const;
    void SetVerbose(bool on) { verbose_ = on; }
    void SetFlushAtEnd(bool on) { flush_at_end_ = on; }
    void SetOutputCallback(OutputCallback cb) { callback_ = cb; }
    OutputCallback GetOutputCallback() const { return callback_; }
    // Who may take a whole message in place of the log (script::ScriptLines: the engine's lines
    // during a data run fold with the run's). While `takes()` is true on the thread, a message
    // that ended in the buffer is handed to `say` (its text without the source prefix) and not
    // written; what `say` logs itself is written.
    struct LineTaker {
        bool (*takes)() = nullptr;
        void (*say)(int level, const char* text, size_t length) = nullptr;
    };
    static void SetLineTaker(LineTaker taker);
    // Bytes the log file may take from now on in this run, and the room past them (tests).
    void SetFileLimit(long long bytes) { file_limit_ = bytes; }
    void SetFileReserve(long long bytes) { file_reserve_ = bytes; }

    static const char* LevelTag(int level);
    // A value from a data file or a player as a message quotes it: whole when short, else its
    // first kQuoteLength bytes (cut on a character) and its length ("... (N bytes)"); control
    // characters as escapes ("\n", "\x1b").
    static std::string Quote(const std::string& text);

private:
    void AppendWhole(const char* text, unsigned length);
    void AppendChunk(const char* text, unsigned length);
    void WriteOut(const std::string& text);
    void KeepInTail();
    void WriteTail();

    std::unique_ptr<util::FileIO> file_;
    unsigned masks_[kLevelCount];
    unsigned unknown_mask_ = OUT_DEFAULT;
    bool verbose_ = true;
    bool flush_at_end_ = true;
    bool flushing_ = false;
    bool discarding_ = false;  // the message being written goes to no output
    int level_ = kNoMessage;
    char buffer_[kCapacity];
    unsigned length_ = 0;                   // characters in the buffer, terminator not counted
    unsigned message_begin_ = 0;            // where the open message starts in it
    unsigned message_start_ = 0;            // and its text, past the source prefix
    bool message_split_ = false;            // part of the open message went out already
    unsigned long long message_bytes_ = 0;  // of the open message, counting what was left out
    long long file_limit_ = kDefaultFileLimit;
    long long file_reserve_ = kDefaultFileReserve;
    long long file_bytes_ = 0;
    bool past_limit_ = false;       // only errors and the tail are written
    bool file_full_ = false;        // the reserve is used up too: nothing is written
    std::deque<std::string> tail_;  // past the limit: the last messages not written
    size_t tail_bytes_ = 0;
    unsigned long long left_out_ = 0;  // bytes past the limit never written, not in the tail
    std::string path_;
    OutputCallback callback_ = nullptr;
};

// Logs one message: VT_LOG(MSG_ERROR, "Unable to load file " << path);
#define VT_LOG(level, ...)                          \
    do {                                            \
        ::Log& vt_log_ = ::Log::GetInstance();      \
        vt_log_.Begin((level), __FILE__, __LINE__); \
        vt_log_ << __VA_ARGS__;                     \
        vt_log_.End();                              \
    } while (0)
