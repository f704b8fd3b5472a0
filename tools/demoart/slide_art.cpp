/*
 * Paints the pictures for two sliding puzzles and cuts them into square tiles. DrawSlideArt makes
 * the folders, writes a backdrop for each puzzle, then paints one whole picture per puzzle and
 * hands it to Tile once for every saved square, so the pieces continue one another. The pictures
 * are built from successive Paint calls whose lambda gives a colour and a coverage for a point;
 * later calls lie over earlier ones, so their order is the stacking order. The tile sizes and
 * counts below drive the pictures, the cuts and the window's frame together.
 */
#include "slide_art.h"

#include <cmath>
#include <string>

#include "canvas.h"
#include "palette.h"
#include "story_art.h"
#include "tool_args.h"

namespace demoart {

namespace {

// Four tiles of 110 px make a 440 px window, which WindowBackdrop centres at (292, 164) on 1024 x
// 768; the floats make a sheet of 500 x 300.
constexpr int kWindowTile = 110;
constexpr int kWindowTiles = 4;
constexpr int kFloatTile = 100;
constexpr int kFloatColumns = 5;
constexpr int kFloatRows = 3;

bool SaveJpg(const std::string& path, const Canvas& canvas) {
    return WriteJpg(path, canvas.Width(), canvas.Height(), canvas.Bytes().data());
}

// The painted window: a sunset sky, the lighthouse on its rock with the lamp lit, the sea, all
// in panes of leaded glass.
Canvas PaintedWindow() {
    const int n = kWindowTile * kWindowTiles;
    Canvas c(n, n);
    const float s = float(n);
    c.Paint([&](float x, float y, Color& out, float& a) {
        // The waterline waves 6 px either side of y = 290.4. Both gradients are scaled by it, so
        // the colours follow the wave and not a straight line.
        const float sea = s * 0.66f + 6.0f * std::sin(x * 0.05f);
        if (y < sea) {
            out = Mix(kButter, kApricot, y / sea);
            out = Mix(out, kRose, Smooth(s * 0.35f, s * 0.66f, y) * 0.35f);
        } else {
            out = Mix(kTeal, kPlum, (y - sea) / (s - sea) * 0.6f);
            if (std::fmod(y + 4.0f * std::sin(x * 0.08f), 22.0f) < 3.0f)
                out = Mix(out, kCream, 0.5f);
        }
        a = 1.0f;
    });
    // The sun low over the sea.
    c.Paint([&](float x, float y, Color& out, float& a) {
        out = kCoral;
        a = Cover(Circle(x, y, s * 0.74f, s * 0.56f, s * 0.09f)) * 0.9f;
    });
    // The rock and the tower, striped, with the lamp's glow.
    c.Paint([&](float x, float y, Color& out, float& a) {
        out = kCocoa;
        a = Cover(RoundRect(x, y, s * 0.3f, s * 0.74f, s * 0.2f, s * 0.07f, 20.0f));
    });
    c.Paint([&](float x, float y, Color& out, float& a) {
        const float top = s * 0.22f, bottom = s * 0.7f;
        const float t = std::clamp((y - top) / (bottom - top), 0.0f, 1.0f);
        const float half = s * (0.045f + 0.035f * t);
        // The larger of the side and end distances is negative only where both are, which cuts the
        // tapering strip off at top and foot.
        const float d = std::max(std::fabs(x - s * 0.3f) - half, std::max(top - y, y - bottom));
        // Six bands of 35.2 px fill the tower's 211.2 px, cream first and coral last.
        const bool band = int((y - top) / (s * 0.08f)) % 2 == 1;
        out = band ? kCoral : kCream;
        a = Cover(d);
    });
    c.Paint([&](float x, float y, Color& out, float& a) {
        out = kHoney;
        const float glow = std::hypot(x - s * 0.3f, y - s * 0.18f);
        // Taking the larger value keeps the lamp at full strength inside its glow; a sum could
        // pass 1.
        a = std::max(Cover(RoundRect(x, y, s * 0.3f, s * 0.18f, s * 0.05f, s * 0.04f, 4.0f)),
                     0.55f * (1.0f - Smooth(0.0f, s * 0.2f, glow)));
    });
    c.Paint([&](float x, float y, Color& out, float& a) {
        out = kPlum;
        a = Cover(RoundRect(x, y, s * 0.3f, s * 0.125f, s * 0.06f, s * 0.018f, 6.0f));
    });
    // The lead between the panes: a diamond lattice.
    c.Paint([&](float x, float y, Color& out, float& a) {
        const float p = s / 8.0f;
        const float u = std::fabs(std::fmod(x + y, p) - p * 0.5f);
        // Adding s keeps fmod's argument from going negative, and as s is eight whole periods the
        // lines do not move. At (0, 100) the sum is 340 and the remainder 10, so the nearest line
        // is 10 away; a bare -100 would leave -45, and that whole corner would count as lead.
        const float v = std::fabs(std::fmod(x - y + s, p) - p * 0.5f);
        out = kPlum;
        a = 0.55f * Cover(std::min(p * 0.5f - u, p * 0.5f - v) - 1.0f);
    });
    return c;
}

// One tile of a picture: its part, a dark rim and a gloss, so the tiles read as pieces.
Canvas Tile(const Canvas& picture, int sx, int sy, int size, bool gloss) {
    Canvas t(size, size);
    t.Blit(picture, sx, sy, size, size, 0, 0);
    const float f = float(size);
    t.Paint([&](float x, float y, Color& out, float& a) {
        // Negated, the distance is the depth inside the tile: the rim is strongest within 1 px of
        // the edge and gone at 4 px. Outside the rounded corners the depth is negative, so they
        // are darkened, not cut away.
        const float edge = -RoundRect(x, y, f * 0.5f, f * 0.5f, f * 0.5f, f * 0.5f, 6.0f);
        out = kPlum;
        a = 0.8f * (1.0f - Smooth(1.0f, 4.0f, edge));
        // A Paint call gives one colour per point, so the gloss starts only where the rim has
        // faded out.
        if (gloss && a < 0.01f && y < f * 0.35f) {
            out = kWhite;
            a = 0.18f * (1.0f - y / (f * 0.35f));
        }
    });
    return t;
}

Canvas WindowBackdrop() {
    Canvas c(1024, 768);
    const int n = kWindowTile * kWindowTiles, x0 = (1024 - n) / 2, y0 = (768 - n) / 2;
    c.Paint([&](float x, float y, Color& out, float& a) {
        // The whitewashed wall of the lamp room, warm in the lamp light.
        out = Mix(kCream, kButter, y / 768.0f);
        out =
            Mix(out, kApricot, 0.25f * Smooth(300.0f, 700.0f, std::hypot(x - 512.0f, y - 384.0f)));
        a = 1.0f;
    });
    c.Paint([&](float x, float y, Color& out, float& a) {
        const float cx = 512.0f, cy = 384.0f, half = float(n) * 0.5f;
        // The shadow is 6 px larger than the frame all round and 6 px lower, so it ends level with
        // the frame at the top and shows 12 px below it.
        const float outer = RoundRect(x, y, cx, cy + 6.0f, half + 40.0f, half + 40.0f, 14.0f);
        out = kPlum;
        a = 0.3f * Cover(outer);  // shadow
    });
    c.Paint([&](float x, float y, Color& out, float& a) {
        const float cx = 512.0f, cy = 384.0f, half = float(n) * 0.5f;
        const float frame = RoundRect(x, y, cx, cy, half + 34.0f, half + 34.0f, 14.0f);
        const float grain = 0.08f * std::sin(y * 0.35f + std::sin(x * 0.05f) * 3.0f);
        out = Mix(kHoney, kCocoa, 0.45f + grain + 0.3f * Smooth(-34.0f, 0.0f, frame));
        a = Cover(frame);
    });
    // The empty sash behind the tiles: the hole shows it.
    c.PaintRect(x0 - 4, y0 - 4, x0 + n + 4, y0 + n + 4,
                [&](float x, float y, Color& out, float& a) {
                    out = Mix(kPlum, kCocoa, 0.25f + 0.1f * std::sin((x + y) * 0.1f));
                    // The sash reaches 2 px past the tiles and the painted rectangle 4 px, which
                    // leaves room for the soft edge.
                    a = Cover(RoundRect(x, y, 512.0f, 384.0f, float(n) * 0.5f + 2.0f,
                                        float(n) * 0.5f + 2.0f, 4.0f));
                });
    return c;
}

// The floats of the net: column k is one float on its rope, three rows tall.
Canvas NetFloats() {
    const int w = kFloatTile * kFloatColumns, h = kFloatTile * kFloatRows;
    Canvas c(w, h);
    const Color body[kFloatColumns] = {kCoral, kTeal, kHoney, kRose, kApricot};
    const Color band[kFloatColumns] = {kCream, kCream, kPlum, kButter, kTeal};
    c.Paint([&](float x, float y, Color& out, float& a) {
        // Sea water behind, with the netting's mesh.
        out = Mix(kTeal, kPlum, 0.35f + 0.25f * y / float(h));
        const float m = 25.0f;
        const float u = std::fabs(std::fmod(x + y, m) - m * 0.5f);
        // The added 1200 is 48 whole meshes; it keeps fmod's argument positive, since x - y can
        // fall to -300.
        const float v = std::fabs(std::fmod(x - y + float(h) * 4.0f, m) - m * 0.5f);
        out = Mix(out, kButter, 0.45f * Cover(std::min(m * 0.5f - u, m * 0.5f - v) - 0.7f));
        a = 1.0f;
    });
    for (int k = 0; k < kFloatColumns; ++k) {
        const float cx = float(k * kFloatTile) + kFloatTile * 0.5f, cy = float(h) * 0.5f;
        c.Paint([&](float x, float, Color& out, float& a) {
            out = kCocoa;  // the rope
            a = Cover(std::fabs(x - cx) - 3.0f);
        });
        // With this height a float spans y = 38 to 262, so each of the three rows gets a part of
        // it.
        const float rx = 34.0f + 3.0f * float(k % 2), ry = 112.0f;
        c.Paint([&](float x, float y, Color& out, float& a) {
            const float q = std::hypot((x - cx) / rx, (y - cy) / ry);
            const float d = (q - 1.0f) * std::min(rx, ry);
            // The stripe height grows from 22 px in the first column to 38 px in the last, so a
            // piece shows its column by pattern as well as by colour.
            const bool stripe = int(std::floor((y - cy + ry) / (22.0f + 4.0f * float(k)))) % 2 == 1;
            out = stripe ? band[k] : body[k];
            // Round shading: light from the upper left.
            out = Mix(
                out, kPlum,
                0.35f * Smooth(0.2f, 1.0f,
                               std::hypot((x - cx + rx * 0.4f) / rx, (y - cy + ry * 0.3f) / ry)));
            a = Cover(d);
        });
        c.Paint([&](float x, float y, Color& out, float& a) {
            out = kWhite;  // gloss
            a = 0.4f *
                Cover(RoundRect(x, y, cx - rx * 0.4f, cy - ry * 0.45f, 5.0f, ry * 0.25f, 5.0f));
        });
    }
    return c;
}

Canvas JettyBackdrop() {
    Canvas c(1024, 768);
    c.Paint([&](float x, float y, Color& out, float& a) {
        // Planks of the jetty, weathered.
        const float plank = std::fmod(x, 128.0f);
        // The distance to the nearer plank edge puts a seam at each multiple of 128, which makes
        // eight planks.
        const float seam = Cover(std::min(plank, 128.0f - plank) - 2.0f);
        const float grain = 0.06f * std::sin(y * 0.07f + x * 0.3f) + 0.04f * std::sin(y * 0.23f);
        out = Mix(kApricot, kCocoa, 0.35f + grain + 0.05f * float(int(x / 128.0f) % 3));
        out = Mix(out, kPlum, 0.6f * seam);
        a = 1.0f;
    });
    // The net spread out where the rows lie.
    c.Paint([&](float x, float y, Color& out, float& a) {
        out = kPlum;
        a = 0.35f * Cover(RoundRect(x, y, 512.0f, 384.0f, 500.0f, 170.0f, 14.0f));
    });
    return c;
}

}  // namespace

bool DrawSlideArt(const std::string& data) {
    const std::string window = data + "/keeper/puzzles/window_slide";
    const std::string net = data + "/keeper/puzzles/net_rows";
    // Parent folders come before the folders inside them, and the first failure returns before
    // anything is painted.
    if (!tool::MakeFolder("demoart", data + "/keeper") ||
        !tool::MakeFolder("demoart", data + "/keeper/puzzles") ||
        !tool::MakeFolder("demoart", window) || !tool::MakeFolder("demoart", net))
        return false;
    bool ok = SaveJpg(window + "/bg.jpg", WindowBackdrop());
    const Canvas picture = PaintedWindow();
    for (int r = 0; r < kWindowTiles; ++r)
        for (int col = 0; col < kWindowTiles; ++col) {
            if (r == kWindowTiles - 1 && col == kWindowTiles - 1) continue;  // the hole
            const std::string name =
                window + "/tile_" + std::to_string(col) + "_" + std::to_string(r) + ".png";
            // The save stands to the left of && so that it still runs after an earlier failure;
            // the other way round, one bad file would skip the rest.
            ok = Tile(picture, col * kWindowTile, r * kWindowTile, kWindowTile, true).Save(name) &&
                 ok;
        }
    ok = SaveJpg(net + "/bg.jpg", JettyBackdrop()) && ok;
    const Canvas floats = NetFloats();
    for (int r = 0; r < kFloatRows; ++r)
        for (int col = 0; col < kFloatColumns; ++col) {
            const std::string name =
                net + "/float_" + std::to_string(col) + "_" + std::to_string(r) + ".png";
            ok = Tile(floats, col * kFloatTile, r * kFloatTile, kFloatTile, false).Save(name) && ok;
        }
    return ok;
}

}  // namespace demoart
