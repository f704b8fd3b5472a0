// The mode "ho": a friend, shown by a portrait, asks in a speech bubble for a number of things of
// one set (the item list the record's BlackList names); any thing of the set clicked in the room
// counts until the number reaches 0. A click that finds nothing sounds negative.
#pragma once

#include <string>
#include <vector>

#include "game/modes/oxr_minigame_state.h"
#include "game/modes/rooms/oxr_room_mode_kit.h"

struct lua_State;

namespace hom {
class HOMItem;
struct HOM_ITEMLIST_DATA;
}  // namespace hom

namespace oxr {

class OXRMinigameHOState : public OXRMinigameState {
public:
    static constexpr const char* kName = "minigame_ho";
    static constexpr const char* kUIFile = "ui/minigame_ho.ui";
    static constexpr const char* kPanel = "minigame_ho";
    static constexpr const char* kFindParticles = "effects/ui_removeitem.p2d";
    static constexpr int kFirstHelp = 520;
    // Where a found thing flies: the friend's portrait.
    static constexpr float kFlyX = 0.1f;
    static constexpr float kFlyY = 0.6f;

    OXRMinigameHOState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigameHOState() override;

    bool Enter() override;
    std::vector<std::string> PicturesAhead() const override {
        return OXRRoomModeKit::RoomPictures(GetRecord());
    }
    bool Exit() override;
    bool Update(float dt) override;
    bool RenderBeforeUI() override;
    bool RenderAfterUI() override;
    // Spends the hint, then points at the next thing of the set (found ones included); with no
    // thing of the set in the room the hint is spent and shows nothing.
    bool ShowHint() override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;

    void OnRemoveItem(hom::HOMItem* item);
    void OnAddMoney(hom::HOMItem* item);
    void OnAddHint(hom::HOMItem* item);

    // True when the item belongs to the set the friend collects.
    bool InSet(const hom::HOMItem& item) const;
    int GetRemaining() const { return remaining_; }
    OXRRoom* GetRoom() const { return kit_.GetRoom(); }
    const OXRRoomModeKit& GetKit() const { return kit_; }

private:
    bool Playing() const { return !IsStoryRunning() && !m_bGameOver; }
    void RefreshSpeech();

    bool found_this_click_ = false;
    ui::UIWidget* description_ = nullptr;
    ui::UIWidget* speech_ = nullptr;
    int remaining_ = 0;
    const hom::HOM_ITEMLIST_DATA* set_ = nullptr;
    OXRRoomModeKit kit_{kFindParticles};
    math::Vec2 pointer_;
};

// The state registered as "minigame_ho"; null when there is none.
OXRMinigameHOState* GetStateMinigameHO();
// Lua: the class "OXRMinigameHOState" and the getter "GetStateMinigameHO".
void RegisterOXRMinigameHOStateLua(lua_State* L);

}  // namespace oxr
