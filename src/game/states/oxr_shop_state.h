// The state "shop": the player's shop, the hub between the minigames. It shows the shop's room
// with the furniture the player chose, the money, and the buttons to the next minigame, the
// map and help. The first visit of a profile plays the opening story first.
#pragma once

#include <memory>
#include <string>

#include "game/services/oxr_ingame_cutscene.h"
#include "gameflow/game_state.h"

struct lua_State;

namespace part2d {
class Part2D;
}
namespace ui {
class UISprite;
}

namespace oxr {

class OXRRoom;

class OXRShopState : public gameflow::UIState {
public:
    static constexpr const char* kName = "shop";
    static constexpr const char* kUIFile = "ui/OXR_shop.ui";
    static constexpr const char* kPanel = "OXR_Shop";
    static constexpr const char* kRoom = "shop";
    static constexpr const char* kSparkles = "effects/ui_popup_fx.p2d";

    OXRShopState(camera::FbCamera* camera, const std::string& ui_file,
                 const std::string& enter_script, const std::string& exit_script);
    ~OXRShopState() override;

    // Creates and loads the shop's room once.
    void BuildRoom();
    // Shows the chosen item of every furniture category and hides the others (item 1 where
    // none is chosen).
    void RefreshRoom();

    bool Enter() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool RenderBeforeUI() override;
    bool RenderAfterUI() override;
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;
    void OnKeyDown(input::KeyState* key) override;
    // Held keys reach the room too (its editors step their values with them).
    void OnKeyHeld(input::KeyState* key) override;

    // Lua: the next minigame of the story (the first record whose UnlockLevel is the story
    // level, by location then slot), else the map with a random location queued. Only once
    // the shop is ready, starts are not blocked (509) and the shop tutorial has begun (525).
    void PlayNext();
    // Lua: the shop's help.
    void PopHelp();
    void QueueRefreshRoom() { refresh_room_ = true; }
    // The tutorial's arrow at the play button and the harbour master's word on it.
    void ShowPlayButtonTutorial();
    // The shop's own stories: its introduction once, then the story a finished minigame left.
    void StartStories();

    OXRRoom* GetRoom() const { return room_.get(); }
    const OXRStoryRunner& GetStory() const { return story_; }
    bool IsReady() const { return ready_; }

private:
    void UpdateMoney();

    ui::UIWidget* shop_panel_ = nullptr;
    std::unique_ptr<OXRRoom> room_;
    bool refresh_room_ = false;
    bool ready_ = false;
    ui::UIWidget* money_counter_ = nullptr;
    part2d::Part2D* sparkles_ = nullptr;
    OXRStoryRunner story_;
    bool story_search_done_ = false;
    // Every furniture category has something on offer (the tutorial's later steps wait).
    bool all_offered_ = false;
};

// Money (integer 431) grows by n, never below 0; what is earned (n > 0) also counts in the
// total earned (507).
void AddMoney(int n);
// Bursts of `particles` at min(a + 1, b) random visible pixels of the sprite; the number of
// bursts made. Gives up after a bounded number of random points (a sprite that is off screen
// or clear never takes one).
int SpawnSparklesOnSprite(ui::UISprite* sprite, part2d::Part2D* particles, int a, int b);

// The state registered as "shop"; null when there is none.
OXRShopState* GetStateShop();
// Lua: the class "OXRShopState" and the getter "GetStateShop".
void RegisterOXRShopStateLua(lua_State* L);

}  // namespace oxr
