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

// The summary is hidden before the state changes, so the popup does not stay open over the next
// state.
constexpr const char* kToShop = "GetStateMinigame():HideMinigameSummary(); GoToState('shop');";
constexpr const char* kToFinalScene =
    "GetStateMinigame():HideMinigameSummary(); "
    "GetCutSceneState():SetStartPage('FINAL_SCENE_000'); GoToState('story');";
constexpr const char* kFadeEffect = "effects/ui_popup_fx.p2d";
constexpr const char* kTingle1 = "GetAudioMan():PlaySound('tingle_ascend_1', true)";
constexpr const char* kTingle2 = "GetAudioMan():PlaySound('tingle_ascend_2', true)";
// The story level past the last level, and the level from which the final story plays.
constexpr int kLastLevel = 90;
// Far above kFinalSceneLevel, so finishing the last level also satisfies the test for the final
// story in LeaveScript.
constexpr int kStoryOver = 9999;
constexpr int kFinalSceneLevel = 999;
// The summary's timetable, in seconds from when it is shown: each figure fades in (a part fade
// shows a text at its end, so the figures stand complete at 2 s), its tingle sounding as it
// stands; then the stars, and the OK.
struct Fade {
    float delay, duration;
};
// The star row ends last, at 1.6 + 1.0 = 2.6 seconds, just after the OK's own fade at 2.0 + 0.5 =
// 2.5. Watching the button alone would therefore free it too early.
constexpr Fade kMoneyFade{0.1f, 1.0f}, kTimeBonusFade{0.25f, 1.0f}, kQuickFade{0.75f, 1.0f},
    kTotalFade{1.0f, 1.0f}, kCongratulationFade{1.25f, 1.0f}, kStarsFade{1.5f, 1.0f},
    kStarRowFade{1.6f, 1.0f}, kOkFade{2.0f, 0.5f};
constexpr float kMoneyTingle = 1.0f, kTimeBonusTingle = 1.25f, kQuickTingle = 1.75f,
                kTotalTingle = 2.0f, kCelebration = 1.5f;

// A plain fade: the sparkles burst around the box (Celebrate), never over what it shows.
void FadeIn(ui::UIWidget* w, const Fade& fade) {
    if (!w) return;
    // Movers left from an earlier showing are removed first, or two fades would work on the same
    // widget.
    w->ClearMovers();
    w->AddPartFade(fade.delay, fade.duration, 0.0f, 1.0f, "");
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
    // Limits are inclusive: 120 seconds is tier 3, 121 is tier 2, 300 is still tier 1 and 301
    // earns nothing. Tier n reads entry n - 1, so the fastest tier takes the last of the three
    // constants.
    const int tier = elapsed <= 120 ? 3 : elapsed <= 240 ? 2 : elapsed <= 300 ? 1 : 0;
    return tier ? ConstantInt(constant::kTimeBonus[tier - 1]) : 0;
}

void OXRMinigameState::EndGame() {
    // A second call, or one after AbortToMap, only closes the game, so money, stars and story
    // level are given at most once per Enter.
    if (m_bEndPaid || m_bAborting) {
        m_bGameOver = true;
        return;
    }
    m_bEndPaid = true;
    m_fHintShowTime = 0.0f;
    m_pHintSprite.reset();

    const int time_bonus = TimeBonus(m_iElapsed);
    // Money still being counted up is taken in at once. With 40 counted, 10 pending, a time bonus
    // of 100 and a quick bonus of 20, the total paid is 50 + 100 + 20 = 170.
    m_iRoundMoney += m_iPendingMoney;
    m_iPendingMoney = 0;
    UpdateMoneyText();
    m_iRoundTotal = time_bonus + m_iRoundMoney + m_iQuickBonus;
    AddMoney(m_iRoundTotal);

    const OXRMinigameRecord* record = GetRecord();
    // A story still held is dropped, so that the outro takes its place and Update waits for the
    // outro before the summary.
    m_pStory.reset();
    if (record) {
        m_pStory = OXRModeStory::Create(record->Data + "_Outro");
        m_pStory->Show();
    }

    // Elapsed time decides the stars in untimed play too, as the seconds are counted there as
    // well. With Gold 60 and Silver 90, 60 seconds give 3 stars, 61 to 90 give 2 and 91 gives 1.
    // Without a record it is 1.
    m_iStars = !record ? 1 : m_iElapsed <= record->Gold ? 3 : m_iElapsed <= record->Silver ? 2 : 1;
    SetStar(GetInt(save::kCurrentLocation), GetInt(save::kCurrentSlot), m_iStars);
    // Only the minigame at the edge of the story moves it on; playing an earlier one again leaves
    // the level alone. From 88 it goes to 89, but from 89 the result 90 is replaced by 9999.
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

// With mark_final_shown set, the call changes the save: the first one returns the final scene, the
// next the shop. Call it once per leave and keep the string, as ShowMinigameSummary does for its
// button.
std::string OXRMinigameState::LeaveScript(bool mark_final_shown) {
    if (GetInt(save::kStoryLevel) >= kFinalSceneLevel && GetInt(save::kFinalSceneShown) == 0) {
        if (mark_final_shown) SetInt(save::kFinalSceneShown, 1);
        return kToFinalScene;
    }
    return kToShop;
}

void OXRMinigameState::ShowMinigameSummary() {
    const std::string leave = LeaveScript(true);
    // Computed anew from the elapsed time, which no longer moves once the game is over, so it
    // equals the bonus EndGame paid.
    const int time_bonus = TimeBonus(m_iElapsed);
    const bool timed = IsTimedPlay();
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* popup = popups ? popups->FindPopup(kSummaryPopup, false) : nullptr;
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    if (popup) {
        auto get = [popup](const char* name) { return popup->GetWidget(name); };
        if (ui::UIWidget* ok = get("OK_btn")) {
            // It takes no click before the stars are drawn (UpdateSummaryButton): a click meant
            // for nothing in particular must not skip what the summary tells.
            ok->SetEventScript(ui::EVENT_LMB_RELEASE, leave);
            ok->SetIsActive(false);
            FadeIn(ok, kOkFade);
            // From here UpdateSummaryButton checks the button each frame until the box stands
            // still.
            m_bSummaryOkHeld = true;
        }
        if (ui::UIWidget* w = get("money_earned_counter")) {
            w->SetText(GroupMoney(m_iRoundMoney));
            FadeIn(w, kMoneyFade);
            flow->DelayScript(kTingle1, kMoneyTingle);
        }
        if (ui::UIWidget* w = get("time_bonus")) w->SetIsVisible(timed);
        if (ui::UIWidget* w = get("time_bonus_counter")) {
            w->SetIsVisible(timed);
            if (timed) {
                w->SetText(GroupMoney(time_bonus));
                FadeIn(w, kTimeBonusFade);
                flow->DelayScript(kTingle2, kTimeBonusTingle);
            }
        }
        if (ui::UIWidget* w = get("quicktime_counter")) {
            w->SetText(GroupMoney(m_iQuickBonus));
            FadeIn(w, kQuickFade);
            flow->DelayScript(kTingle2, kQuickTingle);
        }
        if (ui::UIWidget* w = get("total_earnings_counter")) {
            // The same three parts that EndGame summed up and paid, so the figures on the box add
            // up to the total.
            w->SetText(GroupMoney(m_iRoundMoney + m_iQuickBonus + time_bonus));
            FadeIn(w, kTotalFade);
            flow->DelayScript(kTingle1, kTotalTingle);
        }
        FadeIn(get("congratulation_img"), kCongratulationFade);
        Celebrate(get("summary_celebration"), kCelebration);
        // Kept within 1 to 3 because both the text key and the picture name are made from it.
        const int stars = std::clamp(m_iStars, 1, 3);
        if (ui::UIWidget* w = get("star_rating_01_txt")) {
            w->SetText(stars == 3   ? "STAR_RATING_01_TXT"
                       : stars == 2 ? "STAR_RATING_02_TXT"
                                    : "STAR_RATING_03_TXT");
            FadeIn(w, kStarsFade);
        }
        if (ui::UIWidget* rating = get("star_rating")) {
            FadeIn(rating, kStarsFade);
            // One picture shows the whole row, so the widgets beside it are hidden. The pictures
            // are numbered from the best: 3 stars give 4 - 3 = 1, "ui_rstar_001".
            if (ui::UIWidget* w = rating->GetWidgetByName("star_01")) w->SetIsVisible(false);
            if (ui::UIWidget* w = rating->GetWidgetByName("star_03")) w->SetIsVisible(false);
            if (ui::UIWidget* w = rating->GetWidgetByName("star_02")) {
                w->SetImage(ui::UIWidget::kStateOff, "ui_rstar_00" + std::to_string(4 - stars));
                FadeIn(w, kStarRowFade);
            }
        }
    }
    audio::AudioManager::GetInstance().PlaySound("event_unlock", false);
    if (popups) popups->ShowPopup(kSummaryPopup, false);
}

void OXRMinigameState::UpdateSummaryButton() {
    if (!m_bSummaryOkHeld) return;
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* popup = popups ? popups->FindPopup(kSummaryPopup, false) : nullptr;
    ui::UIWidget* ok = popup ? popup->GetWidget("OK_btn") : nullptr;
    // Without a button, or with the popup closed, there is nothing left to free, so the checking
    // stops until the next summary.
    if (!ok || !popup->IsVisible()) {
        m_bSummaryOkHeld = false;
        return;
    }
    // The box and all it shows stand still: the totals, the stars and the button itself.
    ui::UIWidget* box = popup->GetWidget("minigame_summaryBox");
    const bool still = !popup->IsAnimating() && !StillMoving(box ? box : popup->GetPanel());
    // Written every frame, not only at the end, because the button's own fade would otherwise make
    // it live while the stars still move.
    ok->SetIsActive(still);
    m_bSummaryOkHeld = !still;
}

void OXRMinigameState::HideMinigameSummary() {
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->HidePopup(kSummaryPopup);
}

// Timed play leaves through the script on the summary's OK instead. Update picks one of the two
// ways for each game, so the final story is marked by one call.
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
    // The message is logged on every call, but the way back to the map is started once, even if
    // loading reports several errors.
    if (m_bAborting) return;
    // Set before the script runs, so an EndGame that still comes from the mode pays nothing and
    // saves no stars.
    m_bAborting = true;
    m_bGameOver = true;
    m_pStory.reset();
    GetConsole().Do(kLeaveEarlyScript, "a level, left early");
}

}  // namespace oxr
