// Item transitions on a fixed step: the inventory fly's pause and flight, the found pulse,
// the waypoint move through the layers, kinds by name, and finishing by room.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/layout/hom_layout.h"
#include "hom/state/hom_inventory.h"
#include "hom/transitions/hom_transition.h"
#include "support/room_fixture.h"
#include "uikit/sprite_set.h"

namespace {

using hom::HOMItem;
using hom::HOMRoom;
using hom::HOMTransitionList;

class Transitions : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        PutSolid("hall/box.tga", 20, 20);
        PutSolid("icons/ICON_key_lg.tga", 10, 10);
        PutText(
            "icons.lua",
            R"(Sprites = { { Name = "ICON_key_lg", ImageFile = "icons/ICON_key_lg.tga", SpriteC = 1 } })");
        ui::SpriteSet::GetInstance()->Load("icons.lua", true);
        PutText("hall/hall.lua", R"(
Layers = {
   { Name = "key", Image = "box.tga", X = 100, Y = 100, Width = 20, Height = 20, LayerID = 10 },
   { Name = "a", Image = "box.tga", X = 0, Y = 0, Width = 20, Height = 20, LayerID = 8 },
   { Name = "b", Image = "box.tga", X = 0, Y = 0, Width = 20, Height = 20, LayerID = 6 },
})");
        PutTables(R"({ Name = "hall", File = "hall/hall.lua" },)",
                  R"({ Name = "key", IsInventory = true, IsVisible = true, IsActive = true },)");
        // The inventory belongs to the shared current profile and outlives a test, so it is
        // emptied before the room is loaded.
        hom::GetInventory()->Clear();
        room_ = LoadRoom("hall");
        ASSERT_NE(room_, nullptr);
        key_ = room_->FindItem("key");
    }
    void TearDown() override {
        // Transitions refer to the room and its items, so they are dropped before the base class
        // tears down.
        HOMTransitionList::Get().Clear();
        hom::GetInventory()->Clear(true);
        RoomTest::TearDown();
    }
    HOMRoom* room_ = nullptr;
    HOMItem* key_ = nullptr;
};

TEST_F(Transitions, TheInventoryFlyPausesThenFliesForASecondAndShowsTheEntry) {
    auto* fly = dynamic_cast<hom::HOMItemTransitionInventory*>(
        HOMTransitionList::Get().Start("GO_INV", key_, room_, nullptr));
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->GetInventoryName(), "key");
    // The centre of the key: its corner at 100 plus half of its 20 pixels, as a fraction of the
    // 1024 x 768 screen.
    const math::Vec2 start(110.0f / 1024.0f, 110.0f / 768.0f);
    EXPECT_NEAR(fly->GetStart().x, start.x, 1e-5);
    EXPECT_NEAR(fly->GetTarget().x, 0.5f, 1e-5);  // no slots: the bottom centre
    EXPECT_NEAR(fly->GetTarget().y, 0.96f, 1e-5);
    EXPECT_TRUE(HOMTransitionList::Get().BlocksInput());
    struct Step {
        float t;  // seconds after the start
        float x;  // expected centre x
        bool arrived;
    };
    // Steps of 1/8 s (exact in binary): the pause ends in the sixth step, which already ticks
    // the flight by the whole step.
    const float d = 0.5f - start.x;
    // From the sixth step on the progress is t - 0.625: 0.125 at 0.75 s, 0.375 at 1 s and 0.875 at
    // 1.5 s. At 1.625 s the icon stands on its target while the entry is still arriving; the next
    // step shows it. The x of the last row is not checked.
    const Step steps[] = {{0.5f, start.x, false},
                          {0.75f, start.x + d * 0.125f, false},
                          {1.0f, start.x + d * 0.375f, false},
                          {1.5f, start.x + d * 0.875f, false},
                          {1.625f, 0.5f, false},
                          {1.75f, 0.0f, true}};
    float t = 0.0f;
    for (const Step& s : steps) {
        while (t < s.t - 1e-4f) {
            room_->Update(0.125f);
            t += 0.125f;
        }
        const hom::HOMInventoryEntry* entry = hom::GetInventory()->Find("key");
        // The entry is in the inventory from the start of the transition, marked as arriving; the
        // flight only delays when it is shown.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(!entry->arriving, s.arrived) << s.t;
        if (s.arrived) {
            EXPECT_EQ(HOMTransitionList::Get().Count(), 0) << "removed once finished";
            // The list has dropped the transition by now, so `fly` must not be used in this row.
            continue;
        }
        ASSERT_EQ(HOMTransitionList::Get().Count(), 1) << s.t;
        EXPECT_NEAR(fly->GetCurrentPosition(nullptr).x, s.x, 2e-3) << s.t;
    }
    EXPECT_FALSE(key_->IsVisible());
}

TEST_F(Transitions, TheFoundPulseDoesNotBlockAndUnknownKindsFly) {
    HOMTransitionList& list = HOMTransitionList::Get();
    hom::HOMItemTransition* pulse = list.Start("found_item", key_, room_, nullptr);
    ASSERT_NE(dynamic_cast<hom::HOMItemTransitionFound*>(pulse), nullptr);
    EXPECT_TRUE(list.IsBusy());
    EXPECT_FALSE(list.BlocksInput());
    // A running pulse makes the room busy even though input stays open; the two questions have
    // separate answers.
    EXPECT_TRUE(room_->IsBusy(0));
    for (int i = 0; i < 6; ++i) room_->Update(0.1f);
    EXPECT_EQ(list.Count(), 1);
    // The pulse still runs after 0.6 s and is gone after 0.71 s. The extra hundredth keeps
    // rounding in the summed steps from deciding the result.
    room_->Update(0.11f);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_NE(dynamic_cast<hom::HOMItemTransitionInventory*>(
                  list.Start("fly_to_bag", key_, room_, nullptr)),
              nullptr);
}

TEST_F(Transitions, AWaypointMoveStepsThroughTheLayersAndResorts) {
    hom::HOMWaypoint waypoint;
    waypoint.Pos = math::Vec2(0.5f, 0.5f);
    waypoint.Layer = 4;
    waypoint.Rot = 90.0f;
    HOMTransitionList::Get().Start("go_waypoint", key_, room_, &waypoint);
    std::string layers;
    for (int i = 0; i < 8; ++i) {
        room_->Update(0.1f);
        // The truncation applies to the change, not to the sum. The first step gives -6/7, which
        // becomes 0 and leaves layer 10, where truncating 9.14 would give 9. The second gives
        // -1.71, so -1 and layer 9.
        layers += std::to_string(key_->GetLayerID()) + " ";
    }
    // p = 1/7, 2/7, ...: 10 + (4 - 10) p truncated toward zero; then the end.
    EXPECT_EQ(layers, "10 9 8 7 6 5 4 4 ");
    // Sorted: the key (4) is now in front of a (8) and b (6).
    EXPECT_EQ(room_->GetItems().Items().back(), key_);
    // The waypoint names the place of the item's centre, while GetPosition returns its corner,
    // half of the 20 pixels further left.
    EXPECT_NEAR(key_->GetPosition().x, 0.5f - 10.0f / 1024.0f, 1e-5);
    EXPECT_EQ(HOMTransitionList::Get().Count(), 0);
    // Without a waypoint: the warning, finished at once.
    HOMTransitionList::Get().Start("go_waypoint", key_, room_, nullptr);
    EXPECT_TRUE(log_.Has("HOMItemTransitionWaypoint needs a valid waypoint!!!"));
    // An update of no time is enough to remove it, because a finished transition is dropped by the
    // next update whatever its step.
    room_->Update(0.0f);
    EXPECT_EQ(HOMTransitionList::Get().Count(), 0);
}

TEST_F(Transitions, LeavingARoomFinishesOnlyItsOwnTransitions) {
    // A second room made from the same file, with items of its own, so only the room can tell the
    // two transitions apart.
    HOMRoom* other = LoadRoom("hall");
    ASSERT_NE(other, nullptr);
    HOMTransitionList::Get().Start("default", key_, room_, nullptr);
    HOMTransitionList::Get().Start("default", other->FindItem("a"), other, nullptr);
    room_->Leave();
    ASSERT_EQ(HOMTransitionList::Get().Count(), 1);
    EXPECT_EQ(HOMTransitionList::Get().GetList()[0]->GetRoom(), other);
    // Leaving does not just drop the transition. It is carried to its end, so the item is not left
    // arriving after its flight is cut short.
    EXPECT_FALSE(hom::GetInventory()->Find("key")->arriving);  // finished: shown
    other->Unload();                                           // dropped with its room
    EXPECT_EQ(HOMTransitionList::Get().Count(), 0);
}

}  // namespace
