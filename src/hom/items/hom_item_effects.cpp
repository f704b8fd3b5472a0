/*
 * Lets a room effect live as a room object: created from a row name, updated and drawn with the
 * object, and gone with it. The effect ends in two steps when a target is lost: Update asks it to
 * stop, then goes on updating it until it reports that it has finished, and then marks the object
 * killed.
 */
#include "hom/items/hom_item_effects.h"

#include "core/log.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"

namespace hom {

HOMItemEffect::~HOMItemEffect() = default;

void HOMItemEffect::Init(const std::string& name, const std::string& image, int x, int y, int width,
                         int height, int layer_id, const std::string& parameter) {
    HOMItem::Init(name, image, x, y, width, height, layer_id, parameter);
    // This must follow the base Init, because SetImage creates the effect from the position, size
    // and layer id.
    SetImage(!parameter.empty() ? parameter : !image.empty() ? image : name);
}

void HOMItemEffect::SetImage(const std::string& effect) {
    // The old effect is destroyed before the new one is created. If creation fails the object is
    // left with no effect, which the other methods check for.
    effect_.reset();
    effect_.reset(HOMEffectManager::Get().CreateEffect(effect, position_, size_, false));
    if (!effect_) {
        VT_LOG(MSG_WARNING, "Unable to create item effect " << effect << " !!!");
        return;
    }
    effect_->SetSortKey(layer_id_);
    effect_->Start();
}

void HOMItemEffect::Update(float seconds) {
    HOMItem::Update(seconds);
    if (effect_) {
        effect_->Update(seconds);
        if (effect_->IsFinished()) {
            effect_.reset();
            SetKilled(true);
            return;
        }
    }
    if (!target_) return;
    int index = 0;
    // The list is asked before the target is read, since a target that has left the room may be
    // deleted.
    const bool present = room_ && room_->GetItems().IndexOf(target_, index);
    if (present && target_->IsVisible() && !target_->IsExcluded() && !target_->IsKilled()) return;
    if (effect_) effect_->Stop();
    // Clearing the target makes Stop a single call; the effect may still be playing out.
    target_ = nullptr;
}

void HOMItemEffect::SetRenderOffset(const math::Vec2&, float) {
    if (!effect_) return;
    effect_->SetPosition(position_);
    effect_->SetSize(size_);
}

void HOMItemEffect::Render(const math::Vec2&, const math::Vec2& offset, float scale) {
    if (!effect_) return;
    if (room_) room_->FlushBatch();
    effect_->Render(offset, scale);
}

}  // namespace hom
