// ui::UICheckBox (.ui type "checkbox"): a two-image toggle. It draws state sprite 7 when
// checked and state sprite 8 when not; its base image and text are not drawn.
#pragma once

#include "uikit/ui_widget.h"

namespace script {
template <class C>
class KeyTable;
}  // namespace script

namespace ui {

class UICheckBox : public UIWidget {
public:
    static constexpr int kCheckedSprite = 7;
    static constexpr int kUncheckedSprite = 8;

    UICheckBox(UIWidget* parent, const std::string& name);

    bool Load(const script::LuaObject& table) override;
    bool Tick(float dt) override;
    bool Render(bool force) override;
    bool OnMouseUp(const math::Vec2& position, int button) override;
    UIWidget* Clone() override;
    bool SaveExtra(WriteLua& out) override;

    bool IsChecked() const { return checked_; }
    // No event, no sound.
    void SetChecked(bool on) { checked_ = on; }

private:
    // The keys Load reads and SaveExtra writes, in file order.
    static const script::KeyTable<UICheckBox>& Keys();
    bool checked_ = false;
};

}  // namespace ui
