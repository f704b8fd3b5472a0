/*
 * Runs the base widget's tick and drawing first, then lets the attached hook, if there is one,
 * decide the result; the base's own answer is dropped.
 */
#include "scene/ui_flexeffect.h"

#include "uikit/ui_manager.h"

namespace ui {

UIFlexEffect::UIFlexEffect(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_FLEXEFFECT;
}

UIFlexEffect::~UIFlexEffect() = default;

bool UIFlexEffect::Tick(float dt) {
    UIWidget::Tick(dt);
    return tick_hook_ ? tick_hook_(dt) : true;
}

bool UIFlexEffect::Render(bool force) {
    UIWidget::Render(force);
    if (!force && (!visible_ || (manager_ && manager_->GetDragTarget() == this))) return false;
    return render_hook_ ? render_hook_(force) : true;
}

}  // namespace ui
