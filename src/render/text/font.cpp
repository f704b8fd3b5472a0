#include "render/text/font.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/log.h"
#include "core/string_util.h"
#include "render/graphics.h"
#include "render/text/line_rules.h"

namespace {

bool IsSameFace(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

// Records standing in for tab, newline and middle dot in fonts without glyphs of their own, so
// that drawing sees them as the layout did.
Font::GlyphData* ControlGlyph(wchar_t c) {
    static Font::GlyphData tab, newline, dot;
    tab.code = 9;
    newline.code = 10;
    dot.code = Font::kMiddleDot;
    switch (c) {
        case 9:
            return &tab;
        case 10:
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
    if (!IsSameFace(face, face_) || width != width_ || height != height_ || weight != weight_)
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
    pos = math::Vec2(boundsMin_.x / W, boundsMin_.y / H);
    size = math::Vec2((boundsMax_.x - boundsMin_.x) / W, (boundsMax_.y - boundsMin_.y) / H);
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
    VT_LOG(MSG_WARNING, "Text of " << unsigned(text.size()) << " characters cut to " << kMaxChars
                                   << " characters");
    return text.substr(0, size_t(kMaxChars));
}

uint32_t Font::MaskColor(uint32_t color) const {
    const auto channel = [color](int shift, float factor) {
        float v = float((color >> shift) & 0xFFu) * factor;
        if (v < 0.0f) v = 0.0f;
        if (v > 255.0f) v = 255.0f;
        return uint32_t(v) << shift;
    };
    return channel(24, colorMask_.w) | channel(16, colorMask_.x) | channel(8, colorMask_.y) |
           channel(0, colorMask_.z);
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
    // The space is looked up first, so that a system font renders it with the rest.
    GlyphData* space = FindGlyph(L' ');
    for (int i = 0; i < n; ++i) {
        const wchar_t c = text[size_t(i)];
        // Tab and newline never take a glyph of the font.
        glyphs[i] = (c == 9 || c == 10) ? nullptr : FindGlyph(c);
        if (!glyphs[i]) glyphs[i] = ControlGlyph(c);
    }
    UpdateGlyphTexture(true);
    lang::RuleData* rule = lang::Rules::GetInstance().GetRule();

    int cur = 0;
    lines[0] = LineData();
    lines[0].start = 0;
    int count = 1;
    float run = 0.0f;
    int brk = 0;
    int lineStart = 0;

    int i = 0;
    while (i < n) {
        GlyphData* g = glyphs[i];
        const int code = g ? int(g->code) : int(text[size_t(i)]);
        if (!g && code != 9 && code != 10 && code != kHighlightChar && code != kMiddleDot) {
            ++i;
            continue;
        }
        if (code == 9) {
            run += kTabWidth;
            ++i;
            continue;
        }
        if (code == 10) {
            lines[cur].end = i;
            lines[cur].width = run;
            if (++count >= kMaxLines) return;
            ++cur;
            lines[cur] = LineData();
            lines[cur].start = i + 1;
            run = 0.0f;
            brk = lineStart = i + 1;
            ++i;
            continue;
        }
        if (code == kHighlightChar) {
            ++i;
            continue;
        }
        if (code == kMiddleDot) {
            if (space) run += float(space->width);
            ++i;
            continue;
        }
        if (code == 32) brk = i;
        if (float(g->width) > boxWidth) {
            lines[cur].end = 0;
            lines[cur].width = 0.0f;
            lineCount = 0;
            charCount = 0;
            return;
        }
        const float advance = Advance(*g);
        // The first character of a line always stays on it, even when its advance alone is
        // more than the box.
        if (run + advance <= boxWidth || i == lineStart) {
            run += advance;
            ++i;
            continue;
        }

        // Wrap: at the last space, or forced before the last character that fitted.
        const bool forced = brk == lineStart;
        if (forced) brk = i - 1;
        if (rule) brk = rule->FindBreak(text, lineStart, brk);
        // Every line takes at least one character, so the layout always moves on.
        if (brk <= lineStart) brk = forced ? i : lineStart + 1;
        lines[cur].end = brk;
        lines[cur].width = MeasureLine(text, lines[cur], glyphs);
        if (++count >= kMaxLines) return;
        ++cur;
        lines[cur] = LineData();
        run = 0.0f;
        // A space at the break belongs to no line.
        const int next = (!forced && text[size_t(brk)] == 32) ? brk + 1 : brk;
        lines[cur].start = next;
        lineStart = brk = next;
        // The new line's characters are measured from its first one.
        i = next;
    }
    lines[cur].end = n;
    lines[cur].width = MeasureLine(text, lines[cur], glyphs);
    charCount = n;
    lineCount = count;
}

void Font::DrawLines(const math::Vec2& pos, const math::Vec2& box, uint32_t color, LineData* lines,
                     GlyphData** glyphs, int lineCount, int charCount, uint32_t flags, bool draw) {
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    float x0 = W * pos.x;
    float y0 = H * pos.y;
    const float boxW = W * box.x, boxH = H * box.y;
    const float lineHeight = float(height_) + float(lineOffset_);
    boundsMin_ = math::Vec2(1000000.0f, 1000000.0f);
    boundsMax_ = math::Vec2(-1000000.0f, -1000000.0f);

    const float blockHeight = float(lineCount) * lineHeight;
    if (flags & FLAG_BOTTOM)
        y0 += boxH - blockHeight;
    else if (flags & FLAG_VCENTER)
        y0 += (boxH - blockHeight) * 0.5f;

    Graphics* gfx = Graphics::GetInstance();
    if (draw) BindTexture();

    GlyphData* space = FindGlyph(L' ');
    const float lbx = float(LetterboxX) + 0.5f, lby = float(LetterboxY) + 0.5f;
    const float texW = float(textureWidth_ > 0 ? textureWidth_ : 1);
    const float texH = float(textureHeight_ > 0 ? textureHeight_ : 1);
    ScreenVertex* out = GetTempVertexBuffer();
    int vertices = 0;
    bool placed = false;
    bool highlight = false;
    const uint32_t normal = MaskColor(color);
    const uint32_t bright = MaskColor(highlightColor_);

    for (int k = 0; k < lineCount; ++k) {
        LineData& line = lines[k];
        const float y = y0 + float(k) * lineHeight;
        float x = x0;
        if (flags & FLAG_CENTER)
            x = x0 + (boxW - line.width) * 0.5f;
        else if (flags & FLAG_RIGHT)
            x = x0 + boxW - line.width;
        line.x = x;
        line.y = y;
        float pen = x;
        for (int i = line.start; i < line.end && i < charCount; ++i) {
            GlyphData* g = glyphs[i];
            if (!g) continue;
            switch (g->code) {
                case 9:
                    pen += kTabWidth;
                    continue;
                case 10:
                    continue;
                case kHighlightChar:
                    highlight = !highlight;
                    continue;
                case kMiddleDot:
                    if (space) pen += float(space->width);
                    continue;
                default:
                    break;
            }
            const float left = std::floor(float(g->offsetBefore) + pen);
            const float top = std::floor(y);
            const float w = std::floor(float(g->width));
            const float h = std::floor(float(g->height));
            if (draw && out && vertices + 6 <= kTempVertexCount) {
                const uint32_t c = highlight ? bright : normal;
                const float du = w / texW, dv = h / texH;
                const float l = left + lbx, t = top + lby, r = left + w + lbx, b = top + h + lby;
                out[vertices + 0] = ScreenVertex{l, b, 0.0f, 1.0f, c, g->u, g->v + dv};
                out[vertices + 1] = ScreenVertex{l, t, 0.0f, 1.0f, c, g->u, g->v};
                out[vertices + 2] = ScreenVertex{r, b, 0.0f, 1.0f, c, g->u + du, g->v + dv};
                out[vertices + 3] = ScreenVertex{r, t, 0.0f, 1.0f, c, g->u + du, g->v};
                out[vertices + 4] = ScreenVertex{r, b, 0.0f, 1.0f, c, g->u + du, g->v + dv};
                out[vertices + 5] = ScreenVertex{l, t, 0.0f, 1.0f, c, g->u, g->v};
                vertices += 6;
            }
            boundsMin_.x = std::min(boundsMin_.x, left);
            boundsMin_.y = std::min(boundsMin_.y, top);
            boundsMax_.x = std::max(boundsMax_.x, left + w);
            boundsMax_.y = std::max(boundsMax_.y, top + h);
            placed = true;
            pen += float(g->advanceAfter) + w;
        }
    }
    if (draw && vertices > 0 && gfx) gfx->DrawVertices(out, vertices, PRIM_TRIANGLELIST);
    if (!placed) {
        boundsMin_ = math::Vec2();
        boundsMax_ = math::Vec2();
    }
    if (draw && underline_ && lineCount > 0 && gfx && out) {
        int n = 0;
        for (int k = 0; k < lineCount && n + 6 <= kTempVertexCount; ++k) {
            const LineData& line = lines[k];
            n += BuildQuad(math::Vec2(line.x / W, (line.y + float(height_) * 0.75f) / H),
                           math::Vec2(line.width / W, 1.0f / 600.0f), math::Vec2(0.0f, 0.0f),
                           math::Vec2(1.0f, 1.0f), 0xFF000000u, out + n);
        }
        gfx->DrawVertices(out, n, PRIM_TRIANGLELIST);
    }
}
