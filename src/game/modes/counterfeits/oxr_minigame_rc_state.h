// The mode "rc": find the counterfeit. Each round lays copies of one genuine picture and one
// that differs over the points of the location's layout; the player clicks the counterfeit.
// A genuine copy costs the "failed" banner and a reshuffle. The rounds, reward and end are the
// pairs mode's; layouts, boards and rounds are named after the location ("cf" + its number).
#pragma once

#include <string>

#include "game/data/oxr_modes.h"
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"

struct lua_State;

namespace oxr {

class OXRMinigameRCState : public OXRMinigameCFState {
public:
    static constexpr const char* kName = mode::kRC.state;
    static constexpr const char* kUIFile = mode::kRC.ui_file;
    static constexpr const char* kPanel = "minigame_rc";
    static constexpr int kHelpSave = 522;

    OXRMinigameRCState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigameRCState() override;

    bool Enter() override;
    bool Update(float dt) override;
    bool RenderBeforeUI() override;
    // Takes away genuine copies, never the counterfeit; no time penalty.
    bool ShowHint() override;
    void NewRound() override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;

    // "cf" + (location + 1) in three digits: the name of the location's set.
    static std::string SetName();
    std::string BackgroundSprite() const override { return SetName() + "_bg"; }
    // The genuine picture of the round (empty when no picture recurs).
    const std::string& GetReferenceName() const { return m_Reference.GetImageName(); }

private:
    ui::UISprite m_Reference;
};

// The state registered as "minigame_rc"; null when there is none.
OXRMinigameRCState* GetStateMinigameRC();
// Lua: the class "OXRMinigameRCState" and the getter "GetStateMinigameRC".
void RegisterOXRMinigameRCStateLua(lua_State* L);

}  // namespace oxr
