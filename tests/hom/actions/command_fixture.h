// The commands' room: a room of the room manager (so ROOM_ACTION finds it) that records its
// messages, with a vase, a lamp, a key to pick up and a rug without an item record; their
// sounds; a hint; and the log collected.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action.h"
#include "hom/data/hom_room_data.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "hom/transitions/hom_transition.h"
#include "support/log_capture.h"
#include "support/room_fixture.h"

namespace commandtest {

// A room that keeps what it was asked to show: "text|seconds|flag".
class MessageRoom : public hom::HOMRoom {
public:
    // The seconds are cut to a whole number, not rounded, so ("hi", 2.9f, 1) is kept as "hi|2|1";
    // two times that differ only in their fraction look the same to a test.
    void ShowMessage(const std::string& text, float seconds, int flag) override {
        messages.push_back(text + "|" + std::to_string(int(seconds)) + "|" + std::to_string(flag));
    }
    std::vector<std::string> messages;
};

// SetUp writes the room's files and tables, loads "den" and looks up its items; a test then runs a
// single command through Make or a whole list through the room or an item, and moves time on with
// Step. The room creator and the action table are shared by the whole process, so TearDown puts
// both back.
class CommandTest : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // Has to come before AcquireRoom: the cast to MessageRoom below is unchecked and holds
        // only because this creator makes the rooms.
        hom::HOMRoomManager::Get().SetRoomCreator([] { return std::make_unique<MessageRoom>(); });
        if (hom::HOMInventory* inventory = hom::GetInventory()) inventory->Clear();
        PutSolid("den/box.tga", 20, 20, 0xFFFFFFFFu);
        PutSolid("den/lid.tga", 20, 20, 0xFF00FF00u);
        PutText("den/den.lua", R"(
Layers = {
   { Name = "vase", Image = "box.tga", X = 100, Y = 100, Width = 20, Height = 20, LayerID = 4 },
   { Name = "lamp", Image = "box.tga", X = 200, Y = 100, Width = 20, Height = 20, LayerID = 3 },
   { Name = "key", Image = "box.tga", X = 300, Y = 100, Width = 20, Height = 20, LayerID = 2 },
   { Name = "rug", Image = "box.tga", X = 400, Y = 100, Width = 20, Height = 20, LayerID = 1 },
})");
        // Both rooms share one layer file. The coin has a record but no layer, so it is no object
        // of the room, and the bell exists only as a named event.
        PutTables(
            R"({ Name = "den", File = "den/den.lua" }, { Name = "attic", File = "den/den.lua" },)",
            R"({ Name = "vase", IsVisible = true, IsActive = true, HintID = "HINT_VASE" },
   { Name = "lamp", IsVisible = true, IsActive = true, IsGlowing = false },
   { Name = "key", IsVisible = true, IsActive = true, IsInventory = true },
   { Name = "coin", IsInventory = true, MaxQuantity = 2 },)",
            R"({ Name = "vase", OnShow = "show", OnHide = "hide", OnDrop = "drop", OnActivate = "on", OnDeactivate = "off", OnHint = "hint" },
   { Name = "key", OnPickup = "key_pick", OnDrop = "key_drop", OnInventory = "key_in" },
   { Name = "coin", OnInventory = "coin_in", OnDrop = "coin_out" },
   { Name = "bell", Type = "event", OnActivate = "ding" },)");
        PutText("infos/hints.lua",
                R"(Hints = { { Name = "HINT_VASE", DefaultDesc = "HINT_VASE_TXT" } })");
        hom::GetHintTable().Reload();
        // FADE_LAMP and VASE_LID name their own ItemID, so they act on the lamp and the vase
        // whichever item runs the list.
        PutText("infos/actions.lua", R"(Actions = {
   { Name = "LAMP_ON", Action = "SET_TOOLTIP", Var1 = "lamp on", Var3 = "1" },
   { Name = "LAMP_OFF", Action = "SET_TOOLTIP", Var1 = "lamp off", Var3 = "2" },
   { Name = "THIRD", Action = "SET_TOOLTIP", Var1 = "third", Var3 = "3" },
   { Name = "FADE_LAMP", Action = "HIDE_ITEM", ItemID = "lamp", Var1 = "2" },
   { Name = "VASE_LID", Action = "SET_ANIMATION", ItemID = "vase", Var1 = "den/lid.tga" },
})");
        hom::GetActionTable().Reload();
        room_ = static_cast<MessageRoom*>(hom::HOMRoomManager::Get().AcquireRoom());
        ASSERT_TRUE(room_->Load("den"));
        vase_ = room_->FindItem("vase");
        lamp_ = room_->FindItem("lamp");
        key_ = room_->FindItem("key");
        rug_ = room_->FindItem("rug");
        ASSERT_TRUE(vase_ && lamp_ && key_ && rug_);
        // Cleared last, because loading a room can already play sounds, such as the loops of
        // active items; tests then count only what they cause.
        sounds_.calls.clear();
        log_.Clear();
    }
    void TearDown() override {
        hom::HOMTransitionList::Get().Clear();
        if (hom::HOMInventory* inventory = hom::GetInventory()) inventory->Clear();
        // A group name wins over a command of the same name, so rows left behind could change what
        // later tests run.
        PutText("infos/actions.lua", "Actions = {}");
        hom::GetActionTable().Reload();
        RoomTest::TearDown();
        hom::HOMRoomManager::Get().SetRoomCreator(
            [] { return std::unique_ptr<hom::HOMRoom>(new hom::HOMRoom()); });
    }

    // An action made by the registry for one record (kept by the test), not yet executed.
    std::unique_ptr<hom::HOMAction> Make(const std::string& command, const std::string& v1,
                                         const std::string& v2, const std::string& v3,
                                         hom::HOMItem* item, hom::HOMRoom* room) {
        // The action keeps a pointer to its record. Each record has its own allocation, so its
        // address stays valid when the vector grows with further calls.
        records_.push_back(std::make_unique<hom::HOM_ACTION_DATA>());
        hom::HOM_ACTION_DATA& r = *records_.back();
        r.Name = r.Action = command;
        r.Var1 = v1;
        r.Var2 = v2;
        r.Var3 = v3;
        // Looks up the command directly, with no group lookup or bracket parsing; an unknown
        // command gives null.
        hom::HOMActionCreator creator = hom::HOMActionRegistry::Get().Find(command);
        if (!creator) return nullptr;
        return std::unique_ptr<hom::HOMAction>(creator(item, &r, room));
    }
    // Frames of the room (its objects and actions) of `seconds` each.
    void Step(float seconds, int frames = 1) {
        // Step(0.5f, 4) makes four updates of half a second, not one of two seconds.
        for (int i = 0; i < frames; ++i) room_->Update(seconds);
    }

    MessageRoom* room_ = nullptr;
    hom::HOMItem* vase_ = nullptr;
    hom::HOMItem* lamp_ = nullptr;
    hom::HOMItem* key_ = nullptr;
    hom::HOMItem* rug_ = nullptr;
    std::vector<std::unique_ptr<hom::HOM_ACTION_DATA>> records_;
    // Hides the log_ of RoomTest, so tests built on this fixture read this one.
    vt_test::LogCapture log_{vt_test::LogCapture::Form::MessageOnly};
};

}  // namespace commandtest
