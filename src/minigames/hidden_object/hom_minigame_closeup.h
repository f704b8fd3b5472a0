// "closeup": a close-up view, the minigame's own room with its items, where the room's
// ordinary clicks and actions work until the view is closed: by a click outside it (unless
// DisableClickClose), or the UI's close or skip button. It never wins.
#pragma once

#include "minigames/base/hom_minigame_base.h"

namespace hom {

class HOMCloseupMinigame : public HOMMinigame {
public:
    explicit HOMCloseupMinigame(HOMRoom* room) : HOMMinigame(room) { kind_ = KIND_CLOSEUP; }
    void SetData(const HOM_MINIGAME_DATA* record) override;
    bool IsSolved() override { return false; }
    void RefreshList() override;
    void Skip() override { RequestClose(); }
    void OnClickOutside() override;

private:
    bool disable_click_close_ = false;
};

}  // namespace hom
