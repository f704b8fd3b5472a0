/*
 * Runs a close-up view that the player leaves through a close request, and registers creators for
 * the hidden-object minigame types by name with the factory.
 */
#include "minigames/hidden_object/hom_minigame_closeup.h"
#include "minigames/minigame_families.h"

#include "hom/transitions/hom_transition.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/hidden_object/hom_minigame_ho.h"

namespace hom {

void HOMCloseupMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    disable_click_close_ = GetParam("DisableClickClose") > 0.0f;
}

void HOMCloseupMinigame::RefreshList() {
    if (ui_) ui_->ClearList();
}

void HOMCloseupMinigame::OnClickOutside() {
    // A click made while a transition runs is dropped, not kept for later, so the view can't start
    // closing in the middle of one.
    if (disable_click_close_ || HOMTransitionList::Get().IsBusy()) return;
    RequestClose();
}

void RegisterHiddenObjectMinigames(HOMMinigameFactory& factory) {
    factory.Register(
        "ho_normal", [](HOMRoom* r) -> HOMMinigame* { return new HOMHiddenObjectMinigame(r); },
        false);
    factory.Register(
        "ho_slave", [](HOMRoom* r) -> HOMMinigame* { return new HOMSlaveMinigame(r); }, false);
    factory.Register(
        "ho_extgroups", [](HOMRoom* r) -> HOMMinigame* { return new HOMExtGroupsMinigame(r); },
        false);
    factory.Register(
        "closeup", [](HOMRoom* r) -> HOMMinigame* { return new HOMCloseupMinigame(r); }, false);
}

}  // namespace hom
