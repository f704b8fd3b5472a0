// Tables of a hundred thousand generated rows: unique names, long names repeated on every row,
// and names whose hashes collide. Each load must stay near linear in the rows and their text;
// a per-row search over what was read before would not finish within the test's time.
#include <gtest/gtest.h>

#include <string>

#include "core/hash.h"
#include "core/scripthelper.h"
#include "hom/data/hom_extra_data.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_list_data.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

constexpr int kRows = 100000;
// Two names of one hash; the same suffix on both keeps them colliding.
const char* const kFirstOfHash = "K1389854_";
const char* const kSecondOfHash = "K1741090_";

class LargeTables : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        vt_test::WriteFile(path, text);
        return path;
    }
    vt_test::TempFolder dir_{"hom_large_tables"};
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST_F(LargeTables, CollidingNamesAreDroppedAndToldWithinTheFilesBound) {
    ASSERT_EQ(util::HashString(std::string(kFirstOfHash) + "7", true),
              util::HashString(std::string(kSecondOfHash) + "7", true));
    const int pairs = kRows / 2;
    hom::HOMKeywords keywords(
        Write("keywords.lua", "Keywords = {} for i = 1, " + std::to_string(pairs) +
                                  " do local n = #Keywords"
                                  " Keywords[n + 1] = { Name = '" +
                                  kFirstOfHash + "' .. i, Level = i }" +
                                  " Keywords[n + 2] = { Name = '" + kSecondOfHash +
                                  "' .. i, Level = -i } end\n"
                                  "Keywords[#Keywords + 1] = { Name = '" +
                                  kSecondOfHash + "1', Level = 0 }\n"));
    ASSERT_EQ(keywords.Count(), pairs);
    for (int i : {1, 2, pairs / 2, pairs}) {
        const hom::HOM_KEYWORD_DATA* kept = keywords.Find(kFirstOfHash + std::to_string(i));
        ASSERT_NE(kept, nullptr) << i;
        EXPECT_EQ(kept->Name, kFirstOfHash + std::to_string(i));
        EXPECT_EQ(kept->Level, i);
    }
    // One line a pair up to the file's bound on kinds of fault, the rest counted in one line;
    // the last row repeats the first pair, whose count line follows.
    const int told = script::DataFileScope::kMaxToldFaults;
    EXPECT_EQ(log_.Count(" shares its key with "), told + 1);
    EXPECT_EQ(log_.Count("the first counts (2 times in all)"), 1);
    const std::string rest = std::to_string(pairs - told);
    EXPECT_EQ(log_.Count(rest + " more faults of " + rest + " other kinds, not told one by one"),
              1);
    EXPECT_EQ(keywords.Find(kSecondOfHash + std::to_string(pairs)), nullptr);
}

TEST_F(LargeTables, LongRepeatedNamesKeepTheFirstRow) {
    // Every other row repeats a 2,000-byte name, in alternating letter case; the rows between
    // have unique names.
    hom::HOMItemTable items(Write(
        "items.lua", "local long = string.rep('Ab', 1000)\nItems = {} for i = 1, " +
                         std::to_string(kRows / 2) +
                         " do local n = #Items"
                         " Items[n + 1] = { Name = i % 2 == 1 and long or long:upper(),"
                         " Description = 'd' .. i }"
                         " Items[n + 2] = { Name = 'item' .. i, Description = 'u' .. i } end\n"));
    ASSERT_EQ(items.Count(), kRows / 2 + 1);
    std::string long_name;
    for (int i = 0; i < 1000; ++i) long_name += "aB";
    const hom::HOM_ITEM_DATA* first = items.Find(long_name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Description, "d1");
    const hom::HOM_ITEM_DATA* last = items.Find("ITEM" + std::to_string(kRows / 2));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Description, "u" + std::to_string(kRows / 2));
    EXPECT_EQ(log_.Count(" shares its key with "), 0);
}

TEST_F(LargeTables, RowsOfOneListAppendInOrder) {
    hom::HOMItemListTable lists(Write("itemlist.lua", "ItemList = {} for i = 1, " +
                                                          std::to_string(kRows) +
                                                          " do ItemList[i] = { Name = i % 2 == 1"
                                                          " and 'odd' or 'Even', Item = 'i' .. i }"
                                                          " end\n"));
    ASSERT_EQ(lists.Count(), 2);
    const hom::HOM_ITEMLIST_DATA* odd = lists.Find("ODD");
    const hom::HOM_ITEMLIST_DATA* even = lists.Find("even");
    ASSERT_NE(odd, nullptr);
    ASSERT_NE(even, nullptr);
    ASSERT_EQ(odd->Entries.size(), size_t(kRows / 2));
    ASSERT_EQ(even->Entries.size(), size_t(kRows / 2));
    EXPECT_EQ(odd->Entries.front().Item, "i1");
    EXPECT_EQ(odd->Entries.back().Item, "i" + std::to_string(kRows - 1));
    EXPECT_EQ(even->Entries[1].Item, "i4");
}

}  // namespace
