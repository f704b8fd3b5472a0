// Two render-to-texture helpers over the renderer's ImageCache:
//   vfx::RenderCache captures what its owner draws into a texture, optionally blurs it with an
//   n x n box filter, keeps a system-memory copy across a lost device, and draws the texture
//   back as a screen quad;
//   vfx::LightLayer builds a light map (a dark ambient grey with glow images drawn on it) and
//   multiplies it over the finished screen.
// Both run between the renderer's begin and end of frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "render/image_cache.h"
#include "uikit/ui_sprite.h"

namespace vfx {

// The smallest 2^k (1 <= k <= 31) not below x; 0 when there is none.
int PowerOfTwo(int x);

class RenderCache {
public:
    RenderCache() = default;
    ~RenderCache() { Release(); }
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;

    // A power-of-two texture for a width x height picture at `scale`, blurred n x n when n > 1.
    // Does nothing when a target exists.
    void Create(int width, int height, int format, float scale, int n);
    // Starts drawing into the texture (cleared); ignored during a capture or when the target
    // cannot begin (the previous picture and its validity stay).
    void BeginCapture();
    // Ends the capture and blurs the picture.
    void EndCapture();
    // Draws the picture at (position - view) * scale, size * scale; nothing while capturing or
    // while the texture holds no valid picture.
    void Draw(const math::Vec2& view, float scale);
    // Copy to system memory and back (around a lost device); false while capturing, without a
    // target or while the device is not ready.
    bool Backup();
    bool Restore();
    void Release();

    bool IsCapturing() const { return capturing_; }
    bool IsCaptureNeeded() const { return capture_needed_; }
    ImageCache* GetTarget() const { return target_.get(); }
    int GetTextureWidth() const { return texture_w_; }
    int GetTextureHeight() const { return texture_h_; }
    float GetU() const { return u_; }
    float GetV() const { return v_; }
    const std::vector<int>& GetWeights() const { return weights_; }

    math::Vec2 position{0.0f, 0.0f};
    math::Vec2 size{1.0f, 1.0f};
    uint32_t color = 0xFFFFFFFFu;

private:
    bool TargetValid() const;

    std::unique_ptr<ImageCache> target_;
    float u_ = 1.0f;
    float v_ = 1.0f;
    int texture_w_ = 0;
    int texture_h_ = 0;
    float scale_ = 1.0f;
    int blur_ = 0;
    std::vector<int> weights_;
    bool capturing_ = false;
    bool capture_needed_ = true;
};

class LightLayer;

// One glow image of a light layer.
class GlowSprite {
public:
    explicit GlowSprite(LightLayer* owner) : layer(owner) {}

    // Visible and its box (size x scale about the position) touches the screen at this view
    // and zoom.
    bool IsOnScreen(const math::Vec2& view, float zoom) const;
    // The size drawn now: the base size, pulsing with a sine of the frame timer's total time.
    math::Vec2 CurrentSize() const;
    void Render(const math::Vec2& view, float zoom);

    LightLayer* layer;
    math::Vec2 position{0.0f, 0.0f};
    math::Vec2 size{0.0f, 0.0f};
    bool visible = true;
    uint32_t color = 0xFFFFFFFFu;
    std::string image;
    ui::UISprite sprite;
    float scale = 1.0f;
    bool pulsing = false;
    float pulse_speed = 1.0f;
    float pulse_amplitude = 1.0f;
    float phase = 0.0f;
    bool flag = false;  // kept for the caller
};

class LightLayer {
public:
    LightLayer();
    ~LightLayer();
    LightLayer(const LightLayer&) = delete;
    LightLayer& operator=(const LightLayer&) = delete;

    void Create(int width, int height, int format);
    // A new glow of that image at the position (the layer owns it; the caller may move it).
    GlowSprite* AddGlow(const std::string& image, const math::Vec2& position, uint32_t color,
                        bool flag);
    // Clears the map to the ambient colour and draws the glows on screen; nothing without
    // target or glows, or when the target cannot begin drawing.
    void RenderGlows(const math::Vec2& view, float zoom);
    // Multiplies the screen by the map.
    void Composite();

    const std::vector<std::unique_ptr<GlowSprite>>& GetGlows() const { return glows_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

    uint32_t ambient = 0xFF090909u;

private:
    std::unique_ptr<ImageCache> target_;
    int width_ = 1024;
    int height_ = 1024;
    int format_ = 8;
    std::vector<std::unique_ptr<GlowSprite>> glows_;
};

}  // namespace vfx
