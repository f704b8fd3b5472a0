/*
 * Shows one picture from one of three sources, a file image it owns, a sprite-set entry or an
 * outside image, and turns it into quads, frames and hit tests. GetImage asks the entry first,
 * then the owned image, then the outside one, so setting a new source has to clear the others.
 * Load or SetImage gives the picture and SetTransform the placement; the Render calls then fill
 * the temporary vertex buffer, bind the texture and draw. UpdateAnimation rewrites the UV
 * rectangle from the clock, and the quads use it. The mask exists only after BuildMask and follows
 * later picture changes.
 */
#include "uikit/ui_sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log.h"
#include "core/res_man.h"
#include "render/graphics.h"
#include "render/image.h"
#include "uikit/sprite_set.h"

namespace ui {

UISprite::UISprite() = default;

UISprite::~UISprite() { Unload(); }

// The owned image and the mask leave the source, but entry_ and image_ are plain pointers and are
// copied, so a moved-from sprite can still refer to them.
UISprite::UISprite(UISprite&& other) noexcept = default;

UISprite& UISprite::operator=(UISprite&& other) noexcept = default;

void UISprite::CopyFrom(const UISprite& other) {
    // Without this test a self-copy would unload the picture before reading it.
    if (&other == this) return;
    Unload();
    // Unload leaves an outside image in place, so it is cleared separately.
    image_ = nullptr;
    additive_ = other.additive_;
    uv0_ = other.uv0_;
    uv1_ = other.uv1_;
    position_ = other.position_;
    size_ = other.size_;
    rotation_ = other.rotation_;
    mirror_ = other.mirror_;
    color_ = other.color_;
    image_name_ = other.image_name_;
    entry_ = other.entry_;
    clock_ = other.clock_;
    flip_mode_ = other.flip_mode_;
    paused_ = other.paused_;
    looping_ = other.looping_;
    cycles_ = other.cycles_;
    if (other.owned_) {
        // A second image of the same file: it shares the texture, and each sprite deletes its own.
        Graphics* g = Graphics::GetInstance();
        owned_.reset(g ? g->LoadImage(other.image_name_) : nullptr);
    } else if (!other.entry_) {
        image_ = other.image_;
    }
    // The mask is built from this sprite's own picture, so the source has to be settled first.
    if (other.mask_) BuildMask();
}

void UISprite::ReleaseOwned() { owned_.reset(); }

void UISprite::RefreshMask() {
    if (mask_) BuildMask();
}

void UISprite::LoadImage(const std::string& name) {
    if (name.empty()) {
        Unload();
        image_name_.clear();
        image_ = nullptr;
        entry_ = nullptr;
        return;
    }
    if (SpriteInstance* s = SpriteSet::GetInstance()->FindAndLoad(name)) {
        s->LoadImage();
        // The same picture set again keeps its mask (made by reading the texture back).
        const bool same = entry_ == s && !owned_;
        ReleaseOwned();
        image_ = nullptr;
        entry_ = s;
        clock_ = 0.0f;
        cycles_ = 0;
        image_name_ = name;
        if (!same) RefreshMask();
        return;
    }
    // "a.png" passes, having five characters and a dot fourth from the end; "a.jpeg" does not. A
    // name that fails drops the current picture without a log line.
    if (name.size() < 5 || name[name.size() - 4] != '.') {
        Unload();
        return;
    }
    // Clearing the entry first makes Unload take its owned-image branch if the file fails to load.
    entry_ = nullptr;
    Graphics* g = Graphics::GetInstance();
    // The new image is made before the old one goes, so reloading the same file keeps its
    // texture instead of freeing and decoding it again.
    std::unique_ptr<Image> loaded(g ? g->LoadImage(name) : nullptr);
    owned_ = std::move(loaded);
    image_ = nullptr;
    if (owned_) {
        image_name_ = name;
        RefreshMask();
    } else {
        // The owned image is already null here; what this call still removes is the mask of the
        // previous picture.
        Unload();
        VT_LOG(MSG_ERROR, "Unable to load image " << name << " into the UI sprite");
    }
}

bool UISprite::Load(const std::string& name, const math::Vec2& uv0, const math::Vec2& uv1,
                    bool additive) {
    if (name.empty()) {
        Unload();
        return false;
    }
    LoadImage(name);
    GetImageSize(size_, 1.0f);  // with the UV rectangle the sprite had before
    uv0_ = uv0;
    uv1_ = uv1;
    additive_ = additive;
    // For a sprite-set entry this replaces the UVs just passed in with those of the frame at clock
    // 0, which LoadImage has set.
    UpdateAnimation(0.0f);  // an animated sprite shows its first frame
    return true;
}

void UISprite::Unload() {
    // Entry and owned image exclude each other, so one branch is enough. The entry belongs to the
    // sprite set and is only forgotten.
    if (entry_)
        entry_ = nullptr;
    else
        owned_.reset();
    mask_.reset();
}

// Size, UV rectangle and image_name_ stay as they were, so a caller whose picture fills only part
// of a texture sets the UVs too, as PackCells does.
void UISprite::SetImage(Image* image) {
    ReleaseOwned();
    entry_ = nullptr;
    image_ = image;
    RefreshMask();
}

void UISprite::SetTransform(const math::Vec2& position, const math::Vec2& size, float rotation,
                            float /*scale*/, uint32_t color) {
    position_ = position;
    size_ = size;
    rotation_ = rotation;
    color_ = color;
}

void UISprite::BindTexture() const {
    if (Graphics* g = Graphics::GetInstance()) g->SetTexture(0, GetImage());
}

void UISprite::ReleaseTexture() {
    if (entry_) {
        entry_->ReleaseTexture();
        return;
    }
    if (Image* image = GetImage()) res::ResMan::GetInstance().Unload(image->GetName());
}

// ---- drawing -----------------------------------------------------------------------------------

void UISprite::MirroredUV(math::Vec2& uv0, math::Vec2& uv1) const {
    uv0 = uv0_;
    uv1 = uv1_;
    if (mirror_) std::swap(uv0.x, uv1.x);
}

void UISprite::BuildQuadVertices(ScreenVertex* out, const math::Vec2& at) const {
    math::Vec2 a, b;
    MirroredUV(a, b);
    BuildFlippedQuad(flip_mode_, at, size_, a, b, color_, out);
}

void UISprite::BuildRotatedQuadVertices(ScreenVertex* out, const math::Vec2& at,
                                        float angle) const {
    BuildRotatedQuad(at, size_, angle, uv0_, uv1_, color_, out);
}

void UISprite::BuildClippedQuadVertices(ScreenVertex* out, const math::Vec2& at,
                                        const math::Vec2& clipMin,
                                        const math::Vec2& clipMax) const {
    // A sprite with a flip mode is not cut at all; its whole quad is built.
    if (flip_mode_ != 0) {
        BuildQuadVertices(out, at);
        return;
    }
    // Each cut side takes off the same fraction of the UV rectangle as of the size.
    const math::Vec2 P = at, S = size_;
    math::Vec2 lo = P, hi = P + S, a = uv0_, b = uv1_;
    bool cutLeading = false;
    if (S.x != 0.0f) {
        if (P.x < clipMin.x) {
            // A sprite at x 0.1, 0.4 wide, cut at 0.2 loses 0.1 / 0.4 of its width: with UVs from
            // 0 to 1 the quad starts at u 0.25 and x 0.2.
            a.x = uv0_.x + (uv1_.x - uv0_.x) * ((clipMin.x - P.x) / S.x);
            lo.x = clipMin.x;
            cutLeading = true;
        }
        if (P.x + S.x > clipMax.x) {
            // The right side works the same way: an edge at 0.5 cut at 0.4 gives u 1 - 0.1 / 0.4 =
            // 0.75.
            b.x = uv0_.x + (uv1_.x - uv0_.x) * (1.0f - (P.x + S.x - clipMax.x) / S.x);
            hi.x = clipMax.x;
        }
    }
    if (S.y != 0.0f) {
        if (P.y < clipMin.y) {
            a.y = uv0_.y + (uv1_.y - uv0_.y) * ((clipMin.y - P.y) / S.y);
            lo.y = clipMin.y;
            cutLeading = true;
        }
        if (P.y + S.y > clipMax.y) {
            b.y = uv0_.y + (uv1_.y - uv0_.y) * (1.0f - (P.y + S.y - clipMax.y) / S.y);
            hi.y = clipMax.y;
        }
    }
    if (mirror_) std::swap(a.x, b.x);
    // A sprite outside the rectangle on an axis becomes an empty quad, not a mirrored sliver.
    const math::Vec2 size(std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y));
    // Snapping the cut edge to a pixel would slide the texture against it.
    const bool snap = PixelSnap && cutLeading;
    // PixelSnap is shared with other quads, so it is switched off for this one alone and put back
    // right after.
    if (snap) PixelSnap = false;
    BuildQuad(lo, size, a, b, color_, out);
    if (snap) PixelSnap = true;
}

namespace {

bool DrawSix(const ScreenVertex* v, bool additive) {
    Graphics* g = Graphics::GetInstance();
    if (!g) return false;
    if (additive) g->SetAdditiveBlend(true);
    g->DrawVertices(v, 6, PRIM_TRIANGLELIST);
    // Additive blending is device state; left on, it would change whatever is drawn next.
    if (additive) g->SetAdditiveBlend(false);
    return true;
}

}  // namespace

bool UISprite::Render() {
    if (!HasImage()) return false;
    ScreenVertex* v = GetTempVertexBuffer();
    if (!v) return false;
    BuildQuadVertices(v);
    BindTexture();
    return DrawSix(v, additive_);
}

bool UISprite::RenderRotated() {
    if (!HasImage()) return false;
    ScreenVertex* v = GetTempVertexBuffer();
    if (!v) return false;
    BuildRotatedQuadVertices(v, rotation_);
    BindTexture();
    return DrawSix(v, additive_);
}

bool UISprite::RenderClipped(const math::Vec2& clipMin, const math::Vec2& clipMax) {
    if (!HasImage()) return false;
    // This is a coarse test: the larger side stands for both extents, which also covers a picture
    // turned a quarter. A 0.1 by 0.3 sprite at x 0 with clipMin.x 0.2 passes, and the builder then
    // gives it an empty quad.
    const float r = std::max(size_.x, size_.y);
    if ((position_.x < clipMin.x && position_.x + r < clipMin.x) || position_.x > clipMax.x)
        return false;
    if ((position_.y < clipMin.y && position_.y + r < clipMin.y) || position_.y > clipMax.y)
        return false;
    ScreenVertex* v = GetTempVertexBuffer();
    if (!v) return false;
    BuildClippedQuadVertices(v, clipMin, clipMax);
    BindTexture();
    return DrawSix(v, false);
}

// ---- masks and animation -----------------------------------------------------------------------

bool UISprite::BuildMask() {
    // The old mask goes first, so a failure further down leaves none instead of one that belongs
    // to another picture.
    FreeMask();
    Image* image = GetImage();
    Surface* surface = image ? image->GetSurface() : nullptr;
    if (!surface) return false;
    mask_.reset(surface->GetAlphaMask());
    // HitTest clamps to width - 1 and height - 1 and then reads alpha, so an empty mask must not
    // be kept.
    if (mask_ && (mask_->width <= 0 || mask_->height <= 0 || !mask_->alpha)) mask_.reset();
    return mask_ != nullptr;
}

void UISprite::FreeMask() { mask_.reset(); }

// The 1 without an entry keeps the division in GetAnimProgress defined.
float UISprite::GetAnimDuration() const { return entry_ ? entry_->GetDuration() : 1.0f; }

int UISprite::GetAnimFrame() const { return entry_ ? entry_->GetFrameIndex(clock_) : 0; }

bool UISprite::UpdateAnimation(float dt) {
    if (!entry_) return false;
    // A paused sprite still loads its image and shows its current frame; only the time step is
    // dropped.
    if (paused_) dt = 0.0f;
    entry_->LoadImage();
    entry_->GetFrameUV(clock_, uv0_, uv1_);
    return entry_->Advance(cycles_, clock_, dt, looping_);
}

void UISprite::GetImageSize(math::Vec2& out, float scale) const {
    if (entry_) {
        entry_->GetFrameSize(out);
        return;
    }
    const Image* image = GetImage();
    if (!image) return;
    // A 256 pixel wide image with u from 0 to 0.5 on a 1024 pixel wide screen gives 0.5 * 256 /
    // 1024 = 0.125. Swapped UV corners give a negative size.
    out = math::Vec2((uv1_.x - uv0_.x) * float(image->GetWidth()) * scale / float(ScreenWidth),
                     (uv1_.y - uv0_.y) * float(image->GetHeight()) * scale / float(ScreenHeight));
}

// Unlike GetImageSize this takes absolute values, so swapped UV corners still give a positive
// size, and it measures an entry by its current UVs as well.
math::Vec2 UISprite::GetSourceSize() const {
    const Image* image = GetImage();
    if (!image) return math::Vec2(0.0f, 0.0f);
    return math::Vec2(
        std::fabs((uv1_.x - uv0_.x) * float(image->GetWidth()) / float(ScreenWidth)),
        std::fabs((uv1_.y - uv0_.y) * float(image->GetHeight()) / float(ScreenHeight)));
}

// ---- hit tests ---------------------------------------------------------------------------------

bool UISprite::HitTestBounds(const math::Vec2& point, bool rotated) const {
    if (!rotated)
        return position_.x <= point.x && point.x <= position_.x + size_.x &&
               position_.y <= point.y && point.y <= position_.y + size_.y;
    const float r = 0.5f * std::max(size_.x, size_.y);
    const math::Vec2 d = point - position_;
    // A quick rejection by a circle that reaches the corners of a square on the larger side. For
    // 0.4 by 0.2, r is 0.2 and the limit 0.08, while a real corner lies at 0.04 + 0.01 = 0.05.
    if (d.x * d.x + d.y * d.y > 2.0f * r * r) return false;
    return math::PointInRotatedRect(point, position_, size_, rotation_, true);
}

bool UISprite::HitTest(const math::Vec2& point, bool rotated) const {
    if (!mask_ || !HitTestBounds(point, rotated)) return false;
    // Both sizes are divisors below.
    if (size_.x == 0.0f || size_.y == 0.0f) return false;
    math::Vec2 s(0.0f, 0.0f);
    GetImageSize(s, 1.0f);
    // Converts drawn size to image size: a picture of natural width 0.125 drawn at 0.25 gives 0.5,
    // so an offset of 0.1 on a 1024 pixel wide screen is image pixel 51.2.
    const math::Vec2 k(s.x / size_.x, s.y / size_.y);
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    float px, py;
    if (!rotated) {
        px = (point.x - position_.x) * W * k.x;
        py = (point.y - position_.y) * H * k.y;
    } else {
        // Into the sprite's own frame: turn the offset from the centre back by the rotation.
        // The turn is made in y units (x scaled by W / H first), as the quad is turned on
        // screen; turning the raw screen fractions would squeeze x even at angle 0.
        math::Vec2 d = point - position_;
        d.x *= W / H;
        const float len2 = d.MagSqr();
        if (len2 > 0.0f) {
            // With x as the first argument the angle is measured from the y axis, which is why
            // sine gives x and cosine gives y below.
            const float theta = std::atan2(d.x, d.y) * math::kRadToDeg;
            const float len = std::sqrt(len2);
            const float a = (theta - rotation_) * math::kDegToRad;
            d = math::Vec2(len * std::sin(a), len * std::cos(a));
            // Back to screen fractions, so that px and py are scaled as in the unrotated case.
            d.x *= H / W;
        }
        // From the centre to the top-left corner of the sprite as drawn (its size, not its
        // image's: they differ for a scaled sprite).
        px = (d.x + 0.5f * size_.x) * W * k.x;
        py = (d.y + 0.5f * size_.y) * H * k.y;
    }
    // Clamping would let NaN through, and converting it to int is undefined.
    if (!std::isfinite(px) || !std::isfinite(py)) return false;
    // Clamped before the conversion: a tiny sprite over a big image gives huge offsets.
    px = std::clamp(px, -1.0e6f, 1.0e6f);
    py = std::clamp(py, -1.0e6f, 1.0e6f);
    const int mw = mask_->width, mh = mask_->height;
    int ix = int(px) + 2, iy = int(py) + 2;
    // The mask covers the whole texture while px and py count from the frame's corner, so the
    // frame's origin is added: a mask 256 wide and a frame at u 0.25 shift ix by 64.
    if (entry_ && entry_->GetFrameCount() > 1) {
        math::Vec2 f0(0.0f, 0.0f), f1(0.0f, 0.0f);
        entry_->GetFrameUV(clock_, f0, f1);
        ix += int(float(mw) * f0.x);
        iy += int(float(mh) * f0.y);
    }
    // Brings points at the edges, with the two pixels added above, back into the mask: in a mask
    // 64 wide, px 63.5 gives 65 and then 63.
    ix = std::clamp(ix, 0, mw - 1);
    iy = std::clamp(iy, 0, mh - 1);
    return mask_->alpha[size_t(iy) * size_t(mw) + size_t(ix)] > kAlphaHitThreshold;
}

}  // namespace ui
