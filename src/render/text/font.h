// Fonts: a glyph table over one texture, and everything that does not depend on where the
// glyphs come from: breaking UTF-16 text into lines for a box, measuring, aligning, building
// the textured quads, the highlight toggle (character 163), the underline and the colour mask.
//
// Flags of DrawText, MeasureText and DrawLines: 0x04 centre each line horizontally, 0x08 align
// it right (only without 0x04), 0x10 centre the block vertically, 0x20 align it to the bottom
// (tested first). Other bits have no effect here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/named_set.h"

struct ScreenVertex;

class Font {
public:
    enum : uint32_t {
        FLAG_CENTER = 0x04,
        FLAG_RIGHT = 0x08,
        FLAG_VCENTER = 0x10,
        FLAG_BOTTOM = 0x20,
    };

    // Characters laid out at once, and lines per layout (a layout that needs this many lines
    // or more produces none).
    static constexpr int kMaxChars = 1024;
    static constexpr int kMaxLines = 100;
    static constexpr float kTabWidth = 30.0f;
    static constexpr wchar_t kTab = 9;
    static constexpr wchar_t kNewline = 10;
    static constexpr wchar_t kHighlightChar = 163;
    static constexpr wchar_t kMiddleDot = 183;

    struct GlyphData {
        uint16_t code = 0;
        bool dirty = false;
        bool marker = false;
        float lastUsed = 0.0f;
        int x = 0, y = 0;
        int width = 0, height = 0;
        int advanceAfter = 0;
        int offsetBefore = 0;
        int cellX = 0, cellY = 0, cellWidth = 0, cellHeight = 0;
        float u = 0.0f, v = 0.0f, du = 0.0f, dv = 0.0f;
    };

    struct LineData {
        int start = 0;
        int end = 0;
        float width = 0.0f;
        int reserved = 0;
        float x = 0.0f, y = 0.0f;
    };

    explicit Font(const std::string& name);
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    virtual bool Setup(const std::string& face, int width, int height, bool shadow, uint8_t style,
                       int weight);
    virtual bool Create(const std::string& face, int width, int height, int weight, int charset,
                        bool shadow);
    virtual void DrawText(const std::wstring& text, const math::Vec2& pos, const math::Vec2& box,
                          uint32_t flags, uint32_t color) = 0;
    virtual void DrawText(const std::string& utf8, const math::Vec2& pos, const math::Vec2& box,
                          uint32_t flags, uint32_t color);
    virtual void DrawTextCentered(const std::wstring& text, const math::Vec2& pos,
                                  const math::Vec2& box, uint32_t flags, uint32_t color);
    virtual void DrawTextCentered(const std::string& utf8, const math::Vec2& pos,
                                  const math::Vec2& box, uint32_t flags, uint32_t color);
    virtual void MeasureText(const std::wstring& text, const math::Vec2& box, math::Vec2& pos,
                             math::Vec2& size, uint32_t flags, int* lineCount = nullptr);
    virtual void MeasureText(const std::string& utf8, const math::Vec2& box, math::Vec2& pos,
                             math::Vec2& size, uint32_t flags, int* lineCount = nullptr);
    virtual bool GetGlyphOffsets(wchar_t ch, int& advanceAfter, int& offsetBefore);
    virtual float GetLineHeight();
    virtual void ReleaseForReset() {}
    virtual void EndBatch() {}
    virtual void Reload();
    virtual void DrawLines(const math::Vec2& pos, const math::Vec2& box, uint32_t color,
                           LineData* lines, GlyphData** glyphs, int lineCount, int charCount,
                           uint32_t flags, bool draw);
    virtual bool Build() { return true; }
    virtual void UpdateGlyphTexture(bool /*draw*/) {}
    virtual GlyphData* FindGlyph(wchar_t ch);
    virtual void BindTexture() = 0;
    // The engine left its last Create out (the fonts held at their bound, or its work refused):
    // it shows nothing, and whoever made it lets the default font stand in.
    virtual bool IsLeftOut() const { return false; }

    // Breaks `text` (at most kMaxChars characters: callers cut it first) into lines of at most
    // `boxWidth` pixels. `lines` holds kMaxLines records, `glyphs` one pointer per character.
    // On success the outputs are written; when a glyph is wider than the box both are 0; when
    // the text needs kMaxLines lines or more, or is empty, they are left as they were.
    void BreakLines(const std::wstring& text, float boxWidth, float boxHeight, LineData* lines,
                    GlyphData** glyphs, int& lineCount, int& charCount);
    // Width in pixels of the characters [line.start, line.end).
    float MeasureLine(const std::wstring& text, const LineData& line, GlyphData** glyphs);
    // Finds the glyph of every character (stand-ins for tab, newline and the middle dot) and
    // brings the texture up to date; the space's glyph (null when the font has none).
    GlyphData* LookUpGlyphs(const std::wstring& text, GlyphData** glyphs);

    // The first kMaxChars characters of `text`; a longer text is logged the first time it is cut.
    static std::wstring CutText(const std::wstring& text);

    const std::string& GetName() const { return name_; }
    const std::string& GetFace() const { return face_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetWeight() const { return weight_; }
    int GetLineOffset() const { return line_offset_; }
    void SetLineOffset(int offset) { line_offset_ = offset; }
    bool GetBorder() const { return border_; }
    void SetBorder(bool on) { border_ = on; }
    void SetUnderline(bool on) { underline_ = on; }
    bool GetShadow() const { return shadow_; }
    uint8_t GetStyle() const { return style_; }
    // The colour (ARGB) of text between two highlight characters.
    void SetHighlightColor(uint32_t argb) { highlight_color_ = argb; }
    void SetColorMask(const math::Vec4& mask) { color_mask_ = mask; }
    const math::Vec4& GetColorMask() const { return color_mask_; }
    int GetTextureWidth() const { return texture_width_; }
    int GetTextureHeight() const { return texture_height_; }
    int GetGlyphCount() const { return glyphs_.Count(); }

protected:
    // The steps of DrawLines: the block's top after vertical alignment, a line's left edge
    // after horizontal alignment, the room a control character takes, the six vertices of a
    // glyph (returns 6) and the underlines of the laid-out lines.
    static float BlockTop(float top, float boxHeight, float blockHeight, uint32_t flags);
    static float LineLeft(const LineData& line, float left, float boxWidth, uint32_t flags);
    static float ControlAdvance(int code, const GlyphData* space);
    int GlyphQuad(const GlyphData& glyph, float left, float top, float width, float height,
                  uint32_t color, ScreenVertex* out) const;
    void DrawUnderlines(const LineData* lines, int lineCount, ScreenVertex* out);
    // Current colour `color` times the colour mask, channel by channel, truncated.
    uint32_t MaskColor(uint32_t color) const;
    // Inserts a record under its code (the table owns it); false, not inserted, when the code
    // is already there.
    bool AddGlyph(GlyphData* glyph);
    // Deletes every record of the table.
    void DeleteGlyphs();

    num::NamedSet<GlyphData> glyphs_;
    std::string name_;
    std::string face_;
    int width_ = 0;
    int height_ = 0;
    int weight_ = 0;
    int line_offset_ = 0;
    uint8_t style_ = 0;
    bool border_ = false;
    bool underline_ = false;
    bool shadow_ = false;
    int texture_width_ = 1;
    int texture_height_ = 1;
    uint32_t highlight_color_ = 0xFFFFFF00u;
    math::Vec4 color_mask_{1.0f, 1.0f, 1.0f, 1.0f};
    math::Vec2 bounds_min_;
    math::Vec2 bounds_max_;
};
