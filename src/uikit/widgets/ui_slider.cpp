/*
 * Keeps a value from 0 to 1 and draws a thumb image at the matching place along the widget. Mouse
 * input goes through TakeValue, which turns a point into a value and fires the change event;
 * SetSlider alone changes the value silently. The base class holds the keys, the drawing and the
 * end of a drag, while the two subclasses differ in which mouse calls move the thumb. Mouse
 * handlers also offer their input to the children, and their result tells whether a child took it.
 */
#include "uikit/widgets/ui_slider.h"

#include "core/key_table.h"
#include "core/write_lua.h"
#include "uikit/ui_manager.h"

namespace ui {

SliderBase::SliderBase(UIWidget* parent, const std::string& name, bool vertical)
    : UIWidget(parent, name), vertical_(vertical) {
    type_ = vertical ? WIDGET_VERSLIDER : WIDGET_SLIDER;
}

const script::KeyTable<SliderBase>& SliderBase::Keys() {
    using T = script::KeyTable<SliderBase>;
    using script::LuaObject;
    static const T keys(
        {
            {"SliderValue",
             [](SliderBase& s, const LuaObject& t, const char* k) {
                 s.SetSlider(script::GetFloat(t, k, 0.0f));
             },
             [](const SliderBase& s, WriteLua& out, const char* k) {
                 out.WriteFloat(k, s.value_);
             }},
            // Written for the editor; read back from the thumb's image instead.
            {"SliderSize",
             [](SliderBase& s, const LuaObject&, const char*) {
                 // The size in the file is ignored: it comes from the loaded icon, and a thumb
                 // without an image gets size zero.
                 const UISprite& thumb = s.sprites_[kThumbSprite];
                 s.thumb_size_ = math::Vec2();
                 if (thumb.HasImage()) thumb.GetImageSize(s.thumb_size_, 1.0f);
             },
             [](const SliderBase& s, WriteLua& out, const char* k) {
                 out.WriteVec2(k, s.thumb_size_);
             }},
            {"SliderIcon",
             [](SliderBase& s, const LuaObject& t, const char* k) {
                 const std::string icon = script::GetString(t, k, "");
                 // Without a name the thumb keeps the image it has.
                 if (icon.empty()) return;
                 s.sprites_[kThumbSprite].Load(icon, s.uv1_, s.uv2_, false);
                 s.sprites_[kThumbSprite].UpdateAnimation(0.0f);
             },
             [](const SliderBase& s, WriteLua& out, const char* k) {
                 if (s.sprites_[kThumbSprite].HasImage())
                     out.WriteString(k, s.sprites_[kThumbSprite].GetImageName());
             }},
        },
        // The icon loads first: the thumb's size is its image's.
        {"SliderIcon", "SliderValue", "SliderSize"});
    return keys;
}

bool SliderBase::Load(const script::LuaObject& t) {
    UIWidget::Load(t);
    Keys().Load(*this, t);
    return true;
}

void SliderBase::SetSlider(float value) {
    // NaN fails the first comparison and gives 0.
    value_ = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

// The point is measured from the widget's start along its axis: x 0.3 on a slider at 0.2 with
// width 0.4 gives 0.25. Points beyond the ends are clamped by SetSlider, and a widget without
// extent gives 0 instead of dividing by zero. The event fires on each call, even when the value
// stays the same.
void SliderBase::TakeValue(const math::Vec2& point) {
    const float extent = vertical_ ? size_.y : size_.x;
    const float offset = vertical_ ? point.y - position_.y : point.x - position_.x;
    SetSlider(extent > 0.0f ? offset / extent : 0.0f);
    FireEvent(EVENT_SLIDER_CHANGE);
}

bool SliderBase::Tick(float dt) {
    sprites_[kThumbSprite].UpdateAnimation(dt);
    return UIWidget::Tick(dt);
}

bool SliderBase::Render(bool force) {
    if (!UIWidget::Render(force)) return false;
    // The thumb's centre sits on the value and is centred across the other axis. At x 0.1, width
    // 0.4, value 0.5 and a thumb 0.02 wide, its left edge is at 0.29. At 0 and 1 half of the thumb
    // reaches past the widget.
    const math::Vec2 at = vertical_
                              ? math::Vec2(position_.x + (size_.x - thumb_size_.x) * 0.5f,
                                           position_.y + value_ * size_.y - thumb_size_.y * 0.5f)
                              : math::Vec2(position_.x + value_ * size_.x - thumb_size_.x * 0.5f,
                                           position_.y + (size_.y - thumb_size_.y) * 0.5f);
    UISprite& thumb = sprites_[kThumbSprite];
    thumb.SetTransform(at, thumb_size_, rotation_, scale_, color_);
    thumb.Render();
    return true;
}

bool SliderBase::OfferDrag(const math::Vec2& start, const math::Vec2& position) {
    // The first child that accepts ends the walk. The dying check is made per child, right before
    // its call, because an earlier child's handler may have changed its state.
    for (UIWidget* child : Snapshot())
        if (!child->IsDying() && child->OnMouseDrag(start, position)) return true;
    return false;
}

bool SliderBase::OfferHeld(const math::Vec2& position, int button) {
    for (UIWidget* child : Snapshot())
        if (!child->IsDying() && child->OnMouseHeld(position, button)) return true;
    return false;
}

bool SliderBase::OnMouseDragEnd(const math::Vec2& start, const math::Vec2& position, UIWidget*) {
    // Tests where the drag began, not where it ended, so a release outside the widget still counts
    // and is clamped to the nearer end.
    if (!active_ || !visible_ || dying_ || !HitTest(start)) return false;
    // Lives until the method returns, so it covers the event handlers as well as the calls to the
    // children.
    UIManager::Busy busy(manager_);
    TakeValue(position);
    // Fired after the value is taken, so a release handler sees the final one.
    FireEvent(EVENT_LMB_RELEASE);
    return OfferDrag(start, position);
}

bool SliderBase::SaveExtra(WriteLua& out) {
    Keys().Save(*this, out);
    return true;
}

// Leaves vertical_ alone: the constructor of the clone's class has set it.
void SliderBase::CopySlider(const SliderBase& s) {
    CopyFrom(s);
    value_ = s.value_;
    thumb_size_ = s.thumb_size_;
}

// --- horizontal ---------------------------------------------------------------------------

UISlider::UISlider(UIWidget* parent, const std::string& name) : SliderBase(parent, name, false) {}

// Neither the slider nor its children take part in a drag here; the value follows through
// OnMouseHeld and is settled by OnMouseDragEnd.
bool UISlider::OnMouseDrag(const math::Vec2&, const math::Vec2&) { return false; }

// A press leaves the value as it is and goes to the children only, whether or not the slider is
// active or visible.
bool UISlider::OnMouseDown(const math::Vec2& position, int button) {
    if (dying_) return false;
    UIManager::Busy busy(manager_);
    for (UIWidget* child : Snapshot())
        if (!child->IsDying() && child->OnMouseDown(position, button)) return true;
    return false;
}

// Passed to the children in the same way as a press, without an event of the slider's own.
bool UISlider::OnMouseUp(const math::Vec2& position, int button) {
    if (dying_) return false;
    UIManager::Busy busy(manager_);
    for (UIWidget* child : Snapshot())
        if (!child->IsDying() && child->OnMouseUp(position, button)) return true;
    return false;
}

bool UISlider::OnMouseHeld(const math::Vec2& position, int button) {
    // A hidden or inactive slider keeps its value, as the vertical one does.
    if (!active_ || !visible_ || dying_) return false;
    UIManager::Busy busy(manager_);
    // Outside the widget the value stays, but the children are still offered the input; the
    // vertical slider returns before that.
    if (HitTest(position)) TakeValue(position);
    return OfferHeld(position, button);
}

UIWidget* UISlider::Clone() {
    UISlider* clone = new UISlider(parent_, NextCloneName());
    clone->CopySlider(*this);
    return clone;
}

// --- vertical -----------------------------------------------------------------------------

UIVerSlider::UIVerSlider(UIWidget* parent, const std::string& name)
    : SliderBase(parent, name, true) {}

bool UIVerSlider::OnMouseDrag(const math::Vec2& start, const math::Vec2& position) {
    // Only the start has to be inside: once begun, the drag follows the mouse anywhere, and going
    // past either end gives 0 or 1.
    if (!active_ || !visible_ || dying_ || !HitTest(start)) return false;
    UIManager::Busy busy(manager_);
    TakeValue(position);
    return OfferDrag(start, position);
}

bool UIVerSlider::OnMouseHeld(const math::Vec2& position, int button) {
    // Here the current position has to be inside, since a held button has no start point to test.
    if (!active_ || !visible_ || dying_ || !HitTest(position)) return false;
    UIManager::Busy busy(manager_);
    TakeValue(position);
    return OfferHeld(position, button);
}

UIWidget* UIVerSlider::Clone() {
    UIVerSlider* clone = new UIVerSlider(parent_, NextCloneName());
    // CopySlider brings the value and thumb size along without firing a change event.
    clone->CopySlider(*this);
    return clone;
}

}  // namespace ui
