// script::StateHolder: loading, queries with defaults, records surviving the state.
#include "core/state_holder.h"

#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vt_test::LogCapture;

// Counts Record destructions so that the tests can tell who deletes what. It is global and
// outlives a test, so SetUp resets it.
int g_deleted = 0;

// The destructor overrides a virtual one, so deleting a record through a NodeData pointer still
// counts it.
struct Record : script::StateHolder::NodeData {
    explicit Record(int v) : value(v) {}
    ~Record() override { ++g_deleted; }
    int value;
};

// A table built like the engine's: one record per entry of the global "Items".
class ItemTable : public script::StateHolder {
public:
    // The result of Load is not checked: after a failure Build finds no Items to walk and the
    // table stays empty, as the broken file test shows.
    explicit ItemTable(const std::string& path) {
        Load(path);
        Build();
    }
    // Entries with non-string keys are skipped, and a missing Value becomes 0. A record holds a
    // plain int copied out of Lua, which is why it stays usable after the state is closed.
    void Build() {
        script::LuaObject items = GetObject("Items");
        for (luaplus::TableIterator it(items); it.Next();)
            if (it.Key().IsString())
                records_.Add(it.Key().GetString(),
                             new Record(script::GetInt(it.Value(), "Value", 0)));
    }
    int Value(const std::string& name) const {
        // The cast relies on Build adding nothing but Record objects. An unknown name gives -1.
        Record* r = static_cast<Record*>(records_.Find(name));
        return r ? r->value : -1;
    }
    int Count() const { return records_.Count(); }
};

// A table that owns its records, as the engine's data tables do: it deletes them itself.
class OwningTable : public ItemTable {
public:
    using ItemTable::ItemTable;
    // Records are freed here because the base holder leaves them alone; without this call they
    // would outlive the table.
    ~OwningTable() { DeleteRecords(); }
};

class StateHolderTest : public ::testing::Test {
protected:
    // Rewrites the data file for each test, so a test may overwrite it with broken text.
    void SetUp() override {
        path = dir + "/items.lua";
        vt_test::WriteFile(path,
                           "Items = { sword = { Value = 3 }, shield = { Value = 5 } }\n"
                           "Config = { Name = 'demo', Windowed = true, Level = 0 }\n"
                           "Plain = 4\n");
        g_deleted = 0;
    }
    vt_test::TempFolder temp_{"holder"};
    std::string dir = temp_.Path();
    std::string path;
};

TEST_F(StateHolderTest, QueriesReadTheOpenFile) {
    script::StateHolder holder;
    ASSERT_TRUE(holder.Load(path));
    EXPECT_TRUE(holder.HasState());
    EXPECT_EQ(holder.GetString("x", "Config", "Name"), "demo");
    EXPECT_TRUE(holder.GetBool(false, "Config", "Windowed"));
    // Level is 0, which reads as false. The default is true, so the result must come from the
    // file.
    EXPECT_FALSE(holder.GetBool(true, "Config", "Level"));
    EXPECT_EQ(holder.GetString("x", "Plain", "Name"), "x");    // not a table
    EXPECT_EQ(holder.GetString("x", "Missing", "Name"), "x");  // no such object
}

TEST_F(StateHolderTest, FailedLoadLeavesNoStateAndQueriesWarn) {
    LogCapture log;
    script::StateHolder holder;
    EXPECT_FALSE(holder.Load(dir + "/missing.lua"));
    EXPECT_FALSE(holder.HasState());
    EXPECT_TRUE(log.Has("Unable to load Script from " + dir + "/missing.lua!  [MSG_ERROR]"));
    log.Clear();
    EXPECT_EQ(holder.GetString("def", "Config", "Name"), "def");
    EXPECT_TRUE(holder.GetBool(true, "Config", "Windowed"));
    // Two warnings, one from each query above: without a state, each returns its default and
    // reports the object it looked for.
    EXPECT_EQ(log.Count("Unable to find Object Config : Invalid script file  [MSG_WARNING]"), 2);
}

TEST_F(StateHolderTest, BrokenFileLeavesNoState) {
    // Replaces the valid file from SetUp with a table that is never closed.
    vt_test::WriteFile(path, "Items = {\n");
    ItemTable table(path);
    EXPECT_FALSE(table.HasState());
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(StateHolderTest, RecordsSurviveClosingTheStateAndTheHolderLeavesThemToTheirOwner) {
    Record* kept = nullptr;
    {
        ItemTable table(path);
        ASSERT_EQ(table.Count(), 2);
        table.CloseState();
        EXPECT_FALSE(table.HasState());
        // The state is already closed, so the value can come only from the record.
        EXPECT_EQ(table.Value("SWORD"), 3);  // names are case-insensitive
        EXPECT_EQ(table.Value("shield"), 5);
        EXPECT_EQ(g_deleted, 0);
        // Never added to the table, so DeleteRecords must not touch it: the count below is 2 and
        // not 3.
        kept = new Record(7);
        table.DeleteRecords();  // what an owning table does
        EXPECT_EQ(g_deleted, 2);
        EXPECT_EQ(table.Count(), 0);
    }
    delete kept;
    // Deleting kept has raised the counter to 3, so it starts again before the owning table is
    // tested.
    g_deleted = 0;
    {
        // The holder itself deletes nothing: a table that owns its records frees each once.
        OwningTable table(path);
        ASSERT_EQ(table.Count(), 2);
    }
    // One deletion for each of the two records; a second deletion by the holder would push the
    // count higher.
    EXPECT_EQ(g_deleted, 2);
}

TEST_F(StateHolderTest, HoldersAreListedInTheRegistryWhileTheyLive) {
    // Counts are compared with this starting value, because other holders may already be
    // registered in the process.
    const std::size_t before = script::StateHolderRegistry::Count();
    {
        ItemTable table(path);
        script::StateHolder plain;
        EXPECT_TRUE(script::StateHolderRegistry::Contains(&table));
        EXPECT_TRUE(script::StateHolderRegistry::Contains(&plain));
        EXPECT_EQ(script::StateHolderRegistry::Count(), before + 2);
        // A holder that adds itself again, as some tables do on first use, stays listed once.
        script::StateHolderRegistry::Add(&table);
        EXPECT_EQ(script::StateHolderRegistry::Count(), before + 2);
        // plain is taken off the list before it is destroyed. The final count must still equal the
        // starting one, so its later destruction must not remove anything else.
        script::StateHolderRegistry::Remove(&plain);
        EXPECT_FALSE(script::StateHolderRegistry::Contains(&plain));
    }
    EXPECT_EQ(script::StateHolderRegistry::Count(), before);
}

}  // namespace
