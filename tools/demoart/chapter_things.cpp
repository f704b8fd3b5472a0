// The small things of the keeper's house: the kitchen's clutter, the chapter's keys, doors and
// the puzzles' objects, each shaded and with its soft shadow (shape_paint.h).
#include "chapter_art.h"
#include "tones.h"

#include <cmath>

#include "shape_paint.h"

namespace demoart {

namespace {

constexpr Color kGlass{170, 214, 205};

using P = std::vector<Part>;

Canvas Bottle() {
    // Parts are painted in list order, later ones on top. They end at 28 of 36 pixels across and
    // 70 of 76 down, and the other things here mostly keep a similar margin at the right and
    // below.
    return Thing3D(36, 76,
                   P{{[](float x, float y) {
                          // Body and neck are joined into one part, so they are shaded as one
                          // outline. The boxes overlap from y = 26 to 30, which leaves no gap at
                          // the shoulder.
                          return Union(Box(x, y, 4, 26, 28, 70, 7), Box(x, y, 11, 4, 21, 30, 2));
                      },
                      Mix(kTeal, kSea, 0.4f), 5, 0.6f},
                     {[](float x, float y) { return Box(x, y, 10, 2, 22, 9, 2); }, kCocoa, 3},
                     {[](float x, float y) { return Box(x, y, 6, 40, 26, 56, 2); }, kCream, 3}});
}

Canvas Jar() {
    // The filling is painted over the glass, 3 pixels in from its sides and from y = 22 down. The
    // glass stays visible as a rim and as an empty space under the lid.
    return Thing3D(
        48, 52,
        P{{[](float x, float y) { return Box(x, y, 3, 12, 40, 46, 9); }, kGlass, 6, 0.6f},
          {[](float x, float y) { return Box(x, y, 6, 22, 37, 44, 7); }, kApricot, 5},
          {[](float x, float y) { return Box(x, y, 6, 3, 37, 13, 3); }, kRose, 3}});
}

Canvas Candle() {
    // The stem ends at y = 56, the middle of the dish, and the flame's lowest point is y = 16,
    // where the stem begins. Moving one of them means moving its neighbours.
    return Thing3D(
        28, 64,
        P{{[](float x, float y) { return Ellipse(x, y, 12, 56, 11, 4); }, kHoney, 2},
          {[](float x, float y) { return Box(x, y, 6, 16, 18, 56, 2); }, kCream, 4},
          {[](float x, float y) { return Ellipse(x, y, 12, 9, 3.5f, 7); }, kButter, 3, 0.8f}});
}

Canvas Mug() {
    // The handle's ring is centred on the mug's right edge, x = 34, and painted first. The body
    // then hides its left half and leaves a handle.
    return Thing3D(50, 42,
                   P{{[](float x, float y) { return Ring(x, y, 34, 20, 8, 2.5f); }, kRose, 2},
                     {[](float x, float y) { return Box(x, y, 4, 4, 34, 36, 5); }, kRose, 6, 0.5f},
                     {[](float x, float y) { return Box(x, y, 6, 16, 32, 22, 1); }, kCream, 2}});
}

Canvas Books() {
    // The books share their edges, y = 28 and y = 17, so the pile has no gaps. The different left
    // and right ends make it look uneven.
    return Thing3D(64, 44,
                   P{{[](float x, float y) { return Box(x, y, 2, 28, 56, 38, 2); }, kTeal, 3},
                     {[](float x, float y) { return Box(x, y, 6, 17, 52, 28, 2); }, kRose, 3},
                     {[](float x, float y) { return Box(x, y, 4, 4, 50, 17, 2); }, kHoney, 3}});
}

Canvas Bell() {
    return Thing3D(44, 52,
                   P{{[](float x, float y) { return Ring(x, y, 19, 7, 4, 1.8f); }, kCocoa, 2},
                     {[](float x, float y) {
                          // The ellipse is cut off below y = 38, and the lip from 34 to 40 covers
                          // the cut. The clapper is a part of its own because it has another
                          // colour.
                          return Union(
                              Cut(Ellipse(x, y, 19, 30, 15, 20), Box(x, y, 0, 38, 44, 52, 0)),
                              Box(x, y, 1, 34, 37, 40, 3));
                      },
                      kHoney, 7, 0.7f},
                     {[](float x, float y) { return Circle(x, y, 19, 43, 4); }, kCocoa, 2}});
}

Canvas Lemon() {
    return Thing3D(
        44, 34,
        P{{[](float x, float y) { return Ellipse(x, y, 19, 15, 17, 11); }, kButter, 7, 0.5f},
          {[](float x, float y) { return Circle(x, y, 3, 15, 2.5f); }, kHoney, 1}});
}

Canvas Spool() {
    // The thread goes first, and each wooden end laps 1 pixel over it, so no background shows
    // between them.
    return Thing3D(34, 38,
                   P{{[](float x, float y) { return Box(x, y, 8, 8, 22, 28, 2); }, kCoral, 4},
                     {[](float x, float y) {
                          return Union(Box(x, y, 3, 3, 27, 9, 2), Box(x, y, 3, 27, 27, 33, 2));
                      },
                      kWood, 3}});
}

Canvas HoneyPot() {
    return Thing3D(
        48, 46,
        P{{[](float x, float y) { return Ellipse(x, y, 21, 25, 18, 15); }, kApricot, 7, 0.4f},
          {[](float x, float y) { return Box(x, y, 9, 4, 33, 13, 3); }, kCream, 3},
          {[](float x, float y) { return Box(x, y, 9, 22, 33, 30, 1); }, kRose, 2}});
}

Canvas Teacup() {
    return Thing3D(48, 32,
                   P{{[](float x, float y) { return Ellipse(x, y, 21, 24, 20, 4); }, kCream, 2},
                     {[](float x, float y) { return Ring(x, y, 35, 12, 5, 2); }, kTeal, 2},
                     {[](float x, float y) {
                          // Cutting away everything above y = 8, the ellipse's centre line, leaves
                          // the lower half as a bowl with a flat rim. The box starts at -10
                          // because the ellipse reaches up to -6.
                          return Cut(Ellipse(x, y, 20, 8, 14, 14), Box(x, y, 0, -10, 48, 8, 0));
                      },
                      kTeal, 5, 0.6f}});
}

Canvas Clock() {
    Canvas c = Thing3D(70, 70,
                       P{{[](float x, float y) { return Circle(x, y, 32, 32, 29); }, kCocoa, 5},
                         {[](float x, float y) { return Circle(x, y, 32, 32, 22); }, kCream, 4},
                         {[](float x, float y) {
                              // Both hands start at the centre of the face. The long one points
                              // straight up and the shorter one to the lower right, so the clock
                              // shows four.
                              return Union(Segment(x, y, 32, 32, 32, 16, 1.8f),
                                           Segment(x, y, 32, 32, 43, 38, 1.8f));
                          },
                          kPlum, 1}});
    return c;
}

Canvas Hat() {
    // The crown is painted after the brim and covers its middle. The band has the crown's sides,
    // 14 and 54, and has to change with them.
    return Thing3D(74, 48,
                   P{{[](float x, float y) { return Ellipse(x, y, 34, 36, 33, 6); }, kPlum, 3},
                     {[](float x, float y) { return Box(x, y, 14, 6, 54, 36, 10); },
                      Mix(kPlum, kTeal, 0.3f), 6, 0.3f},
                     {[](float x, float y) { return Box(x, y, 14, 26, 54, 32, 1); }, kHoney, 2}});
}

Canvas Fish() {
    return Thing3D(
        54, 84,
        P{{[](float x, float y) { return Segment(x, y, 24, 0, 24, 12, 1.2f); }, kCocoa, 1},
          {[](float x, float y) {
               const float body = Ellipse(x, y, 24, 44, 12, 26);
               // A triangle made of three limits: between y = 62 and 78, with half its width
               // growing from 0 to 16 * 0.6 = 9.6. The body ends at y = 70, so the two overlap and
               // join.
               const float tail =
                   std::max(std::fabs(x - 24) - (y - 62) * 0.6f, std::max(62 - y, y - 78));
               return Union(body, tail);
           },
           Mix(kTeal, kCream, 0.3f), 6, 0.6f},
          {[](float x, float y) { return Circle(x, y, 24, 28, 2.5f); }, kPlum, 1}});
}

Canvas Horseshoe() {
    return Thing3D(50, 50,
                   P{{[](float x, float y) {
                          // The box removes the ring between x = 14 and 30 below y = 30, which
                          // opens the shoe at the bottom and leaves two ends.
                          return Cut(Ring(x, y, 22, 22, 15, 5), Box(x, y, 14, 30, 30, 50, 0));
                      },
                      kIron, 4, 0.4f}});
}

Canvas Apple() {
    return Thing3D(
        38, 40,
        P{{[](float x, float y) {
               // Two circles whose centres are 10 pixels apart. Their union has a shallow dip at
               // the top and bottom, and the stalk starts in the upper one.
               return Union(Circle(x, y, 12, 22, 12), Circle(x, y, 22, 22, 12));
           },
           kCoral, 8, 0.6f},
          {[](float x, float y) { return Segment(x, y, 17, 10, 19, 3, 1.5f); }, kCocoa, 1},
          {[](float x, float y) { return Ellipse(x, y, 24, 6, 5, 2.5f); }, kTeal, 2}});
}

Canvas Bread() {
    return Thing3D(
        50, 34,
        P{{[](float x, float y) { return Ellipse(x, y, 22, 16, 21, 12); }, kHoney, 8, 0.3f},
          {[](float x, float y) {
               // The three cuts in the crust are one part because they share colour and shading.
               // Union takes two shapes, so a third needs a nested call.
               return Union(
                   Segment(x, y, 12, 10, 16, 20, 1.2f),
                   Union(Segment(x, y, 21, 8, 25, 20, 1.2f), Segment(x, y, 30, 9, 34, 20, 1.2f)));
           },
           kCream, 1}});
}

Canvas Ring2() {
    return Thing3D(26, 18,
                   P{{[](float x, float y) {
                          // A smaller ellipse cut out of a larger one gives a ring seen at a
                          // slant. The band is 9 - 6 = 3 pixels wide at the sides and 2.5 at the
                          // top and bottom.
                          return Cut(Ellipse(x, y, 11, 8, 9, 5), Ellipse(x, y, 11, 8, 6, 2.5f));
                      },
                      kHoney, 2, 0.8f}},
                   2.0f);
}

Canvas Boot() {
    return Thing3D(60, 64,
                   P{{[](float x, float y) {
                          // Leg and foot overlap between y = 36 and 52, so they join as one piece.
                          // The sole is painted after them and covers the lower edge.
                          return Union(Box(x, y, 8, 2, 32, 52, 6), Box(x, y, 8, 36, 54, 56, 9));
                      },
                      Mix(kCocoa, kPlum, 0.3f), 6, 0.3f},
                     {[](float x, float y) { return Box(x, y, 6, 54, 56, 59, 2); }, kPlum, 2}});
}

Canvas Rope() {
    return Thing3D(74, 44,
                   P{{[](float x, float y) {
                          // Dividing x by 1.8 makes lines of equal `r` into flat ellipses, which
                          // gives a coil seen from the side.
                          const float r = std::hypot((x - 34) / 1.8f, (y - 20) / 1.0f);
                          // Each coil takes 5 units of `r`: 3.6 of rope and 1.4 of gap. Beyond r =
                          // 17 a huge value is added, which puts the pixel far outside the shape.
                          // Without it the coils would repeat to the edge of the canvas.
                          return std::fabs(std::fmod(r, 5.0f) - 2.5f) - 1.8f +
                                 (r > 17.0f ? 1e9f : 0.0f);
                      },
                      Mix(kButter, kCocoa, 0.35f), 2}});
}

Canvas Anchor() {
    return Thing3D(54, 64,
                   P{{[](float x, float y) {
                          float d = Ring(x, y, 24, 8, 5, 1.8f);
                          // The anchor is built up in `d`: eye, shank, stock and arms. Because all
                          // of it is one part, the crossings are not outlined separately.
                          d = Union(d, Segment(x, y, 24, 13, 24, 54, 2.5f));
                          d = Union(d, Segment(x, y, 13, 22, 35, 22, 2.2f));
                          // The box takes away the ring between y = 10 and 44, which leaves the
                          // curve below. That curve reaches about y = 55 and meets the shank,
                          // which ends at 54.
                          d = Union(d,
                                    Cut(Ring(x, y, 24, 38, 17, 2.5f), Box(x, y, 0, 10, 54, 44, 0)));
                          return d;
                      },
                      kIron, 3, 0.4f}});
}

Canvas Bucket() {
    return Thing3D(56, 60,
                   P{{[](float x, float y) {
                          // Removing everything from y = 20 down leaves the upper half of the ring
                          // as the handle. The pail is painted next and begins at the same height.
                          return Cut(Ring(x, y, 24, 22, 20, 1.6f), Box(x, y, 0, 20, 56, 60, 0));
                      },
                      kIron, 1},
                     {[](float x, float y) {
                          // 0 at the rim, y = 20, and 1 at the bottom, y = 54. Half the width goes
                          // from 19 to 15, so the pail narrows downwards.
                          const float t = (y - 20) / 34.0f;
                          return std::max(std::fabs(x - 24) - (19 - 4 * t),
                                          std::max(20 - y, y - 54));
                      },
                      kTeal, 6, 0.4f},
                     {[](float x, float y) { return Box(x, y, 5, 27, 43, 31, 1); }, kIron, 1}});
}

Canvas Wool() {
    return Thing3D(42, 38,
                   P{{[](float x, float y) { return Circle(x, y, 18, 18, 15); }, kRose, 6, 0.3f},
                     {[](float x, float y) {
                          // Slanting strands where the sine is near zero, about every 7 units of x
                          // + y. The circle is 2 pixels smaller than the ball, which keeps the
                          // strands off its rim.
                          return std::max(Circle(x, y, 18, 18, 13),
                                          std::fabs(std::sin((x + y) * 0.45f)) - 0.25f);
                      },
                      Mix(kRose, kCream, 0.35f), 1}});
}

Canvas Feather() {
    return Thing3D(
        56, 24,
        P{{[](float x, float y) { return Ellipse(x, y, 26, 10, 22, 6); }, kCream, 4},
          {[](float x, float y) { return Segment(x, y, 3, 12, 48, 9, 0.9f); }, kCocoa, 1}},
        2.0f);
}

Canvas Button() {
    return Thing3D(22, 22,
                   P{{[](float x, float y) { return Circle(x, y, 9, 9, 8); }, kTeal, 3, 0.5f},
                     {[](float x, float y) {
                          // Four holes, 4 pixels apart each way and centred on the button at (9,
                          // 9). They are painted in a dark colour, not cut through.
                          return Union(
                              Union(Circle(x, y, 7, 7, 1.2f), Circle(x, y, 11, 7, 1.2f)),
                              Union(Circle(x, y, 7, 11, 1.2f), Circle(x, y, 11, 11, 1.2f)));
                      },
                      kPlum, 1}},
                   2.0f);
}

Canvas Coin() {
    return Thing3D(
        26, 26,
        P{{[](float x, float y) { return Circle(x, y, 11, 11, 10); }, kHoney, 3, 0.8f},
          {[](float x, float y) { return Ring(x, y, 11, 11, 6.5f, 0.8f); }, kApricot, 1}},
        2.0f);
}

Canvas Spoon() {
    return Thing3D(56, 18,
                   P{{[](float x, float y) {
                          // The handle starts at x = 16 and the bowl reaches 18, so they overlap
                          // and become one outline.
                          return Union(Ellipse(x, y, 10, 8, 8, 5),
                                       Segment(x, y, 16, 8, 50, 8, 1.8f));
                      },
                      Mix(kIron, kCream, 0.5f), 3, 0.8f}},
                   2.0f);
}

Canvas Hook() {
    return Thing3D(28, 34,
                   P{{[](float x, float y) {
                          // The ring's right side, 11 + 5 = 16, lies on the shank's x. The box
                          // removes the ring's upper left part, which opens the hook there.
                          return Union(
                              Segment(x, y, 16, 2, 16, 20, 1.6f),
                              Cut(Ring(x, y, 11, 21, 5, 1.6f), Box(x, y, 0, 10, 9, 21, 0)));
                      },
                      kIron, 2}},
                   2.0f);
}

Canvas Glasses() {
    return Thing3D(56, 22,
                   P{{[](float x, float y) {
                          // The bridge runs from 20 to 30, a little into both rims, which lie at
                          // 21 and 29 along the middle.
                          return Union(
                              Union(Ring(x, y, 13, 11, 8, 1.6f), Ring(x, y, 37, 11, 8, 1.6f)),
                              Segment(x, y, 20, 9, 30, 9, 1.2f));
                      },
                      kCocoa, 2}},
                   2.0f);
}

Canvas Pipe() {
    return Thing3D(
        50, 30,
        P{{[](float x, float y) { return Segment(x, y, 4, 10, 30, 14, 2.2f); }, kPlum, 2},
          {[](float x, float y) { return Box(x, y, 28, 6, 44, 24, 4); }, kWood, 5, 0.3f}},
        2.0f);
}

// Keys: the head and the shaft of the broken cellar key, and the mended key.
Canvas KeyHead() {
    return Thing3D(44, 40,
                   P{{[](float x, float y) {
                          // These are the same numbers as the head in CellarKey, so the broken
                          // piece matches the mended key. Change them in both.
                          return Union(Ring(x, y, 16, 18, 11, 4), Box(x, y, 26, 15, 38, 21, 1));
                      },
                      kIron, 3, 0.5f}},
                   2.0f);
}

Canvas KeyShaft() {
    return Thing3D(56, 30,
                   P{{[](float x, float y) {
                          // The shaft in CellarKey is this one moved by 30 to the right and 4
                          // down: the end at 44 becomes 74 and the tooth at 34 becomes 64. A
                          // changed tooth has to be changed there too.
                          return Union(
                              Box(x, y, 2, 11, 44, 17, 1),
                              Union(Box(x, y, 34, 16, 39, 25, 1), Box(x, y, 42, 16, 47, 22, 1)));
                      },
                      kIron, 3, 0.5f}},
                   2.0f);
}

Canvas CellarKey() {
    return Thing3D(90, 40,
                   P{{[](float x, float y) {
                          // The head's stub ends at 38 in KeyHead. Here the same box runs on to
                          // 74, so the mended key shows no break.
                          float d = Union(Ring(x, y, 16, 18, 11, 4), Box(x, y, 26, 15, 74, 21, 1));
                          return Union(
                              d, Union(Box(x, y, 64, 20, 69, 29, 1), Box(x, y, 72, 20, 77, 26, 1)));
                      },
                      Mix(kIron, kHoney, 0.45f), 3, 0.6f}},
                   2.0f);
}

// Mira's list of things to find, pinned to the wall.
Canvas MiraNote() {
    Canvas c =
        Thing3D(100, 104,
                P{{[](float x, float y) { return Box(x, y, 6, 8, 90, 96, 3); }, kCream, 5},
                  {[](float x, float y) { return Circle(x, y, 48, 14, 5); }, kRose, 2, 0.7f}});
    c.PaintRect(0, 0, 100, 104, [](float x, float y, Color& col, float& a) {
        // Limits the writing to the inside of the paper. Pixels outside return with `a` unset and
        // keep the note and its pin as Thing3D painted them.
        if (x < 18 || x > 78 || y < 28 || y > 88) return;
        const float row = std::fmod(y - 28, 12.0f);
        // Gives the lines of writing uneven ends. The value lies between 68 and 88, but the test
        // above already stops at 78, so the lines end between 68 and 78.
        const float len = 78 - 10 * std::sin(y * 0.7f);
        if (row < 2.2f && x < len) {
            col = kPlum;
            a = 0.7f;
        }
    });
    return c;
}

// A pack of cards on the window sill: the top card shows a red heart.
Canvas Cards() {
    return Thing3D(62, 44,
                   P{{[](float x, float y) { return Box(x, y, 10, 8, 48, 38, 3); },
                      Mix(kTeal, kPlum, 0.3f), 3},
                     {[](float x, float y) { return Box(x, y, 4, 4, 42, 34, 3); }, kCream, 3},
                     {[](float x, float y) {
                          // The heart's two lobes. They span x = 15 to 31, the same 16 pixels as
                          // the top of the wedge in the next line, so the sides meet.
                          const float l = Circle(x, y, 19, 16, 4), r = Circle(x, y, 27, 16, 4);
                          // The heart's lower point: 8 pixels to each side of x = 23 at y = 17,
                          // closing at about y = 17 + 8 / 0.9 = 25.9.
                          const float v = std::max(std::fabs(x - 23) + (y - 17) * 0.9f - 8, 17 - y);
                          return Union(Union(l, r), Cut(v, Box(x, y, 0, 0, 62, 17, 0)));
                      },
                      kRose, 2}});
}

Canvas Door(int w, int h, const Color& body, bool open) {
    const float fw = float(w), fh = float(h);
    // The frame is shared by the open and the closed door, so at equal sizes the two pictures have
    // the same outline and one can take the place of the other.
    std::vector<Part> parts = {
        {[=](float x, float y) { return Box(x, y, 2, 2, fw - 8, fh - 8, 6); }, kCocoa, 6}};
    // An open door is a dark opening in the frame. `body` and the knob have no part in it.
    if (open)
        parts.push_back(
            {[=](float x, float y) { return Box(x, y, 12, 12, fw - 18, fh - 10, 3); }, kPlum, 3});
    else {
        // The upper panel ends at 48 % of the height and the lower one starts at 52 %. For a door
        // 400 high that leaves a rail from 192 to 208, and the knob, 195 to 205, sits on it.
        parts.push_back(
            {[=](float x, float y) { return Box(x, y, 12, 12, fw - 18, fh * 0.48f, 4); }, body, 6});
        parts.push_back(
            {[=](float x, float y) { return Box(x, y, 12, fh * 0.52f, fw - 18, fh - 18, 4); }, body,
             6});
        parts.push_back({[=](float x, float y) { return Circle(x, y, fw - 26, fh * 0.5f, 5); },
                         kHoney, 3, 0.8f});
    }
    return Thing3D(w, h, parts, 5.0f);
}

// The study's way back to the kitchen: one door leaf of upright planks in its frame, hung on two
// iron straps, with a ring latch (the kitchen's study door, seen from this side).
Canvas KitchenDoor() {
    // Floats, because the shapes are worked out in floats. They are cast to whole pixels for the
    // canvas at the end.
    constexpr float w = 150, h = 240;
    const Color leaf = Mix(kApricot, kWood, 0.25f);
    P parts = {{[=](float x, float y) { return Box(x, y, 4, 2, w - 10, h - 8, 10); }, kCocoa, 6},
               {[=](float x, float y) { return Box(x, y, 16, 14, w - 22, h - 12, 5); }, leaf, 6}};
    // the planks' seams
    for (int k = 1; k < 4; ++k) {
        // The leaf runs from 16 to w - 22 = 128, which is w - 38 = 112 wide. Four planks of 28 put
        // the three seams at 44, 72 and 100.
        const float sx = 16.0f + float(k) * (w - 38.0f) / 4.0f;
        parts.push_back(
            {[=](float x, float y) { return Box(x, y, sx - 1.2f, 18, sx + 1.2f, h - 16, 1); },
             Mix(leaf, kCocoa, 0.55f), 1});
    }
    // Straps at y = 48 and 180. They start at x = 12, over the frame, and end in a disc centred on
    // the strap's half height.
    for (const float sy : {48.0f, h - 60.0f})
        parts.push_back({[=](float x, float y) {
                             return Union(Box(x, y, 12, sy, w * 0.62f, sy + 12, 3),
                                          Circle(x, y, w * 0.62f, sy + 6, 8));
                         },
                         kIron, 3, 0.4f});
    parts.push_back({[=](float x, float y) { return Ring(x, y, w - 42, h * 0.52f, 9, 2.4f); },
                     kHoney, 2, 0.7f});
    // The boss sits 9 pixels above the ring's centre, on the ring's upper edge. Painted last, it
    // looks as if the ring hung from it.
    parts.push_back(
        {[=](float x, float y) { return Circle(x, y, w - 42, h * 0.52f - 9, 4); }, kIron, 2});
    return Thing3D(int(w), int(h), parts, 5.0f);
}

// The trapdoor to the cellar: planks with an iron ring and a lock.
Canvas Hatch(bool open) {
    // Both states use the same canvas, 110 by 74, and the same outer box, so swapping the pictures
    // does not move the hatch. A new size has to go into both branches.
    if (open)
        return Thing3D(110, 74,
                       P{{[](float x, float y) { return Box(x, y, 2, 4, 104, 68, 4); }, kCocoa, 4},
                         {[](float x, float y) { return Box(x, y, 10, 10, 96, 62, 2); },
                          Mix(kPlum, kCocoa, 0.2f), 4},
                         {[](float x, float y) { return Box(x, y, 20, 14, 86, 22, 1); }, kWood, 2},
                         {[](float x, float y) { return Box(x, y, 24, 30, 82, 38, 1); },
                          Mix(kWood, kPlum, 0.4f), 2}},
                       0.0f);
    return Thing3D(
        110, 74,
        P{{[](float x, float y) { return Box(x, y, 2, 4, 104, 68, 4); }, kWood, 5},
          {[](float x, float y) {
               // Planks 17.2 wide in steps of 19, and the lighter board below shows through the
               // gaps of 1.8. Left of x = 6 the rest is negative and the band test would go wrong,
               // but the box begins there and rules those pixels out.
               return std::max(Box(x, y, 6, 8, 100, 64, 2),
                               std::fabs(std::fmod(x - 6, 19.0f) - 9.5f) - 8.6f);
           },
           Mix(kWood, kCocoa, 0.3f), 2},
          {[](float x, float y) { return Ring(x, y, 40, 36, 9, 2.2f); }, kIron, 2, 0.5f},
          {[](float x, float y) { return Box(x, y, 70, 28, 84, 44, 2); }, kIron, 3, 0.5f}},
        3.0f);
}

}  // namespace

// DrawChapterArt uses these names as file names and picks the icons by them. Renaming key_head,
// key_shaft or cellar_key here alone would drop its icons without an error. A vector filled from a
// braced list copies its elements, so each canvas is copied once on the way.
std::vector<NamedArt> ChapterThings() {
    return {{"mug", Mug()},
            {"bottle", Bottle()},
            {"jar", Jar()},
            {"candle", Candle()},
            {"books", Books()},
            {"bell", Bell()},
            {"lemon", Lemon()},
            {"spool", Spool()},
            {"honey_pot", HoneyPot()},
            {"teacup", Teacup()},
            {"clock", Clock()},
            {"hat", Hat()},
            {"fish", Fish()},
            {"horseshoe", Horseshoe()},
            {"apple", Apple()},
            {"bread", Bread()},
            {"ring", Ring2()},
            {"boot", Boot()},
            {"rope", Rope()},
            {"anchor", Anchor()},
            {"bucket", Bucket()},
            {"wool", Wool()},
            {"feather", Feather()},
            {"button", Button()},
            {"coin", Coin()},
            {"spoon", Spoon()},
            {"hook", Hook()},
            {"glasses", Glasses()},
            {"pipe", Pipe()},
            {"key_head", KeyHead()},
            {"key_shaft", KeyShaft()},
            {"cellar_key", CellarKey()},
            {"mira_note", MiraNote()},
            {"card_deck", Cards()},
            {"study_door", Door(96, 400, kApricot, false)},
            {"study_door_open", Door(96, 400, kApricot, true)},
            {"tower_door", Door(124, 260, kTeal, false)},
            {"kitchen_door", KitchenDoor()},
            {"cellar_hatch", Hatch(false)},
            {"hatch_open", Hatch(true)}};
}

}  // namespace demoart
