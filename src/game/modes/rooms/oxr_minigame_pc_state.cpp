/*
 * Runs a round in which one thing at a time is sought by its written clues. BeginRound puts the
 * room's clued things into a random order in targets_, and current_ walks along it up to GetLimit.
 * OnRemoveItem accepts only the current target and lets NextTarget step on; after the last one
 * that sets all_found_, and UpdateRound ends the game from there once no popup shows. UpdateRound
 * also rewrites the clues and the counter on each pass without a popup.
 */
#include "game/modes/rooms/oxr_minigame_pc_state.h"
#include "game/data/oxr_constants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/log.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "game/modes/rooms/oxr_room_mode_common.h"
#include "game/room/oxr_room.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "hom/items/hom_item.h"
#include "render/audio/audio_manager.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

// In the order of the clue texts in ShowClues; the first slot is also where a found thing flies.
const char* const kClueSlots[] = {"hint_slot_01", "hint_slot_02", "hint_slot_03"};

const OXRRoomModeState::Traits kPcTraits = {OXRMinigamePCState::kName,
                                            OXRMinigamePCState::kPanel,
                                            OXRMinigamePCState::kFindParticles,
                                            "has nothing to find by its clues",
                                            kFlyTrail,
                                            true,
                                            false,
                                            false};

}  // namespace

OXRMinigamePCState::OXRMinigamePCState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRRoomModeState(camera, ui_file, enter_script, exit_script, kPcTraits) {}

OXRMinigamePCState::~OXRMinigamePCState() = default;

// Null when current_ has run past the last target or the targets were cleared, so callers must
// check.
hom::HOMItem* OXRMinigamePCState::GetCurrentTarget() const {
    return current_ >= 0 && current_ < int(targets_.size()) ? targets_[size_t(current_)] : nullptr;
}

// Without a record the limit is 0. With Var1 at 10 and 6 clued things it is 6.
int OXRMinigamePCState::GetLimit() const {
    const OXRMinigameRecord* record = GetRecord();
    return std::min(record ? record->Var1 : 0, int(targets_.size()));
}

void OXRMinigamePCState::BindModeWidgets(ui::UIWidget* panel) {
    clue_box_ = panel ? panel->GetWidgetByName("minigame_hintbox") : nullptr;
}

bool OXRMinigamePCState::CanPlay() const { return !GetMinigamePCData().IsEmpty(); }

bool OXRMinigamePCState::BeginRound(OXRRoom& room) {
    // The portrait of this screen first (other screens have one of that name too).
    ui::UIWidget* portrait = GetPanel() ? GetPanel()->GetWidgetByName("minigame_char") : nullptr;
    if (!portrait) portrait = GetUIMan()->GetWidget("minigame_char");
    if (portrait) {
        char image[32];
        // The saved location counts from 0 and the pictures from 1: location 4 shows
        // "ui_charport2_005".
        std::snprintf(image, sizeof(image), "ui_charport2_%03d",
                      GetInt(save::kCurrentLocation) + 1);
        portrait->SetImage(0, image);
    }
    const OXRMinigamePCData& clues = GetMinigamePCData();
    std::vector<hom::HOMItem*> candidates;
    for (hom::HOMItem* item : room.GetItems().Items())
        if (clues.Find(item->GetName())) candidates.push_back(item);
    const size_t n = candidates.size();
    // Draws at random and skips things already taken until all are in. This needs candidates
    // without repeats, or targets_ would not reach n; with no candidates the loop is not entered
    // and nothing is divided by zero.
    while (targets_.size() < n) {
        hom::HOMItem* next = candidates[size_t(std::rand()) % n];
        if (std::find(targets_.begin(), targets_.end(), next) == targets_.end())
            targets_.push_back(next);
    }
    current_ = 0;
    if (targets_.empty()) {
        AbortToMap("minigame_pc: no thing of the room " + GetDataName() + " has clues");
        return false;
    }
    all_found_ = false;
    ClearClues();
    RefreshCounter();
    return true;
}

// Keeps presses on the hint button from also counting as clicks on the thing behind it. Other
// inputs follow the base class.
bool OXRMinigamePCState::RoomTakes(RoomInput input, const math::Vec2& at) const {
    if (input == RoomInput::kPress || input == RoomInput::kHeld)
        return !(m_pHintButton && m_pHintButton->HitTest(at));
    return OXRRoomModeState::RoomTakes(input, at);
}

void OXRMinigamePCState::RefreshCounter() {
    // Shows what is still to find: a limit of 4 with current_ at 1 gives 3. The floor keeps a
    // negative number off the screen.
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
        if (ui::UIWidget* slot = GetUIMan()->GetWidget(kClueSlots[i])) slot->SetText(*texts[i]);
}

void OXRMinigamePCState::ClearClues() {
    if (clue_box_) clue_box_->SetText("");
    for (const char* name : kClueSlots)
        if (ui::UIWidget* slot = GetUIMan()->GetWidget(name)) slot->SetText("");
}

void OXRMinigamePCState::NextTarget() {
    ++current_;
    // Compares with the limit and not with the size of targets_, which may hold more things than
    // the round plays.
    if (current_ < GetLimit()) {
        ShowClues();
    } else {
        ClearClues();
        all_found_ = true;
    }
}

void OXRMinigamePCState::UpdateRound() {
    if (all_found_) {
        if (!gameflow::PopupShows()) {
            // Ending waits until popups are gone, and clearing the flag afterwards keeps the next
            // update from ending the game again.
            EndGame();
            all_found_ = false;
        }
        return;
    }
    if (!m_bGameOver) {
        if (!gameflow::PopupShows()) {
            ShowClues();
            RefreshCounter();
        }
    } else {
        if (m_pCounter) m_pCounter->SetText("0");
        ClearClues();
    }
}

void OXRMinigamePCState::OnRemoveItem(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    // The flag matters when the room has more clued things than the limit: with 8 targets and a
    // limit of 3, current_ stops at 3 and still names a target, which must not count.
    if (item != GetCurrentTarget() || all_found_) {
        ShowFailedBanner();
        Play("negative_click");
        return;
    }
    TakeItem(*item);
    math::Vec2 target(0.0f, 0.0f);
    if (ui::UIWidget* slot = GetUIMan()->GetWidget(kClueSlots[0]))
        target = slot->GetPosition() + slot->GetSize() * 0.5f;
    Fly(*item, target);
    BurstAt(GetFind(), ItemCentre(*item));
    // Steps on only after the flight and the burst were started for the found thing; from here on
    // GetCurrentTarget names the next one.
    NextTarget();
    Play("action_building_placed");
    AddRoundMoney(ConstantInt(constant::kPcReward));
    CheckItemQuickBonus();
}

bool OXRMinigamePCState::ShowHint() {
    // The game-over test comes first, so that a hint is not spent after the round.
    if (m_bGameOver || !OXRMinigameState::ShowHint()) return false;
    return PointHintAt(GetCurrentTarget());
}

OXRMinigamePCState* GetStateMinigamePC() {
    return gameflow::FindState<OXRMinigamePCState>(OXRMinigamePCState::kName);
}

}  // namespace oxr
