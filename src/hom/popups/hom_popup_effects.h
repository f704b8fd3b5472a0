// The transitions and backdrops a popup state opens and closes with, made by name:
//   transitions "zoomfadein" / "zoomfadeout": a live capture of the state grows from / shrinks
//   to the screen centre while fading, over 0.5 s ("zoomfadeout" closes the state at its end);
//   backdrops "shadow" (a drop-shadow image behind the state's rectangle; "shadow[path]" names
//   the image) and "blur", "blur_less", "blur_more" (a blurred, fading capture of the scene
//   behind the state). Blur backdrops stack: only the newest live one updates and draws.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"
#include "scene/named_creator_set.h"
#include "uikit/ui_sprite.h"

class ImageCache;

namespace vfx {
class RenderCache;
}

namespace hom {

class HOMPopupState;

// An ordered list of pointers (not owned) with add and remove hooks.
class HOMObserverList {
public:
    virtual ~HOMObserverList() = default;
    void Add(void* object);
    // The last occurrence, searched from the end; nothing when absent.
    void Remove(void* object);
    void* Top() const { return items_.empty() ? nullptr : items_.back(); }
    int Count() const { return int(items_.size()); }
    const std::vector<void*>& GetItems() const { return items_; }

protected:
    virtual void OnAdded(void* /*object*/) {}
    virtual void OnRemoved(void* /*object*/) {}

private:
    std::vector<void*> items_;
};

// What blur backdrops capture: a scene that draws itself at a render scale.
class HOMCaptureSource {
public:
    virtual ~HOMCaptureSource() = default;
    virtual void RenderForCapture() = 0;
    float render_scale = 1.0f;
};

// The capture source of blur backdrops; null means the room manager's top room.
void SetPopupCaptureSource(HOMCaptureSource* source);
HOMCaptureSource* GetPopupCaptureSource();

class HOMPopupTransition {
public:
    explicit HOMPopupTransition(HOMPopupState* owner) : owner_(owner) {}
    virtual ~HOMPopupTransition() = default;
    HOMPopupTransition(const HOMPopupTransition&) = delete;
    HOMPopupTransition& operator=(const HOMPopupTransition&) = delete;

    virtual void Start() = 0;
    virtual void Finish() = 0;
    // Ticks the counter; Finish once it is done.
    virtual void Update(float dt);
    virtual void Render(const math::Vec2& offset, float scale) = 0;
    virtual bool IsCapturing() const { return false; }

    bool IsDone() const { return counter_.IsDone(); }

protected:
    HOMPopupState* owner_;
    math::Counter counter_;
};

class HOMZoomFadeTransition : public HOMPopupTransition {
public:
    static constexpr int kTargetSize = 1024;
    HOMZoomFadeTransition(HOMPopupState* owner, float seconds, float from, float to, bool closing);
    ~HOMZoomFadeTransition() override;

    void Start() override;
    void Finish() override;
    // Ticks; while running redraws the owner into the target.
    void Update(float dt) override;
    void Render(const math::Vec2& offset, float scale) override;
    bool IsCapturing() const override { return capturing_; }

    // The value (alpha) and the quad's side now (screen units at scale 1).
    float GetValue() const;
    float GetExtent() const;
    ImageCache* GetTarget() const { return target_.get(); }

private:
    std::unique_ptr<ImageCache> target_;
    float from_;
    float to_;
    bool closing_;
    bool capturing_ = false;
};

class HOMPopupBackdrop {
public:
    explicit HOMPopupBackdrop(HOMPopupState* owner) : owner_(owner) {}
    virtual ~HOMPopupBackdrop() = default;
    HOMPopupBackdrop(const HOMPopupBackdrop&) = delete;
    HOMPopupBackdrop& operator=(const HOMPopupBackdrop&) = delete;

    virtual void Start() = 0;
    virtual void Stop() { done_ = true; }
    virtual void Update(float /*dt*/) {}
    virtual bool Render(const math::Vec2& offset, float scale) = 0;
    // Stands in for the whole scene.
    virtual bool ReplacesScene() const { return false; }
    // The scene shows through.
    virtual bool IsTranslucent() const { return true; }
    virtual bool DrawsDuringTransition() const { return false; }

    bool IsDone() const { return done_; }
    const std::string& GetParameter() const { return parameter_; }
    void SetParameter(const std::string& parameter) { parameter_ = parameter; }

protected:
    HOMPopupState* owner_;
    std::string parameter_;
    bool done_ = false;
};

class HOMShadowBackdrop : public HOMPopupBackdrop {
public:
    static constexpr const char* kDefaultImage = "ui_img/dropshadow.png";
    using HOMPopupBackdrop::HOMPopupBackdrop;
    void Start() override;
    bool Render(const math::Vec2& offset, float scale) override;

private:
    ui::UISprite sprite_;
};

class HOMBlurBackdrop : public HOMPopupBackdrop {
public:
    HOMBlurBackdrop(HOMPopupState* owner, float scale, float max_alpha, int blur_size);
    ~HOMBlurBackdrop() override;

    void Start() override;
    void Stop() override;
    void Update(float dt) override;
    bool Render(const math::Vec2& offset, float scale) override;
    bool ReplacesScene() const override { return true; }
    bool IsTranslucent() const override { return alpha_ < 0.99f; }
    bool DrawsDuringTransition() const override { return true; }
    // Draws the capture source into the cache (a forced one even when it can be restored).
    void Capture(bool forced);

    float GetAlpha() const { return alpha_; }
    float GetMaxAlpha() const { return max_alpha_; }
    float GetScale() const { return scale_; }
    int GetBlurSize() const { return blur_size_; }
    bool IsSuppressed() const { return suppressed_; }
    bool IsFadingOut() const { return fading_out_; }
    vfx::RenderCache* GetCache() const { return cache_.get(); }

    // Every live blur backdrop, oldest first.
    static HOMObserverList& LiveList();

private:
    std::unique_ptr<vfx::RenderCache> cache_;
    float scale_;
    float alpha_ = 0.0f;
    float max_alpha_;
    int blur_size_;
    bool fading_out_ = false;
    bool suppressed_ = false;
};

class HOMPopupTransitionRegistry {
public:
    using Creator = std::function<std::unique_ptr<HOMPopupTransition>(HOMPopupState*)>;
    static HOMPopupTransitionRegistry& Get();
    // Null for an unknown (or empty) name.
    std::unique_ptr<HOMPopupTransition> Create(const std::string& name, HOMPopupState* owner) const;
    // An empty name or one already held is ignored.
    void Register(const std::string& name, Creator creator);

private:
    HOMPopupTransitionRegistry();
    scene::NamedCreatorSet<HOMPopupTransition, HOMPopupState*> creators_;
};

class HOMPopupBackdropRegistry {
public:
    using Creator = std::function<std::unique_ptr<HOMPopupBackdrop>(HOMPopupState*)>;
    static HOMPopupBackdropRegistry& Get();
    // "kind" or "kind[parameter]"; null for an empty name or an unknown kind.
    std::unique_ptr<HOMPopupBackdrop> Create(const std::string& name, HOMPopupState* owner) const;
    void Register(const std::string& kind, Creator creator, bool replace);

private:
    HOMPopupBackdropRegistry();
    scene::NamedCreatorSet<HOMPopupBackdrop, HOMPopupState*> creators_;
};

}  // namespace hom
