// OXRRoomModeState: the base of the four modes played in a hidden-object room (nh, ho, pc, rm).
// It holds what they share besides the mode base: the room (made at every entry), the hint
// sparkles, the find and money bursts and the wrong-click sprite; the entry's steps around the
// mode's round, the exit, the drawing, the room's input (each mode says which input its room
// takes), the click passed to the room, the pick-ups of coins and hints, the hint's sprite and
// time penalty, and the room actions REMOVE_ITEM, ADD_MONEY and ADD_HINT.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "game/modes/oxr_minigame_state.h"
#include "game/services/oxr_sparkles.h"
#include "uikit/ui_sprite.h"

namespace hom {
class HOMItem;
}  // namespace hom
namespace part2d {
class Part2D;
}
namespace vfx {
class AnimActionBase;
}

namespace oxr {

class OXRRoom;

class OXRRoomModeState : public OXRMinigameState {
public:
    static constexpr const char* kSparkles = "effects/ui_hint_fx.p2d";
    static constexpr const char* kMoney = "effects/ui_money_in.p2d";
    static constexpr const char* kWrongClick = "spr_wrongclick_001";

    // What tells one room mode from another at the steps the base runs.
    struct Traits {
        const char* name;       // the state's name, the log's prefix
        const char* panel;      // the mode's panel
        const char* find;       // the find burst's particle file
        const char* missing;    // the log's words for a room with nothing to play
        const char* fly_trail;  // the trail of the mode's flights
        bool black_list;        // the room takes the record's BlackList
        bool wrong_click;       // the mode shows the wrong-click sprite
        bool wheel_and_keys;    // the room hears the wheel and the keys
    };

    // The room input a mode may keep from its room.
    enum class RoomInput { kPress, kHeld, kWheel, kKey };

    OXRRoomModeState(camera::FbCamera* camera, const std::string& ui_file,
                     const std::string& enter_script, const std::string& exit_script,
                     const Traits& traits);
    ~OXRRoomModeState() override;

    // The panel's widgets bound, the base entered, the room made (back to the map when there
    // is none), the room actions owned, the room's items kept out of the profile, the mode's
    // round begun, the pick-ups thinned, one update.
    bool Enter() override;
    bool Exit() override;
    bool Update(float dt) override;
    std::vector<std::string> PicturesAhead() const override;
    // The item lists, the wrong click's sprite and the particle effects.
    void DataAhead() override;
    bool RenderBeforeUI() override;
    bool RenderAfterUI() override;

    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    // In play, a release that no widget took is the room's click (OnRoomClick).
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseHeld(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseWheel(int direction, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;
    void OnKeyDown(input::KeyState* key) override;
    void OnKeyHeld(input::KeyState* key) override;
    // Whether the room hears `input` at `at` (the pointer's place; unused for keys and the
    // wheel) once the mode plays.
    virtual bool RoomTakes(RoomInput input, const math::Vec2& at) const;

    // The room's actions on the picked item. A coin pile: flown to the money counter, burst,
    // taken, the money bonus paid. A hint pick-up: with no hint ready flown to the hint,
    // burst, taken and the hint given; with one ready "hint_ready_1" and the dog, and it stays.
    virtual void OnRemoveItem(hom::HOMItem* item) = 0;
    virtual void OnAddMoney(hom::HOMItem* item);
    virtual void OnAddHint(hom::HOMItem* item);

    OXRRoom* GetRoom() const { return room_.get(); }
    bool WrongClickShows() const;
    part2d::Part2D* GetFind() const { return find_; }

protected:
    // --- the mode's hooks -------------------------------------------------------------------
    // Its own widgets of the panel (the base's are bound already).
    virtual void BindModeWidgets(ui::UIWidget* /*panel*/) {}
    // Before the room is made: the last round's state cleared.
    virtual void ClearRound() {}
    // Whether a round can be played besides the room (PC: its clues).
    virtual bool CanPlay() const { return true; }
    // The round on the room made; false when it cannot be played (the mode has sent the player
    // back to the map and the entry ends there).
    virtual bool BeginRound(OXRRoom& room) = 0;
    // Each frame before the room and its effects: the mode's first-play help by default.
    virtual void UpdateBeforeRoom(float dt);
    // Each frame after them: the mode's play.
    virtual void UpdateRound() = 0;
    // The release in play that no widget took: the room's click by default.
    virtual void OnRoomClick(int button, const math::Vec2& at);
    // At the exit, after the room was dropped.
    virtual void EndRound() {}
    // Drawn after the room's effects, before the base's.
    virtual void RenderOverRoom() {}
    // The save integer of the mode's first-play help (-1: none).
    virtual int FirstHelp() const { return -1; }

    // --- for the modes ----------------------------------------------------------------------
    bool Playing() const { return !IsStoryRunning() && !m_bGameOver; }
    // The release passed to the room as its click; false (nothing passed) when a widget took it.
    bool PassClickToRoom(int button, const math::Vec2& at);
    // Every hint pick-up removed, at most three coin piles kept.
    void ThinPickups();
    // The wrong-click sprite restarted, centred on the pointer.
    void ShowWrongClick();
    void ParkWrongClick();
    // The item's image flown to `target` with the mode's trail; the engine owns the action.
    vfx::AnimActionBase* Fly(const hom::HOMItem& item, const math::Vec2& target) const;
    // The quick bonus of a find (the Constants item_quick_time and item_quick_bonus).
    bool CheckItemQuickBonus();
    // A hint already ready: "hint_ready_1" at once and the dog's bark, then its idle.
    void HintAlreadyReady();
    // The hint shows `item` (none: nothing shown) and costs the record's HintTimePenalty; true.
    bool PointHintAt(const hom::HOMItem* item);

private:
    void PrepareSprite();
    void PrepareParticles();
    OXRRoom* MakeRoom();
    void UpdateEffects(float dt);
    void RenderEffects();
    std::unique_ptr<ui::UISprite> MakeHintSprite(const hom::HOMItem& item);
    void RegisterRoomActions();
    // The room while the round plays (its input goes there); null before and after.
    OXRRoom* PlayingRoom() const { return playing_ ? room_.get() : nullptr; }

    Traits traits_;
    std::unique_ptr<OXRRoom> room_;
    bool playing_ = false;
    part2d::Part2D* sparkles_ = nullptr;
    part2d::Part2D* find_ = nullptr;
    part2d::Part2D* money_ = nullptr;
    OXRHintMarker marker_;
    ui::UISprite wrong_click_;
    bool sprite_made_ = false;
    math::Vec2 pointer_;
};

}  // namespace oxr
