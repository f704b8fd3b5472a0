// The map's pieces (location signs, the radial slot menu, a picture per mode, the lock), the
// shop's menu slots and the tutorial's arrow and speech box.
#include <cmath>

#include "ui_parts.h"
#include "ui_shapes.h"

namespace shopart {

namespace {

// Draws a lens of radius r about (cx, cy) with its handle to the lower right. The order matters:
// glass, then handle, then the rim, which covers the place where the handle meets the lens. The
// shapes here are distances, negative inside: min joins two of them, max keeps what they share,
// and a negated one cuts a hole.
void Magnifier(Canvas& c, float cx, float cy, float r) {
    GlassPane(
        c, [=](float x, float y) { return Circle(x, y, cx, cy, r); }, cx - r, cy - r, cx + r,
        cy + r, 0.3f);
    Draw(
        c,
        [=](float x, float y) {
            // The handle starts at 0.7 r on both axes, which is about 0.99 r from the centre and
            // so right at the rim. Its far end reaches 1.6 r + 0.28 r = 1.88 r, just inside the
            // 1.9 r bounds given below.
            return Segment(x, y, cx + r * 0.7f, cy + r * 0.7f, cx + r * 1.6f, cy + r * 1.6f,
                           r * 0.28f);
        },
        kCocoa, cx, cy, cx + r * 1.9f, cy + r * 1.9f, 2, 0.4f);
    // Taking the absolute distance to the circle and subtracting a width turns a disc into a ring:
    // with r = 10 it runs from radius 8.4 to 11.6, within the bounds of 12.
    Draw(
        c, [=](float x, float y) { return std::fabs(Circle(x, y, cx, cy, r)) - r * 0.16f; }, kBrass,
        cx - r * 1.2f, cy - r * 1.2f, cx + r * 1.2f, cy + r * 1.2f, 2, 0.6f);
}

// Draws a vase of height s standing on y = base, then its cream band, then the crack if asked for,
// so that the crack runs across the band.
void Vase(Canvas& c, float cx, float base, float s, const Color& col, bool crack) {
    auto body = [=](float x, float y) {
        // v is the height as a share of s, 0 at the base and 1 at the mouth. Half the width is
        // 0.34 s at the base, swells to 0.54 s near v = 0.28 and is back at 0.34 s by 0.55, where
        // it steps in to a neck of 0.21 s. The bounds of 0.6 s each side leave room for the belly.
        const float v = (base - y) / s;
        const float half = (v < 0.55f ? 0.34f + 0.2f * std::sin(v * 5.7f)
                                      : 0.16f + 0.05f * std::cos((v - 0.55f) * 9.0f)) *
                           s;
        return std::max(std::fabs(x - cx) - half, std::max(y - base, base - s - y));
    };
    Draw(c, body, col, cx - s * 0.6f, base - s, cx + s * 0.6f, base, s * 0.12f, 0.55f);
    Fill(
        c,
        [=](float x, float y) {
            // Adding 1.5 shrinks the body, which keeps the band off the vase's edge. The band
            // covers 0.37 to 0.47 of the height.
            return std::max(body(x, y) + 1.5f, std::fabs(y - base + s * 0.42f) - s * 0.05f);
        },
        kCream, 0.8f, cx - s * 0.6f, base - s, cx + s * 0.6f, base);
    if (crack)
        Fill(
            c,
            [=](float x, float y) {
                // Two strokes that share the point (cx - 0.08 s, base - 0.45 s), so they read as
                // one zigzag. Move that point in both or the crack falls apart.
                return std::min(Segment(x, y, cx + s * 0.05f, base - s * 0.7f, cx - s * 0.08f,
                                        base - s * 0.45f, 1.1f),
                                Segment(x, y, cx - s * 0.08f, base - s * 0.45f, cx + s * 0.1f,
                                        base - s * 0.25f, 1.1f));
            },
            kPlum, 0.9f, cx - s * 0.3f, base - s, cx + s * 0.3f, base);
}

// What each mode's badge shows, drawn about the badge's centre (cx, cy).
void ModeIcon(Canvas& c, const std::string& type, float cx, float cy) {
    // Two small pictures, 15 pixels left and right of the centre, alike but for a coral dot in the
    // right one, which the ring drawn last encircles.
    if (type == "df") {
        for (float side : {-1.0f, 1.0f}) {
            const float px = cx + side * 15;
            Draw(
                c,
                [=](float x, float y) { return Box(x, y, px - 12, cy - 16, px + 12, cy + 14, 2); },
                kCream, px - 13, cy - 17, px + 13, cy + 15, 2, 0.3f);
            Fill(
                c,
                [=](float x, float y) {
                    // The sky ends along a wave between cy - 5 and cy + 1, while the ground drawn
                    // next starts at a straight cy + 2, so some of the cream card shows between
                    // them.
                    return std::max(Box(x, y, px - 10, cy - 14, px + 10, cy + 12, 1),
                                    y - cy + 2 - std::sin((x - px) * 0.4f) * 3);
                },
                kSky, 1.0f, px - 11, cy - 15, px + 11, cy + 13);
            Fill(
                c,
                [=](float x, float y) {
                    return std::max(Box(x, y, px - 10, cy - 14, px + 10, cy + 12, 1), cy + 2 - y);
                },
                kLeaf, 1.0f, px - 11, cy - 15, px + 11, cy + 13);
            if (side > 0)
                Fill(
                    c, [=](float x, float y) { return Circle(x, y, px + 3, cy - 6, 3.5f); }, kCoral,
                    1.0f, px - 2, cy - 11, px + 8, cy - 1);
        }
        // The ring's centre, cx + 18, is the dot's: px + 3 with px = cx + 15. Moving one means
        // moving the other.
        Fill(
            c, [=](float x, float y) { return std::fabs(Circle(x, y, cx + 18, cy - 6, 8)) - 1.6f; },
            kRose, 1.0f, cx + 8, cy - 16, cx + 28, cy + 4);
    } else if (type == "js") {
        // A jigsaw piece: a square joined with knobs at the top and right, then a notch cut from
        // the left edge. The cut has to come after the joins, since a later min could fill it
        // again.
        auto piece = [=](float x, float y) {
            float d = Box(x, y, cx - 15, cy - 13, cx + 13, cy + 15, 3);
            d = std::min(d, Circle(x, y, cx - 1, cy - 17, 6.5f));
            d = std::min(d, Circle(x, y, cx + 17, cy + 1, 6.5f));
            d = std::max(d, -Circle(x, y, cx - 15, cy + 1, 5.5f));
            return d;
        };
        Draw(c, piece, kTeal, cx - 22, cy - 25, cx + 25, cy + 16, 5, 0.5f);
    } else if (type == "ho") {
        // The shoulders are an ellipse cut flat at cy + 14. The head is drawn after them and
        // overlaps their top.
        Draw(
            c,
            [=](float x, float y) {
                return std::max(Ellipse(x, y, cx - 8, cy + 18, 15, 14), y - cy - 14);
            },
            kTeal, cx - 24, cy + 3, cx + 8, cy + 15, 4, 0.3f);
        Draw(
            c, [=](float x, float y) { return Circle(x, y, cx - 8, cy - 2, 9); },
            Mix(kCream, kApricot, 0.3f), cx - 18, cy - 12, cx + 2, cy + 8, 4, 0.3f);
        Draw(
            c,
            [=](float x, float y) {
                // The tail's triangle overlaps the bubble, so min gives one outline around both.
                // The three dots that follow, at cx + 6, + 12 and + 18, are centred on the
                // bubble's middle, cx + 12.
                return std::min(RoundRect(x, y, cx + 12, cy - 16, 13, 9, 8),
                                TriShape(x, y, cx + 4, cy - 10, cx + 10, cy - 8, cx + 2, cy - 2));
            },
            kCream, cx - 2, cy - 27, cx + 27, cy - 1, 3, 0.3f);
        for (int i = 0; i < 3; ++i)
            Fill(
                c,
                [=](float x, float y) {
                    return Circle(x, y, cx + 6 + float(i) * 6, cy - 16, 1.8f);
                },
                kPlum, 1.0f, cx + 2, cy - 20, cx + 22, cy - 12);
    } else if (type == "nh") {
        Draw(
            c, [=](float x, float y) { return Box(x, y, cx - 18, cy - 20, cx + 8, cy + 20, 3); },
            kCream, cx - 19, cy - 21, cx + 9, cy + 21, 3, 0.3f);
        // Five lines of writing 7 pixels apart; i % 2 makes every second one 5 pixels shorter, so
        // they look like uneven text. The magnifier goes on afterwards and lies over them.
        for (int i = 0; i < 5; ++i)
            Fill(
                c,
                [=](float x, float y) {
                    return Box(x, y, cx - 13, cy - 14 + float(i) * 7, cx + 3 - float(i % 2) * 5,
                               cy - 12.5f + float(i) * 7, 0.7f);
                },
                kPlum, 0.7f, cx - 14, cy - 16, cx + 4, cy + 18);
        Magnifier(c, cx + 6, cy + 2, 10);
    } else if (type == "pc") {
        Draw(
            c, [=](float x, float y) { return Box(x, y, cx - 20, cy - 16, cx + 14, cy + 20, 3); },
            Mix(kRose, kPlum, 0.2f), cx - 21, cy - 17, cx + 15, cy + 21, 3, 0.3f);
        Draw(
            c, [=](float x, float y) { return Box(x, y, cx - 16, cy - 14, cx + 12, cy + 18, 2); },
            kCream, cx - 17, cy - 15, cx + 13, cy + 19, 2, 0.2f);
        for (int i = 0; i < 4; ++i)
            Fill(
                c,
                [=](float x, float y) {
                    return Box(x, y, cx - 12, cy - 8 + float(i) * 7, cx + 6, cy - 7 + float(i) * 7,
                               0.5f);
                },
                kPlum, 0.5f, cx - 13, cy - 9, cx + 7, cy + 16);
        Draw(
            c,
            [=](float x, float y) {
                // A blade along the line from (cx + 4, cy + 12) to (cx + 20, cy - 22). t is how
                // far along it the pixel lies, and the cross product over len is its distance from
                // the line. Half the width is 0.5 at both ends and 5.5 in the middle (t = 0.5).
                // Past the ends t is held at 0 or 1, so only the bounds passed to Draw stop the
                // thin line.
                const float dx = 16, dy = -34, len = std::hypot(dx, dy);
                const float t =
                    std::clamp(((x - cx - 4) * dx + (y - cy - 12) * dy) / (len * len), 0.0f, 1.0f);
                return std::fabs((x - cx - 4) * dy - (y - cy - 12) * dx) / len -
                       5.0f * std::sin(3.14159f * t) - 0.5f;
            },
            kButter, cx, cy - 24, cx + 22, cy + 14, 2, 0.4f);
    } else if (type == "rm") {
        Draw(
            c,
            [=](float x, float y) {
                // A ring with its lower part removed: below cy - 8 each pixel adds 5 to the
                // distance, which soon outweighs the ring's 2, so an arch is left. The body drawn
                // next starts at cy - 10 and hides the arch's ends.
                return std::fabs(Circle(x, y, cx, cy - 12, 8)) - 2.0f +
                       std::max(0.0f, y - cy + 8) * 5;
            },
            kCocoa, cx - 11, cy - 23, cx + 11, cy - 6, 2, 0.3f);
        Draw(
            c,
            [=](float x, float y) {
                // t runs from 0 at the top edge (cy - 10) to 1 at the bottom (cy + 20), widening
                // the body from 15 to 19 pixels each side. The 30 is that height and must change
                // with the edges.
                const float t = std::clamp((y - cy + 10) / 30.0f, 0.0f, 1.0f);
                return std::max(std::fabs(x - cx) - (15 + 4 * t),
                                std::max(cy - 10 - y, y - cy - 20));
            },
            kPaleWood, cx - 20, cy - 11, cx + 20, cy + 21, 4, 0.3f);
        Draw(
            c, [=](float x, float y) { return HeartShape(x, y, cx, cy + 5, 8); }, kRose, cx - 9,
            cy - 3, cx + 9, cy + 14, 2, 0.6f);
    } else if (type == "cf") {
        // Two identical vases, their centres 26 pixels apart.
        Vase(c, cx - 13, cy + 20, 36, kTeal, false);
        Vase(c, cx + 13, cy + 20, 36, kTeal, false);
    } else {
        // "rc" arrives here, and so would any type without a branch of its own: a mode added to
        // the table in DrawMapPieces gets this picture until it has one.
        Vase(c, cx - 4, cy + 20, 38, kRose, true);
        Magnifier(c, cx + 8, cy - 4, 11);
    }
}

// A round button with a cross: close the radial menu, close the tutorial's box.
Canvas CrossButton(int size, const Color& face, const Color& ink, bool lit) {
    Canvas c(size, size);
    // All parts scale with the size: 56 gives a radius of 22.4 and cross arms of about 7.2, and 40
    // gives 16 and 5.1. The centre sits one pixel up and left of the canvas's middle.
    const float m = float(size) * 0.5f - 1, r = float(size) * 0.4f, arm = r * 0.32f;
    Badge(c, m, m, r, kCocoa, face, lit);
    Draw(
        c,
        [=](float x, float y) {
            return std::min(Segment(x, y, m - arm, m - arm, m + arm, m + arm, r * 0.14f),
                            Segment(x, y, m + arm, m - arm, m - arm, m + arm, r * 0.14f));
        },
        ink, m - r, m - r, m + r, m + r, 2, 0.4f);
    return c;
}

}  // namespace

// Draws every piece in memory and returns them in a list; nothing is saved here. The names carry
// the state in their last digits, so a changed name or number has to be matched wherever the piece
// is used.
std::vector<UiPiece> DrawMapPieces() {
    std::vector<UiPiece> out;
    // Location signs on the map: open (a golden star) and locked (a padlock).
    auto padlock = [](Canvas& c, float cx, float cy, float s) {
        // s multiplies the offsets from (cx, cy), so one drawing serves both the 60-pixel sign
        // (1.0) and the slot's lock (1.7). The shackle is a ring cut off below cy - 3 s; the body
        // and then the keyhole are drawn after it.
        Draw(
            c,
            [=](float x, float y) {
                return std::max(std::fabs(Circle(x, y, cx, cy - 4 * s, 7 * s)) - 2.0f * s,
                                y - cy + 3 * s);
            },
            Mix(kCream, kPlum, 0.25f), cx - 10 * s, cy - 14 * s, cx + 10 * s, cy, 2, 0.5f);
        Draw(
            c,
            [=](float x, float y) {
                return Box(x, y, cx - 10 * s, cy - 2 * s, cx + 10 * s, cy + 12 * s, 2.5f * s);
            },
            kBrass, cx - 11 * s, cy - 3 * s, cx + 11 * s, cy + 13 * s, 3 * s, 0.6f);
        Fill(
            c,
            [=](float x, float y) {
                return std::min(Circle(x, y, cx, cy + 3 * s, 2.2f * s),
                                Box(x, y, cx - s, cy + 3 * s, cx + s, cy + 8 * s, 0.5f));
            },
            kPlum, 0.9f, cx - 4 * s, cy, cx + 4 * s, cy + 9 * s);
    };
    for (int open = 0; open <= 1; ++open) {
        Canvas c(60, 60);
        if (open) {
            Badge(c, 29, 28, 24, kHoney, kTeal, true);
            Draw(
                c, [](float x, float y) { return StarShape(x, y, 29, 29, 14, 0.5f); }, kButter, 14,
                14, 44, 44, 4, 0.6f);
        } else {
            Badge(c, 29, 28, 24, Mix(kCocoa, kPlum, 0.3f), Mix(kCream, kPlum, 0.4f), false);
            padlock(c, 29, 28, 1.0f);
        }
        char name[16];
        // open counts from 0 but the files from 1: the locked sign is ui_dot_001 and the open one
        // ui_dot_002.
        std::snprintf(name, sizeof name, "ui_dot_%03d", open + 1);
        out.push_back(Piece(name, "map", std::move(c)));
    }
    // The radial menu: its disc, the ring that joins the slots, the close button.
    {
        Canvas c(420, 420);
        Badge(c, 208, 208, 200, kHoney, Mix(kCream, kButter, 0.25f), false);
        // Paints faint spokes and a thin circle over the disc. Alpha starts at 0, so the other
        // pixels in the square keep the disc as it is.
        c.PaintRect(30, 30, 390, 390, [](float x, float y, Color& col, float& a) {
            const float d = std::hypot(x - 208, y - 208), ang = std::atan2(y - 208, x - 208);
            col = kHoney;
            a = 0.0f;
            // |cos(4 ang)| reaches 1 every 45 degrees, which gives eight spokes, as many as there
            // are modes in the table below. Each fades out about 4 degrees to either side, where
            // the cosine has dropped to 0.96.
            if (d < 160 && d > 100)
                a = 0.18f * Smooth(0.96f, 1.0f, std::fabs(std::cos(ang * 4.0f)));
            // Comes after the spokes so that the circle keeps its even 0.5 where they cross it.
            if (std::fabs(d - 158) < 1.2f) a = 0.5f;
        });
        // This ring covers radius 90 to 102, over the spokes' inner ends at 100, and the darker
        // disc filled next reaches exactly to its inner edge.
        Draw(
            c, [](float x, float y) { return std::fabs(Circle(x, y, 208, 208, 96)) - 6.0f; },
            kCocoa, 100, 100, 316, 316, 4, 0.4f);
        Fill(
            c, [](float x, float y) { return Circle(x, y, 208, 208, 90); },
            Mix(kPlum, kCocoa, 0.3f), 0.35f, 116, 116, 300, 300);
        out.push_back(Piece("ui_radialmenu_bg_001", "map", std::move(c)));
    }
    {
        Canvas c(420, 420);
        Fill(
            c, [](float x, float y) { return std::fabs(Circle(x, y, 210, 210, 160)) - 2.5f; },
            kCocoa, 0.7f, 40, 40, 380, 380);
        // 28 steps of 0.2244 radians make one full turn (6.283), so the beads close the ring
        // evenly, about 36 pixels apart. Changing the count means changing the step to 2 pi over
        // the new count.
        for (int i = 0; i < 28; ++i) {
            const float a = float(i) * 0.2244f;
            const float bx = 210 + std::cos(a) * 160, by = 210 + std::sin(a) * 160;
            Draw(
                c, [=](float x, float y) { return Circle(x, y, bx, by, 4); }, kBrass, bx - 5,
                by - 5, bx + 5, by + 5, 2, 0.6f);
        }
        out.push_back(Piece("ui_radial_connector_001", "map", std::move(c)));
    }
    for (int lit = 0; lit <= 1; ++lit)
        out.push_back(Piece(lit ? "ui_radial_exit_002" : "ui_radial_exit_001", "map",
                            CrossButton(56, lit ? kRose : kCoral, kCream, lit != 0)));
    // One picture per mode for the slots (_002, and _003 under the pointer), and the lock.
    const struct {
        // The type does two jobs: it picks the picture in ModeIcon and forms the file name, so
        // "df" gives ui_df_002 and, lit, ui_df_003.
        const char* type;
        Color face;
    } modes[] = {{"df", Mix(kSky, kCream, 0.3f)},    {"js", kButter},
                 {"ho", Mix(kRose, kCream, 0.55f)},  {"nh", Mix(kApricot, kCream, 0.5f)},
                 {"pc", Mix(kTeal, kCream, 0.55f)},  {"rm", Mix(kCoral, kCream, 0.55f)},
                 {"cf", Mix(kHoney, kCream, 0.45f)}, {"rc", Mix(kPlum, kCream, 0.7f)}};
    for (const auto& m : modes)
        for (int lit = 0; lit <= 1; ++lit) {
            Canvas c(100, 100);
            Badge(c, 48, 48, 42, lit ? kHoney : kCocoa, m.face, lit != 0);
            ModeIcon(c, m.type, 48, 48);
            out.push_back(
                Piece(std::string("ui_") + m.type + (lit ? "_003" : "_002"), "map", std::move(c)));
        }
    {
        Canvas c(100, 100);
        Badge(c, 48, 48, 42, Mix(kCocoa, kPlum, 0.35f), Mix(kCream, kPlum, 0.45f), false);
        // The badge has the same centre and radius as the mode badges, so the lock fills the same
        // place in a slot. At 1.7 the padlock reaches about 22 pixels up and 20 down, well within
        // the radius of 42.
        padlock(c, 48, 48, 1.7f);
        out.push_back(Piece("ui_radiallock_001", "map", std::move(c)));
    }
    // The shop's furniture slots (normal, chosen or pointed at, locked or too dear) and the
    // category buttons (offered, pointed at; empty, pointed at).
    const struct {
        const char* name;
        Color rim, face;
        bool lit;
    } squares[] = {
        {"ui_metasquare_001", kHoney, kCream, false},
        {"ui_metasquare_002", kTeal, Mix(kButter, kCream, 0.5f), true},
        {"ui_metasquare_003", Mix(kCocoa, kPlum, 0.3f), Mix(kCream, kPlum, 0.3f), false}};
    for (const auto& s : squares) {
        Canvas c(136, 156);
        // The glow is centred on the panel (6 to 126 and 6 to 146 have their middle at 66, 76) and
        // drawn before it, so it shows as a halo around the edge. The pills below do the same.
        if (s.lit) Glow(c, 66, 76, 80, kButter, 0.5f);
        Panel(c, 6, 6, 126, 146, 16, s.rim, s.face);
        Fill(
            c, [](float x, float y) { return Box(x, y, 16, 112, 116, 136, 8); }, kPlum, 0.14f, 14,
            110, 118, 138);
        out.push_back(Piece(s.name, "shopmenu", std::move(c)));
    }
    const struct {
        const char* name;
        Color rim, face;
        bool lit;
    } pills[] = {{"ui_radialtxt_001", kCocoa, kHoney, false},
                 {"ui_radialtxt_002", kCocoa, kButter, true},
                 {"ui_radialtxt_003", Mix(kCream, kPlum, 0.3f), Mix(kCream, kButter, 0.3f), false},
                 {"ui_radialtxt_004", Mix(kCream, kPlum, 0.25f), kCream, false}};
    for (const auto& p : pills) {
        Canvas c(248, 60);
        if (p.lit) Glow(c, 122, 28, 120, kButter, 0.4f);
        Panel(c, 4, 4, 240, 52, 24, p.rim, p.face);
        out.push_back(Piece(p.name, "shopmenu", std::move(c)));
    }
    // The tutorial: the arrow (its tip up; the game turns it) and the speech box in pieces: the
    // top with the speaker's frame, three columns stretched to the text, the bottom, a close
    // button.
    {
        UiPiece arrow{"", "ui_img/ui_tutorial_arrow_001.png", Canvas(64, 64)};
        // The head and the shaft overlap between y 28 and 32, so they join without a gap. Both are
        // symmetric about x = 32, the middle of the 64-pixel canvas.
        auto shape = [](float x, float y) {
            return std::min(TriShape(x, y, 32, 4, 11, 32, 53, 32), Box(x, y, 22, 28, 42, 58, 4));
        };
        DropShadow(arrow.canvas, shape, 0, 0, 64, 64, 2, 3, 3, 0.4f);
        // Subtracting 2 grows the shape by 2 pixels, which leaves a plum outline once the coral
        // arrow covers the middle. The shadow has to be down before both.
        Fill(
            arrow.canvas, [&](float x, float y) { return shape(x, y) - 2.0f; }, kPlum, 1.0f, 0, 0,
            64, 64);
        Draw(arrow.canvas, shape, kCoral, 2, 2, 62, 62, 6, 0.55f);
        out.push_back(std::move(arrow));
    }
    {
        // One tall box, cut into the pieces so that they join without a seam.
        Canvas box(420, 240);
        Draw(
            box, [](float x, float y) { return Box(x, y, 0.5f, 8, 419.5f, 238, 22); }, kHoney, 0, 6,
            420, 240, 5, 0.35f);
        Draw(
            box, [](float x, float y) { return Box(x, y, 10, 18, 410, 228, 14); }, kCream, 8, 16,
            412, 230, 4, 0.15f);
        // Copies a part of the box into a canvas of its own. The columns are cut from rows 120 to
        // 151, clear of the rounded corners (the inner ones end at 32 and start again at 214), so
        // they can be stretched without bending an edge. Their widths, 14 + 392 + 14, add up to
        // the box's 420.
        auto slice = [&](int x, int y, int w, int h) {
            Canvas part(w, h);
            part.Blit(box, x, y, w, h, 0, 0);
            return part;
        };
        Canvas top = slice(0, 0, 420, 104);
        // The strip and the speaker's frame are painted on the cut piece, not on the box, so they
        // cannot get into the other slices.
        Fill(
            top, [](float x, float y) { return Box(x, y, 112, 26, 396, 58, 12); },
            Mix(kTeal, kCream, 0.2f), 1.0f, 110, 24, 398, 60);
        Badge(top, 60, 60, 46, kCocoa, Mix(kSky, kCream, 0.4f), false);
        out.push_back(Piece("ui_tutorial_top_001", "tutorial", std::move(top)));
        out.push_back(Piece("ui_tutorial_panel_l_001", "tutorial", slice(0, 120, 14, 32)));
        out.push_back(Piece("ui_tutorial_panel_c_001", "tutorial", slice(14, 120, 392, 32)));
        out.push_back(Piece("ui_tutorial_panel_r_001", "tutorial", slice(406, 120, 14, 32)));
        out.push_back(Piece("ui_tutorial_bottom_001", "tutorial", slice(0, 206, 420, 34)));
    }
    for (int lit = 0; lit <= 1; ++lit)
        out.push_back(Piece(lit ? "ui_tutorial_close_002" : "ui_tutorial_close_001", "tutorial",
                            CrossButton(40, lit ? kButter : kHoney, kPlum, lit != 0)));
    return out;
}

}  // namespace shopart
