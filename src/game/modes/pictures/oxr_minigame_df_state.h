// The mode "df": find the differences between two halves of a picture. The right half carries
// the changed pieces (every layer of the level but the last, the picture); a click on a
// difference in either half finds it, it blinks in both halves and vanishes, and the game ends
// with the last one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/oxr_modes.h"
#include "game/modes/oxr_minigame_state.h"
#include "game/services/oxr_sparkles.h"

struct lua_State;

namespace part2d {
class Part2D;
}

namespace oxr {

class OXRMinigameDFState : public OXRMinigameState {
public:
    static constexpr const char* kName = mode::kDF.state;
    static constexpr const char* kUIFile = mode::kDF.ui_file;
    static constexpr const char* kPanel = "minigame_df";
    // The help button's name in this mode's screen; "minigame_helpbtn" is looked for after it.
    static constexpr const char* kHelpButton = "minigame_hepbtn";
    static constexpr const char* kMirrorCursorImage = "cursors/cursor_01.png";
    static constexpr const char* kHintParticles = "effects/ui_hint_fx.p2d";

    // One found difference blinking before it vanishes.
    struct FoundBlink {
        int count = 5;  // colour toggles still to do
        math::Counter timer{0.25f};
        ui::UISprite* sprite = nullptr;  // the layer's (not owned)
    };

    OXRMinigameDFState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigameDFState() override;

    bool Enter() override;
    // The level's pictures: the differences and the picture.
    std::vector<std::string> PicturesAhead() const override;
    bool Exit() override;
    bool Update(float dt) override;
    bool RenderBeforeUI() override;
    bool RenderAfterUI() override;
    bool OnEnter() override { return OXRMinigameState::OnEnter(); }
    // Sparkles on a difference not yet found. False, and the hint kept, when none is left.
    bool ShowHint() override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;

    // A click at `position` (screen units): the difference it finds, or -1.
    int FindAt(const math::Vec2& position) const;
    int GetDifferencesLeft() const { return differences_left_; }
    const std::vector<std::unique_ptr<FoundBlink>>& GetBlinks() const { return blinks_; }
    ui::UISprite* GetMirrorCursor() const { return mirror_cursor_.get(); }
    ui::UISprite* GetHintTarget() const { return m_pHintSprite.get(); }

private:
    void Found(int index);

    std::unique_ptr<ui::UISprite> mirror_cursor_;
    int differences_left_ = 0;
    part2d::Part2D* hint_particles_ = nullptr;
    // Both halves: the left one is the right one moved half a screen.
    OXRHintMarker hint_marker_{{math::Vec2(-0.5f, 0.0f), math::Vec2(0.0f, 0.0f)}};
    std::vector<std::unique_ptr<FoundBlink>> blinks_;
};

// The state registered as "minigame_df"; null when there is none.
OXRMinigameDFState* GetStateMinigameDF();
// Lua: the class "OXRMinigameDFState" and the getter "GetStateMinigameDF".
void RegisterOXRMinigameDFStateLua(lua_State* L);

}  // namespace oxr
