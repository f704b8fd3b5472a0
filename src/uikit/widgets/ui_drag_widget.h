// ui::UIDragWidget (.ui type "drag"): a grip. Pressing it with the left button starts dragging
// its parent widget (or the grip itself when it sits directly in a panel), which then follows
// the pointer inside the screen until the button is released; optional Lua scripts run at the
// start and the end of the drag. One drag runs at a time, program-wide.
#pragma once

#include <string>

#include "uikit/ui_widget.h"

namespace script {
template <class C>
class KeyTable;
}  // namespace script

namespace ui {

class UIDragWidget : public UIWidget {
public:
    UIDragWidget(UIWidget* parent, const std::string& name);
    ~UIDragWidget() override;

    bool Load(const script::LuaObject& table) override;
    bool Tick(float dt) override;
    bool OnMouseDown(const math::Vec2& position, int button) override;
    UIWidget* Clone() override;
    bool SaveExtra(WriteLua& out) override;

    // The widget being dragged by any grip (null when none).
    static UIWidget* GetDraggedWidget();
    // Ends a drag whose widget is going away; called for every widget the toolkit deletes.
    static void ForgetWidget(const UIWidget* widget);

    UIWidget* GetTarget() const { return target_; }
    const std::string& GetStartScript() const { return start_script_; }
    bool GetDoNotPushToFront() const { return no_push_; }

private:
    // The keys Load reads and SaveExtra writes, in file order.
    static const script::KeyTable<UIDragWidget>& Keys();
    void Setup();

    UIWidget* root_ = nullptr;
    UIWidget* target_ = nullptr;
    std::string start_script_;
    std::string end_script_;
    bool no_push_ = false;
    bool setup_pending_ = true;
};

}  // namespace ui
