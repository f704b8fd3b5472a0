/*
 * Plays a cutscene inside a room and connects it to the room's objects in both directions.
 * Outward, the player reports custom actions to OnCutsceneEvent, which passes them to the object
 * itself, the room or a named object. Inward, a room item actor finds its room through the
 * player's host and forwards animations and hit tests to an object there. The actor owns neither
 * room nor object, so it drops its pointers when the manager reports the room and checks the
 * object against the room's list before using it.
 */
#include "hom/items/hom_item_cutscene.h"

#include <memory>

#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "platform/win32/win32_text.h"

namespace hom {

// --- cutscene object -------------------------------------------------------------------------

HOMItemCutscene::HOMItemCutscene(HOMRoom* room) : HOMItem(room) {
    // The host is how CutsceneRoomItemActor::SetSource gets from the player back to this object
    // and its room. It is set here, ahead of the loading in Init.
    player_.SetHost(this);
    player_.SetEventCallback(&HOMItemCutscene::OnCutsceneEvent, this);
}

// The player deletes its actors, the external ones too; their room objects stay the room's.
HOMItemCutscene::~HOMItemCutscene() = default;

void HOMItemCutscene::Init(const std::string& name, const std::string& image, int x, int y,
                           int width, int height, int layer_id, const std::string& parameter) {
    // The first name that is not empty wins: parameter, then image, then the layer's name. A layer
    // "intro" with neither of the others loads cutscenes/intro.lua.
    SetImage(!parameter.empty() ? parameter : !image.empty() ? image : name);
    HOMItem::Init(name, image, x, y, width, height, layer_id, parameter);
}

void HOMItemCutscene::SetImage(const std::string& name) {
    image_ = name;
    player_.Load("cutscenes/" + name + ".lua");
}

void HOMItemCutscene::Update(float seconds) {
    // While excluded or hidden the cutscene stands still and the base update is skipped too; a
    // pause below holds back just the player.
    if (excluded_ || !visible_) return;
    if (!paused_) player_.Update(seconds);
    HOMItem::Update(seconds);
}

void HOMItemCutscene::Render(const math::Vec2&, const math::Vec2& offset, float scale) {
    if (room_) room_->FlushBatch();
    player_.Render(offset, scale);
}

void HOMItemCutscene::UpdateHoverGlow(const math::Vec2& position, const math::Vec2& offset,
                                      float scale) {
    HOMItem::UpdateHoverGlow(position, offset, scale);
    // The whole cutscene is drawn a second time, over what the base glow has drawn.
    Render(position, offset, scale);
}

// The callback is static, so the object arrives as the user pointer. The room's own name is
// compared before the objects' names, so it wins if an object shares it. An action whose target
// matches neither is dropped.
void HOMItemCutscene::OnCutsceneEvent(const std::string& action, const std::string& target,
                                      CutsceneTrack*, void* user) {
    auto* self = static_cast<HOMItemCutscene*>(user);
    if (!self) return;
    if (target.empty()) {
        self->RunActions(action);
        return;
    }
    HOMRoom* room = self->GetRoom();
    if (!room) return;
    if (room->GetRecord() && win32::EqualsNoCase(room->GetRecord()->Name, target)) {
        room->RunActions(action, false);
        return;
    }
    if (HOMItem* item = room->GetItems().FindByName(target)) item->RunActions(action);
}

// --- room item actor -------------------------------------------------------------------------

CutsceneRoomItemActor::CutsceneRoomItemActor(void* owner) : CutsceneActor(owner) {
    // The lambda captures nothing; the actor travels as the listener key, which the destructor
    // must remove before the pointer goes stale.
    HOMRoomManager::Get().AddListener(
        this,
        [](HOMRoom* room, const void* key, void*) {
            auto* actor =
                const_cast<CutsceneRoomItemActor*>(static_cast<const CutsceneRoomItemActor*>(key));
            if (room != actor->room_) return;
            actor->room_ = nullptr;
            actor->item_ = nullptr;
        },
        nullptr);
}

CutsceneRoomItemActor::~CutsceneRoomItemActor() { HOMRoomManager::Get().RemoveListener(this); }

// An object can leave the list while the actor still points at it, so the pointer is looked up
// there before use. GetItem makes no such check and returns the pointer as last left.
HOMItem* CutsceneRoomItemActor::LiveItem() {
    int index = 0;
    if (item_ && !(room_ && room_->GetItems().IndexOf(item_, index))) item_ = nullptr;
    return item_;
}

void CutsceneRoomItemActor::Update(float) { LiveItem(); }

void CutsceneRoomItemActor::SetSource(const std::string& name) {
    // The room is chosen once and kept for later calls, until the listener clears it and the next
    // call chooses again.
    if (!room_) {
        // The room of the cutscene object that plays this actor: in the game its rooms are not
        // on the manager's stack.
        CutscenePlayer* player = CutscenePlayer::FromOwner(owner_);
        auto* host = player ? dynamic_cast<HOMItemCutscene*>(player->GetHost()) : nullptr;
        room_ = host ? host->GetRoom() : HOMRoomManager::Get().GetTopRoom();
    }
    item_ = room_ ? room_->GetItems().FindByName(name) : nullptr;
}

bool CutsceneRoomItemActor::HitTest(const math::Vec2& point) {
    HOMItem* item = LiveItem();
    return item && item->HitTest(point);
}

void CutsceneRoomItemActor::PlayAnimation(const std::string& name) {
    if (HOMItem* item = LiveItem()) item->SetImage(name);
}

void RegisterRoomItemActor() {
    CutsceneActorFactory::GetInstance().Register(
        "roomitem", [](void* owner) { return std::make_unique<CutsceneRoomItemActor>(owner); },
        false);
}

}  // namespace hom
