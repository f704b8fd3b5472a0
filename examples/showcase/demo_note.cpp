/*
 * Shows a picture as a popup over the room. The SHOW_NOTE action takes picture and backdrop from
 * its record and queues a NotePopup, which supplies its own zoom effects when opened or closed
 * without a named transition. A click or a key only marks the popup as finished.
 */
#include "showcase/demo_note.h"

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/popups/hom_popup_manager.h"

namespace showcase {

namespace {

constexpr const char* kDefaultBackdrop = "shadow";

class Action_ShowNote : public hom::HOMAction {
public:
    using HOMAction::HOMAction;
    void Execute() override {
        // Set first, so an action without a picture ends as well and does not hold up its list.
        finished_ = true;
        if (!record_ || record_->Var1.empty()) {
            VT_LOG(MSG_WARNING, "Show note needs at least Var1 set!");
            return;
        }
        hom::HOMPopupManager::Get().QueuePopup(new NotePopup(record_->Var1, record_->Var2), true,
                                               "", "");
    }
    bool BlocksInput() const override { return false; }
};

hom::HOMAction* CreateShowNote(hom::HOMItem* target, const hom::HOM_ACTION_DATA* record,
                               hom::HOMRoom* room) {
    return new Action_ShowNote(target, record, room);
}

}  // namespace

NotePopup::NotePopup(const std::string& image, const std::string& backdrop)
    : HOMPopupState(kName, 0), backdrop_(backdrop.empty() ? kDefaultBackdrop : backdrop) {
    // Centred on both axes: 0.2 + 0.6 + 0.2 = 1 and 0.14 + 0.72 + 0.14 = 1. Changing the size
    // means changing the position with it.
    position = math::Vec2(0.2f, 0.14f);
    size = math::Vec2(0.6f, 0.72f);
    sprite_.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
}

// A backdrop given by the caller wins over the note's own, which is used only when the argument is
// empty.
void NotePopup::Open(const std::string& transition, const std::string& backdrop) {
    StartOpenEffects(transition.empty() ? kOpening : transition,
                     backdrop.empty() ? backdrop_ : backdrop);
}

void NotePopup::Close(const std::string& transition) {
    StartCloseEffects(transition.empty() ? kClosing : transition);
}

void NotePopup::Render(const math::Vec2& offset, float scale) {
    // During a transition the effect draws the note, except while it is being captured, when the
    // plain picture below is needed.
    if (transitioning && !IsCapturing()) {
        RenderTransition(offset, scale);
        return;
    }
    // The offset is taken off before scaling: with offset 0.1 and scale 2, the left edge 0.2 lands
    // at 0.2 and the width 0.6 becomes 1.2.
    sprite_.SetTransform((position - offset) * scale, size * scale, 0.0f, 1.0f, 0xFFFFFFFFu);
    sprite_.Render();
}

// A click outside the running phase does not finish the note, but it is still reported as handled.
// OnKeyDown follows the same rule.
bool NotePopup::OnMouseUp(const math::Vec2&, int) {
    if (IsRunning()) finished = true;
    return true;
}

bool NotePopup::OnKeyDown(int) {
    if (IsRunning()) finished = true;
    return true;
}

void RegisterNoteAction() {
    hom::HOMActionRegistry::Get().Register("SHOW_NOTE", &CreateShowNote, false);
}

}  // namespace showcase
