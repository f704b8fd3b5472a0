/*
 * Holds one hidden-object room with its effects for a room mode and turns room commands into plain
 * function calls. MakeRoom replaces the room, while the particle systems and the wrong-click
 * sprite are fetched once by the Prepare calls and kept for the kit's life. Update, RenderRoom and
 * RenderEffects then run on whatever exists, so each tests for a missing room, system or sprite.
 * The sprite has no visible flag: its place relative to kParked tells whether it shows.
 */
#include "game/modes/rooms/oxr_room_mode_kit.h"

#include <cstdlib>

#include "game/data/oxr_tables.h"
#include "game/modes/rooms/oxr_room_mode_common.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_shop_state.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "scene/anim_engine.h"
#include "scene/particles/part2d.h"

namespace oxr {

namespace {

// Off screen: where the wrong-click sprite waits.
const math::Vec2 kParked(2.0f, 2.0f);

class RoomCallAction : public hom::HOMAction {
public:
    RoomCallAction(RoomCall call, hom::HOMItem* item, const hom::HOM_ACTION_DATA* record,
                   hom::HOMRoom* room)
        : HOMAction(item, record, room), call_(call) {}
    void Execute() override {
        // Set before the call, and nothing of the action is touched afterwards, since the callback
        // may kill the item.
        finished_ = true;
        if (call_ && item_) call_(item_);
    }
    bool BlocksInput() const override { return false; }
    // True even before Execute, so nobody who asks has to wait for this action.
    bool IsFinished() const override { return true; }

private:
    RoomCall call_;
};

}  // namespace

hom::HOMAction* MakeRoomCall(RoomCall call, hom::HOMItem* target,
                             const hom::HOM_ACTION_DATA* record, hom::HOMRoom* room) {
    return new RoomCallAction(call, target, record, room);
}

void RegisterRoomCommands(hom::HOMActionCreator remove, hom::HOMActionCreator money,
                          hom::HOMActionCreator hint) {
    hom::HOMActionRegistry& registry = hom::HOMActionRegistry::Get();
    registry.Register("REMOVE_ITEM", remove, true);
    registry.Register("ADD_MONEY", money, true);
    registry.Register("ADD_HINT", hint, true);
}

// Only the pointer is kept, so the file name must live until the last PrepareParticles; a string
// literal does.
OXRRoomModeKit::OXRRoomModeKit(const char* find) : find_file_(find) {}

OXRRoomModeKit::~OXRRoomModeKit() {
    ReleaseParticles(sparkles_);
    ReleaseParticles(find_);
    ReleaseParticles(money_);
}

void OXRRoomModeKit::PrepareSprite() {
    if (sprite_made_) return;
    // Set before the load, so the sprite is loaded at most once, whatever comes of it.
    sprite_made_ = true;
    wrong_click_.Load(kWrongClick, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    wrong_click_.SetLooping(false);
    ParkWrongClick();
}

void OXRRoomModeKit::PrepareParticles() {
    // A system whose file did not load stays null and is tried again at the next call; those
    // already held are kept.
    if (!sparkles_) sparkles_ = TakeParticles(kSparkles);
    if (!find_) find_ = TakeParticles(find_file_);
    if (!money_) money_ = TakeParticles(kMoney);
}

OXRRoom* OXRRoomModeKit::MakeRoom(const OXRMinigameRecord* record, bool black_list) {
    // Dropped first, so any failure below leaves the kit with no room rather than the old one.
    room_.reset();
    if (!record || record->Data.empty()) return nullptr;
    auto room = std::make_unique<OXRRoom>();
    if (black_list) room->SetBlackList(record->BlackList);
    if (!room->Load(record->Data)) return nullptr;
    room->Update(0.0f);
    if (room->GetItems().Count() == 0) return nullptr;
    room_ = std::move(room);
    return room_.get();
}

std::vector<std::string> OXRRoomModeKit::RoomPictures(const OXRMinigameRecord* record) {
    if (!record || record->Data.empty()) return {};
    return hom::RoomImageFiles(record->Data);
}

void OXRRoomModeKit::DropRoom() { room_.reset(); }

void OXRRoomModeKit::ThinPickups() {
    if (!room_) return;
    // No hint pick-up stays; of five live coin piles two go, of two none.
    KeepPickups(*room_, "hint", 0);
    KeepPickups(*room_, "money", 3);
}

void OXRRoomModeKit::Update(float dt, float hint_time, ui::UISprite* hint_sprite,
                            bool popup_shows) {
    vfx::AnimationEngine::GetInstance()->Update(dt);
    if (room_) room_->Update(dt);
    if (sparkles_) {
        sparkles_->Update(dt);
        marker_.Update(dt, hint_time > 0.0f && !popup_shows, hint_sprite, sparkles_);
    }
    UpdateParticles({find_, money_}, dt);
    if (!sprite_made_) return;
    wrong_click_.UpdateAnimation(dt);
    // Parking only moves the sprite, so the last tenth of the animation runs off screen.
    if (WrongClickShows() && wrong_click_.GetAnimProgress() >= 0.9f) ParkWrongClick();
}

void OXRRoomModeKit::RenderRoom() {
    if (room_) room_->RenderDefault();
}

void OXRRoomModeKit::RenderEffects() {
    if (room_) room_->RenderOverlayDefault();
    RenderParticles({sparkles_, find_, money_});
    if (sprite_made_) {
        if (wrong_click_.GetAnimTime() < wrong_click_.GetAnimDuration())
            wrong_click_.Render();
        else
            ParkWrongClick();
    }
    // Drawn last, so the flights pass over the room's overlay, the bursts and the wrong-click
    // sprite.
    vfx::AnimationEngine::GetInstance()->Render(math::Vec2(0.0f, 0.0f), 1.0f);
}

void OXRRoomModeKit::ShowWrongClick(const math::Vec2& point) {
    if (!sprite_made_) return;
    wrong_click_.SetAnimTime(0.0f);
    // Half the size is taken off because the position is a corner: a 0.2 by 0.1 sprite at (0.5,
    // 0.5) goes to (0.4, 0.45).
    wrong_click_.SetPosition(point - wrong_click_.GetSize() * 0.5f);
}

bool OXRRoomModeKit::WrongClickShows() const {
    return sprite_made_ && wrong_click_.GetPosition().x < kParked.x;
}

void OXRRoomModeKit::ParkWrongClick() { wrong_click_.SetPosition(kParked); }

std::unique_ptr<ui::UISprite> OXRRoomModeKit::MakeHintSprite(const hom::HOMItem& item) {
    auto sprite = std::make_unique<ui::UISprite>();
    sprite->Load("rooms/" + item.GetImage(), math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    sprite->SetPosition(item.GetPosition());
    sprite->SetSize(item.GetSize());
    // The mask is built once the image, place and size are set, and before the marker starts on
    // the sprite.
    sprite->BuildMask();
    marker_.Start(sprite.get(), sparkles_);
    return sprite;
}

}  // namespace oxr
