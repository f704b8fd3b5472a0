/*
 * Swaps the log's masks and callback for the length of a scope and, for a capture, gathers the
 * messages in one static list. The base constructor saves the old settings before the capture
 * installs its own callback, and the base destructor puts them back. The list and the form flag
 * are shared by all captures, so a newer one clears the lines and sets the form for both.
 */
#include "support/log_capture.h"

namespace vt_test {

QuietLog::QuietLog(unsigned mask) {
    Log& log = Log::GetInstance();
    callback_ = log.GetOutputCallback();
    for (int level = 0; level < Log::kLevelCount; ++level) {
        masks_[level] = log.GetOutputMask(level);
        log.SetOutputMask(level, mask);
    }
    unknown_mask_ = log.GetOutputMask(-1);
    log.SetOutputMask(-1, mask);
}

QuietLog::~QuietLog() {
    Log& log = Log::GetInstance();
    for (int level = 0; level < Log::kLevelCount; ++level) log.SetOutputMask(level, masks_[level]);
    log.SetOutputMask(-1, unknown_mask_);
    log.SetOutputCallback(callback_);
}

namespace {

bool g_message_only = false;

void Collect(const char* text) {
    std::string line = text;
    // With "a.cpp(12)> hi  [MSG_X]\n" the prefix goes first, then the text is cut at the last tag,
    // leaving "hi".
    if (g_message_only) {
        const size_t prefix = line.find(")> ");
        if (prefix != std::string::npos) line.erase(0, prefix + 3);
        const size_t tag = line.rfind("  [MSG_");
        if (tag != std::string::npos)
            line.resize(tag);
        else if (line.size() >= 2 && line.compare(line.size() - 2, 2, " \n") == 0)
            line.resize(line.size() - 2);
    }
    LogCapture::Lines().push_back(line);
}

}  // namespace

LogCapture::LogCapture(Form form, unsigned mask) : QuietLog(mask | Log::OUT_CALLBACK) {
    g_message_only = form == Form::MessageOnly;
    Log::GetInstance().SetOutputCallback(&Collect);
    Lines().clear();
}

// The base destructor restores the log; the lines stay readable until the next capture or Clear().
LogCapture::~LogCapture() = default;

std::vector<std::string>& LogCapture::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(const std::string& text) {
    int n = 0;
    for (const std::string& line : Lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::IndexOf(const std::string& text) {
    for (size_t i = 0; i < Lines().size(); ++i)
        if (Lines()[i].find(text) != std::string::npos) return int(i);
    return -1;
}

std::string LogCapture::All() {
    std::string all;
    for (const std::string& line : Lines()) all += g_message_only ? line + "\n" : line;
    return all;
}

}  // namespace vt_test
