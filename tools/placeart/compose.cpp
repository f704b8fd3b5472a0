#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "campaign_out.h"
#include "look_measure.h"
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

// The share of the bounding box of `a` that `b`'s box covers.
float BoxShare(const Layer& a, const Layer& b) {
    const int w = std::min(a.x + a.img.w, b.x + b.img.w) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.img.h, b.y + b.img.h) - std::max(a.y, b.y);
    return w <= 0 || h <= 0 ? 0.0f : float(w * h) / float(std::max(1, a.img.w * a.img.h));
}

// Scenery: things of the library that are not to be found here, so the listed ones hide among
// look-alikes (of their own sets where the library has them). They fill the gaps of every shelf
// (a few in front, tucked over their neighbours' edges, more the further the place lies along
// the map) and stand about the floor. Every thing to find keeps most of itself in view.
void AddScenery(Room& room) {
    const Place& p = *room.place;
    Rng rng(uint64_t(p.seed) * 977u + 5u);
    const float busy = float(p.index) / 14.0f;  // 0 at the first place, 1 at the last
    std::set<std::string> found;
    for (const Layer& l : room.layers)
        if (l.findable) found.insert(l.def->id);
    std::map<std::string, int> used;
    // scenery ignores clicks: none looks like a thing of the place (a level may ask for it)
    std::vector<tool::Appearance> found_looks;
    for (const Layer& l : room.layers)
        if (l.findable)
            found_looks.push_back(tool::AppearanceOf({l.img.w, l.img.h, l.img.At(0, 0)}));
    std::map<std::string, bool> alike;
    auto looks_like_found = [&](const ObjectDef& d) {
        auto it = alike.find(d.id);
        if (it != alike.end()) return it->second;
        const Image img = RenderThing(d, d.look, 0.8f, true, false, false);
        const tool::Appearance a = tool::AppearanceOf({img.w, img.h, img.At(0, 0)});
        bool any = false;
        for (const tool::Appearance& f : found_looks) any = any || tool::LooksAlike(a, f);
        return alike[d.id] = any;
    };
    auto pick = [&](const std::set<std::string>& sets, float max_w, float scale) {
        std::vector<const ObjectDef*> near, any;
        for (const ObjectDef& d : Objects()) {
            if (found.count(d.id) || used[d.id] >= 4 || d.w * scale > max_w || looks_like_found(d))
                continue;
            (sets.count(d.set) ? near : any).push_back(&d);
        }
        if (!near.empty() && (any.empty() || rng.Float() < 0.75f))
            return near[size_t(rng.Below(int(near.size())))];
        return any.empty() ? nullptr : any[size_t(rng.Below(int(any.size())))];
    };
    int n = 0, refused = 0;  // refused: under a panel or like a thing to find
    std::vector<size_t> scenery;
    auto add = [&](const ObjectDef& d, float scale, int cx, int bottom, int layer) {
        // scenery is seen, never clicked: no hit area; none stands under a mode's panel
        Layer l = ThingLayer(d, d.look, scale, rng.Below(3) == 0, cx, bottom, false);
        if (UnderPanels(p, l)) return void(++refused);
        const tool::Appearance a = tool::AppearanceOf({l.img.w, l.img.h, l.img.At(0, 0)});
        for (const tool::Appearance& f : found_looks)
            if (tool::LooksAlike(a, f)) return void(++refused);
        l.layer = layer;
        char name[64];
        std::snprintf(name, sizeof name, "deco_s%02d_%s", ++n, d.id);
        l.name = name;
        l.file = l.name.substr(5) + ".png";
        ++used[d.id];
        scenery.push_back(room.layers.size());
        room.layers.push_back(std::move(l));
    };
    // the shelves' gaps, as ForEachThing spreads the things
    for (const Shelf& s : p.shelves) {
        std::vector<float> widths;
        float total = 0.0f;
        for (const char* id : s.things) {
            widths.push_back(Need(id).w * s.scale);
            total += widths.back();
        }
        const float gap = (float(s.x1 - s.x0) - total) / float(s.things.size() + 1);
        const int depth = std::clamp(62 - s.y / 14, 12, 60);
        float left = float(s.x0);
        for (size_t k = 0; k <= s.things.size(); ++k) {
            const float wl = k > 0 ? widths[k - 1] : 0.0f;
            const float wr = k < widths.size() ? widths[k] : 0.0f;
            std::set<std::string> sets;
            if (k > 0) sets.insert(Need(s.things[k - 1]).set);
            if (k < widths.size()) sets.insert(Need(s.things[k]).set);
            const float scale = s.scale * 0.8f;
            const float room_for =
                gap + 0.35f * std::min(k > 0 ? wl : wr, k < widths.size() ? wr : wl);
            // the first places leave a few gaps, the last fill them all
            if (room_for >= 26.0f && rng.Float() < 0.55f + 0.45f * busy) {
                if (const ObjectDef* d = pick(sets, room_for, scale)) {
                    const bool in_front = rng.Float() < 0.12f + 0.3f * busy;
                    add(*d, scale, int(left + gap * 0.5f), s.y - (in_front ? 0 : 2),
                        in_front ? depth - 1 : depth + 1);
                } else {
                    ++refused;
                }
            }
            // a look-alike behind the thing: it shows round it, and in its place when a level
            // leaves the thing out
            if (k < widths.size()) {
                if (const ObjectDef* d = pick({Need(s.things[k]).set}, wr * 1.1f, s.scale * 0.75f))
                    add(*d, s.scale * 0.75f, int(left + gap + wr * 0.5f), s.y - 3, depth + 2);
                else
                    ++refused;
            }
            left += gap + wr;
        }
    }
    // then about the floor and the shelves until the room holds enough: the least busy level
    // of the place shows ShownAtLeast things, look-alikes of the place's things among them
    struct Line {
        int y0, y1, x0, x1;
        float scale;
    };
    std::vector<Line> lines;
    // beside a thing on the floor, or just beside one standing on a table or a sill
    for (const Spot& s : p.spots) {
        const int reach = s.bottom >= 600 ? 150 : 50;
        if (s.bottom >= 450)
            lines.push_back({s.bottom - (s.bottom >= 600 ? 13 : 0), s.bottom,
                             std::max(40, s.cx - reach), std::min(984, s.cx + reach), 0.9f});
    }
    for (const Shelf& s : p.shelves)
        lines.push_back({s.y, s.y, s.x0 + 16, s.x1 - 16, s.scale * 0.8f});
    // the open floor, twice as likely as a line
    for (const Ground& g : p.grounds)
        for (int twice = 0; twice < 2; ++twice) lines.push_back({g.y0, g.y1, g.x0, g.x1, g.scale});
    std::set<std::string> own_sets;
    for (const Layer& l : room.layers)
        if (l.findable) own_sets.insert(l.def->set);
    // what the shelves' gaps could not take (under a mode's panel, or too like a thing to find)
    // stands elsewhere, a few more besides: the room stays as busy
    const int wanted =
        std::max(n + 8 + refused, ShownAtLeast(p) - FewestThingsLeftIn(p) + (refused ? 4 : 0));
    refused = 0;
    // the pictures' sizes, drawn once: where a thing would lie is all a try needs
    std::map<std::pair<const ObjectDef*, float>, std::pair<int, int>> sizes;
    for (int tries = 0; n < wanted && tries < 20000; ++tries) {
        const Line& line = lines[size_t(rng.Below(int(lines.size())))];
        const ObjectDef* d = pick(own_sets, 90.0f, line.scale);
        if (!d) break;
        const int bottom =
            std::min(line.y1 - (line.y1 > line.y0 ? rng.Below(line.y1 - line.y0 + 1) : 2), 764);
        const int cx = line.x0 + rng.Below(std::max(1, line.x1 - line.x0));
        auto size = sizes.find({d, line.scale});
        if (size == sizes.end()) {
            const Image img = RenderThing(*d, d->look, line.scale, true, false, false);
            size = sizes.emplace(std::make_pair(d, line.scale), std::make_pair(img.w, img.h)).first;
        }
        Layer probe;
        probe.img.w = size->second.first;
        probe.img.h = size->second.second;
        probe.x = cx - int(std::lround(float(kThingPad) + d->w * line.scale * 0.5f));
        probe.y = bottom - int(std::lround(float(kThingPad) + d->h * line.scale));
        if (probe.x < 0 || probe.x + probe.img.w > 1024 || probe.y < 0) continue;
        bool free = true;
        for (const ScreenBox& b : PanelZones(p))
            free &= !(probe.x < b.x + b.w && b.x < probe.x + probe.img.w && probe.y < b.y + b.h &&
                      b.y < probe.y + probe.img.h);
        if (!free) continue;
        bool clear = true;
        for (const Layer& o : room.layers) {
            const bool own = o.findable || o.name.rfind("pickup_", 0) == 0;
            clear &= BoxShare(probe, o) <= (own ? 0.2f : 0.4f);
        }
        if (!clear) continue;
        add(*d, line.scale, cx, bottom, std::clamp(62 - bottom / 14, 12, 60) + 1);
    }
    if (n < wanted)
        std::fprintf(stderr, "placeart: %s holds %d pieces of scenery of the %d it wants\n", p.code,
                     n, wanted);
}

// The things a mode's panel would cover move to the nearest free place on the place's
// surfaces: a shelf's board, the floor beside a thing standing there, the open floor. A free
// place lies clear of the panels and of every other thing's box; one that finds none is told.
void KeepClearOfPanels(const Place& p, std::vector<Layer>& things) {
    struct Line {
        int y0, y1, x0, x1;
    };
    std::vector<Line> lines;
    for (const Shelf& s : p.shelves) lines.push_back({s.y, s.y, s.x0, s.x1});
    for (const Spot& s : p.spots)
        if (s.bottom >= 450) lines.push_back({s.bottom, s.bottom, s.cx - 150, s.cx + 150});
    for (const Ground& g : p.grounds) lines.push_back({g.y0, g.y1, g.x0, g.x1});
    std::vector<Layer> pieces;  // the room's pieces hide what stands behind them
    for (Layer& l : things) {
        if (!UnderPanels(p, l)) continue;
        if (pieces.empty() && p.pieces)
            for (Piece& piece : p.pieces()) {
                Layer o;
                o.img = std::move(piece.img);
                o.x = piece.x, o.y = piece.y;
                pieces.push_back(std::move(o));
            }
        const float s = l.scale;
        const int cx0 = l.x + l.img.w / 2, bottom0 = l.y + l.img.h;
        Layer best;
        long best_d = -1;
        for (const Line& line : lines)
            for (int y = line.y0; y <= line.y1; y += 12)
                for (int x = std::max(line.x0, 30); x <= std::min(line.x1, 994); x += 6) {
                    const long d = long(x - cx0) * (x - cx0) + long(y - bottom0) * (y - bottom0);
                    if (best_d >= 0 && d >= best_d) continue;
                    Layer c;  // where its picture would lie
                    c.img = l.img;
                    c.x = x - int(std::lround(float(kThingPad) + l.def->w * s * 0.5f));
                    c.y = std::min(y, 764) - int(std::lround(float(kThingPad) + l.def->h * s));
                    if (c.x < 0 || c.y < 72 || c.x + c.img.w > 1024 || UnderPanels(p, c)) continue;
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
            std::fprintf(stderr, "placeart: %s of %s lies under a panel and finds no free place\n",
                         l.def->id, p.code);
            continue;
        }
        best.name = l.name, best.file = l.file, best.findable = true;
        l = std::move(best);
    }
}

// A thing to find that does not stand out from what is drawn round it takes, for its main
// colour, its accent or both, the palette's colour that stands out most there (its trim kept),
// one that makes it look like none of the room's scenery.
void KeepThingsSeen(Room& room) {
    static const Color kTries[] = {
        pal::kWood,     demoart::kCoral,  demoart::kHoney, demoart::kRose, demoart::kTeal,
        demoart::kPlum, demoart::kButter, demoart::kCream, pal::kSky,      demoart::kApricot};
    for (Layer& l : room.layers) {
        if (!l.findable || StandOut(room, l) >= tool::kStandOutShare + 0.1f) continue;
        Image best = l.img;
        Look best_look = l.look;
        float best_share = StandOut(room, l);
        // its main colour, its accent or both
        for (int part = 0; part < 3; ++part)
            for (const Color& c : kTries) {
                Look look = l.look;
                if (part != 1) look.main = c;
                if (part != 0) look.accent = c;
                Image img = RenderThing(*l.def, look, l.scale, true, l.flip, true);
                // cropped as the layer is where it meets the screen's edge
                if (img.w < l.img.w || img.h < l.img.h) continue;
                img = Crop(img, l.x == 0 ? img.w - l.img.w : 0, l.y == 0 ? img.h - l.img.h : 0,
                           l.img.w, l.img.h);
                // no scenery of the room may look like it in its new colour
                const tool::Appearance a = tool::AppearanceOf({img.w, img.h, img.At(0, 0)});
                bool alike = false;
                for (const Layer& o : room.layers)
                    if (!o.findable && o.name.rfind("deco_", 0) == 0)
                        alike =
                            alike || tool::LooksAlike(
                                         tool::AppearanceOf({o.img.w, o.img.h, o.img.At(0, 0)}), a);
                if (alike) continue;
                std::swap(l.img, img);  // measured in its place among the room's layers
                const float share = StandOut(room, l);
                std::swap(l.img, img);
                if (share > best_share + 0.05f)
                    best = std::move(img), best_look = look, best_share = share;
            }
        l.img = std::move(best);
        l.look = best_look;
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
        l.name = std::string("item_") + d.id;
        l.file = std::string(d.id) + ".png";
        l.findable = true;
        out.push_back(std::move(l));
    });
    KeepClearOfPanels(p, out);
    return out;
}

int ShownAtLeast(const Place& p) { return 60 + int(std::lround(22.0f * float(p.index) / 14.0f)); }

Room ComposeRoom(const Place& p) {
    Room room;
    room.place = &p;
    demoart::Canvas c(1024, 768);
    p.backdrop(c);
    room.backdrop = Opaque(Image::From(c));
    room.layers = ThingLayers(p);
    int n = 0;
    for (const Spot& s : p.coins) {
        const ObjectDef& coins = CoinPileThing();
        Layer l = ThingLayer(coins, coins.look, s.scale, s.flip, s.cx, s.bottom);
        // a pile a mode's panel would cover moves along its floor line
        for (int step = 1; step <= 60 && UnderPanels(p, l); ++step)
            l = ThingLayer(coins, coins.look, s.scale, s.flip, s.cx + step * 12, s.bottom);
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
            if (UnderPanels(p, l))
                std::fprintf(stderr, "placeart: %s of %s lies under a mode's panel\n",
                             l.name.c_str(), p.code);
            room.layers.push_back(std::move(l));
        }
    // recoloured before the scenery is chosen, so that none looks like a thing as drawn
    KeepThingsSeen(room);
    AddScenery(room);
    KeepThingsInView(room);
    KeepThingsSeen(room);  // and again among the scenery behind them
    for (const Layer& l : room.layers)
        if (l.findable && StandOut(room, l) < tool::kStandOutShare)
            std::fprintf(stderr, "placeart: %s of %s stands out in %d%% of it\n", l.name.c_str(),
                         p.code, int(100.0f * StandOut(room, l)));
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

std::vector<std::string> MoneyPickups(const Place& p) {
    std::vector<std::string> out;
    for (size_t i = 0; i < p.coins.size(); ++i)
        out.push_back("pickup_money_" + std::to_string(i + 1));
    return out;
}

}  // namespace placeart
