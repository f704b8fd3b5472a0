// The chapter's walk: the real program on the demo data, PLAY on the main menu, then clicks as
// window events on the fixed frame step. Helpers find a pixel of a room object that picks it
// (transparent holes are skipped), take things, use held things, open puzzles and step popups.
#pragma once

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gameflow/ui_popup.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/room_screen.h"
#include "showcase/rooms/room_program.h"
#include "support/game_fixture.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"

namespace chaptertest {

// Plays the open minigame `record` to its win through the program's frames; false when it could
// not.
using Solver = std::function<bool(harness::ProgramFrames&, const std::string&)>;

class ChapterWalk : public roomtest::RoomProgram {
protected:
    static hom::RoomState* Screen() {
        return dynamic_cast<hom::RoomState*>(Flow()->GetState(hom::RoomState::kName));
    }
    static hom::HOMRoom* Room() { return Screen() ? Screen()->GetRoom() : nullptr; }
    static std::string RoomName() { return Room() ? Screen()->GetRoomName() : std::string(); }
    static hom::HOMPopupManager& Popups() { return hom::HOMPopupManager::Get(); }
    static hom::HOMMinigamePopup* Minigame() {
        return dynamic_cast<hom::HOMMinigamePopup*>(Popups().GetActiveState());
    }
    // Frames until the room screen shows `room` and no fade runs.
    bool ArriveIn(const std::string& room) {
        return RunUntil(
            [&] {
                return Flow()->GetCurrentStateName() == hom::RoomState::kName &&
                       RoomName() == room && !Flow()->GetTransitions().IsRunning() &&
                       Room()->GetNextRoom().empty();
            },
            400);
    }
    static bool PointOn(hom::HOMItem* item, int& px, int& py) {
        return harness::PointOnItem(Room(), item, px, py);
    }
    // Clicks the room object `name` of the room shown.
    void ClickItem(const std::string& name) {
        // What the room is busy with (a thing fading in or out) ends first.
        ASSERT_TRUE(RunUntil([] { return !Busy(); }, 600)) << name;
        hom::HOMRoom* room = Room();
        ASSERT_NE(room, nullptr);
        hom::HOMItem* item = room->FindItem(name);
        ASSERT_NE(item, nullptr) << name << " in " << RoomName();
        ASSERT_TRUE(item->IsVisible()) << name;
        int x = 0, y = 0;
        ASSERT_TRUE(PointOn(item, x, y)) << "no pixel picks " << name;
        Move(x, y);
        ASSERT_TRUE(RunFrames(2));
        ClickAt(x, y, 2);
    }
    // Takes a thing into the inventory and waits out its flight.
    void Take(const std::string& name, int quantity = 1) {
        ClickItem(name);
        ASSERT_TRUE(RunUntil([&] { return Quantity(name) >= quantity && !Busy(); }, 300)) << name;
        ASSERT_TRUE(RunFrames(5));
    }
    static bool Busy() { return Room() && Room()->IsBusy(1); }
    static int Quantity(const std::string& name) {
        const hom::HOMInventoryEntry* entry = hom::GetInventory()->Find(name);
        return entry ? entry->quantity : 0;
    }
    // Clicks the inventory's `name`: puts it on the pointer, or uses the held thing on it.
    void HoldFromInventory(const std::string& name, bool stays_held = true) {
        hom::HOMInventory* inventory = hom::GetInventory();
        const hom::HOMInventoryEntry* entry = inventory->Find(name);
        ASSERT_NE(entry, nullptr) << name;
        int slot = 0;
        for (int s = 1; s <= hom::RoomState::kSlots; ++s) {
            ui::UIWidget* icon =
                ui::GetWidgetByNameF(GetUIMan()->GetPanel("RoomInventory"), "inv_slot%i_icon", s);
            if (icon && icon->GetStateSprite(0).HasImage() &&
                icon->GetStateSprite(0).GetImageName() == "ICON_" + name + "_sm")
                slot = s;
        }
        ASSERT_GT(slot, 0) << name << " shows in no slot";
        int x = 0, y = 0;
        CentreOf("inv_slot" + std::to_string(slot), x, y);
        Move(x, y);
        ASSERT_TRUE(RunFrames(1));
        ClickAt(x, y, 2);
        if (stays_held) {
            ASSERT_NE(hom::HOMHeldItem::Get().GetItem(), nullptr) << name;
        }
    }
    // Uses the inventory's `thing` on the room object `target`; a thing that stays on the
    // pointer for more use (the oil can) goes back with a right click.
    void UseOn(const std::string& thing, const std::string& target) {
        HoldFromInventory(thing);
        ClickItem(target);
        ASSERT_TRUE(RunFrames(3));
        if (hom::HOMHeldItem::Get().GetItem()) {
            ASSERT_TRUE(harness::PushPointer(sdl_, 1000, 740, SDL_BUTTON_RIGHT));
            ASSERT_TRUE(RunFrames(3));
        }
    }
    // Frames until a popup state is open; then until it is gone, pressing Return now and then
    // (stories and notes close at a key).
    bool PageThroughPopup(int max = 900) {
        for (int i = 0; i < max; ++i) {
            if (!Popups().HasActiveState() && Popups().GetQueuedCount() == 0) return true;
            if (i % 40 == 39 && !harness::PressKey(sdl_, SDL_SCANCODE_RETURN, SDLK_RETURN))
                return false;
            EXPECT_TRUE(RunFrames(1));
        }
        hom::HOMPopupState* open = Popups().GetActiveState();
        ADD_FAILURE() << "a popup stays: " << (open ? open->GetName() : std::string("(queued)"))
                      << ", UI popups shown: "
                      << gameflow::UIPopupManager::GetInstance()->GetVisibleCount();
        return false;
    }
    // Opens the puzzle behind the room object `object` and plays it to its win with `solver`.
    // A family not built yet (no solver, or no such minigame) logs why; then the win's action
    // list (<RECORD>_DONE) runs on the room as the win would run it.
    void SolvePuzzle(const std::string& object, const std::string& record, const Solver& solver) {
        const size_t mark = env_.LogLines().size();
        std::srand(7);  // each puzzle deals from the same seed
        ClickItem(object);
        const bool opened =
            RunUntil([&] { return Minigame() && Minigame()->GetName() == record; }, 30);
        std::string done;
        for (char c : record) done += char(std::toupper(static_cast<unsigned char>(c)));
        done += "_DONE";
        if (opened && solver) {
            Move(1000, 20);
            ASSERT_TRUE(RunFrames(3));
            ASSERT_TRUE(solver(*this, record)) << record;
            ASSERT_TRUE(RunUntil([] { return !Popups().HasActiveState(); }, 900)) << record;
            solved_.push_back(record);
            return;
        }
        if (opened) {
            // No solver: the puzzle is given up with its close button.
            ASSERT_TRUE(RunFrames(30));
            ClickAt("minigame_close", 0);
            ASSERT_TRUE(RunUntil([] { return !Popups().HasActiveState(); }, 300)) << record;
        } else {
            EXPECT_TRUE(LogSince(mark, "Could not create minigame type") ||
                        LogSince(mark, "Could not find minigame data " + record))
                << record;
        }
        skipped_.push_back(record);
        Room()->RunActions(done, false);
        ASSERT_TRUE(RunUntil([] { return !Busy(); }, 600)) << done;
    }
    // A log line from line `mark` on holds the text.
    bool LogSince(size_t mark, const std::string& text) const {
        const std::vector<std::string>& lines = env_.LogLines();
        for (size_t i = mark; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return true;
        return false;
    }
    void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
    // The frame compared with tests/fixtures/e2e/<name>.
    void Reference(const std::string& name) {
        const vt_test::Picture frame = Shot();
        Keep(name, frame);
        EXPECT_TRUE(vt_test::MatchesReference(frame, std::string(VT_FIXTURES_DIR) + "/e2e/" + name,
                                              48, 12000))
            << name;
    }

    void TearDown() override {
        if (const char* dump = std::getenv("VT_CHAPTER_LOG")) {
            std::FILE* f = std::fopen(dump, "w");
            if (f) {
                for (const std::string& l : env_.LogLines()) std::fprintf(f, "%s\n", l.c_str());
                std::fclose(f);
            }
        }
        RoomProgram::TearDown();
    }

    std::vector<std::string> solved_, skipped_;
};

}  // namespace chaptertest
