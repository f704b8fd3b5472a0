#include "game/states/oxr_shop_state.h"

#include <algorithm>
#include <cstdlib>

#include "core/frame_timer.h"
#include "core/game_rms.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/data/oxr_tables.h"
#include "game/room/oxr_room.h"
#include "game/services/oxr_audio.h"
#include "game/services/oxr_screen_ui.h"
#include "game/services/oxr_tutorial.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "hom/actions/hom_action.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_sprite.h"
#include "platform/win32/win32_keys.h"
#include "render/audio/audio_manager.h"
#include "render/image.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

constexpr int kParrotSounds = 3;
constexpr int kCashRegisterSounds = 4;
constexpr int kThemes = 9;  // the level themes 1..9
constexpr int kFinishedGame = 9998;
constexpr int kBuyTutorialMoney = 100;
// The parrot's perch on the shop's picture.
constexpr float kParrotLeft = 0.17023346f, kParrotRight = 0.19163424f;
constexpr float kParrotTop = 0.4365285f, kParrotBottom = 0.49740931f;
constexpr const char* kShopIntro = "shop_intro_001";
constexpr const char* kOpeningStory =
    "GetCutSceneState():SetStartPage('THEME_A_000'); GoToState('story');";

// A player is chosen: only then are stories told and tutorial steps run (nothing could
// remember them).
bool HasPlayer() {
    const GameRMS* rms = ::GetRMS();
    return rms && rms->ProfileValid();
}

bool UIAnimates() {
    const ui::UIManager* ui = GetUIMan();
    return ui && ui->HasActiveAnimation();
}

constexpr const char* kPrompt = "Prompt";

void ShowPrompt(const std::string& title, const std::string& message) {
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->ShowPrompt(title, message, "OK_TXT", nullptr);
}

// The tutorial's arrow points at a button of the shop's card from the room's side: above or
// below it stand the card's other buttons and the money.
math::Vec2 LeftMiddle(const ui::UIWidget* w) {
    return math::Vec2(w->GetPosition().x, w->GetPosition().y + w->GetSize().y * 0.5f);
}

}  // namespace

OXRShopState::OXRShopState(camera::FbCamera* camera, const std::string& ui_file,
                           const std::string& enter_script, const std::string& exit_script)
    : gameflow::UIState(camera, ui_file, enter_script, exit_script) {
    // The store was read at start-up; reading it again here would drop what start-up set in it
    // since (the language), before the first save.
    if (ui::UIManager* ui = GetUIMan()) shop_panel_ = ui->GetPanel(kPanel);
}

OXRShopState::~OXRShopState() {
    story_.Stop();
    // The shelf's pictures go with the shop, while the graphics device is still there.
    trophies_.ClearSparkles();
    OXRTrophyLayoutData::GetInstance().ReleaseSprites();
    if (sparkles_) part2d::Part2DCache::GetInstance()->Release(sparkles_);
}

void OXRShopState::BuildRoom() {
    if (room_) return;
    room_ = std::make_unique<OXRRoom>();
    // The room's pictures are made when the shop is first shown (under the fade toward it,
    // LoadAhead), not at start-up: the menu, shown first, holds no texture of the shop's.
    room_->SetDeferredLayers([](const std::string&) { return true; });
    if (!room_->Load(kRoom)) VT_LOG(MSG_ERROR, "The shop's room \"" << kRoom << "\" did not load");
    room_->Update(0.0f);
    if (ui::UIManager* ui = GetUIMan()) ui->CallLoadCallback();
}

void OXRShopState::UpdateMoney() {
    const std::string money = FormatMoney(GetInt(save::kMoney));
    if (money_counter_) money_counter_->SetText(money);
    if (money_field_) money_field_->SetText(money);
}

bool OXRShopState::Enter() {
    GetBackground().SetEditorKey(0);
    const int games = more_games_.Load();
    if (ui::UIWidget* button =
            shop_panel_ ? shop_panel_->GetWidgetByName("more_games_btn") : nullptr)
        button->SetIsVisible(games > 0);
    BuildRoom();
    trophies_.ClearSparkles();
    OXRTutorial::GetInstance();
    if (HasPlayer() && GetInt(save::kOpeningStoryShown) < 1) {
        // A new player hears the opening story first; the story comes back here. (Without a
        // player nothing could mark the story heard: the shop would send to it for ever.)
        GetConsole().Do(kOpeningStory, "the shop, to the opening story");
        SetInt(save::kOpeningStoryShown, 1);
        SetInt(save::kTutorials, -1);
        return false;
    }
    if (!sparkles_) sparkles_ = part2d::Part2DCache::GetInstance()->Get(kSparkles);
    const bool entered = gameflow::UIState::Enter();
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    if (audio.GetCurrentTheme() == 0) audio.SelectTheme(std::rand() % kThemes + 1, true);
    audio.PlayEvent(kEventDoorOpen, true, 1.0f);
    queued_category_ = -1;
    ui::UIManager* ui = GetUIMan();
    ui::UIWidget* menu = ui ? ui->GetPanel(kFurnitureMenu) : nullptr;
    money_field_ = menu ? menu->GetWidgetByName("money_field") : nullptr;
    furniture_header_ = menu ? menu->GetWidgetByName("metagame_header") : nullptr;
    furniture_frame_ = menu ? menu->GetWidgetByName("metagameframe") : nullptr;
    money_counter_ = shop_panel_ ? shop_panel_->GetWidgetByName("money_counter") : nullptr;
    UpdateMoney();
    hom::HOMActionRegistry::Get().Register("REMOVE_ITEM", &OXRShopState::OnRemoveItem, true);
    RefreshRoom();
    if (ui) ui->SetShown(true);
    if (shop_panel_) shop_panel_->SetIsVisible(true);
    story_search_done_ = false;
    show_all_unlocked_ = false;
    shelf_clickable_ = false;
    OXRTrophyShelf::AwardForLevel(GetInt(save::kStoryLevel));
    BuildCategoryMenu();
    trophy_pass_ = category_pass_ = ready_ = false;
    if (shop_panel_) shop_panel_->SetIsActive(false);
    // The news comes with the shop, under its fade-in, not once the player reaches for a button.
    Announce();
    if (GameRMS* store = ::GetRMS()) store->Save();
    Update(0.0f);
    return entered;
}

bool OXRShopState::Exit() {
    HideFurnitureTypeMenu();
    // The shop's news stays in the shop: a script that leaves it with a box still up (the
    // player cannot before reading it) does not take the box to the next screen.
    trophies_.HideNotification();
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->HidePopup(kPrompt);
    // The states are left at the shut-down too, after the tutorial has gone.
    if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->Hide(true);
    audio::AudioManager::GetInstance().PlayEvent(kEventDoorOpen, true, 1.0f);
    // A player shown the buy button has met the shop: the later hints are not needed. (The
    // arrow stays hidden rather than parked off screen, where it would hold back the next
    // screen's arrow until some box slid out.)
    if (GetInt(save::ShopTutorialStep(2)) > 0 && GetInt(save::kTutorials) == 1)
        for (int step = 3; step <= 5; ++step) SetInt(save::ShopTutorialStep(step), 1);
    story_.Stop();
    return gameflow::UIState::Exit();
}

namespace {
bool g_shop_load_ahead = true;
}  // namespace

void OXRShopState::SetLoadAhead(bool on) { g_shop_load_ahead = on; }

void OXRShopState::LoadAhead() {
    if (!g_shop_load_ahead) return;
    // A fade that did not run last frame is a new one.
    const int level = GetInt(save::kStoryLevel);
    if (ahead_.Continues(FrameTimer::GetInstance().GetTotalFrames())) {
        ahead_.Step();
        // The trophy shelf's sprites are made (their hit masks read back) once their pictures
        // are written, one a frame.
        trophies_.MakeNextSprite(
            level, [this](const std::string& path) { return ahead_.IsWritten(path); });
        return;
    }
    std::vector<std::string> pictures;
    // The shelf first, so that its sprites are made while the rest is written; then the room,
    // whose pictures are the largest and drawn first.
    trophies_.GetPicturesNotMade(level, pictures);
    if (room_)
        for (const hom::HOMItem* item : room_->GetItems().Items()) {
            const auto* sprite = dynamic_cast<const hom::HOMItemSprite*>(item);
            if (!sprite || item->IsKilled() || !RefreshShows(*item)) continue;
            const Image* image = sprite->GetSprite().GetImage();
            const Surface* surface = image ? const_cast<Image*>(image)->GetSurface() : nullptr;
            if (surface && surface->GetState() == res::ResourceFile::STATE_UNLOADED &&
                !surface->GetName().empty())
                pictures.push_back(surface->GetName());
        }
    ListPicturesNotMade(*this, shop_panel_, true, pictures);
    ahead_.Start(pictures);
}

bool OXRShopState::Update(float dt) {
    if (!FadeOver(ahead_)) return false;
    if (refresh_room_) {
        RefreshRoom();
        refresh_room_ = false;
    }
    OXRTutorial& tutorial = OXRTutorial::GetInstance();
    tutorial.Update(dt);
    if (sparkles_) sparkles_->Update(dt);
    if (room_) room_->Update(dt);
    story_.Update(dt);
    more_games_.Poll();
    const bool player = HasPlayer();

    Announce();
    if (!gameflow::PopupShows() && queued_category_ >= 0) {
        const int category = queued_category_;
        queued_category_ = -1;
        ShowFurnitureTypeMenu(OXRShopData::GetTypeName(category));
    }
    if (player && !gameflow::PopupShows() && GetInt(save::kMoney) > kBuyTutorialMoney &&
        GetInt(save::ShopTutorialStep(2)) < 1) {
        ui::UIWidget* buy = shop_panel_ ? shop_panel_->GetWidgetByName("shop_button_buy") : nullptr;
        if (GetInt(save::kTutorials) == 1 && buy) {
            const math::Vec2 at = LeftMiddle(buy);
            tutorial.SetArrow(at.x, at.y, OXRTutorial::kLeft);
        }
        tutorial.RunShopStep(save::ShopTutorialStep(2), {nullptr, all_offered_});
    }
    if (!gameflow::PopupShows() && GetInt(save::kStoryLevel) > kFinishedGame &&
        GetInt(save::kFreePlayAnnounced) != 1) {
        SetInt(save::kFreePlayAnnounced, 1);
        if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
            popups->ShowPrompt("HO_UNLOCKED", "HO_UNLOCK_PROMPT", "OK_TXT", nullptr);
    }
    if (player && !gameflow::PopupShows() && !story_search_done_) {
        story_search_done_ = true;
        StartStories();
    }
    if (!gameflow::PopupShows() && trophy_pass_ && category_pass_ && !ready_) {
        ready_ = true;
        if (shop_panel_) shop_panel_->SetIsActive(true);
    }
    const OXRTutorial::ShopHooks hooks{[this] { ShowPlayButtonTutorial(); }, all_offered_};
    if (player && !gameflow::PopupShows()) {
        tutorial.RunShopStep(save::ShopTutorialStep(0), hooks);
        if (!gameflow::PopupShows()) tutorial.RunShopStep(save::ShopTutorialStep(1), hooks);
    }
    if (!gameflow::PopupShows()) {
        shelf_clickable_ = true;
        trophies_.UpdateHighlights(dt, sparkles_,
                                   input::MouseManager::GetInstance().GetCursorPosition());
    }
    UpdateMoney();
    return gameflow::UIState::Update(dt);
}

bool OXRShopState::RenderBeforeUI() {
    if (room_) room_->RenderDefault();
    trophies_.Render(sparkles_);
    return true;
}

bool OXRShopState::RenderAfterUI() {
    if (room_) room_->RenderOverlayDefault();
    OXRTutorial::GetInstance().Render();
    return true;
}

void OXRShopState::Announce() {
    if (gameflow::PopupShows()) return;
    trophy_pass_ = category_pass_ = true;
    const std::string furniture = TakeFurnitureNews();
    if (trophies_.AnnounceNext(furniture) >= 0 || furniture.empty()) return;
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->ShowPrompt("SHOP_CATEGORY_UNLOCKED", furniture, "OK_TXT", nullptr);
}

void OXRShopState::StartStories() {
    if (GetInt(save::kShopIntroStarted) < 1) {
        story_.Play(kShopIntro);
        SetInt(save::kShopIntroStarted, 1);
        return;
    }
    // The story a minigame of the level just passed left behind; the last one found counts.
    // The current location and slot (302, 303) are left as they are.
    const int level = GetInt(save::kStoryLevel);
    std::string outro;
    const OXRMapData& map = OXRMapData::GetInstance();
    const OXRMapMinigameData& games = OXRMapMinigameData::GetInstance();
    for (int location = 0; location < save::kLocationCount; ++location)
        for (int slot = 0; slot < save::kSlotCount; ++slot) {
            const OXRMinigameRecord* record = games.Find(map.GetName(location), slot);
            if (record && record->UnlockLevel + 1 == level && !record->OutroCutscene.empty())
                outro = record->OutroCutscene;
        }
    if (!outro.empty()) story_.Play(outro);
}

void OXRShopState::ShowPlayButtonTutorial() {
    OXRTutorial& tutorial = OXRTutorial::GetInstance();
    ui::UIWidget* play = nullptr;
    if (shop_panel_) play = shop_panel_->GetWidgetByName("shop_button_play");
    if (!play && shop_panel_) play = shop_panel_->GetWidgetByName("PlayNext");
    if (play) {
        const math::Vec2 at = LeftMiddle(play);
        tutorial.SetArrow(at.x, at.y, OXRTutorial::kLeft);
    }
    tutorial.Show(OXRTutorial::kSpeaker, "TUTORIAL_MAP_PLAY_BUTTON");
}

void OXRShopState::PlayNext() {
    if (!ready_ || GetInt(save::kStartBlocked) == 1 || GetInt(save::ShopTutorialStep(0)) == 0)
        return;
    const int level = GetInt(save::kStoryLevel);
    for (int location = 0; location < save::kLocationCount; ++location) {
        for (int slot = 0; slot < save::kSlotCount; ++slot) {
            SetInt(save::kCurrentLocation, location);
            SetInt(save::kCurrentSlot, slot);
            const OXRMinigameRecord* record = GetCurrentMinigameData();
            if (record && record->UnlockLevel == level) {
                GetConsole().Do("GetStateMap():StartMinigame(" + std::to_string(slot) + ")",
                                "the shop, to the next level");
                return;
            }
        }
    }
    const int slot = std::rand() % save::kSlotCount;
    const int location = std::rand() % save::kLocationCount;
    GetConsole().Do("GoToState('map'); GetStateMap():QueueMinigame(" + std::to_string(location) +
                        "," + std::to_string(slot) + ");",
                    "the shop, to a level of free play");
}

// The help needs no minigame record (a new profile has none yet). The tutorial's step on show
// comes back once it has closed.
void OXRShopState::PopHelp() {
    OXRTutorial::GetInstance().StepAside(kPrompt);
    ShowPrompt("HELP_TXT", "Tutorial_shop");
}

hom::HOMAction* OXRShopState::OnRemoveItem(hom::HOMItem* target, const hom::HOM_ACTION_DATA*,
                                           hom::HOMRoom*) {
    if (!target || UIAnimates()) return nullptr;
    const OXR_MINIGAME_SHOP_DATA* record = OXRShopData::GetInstance().Find(target->GetName());
    if (record && record->Type == OXRShopData::kRegister)
        audio::AudioManager::GetInstance().PlayEvent(
            kEventCashRegister + std::rand() % kCashRegisterSounds, false, 1.0f);
    return nullptr;
}

void OXRShopState::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    if (story_.IsRunning()) return;
    gameflow::UIState::OnMouseDown(button, position);
    if (!button || !position || UIAnimates() || gameflow::PopupShows()) return;
    if (shelf_clickable_ && trophies_.OnPress(*position)) return;
    // The room's developer input (its editor); the room ignores it for other profiles.
    if (room_) room_->OnMouseDown(button->id, *position);
}

void OXRShopState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    if (story_.OnClick()) return;
    if (!button || !position) return;
    HideStaleStoryPopup();
    OXRTutorial& tutorial = OXRTutorial::GetInstance();
    // A click on the tutorial's box is the box's alone: it reaches no button of the shop's
    // card, nor the room, under it.
    const bool on_box = tutorial.IsOver(*position);
    tutorial.Hide(false);
    gameflow::UIState::OnMouseUp(button, position);
    if (on_box) return;
    // While the room's editor is open the click is the editor's.
    if (room_ && room_->IsEditing()) {
        room_->OnMouseUp(button->id, *position);
        return;
    }
    if (UIAnimates()) return;
    ui::UIManager* ui = GetUIMan();
    ui::UIWidget* menu = ui ? ui->GetPanel(kFurnitureMenu) : nullptr;
    if (shop_panel_ && furniture_frame_ && menu && menu->GetIsVisible() && ui) {
        // A shop button beside the menu closes it; the menu's own pieces are the menu's.
        const math::Vec2& at = furniture_frame_->GetPosition();
        const math::Vec2& size = furniture_frame_->GetSize();
        const bool in_menu = position->x >= at.x && position->x <= at.x + size.x &&
                             position->y >= at.y && position->y <= at.y + size.y;
        ui::UIWidget* hit = shop_panel_->FindWidgetAt(*position);
        if (hit && hit != shop_panel_ && !in_menu) {
            HideFurnitureTypeMenu();
            return;
        }
    }
    if (room_ && !gameflow::PopupShows() && !(ui && ui->ClickIsUIs()))
        room_->OnClick(*position, button->id != 0);
    const math::Vec2& p = *position;
    if (p.x >= kParrotLeft && p.x <= kParrotRight && p.y >= kParrotTop && p.y <= kParrotBottom)
        audio::AudioManager::GetInstance().PlayEvent(kEventParrot + std::rand() % kParrotSounds,
                                                     false, 1.0f);
}

void OXRShopState::OnMouseHeld(input::MouseButton* button, math::Vec2* position) {
    gameflow::UIState::OnMouseHeld(button, position);
    if (!button || !position || story_.IsRunning() || UIAnimates() || gameflow::PopupShows())
        return;
    if (room_) room_->OnMouseHeld(button->id, *position);
}

void OXRShopState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    if (room_ && from && to) room_->OnMouseMove(*to, *to - *from);
    gameflow::UIState::OnMouseMove(from, to);
}

void OXRShopState::OnMouseWheel(int direction, math::Vec2*) {
    OXRLevelSelect::GetInstance().OnMouseWheel(direction);
}

void OXRShopState::OnKeyHeld(input::KeyState* key) {
    gameflow::UIState::OnKeyHeld(key);
    if (key && room_) room_->OnKeyHeld(key->code);
}

void OXRShopState::OnKeyDown(input::KeyState* key) {
    if (!key) return;
    if (room_) {
        room_->OnKeyDown(key->code);
        if (room_->IsEditing() || key->code == win32::vk::F2) {
            gameflow::UIState::OnKeyDown(key);
            return;
        }
    }
    if (key->code == win32::vk::Escape) HideMoreGames();
    if (DeveloperKeysAllowed()) RunDeveloperKey(key->code);
    gameflow::UIState::OnKeyDown(key);
}

OXRShopState* GetStateShop() { return gameflow::FindState<OXRShopState>(OXRShopState::kName); }

}  // namespace oxr
