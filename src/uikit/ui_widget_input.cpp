// Pointer handlers and events of the widget base.
#include <algorithm>

#include "uikit/ui_manager.h"
#include "uikit/ui_sound.h"
#include "uikit/ui_widget.h"

namespace ui {

namespace {

bool IsLeft(int button) { return button == 0; }

}  // namespace

// Sets the pointer flags from two hit tests, then offers the move to the children. A move from
// outside to inside gives entered_ true and left_ false; a move that stays inside clears both.
// FireMouseOver and FireMouseOff read these flags, so they have to run after this. A hidden,
// inactive or dying widget returns at once, which cuts off its whole subtree as well.
bool UIWidget::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
    if (!active_ || !visible_ || dying_) return false;
    UIManager::Busy busy(manager_);
    const bool was_in = HitTest(from);
    const bool is_in = HitTest(to);
    mouse_over_ = is_in;
    state_ = is_in ? 1 : 0;
    entered_ = !was_in && is_in;
    left_ = was_in && !is_in;
    // The walk uses a local copy of the child list, so a handler may add or remove children
    // meanwhile. It runs backwards because the last child is the topmost one.
    const std::vector<UIWidget*> children = Snapshot();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!(*it)->dying_ && (*it)->OnMouseMove(from, to)) return true;
    return is_in && block_all_;
}

// Tries to drag this widget before asking its children, so a draggable parent takes the drag from
// them. Being the manager's drag target counts as much as a hit on the start point, since the
// widget may have moved away from that point after the first step.
bool UIWidget::OnMouseDrag(const math::Vec2& start, const math::Vec2& position) {
    if (!active_ || !visible_ || dying_) return false;
    UIManager::Busy busy(manager_);
    if ((HitTest(start) || manager_->GetDragTarget() == this) && can_drag_) {
        const math::Vec2 parent_pos = parent_ ? parent_->position_ : math::Vec2();
        // Read before SetPosition, so that BeginDrag gets the place the widget had before its
        // first step.
        const math::Vec2 before = position_;
        // Keeps the pointer a tenth of the size inside the corner. Pointer (0.5, 0.5), parent at
        // (0.2, 0.1) and size (0.1, 0.1) give (0.29, 0.39).
        SetPosition(position - parent_pos - size_ * 0.1f);
        manager_->SetFocus(this);
        if (manager_->GetDragTarget() != this) manager_->BeginDrag(this, before);
        return true;
    }
    if (!manager_->GetDragTarget()) manager_->SetFocus(this);
    const std::vector<UIWidget*> children = Snapshot();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!(*it)->dying_ && (*it)->OnMouseDrag(start, position)) return true;
    return block_all_ && HitTest(position);
}

// Tells every live child about the end of the drag, whatever the others return. The result only
// says whether the pointer is over this widget.
bool UIWidget::OnMouseDragEnd(const math::Vec2& start, const math::Vec2& position,
                              UIWidget* dragged) {
    if (!active_ || !visible_ || dying_) return false;
    UIManager::Busy busy(manager_);
    const std::vector<UIWidget*> children = Snapshot();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!(*it)->dying_) (*it)->OnMouseDragEnd(start, position, dragged);
    return HitTest(position);
}

// Tests its own area first, so children reaching outside it get no hover there. The press and
// release handlers ask the children before their own hit test.
bool UIWidget::OnMouseHover(const math::Vec2& position) {
    if (!active_ || !visible_ || dying_) return false;
    if (!HitTest(position)) return false;
    UIManager::Busy busy(manager_);
    const std::vector<UIWidget*> children = Snapshot();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!(*it)->dying_) (*it)->OnMouseHover(position);
    if (!tip_.empty()) {
        // FireMouseOver hands tip_ to the manager only while this flag is set.
        mouse_over_ = true;
        return true;
    }
    return block_all_;
}

// A click is used by the topmost widget under the pointer: one drawn there (it has an image or a
// skin) ends the offer even without a handler, so nothing it covers hears the click.
#define VT_OFFER_TO_CHILDREN(call)                                     \
    do {                                                               \
        const std::vector<UIWidget*> children = Snapshot();            \
        for (auto it = children.rbegin(); it != children.rend(); ++it) \
            if (!(*it)->dying_ && (*it)->call) return true;            \
    } while (0)

// Children come first; one that uses the press makes the macro return true from this handler, and
// the code below is not reached.
bool UIWidget::OnMouseDown(const math::Vec2& position, int button) {
    if (!active_ || !visible_ || dying_) return false;
    UIManager::Busy busy(manager_);
    VT_OFFER_TO_CHILDREN(OnMouseDown(position, button));
    if (!HitTest(position)) return false;
    if (HasEventHandler(IsLeft(button) ? EVENT_LMB_CLICK : EVENT_RMB_CLICK) ||
        HasEventHandler(IsLeft(button) ? EVENT_LMB_RELEASE : EVENT_RMB_RELEASE))
        if (manager_) manager_->NoteButtonClick();
    bool handled;
    if (!IsLeft(button)) {
        handled = FireEvent(EVENT_RMB_CLICK);
    } else {
        // The caret moves before the event, so a click handler already finds it at the pointed
        // place.
        if (text_.IsEditable()) text_.SetCaretAtPoint(position);
        handled = FireEvent(EVENT_LMB_CLICK);
    }
    return handled || block_all_ || HasImage();
}

bool UIWidget::OnMouseDoubleClick(const math::Vec2& position, int button) {
    if (!active_ || !visible_ || dying_) return false;
    UIManager::Busy busy(manager_);
    VT_OFFER_TO_CHILDREN(OnMouseDoubleClick(position, button));
    if (!HitTest(position)) return false;
    if (FireEvent(IsLeft(button) ? EVENT_LMB_DBL_CLICK : EVENT_RMB_DBL_CLICK)) return true;
    state_ = 1;
    return block_all_ || HasImage();
}

// Ends the press: state_ falls back from the click picture to 1 over the widget or 0 outside it.
// With the right button block_all_ is tested before the event is fired, with the left one after
// it.
bool UIWidget::OnMouseUp(const math::Vec2& position, int button) {
    if (!active_ || !visible_ || dying_) return false;
    UIManager::Busy busy(manager_);
    VT_OFFER_TO_CHILDREN(OnMouseUp(position, button));
    const bool hit = HitTest(position);
    state_ = hit ? 1 : 0;
    if (!hit) return false;
    if (!IsLeft(button)) {
        if (block_all_) return true;
        return FireEvent(EVENT_RMB_RELEASE) || HasImage();
    }
    // Read before the event is fired, because the handler may change whether the text can be
    // edited.
    const bool editable = text_.IsEditable();
    if (editable && manager_->GetEditField() != &text_) manager_->SetEditWidget(this);
    manager_->SetFocus(this);
    if (HasEventHandler(EVENT_LMB_RELEASE) && play_sound_event_ && !disable_click_sound_)
        PlayUISound("button_press");
    if (HasEventHandler(EVENT_LMB_RELEASE) && manager_) manager_->NoteButtonClick();
    const bool handled = FireEvent(EVENT_LMB_RELEASE);
    if (block_all_ || handled || editable) return true;
    return can_drag_ || HasImage();
}

// Shows the click picture while a button is held, if the widget has one. OnMouseMove and OnMouseUp
// set state_ again afterwards.
bool UIWidget::OnMouseHeld(const math::Vec2& position, int button) {
    if (!active_ || !visible_ || dying_) return false;
    UIManager::Busy busy(manager_);
    VT_OFFER_TO_CHILDREN(OnMouseHeld(position, button));
    const bool hit = HitTest(position);
    if (sprites_[kStateClick].HasImage() && hit) {
        state_ = kStateClick;
        return true;
    }
    return block_all_ && hit;
}

bool UIWidget::OnMouseRepeat(const math::Vec2& position, int button) {
    if (!active_ || !visible_ || dying_) return false;
    UIManager::Busy busy(manager_);
    VT_OFFER_TO_CHILDREN(OnMouseRepeat(position, button));
    if (!HitTest(position)) return false;
    // Only a handler uses up a repeat; an image or block_all_ does not.
    return FireEvent(IsLeft(button) ? EVENT_LMB_REPEAT : EVENT_RMB_REPEAT);
}

#undef VT_OFFER_TO_CHILDREN

// --- events -------------------------------------------------------------------------------

void UIWidget::SetEventScript(int event, const std::string& script) {
    // An empty script removes the handler, as HasEventHandler and FireEvent both skip empty ones.
    // An index out of range is ignored.
    if (event >= 0 && event < EVENT_COUNT) scripts_[event] = script;
}

const std::string& UIWidget::GetEventScript(int event) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    return event >= 0 && event < EVENT_COUNT ? scripts_[event] : kNone;
}

void UIWidget::SetEventCallback(int event, EventCallback callback) {
    if (event >= 0 && event < EVENT_COUNT) callbacks_[event] = std::move(callback);
}

EventCallback UIWidget::GetEventCallback(int event) const {
    if (event >= 0 && event < EVENT_COUNT) return callbacks_[event];
    return EventCallback();
}

bool UIWidget::HasEventHandler(int event) const {
    return event >= 0 && event < EVENT_COUNT &&
           (!scripts_[event].empty() || bool(callbacks_[event]));
}

bool UIWidget::FireEvent(int event) { return FireEvent(event, script::StartedBy()); }

// Runs the C++ callback first, then the built-in key action or the script. True means that
// something handled the event.
bool UIWidget::FireEvent(int event, const script::StartedBy& by) {
    if (event < 0 || event >= EVENT_COUNT || dying_) return false;
    UIManager::Busy busy(manager_);
    bool handled = false;
    if (callbacks_[event]) {
        // A copy: the callback may replace itself.
        const EventCallback callback = callbacks_[event];
        callback(event, this);
        handled = true;
        // The callback may have marked this widget as dying; its script and links are then left
        // alone.
        if (dying_) return true;
    }
    std::string link;
    switch (event) {
        case EVENT_TEXT_ENTER:
            // Enter is passed on as a release of the left button in the middle of the widget.
            return OnMouseUp(position_ + size_ * 0.5f, 0);
        case EVENT_RIGHT_KEY:
        case EVENT_TAB_KEY:
            if (next_.empty()) return handled;
            link = next_;
            break;
        case EVENT_LEFT_KEY:
            if (previous_.empty()) return handled;
            link = previous_;
            break;
        default:
            if (!scripts_[event].empty()) {
                // Copied for the same reason as the callback: the script may set a new one for
                // this event while it runs.
                const std::string script = scripts_[event];
                manager_->ExecuteWidgetScript(this, std::string("event ") + EventName(event),
                                              script, by);
                handled = true;
            }
            return handled;
    }
    if (UIWidget* target = GetRoot()->GetWidgetByName(link)) {
        manager_->SetNavFocus(target);
        if (target->text_.IsEditable()) manager_->SetEditWidget(target);
        FireMouseOff();
        target->FireMouseOver();
        // With everything selected, the first typed character replaces the old text.
        target->text_.SelectAll();
    }
    return true;
}

// Passes the tip on, fires the event for a pointer that has just entered, then goes down the
// children until one returns true. entered_ is not cleared here, so a second call before the next
// OnMouseMove fires again.
bool UIWidget::FireMouseOver() {
    if (dying_) return false;
    UIManager::Busy busy(manager_);
    bool result = false;
    if (mouse_over_ && !tip_.empty() && visible_) manager_->SetTipId(tip_);
    if (entered_) {
        // The event is fired in either case; an over picture merely counts as a reaction too, and
        // so earns the sound.
        if (FireEvent(EVENT_MOUSE_OVER) || sprites_[kStateOver].HasImage()) {
            result = true;
            if (play_sound_event_ && !disable_over_sound_) PlayUISound("BUTTON_OVER");
        }
    }
    const std::vector<UIWidget*> children = Snapshot();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!(*it)->dying_ && (*it)->FireMouseOver()) return true;
    return result;
}

bool UIWidget::FireMouseOff() {
    if (dying_) return false;
    UIManager::Busy busy(manager_);
    const bool result = left_ && FireEvent(EVENT_MOUSE_OFF);
    const std::vector<UIWidget*> children = Snapshot();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!(*it)->dying_ && (*it)->FireMouseOff()) return true;
    return result;
}

// Fills in the back links for the left key: if A names B as next, B gets A as previous. Children
// go first, so when a parent and its child name the same target, the parent's name stays. Targets
// are looked up from the root, so the tree must be complete by then.
void UIWidget::ResolveNext() {
    for (const Entry& e : *this) e.second->ResolveNext();
    if (next_.empty()) return;
    if (UIWidget* target = GetRoot()->GetWidgetByName(next_)) target->previous_ = name_;
}

}  // namespace ui
