// UISprite: the engine's 2D image value. One image (a file loaded and owned by the sprite, an
// entry of the sprite set, or an image handed in from outside), a UV rectangle, a placement in
// screen units (1.0 = the whole game width or height), a colour, an optional frame animation
// and an optional alpha mask for pixel-accurate hit tests.
//
// A sprite is embedded by value in its owner. It cannot be copied (an owned image has one
// owner); it can be moved, and CopyFrom makes a second sprite of the same picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/math_types.h"
#include "render/graphics.h"
#include "render/image.h"
#include "uikit/sprite_set.h"

struct AlphaMask;

namespace ui {

// Mask pixels whose alpha is above this hit (0..255).
constexpr uint8_t kAlphaHitThreshold = 10;

class UISprite {
public:
    UISprite();
    ~UISprite();
    UISprite(const UISprite&) = delete;
    UISprite& operator=(const UISprite&) = delete;
    UISprite(UISprite&& other) noexcept;
    UISprite& operator=(UISprite&& other) noexcept;

    // The same picture, placement and animation state as `other`: an owned image is loaded
    // again by name (sharing its texture), an entry or outside image is shared, a mask is
    // rebuilt.
    void CopyFrom(const UISprite& other);

    bool HasImage() const { return GetImage() != nullptr || entry_ != nullptr; }
    // A sprite-set name, or an image file with a three-letter extension; empty unloads.
    void LoadImage(const std::string& name);
    // LoadImage, then the size of the image at scale 1, the UV rectangle and the blending; the
    // first frame of an animated sprite. False only for an empty name.
    bool Load(const std::string& name, const math::Vec2& uv0, const math::Vec2& uv1, bool additive);
    // Forgets the entry, deletes an owned image and frees the mask. An image handed in from
    // outside stays.
    void Unload();
    // Draws `image` without owning it (null clears); the entry and an owned image go.
    void SetImage(Image* image);

    // The scale is accepted and ignored.
    void SetTransform(const math::Vec2& position, const math::Vec2& size, float rotation,
                      float scale, uint32_t color);
    void BindTexture() const;
    // Hands the texture back to the resource manager; a sprite-set image is loaded again at
    // its next use.
    void ReleaseTexture();

    // Axis-aligned at position; false without image and entry.
    bool Render();
    // Rotated about position (the centre); mirror and flip mode are not applied.
    bool RenderRotated();
    // Cut to the rectangle [clipMin, clipMax]; false when wholly outside.
    bool RenderClipped(const math::Vec2& clipMin, const math::Vec2& clipMax);

    // Six vertices (two triangles) without drawing, for batches: at the sprite's position, or
    // placed at `at` instead.
    void BuildQuadVertices(ScreenVertex* out) const { BuildQuadVertices(out, position_); }
    void BuildQuadVertices(ScreenVertex* out, const math::Vec2& at) const;
    // The four corners of BuildQuadVertices's quad (as BuildQuadCorners writes them) with a
    // placement taken once for many sprites; false, with nothing written, for a sprite turned
    // a quarter (flip modes 1 and 3).
    bool BuildQuadCorners(ScreenVertex* out, const math::Vec2& at,
                          const QuadPlacement& placement) const {
        if (flip_mode_ == 1 || flip_mode_ == 3) return false;
        math::Vec2 a = uv0_, b = uv1_;
        if (mirror_) std::swap(a.x, b.x);
        if (flip_mode_ == 2) std::swap(a, b);
        placement.Corners(at, size_, a, b, color_, out);
        return true;
    }
    void BuildClippedQuadVertices(ScreenVertex* out, const math::Vec2& clipMin,
                                  const math::Vec2& clipMax) const {
        BuildClippedQuadVertices(out, position_, clipMin, clipMax);
    }
    void BuildClippedQuadVertices(ScreenVertex* out, const math::Vec2& at,
                                  const math::Vec2& clipMin, const math::Vec2& clipMax) const;
    void BuildRotatedQuadVertices(ScreenVertex* out, float angle) const {
        BuildRotatedQuadVertices(out, position_, angle);
    }
    void BuildRotatedQuadVertices(ScreenVertex* out, const math::Vec2& at, float angle) const;

    bool BuildMask();
    void FreeMask();
    const AlphaMask* GetMask() const { return mask_.get(); }

    float GetAnimTime() const { return clock_; }
    void SetAnimTime(float t) { clock_ = t; }
    float GetAnimDuration() const;
    float GetAnimProgress() const { return clock_ / GetAnimDuration(); }
    int GetAnimFrame() const;
    // Shows the frame of the current clock, then advances it; false on the update in which an
    // animation cycle ends. False without entry.
    bool UpdateAnimation(float dt);

    // Size in screen units of the image's UV rectangle times scale (a sprite-set frame's size,
    // scale ignored); `out` is left alone without image.
    void GetImageSize(math::Vec2& out, float scale) const;
    math::Vec2 GetSourceSize() const;

    // Inside the placed rectangle (edges included), or the rotated one about the centre.
    bool HitTestBounds(const math::Vec2& point, bool rotated) const;
    // Inside and over a mask pixel whose alpha is above the threshold; false without mask.
    bool HitTest(const math::Vec2& point, bool rotated) const;

    // The drawn image: the entry's while there is an entry (null until it is loaded).
    Image* GetImage() const {
        if (entry_) return entry_->GetImage();
        return owned_ ? owned_.get() : image_;
    }
    SpriteInstance* GetEntry() const { return entry_; }
    bool OwnsImage() const { return owned_ != nullptr; }
    const std::string& GetImageName() const { return image_name_; }

    const math::Vec2& GetPosition() const { return position_; }
    void SetPosition(const math::Vec2& p) { position_ = p; }
    const math::Vec2& GetSize() const { return size_; }
    void SetSize(const math::Vec2& s) { size_ = s; }
    float GetRotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    uint32_t GetColor() const { return color_; }
    void SetColor(uint32_t argb) { color_ = argb; }
    const math::Vec2& GetUV0() const { return uv0_; }
    const math::Vec2& GetUV1() const { return uv1_; }
    void SetUV(const math::Vec2& uv0, const math::Vec2& uv1) {
        uv0_ = uv0;
        uv1_ = uv1;
    }
    bool GetAdditive() const { return additive_; }
    void SetAdditive(bool on) { additive_ = on; }
    bool GetMirror() const { return mirror_; }
    void SetMirror(bool on) { mirror_ = on; }
    // 0 plain, 2 swaps the UV corners, 1 and 3 turn the picture a quarter (BuildFlippedQuad).
    int GetFlipMode() const { return flip_mode_; }
    void SetFlipMode(int mode) { flip_mode_ = mode; }
    void SetPaused(bool on) { paused_ = on; }
    void SetLooping(bool on) { looping_ = on; }
    int GetCompletedCycles() const { return cycles_; }

private:
    // The UV rectangle with the u values swapped when mirrored.
    void MirroredUV(math::Vec2& uv0, math::Vec2& uv1) const;
    // Frees the mask and builds it again when there was one.
    void RefreshMask();
    void ReleaseOwned();

    std::unique_ptr<Image> owned_;
    Image* image_ = nullptr;  // an image handed in from outside (not owned)
    bool additive_ = false;
    math::Vec2 uv0_{0.0f, 0.0f};
    math::Vec2 uv1_{1.0f, 1.0f};
    math::Vec2 position_;
    math::Vec2 size_;
    float rotation_ = 0.0f;
    bool mirror_ = false;
    uint32_t color_ = 0xFFFFFFFFu;
    std::string image_name_;
    SpriteInstance* entry_ = nullptr;
    float clock_ = 0.0f;
    int flip_mode_ = 0;
    bool paused_ = false;
    bool looping_ = true;
    int cycles_ = 0;
    std::unique_ptr<AlphaMask> mask_;
};

}  // namespace ui
