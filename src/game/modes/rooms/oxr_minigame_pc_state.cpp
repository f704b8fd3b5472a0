#include "game/modes/rooms/oxr_minigame_pc_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/log.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "game/modes/rooms/oxr_room_mode_common.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_states.h"
#include "hom/items/hom_item.h"
#include "render/audio/audio_manager.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

void PcRemoveItem(hom::HOMItem* item) {
    if (OXRMinigamePCState* state = GetStateMinigamePC()) state->OnRemoveItem(item);
}
void PcAddMoney(hom::HOMItem* item) {
    if (OXRMinigamePCState* state = GetStateMinigamePC()) state->OnAddMoney(item);
}
void PcAddHint(hom::HOMItem* item) {
    if (OXRMinigamePCState* state = GetStateMinigamePC()) state->OnAddHint(item);
}

float PcConstant(const char* name, float def) {
    return OXRConstants::GetInstance().GetValue(name, def);
}

void PcPlay(const char* sound, bool flush = false) {
    audio::AudioManager::GetInstance().PlaySound(sound, flush);
}

ui::UIWidget* AnyWidget(const std::string& name) {
    return GetUIMan() ? GetUIMan()->GetWidget(name) : nullptr;
}

const char* const kClueSlots[] = {"hint_slot_01", "hint_slot_02", "hint_slot_03"};

}  // namespace

OXRMinigamePCState::OXRMinigamePCState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigamePCState::~OXRMinigamePCState() = default;

hom::HOMItem* OXRMinigamePCState::GetCurrentTarget() const {
    return current_ >= 0 && current_ < int(targets_.size()) ? targets_[size_t(current_)] : nullptr;
}

int OXRMinigamePCState::GetLimit() const {
    const OXRMinigameRecord* record = GetRecord();
    return std::min(record ? record->Var1 : 0, int(targets_.size()));
}

bool OXRMinigamePCState::Enter() {
    ui::UIWidget* panel = GetUIMan() ? GetUIMan()->GetPanel(kPanel) : nullptr;
    BindWidgets(panel);
    clue_box_ = panel ? panel->GetWidgetByName("minigame_hintbox") : nullptr;
    m_bPlainClockDigits = true;
    const bool entered = OXRMinigameState::Enter();
    kit_.PrepareParticles();
    targets_.clear();
    SetModeRoom(nullptr);
    OXRRoom* room = kit_.MakeRoom(GetRecord(), true);
    const OXRMinigamePCData& clues = GetMinigamePCData();
    if (!room || clues.IsEmpty()) {
        AbortToMap("minigame_pc: the room " + GetDataName() + " has nothing to find by its clues");
        return false;
    }
    RegisterRoomActions<PcRemoveItem, PcAddMoney, PcAddHint>();
    ForgetItemStates(*room);
    // The portrait of this screen first (other screens have one of that name too).
    ui::UIWidget* portrait = panel ? panel->GetWidgetByName("minigame_char") : nullptr;
    if (!portrait) portrait = AnyWidget("minigame_char");
    if (portrait) {
        char image[32];
        std::snprintf(image, sizeof(image), "ui_charport2_%03d",
                      GetInt(save::kCurrentLocation) + 1);
        portrait->SetImage(0, image);
    }
    std::vector<hom::HOMItem*> candidates;
    for (hom::HOMItem* item : room->GetItems().Items())
        if (clues.Find(item->GetName())) candidates.push_back(item);
    const size_t n = candidates.size();
    while (targets_.size() < n) {
        hom::HOMItem* next = candidates[size_t(std::rand()) % n];
        if (std::find(targets_.begin(), targets_.end(), next) == targets_.end())
            targets_.push_back(next);
    }
    current_ = 0;
    if (targets_.empty()) {
        AbortToMap("minigame_pc: no thing of the room " + GetDataName() + " has clues");
        return entered;
    }
    all_found_ = false;
    ClearClues();
    kit_.ThinPickups();
    RefreshCounter();
    SetModeRoom(room);
    Update(0.0f);
    return entered;
}

bool OXRMinigamePCState::Exit() {
    SetModeRoom(nullptr);
    kit_.DropRoom();
    targets_.clear();
    return OXRMinigameState::Exit();
}

void OXRMinigamePCState::RefreshCounter() {
    if (m_pCounter) m_pCounter->SetText(std::to_string(std::max(0, GetLimit() - current_)));
}

void OXRMinigamePCState::ShowClues() {
    hom::HOMItem* target = GetCurrentTarget();
    if (!clue_box_ || !target) return;
    clue_box_->SetText("");
    const OXR_MINIGAME_PC_DATA* clue = GetMinigamePCData().Find(target->GetName());
    if (!clue) return;
    const std::string* texts[] = {&clue->Clue_1, &clue->Clue_2, &clue->Clue_3};
    for (int i = 0; i < 3; ++i)
        if (ui::UIWidget* slot = AnyWidget(kClueSlots[i])) slot->SetText(*texts[i]);
}

void OXRMinigamePCState::ClearClues() {
    if (clue_box_) clue_box_->SetText("");
    for (const char* name : kClueSlots)
        if (ui::UIWidget* slot = AnyWidget(name)) slot->SetText("");
}

void OXRMinigamePCState::NextTarget() {
    ++current_;
    if (current_ < GetLimit()) {
        ShowClues();
    } else {
        ClearClues();
        all_found_ = true;
    }
}

bool OXRMinigamePCState::Update(float dt) {
    const bool result = OXRMinigameState::Update(dt);
    UpdateFirstHelp(kFirstHelp);
    kit_.Update(dt, m_fHintShowTime, m_pHintSprite.get(), PopupShows());
    if (all_found_) {
        if (!PopupShows()) {
            EndGame();
            all_found_ = false;
        }
        return result;
    }
    if (!m_bGameOver) {
        if (!PopupShows()) {
            ShowClues();
            RefreshCounter();
        }
    } else {
        if (m_pCounter) m_pCounter->SetText("0");
        ClearClues();
    }
    return result;
}

bool OXRMinigamePCState::RenderBeforeUI() {
    kit_.RenderRoom();
    return true;
}

bool OXRMinigamePCState::RenderAfterUI() {
    kit_.RenderEffects();
    return OXRMinigameState::RenderAfterUI();
}

void OXRMinigamePCState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseUp(button, position);
    if (!button || !position || !IsInputAllowed() || !GetRoom()) return;
    ui::UIManager* ui = GetUIMan();
    if (ui && ui->ClickIsUIs()) return;
    GetRoom()->OnMouseUp(button->id, *position);
}

void OXRMinigamePCState::OnRemoveItem(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    if (item != GetCurrentTarget() || all_found_) {
        ShowFailedBanner();
        PcPlay("negative_click");
        return;
    }
    TakeItem(*item);
    math::Vec2 target(0.0f, 0.0f);
    if (ui::UIWidget* slot = AnyWidget(kClueSlots[0]))
        target = slot->GetPosition() + slot->GetSize() * 0.5f;
    FlyItem(*item, target);
    BurstAt(kit_.GetFind(), ItemCentre(*item));
    NextTarget();
    PcPlay("action_building_placed");
    AddRoundMoney(int(PcConstant("pc_reward", 0.0f)));
    CheckQuickBonus(int(PcConstant("item_quick_time", 1.0f)),
                    int(PcConstant("item_quick_bonus", 0.0f)));
}

void OXRMinigamePCState::OnAddMoney(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    if (m_pMoneyCounter) FlyItem(*item, m_pMoneyCounter->GetPosition() + math::Vec2(0.1f, 0.07f));
    MoneyBurstAt(kit_.GetMoney(), ItemCentre(*item));
    TakeItem(*item);
    AddRoundMoney(int(PcConstant("money_bonus", 0.0f)));
}

void OXRMinigamePCState::OnAddHint(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    if (m_iHints < 1) {
        if (m_pHintWidget) FlyItem(*item, m_pHintWidget->GetPosition() + math::Vec2(0.1f, 0.07f));
        BurstAt(kit_.GetFind(), ItemCentre(*item));
        TakeItem(*item);
        AddHints(1);
    } else {
        PcPlay("hint_ready_1", true);
        if (m_pHintButton)
            SetDogAnimation(m_pHintButton->GetWidgetByName(kDogWidget), "dog_active_idle");
    }
}

bool OXRMinigamePCState::ShowHint() {
    if (m_bGameOver || !OXRMinigameState::ShowHint()) return false;
    if (hom::HOMItem* target = GetCurrentTarget()) m_pHintSprite = kit_.MakeHintSprite(*target);
    if (const OXRMinigameRecord* record = GetRecord()) m_iElapsed += record->HintTimePenalty;
    return true;
}

OXRMinigamePCState* GetStateMinigamePC() {
    return FindState<OXRMinigamePCState>(OXRMinigamePCState::kName);
}

}  // namespace oxr
