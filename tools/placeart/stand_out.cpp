// Where a thing to find shows in its own colours: a thing is drawn in the colours of its kind in
// every room, so it stands out by where it lies, never by another hue.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "arrange.h"
#include "campaign_out.h"
#include "look/clue_words.h"
#include "look/colour.h"
#include "look/footing.h"
#include "look/own_picture.h"
#include "look/stand_out.h"
#include "look/thin_parts.h"
#include "view.h"

namespace placeart {

namespace {

// A piece of the room's own drawing (a crate, a barrel): no thing of the library.
bool IsPiece(const Layer& l) { return !l.def; }

// `a` lies behind `b` (both layers of the room): a higher LayerID, or the same one earlier in
// the room's file.
bool Behind(const Layer& a, const Layer& b) {
    return a.layer > b.layer || (a.layer == b.layer && &a < &b);
}

// Scenery moved out of the way while a place is tried, and back.
constexpr int kAway = 1 << 20;
void Away(std::vector<Layer>& layers, const std::vector<size_t>& which, int sign) {
    for (size_t k : which) layers[k].x += sign * kAway;
}

// Removes the layers of `which` from the room.
void Remove(std::vector<Layer>& layers, std::vector<size_t> which) {
    std::sort(which.rbegin(), which.rend());
    for (size_t k : which) layers.erase(layers.begin() + long(k));
}

// The places on the place's surfaces a thing might move to, the nearest to `l` first.
struct Try {
    long d;
    int x, y;
    bool ledge;
};
std::vector<Try> NearestPlaces(const Place& p, const Layer& l) {
    const int cx0 = l.x + l.img.w / 2, bottom0 = l.y + l.img.h;
    std::vector<Try> tries;
    for (const Surface& line : Surfaces(p))
        for (int y = line.y0; y <= line.y1; y += 12)
            for (int x = std::max(line.x0, 30); x <= std::min(line.x1, 994); x += 10)
                tries.push_back({long(x - cx0) * (x - cx0) + long(y - bottom0) * (y - bottom0), x,
                                 y, line.ledge});
    std::stable_sort(tries.begin(), tries.end(),
                     [](const Try& a, const Try& b) { return a.d < b.d; });
    return tries;
}

// Whether thing `i`, drawn as `l`, lies clear of every other thing, coin and piece of the room
// (the scenery in its way is listed in `in_way`: it would go).
bool ClearAt(const Room& room, size_t i, const Layer& l, std::vector<size_t>* in_way) {
    for (size_t k = 0; k < room.layers.size(); ++k) {
        const Layer& o = room.layers[k];
        if (k == i || !BoxesMeet(l, o, 0)) continue;
        if (IsSceneryLayer(o))
            in_way->push_back(k);
        else if (IsPiece(o) || IsCoinLayer(o) || BoxShare(l, o) > 0.08f || BoxShare(o, l) > 0.08f)
            return false;
    }
    return true;
}

// Moves thing `i` to the nearest place on the place's surfaces where it shows: clear of every
// other thing, coin and piece of the room and of the modes' panels; scenery where it would lie
// goes. False (and where it was) when no place shows it better than kStandOutShare.
bool MoveToShow(Room& room, size_t i, int* removed) {
    const Place& p = *room.place;
    Layer& l = room.layers[i];
    const int home_x = l.x, home_y = l.y, home_layer = l.layer;
    const float home = Showing(room, l);
    tool::Foot foot;  // its foot from its picture's top-left
    tool::FootOf({l.img.w, l.img.h, l.img.At(0, 0)}, 0, 0, &foot);
    float best_share = std::max(home + 0.1f, tool::kStandOutShare);
    int best_x = 0, best_y = -1, measured = 0;
    for (const Try& t : NearestPlaces(p, l)) {
        const int y = std::min(t.y, 764);
        l.x = LeftAt(l, t.x);
        l.y = y - 1 - foot.y;
        if (!FootingOf(p).Holds(tool::Moved(foot, l.x, l.y), l.def && Floats(*l.def))) continue;
        l.layer = std::clamp(62 - y / 14, 12, 60);
        if (l.x < 0 || l.y < 72 || l.x + l.img.w > 1024 || l.y + l.img.h > 768 || UnderPanels(p, l))
            continue;
        std::vector<size_t> in_way;
        // the nearest free places, a room's worth of them, are enough to find ground it shows
        // on; a ledge, there for it, is always tried
        if (!ClearAt(room, i, l, &in_way) || (!t.ledge && ++measured > 2000)) continue;
        Away(room.layers, in_way, 1);
        const float share = Showing(room, l);
        Away(room.layers, in_way, -1);
        if (share >= best_share) best_share = share, best_x = t.x, best_y = y;
        if (share >= kShowShare) break;
    }
    l.x = home_x, l.y = home_y, l.layer = home_layer;
    if (best_y < 0) return false;
    Layer moved = ThingLayer(*l.def, l.look, l.scale, l.flip, best_x, best_y);
    moved.name = l.name, moved.file = l.file, moved.findable = true;
    l = std::move(moved);
    std::vector<size_t> in_way;
    for (size_t k = 0; k < room.layers.size(); ++k)
        if (IsSceneryLayer(room.layers[k]) && BoxesMeet(room.layers[k], room.layers[i], 0))
            in_way.push_back(k);
    *removed += int(in_way.size());
    Remove(room.layers, in_way);
    return best_share >= kShowShare;
}

// The layer of a thing drawn again at the place of `at` (its centre and foot), its name kept.
Layer DrawnAt(const Layer& l, const Layer& at) {
    Layer drawn = ThingLayer(*l.def, l.look, l.scale, l.flip, CentreOf(at), BottomOf(at));
    drawn.name = l.name, drawn.file = l.file, drawn.findable = true;
    return drawn;
}

// Whether a thing stands on one of the place's surfaces (not hung on a wall or a post).
bool Standing(const Place& p, const Layer& l) {
    const int cx = CentreOf(l), bottom = BottomOf(l);
    for (const Spot& s : p.spots)
        if (s.hangs && std::abs(s.cx - cx) <= tool::kFootBeside &&
            std::abs(s.bottom - bottom) <= tool::kFootAbove)
            return false;
    return Rests(p, l);
}

// Swaps thing `i` with the nearest other thing to find where both show (the other at least as
// well as before, or enough), both clear of the panels and of the rest of the room's things.
// Only things that stand on a surface change places: what hangs on a wall keeps its hook.
bool SwapToShow(Room& room, size_t i) {
    const Place& p = *room.place;
    if (!Standing(p, room.layers[i])) return false;
    std::vector<size_t> others;
    for (size_t j = 0; j < room.layers.size(); ++j)
        if (j != i && room.layers[j].findable && Standing(p, room.layers[j])) others.push_back(j);
    const Layer& a = room.layers[i];
    auto dist = [&](size_t j) {
        const Layer& b = room.layers[j];
        const long dx = (b.x + b.img.w / 2) - (a.x + a.img.w / 2),
                   dy = (b.y + b.img.h) - (a.y + a.img.h);
        return dx * dx + dy * dy;
    };
    std::stable_sort(others.begin(), others.end(),
                     [&](size_t x, size_t y) { return dist(x) < dist(y); });
    auto fits = [&](const Layer& l, size_t self, size_t other) {
        if (l.x < 0 || l.y < 72 || l.x + l.img.w > 1024 || l.y + l.img.h > 768 ||
            UnderPanels(p, l) || !Rests(p, l))
            return false;
        for (size_t k = 0; k < room.layers.size(); ++k) {
            const Layer& o = room.layers[k];
            if (k == self || k == other || IsSceneryLayer(o) || !BoxesMeet(l, o, 0)) continue;
            if (IsPiece(o) || IsCoinLayer(o) || BoxShare(l, o) > 0.08f || BoxShare(o, l) > 0.08f)
                return false;
        }
        return true;
    };
    for (size_t j : others) {
        Layer a2 = DrawnAt(room.layers[i], room.layers[j]);
        Layer b2 = DrawnAt(room.layers[j], room.layers[i]);
        if (!fits(a2, i, j) || !fits(b2, j, i)) continue;
        const float b_before = Showing(room, room.layers[j]);
        std::swap(room.layers[i], a2);
        std::swap(room.layers[j], b2);
        const float a_share = Showing(room, room.layers[i]);
        const float b_share = Showing(room, room.layers[j]);
        if (a_share >= kShowShare && b_share >= std::min(kShowShare, b_before)) return true;
        std::swap(room.layers[i], a2);
        std::swap(room.layers[j], b2);
    }
    return false;
}

// Draws thing `i` where it lies with more light, shade and outline in its own colours until it
// shows (true), or as bold as the tool draws when it never does.
bool Embolden(Room& room, size_t i) {
    Layer& l = room.layers[i];
    const int cx = CentreOf(l), bottom = BottomOf(l);
    Layer best = l;
    float best_share = Showing(room, l);
    // its own picture: drawn plain (an earlier round may have drawn it bolder already)
    Look plain = l.look;
    plain.bold = 0.0f;
    const Image own_img = RenderThing(*l.def, plain, l.scale, true, l.flip);
    const tool::ColourSpread own = tool::SpreadOf({own_img.w, own_img.h, own_img.At(0, 0)});
    for (float bold : {0.75f, 1.5f, 2.25f}) {
        Look look = l.look;
        look.bold = bold;
        Layer drawn = ThingLayer(*l.def, look, l.scale, l.flip, cx, bottom);
        // its colours spread as its own picture's do, well within what the data check allows
        if (tool::StrayShare(tool::SpreadOf({drawn.img.w, drawn.img.h, drawn.img.At(0, 0)}), own) >
            tool::kStrayShare * 0.6f)
            break;
        drawn.name = l.name, drawn.file = l.file, drawn.findable = true, drawn.layer = l.layer;
        std::swap(l, drawn);
        const float share = Showing(room, l);
        std::swap(l, drawn);
        if (share > best_share + 0.02f) best = std::move(drawn), best_share = share;
        if (best_share >= kShowShare) break;
    }
    l = std::move(best);
    return best_share >= kShowShare;
}

}  // namespace

bool LayerFoot(const Layer& l, tool::Foot* foot) {
    return tool::FootOf({l.img.w, l.img.h, l.img.At(0, 0)}, l.x, l.y, foot);
}

int FootRow(const Image& img) {
    tool::Foot f;
    return tool::FootOf({img.w, img.h, img.At(0, 0)}, 0, 0, &f) ? f.y : img.h - 1;
}

int CentreOf(const Layer& l) {
    return l.x + int(std::lround(float(kThingPad) + l.def->w * l.scale * 0.5f));
}
int BottomOf(const Layer& l) { return l.y + FootRow(l.img) + 1; }
int LeftAt(const Layer& l, int cx) {
    return cx - int(std::lround(float(kThingPad) + l.def->w * l.scale * 0.5f));
}
int TopAt(const Layer& l, int bottom) { return bottom - 1 - FootRow(l.img); }

const tool::Footing& FootingOf(const Place& p) {
    static std::map<int, tool::Footing> made;
    auto it = made.find(p.index);
    if (it != made.end()) return it->second;
    tool::Footing f;
    f.floor = p.floor;
    f.fronts = p.fronts;
    // a board's top, and its front face a thing may stand at the edge of
    f.waters = p.waters;
    for (const Shelf& s : p.shelves) f.surfaces.push_back({s.x0, s.x1, s.y, s.y + 8, 0, s.open});
    for (const Ground& g : p.ledges) f.surfaces.push_back({g.x0, g.x1, g.y0, g.y1, 0, true});
    for (const Spot& s : p.spots)
        if (s.hangs) f.surfaces.push_back({s.cx, s.cx, s.bottom, s.bottom});
    return made.emplace(p.index, std::move(f)).first->second;
}

bool Rests(const Place& p, const Layer& l) {
    tool::Foot foot;
    return !LayerFoot(l, &foot) || FootingOf(p).Holds(foot, l.def && Floats(*l.def));
}

std::vector<Surface> Surfaces(const Place& p) {
    std::vector<Surface> lines;
    for (const Shelf& s : p.shelves) lines.push_back({s.y, s.y, s.x0, s.x1});
    for (const Spot& s : p.spots)
        if (s.bottom >= 450) lines.push_back({s.bottom, s.bottom, s.cx - 150, s.cx + 150});
    for (const Ground& g : p.grounds) lines.push_back({g.y0, g.y1, g.x0, g.x1});
    for (const Ground& g : p.ledges) lines.push_back({g.y0, g.y1, g.x0, g.x1, true});
    return lines;
}

namespace {

// The thin parts of a thing's picture, and whether they must show (its clues name one, or it is
// known by them: an axe by its handle): worked out once a picture.
struct ThinLook {
    std::vector<uint8_t> mask;
    int count = 0;
    bool must_show = false;
};

const ThinLook& ThinOf(const Layer& thing) {
    static std::map<uint64_t, ThinLook> made;
    // the picture's alpha, its size and its thing name it
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    mix(uint64_t(thing.img.w)), mix(uint64_t(thing.img.h));
    for (const char* c = thing.def ? thing.def->id : ""; *c; ++c) mix(uint64_t(*c));
    for (int y = 0; y < thing.img.h; ++y)
        for (int x = 0; x < thing.img.w; ++x) mix(thing.img.At(x, y)[3]);
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    ThinLook t;
    const tool::RgbaView view{thing.img.w, thing.img.h, thing.img.At(0, 0)};
    t.mask = tool::ThinParts(view);
    for (uint8_t v : t.mask) t.count += v;
    t.must_show = thing.def && (!tool::NamedThinPart(thing.def->clue_en).empty() ||
                                !tool::NamedThinPart(thing.def->clue_de).empty() ||
                                tool::KnownByThinParts(view, t.mask));
    return made.emplace(key, std::move(t)).first->second;
}

}  // namespace

float Showing(const Room& room, const Layer& thing) {
    const ThinLook& look = ThinOf(thing);
    const bool part = look.must_show;
    const std::vector<uint8_t>& thin = look.mask;
    const int count = look.count;
    // as the room shows it whole and as each level that leaves things out shows it
    float share = 1.0f;
    auto measure = [&](const std::vector<std::string>* left_out) {
        share = std::min(share, StandOut(room, thing, nullptr, left_out));
        // a thing whose hollows a drawing behind it fills reads as part of that drawing
        if (HollowsCovered(room, thing, left_out) > tool::kHollowsCovered) share = 0.0f;
        // on the scale of a whole thing's share: a thin part shows at kThinShown
        if (part)
            share = std::min(
                share, (count < tool::kThinPixels ? 0.0f : StandOut(room, thing, &thin, left_out)) +
                           tool::kStandOutShare - tool::kThinShown);
    };
    measure(nullptr);
    for (const std::vector<std::string>& out : LeftOutByLevels(*room.place))
        if (std::find(out.begin(), out.end(), thing.name) == out.end()) measure(&out);
    return share;
}

int KeepThingsSeen(Room& room, Scenery* scenery) {
    int removed = 0, still = 0;
    for (size_t i = 0; i < room.layers.size(); ++i) {
        if (!room.layers[i].findable || Showing(room, room.layers[i]) >= kShowShare) continue;
        // the scenery behind it, when the thing shows without it
        std::vector<size_t> behind;
        for (size_t k = 0; k < room.layers.size(); ++k)
            if (IsSceneryLayer(room.layers[k]) && Behind(room.layers[k], room.layers[i]) &&
                BoxesMeet(room.layers[k], room.layers[i], tool::kRingWidth))
                behind.push_back(k);
        if (!behind.empty()) {
            Away(room.layers, behind, 1);
            const float share = Showing(room, room.layers[i]);
            Away(room.layers, behind, -1);
            if (share >= kShowShare) {
                removed += int(behind.size());
                Remove(room.layers, behind);
                continue;
            }
        }
        if (MoveToShow(room, i, &removed) || SwapToShow(room, i) || Embolden(room, i)) continue;
        const Layer& l = room.layers[i];
        std::fprintf(stderr, "placeart: %s of %s shows in %d%% of it, nowhere more\n",
                     l.name.c_str(), room.place->code, int(100.0f * Showing(room, l)));
        ++still;
    }
    if (scenery && removed > 0) scenery->FillTo(scenery->Count() + removed);
    return still;
}

}  // namespace placeart
