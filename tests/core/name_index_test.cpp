// The name index of the readers: names found ignoring ASCII case, the first position of a name
// kept, and every name still found after the table grew past the room it was given.
#include "core/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
