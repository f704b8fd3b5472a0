/*
 * Builds the opening and closing visuals of popup states by name and runs them. A zoom transition
 * redraws its owner into an offscreen image while it runs, and Render stretches that image over a
 * centred quad. Blur backdrops share one static list of live instances: a starting one suppresses
 * the others, and a destroyed one hands drawing back to the newest left. Their scene comes from a
 * replaceable capture source. Nothing is drawn before Start, which makes the image, sprite or
 * cache.
 */
#include "hom/popups/hom_popup_effects.h"

#include <algorithm>

#include "core/string_util.h"
#include "hom/popups/hom_popup_state.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "render/graphics.h"
#include "render/image_cache.h"
#include "scene/vfx/vfx_render_cache.h"

namespace hom {

// --- observer list ----------------------------------------------------------------------------

void HOMObserverList::Add(void* object) {
    items_.push_back(object);
    OnAdded(object);
}

// OnRemoved runs while the object is still in the list, so both hooks see it there.
void HOMObserverList::Remove(void* object) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (*it != object) continue;
        OnRemoved(object);
        // A reverse iterator's base is one past its element, hence the step: with {a, b, a} and a
        // to remove, next(it).base() points at index 2.
        items_.erase(std::next(it).base());
        return;
    }
}

// --- capture source ---------------------------------------------------------------------------

namespace {

// Not owned: whoever sets a source must reset it to null before destroying it.
HOMCaptureSource* g_capture_source = nullptr;

// The room manager's top room, drawn whole at the render scale.
class TopRoomSource : public HOMCaptureSource {
public:
    // Looks the room up on each capture, so a change of top room is followed.
    void RenderForCapture() override {
        if (HOMRoom* room = HOMRoomManager::Get().GetTopRoom())
            room->Render(math::Vec2(0.0f, 0.0f), render_scale);
    }
};

TopRoomSource& DefaultSource() {
    static TopRoomSource source;
    return source;
}

}  // namespace

void SetPopupCaptureSource(HOMCaptureSource* source) { g_capture_source = source; }

// Null when no source is set and there is no top room; Capture then draws nothing.
HOMCaptureSource* GetPopupCaptureSource() {
    if (g_capture_source) return g_capture_source;
    return HOMRoomManager::Get().GetTopRoom() ? &DefaultSource() : nullptr;
}

// --- transitions ------------------------------------------------------------------------------

void HOMPopupTransition::Update(float dt) {
    // Finish runs on every Update that finds the counter done, so overrides must tolerate repeated
    // calls.
    counter_.Tick(dt);
    if (counter_.IsDone()) Finish();
}

HOMZoomFadeTransition::HOMZoomFadeTransition(HOMPopupState* owner, float seconds, float from,
                                             float to, bool closing)
    : HOMPopupTransition(owner), from_(from), to_(to), closing_(closing) {
    counter_.Set(seconds);
}

// Unregisters the image while it still exists; target_ is destroyed only after this body.
HOMZoomFadeTransition::~HOMZoomFadeTransition() {
    if (target_)
        if (Graphics* g = Graphics::GetInstance()) g->UnregisterImageCache(target_.get());
}

void HOMZoomFadeTransition::Start() {
    Graphics* g = Graphics::GetInstance();
    // A second Start keeps the existing image instead of registering another.
    if (!g || target_) return;
    target_.reset(g->CreateImageCache(kTargetSize, kTargetSize, 32));
    if (target_) g->RegisterImageCache(target_.get());
}

// Only raises a flag on the owner, so it can be called repeatedly and from inside the owner's own
// update.
void HOMZoomFadeTransition::Finish() {
    if (closing_ && owner_) owner_->closed = true;
}

void HOMZoomFadeTransition::Update(float dt) {
    counter_.Tick(dt);
    if (counter_.IsDone()) {
        Finish();
        return;
    }
    if (!target_ || !owner_ || !target_->BeginRender()) return;
    // Marks the nested draw, so that IsCapturing tells it from the draw to the screen.
    capturing_ = true;
    target_->Clear(0);
    // Drawn unshifted at scale 1, whatever the zoom, because Render applies offset and scale to
    // the finished image.
    owner_->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    target_->EndRender();
    capturing_ = false;
}

float HOMZoomFadeTransition::GetValue() const {
    const float t = counter_.GetProgress();
    return from_ + (to_ - from_) * t;
}

float HOMZoomFadeTransition::GetExtent() const {
    const float t = counter_.GetProgress();
    return from_ <= to_ ? t : 1.0f - t;
}

void HOMZoomFadeTransition::Render(const math::Vec2& offset, float scale) {
    Graphics* g = Graphics::GetInstance();
    ScreenVertex* v = GetTempVertexBuffer();
    if (!target_ || !g || !v) return;
    const float value = std::min(1.0f, std::max(0.0f, GetValue()));
    const float k = GetExtent();
    const math::Vec2 size(scale * k, scale * k);
    // Keeps the quad centred as it grows: at scale 1 and k 0.5 the side is 0.5 and the corner
    // 0.25, so it spans 0.25 to 0.75.
    const math::Vec2 corner = math::Vec2(0.5f, 0.5f) - size * 0.5f - offset;
    // The owner fills only a screen-sized part of the square target; at 800x600 that is about 0.78
    // by 0.59 of it.
    const math::Vec2 uv1(float(ScreenWidth) / float(kTargetSize),
                         float(ScreenHeight) / float(kTargetSize));
    const int n = BuildQuad(corner, size, math::Vec2(0.0f, 0.0f), uv1,
                            PackColorARGB(1.0f, 1.0f, 1.0f, value), v);
    target_->BindTexture(0);
    g->DrawVertices(v, n, PRIM_TRIANGLELIST);
}

// --- backdrops --------------------------------------------------------------------------------

void HOMShadowBackdrop::Start() {
    const std::string image = parameter_.empty() ? std::string(kDefaultImage) : parameter_;
    sprite_.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
}

bool HOMShadowBackdrop::Render(const math::Vec2& offset, float scale) {
    if (!sprite_.HasImage() || !owner_) return false;
    // The shadow sticks out by 0.1 at the left and top only: a state at 0.3 with size 0.4 gets one
    // from 0.2 to 0.7, ending at the state's own right edge.
    const math::Vec2 pos = (owner_->position + math::Vec2(-0.1f, -0.1f) - offset) * scale;
    const math::Vec2 size = (owner_->size + math::Vec2(0.1f, 0.1f)) * scale;
    sprite_.SetTransform(pos, size, 0.0f, 1.0f, 0xFFFFFFFFu);
    return sprite_.Render();
}

HOMObserverList& HOMBlurBackdrop::LiveList() {
    static HOMObserverList list;
    return list;
}

// Joins the live list on construction, so it counts in another backdrop's Stop even before its own
// Start.
HOMBlurBackdrop::HOMBlurBackdrop(HOMPopupState* owner, float scale, float max_alpha, int blur_size)
    : HOMPopupBackdrop(owner), scale_(scale), max_alpha_(max_alpha), blur_size_(blur_size) {
    LiveList().Add(this);
}

HOMBlurBackdrop::~HOMBlurBackdrop() {
    HOMObserverList& list = LiveList();
    // Must leave the list before Top is read, or the newest could be this dying object.
    list.Remove(this);
    if (auto* newest = static_cast<HOMBlurBackdrop*>(list.Top())) newest->suppressed_ = false;
    cache_.reset();
}

void HOMBlurBackdrop::Start() {
    for (void* item : LiveList().GetItems()) {
        auto* other = static_cast<HOMBlurBackdrop*>(item);
        if (other == this) continue;
        other->suppressed_ = true;
        // Takes over the strongest alpha on show, so a blur opened over another continues from
        // there instead of fading in from 0.
        alpha_ = std::max(alpha_, other->alpha_);
    }
    cache_ = std::make_unique<vfx::RenderCache>();
    cache_->Create(int(ScreenWidth), int(ScreenHeight), 32, scale_, blur_size_);
    // Forced, since the new cache has no earlier capture to restore.
    Capture(true);
}

// With other blurs alive it ends at once, and its destructor lets the newest one draw again; only
// the last one fades out.
void HOMBlurBackdrop::Stop() {
    if (LiveList().Count() > 1)
        done_ = true;
    else
        fading_out_ = true;
}

void HOMBlurBackdrop::Update(float dt) {
    if (suppressed_ || !cache_) return;
    if (fading_out_) {
        if (alpha_ > 0.0f) {
            alpha_ -= 3.0f * dt;
            if (alpha_ < 0.0f) done_ = true;
        }
    } else if (alpha_ < max_alpha_) {
        // At 2 per second, a maximum of 0.67 is reached in about a third of a second.
        alpha_ += 2.0f * dt;
    }
    // Cuts overshoot, and also an alpha inherited from a stronger blur: 0.85 drops to 0.67 here.
    alpha_ = std::min(max_alpha_, std::max(0.0f, alpha_));
    cache_->color = PackColorARGB(1.0f, 1.0f, 1.0f, alpha_);
    if (cache_->IsCaptureNeeded()) Capture(false);
}

// A suppressed backdrop reports success without drawing, as another one covers the scene; false
// means that nothing could be drawn.
bool HOMBlurBackdrop::Render(const math::Vec2& offset, float scale) {
    if (suppressed_) return true;
    if (!cache_) return false;
    if (cache_->IsCaptureNeeded() && !cache_->Restore()) return false;
    cache_->Draw(offset, scale);
    return true;
}

void HOMBlurBackdrop::Capture(bool forced) {
    Graphics* g = Graphics::GetInstance();
    // The IsCapturing test stops a capture from starting inside another when drawing the source
    // leads back here.
    if (!cache_ || !g || !g->IsDeviceReady() || cache_->IsCapturing()) return;
    if (!forced && cache_->Restore()) return;
    HOMCaptureSource* source = GetPopupCaptureSource();
    if (!source) return;
    cache_->BeginCapture();
    // BeginCapture returns nothing that is checked here, so its success is read from the cache's
    // state before any setting is changed.
    if (!cache_->IsCapturing()) return;
    const float render_scale = source->render_scale;
    const bool filtering = g->GetFiltering();
    // Hidden so that the capture holds what lies behind the state, not the state itself.
    if (owner_) owner_->visible = false;
    // Multiplied into the source's own scale and put back afterwards: 1 with a blur scale of 0.25
    // draws the scene at a quarter of its width and height.
    source->render_scale = render_scale * scale_;
    g->SetFiltering(true);
    source->RenderForCapture();
    g->SetFiltering(filtering);
    if (owner_) owner_->visible = true;
    source->render_scale = render_scale;
    cache_->EndCapture();
    cache_->Backup();
}

// --- registries -------------------------------------------------------------------------------

HOMPopupTransitionRegistry& HOMPopupTransitionRegistry::Get() {
    static HOMPopupTransitionRegistry registry;
    return registry;
}

// Runs inside the first Get, so the built-in names are held before a caller can register, and
// Register never replaces them.
HOMPopupTransitionRegistry::HOMPopupTransitionRegistry() {
    Register("zoomfadein", [](HOMPopupState* owner) {
        return std::make_unique<HOMZoomFadeTransition>(owner, 0.5f, 0.0f, 1.0f, false);
    });
    Register("zoomfadeout", [](HOMPopupState* owner) {
        return std::make_unique<HOMZoomFadeTransition>(owner, 0.5f, 1.0f, 0.0f, true);
    });
}

std::unique_ptr<HOMPopupTransition> HOMPopupTransitionRegistry::Create(const std::string& name,
                                                                       HOMPopupState* owner) const {
    if (name.empty()) return nullptr;
    return creators_.Create(name, owner);
}

void HOMPopupTransitionRegistry::Register(const std::string& name, Creator creator) {
    if (name.empty()) return;
    creators_.Register(name, std::move(creator), false);
}

HOMPopupBackdropRegistry& HOMPopupBackdropRegistry::Get() {
    static HOMPopupBackdropRegistry registry;
    return registry;
}

HOMPopupBackdropRegistry::HOMPopupBackdropRegistry() {
    Register(
        "shadow", [](HOMPopupState* owner) { return std::make_unique<HOMShadowBackdrop>(owner); },
        false);
    struct Blur {
        const char* kind;
        float scale;
        float max_alpha;
        int size;
    };
    // "blur_less" differs from "blur" only in blur size; "blur_more" captures at half the scale,
    // so a quarter of the pixels, and may grow more opaque.
    static const Blur kBlurs[] = {
        {"blur", 0.25f, 0.67f, 5}, {"blur_less", 0.25f, 0.67f, 3}, {"blur_more", 0.125f, 0.85f, 5}};
    for (const Blur& blur : kBlurs) {
        Register(
            blur.kind,
            [blur](HOMPopupState* owner) {
                return std::make_unique<HOMBlurBackdrop>(owner, blur.scale, blur.max_alpha,
                                                         blur.size);
            },
            false);
    }
}

std::unique_ptr<HOMPopupBackdrop> HOMPopupBackdropRegistry::Create(const std::string& name,
                                                                   HOMPopupState* owner) const {
    if (name.empty()) return nullptr;
    std::string kind, parameter;
    // "shadow[ui_img/a.png]" splits into the kind "shadow" and the parameter "ui_img/a.png".
    util::SplitEnclosed(name, kind, parameter, '[', ']');
    std::unique_ptr<HOMPopupBackdrop> backdrop = creators_.Create(kind, owner);
    // Set before the caller can run Start, where the shadow reads it to choose its image.
    if (backdrop) backdrop->SetParameter(parameter);
    return backdrop;
}

void HOMPopupBackdropRegistry::Register(const std::string& kind, Creator creator, bool replace) {
    creators_.Register(kind, std::move(creator), replace);
}

}  // namespace hom
