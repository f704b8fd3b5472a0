/*
 * Runs what the minigame modes share while a game is played. Enter resets the counters and starts
 * the intro story; Update then drives the story, the money count-up, the banners, the quick-find
 * effect and the clock, and last the summary's button. EndGame sets m_bGameOver, which stops the
 * clock, and m_bSummaryPending, which Update holds until the outro story is over and no animation
 * action runs. A mode must bind its widgets before it calls the base Enter, because Enter writes
 * to them at once. LoadAhead works before that, under the fade, and the first Update drops what
 * was not taken.
 */
#include "game/modes/oxr_minigame_state.h"
#include "game/data/oxr_constants.h"

#include <algorithm>
#include <cstdio>

#include "core/frame_timer.h"
#include "core/log.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/oxr_layout.h"
#include "game/modes/oxr_mode_story.h"
#include "game/services/oxr_screen_ui.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "scene/anim_engine.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_progress.h"

namespace oxr {

namespace {

// The banner popups hidden once their time is over.
const char* const kBannerPopups[] = {"completed", "failed", "success_02", "success_01",
                                     "new_round"};
constexpr float kBannerMaxTime = 2.0f;
// Opacity lost per second: a sprite starting at 1.0 is gone after 1.0 / 1.5, about 0.67 seconds.
constexpr float kQuickFindFall = 1.5f;
// Step upwards per frame, multiplied by the opacity left, so the sprite slows down as it fades.
constexpr float kQuickFindRise = 0.002f;
// The clock shows at most 9:59:59: the hours have one digit.
constexpr int kClockMaxSeconds = 9 * 3600 + 59 * 60 + 59;

using gameflow::Popups;

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not expanded again and the loop ends.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

OXRMinigameState::OXRMinigameState(camera::FbCamera* camera, const std::string& ui_file,
                                   const std::string& enter_script, const std::string& exit_script)
    : UIState(camera, ui_file, enter_script, exit_script), m_LayoutEditor(kLayoutEditorKey) {}

OXRMinigameState::~OXRMinigameState() {
    // The editor goes before the layout it edits.
    m_LayoutEditor.Close();
}

const OXRMinigameRecord* OXRMinigameState::GetRecord() const { return GetCurrentMinigameData(); }

std::string OXRMinigameState::GetDataName() const {
    const OXRMinigameRecord* record = GetRecord();
    return record ? record->Data : std::string();
}

bool OXRMinigameState::IsTimedPlay() { return GetInt(save::kPlayMode) == 2; }

// The digits are cleared here and looked up again by RefreshClock, so none can point into a panel
// bound earlier. Without a panel every pointer becomes null, and the code that uses them tests for
// that.
void OXRMinigameState::BindWidgets(ui::UIWidget* panel, const std::string& help_button) {
    m_pPanel = panel;
    auto find = [panel](const char* name) {
        return panel ? panel->GetWidgetByName(name) : nullptr;
    };
    m_pCounter = find(kCounterWidget);
    m_pHintWidget = find(kHintWidget);
    m_pHintButton = find(kHintButtonWidget);
    m_pMoneyCounter = find(kMoneyWidget);
    m_pHelpButton = panel ? panel->GetWidgetByName(help_button) : nullptr;
    if (!m_pHelpButton) m_pHelpButton = find(kHelpButtonWidget);
    m_pHintProgress = panel ? panel->GetProgressByName(kProgressWidget) : nullptr;
    m_pClock = find(kClockWidget);
    for (ui::UIWidget*& digit : m_pClockDigits) digit = nullptr;
}

// The state owns the layout. The returned pointer, and any kept from an earlier call, is good only
// until the next call, which deletes the old layout.
OXRLayout* OXRMinigameState::NewLayout() {
    m_LayoutEditor.Close();
    m_pLayout = std::make_unique<OXRLayout>();
    return m_pLayout.get();
}

bool OXRMinigameState::Enter() {
    // The background editor is no key of a minigame.
    GetBackground().SetEditorKey(editor::EditorSlot<background::BGScene>::kNoKey);
    const bool entered = gameflow::UIState::Enter();
    // Actions left running from the state before would also hold back this game's summary, since
    // Update waits until none runs.
    vfx::AnimationEngine::GetInstance()->KillAll();
    if (ui::UIManager* ui = GetUIMan()) ui->SetShown(true);
    if (gameflow::UIPopupManager* popups = Popups()) popups->HideAllPopups(false);
    WirePauseMenu();

    // The same state object is entered again for the next game. With either flag left set, EndGame
    // would only mark the game as over and pay nothing.
    m_bEndPaid = false;
    m_bAborting = false;
    AddHints(1);
    m_iHintIndex = -1;
    m_bGameOver = false;
    m_bDogBarking = false;
    m_fHintRegrowth = 0.0f;
    if (m_pHintWidget) m_pHintWidget->SetText("");

    m_pStory.reset();
    // The intro is found by the record's Data plus "_Intro". Without a record there is no story,
    // and play is open from the first frame.
    if (GetRecord()) {
        m_pStory = OXRModeStory::Create(GetDataName() + "_Intro");
        m_pStory->Show();
    }

    m_bSummaryPending = false;
    m_bSummaryOkHeld = false;
    m_iRoundMoney = m_iPendingMoney = m_iRoundTotal = 0;
    UpdateMoneyText();
    m_iElapsed = 0;
    m_fSecondTimer = 1.0f;
    RefreshClock();

    // Far longer ago than a quick find allows, so the first find earns no quick bonus.
    m_fSinceLastFind = 999.0f;
    m_iQuickBonus = 0;
    m_QuickFindSprite.Load(kQuickFindImage, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    // The top byte of the colour is the opacity. At zero RenderAfterUI skips the sprite, so it
    // stays loaded but unseen until a quick find.
    m_QuickFindSprite.SetColor(0x00FFFFFFu);
    m_fQuickFindTime = 0.0f;

    m_fHintShowTime = 0.0f;
    m_pHintSprite.reset();
    m_bTimePaused = false;
    if (m_pHelpButton)
        m_pHelpButton->SetEventScript(ui::EVENT_LMB_RELEASE, "GetStateMinigame():PopHelp()");

    m_bHintRegrowth = true;
    m_bShowRoundBanner = m_bShowFailedBanner = false;
    m_fBannerTime = 0.0f;
    return entered;
}

bool OXRMinigameState::Exit() {
    m_Ahead.Drop();
    // Money not yet counted up is not paid: EndGame counted what the game earned.
    m_iPendingMoney = 0;
    if (gameflow::UIPopupManager* popups = Popups()) popups->HideAllPopups(false);
    m_pStory.reset();
    m_LayoutEditor.Close();
    return gameflow::UIState::Exit();
}

bool OXRMinigameState::OnEnter() {
    for (ui::UIWidget* panel : GetPanels())
        if (ui::UIWidget* title = panel->GetWidgetByName(kTitleWidget))
            title->SetText(GetDataName());
    return true;
}

bool OXRMinigameState::UpdateInTransition(float) { return true; }

namespace {
// One switch for all modes, as it belongs to no single state object.
bool g_load_ahead = true;
}  // namespace

void OXRMinigameState::SetLoadAhead(bool on) { g_load_ahead = on; }

// Spreads the loading over the frames of the fade: frame 1 lists the pictures, frame 2 calls
// DataAhead, and from frame 3 on each call does one step of the pictures. m_bDataAhead tells frame
// 2 from the later ones.
void OXRMinigameState::LoadAhead() {
    if (!g_load_ahead) return;
    // A fade that did not run last frame is a new one: its slot may be another.
    if (m_Ahead.Continues(FrameTimer::GetInstance().GetTotalFrames())) {
        if (!m_bDataAhead) {
            m_bDataAhead = true;
            if (GetRecord()) DataAhead();
            return;
        }
        m_Ahead.Step();
        return;
    }
    // Cleared for each new fade, so DataAhead runs again for the record chosen this time.
    m_bDataAhead = false;
    // Reading the lists is this frame's share. The panels' pictures not made yet follow the
    // mode's own: the switch draws every panel once (Prepare).
    std::vector<std::string> pictures;
    if (GetRecord()) {
        pictures = PicturesAhead();
        ListPicturesNotMade(*this, nullptr, false, pictures);
    }
    m_Ahead.Start(pictures);
}

bool OXRMinigameState::Update(float dt) {
    // The mode has loaded what it shows: pictures listed ahead and not taken are let go.
    if (m_Ahead.IsRunning()) m_Ahead.Drop();
    m_LayoutEditor.Update(dt);
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    // Clicks are shut out while a transition runs, so a button cannot start a second change of
    // state during the fade.
    if (ui::UIManager* ui = GetUIMan()) ui->EnableInput(!flow->GetTransitions().IsRunning());

    if (m_pStory) {
        m_pStory->Update(dt);
        if (m_pStory->IsFinished()) {
            // The story is moved out of the member before End is called, so the member is already
            // empty while End runs, and a story set meanwhile is not overwritten. The old one is
            // deleted at the end of this block.
            std::unique_ptr<OXRModeStory> story = std::move(m_pStory);
            story->End();
        }
    } else if (m_bSummaryPending && !vfx::AnimationEngine::GetInstance()->HasRunningActions()) {
        // Cleared first, so the result is shown once. Timed play gets the full summary; untimed
        // play gets a plain prompt whose OK calls LeaveAfterGame. As this is the else branch of
        // the story, it comes at the earliest one frame after the outro has ended.
        m_bSummaryPending = false;
        if (IsTimedPlay()) {
            ShowMinigameSummary();
        } else if (gameflow::UIPopupManager* popups = Popups()) {
            std::wstring message = lang::StrMan::GetInstance().GetString("YOU_EARNED_MONEY");
            std::string text = util::WideToUtf8(message);
            // A text missing from the catalogue shows its key instead of an empty box.
            if (text.empty()) text = "YOU_EARNED_MONEY";
            ReplaceAll(text, "%PARAM%", GroupMoney(m_iRoundMoney));
            popups->ShowPrompt("YOU_EARNED_MONEY_TITLE", text, "OK_TXT",
                               [this](int, ui::UIWidget*) { LeaveAfterGame(); });
        }
    }

    m_DogBarkTimer.Tick(dt);
    // The flag makes the change to the next animation happen once per bark, although the timer
    // stays below zero afterwards.
    if (m_DogBarkTimer.remaining < 0.0f && m_bDogBarking && m_pHintButton) {
        m_bDogBarking = false;
        PutDogAnimation(m_pHintButton->GetWidgetByName(kDogWidget), m_DogNextAnim);
    }

    // Moves one unit a frame from pending to counted money. The sum of the two stays the same, so
    // EndGame can add the rest at any moment without losing or doubling any.
    if (m_iPendingMoney > 0) {
        --m_iPendingMoney;
        ++m_iRoundMoney;
        UpdateMoneyText();
    }

    UpdateBanners(dt);
    UpdateQuickFind(dt);
    UpdateTimers(dt);
    const bool updated = gameflow::UIState::Update(dt);
    // After the UI's movers: the end of the OK's own fade makes it live again.
    UpdateSummaryButton();
    return updated;
}

void OXRMinigameState::UpdateBanners(float dt) {
    gameflow::UIPopupManager* popups = Popups();
    if (!popups) return;
    // A banner waits for its turn while another popup shows. With both requested, the failed
    // banner comes first and the round banner stays requested until the screen is free.
    if (!gameflow::PopupShows()) {
        if (m_bShowFailedBanner) {
            popups->ShowPopup("failed", false);
            m_bShowFailedBanner = false;
            m_fBannerTime = 1.0f;
        } else if (m_bShowRoundBanner) {
            popups->ShowPopup("new_round", false);
            m_bShowRoundBanner = false;
            m_fBannerTime = 1.0f;
        }
    }
    // The cap is applied before the frame's time is taken off: a time of 5 seconds is cut to 2,
    // while the 1 second set above stays as it is.
    m_fBannerTime = std::min(m_fBannerTime, kBannerMaxTime) - dt;
    if (m_fBannerTime <= 0.0f) {
        m_fBannerTime = 0.0f;
        for (const char* name : kBannerPopups) {
            gameflow::UIPopup* popup = popups->FindPopup(name, false);
            // A banner still animating is left alone. The time stays at zero, so the next frame
            // tries again until it can be hidden.
            if (popup && popup->IsVisible() && !popup->IsAnimating()) popups->HidePopup(name);
        }
    }
}

void OXRMinigameState::UpdateQuickFind(float dt) {
    if (m_fQuickFindTime > 0.0f) {
        m_fQuickFindTime = std::max(0.0f, m_fQuickFindTime - kQuickFindFall * dt);
        // The opacity becomes a byte in the top of the colour: 0.5 gives 127, or 0x7F, and the
        // colour 0x7FFFFFFF. The time must not exceed 1.0, or the mask would wrap it round to a
        // low value.
        const uint32_t alpha = uint32_t(m_fQuickFindTime * 255.0f) & 0xFFu;
        m_QuickFindSprite.SetColor((alpha << 24) | 0x00FFFFFFu);
        math::Vec2 p = m_QuickFindSprite.GetPosition();
        p.y -= kQuickFindRise * m_fQuickFindTime;
        m_QuickFindSprite.SetPosition(p);
    } else {
        m_QuickFindSprite.SetColor(0x00FFFFFFu);
    }
}

void OXRMinigameState::UpdateTimers(float dt) {
    // The play clock, the hint's time and regrowth and the time since the last find all stand
    // still together while paused, after the end, or under a popup, so reading the help costs the
    // player nothing.
    if (m_bTimePaused || m_bGameOver || gameflow::PopupShows()) return;
    m_fSecondTimer -= dt;
    if (m_fSecondTimer <= 0.0f) {
        ++m_iElapsed;
        RefreshClock();
        OnSecondTick();
        // Adding one second, not setting it, keeps the fraction: a timer at -0.02 goes on from
        // 0.98. A long frame counts one second at once and the remainder in the frames after it.
        m_fSecondTimer += 1.0f;
    }
    if (m_fHintShowTime > 0.0f) {
        m_fHintShowTime -= dt;
        if (m_fHintShowTime <= 0.0f) m_fHintShowTime = 0.0f;
    }
    m_fSinceLastFind += dt;
    // A hint regrows only when none is left. With a duration of 20 seconds, 5 seconds of regrowth
    // fill the bar to 0.25.
    if (m_iHints <= 0 && m_bHintRegrowth) {
        m_fHintRegrowth += dt;
        const float duration = ConstantValue(constant::kHintRegenDuration);
        if (m_fHintRegrowth >= duration) {
            AddHints(1);
            // Set after AddHints, so the bar ends full whatever that call did to it.
            if (m_pHintProgress) m_pHintProgress->SetProgress(1.0f);
            m_fHintRegrowth = 0.0f;
        } else if (m_pHintProgress) {
            m_pHintProgress->SetProgress(duration > 0.0f ? m_fHintRegrowth / duration : 1.0f);
        }
    }
}

// The text has a fixed width once the hours are held to one digit, so the digits can be picked by
// position around the colons: 3725 seconds print as 1:02:05 and give "10205".
std::string OXRMinigameState::ClockDigits(int seconds) {
    seconds = std::clamp(seconds, 0, kClockMaxSeconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%.2d:%.2d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return {text[0], text[2], text[3], text[5], text[6]};
}

void OXRMinigameState::RefreshClock() {
    if (!m_pClock) return;
    ui::UIWidget* label = m_pClock->GetWidgetByName("total_time_txt");
    const bool timed = IsTimedPlay();
    if (timed) {
        if (m_iElapsed < 0) m_iElapsed = 0;
        m_pClock->SetIsVisible(true);
        if (label) label->SetText("TOTAL_TIME_TXT");
    } else if (label) {
        label->SetText("UNTIMED_MODE_TXT");
    }
    // Untimed play shows its label alone: the clock's empty frame (its own picture, or its
    // child "clock_bg") would read ": :".
    m_pClock->SetColor(1.0f, 1.0f, 1.0f, timed ? 1.0f : 0.0f);
    if (ui::UIWidget* frame = m_pClock->GetWidgetByName("clock_bg")) frame->SetIsVisible(timed);
    const std::string digits = ClockDigits(m_iElapsed);
    const std::string prefix = m_bPlainClockDigits ? "ui_clocknum_00" : "ui_jclocknum_00";
    for (int i = 0; i < 5; ++i) {
        // Digits are named from 1, digit_01 to digit_05, while the string counts from 0. A panel
        // may lack some of them; the others are still set.
        m_pClockDigits[i] = m_pClock->GetWidgetByName("digit_0" + std::to_string(i + 1));
        if (!m_pClockDigits[i]) continue;
        // Untimed play shows no time.
        m_pClockDigits[i]->SetIsVisible(timed);
        if (timed) m_pClockDigits[i]->SetImage(ui::UIWidget::kStateOff, prefix + digits[size_t(i)]);
    }
}

bool OXRMinigameState::RenderAfterUI() {
    m_LayoutEditor.Render(math::Vec2(0.0f, 0.0f), 1.0f);
    if (m_QuickFindSprite.HasImage() && (m_QuickFindSprite.GetColor() >> 24) != 0)
        m_QuickFindSprite.Render();
    return true;
}

bool OXRMinigameState::IsStoryRunning() const { return m_pStory && !m_pStory->IsFinished(); }

bool OXRMinigameState::IsInputAllowed() const {
    if (IsStoryRunning()) return false;
    const gameflow::UIPopupManager* popups = Popups();
    return !popups || popups->GetVisibleCount() == 0;
}

void OXRMinigameState::UpdateFirstHelp(int save_index) {
    // While a story runs this returns without marking the help as shown, so a mode can call it
    // every frame and the prompt comes once the story is over.
    if (IsStoryRunning() || GetInt(save::kTutorials) == 0 || GetInt(save_index) != 0) return;
    PopHelp();
    SetInt(save_index, 1);
}

// Finds the state by its own name "minigame", not the mode on screen. PopHelp and
// HideMinigameSummary work through it all the same, since they use the current record and the
// shared popup manager.
OXRMinigameState* GetStateMinigame() {
    return gameflow::FindState<OXRMinigameState>(OXRMinigameState::kName);
}

// The cast gives null when the current state is none or no minigame, so callers must test the
// result.
OXRMinigameState* GetCurrentMinigameState() {
    return dynamic_cast<OXRMinigameState*>(
        gameflow::GameFlowManager::GetInstance()->GetCurrentState());
}

}  // namespace oxr
