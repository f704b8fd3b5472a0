/*
 * Builds room post-effects from a text and runs them frame by frame. The registry's Create picks
 * the class and stores the parameter, which Start then reads, so names must be set before Start.
 * Start builds the object an effect draws with: a water surface, a render cache or a light layer.
 * Drawing into that object happens in Update, and for blur also in Start, while Render puts the
 * result or the remaining items on the screen. Update and Render test for that object, so they do
 * nothing before Start has made it.
 */
#include "hom/effects/hom_post_effect.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/input_manager.h"
#include "core/log.h"
#include "core/string_util.h"
#include "hom/room/hom_room.h"
#include "render/graphics.h"
#include "scene/vfx/vfx_render_cache.h"
#include "scene/vfx/vfx_water.h"

namespace hom {

// --- water -----------------------------------------------------------------------------------

namespace {
// The water grid: 64 x 64 cells over the screen and a margin. The outermost cells are never
// drawn, so the grid starts one cell before the screen's top and left edges (else a strip of
// one cell there shows no water).
constexpr int kWaterCells = 64;
// One cell is 1.1 / 63, about 0.0175. The 64 cells span about 1.1175 from -0.0175, so the grid
// ends at 1.1, past the screen edge at 1.
constexpr float kWaterCell = 1.1f / float(kWaterCells - 1);
}  // namespace

HOMWaterSurface::HOMWaterSurface(HOMRoom* room)
    : room_(room),
      water_(std::make_unique<vfx::VFXWater>(
          math::Vec2(-kWaterCell, -kWaterCell),
          math::Vec2(kWaterCell * kWaterCells, kWaterCell * kWaterCells))) {}

// Defined here because the header only forward-declares VFXWater, and unique_ptr needs the
// complete type to delete it.
HOMWaterSurface::~HOMWaterSurface() = default;

bool HOMWaterSurface::BeginCapture() {
    return water_ && water_->BeginCapture(math::Vec2(0.0f, 0.0f), 1.0f, 0.0f);
}

void HOMWaterSurface::EndCapture() {
    if (water_) water_->EndCapture();
}

void HOMWaterSurface::Render(const math::Vec2&, const math::Vec2& offset, float scale) {
    if (water_) water_->Render(offset, scale, 0.0f);
}

void HOMWaterSurface::Update(float seconds) {
    if (water_) water_->Update(seconds, math::Vec2(0.0f, 0.0f));
}

HOMWaterPostEffect::HOMWaterPostEffect(HOMRoom* room) : HOMRoomPostEffect(room) {}
HOMWaterPostEffect::~HOMWaterPostEffect() = default;

void HOMWaterPostEffect::Start() {
    surface_ = std::make_unique<HOMWaterSurface>(room_);
    // An empty or non-numeric parameter gives layer 0. The clamp matters where long is wider than
    // int, since a huge number would otherwise change value in the cast.
    const long layer = std::strtol(parameter_.c_str(), nullptr, 10);
    surface_->SetThreshold(int(std::clamp(layer, long(INT32_MIN), long(INT32_MAX))));
    surface_->GetWater()->Create(kWaterCells, kWaterCells, kTexture);
}

void HOMWaterPostEffect::Update(float seconds) {
    if (!surface_) return;
    // Items above the threshold are drawn into the water at zero offset and scale 1; the room's
    // view is applied later, when the surface itself is rendered. EndCapture runs only after a
    // capture that began.
    if (room_ && surface_->BeginCapture()) {
        for (HOMItem* item : room_->GetItems().Items())
            if (item->GetLayerID() > surface_->GetThreshold())
                item->Draw(math::Vec2(0.0f, 0.0f), 1.0f);
        surface_->EndCapture();
    }
    surface_->Update(seconds);
}

void HOMWaterPostEffect::Render(const math::Vec2& offset, float scale) {
    if (!surface_ || !room_) return;
    // The exact complement of the test in Update, so an item is either in the water or over it.
    // With threshold 10, layer 11 ripples and layer 10 is drawn here.
    for (HOMItem* item : room_->GetItems().Items())
        if (item->GetLayerID() <= surface_->GetThreshold()) item->Draw(offset, scale);
}

// --- blur ------------------------------------------------------------------------------------

HOMBlurPostEffect::HOMBlurPostEffect(HOMRoom* room) : HOMRoomPostEffect(room) {}

HOMBlurPostEffect::~HOMBlurPostEffect() {
    if (cache_) cache_->Release();
}

void HOMBlurPostEffect::Start() {
    // Inverted bounds that the first item replaces. With no items the size comes out negative, so
    // the check below finishes the effect before a cache is made.
    math::Vec2 lo(100000.0f, 100000.0f), hi(-100000.0f, -100000.0f);
    if (room_)
        for (const HOMItem* item : room_->GetItems().Items()) {
            const math::Vec2 p = item->GetPosition(), q = p + item->GetSize();
            lo = math::Vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = math::Vec2(std::max(hi.x, q.x), std::max(hi.y, q.y));
        }
    capture_position_ = lo;
    capture_size_ = hi - lo;
    if (capture_size_.x < 0.0001f || capture_size_.y < 0.0001f) {
        finished_ = true;
        return;
    }
    // Only the first character counts. An empty or unknown preset keeps the header's defaults,
    // which equal preset 2.
    switch (parameter_.empty() ? '\0' : parameter_[0]) {
        case '1':
            blur_size_ = 3, capture_scale_ = 0.25f, max_alpha_ = 0.67f;
            break;
        case '2':
            blur_size_ = 5, capture_scale_ = 0.25f, max_alpha_ = 0.67f;
            break;
        case '3':
            blur_size_ = 5, capture_scale_ = 0.125f, max_alpha_ = 0.88f;
            break;
        default:
            break;
    }
    cache_ = std::make_unique<vfx::RenderCache>();
    // Sizes are fractions of the screen, so a width of 0.5 on a 1024 pixel screen asks for 512
    // pixels.
    cache_->Create(int(capture_size_.x * float(ScreenWidth)),
                   int(capture_size_.y * float(ScreenHeight)), 32, capture_scale_, blur_size_);
    cache_->position = capture_position_;
    cache_->size = capture_size_;
    Capture();
}

void HOMBlurPostEffect::Capture() {
    cache_->BeginCapture();
    // If the capture could not begin, nothing is drawn; Update tries again while the cache still
    // reports that it needs one.
    if (!cache_->IsCapturing()) return;
    if (room_) room_->Render(capture_position_, capture_scale_);
    cache_->EndCapture();
}

void HOMBlurPostEffect::Update(float seconds) {
    if (!cache_) return;
    if (!fading_out_ && alpha_ < max_alpha_) {
        // Alpha moves by one a second, so the default 0.67 is reached in about 0.67 seconds, and
        // min keeps a long frame from overshooting.
        alpha_ = std::min(alpha_ + seconds, max_alpha_);
    } else if (fading_out_ && alpha_ > 0.0f) {
        alpha_ -= seconds;
        if (alpha_ < 0.0f) {
            alpha_ = 0.0f;
            finished_ = true;
        }
    }
    cache_->color = PackColorARGB(1.0f, 1.0f, 1.0f, alpha_);
    // Renews a lost or failed snapshot, but only while the blur is visible. The capturing test
    // keeps one capture from starting inside another.
    if (cache_->IsCaptureNeeded() && !cache_->IsCapturing() && alpha_ > 0.0f) Capture();
}

void HOMBlurPostEffect::Render(const math::Vec2& offset, float scale) {
    // Capture renders the room, which may ask this effect to draw too; the capturing test keeps
    // the cache from being drawn into itself.
    if (cache_ && !cache_->IsCapturing() && !cache_->IsCaptureNeeded()) cache_->Draw(offset, scale);
}

bool HOMBlurPostEffect::ShowsRoomObjects() const {
    // Must be true during a capture, or the snapshot would lack the room's objects. A blur below
    // 0.99 is also see-through, so the objects have to be drawn under it; the presets end at 0.88.
    return !cache_ || cache_->IsCapturing() || cache_->IsCaptureNeeded() || alpha_ < 0.99f;
}

// --- lighting --------------------------------------------------------------------------------

HOMLightingPostEffect::HOMLightingPostEffect(HOMRoom* room) : HOMRoomPostEffect(room) {}
HOMLightingPostEffect::~HOMLightingPostEffect() = default;

void HOMLightingPostEffect::Start() {
    layer_ = std::make_unique<vfx::LightLayer>();
    layer_->Create(vfx::PowerOfTwo(int(ScreenWidth)), vfx::PowerOfTwo(int(ScreenHeight)), 16);
    const math::Vec2 mouse =
        room_ ? room_->GetPointer() : input::MouseManager::GetInstance().GetPosition();
    // The parameter is "<glow image>" or "<glow image>,<ambient RRGGBB>" (either part may be
    // empty): a lighter ambient keeps a dim room readable away from the glow.
    std::string image = parameter_, ambient;
    // "a.png,202020" gives image a.png and ambient 202020; ",202020" keeps the default glow.
    // Without a comma the whole text is the image.
    const size_t comma = parameter_.find(',');
    if (comma != std::string::npos) {
        image = parameter_.substr(0, comma);
        ambient = parameter_.substr(comma + 1);
    }
    if (!ambient.empty()) {
        char* end = nullptr;
        const unsigned long rgb = std::strtoul(ambient.c_str(), &end, 16);
        // The end test rejects "12345G", where parsing stops at G, and the length test rejects
        // "FFF". A rejected colour leaves the layer's own ambient in place; an accepted one gets
        // full alpha.
        if (end && *end == '\0' && ambient.size() == 6)
            layer_->ambient = 0xFF000000u | uint32_t(rgb);
        else
            VT_LOG(MSG_WARNING, "Lighting: bad ambient colour " << ambient << " (RRGGBB)");
    }
    glow_ = layer_->AddGlow(image.empty() ? std::string(kDefaultGlow) : image, mouse, 0xFFFFFFFFu,
                            true);
}

void HOMLightingPostEffect::Update(float) {
    if (!glow_) return;
    // The glow is moved before the light map is drawn, so the light does not trail the pointer by
    // a frame. Render then only lays the finished map over the room.
    glow_->position =
        room_ ? room_->GetPointer() : input::MouseManager::GetInstance().GetPosition();
    if (layer_) layer_->RenderGlows(math::Vec2(0.0f, 0.0f), 1.0f);
}

void HOMLightingPostEffect::Render(const math::Vec2&, float) {
    if (layer_) layer_->Composite();
}

// --- registry --------------------------------------------------------------------------------

HOMPostEffectRegistry& HOMPostEffectRegistry::Get() {
    static HOMPostEffectRegistry registry;
    return registry;
}

HOMPostEffectRegistry::HOMPostEffectRegistry() {
    kinds_.Register(
        "water", [](HOMRoom* r) { return std::make_unique<HOMWaterPostEffect>(r); }, false);
    kinds_.Register(
        "blur", [](HOMRoom* r) { return std::make_unique<HOMBlurPostEffect>(r); }, false);
    kinds_.Register(
        "lighting", [](HOMRoom* r) { return std::make_unique<HOMLightingPostEffect>(r); }, false);
}

std::unique_ptr<HOMRoomPostEffect> HOMPostEffectRegistry::Create(const std::string& text,
                                                                 HOMRoom* room) const {
    if (text.empty()) return nullptr;
    std::string name, parameter;
    // "blur[2]" gives name blur and parameter 2.
    util::SplitEnclosed(text, name, parameter, '[', ']');
    std::unique_ptr<HOMRoomPostEffect> effect = kinds_.Create(name, room);
    // The names go in before the effect is handed out, because Start reads parameter_. Starting it
    // is left to the caller.
    if (effect) effect->SetNames(name, parameter);
    return effect;
}

}  // namespace hom
