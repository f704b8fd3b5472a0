// How a room's layers are arranged once its things stand in their places: the surfaces they
// may move along, the scenery about them, and where each thing shows best in its own colours.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "look/footing.h"
#include "look/glance.h"
#include "look/layer_names.h"
#include "look/stand_out.h"
#include "place.h"
#include "rng.h"

namespace placeart {

// The thing of a library id (the tool's tables name only things it has).
const ObjectDef& Need(const char* id);
// The share of the bounding box of `a` that `b`'s box covers.
float BoxShare(const Layer& a, const Layer& b);
// Whether the boxes of two layers meet when `a`'s grows by `margin` on every side.
inline bool BoxesMeet(const Layer& a, const Layer& b, int margin) {
    return a.x - margin < b.x + b.img.w && b.x < a.x + a.img.w + margin &&
           a.y - margin < b.y + b.img.h && b.y < a.y + a.img.h + margin;
}
// Scenery: a thing of the library that is not to be found there (a piece of the room has none).
inline bool IsSceneryLayer(const Layer& l) { return tool::layer_name::IsScenery(l.name) && l.def; }
// A pile of coins: its hit area takes the clicks on what lies under it.
inline bool IsCoinLayer(const Layer& l) { return tool::layer_name::IsPickUp(l.name); }

// A surface things may stand on: their feet anywhere in [x0, x1] x [y0, y1]; a ledge is one
// before a ground of other colours (Place::ledges).
struct Surface {
    int y0, y1, x0, x1;
    bool ledge = false;
};
// A place's surfaces: its shelves' boards, the floor beside things standing there, the open
// floor of its grounds; a place on them is taken only where a thing rests (Rests).
std::vector<Surface> Surfaces(const Place& p);

// Where the place's things rest: its shelves' boards, its ledges, the hooks of its spots that
// hang, and its floor clear of its fronts.
const tool::Footing& FootingOf(const Place& p);
// Where the foot of a layer's drawing lies on the screen (look/footing.h); false when none is seen.
bool LayerFoot(const Layer& l, tool::Foot* foot);
// Whether a layer of the room rests where it lies, as the data check finds it (look/footing.h).
bool Rests(const Place& p, const Layer& l);
// The row of a thing's picture its foot lies in (its last row when nothing of it is seen).
int FootRow(const Image& img);
// Where a thing's layer stands, as ThingLayer sets it down: the middle of its design box across,
// the row below its foot; and its top-left for a thing standing at cx, bottom.
int CentreOf(const Layer& l);
int BottomOf(const Layer& l);
int LeftAt(const Layer& l, int cx);
int TopAt(const Layer& l, int bottom);

// A thing to find shows when this share of it stands out from what is drawn round it (and of
// its thin parts when its clues name one): the data check's share with a margin, for the levels
// that leave a neighbour out.
constexpr float kShowShare = tool::kStandOutShare + 0.1f;

// How much of a thing to find stands out where it lies: the share of it, or of its thin parts
// when its clues name one (a spout) or it is known by them (an axe's handle; put on the same
// scale: kThinShown of them is as much as kStandOutShare of a whole thing), whichever is less;
// nothing where a drawing behind it fills the hollows of its outline (look/stand_out.h).
float Showing(const Room& room, const Layer& thing);

// The room's scenery: things of the library that are not to be found there, so the listed ones
// hide among look-alikes. None lies under a mode's panel, looks like a thing to find or keeps a
// thing to find from showing (Showing below kShowShare where it showed).
class Scenery {
public:
    explicit Scenery(Room& room);
    // The gaps of every shelf, a look-alike behind each thing, then the floor and the shelves
    // until the least busy level of the place shows enough things.
    void Fill();
    // More pieces about the floor and the shelves until the room holds `count` of them.
    void FillTo(int count);
    // The pieces the room holds.
    int Count() const;

private:
    // A thing of the library for scenery at `scale`, no wider than max_w and no taller than
    // max_h, of one of `sets` three times in four when there is one; null when none is left.
    // Never one a player would take for a thing to find: one alike to look at, one of a kind
    // he takes for one (LooksLikeFound), or of the set the place's character asks for.
    const ObjectDef* Pick(const std::set<std::string>& sets, float max_w, float scale,
                          float max_h = 1e9f);
    bool LooksLikeFound(const ObjectDef& d);
    bool Add(const ObjectDef& d, float scale, int cx, int bottom, int layer);
    bool Spoils(const Layer& piece);

    Room& room_;
    const Place& place_;
    Rng rng_;
    std::set<std::string> found_;
    std::map<std::string, int> used_;
    std::vector<tool::Appearance> found_looks_;
    std::map<std::string, bool> alike_;
    std::string asked_;  // the set the place's character asks for
    int serial_ = 0;     // the last piece's number (deco_sNN_...)
    int refused_ = 0;    // pieces left out: under a panel, like a thing, or in a thing's way
};

// Every thing to find shows (Showing at least kShowShare) in its own colours: scenery behind
// one that keeps it from showing goes (the room is filled up again elsewhere), and a thing
// that its ground hides moves to the nearest place on the place's surfaces where it shows. A
// thing that finds none is told on stderr. The count of those that still do not show.
int KeepThingsSeen(Room& room, Scenery* scenery);

}  // namespace placeart
