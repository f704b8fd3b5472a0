/*
 * Flips a flag on each accepted click and draws one of two state images according to it. Keys() is
 * the single table behind both Load and SaveExtra, so a key added there is read and written alike.
 * Tick advances both images whichever one is showing, so the hidden one keeps pace. OnMouseUp
 * flips the flag before the sound and the event, so a handler that asks IsChecked() gets the new
 * state.
 */
#include "uikit/widgets/ui_check_box.h"

#include "core/key_table.h"
#include "core/write_lua.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sound.h"

namespace ui {

UICheckBox::UICheckBox(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_CHECKBOX;
}

const script::KeyTable<UICheckBox>& UICheckBox::Keys() {
    using T = script::KeyTable<UICheckBox>;
    using script::LuaObject;
    // A state's image over the whole of its file, loaded when named; always written.
    auto image = [](const char* name, int sprite) {
        // Both lambdas hold the sprite index by value, because the static table keeps them long
        // after this helper has returned.
        return T::Key{name,
                      [sprite](UICheckBox& c, const LuaObject& t, const char* k) {
                          const std::string file = script::GetString(t, k, "");
                          // An empty name leaves the sprite as it was instead of unloading it.
                          if (!file.empty())
                              c.sprites_[sprite].Load(file, math::Vec2(0.0f, 0.0f),
                                                      math::Vec2(1.0f, 1.0f), false);
                      },
                      [sprite](const UICheckBox& c, WriteLua& out, const char* k) {
                          out.WriteString(k, c.sprites_[sprite].GetImageName());
                      }};
    };
    static const T keys{
        T::Bool("IsChecked", &UICheckBox::checked_, false),
        image("UncheckedImg", kUncheckedSprite),
        image("CheckedImg", kCheckedSprite),
    };
    return keys;
}

bool UICheckBox::Load(const script::LuaObject& t) {
    UIWidget::Load(t);
    Keys().Load(*this, t);
    return true;
}

bool UICheckBox::Tick(float dt) {
    const bool ticked = UIWidget::Tick(dt);
    sprites_[kUncheckedSprite].UpdateAnimation(dt);
    sprites_[kCheckedSprite].UpdateAnimation(dt);
    return ticked;
}

bool UICheckBox::Render(bool force) {
    // A forced draw passes both tests, but the children below still get force = false, so forcing
    // the box does not force them.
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
    // The flag belongs to this class and a new box starts unchecked, so it is carried over here.
    clone->checked_ = checked_;
    return clone;
}

bool UICheckBox::SaveExtra(WriteLua& out) {
    Keys().Save(*this, out);
    return true;
}

}  // namespace ui
