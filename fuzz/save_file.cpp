// Loading a save file. The input is laid over a zeroed record of the save's size (longer
// input is the game's extra data after it), magic and version are set and the checksum is
// recomputed, so the loader's field checks are reached rather than the checksum refusing
// nearly everything. Flags in the reserved word (bytes 8..11) keep the input as it is instead:
// bit 0 the magic and version, bit 1 the size and checksum.
// Whatever the bytes, the store ends loaded with checked fields; a save it accepted counts the
// bytes after its body as unread, and writes back and reads back equal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "fuzz_support.h"

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

void CheckFields(const GameRMS& rms) {
    if (!rms.IsLoaded()) __builtin_trap();
    const int count = rms.GetProfileC();
    if (count < 0 || count > GameRMS::kMaxProfiles) __builtin_trap();
    if (rms.ProfileValid() && (rms.GetCurrentProfile() < 0 || rms.GetCurrentProfile() >= count))
        __builtin_trap();
    for (int i = 0; i < count; ++i)
        if (rms.GetNameFromID(i).size() >= GameRMS::kTextSize) __builtin_trap();
    if (rms.GetLanguage().size() >= GameRMS::kTextSize) __builtin_trap();
    for (float v : {rms.GetSoundVolume(), rms.GetMusicVolume()})
        if (!(v >= 0.0f && v <= 100.0f)) __builtin_trap();
    (void)rms.GetName();
    (void)rms.GetRank(1999);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const std::string path = fuzz::ScratchPath("save.rms");

    const uint8_t flags = size > 8 ? data[8] : 0;
    std::vector<uint8_t> file(data, data + size);
    if (!(flags & 2)) {
        if (file.size() < GameRMS::kBodySize) file.resize(GameRMS::kBodySize, 0);
        if (!(flags & 1)) {
            Put32(file, GameRMS::OFS_MAGIC, GameRMS::kMagic);
            Put32(file, GameRMS::OFS_VERSION, GameRMS::kVersion);
        }
        Put32(file, GameRMS::OFS_CHECKSUM, GameRMS::Checksum(file.data(), file.size()));
    }
    if (!WriteAll(path, file)) return 0;

    std::vector<uint8_t> accepted;
    {
        GameRMS rms(path);
        rms.Load();
        CheckFields(rms);
        if (rms.GetKeptAsidePath().empty()) {
            // The base store reads no extra data: every byte after the body is told as unread.
            if (rms.GetUnreadBytes() != file.size() - GameRMS::kBodySize) __builtin_trap();
            if (!rms.Save()) __builtin_trap();
            accepted = rms.GetBody();  // as saved: with its new checksum
        } else {
            std::remove(rms.GetKeptAsidePath().c_str());
        }
    }
    if (!accepted.empty()) {
        GameRMS again(path);
        again.Load();
        if (!again.GetKeptAsidePath().empty() || again.GetBody() != accepted) __builtin_trap();
    }
    std::remove(path.c_str());
    return 0;
}
