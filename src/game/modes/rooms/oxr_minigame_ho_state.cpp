/*
 * Runs a hidden-object round in a room. BeginRound looks up the record's set of things and how
 * many must be found; a click goes through OnRoomClick into the room, and OnRemoveItem or
 * OnAddHint handles the item that was hit. UpdateRound keeps the counter and the description in
 * step with remaining_ and ends the game when it reaches zero. InSet decides for clicks and hints
 * alike what belongs to the set.
 */
#include "game/modes/rooms/oxr_minigame_ho_state.h"
#include "game/data/oxr_constants.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/rooms/oxr_room_mode_common.h"
#include "game/room/oxr_room.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "hom/data/hom_list_data.h"
#include "hom/items/hom_item.h"
#include "render/audio/audio_manager.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

// Falls back to the key itself when the string table gives an empty text, so a missing entry shows
// on screen instead of a blank.
std::string Text(const std::string& key) {
    std::string text = util::WideToUtf8(lang::StrMan::GetInstance().GetString(key));
    return text.empty() ? key : text;
}

// The set is the record's BlackList; the room itself shows everything.
const OXRRoomModeState::Traits kHoTraits = {OXRMinigameHOState::kName,
                                            OXRMinigameHOState::kPanel,
                                            OXRMinigameHOState::kFindParticles,
                                            "has nothing to find",
                                            OXRMinigameHOState::kFlyTrail,
                                            false,
                                            true,
                                            true};

}  // namespace

OXRMinigameHOState::OXRMinigameHOState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRRoomModeState(camera, ui_file, enter_script, exit_script, kHoTraits) {}

OXRMinigameHOState::~OXRMinigameHOState() = default;

// Without a set nothing matches, so each thing clicked counts as wrong and hints find no target.
bool OXRMinigameHOState::InSet(const hom::HOMItem& item) const {
    if (!set_) return false;
    for (const hom::HOMItemListEntry& entry : set_->Entries)
        if (entry.Matches(item.GetName())) return true;
    return false;
}

void OXRMinigameHOState::BindModeWidgets(ui::UIWidget* panel) {
    description_ = panel ? panel->GetWidgetByName("minigame_hintbox") : nullptr;
    speech_ = panel ? panel->GetWidgetByName("speech_bg") : nullptr;
}

bool OXRMinigameHOState::BeginRound(OXRRoom&) {
    const OXRMinigameRecord* record = GetRecord();
    set_ = hom::GetItemListTable().Find(record->BlackList);
    if (!set_)
        VT_LOG(MSG_ERROR, "minigame_ho: " << record->Data << " names no set of infos/itemlist.lua ("
                                          << record->BlackList << "): nothing can be found");
    if (ui::UIWidget* portrait =
            GetPanel() ? GetPanel()->GetWidgetByName("minigame_char") : nullptr) {
        char image[32];
        // Locations are saved from 0 and pictures numbered from 1 with three digits: location 6
        // uses ui_findxport_007.
        std::snprintf(image, sizeof(image), "ui_findxport_%03d",
                      GetInt(save::kCurrentLocation) + 1);
        portrait->SetImage(0, image);
        portrait->SizeToImage();
    }
    // The goal comes from the record, not from the size of the set. A negative number becomes 0,
    // which ends the round at the first UpdateRound that no popup holds back.
    remaining_ = std::max(0, record->Var1);
    if (description_) description_->SetText("");
    if (speech_) speech_->SetIsVisible(false);
    return true;
}

void OXRMinigameHOState::RefreshSpeech() {
    if (speech_) speech_->SetIsVisible(description_ && !description_->GetText().empty());
}

// The speech bubble is refreshed before the early return as well, so it goes away after the game
// is over, once the description has been emptied.
void OXRMinigameHOState::UpdateRound() {
    if (m_pCounter) m_pCounter->SetText(std::to_string(remaining_));
    RefreshSpeech();
    if (m_bGameOver || gameflow::PopupShows()) return;
    if (description_) {
        std::string text = Text("Desc_Set_" + GetDataName());
        const std::string count = std::to_string(remaining_);
        // Replaces every mark and goes on searching behind the inserted number. With 12 left,
        // "Find %PARAM% things" becomes "Find 12 things"; 7 is the length of the mark.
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
}

void OXRMinigameHOState::OnRoomClick(int button, const math::Vec2& at) {
    // Lowered before the click goes to the room, because OnRemoveItem raises it when the click
    // finds a thing of the set.
    found_this_click_ = false;
    if (!PassClickToRoom(button, at)) return;
    if (!found_this_click_) Play("negative_click");
}

void OXRMinigameHOState::OnRemoveItem(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    if (!InSet(*item)) {
        ShowWrongClick();
        return;
    }
    TakeItem(*item);
    Play("event_notify_up");
    BurstAt(GetFind(), ItemCentre(*item));
    Fly(*item, math::Vec2(kFlyX, kFlyY));
    found_this_click_ = true;
    // Held at zero, since another thing may be taken before UpdateRound ends the game.
    remaining_ = std::max(0, remaining_ - 1);
    if (m_pCounter) m_pCounter->SetText(std::to_string(remaining_));
    AddRoundMoney(ConstantInt(constant::kHoReward));
    CheckItemQuickBonus();
}

void OXRMinigameHOState::OnAddHint(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    // One hint at most is kept ready. With one in store the item is not taken and stays in the
    // room.
    if (m_iHints >= 1) {
        HintAlreadyReady();
        return;
    }
    TakeItem(*item);
    AddHints(1);
    // Aims at the widget's centre: position (0.8, 0.9) and size (0.1, 0.06) give (0.85, 0.93).
    if (m_pHintWidget) Fly(*item, m_pHintWidget->GetPosition() + m_pHintWidget->GetSize() * 0.5f);
    BurstAt(GetFind(), ItemCentre(*item));
    Play("event_unlock", true);
}

// The base call spends the hint first. Candidates are the set's things from both the room's
// current and its killed items, leaving out money, hint buttons and items without a record.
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
    // Successive hints walk through the list: with three candidates, index 2 becomes 3 and wraps
    // to 0. The list is built anew each time and may have shrunk, so any index past its end also
    // goes back to 0.
    if (m_iHintIndex < 0 || m_iHintIndex >= int(set.size())) m_iHintIndex = 0;
    return PointHintAt(set[size_t(m_iHintIndex)]);
}

OXRMinigameHOState* GetStateMinigameHO() {
    return gameflow::FindState<OXRMinigameHOState>(OXRMinigameHOState::kName);
}

}  // namespace oxr
