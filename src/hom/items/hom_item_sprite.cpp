/*
 * Draws a room object as a single UI sprite and hit-tests it through the image's alpha. Init loads
 * the image and sets its UV range, mask and first placement. Render then places the sprite again
 * from its arguments, either queueing it in the room's batch or drawing it directly through
 * DrawSprite. The batch reads a queued sprite later, so both direct draws flush it first. Hit
 * tests use the object's own rectangle, not the drawn placement.
 */
#include "hom/items/hom_item_sprite.h"

#include <algorithm>
#include <cmath>

#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "render/graphics.h"
#include "render/image.h"

namespace hom {

namespace {

// The fraction part of a UV coordinate: the renderer repeats the image outside 0..1.
float Wrap(float u) { return u - std::floor(u); }

}  // namespace

HOMItemSprite::HOMItemSprite(HOMRoom* room) : HOMItem(room) {}

HOMItemSprite::~HOMItemSprite() = default;

void HOMItemSprite::Init(const std::string& name, const std::string& image, int x, int y, int width,
                         int height, int layer_id, const std::string& parameter) {
    if (!parameter.empty())
        path_ = parameter;
    else
        path_ = (room_ ? room_->GetFolder() : std::string("rooms")) + "/" + image;
    sprite_.Load(path_, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    if (sprite_.HasImage()) {
        const math::Vec2 pos(float(x) * ScreenInvWidth, float(y) * ScreenInvHeight);
        const math::Vec2 size(float(width) * ScreenInvWidth, float(height) * ScreenInvHeight);
        sprite_.SetPosition(pos);
        sprite_.SetSize(size);
        math::Vec2 own(0.0f, 0.0f);
        sprite_.GetImageSize(own, 1.0f);
        // The UV range passes 1 when the layer is larger than its image: a layer 0.6 wide over an
        // image 0.3 wide gets u = 2 and shows the image twice. An own size of 0 falls back to 1
        // instead of dividing by zero.
        sprite_.SetUV(math::Vec2(0.0f, 0.0f), math::Vec2(own.x > 0.0f ? size.x / own.x : 1.0f,
                                                         own.y > 0.0f ? size.y / own.y : 1.0f));
        HOMRoomAssetCache::Get().AddRoomImage(path_, room_);
    }
    HOMItem::Init(name, image, x, y, width, height, layer_id, parameter);
    // Items that can be clicked are hit through their image's alpha.
    if (record_ && sprite_.HasImage()) sprite_.BuildMask();
}

void HOMItemSprite::Update(float seconds) {
    // A pause stops only the image animation; the base update still runs.
    if (!paused_) sprite_.UpdateAnimation(seconds);
    HOMItem::Update(seconds);
}

void HOMItemSprite::SetRenderOffset(const math::Vec2& offset, float scale) {
    sprite_.SetPosition((position_ - offset) * scale);
}

void HOMItemSprite::DrawSprite(const math::Vec2& at, const math::Vec2& size, uint32_t colour,
                               bool rotated, bool additive) {
    // Saved so that a one-off size, colour or blend mode does not stick to the sprite. Rotation is
    // not put back, so each drawing path has to set its own.
    const math::Vec2 keep_pos = sprite_.GetPosition();
    const math::Vec2 keep_size = sprite_.GetSize();
    const uint32_t keep_colour = sprite_.GetColor();
    const bool keep_additive = sprite_.GetAdditive();
    sprite_.SetPosition(at);
    sprite_.SetSize(size);
    sprite_.SetRotation(rotation_);
    sprite_.SetColor(colour);
    sprite_.SetAdditive(additive);
    if (rotated)
        sprite_.RenderRotated();
    else
        sprite_.Render();
    sprite_.SetAdditive(keep_additive);
    sprite_.SetColor(keep_colour);
    sprite_.SetSize(keep_size);
    sprite_.SetPosition(keep_pos);
}

void HOMItemSprite::Render(const math::Vec2& position, const math::Vec2& offset, float scale) {
    if (!sprite_.HasImage()) return;
    const math::Vec2 size = size_ * scale;
    const uint32_t colour = ClampedARGB(colour_, action_alpha_ * colour_.w);
    // A multiply layer is drawn additive.
    const bool additive = blend_mode_ == BLEND_MULTIPLY || sprite_.GetAdditive();
    const math::Vec2 corner = (position - offset) * scale;
    const bool rotated = std::fabs(rotation_) > 1.0e-6f;
    ui::SpriteBatch* batch = room_ ? room_->GetBatch() : nullptr;
    if (batch && !rotated && !additive && !sprite_.GetEntry() && sprite_.GetFlipMode() == 0 &&
        !sprite_.GetMirror()) {
        // Queued in drawing order: the batch reads the placement when it draws.
        if (batch->IsFull()) room_->FlushBatch();
        sprite_.SetPosition(corner);
        sprite_.SetSize(size);
        sprite_.SetRotation(0.0f);
        sprite_.SetColor(colour);
        // When the batch refuses the sprite, control falls through to the direct draw.
        if (batch->Add(&sprite_)) return;
    }
    // Sprites queued earlier must be drawn first, or they would end up on top of this one.
    if (room_) room_->FlushBatch();
    // The rotated draw is given the centre, the plain one the top-left corner: for corner 0.2 and
    // size 0.4 the rotated call passes 0.4.
    if (rotated)
        DrawSprite(corner + size * 0.5f, size, colour, true, additive);
    else
        DrawSprite(corner, size, colour, false, additive);
    sprite_.SetSize(size);
}

void HOMItemSprite::UpdateHoverGlow(const math::Vec2& position, const math::Vec2& offset,
                                    float scale) {
    HOMItem::UpdateHoverGlow(position, offset, scale);
    if (!sprite_.HasImage()) return;
    // This object's sprite may still be queued, and DrawSprite would alter it before the batch
    // reads it. Flushing also keeps the glow above the image.
    if (room_) room_->FlushBatch();
    const math::Vec2 size = size_ * scale;
    DrawSprite((position - offset) * scale + size * 0.5f, size, GetGlowColour(), true, true);
}

bool HOMItemSprite::MaskHit(const math::Vec2& point) const {
    const AlphaMask* mask = sprite_.GetMask();
    if (!mask || mask->width <= 0 || mask->height <= 0 || size_.x <= 0.0f || size_.y <= 0.0f)
        return false;
    math::Vec2 local;
    if (std::fabs(rotation_) > 1.0e-6f) {
        const math::Vec2 centre = position_ + size_ * 0.5f;
        // The unrotated point is relative to the centre; adding half the size makes it relative to
        // the top-left corner, as in the other branch.
        local = ToUnrotated(point, centre, rotation_) + size_ * 0.5f;
    } else {
        local = point - position_;
    }
    const math::Vec2& uv0 = sprite_.GetUV0();
    const math::Vec2& uv1 = sprite_.GetUV1();
    // With UVs 0..2 and a point three quarters across, u is 1.5 and wraps to 0.5, which is column
    // 32 of a mask 64 wide.
    const float u = Wrap(uv0.x + (uv1.x - uv0.x) * (local.x / size_.x));
    const float v = Wrap(uv0.y + (uv1.y - uv0.y) * (local.y / size_.y));
    if (!std::isfinite(u) || !std::isfinite(v)) return false;
    // Wrap can round a tiny negative value up to exactly 1, which would index one past the last
    // column without the clamp.
    const int ix = std::clamp(int(u * float(mask->width)), 0, mask->width - 1);
    const int iy = std::clamp(int(v * float(mask->height)), 0, mask->height - 1);
    return mask->alpha[size_t(iy) * size_t(mask->width) + size_t(ix)] > ui::kAlphaHitThreshold;
}

bool HOMItemSprite::HitTest(const math::Vec2& point) const {
    if (!HOMItem::HitTest(point) || !sprite_.HasImage()) return false;
    if (sprite_.GetMask()) return MaskHit(point);
    return true;  // the object's rectangle is the sprite's
}

void HOMItemSprite::SetImage(const std::string& image) {
    HOMItem::SetImage(image);
    // The name is loaded as given, without the room folder that Init adds. The UV range is kept
    // only if the first dot is at index 2 or later: "ab.png" keeps it, "a.png" and "../ab.png" go
    // back to 0..1.
    const size_t dot = image.find('.');
    const bool keep_uv = dot != std::string::npos && dot > 1;
    const math::Vec2 uv0 = sprite_.GetUV0(), uv1 = sprite_.GetUV1();
    const bool had_mask = sprite_.GetMask() != nullptr;
    sprite_.Load(image, keep_uv ? uv0 : math::Vec2(0.0f, 0.0f),
                 keep_uv ? uv1 : math::Vec2(1.0f, 1.0f), sprite_.GetAdditive());
    // On a failed load path_ keeps the earlier name, and no mask is built.
    if (!sprite_.HasImage()) return;
    path_ = image;
    sprite_.SetPosition(position_);
    sprite_.SetSize(size_);
    if (had_mask) sprite_.BuildMask();
    HOMRoomAssetCache::Get().AddRoomImage(image, room_);
}

}  // namespace hom
