// Room effects: short particle shows over a rectangle of a room (screen units), described by a
// row of infos/effects.lua. The row's Type picks the kind: "part" emits over the rectangle for
// the row's Duration, "part_trigger" fills every group once and ends with its last particle,
// "part_point" emits at the rectangle's centre, "hint" sends six streams circling in on it.
// The particle systems come from the particle cache and go back to it with the effect.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"
#include "scene/named_creator_set.h"

namespace part2d {
class Part2D;
}

namespace hom {

struct HOM_EFFECT_DATA;

class HOMEffect {
public:
    explicit HOMEffect(const HOM_EFFECT_DATA* record) : record_(record) {}
    virtual ~HOMEffect() = default;
    HOMEffect(const HOMEffect&) = delete;
    HOMEffect& operator=(const HOMEffect&) = delete;

    virtual void Start() {}
    virtual void End() {}
    virtual void Restart() { lifetime_.remaining = lifetime_.total; }
    // Base: finishes at the next Update.
    virtual void Stop() { lifetime_.remaining = -1.0f; }
    virtual bool IsEndless() const { return false; }
    virtual void Update(float seconds);
    virtual void Render(const math::Vec2& offset, float scale) = 0;

    bool IsFinished() const { return finished_; }
    void SetPosition(const math::Vec2& p) { position_ = p; }
    void SetSize(const math::Vec2& s) { size_ = s; }
    const math::Vec2& GetOffset() const { return offset_; }
    void SetOffset(const math::Vec2& o) { offset_ = o; }
    int GetSortKey() const { return sort_key_; }
    void SetSortKey(int key) { sort_key_ = key; }

protected:
    // End, then finished.
    void Finish();

    const HOM_EFFECT_DATA* record_;
    math::Counter lifetime_{1.0f};
    math::Vec2 position_{0.0f, 0.0f};
    math::Vec2 offset_{0.0f, 0.0f};
    math::Vec2 size_{0.0f, 0.0f};
    int sort_key_ = -1;
    bool finished_ = false;
};

class HOMPartEffect : public HOMEffect {
public:
    HOMPartEffect(const HOM_EFFECT_DATA* record, bool trigger, bool point);
    ~HOMPartEffect() override;

    void Start() override;
    void Stop() override;
    bool IsEndless() const override;
    void Update(float seconds) override;
    // Drawn (offset - the record's pixel offset) so that a positive OffsetX moves it right.
    void Render(const math::Vec2& offset, float scale) override;

    part2d::Part2D* GetSystem() const { return system_; }
    float GetFadeTime() const { return fade_time_; }
    bool IsStopping() const { return stopping_; }

protected:
    // The emission area: the rectangle, or nothing for a point effect.
    math::Vec2 Area() const;

    part2d::Part2D* system_ = nullptr;
    float fade_time_ = 0.0f;
    bool trigger_;
    bool point_;
    bool stopping_ = false;
};

class HOMHintEffect : public HOMPartEffect {
public:
    static constexpr float kStartRadius = 1.0f;
    static constexpr float kMinTargetRadius = 0.09f;

    explicit HOMHintEffect(const HOM_EFFECT_DATA* record) : HOMPartEffect(record, false, false) {}

    void Start() override;
    void Update(float seconds) override;

    float GetRadius() const { return radius_; }
    float GetTargetRadius() const { return target_radius_; }
    bool IsClosingIn() const { return closing_in_; }

private:
    float radius_ = kStartRadius;
    float target_radius_ = kMinTargetRadius;
    float angle_ = 0.0f;
    float wobble_ = 0.0f;
    bool closing_in_ = true;
};

// The effect kinds by Type, and the list of effects it started itself (none in the framework:
// every effect belongs to an effect object).
class HOMEffectManager {
public:
    using KindRegistry = scene::NamedCreatorSet<HOMEffect, const HOM_EFFECT_DATA*>;

    static HOMEffectManager& Get();

    // The effect of that row of infos/effects.lua over the rectangle; null for an unknown row
    // or Type. With `start` it is started and kept here; otherwise the caller owns and starts it.
    HOMEffect* CreateEffect(const std::string& name, const math::Vec2& position,
                            const math::Vec2& size, bool start);
    int GetCount() const { return int(effects_.size()); }

private:
    HOMEffectManager();

    KindRegistry kinds_;
    std::vector<std::unique_ptr<HOMEffect>> effects_;
};

}  // namespace hom
