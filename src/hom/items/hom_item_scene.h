// Room objects that show a drawing object of the scene layer instead of a plain image:
//   "bgscene" (and layer names starting with $)  an animated background scene, recycled
//                                                through BGSceneCache;
//   "biped"      a skeletal biped standing on the bottom centre of the layer's rectangle;
//   "character"  a layered cutscene character;
//   "waterfx"    the room's water surface (it adds the post-effect water[LayerID]) stirred by
//                the pointer four times a second; the layer's rectangle is where it can be
//                seen, and only the water's cells that reach into it are drawn.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "hom/items/hom_item.h"
#include "uikit/ui_sprite.h"

namespace background {
class BGScene;
}
namespace bones {
class BipedInstance;
}
class CutsceneCharacter;

namespace hom {

class HOMItemFactory;
class HOMWaterSurface;

// Idle background scenes by file (case ignored), reused by the next object of the same file.
class BGSceneCache {
public:
    static BGSceneCache& Get();

    // A pooled scene of the file, else a newly loaded one; null for an empty name or a file
    // that failed to load once.
    background::BGScene* Acquire(const std::string& file);
    // Reset and pooled (deleted when its file never loaded).
    void Release(background::BGScene* scene);
    int PooledCount(const std::string& file) const;
    int LoadCount() const { return loads_; }
    // Deletes every pooled scene and forgets the files.
    void Clear();

private:
    struct Entry {
        std::vector<std::unique_ptr<background::BGScene>> pool;
        bool loadable = true;
    };
    static std::string Key(const std::string& file);

    std::map<std::string, Entry> entries_;
    int loads_ = 0;
};

class HOMItemBGScene : public HOMItem {
public:
    static constexpr const char* kBackdrop = "ui_img/black_bg.png";

    explicit HOMItemBGScene(HOMRoom* room);
    ~HOMItemBGScene() override;
    void Init(const std::string& name, const std::string& image, int x, int y, int width,
              int height, int layer_id, const std::string& parameter) override;
    void Update(float seconds) override;
    void Render(const math::Vec2& position, const math::Vec2& offset, float scale) override;
    bool HitTest(const math::Vec2&) const override { return false; }
    std::string GetKindName() const override { return "bgscene"; }
    void* GetVisual() override { return scene_; }

private:
    background::BGScene* scene_ = nullptr;
    std::string file_;
};

class HOMItemBiped : public HOMItem {
public:
    explicit HOMItemBiped(HOMRoom* room);
    ~HOMItemBiped() override;
    void Init(const std::string& name, const std::string& image, int x, int y, int width,
              int height, int layer_id, const std::string& parameter) override;
    void Update(float seconds) override;
    void SetRenderOffset(const math::Vec2&, float) override {}
    void Render(const math::Vec2& position, const math::Vec2& offset, float scale) override;
    // Drawn again in the glow colour (the biped's tint).
    void UpdateHoverGlow(const math::Vec2& position, const math::Vec2& offset,
                         float scale) override;
    bool HitTest(const math::Vec2& point) const override;
    void SetImage(const std::string& name) override;
    std::string GetKindName() const override { return "biped"; }
    void* GetVisual() override { return biped_.get(); }
    bones::BipedInstance& GetBiped() { return *biped_; }

private:
    void DrawBiped(const math::Vec2& position, const math::Vec2& offset, float scale, bool tint);

    std::unique_ptr<bones::BipedInstance> biped_;
};

class HOMItemCharacter : public HOMItem {
public:
    explicit HOMItemCharacter(HOMRoom* room);
    ~HOMItemCharacter() override;
    void Init(const std::string& name, const std::string& image, int x, int y, int width,
              int height, int layer_id, const std::string& parameter) override;
    void Update(float seconds) override;
    void Render(const math::Vec2& position, const math::Vec2& offset, float scale) override;
    void UpdateHoverGlow(const math::Vec2& position, const math::Vec2& offset,
                         float scale) override;
    bool HitTest(const math::Vec2& point) const override;
    void SetImage(const std::string& name) override;
    std::string GetKindName() const override { return "character"; }
    void* GetVisual() override { return character_.get(); }

private:
    std::unique_ptr<CutsceneCharacter> character_;
};

class HOMItemWater : public HOMItem {
public:
    static constexpr float kRipplePeriod = 0.25f;
    static constexpr float kStrength = 10.0f;
    static constexpr float kPressedStrength = 70.0f;

    explicit HOMItemWater(HOMRoom* room) : HOMItem(room) {}
    void Init(const std::string& name, const std::string& image, int x, int y, int width,
              int height, int layer_id, const std::string& parameter) override;
    // Stirs the water at the pointer when the ripple timer runs out (the base Update is not
    // run).
    void Update(float seconds) override;
    void Render(const math::Vec2& position, const math::Vec2& offset, float scale) override;
    void UpdateHoverGlow(const math::Vec2&, const math::Vec2&, float) override {}
    bool HitTest(const math::Vec2&) const override { return false; }
    // The next Update stirs at once.
    void Use() override { ripple_.remaining = -1.0f; }
    void SetImage(const std::string&) override {}
    std::string GetKindName() const override { return "water"; }
    void* GetVisual() override { return surface_; }
    HOMWaterSurface* GetSurface() const { return surface_; }

private:
    HOMWaterSurface* surface_ = nullptr;  // the room's post-effect owns it
    math::Counter ripple_{0.0f};
};

// The kinds of this file, the effect, cutscene, animsprite and critter kinds.
void RegisterSceneKinds(HOMItemFactory& factory);

}  // namespace hom
