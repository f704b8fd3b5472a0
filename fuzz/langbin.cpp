// Fuzzes the language-file reader and the text conversions behind it.
#include "core/log.h"
#include "core/str_man.h"
#include "core/string_util.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        for (int l = 0; l < Log::kLevelCount; ++l) Log::GetInstance().SetOutputMask(l, 0);
        return true;
    }();
    (void)quiet;

    lang::StrMan table;
    table.LoadFromMemory(data, size, "fuzz.bin");
    table.GetString("OK_TXT");

    // Conversions never fail and are stable after one pass.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::wstring wide = util::Utf8ToWide(text);
    const std::string utf8 = util::WideToUtf8(wide);
    if (util::Utf8ToWide(utf8) != wide) std::abort();
    if (util::Utf16ToWide(util::WideToUtf16(wide)) != wide) std::abort();
    util::MakeTextKey(text, true);
    util::ParseIntRanges(text);
    return 0;
}
