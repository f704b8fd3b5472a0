#include "uikit/widgets/ui_check_box.h"

#include "core/write_lua.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sound.h"

namespace ui {

UICheckBox::UICheckBox(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_CHECKBOX;
}

bool UICheckBox::Load(const script::LuaObject& t) {
    UIWidget::Load(t);
    checked_ = script::GetBool(t, "IsChecked", false);
    const std::string unchecked = script::GetString(t, "UncheckedImg", "");
    const std::string checked = script::GetString(t, "CheckedImg", "");
    const math::Vec2 uv0(0.0f, 0.0f), uv1(1.0f, 1.0f);
    if (!unchecked.empty()) sprites_[kUncheckedSprite].Load(unchecked, uv0, uv1, false);
    if (!checked.empty()) sprites_[kCheckedSprite].Load(checked, uv0, uv1, false);
    return true;
}

bool UICheckBox::Tick(float dt) {
    const bool ticked = UIWidget::Tick(dt);
    sprites_[kUncheckedSprite].UpdateAnimation(dt);
    sprites_[kCheckedSprite].UpdateAnimation(dt);
    return ticked;
}

bool UICheckBox::Render(bool force) {
    if (!force && (!visible_ || manager_->GetDragTarget() == this)) return false;
    mouse_over_ = false;
    manager_->CountDrawn();
    UISprite& sprite = sprites_[checked_ ? kCheckedSprite : kUncheckedSprite];
    sprite.SetTransform(position_, size_, rotation_, scale_, color_);
    sprite.Render();
    for (const Entry& e : *this) e.second->Render(false);
    return true;
}

bool UICheckBox::OnMouseUp(const math::Vec2& position, int button) {
    if (!active_ || !visible_ || dying_ || !HitTest(position)) return false;
    UIManager::Busy busy(manager_);
    checked_ = !checked_;
    PlayUISound("button_press");
    for (UIWidget* child : Snapshot())
        if (!child->IsDying() && child->OnMouseHeld(position, button)) return true;
    FireEvent(EVENT_LMB_RELEASE);
    // The toggle used the click.
    return true;
}

UIWidget* UICheckBox::Clone() {
    UICheckBox* clone = new UICheckBox(parent_, NextCloneName());
    clone->CopyFrom(*this);
    clone->checked_ = checked_;
    return clone;
}

bool UICheckBox::SaveExtra(WriteLua& out) {
    out.WriteInt("IsChecked", checked_ ? 1 : 0);
    out.WriteString("UncheckedImg", sprites_[kUncheckedSprite].GetImageName());
    out.WriteString("CheckedImg", sprites_[kCheckedSprite].GetImageName());
    return true;
}

}  // namespace ui
