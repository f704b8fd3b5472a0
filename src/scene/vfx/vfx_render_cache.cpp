/*
 * Draws pictures into off-screen textures and puts them on the screen later as quads. A capture
 * cache goes through Create, BeginCapture, the owner's drawing, EndCapture and then Draw; its
 * capture-needed flag follows whether the texture still holds contents, which tells the owner when
 * to draw again. The light layer fills its map in RenderGlows and blends it over the scene in
 * Composite. Both work through the shared Graphics state, so the states set before and after a
 * draw belong together.
 */
#include "scene/vfx/vfx_render_cache.h"

#include <cmath>

#include "core/frame_timer.h"
#include "core/random.h"
#include "render/graphics.h"
#include "render/image_cache.h"

namespace vfx {

// Counting starts at 2^1, so 0, 1 and negative sizes give 2; 800 gives 1024, and 1024 stays 1024.
int PowerOfTwo(int x) {
    for (int k = 1; k <= 30; ++k)
        if (x <= (1 << k)) return 1 << k;
    // 2^31 does not fit an int: a picture that large has no texture.
    return 0;
}

// --- render cache ---------------------------------------------------------------------------

void RenderCache::Create(int width, int height, int format, float scale, int n) {
    if (target_) return;
    const int pw = PowerOfTwo(width), ph = PowerOfTwo(height);
    // Share of the texture that a full screen covers: for a screen and a width of 800 pixels, 800
    // / 1024 = 0.78. Scale 0.5 needs 400 of 512, the same share, so the scale is left out.
    u_ = pw > 0 ? float(ScreenWidth) / float(pw) : 1.0f;
    v_ = ph > 0 ? float(ScreenHeight) / float(ph) : 1.0f;
    texture_w_ = PowerOfTwo(int(float(width) * scale));
    texture_h_ = PowerOfTwo(int(float(height) * scale));
    scale_ = scale;
    blur_ = n;
    Graphics* g = Graphics::GetInstance();
    if (g && texture_w_ > 0 && texture_h_ > 0) {
        target_.reset(g->CreateImageCache(texture_w_, texture_h_, format));
        if (target_) g->RegisterImageCache(target_.get());
    }
    weights_.clear();
    // One equal weight per cell of the kernel; with n of 1 or less the list stays empty and
    // EndCapture skips the blur.
    if (n > 1) weights_.assign(size_t(n) * size_t(n), 1);
    capture_needed_ = true;
}

bool RenderCache::TargetValid() const { return target_ && target_->HasContents(); }

void RenderCache::BeginCapture() {
    if (capturing_ || !target_ || !target_->BeginRender()) return;
    target_->Clear(0);
    capturing_ = true;
}

void RenderCache::EndCapture() {
    if (!capturing_ || !target_) return;
    target_->EndRender();
    if (!weights_.empty() && blur_ > 1)
        target_->Convolve(weights_.data(), unsigned(blur_), unsigned(blur_), 0);
    capturing_ = false;
    capture_needed_ = !TargetValid();
}

void RenderCache::Draw(const math::Vec2& view, float scale) {
    if (capturing_) return;
    // Checked at each draw, because the contents can be lost after a good capture; the owner then
    // sees it through IsCaptureNeeded.
    capture_needed_ = !TargetValid();
    if (capture_needed_) return;
    Graphics* g = Graphics::GetInstance();
    ScreenVertex* v = GetTempVertexBuffer();
    if (!g || !v) return;
    const bool snap = PixelSnap;
    const bool filtering = g->GetFiltering();
    // Both settings are changed for this quad alone. No return lies between here and the restoring
    // lines, so later drawing gets the old values back.
    PixelSnap = false;
    target_->BindTexture(0);
    const int n = BuildFlippedQuad(0, (position - view) * scale, size * scale,
                                   math::Vec2(0.0f, 0.0f), math::Vec2(u_, v_), color, v);
    g->SetFiltering(true);
    g->DrawVertices(v, n, PRIM_TRIANGLELIST);
    g->SetFiltering(filtering);
    PixelSnap = snap;
}

bool RenderCache::Backup() {
    Graphics* g = Graphics::GetInstance();
    if (capturing_ || !target_ || !g || !g->IsDeviceReady()) return false;
    const bool ok = target_->SaveContents();
    capture_needed_ = !TargetValid();
    return ok;
}

bool RenderCache::Restore() {
    Graphics* g = Graphics::GetInstance();
    if (capturing_ || !target_ || !g || !g->IsDeviceReady()) return false;
    const bool ok = target_->RestoreContents();
    capture_needed_ = !TargetValid();
    return ok;
}

void RenderCache::Release() {
    if (target_) {
        // Graphics was given the bare pointer in Create, so it has to drop it before the target is
        // destroyed.
        if (Graphics* g = Graphics::GetInstance()) g->UnregisterImageCache(target_.get());
        target_.reset();
    }
    weights_.clear();
    capturing_ = false;
    capture_needed_ = true;
}

// --- light layer ----------------------------------------------------------------------------

bool GlowSprite::IsOnScreen(const math::Vec2& view, float zoom) const {
    if (!visible) return false;
    // The position is the centre of the box. With the view at 0, a centre at x = -0.05 and a half
    // width of 0.1 reach 0.05, which passes the left test.
    const math::Vec2 half = size * (scale * 0.5f);
    return (position.x + half.x - view.x) * zoom >= 0.0f &&
           (position.y + half.y - view.y) * zoom >= 0.0f &&
           (position.x - half.x - view.x) * zoom <= 1.0f &&
           (position.y - half.y - view.y) * zoom <= 1.0f;
}

math::Vec2 GlowSprite::CurrentSize() const {
    if (!pulsing) return size;
    // The phase is added before the speed multiplies, so it shifts the wave in time. An amplitude
    // of 0.25 swings the size between 0.75 and 1.25 times the base.
    const double t = FrameTimer::GetInstance().GetTotalTime();
    return size *
           (1.0f + float(std::sin((t + double(phase)) * double(pulse_speed))) * pulse_amplitude);
}

void GlowSprite::Render(const math::Vec2& view, float zoom) {
    if (!visible) return;
    const math::Vec2 s = CurrentSize() * (zoom * scale);
    sprite.SetSize(s);
    sprite.SetColor(color);
    sprite.SetPosition(((position - view) - s * 0.5f) * zoom);
    sprite.RenderClipped(math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f));
}

LightLayer::LightLayer() = default;

LightLayer::~LightLayer() {
    glows_.clear();
    target_.reset();
}

void LightLayer::Create(int width, int height, int format) {
    width_ = width;
    height_ = height;
    format_ = format;
    target_.reset();
    if (Graphics* g = Graphics::GetInstance())
        target_.reset(g->CreateImageCache(width, height, format));
    // Gives the new map defined contents until RenderGlows first clears it to the ambient colour.
    if (target_ && target_->BeginRender()) {
        target_->Clear(0xFF000000u);
        target_->EndRender();
    }
}

GlowSprite* LightLayer::AddGlow(const std::string& image, const math::Vec2& position,
                                uint32_t color, bool flag) {
    auto glow = std::make_unique<GlowSprite>(this);
    glow->position = position;
    glow->color = color;
    glow->image = image;
    glow->flag = flag;
    glow->phase = util::MersenneTwister::GetInstance().RandomFloat(0.0f, 20.0f);
    glow->sprite.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    glow->sprite.GetImageSize(glow->size, 1.0f);
    glows_.push_back(std::move(glow));
    // The vector holds pointers, so this address stays valid when later glows make it grow.
    return glows_.back().get();
}

void LightLayer::RenderGlows(const math::Vec2& view, float zoom) {
    if (!target_ || glows_.empty()) return;
    Graphics* g = Graphics::GetInstance();
    // A target that cannot begin leaves the screen as the render target: clearing and drawing
    // then would land on the frame itself.
    if (!g || !target_->BeginRender()) return;
    target_->Clear(ambient);
    g->SetRenderState(RS_ALPHABLEND, 1);
    g->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    g->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    g->SetRenderState(RS_ALPHATEST, 0);
    for (auto& glow : glows_)
        if (glow->IsOnScreen(view, zoom)) glow->Render(view, zoom);
    g->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    g->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    target_->EndRender();
}

void LightLayer::Composite() {
    Graphics* g = Graphics::GetInstance();
    ScreenVertex* v = GetTempVertexBuffer();
    if (!target_ || !g || !v || width_ <= 0 || height_ <= 0) return;
    const int n = BuildQuad(
        math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), math::Vec2(0.0f, 0.0f),
        math::Vec2(float(ScreenWidth) / float(width_), float(ScreenHeight) / float(height_)),
        0x80808080u, v);
    target_->BindTexture(0);
    g->SetTextureStageState(0, TSS_COLOROP, TSV_MODULATE);
    g->SetRenderState(RS_ALPHATEST, 0);
    // Source times screen plus screen times source is twice their product, and the 0x80 vertex
    // colour halves the map first, so the result is about map times screen. A map value of 0.5
    // becomes 0.25 and, doubled, leaves the screen at half brightness.
    g->SetRenderState(RS_SRCBLEND, BLEND_DESTCOLOR);
    g->SetRenderState(RS_DESTBLEND, BLEND_SRCCOLOR);
    g->DrawVertices(v, n, PRIM_TRIANGLELIST);
    g->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    g->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    g->SetRenderState(RS_ALPHATEST, 1);
    g->SetTextureStageState(0, TSS_COLOROP, TSV_MODULATE);
}

}  // namespace vfx
