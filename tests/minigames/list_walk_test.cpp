// The item-list walk the puzzle families share: which entries are visited under which flags,
// numbered variation names, group expansion into room items, the round filter and an early stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hom/data/hom_list_data.h"
#include "minigames/base/hom_list_walk.h"
#include "minigames/minigame_fixture.h"

namespace {

// Round filter: only entries whose range holds round 2.
class RoundTwo : public minigametest::PlainMinigame {
public:
    using PlainMinigame::PlainMinigame;
    // A first round below 1 means no limit, so entries with the default -1 pass. Otherwise round 2
    // must lie in the range: 1 to 2 passes, 3 to 4 doesn't. The override makes the answer
    // independent of a record or a holder.
    bool IsRoundInRange(int first, int last) const override {
        return first < 1 || (2 >= first && 2 <= last);
    }
};

// Holds one hand-built list that the tests walk under different flags, collecting the names the
// visitor receives.
class ListWalk : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        PutRoom("yard", Box("saw", 100, 100) + Box("axe", 200, 100) + Box("cup", 300, 100));
        PutTables(R"({ Name = "yard", File = "yard/yard.lua" },)",
                  R"({ Name = "saw", IsVisible = true, IsActive = true, Group = "tools" },
   { Name = "axe", IsVisible = false, IsActive = true, Group = "tools" },
   { Name = "cup", IsVisible = true, IsActive = true },)");
        list_.Name = "walk";
        // One entry for each case: a plain item, a group, an external item, one with three
        // variations, and two with round ranges, of which only "now" includes round 2.
        list_.Entries = {Entry("cup"),
                         Entry("tools", true),
                         Entry("shell", false, true),
                         Entry("tile", false, false, 3),
                         Entry("late", false, false, 0, 3, 4),
                         Entry("now", false, false, 0, 1, 2)};
    }
    // The defaults describe a plain entry without round limits, so a call names only what is
    // special about it.
    static hom::HOMItemListEntry Entry(const char* item, bool group = false, bool external = false,
                                       int variations = 0, int round_min = -1, int round_max = -1) {
        hom::HOMItemListEntry e;
        e.Item = item;
        e.IsGroup = group;
        e.IsExternal = external;
        e.VariationC = variations;
        e.RoundMin = round_min;
        e.RoundMax = round_max;
        return e;
    }
    // The visitor asks to stop by returning false. The name is stored before the test, so a stop
    // of 2 yields two names; the default of 100 is beyond what this list can give.
    std::vector<std::string> Walk(const hom::HOMMinigame* m, unsigned flags, size_t stop = 100) {
        std::vector<std::string> names;
        hom::ForEachListItem(
            m, &list_,
            [&](const std::string& name, const hom::HOMItemListEntry&, void*) {
                names.push_back(name);
                return names.size() < stop;
            },
            nullptr, flags);
        return names;
    }
    hom::HOM_ITEMLIST_DATA list_;
};

TEST_F(ListWalk, FlagsChooseTheEntriesVisited) {
    hom::HOMRoom* room = LoadRoom("yard");
    ASSERT_NE(room, nullptr);
    RoundTwo m(room);
    using V = std::vector<std::string>;
    // Without flags, groups and external entries are left out, but "late" is still visited,
    // because rounds count only with kWalkRoundFilter. A variation count of 3 turns "tile" into
    // tile_001 to tile_003.
    struct Case {
        unsigned flags;
        V names;
    } cases[] = {
        {0, {"cup", "tile_001", "tile_002", "tile_003", "late", "now"}},
        {hom::kWalkGroups, {"cup", "tools", "tile_001", "tile_002", "tile_003", "late", "now"}},
        {hom::kWalkExternal, {"cup", "shell", "tile_001", "tile_002", "tile_003", "late", "now"}},
        {hom::kWalkRoundFilter, {"cup", "tile_001", "tile_002", "tile_003", "now"}},
        // Expanded groups give the visible room items only, unless hidden ones are asked for.
        {hom::kWalkGroups | hom::kWalkExpandGroups,
         {"cup", "saw", "tile_001", "tile_002", "tile_003", "late", "now"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Walk(&m, c.flags), c.names) << "flags " << c.flags;
    // Hidden items add "axe" to the seven names of the last case, which makes eight.
    V all = Walk(&m, hom::kWalkGroups | hom::kWalkExpandGroups | hom::kWalkHiddenToo);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(V(all.begin() + 1, all.begin() + 3).size(), 2u);
    // Searching the whole result leaves open in which order the two members of the group are
    // visited.
    EXPECT_NE(std::find(all.begin(), all.end(), "axe"), all.end());
}

TEST_F(ListWalk, TheVisitorStopsTheWalkAndNothingIsVisitedWithoutAList) {
    hom::HOMRoom* room = LoadRoom("yard");
    ASSERT_NE(room, nullptr);
    RoundTwo m(room);
    // The stop falls between two variations of "tile", so it must end the walk inside an entry
    // too, not just between entries.
    EXPECT_EQ(Walk(&m, 0, 2), (std::vector<std::string>{"cup", "tile_001"}));
    int calls = 0;
    // A null list is a valid argument: the walk returns 0 and never calls the visitor.
    EXPECT_EQ(
        hom::ForEachListItem(
            &m, nullptr,
            [&](const std::string&, const hom::HOMItemListEntry&, void*) { return ++calls > 0; },
            nullptr, 0),
        0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
