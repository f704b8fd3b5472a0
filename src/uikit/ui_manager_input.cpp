// Routing of the input managers' events into the panels, and the tips.
#include "core/log.h"
#include "platform/win32/win32_keys.h"
#include "render/graphics.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace ui {

namespace {

// Turns mouse and key events into calls on widgets, and picks and places the tip at the pointer.
// Depending on the event, the capturing widget, the edit field or the dragged widget may get a
// mouse event first; otherwise the panels are walked from the top. Typed keys go to the edit field
// or its owner, while Return, Left and Right are offered to the panels. A pointer move stores
// pointer_ and chooses current_tip_, which UpdateTip later shows and positions. Panel walks ask
// HasPanel again at each step, because an earlier call in the same walk may have removed a panel.
int ButtonOf(const input::MouseButton* button) { return button ? button->id : 0; }

// Keys typed on the open console are the console's: Return there must not also press the
// screen's buttons.
bool KeysGoToConsole() { return GetConsole().IsOpen(); }

}  // namespace

// Offers an event to the panels from the top down until one takes it.
#define VT_OFFER(call)                                                      \
    do {                                                                    \
        for (UIWidget * panel : TopDown())                                  \
            if (HasPanel(panel) && !panel->IsDying() && panel->call) break; \
    } while (0)

void UIManager::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    // Cleared ahead of the guards, so a press that is not routed does not keep the answer of the
    // press before it.
    click_is_uis_ = false;
    if (!shown_ || !input_ || !position) return;
    Busy busy(this);
    const math::Vec2 p = *position;
    const int b = ButtonOf(button);
    // Worked out over the panels before any routing, so the flag also holds when the capture or
    // the edit field takes the press and returns early.
    for (UIWidget* panel : TopDown())
        if (HasPanel(panel) && !panel->IsDying() && panel->GetIsVisible() && panel->GetIsActive() &&
            panel->GetBlockAll() && panel->HitTest(p))
            click_is_uis_ = true;
    // A press outside an open capturing widget only closes it and is used up: nothing underneath
    // is clicked. If the widget is not open, the press goes on to the edit field and the panels,
    // and capture_ stays set.
    if (capture_ && !capture_->HitTest(p) && capture_->GetOpen()) {
        capture_->SetOpen(false);
        capture_ = nullptr;
        return;
    }
    if (capture_ && capture_->HitTest(p)) {
        capture_->OnMouseDown(p, b);
        return;
    }
    if (edit_field_ && edit_field_->HitTest(p)) {
        // A field given the focus with its text selected (a name proposed) keeps it selected
        // through the first click into it, as a click that focuses a field selects its text:
        // what the player types replaces it. Later clicks place the caret.
        if (edit_touched_ || !edit_field_->IsAllSelected()) edit_field_->SetCaretAtPoint(p);
        // Set after the test above, so only the first click can find it false. Typing sets it too.
        edit_touched_ = true;
        return;
    }
    VT_OFFER(OnMouseDown(p, b));
}

void UIManager::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    if (!shown_ || !input_ || !position) return;
    Busy busy(this);
    const math::Vec2 p = *position;
    const int b = ButtonOf(button);
    if (capture_ && capture_->HitTest(p)) {
        capture_->OnMouseUp(p, b);
        return;
    }
    VT_OFFER(OnMouseUp(p, b));
}

void UIManager::OnMouseHeld(input::MouseButton* button, math::Vec2* position) {
    // Also routed while input is off; never into a UI that is not shown.
    if (!shown_ || !position) return;
    Busy busy(this);
    // Holding a button drops the tip at once. With current_tip_ null, UpdateTip returns early
    // until SelectTip picks one again.
    if (current_tip_) current_tip_->SetIsVisible(false);
    current_tip_ = nullptr;
    tip_id_.clear();
    const math::Vec2 p = *position;
    const int b = ButtonOf(button);
    if (capture_ && capture_->HitTest(p)) {
        capture_->OnMouseHeld(p, b);
        return;
    }
    VT_OFFER(OnMouseHeld(p, b));
}

void UIManager::OnMouseRepeat(input::MouseButton* button, math::Vec2* position) {
    if (!shown_ || !input_ || !position) return;
    Busy busy(this);
    const math::Vec2 p = *position;
    const int b = ButtonOf(button);
    if (capture_ && capture_->HitTest(p)) {
        capture_->OnMouseRepeat(p, b);
        return;
    }
    VT_OFFER(OnMouseRepeat(p, b));
}

void UIManager::OnMouseDoubleClick(input::MouseButton* button, math::Vec2* position) {
    // As in OnMouseHeld, input_ is not asked here, so double clicks are routed while input is off.
    if (!shown_ || !position) return;
    Busy busy(this);
    const math::Vec2 p = *position;
    const int b = ButtonOf(button);
    if (capture_ && capture_->HitTest(p)) {
        capture_->OnMouseDoubleClick(p, b);
        return;
    }
    if (edit_field_ && edit_field_->HitTest(p)) {
        edit_field_->SelectAll();
        return;
    }
    VT_OFFER(OnMouseDoubleClick(p, b));
}

void UIManager::OnMouseHover(math::Vec2* position) {
    if (!shown_ || !input_ || !position) return;
    Busy busy(this);
    const math::Vec2 p = *position;
    // No panel can take this event: the walk neither stops early nor asks for visibility.
    for (UIWidget* panel : TopDown())
        if (HasPanel(panel) && !panel->IsDying()) panel->OnMouseHover(p);
}

void UIManager::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    if (!shown_ || !input_ || !from || !to) return;
    Busy busy(this);
    const math::Vec2 old_pos = *from, new_pos = *to;
    // Over the capturing widget the move ends here, so pointer_ and the chosen tip stay as the
    // last routed move left them.
    if (capture_ && capture_->HitTest(new_pos)) {
        capture_->OnMouseMove(old_pos, new_pos);
        return;
    }
    // Must be stored before SelectTip, which hit-tests the panels with it; UpdateTip also places
    // the tip from it.
    pointer_ = new_pos;
    // Each walk visits the shown panels from the top and ends below a panel that blocks.
    const auto walk = [&](auto&& call) {
        for (UIWidget* panel : TopDown()) {
            if (!HasPanel(panel) || panel->IsDying() || !panel->GetIsVisible()) continue;
            call(panel);
            if (panel->GetBlockAll() && panel->HitTest(new_pos)) break;
        }
    };
    walk([&](UIWidget* panel) { panel->OnMouseMove(old_pos, new_pos); });
    // A second full walk, so the panels reached have all handled the move before the first
    // mouse-off fires, and mouse-offs come before the mouse-overs that SelectTip fires.
    walk([&](UIWidget* panel) { panel->FireMouseOff(); });
    SelectTip();
}

void UIManager::OnMouseDrag(math::Vec2* start, math::Vec2* position) {
    if (!shown_ || !input_ || !start || !position) return;
    Busy busy(this);
    const math::Vec2 s = *start, p = *position;
    // Decided by where the drag began, so a selection goes on when the pointer leaves the field.
    if (edit_field_ && edit_field_->HitTest(s)) {
        edit_field_->SelectRange(s, p);
        return;
    }
    if (dragged_) {
        dragged_->OnMouseDrag(s, p);
        return;
    }
    VT_OFFER(OnMouseDrag(s, p));
}

void UIManager::OnMouseDragEnd(math::Vec2* start, math::Vec2* position) {
    if (!shown_ || !input_ || !start || !position) return;
    Busy busy(this);
    const math::Vec2 s = *start, p = *position;
    UIWidget* dragged = dragged_;
    // Each live panel hears of the end, along with the dragged widget, or null when the drag
    // carried none.
    for (UIWidget* panel : TopDown())
        if (HasPanel(panel) && !panel->IsDying()) panel->OnMouseDragEnd(s, p, dragged);
    // The walk may have deleted it (the pointer is then cleared).
    dragged = dragged_;
    if (!dragged) return;
    const bool handled = dragged->FireEvent(EVENT_DROP);
    // The drop event may itself have changed dragged_, so the widget is touched again only if it
    // is still the dragged one. An unhandled drop sends it back to where the drag began.
    if (!handled && dragged_ == dragged) {
        UIWidget* parent = dragged->GetParent();
        // drag_start_ is a screen position but SetPosition wants one relative to the parent. With
        // a start of (0.5, 0.4) and a parent at (0.2, 0.1), the widget is set to (0.3, 0.3).
        dragged->SetPosition(parent ? drag_start_ - parent->GetPosition() : drag_start_);
    }
    dragged_ = nullptr;
}

#undef VT_OFFER

// --- keys ---------------------------------------------------------------------------------

bool UIManager::EditStepApplies() const {
    // Keys count for the field only while its owner is visible, not dying and has no movers, so
    // typing during the owner's animation is dropped.
    if (!edit_field_) return false;
    const UIWidget* owner = edit_field_->GetOwner();
    return owner && owner->IsVisibleInTree() && !owner->HasMovers() && !owner->IsDying();
}

void UIManager::OnChar(int code) {
    if (!shown_ || !input_ || KeysGoToConsole()) return;
    Busy busy(this);
    if (!EditStepApplies()) return;
    edit_touched_ = true;
    edit_field_->InsertChar(wchar_t(code));
}

void UIManager::OnKeyDown(input::KeyState* key) {
    if (!shown_ || !input_ || !key || KeysGoToConsole()) return;
    Busy busy(this);
    if (!EditStepApplies()) return;
    edit_touched_ = true;
    edit_field_->OnKeyDown(key->code);
}

void UIManager::OnKeyUp(input::KeyState* key) {
    if (!shown_ || !input_ || !key || KeysGoToConsole()) return;
    Busy busy(this);
    // -1 means no event, and the test below is >= 0, so an event numbered 0 would still count.
    int event = -1;
    switch (key->code) {
        case win32::vk::Tab:
            event = EVENT_TAB_KEY;
            break;
        case win32::vk::Up:
            event = EVENT_UP_KEY;
            break;
        case win32::vk::Down:
            event = EVENT_DOWN_KEY;
            break;
        default:
            break;
    }
    if (event >= 0) {
        // Tab, Up and Down belong to the edit field's owner. They end here even when no field can
        // take them, and are not offered to the panels.
        if (EditStepApplies()) edit_field_->GetOwner()->FireEvent(event);
        return;
    }
    switch (key->code) {
        case win32::vk::Return:
            event = EVENT_TEXT_ENTER;
            break;
        case win32::vk::Left:
            event = EVENT_LEFT_KEY;
            break;
        case win32::vk::Right:
            event = EVENT_RIGHT_KEY;
            break;
        default:
            return;
    }
    // Offered to active panels from the top until one's FireEvent returns true.
    for (UIWidget* panel : TopDown())
        if (HasPanel(panel) && panel->GetIsActive() && panel->FireEvent(event)) break;
}

// --- tips ---------------------------------------------------------------------------------

void UIManager::HideOtherTips() {
    if (!tips_panel_) return;
    for (const auto& e : *tips_panel_)
        if (e.second != current_tip_) e.second->SetIsVisible(false);
}

void UIManager::SelectTip() {
    if (current_tip_) HideOtherTips();
    UIWidget* previous = current_tip_;
    // Emptied before the walk and read after it, so the tip is decided by what is set while the
    // FireMouseOver calls run. If nothing sets it, there is no tip.
    tip_id_.clear();
    current_tip_ = nullptr;
    const math::Vec2 p = pointer_;
    for (UIWidget* panel : TopDown()) {
        if (!HasPanel(panel) || panel->IsDying() || !panel->GetIsVisible()) continue;
        panel->FireMouseOver();
        if (panel->GetBlockAll() && panel->HitTest(p)) break;
    }
    if (tips_panel_ && !tip_id_.empty()) current_tip_ = tips_panel_->GetWidgetByName(tip_id_);
    if (current_tip_) {
        tip_delay_.total = tip_delay_.remaining = 0.0f;
        if (current_tip_ == previous) {
            HideOtherTips();
        } else {
            VT_LOG(MSG_COMMENT, "TIP: new tip set. Name = " << current_tip_->GetName());
            VT_LOG(MSG_COMMENT, "TIP: m_CurTipID = " << tip_id_);
            if (tips_panel_) {
                VT_LOG(MSG_COMMENT, "TIP: tips panel children count = " << tips_panel_->Count());
                VT_LOG(MSG_COMMENT, "TIP: tips panel name = " << tips_panel_->GetName());
            } else {
                VT_LOG(MSG_COMMENT, "TIP: panel is null!");
            }
        }
    }
    // Hidden only when the choice changed, so moving about over the same widget does not make its
    // tip flicker.
    if (previous && previous != current_tip_) previous->SetIsVisible(false);
}

void UIManager::UpdateTip(float dt) {
    if (!current_tip_) return;
    tip_delay_.Tick(dt);
    if (!tip_delay_.IsDone()) return;
    UIWidget* tip = current_tip_;
    if (!tip->GetIsVisible()) {
        // Sized when it shows, not every frame.
        tip->SetIsVisible(true);
        tip->SizeToText();
    }
    const math::Vec2 gap(32.0f * ScreenInvWidth, 32.0f * ScreenInvHeight);
    // Read after SizeToText, so the edge tests below use the size of the laid-out text.
    const math::Vec2 size = tip->GetSize();
    math::Vec2 at = pointer_ + gap;
    // Flips the tip to the other side of the pointer when it would cross the edge. With the
    // pointer at 0.9, a width of 0.2 and a gap of 0.025, the right end would be 1.125, so x
    // becomes 0.675.
    if (at.x + size.x > 1.0f) at.x = pointer_.x - size.x - gap.x;
    if (at.y + size.y > 1.0f) at.y = pointer_.y - size.y - gap.y;
    // Comes last, as the flip can overshoot: a pointer at 0.3 and a width of 0.8 give -0.525,
    // which becomes 0.
    if (at.x < 0.0f) at.x = 0.0f;
    if (at.y < 0.0f) at.y = 0.0f;
    tip->SetPosition(at);
}

}  // namespace ui
