/*
 * Runs a search round in which targets_ and list_ are tied by index: entry i of the bar shows
 * target i. BeginRound gathers and shuffles the targets, and UpdateRound writes their descriptions
 * into the entries anew on each pass. A click on a listed thing pays at once, but the thing stays
 * in targets_ until its flight ends and FlyDone calls OnItemFlyDone. That erase moves the later
 * targets up one place, and once none is left UpdateRound ends the game.
 */
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "game/data/oxr_constants.h"

#include <algorithm>
#include <cstdlib>

#include "core/log.h"
#include "game/data/oxr_tables.h"
#include "game/modes/rooms/oxr_room_mode_common.h"
#include "game/room/oxr_room.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "hom/items/hom_item.h"
#include "render/audio/audio_manager.h"
#include "scene/anim_engine.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

// Looks the state up by name when the flight ends, so the callback keeps no state pointer; without
// a registered state the event is dropped.
void FlyDone(int event, vfx::AnimActionBase*, void* user) {
    if (event != vfx::AnimActionBase::EVENT_FINISH) return;
    if (OXRMinigameNHState* state = GetStateMinigameNH())
        state->OnItemFlyDone(static_cast<hom::HOMItem*>(user));
}

const OXRRoomModeState::Traits kNhTraits = {OXRMinigameNHState::kName,
                                            OXRMinigameNHState::kPanel,
                                            OXRMinigameNHState::kFindParticles,
                                            "has nothing to find",
                                            kFlyTrail,
                                            true,
                                            true,
                                            true};

}  // namespace

OXRMinigameNHState::OXRMinigameNHState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRRoomModeState(camera, ui_file, enter_script, exit_script, kNhTraits) {}

OXRMinigameNHState::~OXRMinigameNHState() = default;

void OXRMinigameNHState::ClearRound() {
    targets_.clear();
    list_.clear();
}

bool OXRMinigameNHState::BeginRound(OXRRoom& room) {
    for (hom::HOMItem* item : room.GetItems().Items()) {
        const std::string& name = item->GetName();
        // A target needs "item" in its name and a record; money piles and hint pick-ups are left
        // out even when their names contain "item" too.
        if (name.find("item") == std::string::npos || name.find("money") != std::string::npos ||
            name.find("hintbutton") != std::string::npos || !item->GetRecord())
            continue;
        targets_.push_back(item);
    }
    const size_t n = targets_.size();
    // Mixes the order so that the first entries differ between rounds. With no targets the loop
    // body does not run, so there is no division by zero.
    for (size_t i = 0; i < n; ++i) std::swap(targets_[i], targets_[size_t(std::rand()) % n]);

    // Entries are numbered from 1 and the first missing number ends the search, so a screen must
    // number them without gaps.
    for (int k = 1; GetPanel(); ++k) {
        ui::UIWidget* entry = GetPanel()->GetWidgetByName(kListWidget + std::to_string(k));
        if (!entry) break;
        entry->SetIsVisible(true);
        entry->SetText("");
        list_.push_back(entry);
    }
    // The bar shows the goal from the start: a first help card opens before the round's first
    // update, and the counter shows behind it.
    if (m_pCounter && GetRecord()) m_pCounter->SetText(std::to_string(GetRecord()->Var1));
    return true;
}

void OXRMinigameNHState::UpdateRound() {
    if (m_bGameOver || gameflow::PopupShows()) return;
    const OXRMinigameRecord* record = GetRecord();
    if (m_pCounter && record) m_pCounter->SetText(std::to_string(record->Var1));
    // Entries past the last target are blanked: with 5 entries and 3 targets, the last two show
    // empty text.
    for (size_t i = 0; i < list_.size(); ++i)
        list_[i]->SetText(i < targets_.size() ? targets_[i]->GetDescription() : std::string());
    // Things in flight still count as targets here, which holds the end back until the last
    // landing. A round without a record ends as well.
    if (record && !targets_.empty()) return;
    EndGame();
}

void OXRMinigameNHState::OnRemoveItem(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    // Only things the bar shows may be found: with 5 entries and 12 targets, a click on target 7
    // is a wrong click.
    const size_t shown = std::min(list_.size(), targets_.size());
    const auto end = targets_.begin() + long(shown);
    const auto found = std::find(targets_.begin(), end, item);
    if (found == end) {
        ShowWrongClick();
        Play("negative_click");
        return;
    }
    const size_t index = size_t(found - targets_.begin());
    const math::Vec2 centre = ItemCentre(*item);
    BurstAt(GetFind(), centre);
    Play("action_litter_cleared");
    AddRoundMoney(ConstantInt(constant::kNhReward));
    CheckItemQuickBonus();
    if (index < list_.size()) {
        ui::UIWidget* entry = list_[index];
        vfx::AnimActionBase* fly = Fly(*item, entry->GetPosition() + math::Vec2(0.1f, 0.06f));
        fly->finish_callback = FlyDone;
        fly->finish_user = item;
    }
    TakeItem(*item);
}

void OXRMinigameNHState::OnItemFlyDone(hom::HOMItem* item) {
    // The round may have cleared targets_ while the thing was flying; the search then finds
    // nothing and the landing changes nothing.
    const auto it = std::find(targets_.begin(), targets_.end(), item);
    if (it != targets_.end()) targets_.erase(it);
}

bool OXRMinigameNHState::ShowHint() {
    const int entries = int(list_.size());
    // Starts one entry after the last hint and wraps: with 5 entries, index 4 goes to 0. An index
    // outside the list starts at 0 too.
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
    // Tries each entry at most once, so the search stops even when none qualifies.
    for (int tries = 0; tries < entries && !taken; ++tries) {
        if (wanted(m_iHintIndex))
            taken = true;
        else
            m_iHintIndex = m_iHintIndex + 1 >= entries ? 0 : m_iHintIndex + 1;
    }
    // The base class is asked only after an entry was found, since its ShowHint is what spends the
    // hint.
    if (!taken || !OXRMinigameState::ShowHint()) return false;
    return PointHintAt(targets_[size_t(m_iHintIndex)]);
}

OXRMinigameNHState* GetStateMinigameNH() {
    return gameflow::FindState<OXRMinigameNHState>(OXRMinigameNHState::kName);
}

}  // namespace oxr
