// The game's save file read back whole: the store of the game's version, its profiles and
// every one of the 3000 integers each holds, through the accessors the game's code and scripts
// use. The input is laid over a zeroed record as in save_file (magic, the game's version and
// the checksum set, so the field checks are reached); flags in the reserved word (bytes 8..11)
// keep the input as it is instead: bit 0 the magic and version, bit 1 the size and checksum.
// Whatever the bytes: the store ends loaded with checked fields; a file of another version of
// the game's store is kept beside it byte for byte; reads out of range give 0; the minigame of
// the current location and slot is a record of the tables or none; a save it accepted writes
// back and reads back equal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "fuzz_support.h"
#include "game/data/oxr_game_rms.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// Every integer of every profile through the game's accessors.
void ReadIntegers(GameRMS& rms) {
    using namespace oxr;
    const int count = rms.GetProfileC();
    for (int p = 0; p < count; ++p) {
        rms.SetProfile(p);
        long long sum = 0;
        for (int i = 0; i < GameRMS::kIntCount; ++i) sum += GetInt(i);
        for (int location = 0; location < save::kLocationCount; ++location)
            for (int slot = 0; slot < save::kSlotCount; ++slot) sum += GetStar(location, slot);
        for (int c = 0; c < save::kShopCategoryCount; ++c) sum += GetShopUpgrade(c);
        for (int t = 0; t < save::kTrophyCount; ++t) sum += GetTrophyState(t);
        (void)sum;
        for (int outside : {-1, GameRMS::kIntCount, -2147483647 - 1, 2147483647})
            if (GetInt(outside) != 0) __builtin_trap();
        // Locations and slots straight from the file: any value names a record or none.
        const OXRMinigameRecord* game = GetCurrentMinigameData();
        if (game) {
            const OXRMapRecord* place = OXRMapData::GetInstance().GetRecord(GetCurrentLoc());
            if (!place || game->Slot != GetCurrentSlot() || game->Data.empty()) __builtin_trap();
        }
        (void)rms.GetName();
        (void)rms.GetLocation();
        (void)rms.IsCheating();
    }
}

void CheckFields(const GameRMS& rms) {
    if (!rms.IsLoaded()) __builtin_trap();
    const int count = rms.GetProfileC();
    if (count < 0 || count > GameRMS::kMaxProfiles) __builtin_trap();
    if (rms.ProfileValid() && (rms.GetCurrentProfile() < 0 || rms.GetCurrentProfile() >= count))
        __builtin_trap();
    for (int i = 0; i < count; ++i)
        if (rms.GetNameFromID(i).size() >= GameRMS::kTextSize) __builtin_trap();
    for (float v : {rms.GetSoundVolume(), rms.GetMusicVolume()})
        if (!(v >= 0.0f && v <= 100.0f)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // The game's tables of the demo data, read once from its folder.
    static const bool tables = [] {
        if (::chdir(fuzz::DemoDataFolder().c_str()) != 0) std::abort();
        return oxr::OXRMapData::GetInstance().Count() > 0 &&
               oxr::OXRMapMinigameData::GetInstance().Count() > 0;
    }();
    if (!tables) __builtin_trap();
    static const std::string path = fuzz::ScratchPath("game_save.rms");

    const uint8_t flags = size > 8 ? data[8] : 0;
    std::vector<uint8_t> file(data, data + size);
    if (!(flags & 2)) {
        if (file.size() < GameRMS::kBodySize) file.resize(GameRMS::kBodySize, 0);
        if (!(flags & 1)) {
            Put32(file, GameRMS::OFS_MAGIC, GameRMS::kMagic);
            Put32(file, GameRMS::OFS_VERSION, oxr::OXRGameRMS::kGameVersion);
        }
        Put32(file, GameRMS::OFS_CHECKSUM, GameRMS::Checksum(file.data(), file.size()));
    }
    if (!WriteAll(path, file)) return 0;

    std::vector<uint8_t> accepted;
    {
        oxr::OXRGameRMS rms(path, nullptr);
        rms.Load();
        CheckFields(rms);
        const std::string& kept = rms.GetKeptAsidePath();
        if (kept.empty()) {
            SetRMS(&rms);
            ReadIntegers(rms);
            SetRMS(nullptr);
            if (!rms.Save()) __builtin_trap();
            accepted = rms.GetBody();
        } else {
            // A whole file of the store's magic and another version keeps its version in the
            // name and every byte.
            const bool other_version =
                file.size() >= GameRMS::kBodySize &&
                Get32(file, GameRMS::OFS_MAGIC) == GameRMS::kMagic &&
                Get32(file, GameRMS::OFS_VERSION) != oxr::OXRGameRMS::kGameVersion &&
                Get32(file, GameRMS::OFS_CHECKSUM) == GameRMS::Checksum(file.data(), file.size());
            if (other_version) {
                const std::string copy =
                    oxr::OXRGameRMS::VersionCopyPath(path, Get32(file, GameRMS::OFS_VERSION));
                if (kept != copy || ReadAll(kept) != file) __builtin_trap();
            }
            std::remove(kept.c_str());
        }
    }
    if (!accepted.empty()) {
        oxr::OXRGameRMS again(path, nullptr);
        again.Load();
        if (!again.GetKeptAsidePath().empty() || again.GetBody() != accepted) __builtin_trap();
    }
    std::remove(path.c_str());
    return 0;
}
