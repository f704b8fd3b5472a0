// A room's keys and its editor in the program: PlayRoom opens the keeper's kitchen; F3, F7, D
// and PgDown typed as window events reach the room through the room screen; with the room's
// editor open (from the installed factory) a click on the pantry key goes to the editor as a
// press and a release and picks nothing up; once F3 closes it the same click does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/editor_host.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "minigames/room_screen.h"
#include "showcase/rooms/room_program.h"
#include "support/shell_harness.h"

namespace {

class Recorder : public editor::HostedEditor {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnKeyDown(int key) override { log_->push_back("key " + std::to_string(key)); }
    void OnMousePressed(int button, const math::Vec2&) override {
        log_->push_back("press " + std::to_string(button));
    }
    void OnMouseReleased(int button, const math::Vec2&) override {
        log_->push_back("release " + std::to_string(button));
    }

private:
    std::vector<std::string>* log_;
};

class RoomKeys : public roomtest::RoomProgram {
protected:
    void TearDown() override {
        hom::HOMRoom::SetEditorFactory(nullptr);
        RoomProgram::TearDown();
    }
    static bool HasPantryKey() {
        hom::HOMInventory* inventory = hom::GetInventory();
        return inventory && inventory->Find("pantry_key");
    }
};

TEST_F(RoomKeys, DebugKeysAndTheRoomEditorReachTheRoomThroughTheProgram) {
    std::vector<std::string> log;
    hom::HOMRoom::SetEditorFactory(
        [&log](hom::HOMRoom*) { return std::make_unique<Recorder>(&log); });
    StartProgram();
    hom::RoomState* screen = OpenRoom("keeper_kitchen");
    ASSERT_NE(screen, nullptr);
    hom::HOMRoom* room = screen->GetRoom();
    ASSERT_NE(room, nullptr);

    Key(SDL_SCANCODE_F7, SDLK_F7);
    EXPECT_TRUE(room->GetShowNames());
    Key(SDL_SCANCODE_D, SDLK_d);
    EXPECT_TRUE(room->GetShowBackgroundText());
    Key(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN);
    EXPECT_EQ(room->GetSelectedBGIndex(), 0xFFFFFFFFu);

    Key(SDL_SCANCODE_F3, SDLK_F3);
    ASSERT_NE(room->GetEditor(), nullptr);
    ClickAt(185, 187, 0);  // the pantry key's shaft
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(HasPantryKey());
    Key(SDL_SCANCODE_F3, SDLK_F3);
    EXPECT_EQ(room->GetEditor(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"key 114", "press 0", "release 0"}));

    ClickAt(185, 187, 2);
    EXPECT_TRUE(HasPantryKey());
}

}  // namespace
