// Action lists: inline actions and their parsing, the registry's replace rule, groups of
// infos/actions.lua against inline names, the runner rules of rooms and room objects (one
// frame for a whole list, targets, alpha factors, finishing once when a room is left).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_fade.h"
#include "support/room_fixture.h"

namespace {

using hom::HOM_ACTION_DATA;
using hom::HOMAction;
using hom::HOMActionRegistry;
using hom::HOMItem;
using hom::HOMRoom;

// Records what happens to it: "exec:<tag>@<target>", "finish:<tag>". Runs one second.
std::vector<std::string> g_calls;

class Probe : public HOMAction {
public:
    Probe(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, const char* tag)
        : HOMAction(item, record, room), tag_(tag) {
        timer_.Set(1.0f);
    }
    void Execute() override {
        g_calls.push_back(std::string("exec:") + tag_ + "@" + (item_ ? item_->GetName() : "-") +
                          "[" + record_->Var1 + "|" + record_->Var2 + "|" + record_->Var3 + "]");
    }
    void OnFinish() override { g_calls.push_back(std::string("finish:") + tag_); }

private:
    const char* tag_;
};

HOMAction* MakeA(HOMItem* i, const HOM_ACTION_DATA* r, HOMRoom* room) {
    return new Probe(i, r, room, "A");
}
HOMAction* MakeB(HOMItem* i, const HOM_ACTION_DATA* r, HOMRoom* room) {
    return new Probe(i, r, room, "B");
}

class ActionLists : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        g_calls.clear();
        HOMActionRegistry::Get().Register("PROBE", &MakeA, true);
        PutSolid("den/box.tga", 20, 20, 0xFFFFFFFFu);
        PutText("den/den.lua", R"(
Layers = {
   { Name = "vase", Image = "box.tga", X = 100, Y = 100, Width = 20, Height = 20, LayerID = 2 },
   { Name = "lamp", Image = "box.tga", X = 200, Y = 100, Width = 20, Height = 20, LayerID = 1 },
})");
        PutTables(R"({ Name = "den", File = "den/den.lua" },)",
                  R"({ Name = "vase", IsVisible = true, IsActive = true },
   { Name = "lamp", IsVisible = true, IsActive = true },)");
        PutText("infos/actions.lua", R"(
Actions = {
   { Name = "TWO", Action = "probe", Var1 = "first" },
   { Name = "TWO", Action = "PROBE", ItemID = "lamp", Var1 = "second" },
   { Name = "TWO", Action = "NOT_A_COMMAND" },
   { Name = "GHOST", Action = "PROBE", ItemID = "nobody" },
})");
        hom::GetActionTable().Reload();
        room_ = LoadRoom("den");
        ASSERT_NE(room_, nullptr);
        vase_ = room_->FindItem("vase");
    }
    void TearDown() override {
        HOMActionRegistry::Get().Unregister("PROBE");
        PutText("infos/actions.lua", "Actions = {}");
        hom::GetActionTable().Reload();
        RoomTest::TearDown();
    }

    HOMRoom* room_ = nullptr;
    HOMItem* vase_ = nullptr;
};

TEST(ActionParse, InlineActionsSplitTheirBracketsAtBars) {
    struct Case {
        const char* text;
        const char* action;
        const char* v1;
        const char* v2;
        const char* v3;
    };
    const Case cases[] = {
        {"HIDE_ITEM[1]", "HIDE_ITEM", "1", "", ""},
        {"CMD[x||z]", "CMD", "x", "z", ""},
        {"CMD[|]", "CMD", "|", "", ""},  // no piece: the inner text itself
        {"CMD[a|b|c|d]", "CMD", "a", "b", "c"},
        {"CMD[ a | b ]", "CMD", "a", "b", ""},
        {"SHOW_ITEM", "SHOW_ITEM", "", "", ""},
        {"[x]", "[x]", "", "", ""},        // a bracket at the start is no command
        {"CMD]x[", "CMD]x[", "", "", ""},  // brackets the wrong way round
        {"CMD[open", "CMD[open", "", "", ""},
    };
    for (const Case& c : cases) {
        auto r = HOMActionRegistry::ParseInlineAction(c.text);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Name, c.text);
        EXPECT_EQ(r->Action, c.action) << c.text;
        EXPECT_EQ(r->Var1, c.v1) << c.text;
        EXPECT_EQ(r->Var2, c.v2) << c.text;
        EXPECT_EQ(r->Var3, c.v3) << c.text;
        EXPECT_TRUE(r->ItemID.empty());
    }
}

TEST(ActionParse, ListsSplitAtSpaceCommaFullStopSemicolonAndHyphen) {
    EXPECT_EQ(hom::SplitActionList(" A,B. C;;D-E "),
              (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(hom::SplitActionList(" ,.;- ").empty());
    // The split comes first: a full stop inside brackets cuts the name.
    EXPECT_EQ(hom::SplitActionList("HIDE_ITEM[0.5]"),
              (std::vector<std::string>{"HIDE_ITEM[0", "5]"}));
    // A hyphen in brackets is a range: the inline journal pages stay whole.
    EXPECT_EQ(hom::SplitActionList("A-ADD_JOURNAL[id|3-4]-B"),
              (std::vector<std::string>{"A", "ADD_JOURNAL[id|3-4]", "B"}));
    EXPECT_EQ(hom::SplitActionList("X]-Y"), (std::vector<std::string>{"X]", "Y"}));
}

TEST_F(ActionLists, RegisteringKeepsTheFirstUnlessReplacingAndNamesIgnoreCase) {
    HOMActionRegistry& registry = HOMActionRegistry::Get();
    registry.Register("probe", &MakeB, false);
    EXPECT_EQ(registry.Find("Probe"), &MakeA);
    registry.Register("probe", &MakeB, true);
    EXPECT_EQ(registry.Find("PROBE"), &MakeB);
    registry.Unregister("PrObE");
    EXPECT_EQ(registry.Find("PROBE"), nullptr);
    // The built-in fades are there from the start.
    EXPECT_NE(registry.Find("hide_item"), nullptr);
    EXPECT_NE(registry.Find("SHOW_ITEM"), nullptr);
}

TEST_F(ActionLists, TheRunnerRules) {
    struct Case {
        const char* list;
        bool on_item;
        std::vector<std::string> calls;  // after running the list
    };
    const Case cases[] = {
        // Inline, with the owner as target; lower case matches too.
        {"probe[1|2]", true, {"exec:A@vase[1|2|]"}},
        // Two names start in the same frame, in list order.
        {"PROBE[a] PROBE[b]", true, {"exec:A@vase[a||]", "exec:A@vase[b||]"}},
        // A group's rows in file order; ItemID picks the room's item, an unknown command is
        // skipped silently.
        {"two", true, {"exec:A@vase[first||]", "exec:A@lamp[second||]"}},
        // A room's own list has no owner.
        {"PROBE[r]", false, {"exec:A@-[r||]"}},
        // An ItemID the room does not have: the action has no target.
        {"GHOST", false, {"exec:A@-[||]"}},
        // Cut at the full stop: PROBE[0 and 5] are no commands.
        {"PROBE[0.5]", true, {}},
        {"", true, {}},
        {" ,;- ", false, {}},
        {"NOBODY[1]", true, {}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        if (c.on_item)
            vase_->RunActions(c.list);
        else
            room_->RunActions(c.list, false);
        EXPECT_EQ(g_calls, c.calls) << c.list;
        // Every probe finishes once, a second later.
        room_->Update(1.01f);
        EXPECT_EQ(g_calls.size(), 2 * c.calls.size()) << c.list;
        EXPECT_EQ(room_->GetActionCount(), 0);
        EXPECT_FALSE(vase_->HasRunningActions());
    }
}

TEST_F(ActionLists, AGroupNameWinsOverTheCommandOfThatName) {
    PutText("infos/actions.lua", R"(Actions = { { Name = "HIDE_ITEM", Action = "PROBE" } })");
    hom::GetActionTable().Reload();
    vase_->RunActions("HIDE_ITEM");
    EXPECT_EQ(g_calls, std::vector<std::string>{"exec:A@vase[||]"});
    EXPECT_EQ(vase_->GetActionAlpha(), 1.0f);
}

TEST_F(ActionLists, QueuedListsRunTogetherAtTheNextUpdate) {
    room_->RunActions("PROBE[1]", true);
    room_->RunActions("PROBE[2]", true);
    EXPECT_EQ(room_->GetPendingActions(), "PROBE[1],PROBE[2]");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(room_->IsBusy(0));
    room_->Update(0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"exec:A@-[1||]", "exec:A@-[2||]"}));
    EXPECT_TRUE(room_->IsBusy(1));  // probes block input, as the base action does
}

TEST_F(ActionLists, FadesMultiplyTheirAlphaAndAHiddenItemIsStoredAtOnce) {
    vase_->RunActions("HIDE_ITEM[2] HIDE_ITEM[4]");
    // Applied in the same frame: both at their start.
    EXPECT_FLOAT_EQ(vase_->GetActionAlpha(), 1.0f);
    EXPECT_TRUE(vase_->IsBusy());
    // A save taken during the fade already has the item not visible.
    hom::HOMItemStateStore* store = hom::GetItemStateStore();
    ASSERT_NE(store, nullptr);
    const hom::HOMItemStateEntry* state = store->Find(vase_->GetStateKey());
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->state.visible);
    EXPECT_TRUE(vase_->IsVisible());
    room_->Update(1.0f);
    EXPECT_NEAR(vase_->GetActionAlpha(), 0.5f * 0.75f, 1e-4);
    room_->Update(1.01f);  // the first ends: the item is hidden and fires OnDrop
    EXPECT_FALSE(vase_->IsVisible());
    EXPECT_NEAR(vase_->GetActionAlpha(), 0.5f, 0.01f);
    room_->Update(2.0f);
    EXPECT_FALSE(vase_->HasRunningActions());
    EXPECT_FLOAT_EQ(vase_->GetActionAlpha(), 1.0f);
}

TEST_F(ActionLists, AZeroFadeHidesAtTheNextUpdateAndNoItemIsReported) {
    vase_->RunActions("HIDE_ITEM[0]");
    // Finished in Execute: the item runner advanced once and removed it.
    EXPECT_FALSE(vase_->HasRunningActions());
    EXPECT_FALSE(vase_->IsVisible());
    room_->RunActions("SHOW_ITEM[1]", false);  // a room's list: no item
    EXPECT_TRUE(log_.Has("No valid item passed to Action_Hide 1"));
}

TEST_F(ActionLists, LeavingARoomFinishesRunningActionsOnceOnly) {
    vase_->RunActions("PROBE[item]");
    room_->RunActions("PROBE[room]", false);
    room_->Leave();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"exec:A@vase[item||]", "exec:A@-[room||]",
                                                 "finish:A", "finish:A"}));
    EXPECT_EQ(room_->GetActionCount(), 0);
    // The item's action stays listed until it runs out, and is not finished a second time.
    EXPECT_TRUE(vase_->HasRunningActions());
    room_->Update(2.0f);
    EXPECT_FALSE(vase_->HasRunningActions());
    EXPECT_EQ(g_calls.size(), 4u);
}

}  // namespace
