// The state "map": a sign for each location of the harbour town; an open location's sign opens
// the radial menu of its up to seven minigame slots, and an open slot starts its mode. Which
// locations and slots are open follows the story level and the minigame table; the chosen
// location and slot go to save integers 302 and 303 for the mode.
#pragma once

#include <string>
#include <vector>

#include "gameflow/game_state.h"
#include "render/picture_preload.h"

struct lua_State;

namespace part2d {
class Part2D;
}

namespace oxr {

struct OXRMinigameRecord;

class OXRMapState : public gameflow::UIState {
public:
    static constexpr const char* kName = "map";
    static constexpr const char* kUIFile = "ui/oxr_map.ui";
    static constexpr const char* kMapPanel = "OXR_Map";
    static constexpr const char* kRadialPanel = "radialmenu";
    static constexpr const char* kFadePanelFile = "ui/fade_panel.ui";
    static constexpr const char* kFadePanel = "fade_panel";
    static constexpr int kSlots = 7;

    OXRMapState(camera::FbCamera* camera, const std::string& ui_file,
                const std::string& enter_script, const std::string& exit_script);
    ~OXRMapState() override;
    OXRMapState(const OXRMapState&) = delete;
    OXRMapState& operator=(const OXRMapState&) = delete;

    bool Enter() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool RenderAfterUI() override;
    // Under the fade toward the map: the pictures its first frames draw and has not made yet
    // (its panels, and the popups that may play their closing animation over it) are decoded
    // and written ahead, a share a frame.
    void LoadAhead() override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnKeyUp(input::KeyState* key) override;
    // The menu's wheel: the level list when one is attached, else the background's editor.
    void OnMouseWheel(int direction, math::Vec2* position) override;

    // Lua: asks for the radial menu of location n at the next update (not while it shows).
    void ShowRadialMenu(int location, bool flag);
    void DoShowRadialMenu(int location);
    void SetRadialLabel(const std::string& text);
    void HideRadialMenu();
    // Which locations are open, and each sign's picture and script.
    void RefreshLocks();
    // Starts the minigame of the current location's slot s; nothing while integer 509 is 1, or
    // (logged, naming the file, location and slot) when the slot has no level or its type is
    // not a mode.
    void StartMinigame(int slot);
    // Opens the radial menu of the location at the next update.
    void QueueMinigame(int location, int slot);

    // For tests: the pictures listed by the last LoadAhead.
    const PicturePreload& GetAhead() const { return ahead_; }
    // For tests and benchmarks: off, the map makes its pictures when first drawn.
    static void SetLoadAhead(bool on);
    // The radial menu made ahead: once the map's fade-in is over, its snapshot target (kept by
    // the movers for the next opening) and, over the next frames, the pictures of every open
    // location's menu not made yet, so the click that opens a menu decodes nothing. For tests
    // and benchmarks: off, the click makes them.
    static void SetWheelAhead(bool on);
    const PicturePreload& GetWheelAhead() const { return wheel_ahead_; }

    // For tests: the signs in location order, the slot widgets of the last radial menu, the
    // slot that pulses (null for none) and the developer's all-open view.
    const std::vector<ui::UIWidget*>& GetSigns() const { return signs_; }
    const std::vector<ui::UIWidget*>& GetRadialItems() const { return radial_items_; }
    ui::UIWidget* GetPulsingItem() const { return pulsing_item_; }
    bool GetAllOpen() const { return all_open_; }
    // The popup effect drawn over the map's UI, made at the first Enter.
    part2d::Part2D* GetPopupEffect() const { return popup_effect_; }
    // The characters the profile-name entry takes while the map shows.
    static bool IsNameChar(wchar_t c);

private:
    bool AllOpenView() const;
    // What a script may name: a location of the map, a level of one.
    static bool LocationExists(int location);
    // Whether the caller may open the wheel of that location of the map (told when not).
    bool OpensForCaller(int location) const;
    static const OXRMinigameRecord* LevelAt(int location, int slot);
    void UpdateMoney();
    void SetStars(ui::UIWidget* item, int stars);
    // The pictures the radial menus of the open locations show that are not made yet.
    std::vector<std::string> WheelPictures() const;
    // One frame of making the radial menu ahead (after the fade-in).
    void WheelAhead();

    bool radial_requested_ = false;
    ui::UIWidget* map_panel_ = nullptr;
    ui::UIWidget* fade_panel_ = nullptr;
    ui::UIWidget* radial_panel_ = nullptr;
    ui::UIWidget* money_counter_ = nullptr;
    std::vector<ui::UIWidget*> signs_;
    std::vector<ui::UIWidget*> radial_items_;
    math::Vec2 radial_position_;
    bool all_open_ = false;
    int queued_location_ = -1;
    int queued_slot_ = -1;
    ui::UIWidget* pulsing_item_ = nullptr;
    math::Vec2 pulse_rest_size_;
    float pulse_scale_ = 1.0f;
    float pulse_direction_ = 1.0f;
    PicturePreload ahead_;
    PicturePreload wheel_ahead_;
    bool wheel_listed_ = false;               // this visit's list made
    part2d::Part2D* popup_effect_ = nullptr;  // the particle cache's, given back at the end
};

// The state registered as "map"; null when there is none.
OXRMapState* GetStateMap();
// Lua: the class "OXRMapState" and the getter "GetStateMap".
void RegisterOXRMapStateLua(lua_State* L);

}  // namespace oxr
