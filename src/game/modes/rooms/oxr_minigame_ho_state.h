// The mode "ho": a friend, shown by a portrait, asks in a speech bubble for a number of things of
// one set (the item list the record's BlackList names); any thing of the set clicked in the room
// counts until the number reaches 0. A click that finds nothing sounds negative.
#pragma once

#include <string>
#include <vector>

#include "game/data/oxr_modes.h"
#include "game/modes/rooms/oxr_room_mode_state.h"

struct lua_State;

namespace hom {
class HOMItem;
struct HOM_ITEMLIST_DATA;
}  // namespace hom

namespace oxr {

class OXRMinigameHOState : public OXRRoomModeState {
public:
    static constexpr const char* kName = mode::kHO.state;
    static constexpr const char* kUIFile = mode::kHO.ui_file;
    static constexpr const char* kPanel = "minigame_ho";
    static constexpr const char* kFindParticles = "effects/ui_removeitem.p2d";
    // The trail of every flight of this mode.
    static constexpr const char* kFlyTrail = "effects/ui_money_in.p2d";
    static constexpr int kFirstHelp = 520;
    // Where a found thing flies: the friend's portrait.
    static constexpr float kFlyX = 0.1f;
    static constexpr float kFlyY = 0.6f;

    OXRMinigameHOState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigameHOState() override;

    // Spends the hint, then points at the next thing of the set (found ones included); with no
    // thing of the set in the room the hint is spent and shows nothing.
    bool ShowHint() override;

    void OnRemoveItem(hom::HOMItem* item) override;
    // A hint pick-up flies to the hint's centre and sounds "event_unlock".
    void OnAddHint(hom::HOMItem* item) override;

    // True when the item belongs to the set the friend collects.
    bool InSet(const hom::HOMItem& item) const;
    int GetRemaining() const { return remaining_; }

protected:
    void BindModeWidgets(ui::UIWidget* panel) override;
    bool BeginRound(OXRRoom& room) override;
    void UpdateRound() override;
    // A click that finds nothing sounds negative.
    void OnRoomClick(int button, const math::Vec2& at) override;
    int FirstHelp() const override { return kFirstHelp; }

private:
    void RefreshSpeech();

    bool found_this_click_ = false;
    ui::UIWidget* description_ = nullptr;
    ui::UIWidget* speech_ = nullptr;
    int remaining_ = 0;
    const hom::HOM_ITEMLIST_DATA* set_ = nullptr;
};

// The state registered as "minigame_ho"; null when there is none.
OXRMinigameHOState* GetStateMinigameHO();
// Lua: the class "OXRMinigameHOState" and the getter "GetStateMinigameHO".
void RegisterOXRMinigameHOStateLua(lua_State* L);

}  // namespace oxr
