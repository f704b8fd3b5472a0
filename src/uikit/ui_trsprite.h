// TrSprite: a textured quad whose four corners are free, each with its own position (screen
// units), colour and texture coordinate: rectangles, trapezoids, any convex four-corner shape.
// Corners run 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left. It draws at once through
// the renderer when asked. An image name may hold "###", replaced by the UI language.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/math_types.h"

class Image;
struct ScreenVertex;

namespace ui {

class SpriteInstance;

class TrSprite {
public:
    TrSprite();
    ~TrSprite();
    TrSprite(const TrSprite&) = delete;
    TrSprite& operator=(const TrSprite&) = delete;
    TrSprite(TrSprite&&) noexcept;
    TrSprite& operator=(TrSprite&&) noexcept;

    // A sprite-set name or an image file; empty clears the name. A failed load keeps the
    // previous name and leaves the quad without image.
    void LoadImage(const std::string& name);
    // Forgets a sprite-set image, deletes an owned one.
    void ReleaseImage();
    void Setup(const std::string& name, bool additive, bool mipFilter, bool visible, bool alphaTest,
               uint32_t color, const math::Vec2& uvMin, const math::Vec2& uvMax);

    void SetRect(const math::Vec2& position, const math::Vec2& size);
    void SetCentered(const math::Vec2& centre, const math::Vec2& halfSize);
    void SetCorners(const math::Vec2& topLeft, const math::Vec2& bottomRight);
    void SetColor(uint32_t argb);

    // False (nothing drawn) when hidden or without image.
    bool Render();
    // As Render, with each side's weight proportional to its height over depth: a trapezoid
    // with vertical sides is textured in perspective.
    bool RenderPerspective(float depth);
    // Batches: the six vertices of the quad as Render draws it, written to `out` without
    // drawing; then one draw of `count` such vertices with this quad's image and blending.
    // False (nothing drawn) when hidden or without image.
    void BuildVertices(ScreenVertex* out) const;
    bool DrawVertices(ScreenVertex* vertices, int count);

    Image* GetImage() const;
    SpriteInstance* GetSprite() const { return sprite_; }
    const math::Vec2& GetSize() const { return size_; }
    bool IsLocalized() const { return localized_; }
    const std::string& GetImageName() const { return image_name_; }

    bool visible = true;
    math::Vec2 corners[4];
    math::Vec2 uvMin{0.0f, 0.0f};
    math::Vec2 uvMax{1.0f, 1.0f};
    uint32_t colors[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    bool additive = false;
    bool mipFilter = false;
    bool alphaTest = false;

private:
    bool Draw(const float rhw[4]);
    void Build(const float rhw[4], ScreenVertex* out) const;

    std::unique_ptr<Image> owned_;
    SpriteInstance* sprite_ = nullptr;
    math::Vec2 size_;
    bool localized_ = false;
    std::string image_name_;
};

}  // namespace ui
