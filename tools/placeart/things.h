// The object library: every findable thing of the campaign's rooms, drawn from shaded parts
// (demoart/shape_paint.h) in design pixels, so one drawing serves a room (scale about 1), a
// counterfeit board (about 1.8) and a sign. Each thing carries its names, its set and its clue.
#pragma once

#include <string>
#include <vector>

#include "demoart/palette.h"
#include "demoart/shape_paint.h"
#include "image.h"
#include "look/pixel_area.h"

namespace placeart {

using demoart::Color;
using demoart::Part;
using Parts = std::vector<Part>;

// The colours a thing is drawn in and which of its variants (0 = the genuine one). `bold` draws
// it with more light, shade and outline in the same colours: its bevel and its plum rim
// (1 + bold) times as wide, so it stands out from a ground of its own hue. A variant is a
// detail changed where the thing stands in a find-the-difference picture (a band set lower, a
// smaller knob: found side by side), and a counterfeit on a counterfeit board (`board`): a
// colour, a part added or removed, which a player sees at a glance among copies turned each
// its own way.
struct Look {
    Color main, accent, trim;
    int fake = 0;
    float bold = 0.0f;
    bool board = false;
};

// The variant a drawing shows as a find-the-difference detail, and as a board's counterfeit
// (0 for the genuine thing, or for the other use). A drawing whose detail would pass for its
// counterfeit has both; the others show one variant for both uses.
inline int Detail(const Look& k) { return k.board ? 0 : k.fake; }
inline int Counterfeit(const Look& k) { return k.board ? k.fake : 0; }

using PartsFn = Parts (*)(const Look&);

struct ObjectDef {
    const char* id;  // the room layer and item record is "item_" + id
    float w, h;      // design size in pixels
    PartsFn parts;
    Look look;        // its usual colours
    int fakes;        // counterfeit variants the drawing knows (Look::fake 1..fakes)
    const char* set;  // the hidden-object set it belongs to
    const char* en;   // display names
    const char* de;
    const char* clue_en;  // one clue for the search by written clues
    const char* clue_de;
};

// Every thing of the library, in a fixed order; ids are unique.
const std::vector<ObjectDef>& Objects();
// The thing of that id, or null.
const ObjectDef* FindObject(const std::string& id);

// The groups of the library, one per source file.
const std::vector<ObjectDef>& FoodThings();
const std::vector<ObjectDef>& HomeThings();
const std::vector<ObjectDef>& SeaThings();
const std::vector<ObjectDef>& ToolThings();
const std::vector<ObjectDef>& StudyThings();
const std::vector<ObjectDef>& MusicThings();
const std::vector<ObjectDef>& GardenThings();
const std::vector<ObjectDef>& FunThings();

// Every hidden-object set a player would put the thing in: its own first, then those he puts it
// in besides (a ruler among the tools) (things_kinds.cpp).
std::vector<std::string> SetsOf(const ObjectDef& d);
bool InSet(const ObjectDef& d, const std::string& set);
// The kinds (library ids) a player may take the thing for at a glance: a quill for a feather.
std::vector<std::string> TakenFor(const ObjectDef& d);
bool TakenFor(const ObjectDef& d, const std::string& kind);

// Whether the thing floats on open water (a toy boat): only such a thing lies there.
bool Floats(const ObjectDef& d);

// The pile of coins every room holds as money pick-ups (not one of the library's things).
const ObjectDef& CoinPileThing();

// The modes take a click where a picture's alpha is above kClickAlpha: pixels at kHitAlpha are
// barely seen and still hit.
using tool::kClickAlpha;
constexpr uint8_t kHitAlpha = 12;

// A thing's picture leaves this many pixels around its drawing (its hit margin among them).
constexpr int kHitMargin = 3;
constexpr int kThingPad = 1 + kHitMargin;

// Makes a thing fair to click: the modes hit its pictures where alpha is above 10, so the holes
// it encloses, a margin of kHitMargin pixels and the hollows of its outline are given an alpha
// just above that (a faint plum, like its shadow).
void AddHitArea(Image& img);

// The pixels inside the convex hull of the marked pixels of a w x h mask (the marked ones
// among them): a thing's whole area, an open shape's inside included (between a necklace's
// arms, a clock's face behind its rim).
std::vector<uint8_t> HullArea(const std::vector<uint8_t>& in, int w, int h);

// AddHitArea, and the rest of the thing's hull given the same faint alpha: for pictures that
// stand alone (a counterfeit board's), where a click anywhere on the thing must take it.
void AddWholeHitArea(Image& img);

// The thing drawn at `scale` with its soft shadow (or without), mirrored when `flip`: a
// transparent picture just large enough for it.
Image RenderThing(const ObjectDef& def, const Look& look, float scale, bool shadow = true,
                  bool flip = false, bool hit_area = true);

// The palette colours and a few mixes of them that the things are drawn in.
namespace pal {
using namespace demoart;
constexpr Color kWood{150, 88, 52};
constexpr Color kIron{96, 84, 104};
constexpr Color kGlass{170, 214, 205};
constexpr Color kSea{46, 120, 140};
constexpr Color kLeaf{100, 172, 122};  // teal warmed towards butter: the palette's green
constexpr Color kSilver{196, 188, 200};
constexpr Color kSky{150, 205, 205};
}  // namespace pal

}  // namespace placeart
