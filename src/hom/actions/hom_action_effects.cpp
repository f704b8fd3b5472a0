/*
 * Implements the commands that add effects, post-effects and cutscenes to a room. CreateActions
 * calls one of the creators, which returns a new action; its Execute checks the item, room and
 * Var1 it needs, then hands the work to the room. These actions report themselves finished from
 * the moment they are made, so they keep nothing that must last: whatever they start belongs to
 * the room and runs on without them.
 */
#include "hom/actions/hom_action_effects.h"

#include <algorithm>
#include <memory>

#include "core/log.h"
#include "hom/items/hom_item_cutscene.h"
#include "hom/room/hom_room.h"
#include "render/graphics.h"

namespace hom {

// Any number other than 1 or 2 reads Var3. The static empty string gives an action without a
// record something to return by reference; other results point into the record and live only as
// long as it does.
const std::string& HOMInstantAction::Var(int n) const {
    static const std::string none;
    if (!record_) return none;
    return n == 1 ? record_->Var1 : n == 2 ? record_->Var2 : record_->Var3;
}

namespace {

class Action_CreateEffect : public HOMInstantAction {
public:
    using HOMInstantAction::HOMInstantAction;
    void Execute() override {
        if (!item_) {
            VT_LOG(MSG_WARNING, "Create effect needs a valid item!");
            return;
        }
        if (!room_) {
            VT_LOG(MSG_WARNING, "Create effect needs a valid room!");
            return;
        }
        if (Var(1).empty()) {
            VT_LOG(MSG_WARNING, "Create effect need at least Var1 set!");
            return;
        }
        // Without Var2 the effect gets no target item to depend on.
        HOMItem* target = Var(2).empty() ? nullptr : room_->FindItem(Var(2));
        room_->AddEffectItem(Var(1), item_, target, 1);
    }
};

// Serves both ADD_ROOMFX and REMOVE_ROOMFX; the creator chooses through the last argument. It
// works on the room alone, so no item is needed.
class Action_RoomFX : public HOMInstantAction {
public:
    Action_RoomFX(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, bool add)
        : HOMInstantAction(item, record, room), add_(add) {}
    void Execute() override {
        if (!room_) {
            VT_LOG(MSG_WARNING, "Room effect needs a valid room!");
            return;
        }
        if (Var(1).empty()) {
            VT_LOG(MSG_WARNING, "Room effect need at least Var1 set!");
            return;
        }
        // Removing needs no lookup first. Adding does, so that repeating the command does not
        // stack a second post-effect of the same name.
        if (!add_) {
            room_->StopPostEffects(Var(1), true);
        } else if (room_->FindPostEffect(Var(1), nullptr)) {
            VT_LOG(MSG_COMMENT, "Room effect " << Var(1) << " already exists!!!");
        } else {
            room_->AddPostEffect(Var(1));
        }
    }

private:
    bool add_;
};

class Action_StartCutscene : public HOMInstantAction {
public:
    using HOMInstantAction::HOMInstantAction;
    void Execute() override {
        if (!room_) {
            VT_LOG(MSG_WARNING, "Start cutscene needs valid room!");
            return;
        }
        if (Var(1).empty()) {
            VT_LOG(MSG_WARNING, "Start cutscene need at least Var1 set!");
            return;
        }
        // Starts out as the whole screen on layer -2; an item replaces all five values unless Var2
        // asks for the whole screen.
        int x = 0, y = 0, w = int(ScreenWidth), h = int(ScreenHeight), layer = -2;
        if (item_ && (Var(2).empty() || Var(2)[0] == '0')) {
            // Item positions and sizes are fractions of the screen, and the casts cut off the
            // remainder: on a screen 1024 wide, x 0.3 becomes 307 and width 0.5 becomes 512. A
            // lower layer lies further in front, so an item on layer 5 gets its cutscene on 4.
            const math::Vec2 p = item_->GetPosition(), s = item_->GetSize();
            x = int(p.x * float(ScreenWidth));
            y = int(p.y * float(ScreenHeight));
            w = int(s.x * float(ScreenWidth));
            h = int(s.y * float(ScreenHeight));
            layer = item_->GetLayerID() - 1;
        }
        // The pointer owns the cutscene until Add, so it is freed if setting it up throws; release
        // then hands it to the room's items.
        auto cutscene = std::make_unique<HOMItemCutscene>(room_);
        cutscene->SetSavesState(false);
        cutscene->Init(Var(1), Var(1), x, y, w, h, layer, Var(1));
        room_->GetItems().Add(cutscene.release());
        // Must follow Add, so that the sort takes in the new object and its layer.
        room_->SortItems();
    }
};

// Creators return a bare new action; CreateActions puts it into the owning list.
HOMAction* CreateCreateEffect(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_CreateEffect(target, record, room);
}
HOMAction* CreateAddRoomFX(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_RoomFX(target, record, room, true);
}
HOMAction* CreateRemoveRoomFX(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_RoomFX(target, record, room, false);
}
HOMAction* CreateStartCutscene(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_StartCutscene(target, record, room);
}

}  // namespace

// With replace off, a command already registered under one of these names keeps its creator.
void RegisterEffectActions(HOMActionRegistry& registry) {
    registry.Register("CREATE_EFFECT", &CreateCreateEffect, false);
    registry.Register("ADD_ROOMFX", &CreateAddRoomFX, false);
    registry.Register("REMOVE_ROOMFX", &CreateRemoveRoomFX, false);
    registry.Register("START_CUTSCENE", &CreateStartCutscene, false);
}

}  // namespace hom
