// The mode "nh": the things of a list searched in a room. The bar lists as many of the room's
// things as it has entries; a listed thing clicked in the room pays, flies to its entry and
// leaves the list when it lands, and the next thing moves up. A thing not listed shows the
// wrong-click sprite. The game ends once the last flight has landed.
#pragma once

#include <string>
#include <vector>

#include "game/data/oxr_modes.h"
#include "game/modes/rooms/oxr_room_mode_state.h"

struct lua_State;

namespace hom {
class HOMItem;
}

namespace oxr {

class OXRMinigameNHState : public OXRRoomModeState {
public:
    static constexpr const char* kName = mode::kNH.state;
    static constexpr const char* kUIFile = mode::kNH.ui_file;
    static constexpr const char* kPanel = "minigame_nh";
    static constexpr const char* kListWidget = "minigame_item";
    static constexpr const char* kFindParticles = "effects/ui_ho_removeitem.p2d";
    static constexpr int kFirstHelp = 518;

    OXRMinigameNHState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigameNHState() override;

    // The next list entry still wanted gets the hint; false (no hint spent) when none is.
    bool ShowHint() override;

    // REMOVE_ITEM on the picked item.
    void OnRemoveItem(hom::HOMItem* item) override;
    // The flight of a found item landed: it leaves the list.
    void OnItemFlyDone(hom::HOMItem* item);

    const std::vector<hom::HOMItem*>& GetTargets() const { return targets_; }
    const std::vector<ui::UIWidget*>& GetListWidgets() const { return list_; }
    int GetHintIndex() const { return m_iHintIndex; }

protected:
    void ClearRound() override;
    bool BeginRound(OXRRoom& room) override;
    void UpdateRound() override;
    void EndRound() override { targets_.clear(); }
    int FirstHelp() const override { return kFirstHelp; }

private:
    std::vector<hom::HOMItem*> targets_;
    std::vector<ui::UIWidget*> list_;
};

// The state registered as "minigame_nh"; null when there is none.
OXRMinigameNHState* GetStateMinigameNH();
// Lua: the class "OXRMinigameNHState" and the getter "GetStateMinigameNH".
void RegisterOXRMinigameNHStateLua(lua_State* L);

}  // namespace oxr
