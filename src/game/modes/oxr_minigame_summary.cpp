// The mode base's end of a game: EndGame, the summary, the way back and the help.
#include <algorithm>
#include <vector>

#include "core/game_rms.h"
#include "core/log.h"
#include "core/string_util.h"
#include "game/data/oxr_constants.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/oxr_minigame_state.h"
#include "game/modes/oxr_mode_story.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio_manager.h"
#include "shell/console.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

constexpr const char* kToShop = "GetStateMinigame():HideMinigameSummary(); GoToState('shop');";
constexpr const char* kToFinalScene =
    "GetStateMinigame():HideMinigameSummary(); "
    "GetCutSceneState():SetStartPage('FINAL_SCENE_000'); GoToState('story');";
constexpr const char* kFadeEffect = "effects/ui_popup_fx.p2d";
constexpr const char* kTingle1 = "GetAudioMan():PlaySound('tingle_ascend_1', true)";
constexpr const char* kTingle2 = "GetAudioMan():PlaySound('tingle_ascend_2', true)";
// The story level past the last level, and the level from which the final story plays.
constexpr int kLastLevel = 90;
constexpr int kStoryOver = 9999;
constexpr int kFinalSceneLevel = 999;
// The figures come one after another once the card stands (a part fade hides a text until it
// ends: a text shows at the end of its fade), each with its tingle, then the stars; the OK fades
// in once the stars stand drawn. Seconds after the card stands.
constexpr float kFigureStep = 0.15f;
constexpr float kFigureFade = 0.15f;
constexpr float kStarsFrom = 4 * kFigureStep;
constexpr float kStarsFade = 0.6f;
constexpr float kStarsDrawn = kStarsFrom + kStarsFade;
// The figures, the stars and the button the card holds back until it stands.
constexpr const char* kSummaryFigures[] = {
    "money_earned_counter", "time_bonus_counter", "quicktime_counter", "total_earnings_counter",
    "congratulation_img",   "star_rating_01_txt", "star_rating",       "OK_btn"};

// A plain fade: the sparkles burst around the box (Celebrate), never over what it shows.
void FadeIn(ui::UIWidget* w, float delay, float duration) {
    if (!w) return;
    w->ClearMovers();
    w->AddPartFade(delay, duration, 0.0f, 1.0f, "");
}

void Celebrate(ui::UIWidget* w, float delay) {
    if (!w) return;
    w->ClearMovers();
    w->AddPartFade(delay, 0.5f, 0.0f, 1.0f, kFadeEffect);
}

// Something of the widget or under it still moves or fades in.
bool StillMoving(const ui::UIWidget* w) {
    if (w->HasMovers()) return true;
    std::vector<ui::UIWidget*> children;
    w->GetChildren(children);
    for (const ui::UIWidget* child : children)
        if (StillMoving(child)) return true;
    return false;
}

}  // namespace

int OXRMinigameState::TimeBonus(int elapsed) {
    if (!IsTimedPlay()) return 0;
    const int tier = elapsed <= 120 ? 3 : elapsed <= 240 ? 2 : elapsed <= 300 ? 1 : 0;
    return tier ? ConstantInt(constant::kTimeBonus[tier - 1]) : 0;
}

void OXRMinigameState::EndGame() {
    if (m_bEndPaid || m_bAborting) {
        m_bGameOver = true;
        return;
    }
    m_bEndPaid = true;
    m_fHintShowTime = 0.0f;
    m_pHintSprite.reset();

    const int time_bonus = TimeBonus(m_iElapsed);
    m_iRoundMoney += m_iPendingMoney;
    m_iPendingMoney = 0;
    UpdateMoneyText();
    m_iRoundTotal = time_bonus + m_iRoundMoney + m_iQuickBonus;
    AddMoney(m_iRoundTotal);

    const OXRMinigameRecord* record = GetRecord();
    m_pStory.reset();
    if (record) {
        m_pStory = OXRModeStory::Create(record->Data + "_Outro");
        m_pStory->Show();
    }

    m_iStars = !record ? 1 : m_iElapsed <= record->Gold ? 3 : m_iElapsed <= record->Silver ? 2 : 1;
    SetStar(GetInt(save::kCurrentLocation), GetInt(save::kCurrentSlot), m_iStars);
    if (record && GetInt(save::kStoryLevel) == record->UnlockLevel) {
        int level = std::max(0, GetInt(save::kStoryLevel) + 1);
        if (level >= kLastLevel) level = kStoryOver;
        SetInt(save::kStoryLevel, level);
    }
    // What the game earned is kept even when the next one never ends.
    if (GameRMS* rms = ::GetRMS(); rms && !rms->Save())
        VT_LOG(MSG_ERROR, "The game's end could not be saved");

    m_bSummaryPending = true;
    m_bGameOver = true;
}

std::string OXRMinigameState::LeaveScript(bool mark_final_shown) {
    if (GetInt(save::kStoryLevel) >= kFinalSceneLevel && GetInt(save::kFinalSceneShown) == 0) {
        if (mark_final_shown) SetInt(save::kFinalSceneShown, 1);
        return kToFinalScene;
    }
    return kToShop;
}

void OXRMinigameState::ShowMinigameSummary() {
    const std::string leave = LeaveScript(true);
    const int time_bonus = TimeBonus(m_iElapsed);
    const bool timed = IsTimedPlay();
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* popup = popups ? popups->FindPopup(kSummaryPopup, false) : nullptr;
    if (popup) {
        auto get = [popup](const char* name) { return popup->GetWidget(name); };
        if (ui::UIWidget* ok = get("OK_btn")) {
            // It comes once the stars are drawn, and takes no click before (UpdateSummaryButton):
            // a click meant for nothing in particular must not skip what the summary tells.
            ok->SetEventScript(ui::EVENT_LMB_RELEASE, leave);
            ok->SetIsActive(false);
        }
        if (ui::UIWidget* w = get("money_earned_counter")) w->SetText(GroupMoney(m_iRoundMoney));
        if (ui::UIWidget* w = get("time_bonus")) w->SetIsVisible(timed);
        if (ui::UIWidget* w = get("time_bonus_counter")) w->SetText(GroupMoney(time_bonus));
        if (ui::UIWidget* w = get("quicktime_counter")) w->SetText(GroupMoney(m_iQuickBonus));
        if (ui::UIWidget* w = get("total_earnings_counter"))
            w->SetText(GroupMoney(m_iRoundMoney + m_iQuickBonus + time_bonus));
        const int stars = std::clamp(m_iStars, 1, 3);
        if (ui::UIWidget* w = get("star_rating_01_txt"))
            w->SetText(stars == 3   ? "STAR_RATING_01_TXT"
                       : stars == 2 ? "STAR_RATING_02_TXT"
                                    : "STAR_RATING_03_TXT");
        if (ui::UIWidget* rating = get("star_rating")) {
            if (ui::UIWidget* w = rating->GetWidgetByName("star_01")) w->SetIsVisible(false);
            if (ui::UIWidget* w = rating->GetWidgetByName("star_03")) w->SetIsVisible(false);
            if (ui::UIWidget* w = rating->GetWidgetByName("star_02"))
                w->SetImage(ui::UIWidget::kStateOff, "ui_rstar_00" + std::to_string(4 - stars));
        }
        // Held back while the card comes in: they come once it stands (UpdateSummaryFigures).
        for (const char* name : kSummaryFigures)
            if (ui::UIWidget* w = get(name)) {
                w->ClearMovers();
                w->SetIsVisible(false);
            }
        m_bSummaryFiguresDue = true;
    }
    audio::AudioManager::GetInstance().PlaySound("event_unlock", false);
    if (popups) popups->ShowPopup(kSummaryPopup, false);
}

void OXRMinigameState::UpdateSummaryFigures() {
    if (!m_bSummaryFiguresDue) return;
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* popup = popups ? popups->FindPopup(kSummaryPopup, false) : nullptr;
    if (!popup || !popup->IsVisible()) {
        m_bSummaryFiguresDue = false;
        return;
    }
    if (popup->IsAnimating()) return;
    m_bSummaryFiguresDue = false;
    auto get = [popup](const char* name) { return popup->GetWidget(name); };
    auto reveal = [&get](const char* name) {
        ui::UIWidget* w = get(name);
        if (w) w->SetIsVisible(true);
        return w;
    };
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    // The figures one after another, each with its tingle as it shows.
    float at = 0.0f;
    const bool timed = IsTimedPlay();
    const struct {
        const char* name;
        const char* tingle;
        bool shown;
    } figures[] = {{"money_earned_counter", kTingle1, true},
                   {"time_bonus_counter", kTingle2, timed},
                   {"quicktime_counter", kTingle2, true},
                   {"total_earnings_counter", kTingle1, true}};
    for (const auto& f : figures) {
        if (!f.shown) continue;
        if (ui::UIWidget* w = reveal(f.name)) {
            FadeIn(w, at, kFigureFade);
            flow->DelayScript(f.tingle, at + kFigureFade);
        }
        at += kFigureStep;
    }
    FadeIn(reveal("congratulation_img"), 0.0f, kStarsFrom);
    Celebrate(get("summary_celebration"), kStarsFrom);
    FadeIn(reveal("star_rating_01_txt"), kStarsFrom, kFigureFade);
    // The row of stars fades in itself (its holder draws it throughout).
    if (ui::UIWidget* rating = reveal("star_rating"))
        FadeIn(rating->GetWidgetByName("star_02"), kStarsFrom, kStarsFade);
    FadeIn(reveal("OK_btn"), kStarsDrawn, 0.4f);
}

void OXRMinigameState::UpdateSummaryButton() {
    if (m_bSummaryFiguresDue) return;
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* popup = popups ? popups->FindPopup(kSummaryPopup, false) : nullptr;
    if (!popup || !popup->IsVisible() || popup->IsAnimating()) return;
    ui::UIWidget* ok = popup->GetWidget("OK_btn");
    if (!ok || ok->GetIsActive()) return;
    // The box and all it shows stand still: the totals, the stars and the button itself.
    ui::UIWidget* box = popup->GetWidget("minigame_summaryBox");
    if (StillMoving(box ? box : popup->GetPanel())) return;
    ok->SetIsActive(true);
}

void OXRMinigameState::HideMinigameSummary() {
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->HidePopup(kSummaryPopup);
}

void OXRMinigameState::LeaveAfterGame() {
    GetConsole().Do(LeaveScript(true), "a level's summary, leaving");
}

void OXRMinigameState::PopHelp() {
    const OXRMinigameRecord* record = GetRecord();
    if (!record) return;
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->ShowPrompt("HELP_TXT", "Tutorial_" + record->Type, "OK_TXT", nullptr);
}

void OXRMinigameState::AbortToMap(const std::string& message) {
    VT_LOG(MSG_ERROR, message);
    if (m_bAborting) return;
    m_bAborting = true;
    m_bGameOver = true;
    m_pStory.reset();
    GetConsole().Do(kLeaveEarlyScript, "a level, left early");
}

}  // namespace oxr
