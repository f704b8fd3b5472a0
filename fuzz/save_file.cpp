// Fuzzes loading a save file: whatever the bytes, the store ends loaded with checked fields.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/game_rms.h"
#include "core/log.h"
#include "platform/win32/win32_message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        "/tmp/vt_fuzz_save_" + std::to_string(long(::getpid())) + ".rms";
    static bool quiet = [] {
        for (int level = 0; level < Log::kLevelCount; ++level)
            Log::GetInstance().SetOutputMask(level, 0);
        win32::SetMessageBoxLogger([](const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    GameRMS rms(path);
    rms.Load();
    if (!rms.IsLoaded()) __builtin_trap();
    const int count = rms.GetProfileC();
    if (count < 0 || count > GameRMS::kMaxProfiles) __builtin_trap();
    if (rms.ProfileValid() && (rms.GetCurrentProfile() < 0 || rms.GetCurrentProfile() >= count))
        __builtin_trap();
    for (int i = 0; i < count; ++i)
        if (rms.GetNameFromID(i).size() >= GameRMS::kTextSize) __builtin_trap();
    if (rms.GetLanguage().size() >= GameRMS::kTextSize) __builtin_trap();
    (void)rms.GetName();
    (void)rms.GetRank(1999);
    std::remove(path.c_str());
    if (!rms.GetKeptAsidePath().empty()) std::remove(rms.GetKeptAsidePath().c_str());
    return 0;
}
