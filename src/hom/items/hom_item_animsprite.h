// hom::HOMItemAnimSprite: the "animsprite" room object, a small crowd of sprites or bipeds
// that idle on the waypoints of a layout and travel in straight lines between them, bobbing and
// leaving fading trails of copies of themselves. Everything about the crowd comes from the
// script anim/<name>.lua (a global table of that name), the waypoints from layouts/<Layout>.lua.
//
// Note the image suffixes: a moving object shows base + IdlePostcat and a resting one
// base + MovePostcat, the reverse of what the key names suggest (the data is written so).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "hom/items/hom_item.h"
#include "uikit/ui_sprite.h"

namespace bones {
class BipedInstance;
}

namespace hom {

class HOMLayout;
class HOMItemAnimSprite;

struct HOMAnimSettings {
    std::string Layout;
    std::string IdlePostcat;
    std::string MovePostcat;
    std::string Type = "sprite";
    float MoveSpeed = 5.0f;     // pixels per second
    float BobSpeed = 0.0f;      // degrees per second
    float BobAmplitude = 0.0f;  // pixels
    float IdleTime = 1.0f;
    float TrailTime = 0.0f;
    float TrailDuration = 0.0f;
    float TrailTransparency = 0.1f;
    int TrailCount = 0;
    int ObjectCount = 0;
    bool IsAdditive = false;
    bool ReverseFlip = false;
    bool ClickThru = false;
    std::vector<std::string> Images;
};

struct HOMAnimTrail {
    math::Vec2 position;
    math::Counter life;
    float anim_time = 0.0f;
    bool facing = false;
};

class HOMAnimObject {
public:
    explicit HOMAnimObject(HOMItemAnimSprite* owner);
    virtual ~HOMAnimObject() = default;
    HOMAnimObject(const HOMAnimObject&) = delete;
    HOMAnimObject& operator=(const HOMAnimObject&) = delete;

    void Start(const math::Vec2& position);
    virtual void Update(float seconds);
    bool Render(const math::Vec2& offset, float scale);
    virtual bool HitTest(const math::Vec2& point) const = 0;
    virtual float GetAnimTime() const = 0;
    virtual void SetAnimTime(float t) = 0;
    void UpdateIdle(float seconds);
    virtual bool Draw(const math::Vec2& position, float scale, bool mirrored, bool additive,
                      uint32_t colour) = 0;
    virtual void LoadImage(bool moving) = 0;

    const math::Vec2& GetPosition() const { return position_; }
    const math::Vec2& GetSize() const { return size_; }
    const math::Vec2& GetTarget() const { return target_; }
    float GetIdleTimer() const { return idle_; }
    float GetBobOffset() const { return bob_offset_; }
    bool IsFacingLeft() const { return facing_; }
    const std::vector<HOMAnimTrail>& GetTrails() const { return trails_; }
    const std::string& GetImageName() const { return image_name_; }

protected:
    // The object's size at Start: the image's, or the biped's default bounds.
    virtual math::Vec2 MeasureSize() = 0;
    void Arrive();

    HOMItemAnimSprite* owner_;
    const HOMAnimSettings& settings_;
    std::string image_base_;
    std::string image_name_;
    math::Counter trail_timer_;
    math::Vec2 position_{0.0f, 0.0f};
    math::Vec2 size_{0.0f, 0.0f};
    math::Vec2 target_{0.0f, 0.0f};
    float idle_ = 0.0f;
    std::vector<HOMAnimTrail> trails_;
    float bob_offset_ = 0.0f;
    float bob_phase_ = 0.0f;
    bool facing_ = false;
};

class HOMAnimSpriteObject : public HOMAnimObject {
public:
    using HOMAnimObject::HOMAnimObject;
    void Update(float seconds) override;
    bool HitTest(const math::Vec2& point) const override;
    float GetAnimTime() const override { return sprite_.GetAnimTime(); }
    void SetAnimTime(float t) override;
    bool Draw(const math::Vec2& position, float scale, bool mirrored, bool additive,
              uint32_t colour) override;
    void LoadImage(bool moving) override;

protected:
    math::Vec2 MeasureSize() override;

private:
    ui::UISprite sprite_;
};

class HOMAnimBipedObject : public HOMAnimObject {
public:
    explicit HOMAnimBipedObject(HOMItemAnimSprite* owner);
    ~HOMAnimBipedObject() override;
    void Update(float seconds) override;
    bool HitTest(const math::Vec2& point) const override;
    float GetAnimTime() const override;
    void SetAnimTime(float t) override;
    bool Draw(const math::Vec2& position, float scale, bool mirrored, bool additive,
              uint32_t colour) override;
    void LoadImage(bool moving) override;

protected:
    math::Vec2 MeasureSize() override;

private:
    std::unique_ptr<bones::BipedInstance> biped_;
    bool first_animation_ = true;
};

class HOMItemAnimSprite : public HOMItem {
public:
    explicit HOMItemAnimSprite(HOMRoom* room);
    ~HOMItemAnimSprite() override;

    void Init(const std::string& name, const std::string& image, int x, int y, int width,
              int height, int layer_id, const std::string& parameter) override;
    void Update(float seconds) override;
    void SetRenderOffset(const math::Vec2&, float) override {}
    void Render(const math::Vec2& position, const math::Vec2& offset, float scale) override;
    bool HitTest(const math::Vec2& point) const override;
    // Loads anim/<name>.lua: the whole crowd is made again.
    void SetImage(const std::string& name) override { Load(name); }
    std::string GetKindName() const override { return "animsprite"; }
    void* GetVisual() override { return &objects_; }

    void Load(const std::string& name);
    void ClearObjects();
    // A waypoint of the layout far enough from the object (farther than its smaller side),
    // else where it stands.
    math::Vec2 PickTarget(const HOMAnimObject& object) const;

    const HOMAnimSettings& GetSettings() const { return settings_; }
    const std::vector<std::unique_ptr<HOMAnimObject>>& GetObjects() const { return objects_; }

private:
    HOMAnimSettings settings_;
    std::unique_ptr<HOMLayout> layout_;
    std::vector<std::unique_ptr<HOMAnimObject>> objects_;
};

}  // namespace hom
