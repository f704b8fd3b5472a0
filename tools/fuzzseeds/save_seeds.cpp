/*
 * Builds small input files in an output folder by filling the game's own save stores and profile
 * lists, letting them write themselves, then cutting or patching the bytes. The table seeds come
 * from the game's Lua files and from generated bytes instead. Failed writes are gathered into one
 * flag, so later files are still attempted, while a failed save or missing source data returns
 * false at once. The two save functions share one scratch name, made.rms, so they must not run at
 * the same time on one folder. Nothing here creates that folder; it has to exist.
 */
#include "fuzzseeds/save_seeds.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "core/memory_file.h"
#include "fuzzseeds/level_seeds.h"
#include "game/data/oxr_game_rms.h"
#include "game/data/oxr_save.h"
#include "hom/state/hom_profiles.h"

namespace fs = std::filesystem;

namespace fuzzseeds {

namespace {

using Bytes = std::vector<uint8_t>;

bool Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// A file that can't be opened gives an empty vector, not an error; callers catch that with their
// size checks.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

bool SaveSeeds(const fs::path& out) {
    const fs::path path = out / "made.rms";
    {
        // The inner block destroys the store before its file is read back and deleted.
        GameRMS rms(path.string());
        rms.Load();
        rms.SetLanguage("english");
        rms.SetSoundVolume(80.0f);
        rms.AddProfile("Dora", "english", "docks");
        rms.AddProfile("Ivo", "german", "mill");
        rms.SetScore(0, 1200);
        if (!rms.Save()) return false;
    }
    Bytes save = ReadBytes(path);
    fs::remove(path);
    // Guards the fixed 300-byte slice and the write to raw[8] below.
    if (save.size() < 300) return false;
    // The min makes this a cut only: 5000 bytes become 1024, but 700 stay 700 and gain no zero
    // padding.
    save.resize(std::min<size_t>(save.size(), 1024));
    bool ok = Write(out / "save_start.bin", save);
    Bytes raw(save.begin(), save.begin() + 300);
    raw[8] = 3;
    // Write stands before ok so that it runs even when the first file failed; the same order is
    // used throughout.
    return Write(out / "save_raw.bin", raw) && ok;
}

bool HomProfileSeeds(const fs::path& out) {
    struct Lamp : hom::HOMStatefulObject {
        std::string GetStateKey() const override { return "kitchen_lamp"; }
        bool SavesState() const override { return true; }
        bool IsExcluded() const override { return false; }
        hom::HOMObjectState GetObjectState() const override {
            hom::HOMObjectState s;
            s.pos = math::Vec2(0.25f, 0.5f);
            s.visible = s.active = true;
            return s;
        }
        // Left empty because the seeds only store state from the lamp and never restore it.
        void SetObjectState(const hom::HOMObjectState&) override {}
    };
    bool ok = true;
    auto save = [&](hom::HOMProfiles& profiles, const char* name) {
        util::MemoryFile file;
        file.Open();
        ok = profiles.Save(file) && ok;
        // The position left by Save serves as the length, so only bytes up to it reach the seed.
        ok = Write(out / name, Bytes(file.GetData(), file.GetData() + file.GetPosition())) && ok;
    };
    hom::HOMProfiles fresh;
    save(fresh, "default.bin");
    hom::HOMProfiles two;
    auto keeper = std::make_unique<hom::HOMProfile>("Keeper");
    Lamp lamp;
    keeper->GetItemStates().Store(lamp);
    keeper->GetItemStates().SetFlags(lamp, 0, -1, 1, -1, -1, 1);
    // Add takes the unique_ptr by reference and may empty it, so keeper is filled first and not
    // touched afterwards.
    two.Add(keeper, -1);
    two.GetCurrent()->GetItemStates().Store(lamp);
    save(two, "two_profiles.bin");
    return ok;
}

bool GameSaveSeeds(const fs::path& out) {
    namespace save = oxr::save;
    const fs::path path = out / "made.rms";
    {
        oxr::OXRGameRMS rms(path.string(), nullptr);
        rms.Load();
        rms.SetLanguage("english");
        rms.AddProfile("Dora", "english", "docks");
        rms.AddProfile("Ivo", "german", "mill");
        for (int p = 0; p < 2; ++p) {
            rms.SetProfile(p);
            rms.SetInt(save::LocationOpen(0), 1);
            rms.SetInt(save::LocationOpen(1), 1);
            rms.SetInt(save::Stars(0, 0), 3);
            rms.SetInt(save::Stars(1, 1), 2);
            rms.SetInt(save::kCurrentLocation, 1);
            // The one value that differs between the profiles: 0 in the first, 1 in the second.
            rms.SetInt(save::kCurrentSlot, p);
            rms.SetInt(save::ShopChoice(2), 1);
            rms.SetInt(save::ShopItem(2, 1), 1);
            rms.SetInt(save::kMoney, 1250);
            rms.SetInt(save::kStoryLevel, 4);
            rms.SetInt(save::Trophy(5), 2);
            rms.SetInt(save::kPlayMode, 2);
            rms.SetInt(save::StorySeen(3), 1);
        }
        if (!rms.Save()) return false;
    }
    Bytes whole = ReadBytes(path);
    fs::remove(path);
    // Proves both profiles are present, which also keeps the slice of header plus one profile in
    // range.
    if (whole.size() < GameRMS::OFS_PROFILES + 2 * GameRMS::kProfileSize) return false;
    // The header and the first profile's integers come first in no fixed place: the first
    // profile whole keeps its integers in the seed.
    Bytes start(whole.begin(), whole.begin() + GameRMS::OFS_PROFILES + GameRMS::kProfileSize);
    bool ok = Write(out / "game_save_start.bin", start);
    // The engine's own version: kept aside under its version's name (the raw flags keep it).
    Bytes other = whole;
    // The version is stored low byte first, so 0x0102 would become 02 01 00 00.
    other[GameRMS::OFS_VERSION] = uint8_t(GameRMS::kVersion);
    other[GameRMS::OFS_VERSION + 1] = uint8_t(GameRMS::kVersion >> 8);
    other[GameRMS::OFS_VERSION + 2] = 0;
    other[GameRMS::OFS_VERSION + 3] = 0;
    other[GameRMS::OFS_RESERVED] = 1;
    other.resize(1024);
    ok = Write(out / "game_save_engine_version.bin", other) && ok;
    return ok;
}

bool GameTableSeeds(const fs::path& data, const fs::path& out) {
    bool ok = true;
    const char* const files[] = {"infos/map.lua",        "infos/minigames.lua",
                                 "infos/constants.lua",  "infos/shop.lua",
                                 "infos/trophies.lua",   "infos/counterfeit_data.lua",
                                 "infos/story_data.lua", "infos/itemclues.lua"};
    // kind indexes the files array and is also the leading byte of the seeds, so reordering the
    // array changes what each number means.
    for (uint8_t kind = 0; kind < 8; ++kind) {
        // The long tables (the counterfeit rounds, the clues) cut to their first rows.
        const std::string cut = CutTable(data / files[kind], 12288);
        Bytes text(cut.begin(), cut.end());
        if (text.empty()) return false;
        // The top bit tells table text from rows: for kind 3 the text seed starts with 0x83, the
        // row seeds with 0x03.
        text.insert(text.begin(), uint8_t(0x80 | kind));
        ok = Write(out / ("file" + std::to_string(kind)), text) && ok;
        ok = Write(out / ("rows" + std::to_string(kind)),
                   Bytes{kind, 0x41, 0x82, 0x05, 0xC3, 0xD9, 0x20, 0x07, 0xE5, 0x33, 0x10}) &&
             ok;
        // Braces make this two bytes, kind and 20; parentheses would make kind copies of 20.
        Bytes longer{kind, 20};
        // A xorshift generator with a fixed start per kind, so each run writes the same bytes. The
        // start must not be zero, or every later value would be zero too.
        uint32_t x = 2463534242u + kind;
        for (int i = 0; i < 160; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            // Keeps values within 1 to 160: remainder 0 gives 1, 159 gives 160. With the two
            // leading bytes the seed is 162 bytes long.
            longer.push_back(uint8_t(x % 160 + 1));
        }
        ok = Write(out / ("rows" + std::to_string(kind) + "_long"), longer) && ok;
    }
    return ok;
}

}  // namespace fuzzseeds
