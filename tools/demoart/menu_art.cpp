// The art of the start-up and the menus: the studio's splash page, the game's lettered logo,
// and the parts of the built-in popups (player rows, scroll arrows). Lettering is rasterised
// with FreeType from the DejaVu fonts of the system (fonts-dejavu-core), then outlined and
// shaded here.
#include "menu_art.h"

#include "canvas.h"
#include "palette.h"
#include "story_art.h"
#include "tool_args.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace demoart {

namespace {

const char* const kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kSerifBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";

constexpr Color kNight{52, 22, 48};  // plum deepened for the shadows of the rows

// A coverage mask (0..1), rows from the top.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
    float At(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : a[size_t(y) * size_t(w) + size_t(x)];
    }
};

// Text set in one line with kerning and extra spacing between letters, `pad` pixels of margin
// around it. Empty (w 0) when the font cannot be read.
Mask TextMask(const char* font, int pixels, const std::string& text, int tracking, int pad) {
    Mask m;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return m;
    if (FT_New_Face(lib, font, 0, &face) != 0) {
        std::fprintf(stderr, "demoart: cannot read the font %s\n", font);
        FT_Done_FreeType(lib);
        return m;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
    const int ascent = int(face->size->metrics.ascender >> 6);
    const int descent = int(-face->size->metrics.descender >> 6);
    // First pass: the width.
    int pen = 0;
    FT_UInt previous = 0;
    std::vector<int> xs;
    for (unsigned char ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face, ch);
        if (previous && index) {
            FT_Vector k;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &k);
            pen += int(k.x >> 6);
        }
        xs.push_back(pen);
        FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
        pen += int(face->glyph->advance.x >> 6) + tracking;
        previous = index;
    }
    m.w = pen - tracking + 2 * pad;
    m.h = ascent + descent + 2 * pad;
    m.a.assign(size_t(m.w) * size_t(m.h), 0.0f);
    for (size_t i = 0; i < text.size(); ++i) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(text[i]));
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        const int ox = pad + xs[i] + face->glyph->bitmap_left;
        const int oy = pad + ascent - face->glyph->bitmap_top;
        for (unsigned y = 0; y < bm.rows; ++y)
            for (unsigned x = 0; x < bm.width; ++x) {
                const int tx = ox + int(x), ty = oy + int(y);
                if (tx < 0 || ty < 0 || tx >= m.w || ty >= m.h) continue;
                float& d = m.a[size_t(ty) * size_t(m.w) + size_t(tx)];
                d = std::max(d, float(bm.buffer[y * unsigned(bm.pitch) + x]) / 255.0f);
            }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return m;
}

// The mask grown by `radius` pixels (a round brush), for outlines and shadows.
Mask Grow(const Mask& m, float radius) {
    Mask out = m;
    const int r = int(std::ceil(radius));
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r && best < 1.0f; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const float d = std::hypot(float(dx), float(dy));
                    if (d > radius + 0.5f) continue;
                    const float edge = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                    best = std::max(best, m.At(x + dx, y + dy) * edge);
                }
            out.a[size_t(y) * size_t(m.w) + size_t(x)] = best;
        }
    return out;
}

// Lettering laid on a canvas at (x, y): a soft plum shadow, a plum outline, a fill running from
// `top` to `bottom` down the letters, and a gloss on their upper half.
void Letter(Canvas& c, const Mask& text, int x, int y, float outline, const Color& top,
            const Color& bottom, const Color& rim, float shadow) {
    const Mask out = Grow(text, outline);
    const Mask soft = Grow(text, outline + 3.0f);
    int y0 = text.h, y1 = 0;
    for (int yy = 0; yy < text.h; ++yy)
        for (int xx = 0; xx < text.w; ++xx)
            if (text.At(xx, yy) > 0.5f) {
                y0 = std::min(y0, yy);
                y1 = std::max(y1, yy);
            }
    const float span = float(std::max(1, y1 - y0));
    const int oy = int(outline * 0.8f) + 3;
    c.PaintRect(x, y, x + text.w, y + text.h + oy, [&](float px, float py, Color& col, float& a) {
        col = kPlum;
        a = shadow * soft.At(int(px) - x, int(py) - y - oy);
    });
    c.PaintRect(x, y, x + text.w, y + text.h, [&](float px, float py, Color& col, float& a) {
        col = rim;
        a = out.At(int(px) - x, int(py) - y);
    });
    c.PaintRect(x, y, x + text.w, y + text.h, [&](float px, float py, Color& col, float& a) {
        const float t = (py - float(y) - float(y0)) / span;
        col = Mix(top, bottom, t);
        a = text.At(int(px) - x, int(py) - y);
    });
    c.PaintRect(x, y, x + text.w, y + text.h, [&](float px, float py, Color& col, float& a) {
        const float t = (py - float(y) - float(y0)) / span;
        col = kWhite;
        a = 0.4f * (1.0f - Smooth(0.25f, 0.5f, t)) * text.At(int(px) - x, int(py) - y);
    });
}

// ---- the studio's splash -------------------------------------------------------------------

// Cream paper with a warm vignette, the lighthouse emblem in a honey ring, and the studio's
// name under it.
bool StudioSplash(const std::string& path) {
    const int w = 1024, h = 768;
    Canvas c(w, h);
    const float cx = 512.0f, cy = 300.0f;
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = std::hypot((x - cx) / 700.0f, (y - cy) / 560.0f);
        col = Mix(kCream, Mix(kButter, kApricot, 0.35f), Smooth(0.2f, 1.2f, d));
        a = 1.0f;
    });
    // The emblem: a disc of evening sky inside a honey ring with a cocoa rim.
    const float R = 150.0f;
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kPlum;
        a = 0.3f * (1.0f - Smooth(-6.0f, 14.0f, Circle(x, y, cx, cy + 10.0f, R + 14.0f)));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(kCocoa, kHoney, 0.15f);
        a = Cover(Circle(x, y, cx, cy, R + 14.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(kButter, kHoney, Smooth(cy - R, cy + R, y));
        a = Cover(Circle(x, y, cx, cy, R + 10.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float t = (y - (cy - R)) / (2.0f * R);
        const float sea = cy + 0.35f * R;
        col = y < sea ? Mix(Mix(kRose, kCoral, 0.4f), kButter, Smooth(0.0f, 0.6f, t))
                      : Mix(kTeal, Mix(kTeal, kPlum, 0.5f), (y - sea) / (0.65f * R));
        a = Cover(Circle(x, y, cx, cy, R - 4.0f));
    });
    // Waves across the sea part.
    for (int k = 0; k < 3; ++k) {
        const float wy = cy + 0.5f * R + 22.0f * float(k);
        c.Paint([&](float x, float y, Color& col, float& a) {
            const float curve = wy + 5.0f * std::sin((x - cx) / 18.0f + float(k));
            col = Mix(kCream, kTeal, 0.3f);
            a = Cover(std::fabs(y - curve) - 2.2f) * Cover(Circle(x, y, cx, cy, R - 10.0f));
        });
    }
    // The lighthouse: a white tower with rose bands, a lamp and its beams.
    const float top = cy - 0.55f * R, base = cy + 0.38f * R;
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float t = (y - top) / (base - top);
        if (t < 0.0f || t > 1.0f) return;
        const float hw = 16.0f + 12.0f * t;
        const float band = std::fmod((y - top) / 22.0f, 2.0f);
        col = band < 1.0f ? kWhite : kRose;
        col = Mix(col, kPlum, 0.2f * Smooth(-hw, hw, x - cx));
        a = Cover(std::fabs(x - cx) - hw);
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kCream;
        const float dx = std::fabs(x - cx), dy = y - (top - 16.0f);
        a = 0.5f * (1.0f - Smooth(0.2f, 0.9f, std::fabs(dy) / (dx * 0.18f + 6.0f))) *
            Smooth(20.0f, 40.0f, dx) * Cover(Circle(x, y, cx, cy, R - 6.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kButter;
        a = Cover(RoundRect(x, y, cx, top - 16.0f, 14.0f, 14.0f, 4.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float t = (y - (top - 56.0f)) / 26.0f;
        if (t < 0.0f || t > 1.0f) return;
        col = kPlum;
        a = Cover(std::fabs(x - cx) - (3.0f + 17.0f * t));
    });
    // The name.
    const Mask name = TextMask(kBoldFont, 78, "QUELLFAR", 14, 12);
    const Mask games = TextMask(kBoldFont, 34, "GAMES", 22, 8);
    if (name.w == 0 || games.w == 0) return false;
    Letter(c, name, int(cx) - name.w / 2, int(cy + R + 40.0f), 0.0f, kPlum,
           Mix(kPlum, kRose, 0.35f), kPlum, 0.0f);
    c.PaintRect(int(cx) - games.w / 2, int(cy + R + 136.0f), int(cx) + games.w / 2 + 1,
                int(cy + R + 136.0f) + games.h, [&](float x, float y, Color& col, float& a) {
                    col = kRose;
                    a = games.At(int(x) - (int(cx) - games.w / 2), int(y) - int(cy + R + 136.0f));
                });
    const Canvas stored = c.Resized(1024, 1024);
    return WriteJpg(path, stored.Width(), stored.Height(), stored.Bytes().data());
}

// ---- the logo ------------------------------------------------------------------------------

// "Veltrassa" in warm lettering with a plum outline over an empty teal ribbon: the screens write
// the localised tagline on the ribbon (from x 150 to 490, y 154 to 198 of the 640 x 224 image).
bool Logo(const std::string& path) {
    const Mask word = TextMask(kSerifBoldFont, 98, "Veltrassa", 1, 14);
    if (word.w == 0) return false;
    const int w = 640, h = 224;
    Canvas c(w, h);
    // The ribbon under the word.
    const float rcx = w * 0.5f, rcy = 176.0f, rhw = 170.0f, rhh = 22.0f;
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kPlum;
        a = 0.3f * Cover(RoundRect(x, y, rcx, rcy + 5.0f, rhw, rhh, 6.0f));
    });
    for (int side = -1; side <= 1; side += 2) {
        // The ribbon's folded ends with a notch.
        c.Paint([&](float x, float y, Color& col, float& a) {
            const float ex = rcx + float(side) * (rhw + 4.0f);
            const float u = (x - ex) * float(side);
            if (u < -30.0f || u > 26.0f) return;
            const float notch = 26.0f - std::fabs(y - (rcy + 8.0f)) * 0.9f;
            col = Mix(kTeal, kPlum, 0.35f);
            a = Cover(std::fabs(y - (rcy + 8.0f)) - 19.0f) * Cover(u - notch);
        });
    }
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(Mix(kTeal, kCream, 0.15f), kTeal, Smooth(rcy - rhh, rcy + rhh, y));
        a = Cover(RoundRect(x, y, rcx, rcy, rhw, rhh, 5.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = std::fabs(RoundRect(x, y, rcx, rcy, rhw - 7.0f, rhh - 6.0f, 3.0f));
        const bool dash = std::fmod(x + y * 0.0f, 14.0f) < 8.0f;
        col = kCream;
        a = dash ? 0.6f * Cover(d - 0.8f) : 0.0f;
    });
    Letter(c, word, w / 2 - word.w / 2, 4, 7.0f, Mix(kCream, kButter, 0.3f),
           Mix(kHoney, kApricot, 0.4f), kPlum, 0.35f);
    c.BleedEdges();
    return c.Resized(1024, 256).Save(path);
}

// ---- popup parts ---------------------------------------------------------------------------

// A profile row: a plum plate with a soft rim; `over` lifts it towards rose.
bool Row(const std::string& path, bool over) {
    const int w = 352, h = 48;
    Canvas c(w, h);
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kCream;
        a = 0.7f * Cover(RoundRect(x, y, 176.0f, 25.0f, 172.0f, 21.0f, 12.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const Color top = over ? Mix(kPlum, kRose, 0.55f) : Mix(kPlum, kRose, 0.25f);
        col = Mix(top, Mix(kPlum, kNight, 0.3f), Smooth(4.0f, 44.0f, y));
        a = Cover(RoundRect(x, y, 176.0f, 24.0f, 171.0f, 20.0f, 11.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kWhite;
        a = 0.12f * (1.0f - Smooth(6.0f, 22.0f, y)) *
            Cover(RoundRect(x, y, 176.0f, 24.0f, 169.0f, 18.0f, 10.0f));
    });
    c.BleedEdges();
    return c.Resized(512, 64).Save(path);
}

// A round honey button with a plum chevron pointing up (or down).
bool Arrow(const std::string& path, bool up, int state) {
    const int n = 56;
    Canvas c(n, n);
    const float cx = 28.0f, cy = 27.0f, r = 23.0f;
    const float sink = state == 2 ? 2.0f : 0.0f;
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kPlum;
        a = 0.35f * (1.0f - Smooth(-3.0f, 4.0f, Circle(x, y, cx, cy + 3.5f, r)));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kCocoa;
        a = Cover(Circle(x, y, cx, cy + sink, r));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const Color top = state == 1 ? Mix(kCream, kButter, 0.4f) : kButter;
        const Color bottom = state == 2 ? Mix(kHoney, kApricot, 0.5f) : kHoney;
        col = Mix(top, bottom, Smooth(cy - r, cy + r, y - sink));
        a = Cover(Circle(x, y, cx, cy + sink, r - 3.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kWhite;
        a = (state == 2 ? 0.2f : 0.45f) * (1.0f - Smooth(cy - 10.0f, cy + 2.0f, y - sink)) *
            Cover(Circle(x, y, cx, cy - 6.0f + sink, r - 9.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float dir = up ? 1.0f : -1.0f;
        const float py = (y - cy - sink) * dir;
        const float d = std::fabs(py + 4.0f - (std::fabs(x - cx) * 0.85f - 6.0f));
        col = kPlum;
        a = Cover(d - 3.2f) * Cover(std::fabs(x - cx) - 11.0f);
    });
    c.BleedEdges();
    return c.Resized(64, 64).Save(path);
}

}  // namespace

bool DrawMenuArt(const std::string& folder) {
    const std::string ui = folder + "/ui_img";
    bool ok = tool::MakeFolder("demoart", ui) && tool::MakeFolder("demoart", folder + "/distro");
    ok = ok && StudioSplash(folder + "/distro/studio.jpg");
    ok = Logo(ui + "/logo.png") && ok;
    ok = Row(ui + "/row.png", false) && ok;
    ok = Row(ui + "/row_over.png", true) && ok;
    const char* const states[3] = {"off", "over", "down"};
    for (int s = 0; s < 3; ++s) {
        ok = Arrow(ui + "/arrow_up_" + states[s] + ".png", true, s) && ok;
        ok = Arrow(ui + "/arrow_down_" + states[s] + ".png", false, s) && ok;
    }
    return ok;
}

}  // namespace demoart
