/*
 * Decides how many easy, medium and hard items a list gets at a player level and draws them at
 * random. Reload turns the table into shares that are scaled to add up to 1 per level. PickItems
 * narrows a pool down to candidates, and Choose turns the shares into quotas and draws from one
 * bucket per class.
 */
#include "minigames/base/hom_difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/script_rows.h"
#include "hom/data/hom_data_table.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"

namespace hom {

namespace {
const char* const kLevelNames[HOMDifficulty::kLevels] = {"easy", "medium", "hard", "insane"};
}  // namespace

HOMDifficulty& HOMDifficulty::Get() {
    static HOMDifficulty table;
    return table;
}

HOMDifficulty::HOMDifficulty(const std::string& path) : path_(path) { Reload(); }

const char* HOMDifficulty::LevelName(int level) {
    return level >= 0 && level < kLevels ? kLevelNames[level] : kLevelNames[0];
}

const char* HOMDifficulty::ClassName(int item_class) {
    return item_class == 1 ? "medium" : item_class == 2 ? "hard" : "easy";
}

// An unknown name gives 0, the easy level.
int HOMDifficulty::LevelIndex(const std::string& name) {
    for (int k = 0; k < kLevels; ++k)
        if (SameName(name, kLevelNames[k])) return k;
    return 0;
}

void HOMDifficulty::Reload() {
    // Clearing first means that a level the file leaves out, or a file that fails to load, ends up
    // with equal thirds below.
    for (auto& row : shares_)
        for (float& share : row) share = 0.0f;
    const script::DataFileScope checked(path_);
    if (Load(path_)) {
        script::ForEachTableRow(
            GetObject("Difficulty"), "Difficulty", [this](const script::LuaObject& row, long long) {
                const std::string level = script::GetString(row, "Difficulty", "");
                if (level.empty()) return;
                const int r = LevelIndex(level);
                // Negative shares become 0, so they cannot cancel out the others in the sum.
                for (int c = 0; c < kClasses; ++c)
                    shares_[r][c] = std::max(0.0f, script::GetFloat(row, ClassName(c), 0.0f));
            });
        CloseState();
    }
    for (auto& row : shares_) {
        // Summed in double: three shares near the float range would make an infinite sum.
        const double sum = double(row[0]) + double(row[1]) + double(row[2]);
        if (sum < 1e-6) {
            for (float& share : row) share = 0.33333334f;
        } else if (sum != 1.0) {
            // The file's shares need not add up to 1: 2, 1, 1 becomes 0.5, 0.25, 0.25.
            for (float& share : row) share = float(double(share) / sum);
        }
    }
}

std::vector<int> HOMDifficulty::Choose(const std::vector<Candidate>& candidates, int count,
                                       int level) {
    std::vector<int> picks;
    if (count < 1 || level < 0 || level >= kLevels) return picks;
    int quota[kClasses];
    // Halves round up and the last class takes the rest: 5 items at 0.5, 0.25, 0.25 give 3, 1 and
    // 1.
    quota[0] = int(std::floor(float(count) * shares_[level][0] + 0.5f));
    quota[1] = int(std::floor(float(count) * shares_[level][1] + 0.5f));
    quota[2] = std::max(0, count - quota[0] - quota[1]);
    std::vector<int> buckets[kClasses];
    // A class outside 0 to 2 goes into the nearest bucket.
    for (const Candidate& c : candidates)
        buckets[std::clamp(c.item_class, 0, kClasses - 1)].push_back(c.index);
    // Erasing the drawn index keeps a pool entry from being picked twice. The bucket must not be
    // empty, as its size is the divisor.
    auto take = [&](std::vector<int>& bucket) {
        const size_t at = size_t(std::rand()) % bucket.size();
        picks.push_back(bucket[at]);
        bucket.erase(bucket.begin() + long(at));
    };
    // The rounded quotas can add up to more than asked (3 at halves: 2 + 2); the picks stop at
    // the count.
    for (int c = 0; c < kClasses; ++c) {
        // What a class could not fill moves on: quotas 3, 1, 1 with one easy candidate leave 2, so
        // medium may give 3.
        if (c > 0 && quota[c - 1] > 0) quota[c] += quota[c - 1];
        while (quota[c] > 0 && !buckets[c].empty() && int(picks.size()) < count) {
            take(buckets[c]);
            --quota[c];
        }
    }
    // Quotas move only towards harder classes, so a remaining shortage is made up here from any
    // class, easy first. Fewer than count come back only when the candidates run out.
    for (int c = 0; c < kClasses; ++c)
        while (int(picks.size()) < count && !buckets[c].empty()) take(buckets[c]);
    return picks;
}

int HOMDifficulty::PickItems(std::vector<HOMItem*>& out, const std::vector<HOMItem*>& pool,
                             int count, int level, const Filter& filter) {
    if (pool.empty()) return 0;
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < pool.size(); ++i) {
        HOMItem* item = pool[i];
        const HOM_ITEM_DATA* record = item ? item->GetRecord() : nullptr;
        if (!record) continue;
        // A filter replaces the visibility test, but an item without a record is left out either
        // way.
        if (filter ? !filter(item) : !record->IsVisible) continue;
        // The index is the place in the pool, not in candidates, because the picks are looked up
        // in the pool.
        candidates.push_back(Candidate{int(i), record->Difficulty});
    }
    if (candidates.empty()) return 0;
    const std::vector<int> picks = Choose(candidates, count, level);
    for (int index : picks) out.push_back(pool[size_t(index)]);
    return int(picks.size());
}

int HOMDifficulty::PickFromAll(std::vector<HOMItem*>& out, const HOMItemList& items, int count,
                               int level, const Filter& filter) {
    return PickItems(out, items.Items(), count, level, filter);
}

}  // namespace hom
