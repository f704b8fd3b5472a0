// Helpers shared by the luaplus tests.
#pragma once

#include <string>
#include <vector>

#include "platform/luaplus/luaplus.h"

namespace luaplus_test {

// Collects the texts passed to the error hook while alive.
class HookRecorder {
public:
    HookRecorder() {
        luaplus::SetErrorHook([this](const char* text) { messages.emplace_back(text); });
    }
    ~HookRecorder() { luaplus::SetErrorHook(nullptr); }
    std::vector<std::string> messages;
};

// Runs `code` and returns tostring(r), or "ERROR: <message>" when the run fails.
inline std::string Eval(luaplus::State& state, const std::string& code) {
    std::string error;
    if (!state.RunString(code + "\n__out = tostring(r)", "=snippet", &error)) {
        return "ERROR: " + error;
    }
    return state.GetGlobal("__out").GetString("<no result>");
}

}  // namespace luaplus_test
