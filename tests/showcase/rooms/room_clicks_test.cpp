// Clicks and the inventory in the program: PlayRoom on the console opens the keeper's kitchen
// (OpenGL headless, the built demo data, clicks as window events, a recording tap in front of
// the audio manager). Picking up the pantry key plays its OnPickup sound, fades it out over a
// second while its icon pulses and flies to the inventory bar, stores it as not visible in the
// profile's chunk and shows ICON_pantry_key_sm in the first slot; a right click puts a held
// item back; the key held over the cupboard fails with the cupboard's text and goes back to
// its slot, over the sea chest it opens it: the head of the broken cellar key arrives and the
// chest stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/memory_file.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/items/hom_item_effects.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "hom/transitions/hom_transition.h"
#include "minigames/room_screen.h"
#include "shell/console.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "uikit/ui_widget.h"

namespace {

using hom::RoomState;

class RoomClicks : public roomtest::RoomProgram {
protected:
    hom::HOMRoom* Play(const std::string& room) {
        OpenRoom(room);
        Move(1000, 20);
        EXPECT_TRUE(RunFrames(3));
        auto* screen = dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName));
        return screen ? screen->GetRoom() : nullptr;
    }
    void RightClick(int x, int y) {
        ASSERT_TRUE(harness::PushPointer(sdl_, x, y, SDL_BUTTON_RIGHT));
    }
    static std::string SlotIcon(int slot) {
        ui::UIWidget* icon =
            ui::GetWidgetByNameF(GetUIMan()->GetPanel("RoomInventory"), "inv_slot%i_icon", slot);
        if (!icon) return "(no widget)";
        ui::UISprite& s = icon->GetStateSprite(0);
        return s.HasImage() ? s.GetImageName() : "";
    }
    static void SlotCentre(int slot, int& x, int& y) {
        CentreOf("inv_slot" + std::to_string(slot), x, y);
    }
    void ClickSlot(int slot) {
        int x = 0, y = 0;
        SlotCentre(slot, x, y);
        ClickAt(x, y, 0);
    }
    static std::string ProfileBytes() {
        util::MemoryFile file;
        file.Open();
        EXPECT_TRUE(hom::HOMProfiles::Get().Save(file));
        return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetPosition());
    }
    void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
};

TEST_F(RoomClicks, APickedUpKeyFadesFliesToItsSlotAndARightClickPutsItBack) {
    StartProgram();
    hom::HOMRoom* room = Play("keeper_kitchen");
    ASSERT_NE(room, nullptr);
    hom::HOMItem* key = room->FindItem("pantry_key");
    ASSERT_NE(key, nullptr);
    const vt_test::Picture before = Shot();
    EXPECT_EQ(SlotIcon(1), "");
    EXPECT_FALSE(env_.LogHas("Unable to load image"));

    ClickAt(185, 187, 0);  // the key's shaft on the shelf
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(tap_.Count("sound:sounds/sfx/pickup.wav"), 1);
    EXPECT_EQ(hom::HOMTransitionList::Get().Count(), 1);
    // Half a second on: the key half faded, its large icon pulsing over it.
    ASSERT_TRUE(RunFrames(29));
    EXPECT_NEAR(key->GetActionAlpha(), 0.5f, 0.05f);
    const vt_test::Picture half = Shot();
    Keep("room_pickup_half.png", half);
    EXPECT_TRUE(vt_test::MatchesReference(
        half, std::string(VT_FIXTURES_DIR) + "/e2e/room_pickup_half.png", 48, 4000));
    // Stored as not visible at once: the profile's chunk carries the key's entry.
    const hom::HOMItemStateEntry* state = hom::GetItemStateStore()->Find(key->GetStateKey());
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->state.visible);
    EXPECT_NE(ProfileBytes().find("keeper_kitchen_pantry_key"), std::string::npos);
    // Clicks are refused while it flies.
    ClickAt(680, 455, 2);
    EXPECT_EQ(hom::GetInventory()->Find("oil_can"), nullptr);

    // After the fade and the flight: gone from the room, its icon in the first slot.
    ASSERT_TRUE(RunFrames(90));
    EXPECT_FALSE(key->IsVisible());
    EXPECT_EQ(hom::HOMTransitionList::Get().Count(), 0);
    EXPECT_EQ(SlotIcon(1), "ICON_pantry_key_sm");
    EXPECT_EQ(tap_.Count("sound:sounds/sfx/key_tap.wav"), 1);  // its OnInventory
    const vt_test::Picture after = Shot();
    EXPECT_NE(after.At(170, 187), before.At(170, 187));  // the key's ring is gone

    // Two more things picked up: the inventory shows their icons, the matches' count 1/3.
    ClickAt(680, 455, 110);
    ClickAt(805, 470, 110);
    EXPECT_EQ(SlotIcon(2), "ICON_oil_can_sm");
    EXPECT_EQ(SlotIcon(3), "ICON_matches_sm");
    EXPECT_EQ(GetUIMan()->GetWidget("inv_slot3_quantity")->GetText(), "1/3");
    const vt_test::Picture bar = Shot();
    Keep("room_inventory.png", bar);
    EXPECT_TRUE(vt_test::MatchesReference(
        bar, std::string(VT_FIXTURES_DIR) + "/e2e/room_inventory.png", 48, 4000));

    // The key onto the pointer, then back with a right click in the room.
    ClickSlot(1);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(hom::HOMHeldItem::Get().GetItem(), hom::GetItemTable().Find("pantry_key"));
    EXPECT_EQ(SlotIcon(1), "");
    RightClick(540, 440);  // over the kettle: it is not used
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(hom::HOMHeldItem::Get().GetItem(), nullptr);
    EXPECT_EQ(SlotIcon(1), "ICON_pantry_key_sm");
    EXPECT_EQ(tap_.Count("sound:sounds/sfx/click_b.wav"), 0);
}

TEST_F(RoomClicks, TheKeyFailsOnTheCupboardAndOpensTheSeaChest) {
    StartProgram();
    hom::HOMRoom* room = Play("keeper_kitchen");
    ASSERT_NE(room, nullptr);
    ClickAt(185, 187, 120);
    ASSERT_EQ(SlotIcon(1), "ICON_pantry_key_sm");

    // Held over the cupboard: its combine-failed text, the key back in its slot.
    ClickSlot(1);
    ASSERT_TRUE(RunFrames(2));
    ClickAt(200, 400, 2);
    EXPECT_TRUE(env_.LogHas("Room message: COMBINE_CUPBOARD"));
    EXPECT_EQ(tap_.Count("sound:sounds/sfx/click_b.wav"), 1);  // OnWrong
    EXPECT_EQ(hom::HOMHeldItem::Get().GetItem(), nullptr);
    EXPECT_EQ(SlotIcon(1), "ICON_pantry_key_sm");
    EXPECT_TRUE(room->FindItem("cupboard")->IsVisible());

    // Held over the chest: the head of the cellar key comes out, the key is spent.
    ClickSlot(1);
    ASSERT_TRUE(RunFrames(2));
    ClickAt(920, 640, 2);
    EXPECT_EQ(tap_.Count("sound:sounds/sfx/whoosh.wav"), 1);  // OnCorrect
    EXPECT_EQ(hom::HOMHeldItem::Get().GetItem(), nullptr);
    EXPECT_EQ(hom::GetInventory()->Find("pantry_key")->quantity, 0);
    ASSERT_NE(hom::GetInventory()->Find("key_head"), nullptr);
    EXPECT_EQ(SlotIcon(1), "ICON_key_head_sm");  // the spent key takes no slot
    // The chest stays where it stands, with its close look.
    hom::HOMItem* chest = room->FindItem("sea_chest");
    ASSERT_TRUE(RunFrames(65));
    EXPECT_TRUE(chest->IsVisible());
    EXPECT_TRUE(chest->IsActive());
}

// A hint on a thing whose record names no hint effect (the kettle) still sparkles: the room's
// default effect is laid over it.
TEST_F(RoomClicks, AHintOnAThingWithoutItsOwnEffectSparklesWithTheDefault) {
    StartProgram();
    hom::HOMRoom* room = Play("keeper_kitchen");
    ASSERT_NE(room, nullptr);
    hom::HOMItem* kettle = room->FindItem("kettle");
    ASSERT_NE(kettle, nullptr);
    ASSERT_TRUE(kettle->GetRecord()->HintFX.empty());
    const auto effects = [&] {
        int n = 0;
        for (hom::HOMItem* item : room->GetItems().Items())
            n += dynamic_cast<hom::HOMItemEffect*>(item) != nullptr;
        return n;
    };
    const int before = effects();
    room->HintItem(kettle);
    EXPECT_EQ(effects(), before + 1);
}

// Every pixel a player sees of the pantry key picks it: one click anywhere on the drawn key
// takes it (a pixel drawn but missed would make the player click twice). The key's pixels are
// those that change when it is hidden.
TEST_F(RoomClicks, EveryDrawnPixelOfThePantryKeyPicksIt) {
    StartProgram();
    hom::HOMRoom* room = Play("keeper_kitchen");
    ASSERT_NE(room, nullptr);
    hom::HOMItem* key = room->FindItem("pantry_key");
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture with = Shot();
    key->SetVisible(false);
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture without = Shot();
    key->SetVisible(true);
    ASSERT_TRUE(RunFrames(2));
    const int x0 = int(key->GetPosition().x * 1024.0f), y0 = int(key->GetPosition().y * 768.0f);
    const int w = int(key->GetSize().x * 1024.0f), h = int(key->GetSize().y * 768.0f);
    int drawn = 0, missed = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t a = with.At(x, y), b = without.At(x, y);
            int most = 0;
            for (int shift : {0, 8, 16})
                most =
                    std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            if (most < 64) continue;  // the key barely shows here (its soft edge, its sparkle)
            ++drawn;
            const math::Vec2 at((float(x) + 0.5f) / 1024.0f, (float(y) + 0.5f) / 768.0f);
            if (room->GetItems().PickItem(at, hom::PICK_ITEM, -1) != key) ++missed;
        }
    EXPECT_GT(drawn, 200);
    EXPECT_EQ(missed, 0) << "of " << drawn << " drawn pixels";
}

}  // namespace
