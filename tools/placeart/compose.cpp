#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "place.h"
#include "rng.h"

namespace placeart {

Place MakePlace(const char* code, const char* en, const char* de, const Color& tint,
                const Color& tint2, uint32_t seed, std::function<void(demoart::Canvas&)> backdrop) {
    Place p;
    p.index = 0;
    p.code = code;
    p.en = en;
    p.de = de;
    p.tint = tint;
    p.tint2 = tint2;
    p.seed = seed;
    p.backdrop = std::move(backdrop);
    return p;
}

const std::vector<Place>& Places() {
    static const std::vector<Place> all = [] {
        std::vector<Place> drawn;
        for (auto group : {HarbourPlaces, TownPlaces, FarPlaces})
            for (Place& p : group()) {
                p.jigsaw_size = int(drawn.size()) / 5;  // five places a group
                drawn.push_back(std::move(p));
            }
        // the map's order: a place's index is its location number (the save's progress, the
        // odd-one game's set cfNNN and the difficulty follow it)
        std::vector<Place> v;
        for (const char* code : MapOrder())
            for (Place& p : drawn)
                if (p.code && code == std::string(p.code)) {
                    v.push_back(std::move(p));
                    p.code = nullptr;
                }
        if (v.size() != drawn.size()) {
            std::fprintf(stderr, "placeart: the map order misses a place\n");
            std::exit(2);
        }
        for (size_t i = 0; i < v.size(); ++i) v[i].index = int(i);
        return v;
    }();
    return all;
}

const std::vector<const char*>& MapOrder() {
    static const std::vector<const char*> order = {
        "bakery",     "market",   "garden",  "cove",       "inn",
        "library",    "boatyard", "orchard", "clocktower", "teahouse",
        "lighthouse", "festival", "wharf",   "musichall",  "observatory"};
    return order;
}

// Places() numbers the places in the map's order, so the index is the location.
int MapLocation(const Place& place) { return place.index; }

const Place* FindPlace(const std::string& code) {
    for (const Place& p : Places())
        if (code == p.code) return &p;
    return nullptr;
}

Layer ThingLayer(const ObjectDef& def, const Look& look, float scale, bool flip, int cx,
                 int bottom) {
    Layer l;
    l.def = &def;
    l.look = look;
    l.scale = scale;
    l.flip = flip;
    l.img = RenderThing(def, look, scale, true, flip);
    l.x = cx - int(std::lround(float(kThingPad) + def.w * scale * 0.5f));
    l.y = bottom - int(std::lround(float(kThingPad) + def.h * scale));
    // things further down the screen stand further forward
    l.layer = std::clamp(62 - bottom / 14, 12, 60);
    // what lies off the screen (a thing's margin at its edge) is never seen nor clicked
    const int x0 = std::max(l.x, 0), y0 = std::max(l.y, 0);
    const int x1 = std::min(l.x + l.img.w, 1024), y1 = std::min(l.y + l.img.h, 768);
    if ((x0 > l.x || y0 > l.y || x1 < l.x + l.img.w || y1 < l.y + l.img.h) && x1 > x0 && y1 > y0) {
        l.img = Crop(l.img, x0 - l.x, y0 - l.y, x1 - x0, y1 - y0);
        l.x = x0, l.y = y0;
    }
    return l;
}

namespace {

const ObjectDef& Need(const char* id) {
    const ObjectDef* d = FindObject(id);
    if (!d) {
        std::fprintf(stderr, "placeart: no thing named '%s'\n", id);
        std::exit(2);  // the tables are the tool's own: a wrong name is a bug in them
    }
    return *d;
}

// Every thing of a place with where it stands: shelves first, then the single spots.
void ForEachThing(const Place& p,
                  const std::function<void(const ObjectDef&, float, bool, int, int)>& f) {
    Rng rng(p.seed * 31u + 7u);
    for (const Shelf& s : p.shelves) {
        float total = 0.0f;
        for (const char* id : s.things) total += Need(id).w * s.scale;
        const float gap = (float(s.x1 - s.x0) - total) / float(s.things.size() + 1);
        float x = float(s.x0) + gap;
        for (const char* id : s.things) {
            const ObjectDef& d = Need(id);
            const float w = d.w * s.scale;
            const int jitter = int(rng.Range(-4.0f, 4.0f));
            f(d, s.scale, false, int(x + w * 0.5f) + jitter, s.y);
            x += w + gap;
        }
    }
    for (const Spot& s : p.spots) f(Need(s.thing), s.scale, s.flip, s.cx, s.bottom);
}

// The share of `coin`'s opaque pixels that no layer in front of it (a lower LayerID) covers.
float UncoveredShare(const Room& room, const Layer& coin) {
    int opaque = 0, uncovered = 0;
    for (int y = 0; y < coin.img.h; ++y)
        for (int x = 0; x < coin.img.w; ++x) {
            if (coin.img.At(x, y)[3] < 128) continue;
            ++opaque;
            const int sx = coin.x + x, sy = coin.y + y;
            bool covered = sx < 0 || sx >= 1024 || sy >= 768;
            for (const Layer& o : room.layers) {
                if (covered) break;
                if (&o == &coin || o.layer >= coin.layer) continue;
                const int ox = sx - o.x, oy = sy - o.y;
                covered = ox >= 0 && oy >= 0 && ox < o.img.w && oy < o.img.h &&
                          o.img.At(ox, oy)[3] >= 128;
            }
            uncovered += !covered;
        }
    return opaque ? float(uncovered) / float(opaque) : 0.0f;
}

bool Overlaps(const Layer& a, const Layer& b) {
    return a.x < b.x + b.img.w && b.x < a.x + a.img.w && a.y < b.y + b.img.h && b.y < a.y + a.img.h;
}

// A coin pile that the scenery in front hides (a player could never pick it up) moves along
// its floor line to the nearest place where it shows whole, off every thing to find and every
// other pile; one with no such place stays and is reported.
void KeepCoinsInView(Room& room) {
    for (Layer& coin : room.layers) {
        if (coin.name.rfind("pickup_money_", 0) != 0 || UncoveredShare(room, coin) >= 0.9f)
            continue;
        const int home = coin.x;
        bool moved = false;
        for (int step = 1; step <= 40 && !moved; ++step)
            for (int sign : {-1, 1}) {
                coin.x = home + sign * step * 12;
                if (coin.x < 0 || coin.x + coin.img.w > 1024) continue;
                bool clear = UncoveredShare(room, coin) >= 0.9f;
                for (const Layer& o : room.layers)
                    if (clear && &o != &coin && (o.findable || o.name.rfind("pickup_", 0) == 0))
                        clear = !Overlaps(coin, o);
                if (clear) {
                    moved = true;
                    break;
                }
            }
        if (!moved) {
            coin.x = home;
            std::fprintf(stderr, "placeart: %s of %s stays hidden\n", coin.name.c_str(),
                         room.place->code);
        }
    }
}

}  // namespace

Room ComposeRoom(const Place& p) {
    Room room;
    room.place = &p;
    demoart::Canvas c(1024, 768);
    p.backdrop(c);
    room.backdrop = Opaque(Image::From(c));
    ForEachThing(p, [&](const ObjectDef& d, float scale, bool flip, int cx, int bottom) {
        Layer l = ThingLayer(d, d.look, scale, flip, cx, bottom);
        l.name = std::string("item_") + d.id;
        l.file = std::string(d.id) + ".png";
        l.findable = true;
        room.layers.push_back(std::move(l));
    });
    int n = 0;
    for (const Spot& s : p.coins) {
        const ObjectDef& coins = CoinPileThing();
        Layer l = ThingLayer(coins, coins.look, s.scale, s.flip, s.cx, s.bottom);
        l.name = "pickup_money_" + std::to_string(++n);
        l.file = "coins_" + std::to_string(n) + ".png";
        room.layers.push_back(std::move(l));
    }
    if (p.pieces)
        for (Piece& piece : p.pieces()) {
            Layer l;
            l.name = piece.name;
            l.file = piece.name.substr(piece.name.find('_') + 1) + ".png";
            l.img = std::move(piece.img);
            l.x = piece.x;
            l.y = piece.y;
            l.layer = piece.layer;
            room.layers.push_back(std::move(l));
        }
    KeepCoinsInView(room);
    return room;
}

Image Flatten(const Image& backdrop, const std::vector<Layer>& layers) {
    Image out = backdrop;
    std::vector<size_t> order(layers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return layers[a].layer > layers[b].layer; });
    for (size_t i : order) Composite(out, layers[i].img, layers[i].x, layers[i].y);
    return out;
}

std::vector<CatalogueEntry> Catalogue(const Place& p) {
    std::vector<CatalogueEntry> out;
    ForEachThing(p, [&](const ObjectDef& d, float, bool, int, int) {
        out.push_back({std::string("item_") + d.id, d.en, d.de, d.set, d.clue_en, d.clue_de});
    });
    return out;
}

std::vector<std::string> UnderCustomers(const Place& p) {
    std::vector<std::string> out;
    ForEachThing(p, [&](const ObjectDef& d, float scale, bool, int cx, int bottom) {
        if (cx < 300 && float(bottom) - d.h * scale * 0.5f < 430.0f)
            out.push_back(std::string("item_") + d.id);
    });
    return out;
}

std::vector<std::string> MoneyPickups(const Place& p) {
    std::vector<std::string> out;
    for (size_t i = 0; i < p.coins.size(); ++i)
        out.push_back("pickup_money_" + std::to_string(i + 1));
    return out;
}

}  // namespace placeart
