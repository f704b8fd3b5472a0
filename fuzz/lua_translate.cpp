// libFuzzer target: the Lua extension rewriter on arbitrary text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/luaplus/lua_translate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view source(reinterpret_cast<const char*>(data), size);
    luaplus::TranslateResult result = luaplus::Translate(source, "=fuzz");
    if (!result.ok) {
        // A refused chunk keeps its text and names a line.
        if (result.text != source || result.error.rfind("fuzz:", 0) != 0) __builtin_trap();
        return 0;
    }
    // Line numbers must survive translation: the output has the same line breaks.
    auto lines = [](std::string_view s) { return std::count(s.begin(), s.end(), '\n'); };
    if (lines(result.text) != lines(source)) __builtin_trap();
    if (!result.changed && result.text != source) __builtin_trap();
    return 0;
}
