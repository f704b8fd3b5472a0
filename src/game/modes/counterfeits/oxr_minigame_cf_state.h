// The mode "cf": counterfeit pairs. Each round lays pictures on the points of a spawn layout,
// turned at the points' angles; exactly one picture lies twice. The player clicks one, then its
// twin: the two fly together and vanish, the reward is paid and the next round starts. Two
// different pictures cost the "failed" banner and a reshuffle. After the record's Var1 rounds
// the game ends. The mode "rc" (find the counterfeit) builds on this one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "game/data/oxr_modes.h"
#include "game/modes/oxr_minigame_state.h"
#include "uikit/ui_sprite.h"

struct lua_State;

namespace oxr {

struct OXR_MINIGAME_CF_DATA;

class OXRMinigameCFState : public OXRMinigameState {
public:
    static constexpr const char* kName = mode::kCF.state;
    static constexpr const char* kUIFile = mode::kCF.ui_file;
    static constexpr const char* kPanel = "minigame_cf";
    static constexpr int kHelpSave = 521;

    // One picture on the board (entries of one name are twins).
    struct Item {
        std::string name;
        std::unique_ptr<ui::UISprite> sprite;  // top-left position, size, rotation
        float spin = 0.0f;                     // degrees turned while growing in or fading
        float scale = 0.0f;                    // size factor while growing in or fading
        bool appearing = false;
        bool fading = false;
        bool removed = false;  // taken away by a hint; deleted once faded
    };

    OXRMinigameCFState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigameCFState() override;

    bool Enter() override;
    // The background (the rounds' pictures are chosen as they come).
    std::vector<std::string> PicturesAhead() const override;
    bool Update(float dt) override;
    bool RenderBeforeUI() override;
    // With three pictures or more, half of the decoys go (the record's time penalty); with the
    // pair alone, the pair is solved (and false).
    bool ShowHint() override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;

    // The next round: its layout, its pictures, shuffled; the round banner.
    virtual void NewRound();
    // The pictures onto a random permutation of the points, growing in again; the layout's
    // own order stays as it was read.
    virtual void ShuffleItems();

    // For tests and the screen.
    const std::vector<std::unique_ptr<Item>>& GetItems() const { return m_Items; }
    int GetRoundsDone() const { return m_iRoundsDone; }
    bool IsRoundSolved() const { return m_bRoundSolved; }
    bool IsPairAnimating() const { return m_bPairRunning; }
    const Item* GetSelected() const { return m_pSelected; }
    // True when the item's picture is under the point (its turn and alpha mask taken into
    // account) and it is neither fading nor removed.
    static bool HitItem(const Item& item, const math::Vec2& point);
    // The centre of the item's picture.
    static math::Vec2 CentreOf(const Item& item);

protected:
    // Binds the panel's widgets (the base's) and sets the clock's digits.
    void BindPanel(const char* panel_name);
    // The mode's entry on its panel, shared by both modes: the board empty, the background of
    // the record, the rounds counted from none and the first round pending.
    bool EnterBoard(const char* panel_name);
    // The background picture `name`, 1024 x 1024 pixels at the top-left.
    void LoadBackground(const std::string& name);
    // The sprite of the background for the current record.
    virtual std::string BackgroundSprite() const;
    void DeleteItems();
    // Items made from `names` in point order, each growing in from nothing.
    void MakeItems(const std::vector<std::string>& names);
    // Loads the round's layout; its path.
    std::string LoadRoundLayout(const std::string& set_name);
    // False (logged, no round pending) when the current location slot is no game of this mode.
    bool HasGame();
    // The round's data cannot be played: the error, and back to the map.
    void RefuseRound(const std::string& problem);
    // A round's first steps: one more round counted, the last round's items gone, the layout of
    // `set_name` loaded and the round's record (set_name + "_" + round) found and checked for a
    // pairs round or an odd-one-out round. Null when there is no game or the round is refused.
    const OXR_MINIGAME_CF_DATA* BeginRound(const std::string& set_name, bool pairs);
    // Every item shrinks out, reshuffled, and grows in again; the "failed" banner.
    void FailRound();
    // The topmost item under the point, or null.
    Item* ItemAt(const math::Vec2& point) const;
    void UpdateItems(float dt);
    // Draws the items, the last first; the selected one pulses when `pulse`.
    void DrawItems(bool pulse);
    // The chosen picture's glow around its outline, brightening and fading with its breathing
    // (the sprite stands where it is drawn).
    void DrawChosenGlow(ui::UISprite& sprite) const;
    void DrawHighlight(Item& item);
    // The pair animation from the two twins.
    void StartPair(Item& first, Item& second);
    void UpdatePair(float dt);

    std::unique_ptr<ui::UISprite> m_pBackground;
    ui::UISprite m_PairA, m_PairB;
    math::Vec2 m_StartA, m_StartB, m_Meet, m_PairSize;
    math::Counter m_PairTimer{0.33f};
    math::Counter m_PauseTimer{0.5f};
    bool m_bPairFlying = false;
    bool m_bPairRunning = false;
    int m_iRoundsDone = 0;
    bool m_bRoundSolved = false;
    int m_iPointsUsed = 0;
    // Item i stands on the layout's point m_PointOrder[i].
    std::vector<int> m_PointOrder;
    Item* m_pSelected = nullptr;
    std::vector<std::unique_ptr<Item>> m_Items;
    float m_fPulse = 1.0f;
    int m_iPulseDirection = 1;
    bool m_bNewRoundPending = false;
    bool m_bEndPending = false;
};

// The state registered as "minigame_cf"; null when there is none.
OXRMinigameCFState* GetStateMinigameCF();
// Lua: the class "OXRMinigameCFState" and the getter "GetStateMinigameCF".
void RegisterOXRMinigameCFStateLua(lua_State* L);

}  // namespace oxr
