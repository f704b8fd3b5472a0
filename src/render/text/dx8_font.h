// System fonts: glyphs rendered on first use by the gdi layer into a scratch bitmap and copied
// into their own cell of a 1024-wide A4R4G4B4 texture (as high as the rows of cells in use, up to
// 1024), with an optional black outline (one
// pixel past the glyph's edge, antialiased from its coverage, under the ink), a fallback face
// for characters the chosen face lacks, a drop shadow, and reuse of the least recently used cell
// when the texture is full. What a font holds is held against the bound of the fonts
// (luaplus::DataMade::kFontsHeld) and its making and each glyph's rasterising charged before they
// start: a font past the bound is left out (the default font stands in), a glyph whose work
// cannot be done now takes its size and is drawn in a later frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/ref.h"
#include "platform/luaplus/data_made.h"
#include "render/text/font.h"
namespace gdi {
class Font;
class Bitmap32;
}  // namespace gdi

class DX8Font : public Font {
public:
    static constexpr int kTextureSize = 1024;

    explicit DX8Font(const std::string& name);
    ~DX8Font() override;

    bool Create(const std::string& face, int width, int height, int weight, int charset,
                bool shadow) override;
    using Font::DrawText;
    void DrawText(const std::wstring& text, const math::Vec2& pos, const math::Vec2& box,
                  uint32_t flags, uint32_t color) override;
    void UpdateGlyphTexture(bool draw) override;
    GlyphData* FindGlyph(wchar_t ch) override;
    void BindTexture() override;
    bool IsLeftOut() const override { return left_out_; }
    virtual void Release();

    // Face used for characters the main face lacks ("Verdana" unless set).
    static void SetFallbackFace(const std::string& face);
    static const std::string& GetFallbackFace();

    int GetCellSize() const { return cell_size_; }
    int GetFreeCount() const { return int(free_.size()); }
    int GetPending() const { return pending_; }
    d3d8::Texture* GetTexture() const { return texture_.Get(); }
    const gdi::Font* GetMainFont() const { return main_.get(); }

private:
    // Renders the glyph into the scratch bitmap at the cursor; false when the bitmap is full.
    bool RenderGlyph(GlyphData* glyph);
    // Copies the glyph from the scratch bitmap into its cell of the locked texture.
    void CopyGlyph(GlyphData* glyph, uint16_t* texels, int pitchTexels);
    // Deletes the table's records except the highlight marker.
    void ForgetGlyphs();
    // Makes the texture at least `rows` high (doubling; at most kTextureSize), keeping the
    // glyphs drawn and moving every cell's coordinates to the new height.
    bool Grow(int rows);

    d3d8::Ref<d3d8::Texture> texture_;
    int cell_size_ = 0;
    std::vector<GlyphData*> free_;
    int pending_ = 0;
    std::unique_ptr<gdi::Bitmap32> dib_;  // scratch_size_ square
    int scratch_size_ = 0;
    std::unique_ptr<gdi::Font> main_;
    std::unique_ptr<gdi::Font> fallback_;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
    bool drawing_ = false;
    bool updating_ = false;   // inside UpdateGlyphTexture
    bool left_out_ = false;   // the last Create was left out
    luaplus::DataMade held_;  // against the fonts held
};
