#include "game/room/oxr_room.h"

#include "core/game_rms.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_list_widget.h"

namespace oxr {

bool DeveloperKeysAllowed() {
    const GameRMS* rms = ::GetRMS();
    // A profile made under the name keeps its mark; the keys still go once config.ini names
    // no developer profile.
    return rms && rms->ProfileValid() && !rms->GetCheatProfileName().empty() && rms->IsCheating();
}

void OXRRoom::RenderDefault() { Render(math::Vec2(0.0f, 0.0f), 1.0f); }

void OXRRoom::RenderOverlayDefault() { RenderOverlay(math::Vec2(0.0f, 0.0f), 1.0f); }

OXRLevelSelect& OXRLevelSelect::GetInstance() {
    static OXRLevelSelect select;
    return select;
}

OXRLevelSelect::~OXRLevelSelect() {
    if (list_) list_->SetIsVisible(false);
}

bool OXRLevelSelect::OnMouseWheel(int direction) {
    auto* list = dynamic_cast<ui::UIListWidget*>(list_);
    if (!list || locked_) return false;
    list->SetVScroll(-direction, false);
    return true;
}

}  // namespace oxr
