/*
 * Runs particle effects over a screen rectangle, from a named row to the last particle.
 * CreateEffect finds the row, makes the class for its Type and sets position, size and offset
 * before Start, because Start may already spawn particles there. Start borrows a system from the
 * particle cache, Update counts down, emits and moves particles, and the destructor returns the
 * system. Timing rests on comparing lifetime_ with fade_time_, the longest particle life, so that
 * emission stops early enough for the last particles to die out.
 */
#include "hom/effects/hom_effect.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/hom_list_data.h"
#include "render/graphics.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"

namespace hom {

// --- base ------------------------------------------------------------------------------------

void HOMEffect::Finish() {
    End();
    finished_ = true;
}

void HOMEffect::Update(float seconds) {
    // Endless effects never count down, so their subclass has to call Finish itself, as
    // HOMPartEffect::Update does once no particle is alive.
    if (IsEndless() || finished_) return;
    lifetime_.Step(seconds);
    if (lifetime_.remaining < 0.0f) Finish();
}

// --- particle kinds --------------------------------------------------------------------------

HOMPartEffect::HOMPartEffect(const HOM_EFFECT_DATA* record, bool trigger, bool point)
    : HOMEffect(record), trigger_(trigger), point_(point) {}

HOMPartEffect::~HOMPartEffect() {
    // The cache restores the copy from its prototype: image changes never reach the next user.
    if (system_) part2d::Part2DCache::GetInstance()->Release(system_);
}

math::Vec2 HOMPartEffect::Area() const { return point_ ? math::Vec2(0.0f, 0.0f) : size_; }

void HOMPartEffect::Start() {
    // With no record or no system the effect is marked finished directly, without End, and system_
    // stays null, which the other methods test for.
    if (!record_) {
        finished_ = true;
        return;
    }
    system_ = part2d::Part2DCache::GetInstance()->Get(record_->File, 0, false);
    if (!system_) {
        VT_LOG(MSG_WARNING, "Unable to load part2d effect " << record_->File << " !!!");
        finished_ = true;
        return;
    }
    // Entry i replaces the image of group i. An empty entry keeps the group's own image, and
    // entries beyond the last group are ignored.
    const size_t groups = size_t(system_->GetGroupCount());
    for (size_t i = 0; i < std::min(record_->Items.size(), groups); ++i)
        if (!record_->Items[i].empty()) system_->GetGroup(unsigned(i))->SetImage(record_->Items[i]);
    if (trigger_) {
        util::MersenneTwister& random = util::MersenneTwister::GetInstance();
        for (size_t g = 0; g < groups; ++g) {
            part2d::PartGroup* group = system_->GetGroup(unsigned(g));
            for (int i = 0; i < group->GetMaxC(); ++i)
                group->SpawnParticle(random.RandomVec2(position_, position_ + Area()));
        }
        // A trigger effect leaves before the timing setup: IsEndless is true for it, and its end
        // depends on living particles alone.
        return;
    }
    // A Duration of 0 keeps the counter's default of one second; a negative one makes the effect
    // endless.
    if (record_->Duration > 0.0f) lifetime_.Set(record_->Duration);
    fade_time_ = 0.0f;
    for (size_t g = 0; g < groups; ++g)
        fade_time_ = std::max(fade_time_, system_->GetGroup(unsigned(g))->Lifespan.y);
}

void HOMPartEffect::Stop() {
    stopping_ = true;
    // Only ever shortens the remaining time. With 5 seconds left and a fade time of 1.5 it drops
    // to 1.5; with 1 second left it stays.
    if (lifetime_.remaining > fade_time_) lifetime_.remaining = fade_time_;
}

bool HOMPartEffect::IsEndless() const { return trigger_ || (record_ && record_->Duration < 0.0f); }

void HOMPartEffect::Update(float seconds) {
    HOMEffect::Update(seconds);
    if (finished_ || !system_) return;
    // A timed effect with Duration 5 and fade time 1.5 emits for about 3.5 seconds, then only lets
    // its particles age.
    if (!trigger_ && !stopping_ && (IsEndless() || lifetime_.remaining > fade_time_))
        system_->Emit(seconds, position_ + size_ * 0.5f, Area());
    system_->Update(seconds);
    // After a stop or a trigger, the effect can end as soon as its particles are gone, without
    // waiting for the counter.
    if ((stopping_ || trigger_) && system_->GetAliveCount() < 1) Finish();
}

void HOMPartEffect::Render(const math::Vec2& offset, float scale) {
    if (system_)
        system_->Render(offset - offset_, scale, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f));
}

// --- hint ------------------------------------------------------------------------------------

void HOMHintEffect::Start() {
    HOMPartEffect::Start();
    if (system_) system_->SetDrawsWhole(true);  // a hint is seen at once, beside any effect
    // The circle settles at the shorter side of the rectangle, but not below the minimum: 0.3 by
    // 0.2 gives 0.2, while 0.2 by 0.05 gives 0.09.
    target_radius_ = std::max(std::min(size_.x, size_.y), kMinTargetRadius);
}

void HOMHintEffect::Update(float seconds) {
    // Calls the base countdown, not HOMPartEffect::Update, which would also emit over the
    // rectangle and step the system a second time.
    HOMEffect::Update(seconds);
    if (finished_ || !system_) return;
    system_->Update(seconds);
    if (stopping_) {
        radius_ += seconds;
    } else if (lifetime_.remaining < fade_time_) {
        // In the last fade_time_ seconds the hint stops itself and the circle widens again, while
        // the streams go on emitting.
        Stop();
        radius_ += seconds;
    } else if (radius_ > target_radius_) {
        // The radius changes by one unit a second, so closing in from 1.0 to 0.09 takes about 0.91
        // seconds.
        radius_ -= seconds;
        if (radius_ <= target_radius_) {
            radius_ = target_radius_;
            closing_in_ = false;
        }
    } else if (radius_ < target_radius_) {
        radius_ += seconds;
        if (radius_ >= target_radius_) radius_ = target_radius_;
    }
    angle_ += seconds * (closing_in_ ? 4.0f : 2.5f);
    wobble_ += seconds * 3.0f;
    math::Vec2 d =
        math::Vec2(std::sin(angle_), std::cos(angle_)) * (std::sin(wobble_) * 0.01f + radius_);
    const math::Vec2 centre = position_ + size_ * 0.5f;
    // Six steps of 60 degrees space the streams evenly round the full circle.
    for (int i = 0; i < 6; ++i) {
        system_->Emit(seconds * 0.5f, centre + d, math::Vec2(0.0f, 0.0f));
        d.Rotate(60.0f);
    }
}

// --- manager ---------------------------------------------------------------------------------

HOMEffectManager& HOMEffectManager::Get() {
    static HOMEffectManager manager;
    return manager;
}

HOMEffectManager::HOMEffectManager() {
    kinds_.Register(
        "part",
        [](const HOM_EFFECT_DATA* r) { return std::make_unique<HOMPartEffect>(r, false, false); },
        false);
    kinds_.Register(
        "part_trigger",
        [](const HOM_EFFECT_DATA* r) { return std::make_unique<HOMPartEffect>(r, true, false); },
        false);
    kinds_.Register(
        "part_point",
        [](const HOM_EFFECT_DATA* r) { return std::make_unique<HOMPartEffect>(r, false, true); },
        false);
    kinds_.Register(
        "hint", [](const HOM_EFFECT_DATA* r) { return std::make_unique<HOMHintEffect>(r); }, false);
}

HOMEffect* HOMEffectManager::CreateEffect(const std::string& name, const math::Vec2& position,
                                          const math::Vec2& size, bool start) {
    // The effect keeps this pointer and no copy, so the record must outlive the effect.
    const HOM_EFFECT_DATA* record = GetEffectTable().Find(name);
    if (!record) return nullptr;
    std::unique_ptr<HOMEffect> effect = kinds_.Create(record->Type, record);
    if (!effect) return nullptr;
    effect->SetPosition(position);
    effect->SetSize(size);
    effect->SetOffset(
        math::Vec2(record->OffsetX * ScreenInvWidth, record->OffsetY * ScreenInvHeight));
    if (!start) return effect.release();
    effect->Start();
    // Taken before the move empties effect. Sorting moves only the owning pointers, so this
    // address stays valid.
    HOMEffect* kept = effect.get();
    effects_.push_back(std::move(effect));
    std::sort(effects_.begin(), effects_.end(),
              [](const std::unique_ptr<HOMEffect>& a, const std::unique_ptr<HOMEffect>& b) {
                  // Highest key first. Equal keys may land in either order, and a key changed
                  // later counts only at the next sort.
                  return a->GetSortKey() > b->GetSortKey();
              });
    return kept;
}

}  // namespace hom
