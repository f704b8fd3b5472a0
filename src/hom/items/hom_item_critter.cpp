/*
 * Draws a living creature in a room from its row in the critter table. Init looks the row up and
 * picks one of two visuals, a biped or a sprite; Update, Render and HitTest then branch on whether
 * the biped exists. The position is not stepped but worked out anew from the path's two ends and
 * the move timer. Without a row, Update and Render do nothing of their own.
 */
#include "hom/items/hom_item_critter.h"

#include <algorithm>

#include "hom/data/hom_extra_data.h"
#include "hom/room/hom_room.h"
#include "render/graphics.h"
#include "scene/bipeds/biped_instance.h"

namespace hom {

HOMItemCritter::HOMItemCritter(HOMRoom* room) : HOMItem(room) { heading_.SetSnap(true); }

HOMItemCritter::~HOMItemCritter() = default;

void HOMItemCritter::Init(const std::string& name, const std::string& image, int x, int y,
                          int width, int height, int layer_id, const std::string& parameter) {
    HOMItem::Init(name, image, x, y, width, height, layer_id, parameter);
    // Both ends start at the same point, so the blend in Update gives that point for every t until
    // SetPath spreads them.
    path_start_ = path_end_ = position_;
    if (parameter.empty()) return;
    critter_ = GetCritterTable().Find(parameter);
    if (!critter_) return;
    if (critter_->IsBiped) {
        biped_ = std::make_unique<bones::BipedInstance>();
        biped_->SetAnimation(critter_->IdleAnim, false);
        biped_->LoadBoneImages();
        // The drawn box of the biped as it stands now.
        math::Vec2 lo, hi;
        biped_->GetBounds(lo, hi);
        // The measured size replaces the layer's width and height, and Render uses it to centre
        // the biped.
        size_ = hi - lo;
        if (record_ && record_->IsActive) biped_->SetPixelHitTest(true, false);
    } else {
        sprite_.Load(parameter, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
        sprite_.GetImageSize(size_, 1.0f);
    }
    move_timer_.Set(critter_->MoveTime);
}

void HOMItemCritter::Update(float seconds) {
    HOMItem::Update(seconds);
    if (!critter_) return;
    if (biped_)
        biped_->Update(seconds);
    else
        sprite_.UpdateAnimation(seconds);
    // A MoveIdle critter passes here without Use, so it can glide while IsMoving still says false.
    if (!moving_ && !critter_->MoveIdle) return;
    move_timer_.Tick(seconds);
    // t is the share of the time gone: with a total of 4 and 3 remaining it is 0.25, a quarter of
    // the way. A zero total would divide by zero, so it counts as arrived.
    const float t = move_timer_.total > 0.0f
                        ? std::clamp(1.0f - move_timer_.remaining / move_timer_.total, 0.0f, 1.0f)
                        : 1.0f;
    position_ = path_start_ + (path_end_ - path_start_) * t;
    if (critter_->AlignPath) {
        heading_.SetTarget(math::AngleBetween(path_start_, path_end_));
        heading_.Update(seconds);
        rotation_ = heading_.GetAngle();
    }
}

void HOMItemCritter::Render(const math::Vec2& position, const math::Vec2& offset, float scale) {
    if (!critter_) return;
    if (room_) room_->FlushBatch();
    if (biped_) {
        biped_->position = (position + math::Vec2(size_.x * 0.5f, 0.0f) - offset) * scale;
        biped_->scale = scale;
        biped_->Render(math::Vec2(0.0f, 0.0f));
        return;
    }
    if (!sprite_.HasImage()) return;
    // Position and colour are put back after the draw; size and rotation are left, as the next
    // draw sets them again.
    const math::Vec2 keep = sprite_.GetPosition();
    const uint32_t keep_colour = sprite_.GetColor();
    sprite_.SetSize(size_ * scale);
    sprite_.SetRotation(rotation_);
    sprite_.SetColor(PackColorARGB(colour_.x, colour_.y, colour_.z, colour_.w * action_alpha_));
    sprite_.SetPosition((position - offset) + size_ * scale * 0.5f);
    sprite_.RenderRotated();
    sprite_.SetPosition(keep);
    sprite_.SetColor(keep_colour);
}

bool HOMItemCritter::HitTest(const math::Vec2& point) const {
    if (!HOMItem::HitTest(point)) return false;
    if (biped_) return biped_->HitTest(point);
    // The object's (turned) rectangle, where the sprite is drawn.
    return sprite_.HasImage();
}

// Nothing in this class clears the flag, so further uses have no effect and an arrived critter is
// held at its path end.
void HOMItemCritter::Use() {
    if (critter_ && !moving_) moving_ = true;
}

}  // namespace hom
