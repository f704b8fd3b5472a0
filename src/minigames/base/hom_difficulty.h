// hom::HOMDifficulty: which items a hidden-object list asks for. infos/difficulty.lua (table
// `Difficulty`) gives per player level (easy, medium, hard, insane) the share of requested
// items to take from each item class (the item record's Difficulty: easy, medium, hard); the
// chooser draws candidates at random class by class, passing an unfilled quota on to the next
// class, and never picks more items than asked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/state_holder.h"

namespace hom {

class HOMItem;
class HOMItemList;

class HOMDifficulty : public script::StateHolder {
public:
    static constexpr int kLevels = 4;
    static constexpr int kClasses = 3;
    // Accepts an item as a candidate (the context passed through).
    using Filter = std::function<bool(HOMItem* item)>;

    // The table, loaded from infos/difficulty.lua on first use.
    static HOMDifficulty& Get();
    // A table read from `path` (tests); the default is infos/difficulty.lua.
    explicit HOMDifficulty(const std::string& path = "infos/difficulty.lua");

    void Reload() override;
    // Appends up to `count` items of the pool to `out`; how many were picked. Without a filter
    // items whose record is visible are candidates.
    int PickItems(std::vector<HOMItem*>& out, const std::vector<HOMItem*>& pool, int count,
                  int level, const Filter& filter);
    int PickFromAll(std::vector<HOMItem*>& out, const HOMItemList& items, int count, int level,
                    const Filter& filter);

    float GetShare(int level, int item_class) const { return shares_[level][item_class]; }

    static const char* LevelName(int level);
    static const char* ClassName(int item_class);
    static int LevelIndex(const std::string& name);

private:
    struct Candidate {
        int index;
        int item_class;
    };
    // Indices into the candidates' pool, in pick order.
    std::vector<int> Choose(const std::vector<Candidate>& candidates, int count, int level);

    std::string path_;
    float shares_[kLevels][kClasses] = {};
};

}  // namespace hom
