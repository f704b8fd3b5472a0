// The shop's more-games popup and its developer keys.
#include <algorithm>

#include "core/log.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/room/oxr_room.h"
#include "game/services/oxr_audio.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio_manager.h"
#include "shell/console.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

constexpr const char* kPopFx = "effects/ui_popup_fx.p2d";
constexpr int kDeveloperMoney = 500;
constexpr int kDeveloperLevel = 89;
// Key codes are Win32 virtual-key codes, in which a digit or letter key has the value of its
// uppercase character. A lowercase 'w' equals this constant, so the cases must use capitals.
constexpr int kKeyF8 = 0x77;

void Prompt(const std::string& title, const std::string& message) {
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->ShowPrompt(title, message, "OK_TXT", nullptr);
}

}  // namespace

// Loads the list again at each opening and fills the buttons from it before the popup is shown.
void OXRShopState::ShowMoreGames() {
    more_games_.Load();
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* popup = popups ? popups->FindPopup(OXRMoreGames::kPopup, false) : nullptr;
    // Without a manager popup is null as well, so popups needs no check of its own below.
    if (!popup) return;
    if (ui::UIWidget* panel = popup->GetPanel()) {
        if (ui::UIWidget* button = panel->GetWidgetByName("more_games_btn"))
            button->AddPartZoom(3.0f, 1.0f, true, kPopFx);
        const std::vector<OXRMoreGameEntry>& entries = more_games_.Entries();
        // Buttons count from 1 and entries from 0: "moregame1" shows entries[0].
        for (int k = 1; k <= OXRMoreGames::kButtons; ++k) {
            ui::UIWidget* button = panel->GetWidgetByName("moregame" + std::to_string(k));
            if (!button) continue;
            // With three entries, "moregame4" and later are hidden and lose their script, so
            // nothing stays from an earlier, longer list.
            if (k > int(entries.size())) {
                button->SetIsVisible(false);
                button->SetEventScript(ui::EVENT_LMB_RELEASE, "");
                continue;
            }
            const OXRMoreGameEntry& entry = entries[size_t(k - 1)];
            button->SetIsVisible(true);
            button->SetPosition(entry.position);
            button->SetImage(ui::UIWidget::kStateOff, entry.Image);
            // The address stays in the list: the script names the entry, never the address.
            button->SetEventScript(ui::EVENT_LMB_RELEASE,
                                   "GetStateShop():OpenMoreGame(" + std::to_string(k) + ")");
            button->SetSize(entry.size);
            button->Tick(0.0f);
            // The first argument grows with the button: 0 for the first, 0.4 for the third.
            button->AddPartZoom(0.2f * float(k - 1), 0.75f, true, kPopFx);
        }
    }
    popups->ShowPopup(OXRMoreGames::kPopup, false);
}

// Does nothing unless the popup is up, so OnKeyDown can call it at every Esc.
void OXRShopState::HideMoreGames() {
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* popup = popups ? popups->FindPopup(OXRMoreGames::kPopup, false) : nullptr;
    if (popup && popup->IsVisible()) popups->HidePopup(OXRMoreGames::kPopup);
}

// The number is the one ShowMoreGames wrote into the button's script, counted from 1, and is
// passed on unchanged.
void OXRShopState::OpenMoreGame(int entry) { more_games_.OpenEntry(entry); }

void OXRShopState::OpenURL(const std::string& address) { more_games_.Open(address); }

// OnKeyDown calls this only when DeveloperKeysAllowed() agrees. A handled key ends in UpdateMoney,
// which brings the money texts up to date; other keys return before it.
void OXRShopState::RunDeveloperKey(int code) {
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    switch (code) {
        case '0':
        case '1':
            // Overwrites every trophy's save value, whatever it was: '0' writes 1 and '1' writes
            // 2.
            for (int i = 0; i < OXRTrophyShelf::kMaxTrophies; ++i)
                SetInt(save::Trophy(i), code == '0' ? 1 : 2);
            break;
        case '2':
        case '3': {
            // Key '2' gives trophy 1 and key '3' trophy 2; a trophy whose value is no longer 0 is
            // left alone.
            const int trophy = code - '1';
            if (GetInt(save::Trophy(trophy)) == 0) SetInt(save::Trophy(trophy), 2);
            break;
        }
        case '8':
            audio.PlayEvent(kEventRing, false, 1.0f);
            break;
        case kKeyF8:
            // Unlike BuildRoom, this replaces a room that already exists and defers no layers.
            // Setting refresh_room_ makes the next Update that gets past the fade call RefreshRoom
            // on the new room.
            room_ = std::make_unique<OXRRoom>();
            if (!room_->Load(kRoom))
                VT_LOG(MSG_ERROR, "The shop's room \"" << kRoom << "\" did not load");
            room_->Update(0.0f);
            room_refreshed_ = false;
            refresh_room_ = true;
            OXRTrophyLayoutData::GetInstance().Reload();
            trophies_.ClearSparkles();
            break;
        case 'L':
            AddMoney(kDeveloperMoney);
            break;
        case 'K':
            // Stops at zero: 300 becomes 0, not -200.
            SetInt(save::kMoney, std::max(0, GetInt(save::kMoney) - kDeveloperMoney));
            break;
        case 'V':
            SetInt(save::kStoryLevel, kDeveloperLevel);
            break;
        case 'N':
        case 'M':
            // 'M' goes one level up and 'N' one down, not below 0.
            SetInt(save::kStoryLevel,
                   std::max(0, GetInt(save::kStoryLevel) + (code == 'M' ? 1 : -1)));
            // Lets Update call StartStories again for the new level: going from 12 to 13 can play
            // the outro of a minigame whose UnlockLevel is 12.
            story_search_done_ = false;
            audio.PlayEvent(kEventDoorOpen, true, 1.0f);
            break;
        case 'B':
            if (!gameflow::PopupShows())
                Prompt("current level", std::to_string(GetInt(save::kStoryLevel)));
            break;
        case 'Z':
            // Lasts until the key is pressed again or the shop is next entered, as Enter clears
            // it.
            show_all_unlocked_ = !show_all_unlocked_;
            audio.PlayEvent(kEventDoorOpen, true, 1.0f);
            break;
        case 'E':
            // Leaves kShopIntroStarted as it is, so StartStories still decides by the saved value.
            story_.Play("shop_intro_001");
            break;
        case 'Q':
            GetConsole().Do("GetCutSceneState():SetStartPage('THEME_A_000'); GoToState('story');",
                            "the shop's developer key, to the opening story");
            break;
        case 'W':
            GetConsole().Do(
                "GetStateMinigame():HideMinigameSummary(); "
                "GetCutSceneState():SetStartPage('FINAL_SCENE_000'); GoToState('story');",
                "the shop's developer key, to the final scene");
            break;
        case 'T':
            if (!gameflow::PopupShows()) {
                trophies_.ClearSparkles();
                OXRTrophyLayoutData::GetInstance().Reload();
                Prompt("", "reloaded trophy layout");
            }
            break;
        default:
            return;
    }
    UpdateMoney();
}

}  // namespace oxr
