// The mode base's hint, hint dog, money and quick bonus.
#include <algorithm>
#include <cstdio>

#include "core/input_manager.h"

#include "core/string_util.h"
#include "game/data/oxr_constants.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/oxr_minigame_state.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio_manager.h"
#include "scene/ui_bipedwidget.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_progress.h"

namespace oxr {

namespace {

constexpr float kDogBarkTime = 0.75f;

}  // namespace

// A null widget, one that is no UIBipedWidget or an empty name changes nothing.
void OXRMinigameState::PutDogAnimation(ui::UIWidget* widget, const std::string& name) {
    auto* dog = dynamic_cast<ui::UIBipedWidget*>(widget);
    if (!dog || name.empty()) return;
    // The scale and offset are the screen's (BipedScale, BipedOffset): they fit the dog to its
    // button.
    dog->SetBiped(name);
    dog->Tick(0.0f);
}

// The bark starts at once while name is only stored; the timer and m_bDogBarking record that the
// change to it is still to come.
void OXRMinigameState::SetDogAnimation(ui::UIWidget* dog, const std::string& name) {
    if (!dog) return;
    PutDogAnimation(dog, "dog_active_bark");
    m_DogNextAnim = name;
    m_DogBarkTimer.Set(kDogBarkTime);
    m_bDogBarking = true;
    dog->Tick(0.0f);
}

void OXRMinigameState::ShowHintBar(bool on) {
    if (m_pHintProgress) m_pHintProgress->SetIsVisible(on);
}

// Takes a gain or a loss and brings the dog, bar and text in line with the result. The stock is
// capped at 1: 1 + 1 stays 1, while 1 - 1 gives 0 and the spent look. Regrowth starts over either
// way, even when the cap swallows the gain.
void OXRMinigameState::AddHints(int n) {
    m_iHints = std::min(m_iHints + n, 1);
    m_fHintRegrowth = 0.0f;
    Play("effect_sparkly");
    if (!m_pHintWidget) return;
    m_pHintWidget->SetText("");
    ui::UIWidget* dog = m_pHintButton ? m_pHintButton->GetWidgetByName(kDogWidget) : nullptr;
    ui::UIWidget* hint_text = m_pPanel ? m_pPanel->GetWidgetByName(kHintTextWidget) : nullptr;
    if (m_iHints < 1) {
        if (m_pHintButton) SetDogAnimation(dog, "dog_inactive_idle");
        if (hint_text) hint_text->SetIsVisible(false);
        Play("hint_use_1");
        if (m_pHintProgress) m_pHintProgress->SetProgress(0.0f);
        ShowHintBar(true);
    } else {
        if (m_pHintButton) PutDogAnimation(dog, "dog_active_idle");
        if (hint_text) hint_text->SetIsVisible(true);
        Play("hint_ready_1");
        ShowHintBar(false);
    }
}

// Pays for a hint: a mode's own ShowHint calls this and changes its board only on true, as the rc
// mode does. With nothing in stock it just plays the refusal.
bool OXRMinigameState::ShowHint() {
    if (m_iHints < 1) {
        Play("hint_not_ready_1");
        return false;
    }
    m_fHintShowTime = ConstantValue(constant::kHintScreenDuration);
    AddHints(-1);
    m_iHints = std::max(m_iHints, 0);
    Play("blueprint_done");
    return true;
}

void OXRMinigameState::UpdateMoneyText() {
    if (m_pMoneyCounter) m_pMoneyCounter->SetText(GroupMoney(m_iRoundMoney));
}

// Positive amounts wait in m_iPendingMoney; zero or less banks all that waits. Calls with 100, 50
// and 0 add nothing, nothing and then 150 to the round's money, and the text changes at the third.
void OXRMinigameState::AddRoundMoney(int n) {
    if (n > 0) {
        m_iPendingMoney += n;
    } else {
        m_iRoundMoney += m_iPendingMoney;
        m_iPendingMoney = 0;
        UpdateMoneyText();
    }
    Play("event_money_earned");
}

bool OXRMinigameState::CheckQuickBonus(int quick_time, int bonus) {
    if (!IsTimedPlay()) return false;
    // Compared before the reset below, which starts the next interval even after a slow find. With
    // quick_time 5, a find at 5.0 earns the bonus and one at 5.1 does not.
    const bool quick = float(quick_time) >= m_fSinceLastFind;
    m_fSinceLastFind = 0.0f;
    if (!quick) return false;
    m_iQuickBonus += bonus;
    StartQuickFind();
    return true;
}

void OXRMinigameState::StartQuickFind() {
    m_fQuickFindTime = 1.0f;
    m_QuickFindSprite.SetPosition(input::MouseManager::GetInstance().GetPosition());
    Play("effect_sparkly");
}

void OXRMinigameState::ShowFailedBanner() { m_bShowFailedBanner = true; }

// Prepares the popup's picture and raises a flag; the popup is not shown here. Number 7 selects
// ui_roundnumber_007. Without the popup or its image the flag stays as it was, so this call
// requests no banner.
void OXRMinigameState::ShowRoundBanner(int number) {
    if (number <= 0) return;
    gameflow::UIPopup* popup = nullptr;
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popup = popups->FindPopup("new_round", false);
    ui::UIWidget* image = popup ? popup->GetWidget("round_number_img") : nullptr;
    if (!image) return;
    char name[32];
    std::snprintf(name, sizeof name, "ui_roundnumber_%03d", number);
    image->SetImage(ui::UIWidget::kStateOff, name);
    image->SizeToImage();
    image->Tick(0.0f);
    m_bShowRoundBanner = true;
}

void OXRMinigameState::ShowCompletedBanner() {
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->ShowPopup("completed", true);
    // Set even without a popup manager; a time above 0 also holds back the first help in the rc
    // mode.
    m_fBannerTime = 2.0f;
}

void OXRMinigameState::Play(const char* sound, bool flush) {
    audio::AudioManager::GetInstance().PlaySound(sound, flush);
}

}  // namespace oxr
