/*
 * Keeps an animated figure in step with the rectangle of its widget. A new animation, the scale
 * and centring setters and a moved or resized rectangle only raise layout_needed_; Render then
 * lets Layout turn the rectangle into the figure's scale and position before it draws. Tick
 * advances the animation and finds the changed rectangle, so a widget that moves is laid out again
 * at the first Render after the next Tick.
 */
#include "scene/ui_bipedwidget.h"

#include <algorithm>

#include "core/write_lua.h"

namespace ui {

UIBipedWidget::UIBipedWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_BIPED;
}

UIBipedWidget::~UIBipedWidget() = default;

bool UIBipedWidget::Load(const script::LuaObject& t) {
    if (!UIWidget::Load(t)) return false;
    const std::string name = script::GetString(t, "Biped", "");
    offset_ = script::GetVec2(t, "BipedOffset", math::Vec2(0.0f, 0.0f));
    scale_ = script::GetFloat(t, "BipedScale", 1.0f);
    centred_ = script::GetInt(t, "CenterBiped", 0) != 0;
    SetBiped(name);
    return true;
}

void UIBipedWidget::SetBiped(const std::string& name) {
    // An empty name leaves the current animation as it is, so a table without the Biped key still
    // loads.
    if (name.empty()) return;
    biped_.SetAnimation(name, false);
    biped_.LoadBoneImages();
    layout_needed_ = true;
}

bool UIBipedWidget::Tick(float dt) {
    if (!UIWidget::Tick(dt)) return false;
    if (!paused_) biped_.Update(dt);
    // The comparison is with the rectangle Layout last used. A widget that moves while hidden is
    // therefore still found changed once it is shown.
    if (!hidden_ && !layout_needed_ &&
        (position_.x != last_position_.x || position_.y != last_position_.y ||
         size_.x != last_size_.x || size_.y != last_size_.y))
        layout_needed_ = true;
    return true;
}

void UIBipedWidget::Layout() {
    const bool sized = size_.x > 0.0f && size_.y > 0.0f;
    if (scale_ > 0.0f) {
        biped_.scale = scale_;
    } else {
        // Set before the bounds are read, and kept as the result when the rectangle or the figure
        // has no extent, which also avoids dividing by zero.
        biped_.scale = 1.0f;
        if (sized) {
            // The figure's span at scale 1 (the larger of its stored and its posed bounds)
            // over the widget's size, the smaller of the two ratios.
            math::Vec2 dmin(0.0f, 0.0f), dmax(0.0f, 0.0f), bmin, bmax;
            biped_.GetDefaultBounds(dmin, dmax);
            biped_.GetBounds(bmin, bmax);
            const float bw = std::max(dmax.x - dmin.x, bmax.x - bmin.x);
            const float bh = std::max(dmax.y - dmin.y, bmax.y - bmin.y);
            if (bw > 0.0f && bh > 0.0f) biped_.scale = std::min(bw / size_.x, bh / size_.y);
        }
    }
    if (!centred_ || !sized) {
        // At (0.1, 0.2) with size (0.4, 0.6) the feet stand at (0.3, 0.8).
        biped_.position = position_ + math::Vec2(size_.x * 0.5f, size_.y);
    } else {
        math::Vec2 dmin(0.0f, 0.0f), dmax(0.0f, 0.0f), bmin, bmax;
        biped_.GetDefaultBounds(dmin, dmax);
        biped_.GetBounds(bmin, bmax);
        const float bh = std::max(dmax.y - dmin.y, bmax.y - bmin.y);
        // A widget 0.6 high and a figure 0.2 high put the feet 0.4 below the top edge, which
        // leaves 0.2 free above and below.
        biped_.position = position_ + math::Vec2(size_.x * 0.5f, (size_.y + bh) * 0.5f);
    }
    last_position_ = position_;
    last_size_ = size_;
    layout_needed_ = false;
}

bool UIBipedWidget::Render(bool force) {
    if (!UIWidget::Render(force)) return false;
    if (hidden_) return true;
    if (layout_needed_) Layout();
    // The instance draws at position - offset; this widget's offset is added.
    biped_.Render(offset_ * -1.0f);
    return true;
}

UIWidget* UIBipedWidget::Clone() {
    UIBipedWidget* clone = new UIBipedWidget(parent_, NextCloneName());
    clone->CopyFrom(*this);
    clone->offset_ = offset_;
    clone->scale_ = scale_;
    clone->centred_ = centred_;
    clone->hidden_ = hidden_;
    clone->paused_ = paused_;
    // Only the name is handed over: the clone's own instance loads the animation, and the playing
    // position is not copied.
    clone->SetBiped(biped_.GetAnimationName());
    return clone;
}

bool UIBipedWidget::SaveExtra(WriteLua& out) {
    out.WriteString("Biped", biped_.GetAnimationName());
    out.WriteVec2("BipedOffset", offset_);
    out.WriteFloat("BipedScale", scale_);
    out.WriteInt("CenterBiped", centred_ ? 1 : 0);
    return true;
}

}  // namespace ui
