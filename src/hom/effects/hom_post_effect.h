// Room post-effects: treatments of a whole room that run over, or instead of, its own drawing,
// made by a text name[parameter] through hom::HOMPostEffectRegistry:
//   water[layer]    the objects behind the layer ripple in a water surface (drawn by the room's
//                   water object), the objects in front are drawn over it;
//   blur[preset]    a blurred snapshot of the room fades in over it and pauses it; Stop fades
//                   it out again;
//   lighting[image] the room is multiplied by a dark light map with one glow at the pointer.
// The room owns its post-effects, updates them newest first and draws them after its objects.
#pragma once

#include <memory>
#include <string>

#include "core/math_types.h"
#include "scene/named_creator_set.h"

namespace vfx {
class VFXWater;
class RenderCache;
class LightLayer;
class GlowSprite;
}  // namespace vfx

namespace hom {

class HOMRoom;

class HOMRoomPostEffect {
public:
    explicit HOMRoomPostEffect(HOMRoom* room) : room_(room) {}
    virtual ~HOMRoomPostEffect() = default;
    HOMRoomPostEffect(const HOMRoomPostEffect&) = delete;
    HOMRoomPostEffect& operator=(const HOMRoomPostEffect&) = delete;

    // Builds the effect object; the room calls it once, before the effect joins its list.
    virtual void Start() = 0;
    virtual void End() {}
    // A gentle stop.
    virtual void Stop() { finished_ = true; }
    virtual void Update(float seconds) = 0;
    virtual void Render(const math::Vec2& offset, float scale) = 0;
    virtual bool LetsOlderRun() const { return true; }
    virtual bool ShowsRoomObjects() const { return true; }
    virtual bool PausesRoom() const { return false; }
    virtual void* GetEffectObject() const { return nullptr; }

    const std::string& GetName() const { return name_; }
    const std::string& GetParameter() const { return parameter_; }
    void SetNames(const std::string& name, const std::string& parameter) {
        name_ = name;
        parameter_ = parameter;
    }
    bool IsFinished() const { return finished_; }
    void SetFinished(bool on) { finished_ = on; }

protected:
    HOMRoom* room_;
    std::string name_;
    std::string parameter_;
    bool finished_ = false;
};

// The water of a room: the objects behind the threshold layer are captured into it.
class HOMWaterSurface {
public:
    explicit HOMWaterSurface(HOMRoom* room);
    virtual ~HOMWaterSurface();
    HOMWaterSurface(const HOMWaterSurface&) = delete;
    HOMWaterSurface& operator=(const HOMWaterSurface&) = delete;

    virtual bool BeginCapture();
    virtual void EndCapture();
    // The room object's arguments: the surface covers the screen from its own origin, so the
    // position is not used; the room's offset is the water's view and the scale its zoom.
    virtual void Render(const math::Vec2& position, const math::Vec2& offset, float scale);
    virtual void Update(float seconds);

    vfx::VFXWater* GetWater() const { return water_.get(); }
    int GetThreshold() const { return threshold_; }
    void SetThreshold(int layer) { threshold_ = layer; }

private:
    HOMRoom* room_;
    std::unique_ptr<vfx::VFXWater> water_;
    int threshold_ = 0;
};

class HOMWaterPostEffect : public HOMRoomPostEffect {
public:
    static constexpr const char* kTexture = "img/water_texture.jpg";

    explicit HOMWaterPostEffect(HOMRoom* room);
    ~HOMWaterPostEffect() override;
    void Start() override;
    void Update(float seconds) override;
    void Render(const math::Vec2& offset, float scale) override;
    bool ShowsRoomObjects() const override { return false; }
    void* GetEffectObject() const override { return surface_.get(); }
    HOMWaterSurface* GetSurface() const { return surface_.get(); }

private:
    std::unique_ptr<HOMWaterSurface> surface_;
};

class HOMBlurPostEffect : public HOMRoomPostEffect {
public:
    explicit HOMBlurPostEffect(HOMRoom* room);
    ~HOMBlurPostEffect() override;
    void Start() override;
    void Stop() override { fading_out_ = true; }
    void Update(float seconds) override;
    void Render(const math::Vec2& offset, float scale) override;
    bool ShowsRoomObjects() const override;
    bool PausesRoom() const override { return true; }
    void* GetEffectObject() const override { return cache_.get(); }

    float GetAlpha() const { return alpha_; }
    float GetMaxAlpha() const { return max_alpha_; }
    float GetCaptureScale() const { return capture_scale_; }
    int GetBlurSize() const { return blur_size_; }
    vfx::RenderCache* GetCache() const { return cache_.get(); }

private:
    void Capture();

    std::unique_ptr<vfx::RenderCache> cache_;
    math::Vec2 capture_position_{0.0f, 0.0f};
    math::Vec2 capture_size_{0.0f, 0.0f};
    float capture_scale_ = 0.25f;
    float alpha_ = 0.0f;
    float max_alpha_ = 0.67f;
    int blur_size_ = 5;
    bool fading_out_ = false;
};

class HOMLightingPostEffect : public HOMRoomPostEffect {
public:
    static constexpr const char* kDefaultGlow = "decals/spr_glow_007.png";

    explicit HOMLightingPostEffect(HOMRoom* room);
    ~HOMLightingPostEffect() override;
    void Start() override;
    void Update(float seconds) override;
    void Render(const math::Vec2& offset, float scale) override;
    void* GetEffectObject() const override { return layer_.get(); }

    vfx::LightLayer* GetLayer() const { return layer_.get(); }
    vfx::GlowSprite* GetGlow() const { return glow_; }

private:
    std::unique_ptr<vfx::LightLayer> layer_;
    vfx::GlowSprite* glow_ = nullptr;  // owned by the layer
};

class HOMPostEffectRegistry {
public:
    using Kinds = scene::NamedCreatorSet<HOMRoomPostEffect, HOMRoom*>;

    static HOMPostEffectRegistry& Get();

    // The effect a text name[parameter] names, not started; null for an empty text or an
    // unknown name.
    std::unique_ptr<HOMRoomPostEffect> Create(const std::string& text, HOMRoom* room) const;

private:
    HOMPostEffectRegistry();
    Kinds kinds_;
};

}  // namespace hom
