/*
 * Draws the demo rooms' things and backdrops in code and saves them as image files under the data
 * folder. Builder functions each return a finished Canvas, made either from a list of
 * signed-distance shapes handed to Thing3D or from a per-pixel function that sets colour and
 * alpha; they touch no files. DrawRoomArt and DrawItemIcons pair those canvases with file names:
 * cut-out things have their edges bled and go to PNG, opaque pictures go to WriteJpg. Write
 * failures are collected in a flag instead of ending the run at once. DrawRoomArt also runs
 * DrawItemIcons and DrawChapterArt, so one call to it covers all three.
 */
#include "room_art.h"
#include "tones.h"

#include <cmath>

#include "canvas.h"
#include "chapter_art.h"
#include "palette.h"
#include "shape_paint.h"
#include "story_art.h"
#include "tool_args.h"

namespace demoart {

namespace {

// Coordinates are pixels of the 220 x 300 picture. The doors mirror each other about x = 110
// (centres 58 and 162, both 52 away), and so do the knobs at 96 and 124, so widening the cupboard
// means moving both halves.
Canvas Cupboard() {
    return Thing3D(
        220, 300,
        {{[](float x, float y) { return RoundRect(x, y, 110, 150, 106, 146, 10); }, kCocoa, 10,
          0.2f},
         {[](float x, float y) { return Box(x, y, 4, 4, 216, 30, 6); }, Mix(kCocoa, kPlum, 0.3f),
          6},
         {[](float x, float y) { return RoundRect(x, y, 58, 160, 39, 115, 6); }, kHoney, 12, 0.25f},
         {[](float x, float y) { return RoundRect(x, y, 162, 160, 39, 115, 6); }, kHoney, 12,
          0.25f},
         {[](float x, float y) { return RoundRect(x, y, 58, 160, 27, 100, 4); },
          Mix(kHoney, kApricot, 0.4f), 6},
         {[](float x, float y) { return RoundRect(x, y, 162, 160, 27, 100, 4); },
          Mix(kHoney, kApricot, 0.4f), 6},
         {[](float x, float y) {
              return Union(Circle(x, y, 96, 160, 6), Circle(x, y, 124, 160, 6));
          },
          kPlum, 3, 0.6f}},
        0.0f);
}

Canvas Table() {
    return Thing3D(360, 150,
                   {{[](float x, float y) {
                         // The legs span y 18 to 150, so they end exactly at the picture's bottom
                         // edge, while their upper 12 pixels overlap the table top, which reaches
                         // down to y = 30. That overlap keeps a gap from showing between them.
                         return Union(RoundRect(x, y, 30, 84, 10, 66, 3),
                                      RoundRect(x, y, 330, 84, 10, 66, 3));
                     },
                     kCocoa, 6},
                    {[](float x, float y) { return RoundRect(x, y, 180, 36, 160, 8, 2); },
                     Mix(kCocoa, kPlum, 0.3f), 4},
                    {[](float x, float y) { return RoundRect(x, y, 180, 16, 178, 14, 6); },
                     Mix(kWood, kHoney, 0.3f), 8, 0.3f}},
                   0.0f);
}

Canvas Kettle() {
    // The handle is a ring 6 pixels thick on a radius of 30, kept only above y = 36. Elsewhere the
    // huge distance puts the point far outside the shape, so the lower half of the ring is not
    // drawn.
    return Thing3D(
        120, 100,
        {{[](float x, float y) { return y < 36 ? std::fabs(Circle(x, y, 60, 40, 30)) - 3 : 1e9f; },
          kPlum, 2},
         {[](float x, float y) { return RoundRect(x, y, 104, 52, 14, 5, 4); },
          Mix(kTeal, kPlum, 0.3f), 4},
         {[](float x, float y) { return RoundRect(x, y, 60, 62, 38, 32, 26); }, kTeal, 14, 0.55f},
         {[](float x, float y) { return Circle(x, y, 60, 28, 8); }, kPlum, 3, 0.5f}},
        0.0f);
}

Canvas OilCan() {
    return Thing3D(
        90, 110,
        {{[](float x, float y) {
              // The spout's centre line climbs from y = 36 at x = 46 to y = 10 at x = 82, then
              // runs level to x = 84. At x = 64, t is 0.5 and the line is at y = 23, so the spout
              // fills y 20 to 26. Thickness is measured vertically, which only approximates a
              // distance on the slope.
              const float t = std::clamp((x - 46) / 36.0f, 0.0f, 1.0f);
              return std::fabs(y - (36 - 26 * t)) - 3 + (x < 46 || x > 84 ? 1e9f : 0.0f);
          },
          kCocoa, 2},
         {[](float x, float y) { return RoundRect(x, y, 40, 32, 8, 8, 2); }, kCocoa, 3},
         {[](float x, float y) { return RoundRect(x, y, 40, 72, 28, 34, 6); }, kHoney, 10, 0.5f},
         {[](float x, float y) { return RoundRect(x, y, 40, 72, 27, 9, 1); }, kRose, 4}},
        0.0f);
}

Canvas Matches() {
    return Thing3D(
        70, 44,
        {{[](float x, float y) { return RoundRect(x, y, 35, 22, 33, 20, 4); }, kRose, 7, 0.4f},
         {[](float x, float y) { return RoundRect(x, y, 37, 22, 24, 6, 1); }, kCream, 3},
         {[](float x, float y) { return RoundRect(x, y, 6, 22, 4, 18, 2); }, kCocoa, 2}},
        0.0f);
}

Canvas Shell() {
    Canvas c(70, 60);
    c.Paint([](float x, float y, Color& col, float& a) {
        // a fan: inside a circle about the hinge, above it
        const float r = std::hypot(x - 35, y - 56);
        // Taking the larger of two distances intersects the shapes: the disc of radius 50 and the
        // half-plane above the hinge at y = 56.
        const float d = std::max(r - 50, (y - 56));
        a = Cover(d);
        // The angle is 0 straight up from the hinge, where the cosine is 1 and the rib is cream.
        // The pattern repeats every 40 degrees, so 20 degrees to either side it is pure coral.
        const float ang = std::atan2(x - 35, 56 - y);
        col = Mix(kCoral, kCream, 0.5f + 0.5f * std::cos(ang * 9.0f));
    });
    return c;
}

Canvas WindowGlow() {
    Canvas c(320, 300);
    c.Paint([](float x, float y, Color& col, float& a) {
        // Dividing by the half-width and half-height makes d reach 1 on an ellipse touching all
        // four sides. Alpha falls linearly from 0.55 at the centre to 0 there, so the glow ends
        // without a visible border.
        const float d = std::hypot((x - 160) / 160, (y - 150) / 150);
        col = kButter;
        a = 0.55f * std::clamp(1.0f - d, 0.0f, 1.0f);
    });
    return c;
}

// The other rooms of the house: a plain wall over a floor, a window or a door.
Canvas PlainRoom(const Color& wall, const Color& floor, bool round_window) {
    Canvas c(1024, 768);
    c.Paint([&](float x, float y, Color& col, float& a) {
        a = 1.0f;
        // Wall and floor both darken downwards, but the floor's blend restarts at 0 at y = 540,
        // where the wall has reached about 0.39. That jump helps to mark the joint between them.
        col = y < 540.0f ? Mix(wall, kPlum, y / 1400.0f) : Mix(floor, kPlum, (y - 540.0f) / 500.0f);
        const float w =
            round_window ? Circle(x, y, 512, 250, 170) : RoundRect(x, y, 760, 240, 110, 150, 10);
        if (w < 0) col = Mix(kButter, kTeal, std::clamp((y - 90.0f) / 320.0f, 0.0f, 1.0f));
        // The frame covers 8 pixels on either side of the opening's outline. It is tested after
        // the pane so that it wins over the pane colour on the inner side.
        if (std::fabs(w) < 8) col = kCocoa;
    });
    return c;
}

// A thing of the house: a rounded body with a band.
Canvas Thing(int w, int h, const Color& body, const Color& band, float radius) {
    // All measures derive from the size, so one recipe serves many things. A radius near half the
    // shorter side makes the body almost a disc, as with the 70 x 70 lens and its radius of 34.
    const float fw = float(w), fh = float(h);
    return Thing3D(
        w, h,
        {{[=](float x, float y) {
              return RoundRect(x, y, fw * 0.5f, fh * 0.5f, fw * 0.5f - 2, fh * 0.5f - 2, radius);
          },
          body, std::min(fw, fh) * 0.18f, 0.45f},
         {[=](float x, float y) {
              // The band is a horizontal strip intersected with the body shape inset by 4 pixels
              // instead of 2, so it follows rounded ends and leaves a thin rim of body colour. For
              // the logbook, 80 high, it covers y 30.4 to 49.6.
              return std::max(
                  RoundRect(x, y, fw * 0.5f, fh * 0.5f, fw * 0.5f - 4, fh * 0.5f - 4, radius),
                  std::fabs(y - fh * 0.5f) - fh * 0.12f);
          },
          band, 3}},
        0.0f);
}

// The pantry key: a ring, a shaft and two teeth.
Canvas PantryKey() {
    Canvas c(70, 30);
    c.Paint([](float x, float y, Color& col, float& a) {
        const float ring = std::fabs(Circle(x, y, 14, 15, 10)) - 3.5f;
        const float shaft = RoundRect(x, y, 42, 15, 20, 3, 1);
        const float tooth1 = RoundRect(x, y, 54, 22, 3, 5, 1);
        const float tooth2 = RoundRect(x, y, 62, 21, 3, 4, 1);
        // The smallest distance joins the four shapes into one. They overlap (the shaft starts at
        // x = 22 while the ring reaches 27.5, and the teeth start above the shaft's lower edge),
        // so the rim colour below runs around the whole key and not around each part.
        const float d = std::min(std::min(ring, shaft), std::min(tooth1, tooth2));
        a = Cover(d);
        col = d < -1.5f ? kHoney : kCocoa;
    });
    return c;
}

// The sea chest: a box with a curved lid, iron bands and a lock plate.
Canvas SeaChest() {
    return Thing3D(
        160, 120,
        {{[](float x, float y) { return RoundRect(x, y, 80, 78, 76, 40, 4); }, kWood, 10, 0.2f},
         {[](float x, float y) { return std::max(RoundRect(x, y, 80, 40, 76, 30, 26), y - 42.0f); },
          Mix(kWood, kHoney, 0.2f), 12, 0.35f},
         {[](float x, float y) {
              // The inner min joins two upright straps and the strip over the lid's seam; the
              // outer max clips them to the chest. At (80, 42) the straps give 45 and the strip
              // -3, so the point is iron; at (80, 60) the nearest is 15 away and the wood shows.
              return std::max(RoundRect(x, y, 80, 70, 76, 48, 4),
                              std::min(std::min(std::fabs(x - 30) - 5, std::fabs(x - 130) - 5),
                                       std::fabs(y - 42) - 3));
          },
          kPlum, 2},
         {[](float x, float y) { return RoundRect(x, y, 80, 50, 10, 12, 3); }, kHoney, 4, 0.6f},
         {[](float x, float y) { return Circle(x, y, 80, 52, 3); }, kPlum, 1}},
        0.0f);
}

// The ship's compass found in the chest: a brass ring, a pale face and a rose needle.
Canvas Compass() {
    Canvas c(64, 64);
    c.Paint([](float x, float y, Color& col, float& a) {
        const float body = Circle(x, y, 32, 32, 29);
        a = Cover(body);
        col = body > -5 ? kHoney : kCream;
        // This is a diamond reaching 20 pixels up and down but only 5 sideways. It must stay
        // shorter than the pale face's radius of 24 or its tips would run onto the brass ring.
        const float needle = std::fabs(x - 32) * 4.0f + std::fabs(y - 32) - 20.0f;
        if (needle < 0) col = y < 32 ? kRose : kTeal;
    });
    return c;
}

// The shore below the lighthouse: a sky, the sea (with crests, so that ripples show) and sand.
constexpr float kHorizon = 300.0f;
// The mean height of the waterline, which ShoreLand lets swing 18 pixels either way, between 542
// and 578. ShoreSea does not use it: its water continues to the bottom of the picture, so water
// lies behind the sand wherever the line is.
constexpr float kBeach = 560.0f;

Canvas ShoreSea() {
    Canvas c(1024, 768);
    c.Paint([](float x, float y, Color& col, float& a) {
        a = 1.0f;
        if (y < kHorizon) {
            col = Mix(kButter, kApricot, y / kHorizon);
        } else {
            const float t = (y - kHorizon) / (768.0f - kHorizon);
            col = Mix(kTeal, kPlum, t * 0.8f);
            // crests: short light dashes in rows that grow apart towards the beach
            const float row = std::sqrt(y - kHorizon) * 2.2f;
            // The whole part of row numbers the crest line and frac is the position within it; the
            // first 18 % is the crest. Row 10 starts near y = 321 and row 11 at 325, but rows 30
            // and 31 start near 486 and 499.
            const float frac = row - std::floor(row);
            // The row number shifts the sine's phase, so dashes in neighbouring rows do not line
            // up in columns.
            const float dash = std::sin(x * 0.05f + std::floor(row) * 1.7f);
            if (frac < 0.18f && dash > 0.55f) col = Mix(col, kCream, 0.55f);
        }
    });
    return c;
}

// In front of the water: the sky with the lighthouse on its rock, and the sand; the sea between
// them is clear.
Canvas ShoreLand() {
    Canvas c(1024, 768);
    c.Paint([](float x, float y, Color& col, float& a) {
        // Pixels that neither branch below claims stay clear, which is what lets the separate sea
        // picture show through. The sky repeats ShoreSea's blend and the same kHorizon, so both
        // pictures agree there.
        a = 0.0f;
        col = kCream;
        const float shore = kBeach + 18.0f * std::sin(x * 0.012f);
        if (y < kHorizon) {
            a = 1.0f;
            col = Mix(kButter, kApricot, y / kHorizon);
            const float tx = 860.0f;
            const float rock = RoundRect(x, y, tx, kHorizon, 90, 30, 20);
            if (rock < 0) col = kCocoa;
            // The tower widens from a half-width of 16 at the top to about 25.6 at the foot, in
            // bands 24 pixels high. It is painted after the rock, and the lamp after the tower, so
            // each covers the end of the one before.
            if (y > 120 && y < kHorizon - 20 && std::fabs(x - tx) < 16 + (y - 120) * 0.06f)
                col = (int(y) / 24) % 2 ? kWhite : kRose;
            if (Circle(x, y, tx, 110, 12) < 0) col = kHoney;
        } else if (y > shore) {
            // Alpha climbs from 0 to 1 over the first pixel below the waterline, which softens the
            // sand's edge.
            a = Cover(shore - y + 0.5f);
            // Where the waterline lies above kBeach the fraction is negative; Mix clamps it, so
            // that sand is plain butter.
            col = Mix(kButter, kApricot, (y - kBeach) / 300.0f);
            if (y < shore + 6) col = Mix(col, kCream, 0.7f);
        }
    });
    return c;
}

// A gull seen from afar: two arched wings, raised higher in flight.
Canvas Gull(bool flying) {
    Canvas c(40, 20);
    c.Paint([flying](float x, float y, Color& col, float& a) {
        // Folding x about the middle means one wing is computed and the other is its mirror image.
        const float side = std::fabs(x - 20.0f);
        const float lift = flying ? 0.35f : 0.1f;
        const float arch = 6.0f + 8.0f * std::sin(side / 20.0f * 3.1416f) - side * lift;
        // The wing is a stroke of 2.2 pixels to either side of the curve. Beyond 19 pixels from
        // the middle the huge distance cuts it off, just short of the picture's sides.
        const float d = std::fabs(y - (18.0f - arch)) - 2.2f + (side > 19.0f ? 1e9f : 0.0f);
        a = Cover(d);
        col = d < -1.0f ? kWhite : kPlum;
    });
    return c;
}

// A starfish: five rounded points.
Canvas Starfish() {
    Canvas c(60, 60);
    c.Paint([](float x, float y, Color& col, float& a) {
        const float ang = std::atan2(y - 30.0f, x - 30.0f);
        const float r = std::hypot(x - 30.0f, y - 30.0f);
        // The outline's radius swings between 12 in the notches and 26 at the five tips, inside
        // the 30 available. Squaring narrows the arms: halfway between tip and notch the radius is
        // 15.5, not 19.
        const float edge = 12.0f + 14.0f * std::pow(0.5f + 0.5f * std::cos(5.0f * ang), 2.0f);
        const float d = r - edge;
        a = Cover(d);
        col = d > -2.5f ? kPlum : Mix(kCoral, kHoney, r / 30.0f);
    });
    return c;
}

// The water's own texture under what it reflects.
Canvas WaterTexture() {
    Canvas c(256, 256);
    c.Paint([](float x, float y, Color& col, float& a) {
        a = 1.0f;
        // The share of plum stays between 0.1 and 0.3, so the pattern remains faint.
        col = Mix(kTeal, kPlum, 0.2f + 0.1f * std::sin(x * 0.1f) * std::sin(y * 0.13f));
    });
    return c;
}

// An inventory icon: the thing scaled to fit a square of `size` pixels, a margin left free.
Canvas Icon(const Canvas& thing, int size) {
    // An eighth of the side is left free: 49 of 56 pixels are usable, or 77 of 88. The smaller of
    // the two ratios keeps the proportions, and it may exceed 1: the 70 x 30 pantry key grows to
    // about 77 x 33 in the large icon.
    const int room = size - size / 8;
    const float k =
        std::min(float(room) / float(thing.Width()), float(room) / float(thing.Height()));
    // Rounding down could bring a very thin thing to 0 pixels, hence the minimum of 1 for both
    // sides.
    const int w = std::max(1, int(float(thing.Width()) * k));
    const int h = std::max(1, int(float(thing.Height()) * k));
    const Canvas scaled = thing.Resized(w, h);
    Canvas icon(size, size);
    icon.Blit(scaled, 0, 0, w, h, (size - w) / 2, (size - h) / 2);
    return icon;
}

}  // namespace

bool DrawItemIcons(const std::string& data) {
    const std::string dir = data + "/keeper/icons/";
    struct Named {
        const char* name;
        Canvas art;
    };
    // The arguments for brass_key, wick and lens repeat those in DrawRoomArt; change both places
    // together, or the icon will no longer match the thing in the room. The compass is drawn here
    // only as an icon.
    Named things[] = {{"oil_can", OilCan()},
                      {"matches", Matches()},
                      {"pantry_key", PantryKey()},
                      {"compass", Compass()},
                      {"brass_key", Thing(80, 30, kHoney, kButter, 12)},
                      {"wick", Thing(30, 70, kCream, kRose, 10)},
                      {"lens", Thing(70, 70, kButter, kWhite, 34)}};
    bool ok = true;
    for (Named& t : things) {
        Canvas small = Icon(t.art, 56);
        Canvas large = Icon(t.art, 88);
        // Bleeding has to follow Icon, because the clear margin around the thing only comes into
        // being there.
        small.BleedEdges();
        large.BleedEdges();
        // Save stands to the left of && so that it still runs after an earlier failure; with ok
        // first, one bad file would skip all later ones.
        ok = small.Save(dir + "ICON_" + t.name + "_sm.png") && ok;
        ok = large.Save(dir + "ICON_" + t.name + "_lg.png") && ok;
    }
    return ok;
}

bool DrawRoomArt(const std::string& data) {
    const std::string dir = data + "/keeper/";
    // The kitchen, study and cellar backdrops and the great lamp are the chapter's
    // (DrawChapterArt).
    bool ok = true;
    struct Piece {
        const char* name;
        Canvas art;
    };
    struct Backdrop {
        const char* name;
        Canvas art;
    };
    Backdrop rooms[] = {{"lamp_room_bg.jpg", PlainRoom(kApricot, kPlum, true)}};
    for (const Backdrop& r : rooms)
        ok = WriteJpg(dir + r.name, r.art.Width(), r.art.Height(), r.art.Bytes().data()) && ok;
    Piece pieces[] = {{"cupboard.png", Cupboard()},
                      {"table.png", Table()},
                      {"kettle.png", Kettle()},
                      {"oil_can.png", OilCan()},
                      {"matches.png", Matches()},
                      {"shell.png", Shell()},
                      {"window_glow.png", WindowGlow()},
                      {"logbook.png", Thing(110, 80, kTeal, kCream, 6)},
                      {"brass_key.png", Thing(80, 30, kHoney, kButter, 12)},
                      {"sea_chart.png", Thing(160, 110, kCream, kTeal, 4)},
                      {"cellar_door.png", Thing(200, 320, kCocoa, kPlum, 10)},
                      {"wick.png", Thing(30, 70, kCream, kRose, 10)},
                      {"crab.png", Thing(90, 50, kCoral, kRose, 22)},
                      {"lens.png", Thing(70, 70, kButter, kWhite, 34)},
                      {"pantry_key.png", PantryKey()},
                      {"sea_chest.png", SeaChest()}};
    for (Piece& p : pieces) {
        // This changes the canvas in place, so the loop needs a non-const reference, and it must
        // come before Save to have any effect on the file.
        p.art.BleedEdges();
        ok = p.art.Save(dir + p.name) && ok;
    }
    // The shore and what lives there.
    const Canvas sea = ShoreSea();
    ok = WriteJpg(dir + "shore_sea.jpg", sea.Width(), sea.Height(), sea.Bytes().data()) && ok;
    const Canvas water = WaterTexture();
    // This picture goes to img, outside the keeper folder, so that folder is made first. If that
    // fails the write is skipped and ok turns false.
    ok = tool::MakeFolder("demoart", data + "/img") &&
         WriteJpg(data + "/img/water_texture.jpg", water.Width(), water.Height(),
                  water.Bytes().data()) &&
         ok;
    // The shore crab is the room's crab at about 60 % (54 x 30 against 90 x 50, radius 13 against
    // 22), drawn anew at that size instead of being scaled down.
    Piece shore[] = {{"shore_land.png", ShoreLand()},
                     {"gull.png", Gull(false)},
                     {"gull_fly.png", Gull(true)},
                     {"starfish.png", Starfish()},
                     {"shore_crab.png", Thing(54, 30, kCoral, kRose, 13)}};
    for (Piece& p : shore) {
        p.art.BleedEdges();
        ok = p.art.Save(dir + p.name) && ok;
    }
    // With ok last, earlier write failures do not keep the icons from being drawn, yet still make
    // the result false. DrawChapterArt runs only when the icons succeeded.
    return DrawItemIcons(data) && DrawChapterArt(data) && ok;
}

}  // namespace demoart
