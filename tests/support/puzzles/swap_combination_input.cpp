/*
 * Looks a minigame up by record name along two routes and turns places on the screen into pointer
 * events on the program's window. The popup route answers only for the active, running popup,
 * while the stack route also finds a game that is not taking input.
 */
#include "support/puzzles/swap_combination_input.h"

#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "support/puzzles/program_access.h"
#include "support/shell_harness.h"

namespace puzzleplay {
namespace clicks {

hom::HOMMinigame* RunningMinigame(const std::string& record) {
    auto* popup =
        dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    // The cast gives null when the active state is another kind of popup, so that test must come
    // first.
    if (!popup || popup->GetName() != record || !popup->IsRunning()) return nullptr;
    hom::HOMMinigameHolder* holder = popup->GetHolder();
    return holder ? holder->GetMinigame() : nullptr;
}

hom::HOMMinigame* FindMinigame(const std::string& record) {
    for (hom::HOMMinigame* m : hom::HOMMinigameStack::Get())
        if (m->GetRecord() && m->GetRecord()->Name == record) return m;
    return nullptr;
}

void MoveTo(harness::ProgramFrames& program, int x, int y) {
    harness::PushPointer(ProgramAccess::Window(program), x, y);
}

void ClickItem(harness::ProgramFrames& program, const hom::HOMItem& item, bool right) {
    // Positions are fractions of the view: an item at (0.25, 0.5) sized (0.5, 0.25) is clicked at
    // pixel (512, 480).
    const math::Vec2 centre = item.GetPosition() + item.GetSize() * 0.5f;
    const int x = int(centre.x * 1024.0f), y = int(centre.y * 768.0f);
    harness::PushPointer(ProgramAccess::Window(program), x, y,
                         right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
}

}  // namespace clicks
}  // namespace puzzleplay
