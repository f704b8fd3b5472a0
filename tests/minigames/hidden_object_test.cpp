// The hidden-object list minigames on a small room: rows of the list UI with the item names,
// a find removes its row and the last one solves; a group entry counts down in its Plural,
// Singular and Zero texts; the difficulty pick never asks for more than ItemC; ho_slave finds
// its parent's items in another room or is refused without one; ho_extgroups asks for counts
// of group items; pick-ups stay blocked from the first set-up to the close, once per opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/string_util.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/items/hom_item.h"
#include "hom/transitions/hom_transition.h"
#include "minigames/base/hom_difficulty.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/hidden_object/hom_minigame_ho.h"
#include "minigames/minigame_fixture.h"
#include "support/log_capture.h"

namespace {

using hom::HOMHiddenObjectMinigame;
using hom::HOMItem;
using hom::HOMItemEvent;
using hom::HOMMinigame;
using hom::HOMRoom;

// A list UI that keeps what it was given.
class KeptListUI : public hom::HOMMinigameUI {
public:
    KeptListUI() : HOMMinigameUI(nullptr, nullptr) {}
    bool ShowsItemList() const override { return true; }
    // Rebuilds the rows from nothing at each call and leaves out found entries, so rows is what a
    // player would still read. The loop goes by count, which must not exceed the number of
    // entries.
    void SetList(const std::vector<hom::HOMListEntry>& entries, int count, bool) override {
        rows.clear();
        for (int i = 0; i < count; ++i)
            if (!entries[size_t(i)].found)
                rows.push_back(util::WideToUtf8(entries[size_t(i)].text));
        // Counts redraws, so a test can tell a new list from an unchanged one.
        ++sets;
    }
    void OnComplete() override { ++completes; }
    std::vector<std::string> rows;
    int sets = 0;
    int completes = 0;
};

class HiddenObject : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        // The rooms overlap on purpose: the shed shares the cup, saw and bell with the yard but
        // has no rope, the bare room has just a rope, and the cellar has a cup and a lamp.
        PutRoom("yard", Box("cup", 100, 100) + Box("saw", 200, 100) + Box("axe", 300, 100) +
                            Box("rope", 400, 100) + Box("bell", 500, 100) + Box("shell", 600, 100));
        PutRoom("shed", Box("saw", 100, 300) + Box("cup", 200, 300) + Box("bell", 300, 300));
        PutRoom("bare", Box("rope", 10, 10));
        PutRoom("cellar", Box("cup", 100, 100) + Box("lamp", 200, 100));
        // Item rows go by name, so one "cup" row serves the cup of each room. The bell's OnUse
        // keeps it out of the search, and the lamp's visibility hangs on a keyword instead of
        // IsVisible.
        PutTables(
            R"({ Name = "yard", File = "yard/yard.lua" }, { Name = "shed", File = "yard/shed.lua" },
   { Name = "bare", File = "yard/bare.lua" }, { Name = "cellar", File = "yard/cellar.lua" },)",
            R"({ Name = "cup", IsVisible = true, IsActive = true },
   { Name = "saw", IsVisible = true, IsActive = true, Group = "tools" },
   { Name = "axe", IsVisible = true, IsActive = true, Group = "tools" },
   { Name = "rope", IsVisible = true, IsActive = true, Difficulty = 1 },
   { Name = "bell", IsVisible = true, IsActive = true, OnUse = "RING" },
   { Name = "shell", IsVisible = true, IsActive = true, Group = "shells", Difficulty = 1 },
   { Name = "lamp", IsActive = true, Keyword_Visible = "lamp_lit" },)");
        PutText("infos/groups.lua", R"(Groups = {
   { Name = "tools", Singular = "ONE_TOOL", Plural = "TOOLS_LEFT", Zero = "NO_TOOLS" },
   { Name = "shells", Singular = "ONE_SHELL", Plural = "SHELLS_LEFT", Zero = "NO_SHELLS" },
})");
        // IsStatic entries are asked for in any case, plain ones form the pool to draw from, and
        // IsGroup entries name a group instead of an item. "black" is not played: a room uses it
        // as its black list.
        PutText("infos/itemlist.lua", R"(ItemList = {
   { Name = "statics", Item = "cup", IsStatic = true },
   { Name = "statics", Item = "rope", IsStatic = true },
   { Name = "group", Item = "cup", IsStatic = true },
   { Name = "group", Item = "tools", IsGroup = true },
   { Name = "pool", Item = "cup" }, { Name = "pool", Item = "saw" }, { Name = "pool", Item = "axe" },
   { Name = "pool", Item = "rope" }, { Name = "pool", Item = "bell" }, { Name = "pool", Item = "shell" },
   { Name = "hide", Item = "cup", IsStatic = true }, { Name = "hide", Item = "rope", HideIfUnused = true },
   { Name = "ext", Item = "tools", IsGroup = true, GroupC = 2 }, { Name = "ext", Item = "shells", IsGroup = true, GroupC = 1 },
   { Name = "ext", Item = "cup" }, { Name = "ext", Item = "nogroup", IsGroup = true, GroupC = 1 },
   { Name = "ext", Item = "shells", IsGroup = true },
   { Name = "black", Item = "tools", IsGroup = true }, { Name = "black", Item = "bell", VariationC = 2 },
   { Name = "black", Item = "Rope" },
   { Name = "lit", Item = "cup", IsStatic = true }, { Name = "lit", Item = "lamp", IsStatic = true },
})");
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "statics", Type = "ho_normal", ItemList = "statics", ItemC = 2 },
   { Name = "group", Type = "ho_normal", ItemList = "group", ItemC = 3 },
   { Name = "pool", Type = "ho_normal", ItemList = "pool", ItemC = 3 },
   { Name = "hide", Type = "ho_normal", ItemList = "hide", ItemC = 1 },
   { Name = "two_rounds", Type = "ho_normal", ItemList = "statics", ItemC = 2, Rounds = 2 },
   { Name = "slave", Type = "ho_slave" },
   { Name = "ext", Type = "ho_extgroups", ItemList = "ext", ItemC = 5 },
   { Name = "lit", Type = "ho_normal", ItemList = "lit", ItemC = 2, Param1 = "AlwaysReset", Value1 = 1 },
})");
        // Equal weights give easy and medium a share of 1/2 each, which the pool test below relies
        // on.
        PutText("infos/difficulty.lua",
                "Difficulty = { { Difficulty = \"easy\", easy = 1, medium = 1 } }\n");
        // Read again once all texts are written; before this the tables do not know the records
        // above.
        hom::GetGroupTable().Reload();
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
        hom::HOMDifficulty::Get().Reload();
    }
    // Minigames go first, while the rooms they were made with and the shared services they use are
    // still there.
    void TearDown() override {
        minigames_.clear();
        hom::HOMTransitionList::Get().Clear();
        MinigameTest::TearDown();
    }
    // The minigame of the record in the room, with a kept list UI, set up.
    HOMHiddenObjectMinigame* Play(const char* record, HOMRoom* room) {
        // The record must exist, as its Type is read without a check.
        HOMMinigame* made = hom::HOMMinigameFactory::Get().Create(
            hom::GetMinigameTable().Find(record)->Type, hom::GetMinigameTable().Find(record), room);
        minigames_.emplace_back(made);
        auto* ho = dynamic_cast<HOMHiddenObjectMinigame*>(made);
        // A refusal is known right after creation, so such a minigame gets neither UI nor Setup.
        // It is returned all the same, still owned by the fixture, so a test can look at the
        // failure.
        if (!ho || ho->HasSetupFailed()) return ho;
        made->SetUI(&ui_);
        ui_.SetMinigame(made);
        made->Setup();
        return ho;
    }
    // Takes the room as an argument because a slave and its parent play in different rooms that
    // hold items of the same name.
    static int Click(HOMMinigame* m, HOMRoom* room, const char* item) {
        HOMItemEvent event(room->FindItem(item));
        return m->OnItemClick(event);
    }

    // One UI serves all minigames of a test, so its rows come from whichever of them sent a list
    // last.
    KeptListUI ui_;
    // Kept in the order of creation: the parent of a slave comes before it.
    std::vector<std::unique_ptr<HOMMinigame>> minigames_;
};

TEST_F(HiddenObject, StaticRowsShowTheNamesEachFindRemovesItsRowAndTheLastSolves) {
    HOMRoom* room = LoadRoom("yard");
    HOMHiddenObjectMinigame* m = Play("statics", room);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ui_.rows, (std::vector<std::string>{"cup", "rope"}));
    EXPECT_FALSE(m->IsSolved());
    EXPECT_EQ(Click(m, room, "axe"), 0);  // not listed
    EXPECT_EQ(Click(m, room, "rope"), 1);
    EXPECT_EQ(ui_.rows, (std::vector<std::string>{"cup"}));
    EXPECT_EQ(sounds_.calls.size(), 0u);   // no sound rows: nothing plays
    EXPECT_EQ(Click(m, room, "rope"), 0);  // found already
    EXPECT_FALSE(m->IsSolved());
    EXPECT_EQ(Click(m, room, "cup"), 1);
    EXPECT_TRUE(ui_.rows.empty());
    // Asking has an effect: the first call that answers true reports the win, and later calls
    // answer false. Ask once per win.
    EXPECT_TRUE(m->IsSolved());
    EXPECT_TRUE(m->IsWon());
    EXPECT_EQ(ui_.completes, 1);
    EXPECT_FALSE(m->IsSolved());  // completed: reported once
    // The cup was the last find; a further click on it is no longer taken.
    EXPECT_EQ(Click(m, room, "cup"), 0);
}

TEST_F(HiddenObject, AGroupEntryCountsDownInItsTexts) {
    HOMRoom* room = LoadRoom("yard");
    HOMHiddenObjectMinigame* m = Play("group", room);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetGroups().size(), 1u);
    EXPECT_EQ(m->GetGroups()[0]->required, 2);  // ItemC 3 - one single
    // No texts in the language file: the key itself, with the count for the plural.
    EXPECT_EQ(ui_.rows, (std::vector<std::string>{"cup", "TOOLS_LEFT"}));
    EXPECT_EQ(Click(m, room, "saw"), 1);
    EXPECT_EQ(ui_.rows, (std::vector<std::string>{"cup", "ONE_TOOL"}));
    EXPECT_EQ(Click(m, room, "axe"), 1);
    EXPECT_EQ(ui_.rows, (std::vector<std::string>{"cup"}));
    // A finished group keeps its entry, now with the Zero text and marked found; it is the UI that
    // drops the row.
    EXPECT_EQ(m->GetListEntries()[1].text, L"NO_TOOLS");
    EXPECT_TRUE(m->GetListEntries()[1].found);
    EXPECT_FALSE(m->IsSolved());
    // Both tools are found but the cup is not, so Skip has one single entry left to find.
    m->Skip();  // finds the single entries
    EXPECT_TRUE(m->IsSolved());
}

TEST_F(HiddenObject, ThePoolPickNeverExceedsItemCAndSkipsIneligibleItems) {
    // The pick is random, so it is repeated on a freshly loaded room to catch a draw that asks for
    // too many or picks the bell.
    for (int run = 0; run < 20; ++run) {
        HOMRoom* room = LoadRoom("yard");
        HOMHiddenObjectMinigame* m = Play("pool", room);
        ASSERT_NE(m, nullptr);
        // Shares 1/2, 1/2 round to quotas 2 + 2 for three items (three easy, two medium
        // candidates): three are asked all the same.
        EXPECT_EQ(m->GetSingles().size(), 3u);
        // The bell is the pool's one entry with an OnUse. Without it the easy candidates are cup,
        // saw and axe, the medium ones rope and shell.
        for (const auto& single : m->GetSingles()) EXPECT_NE(single->item->GetName(), "bell");
        minigames_.clear();
        // One failed draw is enough; this keeps the same failure from filling the output.
        if (HasFailure()) break;
    }
}

TEST_F(HiddenObject, HideIfUnusedLeavesWhatIsNotAskedForShownButUnclickable) {
    HOMRoom* room = LoadRoom("yard");
    HOMHiddenObjectMinigame* m = Play("hide", room);
    ASSERT_NE(m, nullptr);
    HOMItem* rope = room->FindItem("rope");
    HOMItem* cup = room->FindItem("cup");
    EXPECT_FALSE(rope->IsExcluded());  // still drawn
    EXPECT_TRUE(rope->IsVisible());
    EXPECT_TRUE(rope->IsDisabled());
    EXPECT_FALSE(cup->IsDisabled());
    // The middle of the box, a point that would hit the rope if it could be clicked.
    const math::Vec2 on_rope = rope->GetPosition() + rope->GetSize() * 0.5f;
    EXPECT_FALSE(rope->HitTest(on_rope));
    // The room's own search for an item at a point must pass over the rope as well, not just the
    // item's hit test.
    EXPECT_NE(room->GetItems().FindItemAt(on_rope, -1), rope);
    const math::Vec2 on_cup = cup->GetPosition() + cup->GetSize() * 0.5f;
    // The same calculation hits the cup, so the misses above come from the disabled state and not
    // from a wrong point.
    EXPECT_TRUE(cup->HitTest(on_cup));
}

TEST_F(HiddenObject, PickUpsStayBlockedOncePerOpeningAcrossRounds) {
    HOMRoom* room = LoadRoom("yard");
    hom::HOMCursor& cursor = hom::HOMCursor::Get();
    HOMHiddenObjectMinigame* m = Play("two_rounds", room);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(cursor.GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 1);
    // A new round sets up again without a close in between. A second count here would leave
    // pick-ups blocked after the single close below.
    EXPECT_TRUE(m->NextRound(1));  // Start, Setup again
    EXPECT_EQ(cursor.GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 1);
    m->Close();
    EXPECT_EQ(cursor.GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 0);
    // Deleting after a close must not give the block back twice, which would take the counter
    // below 0.
    minigames_.clear();
    EXPECT_EQ(cursor.GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 0);
    // Deleted without a close (a refused open): given back all the same.
    Play("statics", LoadRoom("yard"));
    // The destructor has to release the block here, since Close was never called.
    minigames_.clear();
    EXPECT_EQ(cursor.GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 0);
}

TEST_F(HiddenObject, ASlaveWithoutParentIsRefusedAndWithOneCountsForBoth) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    // No other minigame is open, so the slave has nothing to attach to.
    HOMHiddenObjectMinigame* orphan = Play("slave", LoadRoom("shed"));
    ASSERT_NE(orphan, nullptr);
    EXPECT_TRUE(orphan->HasSetupFailed());
    EXPECT_TRUE(log.Has("ho_slave minigame could not find a valid parent!!!"));
    minigames_.clear();

    HOMRoom* yard = LoadRoom("yard");
    // The parent must be open before the slave is made, because the slave looks for it on
    // creation.
    HOMHiddenObjectMinigame* parent = Play("statics", yard);
    HOMRoom* shed = LoadRoom("shed");
    HOMHiddenObjectMinigame* slave = Play("slave", shed);
    ASSERT_NE(slave, nullptr);
    ASSERT_FALSE(slave->HasSetupFailed());
    EXPECT_EQ(slave->GetSingles().size(), 1u);  // the shed's cup; no rope there
    // Nobody asks for the saw, so it is taken out of the shed while the slave plays.
    EXPECT_TRUE(shed->FindItem("saw")->IsExcluded());
    EXPECT_FALSE(shed->FindItem("bell")->IsExcluded());  // has an OnUse: left alone
    EXPECT_EQ(Click(slave, shed, "cup"), 1);
    // The clicked cup is the shed's, a different object from the yard's, yet the parent's entry is
    // marked too. Index 0 is the cup and 1 the rope, as in the list, and the rope stays open.
    EXPECT_TRUE(parent->GetSingles()[0]->found);
    EXPECT_FALSE(parent->GetSingles()[1]->found);
}

TEST_F(HiddenObject, ASlaveOutlivingItsParentCountsForItselfOnly) {
    HOMRoom* yard = LoadRoom("yard");
    Play("statics", yard);
    HOMRoom* shed = LoadRoom("shed");
    auto* slave = dynamic_cast<hom::HOMSlaveMinigame*>(Play("slave", shed));
    ASSERT_NE(slave, nullptr);
    ASSERT_NE(slave->GetParent(), nullptr);
    // Erasing the first element destroys the parent while the slave lives on.
    minigames_.erase(minigames_.begin());  // the parent closes first
    // The slave must have let go of its parent by now; otherwise the click below would reach a
    // deleted object.
    EXPECT_EQ(slave->GetParent(), nullptr);
    EXPECT_EQ(Click(slave, shed, "cup"), 1);
    EXPECT_TRUE(slave->GetSingles()[0]->found);
}

TEST_F(HiddenObject, TheBlackListDropsGroupVariationAndPlainLayersUntilTheRoomIsRecycled) {
    // Numbered bells stand beside a plain "bell" to show where a variation count stops.
    PutRoom("belfry", Box("saw", 10, 10) + Box("axe", 60, 10) + Box("bell_001", 110, 10) +
                          Box("bell_002", 160, 10) + Box("bell_003", 210, 10) +
                          Box("rope", 260, 10) + Box("cup", 310, 10) + Box("bell", 360, 10));
    PutTables(R"({ Name = "belfry", File = "yard/belfry.lua" },)",
              R"({ Name = "saw", Group = "tools" }, { Name = "axe", Group = "tools" },)");
    hom::HOMRoomManager& manager = hom::HOMRoomManager::Get();
    HOMRoom* room = manager.AcquireRoom();
    // Set before Load, because the listed layers are left out while the room is being loaded.
    room->SetBlackList("black");
    ASSERT_TRUE(room->Load("belfry"));
    // The group entry drops saw and axe. VariationC = 2 drops bell_001 and bell_002 but neither
    // bell_003 nor the plain bell. "Rope" drops rope, so case does not matter, and the cup is not
    // listed.
    struct Case {
        const char* layer;
        bool loaded;
    } const cases[] = {
        {"saw", false},     {"axe", false},  {"bell_001", false}, {"bell_002", false},
        {"bell_003", true}, {"rope", false}, {"cup", true},       {"bell", true},
    };
    for (const Case& c : cases) EXPECT_EQ(room->FindItem(c.layer) != nullptr, c.loaded) << c.layer;
    // Released and handed out again: the next load keeps every layer.
    manager.ReleaseRoom(room);
    HOMRoom* again = manager.AcquireRoom();
    // It has to be the very same object, or the load below would say nothing about whether the
    // black list was forgotten.
    ASSERT_EQ(again, room);
    ASSERT_TRUE(again->Load("belfry"));
    for (const Case& c : cases) EXPECT_NE(again->FindItem(c.layer), nullptr) << c.layer;
    // The room belongs to the manager, not to the fixture, so the test hands it back itself.
    manager.ReleaseRoom(again);
}

TEST_F(HiddenObject, ASlaveFindingNothingTheParentNeedsIsRefused) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    // The parent's list also names the rope, but with ItemC 1 and a static cup it does not ask for
    // it. The bare room's rope is therefore no match.
    Play("hide", LoadRoom("yard"));  // wants the cup
    HOMHiddenObjectMinigame* slave = Play("slave", LoadRoom("bare"));
    ASSERT_NE(slave, nullptr);
    EXPECT_TRUE(slave->HasSetupFailed());
    EXPECT_TRUE(log.Has(
        "Warning: ho_slave minigame slave does not contain any items required by parent hide !!!"));
}

TEST_F(HiddenObject, ExtGroupsAskForGroupCountsAndReportBadEntries) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    HOMRoom* room = LoadRoom("yard");
    HOMHiddenObjectMinigame* m = Play("ext", room);
    ASSERT_NE(m, nullptr);
    // Of five entries two survive: tools with 2 and shells with 1. The cup is no group, nogroup is
    // unknown, and the second shells entry has no GroupC.
    ASSERT_EQ(m->GetGroups().size(), 2u);
    EXPECT_EQ(m->GetGroups()[0]->required, 2);
    EXPECT_EQ(m->GetGroups()[1]->required, 1);
    EXPECT_TRUE(m->GetSingles().empty());
    EXPECT_TRUE(log.Has(
        "Warning! Non-group entry cup found in itemlist for ho_extgroups variant!!! Ignoring..."));
    EXPECT_TRUE(log.Has("Warning: group nogroup does not exist in groups data!!!"));
    EXPECT_TRUE(log.Has("Warning: must specify GroupC for group shells !!!"));
    // 2 + 1 = 3 falls short of ItemC 5. That is merely noted, and the search goes on with the
    // three.
    EXPECT_TRUE(
        log.Has("Note: Minigame ext wants to find 5 items, but its ItemList provides 3 items"));
    EXPECT_EQ(Click(m, room, "shell"), 1);
    EXPECT_EQ(Click(m, room, "saw"), 1);
    // The shells are done, but the tools have one of two, so the groups must all be complete
    // before the win.
    EXPECT_FALSE(m->IsSolved());
    EXPECT_EQ(Click(m, room, "axe"), 1);
    EXPECT_TRUE(m->IsSolved());
}

// A room that is also played as an adventure: a new search puts back what it may ask for (a
// found cup), not what the player changed with a use (the bell, an OnUse thing, rung away).
TEST_F(HiddenObject, ANewSearchPutsBackOnlyWhatItMayAskFor) {
    HOMRoom* room = LoadRoom("yard");
    // Both are hidden before the minigame exists, as if left that way by earlier play.
    room->FindItem("cup")->SetVisible(false);
    room->FindItem("bell")->SetVisible(false);
    HOMHiddenObjectMinigame* m = Play("statics", room);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(room->FindItem("cup")->IsVisible());
    EXPECT_FALSE(room->FindItem("bell")->IsVisible());
    EXPECT_EQ(ui_.rows, (std::vector<std::string>{"cup", "rope"}));
}

// With keywords on, a listed item a keyword shows starts hidden (its row marked missing); the
// keyword's change reaches the list once the room has shown the item, and the minigame stops
// listening when it goes.
TEST_F(HiddenObject, AKeywordShowingAListedItemRedrawsTheListAfterTheRoomShowsIt) {
    hom::SetKeywordsEnabled(true);
    hom::HOMKeywordStore* store = hom::GetKeywordStore();
    ASSERT_NE(store, nullptr);
    // Gives the store a fixed profile number, so the test needs no real profile.
    store->SetProfileSource([] { return 0; });
    HOMRoom* room = LoadRoom("cellar");
    ASSERT_NE(room, nullptr);
    room->Update(0.0f);
    // Taken after the room is loaded and updated, so the one listener added below is the
    // minigame's own.
    const int listeners = store->GetListenerCount();
    HOMHiddenObjectMinigame* m = Play("lit", room);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(store->GetListenerCount(), listeners + 1);
    HOMItem* lamp = room->FindItem("lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->IsVisible());
    ASSERT_EQ(m->GetListEntries().size(), 2u);
    // The visible cup's row serves as the reference colour, which spares the test from knowing a
    // colour value.
    const uint32_t shown = m->GetListEntries()[0].colour;
    EXPECT_NE(m->GetListEntries()[1].colour, shown);  // not to be found yet
    const int sets = ui_.sets;

    hom::SetKeywords(store, "lamp_lit", false, nullptr, true);
    // The change alone just marks the list as stale. Redrawing at this point would still find the
    // lamp hidden, so the redraw waits for the minigame's Update, after the room's.
    EXPECT_TRUE(m->IsListStale());
    room->Update(0.0f);  // the holder's order: the room, then its minigame
    m->Update(0.0f);
    EXPECT_TRUE(lamp->IsVisible());
    EXPECT_FALSE(m->IsListStale());
    EXPECT_GT(ui_.sets, sets);
    EXPECT_EQ(m->GetListEntries()[1].colour, shown);
    EXPECT_EQ(Click(m, room, "lamp"), 1);

    minigames_.clear();
    // Back to the count from before the minigame. A listener left behind would be called by the
    // next keyword change after its owner is gone.
    EXPECT_EQ(store->GetListenerCount(), listeners);
    hom::SetKeywords(store, "lamp_lit[2]", false, nullptr, true);  // heard by the room only
}

}  // namespace
