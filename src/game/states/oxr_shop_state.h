// The state "shop": the player's shop, the hub between the minigames. It shows the shop's room
// with the furniture the player chose, the trophy shelf, the money, and the buttons to the next
// minigame, the map, the furniture menus, more games and help. Its news (a trophy won, the
// furniture newly on offer) shows in one box as the shop fades in, and the shop opens for play
// once it is read. The first visit of a profile plays the opening story first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/services/oxr_ingame_cutscene.h"
#include "game/services/oxr_more_games.h"
#include "game/services/oxr_sparkles.h"
#include "game/services/oxr_trophies.h"
#include "gameflow/game_state.h"
#include "render/picture_preload.h"

struct lua_State;

namespace hom {
class HOMAction;
class HOMItem;
class HOMRoom;
struct HOM_ACTION_DATA;
}  // namespace hom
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
    static constexpr const char* kUIFile = "ui/oxr_shop.ui";
    static constexpr const char* kPanel = "OXR_Shop";
    static constexpr const char* kRoom = "shop";
    static constexpr const char* kSparkles = "effects/ui_popup_fx.p2d";
    static constexpr const char* kCategoryMenu = "metagame_main";
    static constexpr const char* kFurnitureMenu = "metagame";

    OXRShopState(camera::FbCamera* camera, const std::string& ui_file,
                 const std::string& enter_script, const std::string& exit_script);
    ~OXRShopState() override;

    // Creates and loads the shop's room once (start-up calls it during loading); its pictures
    // are made when the shop is first shown.
    void BuildRoom();

    bool Enter() override;
    bool Exit() override;
    bool Update(float dt) override;
    // Under the fade toward the shop: the pictures its first frames draw and has not made yet
    // (its panels', the popups' that show, the room objects' and the trophy shelf's it will
    // show) are decoded and written ahead, a share a frame; then the shelf's sprites are made.
    void LoadAhead() override;
    bool RenderBeforeUI() override;
    bool RenderAfterUI() override;
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseHeld(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;
    // The menu's wheel: the level list when one is attached (OXRLevelSelect); nothing else.
    void OnMouseWheel(int direction, math::Vec2* position) override;
    void OnKeyDown(input::KeyState* key) override;
    // Held keys reach the room too (its editors step their values with them).
    void OnKeyHeld(input::KeyState* key) override;

    // Lua: the next minigame of the story (the first record whose UnlockLevel is the story
    // level, by location then slot), else the map with a random location queued. Only once
    // the shop is ready, starts are not blocked (509) and the shop tutorial has begun (525).
    void PlayNext();
    // Lua: the shop's help.
    void PopHelp();

    // --- furniture (oxr_shop_upgrades.cpp) ---
    // Lua: the category menu, filled with the categories on offer at the story level.
    void ShowCategoryMenu();
    void HideCategoryMenu();
    void ScrollCategoryMenu(int) {}
    // Lua: opens that category's furniture menu on the next update (one at a time).
    void QueueShowFurnitureTypeMenu(int category);
    // Lua: fills and shows the furniture menu of a category by name; "" does nothing.
    void ShowFurnitureTypeMenu(const std::string& category);
    void HideFurnitureTypeMenu();
    // Lua: buys (when affordable) or chooses item 1..4 of a category; the choice and the
    // purchase are saved at once.
    void UpgradeItem(int category, int item);
    void QueueRefreshRoom() { refresh_room_ = true; }
    // The tutorial's arrow at the play button and the harbour master's word on it.
    void ShowPlayButtonTutorial();
    // The shop's own stories: its introduction once, then the story a finished minigame left.
    void StartStories();
    // Shows the chosen item of every furniture category (item 1 of the seven categories a
    // shop always has, the first time) and the fixed decoration; hides the other items.
    void RefreshRoom();
    // Whether RefreshRoom shows the object (reading the choices, changing nothing).
    static bool RefreshShows(const hom::HOMItem& item);
    // Fills the category menu's slots; offered categories not yet offered become "new" (2).
    void BuildCategoryMenu();
    // The category menu as tall as the `shown` first of its `slots` need.
    void FitCategoryMenu(ui::UIWidget* panel, const std::vector<ui::UIWidget*>& slots,
                         size_t shown);
    // How far the player furnished the shop: `bought` categories hold a piece bought (not one
    // a new shop is given) of the `selling` categories that sell one.
    static void CountFurnished(int& bought, int& selling);

    // --- trophies ---
    // Lua: the notification of trophy i (nothing for a trophy without a record).
    void ShowTrophyNotification(int trophy) { trophies_.ShowNotification(trophy); }
    void HideTrophyNotification() { trophies_.HideNotification(); }

    // --- more games ---
    // Lua: reads distro/moregames.lua and shows the popup with its pictures.
    void ShowMoreGames();
    void HideMoreGames();
    // Lua: opens the address of more-games entry k (from 1); refused unless it is http(s).
    void OpenMoreGame(int entry);
    // Lua: opens an address given as text, on the same rules.
    void OpenURL(const std::string& address);
    OXRMoreGames& GetMoreGames() { return more_games_; }

    // The room action REMOVE_ITEM while the shop is the state entered last: the cash register
    // rings when clicked.
    static hom::HOMAction* OnRemoveItem(hom::HOMItem* target, const hom::HOM_ACTION_DATA* record,
                                        hom::HOMRoom* room);

    // For tests: the pictures listed by the last LoadAhead.
    const PicturePreload& GetAhead() const { return ahead_; }
    // For tests and benchmarks: off, the shop makes its pictures when first drawn.
    static void SetLoadAhead(bool on);

    OXRRoom* GetRoom() const { return room_.get(); }
    const OXRStoryRunner& GetStory() const { return story_; }
    bool IsReady() const { return ready_; }
    OXRTrophyShelf& GetTrophies() { return trophies_; }

private:
    void UpdateMoney();
    // The shop's news while no popup shows: a trophy won, with the furniture newly on offer on
    // a line below, or else the furniture alone, in one box.
    void Announce();
    // "New furniture: Rug, Clock" for every category newly on offer, now counted as announced;
    // "" when there is none.
    std::string TakeFurnitureNews();
    void RunDeveloperKey(int code);

    // Every furniture category has something on offer (the tutorial's later steps wait).
    bool all_offered_ = false;
    // The category menu's screen file: its buttons' distance below its last row, and its
    // frame's below its buttons (read from the menu before it is first fitted).
    struct MenuFit {
        const ui::UIWidget* panel = nullptr;
        float gap = 0.0f;
        float margin = 0.0f;
    } category_fit_;
    ui::UIWidget* shop_panel_ = nullptr;
    std::unique_ptr<OXRRoom> room_;
    bool room_refreshed_ = false;  // the room has been refreshed since it was built
    bool refresh_room_ = false;
    bool trophy_pass_ = false;
    bool category_pass_ = false;
    bool ready_ = false;
    ui::UIWidget* money_field_ = nullptr;
    ui::UIWidget* furniture_header_ = nullptr;
    ui::UIWidget* furniture_frame_ = nullptr;
    part2d::Part2D* sparkles_ = nullptr;
    OXRStoryRunner story_;
    ui::UIWidget* money_counter_ = nullptr;
    bool show_all_unlocked_ = false;
    int queued_category_ = -1;
    bool story_search_done_ = false;
    OXRTrophyShelf trophies_;
    OXRMoreGames more_games_;
    bool shelf_clickable_ = false;
    PicturePreload ahead_;
};

// The state registered as "shop"; null when there is none.
OXRShopState* GetStateShop();
// Lua: the class "OXRShopState" and the getter "GetStateShop".
void RegisterOXRShopStateLua(lua_State* L);

}  // namespace oxr
