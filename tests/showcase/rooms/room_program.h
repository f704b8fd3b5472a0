// The room tests' program: the demo game run headless with a recording tap in front of the
// audio manager, the profile's item states and inventory emptied before each run (they live for
// the process), and PlayRoom typed on the console.
#pragma once

#include <string>
#include <vector>

#include "hom/audio/hom_event_manager.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "hom/transitions/hom_transition.h"
#include "minigames/room_screen.h"
#include "shell/console.h"
#include "support/program_frames.h"
#include "support/showcase_harness.h"

namespace roomtest {

// Records what the sound events play ("sound:", "loop:", "stop:" and the name), then plays it
// through the audio manager as usual.
class SoundTap : public hom::HOMSoundOutput {
public:
    void PlaySound(const std::string& name) override {
        calls.push_back("sound:" + name);
        HOMSoundOutput::PlaySound(name);
    }
    void PlayLoop(const std::string& name) override {
        calls.push_back("loop:" + name);
        HOMSoundOutput::PlayLoop(name);
    }
    void StopLoop(const std::string& name) override {
        calls.push_back("stop:" + name);
        HOMSoundOutput::StopLoop(name);
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }
    std::vector<std::string> calls;
};

class RoomProgram : public harness::ShowcaseFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        hom::HOMEventManager::Get().Reset();
        hom::HOMEventManager::Get().SetOutput(&tap_);
        if (hom::HOMItemStateStore* store = hom::GetItemStateStore()) store->Clear();
        if (hom::HOMInventory* inventory = hom::GetInventory()) inventory->Clear();
    }
    void TearDown() override {
        StopProgram();
        hom::HOMTransitionList::Get().Clear();
        hom::HOMEventManager::Get().SetOutput(nullptr);
        hom::HOMEventManager::Get().Reset();
        hom::HOMRoomAssetCache::Get().Clear();
        if (hom::HOMInventory* inventory = hom::GetInventory()) inventory->Clear(true);
    }
    // PlayRoom on the console, then frames until the room screen shows and its fade is over.
    hom::RoomState* OpenRoom(const std::string& room) {
        GetConsole().Command("PlayRoom('" + room + "')");
        EXPECT_TRUE(RunUntil([&] {
            return Flow()->GetCurrentStateName() == hom::RoomState::kName &&
                   !Flow()->GetTransitions().IsRunning();
        }));
        return dynamic_cast<hom::RoomState*>(Flow()->GetState(hom::RoomState::kName));
    }

    SoundTap tap_;
};

}  // namespace roomtest
