// The mode "pc": no list, but up to three written clues that describe the one thing sought
// (infos/itemclues.lua). The thing clicked flies to the first clue line and the next clues
// appear; any other thing shows the "failed" banner. The round plays the record's Var1 things,
// or all of the room's clued things when there are fewer.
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

class OXRMinigamePCState : public OXRRoomModeState {
public:
    static constexpr const char* kName = mode::kPC.state;
    static constexpr const char* kUIFile = mode::kPC.ui_file;
    static constexpr const char* kPanel = "minigame_pc";
    static constexpr const char* kFindParticles = "effects/ui_ho_removeitem.p2d";
    static constexpr int kFirstHelp = 519;

    OXRMinigamePCState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigamePCState() override;

    bool ShowHint() override;
    // Lua's "NextClue": changes nothing.
    void NextClue() {}

    void OnRemoveItem(hom::HOMItem* item) override;
    // Presses and helds over the hint button stay out of the room; so do the wheel and keys.
    bool RoomTakes(RoomInput input, const math::Vec2& at) const override;

    // The things of this round in play order, the one sought now (-1: none) and how many the
    // round plays.
    const std::vector<hom::HOMItem*>& GetTargets() const { return targets_; }
    hom::HOMItem* GetCurrentTarget() const;
    int GetLimit() const;

protected:
    void BindModeWidgets(ui::UIWidget* panel) override;
    void ClearRound() override { targets_.clear(); }
    bool CanPlay() const override;
    bool BeginRound(OXRRoom& room) override;
    void UpdateRound() override;
    void EndRound() override { targets_.clear(); }
    int FirstHelp() const override { return kFirstHelp; }

private:
    void ShowClues();
    void ClearClues();
    void NextTarget();
    void RefreshCounter();

    std::vector<hom::HOMItem*> targets_;
    ui::UIWidget* clue_box_ = nullptr;
    int current_ = 0;
    bool all_found_ = false;
};

// The state registered as "minigame_pc"; null when there is none.
OXRMinigamePCState* GetStateMinigamePC();
// Lua: the class "OXRMinigamePCState" and the getter "GetStateMinigamePC".
void RegisterOXRMinigamePCStateLua(lua_State* L);

}  // namespace oxr
