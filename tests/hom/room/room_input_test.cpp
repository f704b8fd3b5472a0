// Clicks in a room: pick-ups fly to the inventory, a right click puts the held item back,
// combinations work in either order of their row, a failing pair returns the held item with
// its message, click-through objects, the cursor counters, inventory clicks and hints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/cursor/hom_cursor.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/data/hom_list_data.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/state/hom_inventory.h"
#include "hom/transitions/hom_transition.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMItem;
using hom::HOMRoom;

// Clicks on the objects of a small hall and checks what follows in the room, the inventory, the
// pointer and the sounds. MessageRoom stands in for the plain room and collects the texts it is
// asked to show. The fixture writes the hall and its tables, and tests may replace tables before
// or after Load(). Most tests then go through HoldKey(), which picks the key up and puts it on the
// pointer, and click a second object. Inventory, held item, transitions and cursor are shared by
// the whole process, so TearDown empties them.
class MessageRoom : public HOMRoom {
public:
    // A negative flag marks a hover description, which is kept apart so that tests can demand an
    // empty message list while the pointer rests on an object. The base version is not called, so
    // nothing goes on screen.
    void ShowMessage(const std::string& text, float, int flag) override {
        (flag >= 0 ? messages : hovers).push_back(text);
    }
    std::vector<std::string> messages;
    std::vector<std::string> hovers;
};

class RoomInput : public roomtest::RoomTest {
protected:
    // Some tests call SetUp and TearDown themselves inside a loop, so this has to work when run
    // again on the same fixture and must replace what the last round left.
    void SetUp() override {
        RoomTest::SetUp();
        PutSolid("hall/box.tga", 20, 20, 0xFFFFFFFFu);
        // The boxes are 20 pixels wide and start 100 apart, so a click on one centre cannot hit a
        // neighbour.
        PutText("hall/hall.lua", R"(
Layers = {
   { Name = "key", Image = "box.tga", X = 100, Y = 100, Width = 20, Height = 20, LayerID = 5 },
   { Name = "door", Image = "box.tga", X = 200, Y = 100, Width = 20, Height = 20, LayerID = 5 },
   { Name = "chest", Image = "box.tga", X = 300, Y = 100, Width = 20, Height = 20, LayerID = 5 },
   { Name = "bell", Image = "box.tga", X = 400, Y = 100, Width = 20, Height = 20, LayerID = 5 },
   { Name = "gem", Image = "box.tga", X = 500, Y = 100, Width = 20, Height = 20, LayerID = 5 },
})");
        // The differences between the rows drive the tests: chest has no texts of its own, door
        // has CombineFailed but no OnUse, gem may be held twice, and coin has no layer, so it can
        // only enter through the inventory.
        PutTables(R"({ Name = "hall", File = "hall/hall.lua" },)",
                  R"({ Name = "key", IsInventory = true, IsVisible = true, IsActive = true },
   { Name = "door", IsVisible = true, IsActive = true, CombineFailed = "DOOR_SAYS_NO", Description = "A_DOOR", Cursor = "hand" },
   { Name = "chest", IsVisible = true, IsActive = true },
   { Name = "bell", IsVisible = true, IsActive = true, CombinationClickThru = true, OnUse = "HIDE_ITEM[0]" },
   { Name = "gem", IsInventory = true, IsVisible = true, IsActive = true, MaxQuantity = 2, OnPickup = "HIDE_ITEM[0]" },
   { Name = "coin", IsInventory = true },)",
                  R"({ Name = "key", Type = "item", OnPickup = "pick.wav", OnInventory = "bag.wav",
     OnCorrect = "yes.wav", OnWrong = "no.wav", OnDrop = "drop.wav" },)");
        hom::HOMInventory* inventory = hom::GetInventory();
        ASSERT_NE(inventory, nullptr);
        inventory->Clear();
        // The room is created but not loaded, which leaves a test free to write its tables first.
        room_ = std::make_unique<MessageRoom>();
    }
    void TearDown() override {
        hom::HOMHeldItem::Get().Clear(false);
        hom::HOMTransitionList::Get().Clear();
        room_.reset();
        if (hom::HOMInventory* inventory = hom::GetInventory()) inventory->Clear(true);
        hom::HOMCursor::Get().Reset();
        // The combination table outlives the test, so it is emptied and read again; otherwise this
        // test's pairs would apply in the next one.
        PutText("infos/combinations.lua", "Combinations = {}");
        hom::GetCombinationTable().Reload();
        RoomTest::TearDown();
    }
    // Replaces the whole table with the given rows. The reload takes effect at once, also for a
    // room already loaded, and empty rows remove all pairs.
    void Combinations(const std::string& rows) {
        PutText("infos/combinations.lua", "Combinations = {\n" + rows + "\n}");
        hom::GetCombinationTable().Reload();
    }
    // Returns null when loading fails, so callers can assert on it. It may be called again on the
    // same room to take in changed tables.
    MessageRoom* Load() {
        if (!room_->Load("hall")) return nullptr;
        room_->Update(0.0f);
        return room_.get();
    }
    // Clicks the object's centre (left button unless `right`).
    void ClickOn(const std::string& name, bool right = false) {
        // Hidden objects are found too, which lets a test click where a picked-up item used to be.
        HOMItem* item = room_->FindItem(name);
        ASSERT_NE(item, nullptr) << name;
        room_->OnClick(item->GetPosition() + item->GetSize() * 0.5f, right);
    }
    // Runs frames of 0.1 s for `seconds`.
    void Run(float seconds) {
        // The small margin absorbs rounding in the sum of 0.1 steps: 0.5 s gives exactly five
        // frames, where a sum falling just short of 0.5 would otherwise add a sixth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) room_->Update(0.1f);
    }
    // The key picked up, arrived and taken out of the inventory onto the pointer.
    void HoldKey() {
        ClickOn("key");
        // The flight takes 1.7 s, so 2 s is enough for the key to arrive before it is taken out
        // again.
        Run(2.0f);
        // The held item is set from the key's table row, not from the room's object, which has
        // faded out by now.
        hom::HOMHeldItem::Get().Set(hom::GetItemTable().Find("key"));
        ASSERT_NE(hom::HOMHeldItem::Get().GetItem(), nullptr);
    }

    std::unique_ptr<MessageRoom> room_;
};

TEST_F(RoomInput, APickUpFliesToTheInventoryAndIsStoredNotVisible) {
    ASSERT_NE(Load(), nullptr);
    HOMItem* key = room_->FindItem("key");
    ClickOn("key");
    EXPECT_EQ(sounds_.Count("sound:pick.wav"), 1);
    ASSERT_EQ(hom::HOMTransitionList::Get().Count(), 1);
    EXPECT_TRUE(room_->IsBusy(1));
    const hom::HOMInventoryEntry* entry = hom::GetInventory()->Find("key");
    ASSERT_NE(entry, nullptr);
    // The entry is made at the click, and "arriving" tells a flying item from one that has landed.
    EXPECT_TRUE(entry->arriving);
    const hom::HOMItemStateEntry* state = hom::GetItemStateStore()->Find(key->GetStateKey());
    ASSERT_NE(state, nullptr);
    // The saved state says hidden at once, although the object is still fading on screen.
    EXPECT_FALSE(state->state.visible);
    // The item fades out over one second; the fly ends after 0.7 + 1.0 s.
    Run(0.5f);
    EXPECT_NEAR(key->GetActionAlpha(), 0.5f, 0.02f);
    // Now 1.1 s after the click: the one-second fade is over, but the flight runs until 1.7 s.
    Run(0.6f);
    EXPECT_FALSE(key->IsVisible());
    EXPECT_TRUE(entry->arriving);
    // Now 1.9 s after the click, past the end of the flight; the landing clears the flag and plays
    // the bag sound.
    Run(0.8f);
    EXPECT_FALSE(entry->arriving);
    EXPECT_EQ(sounds_.Count("sound:bag.wav"), 1);
    EXPECT_EQ(hom::HOMTransitionList::Get().Count(), 0);
    EXPECT_FALSE(room_->IsBusy(0));
    // Clicking where it was does nothing more.
    ClickOn("key");
    EXPECT_EQ(sounds_.Count("sound:pick.wav"), 1);
}

TEST_F(RoomInput, ARightClickPutsTheHeldItemBackAndLeavesTheObjectAlone) {
    ASSERT_NE(Load(), nullptr);
    HoldKey();
    // Setting the held item also marks its inventory entry, and putting it back has to clear that
    // mark.
    EXPECT_TRUE(hom::GetInventory()->Find("key")->on_cursor);
    ClickOn("door", true);
    EXPECT_EQ(hom::HOMHeldItem::Get().GetItem(), nullptr);
    EXPECT_FALSE(hom::GetInventory()->Find("key")->on_cursor);
    EXPECT_TRUE(room_->FindItem("door")->IsVisible());
    EXPECT_FALSE(room_->FindItem("door")->HasRunningActions());
    // A left click with the key would have tried a combination and brought up the door's
    // CombineFailed text; the right click does not get that far.
    EXPECT_TRUE(room_->messages.empty());
}

TEST_F(RoomInput, ACombinationWorksWhicheverWayItsRowIsWritten) {
    struct Case {
        const char* row;
        // Whether the key is used up. The Delete flags follow the row's own A and B, not who is
        // held or clicked: in the second row DeleteA removes the door, since the door is ItemA,
        // and the key survives.
        bool held_spent;
    };
    const Case cases[] = {
        {R"({ ItemA = "key", ItemB = "door", Result = "coin", DeleteB = true, DeleteA = true },)",
         true},
        {R"({ ItemA = "door", ItemB = "key", Result = "coin", DeleteA = true },)", false},
    };
    for (const Case& c : cases) {
        // The fixture's own SetUp has already run, so the first round repeats it. Each round gets
        // a fresh room and inventory and ends with its own TearDown.
        SetUp();
        // Without this the second round would also count the first round's "yes.wav" and find two.
        sounds_.calls.clear();
        Combinations(c.row);
        ASSERT_NE(Load(), nullptr);
        HoldKey();
        ClickOn("door");
        EXPECT_EQ(sounds_.Count("sound:yes.wav"), 1) << c.row;
        HOMItem* door = room_->FindItem("door");
        EXPECT_TRUE(door->HasRunningActions()) << c.row;  // hiding
        // Just over the one second an object takes to fade out.
        Run(1.1f);
        EXPECT_FALSE(door->IsVisible()) << c.row;
        const hom::HOMInventoryEntry* coin = hom::GetInventory()->Find("coin");
        ASSERT_NE(coin, nullptr) << c.row;
        EXPECT_EQ(coin->quantity, 1);
        // A combination's result is put straight into the inventory, with no flight to wait for.
        EXPECT_FALSE(coin->arriving);
        // A spent key leaves the pointer; one that is not deleted stays on it for more use.
        EXPECT_EQ(hom::HOMHeldItem::Get().GetItem() != nullptr, !c.held_spent) << c.row;
        const hom::HOMInventoryEntry* key = hom::GetInventory()->Find("key");
        // A spent item keeps its entry with a quantity of 0, so finding an entry does not yet mean
        // that the item is owned.
        EXPECT_EQ(key->quantity, c.held_spent ? 0 : 1) << c.row;
        EXPECT_EQ(key->on_cursor, !c.held_spent) << c.row;
        EXPECT_TRUE(room_->messages.empty());
        TearDown();
    }
    SetUp();  // for the fixture's own TearDown
}

TEST_F(RoomInput, ACombinationPlaysItsEffectOnTheClickedObject) {
    PutSolid("fx/dot.tga", 4, 4);
    PutText("fx/glint.p2d",
            "Part2D = { { Image = \"fx/dot.tga\", MaxC = 10, Lifespan = { 0.5, 0.5 },"
            " GenRate = 0.01 } }\n");
    PutText(
        "infos/effects.lua",
        R"(Effects = { { Name = "key_sparkle", Type = "part", File = "fx/glint.p2d", Duration = 1 } })");
    hom::GetEffectTable().Reload();
    // The row has neither a result nor a Delete flag, so the effect is the one new object to
    // expect in the room.
    Combinations(R"({ ItemA = "key", ItemB = "door", PlayEffect = "key_sparkle" },)");
    ASSERT_NE(Load(), nullptr);
    HoldKey();
    // Counted after the key was picked up, so that the increase of one can come from the door
    // click alone.
    const int before = room_->GetItems().Count();
    ClickOn("door");
    ASSERT_EQ(room_->GetItems().Count(), before + 1);
    HOMItem* door = room_->FindItem("door");
    HOMItem* effect = nullptr;
    for (HOMItem* item : room_->GetItems().Items())
        if (item->GetName() == "key_sparkle") effect = item;
    ASSERT_NE(effect, nullptr);
    // A lower LayerID lies further in front: the door is on 5, so the effect goes on 4.
    EXPECT_EQ(effect->GetLayerID(), door->GetLayerID() - 1);  // just over the door
    EXPECT_NEAR(effect->GetPosition().x, door->GetPosition().x, 1e-3f);
    // TearDown resets the combinations but not the effects, so this test empties its own table.
    PutText("infos/effects.lua", "Effects = {}");
    hom::GetEffectTable().Reload();
}

TEST_F(RoomInput, HoverDescribesObjectsOnlyWhileNothingIsHeld) {
    ASSERT_NE(Load(), nullptr);
    HOMItem* door = room_->FindItem("door");
    const math::Vec2 on_door = door->GetPosition() + door->GetSize() * 0.5f;
    // The pointer's position comes from this function instead of a real mouse, so Update() sees it
    // resting on the door.
    room_->SetPointerSource([on_door] { return on_door; });
    room_->Update(0.1f);
    EXPECT_EQ(room_->GetHoveredItem(), door);
    EXPECT_EQ(room_->hovers, (std::vector<std::string>{"A_DOOR"}));
    HoldKey();
    // HoldKey() runs twenty frames with the pointer on the door and nothing held yet, so
    // descriptions from that time have to be dropped before the check.
    room_->hovers.clear();
    room_->Update(0.1f);
    // The held key aims at the door: no description while it is carried.
    EXPECT_EQ(room_->GetHoveredItem(), door);
    EXPECT_TRUE(room_->hovers.empty());
    room_->SetPointerSource(nullptr);
}

TEST_F(RoomInput, HoverAsksForTheItemsCursorElseThePlainOne) {
    ASSERT_NE(Load(), nullptr);
    hom::HOMCursor& cursor = hom::HOMCursor::Get();
    cursor.SetEnabled(true);
    // Registers "hand", the name in the door's Cursor field, in slot 3; slot 0 is the plain
    // cursor.
    cursor.AddCursor("hand", "hand", 3);
    HOMItem* door = room_->FindItem("door");
    const math::Vec2 on_door = door->GetPosition() + door->GetSize() * 0.5f;
    // The case with the key comes last because the key stays on the pointer once it is held.
    struct Case {
        const char* what;
        math::Vec2 at;
        bool holding;
        int hand, plain;  // the request levels of slots 3 and 0
    } const cases[] = {
        {"the door", on_door, false, 1, 0},
        {"nothing", math::Vec2(0.01f, 0.9f), false, 0, 1},
        {"the door with the key held", on_door, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.holding) HoldKey();
        // HoldKey() runs frames that make requests of their own. Clearing here leaves those of the
        // single update below, while the "hand" cursor stays registered.
        cursor.Reset();
        const math::Vec2 at = c.at;
        room_->SetPointerSource([at] { return at; });
        room_->Update(0.1f);
        EXPECT_EQ(cursor.GetRequest(3), c.hand);
        EXPECT_EQ(cursor.GetRequest(0), c.plain);
    }
    room_->SetPointerSource(nullptr);
    // The cursor is shared, so it is switched off again for the tests that follow.
    cursor.SetEnabled(false);
}

TEST_F(RoomInput, WithKeywordsOnAPrerequisiteGatesItsCombination) {
    // A process-wide switch, turned off again at the end so that other tests run without keywords.
    hom::SetKeywordsEnabled(true);
    hom::HOMKeywordStore* store = hom::GetKeywordStore();
    ASSERT_NE(store, nullptr);
    store->SetProfileSource([] { return 0; });
    struct Case {
        const char* keyword;  // set before the try, or none
        bool combined;
        const char* message;
    } const cases[] = {
        {"", false, "NEEDS_OIL"},
        {"door_oiled", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        SetUp();
        Combinations(
            R"({ ItemA = "key", ItemB = "door", Result = "coin", Prerequisite = "door_oiled", RequisiteString = "NEEDS_OIL" },)");
        ASSERT_NE(Load(), nullptr);
        // The keyword is set after the room has loaded and still opens the combination, so it need
        // not be there at load time.
        if (*c.keyword) hom::SetKeyword(store, c.keyword, false, nullptr, false);
        HoldKey();
        ClickOn("door");
        const hom::HOMInventoryEntry* coin = hom::GetInventory()->Find("coin");
        // No entry and an entry with quantity 0 both count as not combined.
        EXPECT_EQ(coin != nullptr && coin->quantity == 1, c.combined);
        // A known pair whose prerequisite is missing shows its own RequisiteString, not the door's
        // DOOR_SAYS_NO, which is for pairs without a row.
        EXPECT_EQ(room_->messages,
                  *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        TearDown();
    }
    // Switched off before the last SetUp, which only gives the fixture's final TearDown something
    // to take down.
    hom::SetKeywordsEnabled(false);
    SetUp();
}

TEST_F(RoomInput, AFailingPairReturnsTheHeldItemWithItsMessage) {
    // The key does have a partner, the door, so the click on the chest fails for lack of a
    // matching row and not because the table is empty.
    Combinations(R"({ ItemA = "key", ItemB = "door", DeleteB = true },)");
    ASSERT_NE(Load(), nullptr);
    HoldKey();
    ClickOn("chest");
    EXPECT_EQ(sounds_.Count("sound:no.wav"), 1);
    // Neither the chest nor the key has a CombineFailed text here, so the default is used.
    EXPECT_EQ(room_->messages, std::vector<std::string>{"DEFAULT_COMBINE_FAILED"});
    EXPECT_EQ(hom::HOMHeldItem::Get().GetItem(), nullptr);
    const hom::HOMInventoryEntry* key = hom::GetInventory()->Find("key");
    EXPECT_FALSE(key->on_cursor);
    EXPECT_EQ(key->quantity, 1);
    // The target's own text comes first.
    room_->messages.clear();
    // Now the key has a text and the chest still has none. Together the clicks below show the
    // order: the target's text, then the held item's, then the default.
    PutTables(
        R"({ Name = "hall", File = "hall/hall.lua" },)",
        R"({ Name = "key", IsInventory = true, IsVisible = true, IsActive = true, CombineFailed = "KEY_SAYS_NO" },
   { Name = "door", IsVisible = true, IsActive = true, CombineFailed = "DOOR_SAYS_NO", Description = "A_DOOR", Cursor = "hand" },
   { Name = "chest", IsVisible = true, IsActive = true },)");
    ASSERT_NE(Load(), nullptr);
    // The key's entry is still in the inventory from the first half, so it can be held again
    // without a new pick-up.
    hom::HOMHeldItem::Get().Set(hom::GetItemTable().Find("key"));
    ClickOn("chest");
    // The chest click has already sent the key back. Were it still held, this click would match
    // the key and door row and hide the door.
    ClickOn("door");  // nothing held any more: the door has no OnUse
    hom::HOMHeldItem::Get().Set(hom::GetItemTable().Find("key"));
    // Removes the pair of key and door, so that the next click fails and asks for a text. Both
    // have one, and the door's wins.
    Combinations("");
    ClickOn("door");
    EXPECT_EQ(room_->messages, (std::vector<std::string>{"KEY_SAYS_NO", "DOOR_SAYS_NO"}));
}

TEST_F(RoomInput, AClickThroughObjectKeepsTheHeldItemAndIsUsed) {
    ASSERT_NE(Load(), nullptr);
    HoldKey();
    ClickOn("bell");
    // There is no row for key and bell, yet the key is not sent back: CombinationClickThru skips
    // the combination and uses the bell as if the hand were empty.
    EXPECT_NE(hom::HOMHeldItem::Get().GetItem(), nullptr);
    EXPECT_TRUE(hom::GetInventory()->Find("key")->on_cursor);
    EXPECT_FALSE(room_->FindItem("bell")->IsVisible());  // its OnUse ran
    EXPECT_TRUE(room_->messages.empty());
}

TEST_F(RoomInput, CountersAnOnPickupListAndFullEntriesStopPickUps) {
    ASSERT_NE(Load(), nullptr);
    // While counter 5 or 6 is raised a click picks nothing up. Each is lowered again before the
    // next step, so that one block cannot hide behind the other.
    hom::HOMCursor::Get().IncCounter(5);
    ClickOn("key");
    EXPECT_EQ(hom::HOMTransitionList::Get().Count(), 0);
    hom::HOMCursor::Get().DecCounter(5);
    hom::HOMCursor::Get().IncCounter(6);
    ClickOn("key");
    EXPECT_EQ(hom::HOMTransitionList::Get().Count(), 0);
    hom::HOMCursor::Get().DecCounter(6);
    // With OnPickup set only the list runs: no sound, no flight, nothing added.
    ClickOn("gem");
    EXPECT_EQ(hom::HOMTransitionList::Get().Count(), 0);
    // No frame has run since the click, so the list acted at once.
    EXPECT_FALSE(room_->FindItem("gem")->IsVisible());
    EXPECT_EQ(hom::GetInventory()->Find("gem"), nullptr);
    // A full entry refuses.
    hom::GetInventory()->Add("key", true);
    ClickOn("key");
    EXPECT_EQ(hom::HOMTransitionList::Get().Count(), 0);
    // Covers the whole test: none of the four clicks started an ordinary pick-up. The key's row
    // sets no MaxQuantity, and one copy was enough to fill it.
    EXPECT_EQ(sounds_.Count("sound:pick.wav"), 0);
}

TEST_F(RoomInput, AnIncompleteSetStaysInItsSlot) {
    ASSERT_NE(Load(), nullptr);
    hom::HOMInventory* inventory = hom::GetInventory();
    // One gem of the two its row allows.
    inventory->Add("gem", true);
    // No slots: nothing is hit, nothing happens.
    room_->OnInventoryClick(math::Vec2(0.5f, 0.95f), false);
    EXPECT_TRUE(room_->messages.empty());
    // The held item goes back whatever the point.
    hom::HOMHeldItem::Get().Set(hom::GetItemTable().Find("gem"));
    EXPECT_TRUE(inventory->Find("gem")->on_cursor);
    room_->OnInventoryClick(math::Vec2(0.0f, 0.0f), true);
    EXPECT_EQ(hom::HOMHeldItem::Get().GetItem(), nullptr);
    EXPECT_FALSE(inventory->Find("gem")->on_cursor);
}

TEST_F(RoomInput, HintsShowTheDefaultTextOrTheName) {
    PutText(
        "infos/hints.lua",
        R"(Hints = { { Name = "H1", DefaultDesc = "H1_TXT", Keyword1 = "k", Desc1 = "K_TXT" } })");
    hom::GetHintTable().Reload();
    room_->ShowHint("H1", 4.0f, 0);
    room_->ShowHint("H2", 4.0f, 0);
    // The room needs no Load() for this. H1 falls back to its default because keyword "k" is not
    // set; H2 has no row, so its name is shown.
    EXPECT_EQ(room_->messages, (std::vector<std::string>{"H1_TXT", "H2"}));
    room_->HintRandomItem();  // nothing hintable: nothing happens
    room_->ShowPopup("t", "b", "");
    EXPECT_TRUE(log_.Has("Unable to find popup UI basic_popup"));
}

// The held thing used on another carried thing: a pair spends both and adds its result; no
// pair, or the thing on itself, changes nothing.
TEST_F(RoomInput, TwoCarriedThingsMakeTheResultOfTheirPair) {
    ASSERT_NE(Load(), nullptr);
    hom::HOMInventory* inventory = hom::GetInventory();
    inventory->Add("coin", true);
    HoldKey();
    EXPECT_FALSE(room_->CombineCarried(inventory->Find("coin")));  // no pair yet
    // Here the key is both the held thing and the target.
    EXPECT_FALSE(room_->CombineCarried(inventory->Find("key")));
    EXPECT_EQ(inventory->Find("coin")->quantity, 1);
    // The held key is ItemB here, so the lookup also has to work in reverse. It is still on the
    // pointer: unlike a failed click on an object in the room, the two refusals above did not send
    // it back.
    Combinations(
        R"({ ItemA = "coin", ItemB = "key", Result = "gem", DeleteA = true, DeleteB = true },)");
    ASSERT_TRUE(room_->CombineCarried(inventory->Find("coin")));
    EXPECT_EQ(sounds_.Count("sound:yes.wav"), 1);
    EXPECT_EQ(hom::HOMHeldItem::Get().GetItem(), nullptr);
    // Both entries remain with a quantity of 0, as with a key spent on a door.
    EXPECT_EQ(inventory->Find("coin")->quantity, 0);
    EXPECT_EQ(inventory->Find("key")->quantity, 0);
    ASSERT_NE(inventory->Find("gem"), nullptr);
    EXPECT_EQ(inventory->Find("gem")->quantity, 1);
}

}  // namespace
