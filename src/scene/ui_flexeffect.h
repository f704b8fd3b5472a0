// ui::UIFlexEffect (.ui type "flexeffect"): a plain widget with two optional per-frame hooks
// that code attaches to draw or animate something of its own inside a screen (the effects of
// the scene layer, for example). Without hooks it is a plain widget.
#pragma once

#include <functional>
#include <string>

#include "uikit/ui_widget.h"

namespace ui {

class UIFlexEffect : public UIWidget {
public:
    using TickHook = std::function<bool(float dt)>;
    using RenderHook = std::function<bool(bool force)>;

    UIFlexEffect(UIWidget* parent, const std::string& name);
    ~UIFlexEffect() override;

    // The base tick, then the hook's answer (true without hook).
    bool Tick(float dt) override;
    // The base drawing; unless forced, false while invisible or dragged; then the hook's answer
    // (true without hook).
    bool Render(bool force) override;

    void SetTickHook(TickHook hook) { tick_hook_ = std::move(hook); }
    void SetRenderHook(RenderHook hook) { render_hook_ = std::move(hook); }

private:
    TickHook tick_hook_;
    RenderHook render_hook_;
};

}  // namespace ui
