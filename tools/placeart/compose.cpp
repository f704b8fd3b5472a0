#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "arrange.h"
#include "campaign_out.h"
#include "look/footing.h"
#include "look/layer_names.h"
#include "look/stand_out.h"
#include "place.h"
#include "rng.h"
#include "view.h"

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
        // a place never holds two things to find of which a player takes one for the other:
        // asked for a feather, he clicks the quill
        for (const Place& p : v)
            for (const CatalogueEntry& a : Catalogue(p))
                for (const CatalogueEntry& b : Catalogue(p))
                    if (TakenFor(Need(tool::layer_name::KindOf(a.layer).c_str()),
                                 tool::layer_name::KindOf(b.layer))) {
                        std::fprintf(stderr,
                                     "placeart: %s holds %s and %s, which a player takes for "
                                     "it\n",
                                     p.code, b.layer.c_str(), a.layer.c_str());
                        std::exit(2);
                    }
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

Layer ThingLayer(const ObjectDef& def, const Look& look, float scale, bool flip, int cx, int bottom,
                 bool hit_area) {
    Layer l;
    l.def = &def;
    l.look = look;
    l.scale = scale;
    l.flip = flip;
    l.img = RenderThing(def, look, scale, true, flip, hit_area);
    // its foot on the row above `bottom`, wherever its drawing stops short of its design box
    l.x = LeftAt(l, cx);
    l.y = TopAt(l, bottom);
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

const ObjectDef& Need(const char* id) {
    const ObjectDef* d = FindObject(id);
    if (!d) {
        std::fprintf(stderr, "placeart: no thing named '%s'\n", id);
        std::exit(2);  // the tables are the tool's own: a wrong name is a bug in them
    }
    return *d;
}

float BoxShare(const Layer& a, const Layer& b) {
    const int w = std::min(a.x + a.img.w, b.x + b.img.w) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.img.h, b.y + b.img.h) - std::max(a.y, b.y);
    return w <= 0 || h <= 0 ? 0.0f : float(w * h) / float(std::max(1, a.img.w * a.img.h));
}

namespace {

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

// The things a mode's panel would cover, and those that rest on nothing where their spot puts
// them, move to the nearest free place on the place's surfaces: a shelf's board, the floor
// beside a thing standing there, the open floor. A free place lies clear of the panels and of
// every other thing's box, and the thing rests there; one that finds none is told.
void MoveToFreePlaces(const Place& p, std::vector<Layer>& things) {
    const std::vector<Surface> lines = Surfaces(p);
    std::vector<Layer> pieces;  // the room's pieces hide what stands behind them
    for (Layer& l : things) {
        if (!UnderPanels(p, l) && Rests(p, l)) continue;
        if (pieces.empty() && p.pieces)
            for (Piece& piece : p.pieces()) {
                Layer o;
                o.img = std::move(piece.img);
                o.x = piece.x, o.y = piece.y;
                pieces.push_back(std::move(o));
            }
        const float s = l.scale;
        const int cx0 = CentreOf(l), bottom0 = BottomOf(l), foot = FootRow(l.img);
        Layer best;
        long best_d = -1;
        for (const Surface& line : lines)
            for (int y = line.y0; y <= line.y1; y += 12)
                for (int x = std::max(line.x0, 30); x <= std::min(line.x1, 994); x += 6) {
                    const long d = long(x - cx0) * (x - cx0) + long(y - bottom0) * (y - bottom0);
                    if (best_d >= 0 && d >= best_d) continue;
                    Layer c;  // where its picture would lie
                    c.img = l.img;
                    c.x = LeftAt(l, x);
                    c.y = std::min(y, 764) - 1 - foot;
                    if (c.x < 0 || c.y < 72 || c.x + c.img.w > 1024 || UnderPanels(p, c) ||
                        !Rests(p, c))
                        continue;
                    bool clear = true;
                    for (const Layer& o : things)
                        clear &= &o == &l || (BoxShare(c, o) <= 0.08f && BoxShare(o, c) <= 0.08f);
                    for (const Layer& o : pieces) clear &= BoxShare(c, o) <= 0.0f;
                    for (const Spot& coin : p.coins)
                        clear &= std::abs(coin.cx - x) > 40 || std::abs(coin.bottom - y) > 30;
                    if (!clear) continue;
                    best = ThingLayer(*l.def, l.look, s, l.flip, x, std::min(y, 764));
                    best_d = d;
                }
        if (best_d < 0) {
            std::fprintf(stderr,
                         "placeart: %s of %s lies under a panel or on nothing and finds no free "
                         "place\n",
                         l.def->id, p.code);
            continue;
        }
        best.name = l.name, best.file = l.file, best.findable = true;
        l = std::move(best);
    }
}

}  // namespace

const std::vector<Layer>& ThingLayers(const Place& p) {
    static std::map<int, std::vector<Layer>> drawn;
    auto it = drawn.find(p.index);
    if (it != drawn.end()) return it->second;
    std::vector<Layer>& out = drawn[p.index];
    ForEachThing(p, [&](const ObjectDef& d, float scale, bool flip, int cx, int bottom) {
        Layer l = ThingLayer(d, d.look, scale, flip, cx, bottom);
        l.name = tool::layer_name::Thing(d.id);
        l.file = std::string(d.id) + ".png";
        l.findable = true;
        out.push_back(std::move(l));
    });
    MoveToFreePlaces(p, out);
    return out;
}

int ShownAtLeast(const Place& p) { return 60 + int(std::lround(22.0f * float(p.index) / 14.0f)); }

namespace {

// The room's piles of coins, each at its spot or, where a mode's panel would cover it or it
// rests on nothing, moved along its floor line to where it rests, to the right first.
std::vector<Layer> CoinLayers(const Place& p) {
    std::vector<Layer> out;
    const ObjectDef& coins = CoinPileThing();
    for (const Spot& s : p.coins) {
        Layer l = ThingLayer(coins, coins.look, s.scale, s.flip, s.cx, s.bottom);
        const Layer home = l;
        for (int dir : {1, -1}) {
            if (!UnderPanels(p, l) && Rests(p, l)) break;
            l = home;
            for (int step = 1; step <= 60 && (UnderPanels(p, l) || !Rests(p, l)); ++step) {
                const int cx = s.cx + dir * step * 12;
                if (cx < 30 || cx > 994) break;
                l = ThingLayer(coins, coins.look, s.scale, s.flip, cx, s.bottom);
            }
        }
        if (UnderPanels(p, l) || !Rests(p, l)) l = home;
        const int n = int(out.size()) + 1;
        l.name = tool::layer_name::Coins(n);
        l.file = "coins_" + std::to_string(n) + ".png";
        out.push_back(std::move(l));
    }
    return out;
}

// Tells on stderr each thing that does not stand out and each thing, piece of scenery and pile
// of coins that rests on nothing.
void TellLeftOver(const Room& room) {
    const Place& p = *room.place;
    for (const Layer& l : room.layers)
        if (l.findable && Showing(room, l) < tool::kStandOutShare)
            std::fprintf(stderr, "placeart: %s of %s stands out in %d%% of it\n", l.name.c_str(),
                         p.code, int(100.0f * Showing(room, l)));
    for (const Layer& l : room.layers) {
        tool::Foot foot;
        if (l.def && LayerFoot(l, &foot) && !FootingOf(p).Holds(foot, Floats(*l.def)))
            std::fprintf(stderr, "placeart: %s of %s rests on nothing (its foot at %d, %d)\n",
                         l.name.c_str(), p.code, foot.x, foot.y);
    }
}

}  // namespace

Room ComposeRoom(const Place& p) {
    Room room;
    room.place = &p;
    demoart::Canvas c(1024, 768);
    p.backdrop(c);
    room.backdrop = Opaque(Image::From(c));
    room.layers = ThingLayers(p);
    for (Layer& l : CoinLayers(p)) room.layers.push_back(std::move(l));
    if (p.pieces)
        for (Piece& piece : p.pieces()) {
            Layer l;
            l.name = piece.name;
            l.file = piece.name.substr(piece.name.find('_') + 1) + ".png";
            l.img = std::move(piece.img);
            l.x = piece.x;
            l.y = piece.y;
            l.layer = piece.layer;
            if (UnderPanels(p, l))
                std::fprintf(stderr, "placeart: %s of %s lies under a mode's panel\n",
                             l.name.c_str(), p.code);
            room.layers.push_back(std::move(l));
        }
    // each thing on a ground it shows on before the scenery comes, none of which may hide it
    KeepThingsSeen(room, nullptr);
    Scenery scenery(room);
    scenery.Fill();
    KeepThingsInView(room);
    // scenery moved behind a thing it hid may keep it from showing: it goes, more comes (which
    // may stand in front of one again)
    auto all_show = [&room] {
        for (const Layer& l : room.layers)
            if (l.findable && Showing(room, l) < kShowShare) return false;
        return true;
    };
    for (int round = 0; round < 6 && !all_show(); ++round) {
        KeepThingsSeen(room, &scenery);
        KeepThingsInView(room);
    }
    TellLeftOver(room);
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
        out.push_back({tool::layer_name::Thing(d.id), d.en, d.de, d.set, d.clue_en, d.clue_de});
    });
    return out;
}

std::vector<std::string> MoneyPickups(const Place& p) {
    std::vector<std::string> out;
    for (size_t i = 0; i < p.coins.size(); ++i) out.push_back(tool::layer_name::Coins(int(i) + 1));
    return out;
}

}  // namespace placeart
