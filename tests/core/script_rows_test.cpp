// The bounded row walk over Lua tables, and the data-file scope's bound on what one file tells.
#include "core/script_rows.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vt_test::LogCapture;

class RowWalk : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = script::CreateLuaState();
        ASSERT_TRUE(state_);
        // Rows at 1, 2, 4 ... 2^29 set from the top down (Lua reports a length of 2^29); 3000
        // rows; 3000 keyed entries and one row; a short list with a hole.
        ASSERT_TRUE(
            state_->RunString("Sparse = {} for k = 29, 0, -1 do Sparse[2^k] = 'r' .. k end\n"
                              "Dense = {} for i = 1, 3000 do Dense[i] = i end\n"
                              "Keyed = { 'row' } for i = 1, 3000 do Keyed['k' .. i] = i end\n"
                              "Short = { 'a', 'b', nil, 'd', Name = 'x' }\n"));
    }
    script::LuaObject Global(const char* name) { return script::GetGlobal(state_.get(), name); }

    std::unique_ptr<script::LuaState> state_;
    LogCapture log_{LogCapture::Form::MessageOnly};
};

// A list keeps the rows within its bound, the rows past a hole among them, and tells in one
// line how many it left out; a table of other keys has no rows; a lying length costs nothing.
TEST_F(RowWalk, AListKeepsItsRowsWithinItsBoundAndTellsTheRestInOneLine) {
    ASSERT_TRUE(
        state_->RunString("Holes = {} Holes[1] = 'a' Holes[2] = 'b' Holes[3] = 'c'\n"
                          "Holes[5] = 'e' Holes[6] = 'f'\n"
                          "Mixed = { 'x', 'y', [0] = 'zero', [-1] = 'neg', [1.5] = 'half',\n"
                          "          [2^60] = 'far', [7] = 'seven' }\n"));
    struct Case {
        const char* global;
        long long limit;
        size_t rows;
        long long last;    // position of the last row kept
        const char* told;  // the one line of rows left out
    } cases[] = {
        {"Sparse", limits::kRows, 30, 1LL << 29, nullptr},
        {"Sparse", 10, 10, 512,
         "data/x.lua: Sparse has 30 rows, more than 10: 20 left out, past row 512"},
        {"Dense", 3000, 3000, 3000, nullptr},
        {"Dense", 2999, 2999, 2999,
         "data/x.lua: Dense has 3000 rows, more than 2999: 1 left out, past row 2999"},
        {"Keyed", 2048, 1, 1, nullptr},
        {"Short", 2048, 3, 4, nullptr},
        {"Short", 2, 2, 2, "data/x.lua: Short has 3 rows, more than 2: 1 left out, past row 2"},
        {"Holes", 2048, 5, 6, nullptr},
        {"Mixed", 2048, 3, 7,
         "data/x.lua: Mixed has 4 keys that are no row (a whole number from 1), the least -1; "
         "left out"},
        {"Missing", 2048, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.global) + " " + std::to_string(c.limit));
        const script::DataFileScope scope("data/x.lua");
        log_.Clear();
        const std::vector<script::Row> rows = script::TakeRows(Global(c.global), c.global, c.limit);
        ASSERT_EQ(rows.size(), c.rows);
        if (!rows.empty()) {
            EXPECT_EQ(rows.back().index, c.last);
        }
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].index, rows[i].index);
        if (c.told) {
            ASSERT_EQ(LogCapture::Lines().size(), 1u) << LogCapture::All();
            EXPECT_EQ(LogCapture::Lines()[0], c.told);
        } else {
            EXPECT_TRUE(LogCapture::Lines().empty()) << LogCapture::All();
        }
    }
    // Rows past a hole come in order: Lua gives Holes a length of 3.
    std::string read;
    for (const script::Row& row : script::TakeRows(Global("Holes"), "Holes"))
        read += row.value.GetString();
    EXPECT_EQ(read, "abcef");
    EXPECT_EQ(Global("Holes").Length(), 3u);
}

// One list of a million entries shared by every row of another: each walk of it looks at all
// its entries, so the file's walks stop, in one line, once they have looked at as many as real
// content ever needs.
TEST_F(RowWalk, ASharedHugeListWalkedForEveryRowStopsInOneLine) {
    ASSERT_TRUE(
        state_->RunString("local big = {} for i = 1, 2^20 do big[i] = i end\n"
                          "Outer = {} for i = 1, 1000 do Outer[i] = big end\n"));
    long long lists = 0;
    {
        const script::DataFileScope scope("data/shared.lua");
        script::ForEachRow(Global("Outer"), "Outer",
                           [&lists](const script::LuaObject& row, long long) {
                               if (!script::TakeRows(row, "Inner").empty()) ++lists;
                           });
    }
    EXPECT_EQ(lists, limits::kScannedEntries / (1 << 20) - 1);  // Outer's walk took its share
    EXPECT_EQ(LogCapture::Count("data/shared.lua: its lists hold more than 16777216 entries in "
                                "all; Inner and the lists after it are not read"),
              1)
        << LogCapture::All();
    EXPECT_EQ(LogCapture::Lines().size(), 1u);
}

// Number keys no list holds as rows, in the list of every row: one line for the first row's
// list, then its rows and count; a walk outside any file's scope tells nothing.
TEST_F(RowWalk, KeysThatAreNoRowsAreToldFoldedOverTheRows) {
    ASSERT_TRUE(state_->RunString(
        "Nested = {} for i = 1, 100 do Nested[i] = { [0] = 'z', 'a', [2.5] = 'h', 'b' } end\n"
        "Alone = { [-3] = 'x', 'y' }\n"));
    {
        const script::DataFileScope scope("data/x.lua");
        script::ForEachTableRow(Global("Nested"), "Nested",
                                [](const script::LuaObject& row, long long) {
                                    EXPECT_EQ(script::TakeRows(row, "Inner").size(), 2u);
                                });
    }
    EXPECT_EQ(script::TakeRows(Global("Alone"), "Alone").size(), 1u);  // told by no one
    {
        const script::DataFileScope scope("data/alone.lua");
        EXPECT_EQ(script::TakeRows(Global("Alone"), "Alone").size(), 1u);
    }
    const std::string odd =
        "Inner has 2 keys that are no row (a whole number from 1), the least "
        "0; left out";
    EXPECT_EQ(LogCapture::Lines(),
              (std::vector<std::string>{
                  "data/x.lua: row 1: " + odd,
                  "data/x.lua: rows 1, 2, 3, 4, 5 ...: " + odd + " (100 times in all)",
                  "data/alone.lua: Alone has a key that is no row (a whole number from 1): -3; "
                  "left out"}));
}

TEST_F(RowWalk, TheCountStopsAtItsBoundAndLeavesTheStateAsItWas) {
    lua_State* L = state_->GetCState();
    const int top = lua_gettop(L);
    EXPECT_EQ(Global("Dense").CountEntries(10), 10u);
    EXPECT_EQ(Global("Dense").CountEntries(), 3000u);
    EXPECT_EQ(Global("Short").CountEntries(100), 4u);
    EXPECT_EQ(Global("Short").CountEntries(0), 0u);
    size_t total = 0;
    EXPECT_EQ(Global("Sparse").Rows(5, &total).size(), 5u);
    EXPECT_EQ(total, 30u);
    EXPECT_EQ(Global("Dense").Rows(0, &total).size(), 0u);
    EXPECT_EQ(total, 3000u);
    EXPECT_EQ(lua_gettop(L), top);
    // The state still runs, and the table is whole.
    EXPECT_TRUE(state_->RunString("n = 0 for _ in pairs(Dense) do n = n + 1 end"));
    EXPECT_EQ(Global("n").GetInteger(), 3000);
}

TEST_F(RowWalk, EachRowIsNamedInTheScopesLinesAndTheOuterRowComesBack) {
    script::DataFileScope scope("data/x.lua");
    scope.SetRow(7);
    std::vector<long long> seen;
    EXPECT_TRUE(script::ForEachRow(Global("Short"), "Short",
                                   [&seen](const script::LuaObject& value, long long at) {
                                       seen.push_back(at);
                                       if (value.GetString() == "d")
                                           script::DataFileScope::Report("Name", "is odd");
                                   }));
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 4}));
    EXPECT_EQ(scope.GetRow(), 7);
    EXPECT_TRUE(LogCapture::Has("data/x.lua: row 4: Name is odd"));

    // A list inside a row keeps the row its lines name.
    EXPECT_TRUE(script::ForEachRow(
        Global("Short"), "Short",
        [](const script::LuaObject&, long long) { script::DataFileScope::Report("Inner", "x"); },
        limits::kRows, script::RowNaming::kKeepRow));
    EXPECT_TRUE(LogCapture::Has("data/x.lua: row 7: Inner x"));
    // A list past its bound reads the rows within it and says it left some out.
    long long count = 0;
    EXPECT_FALSE(script::ForEachRow(
        Global("Dense"), "Dense", [&count](const script::LuaObject&, long long) { ++count; }, 10));
    EXPECT_EQ(count, 10);
}

// The table rows come through; the others are passed over and told (a kind of fault is told
// once, by its first row, and counted).
TEST_F(RowWalk, OnlyTableRowsAreWalkedAndTheOthersAreTold) {
    ASSERT_TRUE(state_->RunString("Mixed = { { n = 1 }, 'text', { n = 3 }, 4 }"));
    std::vector<long long> seen;
    {
        const script::DataFileScope scope("data/x.lua");
        EXPECT_TRUE(script::ForEachTableRow(Global("Mixed"), "Mixed",
                                            [&seen](const script::LuaObject& row, long long at) {
                                                EXPECT_EQ(script::GetInt(row, "n", 0), at);
                                                seen.push_back(at);
                                            }));
        EXPECT_FALSE(script::ForEachTableRow(
            Global("Mixed"), "Mixed",
            [&seen](const script::LuaObject&, long long at) { seen.push_back(at); }, 3));
    }
    EXPECT_EQ(seen, (std::vector<long long>{1, 3, 1, 3}));
    EXPECT_EQ(LogCapture::Lines(),
              (std::vector<std::string>{
                  "data/x.lua: row 2: is not a table; skipped",
                  "data/x.lua: Mixed has 4 rows, more than 3: 1 left out, past row 3",
                  "data/x.lua: rows 2, 4: is not a table; skipped (3 times in all)"}));
}

// Every kind of fault a file holds is named, by its first row, and once more with its first
// rows and its count; a reader's own line is told once for each distinct fault it names, its
// repeats counted.
TEST(DataFileScopeLines, AFileOfManyFaultsNamesEachKindWithItsFirstRowsAndCount) {
    LogCapture log(LogCapture::Form::MessageOnly);
    {
        script::DataFileScope scope("data/many_faults.lua");
        for (int row = 1; row <= 5000; ++row) {
            scope.SetRow(row);
            script::DataFileScope::Report("Key" + std::to_string(row % 20), "is wrong");
            script::DataFileScope::Say(MSG_WARNING, "a reader's own line");
            // Six sprites missing, each many times: every one is named.
            script::DataFileScope::Say(MSG_COMMENT, "Missing Sprite s" + std::to_string(row % 6));
        }
        // A row with the same fault three times is named once.
        scope.SetRow(6000);
        for (int i = 0; i < 3; ++i) script::DataFileScope::Report("Twice", "is wrong");
        // Without a row: only the count.
        scope.SetRow(0);
        for (int i = 0; i < 2; ++i) script::DataFileScope::Report("Table", "is wrong");
    }
    // Per kind its line and its count; the reader's line and its count; six sprites and their
    // counts.
    EXPECT_EQ(LogCapture::Lines().size(), size_t(22 * 2 + 2 + 12)) << LogCapture::All();
    for (int k = 0; k < 20; ++k) {
        const std::string key = "Key" + std::to_string(k);
        const int first = k == 0 ? 20 : k;
        EXPECT_EQ(LogCapture::Count("data/many_faults.lua: row " + std::to_string(first) + ": " +
                                    key + " is wrong"),
                  1)
            << key;
        std::string rows = "rows ";
        for (int i = 0; i < script::DataFileScope::kRowsNamed; ++i)
            rows += (i ? ", " : "") + std::to_string(first + 20 * i);
        EXPECT_EQ(LogCapture::Count("data/many_faults.lua: " + rows + " ...: " + key +
                                    " is wrong (250 times in all)"),
                  1)
            << key << LogCapture::All();
    }
    EXPECT_EQ(LogCapture::Count("data/many_faults.lua: row 6000: Twice is wrong (3 times in all)"),
              1);
    EXPECT_EQ(LogCapture::Count("data/many_faults.lua: Table is wrong (2 times in all)"), 1);
    EXPECT_EQ(LogCapture::Count("a reader's own line"), 2);
    EXPECT_TRUE(LogCapture::Has("data/many_faults.lua: a reader's own line (5000 times in all)"));
    for (int s = 0; s < 6; ++s) {
        const std::string line = "Missing Sprite s" + std::to_string(s);
        EXPECT_EQ(LogCapture::Count(line), 2) << line;
    }
    EXPECT_TRUE(LogCapture::Has("data/many_faults.lua: Missing Sprite s5 (833 times in all)"));
}

// A flood of kinds (each row's fault naming the row's own value) names the first kinds and
// folds the rest into one line.
TEST(DataFileScopeLines, AFloodOfKindsFoldsPastItsBound) {
    LogCapture log(LogCapture::Form::MessageOnly);
    constexpr int kRows = 3000;
    {
        script::DataFileScope scope("data/flood.lua");
        for (int row = 1; row <= kRows; ++row) {
            scope.SetRow(row);
            script::DataFileScope::Report("Name", "names no sprite s" + std::to_string(row));
        }
    }
    const int named = script::DataFileScope::kMaxToldFaults;
    ASSERT_LT(named, kRows);
    EXPECT_EQ(LogCapture::Lines().size(), size_t(named + 1));
    EXPECT_TRUE(LogCapture::Has("data/flood.lua: row " + std::to_string(named) +
                                ": Name names no sprite s" + std::to_string(named)));
    EXPECT_TRUE(LogCapture::Has("data/flood.lua: " + std::to_string(kRows - named) +
                                " more faults of " + std::to_string(kRows - named) +
                                " other kinds, not told one by one"));
}

// A count of lines that are no complaint (a font face substituted) keeps their level.
TEST(DataFileScopeLines, ACountedLineKeepsTheLevelOfItsLines) {
    LogCapture log;  // whole lines, with their tags
    {
        const script::DataFileScope scope("data/info.lua");
        for (int i = 0; i < 5; ++i) script::DataFileScope::Say(MSG_LOAD, "a face substituted");
    }
    EXPECT_EQ(LogCapture::Count("> a face substituted  [MSG_LOAD]"), 1) << LogCapture::All();
    EXPECT_EQ(LogCapture::Count("data/info.lua: a face substituted (5 times in all)  [MSG_LOAD]"),
              1)
        << LogCapture::All();
}

// A file of a 16 MB name is named by its first 200 bytes and its length.
TEST(DataFileScopeLines, AHugeFileNameIsCutInEveryLine) {
    LogCapture log(LogCapture::Form::MessageOnly);
    const std::string name(16 * 1024 * 1024, 'n');
    {
        script::DataFileScope scope(name);
        script::DataFileScope::Report("Key", "is wrong");
        script::DataFileScope::Report("Key", "is wrong");
    }
    ASSERT_EQ(LogCapture::Lines().size(), 2u);
    for (const std::string& line : LogCapture::Lines()) {
        EXPECT_LT(line.size(), 300u);
        EXPECT_EQ(line.substr(0, 200), std::string(200, 'n'));
        EXPECT_NE(line.find("... (16777216 bytes): Key is wrong"), std::string::npos);
    }
}

}  // namespace
