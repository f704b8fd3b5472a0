// Room items placed on a layout's waypoints: one item per waypoint and one waypoint per item,
// layered items sized by their image and standing on bottom-centre waypoints, placed items
// kept out of the profile, removal with and without the item, clearing, and the release of
// the layout's room (placements forgotten, an owned room handed back).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/items/hom_item.h"
#include "hom/layout/hom_layout.h"
#include "hom/state/hom_item_state.h"
#include "hom/state/hom_profiles.h"
#include "render/graphics.h"
#include "support/log_capture.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMItem;
using hom::HOMLayout;
using hom::HOMRoom;
using hom::HOMWaypoint;

class LayoutPlacement : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        PutSolid("den/tile.tga", 40, 20);
        PutText("den/den.lua",
                "Layers = {\n"
                "   { Name = \"rug\", Image = \"tile.tga\", X = 0, Y = 0, "
                "Width = 40, Height = 20, LayerID = 50 },\n}\n");
        PutTables(R"({ Name = "den", File = "den/den.lua" },)", "");
        room_ = LoadRoom("den");
        ASSERT_NE(room_, nullptr);
        layout_ = std::make_unique<HOMLayout>(room_, false);
        low_ = layout_->AddWaypoint(Px(100, 100), 0, 15.0f, 7);
        high_ = layout_->AddWaypoint(Px(300, 200), 0, 0.0f, 3);
        high_->Alignment = hom::ALIGN_BOTTOM_CENTER;
    }
    void TearDown() override {
        layout_.reset();
        RoomTest::TearDown();
    }
    HOMRoom* room_ = nullptr;
    std::unique_ptr<HOMLayout> layout_;
    HOMWaypoint* low_ = nullptr;
    HOMWaypoint* high_ = nullptr;
};

TEST_F(LayoutPlacement, LayeredItemsStandOnTheirWaypointsAndStayOutOfTheProfile) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    const int stored = hom::GetItemStateStore()->Count();
    HOMItem* a = layout_->AddLayeredItem("tile_a", "den/tile.tga", low_);
    HOMItem* b = layout_->AddLayeredItem("tile_b", "den/tile.tga", high_);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(room_->FindItem("tile_a"), a);
    EXPECT_EQ(layout_->GetItemOnWaypoint(low_), a);
    EXPECT_EQ(layout_->GetItemOnWaypoint(high_), b);
    // Centred on the first; standing with its bottom edge on the second.
    EXPECT_NEAR(a->GetPosition().x * ScreenWidth, 80.0f, 0.01f);
    EXPECT_NEAR(a->GetPosition().y * ScreenHeight, 90.0f, 0.01f);
    EXPECT_NEAR(a->GetRotation(), 15.0f, 1e-4f);
    EXPECT_EQ(a->GetLayerID(), 7);
    EXPECT_NEAR((b->GetPosition().y + b->GetSize().y) * ScreenHeight, 200.0f, 0.01f);
    EXPECT_FALSE(a->SavesState());
    EXPECT_EQ(hom::GetItemStateStore()->Count(), stored);

    // Taken places and placed items refuse a second placement; the room stays as it was.
    const int items = room_->GetItems().Count();
    struct Case {
        const char* what;
        const char* layer;
        const char* image;
        HOMWaypoint* waypoint;
        const char* logged;
    } const cases[] = {
        {"occupied", "tile_c", "den/tile.tga", low_,
         "Could not add layered item tile_c because it already exists, or waypoint is already "
         "occupied!!!"},
        {"no image", "tile_d", "den/nosuch.tga", layout_->AddWaypoint(Px(9, 9), 0, 0.0f, 0),
         "Could not add layered item because failed to load sprite den/nosuch.tga !!!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout_->AddLayeredItem(c.layer, c.image, c.waypoint), nullptr) << c.what;
        EXPECT_TRUE(log.Has(c.logged)) << c.what;
        EXPECT_EQ(room_->FindItem(c.layer), nullptr) << c.what;
    }
    EXPECT_FALSE(layout_->PlaceItem(a, cases[1].waypoint, true));  // a sits on low_ already
    EXPECT_EQ(room_->GetItems().Count(), items);
    EXPECT_EQ(layout_->GetPlacementCount(), 2);
}

TEST_F(LayoutPlacement, RemovalClearingAndArrangingKeepRoomAndLayoutInStep) {
    HOMItem* a = layout_->AddLayeredItem("tile_a", "den/tile.tga", low_);
    HOMItem* b = layout_->AddLayeredItem("tile_b", "den/tile.tga", high_);
    ASSERT_TRUE(a && b);
    // Off its waypoint without deletion: out of the room's list, alive, placeable again.
    layout_->RemoveWaypointItem(low_, false);
    EXPECT_EQ(room_->FindItem("tile_a"), nullptr);
    EXPECT_EQ(layout_->GetItemOnWaypoint(low_), nullptr);
    ASSERT_TRUE(layout_->PlaceItem(a, low_, false));
    EXPECT_EQ(room_->FindItem("tile_a"), a);
    // Moved away, then arranged: back on the waypoint, the room sorted by layer (7 before 3).
    a->SetPosition(math::Vec2(0.9f, 0.9f));
    layout_->ArrangeItems();
    EXPECT_NEAR(a->GetPosition().x * ScreenWidth, 80.0f, 0.01f);
    int ia = -1, ib = -1;
    ASSERT_TRUE(room_->GetItems().IndexOf(a, ia) && room_->GetItems().IndexOf(b, ib));
    EXPECT_LT(ia, ib);
    // A waypoint taken out without its item keeps both alive; with it, the item goes.
    std::unique_ptr<HOMWaypoint> kept;
    ASSERT_TRUE(layout_->RemoveWaypointAt(high_->Pos, -1, false, &kept));
    EXPECT_EQ(kept.get(), high_);
    EXPECT_EQ(room_->FindItem("tile_b"), b);
    EXPECT_TRUE(layout_->RemoveWaypointAt(low_->Pos, -1, true));
    EXPECT_EQ(room_->FindItem("tile_a"), nullptr);
    // ClearItems deletes what is still placed; the waypoints stay.
    HOMWaypoint* third = layout_->AddWaypoint(Px(500, 500), 1, 0.0f, 1);
    ASSERT_NE(layout_->AddLayeredItem("tile_e", "den/tile.tga", third), nullptr);
    const int waypoints = layout_->GetWaypointCount();
    layout_->ClearItems();
    EXPECT_EQ(room_->FindItem("tile_e"), nullptr);
    EXPECT_EQ(layout_->GetPlacementCount(), 0);
    EXPECT_EQ(layout_->GetWaypointCount(), waypoints);
    EXPECT_NE(room_->FindItem("rug"), nullptr);
}

TEST_F(LayoutPlacement, TheReleaseOfItsRoomForgetsPlacementsAndAnOwnedRoomIsHandedBack) {
    hom::HOMRoomManager& manager = hom::HOMRoomManager::Get();
    HOMRoom* room = manager.AcquireRoom();
    ASSERT_TRUE(room->Load("den"));
    auto layout = std::make_unique<HOMLayout>(room, true);
    HOMWaypoint* w = layout->AddWaypoint(Px(100, 100), 0, 0.0f, 1);
    ASSERT_NE(layout->AddLayeredItem("tile_a", "den/tile.tga", w), nullptr);
    // Another room's release changes nothing.
    HOMRoom* other = manager.AcquireRoom();
    manager.ReleaseRoom(other);
    EXPECT_EQ(layout->GetPlacementCount(), 1);
    // The owned room goes back with the layout.
    layout.reset();
    EXPECT_FALSE(manager.IsActive(room));
    // A layout whose room was released first forgets its placements (the items went along).
    room = manager.AcquireRoom();
    ASSERT_TRUE(room->Load("den"));
    layout = std::make_unique<HOMLayout>(room, false);
    w = layout->AddWaypoint(Px(100, 100), 0, 0.0f, 1);
    ASSERT_NE(layout->AddLayeredItem("tile_a", "den/tile.tga", w), nullptr);
    manager.ReleaseRoom(room);
    EXPECT_EQ(layout->GetPlacementCount(), 0);
    EXPECT_EQ(layout->GetRoom(), nullptr);
    layout->ClearItems();  // nothing left to delete twice
    layout.reset();
}

}  // namespace
