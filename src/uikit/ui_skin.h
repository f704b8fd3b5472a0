// Skins: widgets drawn from a small set of border images instead of one picture, so buttons and
// panels of any size share one look. ui/skins.skin defines the global table `Skin`, an array of
//   { Name = "Panel", ClampSize = true,
//     MouseOff = { TL = .., TC = .., TR = .., CL = .., CC = .., CR = .., BL = .., BC = .., BR = ..
//     }, MouseOver = "ButtonOver",     -- one image stretched over the widget MouseClick = { ... }
//     }
// Each image is a sprite-set name or an image file; the small image files of one skin file are
// packed into shared textures as it loads, so a widget's cells reach the device as one draw. A
// nine-slice state draws its corners at their natural size, stretches its edges along one axis and
// its centre along both. A skin may also give a text style (Font, TextColor): widgets that name the
// skin and do not give these keys themselves take the skin's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/named_set.h"
#include "uikit/ui_sprite.h"

namespace ui {

// The images of one mouse state.
struct UISkinState {
    enum Cell { TL, TC, TR, CL, CC, CR, BL, BC, BR, kCells };

    UISprite cells[kCells];  // row-major, nine-slice form
    UISprite single;         // single-image form
    bool singleImage = false;

    // Drawable: the single image, or the top-left cell of a nine-slice, has an image.
    bool IsPresent() const;
    // The single image's size, else the top-left cell's size, else (0, 0).
    math::Vec2 TileSize() const;
};

struct UISkinData {
    enum { kMouseOff, kMouseOver, kMouseClick, kStates };

    std::string name;
    UISkinState states[kStates];
    bool clampSize = true;
    // The text style; an empty font name, or no colour, leaves the widget's own default.
    std::string font;
    bool hasTextColor = false;
    math::Vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The cells' handles on the shared textures their pictures were packed into (see
    // UISkinSet::Load); they go before the cells, which only point at them.
    std::vector<std::unique_ptr<Image>> packed;
};

// The program's skins by name, case-insensitive; the set owns them (DeleteAll deletes every
// skin: elements made from them must be gone).
class UISkinSet : public num::OwningNamedSet<UISkinData> {
public:
    static UISkinSet* GetInstance();

    UISkinSet();
    ~UISkinSet() override;

    // Reads a skin file; a skin whose name is already present is dropped.
    void Load(const std::string& path);
};

// What a widget holds for its SkinElement name: the skin found under that name when the
// element was made (none: the widget draws no background).
class UISkinElement {
public:
    static std::unique_ptr<UISkinElement> Create(const std::string& name);

    // Draws state 0 (off), 1 (over) or 2 (click); an absent state falls back to state 0.
    void Render(int state, const math::Vec2& position, const math::Vec2& size, uint32_t color);
    // Snaps a size up to whole tiles when the skin asks for it; a size of nothing becomes the
    // skin's natural size (the single image, or three tiles by three).
    math::Vec2 ClampSize(const math::Vec2& requested) const;

    const std::string& GetName() const { return name_; }
    UISkinData* GetSkin() const { return skin_; }

private:
    UISkinElement(const std::string& name, UISkinData* skin) : name_(name), skin_(skin) {}

    std::string name_;
    UISkinData* skin_;
};

}  // namespace ui
