/*
 * Turns mouse picks into a colour and collects such colours into a particle group's ramp. The
 * picker keeps only the hue, the place in the square and the alpha as its state; Layout derives
 * the RGB colour and the position of each sprite from them, and therefore runs before drawing and
 * around each pick. The ramp brush adds a list of colours on top. Whenever that list changes,
 * Rebuild writes it afresh to the four preview ramps and to the current group, and Render samples
 * the ramps to draw the strip.
 */
#include "editor/particles/color_ramp.h"

#include <cmath>

#include "core/input_manager.h"
#include "editor/framework/editor_main.h"
#include "editor/particles/part_editor.h"
#include "render/graphics.h"
#include "render/text/font_manager.h"

namespace editor {

namespace {

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;
// Indexed by the Sprite enum, so both must keep the same order and length. The hue swatch and the
// current-colour swatch use the same image, tinted differently in Layout.
const char* const kImages[] = {"framework/color_wheel.png",   "framework/color_current.png",
                               "framework/color_mask.png",    "framework/alpha_mask.png",
                               "framework/color_current.png", "framework/color_marker.png",
                               "framework/color_marker.png",  "framework/color_marker.png"};

float Channel(float p, float q, float t) {
    // One wrap is enough, because callers pass a hue of 0 to 1 shifted by at most a third. Over
    // the circle the channel climbs from p to q in the first sixth, stays at q until one half,
    // falls back by two thirds and rests at p.
    if (t < 0.0f) t += 1.0f;
    if (t > 1.0f) t -= 1.0f;
    if (6.0f * t < 1.0f) return p + (q - p) * 6.0f * t;
    if (2.0f * t < 1.0f) return q;
    if (3.0f * t < 2.0f) return p + (q - p) * (0.66666f - t) * 6.0f;
    return p;
}

uint8_t ToByte(float v) {
    // Clamping comes first because a value outside 0 to 1 would not fit the byte. The product is
    // truncated, so 0.5 gives 127.
    const float c = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
    return uint8_t(c * 255.0f);
}

bool Inside(const ui::UISprite& s, const math::Vec2& p) { return s.HitTestBounds(p, false); }

}  // namespace

math::Vec4 HslToRgb(float h, float s, float l, float alpha) {
    // q is the highest channel value and p the lowest, placed evenly about the lightness. For hue
    // 0, saturation 1, lightness 0.5, q is 1 and p is 0: red reads the circle at 0.33333 and gets
    // 1, green at 0 gets 0, and blue wraps to 0.66667 and gets 0, which is pure red.
    const float q = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float p = 2.0f * l - q;
    return math::Vec4(Channel(p, q, h + 0.33333f), Channel(p, q, h), Channel(p, q, h - 0.33333f),
                      alpha);
}

uint32_t PackArgb(float r, float g, float b, float a) {
    // Each byte is widened to 32 unsigned bits before the shift; as a plain int, an alpha of 255
    // shifted by 24 would overflow. Opaque red packs to 0xFFFF0000.
    return uint32_t(ToByte(a)) << 24 | uint32_t(ToByte(r)) << 16 | uint32_t(ToByte(g)) << 8 |
           uint32_t(ToByte(b));
}

// --- ColorPickerBrush -----------------------------------------------------------------------

ColorPickerBrush::ColorPickerBrush(EditorMain* editor) : EditorBrush(editor) {
    // Sizes must be set before Layout runs, since it places the pieces by the sizes of the wheel,
    // the square and the bar.
    for (size_t i = 0; i < sprites_.size(); ++i) {
        ui::UISprite& s = sprites_[i];
        s.LoadImage(kImages[i]);
        math::Vec2 size;
        s.GetImageSize(size, 1.0f);
        s.SetSize(size);
    }
    // The mask lets PickAt tell the wheel's drawn shape from the corners of its rectangle.
    sprites_[kWheel].BuildMask();
    Layout();
}

void ColorPickerBrush::Layout() {
    const math::Vec2 wheel = sprites_[kWheel].GetSize();
    const math::Vec2 square = sprites_[kSquare].GetSize();
    sprites_[kWheel].SetPosition(origin_);
    // Half the difference in size centres the square in the wheel: a wheel 0.25 wide at 0.1 with a
    // square 0.125 wide puts the square at 0.1625.
    const math::Vec2 square_at = origin_ + (wheel - square) * 0.5f;
    sprites_[kSquare].SetPosition(square_at);
    sprites_[kHueSwatch].SetPosition(square_at);
    sprites_[kHueSwatch].SetSize(square);
    // The swatch lies beneath the square and shows the chosen hue at full saturation and middle
    // lightness.
    const math::Vec4 pure = HslToRgb(hue_, 1.0f, 0.5f);
    sprites_[kHueSwatch].SetColor(PackArgb(pure.x, pure.y, pure.z, 1.0f));
    ui::UISprite& bar = sprites_[kAlphaBar];
    bar.SetPosition(origin_ + math::Vec2(wheel.x + 10.0f / kScreenHeight, 0.0f));
    // Markers are drawn rotated, that is about their centres.
    const math::Vec2 centre = origin_ + wheel * 0.5f;
    // Hue 0 is at the top and grows clockwise, as y runs downwards. Hue 0.25 gives a sine of 1 and
    // a cosine near 0, so the marker sits 87 pixels right of the centre. PickAt has to use the
    // same convention.
    const float a = hue_ * 6.2831853f;
    sprites_[kHueMarker].SetPosition(centre +
                                     math::Vec2(kHueMarkerRadius * std::sin(a) / kScreenWidth,
                                                -kHueMarkerRadius * std::cos(a) / kScreenHeight));
    sprites_[kPickMarker].SetPosition(square_at +
                                      math::Vec2(pick_.x * square.x, pick_.y * square.y));
    sprites_[kAlphaMarker].SetPosition(
        bar.GetPosition() + math::Vec2(bar.GetSize().x * 0.5f, bar.GetSize().y * alpha_pick_));
    // Across the square runs saturation, down it lightness falls from 1 to 0. The RGB fields are
    // overwritten on each call, so a colour is changed through the hue, the pick and the alpha.
    const math::Vec4 c = HslToRgb(hue_, pick_.x, 1.0f - pick_.y, color_alpha_);
    red_ = c.x;
    green_ = c.y;
    blue_ = c.z;
    ui::UISprite& swatch = sprites_[kSwatch];
    swatch.SetPosition(origin_ + math::Vec2(0.0f, wheel.y + 10.0f / kScreenHeight));
    swatch.SetSize(math::Vec2(200.0f / kScreenWidth, swatch.GetSize().y));
    swatch.SetColor(PackArgb(red_, green_, blue_, color_alpha_));
}

void ColorPickerBrush::Render(const math::Vec2&, float) {
    Layout();
    // The loops rely on the enum order: it is the drawing order, with the markers last so that
    // they stay on top.
    for (int i = kWheel; i <= kSwatch; ++i) sprites_[size_t(i)].Render();
    FontManager::GetInstance().Print(sprites_[kSwatch].GetPosition(), "Click to select");
    for (int i = kHueMarker; i <= kAlphaMarker; ++i) sprites_[size_t(i)].RenderRotated();
}

void ColorPickerBrush::OnPress() { PickAt(input::MouseManager::GetInstance().GetPosition()); }

void ColorPickerBrush::PickAt(const math::Vec2& p) {
    Layout();
    const ui::UISprite& bar = sprites_[kAlphaBar];
    const ui::UISprite& square = sprites_[kSquare];
    const ui::UISprite& wheel = sprites_[kWheel];
    // The square lies within the wheel's rectangle, so it is tested before the wheel. The size
    // checks prevent a division by zero when an image has no size.
    if (Inside(bar, p) && bar.GetSize().y > 0.0f) {
        // Alpha is 0 at the top of the bar and 1 at the bottom. One field places the marker and
        // the other goes into the colour, so they are set together.
        alpha_pick_ = color_alpha_ = (p.y - bar.GetPosition().y) / bar.GetSize().y;
    } else if (Inside(square, p) && square.GetSize().x > 0.0f && square.GetSize().y > 0.0f) {
        pick_ = math::Vec2((p.x - square.GetPosition().x) / square.GetSize().x,
                           (p.y - square.GetPosition().y) / square.GetSize().y);
    } else if (Inside(wheel, p) && (!wheel.GetMask() || wheel.HitTest(p, false))) {
        math::Vec2 d = square.GetPosition() + square.GetSize() * 0.5f - p;
        // Pixels, so that the wheel is round on the 4:3 screen.
        d = math::Vec2(d.x * kScreenWidth, d.y * kScreenHeight);
        d.Normalize();
        // d points from the mouse to the centre. A press to the right gives a negative d.x and a
        // quarter turn, about 0.25; one to the left gives -0.25, which the next line lifts to
        // 0.75.
        float h = std::atan2(-d.x, d.y) / 6.28f;
        if (h < 0.0f) h += 1.0f;
        hue_ = h;
    }
    // Run again so that the colour and the markers match the new pick before the next frame.
    Layout();
}

// --- ColorRampBrush -------------------------------------------------------------------------

ColorRampBrush::ColorRampBrush(part2d::PartEditor* editor) : ColorPickerBrush(editor) {
    strip_.LoadImage("framework/color_current.png");
    help_text_ = kHelp;
    const part2d::PartGroup* group = editor->GetCurrentGroup();
    if (group && !group->Color.empty()) {
        for (size_t j = 0; j < group->Color.size(); ++j) {
            const math::Vec4& c = group->Color[j];
            const float at = float(j);
            preview_[0].AddValue(c.x, at);
            preview_[1].AddValue(c.y, at);
            preview_[2].AddValue(c.z, at);
            preview_[3].AddValue(c.w, at);
        }
        for (math::Ramp& r : preview_) r.Recalc();
    } else {
        // With no colours to show, each channel stays at 1 from end to end, which is the opaque
        // white Rebuild also uses for an empty list.
        for (math::Ramp& r : preview_) {
            r.AddValue(1.0f, 0.0f);
            r.AddValue(1.0f, 1.0f);
            r.Recalc();
        }
    }
}

math::Vec4 ColorRampBrush::PreviewAt(float t) const {
    return math::Vec4(preview_[0].GetValue(t), preview_[1].GetValue(t), preview_[2].GetValue(t),
                      preview_[3].GetValue(t));
}

void ColorRampBrush::OnClick() {
    // Brings the swatch's place and the RGB fields up to date before they are tested and used.
    Layout();
    if (Inside(sprites_[kSwatch], editor_->GetPointer()))
        AddColor(red_, green_, blue_, color_alpha_);
}

bool ColorRampBrush::OnRightClick(const math::Vec2&) {
    if (!colors_.empty()) {
        colors_.pop_back();
        Rebuild();
    }
    return false;
}

void ColorRampBrush::AddColor(float r, float g, float b, float a) {
    colors_.emplace_back(r, g, b, a);
    Rebuild();
}

void ColorRampBrush::Rebuild() {
    for (math::Ramp& r : preview_) r.Clear();
    auto place = [this](const math::Vec4& c, float at) {
        preview_[0].AddValue(c.x, at);
        preview_[1].AddValue(c.y, at);
        preview_[2].AddValue(c.z, at);
        preview_[3].AddValue(c.w, at);
    };
    // The group is looked up on each rebuild and not kept, as the current group may have changed
    // or been deleted. Without one, only the preview is built.
    part2d::PartEditor* editor = part2d::PartEditor::GetCurrent();
    part2d::PartGroup* group = editor ? editor->GetCurrentGroup() : nullptr;
    // The group holds exactly the ramp: its earlier colours go first.
    if (group) group->ClearColors();
    if (colors_.empty()) {
        place(math::Vec4(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
        place(math::Vec4(1.0f, 1.0f, 1.0f, 1.0f), 1.0f);
    } else {
        // Colours sit at equal steps ending at 1: three land at 1/3, 2/3 and 1. A single colour
        // would have a key at 1 only, so it is also placed at 0.
        if (colors_.size() == 1) place(colors_[0], 0.0f);
        for (size_t i = 0; i < colors_.size(); ++i) {
            place(colors_[i], float(i + 1) / float(colors_.size()));
            const math::Vec4& c = colors_[i];
            if (group) group->Color.push_back(c);
        }
    }
    for (math::Ramp& r : preview_) r.Recalc();
    if (group) group->RecalcColors();
}

void ColorRampBrush::Render(const math::Vec2& view_offset, float zoom) {
    ColorPickerBrush::Render(view_offset, zoom);
    Graphics* g = Graphics::GetInstance();
    ScreenVertex* v = GetTempVertexBuffer();
    if (!g || !v || !strip_.HasImage()) return;
    const math::Vec2 quad(10.0f / kScreenWidth, 20.0f / kScreenHeight);
    const math::Vec2 start = origin_ + math::Vec2(0.0f, -40.0f / kScreenHeight);
    int n = 0;
    // Twenty quads of 0.05 cover the ramp from 0 to 1; quad 4 runs from 0.20 to 0.25. Each right
    // edge uses the same sample position as the next left edge, so no steps show between them. n
    // counts the vertices so far and is where the next quad is written.
    for (int i = 0; i < kStripQuads; ++i) {
        const math::Vec4 a = PreviewAt(float(i) * 0.05f);
        const math::Vec4 b = PreviewAt(float(i + 1) * 0.05f);
        const uint32_t left = PackArgb(a.x, a.y, a.z, a.w);
        const uint32_t right = PackArgb(b.x, b.y, b.z, b.w);
        n += BuildQuadGradient(start + math::Vec2(quad.x * float(i), 0.0f), quad, math::Vec2(0, 0),
                               math::Vec2(1, 1), left, right, right, left, v + n);
    }
    strip_.BindTexture();
    g->DrawVertices(v, n, PRIM_TRIANGLELIST);
}

}  // namespace editor
