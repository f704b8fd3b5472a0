// hom::HOMItemCritter: the "critter" room object, a creature of infos/critter.lua (the layer's
// parameter names the row; a sprite critter's image has the same name). Once used (or at once
// with MoveIdle) it glides from its path start to its path end over MoveTime seconds, turning
// to face along the path with AlignPath.
//
// The rows' StartPoint, Movement and MoveAnim are read and kept but nothing chooses a path from
// them: the path's two ends start at the critter's own place, so a gliding critter stays where
// it stands until its owner gives it a path (SetPath).
#pragma once

#include <memory>
#include <string>

#include "core/counter.h"
#include "core/math_types.h"
#include "hom/items/hom_item.h"
#include "uikit/ui_sprite.h"

namespace bones {
class BipedInstance;
}

namespace hom {

struct HOM_CRITTER_DATA;

class HOMItemCritter : public HOMItem {
public:
    explicit HOMItemCritter(HOMRoom* room);
    ~HOMItemCritter() override;

    void Init(const std::string& name, const std::string& image, int x, int y, int width,
              int height, int layer_id, const std::string& parameter) override;
    void Update(float seconds) override;
    void SetRenderOffset(const math::Vec2&, float) override {}
    void Render(const math::Vec2& position, const math::Vec2& offset, float scale) override;
    // A critter never glows.
    void UpdateHoverGlow(const math::Vec2&, const math::Vec2&, float) override {}
    bool HitTest(const math::Vec2& point) const override;
    // Starts the glide (once).
    void Use() override;
    std::string GetKindName() const override { return "critter"; }

    void SetPath(const math::Vec2& start, const math::Vec2& end) {
        path_start_ = start;
        path_end_ = end;
    }
    const HOM_CRITTER_DATA* GetCritter() const { return critter_; }
    bool IsMoving() const { return moving_; }

private:
    const HOM_CRITTER_DATA* critter_ = nullptr;
    std::unique_ptr<bones::BipedInstance> biped_;
    ui::UISprite sprite_;
    bool moving_ = false;
    math::Vec2 path_start_{0.0f, 0.0f};
    math::Vec2 path_end_{0.0f, 0.0f};
    math::Counter move_timer_{0.0f};
    math::AngleSlew heading_{0.0f, 180.0f};
};

}  // namespace hom
