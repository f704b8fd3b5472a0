#include "game/modes/rooms/oxr_minigame_ho_state.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/rooms/oxr_room_mode_common.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_states.h"
#include "hom/data/hom_list_data.h"
#include "hom/items/hom_item.h"
#include "render/audio/audio_manager.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

void HoRemoveItem(hom::HOMItem* item) {
    if (OXRMinigameHOState* state = GetStateMinigameHO()) state->OnRemoveItem(item);
}
void HoAddMoney(hom::HOMItem* item) {
    if (OXRMinigameHOState* state = GetStateMinigameHO()) state->OnAddMoney(item);
}
void HoAddHint(hom::HOMItem* item) {
    if (OXRMinigameHOState* state = GetStateMinigameHO()) state->OnAddHint(item);
}

float HoConstant(const char* name, float def) {
    return OXRConstants::GetInstance().GetValue(name, def);
}

void HoPlay(const char* sound, bool flush = false) {
    audio::AudioManager::GetInstance().PlaySound(sound, flush);
}

std::string Text(const std::string& key) {
    std::string text = util::WideToUtf8(lang::StrMan::GetInstance().GetString(key));
    return text.empty() ? key : text;
}

}  // namespace

OXRMinigameHOState::OXRMinigameHOState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameHOState::~OXRMinigameHOState() = default;

bool OXRMinigameHOState::InSet(const hom::HOMItem& item) const {
    if (!set_) return false;
    for (const hom::HOMItemListEntry& entry : set_->Entries)
        if (entry.Matches(item.GetName())) return true;
    return false;
}

bool OXRMinigameHOState::Enter() {
    ui::UIWidget* panel = GetUIMan() ? GetUIMan()->GetPanel(kPanel) : nullptr;
    BindWidgets(panel);
    description_ = panel ? panel->GetWidgetByName("minigame_hintbox") : nullptr;
    speech_ = panel ? panel->GetWidgetByName("speech_bg") : nullptr;
    m_bPlainClockDigits = true;
    kit_.PrepareSprite();
    const bool entered = OXRMinigameState::Enter();
    kit_.PrepareParticles();
    SetModeRoom(nullptr);
    // The set is the record's BlackList; the room itself shows everything.
    OXRRoom* room = kit_.MakeRoom(GetRecord(), false);
    if (!room) {
        AbortToMap("minigame_ho: the room " + GetDataName() + " has nothing to find");
        return false;
    }
    const OXRMinigameRecord* record = GetRecord();
    set_ = hom::GetItemListTable().Find(record->BlackList);
    if (!set_)
        VT_LOG(MSG_ERROR, "minigame_ho: " << record->Data << " names no set of infos/itemlist.lua ("
                                          << record->BlackList << "): nothing can be found");
    RegisterRoomActions<HoRemoveItem, HoAddMoney, HoAddHint>();
    ForgetItemStates(*room);

    if (ui::UIWidget* portrait = panel ? panel->GetWidgetByName("minigame_char") : nullptr) {
        char image[32];
        std::snprintf(image, sizeof(image), "ui_findxport_%03d",
                      GetInt(save::kCurrentLocation) + 1);
        portrait->SetImage(0, image);
    }
    remaining_ = std::max(0, record->Var1);
    if (description_) description_->SetText("");
    if (speech_) speech_->SetIsVisible(false);
    m_iHintIndex = 0;
    kit_.ParkWrongClick();
    kit_.ThinPickups();
    SetModeRoom(room);
    Update(0.0f);
    return entered;
}

bool OXRMinigameHOState::Exit() {
    SetModeRoom(nullptr);
    kit_.DropRoom();
    return OXRMinigameState::Exit();
}

void OXRMinigameHOState::RefreshSpeech() {
    if (speech_) speech_->SetIsVisible(description_ && !description_->GetText().empty());
}

bool OXRMinigameHOState::Update(float dt) {
    const bool result = OXRMinigameState::Update(dt);
    UpdateFirstHelp(kFirstHelp);
    kit_.Update(dt, m_fHintShowTime, m_pHintSprite.get(), PopupShows());
    if (m_pCounter) m_pCounter->SetText(std::to_string(remaining_));
    RefreshSpeech();
    if (m_bGameOver || PopupShows()) return result;
    if (description_) {
        std::string text = Text("Desc_Set_" + GetDataName());
        const std::string count = std::to_string(remaining_);
        for (size_t at = text.find("%PARAM%"); at != std::string::npos;
             at = text.find("%PARAM%", at + count.size()))
            text.replace(at, 7, count);
        description_->SetText(text);
    }
    RefreshSpeech();
    if (remaining_ < 1) {
        if (description_) description_->SetText("");
        EndGame();
    }
    return result;
}

bool OXRMinigameHOState::RenderBeforeUI() {
    kit_.RenderRoom();
    return true;
}

bool OXRMinigameHOState::RenderAfterUI() {
    kit_.RenderEffects();
    return OXRMinigameState::RenderAfterUI();
}

void OXRMinigameHOState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseUp(button, position);
    if (!button || !position || !IsInputAllowed() || !GetRoom()) return;
    ui::UIManager* ui = GetUIMan();
    if (ui && ui->ClickIsUIs()) return;
    pointer_ = *position;
    found_this_click_ = false;
    GetRoom()->OnMouseUp(button->id, *position);
    if (!found_this_click_) HoPlay("negative_click");
}

void OXRMinigameHOState::OnRemoveItem(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    if (!InSet(*item)) {
        kit_.ShowWrongClick(pointer_);
        return;
    }
    TakeItem(*item);
    HoPlay("event_notify_up");
    BurstAt(kit_.GetFind(), ItemCentre(*item));
    FlyItem(*item, math::Vec2(kFlyX, kFlyY));
    found_this_click_ = true;
    remaining_ = std::max(0, remaining_ - 1);
    if (m_pCounter) m_pCounter->SetText(std::to_string(remaining_));
    AddRoundMoney(int(HoConstant("ho_reward", 0.0f)));
    CheckQuickBonus(int(HoConstant("item_quick_time", 1.0f)),
                    int(HoConstant("item_quick_bonus", 0.0f)));
}

void OXRMinigameHOState::OnAddMoney(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    TakeItem(*item);
    AddRoundMoney(int(HoConstant("money_bonus", 0.0f)));
    if (m_pMoneyCounter) FlyItem(*item, m_pMoneyCounter->GetPosition() + math::Vec2(0.1f, 0.07f));
    MoneyBurstAt(kit_.GetMoney(), ItemCentre(*item));
}

void OXRMinigameHOState::OnAddHint(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    if (m_iHints < 1) {
        TakeItem(*item);
        AddHints(1);
        if (m_pHintWidget)
            FlyItem(*item, m_pHintWidget->GetPosition() + m_pHintWidget->GetSize() * 0.5f);
        BurstAt(kit_.GetFind(), ItemCentre(*item));
        HoPlay("event_unlock", true);
    } else {
        HoPlay("hint_ready_1", true);
        if (m_pHintButton)
            SetDogAnimation(m_pHintButton->GetWidgetByName(kDogWidget), "dog_active_idle");
    }
}

bool OXRMinigameHOState::ShowHint() {
    if (!OXRMinigameState::ShowHint()) return false;
    std::vector<hom::HOMItem*> set;
    if (OXRRoom* room = GetRoom()) {
        auto collect = [&](hom::HOMItemList& list) {
            for (hom::HOMItem* item : list.Items()) {
                const std::string& name = item->GetName();
                if (name.find("money") == std::string::npos &&
                    name.find("hintbutton") == std::string::npos && InSet(*item) &&
                    item->GetRecord())
                    set.push_back(item);
            }
        };
        collect(room->GetItems());
        collect(room->GetKilledItems());
    }
    if (set.empty()) {
        // Spent, and nothing to show: no time is added.
        VT_LOG(MSG_WARNING, "minigame_ho: the hint has no thing of the set to point at");
        return false;
    }
    ++m_iHintIndex;
    if (m_iHintIndex < 0 || m_iHintIndex >= int(set.size())) m_iHintIndex = 0;
    m_pHintSprite = kit_.MakeHintSprite(*set[size_t(m_iHintIndex)]);
    if (const OXRMinigameRecord* record = GetRecord()) m_iElapsed += record->HintTimePenalty;
    return true;
}

OXRMinigameHOState* GetStateMinigameHO() {
    return FindState<OXRMinigameHOState>(OXRMinigameHOState::kName);
}

}  // namespace oxr
