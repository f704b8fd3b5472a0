/*
 * Lets a pressed grip carry a target widget along with the pointer. The drag lives in two
 * file-level variables shared by every grip: the widget being moved and the pointer's offset
 * inside it. The first Tick picks the target, a left press in OnMouseDown fills the shared pair,
 * and later Ticks of the grip owning that target move it or end the drag. The destructor and
 * ForgetWidget clear the pointer early, so that it does not outlive its widget.
 */
#include "uikit/widgets/ui_drag_widget.h"

#include <algorithm>

#include "core/input_manager.h"
#include "core/key_table.h"
#include "core/write_lua.h"
#include "uikit/ui_manager.h"

namespace ui {

namespace {

// Not owned. Null means no drag is running, which is what OnMouseDown requires before it starts
// one.
UIWidget* g_dragged = nullptr;
math::Vec2 g_grab_offset;

}  // namespace

UIDragWidget::UIDragWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_DRAG;
}

UIDragWidget::~UIDragWidget() {
    // The target is normally the parent, whose deletion deletes this grip first; a grip that
    // goes while its target stays (moved elsewhere, deleted alone) ends the drag too.
    if (g_dragged == this || (g_dragged && g_dragged == target_)) g_dragged = nullptr;
}

UIWidget* UIDragWidget::GetDraggedWidget() { return g_dragged; }

// Ends the drag silently: the end script runs only when Tick sees the button released.
void UIDragWidget::ForgetWidget(const UIWidget* widget) {
    if (widget && g_dragged == widget) g_dragged = nullptr;
}

const script::KeyTable<UIDragWidget>& UIDragWidget::Keys() {
    using T = script::KeyTable<UIDragWidget>;
    static const T keys{
        T::String("StartDragScript", &UIDragWidget::start_script_, "", T::kWhenSet),
        T::String("EndDragScript", &UIDragWidget::end_script_, "", T::kWhenSet),
        T::Bool("DoNotPushToFront", &UIDragWidget::no_push_, false, T::kWhenSet),
    };
    return keys;
}

bool UIDragWidget::Load(const script::LuaObject& t) {
    UIWidget::Load(t);
    Keys().Load(*this, t);
    // Only the grip logic moves things.
    can_drag_ = false;
    return true;
}

bool UIDragWidget::SaveExtra(WriteLua& out) {
    Keys().Save(*this, out);
    return true;
}

// Runs once, from the first Tick; until then target_ is null and OnMouseDown refuses to start a
// drag.
void UIDragWidget::Setup() {
    root_ = GetRoot();
    target_ = parent_ && parent_ != root_ ? parent_ : this;
    setup_pending_ = false;
}

bool UIDragWidget::OnMouseDown(const math::Vec2& p, int button) {
    const bool result = UIWidget::OnMouseHeld(p, button);
    // The base class has already handled the press, and its answer is returned whether or not a
    // drag starts.
    if (setup_pending_ || g_dragged || button != 0 || dying_ || !active_ || !visible_ ||
        !HitTest(p))
        return result;
    UIManager::Busy busy(manager_);
    g_dragged = target_;
    // Keeps the grabbed spot under the pointer. With the pointer at x 0.50 and the target at 0.40
    // the offset is 0.10, so moving the pointer to 0.60 puts the target at 0.50.
    g_grab_offset = p - target_->GetPosition();
    if (!no_push_) manager_->PushPanelToFront(root_);
    if (!start_script_.empty())
        manager_->ExecuteWidgetScript(this, "StartDragScript", start_script_);
    return result;
}

bool UIDragWidget::Tick(float dt) {
    if (setup_pending_) Setup();
    if (!UIWidget::Tick(dt)) return false;
    input::MouseManager& mouse = input::MouseManager::GetInstance();
    const bool held = mouse.GetButton(0).down;
    if (g_dragged && g_dragged == target_) {
        if (held) {
            const math::Vec2 size = target_->GetSize();
            math::Vec2 at = mouse.GetCursorPosition() - g_grab_offset;
            // A target 0.3 wide may sit from 0 to 0.7. One wider than 1 gives a negative upper
            // bound, and the outer max then holds it at 0.
            at.x = std::max(0.0f, std::min(at.x, 1.0f - size.x));
            at.y = std::max(0.0f, std::min(at.y, 1.0f - size.y));
            target_->SetPositionRelativeToParent(at);
        } else {
            // Cleared before the script runs, so the script finds no drag in progress.
            g_dragged = nullptr;
            if (!end_script_.empty())
                manager_->ExecuteWidgetScript(this, "EndDragScript", end_script_);
        }
    } else if (g_dragged && !held) {
        // Another grip's drag whose button is already up is dropped here without a script, so a
        // stale pointer cannot block new drags.
        g_dragged = nullptr;
    }
    return true;
}

UIWidget* UIDragWidget::Clone() {
    // root_ and target_ are not carried over: the clone's first Tick works out its own.
    UIDragWidget* clone = new UIDragWidget(parent_, NextCloneName());
    clone->CopyFrom(*this);
    clone->start_script_ = start_script_;
    clone->end_script_ = end_script_;
    clone->no_push_ = no_push_;
    return clone;
}

}  // namespace ui
