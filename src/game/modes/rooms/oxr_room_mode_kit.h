// OXRRoomModeKit: what each room mode holds alike besides the base state: its room (made at
// every entry), the hint sparkles, the find and money bursts, and the wrong-click sprite; their
// updates and drawing in the order the modes share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "game/services/oxr_sparkles.h"
#include "hom/actions/hom_action.h"
#include "uikit/ui_sprite.h"

namespace hom {
class HOMItem;
}  // namespace hom
namespace part2d {
class Part2D;
}

namespace oxr {

struct OXRMinigameRecord;
class OXRRoom;

class OXRRoomModeKit {
public:
    static constexpr const char* kSparkles = "effects/ui_hint_fx.p2d";
    static constexpr const char* kMoney = "effects/ui_money_in.p2d";
    static constexpr const char* kWrongClick = "spr_wrongclick_001";

    // `find` is the find burst's particle file.
    explicit OXRRoomModeKit(const char* find);
    ~OXRRoomModeKit();
    OXRRoomModeKit(const OXRRoomModeKit&) = delete;
    OXRRoomModeKit& operator=(const OXRRoomModeKit&) = delete;

    // The wrong-click sprite, made once.
    void PrepareSprite();
    // The particle systems the kit has not got yet.
    void PrepareParticles();
    // The old room deleted; a new one loaded from the record's Data (with its BlackList when
    // `black_list`) and updated once. Null (nothing made) without a record or Data, when the
    // room does not load or when it has no items.
    OXRRoom* MakeRoom(const OXRMinigameRecord* record, bool black_list);
    // The pictures MakeRoom loads for the record's room.
    static std::vector<std::string> RoomPictures(const OXRMinigameRecord* record);
    void DropRoom();
    OXRRoom* GetRoom() const { return room_.get(); }

    // Every hint pick-up removed, at most three coin piles kept.
    void ThinPickups();
    // Animation engine, room, hint sparkles (by time while `hint_time` is above 0 and no popup
    // shows), the bursts and the wrong-click sprite.
    void Update(float dt, float hint_time, ui::UISprite* hint_sprite, bool popup_shows);
    // The room (before the UI).
    void RenderRoom();
    // The room's overlay, the particles, the wrong-click sprite while it plays, the flights.
    void RenderEffects();

    // The wrong-click sprite restarted, centred on `point`.
    void ShowWrongClick(const math::Vec2& point);
    bool WrongClickShows() const;
    void ParkWrongClick();
    const ui::UISprite& GetWrongClick() const { return wrong_click_; }

    // The hint sprite of `item`: its image at its place, its mask built, its first sparkles.
    std::unique_ptr<ui::UISprite> MakeHintSprite(const hom::HOMItem& item);

    part2d::Part2D* GetSparkles() const { return sparkles_; }
    part2d::Part2D* GetFind() const { return find_; }
    part2d::Part2D* GetMoney() const { return money_; }

private:
    const char* find_file_;
    std::unique_ptr<OXRRoom> room_;
    part2d::Part2D* sparkles_ = nullptr;
    OXRHintMarker marker_;
    part2d::Part2D* find_ = nullptr;
    part2d::Part2D* money_ = nullptr;
    ui::UISprite wrong_click_;
    bool sprite_made_ = false;
};

// A room action that calls `call` with the item that owns it and ends at once.
using RoomCall = void (*)(hom::HOMItem* item);
hom::HOMAction* MakeRoomCall(RoomCall call, hom::HOMItem* target,
                             const hom::HOM_ACTION_DATA* record, hom::HOMRoom* room);
template <RoomCall F>
hom::HOMAction* CreateRoomCall(hom::HOMItem* target, const hom::HOM_ACTION_DATA* record,
                               hom::HOMRoom* room) {
    return MakeRoomCall(F, target, record, room);
}
// REMOVE_ITEM, ADD_MONEY and ADD_HINT answered by the three creators, replacing whoever
// answered them before: the mode entered last owns them.
void RegisterRoomCommands(hom::HOMActionCreator remove, hom::HOMActionCreator money,
                          hom::HOMActionCreator hint);
template <RoomCall Remove, RoomCall Money, RoomCall Hint>
void RegisterRoomActions() {
    RegisterRoomCommands(&CreateRoomCall<Remove>, &CreateRoomCall<Money>, &CreateRoomCall<Hint>);
}

}  // namespace oxr
