// The particle movers: a widget fades (UIPartFade), zooms (UIPartZoom) or flies and scales
// (UIPartScaleMove) while a particle system from the cache bursts along its edges. The system
// goes back to the cache with the mover. While particles of the system's first group live the
// mover keeps running after its duration, so the burst finishes; only then does it run its end
// script and callback. It waits at most as long as a particle of that group lives, and a second
// more (kMostQuietSeconds in all): an effect whose particles are born again as they die (a
// rebirth rule, a trigger) would keep it, and what it holds, for good.
#pragma once

#include <memory>
#include <string>

#include "core/math_types.h"
#include "uikit/mover_factory.h"
#include "uikit/ui_mover.h"
#include "uikit/ui_sprite.h"

class ImageCache;

namespace part2d {
class Part2D;
}

namespace ui {

// The part the three kinds share: the system, its bursts and its drawing.
class UIPartMover : public UIMover {
public:
    UIPartMover(UIWidget* widget, float delay, float duration, const std::string& file,
                const std::string& end_script);
    ~UIPartMover() override;

    // The longest a finished mover waits for its particles.
    static constexpr float kMostQuietSeconds = 10.0f;

    part2d::Part2D* GetPartsys() const { return system_; }
    bool HasSpawned() const { return spawned_; }
    // Cancelled, it neither steps nor bursts: it may go at once.
    bool EndsWhenCancelled() const override { return true; }
    // How long, once finished, it waits for the first group's particles to die.
    float QuietWait() const;
    float MostWait() const override { return QuietWait(); }
    // Its system's particles, each group's whole room.
    long long HeldBytes() const override;

protected:
    // Spawn rounds times: one particle per non-secondary group along each edge of the widget.
    void Burst();
    // Sparks over the opaque parts of the widget's picture; false without a picture or mask.
    bool BurstOverImage();
    void UpdateParticles(float dt);
    void RenderParticles();
    // The end of a particle kind: a first burst when `burst_now`, else wait while group 0 has
    // live particles; only then the base finish.
    void FinishWhenQuiet(bool burst_now);

    part2d::Part2D* system_ = nullptr;
    int spawn_rounds_ = 0;
    bool spawned_ = false;
    bool quieting_ = false;  // finished, waiting for the particles
    float quiet_waited_ = 0.0f;
};

class UIPartFade : public UIPartMover {
public:
    UIPartFade(UIWidget* widget, float delay, float duration, float alpha_from, float alpha_to,
               const std::string& file, const std::string& end_script = std::string());
    ~UIPartFade() override;
    void Step(float dt) override;
    void OnFinish() override;
    void Render() override;

private:
    math::Vec4 from_;
    math::Vec4 to_;
    bool fading_in_;
};

class UIPartZoom : public UIPartMover {
public:
    UIPartZoom(UIWidget* widget, float delay, float duration, bool zoom_in, const std::string& file,
               bool hide_after, const std::string& end_script = std::string());
    ~UIPartZoom() override;
    void Step(float dt) override;
    void OnFinish() override;
    void Render() override;

    const UISprite& GetSprite() const { return sprite_; }

protected:
    // s: t zooming in, 1 - t zooming out.
    float Scale() const;

    UISprite sprite_;
    math::Vec4 color_;
    math::Vec2 position_;
    math::Vec2 size_;
    bool zoom_in_;
    bool hide_after_;
};

// The scale-and-move movers' snapshot: a render target the size of the part of the screen the
// scaled widget's tree draws on (the map's wheel: 500 x 574 pixels, 1.1 MiB), a texture the
// driver fills with zeros when it is made (tens of milliseconds of a busy machine's frame). A
// mover gives its target back when it goes and the next one of the same size takes it, cleared
// before it is drawn into; a screen that will scale a panel soon has one made ahead, outside the
// frame of the click that opens the panel, and lets it go when it is left. One target is kept;
// the scene's shut-down frees it.
void MakeSnapshotTargetAhead(UIWidget* widget);
bool HasSnapshotTargetKept();
// The kept target's size in pixels; false (and 0 x 0) when none is kept.
bool KeptSnapshotSize(int& w, int& h);
void DropSnapshotTargets();

class UIPartScaleMove : public UIPartZoom {
public:
    UIPartScaleMove(UIWidget* widget, float delay, float duration, const math::Vec2& point,
                    bool zoom_in, const std::string& file,
                    const std::string& end_script = std::string());
    ~UIPartScaleMove() override;
    void Step(float dt) override;
    void Render() override;
    // The snapshot scaled about the current position's centre, in that colour.
    virtual void RenderCache(int a, int r, int g, int b, bool additive);

    bool HasSnapshot() const { return snapshot_taken_; }
    const math::Vec2& GetCurrentPosition() const { return current_; }

private:
    std::unique_ptr<ImageCache> cache_;
    bool snapshot_taken_ = false;
    // The snapshot's corner from the widget's, and its size, in view units.
    math::Vec2 snapshot_offset_;
    math::Vec2 snapshot_size_;
    int snapshot_pixels_[2] = {0, 0};  // its size asked of the device
    math::Vec2 current_;
    math::Vec2 from_;
    math::Vec2 to_;
};

}  // namespace ui
