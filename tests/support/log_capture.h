// The engine log during a test: silenced, or with every message collected, and put back as it
// was (output masks and callback) when the scope ends.
#pragma once

#include <string>
#include <vector>

#include "core/log.h"

namespace vt_test {

// Sends every level of the log to `mask` for the scope (0: nowhere), then restores the masks and
// the output callback.
class QuietLog {
public:
    explicit QuietLog(unsigned mask = 0);
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    unsigned masks_[Log::kLevelCount] = {};
    unsigned unknown_mask_ = 0;
    Log::OutputCallback callback_ = nullptr;
};

// Collects every message the log sends out while it lives; the outputs other than those of
// `mask` (the callback only, by default) are off. The lines are kept whole, or (MessageOnly)
// without the "file(line)> " prefix and the level tag or " \n" that follow the message (the
// renderer switches the verbose form on and off).
class LogCapture : private QuietLog {
public:
    enum class Form { Whole, MessageOnly };
    explicit LogCapture(Form form = Form::Whole, unsigned mask = Log::OUT_CALLBACK);
    ~LogCapture();

    static std::vector<std::string>& Lines();
    static bool Has(const std::string& text) { return Count(text) > 0; }
    static int Count(const std::string& text);
    // Index of the first line containing text, -1 when absent.
    static int IndexOf(const std::string& text);
    static void Clear() { Lines().clear(); }
    // The lines one after another, each ended by "\n" in the MessageOnly form.
    static std::string All();
};

}  // namespace vt_test
