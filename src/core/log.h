// The engine's logger: every message has a level, the source file and line it comes from and a
// text built from pieces; when it ends it goes to the outputs that its level's mask selects.
#pragma once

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

    static const char* LevelTag(int level);

private:
    void AppendChunk(const char* text, unsigned length);

    std::unique_ptr<util::FileIO> file_;
    unsigned masks_[kLevelCount];
    unsigned unknown_mask_ = OUT_DEFAULT;
    bool verbose_ = true;
    bool flush_at_end_ = true;
    bool flushing_ = false;
    bool discarding_ = false;  // the message being written goes to no output
    int level_ = kNoMessage;
    char buffer_[kCapacity];
    unsigned length_ = 0;  // characters in the buffer, terminator not counted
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
