// The mode "js": a jigsaw. The picture's pieces lie scattered over the table; the player drags
// each onto its place in the tray, where it snaps when dropped close enough. Each placed piece
// pays the reward and may pay a quick bonus; when all are in, the finished picture shows, the
// pieces light up and a continue button fades in, whose press ends the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "game/data/oxr_modes.h"
#include "game/modes/oxr_minigame_state.h"
#include "game/modes/pictures/oxr_js_board.h"

struct lua_State;

namespace part2d {
class Part2D;
}

namespace oxr {

class OXRMinigameJSState : public OXRMinigameState {
public:
    static constexpr const char* kName = mode::kJS.state;
    static constexpr const char* kUIFile = mode::kJS.ui_file;
    static constexpr const char* kPanel = "minigame_js";
    static constexpr const char* kContinueWidget = "minigame_continue";
    static constexpr const char* kContinueScript = "GetStateMinigameJS():QueueEndGame();";
    static constexpr const char* kParticles = "effects/js_correct.p2d";
    static constexpr float kCompleteDelay = 0.5f;
    // The first-play help's save integer.
    static constexpr int kHelpSave = 523;

    OXRMinigameJSState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigameJSState() override;

    bool Enter() override;
    // The table's picture, the finished picture and the pieces' pictures.
    std::vector<std::string> PicturesAhead() const override;
    bool Update(float dt) override;
    bool RenderBeforeUI() override;
    // The pieces' particles, then the base's drawing.
    bool RenderAfterUI() override;
    // Puts one loose piece in its place (no money, no quick bonus) for the record's time
    // penalty; false when no hint is ready or every piece lies in place.
    bool ShowHint() override;

    // A press takes the loose piece under it at once: the piece follows the pointer from the
    // press on, whatever the frame rate (the held button, a frame later, would lose the moves
    // between).
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseHeld(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;

    // The continue button's press: the game ends on the next update.
    void QueueEndGame() { m_bQueueEndGame = true; }

    // For tests and the screen: the pieces and the end.
    OXRJSBoard& GetBoard() { return m_Board; }
    bool IsCompleteShown() const { return m_bCompleteShown; }
    ui::UIWidget* GetContinue() const { return m_pContinue; }

private:
    // The level, the pictures and the pieces at their places; false when the level or its
    // layout cannot be played (the game went back to the map).
    bool LoadLevel();
    void BuildPuzzle();
    // The player may take a piece now: input allowed, no editor open, nothing held, the
    // picture not finished.
    bool CanTake() const;
    // Shuffles the layout's points and puts piece i on point i.
    void Scatter();
    void Burst(const OXRJSPiece& piece);
    void Complete();

    std::unique_ptr<ui::UISprite> m_pBackground;
    std::unique_ptr<ui::UISprite> m_pComplete;
    bool m_bCompleteShown = false;
    ui::UIWidget* m_pContinue = nullptr;
    float m_fPlacedBrightness = OXRJSBoard::kPlacedBrightness;
    int m_iCounterValue = 1;
    bool m_bAllPlaced = false;
    math::Counter m_CompleteDelay;
    OXRJSBoard m_Board;
    part2d::Part2D* m_pCorrectParticles = nullptr;
    bool m_bQueueEndGame = false;
};

// The state registered as "minigame_js"; null when there is none.
OXRMinigameJSState* GetStateMinigameJS();
// Lua: the class "OXRMinigameJSState" and the getter "GetStateMinigameJS".
void RegisterOXRMinigameJSStateLua(lua_State* L);

}  // namespace oxr
