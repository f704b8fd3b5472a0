// ui::UIBipedWidget (.ui type "biped"): an animated biped placed on the widget's rectangle,
// its feet at the bottom centre (or the figure centred), scaled by a fixed factor or by the
// ratio of its bounds to the rectangle. Keys after the base keys: Biped (the animation),
// BipedOffset (added to the biped's position when drawn), BipedScale (0 or less: the smaller
// of bounds width / widget width and bounds height / widget height), CenterBiped.
#pragma once

#include <string>

#include "scene/bipeds/biped_instance.h"
#include "uikit/ui_widget.h"

struct lua_State;

namespace ui {

class UIBipedWidget : public UIWidget {
public:
    UIBipedWidget(UIWidget* parent, const std::string& name);
    ~UIBipedWidget() override;

    bool Load(const script::LuaObject& table) override;
    bool Tick(float dt) override;
    bool Render(bool force) override;
    UIWidget* Clone() override;
    bool SaveExtra(WriteLua& out) override;

    // Plays that animation (the current one again changes nothing) with its pictures.
    void SetBiped(const std::string& name);
    bones::BipedInstance* GetBiped() { return &biped_; }

    const math::Vec2& GetBipedOffset() const { return offset_; }
    void SetBipedOffset(const math::Vec2& offset) { offset_ = offset; }
    float GetBipedScale() const { return scale_; }
    void SetBipedScale(float scale) {
        scale_ = scale;
        layout_needed_ = true;
    }
    bool GetIsCentered() const { return centred_; }
    void SetIsCentered(bool on) {
        centred_ = on;
        layout_needed_ = true;
    }
    bool GetBipedHidden() const { return hidden_; }
    void SetBipedHidden(bool on) { hidden_ = on; }
    bool GetBipedPaused() const { return paused_; }
    void SetBipedPaused(bool on) { paused_ = on; }
    bool IsLayoutNeeded() const { return layout_needed_; }

    // Lua class "BipedWidget".
    static void RegisterLua(lua_State* L);

private:
    // Scale and position of the biped for the widget's rectangle.
    void Layout();

    bones::BipedInstance biped_;
    math::Vec2 offset_{0.0f, 0.0f};
    float scale_ = 1.0f;
    bool centred_ = false;
    bool hidden_ = false;
    bool paused_ = false;
    math::Vec2 last_position_{0.0f, 0.0f};
    math::Vec2 last_size_{0.0f, 0.0f};
    bool layout_needed_ = true;
};

}  // namespace ui
