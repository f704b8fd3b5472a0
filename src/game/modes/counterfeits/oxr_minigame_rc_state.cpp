/*
 * Runs the odd-one-out rounds by overriding the steps where this game differs from the pairs mode
 * and leaving entry, item updates and drawing to OXRMinigameCFState. NewRound picks the names,
 * keeps the recurring one in m_Reference and shuffles the items; OnMouseUp compares the clicked
 * name with it and either fails the round or marks it solved. ShowHint marks pictures as removed
 * and fading, and those flags carry the rest of the removal. m_Reference is never drawn: it serves
 * as the store of the genuine name.
 */
#include "game/modes/counterfeits/oxr_minigame_rc_state.h"
#include "game/data/oxr_constants.h"

#include <cstdio>

#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/counterfeits/oxr_cf_data.h"
#include "game/modes/counterfeits/oxr_cf_rounds.h"
#include "game/modes/oxr_layout.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

OXRMinigameRCState::OXRMinigameRCState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameCFState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameRCState::~OXRMinigameRCState() = default;

std::string OXRMinigameRCState::SetName() {
    char name[16];
    // The save counts locations from 0 and the sets count from 1: location 4 gives "cf005".
    std::snprintf(name, sizeof name, "cf%03d", GetInt(save::kCurrentLocation) + 1);
    return name;
}

bool OXRMinigameRCState::Enter() { return EnterBoard(kPanel); }

// The help waits until the round's items are laid and the banner time has run out.
bool OXRMinigameRCState::Update(float dt) {
    // the first game of either counterfeit mode marks both helps shown
    if (!m_bNewRoundPending && m_fBannerTime <= 0.0f) UpdateFirstHelp(kHelpSave);
    return OXRMinigameCFState::Update(dt);
}

void OXRMinigameRCState::NewRound() {
    if (!HasGame()) return;
    m_Reference.Unload();
    const OXR_MINIGAME_CF_DATA* record = BeginRound(SetName(), false);
    if (!record) return;
    const std::vector<std::string> names = cf::OddRoundItems(*record, m_iPointsUsed);
    MakeItems(names);
    const std::string genuine = cf::Reference(names);
    if (!genuine.empty()) m_Reference.Load(genuine, math::Vec2(0, 0), math::Vec2(1, 1), false);
    ShuffleItems();
    ShowRoundBanner(m_iRoundsDone);
    m_bNewRoundPending = false;
}

void OXRMinigameRCState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    // The mode base is called directly, past the pairs mode's handler, so that the picking of
    // twins does not run. The editor and the story still get the release when the tests below end
    // the click.
    OXRMinigameState::OnMouseUp(button, position);
    if (!position || m_bGameOver || gameflow::PopupShows() || m_bRoundSolved ||
        m_LayoutEditor.IsOpen() || !IsInputAllowed())
        return;
    Item* hit = ItemAt(*position);
    if (!hit) {
        if (m_pSelected && m_pSelected->sprite) m_pSelected->sprite->SetAdditive(false);
        m_pSelected = nullptr;
        return;
    }
    audio::AudioManager::GetInstance().PlaySound("counterfeit_click", false);
    m_pSelected = hit;
    if (!GetReferenceName().empty() && hit->name == GetReferenceName()) {
        FailRound();
        return;
    }
    m_bRoundSolved = true;
    CheckQuickBonus(ConstantInt(constant::kRoundQuickTime),
                    ConstantInt(constant::kRoundQuickBonus));
    audio::AudioManager::GetInstance().PlaySound("goal_advisor_open", false);
}

bool OXRMinigameRCState::ShowHint() {
    if (gameflow::PopupShows() || m_bPairRunning) return false;
    m_bHintRegrowth = true;
    std::vector<std::string> names;
    std::vector<cf::BoardItem> board;
    for (const auto& item : m_Items) {
        names.push_back(item->name);
        board.push_back({item->name, item->removed, item->appearing, item->fading});
    }
    const int target = cf::FindUnique(names);
    const std::vector<int> removals = cf::OddHintRemovals(board, target);
    // nothing to take away: the hint is kept
    if (target < 0 || removals.empty() || !OXRMinigameState::ShowHint()) return false;
    for (int i : removals) {
        Item& item = *m_Items[size_t(i)];
        // A removed item is deleted once faded, so the selection must not go on pointing at it.
        if (m_pSelected == &item) m_pSelected = nullptr;
        item.removed = item.fading = true;
        item.scale = 1.0f;
    }
    return true;
}

bool OXRMinigameRCState::RenderBeforeUI() {
    if (m_pBackground) m_pBackground->Render();
    DrawItems(false);
    return true;
}

void OXRMinigameRCState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    OXRMinigameState::OnMouseMove(from, to);
    if (!m_bDebugHighlight || !to) return;
    for (auto& item : m_Items)
        if (item->sprite) item->sprite->SetAdditive(HitItem(*item, *to));
}

OXRMinigameRCState* GetStateMinigameRC() {
    return gameflow::FindState<OXRMinigameRCState>(OXRMinigameRCState::kName);
}

}  // namespace oxr
