// The colour picker drawn from the framework/ images (hue wheel, saturation/lightness square,
// alpha bar, current-colour swatch, markers) and the colour-ramp brush of the particle editor
// (key 0): pick a colour, click the swatch to append it to the current group's ramp, right
// click to take the last one off. A strip above the picker previews the ramp.
#pragma once

#include <array>
#include <vector>

#include "core/math_types.h"
#include "core/ramp.h"
#include "editor/framework/editor_brush.h"
#include "uikit/ui_sprite.h"

namespace part2d {
class PartEditor;
}

namespace editor {

// HSL (each 0..1) to RGB.
math::Vec4 HslToRgb(float hue, float saturation, float lightness, float alpha = 1.0f);
// Each channel x 255, truncated.
uint32_t PackArgb(float r, float g, float b, float a);

class ColorPickerBrush : public EditorBrush {
public:
    enum Sprite {
        kWheel,
        kHueSwatch,
        kSquare,
        kAlphaBar,
        kSwatch,
        kHueMarker,
        kPickMarker,
        kAlphaMarker
    };
    static constexpr float kHueMarkerRadius = 87.0f;

    explicit ColorPickerBrush(EditorMain* editor);

    void Render(const math::Vec2& view_offset, float zoom) override;
    // A press on the alpha bar, the square or the wheel picks there.
    void OnPress() override;
    // Picks at `p` as a press there does.
    void PickAt(const math::Vec2& p);

    float GetHue() const { return hue_; }
    const math::Vec2& GetPick() const { return pick_; }
    math::Vec4 GetCurrentColor() const { return math::Vec4(red_, green_, blue_, color_alpha_); }
    const ui::UISprite& GetSprite(Sprite s) const { return sprites_[size_t(s)]; }
    // Where each piece goes (Layout runs before every render and pick).
    void Layout();

protected:
    float red_ = 1.0f, green_ = 1.0f, blue_ = 1.0f;
    float color_alpha_ = 1.0f;
    float hue_ = 0.0f;
    float alpha_pick_ = 1.0f;
    math::Vec2 pick_;
    math::Vec2 origin_{0.1f, 0.3f};
    std::array<ui::UISprite, 8> sprites_;
};

class ColorRampBrush : public ColorPickerBrush {
public:
    static constexpr const char* kHelp =
        "[LMB] Click on the wheel to select colors[LMB] Click on the current color to add it to "
        "the ramp[RMB] Remove the last color added to the ramp";
    static constexpr int kStripQuads = 20;

    explicit ColorRampBrush(part2d::PartEditor* editor);

    void Render(const math::Vec2& view_offset, float zoom) override;
    // On the current-colour swatch: the current colour is appended to the ramp.
    void OnClick() override;
    // The last colour comes off the ramp.
    bool OnRightClick(const math::Vec2& position) override;
    bool AcceptsPress() const override { return true; }
    virtual void AddColor(float r, float g, float b, float a);

    const std::vector<math::Vec4>& GetColors() const { return colors_; }
    // The preview's colour at t (0..1).
    math::Vec4 PreviewAt(float t) const;

private:
    // The preview ramps and the group's colours from the ramp's list.
    void Rebuild();

    std::vector<math::Vec4> colors_;
    std::array<math::Ramp, 4> preview_;
    ui::UISprite strip_;
};

}  // namespace editor
