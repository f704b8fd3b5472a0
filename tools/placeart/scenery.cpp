// A room's scenery: things of the library that are not to be found there, so the listed ones
// hide among look-alikes (of their own sets where the library has them). They fill the gaps of
// every shelf (a few in front, tucked over their neighbours' edges, more the further the place
// lies along the map) and stand about the floor.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "arrange.h"
#include "campaign_out.h"
#include "look/glance.h"
#include "look/layer_names.h"
#include "look/stand_out.h"
#include "view.h"

namespace placeart {

namespace {

// Where scenery may stand about: a surface with the scale of the pieces on it.
struct SceneryLine {
    int y0, y1, x0, x1;
    float scale;
};

std::vector<SceneryLine> SceneryLines(const Place& p) {
    std::vector<SceneryLine> lines;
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
    return lines;
}

}  // namespace

Scenery::Scenery(Room& room)
    : room_(room), place_(*room.place), rng_(uint64_t(room.place->seed) * 977u + 5u) {
    for (const Layer& l : room.layers)
        if (l.findable) {
            found_.insert(l.def->id);
            // scenery ignores clicks: none looks like a thing of the place (a level may ask
            // for it)
            found_looks_.push_back(tool::AppearanceOf({l.img.w, l.img.h, l.img.At(0, 0)}));
        }
    for (const Layer& l : room.layers)
        if (IsSceneryLayer(l)) ++used_[l.def->id];
    asked_ = AskedSet(*room.place);
}

int Scenery::Count() const {
    int n = 0;
    for (const Layer& l : room_.layers) n += IsSceneryLayer(l);
    return n;
}

bool Scenery::LooksLikeFound(const ObjectDef& d) {
    auto it = alike_.find(d.id);
    if (it != alike_.end()) return it->second;
    // a thing of the set the place's character asks for would be refused, and one a player
    // takes for a thing to find (a spyglass for the telescope) ignores his click
    bool taken = !asked_.empty() && InSet(d, asked_);
    for (const std::string& kind : TakenFor(d)) taken = taken || found_.count(kind) > 0;
    if (taken) return alike_[d.id] = true;
    const Image img = RenderThing(d, d.look, 0.8f, true, false, false);
    const tool::Appearance a = tool::AppearanceOf({img.w, img.h, img.At(0, 0)});
    bool any = false;
    for (const tool::Appearance& f : found_looks_) any = any || tool::LooksAlike(a, f);
    return alike_[d.id] = any;
}

const ObjectDef* Scenery::Pick(const std::set<std::string>& sets, float max_w, float scale,
                               float max_h) {
    std::vector<const ObjectDef*> near, any;
    for (const ObjectDef& d : Objects()) {
        if (found_.count(d.id) || used_[d.id] >= 4 || d.w * scale > max_w || d.h * scale > max_h ||
            LooksLikeFound(d))
            continue;
        (sets.count(d.set) ? near : any).push_back(&d);
    }
    if (!near.empty() && (any.empty() || rng_.Float() < 0.75f))
        return near[size_t(rng_.Below(int(near.size())))];
    return any.empty() ? nullptr : any[size_t(rng_.Below(int(any.size())))];
}

// Whether a piece behind a thing to find would keep it from showing where it showed.
bool Scenery::Spoils(const Layer& piece) {
    for (size_t i = 0; i < room_.layers.size(); ++i) {
        const Layer& t = room_.layers[i];
        if (!t.findable || piece.layer <= t.layer || !BoxesMeet(piece, t, tool::kRingWidth))
            continue;
        const float before = Showing(room_, t);
        room_.layers.push_back(piece);
        const float after = Showing(room_, room_.layers[i]);
        room_.layers.pop_back();
        if (after < kShowShare && after < before - 0.01f) return true;
    }
    return false;
}

bool Scenery::Add(const ObjectDef& d, float scale, int cx, int bottom, int layer) {
    // scenery is seen, never clicked: no hit area; none stands under a mode's panel, and each
    // piece rests on something
    Layer l = ThingLayer(d, d.look, scale, rng_.Below(3) == 0, cx, bottom, false);
    if (UnderPanels(place_, l) || !Rests(place_, l)) return ++refused_, false;
    const tool::Appearance a = tool::AppearanceOf({l.img.w, l.img.h, l.img.At(0, 0)});
    for (const tool::Appearance& f : found_looks_)
        if (tool::LooksAlike(a, f)) return ++refused_, false;
    l.layer = layer;
    if (Spoils(l)) return ++refused_, false;
    l.name = tool::layer_name::Scenery(++serial_, d.id);
    l.file = l.name.substr(5) + ".png";
    ++used_[d.id];
    room_.layers.push_back(std::move(l));
    return true;
}

void Scenery::Fill() {
    const Place& p = place_;
    const float busy = float(p.index) / 14.0f;  // 0 at the first place, 1 at the last
    // the shelves' gaps, as the things are spread along them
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
            if (room_for >= 26.0f && rng_.Float() < 0.55f + 0.45f * busy) {
                if (const ObjectDef* d = Pick(sets, room_for, scale)) {
                    const bool in_front = rng_.Float() < 0.12f + 0.3f * busy;
                    Add(*d, scale, int(left + gap * 0.5f), s.y - (in_front ? 0 : 2),
                        in_front ? depth - 1 : depth + 1);
                } else {
                    ++refused_;
                }
            }
            // a look-alike behind the thing: it shows round it, and in its place when a level
            // leaves the thing out; no taller than the thing, so that the thing never seems to
            // lie on or under it
            if (k < widths.size()) {
                const float hr = Need(s.things[k]).h * s.scale;
                if (const ObjectDef* d =
                        Pick({Need(s.things[k]).set}, wr * 1.1f, s.scale * 0.75f, hr * 1.1f))
                    Add(*d, s.scale * 0.75f, int(left + gap + wr * 0.5f), s.y - 2, depth + 2);
                else
                    ++refused_;
            }
            left += gap + wr;
        }
    }
    // then about the floor and the shelves until the room holds enough: the least busy level
    // of the place shows ShownAtLeast things, look-alikes of the place's things among them.
    // What the shelves' gaps could not take stands elsewhere, a few more besides: the room
    // stays as busy.
    const int n = Count();
    FillTo(
        std::max(n + 8 + refused_, ShownAtLeast(p) - FewestThingsLeftIn(p) + (refused_ ? 4 : 0)));
}

void Scenery::FillTo(int wanted) {
    const Place& p = place_;
    const std::vector<SceneryLine> lines = SceneryLines(p);
    std::set<std::string> own_sets;
    for (const Layer& l : room_.layers)
        if (l.findable) own_sets.insert(l.def->set);
    int n = Count();
    // the pictures' sizes, drawn once: where a thing would lie is all a try needs
    std::map<std::pair<const ObjectDef*, float>, std::pair<int, int>> sizes;
    for (int tries = 0; n < wanted && tries < 300000; ++tries) {
        const SceneryLine& line = lines[size_t(rng_.Below(int(lines.size())))];
        const ObjectDef* d = Pick(own_sets, 90.0f, line.scale);
        if (!d) break;
        const int bottom =
            std::min(line.y1 - (line.y1 > line.y0 ? rng_.Below(line.y1 - line.y0 + 1) : 2), 764);
        const int cx = line.x0 + rng_.Below(std::max(1, line.x1 - line.x0));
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
        for (const Layer& o : room_.layers) {
            const bool own = o.findable || tool::layer_name::IsPickUp(o.name);
            clear &= BoxShare(probe, o) <= (own ? 0.2f : 0.4f);
        }
        if (!clear) continue;
        n += Add(*d, line.scale, cx, bottom, std::clamp(62 - bottom / 14, 12, 60) + 1);
    }
    if (n < wanted)
        std::fprintf(stderr, "placeart: %s holds %d pieces of scenery of the %d it wants\n", p.code,
                     n, wanted);
}

}  // namespace placeart
