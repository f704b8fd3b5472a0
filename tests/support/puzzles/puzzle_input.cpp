/*
 * Shared input layer for the solvers: it turns items and widgets into pixel clicks and advances
 * the program frame by frame. Clicks pass through ClickAt, and waiting is built on RunUntil, which
 * tests a condition between frames. FinishWon combines the two to watch a puzzle until it leaves
 * the minigame stack.
 */
#include "support/puzzles/puzzle_input.h"

#include "gameflow/ui_popup.h"
#include "hom/items/hom_item.h"
#include "minigames/base/hom_minigame_base.h"
#include "support/puzzles/program_access.h"

namespace puzzleplay {

void ClickAt(harness::ProgramFrames& program, int x, int y, int frames) {
    ProgramAccess::LeftClick(program, x, y);
    RunFrames(program, frames);
}

void ClickItem(harness::ProgramFrames& program, const hom::HOMItem* item, int frames) {
    if (!item) return;
    const math::Vec2 centre = item->GetPosition() + item->GetSize() * 0.5f;
    // The fraction of a pixel is dropped: a centre at x 0.3 gives 307.2 and is clicked at 307.
    ClickAt(program, int(centre.x * 1024.0f), int(centre.y * 768.0f), frames);
}

void RunFrames(harness::ProgramFrames& program, int n) {
    if (n > 0) ProgramAccess::Step(program, n);
}

bool RunUntil(harness::ProgramFrames& program, const std::function<bool()>& done, int max) {
    for (int i = 0; i < max; ++i) {
        if (done()) return true;
        ProgramAccess::Step(program, 1);
    }
    // One last test after the final frame, so a maximum of 2 means up to three tests and two
    // frames, and 0 means one test with no frame.
    return done();
}

hom::HOMMinigame* OpenMinigame(const std::string& record) {
    const std::vector<hom::HOMMinigame*>& stack = hom::HOMMinigameStack::Get();
    for (size_t i = stack.size(); i-- > 0;) {
        const hom::HOM_MINIGAME_DATA* data = stack[i]->GetRecord();
        if (data && data->Name == record) return stack[i];
    }
    return nullptr;
}

bool DismissPrompt(harness::ProgramFrames& program) {
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* prompt = popups ? popups->FindPopup("Prompt", false) : nullptr;
    if (!prompt || !prompt->IsVisible()) return false;
    // The button is located and clicked only after the prompt has stopped moving.
    if (!RunUntil(
            program, [prompt] { return !prompt->IsAnimating(); }, 120))
        return false;
    ui::UIWidget* ok = prompt->GetWidget("btn_ok");
    if (!ok) return false;
    const math::Vec2 centre = ok->GetPosition() + ok->GetSize() * 0.5f;
    ClickAt(program, int(centre.x * 1024.0f), int(centre.y * 768.0f), 2);
    return RunUntil(
        program, [prompt] { return !prompt->IsVisible(); }, 120);
}

bool FinishWon(harness::ProgramFrames& program, const std::string& record, int max,
               const std::function<bool(hom::HOMMinigame*)>& solved) {
    bool won = false;
    const bool closed = RunUntil(
        program,
        [&] {
            // Dismissing a prompt runs frames of its own, which do not count towards `max`. The
            // minigame is therefore looked up afterwards, as it may have closed meanwhile.
            DismissPrompt(program);
            hom::HOMMinigame* m = OpenMinigame(record);
            // Once set, the flag stays set, because the minigame is already gone when the close is
            // noticed.
            if (m && (m->IsWon() || (solved && solved(m)))) won = true;
            return m == nullptr;
        },
        max);
    return closed && won;
}

}  // namespace puzzleplay
