/*
 * Paints the pictures of two puzzles and writes them under the data folder: a desk and a map cut
 * into pieces, then a cloth and a set of small cards. DrawJigsawPairArt drives it all: it makes
 * the folders, has each helper return a painted Canvas, and saves the full-screen scenes as JPG
 * and the pieces and cards as PNG, which keeps their alpha. The map is painted once and each piece
 * copies its part, so neighbours match. Cards share one frame, Card, which calls a motif function
 * for the find inside it. Edges are bled just before a PNG is saved.
 */
#include "jigsaw_pairs_art.h"
#include "tones.h"

#include <cmath>
#include <functional>

#include "canvas.h"
#include "palette.h"
#include "story_art.h"
#include "tool_args.h"

namespace demoart {

namespace {

// The map's place on the desk (pixels of the 1024 x 768 screen) and its cut into 3 x 2 pieces.
constexpr int kMapX = 272, kMapY = 150, kMapW = 480, kMapH = 360;
// MapPiece divides the map size by these as integers, so they should divide it evenly: 480 / 3 =
// 160 and 360 / 2 = 180 leave no strip of the map uncut.
constexpr int kCols = 3, kRows = 2;

// The keeper's desk: dark planks, a cream blotter with a faint outline of the map's place.
Canvas Desk() {
    Canvas c(1024, 768);
    c.Paint([](float x, float y, Color& col, float& a) {
        a = 1.0f;
        const int plank = int(x / 128.0f);
        col = Mix(kWood, kCocoa, 0.3f + 0.2f * float(plank % 3));
        if (std::fmod(x, 128.0f) < 3.0f) col = Mix(col, kPlum, 0.7f);
        col = Mix(col, kPlum, 0.15f + 0.25f * std::fabs(y - 384.0f) / 384.0f);
        // The blotter reaches 30 px past the map's place on each side: x from 242 to 782, y from
        // 120 to 540.
        const float blotter = RoundRect(x, y, kMapX + kMapW / 2.0f, kMapY + kMapH / 2.0f,
                                        kMapW / 2.0f + 30.0f, kMapH / 2.0f + 30.0f, 14.0f);
        if (blotter < 0.0f) col = Mix(col, Mix(kCream, kButter, 0.4f), Cover(blotter) * 0.85f);
        // The absolute distance turns the filled rectangle into an outline, 1.5 px to either side
        // of the map's true edge.
        const float place = std::fabs(RoundRect(x, y, kMapX + kMapW / 2.0f, kMapY + kMapH / 2.0f,
                                                kMapW / 2.0f, kMapH / 2.0f, 2.0f));
        const bool dash = int((x + y) / 10.0f) % 2 == 0;
        if (place < 1.5f && dash) col = Mix(col, kCocoa, 0.6f);
    });
    return c;
}

// The harbour map on old paper: the sea, the coast, the lighthouse on its point, a dotted
// route to the harbour and a compass rose.
Canvas Map() {
    Canvas c(kMapW, kMapH);
    c.Paint([](float x, float y, Color& col, float& a) {
        a = 1.0f;
        col = Mix(kCream, kButter, 0.35f + 0.25f * std::sin(x * 0.05f) * std::sin(y * 0.07f));
        // the coast: land above a wavy line, sea below and on the left
        const float coast = 150.0f + 40.0f * std::sin(x * 0.018f) + 0.25f * (x - 240.0f);
        // y grows downwards, so land is where y is smaller than coast. Everything after this
        // if/else is painted over land and sea alike, and later steps cover earlier ones.
        if (y > coast || x < 60.0f + 20.0f * std::sin(y * 0.05f)) {
            // The strip of sea on the left can lie above the coast line, where y - coast is
            // negative; the clamp holds it at the kTeal end.
            col = Mix(kTeal, kSea, std::clamp((y - coast) / 200.0f, 0.0f, 1.0f));
            // short wave strokes
            if (std::fabs(std::sin(x * 0.08f + y * 0.3f)) < 0.06f && std::sin(x * 0.05f) > 0.5f)
                col = Mix(col, kCream, 0.45f);
        } else if (y > coast - 6.0f) {
            col = kButter;  // the beach
        } else {
            // fields in patches, hedges between them
            const float fa = std::sin(x * 0.045f + 1.3f), fb = std::sin(y * 0.06f + 0.4f);
            // The sign of the product flips whenever either sine crosses zero, which gives a
            // checker of fields about 70 x 52 px; the hedges follow those same crossings.
            col = fa * fb > 0.0f ? Mix(kApricot, kHoney, 0.5f) : Mix(kButter, kHoney, 0.45f);
            if (std::fabs(fa) < 0.05f || std::fabs(fb) < 0.05f) col = Mix(col, kCocoa, 0.5f);
            // the town: rows of houses with plum roofs
            const float hx = std::fmod(x - 150.0f, 34.0f), hy = std::fmod(y - 30.0f, 30.0f);
            // The lower bounds on x and y matter: left of 150 or above 30 fmod turns negative and
            // would pass the hx and hy tests. Wall colours switch where x / 34 steps, 20 px into
            // each cell (x = 170 in the cell starting at 150), so beyond the 18 px house and never
            // within one.
            if (x > 150.0f && x < 460.0f && y > 30.0f && y < 120.0f && y < coast - 30.0f &&
                hx < 18.0f && hy < 16.0f)
                col = hy < 6.0f ? kPlum : (int(x / 34.0f) % 2 ? kRose : kCream);
            // the road from the town to the point
            if (std::fabs(x - (300.0f + 0.9f * (y - 120.0f))) < 2.5f && y > 120.0f && y < 190.0f)
                col = kCocoa;
        }
        // the lighthouse's point and the tower
        const float tower = RoundRect(x, y, 380.0f, 205.0f, 10.0f, 34.0f, 3.0f);
        if (tower < 0.0f) col = (int(y) / 12) % 2 ? kWhite : kRose;
        if (Circle(x, y, 380.0f, 165.0f, 9.0f) < 0.0f) col = kHoney;
        // the dotted route from the open sea into the harbour
        const float route = std::fabs(y - (330.0f - 0.35f * x));
        if (route < 2.5f && int(x / 9.0f) % 2 == 0 && x > 80.0f && x < 330.0f) col = kRose;
        // compass rose
        const float cx = 80.0f, cy = 70.0f;
        const float ang = std::atan2(y - cy, x - cx), r = std::hypot(x - cx, y - cy);
        // The cosine peaks at every quarter turn, giving four points 34 px long with 8 px between
        // them; the sixth power keeps them narrow.
        const float star = 8.0f + 26.0f * std::pow(std::fabs(std::cos(2.0f * ang)), 6.0f);
        if (r < star) col = Mix(kPlum, kCocoa, r / 34.0f);
        if (std::fabs(r - 30.0f) < 1.2f) col = kPlum;
        // paper border
        const float edge = std::min({x, y, float(kMapW) - x, float(kMapH) - y});
        if (edge < 6.0f) col = Mix(kCocoa, col, edge / 6.0f);
    });
    return c;
}

// One piece of the map: its part, with a torn-looking rim (a ragged alpha edge) and a thin
// dark line so pieces stand out when scattered.
Canvas MapPiece(const Canvas& map, int col, int row) {
    const int w = kMapW / kCols, h = kMapH / kRows;
    Canvas c(w, h);
    c.Blit(map, col * w, row * h, w, h, 0, 0);
    c.PaintRect(0, 0, w, h, [&](float x, float y, Color& colour, float& a) {
        const float edge = std::min({x, y, float(w) - x, float(h) - y});
        // The rim is 0.3 to 2.7 px wide. The phase col * 3 + row is different for each of the six
        // pieces (0, 1, 3, 4, 6, 7), so their edges don't repeat.
        const float ragged = 1.5f + 1.2f * std::sin(x * 0.9f + y * 1.3f + float(col * 3 + row));
        if (edge < ragged) {
            colour = kCocoa;
            a = 0.85f;
        }
    });
    return c;
}

// A velvet cloth with a wooden tray on the right for the matched finds.
Canvas Cloth() {
    Canvas c(1024, 768);
    c.Paint([](float x, float y, Color& col, float& a) {
        a = 1.0f;
        const float fold = 0.5f + 0.5f * std::sin(x * 0.012f + y * 0.004f);
        col = Mix(kPlum, kRose, 0.15f + 0.15f * fold);
        // The darkening is centred at x = 420, near the middle of the cloth left free by the tray,
        // which starts at x = 830.
        col = Mix(col, kPlum, std::hypot(x - 420.0f, y - 384.0f) / 900.0f);
        const float tray = RoundRect(x, y, 912.0f, 384.0f, 82.0f, 300.0f, 16.0f);
        if (tray < 0.0f) {
            col = Mix(kWood, kCocoa, 0.3f + 0.3f * (int(y / 40.0f) % 2));
            if (tray > -8.0f) col = kCocoa;
        }
        for (int slot = 0; slot < 4; ++slot) {
            // Centres fall at y = 168, 312, 456 and 600, evenly about the tray's middle at 384.
            const float d = Circle(x, y, 912.0f, 168.0f + 144.0f * float(slot), 50.0f);
            if (d < 0.0f && tray < -8.0f) col = Mix(col, kPlum, 0.35f);
        }
    });
    return c;
}

// The pictures: each a find on a cream card, 100 x 100.
Canvas Card(const std::function<void(float, float, Color&, float&)>& motif) {
    Canvas c(100, 100);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float card = RoundRect(x, y, 50.0f, 50.0f, 47.0f, 47.0f, 12.0f);
        if (card > 0.5f) return;
        a = Cover(card);
        col = card > -3.0f ? kCocoa : Mix(kCream, kButter, y / 140.0f);
        Color m{0, 0, 0};
        float ma = 0.0f;
        motif(x, y, m, ma);
        // The motif is mixed into the card's colour and never touches its alpha, so a motif
        // coverage of 0.9 lets the card show through, not the cloth. The -3 test keeps it off the
        // rim.
        if (ma > 0.0f && card < -3.0f) col = Mix(col, m, ma);
    });
    return c;
}

Canvas LensRound() {
    return Card([](float x, float y, Color& col, float& a) {
        const float d = Circle(x, y, 50.0f, 50.0f, 32.0f);
        a = Cover(d);
        col = d > -5.0f ? kHoney : Mix(kWhite, kButter, std::hypot(x - 40.0f, y - 40.0f) / 36.0f);
    });
}

Canvas LensPrism() {
    return Card([](float x, float y, Color& col, float& a) {
        // The largest of three half-plane distances is a triangle: its apex is at (50, 18) and its
        // base at y = 78 runs from about x = 15.5 to 84.5.
        const float d = std::max({y - 78.0f, -0.87f * (x - 50.0f) - 0.5f * (y - 22.0f) - 2.0f,
                                  0.87f * (x - 50.0f) - 0.5f * (y - 22.0f) - 2.0f});
        a = Cover(d);
        col = d > -4.0f ? kSea : Mix(kTeal, kWhite, 0.5f - (x - 50.0f) / 80.0f);
    });
}

Canvas ShellCockle() {
    return Card([](float x, float y, Color& col, float& a) {
        const float r = std::hypot(x - 50.0f, y - 80.0f);
        const float d = std::max(r - 52.0f, y - 80.0f);
        a = Cover(d);
        // The angle is measured from straight up, so a cream rib stands in the middle, with others
        // every 32.7 degrees.
        const float ang = std::atan2(x - 50.0f, 80.0f - y);
        col = Mix(kCoral, kCream, 0.5f + 0.5f * std::cos(ang * 11.0f));
    });
}

Canvas ShellSpiral() {
    return Card([](float x, float y, Color& col, float& a) {
        const float r = std::hypot(x - 50.0f, y - 50.0f);
        const float ang = std::atan2(y - 50.0f, x - 50.0f);
        a = Cover(r - 34.0f);
        // One turn of the angle shifts the value by exactly 1, so the spiral has no seam and winds
        // 7 px outwards per turn. Adding 10 keeps the fmod argument positive near the centre.
        const float turn = std::fmod(r / 7.0f - ang / (2.0f * kPi) + 10.0f, 1.0f);
        col = Mix(kApricot, kCocoa, turn < 0.2f ? 0.8f : 0.1f);
    });
}

Canvas StarfishRed() {
    return Card([](float x, float y, Color& col, float& a) {
        const float ang = std::atan2(y - 52.0f, x - 50.0f) + kPi / 2.0f;
        const float r = std::hypot(x - 50.0f, y - 52.0f);
        // The absolute cosine repeats every 72 degrees, giving five arms from 14 to 36 px; the
        // quarter turn added to ang points one straight up.
        const float arm = 14.0f + 22.0f * std::pow(std::fabs(std::cos(2.5f * ang)), 3.0f);
        a = Cover(r - arm);
        col = Mix(kRose, kCoral, r / 40.0f);
    });
}

Canvas SeaGlass() {
    return Card([](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, 50.0f, 50.0f, 30.0f, 22.0f, 14.0f);
        a = Cover(d) * 0.9f;
        col = Mix(kTeal, kCream, 0.3f + 0.4f * std::fabs(std::sin((x + y) * 0.05f)));
    });
}

}  // namespace

bool DrawJigsawPairArt(const std::string& data) {
    const std::string map_dir = data + "/keeper/puzzles/torn_map/";
    const std::string lens_dir = data + "/keeper/puzzles/lens_polish/";
    // The parent folder is asked for before its two children, and a failure returns before
    // anything is painted.
    if (!tool::MakeFolder("demoart", data + "/keeper/puzzles") ||
        !tool::MakeFolder("demoart", map_dir) || !tool::MakeFolder("demoart", lens_dir))
        return false;
    const Canvas desk = Desk();
    bool ok = WriteJpg(map_dir + "desk_bg.jpg", desk.Width(), desk.Height(), desk.Bytes().data());
    const Canvas map = Map();
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            Canvas piece = MapPiece(map, col, row);
            piece.BleedEdges();
            // Pieces are numbered from 1 along the rows, so row 1, column 0 is map_004. The fixed
            // "00" gives three digits only up to nine pieces. Save stands before && ok so that one
            // failure doesn't skip the remaining files.
            ok = piece.Save(map_dir + "map_00" + std::to_string(row * kCols + col + 1) + ".png") &&
                 ok;
        }
    const Canvas cloth = Cloth();
    ok = WriteJpg(lens_dir + "cloth_bg.jpg", cloth.Width(), cloth.Height(), cloth.Bytes().data()) &&
         ok;
    struct Picture {
        const char* name;
        Canvas art;
    };
    Picture pictures[] = {{"lens_round", LensRound()},     {"lens_prism", LensPrism()},
                          {"shell_cockle", ShellCockle()}, {"shell_spiral", ShellSpiral()},
                          {"starfish_red", StarfishRed()}, {"sea_glass", SeaGlass()}};
    for (Picture& p : pictures) {
        p.art.BleedEdges();
        ok = p.art.Save(lens_dir + p.name + ".png") && ok;
    }
    return ok;
}

}  // namespace demoart
