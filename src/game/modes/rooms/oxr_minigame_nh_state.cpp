#include "game/modes/rooms/oxr_minigame_nh_state.h"

#include <algorithm>
#include <cstdlib>

#include "core/log.h"
#include "game/data/oxr_tables.h"
#include "game/modes/rooms/oxr_room_mode_common.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_states.h"
#include "hom/items/hom_item.h"
#include "render/audio/audio_manager.h"
#include "scene/anim_engine.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

void NhRemoveItem(hom::HOMItem* item) {
    if (OXRMinigameNHState* state = GetStateMinigameNH()) state->OnRemoveItem(item);
}
void NhAddMoney(hom::HOMItem* item) {
    if (OXRMinigameNHState* state = GetStateMinigameNH()) state->OnAddMoney(item);
}
void NhAddHint(hom::HOMItem* item) {
    if (OXRMinigameNHState* state = GetStateMinigameNH()) state->OnAddHint(item);
}

void FlyDone(int event, vfx::AnimActionBase*, void* user) {
    if (event != vfx::AnimActionBase::EVENT_FINISH) return;
    if (OXRMinigameNHState* state = GetStateMinigameNH())
        state->OnItemFlyDone(static_cast<hom::HOMItem*>(user));
}

float NhConstant(const char* name, float def) {
    return OXRConstants::GetInstance().GetValue(name, def);
}

void NhPlay(const char* sound) { audio::AudioManager::GetInstance().PlaySound(sound, false); }

}  // namespace

OXRMinigameNHState::OXRMinigameNHState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameNHState::~OXRMinigameNHState() = default;

bool OXRMinigameNHState::Enter() {
    ui::UIWidget* panel = GetUIMan() ? GetUIMan()->GetPanel(kPanel) : nullptr;
    BindWidgets(panel);
    m_bPlainClockDigits = true;
    kit_.PrepareSprite();
    const bool entered = OXRMinigameState::Enter();
    kit_.PrepareParticles();
    targets_.clear();
    list_.clear();
    SetModeRoom(nullptr);
    OXRRoom* room = kit_.MakeRoom(GetRecord(), true);
    if (!room) {
        AbortToMap("minigame_nh: the room " + GetDataName() + " has nothing to find");
        return false;
    }
    RegisterRoomActions<NhRemoveItem, NhAddMoney, NhAddHint>();
    ForgetItemStates(*room);

    for (hom::HOMItem* item : room->GetItems().Items()) {
        const std::string& name = item->GetName();
        if (name.find("item") == std::string::npos || name.find("money") != std::string::npos ||
            name.find("hintbutton") != std::string::npos || !item->GetRecord())
            continue;
        targets_.push_back(item);
    }
    const size_t n = targets_.size();
    for (size_t i = 0; i < n; ++i) std::swap(targets_[i], targets_[size_t(std::rand()) % n]);

    for (int k = 1; panel; ++k) {
        ui::UIWidget* entry = panel->GetWidgetByName(kListWidget + std::to_string(k));
        if (!entry) break;
        entry->SetIsVisible(true);
        entry->SetText("");
        list_.push_back(entry);
    }
    m_iHintIndex = 0;
    kit_.ParkWrongClick();
    kit_.ThinPickups();
    SetModeRoom(room);
    Update(0.0f);
    return entered;
}

bool OXRMinigameNHState::Exit() {
    SetModeRoom(nullptr);
    kit_.DropRoom();
    targets_.clear();
    return OXRMinigameState::Exit();
}

bool OXRMinigameNHState::Update(float dt) {
    const bool result = OXRMinigameState::Update(dt);
    UpdateFirstHelp(kFirstHelp);
    kit_.Update(dt, m_fHintShowTime, m_pHintSprite.get(), PopupShows());
    if (m_bGameOver || PopupShows()) return result;
    const OXRMinigameRecord* record = GetRecord();
    if (m_pCounter && record) m_pCounter->SetText(std::to_string(record->Var1));
    for (size_t i = 0; i < list_.size(); ++i)
        list_[i]->SetText(i < targets_.size() ? targets_[i]->GetDescription() : std::string());
    if (record && !targets_.empty()) return result;
    EndGame();
    return result;
}

bool OXRMinigameNHState::RenderBeforeUI() {
    kit_.RenderRoom();
    return true;
}

bool OXRMinigameNHState::RenderAfterUI() {
    kit_.RenderEffects();
    return OXRMinigameState::RenderAfterUI();
}

void OXRMinigameNHState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseUp(button, position);
    if (!button || !position || !IsInputAllowed() || !GetRoom()) return;
    ui::UIManager* ui = GetUIMan();
    if (ui && ui->ClickIsUIs()) return;
    pointer_ = *position;
    GetRoom()->OnMouseUp(button->id, *position);
}

void OXRMinigameNHState::OnRemoveItem(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    const size_t shown = std::min(list_.size(), targets_.size());
    const auto end = targets_.begin() + long(shown);
    const auto found = std::find(targets_.begin(), end, item);
    if (found == end) {
        kit_.ShowWrongClick(pointer_);
        NhPlay("negative_click");
        return;
    }
    const size_t index = size_t(found - targets_.begin());
    const math::Vec2 centre = ItemCentre(*item);
    BurstAt(kit_.GetFind(), centre);
    NhPlay("action_litter_cleared");
    AddRoundMoney(int(NhConstant("nh_reward", 0.0f)));
    CheckQuickBonus(int(NhConstant("item_quick_time", 1.0f)),
                    int(NhConstant("item_quick_bonus", 0.0f)));
    if (index < list_.size()) {
        ui::UIWidget* entry = list_[index];
        vfx::AnimActionBase* fly = FlyItem(*item, entry->GetPosition() + math::Vec2(0.1f, 0.06f));
        fly->finish_callback = FlyDone;
        fly->finish_user = item;
    }
    TakeItem(*item);
}

void OXRMinigameNHState::OnItemFlyDone(hom::HOMItem* item) {
    const auto it = std::find(targets_.begin(), targets_.end(), item);
    if (it != targets_.end()) targets_.erase(it);
}

void OXRMinigameNHState::OnAddMoney(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    if (m_pMoneyCounter) FlyItem(*item, m_pMoneyCounter->GetPosition() + math::Vec2(0.1f, 0.07f));
    MoneyBurstAt(kit_.GetMoney(), ItemCentre(*item));
    TakeItem(*item);
    AddRoundMoney(int(NhConstant("money_bonus", 0.0f)));
}

void OXRMinigameNHState::OnAddHint(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    if (m_iHints < 1) {
        if (m_pHintWidget) FlyItem(*item, m_pHintWidget->GetPosition() + math::Vec2(0.1f, 0.07f));
        BurstAt(kit_.GetFind(), ItemCentre(*item));
        TakeItem(*item);
        AddHints(1);
    } else {
        audio::AudioManager::GetInstance().PlaySound("hint_ready_1", true);
        if (m_pHintButton)
            SetDogAnimation(m_pHintButton->GetWidgetByName(kDogWidget), "dog_active_idle");
    }
}

bool OXRMinigameNHState::ShowHint() {
    const int entries = int(list_.size());
    if (m_iHintIndex < 0 || m_iHintIndex + 1 >= entries)
        m_iHintIndex = 0;
    else
        ++m_iHintIndex;
    // Only an entry that shows a target still there may take the hint; the list can show
    // more entries than targets are left.
    auto wanted = [this](int i) {
        ui::UIWidget* entry = list_[size_t(i)];
        return entry && !entry->GetText().empty() && entry->GetIsVisible() &&
               size_t(i) < targets_.size() && !targets_[size_t(i)]->IsKilled();
    };
    bool taken = false;
    for (int tries = 0; tries < entries && !taken; ++tries) {
        if (wanted(m_iHintIndex))
            taken = true;
        else
            m_iHintIndex = m_iHintIndex + 1 >= entries ? 0 : m_iHintIndex + 1;
    }
    if (!taken || !OXRMinigameState::ShowHint()) return false;
    m_pHintSprite = kit_.MakeHintSprite(*targets_[size_t(m_iHintIndex)]);
    if (const OXRMinigameRecord* record = GetRecord()) m_iElapsed += record->HintTimePenalty;
    return true;
}

OXRMinigameNHState* GetStateMinigameNH() {
    return FindState<OXRMinigameNHState>(OXRMinigameNHState::kName);
}

}  // namespace oxr
