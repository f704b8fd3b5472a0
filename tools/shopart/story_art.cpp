// The story pictures of the harbour town (see story_art.h). The two full-screen scenes share
// one composition, the harbour seen from the pier, once at dawn and once at night.
#include "story_art.h"

#include <cmath>

#include "face_art.h"
#include "tool_args.h"
#include "ui_shapes.h"

namespace shopart {

namespace {

// Both scenes are painted at this size. The pier, the boats, the sun and the moon sit at literal
// pixel positions, so changing these numbers alone does not rescale the composition.
constexpr int kW = 1024, kH = 768;
// The y where the sky ends and the water starts. The sky, hills, town, sea, reflections and
// lighthouse take their heights from it, while the boats and the pier do not and would have to be
// moved by hand.
constexpr float kHorizon = 340.0f;

// Takes a canvas point back into the frame of a shape turned by `degrees` about (cx, cy): it
// returns the y there and puts the x in rx. A shape tested with the result appears turned by
// +degrees, clockwise because y grows downward. With 90 degrees, a point 10 below the centre comes
// back as 10 to its right.
float Rotated(float x, float y, float cx, float cy, float degrees, float& rx) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float dx = x - cx, dy = y - cy;
    rx = cx + dx * std::cos(a) + dy * std::sin(a);
    return cy - dx * std::sin(a) + dy * std::cos(a);
}

// Colours at the top edge, at 55% of the way down, and at the horizon.
struct Sky {
    Color top, middle, low;
};

void PaintSky(Canvas& c, const Sky& sky) {
    // Runs two rows past the horizon. The sea is painted later from the horizon down and covers
    // them, so no unpainted seam can show between the two.
    c.PaintRect(0, 0, kW, int(kHorizon) + 2, [&](float, float y, Color& col, float& a) {
        const float t = y / kHorizon;
        // The two blends meet at t = 0.55, which is y = 187. Both give `middle` there, so the
        // change of formula leaves no visible edge.
        col = t < 0.55f ? Mix(sky.top, sky.middle, t / 0.55f)
                        : Mix(sky.middle, sky.low, (t - 0.55f) / 0.45f);
        a = 1.0f;
    });
}

// Blends from a far colour at the horizon to a near one at the bottom edge, then lightens thin
// swell lines. It covers whatever the hills and the town left below the horizon, so it has to come
// after them.
void PaintSea(Canvas& c, bool night) {
    const Color near = night ? Mix(kSea, kPlum, 0.7f) : Mix(kSea, kTeal, 0.35f);
    const Color far = night ? Mix(kSea, kPlum, 0.45f) : Mix(kTeal, kCream, 0.45f);
    c.PaintRect(0, int(kHorizon), kW, kH, [&](float x, float y, Color& col, float& a) {
        // Runs from 0 at the horizon to 1 at the bottom. The rectangle starts at the horizon, so t
        // does not go negative, which the square root needs. The root makes the colour change
        // fastest far out: a quarter of the way down, the blend is already half done.
        const float t = (y - kHorizon) / (kH - kHorizon);
        col = Mix(far, near, std::sqrt(t));
        // Gentle swell lines, wider apart near the viewer.
        const float wave =
            std::sin(y * 0.9f / (0.3f + t) + std::sin(x * 0.013f + y * 0.05f) * 2.0f);
        // Just the crests of the sine pass 0.96, about a tenth of its cycle, which turns a smooth
        // wave into narrow lines.
        if (wave > 0.96f) col = Mix(col, night ? Mix(kTeal, kPlum, 0.3f) : kCream, 0.35f);
        a = 1.0f;
    });
}

// A band of light on the water under a light at x.
void Reflection(Canvas& c, float x, float width, const Color& col, float strength) {
    // Strips are stacked from just under the horizon towards the viewer and fade as they go, from
    // full strength down to a sixth of it at i = 25.
    for (int i = 0; i < 26; ++i) {
        // The square spreads the strips with perspective: i = 0, 1, 2, 3 give 346, 346.6, 348.5
        // and 351.6. The first ones, 3 pixels high, run together into a solid glint, and the last
        // lands at about 733, still on the canvas.
        const float y = kHorizon + 6.0f + float(i * i) * 0.62f;
        // This is half the strip's width, as the box below runs from x + dx - w to x + dx + w. The
        // hash makes the lengths uneven and the last factor widens the strips as they come nearer.
        const float w = width * (0.35f + 0.65f * Hash2(i, 3, 11)) * (1.0f + float(i) * 0.05f);
        const float dx = (Hash2(i, 7, 11) - 0.5f) * width * 0.6f;
        Fill(
            c,
            [&](float px, float py) {
                return Box(px, py, x + dx - w, y, x + dx + w, y + 3.0f, 1.5f);
            },
            col, strength * (1.0f - float(i) / 30.0f), x + dx - w, y, x + dx + w, y + 4.0f);
    }
}

void PaintHills(Canvas& c, const Color& col) {
    c.PaintRect(0, 180, kW, int(kHorizon) + 2, [&](float x, float y, Color& out, float& a) {
        // Height of the ridge as a y value, so a smaller number means a higher hill. The last term
        // lifts the hill to the right of x = 640, by about 46 pixels at the right edge.
        const float ridge = 262.0f + 40.0f * std::sin(x * 0.006f + 0.7f) +
                            18.0f * Noise(x * 0.01f, 0.5f, 5) - (x > 640 ? (x - 640) * 0.12f : 0);
        out = col;
        // Cover takes a signed distance with negative inside. ridge - y is negative below the
        // ridge line, so the hill fills downward from there and its crest gets a soft edge.
        a = Cover(ridge - y);
    });
}

// The town on the hill: rows of little houses with roofs and windows, lit at night.
void PaintTown(Canvas& c, bool night) {
    const Color walls[] = {kCoral,   kButter, Mix(kTeal, kCream, 0.4f), Mix(kRose, kCream, 0.45f),
                           kApricot, kCream};
    // Houses go in from left to right, so where two overlap the later one stands in front. The row
    // starts near x = 20 and the last house starts near 600, which keeps the right side clear for
    // the lighthouse and the pier.
    for (int i = 0; i < 17; ++i) {
        const float x0 = 20.0f + float(i) * 36.0f + 10.0f * Hash2(i, 1, 21);
        const float w = 38.0f + 16.0f * Hash2(i, 2, 21);
        // i % 3 puts neighbours on three levels, 0, 16 and 32 pixels up, and the hash loosens the
        // steps. The wall colours repeat every six houses, so a given colour stays on one level.
        const float base = kHorizon - 6.0f - 30.0f * Hash2(i, 9, 21) - (i % 3) * 16.0f;
        const float h = 34.0f + 22.0f * Hash2(i, 4, 21);
        Color wall = walls[i % 6];
        if (night) wall = Mix(wall, kPlum, 0.62f);
        const float top = base - h;
        Draw(
            c, [&](float x, float y) { return Box(x, y, x0, top, x0 + w, base, 2); }, wall, x0, top,
            x0 + w, base, 3.0f);
        const Color roof = night ? Mix(kCoral, kPlum, 0.7f) : Mix(kCoral, kCocoa, 0.35f);
        // The eaves stick out 4 pixels on both sides and hang 2 below the top of the wall, which
        // hides the joint. The tip is 0.45 h above the wall, inside the 0.5 h that the bounds
        // allow.
        Draw(
            c,
            [&](float x, float y) {
                return TriShape(x, y, x0 - 4, top + 2, x0 + w * 0.5f, top - h * 0.45f, x0 + w + 4,
                                top + 2);
            },
            roof, x0 - 5, top - h * 0.5f, x0 + w + 5, top + 3, 3.0f);
        for (int k = 0; k < 2; ++k) {
            // The windows start at 22% and 62% of the width. In a house 40 wide that is 8.8 and
            // 24.8 pixels from the left wall, which leaves room for panes 9 wide.
            const float wx = x0 + w * (0.22f + 0.4f * float(k));
            const float wy = top + h * 0.3f;
            const bool lit = night && Hash2(i, k, 31) > 0.25f;
            // The glow goes down before the pane so that the pane keeps a crisp edge on top of it.
            if (lit) Glow(c, wx + 4, wy + 5, 22, kButter, 0.45f);
            Fill(
                c, [&](float x, float y) { return Box(x, y, wx, wy, wx + 9, wy + 11, 1.5f); },
                lit ? Mix(kButter, kCream, 0.3f) : Mix(kGlass, kPlum, night ? 0.5f : 0.15f), 1.0f,
                wx, wy, wx + 9, wy + 11);
        }
    }
}

void PaintLighthouse(Canvas& c, bool night) {
    // The stripes, lamp room, cap, gallery and beams hang on these three values. The night
    // reflection in HarbourScene repeats the 835 as a literal and has to be changed along with cx.
    const float cx = 835.0f, base = kHorizon - 4.0f, top = 150.0f;
    // The rocks it stands on.
    auto rocks = [&](float x, float y) {
        // Taking the smallest distance joins a flat ellipse and four round lumps into one shape,
        // so the bevel runs around the whole outline and not around separate stones.
        float d = Ellipse(x, y, cx, base + 10, 100, 22);
        const float lumps[][3] = {{-70, 4, 26}, {-20, -2, 30}, {40, 0, 28}, {82, 8, 20}};
        for (const auto& l : lumps) d = std::min(d, Circle(x, y, cx + l[0], base + l[1], l[2]));
        // The larger of two distances cuts the shape: nothing is kept below base + 26, which gives
        // the rocks a level foot in the water.
        return std::max(d, y - (base + 26));
    };
    Draw(c, rocks, night ? Mix(kCocoa, kPlum, 0.7f) : Mix(Mix(kCocoa, kPlum, 0.25f), kCream, 0.2f),
         cx - 112, base - 34, cx + 112, base + 30, 8.0f);
    auto tower = [&](float x, float y) {
        // The half width grows from 20 at the top to 32 at the base. The clamp stops the taper
        // from running on for points sampled above or below the tower.
        const float t = std::clamp((y - top) / (base - top), 0.0f, 1.0f);
        const float half = 20.0f + 12.0f * t;
        return std::max(std::fabs(x - cx) - half, std::max(top - y, y - base));
    };
    const Color light = night ? Mix(kCream, kPlum, 0.55f) : kCream;
    const Color stripe = night ? Mix(kCoral, kPlum, 0.55f) : kCoral;
    Draw(c, tower, light, cx - 34, top, cx + 34, base, 8.0f, 0.2f);
    // Inside confines the stripes to the tower's outline, so they can be plain horizontal bands.
    // They are 22 high and repeat every 52, starting at the top: 150 to 172, 202 to 224, and so
    // on.
    Inside(c, tower, cx - 34, top, cx + 34, base, [&](float, float y, Color& col, float& a) {
        col = stripe;
        a = std::fmod(y - top, 52.0f) < 22.0f ? 0.9f : 0.0f;
    });
    // The lamp room and its cap.
    Draw(
        c, [&](float x, float y) { return Box(x, y, cx - 20, top - 34, cx + 20, top, 3); },
        night ? Mix(kButter, kCream, 0.4f) : kGlass, cx - 20, top - 34, cx + 20, top, 4.0f, 0.4f);
    Draw(
        c,
        [&](float x, float y) {
            return TriShape(x, y, cx - 28, top - 32, cx, top - 60, cx + 28, top - 32);
        },
        Mix(kPlum, kCoral, 0.3f), cx - 30, top - 62, cx + 30, top - 30, 3.0f);
    // The gallery comes after the tower and the lamp room because it spans 4 pixels to either side
    // of the line where they meet and hides that joint.
    Draw(
        c, [&](float x, float y) { return Box(x, y, cx - 30, top - 4, cx + 30, top + 4, 3); },
        Mix(kPlum, kCocoa, 0.3f), cx - 30, top - 4, cx + 30, top + 4, 2.0f);
    if (night) {
        // The beams, then the lamp's glow over them.
        c.PaintRect(0, 0, kW, int(kHorizon), [&](float x, float y, Color& col, float& a) {
            const float dx = x - cx, dy = y - (top - 17);
            const float ang = std::atan2(dy, dx);
            float beam = 0.0f;
            // Directions of the beams in radians. With y downward, 0.12 points right and slightly
            // down, and 3.02 points left and down by about the same angle. The area stops at the
            // horizon, so the beams do not tint the water.
            for (float dir : {3.02f, 0.12f}) {
                float d = std::fabs(ang - dir);
                // atan2 jumps from pi to -pi on the left side, right next to the left beam. For
                // ang = -3.1 and dir = 3.02 the plain difference is 6.12, and taking it from a
                // full turn gives the true 0.16. Without this the beam would have a hard cut along
                // that line.
                d = std::min(d, 6.2831853f - d);
                beam = std::max(beam, Smooth(0.09f, 0.0f, d));
            }
            col = kButter;
            a = 0.32f * beam * Smooth(900.0f, 60.0f, std::hypot(dx, dy));
        });
        Glow(c, cx, top - 17, 120, kButter, 0.9f);
        Glow(c, cx, top - 17, 40, kCream, 0.9f);
    }
}

// Draws a boat in units of s around (x, y), where y is close to the waterline: the keel ends at y
// + 8 s and the mast top is at y - 130 s. Line widths and lamp scale as well, but the bevels are
// fixed in pixels.
void PaintBoat(Canvas& c, float x, float y, float s, bool night) {
    const Color hull = night ? Mix(kWood, kPlum, 0.5f) : kWood;
    SoftPatch(c, x, y + 10 * s, 80 * s, 8 * s, 0.25f);
    auto body = [&](float px, float py) {
        // An ellipse with its upper half cut off. The second term is positive above y - 22 s,
        // which becomes the flat line of the deck.
        return std::max(Ellipse(px, py, x, y - 22 * s, 74 * s, 30 * s), (y - 22 * s) - py);
    };
    Draw(c, body, hull, x - 76 * s, y - 24 * s, x + 76 * s, y + 10 * s, 5.0f);
    Inside(c, body, x - 76 * s, y - 24 * s, x + 76 * s, y + 10 * s,
           [&](float, float py, Color& col, float& a) {
               col = night ? Mix(kCream, kPlum, 0.5f) : kCream;
               a = std::fabs(py - (y - 12 * s)) < 2.0f * s ? 0.8f : 0.0f;
           });
    Draw(
        c,
        [&](float px, float py) {
            return Box(px, py, x - 2 * s, y - 130 * s, x + 3 * s, y - 20 * s, 1);
        },
        Mix(kCocoa, kPlum, 0.3f), x - 3 * s, y - 131 * s, x + 4 * s, y - 19 * s, 2.0f);
    const Color sail = night ? Mix(kCream, kPlum, 0.5f) : kCream;
    Draw(
        c,
        [&](float px, float py) {
            return TriShape(px, py, x + 6 * s, y - 126 * s, x + 6 * s, y - 30 * s, x + 62 * s,
                            y - 30 * s);
        },
        sail, x, y - 130 * s, x + 66 * s, y - 26 * s, 5.0f, 0.2f);
    Draw(
        c,
        [&](float px, float py) {
            return TriShape(px, py, x - 4 * s, y - 110 * s, x - 4 * s, y - 32 * s, x - 46 * s,
                            y - 32 * s);
        },
        night ? Mix(kCoral, kPlum, 0.5f) : kCoral, x - 50 * s, y - 114 * s, x, y - 28 * s, 5.0f);
    // The lamp comes last, so its glow falls on the hull and the sails already painted.
    if (night) {
        Glow(c, x + 40 * s, y - 24 * s, 40 * s, kButter, 0.8f);
        Fill(
            c, [&](float px, float py) { return Circle(px, py, x + 40 * s, y - 24 * s, 4 * s); },
            kCream, 1.0f, x + 30 * s, y - 34 * s, x + 50 * s, y - 14 * s);
    }
}

void PaintPier(Canvas& c, bool night) {
    const Color wood = night ? Mix(kWood, kPlum, 0.55f) : kWood;
    const Color dark = night ? Mix(kDarkWood, kPlum, 0.5f) : kDarkWood;
    // The posts start at y = 456, behind the deck that ends at 470, so the deck painted after them
    // covers their tops. They also run past the bottom of the canvas, which keeps their rounded
    // ends out of sight.
    for (int i = 0; i < 6; ++i) {
        const float px = 610.0f + float(i) * 82.0f;
        Draw(
            c, [&](float x, float y) { return Box(x, y, px, 456, px + 22, kH + 10, 4); }, dark, px,
            456, px + 22, kH, 5.0f);
    }
    // The deck's shape goes 40 pixels past the right edge. Its rounded end and bevel fall outside
    // the picture, and the pier seems to continue.
    auto deck = [](float x, float y) { return Box(x, y, 560, 420, kW + 40, 470, 6); };
    Draw(c, deck, wood, 560, 420, kW, 470, 6.0f, 0.15f);
    Grain(c, deck, 560, 420, kW, 470, 0.25f, false, 7);
    Inside(c, deck, 560, 420, kW, 470, [&](float x, float, Color& col, float& a) {
        col = kPlum;
        // Dark seams 2 pixels wide at 560, 618, 676 and so on. The rectangle starts at 560, so
        // fmod gets no negative value, which would count as seam too.
        a = std::fmod(x - 560.0f, 58.0f) < 2.0f ? 0.35f : 0.0f;
    });
}

// The aunt's letter, lying on the pier with its wax seal.
void PaintLetter(Canvas& c) {
    const float cx = 740.0f, cy = 400.0f, tilt = -9.0f;
    // The letter is described as an upright box and the sampled point is turned instead. The flap
    // does the same with the same centre and tilt, so the two stay aligned.
    auto body = [&](float x, float y) {
        float rx = 0.0f;
        const float ry = Rotated(x, y, cx, cy, tilt, rx);
        return Box(rx, ry, cx - 84, cy - 52, cx + 84, cy + 52, 6);
    };
    DropShadow(c, body, cx - 110, cy - 80, cx + 120, cy + 90, 6, 9, 6, 0.35f);
    // The bounds are upright and have to hold the tilted box. Its corners reach about 91 across
    // and 65 down from the centre, within the 100 and 80 given here.
    Draw(c, body, Mix(kCream, kButter, 0.15f), cx - 100, cy - 80, cx + 100, cy + 80, 4.0f, 0.3f);
    auto flap = [&](float x, float y) {
        float rx = 0.0f;
        const float ry = Rotated(x, y, cx, cy, tilt, rx);
        const float v = std::min(Segment(rx, ry, cx - 82, cy - 48, cx, cy + 8, 1.6f),
                                 Segment(rx, ry, cx + 82, cy - 48, cx, cy + 8, 1.6f));
        return v;
    };
    Fill(c, flap, Mix(kCocoa, kCream, 0.45f), 0.8f, cx - 100, cy - 80, cx + 100, cy + 80);
    float sx = 0.0f;
    // Going the other way, with -tilt, finds where the tip of the flap at (cx, cy + 8) lands on
    // the canvas, about (741.3, 407.9). The seal and its star are then drawn there without tilt,
    // so they follow the letter if it is moved or turned.
    const float sy = Rotated(cx, cy + 8, cx, cy, -tilt, sx);
    Draw(
        c, [&](float x, float y) { return Circle(x, y, sx, sy, 17); }, Mix(kCoral, kRose, 0.5f),
        sx - 19, sy - 19, sx + 19, sy + 19, 5.0f, 0.35f);
    Fill(
        c, [&](float x, float y) { return StarShape(x, y, sx, sy, 9); }, Mix(kRose, kPlum, 0.4f),
        0.7f, sx - 10, sy - 10, sx + 10, sy + 10);
}

void PaintGulls(Canvas& c) {
    // Position and scale of the birds. Both wing strokes meet at the body, 4 s below the given y.
    const float gulls[][3] = {{380, 120, 1.0f}, {450, 160, 0.7f}, {300, 190, 0.55f}};
    for (const auto& g : gulls) {
        const float x = g[0], y = g[1], s = g[2];
        Fill(
            c,
            [&](float px, float py) {
                return std::min(Segment(px, py, x - 22 * s, y - 6 * s, x, y + 4 * s, 2.2f * s),
                                Segment(px, py, x, y + 4 * s, x + 22 * s, y - 6 * s, 2.2f * s));
            },
            kPlum, 0.75f, x - 26 * s, y - 10 * s, x + 26 * s, y + 8 * s);
    }
}

void PaintStars(Canvas& c) {
    c.PaintRect(0, 0, kW, int(kHorizon) - 60, [&](float x, float y, Color& col, float& a) {
        // The sky is divided into cells of 23 pixels with at most one star in each. A pixel finds
        // its cell by integer division and hashes the cell's numbers, so pixels of one cell agree
        // on the star: x = 50 falls in cell 2, which starts at 46.
        const int gx = int(x) / 23, gy = int(y) / 23;
        const float sx = float(gx * 23) + 23.0f * Hash2(gx, gy, 41);
        const float sy = float(gy * 23) + 23.0f * Hash2(gx, gy, 43);
        const float r = 0.6f + 1.4f * Hash2(gx, gy, 47);
        col = kCream;
        a = Hash2(gx, gy, 45) > 0.72f ? Cover(std::hypot(x - sx, y - sy) - r) : 0.0f;
    });
}

// Lanterns on a string across the top left (the harbour festival).
float LanternY(float i) { return 60.0f + 26.0f * std::sin(i * 0.39f) + i * 3.0f; }

void PaintLanterns(Canvas& c) {
    c.PaintRect(0, 30, 600, 150, [&](float x, float y, Color& col, float& a) {
        // Inverts the spacing of the lanterns: x = 154 gives i = 2, the third lantern. The string
        // is 4 above LanternY, which is just where the lantern's top is (centre at +10, radius
        // 14), so the lanterns hang on it. The 30 and 62 here must match those in the loop below.
        const float sag = LanternY((x - 30.0f) / 62.0f) - 4.0f;
        col = Mix(kPlum, kCocoa, 0.3f);
        a = 0.8f * Cover(std::fabs(y - sag) - 0.9f);
    });
    const Color colours[] = {kCoral, kButter, kTeal, kRose, kApricot};
    for (int i = 0; i < 9; ++i) {
        const float x = 30.0f + float(i) * 62.0f;
        const float y = LanternY(float(i));
        Glow(c, x, y + 10, 46, colours[i % 5], 0.5f);
        Draw(
            c, [&](float px, float py) { return Ellipse(px, py, x, y + 10, 11, 14); },
            Mix(colours[i % 5], kCream, 0.3f), x - 13, y - 6, x + 13, y + 26, 5.0f, 0.4f);
    }
}

// Paints from back to front onto one canvas, so the order of the calls is the depth of the
// picture. The night flag picks the colours and also what is present: stars, moon, second boat and
// lanterns, or sun and gulls.
Canvas HarbourScene(bool night) {
    Canvas c(kW, kH);
    if (night) {
        PaintSky(c, {Mix(kPlum, Color{20, 10, 40}, 0.5f), Mix(kPlum, kTeal, 0.25f),
                     Mix(kTeal, kPlum, 0.45f)});
        PaintStars(c);
        Glow(c, 180, 150, 120, kCream, 0.25f);
        // A crescent: the disc of radius 38 without the part covered by a second disc, shifted
        // right and up. Since that part is removed and not painted over, the sky behind it shows
        // through.
        Fill(
            c,
            [](float x, float y) {
                return std::max(Circle(x, y, 180, 150, 38), -Circle(x, y, 196, 140, 34));
            },
            Mix(kCream, kButter, 0.3f), 1.0f, 130, 100, 230, 200);
    } else {
        PaintSky(c, {Mix(kTeal, kCream, 0.45f), Mix(kButter, kCream, 0.35f),
                     Mix(kApricot, kCream, 0.45f)});
        Glow(c, 560, 250, 320, kButter, 0.6f);
        // The sun spans y from 204 to 320. The hills painted next hide its lower part, so it
        // appears to rise from behind the ridge.
        Fill(
            c, [](float x, float y) { return Circle(x, y, 560, 262, 58); },
            Mix(kButter, kCream, 0.55f), 1.0f, 500, 200, 620, 322);
    }
    PaintHills(c, night ? Mix(kTeal, kPlum, 0.75f) : Mix(Mix(kTeal, kPlum, 0.3f), kCream, 0.35f));
    PaintTown(c, night);
    PaintSea(c, night);
    if (night) {
        // The x positions repeat those of the lamp, the moon and, by day, the sun. They are not
        // linked in code, so a light that moves needs its reflection moved too.
        Reflection(c, 835, 26, kButter, 0.55f);
        Reflection(c, 180, 22, kCream, 0.3f);
    } else {
        Reflection(c, 560, 60, Mix(kButter, kCream, 0.5f), 0.55f);
    }
    // The lighthouse has to follow the sea, because its rocks reach below the horizon and should
    // stand in front of the water and of the light on it.
    PaintLighthouse(c, night);
    PaintBoat(c, 330, 440, 1.0f, night);
    if (night) {
        // Smaller and higher on the water than the first boat, which makes it look farther away.
        PaintBoat(c, 120, 400, 0.55f, true);
        PaintLanterns(c);
    } else {
        PaintGulls(c);
    }
    PaintPier(c, night);
    return c;
}

// A portrait cut to the rounded square the popup's backdrop frames.
Canvas Framed(const Canvas& c) {
    // CutOut removes what lies inside the shape it is given. The minus sign turns the box inside
    // out, so the part outside the rounded square goes and the picture stays.
    return CutOut(c, [](float x, float y) { return -Box(x, y, 2, 2, 238, 238, 22); });
}

Canvas PersonPicture(const Person& p) {
    Canvas c(240, 240);
    DrawPerson(c, p, 120, 118, 54, false);
    return Framed(c);
}

Canvas ShopFront() {
    Canvas c(240, 240);
    c.Paint([](float, float y, Color& col, float& a) {
        // Dividing by 300 on a canvas 240 high stops the blend at 0.8 at the bottom, so some of
        // the teal tint remains.
        col = Mix(Mix(kTeal, kCream, 0.5f), kButter, y / 300.0f);
        a = 1.0f;
    });
    // Cobbles, the house, the awning, the door, the window and the sign.
    Fill(
        c, [](float x, float y) { return Box(x, y, -10, 196, 250, 260, 2); },
        Mix(kPaleWood, kCocoa, 0.25f), 1.0f, 0, 196, 240, 240);
    Draw(
        c, [](float x, float y) { return Box(x, y, 30, 60, 210, 204, 4); },
        Mix(kApricot, kCream, 0.5f), 28, 58, 212, 206, 6.0f);
    Draw(
        c, [](float x, float y) { return TriShape(x, y, 18, 64, 120, 14, 222, 64); },
        Mix(kCoral, kCocoa, 0.3f), 16, 12, 224, 66, 5.0f);
    auto awning = [](float x, float y) { return Box(x, y, 24, 92, 216, 118, 6); };
    Draw(c, awning, kCream, 22, 90, 218, 120, 4.0f);
    // Six coral bands 16 wide alternate with the cream beneath, starting at x = 24. The area
    // begins at 22, where fmod gives a small negative number that counts as coral, so the soft
    // left edge has the colour of the first band.
    Inside(c, awning, 22, 90, 218, 120, [](float x, float, Color& col, float& a) {
        col = kCoral;
        a = std::fmod(x - 24.0f, 32.0f) < 16.0f ? 1.0f : 0.0f;
    });
    auto door = [](float x, float y) { return Box(x, y, 138, 132, 184, 204, 6); };
    Draw(c, door, kWood, 136, 130, 186, 206, 5.0f);
    Grain(c, door, 136, 130, 186, 206, 0.2f, true, 3);
    Fill(
        c, [](float x, float y) { return Circle(x, y, 176, 170, 3.5f); }, kBrass, 1.0f, 170, 164,
        182, 176);
    auto window = [](float x, float y) { return Box(x, y, 50, 132, 120, 180, 4); };
    Draw(c, window, kDarkWood, 46, 128, 124, 184, 4.0f);
    Fill(
        c, [](float x, float y) { return Box(x, y, 55, 137, 115, 175, 2); },
        Mix(kGlass, kButter, 0.25f), 1.0f, 55, 137, 115, 175);
    GlassPane(
        c, [](float x, float y) { return Box(x, y, 55, 137, 115, 175, 2); }, 55, 137, 115, 175,
        0.25f);
    Draw(
        c, [](float x, float y) { return Box(x, y, 70, 64, 170, 86, 5); }, kHoney, 68, 62, 172, 88,
        4.0f, 0.3f);
    Fill(
        c, [](float x, float y) { return StarShape(x, y, 120, 75, 8); }, kPlum, 0.8f, 110, 65, 130,
        85);
    // A potted plant by the door.
    Draw(
        c, [](float x, float y) { return Box(x, y, 192, 182, 212, 204, 4); }, kCoral, 190, 180, 214,
        206, 4.0f);
    Draw(
        c, [](float x, float y) { return Circle(x, y, 202, 170, 16); }, kLeaf, 184, 152, 220, 188,
        6.0f);
    return Framed(c);
}

Canvas TownMap() {
    Canvas c(240, 240);
    c.Paint([](float x, float y, Color& col, float& a) {
        col = Mix(kCream, kPaleWood, 0.35f + 0.3f * Noise(x * 0.03f, y * 0.03f, 9));
        a = 1.0f;
    });
    auto land = [](float x, float y) {
        // The line of the coast swings with y from about 70 to 122, before the noise. The distance
        // below is negative to the left of it, so despite the name `land` it is the water side
        // that gets the sea colour.
        const float coast = 96.0f + 26.0f * std::sin(y * 0.035f) + 10.0f * Noise(y * 0.05f, 1, 3);
        return x - coast;
    };
    Inside(c, land, 0, 0, 240, 240, [](float, float, Color& col, float& a) {
        col = Mix(kSea, kCream, 0.45f);
        a = 0.85f;
    });
    // The path between the places, the places, and the shop marked with a star.
    const float dots[][2] = {{140, 40}, {180, 82}, {150, 124}, {196, 160}, {146, 200}};
    for (int i = 0; i + 1 < 5; ++i)
        for (int k = 0; k < 6; ++k) {
            // Samples the middle of six equal steps, t = 1/12, 3/12 up to 11/12. No dot falls on a
            // place itself, and the spacing stays even from one end of a leg to the other.
            const float t = (float(k) + 0.5f) / 6.0f;
            const float x = dots[i][0] + (dots[i + 1][0] - dots[i][0]) * t;
            const float y = dots[i][1] + (dots[i + 1][1] - dots[i][1]) * t;
            Fill(
                c, [&](float px, float py) { return Circle(px, py, x, y, 2.2f); }, kCocoa, 0.7f,
                x - 4, y - 4, x + 4, y + 4);
        }
    // The places go over the path, hiding dots that come too close. The last one is the shop, and
    // the star that follows repeats its position (146, 200) as literals.
    for (int i = 0; i < 5; ++i)
        Draw(
            c, [&](float x, float y) { return Circle(x, y, dots[i][0], dots[i][1], 9); },
            i == 4 ? kCoral : kTeal, dots[i][0] - 11, dots[i][1] - 11, dots[i][0] + 11,
            dots[i][1] + 11, 4.0f, 0.3f);
    Draw(
        c, [](float x, float y) { return StarShape(x, y, 146, 200, 17); }, kButter, 126, 180, 166,
        220, 4.0f, 0.4f);
    // A little boat on the sea.
    Draw(
        c, [](float x, float y) { return std::max(Ellipse(x, y, 44, 150, 20, 8), y - 152); }, kWood,
        22, 138, 66, 160, 3.0f);
    Draw(
        c, [](float x, float y) { return TriShape(x, y, 44, 112, 44, 144, 64, 144); }, kCream, 40,
        110, 66, 146, 3.0f);
    return Framed(c);
}

Canvas Backdrop(const Color& rim, const Color& face) {
    Canvas c(256, 256);
    Panel(c, 2, 2, 254, 254, 26, rim, face);
    Glow(c, 110, 96, 150, kCream, 0.35f);
    return c;
}

}  // namespace

std::vector<UiPiece> DrawStoryPieces() {
    std::vector<UiPiece> out;
    // The name serves as both the piece's id and its file name. The canvas is taken by value and
    // moved on, so its pixels need not be copied into the list.
    auto piece = [&](const char* name, Canvas canvas) {
        out.push_back({name, std::string("ui_img/story/") + name + ".png", std::move(canvas)});
    };
    piece("ui_bluebg_001", Backdrop(Mix(kTeal, kPlum, 0.35f), Mix(kSky, kCream, 0.25f)));
    piece("ui_rosebg_001", Backdrop(Mix(kRose, kPlum, 0.35f), Mix(kRose, kCream, 0.6f)));
    // Starts from a generated person and overrides the features that matter for the character.
    // Fields not set here, here and for the baker below, keep what Townsfolk gives for that
    // number, so a change there can alter these portraits.
    Person ridad = Townsfolk(7);
    ridad.age = 2;
    ridad.hair = Mix(kCream, kWhite, 0.5f);
    ridad.hat = 6;
    ridad.beard = 2;
    ridad.glasses = false;
    ridad.clothes = Mix(kTeal, kPlum, 0.45f);
    ridad.trim = kCream;
    ridad.stripes = false;
    piece("story_ridad_001", PersonPicture(ridad));
    Person baker = Townsfolk(12);
    baker.age = 1;
    baker.hat = 0;
    baker.hair_style = 1;
    baker.beard = 0;
    baker.glasses = false;
    baker.clothes = kCream;
    baker.trim = kRose;
    baker.stripes = false;
    piece("story_baker_001", PersonPicture(baker));
    piece("story_shop_001", ShopFront());
    piece("story_map_001", TownMap());
    return out;
}

Canvas DrawOpeningScene() {
    // The letter goes on after the complete scene, since it lies on the pier, which is itself the
    // last thing HarbourScene paints.
    Canvas c = HarbourScene(false);
    PaintLetter(c);
    return c;
}

Canvas DrawFinalScene() { return HarbourScene(true); }

bool WriteStoryScenes(const std::string& data) {
    if (!tool::MakeFolder("shopart", data + "/story")) return false;
    // Both slots exist before the work starts, so the two jobs assign to different elements and
    // the vector is not resized under them. The writes below rely on both jobs being done when
    // ParallelFor returns.
    std::vector<Canvas> scenes(2, Canvas(1, 1));
    ParallelFor(2,
                [&](int i) { scenes[size_t(i)] = i == 0 ? DrawOpeningScene() : DrawFinalScene(); });
    // Both files are attempted before the results are combined, so a failure of the first does not
    // keep the second from being written.
    const bool a = WriteJpg(data + "/story/theme_a_000.jpg", scenes[0]);
    const bool b = WriteJpg(data + "/story/final_scene_000.jpg", scenes[1]);
    return a && b;
}

}  // namespace shopart
