// The mode "pc": no list, but up to three written clues that describe the one thing sought
// (infos/ItemClues.lua). The thing clicked flies to the first clue line and the next clues
// appear; any other thing shows the "failed" banner. The round plays the record's Var1 things,
// or all of the room's clued things when there are fewer.
#pragma once

#include <string>
#include <vector>

#include "game/modes/oxr_minigame_state.h"
#include "game/modes/rooms/oxr_room_mode_kit.h"

struct lua_State;

namespace hom {
class HOMItem;
}

namespace oxr {

class OXRMinigamePCState : public OXRMinigameState {
public:
    static constexpr const char* kName = "minigame_pc";
    static constexpr const char* kUIFile = "ui/minigame_pc.ui";
    static constexpr const char* kPanel = "minigame_pc";
    static constexpr const char* kFindParticles = "effects/ui_ho_removeitem.p2d";
    static constexpr int kFirstHelp = 519;

    OXRMinigamePCState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigamePCState() override;

    bool Enter() override;
    std::vector<std::string> PicturesAhead() const override {
        return OXRRoomModeKit::RoomPictures(GetRecord());
    }
    bool Exit() override;
    bool Update(float dt) override;
    bool RenderBeforeUI() override;
    bool RenderAfterUI() override;
    bool ShowHint() override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    // Lua's "NextClue": changes nothing.
    void NextClue() {}

    void OnRemoveItem(hom::HOMItem* item);
    void OnAddMoney(hom::HOMItem* item);
    void OnAddHint(hom::HOMItem* item);

    // The things of this round in play order, the one sought now (-1: none) and how many the
    // round plays.
    const std::vector<hom::HOMItem*>& GetTargets() const { return targets_; }
    hom::HOMItem* GetCurrentTarget() const;
    int GetLimit() const;
    OXRRoom* GetRoom() const { return kit_.GetRoom(); }

private:
    bool Playing() const { return !IsStoryRunning() && !m_bGameOver; }
    void ShowClues();
    void ClearClues();
    void NextTarget();
    void RefreshCounter();

    std::vector<hom::HOMItem*> targets_;
    ui::UIWidget* clue_box_ = nullptr;
    int current_ = 0;
    bool all_found_ = false;
    OXRRoomModeKit kit_{kFindParticles};
};

// The state registered as "minigame_pc"; null when there is none.
OXRMinigamePCState* GetStateMinigamePC();
// Lua: the class "OXRMinigamePCState" and the getter "GetStateMinigamePC".
void RegisterOXRMinigamePCStateLua(lua_State* L);

}  // namespace oxr
