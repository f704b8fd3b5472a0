/*
 * Draws the art of three puzzles (flag colours, knots, signal lamps) and three small paint-pot
 * icons, and saves it as PNG files under the data folder. A piece is a canvas filled by a
 * per-pixel lambda that measures signed distances, negative inside a shape, turns the outer one
 * into coverage and picks a colour. Later colour tests overwrite earlier ones, so their order is
 * the layering. A knot first becomes a parametric curve, then a sampled polyline whose distance
 * from the pixel gives the rope or the ink. The entry point builds the pieces in memory, then
 * saves them folder by folder, joining the results into one flag.
 */
#include "signal_art.h"
#include "tones.h"

#include <cmath>
#include <functional>
#include <vector>

#include "canvas.h"
#include "palette.h"
#include "tool_args.h"

namespace demoart {

namespace {

// A board of the house: a cocoa frame around a pale panel.
Canvas Board(int w, int h, const Color& panel) {
    Canvas c(w, h);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 2, h * 0.5f - 2, 14);
        a = Cover(d);
        // The outer edge lies 2 pixels inside the canvas and the panel 20, which leaves an
        // 18-pixel frame: on a 700 x 520 board the panel spans (20, 20) to (680, 500).
        const float inner = RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 20, h * 0.5f - 20, 8);
        col = inner < 0 ? Mix(panel, kButter, y / float(h) * 0.4f) : Mix(kWood, kCocoa, y / h);
        if (std::fabs(inner) < 2.5f || d > -3) col = kPlum;
    });
    return c;
}

// The flag board: a mast on the right of the pots, a swatch of the right colour by each flag.
Canvas FlagBoard() {
    Canvas c = Board(700, 520, kCream);
    // The same red, blue and yellow are spelled out again in DrawSignalArt for the pots; change
    // both places together, or the swatches stop matching the paint.
    const Color swatches[] = {{220, 40, 40}, {40, 70, 200}, {235, 205, 40}};
    c.Paint([&](float x, float y, Color& col, float& a) {
        // This second pass goes over the finished board, so coverage starts at 0 and the board
        // shows through wherever neither the mast nor a swatch is hit.
        a = 0;
        if (RoundRect(x, y, 250, 270, 5, 230, 2) < 0) {
            a = 1;
            col = kCocoa;
        }
        for (int i = 0; i < 3; ++i) {
            // The swatch centres fall at y = 100, 230 and 360.
            const float d = Circle(x, y, 600, 100.0f + 130.0f * float(i), 22);
            if (d < 0) {
                a = Cover(d);
                col = d > -4 ? kPlum : swatches[i];
            }
        }
    });
    return c;
}

// A flag in white (the paint tints it): a pennant, a square or a swallowtail.
Canvas Flag(int shape) {
    Canvas c(220, 120);
    c.Paint([&](float x, float y, Color& col, float& a) {
        float d = RoundRect(x, y, 110, 60, 106, 56, 6);
        // The pennant's half height shrinks in a straight line from 56 at x = 0 through 28 at x =
        // 108 to nothing at x = 216; taking the maximum keeps what is inside both the rectangle
        // and this wedge.
        if (shape == 0) d = std::max(d, (std::fabs(y - 60) - 56.0f * (1.0f - x / 216.0f)) * 0.8f);
        // The notch opens from its point at x = 150: at x = 200 it removes everything within 45
        // pixels of the middle line. The minus sign turns the wedge inside out, so the maximum
        // cuts it away.
        if (shape == 2) d = std::max(d, -(std::fabs(y - 60) - (x - 150.0f) * 0.9f));
        a = Cover(d);
        col = d > -4 ? kPlum : kWhite;
        if (d < -4 && std::fabs(y - 60) < 3 && shape == 1) col = Mix(kWhite, kPlum, 0.15f);
    });
    return c;
}

// A pot of paint: a cocoa pot brimming with its colour.
Canvas Pot(const Color& paint) {
    Canvas c(90, 100);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float body = RoundRect(x, y, 45, 62, 38, 34, 10);
        const float brim = RoundRect(x, y, 45, 30, 42, 8, 6);
        // The minimum joins body and brim into one outline, so the plum edge below runs around the
        // whole pot and not across the place where they overlap.
        const float d = std::min(body, brim);
        a = Cover(d);
        col = Mix(kWood, kCocoa, y / 100.0f);
        if (brim < 0) col = paint;
        if (RoundRect(x, y, 45, 66, 26, 12, 4) < 0) col = kCream;
        if (Circle(x, y, 45, 66, 7) < 0) col = paint;
        if (d > -3) col = kPlum;
    });
    return c;
}

// The knots as closed curves (t in 0..1) in a 100 x 100 box.
using Curve = std::function<void(float t, float& x, float& y)>;

// Returns the curve for knot k, with y growing downwards. The numbers are shared with the names
// table in DrawSignalArt and with KnotBook, so reordering the cases means changing those too. Any
// k outside 0 to 4 gets the double ring.
Curve KnotCurve(int k) {
    switch (k) {
        case 0:  // reef: two interlocked bights
            return [](float t, float& x, float& y) {
                const float s = 2 * kPi * t;
                x = 50 + 34 * std::sin(s);
                y = 50 + 22 * std::sin(2 * s);
            };
        case 1:  // bowline: a loop with a tail
            return [](float t, float& x, float& y) {
                const float s = 2 * kPi * t;
                x = 50 + 30 * std::cos(s) + 10 * std::cos(3 * s);
                y = 46 + 30 * std::sin(s);
            };
        case 2:  // figure eight
            return [](float t, float& x, float& y) {
                const float s = 2 * kPi * t;
                x = 50 + 20 * std::sin(2 * s);
                y = 50 + 38 * std::sin(s);
            };
        case 3:  // clove hitch: a trefoil
            return [](float t, float& x, float& y) {
                const float s = 2 * kPi * t;
                x = 50 + 18 * (std::sin(s) + 2 * std::sin(2 * s));
                y = 50 + 18 * (std::cos(s) - 2 * std::cos(2 * s)) * 0.75f;
            };
        case 4:  // sheet bend: a four-leaf
            return [](float t, float& x, float& y) {
                const float s = 2 * kPi * t;
                // The radius swings between 42 at the four leaf tips and 6 between them; the added
                // 6 keeps the line from running through the centre.
                const float r = 36 * std::fabs(std::cos(2 * s)) + 6;
                x = 50 + r * std::cos(s);
                y = 50 + r * std::sin(s);
            };
        default:  // round turn: a double ring
            return [](float t, float& x, float& y) {
                const float s = 4 * kPi * t;
                // Each half of t makes one full turn. The radius jumps from 36 to 26 at t = 0.5,
                // and the sampled polyline bridges the jump with a short straight piece on the
                // right-hand side.
                const float r = t < 0.5f ? 36.0f : 26.0f;
                x = 50 + r * std::cos(s);
                y = 50 + r * std::sin(s);
            };
    }
}

// Distance from a point to the curve (sampled), in the curve's 100-unit box.
float CurveDistance(const std::vector<float>& pts, float x, float y) {
    float best = 1e9f;
    // Points are stored as x, y pairs, so each step takes one segment between neighbours. With
    // fewer than two points the loop does not run and the result stays at 1e9, far from
    // everything.
    for (size_t i = 0; i + 3 < pts.size(); i += 2) {
        const float ax = pts[i], ay = pts[i + 1], bx = pts[i + 2], by = pts[i + 3];
        const float vx = bx - ax, vy = by - ay;
        const float l = vx * vx + vy * vy;
        // Projects the point onto the segment; the clamp on the next line holds it between the
        // ends. Two equal neighbours give zero length, and the test avoids dividing by it.
        float t = l > 0 ? ((x - ax) * vx + (y - ay) * vy) / l : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - ax - vx * t, y - ay - vy * t));
    }
    return best;
}

std::vector<float> Sample(const Curve& curve) {
    std::vector<float> pts;
    // Both ends are included, 241 points in all, so a curve that returns to its start at t = 1 is
    // drawn without a gap.
    for (int i = 0; i <= 240; ++i) {
        float x = 0, y = 0;
        curve(float(i) / 240.0f, x, y);
        pts.push_back(x);
        pts.push_back(y);
    }
    return pts;
}

// A knot of honey rope on a cream card, `size` pixels square.
Canvas Knot(int k, int size) {
    // Sampled once before painting, because each pixel then walks all 240 segments.
    const std::vector<float> pts = Sample(KnotCurve(k));
    const float unit = float(size) / 100.0f;
    Canvas c(size, size);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float card =
            RoundRect(x, y, size * 0.5f, size * 0.5f, size * 0.5f - 2, size * 0.5f - 2, 10);
        a = Cover(card);
        col = card > -3 ? kCocoa : kCream;
        // The pixel is scaled into the 100-unit box and the distance scaled back. At size 120 a
        // unit is 1.2 pixels, so the rope reaches 6 pixels to each side of the curve. Coverage
        // stays that of the card, so the rope never paints beyond it.
        const float d = CurveDistance(pts, x / unit, y / unit) * unit - 5.0f * unit;
        if (d < 0) {
            // Diagonal stripes for the twist of the rope: x + y is cut into bands 4 units wide,
            // alternately plain honey and half butter.
            const float strand =
                std::fmod(std::fabs(x + y) / (4.0f * unit), 2.0f) < 1.0f ? 0.0f : 1.0f;
            col = d > -1.5f * unit ? kCocoa : Mix(kHoney, kButter, 0.5f * strand);
        }
    });
    return c;
}

// The keeper's book open at the knots to pick: the reef and the figure eight in plum ink.
Canvas KnotBook() {
    const std::vector<float> reef = Sample(KnotCurve(0)), eight = Sample(KnotCurve(2));
    Canvas c(220, 150);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, 110, 75, 106, 71, 8);
        a = Cover(d);
        col = d > -4 ? kCocoa : Mix(kCream, kButter, std::fabs(x - 110) / 220.0f);
        if (std::fabs(x - 110) < 1.5f) col = Mix(kCocoa, kCream, 0.4f);
        // Each knot's box is shrunk to 90 pixels, the reef from x = 10 on the left page and the
        // eight from x = 120 on the right. The 3 is in box units, so a line is about 5.4 pixels
        // wide.
        const float r = CurveDistance(reef, (x - 10) / 0.9f, (y - 30) / 0.9f) - 3.0f;
        const float e = CurveDistance(eight, (x - 120) / 0.9f, (y - 30) / 0.9f) - 3.0f;
        if (std::min(r, e) < 0) col = kPlum;
        if (std::fabs(y - 22) < 1.5f && x > 20 && x < 200 && std::fmod(x, 14.0f) < 9) col = kRose;
    });
    return c;
}

// A signal lamp: a cocoa housing around glass of its colour, a glint on top.
Canvas Lamp(const Color& glass) {
    Canvas c(110, 150);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float housing = RoundRect(x, y, 55, 80, 48, 66, 16);
        const float cap = RoundRect(x, y, 55, 12, 30, 10, 6);
        const float d = std::min(housing, cap);
        a = Cover(d);
        col = Mix(kWood, kCocoa, y / 150.0f);
        const float lens = Circle(x, y, 55, 82, 34);
        // lens + 34 is the distance from the centre of the glass. At 15 pixels the mix is half
        // white, half glass; the clamp keeps at least 35% glass in the middle and gives the full
        // colour from 30 pixels outwards.
        if (lens < 0) col = Mix(kWhite, glass, std::clamp((lens + 34.0f) / 30.0f, 0.35f, 1.0f));
        if (Circle(x, y, 44, 70, 8) < 0) col = Mix(glass, kWhite, 0.7f);
        if (d > -3 || std::fabs(lens) < 2.5f) col = kPlum;
    });
    return c;
}

// Makes the folder, then saves each canvas under its name in it. A failed folder ends the call at
// once with nothing saved.
bool SaveAll(const std::string& dir, std::vector<std::pair<std::string, Canvas>>& pieces) {
    if (!tool::MakeFolder("demoart", dir)) return false;
    bool ok = true;
    for (auto& p : pieces) {
        p.second.BleedEdges();
        // Save stands before && so that it still runs after an earlier failure; swapped round, the
        // first failure would skip the remaining pieces.
        ok = p.second.Save(dir + "/" + p.first) && ok;
    }
    return ok;
}

// Halves the 90 x 100 pot and sets it near the middle of a 56-pixel square. The icons do not pass
// through SaveAll, so the edges are bled here.
Canvas PotIcon(const Color& paint) {
    const Canvas pot = Pot(paint);
    const Canvas scaled = pot.Resized(45, 50);
    Canvas icon(56, 56);
    icon.Blit(scaled, 0, 0, 45, 50, 5, 3);
    icon.BleedEdges();
    return icon;
}

}  // namespace

bool DrawSignalArt(const std::string& data) {
    const Color red{220, 40, 40}, blue{40, 70, 200}, yellow{235, 205, 40};
    std::vector<std::pair<std::string, Canvas>> flags = {
        {"flag_board.png", FlagBoard()}, {"flag_pennant.png", Flag(0)},
        {"flag_square.png", Flag(1)},    {"flag_swallow.png", Flag(2)},
        {"pot_red.png", Pot(red)},       {"pot_blue.png", Pot(blue)},
        {"pot_yellow.png", Pot(yellow)}};
    std::vector<std::pair<std::string, Canvas>> knots = {
        {"knot_board.png", Board(700, 520, kCream)}, {"knot_book.png", KnotBook()}};
    const char* names[] = {"knot_reef",  "knot_bowline", "knot_eight",
                           "knot_hitch", "knot_sheet",   "knot_turn"};
    // k picks both the file name and the curve, so names must stay in the order of KnotCurve's
    // cases.
    for (int k = 0; k < 6; ++k) knots.push_back({std::string(names[k]) + ".png", Knot(k, 120)});
    std::vector<std::pair<std::string, Canvas>> lamps = {
        {"lamp_wall.png", Board(700, 420, Mix(kPlum, kCocoa, 0.4f))},
        {"lamp_coral.png", Lamp(kCoral)},
        {"lamp_honey.png", Lamp(kHoney)},
        {"lamp_teal.png", Lamp(kTeal)},
        {"lamp_rose.png", Lamp(kRose)}};
    const std::string base = data + "/keeper/puzzles/";
    bool ok = SaveAll(base + "flag_colours", flags);
    // As in SaveAll, the call comes before ok, so one failed set does not stop the others or the
    // icons.
    ok = SaveAll(base + "knot_board", knots) && ok;
    ok = SaveAll(base + "signal_lamps", lamps) && ok;
    ok = PotIcon(red).Save(data + "/keeper/icons/ICON_pot_red_sm.png") && ok;
    ok = PotIcon(blue).Save(data + "/keeper/icons/ICON_pot_blue_sm.png") && ok;
    ok = PotIcon(yellow).Save(data + "/keeper/icons/ICON_pot_yellow_sm.png") && ok;
    return ok;
}

}  // namespace demoart
