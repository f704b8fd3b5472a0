// The fixture every test of a game state or mode starts from: the game's real application objects
// in-process, as ProgramFrames runs them (the real SDL window on the offscreen driver and the
// OpenGL renderer, the sound back end on SDL's dummy driver, the game's built data copied into a
// temporary data folder, a temporary save folder, the fixed frame step of the frame timer's clock,
// input pushed as SDL events, the log captured), started up to its first state, with what the
// unit fixtures record: the rooms' sound events (room_fixture.h's RecordingSounds, here passed
// on to the game's own output), and the game flow's and the rooms' state at hand.
//
//     class ShopTest : public harness::GameFixture {};
//     TEST_F(ShopTest, ...) { ASSERT_TRUE(RunLua("...")); ASSERT_TRUE(RunFrames(10)); ... }
#pragma once

#include <string>
#include <vector>

#include "hom/audio/hom_event_manager.h"
#include "hom/room/hom_room.h"
#include "support/program_frames.h"
#include "support/room_fixture.h"

namespace harness {

// Records the rooms' sound events as room_fixture.h's RecordingSounds does and passes each on to
// the output the program had installed, so the sounds still play and unknown names stay unknown.
class PassingSounds : public roomtest::RecordingSounds {
public:
    explicit PassingSounds(hom::HOMSoundOutput& next) : next_(next) {}
    bool IsKnown(Catalogue catalogue, const std::string& name) override;
    void PlaySound(const std::string& name) override;
    void PlayLoop(const std::string& name) override;
    void StopLoop(const std::string& name) override;
    void SetSting(const std::string& name) override;
    void SetTheme(const std::string& name) override;
    void PlaySample(const std::string& name) override;

private:
    hom::HOMSoundOutput& next_;
};

// A pixel (of the 1024 x 768 view) where a click picks `item` of `room`: the room's own hit test
// over a grid inside the item's rectangle, nearest the centre first, never under the inventory
// bar. False when no pixel picks it.
bool PointOnItem(hom::HOMRoom* room, hom::HOMItem* item, int& px, int& py);

// The name of the first thing the open hidden-object search still lists; "" when no search is
// open or all is found.
std::string NextToFind();

class GameFixture : public ProgramFrames {
protected:
    GameFixture() = default;
    // Another program of the engine (the showcase's tests).
    explicit GameFixture(ProgramInfo program) : ProgramFrames(std::move(program)) {}

    // The program started and run into its first state (the main menu), the log cleared of the
    // start-up, the rooms' sounds recorded.
    void SetUp() override;
    void TearDown() override;

    // Runs a Lua chunk on the console's state, as a content maker types it; false when it did
    // not run (its error is in the log).
    bool RunLua(const std::string& lua);
    // The log since the start-up (or the last ClearLog), and the start-up's own.
    const std::vector<std::string>& LogLines() const { return env_.LogLines(); }
    const std::vector<std::string>& StartUpLog() const { return start_up_log_; }
    bool LogHas(const std::string& text) const { return env_.LogHas(text); }
    void ClearLog() { env_.ClearLog(); }

    // The room the room screen shows, or null.
    static hom::HOMRoom* Room();
    // The rooms' sound events since the start-up.
    roomtest::RecordingSounds& RoomSounds() { return *sounds_; }

    // The save file of the current player's slot as it is on disk (the program writes it when
    // it quits: Quit() first to read what a run left).
    std::string SaveBytes(const std::string& save_name = "quellfar") const;
    // Quits through the normal path (save, shut-down); the exit status.
    int Quit();
    const ShellEnvironment& Env() const { return env_; }

private:
    std::unique_ptr<PassingSounds> sounds_;
    std::vector<std::string> start_up_log_;
};

}  // namespace harness
