/*
 * Loads the save through the engine's store and then replaces out-of-range progress integers in
 * every profile, so code that uses them as indexes or counts can rely on the bounds. SaveRanges
 * lists the checked integers once, and Load walks that list for each profile. The suffix functions
 * name the copy kept of a file from another version.
 */
#include "game/data/oxr_game_rms.h"

#include <climits>
#include <string>
#include <vector>

#include "core/scripthelper.h"
#include "game/data/oxr_save.h"

namespace oxr {

namespace {

// The money a player may hold or have earned: rewards added to it stay inside an int.
constexpr int kMaxMoney = 1'000'000'000;

// Both bounds are inclusive, and def must lie between them, or the repaired value would be
// reported again on the next check.
struct IntRange {
    int index;
    int least;
    int most;
    int def;
    const char* name;
};

// Every progress integer the game reads whose range it relies on.
std::vector<IntRange> SaveRanges() {
    using namespace save;
    std::vector<IntRange> ranges = {
        {kCurrentLocation, 0, kLocationCount - 1, 0, "current location"},
        {kCurrentSlot, 0, kSlotCount - 1, 0, "current slot"},
        {kMoney, 0, kMaxMoney, 0, "money"},
        {kStoryLevel, 0, 9999, 0, "story level"},
        {kPlayMode, 0, 2, 0, "play mode"},
        {kMoneyEarned, 0, kMaxMoney, 0, "money earned"},
        {kTutorials, -1, 1, -1, "tutorials"},
    };
    for (int k = 0; k < kLocationCount; ++k) {
        ranges.push_back({LocationOpen(k), 0, 1, 0, "location open"});
        for (int s = 0; s < kSlotCount; ++s) ranges.push_back({Stars(k, s), 0, 3, 0, "stars"});
    }
    for (int c = 0; c < kShopCategoryCount; ++c) {
        ranges.push_back({ShopChoice(c), 0, kShopItemsPerCategory, 0, "shop choice"});
        // Items count from 1, because offset 0 of a category is its ShopChoice. INT_MIN itself is
        // excluded: its negation does not fit an int.
        for (int i = 1; i <= kShopItemsPerCategory; ++i)
            ranges.push_back({ShopItem(c, i), INT_MIN + 1, 1, 0, "shop item"});
        ranges.push_back({ShopCategory(c), 0, 2, 0, "shop category"});
    }
    for (int t = 0; t < kTrophyCount; ++t) ranges.push_back({Trophy(t), 0, 2, 0, "trophy"});
    return ranges;
}

}  // namespace

void OXRGameRMS::Load() {
    // The base load comes first: the loop below reads the profiles it brings in.
    PromptingRMS::Load();
    static const std::vector<IntRange> ranges = SaveRanges();
    script::DataFileScope checked(GetPath());
    for (int p = 0; p < GetProfileC(); ++p) {
        checked.SetRow(p + 1);
        const unsigned ints = ProfileOffset(p) + PRO_INTS;
        for (const IntRange& r : ranges) {
            // Each integer takes four bytes: money, index 431, lies 1724 bytes into the profile's
            // integers.
            const unsigned offset = ints + unsigned(r.index) * 4;
            const int value = ReadI32(offset);
            if (value >= r.least && value <= r.most) continue;
            script::DataFileScope::Report(r.name, "is out of its range " + std::to_string(r.least) +
                                                      ".." + std::to_string(r.most) +
                                                      "; the default is used");
            WriteI32(offset, r.def);
        }
    }
}

std::string OXRGameRMS::VersionCopyPath(const std::string& path, uint32_t version) {
    return path + ".v" + std::to_string(version);
}

std::string OXRGameRMS::KeptAsideSuffix(uint32_t magic, uint32_t version) const {
    // Another magic is no save of this store at all: it is kept as damaged.
    if (magic != GetMagic()) return PromptingRMS::KeptAsideSuffix(magic, version);
    // Keep the same ending as VersionCopyPath, or the two would name different files.
    return ".v" + std::to_string(version);
}

}  // namespace oxr
