#include "game/states/oxr_shop_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/game_rms.h"
#include "core/log.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/data/oxr_tables.h"
#include "game/room/oxr_room.h"
#include "game/services/oxr_tutorial.h"
#include "game/states/oxr_states.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "hom/items/hom_item.h"
#include "render/audio/audio_manager.h"
#include "render/graphics.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

constexpr int kEventDoorOpen = 17;
constexpr int kEventParrot = 51;  // 51..53
constexpr int kParrotSounds = 3;
constexpr int kThemes = 9;  // the level themes 1..9
// Random points SpawnSparklesOnSprite tries before it gives up.
constexpr int kSparkleTries = 4000;
// The parrot's perch on the shop's picture.
constexpr float kParrotLeft = 0.17023346f, kParrotRight = 0.19163424f;
constexpr float kParrotTop = 0.4365285f, kParrotBottom = 0.49740931f;
// Developer keys (virtual-key codes of the upper-case letters).
constexpr int kKeyMoreMoney = 'L', kKeyLessMoney = 'K', kKeyLevelDown = 'N', kKeyLevelUp = 'M',
              kKeyShowLevel = 'B';
constexpr int kDeveloperMoney = 500;
// The buy-button hint waits until the player can afford something.
constexpr int kBuyHintMoney = 100;
constexpr const char* kShopIntro = "shop_intro_001";

bool PopupShows() {
    const gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    return popups && (popups->GetVisibleCount() > 0 || popups->GetAnimatingCount() > 0);
}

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

void ShowPrompt(const std::string& title, const std::string& message) {
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->ShowPrompt(title, message, "OK_TXT", nullptr);
}

}  // namespace

void AddMoney(int n) {
    const int money = GetInt(save::kMoney) + n;
    SetInt(save::kMoney, money < 0 ? 0 : money);
    if (n > 0) SetInt(save::kMoneyEarned, GetInt(save::kMoneyEarned) + n);
}

int SpawnSparklesOnSprite(ui::UISprite* sprite, part2d::Part2D* particles, int a, int b) {
    if (!sprite || !particles || !sprite->HasImage() || ScreenWidth == 0 || ScreenHeight == 0)
        return 0;
    int bursts = 0;
    int n = b;
    for (int tries = 0; n + a >= b && tries < kSparkleTries; ++tries) {
        const math::Vec2 point(float(std::rand() % int(ScreenWidth)) / float(ScreenWidth),
                               float(std::rand() % int(ScreenHeight)) / float(ScreenHeight));
        if (!sprite->HitTest(point, false) || std::rand() % 100 <= 95) continue;
        particles->Emit(1.0f, point, math::Vec2(0.002f, 0.002f));
        ++bursts;
        if (--n <= 0) break;
    }
    return bursts;
}

OXRShopState::OXRShopState(camera::FbCamera* camera, const std::string& ui_file,
                           const std::string& enter_script, const std::string& exit_script)
    : gameflow::UIState(camera, ui_file, enter_script, exit_script) {
    if (ui::UIManager* ui = GetUIMan()) shop_panel_ = ui->GetPanel(kPanel);
}

OXRShopState::~OXRShopState() {
    if (sparkles_) part2d::Part2DCache::GetInstance()->Release(sparkles_);
}

void OXRShopState::BuildRoom() {
    if (room_) return;
    room_ = std::make_unique<OXRRoom>();
    if (!room_->Load(kRoom)) VT_LOG(MSG_ERROR, "The shop's room \"" << kRoom << "\" did not load");
    room_->Update(0.0f);
}

void OXRShopState::RefreshRoom() {
    if (!room_) return;
    for (int t = 0; t < OXRShopData::kTypeCount; ++t) {
        const int chosen = GetInt(save::ShopChoice(t));
        const std::string base = "rm000_" + OXRShopData::GetTypeName(t) + "_";
        for (int item = 1; item <= save::kShopItemsPerCategory; ++item) {
            char number[8];
            std::snprintf(number, sizeof number, "%03d", item);
            const bool shown = item == (chosen > 0 ? chosen : 1);
            for (const std::string& name : {base + number, base + "fx_" + number})
                if (hom::HOMItem* layer = room_->FindItem(name)) layer->SetVisible(shown);
        }
    }
}

void OXRShopState::UpdateMoney() {
    if (money_counter_)
        money_counter_->SetText("$ " + util::FormatGroupedInt(GetInt(save::kMoney), ',', 3));
}

bool OXRShopState::Enter() {
    BuildRoom();
    OXRTutorial::GetInstance();
    if (HasPlayer() && GetInt(save::kOpeningStoryShown) < 1) {
        // A new player hears the opening story first; the story comes back here. (Without a
        // player nothing could mark the story heard: the shop would send to it for ever.)
        GetConsole().Do("GetCutSceneState():SetStartPage('THEME_A_000')");
        GetConsole().Do("GoToState('story')");
        SetInt(save::kOpeningStoryShown, 1);
        SetInt(save::kTutorials, -1);
        return false;
    }
    if (!sparkles_) sparkles_ = part2d::Part2DCache::GetInstance()->Get(kSparkles);
    const bool entered = gameflow::UIState::Enter();
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    if (audio.GetCurrentTheme() == 0) audio.SelectTheme(std::rand() % kThemes + 1, true);
    audio.PlayEvent(kEventDoorOpen, true, 1.0f);
    money_counter_ = shop_panel_ ? shop_panel_->GetWidgetByName("money_counter") : nullptr;
    UpdateMoney();
    RefreshRoom();
    if (ui::UIManager* ui = GetUIMan()) ui->SetShown(true);
    story_search_done_ = false;
    ready_ = false;
    if (shop_panel_) {
        shop_panel_->SetIsVisible(true);
        shop_panel_->SetIsActive(false);
    }
    if (GameRMS* rms = ::GetRMS()) rms->Save();
    Update(0.0f);
    return entered;
}

bool OXRShopState::Exit() {
    OXRTutorial& tutorial = OXRTutorial::GetInstance();
    tutorial.Hide(true);
    audio::AudioManager::GetInstance().PlayEvent(kEventDoorOpen, true, 1.0f);
    // A player shown the buy button has met the shop: the later hints are not needed. (The
    // arrow stays hidden rather than parked off screen, where it would hold back the next
    // screen's arrow until some box slid out.)
    if (GetInt(save::ShopTutorialStep(2)) > 0 && GetInt(save::kTutorials) == 1)
        for (int step = 3; step <= 5; ++step) SetInt(save::ShopTutorialStep(step), 1);
    story_.Stop();
    return gameflow::UIState::Exit();
}

bool OXRShopState::Update(float dt) {
    ui::UIManager* ui = GetUIMan();
    if (gameflow::GameFlowManager::GetInstance()->GetTransitions().IsRunning()) {
        if (ui) ui->EnableInput(false);
        return false;
    }
    if (ui) ui->EnableInput(true);
    if (refresh_room_) {
        RefreshRoom();
        refresh_room_ = false;
    }
    OXRTutorial& tutorial = OXRTutorial::GetInstance();
    tutorial.Update(dt);
    if (sparkles_) sparkles_->Update(dt);
    if (room_) room_->Update(dt);
    story_.Update(dt);
    const bool player = HasPlayer();
    if (player && !PopupShows() && GetInt(save::kMoney) > kBuyHintMoney &&
        GetInt(save::ShopTutorialStep(2)) < 1) {
        if (GetInt(save::kTutorials) == 1 && shop_panel_)
            if (ui::UIWidget* buy = shop_panel_->GetWidgetByName("shop_button_buy"))
                tutorial.SetArrow(buy->GetPosition().x + buy->GetSize().x * 0.5f,
                                  buy->GetPosition().y, OXRTutorial::kUp);
        tutorial.RunShopStep(OXRTutorial::kFirstShopStep + 2, {nullptr, all_offered_});
    }
    if (player && !PopupShows() && !story_search_done_) {
        story_search_done_ = true;
        StartStories();
    }
    // The announcements that come before play have had their turn once no popup is up.
    if (!ready_ && !PopupShows()) {
        ready_ = true;
        if (shop_panel_) shop_panel_->SetIsActive(true);
    }
    const OXRTutorial::ShopHooks hooks{[this] { ShowPlayButtonTutorial(); }, all_offered_};
    if (player && !PopupShows()) tutorial.RunShopStep(OXRTutorial::kFirstShopStep, hooks);
    if (player && !PopupShows()) tutorial.RunShopStep(OXRTutorial::kFirstShopStep + 1, hooks);
    UpdateMoney();
    return gameflow::UIState::Update(dt);
}

bool OXRShopState::RenderBeforeUI() {
    if (room_) room_->RenderDefault();
    if (sparkles_) sparkles_->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    return true;
}

bool OXRShopState::RenderAfterUI() {
    if (room_) room_->RenderOverlayDefault();
    OXRTutorial::GetInstance().Render();
    return true;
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
    if (play)
        tutorial.SetArrow(play->GetPosition().x + play->GetSize().x * 0.5f, play->GetPosition().y,
                          OXRTutorial::kUp);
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
                GetConsole().Do("GetStateMap():StartMinigame(" + std::to_string(slot) + ")");
                return;
            }
        }
    }
    const int slot = std::rand() % save::kSlotCount;
    const int location = std::rand() % save::kLocationCount;
    GetConsole().Do("GoToState('map'); GetStateMap():QueueMinigame(" + std::to_string(location) +
                    "," + std::to_string(slot) + ");");
}

void OXRShopState::PopHelp() { ShowPrompt("HELP_TXT", "Tutorial_shop"); }

void OXRShopState::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    if (story_.IsRunning()) return;
    gameflow::UIState::OnMouseDown(button, position);
    // The room's developer input (its editor); the room ignores it for other profiles.
    if (room_ && button && position) room_->OnMouseDown(button->id, *position);
}

void OXRShopState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    if (story_.OnClick()) return;
    OXRTutorial::GetInstance().Hide(false);
    gameflow::UIState::OnMouseUp(button, position);
    if (!button || !position) return;
    // While the room's editor is open the click is the editor's.
    if (room_ && room_->IsEditing()) {
        room_->OnMouseUp(button->id, *position);
        return;
    }
    if (UIAnimates()) return;
    ui::UIManager* ui = GetUIMan();
    if (room_ && !PopupShows() && !(ui && ui->ClickIsUIs()))
        room_->OnClick(*position, button->id != 0);
    const math::Vec2& p = *position;
    if (p.x >= kParrotLeft && p.x <= kParrotRight && p.y >= kParrotTop && p.y <= kParrotBottom)
        audio::AudioManager::GetInstance().PlayEvent(kEventParrot + std::rand() % kParrotSounds,
                                                     false, 1.0f);
}

void OXRShopState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    gameflow::UIState::OnMouseMove(from, to);
    if (room_ && from && to) room_->OnMouseMove(*to, *to - *from);
}

void OXRShopState::OnKeyHeld(input::KeyState* key) {
    gameflow::UIState::OnKeyHeld(key);
    if (key && room_) room_->OnKeyHeld(key->code);
}

void OXRShopState::OnKeyDown(input::KeyState* key) {
    // The room's keys first (F3 its editor; the room takes them from the developer only);
    // while its editor is open the keys are the editor's.
    if (key && room_) room_->OnKeyDown(key->code);
    if (key && DeveloperKeysAllowed() && !(room_ && room_->IsEditing())) {
        switch (key->code) {
            case kKeyMoreMoney:
                AddMoney(kDeveloperMoney);
                break;
            case kKeyLessMoney:
                SetInt(save::kMoney, std::max(0, GetInt(save::kMoney) - kDeveloperMoney));
                break;
            case kKeyLevelDown:
                SetInt(save::kStoryLevel, std::max(0, GetInt(save::kStoryLevel) - 1));
                break;
            case kKeyLevelUp:
                SetInt(save::kStoryLevel, GetInt(save::kStoryLevel) + 1);
                break;
            case kKeyShowLevel:
                if (!PopupShows())
                    ShowPrompt("current level", std::to_string(GetInt(save::kStoryLevel)));
                break;
            default:
                break;
        }
        UpdateMoney();
    }
    gameflow::UIState::OnKeyDown(key);
}

OXRShopState* GetStateShop() { return FindState<OXRShopState>(OXRShopState::kName); }

}  // namespace oxr
