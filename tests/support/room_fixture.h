// Rooms on the recording fake device: the uikit fixture's renderer and data folder, the infos/
// tables written into it and read again, a sound output that records what the sound events
// play, and the framework's singletons (event manager, room manager, asset cache, action
// maker, item states) emptied around each test.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hom/actions/hom_action.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/data/hom_sound_data.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_profiles.h"
#include "support/uikit_fixture.h"

namespace roomtest {

// Records every call as "sound:<name>", "loop:<name>", "stop:<name>", "sting:<name>",
// "theme:<name>" or "sample:<name>". Every name is known unless `unknown` lists it.
class RecordingSounds : public hom::HOMSoundOutput {
public:
    bool IsKnown(Catalogue, const std::string& name) override { return !unknown.count(name); }
    void PlaySound(const std::string& name) override { calls.push_back("sound:" + name); }
    void PlayLoop(const std::string& name) override { calls.push_back("loop:" + name); }
    void StopLoop(const std::string& name) override { calls.push_back("stop:" + name); }
    void SetSting(const std::string& name) override { calls.push_back("sting:" + name); }
    void SetTheme(const std::string& name) override { calls.push_back("theme:" + name); }
    void PlaySample(const std::string& name) override { calls.push_back("sample:" + name); }

    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    std::set<std::string> unknown;
};

class RoomTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        UikitTest::SetUp();
        ResetFramework();
        hom::HOMEventManager::Get().SetOutput(&sounds_);
    }
    void TearDown() override {
        rooms_.clear();
        hom::HOMRoomManager& manager = hom::HOMRoomManager::Get();
        while (hom::HOMRoom* top = manager.GetTopRoom()) manager.ReleaseRoom(top);
        manager.ClearFreeRooms();
        ResetFramework();
        hom::HOMEventManager::Get().SetOutput(nullptr);
        UikitTest::TearDown();
    }

    static void ResetFramework() {
        hom::HOMEventManager::Get().Reset();
        hom::HOMRoomAssetCache::Get().Clear();
        hom::HOMActionRegistry::Get().SetMaker(nullptr);
        if (hom::HOMItemStateStore* store = hom::GetItemStateStore()) store->Clear();
    }

    // The tables as the files now in the data folder say (an absent file: an empty table).
    static void ReadTables() {
        hom::GetRoomTable().Reload();
        hom::GetItemTable().Reload();
        hom::GetGroupTable().Reload();
        hom::GetSoundTable().Reload();
        hom::GetAmbientSFXTable().Reload();
    }
    // Writes the files of the tables (empty text: no file row) and reads them.
    void PutTables(const std::string& rooms, const std::string& items,
                   const std::string& sounds = "", const std::string& ambient = "") {
        PutText("infos/room.lua", "Room = {\n" + rooms + "\n}\n");
        PutText("infos/items.lua", "Items = {\n" + items + "\n}\n");
        PutText("infos/sounds.lua", "Sounds = {\n" + sounds + "\n}\n");
        PutText("infos/ambientsfx.lua", "AmbientSFX = {\n" + ambient + "\n}\n");
        ReadTables();
    }

    // A room owned by the test, loaded; null when the load failed.
    hom::HOMRoom* LoadRoom(const std::string& name) {
        rooms_.push_back(std::make_unique<hom::HOMRoom>());
        if (!rooms_.back()->Load(name)) return nullptr;
        return rooms_.back().get();
    }

    // A point of the 1024 x 768 screen in screen units.
    static math::Vec2 Px(float x, float y) { return math::Vec2(x / 1024.0f, y / 768.0f); }

    RecordingSounds sounds_;
    std::vector<std::unique_ptr<hom::HOMRoom>> rooms_;
};

}  // namespace roomtest
