// OXRAnimationItemFly: the reward of a find. The found item's image pulses twice where it lies,
// then flies to its target (a list entry, a clue slot, a customer, the money counter) turning
// once and shrinking, with a particle trail behind it. The animation engine owns, updates and
// draws it and deletes it once it has finished; the creator's finish callback runs then.
#pragma once

#include <string>

#include "core/counter.h"
#include "core/math_types.h"
#include "scene/anim_engine.h"
#include "uikit/ui_sprite.h"

namespace part2d {
class Part2D;
}

namespace oxr {

class OXRAnimationItemFly : public vfx::AnimActionBase {
public:
    // Start and target are screen points (0..1); the image starts centred on `start`. An empty
    // particle file gives no trail.
    OXRAnimationItemFly(float duration, const math::Vec2& start, const math::Vec2& target,
                        const std::string& image, const std::string& particles,
                        vfx::AnimationEngine* engine);
    ~OXRAnimationItemFly() override;

    void Update(float dt) override;
    void Render(const math::Vec2& offset, float scale) override;

    // 0 while pulsing, 1 while flying.
    int GetPhase() const { return phase_; }
    bool IsFlying() const { return flight_timer_.total != 0.0f; }
    const ui::UISprite& GetSprite() const { return sprite_; }
    part2d::Part2D* GetTrail() const { return trail_; }

    // The flight's length for a start-to-target offset: 1.5 x the larger axis, 0.3 .. 0.7 s.
    static float FlightTime(const math::Vec2& start, const math::Vec2& target);

private:
    void UpdatePulse(float dt);

    int pulses_left_ = 2;
    float flight_ramp_ = 0.0f;
    float speed_factor_;
    float pulse_speed_ = 0.5f;
    float pulse_scale_ = 1.0f;
    float pulse_target_ = 1.5f;
    float flight_scale_ = 1.0f;
    math::Vec2 base_size_;
    math::Vec2 start_;
    math::Vec2 target_;
    math::Counter flight_timer_;
    int phase_ = 0;
    part2d::Part2D* trail_ = nullptr;
    ui::UISprite sprite_;
    // Start and target coincide: there is no way to go, so the image lands as soon as it has
    // pulsed (the distance ratio would divide by zero).
    bool in_place_ = false;
};

}  // namespace oxr
