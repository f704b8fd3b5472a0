// Keywords with the switch on: expressions as a table, the shared and per-profile tables, the
// story level, staged keywords with commit and reset, and listeners. Off, there is no store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hom/data/hom_extra_data.h"
#include "hom/keywords/hom_keywords.h"
#include "support/test_files.h"

namespace {

using hom::HOMKeywordStore;

// Each test gets its own store over a freshly written table, so no keyword, level or listener
// carries over between them. The store is built on a raw pointer to the table, so table_ must be
// declared before store_: members are destroyed in reverse order, and the store has to go first.
class Keywords : public ::testing::Test {
protected:
    void SetUp() override {
        vt_test::WriteFile(dir_ / "keywords.lua", R"(Keywords = {
            { Name = "wick_fitted", Level = 1 },
            { Name = "lamp_lit", Level = 5 },
            { Name = "harbour_bell", Level = 0, Global = true },
            { Name = "old_tale", Level = -1 },
        })");
        table_ = std::make_unique<hom::HOMKeywords>(dir_ / "keywords.lua");
        store_ = std::make_unique<HOMKeywordStore>(table_.get());
        // The profile comes through a callback, so a test switches profile just by assigning
        // profile_; the store sees the new number at its next access.
        store_->SetProfileSource([this] { return profile_; });
        store_->SetLevel(10);  // above every level: tests read values
    }
    HOMKeywordStore* Store() { return store_.get(); }
    // Reads one table directly, past the staged entries and the level rule that TestKeyword
    // applies. The result is -99 when the table has no entry, which keeps "not stored" apart from
    // any value set in these tests.
    int32_t Stored(const std::string& name, bool in_profile) {
        int32_t value = -99;
        return store_->GetValue(name, in_profile, value) ? value : -99;
    }

    vt_test::TempFolder dir_{"hom_keywords"};
    std::unique_ptr<hom::HOMKeywords> table_;
    std::unique_ptr<HOMKeywordStore> store_;
    int profile_ = 0;
};

// The switch is process-wide state, so the test turns it off again before it ends. The Keywords
// fixture builds its own stores and does not need the switch.
TEST(KeywordSwitch, OffByDefaultAndTheStoreExistsOnlyWhileOn) {
    EXPECT_FALSE(hom::KeywordsEnabled());
    EXPECT_EQ(hom::GetKeywordStore(), nullptr);
    EXPECT_EQ(hom::GetSaveLevel(), 1);
    hom::SetKeywordsEnabled(true);
    ASSERT_NE(hom::GetKeywordStore(), nullptr);
    hom::SetKeywordsEnabled(false);
    EXPECT_EQ(hom::GetKeywordStore(), nullptr);
    // Without a store nothing holds and nothing breaks.
    hom::SetKeywords(nullptr, "a", false, nullptr, true);
    EXPECT_FALSE(hom::TestKeywords(nullptr, "a"));
}

// A suffix counts only with a name before "[" and a "]" after it; otherwise the whole text is the
// name and the value is 1, as with "[4]" and "coins[7". Values below 1 become 1, a plus sign marks
// an addition, and a number too large for 32 bits is capped at INT32_MAX.
TEST_F(Keywords, ExpressionsParseAsATable) {
    struct Case {
        const char* text;
        const char* name;
        int value;
        bool add;
    } cases[] = {
        {"door_open", "door_open", 1, false},
        {"door_open[3]", "door_open", 3, false},
        {"door_open[0]", "door_open", 1, false},
        {"door_open[-5]", "door_open", 1, false},
        {"coins[+2]", "coins", 2, true},
        {"coins[+0]", "coins", 1, true},
        {"[4]", "[4]", 1, false},
        {"coins]2[", "coins]2[", 1, false},
        {"coins[7", "coins[7", 1, false},
        {"a[2]b]", "a", 2, false},
        {"big[99999999999]", "big", INT32_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const hom::HOMKeywordExpression e = hom::ParseKeywordExpression(c.text);
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.value, c.value);
        EXPECT_EQ(e.add, c.add);
    }
}

// The steps share one store, so their order matters. A test asks for at least the given value:
// coins goes 2, 4, then 5, since [+0] adds 1; a plain [2] replaces the sum, and after [3] both
// "coins[3]" and "coins" hold. In a list every keyword must hold, so "door_open & coins[4]" fails
// with coins at 3.
TEST_F(Keywords, AssignmentsAndTestsAsATable) {
    struct Step {
        const char* op;  // "set" or "test"
        const char* text;
        bool holds;  // for tests
    } steps[] = {
        {"test", "door_open", false},  // unknown and unset
        {"set", "door_open[0]", false},
        {"test", "door_open", true},
        {"test", "door_open[2]", false},
        {"set", "coins[+2]", false},
        {"set", "coins[+2]", false},
        {"test", "coins[4]", true},
        {"test", "coins[5]", false},
        {"set", "coins[+0]", false},
        {"test", "coins[5]", true},
        {"set", "coins[2]", false},
        {"test", "coins[3]", false},
        {"set", "coins[3]", false},
        {"test", "coins[3]", true},
        {"test", "coins", true},
        {"test", "door_open, coins[3]", true},
        {"test", "door_open & coins[4]", false},
        {"test", "", true},  // an empty list holds
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.op) + " " + s.text);
        if (std::string(s.op) == "set")
            hom::SetKeywords(Store(), s.text, false, nullptr, false);
        else
            EXPECT_EQ(hom::TestKeywords(Store(), s.text), s.holds);
    }
    EXPECT_EQ(Stored("door_open", true), 1);
    EXPECT_EQ(Stored("coins", true), 3);
}

// Comma, semicolon, slash and ampersand all separate keywords. With lists switched off the text is
// stored whole, separators included.
TEST_F(Keywords, ListsSplitOnlyWhenTheStoreAcceptsThem) {
    hom::SetKeywords(Store(), "p,q;r/s&t", false, nullptr, false);
    for (const char* name : {"p", "q", "r", "s", "t"}) EXPECT_EQ(Stored(name, true), 1) << name;
    Store()->SetAcceptsLists(false);
    hom::SetKeywords(Store(), "u,v", false, nullptr, false);
    EXPECT_EQ(Stored("u,v", true), 1);
    EXPECT_EQ(Stored("u", true), -99);
    EXPECT_FALSE(hom::TestKeywords(Store(), "p,zz"));  // one keyword named "p,zz"
}

TEST_F(Keywords, GlobalKeywordsAreSharedAndTheOthersPerProfile) {
    hom::SetKeywords(Store(), "harbour_bell, old_tale, stranger", false, nullptr, false);
    EXPECT_EQ(Stored("harbour_bell", false), 1);
    EXPECT_EQ(Stored("harbour_bell", true), -99);
    EXPECT_EQ(Stored("old_tale", true), 1);
    EXPECT_EQ(Stored("stranger", true), 1);  // no record: per profile
    // Only the profile number changes here: the shared entry still holds, while the two
    // per-profile ones were stored under profile 0 and are not found under 3.
    profile_ = 3;
    EXPECT_TRUE(hom::TestKeyword(Store(), "harbour_bell"));
    EXPECT_FALSE(hom::TestKeyword(Store(), "old_tale"));
    EXPECT_FALSE(hom::TestKeyword(Store(), "stranger"));
    // Without a valid profile the profile table is full: nothing is stored there.
    profile_ = 7;
    EXPECT_EQ(Store()->SetValue("lost", true, 5, false), 0);
    EXPECT_FALSE(hom::TestKeyword(Store(), "lost"));
    profile_ = -1;
    hom::SetKeyword(Store(), "lost", false, nullptr, false);
    EXPECT_FALSE(hom::TestKeyword(Store(), "lost"));
}

// SetValue returns the value now stored, or 0 when a full table drops a new name.
TEST_F(Keywords, TablesFillUpAndIgnoreFurtherKeywords) {
    for (int i = 0; i < HOMKeywordStore::kSharedSlots; ++i)
        EXPECT_EQ(Store()->SetValue("shared" + std::to_string(i), false, 2, false), 2);
    EXPECT_EQ(Store()->SetValue("shared_extra", false, 2, false), 0);
    EXPECT_EQ(Stored("shared_extra", false), -99);
    // The last argument adds instead of replacing: 2 + 1 = 3. The name must be among those filled
    // in above, so kSharedSlots has to be at least 32.
    EXPECT_EQ(Store()->SetValue("shared31", false, 1, true), 3);  // known ones still change
    for (int i = 0; i < HOMKeywordStore::kProfileSlots; ++i)
        Store()->SetValue("mine" + std::to_string(i), true, 1, false);
    EXPECT_EQ(Store()->SetValue("mine_extra", true, 1, false), 0);
    // Each profile has slots of its own, so the name refused under profile 0 fits here.
    profile_ = 1;
    EXPECT_EQ(Store()->SetValue("mine_extra", true, 1, false), 1);
}

TEST_F(Keywords, AKeywordOfALevelNotReachedHoldsAndAssignmentsRaiseTheLevel) {
    // Undoes the fixture's level of 10, which would let every record's value count from the start.
    Store()->SetLevel(0);
    EXPECT_TRUE(hom::TestKeyword(Store(), "lamp_lit[9]"));    // level 5 not reached
    EXPECT_FALSE(hom::TestKeyword(Store(), "harbour_bell"));  // level 0 takes no part
    hom::SetKeyword(Store(), "wick_fitted", false, nullptr, false);
    EXPECT_EQ(Store()->GetLevel(), 1);
    // This assignment is staged, yet it raises the level at once, without waiting for a commit.
    hom::SetKeyword(Store(), "lamp_lit", true, nullptr, false);
    EXPECT_EQ(Store()->GetLevel(), 5);
    EXPECT_TRUE(hom::TestKeyword(Store(), "lamp_lit"));
    EXPECT_FALSE(hom::TestKeyword(Store(), "lamp_lit[2]"));  // reached: the value counts
}

TEST_F(Keywords, StagedKeywordsShadowTheTablesUntilResetAndCommitCopiesThem) {
    // These pointers really address ints, so they work only as identities to compare; code that
    // dereferenced such a tag would break this test.
    int room_a = 0, room_b = 0;  // stand-ins for two rooms as tags
    const auto* a = reinterpret_cast<const hom::HOMRoom*>(&room_a);
    const auto* b = reinterpret_cast<const hom::HOMRoom*>(&room_b);
    hom::SetKeywords(Store(), "coins[2]", false, nullptr, false);
    hom::SetKeywords(Store(), "coins[5], gull[+1]", true, a, false);
    // Adds to the entry already staged, 1 + 2 = 3, so gull stays a single entry and the later
    // count is three: coins, gull and rope.
    hom::SetKeywords(Store(), "gull[+2]", true, a, false);
    hom::SetKeywords(Store(), "rope", true, b, false);
    EXPECT_TRUE(hom::TestKeyword(Store(), "coins[5]"));  // the staged value
    EXPECT_TRUE(hom::TestKeyword(Store(), "gull[3]"));
    EXPECT_EQ(Stored("coins", true), 2);
    EXPECT_EQ(Stored("gull", true), -99);

    // A commit of one tag copies its entries; they stay staged.
    hom::CommitKeywords(Store(), a);
    EXPECT_EQ(Stored("coins", true), 5);
    EXPECT_EQ(Stored("gull", true), 3);
    EXPECT_EQ(Stored("rope", true), -99);
    EXPECT_EQ(Store()->GetStaged().size(), 3u);

    // A reset of tag b keeps a's entries; a full reset drops the rest, the tables stay.
    hom::SetKeywords(Store(), "coins[9]", true, a, false);
    hom::ResetKeywords(Store(), b, false);
    ASSERT_EQ(Store()->GetStaged().size(), 2u);
    EXPECT_FALSE(hom::TestKeyword(Store(), "rope"));
    EXPECT_TRUE(hom::TestKeyword(Store(), "coins[9]"));
    // A null tag matches the entries of every room. With the staged 9 gone, coins falls back to
    // the 5 committed earlier, so [9] fails and [5] holds.
    hom::ResetKeywords(Store(), nullptr, false);
    EXPECT_TRUE(Store()->GetStaged().empty());
    EXPECT_FALSE(hom::TestKeyword(Store(), "coins[9]"));
    EXPECT_TRUE(hom::TestKeyword(Store(), "coins[5]"));
    EXPECT_EQ(Stored("gull", true), 3);
}

// The callbacks are free functions given just a context pointer, so they record into a global that
// a test must clear first.
std::vector<std::string> g_heard;
void Heard(void* context, const std::string& text, int extra) {
    g_heard.push_back(std::to_string(*static_cast<int*>(context)) + ":" + text + ":" +
                      std::to_string(extra));
}
void HeardOther(void* context, const std::string& text, int) {
    g_heard.push_back("other" + std::to_string(*static_cast<int*>(context)) + ":" + text);
}

TEST_F(Keywords, ListenersHearChangesInContextOrderAndResetsWithAnEmptyText) {
    g_heard.clear();
    // Listeners are called in order of context address. Taking both from one array fixes that
    // order, so contexts[0] is heard first although it is added second.
    int contexts[2] = {1, 2};
    Store()->AddListener(&contexts[1], &Heard, 7, false);
    Store()->AddListener(&contexts[0], &Heard, 1, false);
    Store()->AddListener(&contexts[0], &HeardOther, 9, false);  // kept: no replace
    hom::SetKeywords(Store(), "a,b[2]", false, nullptr, true);
    hom::SetKeywords(Store(), "quiet", false, nullptr, false);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"1:a:1", "2:a:7", "1:b[2]:1", "2:b[2]:7"}));

    g_heard.clear();
    Store()->AddListener(&contexts[0], &HeardOther, 9, true);
    Store()->RemoveListener(&contexts[1]);
    // The staged "c" and "d[3]" are set without notice, so what is heard comes from the reset, as
    // an empty text, and from the commit, which announces the keyword with its value.
    hom::ResetKeywords(Store(), nullptr, true);  // nothing staged: nothing at all
    hom::SetKeywords(Store(), "c", true, nullptr, false);
    hom::ResetKeywords(Store(), nullptr, true);
    hom::SetKeywords(Store(), "d[3]", true, nullptr, false);
    hom::CommitKeywords(Store(), nullptr);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"other1:", "other1:d[3]"}));
    EXPECT_EQ(Store()->GetListenerCount(), 1);
}

// At save level 1 an assignment, a staged one and a commit save nothing. At level 4 the assignment
// and the reset save once each, which gives 2.
TEST_F(Keywords, TheStoreSavesOnlyAboveSaveLevelThree) {
    int saves = 0;
    Store()->SetSaveHook([&] { ++saves; });
    hom::SetKeywords(Store(), "a", false, nullptr, false);
    hom::SetKeywords(Store(), "b", true, nullptr, false);
    hom::CommitKeywords(Store(), nullptr);
    EXPECT_EQ(saves, 0);
    hom::SetSaveLevel(4);
    hom::SetKeywords(Store(), "a", false, nullptr, false);
    hom::ResetKeywords(Store(), nullptr, false);
    // The save level is global and outlives the fixture; KeywordSwitch expects to find it at 1.
    hom::SetSaveLevel(1);
    EXPECT_EQ(saves, 2);
}

}  // namespace
