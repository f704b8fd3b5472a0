// The story pictures of the demo game. Each is painted as one opaque scene of 1280 x 960 pixels
// (a quarter larger than the screen each way, room for the story camera's pan and zoom), layer
// over layer at every sample point, in the palette of palette.h, and stored as a 1024 x 1024
// texture that the scene file stretches back to 1280 x 960.
#include "story_art.h"
#include "tones.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "palette.h"
#include "tool_args.h"
#include "ui_art.h"

namespace demoart {

namespace {

// The shaders work in these scene units and not in texture pixels, so shapes keep their
// proportions once the square texture is stretched back.
constexpr float kSceneW = 1280.0f;
constexpr float kSceneH = 960.0f;
const Color kStoryNight{40, 16, 36};

// The colour being built at one sample point: each layer is laid over it with its coverage.
struct Pen {
    Color c{0, 0, 0};
    // Coverage of zero or less leaves the colour alone. There is no upper cap here, so a caller
    // whose terms can add up to more than 1 caps the sum itself, as Shop and Market do with
    // std::min.
    void Lay(const Color& o, float a) {
        if (a > 0.0f) c = Mix(c, o, a);
    }
};

using Shader = std::function<void(float x, float y, Pen& pen)>;

// Renders a shader over a scene of (sw, sh) into a w x h picture, 3 x 3 samples a pixel.
std::vector<uint8_t> Render(int w, int h, float sw, float sh, const Shader& shade) {
    // The texture and the scene differ in proportion, so each axis has its own step: 1.25 scene
    // units a pixel across and 0.9375 down for the story scenes.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    const float kx = sw / float(w), ky = sh / float(h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            float r = 0, g = 0, b = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // Each sample starts from a fresh black pen, so a shader has to set a full
                    // base colour before it lays anything over it.
                    Pen pen;
                    // The three samples sit at 1/6, 1/2 and 5/6 of the pixel. For px = 0 in a
                    // story scene that gives x = 0.21, 0.63 and 1.04.
                    shade((float(px) + (float(i) + 0.5f) / 3.0f) * kx,
                          (float(py) + (float(j) + 0.5f) / 3.0f) * ky, pen);
                    r += pen.c.r;
                    g += pen.c.g;
                    b += pen.c.b;
                }
            uint8_t* p = &rgba[(size_t(py) * size_t(w) + size_t(px)) * 4];
            // The sum of nine samples is averaged and rounded by the added 0.5. The clamp has to
            // come before the cast, because converting a float outside the byte's range is
            // undefined.
            p[0] = uint8_t(std::clamp(r / 9.0f + 0.5f, 0.0f, 255.0f));
            p[1] = uint8_t(std::clamp(g / 9.0f + 0.5f, 0.0f, 255.0f));
            p[2] = uint8_t(std::clamp(b / 9.0f + 0.5f, 0.0f, 255.0f));
            p[3] = 255;
        }
    return rgba;
}

bool SaveScene(const std::string& path, const Shader& shade) {
    // This runs the shader 1024 x 1024 x 9 times, about 9.4 million calls a scene, so work added
    // inside a shader or a shape function is multiplied by that.
    const std::vector<uint8_t> rgba = Render(1024, 1024, kSceneW, kSceneH, shade);
    return WritePng(path, 1024, 1024, rgba.data());
}

// ---- shapes (signed distances in pixels, negative inside) ---------------------------------

float StoryEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    // The result is exact for a circle and only approximate for a long ellipse, where distances
    // past the tips come out too small. With radii 230 and 26, a point 23 px beyond the tip gives
    // 0.1 x 26 = 2.6, so long shapes get softer ends. Both radii must be above zero.
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

// The point is projected onto the line and t is clamped to the ends. From (0, 0) to (10, 0), the
// point (13, 4) gives t = 1.3, clamped to 1, and a distance of 5. The result has no negative
// inside, so callers subtract half the stroke width. The two ends must differ, or the division is
// by zero.
float StorySegment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t);
}

// A convex polygon: the largest distance beyond any edge (exact inside, close outside).
float Convex(float x, float y, std::initializer_list<float> xy) {
    // The list holds x, y pairs in order around the outline, in either direction. Neighbouring
    // corners must differ, since each edge is divided by its length, and a shape with a dent would
    // come out filled wrongly.
    const std::vector<float> v(xy);
    const size_t n = v.size() / 2;
    float cx = 0, cy = 0;
    for (size_t i = 0; i < n; ++i) {
        cx += v[2 * i];
        cy += v[2 * i + 1];
    }
    cx /= float(n);
    cy /= float(n);
    float d = -1e9f;
    for (size_t i = 0; i < n; ++i) {
        const float ax = v[2 * i], ay = v[2 * i + 1];
        // The index wraps so that the last edge closes the outline: in a triangle, i = 2 reads
        // entries 6 % 6 = 0 and 7 % 6 = 1, the first corner.
        const float bx = v[(2 * i + 2) % (2 * n)], by = v[(2 * i + 3) % (2 * n)];
        float nx = by - ay, ny = ax - bx;
        const float len = std::hypot(nx, ny);
        nx /= len;
        ny /= len;
        // The average of the corners lies inside a convex shape, so a normal that points toward it
        // is turned round. This is what makes the corner direction irrelevant.
        if (nx * (cx - ax) + ny * (cy - ay) > 0) {
            nx = -nx;
            ny = -ny;
        }
        d = std::max(d, nx * (x - ax) + ny * (y - ay));
    }
    return d;
}

// A soft glow: 1 at the centre falling to 0 at `radius`.
float Glow(float x, float y, float cx, float cy, float radius) {
    // Squaring makes the light drop quickly near the middle: halfway out it is 0.25, and beyond
    // the radius it stays 0.
    const float t = std::clamp(1.0f - std::hypot(x - cx, y - cy) / radius, 0.0f, 1.0f);
    return t * t;
}

// Deterministic points for stars, specks and lights.
struct Scatter {
    // The position is in scene units; size and value are plain fractions from 0 up to but not
    // including 1, which each caller scales to its own radius and brightness.
    float x, y, size, value;
};
// Shaders call this afresh for every sample, so the same seed has to give the same points each
// time; a varying source would smear the dots into noise. The seed is a copy that only this call
// advances, and no state is shared between calls.
std::vector<Scatter> Scattered(uint32_t seed, int count, float x0, float y0, float x1, float y1) {
    std::vector<Scatter> out;
    auto next = [&] {
        // The unsigned product wraps around by design. The low 8 bits are dropped and the
        // remaining 24 fit a float exactly, so the division stays below 1.
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        Scatter s;
        // Each point uses four numbers in this order. Drawing one more, or swapping two, moves
        // every point that follows in all the scenes.
        s.x = x0 + next() * (x1 - x0);
        s.y = y0 + next() * (y1 - y0);
        s.size = next();
        s.value = next();
        out.push_back(s);
    }
    return out;
}

// A four-pointed twinkle of radius r.
float Twinkle(float x, float y, float cx, float cy, float r) {
    const float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
    // The smaller of the two sums makes thin arms along both axes. They reach r from the centre,
    // but on the diagonal the star ends after r / 7 in each direction, 4.9 for r = 34.
    const float star = std::min(dx * 6.0f + dy, dy * 6.0f + dx) / r;
    // The centre reaches 1 + 0.6 = 1.6, so the caller has to cap it before using it as coverage.
    return std::clamp(1.0f - star, 0.0f, 1.0f) + 0.6f * Glow(x, y, cx, cy, r * 0.5f);
}

// A hanging lantern: ring on top, cap, glass, base; `glow` 0 (dark, dusty) to 1 (lit).
void Lantern(Pen& pen, float x, float y, float cx, float top, float s, float glow) {
    // All offsets are multiples of s measured down from `top`: the glass runs from 30 to 82 and
    // the base ends at 91, so one lantern can be placed at any size by its top and scale.
    const Color metal = Mix(kCocoa, kPlum, 0.45f);
    // The halo goes down first, so that the metal and the glass stay clean on top of it.
    if (glow > 0.0f) pen.Lay(kButter, 0.55f * glow * Glow(x, y, cx, top + 52 * s, 110 * s));
    // The absolute value of the distance, less 2.2 s, turns the filled ellipse into an outline 4.4
    // s thick. The same step draws window frames and the key's bow further down.
    pen.Lay(metal, Cover(std::fabs(StoryEllipse(x, y, cx, top + 6 * s, 9 * s, 8 * s)) - 2.2f * s));
    pen.Lay(metal, Cover(Convex(x, y,
                                {cx - 14 * s, top + 14 * s, cx + 14 * s, top + 14 * s, cx + 26 * s,
                                 top + 30 * s, cx - 26 * s, top + 30 * s})));
    const float glass = RoundRect(x, y, cx, top + 56 * s, 21 * s, 26 * s, 6 * s);
    const Color dark = Mix(Mix(kCream, kPlum, 0.45f), kCocoa, 0.2f);
    const Color lit = Mix(kButter, kCream, 0.5f);
    const float t = (y - (top + 30 * s)) / (52 * s);
    // t goes from 0 at the top of the glass to 1 at its foot. The inner mixes pick the top and
    // bottom colours for this glow, and the outer one blends between them.
    pen.Lay(Mix(Mix(dark, lit, glow), Mix(dark, kHoney, glow), t), Cover(glass));
    // A window bar and a highlight on the glass.
    pen.Lay(metal, 0.8f * Cover(std::fabs(x - cx) - 1.6f * s) * Cover(glass));
    pen.Lay(kWhite, (0.35f - 0.15f * glow) *
                        Cover(RoundRect(x, y, cx - 12 * s, top + 50 * s, 3 * s, 15 * s, 3 * s)));
    pen.Lay(metal, Cover(RoundRect(x, y, cx, top + 86 * s, 25 * s, 5 * s, 3 * s)));
}

// ---- the harbour at dawn -------------------------------------------------------------------

void Harbour(float x, float y, Pen& pen) {
    const float horizon = 540.0f;
    // Sky: plum-rose above, apricot, pale butter at the horizon.
    if (y < horizon) {
        // The two halves of the sky share the colour at t = 0.55, y = 297, so no seam shows there.
        const float t = y / horizon;
        pen.c = t < 0.55f ? Mix(Mix(kPlum, kRose, 0.55f), Mix(kRose, kApricot, 0.6f), t / 0.55f)
                          : Mix(Mix(kRose, kApricot, 0.6f), Mix(kButter, kCream, 0.35f),
                                (t - 0.55f) / 0.45f);
    } else {
        const float t = (y - horizon) / (kSceneH - horizon);
        // The square root brings the dark water in early: a quarter of the way down the sea the
        // blend is already half done.
        pen.c = Mix(Mix(kTeal, kButter, 0.3f), Mix(kTeal, kPlum, 0.6f), std::sqrt(t));
    }
    // The sun's glow; the sun itself rises behind the hills.
    pen.Lay(kCream, 0.55f * Glow(x, y, 900, horizon - 30, 340));
    // Long clouds lit from below.
    const float clouds[][4] = {{300, 150, 230, 26},
                               {520, 120, 160, 18},
                               {1000, 210, 250, 24},
                               {760, 300, 180, 16},
                               {140, 330, 150, 14}};
    for (const auto& c : clouds) {
        // Dividing the distance by 3 before Cover stretches the edge to three times its width,
        // which gives the clouds soft borders. The lower part gets less rose and more cream, so it
        // looks lit from underneath.
        const float d = StoryEllipse(x, y, c[0], c[1], c[2], c[3]);
        const float under = Smooth(c[1] - c[3], c[1] + c[3], y);
        pen.Lay(Mix(kCream, kRose, 0.25f + 0.35f * (1.0f - under)), 0.55f * Cover(d / 3.0f));
    }
    // Far hills along the horizon.
    const float hill = 500.0f + 20.0f * std::sin(x / 150.0f) + 10.0f * std::sin(x / 61.0f + 1.0f);
    if (y < horizon + 1.0f) pen.Lay(Mix(kPlum, kRose, 0.6f), 0.6f * Cover(hill - y));
    // The sun is laid after the hills, so the second factor has to hide it behind them: it lets
    // through only the part above the hill line. The disc runs from 416 to 540, and near x = 900
    // the hill cuts it off at about 494.
    pen.Lay(Mix(kCream, kWhite, 0.4f),
            Cover(StoryEllipse(x, y, 900, 478, 62, 62)) * Cover(y - hill));
    // Sea: ripples, and the sun's path broken by them.
    if (y >= horizon) {
        const float t = (y - horizon) / (kSceneH - horizon);
        // Dividing by a term that grows with t packs the ripples tightly at the horizon and
        // spreads them toward the viewer; the 0.3 keeps it from being zero at t = 0. Only the
        // crests above 0.86 are then drawn.
        const float ripple = std::sin(y * 0.45f / (0.3f + t) + 2.0f * std::sin(x / 80.0f));
        pen.Lay(kCream, 0.16f * (1.0f - t) * Smooth(0.86f, 0.98f, ripple));
        // The path widens with nearness: it has faded out 60 px from the centre at the horizon and
        // 380 px at the bottom edge.
        const float path =
            1.0f - Smooth(30.0f + 260.0f * t, 60.0f + 320.0f * t, std::fabs(x - 900));
        const float broken =
            Smooth(0.1f, 0.6f, std::sin(y * 0.6f / (0.25f + t) + std::sin(x / 23.0f)));
        pen.Lay(kButter, 0.7f * (1.0f - 0.6f * t) * path * broken);
    }
    // The lighthouse's beam, behind its tower.
    {
        const float dx = x - 214, dy = y - 262;
        const float dist = std::hypot(dx, dy);
        // The beam's axis is tilted 0.06 radians above level, since y grows downward. It is full
        // within 0.04 of the axis and gone at 0.11, and the dx test keeps it to the right of the
        // lamp.
        const float angle = std::fabs(std::atan2(dy, dx) + 0.06f);
        if (dx > 0)
            pen.Lay(kButter, 0.3f * (1.0f - Smooth(0.04f, 0.11f, angle)) *
                                 (1.0f - Smooth(150.0f, 1200.0f, dist)));
    }
    // The rock the lighthouse stands on.
    {
        // The smallest of the three distances joins the ellipses into one outline, so the overlaps
        // are not painted twice.
        const float d =
            std::min({StoryEllipse(x, y, 170, 660, 270, 110), StoryEllipse(x, y, 30, 610, 140, 90),
                      StoryEllipse(x, y, 330, 690, 130, 60)});
        const Color rock = Mix(Mix(kPlum, kCocoa, 0.45f), kPlum, Smooth(560.0f, 760.0f, y));
        pen.Lay(rock, Cover(d));
        // Sunlit rims on the right-facing slopes.
        pen.Lay(kApricot,
                0.5f * Cover(d) * (1.0f - Smooth(-14.0f, -2.0f, d)) * Smooth(100, 330, x));
        // Its dark reflection.
        if (y > horizon) pen.Lay(kPlum, 0.25f * Cover(StoryEllipse(x, y, 170, 760, 280, 60)));
    }
    // The tower: tapered, striped, lit from the right.
    {
        const float top = 300.0f, bottom = 596.0f;
        const float u = std::clamp((y - top) / (bottom - top), 0.0f, 1.0f);
        const float half = 32.0f + 20.0f * u;
        // The largest distance keeps only what is inside both the sloping sides and the two ends.
        // The half width grows from 32 at the top to 52 at the foot.
        const float d = std::max(std::fabs(x - 214) - half, std::max(top - y, y - bottom));
        const bool band = int((y - top) / 58.0f) % 2 == 1;
        Color wall = band ? kRose : kCream;
        wall = Mix(wall, kPlum, 0.3f * (1.0f - Smooth(214 - half, 214 + half, x)));
        wall = Mix(wall, kButter, 0.25f * Smooth(214, 214 + half, x));
        pen.Lay(wall, Cover(d));
        // A door and a small window.
        pen.Lay(kCocoa, Cover(RoundRect(x, y, 220, 574, 12, 22, 10)));
        pen.Lay(kHoney, Cover(RoundRect(x, y, 214, 420, 7, 12, 6)));
        // Gallery, lantern room with its glow, roof and finial.
        pen.Lay(kPlum, Cover(RoundRect(x, y, 214, 298, 58, 7, 3)));
        // This glow comes after the wall and the gallery, so it tints them, and before the lantern
        // room, which stays crisp.
        pen.Lay(kButter, 0.6f * Glow(x, y, 214, 262, 120));
        pen.Lay(Mix(kButter, kCream, 0.5f), Cover(RoundRect(x, y, 214, 266, 28, 25, 4)));
        // Multiplying two coverages keeps only their common part, so the bar ends at the edge of
        // the lantern room. The sail stripe, the hoop and the crate boards are clipped the same
        // way.
        pen.Lay(kPlum,
                Cover(std::fabs(x - 214) - 1.8f) * Cover(RoundRect(x, y, 214, 266, 28, 25, 4)));
        pen.Lay(kPlum, Cover(Convex(x, y, {170, 242, 258, 242, 214, 196})));
        pen.Lay(kPlum, Cover(StoryEllipse(x, y, 214, 192, 7, 7)));
    }
    // A sailing boat and its reflection.
    {
        // This varies with x, not with time: it makes the edges of the reflection waver. The
        // reflection goes down before the hull, which then covers its upper part.
        const float bob = 4.0f * std::sin(x / 40.0f);
        pen.Lay(kPlum, 0.22f * Cover(RoundRect(x, y, 640 + bob, 636, 66, 10, 8)));
        pen.Lay(Mix(kCream, kButter, 0.3f), Cover(Convex(x, y, {644, 468, 644, 582, 712, 582})));
        pen.Lay(kRose, Cover(Convex(x, y, {644, 548, 644, 566, 690, 566, 702, 548})) *
                           Cover(Convex(x, y, {644, 468, 644, 582, 712, 582})));
        pen.Lay(kButter, Cover(Convex(x, y, {638, 492, 638, 582, 590, 582})));
        pen.Lay(kCocoa, Cover(StorySegment(x, y, 641, 460, 641, 590) - 2.2f));
        pen.Lay(kCocoa, Cover(Convex(x, y, {558, 588, 724, 588, 702, 620, 580, 620})));
        pen.Lay(kHoney, 0.8f * Cover(std::fabs(y - 594) - 1.5f) *
                            Cover(Convex(x, y, {558, 588, 724, 588, 702, 620, 580, 620})));
    }
    // Gulls.
    const float gulls[][3] = {{420, 200, 16}, {470, 232, 11}, {1080, 330, 13}};
    for (const auto& g : gulls) {
        // The two strokes meet at the body and the wing tips rise by 0.35 of the span: the first
        // gull has tips at x = 404 and 436, 5.6 px above its centre.
        const float d = std::min(StorySegment(x, y, g[0] - g[2], g[1] - g[2] * 0.35f, g[0], g[1]),
                                 StorySegment(x, y, g[0], g[1], g[0] + g[2], g[1] - g[2] * 0.35f));
        pen.Lay(kPlum, 0.85f * Cover(d - 1.8f));
    }
    // The jetty: deck, planks, posts, a lamp post, a barrel and a crate.
    {
        // The deck spans x = 740 to 1340, so it runs out of the picture on the right. The posts
        // are laid first and start at y = 830, which lets the deck, down to 860, hide their heads.
        const float deck = RoundRect(x, y, 1040, 826, 300, 34, 4);
        const Color wood = Mix(kCocoa, kApricot, 0.25f);
        for (float px : {800.0f, 910.0f, 1020.0f, 1130.0f, 1240.0f})
            pen.Lay(Mix(kCocoa, kPlum, 0.5f), Cover(RoundRect(x, y, px, 900, 13, 70, 4)));
        pen.Lay(wood, Cover(deck));
        pen.Lay(Mix(kCocoa, kPlum, 0.3f),
                0.6f * Cover(deck) * Cover(std::fabs(std::fmod(x - 748.0f, 40.0f)) - 1.0f));
        pen.Lay(kButter, 0.35f * Cover(deck) * Cover(std::fabs(y - 796) - 2.0f));
        // The post ends at y = 796, just on the deck, as do the barrel and the crate. Its top at
        // 604 lies behind the lantern, so the lantern has to be drawn after it.
        pen.Lay(kPlum, Cover(RoundRect(x, y, 1190, 700, 5, 96, 3)));
        Lantern(pen, x, y, 1190, 566, 0.9f, 0.8f);
        pen.Lay(Mix(kCocoa, kHoney, 0.35f), Cover(RoundRect(x, y, 880, 760, 30, 36, 14)));
        pen.Lay(kCocoa, 0.8f * Cover(std::fabs(y - 748) - 2.0f) *
                            Cover(RoundRect(x, y, 880, 760, 30, 36, 14)));
        pen.Lay(Mix(kHoney, kCocoa, 0.4f), Cover(RoundRect(x, y, 990, 762, 40, 34, 4)));
        pen.Lay(kCocoa, 0.8f * Cover(std::fabs(std::fabs(x - 990) - 20.0f) - 2.0f) *
                            Cover(RoundRect(x, y, 990, 762, 40, 34, 4)));
    }
}

// ---- the shop, dusty and dark --------------------------------------------------------------

void Shop(float x, float y, Pen& pen) {
    const float floor_top = 700.0f;
    // Wall with soft wallpaper stripes, panelling, floor boards.
    pen.c = Mix(kCream, kButter, 0.8f * y / floor_top);
    // Stripes 14 px wide are centred at x = 32, 96 and so on, one in each 64 px.
    pen.Lay(kHoney, 0.12f * Cover(std::fabs(std::fmod(x, 64.0f) - 32.0f) - 7.0f));
    // Below 560 the colour is replaced, not laid over, which drops the wallpaper there; the floor
    // replaces the panelling in turn from 700, so the blocks must keep this order. The rail at 561
    // covers the first join.
    if (y > 560.0f) {
        pen.c = Mix(Mix(kApricot, kCocoa, 0.35f), Mix(kApricot, kCocoa, 0.55f), (y - 560) / 140);
        pen.Lay(Mix(kCocoa, kPlum, 0.2f),
                0.5f * Cover(std::fabs(std::fmod(x + 40.0f, 160.0f) - 80.0f) - 70.0f));
    }
    pen.Lay(kCocoa, Cover(std::fabs(y - 561) - 5.0f));
    if (y > floor_top) {
        pen.c = Mix(Mix(kCocoa, kApricot, 0.4f), Mix(kCocoa, kPlum, 0.3f), (y - floor_top) / 260);
        pen.Lay(Mix(kCocoa, kPlum, 0.4f),
                0.6f * Cover(std::fabs(std::fmod(y - floor_top, 52.0f)) - 1.2f));
    }
    // The window onto the bay.
    {
        const float pane = RoundRect(x, y, 330, 300, 190, 150, 14);
        Color view = y < 330 ? Mix(Mix(kButter, kCream, 0.5f), kApricot, (y - 150) / 180)
                             : Mix(Mix(kTeal, kCream, 0.25f), kTeal, (y - 330) / 120);
        pen.Lay(view, Cover(pane));
        pen.Lay(Mix(kPlum, kRose, 0.4f),
                Cover(pane) * Cover(Convex(x, y, {440, 330, 452, 270, 464, 330})));
        pen.Lay(kCocoa, Cover(std::fabs(pane) - 8.0f));
        // The smaller of the two distances joins an upright and a level bar into a cross, 8 px
        // thick, which the pane's coverage then clips.
        const float bars = std::min(std::fabs(x - 330), std::fabs(y - 300)) - 4.0f;
        pen.Lay(kCocoa, Cover(pane) * Cover(bars));
        pen.Lay(Mix(kCocoa, kHoney, 0.3f), Cover(RoundRect(x, y, 330, 462, 214, 10, 4)));
    }
    // Morning light falling through it, with dust in the air.
    {
        // The light leans 0.62 px to the right for each px down. Subtracting the shift takes a
        // point back along the ray to the window's height, where the beam is full from 210 to 450.
        // At y = 800 the shift is 310, so the full light lies between x = 520 and 760.
        const float shift = (y - 300.0f) * 0.62f;
        const float u = x - shift;
        const float inside = (1.0f - Smooth(450.0f, 520.0f, u)) * Smooth(140.0f, 210.0f, u);
        if (y > 300.0f) pen.Lay(kButter, 0.22f * inside * (1.0f - Smooth(300.0f, 1000.0f, y)));
        for (const Scatter& s : Scattered(99u, 70, 150, 300, 1000, 900)) {
            // A speck is kept only if its own centre lies in the beam by the same slant: one at
            // (600, 700) goes back to 352 and stays.
            const float su = s.x - (s.y - 300.0f) * 0.62f;
            if (su < 180.0f || su > 490.0f) continue;
            pen.Lay(kCream,
                    (0.4f + 0.4f * s.value) *
                        Cover(StoryEllipse(x, y, s.x, s.y, 1.5f + 2 * s.size, 1.5f + 2 * s.size)));
        }
    }
    // Shelves with dark, dusty lanterns.
    for (float sy : {236.0f, 398.0f, 560.0f}) {
        pen.Lay(kPlum, 0.25f * Cover(RoundRect(x, y, 940, sy + 14, 300, 8, 4) / 4.0f));
        pen.Lay(Mix(kCocoa, kHoney, 0.2f), Cover(RoundRect(x, y, 940, sy, 296, 8, 3)));
        pen.Lay(kCocoa, Cover(Convex(x, y, {660, sy + 6, 680, sy + 6, 668, sy + 40})));
        pen.Lay(kCocoa, Cover(Convex(x, y, {1200, sy + 6, 1220, sy + 6, 1212, sy + 40})));
    }
    // Each row holds the centre x, the shelf's y, the scale and the glow, which is 0 for all of
    // these.
    const float shelf[][4] = {{720, 236, 0.8f, 0},   {850, 236, 1.0f, 0},  {990, 236, 0.75f, 0},
                              {1120, 236, 0.9f, 0},  {760, 398, 1.05f, 0}, {900, 398, 0.7f, 0},
                              {1050, 398, 0.95f, 0}, {700, 560, 0.7f, 0},  {840, 560, 0.85f, 0},
                              {1160, 560, 1.0f, 0}};
    // A lantern ends 91 s below its top, so starting 92 s above the shelf line rests it on the
    // board at any scale. The one at 850 starts at 144 and ends at 235, over the board's face from
    // 228 to 244.
    for (const auto& l : shelf) Lantern(pen, x, y, l[0], l[1] - 92 * l[2], l[2], l[3]);
    // Two lanterns hanging from the ceiling.
    for (float cx : {560.0f, 1180.0f}) {
        // The cord fades out around y = 120, inside the ring of a lantern that starts at 116, so
        // no end shows.
        pen.Lay(Mix(kCocoa, kPlum, 0.4f),
                Cover(std::fabs(x - cx) - 1.5f) * (1.0f - Smooth(118, 122, y)));
        Lantern(pen, x, y, cx, 116, 1.1f, 0.0f);
    }
    // The counter in front, and the shadow under it where the key lies.
    {
        // The counter runs from x = 450 and y = 720 past the right and bottom edges of the scene,
        // so its rounded corners there stay out of view.
        const float body = RoundRect(x, y, 880, 860, 430, 140, 10);
        pen.Lay(Mix(kCocoa, kPlum, 0.15f), Cover(body));
        for (float px : {560.0f, 800.0f, 1040.0f})
            pen.Lay(Mix(kCocoa, kApricot, 0.2f),
                    Cover(body) * Cover(RoundRect(x, y, px + 100, 880, 96, 60, 6)));
        pen.Lay(Mix(kHoney, kCocoa, 0.35f), Cover(RoundRect(x, y, 860, 726, 470, 16, 6)));
        pen.Lay(kButter, 0.4f * Cover(RoundRect(x, y, 860, 716, 466, 3, 2)));
        // The toe kick: a deep shadow along the counter's foot.
        pen.Lay(Mix(kPlum, kStoryNight, 0.3f), Cover(body) * Smooth(925.0f, 945.0f, y));
        // The brass key on the counter, its shadow and its glint.
        const Color brass = Mix(kHoney, kButter, 0.3f);
        pen.Lay(kCocoa, 0.5f * Cover(RoundRect(x, y, 584, 716, 58, 4, 4) / 2.0f));
        pen.Lay(brass, Cover(std::fabs(StoryEllipse(x, y, 540, 700, 14, 14)) - 4.5f));
        pen.Lay(brass, Cover(RoundRect(x, y, 584, 700, 30, 4, 2)));
        pen.Lay(brass, Cover(RoundRect(x, y, 604, 709, 4, 7, 1)));
        pen.Lay(brass, Cover(RoundRect(x, y, 594, 707, 3, 5, 1)));
        pen.Lay(kCream, std::min(1.0f, Twinkle(x, y, 552, 688, 34)));
    }
}

// ---- the market in the evening ---------------------------------------------------------------

void Market(float x, float y, Pen& pen) {
    const float horizon = 560.0f;
    // The cap holds the last sky colour below the horizon, and the two halves of the blend share
    // their colour at t = 0.6, y = 336.
    const float t = std::min(y / horizon, 1.0f);
    pen.c = t < 0.6f
                ? Mix(Mix(kPlum, kStoryNight, 0.35f), Mix(kRose, kPlum, 0.35f), t / 0.6f)
                : Mix(Mix(kRose, kPlum, 0.35f), Mix(kApricot, kRose, 0.35f), (t - 0.6f) / 0.4f);
    // Stars and a crescent moon.
    for (const Scatter& s : Scattered(2024u, 60, 0, 0, kSceneW, 330)) {
        const float r = 1.2f + 1.8f * s.size;
        // The stars fade to nothing toward y = 330, the lower limit of their scatter, so the
        // factor does not go negative. Disc and halo together can reach 1.3, hence the cap.
        pen.Lay(kCream, (0.5f + 0.5f * s.value) * (1.0f - s.y / 330.0f) *
                            std::min(1.0f, Cover(StoryEllipse(x, y, s.x, s.y, r, r)) +
                                               0.3f * Glow(x, y, s.x, s.y, r * 4)));
    }
    pen.Lay(kCream, 0.25f * Glow(x, y, 1080, 130, 140));
    // The larger of one disc's distance and the negated distance of another subtracts the second
    // from the first. That one sits up and to the right, so the crescent remains at the lower
    // left.
    pen.Lay(Mix(kCream, kButter, 0.3f), Cover(std::max(StoryEllipse(x, y, 1080, 130, 42, 42),
                                                       -StoryEllipse(x, y, 1098, 118, 38, 38))));
    // Far rooftops with small lit windows: a row of narrow houses, 90 pixels each.
    {
        // The house number comes from x alone, so every sample inside a 90 px strip agrees on the
        // same roof, wall height and window without any stored list.
        const int i = int(x / 90.0f);
        const float wall_top = 380.0f + 60.0f * std::fabs(std::sin(float(i) * 2.7f));
        const float cx = float(i) * 90.0f + 45.0f;
        // The roof stands 30 px above wall_top in the middle of a house and 3 px above it at the
        // sides. All below that line is filled, and the street later replaces it from 690.
        const float top = std::min(wall_top, wall_top - 30.0f + std::fabs(x - cx) * 0.6f);
        pen.Lay(Mix(kPlum, kRose, 0.3f), Cover(top - y));
        // Houses whose number divides by 3 stay dark.
        if (y > wall_top + 20.0f && (i * 7) % 3 != 0)
            pen.Lay(kButter, 0.75f * Cover(RoundRect(x, y, cx, wall_top + 44.0f, 9, 12, 3)));
    }
    // The street ground: warm cobbles.
    if (y > 690.0f) {
        const float u = (y - 690.0f) / 270.0f;
        pen.c = Mix(Mix(kApricot, kCocoa, 0.55f), Mix(kCocoa, kPlum, 0.5f), u);
        const float row = std::floor((y - 690.0f) / 26.0f);
        // Odd rows shift by half a stone. For x = 30 in row 1, off is 26, the floor gives 52 and
        // cx becomes 52 + 26 - 26 = 52, the middle of the stone from 26 to 78 that holds the
        // point.
        const float off = std::fmod(row, 2.0f) * 26.0f;
        const float cx = std::floor((x + off) / 52.0f) * 52.0f + 26.0f - off;
        const float cy = 690.0f + row * 26.0f + 13.0f;
        pen.Lay(Mix(kApricot, kHoney, 0.3f), 0.22f * Cover(RoundRect(x, y, cx, cy, 22, 10, 9)));
    }
    // Houses on both sides with glowing windows.
    const float houses[][4] = {{-20, 300, 180, 700}, {1100, 280, 200, 700}};
    // A row is left, top, width and bottom. The bottom of 700 lies 10 px below the start of the
    // street, so no gap opens under the walls.
    for (const auto& hs : houses) {
        const float cx = hs[0] + hs[2] * 0.5f;
        const float wall =
            RoundRect(x, y, cx, (hs[1] + hs[3]) * 0.5f, hs[2] * 0.5f, (hs[3] - hs[1]) * 0.5f, 4);
        pen.Lay(Mix(Mix(kCocoa, kApricot, 0.3f), kPlum, 0.35f), Cover(wall));
        pen.Lay(
            Mix(kPlum, kStoryNight, 0.2f),
            Cover(Convex(x, y,
                         {hs[0] - 20, hs[1] + 2, hs[0] + hs[2] + 20, hs[1] + 2, cx, hs[1] - 120})));
        for (float wy : {hs[1] + 90.0f, hs[1] + 240.0f})
            for (float wx : {hs[0] + hs[2] * 0.3f, hs[0] + hs[2] * 0.7f}) {
                pen.Lay(kButter, 0.45f * Glow(x, y, wx, wy, 70));
                const float win = RoundRect(x, y, wx, wy, 22, 32, 6);
                pen.Lay(Mix(kButter, kHoney, Smooth(wy - 32, wy + 32, y)), Cover(win));
                pen.Lay(kCocoa,
                        Cover(win) * Cover(std::min(std::fabs(x - wx), std::fabs(y - wy)) - 2.0f));
                pen.Lay(kCocoa, Cover(std::fabs(win) - 3.0f));
            }
    }
    // The lantern shop at the end of the street, its window lit.
    {
        const float wall = RoundRect(x, y, 640, 540, 150, 170, 6);
        pen.Lay(Mix(Mix(kCream, kApricot, 0.4f), kPlum, 0.3f), Cover(wall));
        pen.Lay(Mix(kPlum, kStoryNight, 0.15f),
                Cover(Convex(x, y, {470, 372, 810, 372, 640, 270})));
        pen.Lay(kButter, 0.6f * Glow(x, y, 590, 560, 170));
        const float win = RoundRect(x, y, 590, 560, 60, 62, 8);
        pen.Lay(Mix(kButter, kCream, 0.4f), Cover(win));
        pen.Lay(kCocoa, Cover(std::fabs(win) - 4.0f));
        // From 508 at scale 0.9 the lantern ends near 590, well inside the window, which spans 498
        // to 622.
        Lantern(pen, x, y, 590, 508, 0.9f, 1.0f);
        pen.Lay(kCocoa, Cover(RoundRect(x, y, 712, 640, 34, 70, 6)));
        pen.Lay(kHoney, Cover(StoryEllipse(x, y, 730, 640, 4, 4)));
        // The sign: a small lantern on a board.
        pen.Lay(Mix(kCocoa, kHoney, 0.25f), Cover(RoundRect(x, y, 640, 420, 70, 22, 8)));
        pen.Lay(kButter, Cover(RoundRect(x, y, 640, 420, 10, 14, 4)));
    }
    // Two stalls with striped awnings and oranges.
    const float stalls[][2] = {{330, 0}, {950, 1}};
    for (const auto& s : stalls) {
        const float x0 = s[0] - 130, x1 = s[0] + 130;
        if (x > x0 && x < x1 && y > 540 && y < 630) {
            // The hem swings between 610 and 626, so the limit of 630 in the test leaves room for
            // its soft edge. The awning's 260 px hold ten stripes.
            const float scallop = 618.0f + 8.0f * std::cos((x - x0) / 26.0f * kPi);
            const bool stripe = int((x - x0) / 26.0f) % 2 == 0;
            const Color body = s[1] > 0 ? kRose : kTeal;
            pen.Lay(stripe ? body : kCream, Cover(y - scallop));
        }
        pen.Lay(kCocoa, Cover(RoundRect(x, y, s[0], 678, 124, 8, 3)));
        for (float lx : {x0 + 12, x1 - 12})
            pen.Lay(kCocoa, Cover(RoundRect(x, y, lx, 650, 4, 80, 2)));
        pen.Lay(Mix(kCocoa, kPlum, 0.3f), Cover(RoundRect(x, y, s[0], 700, 118, 26, 4)));
        for (int k = 0; k < 7; ++k) {
            const float ox = s[0] - 90 + float(k) * 30, oy = 662 - (k % 2) * 8;
            pen.Lay(Mix(kApricot, kHoney, 0.4f), Cover(StoryEllipse(x, y, ox, oy, 12, 12)));
            pen.Lay(kCream, 0.5f * Cover(StoryEllipse(x, y, ox - 4, oy - 4, 3, 3)));
        }
    }
    // A string of lights across the street, and the pools of light they make.
    {
        // The wire hangs from about 258 at the picture's left edge to 390 in the middle, as y
        // grows downward. The bulbs use the same function, so they follow the wire if its curve
        // changes.
        auto wire = [](float wx) {
            return 250.0f + 140.0f * (1.0f - std::pow((wx - 640.0f) / 660.0f, 2.0f));
        };
        pen.Lay(Mix(kPlum, kStoryNight, 0.4f), Cover(std::fabs(y - wire(x)) - 1.4f));
        for (float lx = 40.0f; lx < kSceneW; lx += 80.0f) {
            // The bulb's centre is 14 below the wire and its cap 3 below, 6 tall, so the cap
            // touches the wire.
            const float ly = wire(lx) + 14.0f;
            const Color light = int(lx / 80.0f) % 3 == 1 ? Mix(kRose, kButter, 0.5f) : kButter;
            pen.Lay(light, 0.5f * Glow(x, y, lx, ly, 60));
            pen.Lay(Mix(light, kCream, 0.4f), Cover(StoryEllipse(x, y, lx, ly, 8, 10)));
            pen.Lay(kCocoa, Cover(RoundRect(x, y, lx, ly - 11, 4, 3, 1)));
        }
        if (y > 700.0f) pen.Lay(kButter, 0.18f * Glow(x, y, 640, 820, 420));
    }
    // A few fireflies.
    for (const Scatter& s : Scattered(7u, 14, 60, 440, 1220, 760))
        pen.Lay(Mix(kButter, kCream, 0.5f), 0.8f * Glow(x, y, s.x, s.y, 6 + 6 * s.size));
}

// ---- frame and blank -------------------------------------------------------------------------

// The frame over every story picture: deep plum edges fading to clear, a cream hairline inset.
bool SaveFrame(const std::string& path) {
    // The texture is square but covers a 4:3 screen, so a pixel stands for 2 x 1.5 screen units.
    // The shapes are measured in those units, which keeps the hairline equally thick on all sides.
    const int w = 512, h = 512;
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            // Painted in the screen's proportions: 1024 x 768.
            const float x = (float(px) + 0.5f) * 2.0f, y = (float(py) + 0.5f) * 1.5f;
            const float dx = (x - 512.0f) / 512.0f, dy = (y - 384.0f) / 384.0f;
            // The middle stays clear up to r = 0.7. The side edges reach 0.89, the top 1.0 and the
            // corners 1.34, where the full 0.62 applies.
            const float r = std::sqrt(dx * dx * 0.8f + dy * dy);
            float a = 0.62f * Smooth(0.7f, 1.25f, r);
            Color c = Mix(kPlum, kStoryNight, 0.5f);
            const float line = Cover(std::fabs(RoundRect(x, y, 512, 384, 498, 370, 18)) - 1.2f);
            c = Mix(c, kCream, line);
            // On the hairline the opacity is pulled to 0.45 whatever was there before, so it shows
            // in the clear part and stays even across the dark corners.
            a = a + (0.45f - a) * line;
            uint8_t* p = &rgba[(size_t(py) * size_t(w) + size_t(px)) * 4];
            p[0] = uint8_t(c.r + 0.5f);
            p[1] = uint8_t(c.g + 0.5f);
            p[2] = uint8_t(c.b + 0.5f);
            p[3] = uint8_t(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    return WritePng(path, w, h, rgba.data());
}

// What the story shows before a scene's picture is in: a flat deep plum.
bool SaveBlank(const std::string& path) {
    // The same plum as the frame's edges. A flat colour loses nothing when stretched, so 32 x 32
    // is enough.
    const Color c = Mix(kPlum, kStoryNight, 0.5f);
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 32 * 32; ++i)
        rgba.insert(rgba.end(),
                    {uint8_t(c.r + 0.5f), uint8_t(c.g + 0.5f), uint8_t(c.b + 0.5f), 255});
    return WriteJpg(path, 32, 32, rgba.data());
}

}  // namespace

bool DrawStoryArt(const std::string& data) {
    const std::string folder = data + "/cutscene", ui_folder = data + "/ui_img";
    if (!tool::MakeFolder("demoart", folder) || !tool::MakeFolder("demoart", ui_folder))
        return false;
    // Each picture is saved before ok is consulted, so a failed file does not stop the later ones,
    // yet the result stays false.
    bool ok = SaveScene(folder + "/harbour.png", Harbour);
    ok = SaveScene(folder + "/shop.png", Shop) && ok;
    ok = SaveScene(folder + "/market.png", Market) && ok;
    ok = SaveFrame(ui_folder + "/story_frame.png") && ok;
    return SaveBlank(ui_folder + "/blank_cutscene.jpg") && ok;
}

}  // namespace demoart
