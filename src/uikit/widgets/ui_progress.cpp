/*
 * Shows a value from 0 to 1 by drawing one image whole and a second one over it, clipped, faded or
 * both according to kind_. Load runs the base first and then the key table, whose load order
 * matters because some keys override or supply defaults for others; SaveExtra writes through the
 * same table. SetProgress keeps the value in range, and Render relies on that for its clip
 * rectangle and its alpha.
 */
#include "uikit/widgets/ui_progress.h"

#include <algorithm>

#include "core/key_table.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "platform/win32/win32_text.h"
#include "uikit/ui_manager.h"

namespace ui {

namespace {
const char* const kKindNames[5] = {"horz", "vert", "fade", "fade_horz", "fade_vert"};
}

// A kind outside the table gives an empty string, not a null pointer.
const char* ProgressKindName(int kind) { return kind >= 0 && kind < 5 ? kKindNames[kind] : ""; }

int ParseProgressKind(const std::string& name) {
    for (int i = 0; i < 5; ++i)
        if (win32::EqualsNoCase(name, kKindNames[i])) return i;
    return 0;
}

UIProgress::UIProgress(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_PROGRESS;
    full_color_ = empty_color_ = color_;
}

const script::KeyTable<UIProgress>& UIProgress::Keys() {
    using T = script::KeyTable<UIProgress>;
    using script::LuaObject;
    // A bar image: loaded when named, written when there is one.
    auto image = [](const char* name, int sprite) {
        // Each key's two functions capture the sprite index by value, since the table outlives
        // this call.
        return T::Key{name,
                      [sprite](UIProgress& p, const LuaObject& t, const char* k) {
                          const std::string file = script::GetString(t, k, "");
                          // Without a name the sprite keeps the image it has.
                          if (file.empty()) return;
                          p.sprites_[sprite].Load(file, p.uv1_, p.uv2_, false);
                          p.sprites_[sprite].UpdateAnimation(0.0f);
                      },
                      [sprite](const UIProgress& p, WriteLua& out, const char* k) {
                          if (p.sprites_[sprite].HasImage())
                              out.WriteString(k, p.sprites_[sprite].GetImageName());
                      }};
    };
    static const T keys(
        {
            image("ProgressEmpty", kEmptySprite),
            image("ProgressFull", kFullSprite),
            {"Progress",
             [](UIProgress& p, const LuaObject& t, const char* k) {
                 p.SetProgress(script::GetFloat(t, k, 0.0f));
             },
             [](const UIProgress& p, WriteLua& out, const char* k) {
                 out.WriteFloat(k, p.value_);
             }},
            // The older switch; a ProgressType names the kind instead.
            {"HorizProgress",
             [](UIProgress& p, const LuaObject& t, const char* k) {
                 // False, which is also the default here, selects PROGRESS_VERT, although a newly
                 // built widget starts as PROGRESS_HORZ.
                 p.kind_ = script::GetBool(t, k, false) ? PROGRESS_HORZ : PROGRESS_VERT;
             },
             [](const UIProgress& p, WriteLua& out, const char* k) {
                 // Gives 1 for plain "horz" only: "fade_horz" is written as 0, and ProgressType
                 // carries the exact kind.
                 out.WriteInt(k, p.kind_ == PROGRESS_HORZ ? 1 : 0);
             }},
            {"ProgressType",
             [](UIProgress& p, const LuaObject& t, const char* k) {
                 const std::string kind = script::GetString(t, k, "");
                 // An empty name keeps the kind HorizProgress chose; an unknown one becomes "horz"
                 // through ParseProgressKind.
                 if (!kind.empty()) p.kind_ = ParseProgressKind(kind);
             },
             [](const UIProgress& p, WriteLua& out, const char* k) {
                 out.WriteString(k, ProgressKindName(p.kind_));
             }},
            T::Bool("Flipped", &UIProgress::flipped_, false),
            // Defaults to Flipped; written for the fading kinds only.
            {"FlipFade",
             [](UIProgress& p, const LuaObject& t, const char* k) {
                 p.flip_fade_ = script::GetBool(t, k, p.flipped_);
             },
             [](const UIProgress& p, WriteLua& out, const char* k) {
                 if (p.kind_ >= PROGRESS_FADE) out.WriteInt(k, p.flip_fade_ ? 1 : 0);
             }},
        },
        // The full image loads first; HorizProgress before ProgressType, which overrides it;
        // Flipped before FlipFade, whose default it is.
        {"ProgressFull", "ProgressEmpty", "Progress", "HorizProgress", "ProgressType", "Flipped",
         "FlipFade"});
    return keys;
}

bool UIProgress::Load(const script::LuaObject& t) {
    UIWidget::Load(t);
    // Copied once the base has loaded, so both images start with the widget's own colour.
    full_color_ = empty_color_ = color_;
    Keys().Load(*this, t);
    return true;
}

void UIProgress::SetProgress(float value) {
    // For example 1.7 becomes 1 and -0.2 becomes 0.
    value_ = value > 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN gives 0
}

bool UIProgress::Tick(float dt) {
    sprites_[kFullSprite].UpdateAnimation(dt);
    sprites_[kEmptySprite].UpdateAnimation(dt);
    UIWidget::Tick(dt);
    return true;
}

// Overwrites the colours of both images, so they do not keep separate tints across this call.
void UIProgress::SetColor(float r, float g, float b, float a) {
    UIWidget::SetColor(r, g, b, a);
    full_color_ = empty_color_ = color_;
}

bool UIProgress::Render(bool force) {
    // The base Render is not called, so its visibility and drag checks are repeated here; force
    // skips both.
    if (!force && (!visible_ || manager_->GetDragTarget() == this)) return false;
    // Flipping inverts the amount, not the side the bar is anchored to. Horizontal kinds keep the
    // first v of the width: at value 0.25 a bar 0.4 wide shows 0.1, or 0.3 when flipped. Vertical
    // kinds move the start of the clip by v of the height and keep the rest.
    const float v = flipped_ ? 1.0f - value_ : value_;
    math::Vec2 clip_min = position_, clip_max = position_ + size_;
    if (kind_ == PROGRESS_HORZ || kind_ == PROGRESS_FADE_HORZ)
        clip_max = position_ + math::Vec2(v * size_.x, size_.y);
    else if (kind_ == PROGRESS_VERT || kind_ == PROGRESS_FADE_VERT)
        clip_min = position_ + math::Vec2(0.0f, v * size_.y);
    uint32_t full = full_color_;
    // Relies on the three fading kinds coming last in the enum.
    if (kind_ >= PROGRESS_FADE) {
        const float f = flip_fade_ ? 1.0f - value_ : value_;
        // The top byte is the alpha. With f at 0.5 an alpha of 255 becomes 127; f stays within 0
        // and 1, so the product fits a byte.
        const uint32_t alpha = uint32_t(uint8_t(f * float(full >> 24)));
        full = (full & 0x00FFFFFFu) | alpha << 24;
    }
    UISprite& empty = sprites_[kEmptySprite];
    empty.SetTransform(position_, size_, rotation_, scale_, empty_color_);
    empty.Render();
    UISprite& filled = sprites_[kFullSprite];
    filled.SetTransform(position_, size_, rotation_, scale_, full);
    // The pure fade has no clip. For the other kinds an empty rectangle, such as a horizontal bar
    // at 0, skips the draw.
    if (kind_ == PROGRESS_FADE)
        filled.Render();
    else if (clip_max.x - clip_min.x > 0.0f && clip_max.y - clip_min.y > 0.0f)
        filled.RenderClipped(clip_min, clip_max);
    text_.Render();
    for (const Entry& e : *this) e.second->Render(force);
    manager_->CountDrawn();
    return true;
}

UIWidget* UIProgress::Clone() {
    UIProgress* clone = new UIProgress(parent_, NextCloneName());
    clone->CopyFrom(*this);
    // A field added to this class must be copied here too if clones are to keep it.
    clone->kind_ = kind_;
    clone->value_ = value_;
    clone->full_color_ = full_color_;
    clone->empty_color_ = empty_color_;
    clone->flipped_ = flipped_;
    clone->flip_fade_ = flip_fade_;
    return clone;
}

bool UIProgress::SaveExtra(WriteLua& out) {
    Keys().Save(*this, out);
    return true;
}

}  // namespace ui
