// The campaign's places: what each one looks like (its backdrop, where its things stand, its
// foreground pieces, its colours) and the catalogue of its findable things, from which the
// game's item, item-list, clue and text tables are made.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "demoart/canvas.h"
#include "image.h"
#include "look/footing.h"
#include "things.h"

namespace placeart {

// A surface things stand on: their feet on the line y between x0 and x1, spread evenly (they
// overlap a little when they do not fit: tucked in behind each other).
struct Shelf {
    int x0, x1, y;
    float scale;
    std::vector<const char*> things;
    // before open water or sky (a rock ledge over the sea): nothing behind it to lean on, so
    // what stands there stands upright, as on a sill
    bool open = false;
};

// One thing at a point: centre x and the y its bottom rests on (a board, the floor), or the
// hook it hangs from (a clock on the wall, a tool on the pegboard).
struct Spot {
    const char* thing;
    int cx, bottom;
    float scale;
    bool flip = false;
    bool hangs = false;
};

// Open floor where scenery stands about: its feet anywhere in [x0, x1] x [y0, y1].
struct Ground {
    int x0, x1, y0, y1;
    float scale;
};

// A foreground piece of the room that is not to be found (a crate front, a plant): drawn over
// the things behind it.
struct Piece {
    std::string name;  // the layer name, "deco_..."
    Image img;
    int x, y;
    int layer;  // LayerID: a higher one lies further back
};

struct Place {
    int index;  // the map position, 0..14
    // the jigsaw's cut: 0 is 4 x 3 pieces, 1 is 5 x 4, 2 is 6 x 5 (the jigsaws' files are
    // shared with the jigsaw's own tools and keep the cut they were made with)
    int jigsaw_size = 0;
    const char* code;
    const char* en;
    const char* de;
    Color tint, tint2;  // the place's own colours among the palette's
    uint32_t seed;
    std::function<void(demoart::Canvas&)> backdrop;  // 1024 x 768
    std::vector<Shelf> shelves;
    std::vector<Spot> spots;
    std::vector<Spot> coins;      // the money pick-ups ("coins" is ignored)
    std::vector<Ground> grounds;  // where scenery may stand besides the shelves and spots
    // sills and steps before a ground of other colours (the sea in a doorway), where a thing
    // to find may be put when the rest of the room is of its own colours (no scenery)
    std::vector<Ground> ledges;
    // where the floor begins (a thing above it rests on a board, a ledge or its hook), and the
    // upright fronts standing on it, where nothing rests (a counter's doors, a crate's side, a
    // table's top, with room beneath it: look/footing.h)
    int floor = 768;
    std::vector<tool::FootBox> fronts;
    // open water on the floor (a fountain's basin): only what floats lies there
    std::vector<tool::FootBox> waters;
    std::function<std::vector<Piece>()> pieces;
    int df_x;  // left edge of the find-the-difference window on the room
    std::vector<const char*> counterfeits;  // things of the counterfeit rounds (each with fakes)
    const char* emblem;                     // the thing on its sign
};

// A place with its names, colours, seed and backdrop set; the rest is filled in by its maker.
Place MakePlace(const char* code, const char* en, const char* de, const Color& tint,
                const Color& tint2, uint32_t seed, std::function<void(demoart::Canvas&)> backdrop);

// The places' codes in the map's order (location 0 first).
const std::vector<const char*>& MapOrder();
// The fifteen places in map order.
const std::vector<Place>& Places();
const Place* FindPlace(const std::string& code);
// The place's location number in the game's infos/map.lua (save integer 302): the game names
// the find-the-counterfeit set of location n "cf" + (n + 1) in three digits.
int MapLocation(const Place& place);

// The backdrops and layouts, one file per group of places.
std::vector<Place> HarbourPlaces();  // market, wharf, bakery, library, garden
std::vector<Place> TownPlaces();     // boatyard, tea house, clock tower, orchard, inn
std::vector<Place> FarPlaces();      // music hall, observatory, cove, lighthouse, festival

// A layer of a composed room.
struct Layer {
    std::string name;  // "item_<id>", "pickup_money_<n>" or "deco_<name>"
    std::string file;  // the image's name under rooms/<code>/
    Image img;
    int x = 0, y = 0;                // top-left, screen pixels
    int layer = 20;                  // LayerID
    const ObjectDef* def = nullptr;  // the thing, or null for a piece
    Look look{};
    float scale = 1.0f;
    bool flip = false;
    bool findable = false;  // one of the room's things (has a catalogue entry)
};

struct Room {
    const Place* place = nullptr;
    Image backdrop;
    std::vector<Layer> layers;
};

// The room of a place: its backdrop and every layer in file order.
Room ComposeRoom(const Place& place);
// The room as one picture: the backdrop and the given layers, back to front by LayerID.
Image Flatten(const Image& backdrop, const std::vector<Layer>& layers);
// The layer of a thing drawn at (cx, bottom) with the place's depth rule for its LayerID.
Layer ThingLayer(const ObjectDef& def, const Look& look, float scale, bool flip, int cx, int bottom,
                 bool hit_area = true);

// One entry of a place's catalogue: what the game's tables need of a findable thing.
struct CatalogueEntry {
    std::string layer;  // room layer and item record name
    const char* en;
    const char* de;
    const char* set;
    const char* clue_en;
    const char* clue_de;
};

// The findable things of a place in room order (no layout is painted to make it).
std::vector<CatalogueEntry> Catalogue(const Place& place);
// The layers of the place's things to find, as its room draws them (kept: drawn once a run).
const std::vector<Layer>& ThingLayers(const Place& place);
// The things the least busy room level of the place shows at least (its things left in and its
// scenery): sixty at the first place, past eighty at the last.
int ShownAtLeast(const Place& place);
// The money pick-ups' layer names of a place.
std::vector<std::string> MoneyPickups(const Place& place);

}  // namespace placeart
