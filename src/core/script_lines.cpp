#include "core/script_lines.h"

namespace script {
namespace {

thread_local ScriptLines* t_lines = nullptr;

}  // namespace

ScriptLines::ScriptLines(const std::string& name) : fold_(name), outer_(t_lines) { t_lines = this; }

ScriptLines::~ScriptLines() { t_lines = outer_; }  // the fold says its counts as it goes

void ScriptLines::Say(int level, const char* text, size_t length) noexcept {
    if (!text) return;
    try {
        if (t_lines)
            t_lines->fold_.Say(level, text, length);
        else
            LogText(level, text, length);
    } catch (...) {
        // a line lost to memory running out is not worth a crash inside Lua
    }
}

}  // namespace script
