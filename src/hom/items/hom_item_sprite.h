// hom::HOMItemSprite: the image kind of room object, and the default one. The image is shown
// at its own scale from the layer's top-left corner; a layer larger than its image reaches
// outside the image's UV range. Interactive items answer hit tests through the image's alpha.
#pragma once

#include <string>

#include "hom/items/hom_item.h"
#include "uikit/ui_sprite.h"

namespace hom {

class HOMItemSprite : public HOMItem {
public:
    explicit HOMItemSprite(HOMRoom* room);
    ~HOMItemSprite() override;

    void Init(const std::string& name, const std::string& image, int x, int y, int width,
              int height, int layer_id, const std::string& parameter) override;
    void Update(float seconds) override;
    void SetRenderOffset(const math::Vec2& offset, float scale) override;
    void Render(const math::Vec2& position, const math::Vec2& offset, float scale) override;
    void UpdateHoverGlow(const math::Vec2& position, const math::Vec2& offset,
                         float scale) override;
    bool HitTest(const math::Vec2& point) const override;
    void SetImage(const std::string& image) override;
    std::string GetKindName() const override { return "sprite"; }
    void* GetVisual() override { return &sprite_; }

    ui::UISprite& GetSprite() { return sprite_; }
    const ui::UISprite& GetSprite() const { return sprite_; }
    // The path the image was loaded from.
    const std::string& GetImagePath() const { return path_; }

private:
    // The mask's alpha at a point of the object's rectangle, in drawn units: the UV rectangle
    // maps the rectangle onto the image, wrapping outside 0..1 as the renderer does.
    bool MaskHit(const math::Vec2& point) const;
    // Sets the colour, draws, and puts the sprite's own placement back.
    void DrawSprite(const math::Vec2& at, const math::Vec2& size, uint32_t colour, bool rotated,
                    bool additive);

    ui::UISprite sprite_;
    std::string path_;
};

}  // namespace hom
