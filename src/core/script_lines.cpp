#include "core/script_lines.h"

#include "core/log.h"

namespace script {
namespace {

thread_local ScriptLines* t_lines = nullptr;
thread_local bool t_saying = false;  // the fold's own line goes to the log as it is

bool FoldsEngineLines() { return t_lines != nullptr && !t_saying; }

}  // namespace

ScriptLines::ScriptLines(const std::string& name) : fold_(name), outer_(t_lines) {
    // The engine's lines while a data run is on fold with the run's own.
    static const bool taking = [] {
        Log::SetLineTaker(Log::LineTaker{&FoldsEngineLines, &ScriptLines::Say});
        return true;
    }();
    (void)taking;
    t_lines = this;
}

ScriptLines::~ScriptLines() { t_lines = outer_; }  // the fold says its counts as it goes

void ScriptLines::Say(int level, const char* text, size_t length) noexcept {
    if (!text) return;
    try {
        if (t_lines) {
            t_saying = true;
            t_lines->fold_.Say(level, text, length);
            t_saying = false;
        } else {
            LogText(level, text, length);
        }
    } catch (...) {
        // a line lost to memory running out is not worth a crash inside Lua
        t_saying = false;
    }
}

}  // namespace script
