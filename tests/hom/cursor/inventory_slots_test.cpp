// The inventory on screen: slots filled from the first shown entry, counts "n/max", the small
// icons, paging arrows, arriving and held entries; the held item; the cursor counters and
// requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/cursor/hom_cursor.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/state/hom_inventory.h"
#include "support/room_fixture.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace {

using hom::HOMInventory;

// Builds a bar of four slots with real item rows and icons, and checks the inventory through what
// the slot widgets show rather than through its internal state.
class InventorySlots : public roomtest::RoomTest {
protected:
    // The item table and the sprites are set up before the widgets and the inventory, so icons can
    // be found by name as soon as a test adds an item.
    void SetUp() override {
        RoomTest::SetUp();
        std::string items, sprites;
        for (const char* n : {"a", "b", "c", "d", "e", "f", "trio", "oil"}) {
            // True only for the one-letter names, whose second character is the terminator. They
            // get plain rows; trio and oil get rows with their own quantities further down.
            if (!n[1]) items += std::string("{ Name = \"") + n + "\" },\n";
            for (const char* size : {"sm", "lg"}) {
                // The slots show the icon ending in _sm and the held item the one ending in _lg,
                // so every item needs both.
                const std::string icon = std::string("ICON_") + n + "_" + size;
                PutSolid("icons/" + icon + ".tga", 8, 8, 0xFF00FF00u);
                sprites += "{ Name = \"" + icon + "\", ImageFile = \"icons/" + icon +
                           ".tga\", SpriteC = 1 },\n";
            }
        }
        items += R"({ Name = "trio", MaxQuantity = 3 }, { Name = "oil", ReuseQuantity = 2 },)";
        PutTables("", items);
        PutText("icons.lua", "Sprites = {\n" + sprites + "}\n");
        ui::SpriteSet::GetInstance()->Load("icons.lua", true);

        panel_ = std::make_unique<ui::UIWidget>(nullptr, "bar");
        panel_->Init("bar", math::Vec2(0.0f, 0.9f), math::Vec2(1.0f, 0.1f));
        // The inventory finds these widgets by name, counted from 1. Slot i starts at x = 0.1 * i,
        // and its icon and count lie at the slot's own corner.
        for (int i = 1; i <= 4; ++i) {
            auto* slot = Child(panel_.get(), "inv_slot" + std::to_string(i), 0.1f * float(i));
            Child(slot, "inv_slot" + std::to_string(i) + "_icon", 0.0f);
            Child(slot, "inv_slot" + std::to_string(i) + "_quantity", 0.0f);
        }
        left_ = Child(panel_.get(), "inv_left_arrow", 0.0f);
        right_ = Child(panel_.get(), "inv_right_arrow", 0.9f);
        inv_ = std::make_unique<HOMInventory>();
        inv_->SetWidgets(panel_.get(), 4);
    }
    // The held item is cleared while the inventory still exists, and the inventory goes before the
    // panel whose widgets it was given. The held item and the cursor are shared objects, so they
    // are put back for the tests that follow.
    void TearDown() override {
        hom::HOMHeldItem::Get().Clear(false);
        inv_.reset();
        panel_.reset();
        hom::HOMCursor::Get().Reset();
        hom::HOMCursor::Get().SetEnabled(false);
        RoomTest::TearDown();
    }
    static ui::UIWidget* Child(ui::UIWidget* parent, const std::string& name, float x) {
        auto* w = new ui::UIWidget(parent, name);
        w->Init(name, math::Vec2(x, 0.0f), math::Vec2(0.08f, 0.08f));  // relative to the parent
        parent->AddChild(w);
        return w;
    }
    // "<icon>:<count text>" per slot.
    std::string Shown() const {
        // A slot without an image reads "-", and one without a count ends at the colon, so an
        // empty bar is "-: -: -: -:".
        std::string out;
        for (int i = 1; i <= 4; ++i) {
            ui::UIWidget* icon = ui::GetWidgetByNameF(panel_.get(), "inv_slot%i_icon", i);
            ui::UIWidget* count = ui::GetWidgetByNameF(panel_.get(), "inv_slot%i_quantity", i);
            ui::UISprite& s = icon->GetStateSprite(0);
            out += (s.HasImage() ? s.GetImageName() : std::string("-")) + ":" + count->GetText() +
                   (i < 4 ? " " : "");
        }
        return out;
    }

    std::unique_ptr<ui::UIWidget> panel_;
    ui::UIWidget* left_ = nullptr;
    ui::UIWidget* right_ = nullptr;
    std::unique_ptr<HOMInventory> inv_;
};

TEST_F(InventorySlots, CountsUpToMaxQuantityShowAsNOfMax) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(inv_->Add("trio", true));
    // Three units of one name share a single slot, and the count is text because MaxQuantity is
    // above 1.
    EXPECT_EQ(Shown(), "ICON_trio_sm:3/3 -: -: -:");
    EXPECT_FALSE(inv_->CanAdd("trio"));
    // A refused Add leaves the quantity at 3 and logs the reason.
    EXPECT_FALSE(inv_->Add("trio", true));
    EXPECT_TRUE(log_.Has("Unable to add new Item trio. Already full!"));
    EXPECT_EQ(inv_->Find("trio")->quantity, 3);
    // MaxQuantity 1: no count text.
    ASSERT_TRUE(inv_->Add("a", true));
    EXPECT_EQ(Shown(), "ICON_trio_sm:3/3 ICON_a_sm: -: -:");
    // A name with no row in the item table has no limit to reach, so the answer is yes.
    EXPECT_TRUE(inv_->CanAdd("zzz"));
}

TEST_F(InventorySlots, ArrivingEntriesTakeASlotButShowNothingUntilTheyArrive) {
    inv_->Add("a", false);
    EXPECT_EQ(Shown(), "-: -: -: -:");
    // The point lies in the first slot, which covers x 0.10 to 0.18 and y 0.90 to 0.98. The slot
    // is taken but cannot be hit until the entry arrives.
    EXPECT_EQ(inv_->HitTest(math::Vec2(0.12f, 0.92f)), nullptr);
    inv_->SetArrived("a", true);
    EXPECT_EQ(Shown(), "ICON_a_sm: -: -: -:");
    EXPECT_EQ(inv_->HitTest(math::Vec2(0.12f, 0.92f)), inv_->Find("a"));
    math::Vec2 centre;
    ASSERT_TRUE(inv_->GetSlotPosition(centre, inv_->Find("a"), true));
    // The slot's corner (0.1, 0.9) plus half its size of 0.08 gives (0.14, 0.94).
    EXPECT_NEAR(centre.x, 0.14f, 1e-5);
    EXPECT_NEAR(centre.y, 0.94f, 1e-5);
    EXPECT_FALSE(inv_->GetSlotPosition(centre, nullptr, true));
}

TEST_F(InventorySlots, UsedUpEntriesStayButTakeNoSlotAndReuseSpendsEverySecondUse) {
    inv_->Add("oil", true);
    inv_->Add("a", true);
    EXPECT_FALSE(inv_->Use("oil", false));  // the first use keeps the unit
    EXPECT_EQ(inv_->Find("oil")->quantity, 1);
    // Use returns true only when a unit is spent. With ReuseQuantity 2 that is the second use,
    // which brings the quantity from 1 to 0.
    EXPECT_TRUE(inv_->Use("oil", false));
    EXPECT_EQ(inv_->Find("oil")->quantity, 0);
    inv_->Refresh();
    EXPECT_EQ(Shown(), "ICON_a_sm: -: -: -:");
    EXPECT_TRUE(inv_->Use("a", true));
    // Both entries are at zero by now and still listed.
    EXPECT_EQ(inv_->GetEntries().size(), 2u);
    // Adding again raises the old entry from 0 to 1. It shows in the first slot because oil,
    // listed before it, has none left and is passed over.
    inv_->Add("a", true);
    EXPECT_EQ(inv_->Find("a")->quantity, 1);
    EXPECT_EQ(Shown(), "ICON_a_sm: -: -: -:");
}

TEST_F(InventorySlots, TheArrowsPageOneEntryAtATimeWithinTheEntries) {
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) inv_->Add(n, true);
    EXPECT_EQ(Shown(), "ICON_a_sm: ICON_b_sm: ICON_c_sm: ICON_d_sm:");
    // Six entries in four slots leave 6 - 4 = 2 as the last possible start, so the third and
    // fourth clicks change nothing.
    for (int i = 0; i < 4; ++i) right_->FireEvent(ui::EVENT_LMB_RELEASE);
    EXPECT_EQ(inv_->GetFirstShown(), 2);
    EXPECT_EQ(Shown(), "ICON_c_sm: ICON_d_sm: ICON_e_sm: ICON_f_sm:");
    // One click more than needed to get back from 2, to show that paging stops at 0.
    for (int i = 0; i < 3; ++i) left_->FireEvent(ui::EVENT_LMB_RELEASE);
    EXPECT_EQ(inv_->GetFirstShown(), 0);
    // Without slots nothing is shown and nothing is hit.
    inv_->SetWidgets(nullptr, 0);
    EXPECT_EQ(inv_->HitTest(math::Vec2(0.12f, 0.92f)), nullptr);
    // Giving up the widgets must also take the handlers off the arrows, since those widgets live
    // on and could still be clicked.
    EXPECT_FALSE(right_->HasEventHandler(ui::EVENT_LMB_RELEASE));
}

// Uses the same panel but hands it to the profile's inventory, because that is the one the held
// item changes.
class HeldItem : public InventorySlots {
protected:
    void SetUp() override {
        InventorySlots::SetUp();
        // The held item works on the current profile's inventory.
        profile_inv_ = hom::GetInventory();
        ASSERT_NE(profile_inv_, nullptr);
        // This inventory belongs to the profile and not to the fixture, so it is emptied before
        // use.
        profile_inv_->Clear();
        profile_inv_->SetWidgets(panel_.get(), 4);
        // Only one inventory may fill the slots, so the fixture's own one lets go of the panel.
        inv_->SetWidgets(nullptr, 0);
    }
    // The profile's inventory is emptied before the base class destroys the panel it was given.
    void TearDown() override {
        hom::HOMHeldItem::Get().Clear(false);
        profile_inv_->Clear(true);
        InventorySlots::TearDown();
    }
    HOMInventory* profile_inv_ = nullptr;
};

TEST_F(HeldItem, HoldingEmptiesTheSlotAndASecondItemSendsTheFirstBack) {
    profile_inv_->Add("a", true);
    profile_inv_->Add("b", true);
    hom::HOMHeldItem& held = hom::HOMHeldItem::Get();
    held.Set(hom::GetItemTable().Find("a"));
    // The held entry keeps its place, so b stays in the second slot and does not move up.
    EXPECT_EQ(Shown(), "-: ICON_b_sm: -: -:");
    EXPECT_EQ(held.GetSprite().GetImageName(), "ICON_a_lg");
    EXPECT_EQ(profile_inv_->HitTest(math::Vec2(0.12f, 0.92f)), nullptr);
    held.Set(hom::GetItemTable().Find("b"));
    // Taking b sends a back to its own slot first, and then b's slot goes blank.
    EXPECT_EQ(Shown(), "ICON_a_sm: -: -: -:");
    held.Clear(true);
    EXPECT_EQ(held.GetItem(), nullptr);
    EXPECT_EQ(Shown(), "ICON_a_sm: ICON_b_sm: -: -:");
}

TEST(Cursor, CountersStopAtZeroAndRequestsDoNothingUntilEnabled) {
    hom::HOMCursor& cursor = hom::HOMCursor::Get();
    cursor.Reset();
    // Two steps up and three down: the last one must leave 0 and not -1, or a later increase would
    // be lost.
    cursor.IncCounter(6);
    cursor.IncCounter(6);
    for (int i = 0; i < 3; ++i) cursor.DecCounter(6);
    EXPECT_EQ(cursor.GetCounter(6), 0);
    cursor.IncCounter(7);  // no such counter
    EXPECT_EQ(cursor.GetCounter(7), 0);

    EXPECT_EQ(cursor.Request(3, true, false), 0);
    // A request made while the cursor is disabled is dropped, not kept for later.
    EXPECT_EQ(cursor.GetActive(), hom::HOMCursor::kNoSlot);
    cursor.SetEnabled(true);
    // The result tells what was noted: 1 for a normal request, 2 for a strong one, and 0 when
    // nothing is left waiting.
    EXPECT_EQ(cursor.Request(2, false, false), 1);
    EXPECT_EQ(cursor.Request(5, true, false), 2);
    EXPECT_EQ(cursor.Request(7, false, false), 1);
    EXPECT_TRUE(cursor.IsDirty());
    // The strong request wins over a higher normal one; applying clears the requests.
    EXPECT_EQ(cursor.Request(1, false, true), 0);
    EXPECT_EQ(cursor.GetActive(), 5);
    EXPECT_FALSE(cursor.IsDirty());
    cursor.Request(0, false, false);
    cursor.Request(4, false, false);
    // Slot 4 is still waiting here and loses to slot 0.
    cursor.RequestByName("nothing", false, true);  // unknown: slot 0, strong through apply
    EXPECT_EQ(cursor.GetActive(), 0);
    // The cursor is shared, so it is left disabled and without requests for other tests.
    cursor.SetEnabled(false);
    cursor.Reset();
}

}  // namespace
