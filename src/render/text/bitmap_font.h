// Bitmap fonts: glyph rectangles listed by a Lua data file over one image.
//
//   Offset = 2                 -- extra pixels between lines
//   Img = "fonts/small.png"    -- the image holding every glyph
//   Font = {
//       { Glyph = "A", x = 0, y = 0, w = 12, h = 20, Offset = 1, PreOffset = 0 },
//       { GlyphID = 233, x = 14, y = 0, w = 11, h = 20 },
//   }
//
// `Glyph` gives the character as its first UTF-8 character; `GlyphID` its code when `Glyph` is
// empty. The first definition of a code wins; entries without a code are skipped.
#pragma once

#include <memory>
#include <string>

#include "render/text/font.h"

class Image;

class BitmapFont : public Font {
public:
    explicit BitmapFont(const std::string& name);
    ~BitmapFont() override;

    // Loads the file named by `face`; the other values are ignored.
    bool Setup(const std::string& face, int width, int height, bool shadow, uint8_t style,
               int weight) override;
    bool Create(const std::string&, int, int, int, int, bool) override { return true; }
    using Font::DrawText;
    void DrawText(const std::wstring& text, const math::Vec2& pos, const math::Vec2& box,
                  uint32_t flags, uint32_t color) override;
    void Reload() override {}
    void BindTexture() override;
    virtual bool Load(const std::string& file);

private:
    std::string image_name_;
    std::unique_ptr<Image> image_;
};
