// What the room modes do to a room at entry, on rooms written for the test: every hint pick-up
// goes, at most three coin piles stay (chosen at random), names count only after their first
// character, and the play leaves nothing in the profile's item states.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/modes/rooms/oxr_room_mode_common.h"
#include "hom/items/hom_item.h"
#include "support/room_fixture.h"

namespace {

class RoomPickups : public roomtest::RoomTest {
protected:
    hom::HOMRoom* Room(int money, int hints) {
        std::string layers = "Layers = {\n";
        auto layer = [&](const std::string& name, int n) {
            layers += "{ Name = \"" + name +
                      "\", Image = \"test/thing.tga\", X = " + std::to_string(40 * n) +
                      ", Y = 100, Width = 30, Height = 30, LayerID = 10 },\n";
        };
        int n = 0;
        for (int i = 1; i <= money; ++i) layer("pickup_money_" + std::to_string(i), ++n);
        for (int i = 1; i <= hints; ++i) layer("pickup_hint_" + std::to_string(i), ++n);
        layer("item_apple", ++n);
        layer("money_box", ++n);  // "money" first: no pick-up
        layer("hintbook", ++n);   // "hint" first: no pick-up
        PutText("rooms/test/test.lua", layers + "}\n");
        PutSolid("rooms/test/thing.tga", 30, 30);
        PutTables(R"({ Name = "test", File = "rooms/test/test.lua" })",
                  R"({ Name = "item_apple", IsVisible = true, IsActive = true },
                     { Name = "pickup_money_1", IsVisible = true, IsActive = true })");
        return LoadRoom("test");
    }
    static int Alive(hom::HOMRoom& room, const char* part) {
        int n = 0;
        for (hom::HOMItem* item : room.GetItems().Items())
            n += !item->IsKilled() && oxr::NamedAfterFirst(item->GetName(), part);
        return n;
    }
};

TEST_F(RoomPickups, HintsGoAndThreeCoinPilesStay) {
    const struct {
        int money, hints, money_left;
    } cases[] = {{5, 2, 3}, {4, 0, 3}, {3, 1, 3}, {1, 3, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        for (unsigned seed : {1u, 7u, 99u}) {
            std::srand(seed);
            hom::HOMRoom* room = Room(c.money, c.hints);
            ASSERT_NE(room, nullptr);
            oxr::ForgetItemStates(*room);  // as the modes do first
            oxr::KeepPickups(*room, "hint", 0);
            oxr::KeepPickups(*room, "money", 3);
            EXPECT_EQ(Alive(*room, "money"), c.money_left) << c.money << " piles, seed " << seed;
            EXPECT_EQ(Alive(*room, "hint"), 0) << c.hints << " hints";
            EXPECT_FALSE(room->FindItem("item_apple")->IsKilled());
            EXPECT_FALSE(room->FindItem("money_box")->IsKilled());
            EXPECT_FALSE(room->FindItem("hintbook")->IsKilled());
        }
    }
}

TEST_F(RoomPickups, WhichPilesStayFollowsTheDraws) {
    // Different draws keep different piles: the choice is random, not the first three.
    std::string kept[2];
    for (int run = 0; run < 2; ++run) {
        std::srand(run == 0 ? 3u : 11u);
        hom::HOMRoom* room = Room(5, 0);
        ASSERT_NE(room, nullptr);
        oxr::ForgetItemStates(*room);
        oxr::KeepPickups(*room, "money", 3);
        for (int i = 1; i <= 5; ++i)
            kept[run] +=
                room->FindItem("pickup_money_" + std::to_string(i))->IsKilled() ? '-' : 'x';
    }
    EXPECT_NE(kept[0], kept[1]);
}

TEST_F(RoomPickups, ThePlayIsRememberedNowhere) {
    hom::HOMRoom* room = Room(5, 1);
    ASSERT_NE(room, nullptr);
    oxr::ForgetItemStates(*room);
    for (hom::HOMItem* item : room->GetItems().Items()) EXPECT_FALSE(item->SavesState());
    oxr::KeepPickups(*room, "money", 0);
    room->FindItem("item_apple")->SetKilled(true);
    // The room loaded again has everything back.
    hom::HOMRoom* again = Room(5, 1);
    ASSERT_NE(again, nullptr);
    for (hom::HOMItem* item : again->GetItems().Items())
        EXPECT_FALSE(item->IsKilled()) << item->GetName();
}

}  // namespace
