#include "render/text/font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <unordered_set>

#include "core/log.h"
#include "core/string_util.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "render/text/line_rules.h"

namespace {

// Records standing in for tab, newline and middle dot in fonts without glyphs of their own, so
// that drawing sees them as the layout did.
Font::GlyphData* ControlGlyph(wchar_t c) {
    static Font::GlyphData tab, newline, dot;
    tab.code = Font::kTab;
    newline.code = Font::kNewline;
    dot.code = Font::kMiddleDot;
    switch (c) {
        case Font::kTab:
            return &tab;
        case Font::kNewline:
            return &newline;
        case Font::kMiddleDot:
            return &dot;
        default:
            return nullptr;
    }
}

// Pen movement of one glyph, summed in float: the table's numbers may be extreme.
float Advance(const Font::GlyphData& g) {
    return float(g.advanceAfter) + float(g.offsetBefore) + float(g.width);
}

// The line being filled while BreakLines walks the text.
struct LineCursor {
    Font::LineData* lines;
    int current = 0;    // the line being filled
    int count = 1;      // lines started
    float run = 0.0f;   // width of the line so far
    int lineStart = 0;  // its first character
    int lastSpace = 0;  // its last space, or lineStart

    // Closes the current line at `end` with `width` and starts the next at `next`; false when
    // that line would be the kMaxLines-th.
    bool NextLine(int end, float width, int next) {
        lines[current].end = end;
        lines[current].width = width;
        if (++count >= Font::kMaxLines) return false;
        ++current;
        lines[current] = Font::LineData();
        lines[current].start = next;
        run = 0.0f;
        lineStart = lastSpace = next;
        return true;
    }
};

// Where a full line ends when character i does not fit: at its last space, or, forced when it
// has none, before character i - 1; the language's rule may move the place back. Every line
// keeps at least one character, so the layout always moves on.
int WrapPoint(const std::wstring& text, int i, const LineCursor& line, lang::RuleData* rule,
              bool& forced) {
    forced = line.lastSpace == line.lineStart;
    int brk = forced ? i - 1 : line.lastSpace;
    if (rule) brk = rule->FindBreak(text, line.lineStart, brk);
    if (brk <= line.lineStart) brk = forced ? i : line.lineStart + 1;
    return brk;
}

}  // namespace

Font::Font(const std::string& name) : glyphs_(true, false), name_(name) {
    GlyphData* pound = new GlyphData();
    pound->code = kHighlightChar;
    pound->marker = true;
    AddGlyph(pound);
}

Font::~Font() { DeleteGlyphs(); }

bool Font::AddGlyph(GlyphData* glyph) {
    if (glyphs_.HasKey(glyph->code)) return false;
    glyphs_.AddKey(glyph->code, glyph);
    return true;
}

void Font::DeleteGlyphs() {
    std::vector<GlyphData*> all;
    glyphs_.ForEachEntry([&all](uint32_t, GlyphData* g) { all.push_back(g); });
    glyphs_.Clear();
    for (GlyphData* g : all) delete g;
}

bool Font::Setup(const std::string& face, int width, int height, bool shadow, uint8_t style,
                 int weight) {
    face_ = face;
    width_ = width;
    height_ = height;
    shadow_ = shadow;
    style_ = style;
    weight_ = weight;
    return Build();
}

bool Font::Create(const std::string& face, int width, int height, int weight, int /*charset*/,
                  bool shadow) {
    if (!win32::EqualsNoCase(face, face_) || width != width_ || height != height_ ||
        weight != weight_)
        return Setup(face, width, height, shadow, style_, weight);
    return true;
}

void Font::DrawText(const std::string& utf8, const math::Vec2& pos, const math::Vec2& box,
                    uint32_t flags, uint32_t color) {
    DrawText(util::Utf8ToWide(utf8), pos, box, flags, color);
}

void Font::DrawTextCentered(const std::wstring& text, const math::Vec2& pos, const math::Vec2& box,
                            uint32_t flags, uint32_t color) {
    math::Vec2 at, size;
    MeasureText(text, math::Vec2(1.0f, 1.0f), at, size, 0x40);
    DrawText(text, pos - size * 0.5f, box, flags, color);
}

void Font::DrawTextCentered(const std::string& utf8, const math::Vec2& pos, const math::Vec2& box,
                            uint32_t flags, uint32_t color) {
    DrawTextCentered(util::Utf8ToWide(utf8), pos, box, flags, color);
}

void Font::MeasureText(const std::string& utf8, const math::Vec2& box, math::Vec2& pos,
                       math::Vec2& size, uint32_t flags, int* lineCount) {
    MeasureText(util::Utf8ToWide(utf8), box, pos, size, flags, lineCount);
}

void Font::MeasureText(const std::wstring& full, const math::Vec2& box, math::Vec2& pos,
                       math::Vec2& size, uint32_t flags, int* lineCount) {
    if (full.empty()) return;
    const std::wstring text = CutText(full);
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    float boxW = W * box.x;
    if (boxW <= 1.0f) boxW = W;
    float boxH = H * box.y;
    if (boxH <= 1.0f) boxH = H;
    LineData lines[kMaxLines];
    std::vector<GlyphData*> glyphs(text.size(), nullptr);
    int count = 0, chars = 0;
    BreakLines(text, boxW, boxH, lines, glyphs.data(), count, chars);
    DrawLines(pos, math::Vec2(boxW / W, boxH / H), 0xFFFFFFFFu, lines, glyphs.data(), count, chars,
              flags, false);
    pos = math::Vec2(bounds_min_.x / W, bounds_min_.y / H);
    size = math::Vec2((bounds_max_.x - bounds_min_.x) / W, (bounds_max_.y - bounds_min_.y) / H);
    if (lineCount) *lineCount = count;
}

bool Font::GetGlyphOffsets(wchar_t ch, int& advanceAfter, int& offsetBefore) {
    GlyphData* g = FindGlyph(ch);
    if (!g) return false;
    advanceAfter = g->advanceAfter;
    offsetBefore = g->offsetBefore;
    return true;
}

float Font::GetLineHeight() { return float(height_) / float(ScreenHeight); }

void Font::Reload() {
    // Everything a font was made with stays as it was.
    Setup(face_, width_, height_, shadow_, style_, weight_);
}

Font::GlyphData* Font::FindGlyph(wchar_t ch) {
    if (ch < 0 || ch > 0xFFFF) return nullptr;
    return glyphs_.FindKey(uint32_t(ch));
}

std::wstring Font::CutText(const std::wstring& text) {
    if (text.size() <= size_t(kMaxChars)) return text;
    // A text shown for a while is cut every frame: each one is reported once (the memory of
    // reported texts starts over past a few thousand of them).
    static std::unordered_set<size_t> reported;
    if (reported.size() >= 4096) reported.clear();
    if (reported.insert(std::hash<std::wstring>()(text)).second)
        VT_LOG(MSG_WARNING, "Text of " << unsigned(text.size()) << " characters cut to "
                                       << kMaxChars << " characters");
    return text.substr(0, size_t(kMaxChars));
}

uint32_t Font::MaskColor(uint32_t color) const {
    const auto channel = [color](int shift, float factor) {
        float v = float((color >> shift) & 0xFFu) * factor;
        if (v < 0.0f) v = 0.0f;
        if (v > 255.0f) v = 255.0f;
        return uint32_t(v) << shift;
    };
    return channel(24, color_mask_.w) | channel(16, color_mask_.x) | channel(8, color_mask_.y) |
           channel(0, color_mask_.z);
}

float Font::MeasureLine(const std::wstring& text, const LineData& line, GlyphData** glyphs) {
    GlyphData* space = FindGlyph(L' ');
    float width = 0.0f;
    for (int i = line.start; i < line.end && i < int(text.size()); ++i) {
        const wchar_t c = text[size_t(i)];
        if (c == 9) {
            width += kTabWidth;
        } else if (c == 10 || c == kHighlightChar) {
        } else if (c == kMiddleDot) {
            if (space) width += float(space->width);
        } else if (GlyphData* g = glyphs[i]) {
            width += Advance(*g);
        }
    }
    return width;
}

void Font::BreakLines(const std::wstring& text, float boxWidth, float /*boxHeight*/,
                      LineData* lines, GlyphData** glyphs, int& lineCount, int& charCount) {
    const int n = int(text.size());
    if (n == 0) return;
    if (n > kMaxChars) {
        VT_LOG(MSG_ERROR, "Text of " << n << " characters is too long to lay out");
        return;
    }
    GlyphData* space = LookUpGlyphs(text, glyphs);
    lang::RuleData* rule = lang::Rules::GetInstance().GetRule();

    lines[0] = LineData();
    LineCursor line{lines};
    int i = 0;
    while (i < n) {
        GlyphData* g = glyphs[i];
        const int code = g ? int(g->code) : int(text[size_t(i)]);
        // Characters the font cannot show take no room; tab, newline, the highlight toggle and
        // the middle dot have rules of their own.
        if (!g && code != kTab && code != kNewline && code != kHighlightChar &&
            code != kMiddleDot) {
            ++i;
            continue;
        }
        if (code == kTab || code == kHighlightChar || code == kMiddleDot) {
            line.run += ControlAdvance(code, space);
            ++i;
            continue;
        }
        if (code == kNewline) {
            if (!line.NextLine(i, line.run, i + 1)) return;
            ++i;
            continue;
        }
        if (code == ' ') line.lastSpace = i;
        if (float(g->width) > boxWidth) {
            // A glyph wider than the box can never be placed: no layout at all.
            lines[line.current].end = 0;
            lines[line.current].width = 0.0f;
            lineCount = 0;
            charCount = 0;
            return;
        }
        const float advance = Advance(*g);
        // The first character of a line always stays on it, even when its advance alone is
        // more than the box.
        if (line.run + advance <= boxWidth || i == line.lineStart) {
            line.run += advance;
            ++i;
            continue;
        }
        bool forced = false;
        const int brk = WrapPoint(text, i, line, rule, forced);
        LineData closing = lines[line.current];
        closing.end = brk;
        // A space at the break belongs to no line; the next line is measured from its start.
        const int next = (!forced && text[size_t(brk)] == L' ') ? brk + 1 : brk;
        if (!line.NextLine(brk, MeasureLine(text, closing, glyphs), next)) return;
        i = next;
    }
    lines[line.current].end = n;
    lines[line.current].width = MeasureLine(text, lines[line.current], glyphs);
    charCount = n;
    lineCount = line.count;
}

Font::GlyphData* Font::LookUpGlyphs(const std::wstring& text, GlyphData** glyphs) {
    // The space is looked up first, so that a system font renders it with the rest.
    GlyphData* space = FindGlyph(L' ');
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // Tab and newline never take a glyph of the font.
        glyphs[i] = (c == kTab || c == kNewline) ? nullptr : FindGlyph(c);
        if (!glyphs[i]) glyphs[i] = ControlGlyph(c);
    }
    UpdateGlyphTexture(true);
    return space;
}

void Font::DrawLines(const math::Vec2& pos, const math::Vec2& box, uint32_t color, LineData* lines,
                     GlyphData** glyphs, int lineCount, int charCount, uint32_t flags, bool draw) {
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    const float x0 = W * pos.x;
    const float boxW = W * box.x, boxH = H * box.y;
    const float lineHeight = float(height_) + float(line_offset_);
    const float y0 = BlockTop(H * pos.y, boxH, float(lineCount) * lineHeight, flags);
    bounds_min_ = math::Vec2(1000000.0f, 1000000.0f);
    bounds_max_ = math::Vec2(-1000000.0f, -1000000.0f);

    Graphics* gfx = Graphics::GetInstance();
    if (draw) BindTexture();

    GlyphData* space = FindGlyph(L' ');
    ScreenVertex* out = GetTempVertexBuffer();
    int vertices = 0;
    bool placed = false;
    bool highlight = false;
    const uint32_t normal = MaskColor(color);
    const uint32_t bright = MaskColor(highlight_color_);

    for (int k = 0; k < lineCount; ++k) {
        LineData& line = lines[k];
        line.x = LineLeft(line, x0, boxW, flags);
        line.y = y0 + float(k) * lineHeight;
        float pen = line.x;
        for (int i = line.start; i < line.end && i < charCount; ++i) {
            GlyphData* g = glyphs[i];
            if (!g) continue;
            if (g->code == kHighlightChar) highlight = !highlight;
            if (g->code == kTab || g->code == kNewline || g->code == kHighlightChar ||
                g->code == kMiddleDot) {
                pen += ControlAdvance(g->code, space);
                continue;
            }
            const float left = std::floor(float(g->offsetBefore) + pen);
            const float top = std::floor(line.y);
            const float w = std::floor(float(g->width));
            const float h = std::floor(float(g->height));
            if (draw && out && vertices + 6 <= kTempVertexCount)
                vertices +=
                    GlyphQuad(*g, left, top, w, h, highlight ? bright : normal, out + vertices);
            bounds_min_.x = std::min(bounds_min_.x, left);
            bounds_min_.y = std::min(bounds_min_.y, top);
            bounds_max_.x = std::max(bounds_max_.x, left + w);
            bounds_max_.y = std::max(bounds_max_.y, top + h);
            placed = true;
            pen += float(g->advanceAfter) + w;
        }
    }
    if (draw && vertices > 0 && gfx) gfx->DrawVertices(out, vertices, PRIM_TRIANGLELIST);
    if (!placed) {
        bounds_min_ = math::Vec2();
        bounds_max_ = math::Vec2();
    }
    if (draw && underline_ && lineCount > 0 && gfx && out) DrawUnderlines(lines, lineCount, out);
}

float Font::BlockTop(float top, float boxHeight, float blockHeight, uint32_t flags) {
    if (flags & FLAG_BOTTOM) return top + boxHeight - blockHeight;
    if (flags & FLAG_VCENTER) return top + (boxHeight - blockHeight) * 0.5f;
    return top;
}

float Font::LineLeft(const LineData& line, float left, float boxWidth, uint32_t flags) {
    if (flags & FLAG_CENTER) return left + (boxWidth - line.width) * 0.5f;
    if (flags & FLAG_RIGHT) return left + boxWidth - line.width;
    return left;
}

float Font::ControlAdvance(int code, const GlyphData* space) {
    if (code == kTab) return kTabWidth;
    if (code == kMiddleDot && space) return float(space->width);
    return 0.0f;  // newline and the highlight toggle take no room
}

int Font::GlyphQuad(const GlyphData& g, float left, float top, float w, float h, uint32_t color,
                    ScreenVertex* out) const {
    // Pixel centres on integers: the quad's edges lie half a pixel in, letterbox included.
    const float lbx = float(LetterboxX) + 0.5f, lby = float(LetterboxY) + 0.5f;
    const float texW = float(texture_width_ > 0 ? texture_width_ : 1);
    const float texH = float(texture_height_ > 0 ? texture_height_ : 1);
    const float du = w / texW, dv = h / texH;
    const float l = left + lbx, t = top + lby, r = left + w + lbx, b = top + h + lby;
    out[0] = ScreenVertex{l, b, 0.0f, 1.0f, color, g.u, g.v + dv};
    out[1] = ScreenVertex{l, t, 0.0f, 1.0f, color, g.u, g.v};
    out[2] = ScreenVertex{r, b, 0.0f, 1.0f, color, g.u + du, g.v + dv};
    out[3] = ScreenVertex{r, t, 0.0f, 1.0f, color, g.u + du, g.v};
    out[4] = ScreenVertex{r, b, 0.0f, 1.0f, color, g.u + du, g.v + dv};
    out[5] = ScreenVertex{l, t, 0.0f, 1.0f, color, g.u, g.v};
    return 6;
}

void Font::DrawUnderlines(const LineData* lines, int lineCount, ScreenVertex* out) {
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    int n = 0;
    for (int k = 0; k < lineCount && n + 6 <= kTempVertexCount; ++k) {
        const LineData& line = lines[k];
        n += BuildQuad(math::Vec2(line.x / W, (line.y + float(height_) * 0.75f) / H),
                       math::Vec2(line.width / W, 1.0f / 600.0f), math::Vec2(0.0f, 0.0f),
                       math::Vec2(1.0f, 1.0f), 0xFF000000u, out + n);
    }
    Graphics::GetInstance()->DrawVertices(out, n, PRIM_TRIANGLELIST);
}
