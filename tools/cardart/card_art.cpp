/*
 * Draws a deck of cards as PNG files: 52 faces, a back, a shadow and a selection frame. Shapes are
 * signed distances in pixels, negative inside, joined with min and cut with max; the Paint
 * callbacks turn them into colour and alpha. Rank text goes through stroke glyphs and segment
 * distances, while suits are built from circles, rhombuses and rectangles. DrawCardArt runs the
 * drawing functions in turn and stops at the first one that fails.
 */
#include "card_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "demoart/canvas.h"
#include "demoart/palette.h"

namespace demoart {

namespace {

// Faces, back and shadow share this size. Positions written as plain numbers further down, such as
// the corner rank at (6, 6), are in the same pixels and do not scale with it.
constexpr int kCardW = 72;
constexpr int kCardH = 100;

// Holds glyph units in RankGlyph, and pixels once RankDistance has scaled and placed the point.
struct Pt {
    float x, y;
};
using Stroke = std::vector<Pt>;
using Glyph = std::vector<Stroke>;

// Rank glyphs in a 4 x 6 box, y down.
Glyph RankGlyph(char c) {
    switch (c) {
        case 'A':
            return {{{0, 6}, {2, 0}, {4, 6}}, {{0.8f, 4}, {3.2f, 4}}};
        case '2':
            return {{{0, 1.2f}, {1, 0}, {3, 0}, {4, 1}, {4, 2.2f}, {0, 6}, {4, 6}}};
        case '3':
            return {{{0, 0},
                     {4, 0},
                     {1.8f, 2.6f},
                     {3.2f, 2.8f},
                     {4, 4},
                     {3.4f, 5.6f},
                     {2, 6},
                     {0.6f, 5.8f},
                     {0, 5}}};
        case '4':
            return {{{3, 6}, {3, 0}, {0, 4.2f}, {4, 4.2f}}};
        case '5':
            return {
                {{4, 0}, {0.4f, 0}, {0.2f, 2.6f}, {2.8f, 2.4f}, {4, 3.6f}, {4, 5}, {3, 6}, {0, 6}}};
        case '6':
            return {{{3.8f, 0},
                     {1.6f, 0.2f},
                     {0.2f, 2.2f},
                     {0, 4.6f},
                     {1, 6},
                     {3, 6},
                     {4, 5},
                     {4, 3.8f},
                     {3, 3},
                     {1, 3},
                     {0.1f, 3.8f}}};
        case '7':
            return {{{0, 0}, {4, 0}, {1.6f, 6}}};
        case '8':
            return {{{1, 0},
                     {3, 0},
                     {3.8f, 0.8f},
                     {3.8f, 2.1f},
                     {3, 2.9f},
                     {1, 2.9f},
                     {0.2f, 2.1f},
                     {0.2f, 0.8f},
                     {1, 0}},
                    {{1, 2.9f},
                     {0, 3.9f},
                     {0, 5.1f},
                     {0.9f, 6},
                     {3.1f, 6},
                     {4, 5.1f},
                     {4, 3.9f},
                     {3, 2.9f}}};
        case '9':
            return {{{3.9f, 2.2f},
                     {3, 3},
                     {1, 3},
                     {0, 2.2f},
                     {0, 1},
                     {1, 0},
                     {3, 0},
                     {4, 1},
                     {3.8f, 3.8f},
                     {2.4f, 5.8f},
                     {0.2f, 6}}};
        // This digit and 0 serve only the two-character text 10; the ace has its own letter.
        case '1':
            return {{{0.6f, 1.2f}, {2.2f, 0}, {2.2f, 6}}};
        case '0':
            return {{{1, 0},
                     {3, 0},
                     {4, 1.2f},
                     {4, 4.8f},
                     {3, 6},
                     {1, 6},
                     {0, 4.8f},
                     {0, 1.2f},
                     {1, 0}}};
        case 'J':
            return {{{1, 0}, {4, 0}}, {{3, 0}, {3, 4.8f}, {2, 6}, {1, 6}, {0, 5}}};
        case 'Q':
            return {{{1, 0},
                     {3, 0},
                     {4, 1.2f},
                     {4, 4.8f},
                     {3, 6},
                     {1, 6},
                     {0, 4.8f},
                     {0, 1.2f},
                     {1, 0}},
                    {{2.4f, 4.4f}, {4.2f, 6.4f}}};
        case 'K':
            return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.6f}}, {{1.3f, 2.6f}, {4, 6}}};
        // An unknown character has no strokes, so it adds nothing to the distance.
        default:
            return {};
    }
}

const char* RankText(int rank) {
    // The empty first entry lets a rank from 1 to 13 index the table directly.
    static const char* texts[] = {"",  "A", "2", "3",  "4", "5", "6",
                                  "7", "8", "9", "10", "J", "Q", "K"};
    return rank >= 1 && rank <= 13 ? texts[rank] : "";
}

// Projects the point onto the line through a and b, then clamps to the segment, which gives
// strokes round ends. From (0, 0) to (4, 0), the point (7, 4) has t = 28 / 16, clamped to 1, and a
// distance of 5 from the end.
float SegmentDistance(float px, float py, const Pt& a, const Pt& b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float wx = px - a.x, wy = py - a.y;
    // This is the squared length, which the projection needs as its divisor; a segment of zero
    // length falls back to its start point.
    const float len = vx * vx + vy * vy;
    const float t = len > 0 ? std::clamp((wx * vx + wy * vy) / len, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (a.x + vx * t), py - (a.y + vy * t));
}

// The distance (pixels) from the rank text drawn with its top-left at (x, y), glyph height h.
float RankDistance(int rank, float px, float py, float x, float y, float h, float width) {
    // Glyphs are 6 units high, so a height of 17 makes one unit about 2.83 pixels.
    const float s = h / 6.0f;
    const char* text = RankText(rank);
    const int n = int(std::string(text).size());
    // Two-character text uses a tighter advance together with the 0.75 squeeze below, so that 10
    // fits the corner. At height 17 its second digit starts 10.2 pixels after the first.
    const float advance = (n > 1 ? 3.6f : 5.0f) * s;
    // A rank outside 1 to 13 has empty text and keeps this huge distance, so nothing is drawn for
    // it.
    float best = 1e9f;
    for (int i = 0; i < n; ++i) {
        const float gx = x + float(i) * advance;
        const float squeeze = n > 1 ? 0.75f : 1.0f;
        for (const Stroke& stroke : RankGlyph(text[i]))
            for (size_t k = 1; k < stroke.size(); ++k) {
                const Pt a{gx + stroke[k - 1].x * s * squeeze, y + stroke[k - 1].y * s};
                const Pt b{gx + stroke[k].x * s * squeeze, y + stroke[k].y * s};
                best = std::min(best, SegmentDistance(px, py, a, b));
            }
    }
    // Taking off half the line width turns the distance from the stroke's centre line into one
    // from its edge.
    return best - width * 0.5f;
}

// Zero on the outline and scaled to roughly pixels; a and b are half-diagonals and must not be
// zero. The factor 0.7 nearly matches a square and reads low for longer shapes: with a = 3 and b =
// 4 the true factor is 2.4, while this gives 2.1.
float Rhombus(float px, float py, float cx, float cy, float a, float b) {
    return (std::fabs(px - cx) / a + std::fabs(py - cy) / b - 1.0f) * std::min(a, b) * 0.7f;
}

// Suit shapes of radius r about (cx, cy): 0 hearts, 1 diamonds, 2 clubs, 3 spades.
float SuitDistance(int suit, float px, float py, float cx, float cy, float r) {
    switch (suit) {
        case 0: {  // two lobes over a point
            const float lobe = std::min(Circle(px, py, cx - r * 0.48f, cy - r * 0.3f, r * 0.52f),
                                        Circle(px, py, cx + r * 0.48f, cy - r * 0.3f, r * 0.52f));
            const float point = Rhombus(px, py, cx, cy + 0.05f * r, r * 0.98f, r * 0.95f);
            // The max keeps only the part of the rhombus below cy - 0.2 r. Without it, the upper
            // tip at cy - 0.9 r would stick out above the lobes, which end at cy - 0.82 r.
            return std::min(lobe, std::max(point, cy - r * 0.2f - py));
        }
        case 1:
            return Rhombus(px, py, cx, cy, r * 0.72f, r);
        case 2: {
            // Three equal circles form the leaves, then a thin stem and a flat rhombus as its foot
            // are joined on with min.
            float d = Circle(px, py, cx, cy - r * 0.45f, r * 0.42f);
            d = std::min(d, Circle(px, py, cx - r * 0.48f, cy + r * 0.12f, r * 0.42f));
            d = std::min(d, Circle(px, py, cx + r * 0.48f, cy + r * 0.12f, r * 0.42f));
            d = std::min(d, RoundRect(px, py, cx, cy + r * 0.55f, r * 0.1f, r * 0.45f, 0.0f));
            return std::min(d, Rhombus(px, py, cx, cy + r * 0.95f, r * 0.38f, r * 0.12f));
        }
        default: {  // the heart upside down, with a stem
            // Mirrors the sample point about cy, with a shift of 0.1 r, rather than the shape. The
            // heart's tip, 0.92 r below the centre at the reduced size, thus lands 0.82 r above
            // it. The call for suit 0 does not recurse again.
            const float qy = 2.0f * cy - py + r * 0.1f;
            float d = SuitDistance(0, px, qy, cx, cy, r * 0.92f);
            d = std::min(d, RoundRect(px, py, cx, cy + r * 0.6f, r * 0.1f, r * 0.4f, 0.0f));
            return std::min(d, Rhombus(px, py, cx, cy + r * 0.98f, r * 0.4f, r * 0.12f));
        }
    }
}

Color SuitColour(int suit) { return suit == 0 || suit == 1 ? kRose : kPlum; }

// Paints in layers: card body and border, then the corner marks, then the large suit. Suit runs
// from 0 to 3 and rank from 1 to 13.
bool DrawFace(const std::string& folder, int suit, int rank) {
    Canvas c(kCardW, kCardH);
    const float cx = kCardW * 0.5f, cy = kCardH * 0.5f;
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float body = RoundRect(x, y, cx, cy, cx - 0.5f, cy - 0.5f, 7.0f);
        a = Cover(body);
        col = Mix(kCream, kButter, Smooth(0.0f, float(kCardH), y) * 0.35f);
        col = Mix(col, kCocoa, Cover(std::fabs(body + 1.0f) - 1.0f));
    });
    const Color ink = SuitColour(suit);
    c.Paint([&](float x, float y, Color& col, float& a) {
        float d = RankDistance(rank, x, y, 6.0f, 6.0f, 17.0f, 3.0f);
        d = std::min(d, SuitDistance(suit, x, y, 12.0f, 34.0f, 6.5f));
        // The same in the far corner, upside down.
        const float rx = float(kCardW) - x, ry = float(kCardH) - y;
        d = std::min(d, RankDistance(rank, rx, ry, 6.0f, 6.0f, 17.0f, 3.0f));
        d = std::min(d, SuitDistance(suit, rx, ry, 12.0f, 34.0f, 6.5f));
        col = ink;
        a = Cover(d);
    });
    // The big suit in the middle; the court cards and aces in a honey medallion.
    const bool court = rank == 1 || rank >= 11;
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float my = cy + 4.0f;
        if (court) {
            // Half a width of 1.5 either side of radius 17 makes a ring from 15.5 to 18.5 pixels.
            const float ring = std::fabs(Circle(x, y, cx + 4.0f, my, 17.0f)) - 1.5f;
            const float fill = Circle(x, y, cx + 4.0f, my, 17.0f);
            // Each shape sets the colour outright, so the tests limit it to pixels the shape can
            // touch, and the order of fill, ring and suit decides which colour wins.
            if (fill < 0.5f) {
                col = Mix(kButter, kHoney, 0.25f);
                a = Cover(fill) * 0.8f;
            }
            if (ring < 0.5f) {
                col = kHoney;
                a = std::max(a, Cover(ring));
            }
        }
        const float s = SuitDistance(suit, x, y, cx + 4.0f, my, court ? 11.0f : 15.0f);
        if (s < 0.5f) {
            col = ink;
            // Taking the larger alpha keeps the medallion's opacity under the suit's soft edge; a
            // plain assignment would leave a see-through rim around it.
            a = std::max(a, Cover(s));
        }
    });
    c.BleedEdges();
    char name[64];
    // File names count suits from 1: suit 0, rank 1 is face_001_001.png and suit 3, rank 13 is
    // face_004_013.png.
    std::snprintf(name, sizeof name, "/face_%03d_%03d.png", suit + 1, rank);
    return c.Save(folder + name);
}

bool DrawBack(const std::string& folder) {
    Canvas c(kCardW, kCardH);
    const float cx = kCardW * 0.5f, cy = kCardH * 0.5f;
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float body = RoundRect(x, y, cx, cy, cx - 0.5f, cy - 0.5f, 7.0f);
        // Leaves a cream margin 6 pixels wide around the patterned field.
        const float inner = RoundRect(x, y, cx, cy, cx - 6.0f, cy - 6.0f, 4.0f);
        a = Cover(body);
        col = kCream;
        if (inner < 0.5f) {
            // A teal field with a butter lattice and a honey lamp in the middle.
            const float u = std::fmod(std::fabs(x - cx + y - cy) + 100.0f, 10.0f);
            const float v = std::fmod(std::fabs(x - cx - (y - cy)) + 100.0f, 10.0f);
            // Gives the gap to the nearest lattice line in either direction: at u = 9 the gap is
            // 1, less the half width of 0.7.
            const float line = std::min(std::min(u, 10.0f - u), std::min(v, 10.0f - v)) - 0.7f;
            Color field = Mix(kTeal, kPlum, Smooth(0.0f, float(kCardH), y) * 0.35f);
            field = Mix(field, kButter, Cover(line) * 0.45f);
            const float lamp = Circle(x, y, cx, cy, 9.0f);
            field = Mix(field, kHoney, Cover(lamp));
            field = Mix(field, kCream, Cover(Circle(x, y, cx - 2.5f, cy - 2.5f, 3.0f)) * 0.8f);
            col = Mix(kCream, field, Cover(inner));
        }
        col = Mix(col, kCocoa, Cover(std::fabs(body + 1.0f) - 1.0f));
    });
    c.BleedEdges();
    return c.Save(folder + "/card_back.png");
}

bool DrawShadow(const std::string& folder) {
    Canvas c(kCardW, kCardH);
    const float cx = kCardW * 0.5f, cy = kCardH * 0.5f;
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy, cx - 2.0f, cy - 2.0f, 8.0f);
        col = kPlum;
        // Dividing by 3 spreads the fade over 3 pixels, from full strength at d = -1.5 to nothing
        // at 1.5. With the shape inset by 2 pixels, the fade ends half a pixel before the canvas
        // edge.
        a = 0.38f * std::clamp(0.5f - d / 3.0f, 0.0f, 1.0f);
    });
    c.BleedEdges();
    return c.Save(folder + "/card_shadow.png");
}

bool DrawSelection(const std::string& folder) {
    // The canvas is 7 pixels larger than the card on each side, so whoever places this image over
    // a card must offset it by that much.
    const int w = kCardW + 14, h = kCardH + 14;
    Canvas c(w, h);
    const float cx = w * 0.5f, cy = h * 0.5f;
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, cx, cy, kCardW * 0.5f + 3.0f, kCardH * 0.5f + 3.0f, 9.0f);
        // The outline lies 3 pixels outside the card, so this ring covers 1 to 5 pixels beyond the
        // card's edge.
        const float ring = std::fabs(d) - 2.0f;
        // The glow fades to zero 6 pixels from the outline, which on the inner side is 3 pixels
        // inside the card's edge.
        const float glow = std::clamp(1.0f - std::fabs(d) / 6.0f, 0.0f, 1.0f);
        col = Mix(kHoney, kButter, Cover(ring) * 0.3f);
        a = std::max(Cover(ring), glow * 0.45f);
    });
    c.BleedEdges();
    return c.Save(folder + "/card_select.png");
}

}  // namespace

bool DrawCardArt(const std::string& data) {
    const std::string folder = data + "/keeper/puzzles/harbour_cards";
    // A failure short-circuits the remaining calls, and both loops test ok as well, so no further
    // image is attempted; those already saved stay on disk.
    bool ok = DrawBack(folder) && DrawShadow(folder) && DrawSelection(folder);
    for (int suit = 0; suit < 4 && ok; ++suit)
        for (int rank = 1; rank <= 13 && ok; ++rank) ok = DrawFace(folder, suit, rank);
    return ok;
}

}  // namespace demoart
