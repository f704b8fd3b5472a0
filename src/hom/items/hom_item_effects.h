// hom::HOMItemEffect: the "effect" room object. It carries one room effect on its rectangle and
// layer, draws it in the room's object order, stops it once its target item is gone (taken,
// hidden, killed) and removes itself when the effect has finished. The room makes these for
// hints, sparkles and combinations (HOMRoom::AddEffectItem); a layer name[effect:row] makes one
// from the room file.
#pragma once

#include <memory>
#include <string>

#include "hom/effects/hom_effect.h"
#include "hom/items/hom_item.h"

namespace hom {

class HOMItemEffect : public HOMItem {
public:
    explicit HOMItemEffect(HOMRoom* room) : HOMItem(room) {}
    ~HOMItemEffect() override;

    void Init(const std::string& name, const std::string& image, int x, int y, int width,
              int height, int layer_id, const std::string& parameter) override;
    void Update(float seconds) override;
    void SetRenderOffset(const math::Vec2& offset, float scale) override;
    void Render(const math::Vec2& position, const math::Vec2& offset, float scale) override;
    bool HitTest(const math::Vec2&) const override { return false; }
    // A new effect of that row of infos/effects.lua (the old one goes); logged when none.
    void SetImage(const std::string& effect) override;
    std::string GetKindName() const override { return "effect"; }
    void* GetVisual() override { return effect_.get(); }

    HOMEffect* GetEffect() const { return effect_.get(); }
    HOMItem* GetTarget() const { return target_; }
    void SetTarget(HOMItem* target) { target_ = target; }

private:
    std::unique_ptr<HOMEffect> effect_;
    HOMItem* target_ = nullptr;
};

}  // namespace hom
