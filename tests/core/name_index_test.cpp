// The name index of the readers: names found ignoring ASCII case, the first position of a name
// kept, every name still found after the table grew past the room it was given, and names a file
// chose to share one hash (or the bits a table's slots go by) found with a probe or two each.
#include "core/name_index.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/colliding_names.h"

namespace {

TEST(NameIndex, FindsEachNameIgnoringCaseAndKeepsTheFirstPositionOfAName) {
    const std::vector<std::string> names = {"Page1", "page2", "PAGE1", "", "Ünïcode", "ünïcode"};
    const auto name_at = [&names](size_t at) -> const std::string& { return names[at]; };
    util::NameIndex index;
    index.Reset(2);
    std::vector<bool> added;
    for (size_t i = 0; i < names.size(); ++i) added.push_back(index.Add(names[i], i, name_at));
    // Only ASCII letters fold: the two last names differ in their first letter.
    EXPECT_EQ(added, (std::vector<bool>{true, true, false, true, true, true}));
    EXPECT_EQ(index.Count(), 5u);
    struct Case {
        const char* name;
        long long at;
    } cases[] = {{"page1", 0},   {"PAGE2", 1},  {"", 3},      {"Ünïcode", 4},
                 {"ünïcode", 5}, {"page3", -1}, {"page", -1}, {"page11", -1}};
    for (const Case& c : cases) EXPECT_EQ(index.Find(c.name, name_at), c.at) << c.name;
}

TEST(NameIndex, GrowsPastItsRoomWithEveryNameStillFound) {
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) names.push_back("n" + std::to_string(i));
    const auto name_at = [&names](size_t at) -> const std::string& { return names[at]; };
    util::NameIndex index;
    EXPECT_EQ(index.Find("n1", name_at), -1);
    index.Reset(10);
    for (size_t i = 0; i < names.size(); ++i) ASSERT_TRUE(index.Add(names[i], i, name_at));
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(index.Find("N" + names[i].substr(1), name_at), (long long)i);
    EXPECT_EQ(index.Find("n5000", name_at), -1);
    index.Reset(1);
    EXPECT_EQ(index.Find("n1", name_at), -1);
}

// 16,384 names of one util::HashString, then as many of hashes alike in their low 20 bits: each
// is added, found, and a name not there looked up, in about a probe and a half a call. Names
// of one hash used to sit in one run of slots, so each call walked every name before it (about
// 2 x 10^8 probes here).
TEST(NameIndex, NamesAFileChoseToCollideCostAProbeOrTwoEach) {
    for (const uint32_t mask : {0xFFFFFFFFu, 0x000FFFFFu}) {
        SCOPED_TRACE(mask);
        const std::vector<std::string> names = vt_test::CollidingNames("page_", 16384, mask).All();
        std::set<uint32_t> low_bits;
        for (const std::string& name : names) low_bits.insert(util::HashString(name, true) & mask);
        ASSERT_EQ(low_bits.size(), 1u);  // the names do collide
        const auto name_at = [&names](size_t at) -> const std::string& { return names[at]; };
        for (const util::HashKey key : {util::HashKey{1, 2}, util::ProcessHashKey()}) {
            util::NameIndex index(key);
            index.Reset(names.size());
            for (size_t i = 0; i < names.size(); ++i) ASSERT_TRUE(index.Add(names[i], i, name_at));
            EXPECT_FALSE(index.Add(names[5], 0, name_at));
            for (size_t i = 0; i < names.size(); ++i) {
                std::string upper = names[i];
                upper[0] = 'P';
                ASSERT_EQ(index.Find(upper, name_at), (long long)i);
                ASSERT_EQ(index.Find(names[i] + "x", name_at), -1);
            }
            const size_t calls = 3 * names.size() + 1;
            EXPECT_LE(index.Probes(), 3 * calls);
        }
    }
}

}  // namespace
