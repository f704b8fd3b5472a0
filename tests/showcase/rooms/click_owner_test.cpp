// A click belongs to the UI that took its press: a button of a popup or panel over the kitchen
// never reaches the room object beneath it, also when the button closes its popup before the
// room hears the release. Each case puts the pantry key (a thing a click takes) under the
// button's centre, opens the popup and clicks the button. A message the room shows for a click
// keeps its line for its time while the pointer rests on an object with a hover name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gameflow/ui_popup.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_inventory.h"
#include "minigames/room_screen.h"
#include "shell/console.h"
#include "showcase/rooms/room_program.h"
#include "support/game_fixture.h"

namespace {

using hom::RoomState;

struct OwnerCase {
    const char* name;
    const char* popup;   // shown over the room first (empty: none)
    const char* button;  // clicked
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class ClickOwner : public roomtest::RoomProgram, public ::testing::WithParamInterface<OwnerCase> {
protected:
    static hom::HOMRoom* Room() {
        auto* screen = dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName));
        return screen ? screen->GetRoom() : nullptr;
    }
    static int Quantity(const std::string& name) {
        const hom::HOMInventoryEntry* entry = hom::GetInventory()->Find(name);
        return entry ? entry->quantity : 0;
    }
    // Moves the room object so that one of its picking pixels lies at (x, y).
    static bool PutUnder(hom::HOMItem* item, int x, int y) {
        int px = 0, py = 0;
        if (!harness::PointOnItem(Room(), item, px, py)) return false;
        item->SetPosition(item->GetPosition() +
                          math::Vec2(float(x - px) / 1024.0f, float(y - py) / 768.0f));
        const math::Vec2 at((float(x) + 0.5f) / 1024.0f, (float(y) + 0.5f) / 768.0f);
        return Room()->GetItems().PickItem(at, hom::PICK_ITEM, -1) == item;
    }
};

TEST_P(ClickOwner, TheButtonsClickNeverReachesTheObjectBeneath) {
    const OwnerCase& c = GetParam();
    StartProgram();
    OpenRoom("keeper_kitchen");
    Move(1000, 20);
    ASSERT_TRUE(RunFrames(5));
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    if (std::string(c.popup) == "GainPrompt") {
        GetConsole().Command("GainItem('oil_can')");
    } else if (*c.popup) {
        ASSERT_NE(popups->ShowPopup(c.popup, false), nullptr) << c.popup;
    }
    ASSERT_TRUE(RunUntil([&] { return popups->GetAnimatingCount() == 0; }));
    ASSERT_TRUE(RunFrames(40));
    int x = 0, y = 0;
    CentreOf(c.button, x, y);
    hom::HOMItem* key = Room()->FindItem("pantry_key");
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(PutUnder(key, x, y)) << "the key lies not under " << c.button;
    const size_t mark = env_.LogLines().size();
    Move(x, y);
    ASSERT_TRUE(RunFrames(2));
    ClickAt(x, y, 30);
    EXPECT_EQ(Quantity("pantry_key"), 0) << c.button << " took the key beneath it";
    for (size_t i = mark; i < env_.LogLines().size(); ++i)
        EXPECT_EQ(env_.LogLines()[i].find("pantry_key"), std::string::npos) << env_.LogLines()[i];
}

INSTANTIATE_TEST_SUITE_P(PopupsAndPanels, ClickOwner,
                         ::testing::Values(OwnerCase{"PauseResume", "Pause", "PauseResume"},
                                           OwnerCase{"PauseSettings", "Pause", "PauseSettings"},
                                           OwnerCase{"PauseMenu", "Pause", "PauseMenu"},
                                           OwnerCase{"SettingsDone", "Settings", "Resume"},
                                           OwnerCase{"SettingsHints", "Settings", "HintsOn"},
                                           OwnerCase{"SettingsMusic", "Settings", "Music_volume1"},
                                           OwnerCase{"SettingsLanguage", "Settings", "Language"},
                                           OwnerCase{"SettingsCredits", "Settings", "Credits"},
                                           OwnerCase{"LanguageBack", "Language", "LanguageBack"},
                                           OwnerCase{"LanguageEnglish", "Language", "LangEnglish"},
                                           OwnerCase{"GainPromptOK", "GainPrompt", "PromptOK"},
                                           OwnerCase{"GameMenuButton", "", "MenuButton"}),
                         [](const ::testing::TestParamInfo<OwnerCase>& info) {
                             return std::string(info.param.name);
                         });

class RoomMessage : public roomtest::RoomProgram {};

TEST_F(RoomMessage, AClickedObjectsMessageStaysForItsTimeAndTheHoverNameWaits) {
    StartProgram();
    OpenRoom("keeper_kitchen");
    Move(1000, 20);
    ASSERT_TRUE(RunFrames(5));
    auto* room = dynamic_cast<hom::ScreenRoom*>(
        dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName))->GetRoom());
    ASSERT_NE(room, nullptr);
    int x = 0, y = 0;
    ASSERT_TRUE(harness::PointOnItem(room, room->FindItem("cellar_hatch"), x, y));
    Move(x, y);
    ASSERT_TRUE(RunFrames(2));
    ClickAt(x, y, 2);
    ASSERT_EQ(room->GetMessage(), "MSG_HATCH_LOCKED");
    // The pointer rests on the kettle: its name waits until the message's four seconds are over.
    ASSERT_TRUE(harness::PointOnItem(room, room->FindItem("kettle"), x, y));
    Move(x, y);
    ASSERT_TRUE(RunFrames(120));
    EXPECT_EQ(room->GetMessage(), "MSG_HATCH_LOCKED");
    ASSERT_TRUE(RunFrames(150));
    EXPECT_EQ(room->GetMessage(), "ITEM_KETTLE");
}

}  // namespace
