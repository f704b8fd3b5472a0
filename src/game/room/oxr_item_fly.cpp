/*
 * Moves one image through a pulse and then a flight, stepped by Update each frame. UpdatePulse
 * changes only the scale while phase_ is 0; its last swing sets phase_ to 1 and flight_timer_, and
 * Update then moves the sprite until it sets finished. Render draws what Update left in the
 * sprite.
 */
#include "game/room/oxr_item_fly.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"

namespace oxr {

namespace {

// Closer than this, start and target are one point.
constexpr float kSamePoint = 1e-6f;
// A rotation this close to 0 is drawn axis-aligned.
constexpr float kNoRotation = 0.00001f;

}  // namespace

// A longer duration slows the flight: 2 gives a speed factor of 0.25, 0.5 gives 1. Zero or less
// takes 1 and avoids the division.
OXRAnimationItemFly::OXRAnimationItemFly(float duration, const math::Vec2& start,
                                         const math::Vec2& target, const std::string& image,
                                         const std::string& particles, vfx::AnimationEngine* engine)
    : AnimActionBase(engine, duration, 0.0f),
      speed_factor_(duration > 0.0f ? 0.5f / duration : 1.0f),
      start_(start),
      target_(target) {
    sprite_.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    sprite_.SetPosition(start);
    // Kept because Update scales from this size each frame; scaling the current size would
    // compound.
    base_size_ = sprite_.GetSize();
    if (!particles.empty()) trail_ = part2d::Part2DCache::GetInstance()->Get(particles);
    if ((target - start).Magnitude() < kSamePoint) {
        in_place_ = true;
        VT_LOG(MSG_WARNING, "Item fly of " << image << " starts at its target (" << target.x << ", "
                                           << target.y << "): it lands where it pulsed");
    }
}

OXRAnimationItemFly::~OXRAnimationItemFly() { part2d::Part2DCache::GetInstance()->Release(trail_); }

float OXRAnimationItemFly::FlightTime(const math::Vec2& start, const math::Vec2& target) {
    const float span = std::max(std::fabs(target.x - start.x), std::fabs(target.y - start.y));
    // An offset of (0.4, 0.1) gives 0.6; one of (0.1, 0.1) is raised from 0.15 to 0.3.
    return std::clamp(span * 1.5f, 0.3f, 0.7f);
}

void OXRAnimationItemFly::UpdatePulse(float dt) {
    pulse_speed_ = std::min(pulse_speed_ + dt, 1.0f);
    if (pulse_scale_ < pulse_target_) {
        // The constant 2.0 lets the scale reach its target; the proportional part alone would only
        // creep towards it.
        pulse_scale_ += dt * ((pulse_target_ - pulse_scale_) * 0.2f + 2.0f) * pulse_speed_;
        if (pulse_scale_ >= pulse_target_) {
            pulse_scale_ = pulse_target_;
            pulse_target_ = 1.0f;
            pulse_speed_ = 0.5f;
        }
    } else if (pulse_scale_ > pulse_target_) {
        pulse_scale_ -= dt * ((pulse_scale_ - pulse_target_) * 0.2f + 2.0f) * pulse_speed_;
        if (pulse_scale_ <= pulse_target_) {
            pulse_scale_ = 1.0f;
            // The first return to 1.0 lowers the count from 2 to 1 and swings again; the second
            // starts the flight.
            if (pulses_left_ < 2) {
                phase_ = 1;
                flight_timer_.Set(FlightTime(start_, target_));
            } else {
                --pulses_left_;
                pulse_target_ = 1.5f;
                pulse_speed_ = 0.5f;
            }
        }
    }
}

void OXRAnimationItemFly::Update(float dt) {
    const math::Vec2 d = target_ - sprite_.GetPosition();
    const float dist = d.Magnitude();
    const float total = (target_ - start_).Magnitude();
    const float ratio = in_place_ ? 0.0f : dist / total;
    math::Vec2 dir = d;
    dir.Normalize();
    const math::Vec2 step = dir * (speed_factor_ * flight_ramp_ * (dist * 0.05f + dt));

    if (phase_ == 0) {
        UpdatePulse(dt);
    } else {
        flight_ramp_ = std::min(flight_ramp_ + dt, 1.0f);
        // Distance ends the flight, not the timer: a step longer than the way left would
        // overshoot.
        if (in_place_ || dist < step.Magnitude()) {
            finished = true;
        } else {
            sprite_.SetPosition(sprite_.GetPosition() + step);
            flight_timer_.Tick(dt);
        }
    }
    if (trail_) {
        trail_->Update(dt);
        trail_->Emit(dt, sprite_.GetPosition(), math::Vec2(0.0f, 0.0f));
    }
    if (IsFlying()) {
        // With 0.75 of the way left the scale is 0.75 and the rotation -270; with 0.25 left they
        // are 0.5 and -90.
        flight_scale_ = ratio < 0.5f ? 0.5f : ratio;
        sprite_.SetRotation(ratio * -360.0f);
    }
    sprite_.SetSize(base_size_ * (pulse_scale_ * flight_scale_));
    sprite_.UpdateAnimation(dt);
}

void OXRAnimationItemFly::Render(const math::Vec2& /*offset*/, float /*scale*/) {
    if (trail_) trail_->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    if (std::fabs(sprite_.GetRotation()) <= kNoRotation) {
        const math::Vec2 centre = sprite_.GetPosition();
        // The unrotated draw needs the corner; the centre goes back afterwards because Update
        // measures the distance from it.
        sprite_.SetPosition(centre - sprite_.GetSize() * 0.5f);
        sprite_.Render();
        sprite_.SetPosition(centre);
    } else {
        sprite_.RenderRotated();
    }
}

}  // namespace oxr
