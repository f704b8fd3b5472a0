#include "view.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "arrange.h"
#include "campaign_out.h"
#include "look/footing.h"
#include "look/stand_out.h"

namespace placeart {

namespace {

constexpr uint8_t kSeen = 128;    // a pixel a player sees
constexpr uint8_t kClicked = 10;  // the modes take a click where alpha is above this

bool Clickable(const Layer& l) { return l.findable || IsCoinLayer(l); }

bool Overlaps(const Layer& a, const Layer& b) {
    return a.x < b.x + b.img.w && b.x < a.x + a.img.w && a.y < b.y + b.img.h && b.y < a.y + a.img.h;
}

// `a` is drawn after `b` (both layers of the room): a lower LayerID, or the same one later in
// the room's file.
bool DrawnAfter(const Layer& a, const Layer& b) {
    return a.layer < b.layer || (a.layer == b.layer && &a > &b);
}

// The share of `thing`'s seen pixels hidden by the room's layers drawn in front of it (scenery
// left out when asked), and the layer that hides most.
float Hidden(const Room& room, const Layer& thing, bool scenery, const Layer** most) {
    std::vector<const Layer*> front;
    for (const Layer& o : room.layers)
        if (&o != &thing && DrawnAfter(o, thing) && Overlaps(o, thing) &&
            (scenery || !IsSceneryLayer(o)))
            front.push_back(&o);
    std::map<const Layer*, int> blame;
    int seen = 0, hidden = 0;
    for (int y = 0; y < thing.img.h; ++y)
        for (int x = 0; x < thing.img.w; ++x) {
            const int sx = thing.x + x, sy = thing.y + y;
            if (thing.img.At(x, y)[3] < kSeen || sx < 0 || sy < 0 || sx >= 1024 || sy >= 768)
                continue;
            ++seen;
            for (const Layer* o : front) {
                const int ox = sx - o->x, oy = sy - o->y;
                if (ox < 0 || oy < 0 || ox >= o->img.w || oy >= o->img.h) continue;
                const uint8_t a = o->img.At(ox, oy)[3];
                if (Clickable(*o) ? a > kClicked : a >= kSeen) {
                    ++hidden, ++blame[o];
                    break;
                }
            }
        }
    if (most) {
        *most = nullptr;
        for (const auto& [layer, count] : blame)
            if (!*most || count > blame[*most]) *most = layer;
    }
    return seen ? float(hidden) / float(seen) : 0.0f;
}

// Moves a coin pile along its floor line to the nearest place where it rests, lies over no
// thing to find nor another pile and only scenery (which then goes behind it) may hide it, then
// to the nearest such place on the place's other surfaces; false (and back home) when there is
// none.
bool MoveCoin(Room& room, Layer& coin) {
    const int home_x = coin.x, home_y = coin.y;
    // along its line first; a pile on the floor may then move a little nearer or further
    const bool floor = coin.y + coin.img.h >= 500;
    std::vector<std::pair<int, int>> tries;
    for (int dy = floor ? -96 : 0; dy <= (floor ? 96 : 0); dy += 12)
        for (int dx = -480; dx <= 480; dx += 12)
            if ((dx || dy) && home_y + dy + coin.img.h <= 768) tries.push_back({dx, dy});
    std::stable_sort(tries.begin(), tries.end(), [](const auto& a, const auto& b) {
        const int ka = std::abs(a.first) + 2 * std::abs(a.second) + (a.second ? 1000 : 0);
        const int kb = std::abs(b.first) + 2 * std::abs(b.second) + (b.second ? 1000 : 0);
        return ka < kb || (ka == kb && a < b);
    });
    // then the other surfaces, nearest first (a shelf full of things has no room left)
    tool::Foot foot;
    tool::FootOf({coin.img.w, coin.img.h, coin.img.At(0, 0)}, 0, 0, &foot);
    std::vector<std::pair<int, int>> further;
    for (const Surface& line : Surfaces(*room.place))
        for (int y = line.y0; y <= line.y1; y += 12)
            for (int x = std::max(line.x0, 30); x <= std::min(line.x1, 994); x += 12)
                further.push_back({x - foot.x - home_x, y - 1 - foot.y - home_y});
    std::stable_sort(further.begin(), further.end(), [](const auto& a, const auto& b) {
        return long(a.first) * a.first + long(a.second) * a.second <
               long(b.first) * b.first + long(b.second) * b.second;
    });
    tries.insert(tries.end(), further.begin(), further.end());
    for (const auto& [dx, dy] : tries) {
        coin.x = home_x + dx, coin.y = home_y + dy;
        if (coin.x < 0 || coin.x + coin.img.w > 1024 || coin.y < 72 || coin.y + coin.img.h > 768 ||
            !Rests(*room.place, coin))
            continue;
        bool clear =
            Hidden(room, coin, false, nullptr) <= kHiddenShare && !UnderPanels(*room.place, coin);
        for (const Layer& o : room.layers)
            if (clear && &o != &coin && Clickable(o)) clear = !Overlaps(coin, o);
        if (clear) return true;
    }
    coin.x = home_x, coin.y = home_y;
    return false;
}

}  // namespace

const std::vector<ScreenBox>& ModeScreen(const std::string& mode) {
    static const std::map<std::string, std::vector<ScreenBox>> screens = {
        {"nh", {{0, 0, 1024, 72}}},
        // the portrait (ui_findxport_NNN: 256 x 256 less its clip of 80 x 40) and the bubble
        {"ho", {{0, 0, 1024, 72}, {8, 80, 176, 216}, {176, 80, 400, 80}}},
        {"pc", {{0, 0, 1024, 72}, {8, 80, 104, 104}}},
        // four cards 72 high, 84 apart from y = 92, and the bags and coins on them
        {"rm", {{0, 0, 1024, 72}, {0, 92, 288, 324}}},
    };
    static const std::vector<ScreenBox> none;
    auto it = screens.find(mode);
    return it == screens.end() ? none : it->second;
}

const std::vector<ScreenBox>& PanelZones(const Place& place) {
    static std::map<int, std::vector<ScreenBox>> zones;
    auto it = zones.find(place.index);
    if (it != zones.end()) return it->second;
    std::vector<ScreenBox>& out = zones[place.index];
    constexpr int kMargin = 4;
    for (const char* mode : CampaignPlan()[size_t(place.index)])
        for (const ScreenBox& b : ModeScreen(mode))
            if (b.y > 0)
                out.push_back({b.x - kMargin, b.y - kMargin, b.w + 2 * kMargin, b.h + 2 * kMargin});
    return out;
}

bool UnderPanels(const Place& place, const Layer& l) {
    for (const ScreenBox& b : PanelZones(place))
        if (l.x < b.x + b.w && b.x < l.x + l.img.w && l.y < b.y + b.h && b.y < l.y + l.img.h)
            for (int y = std::max(0, b.y - l.y); y < std::min(l.img.h, b.y + b.h - l.y); ++y)
                for (int x = std::max(0, b.x - l.x); x < std::min(l.img.w, b.x + b.w - l.x); ++x)
                    if (l.img.At(x, y)[3] >= kSeen) return true;
    return false;
}

namespace {

// The layers drawn behind `thing` that reach into its ring, back to front; those a level leaves
// out (`left_out`) left out.
std::vector<const Layer*> LayersBehind(const Room& room, const Layer& thing,
                                       const std::vector<std::string>* left_out) {
    std::vector<const Layer*> behind;
    const int r = tool::kRingWidth;
    for (const Layer& o : room.layers)
        if (&o != &thing && DrawnAfter(thing, o) && o.x < thing.x + thing.img.w + r &&
            thing.x - r < o.x + o.img.w && o.y < thing.y + thing.img.h + r &&
            thing.y - r < o.y + o.img.h &&
            !(left_out && std::find(left_out->begin(), left_out->end(), o.name) != left_out->end()))
            behind.push_back(&o);
    std::stable_sort(behind.begin(), behind.end(), [](const Layer* a, const Layer* b) {
        return a->layer > b->layer || (a->layer == b->layer && a < b);
    });
    return behind;
}

}  // namespace

float StandOut(const Room& room, const Layer& thing, const std::vector<uint8_t>* only,
               const std::vector<std::string>* left_out) {
    const std::vector<const Layer*> behind = LayersBehind(room, thing, left_out);
    auto under = [&](int sx, int sy, float* rgb) {
        if (sx < 0 || sy < 0 || sx >= 1024 || sy >= 768) return false;
        const uint8_t* p = room.backdrop.At(sx, sy);
        for (int c = 0; c < 3; ++c) rgb[c] = float(p[c]);
        for (const Layer* o : behind) {
            const int x = sx - o->x, y = sy - o->y;
            if (x < 0 || y < 0 || x >= o->img.w || y >= o->img.h) continue;
            const uint8_t* q = o->img.At(x, y);
            const float a = float(q[3]) / 255.0f;
            for (int c = 0; c < 3; ++c) rgb[c] = float(q[c]) * a + rgb[c] * (1.0f - a);
        }
        return true;
    };
    // a colour just apart from the ring's mean may not be once the backdrop is a JPEG
    return tool::StandOutShare({thing.img.w, thing.img.h, thing.img.At(0, 0)}, thing.x, thing.y,
                               under, only, tool::kStandApart + kApartMargin);
}

float HollowsCovered(const Room& room, const Layer& thing,
                     const std::vector<std::string>* left_out) {
    const std::vector<const Layer*> behind = LayersBehind(room, thing, left_out);
    return tool::HollowsCovered({thing.img.w, thing.img.h, thing.img.At(0, 0)}, thing.x, thing.y,
                                [&](int sx, int sy) {
                                    for (const Layer* o : behind) {
                                        const int x = sx - o->x, y = sy - o->y;
                                        if (x >= 0 && y >= 0 && x < o->img.w && y < o->img.h &&
                                            o->img.At(x, y)[3] >= tool::kSeenAlpha)
                                            return true;
                                    }
                                    return false;
                                });
}

float HiddenShare(const Room& room, const Layer& thing, const Layer** most) {
    return Hidden(room, thing, true, most);
}

std::vector<std::string> UnderScreen(const Place& place, const std::string& mode) {
    std::vector<std::string> out;
    const std::vector<ScreenBox>& boxes = ModeScreen(mode);
    for (const Layer& l : ThingLayers(place)) {
        int seen = 0, under = 0;
        for (int y = 0; y < l.img.h; ++y)
            for (int x = 0; x < l.img.w; ++x) {
                if (l.img.At(x, y)[3] < kSeen) continue;
                const int sx = l.x + x, sy = l.y + y;
                ++seen;
                for (const ScreenBox& b : boxes)
                    if (sx >= b.x && sy >= b.y && sx < b.x + b.w && sy < b.y + b.h) {
                        ++under;
                        break;
                    }
            }
        if (seen && float(under) > kHiddenShare * float(seen)) out.push_back(l.name);
    }
    return out;
}

int KeepThingsInView(Room& room) {
    int hidden = 0;
    // the coins first: one that moves must not land on a thing it was checked against
    for (bool coins : {true, false})
        for (Layer& shown : room.layers) {
            if (coins ? !IsCoinLayer(shown) : !shown.findable) continue;
            // a pile its line found no place for (under a panel, past a board's end) moves on
            if (coins && (UnderPanels(*room.place, shown) || !Rests(*room.place, shown)) &&
                !MoveCoin(room, shown)) {
                std::fprintf(stderr, "placeart: %s of %s finds no place where it rests in view\n",
                             shown.name.c_str(), room.place->code);
                ++hidden;
            }
            for (int tries = 0; tries < 64; ++tries) {
                const Layer* most = nullptr;
                if (HiddenShare(room, shown, &most) <= kHiddenShare || !most) break;
                Layer& by = room.layers[size_t(most - room.layers.data())];
                if (IsSceneryLayer(by)) {
                    by.layer = shown.layer + 2;  // behind it, where it shows round it
                } else if (IsCoinLayer(by) ? MoveCoin(room, by) : coins && MoveCoin(room, shown)) {
                    continue;
                } else {
                    std::fprintf(stderr, "placeart: %s of %s: %d%% hidden by %s\n",
                                 shown.name.c_str(), room.place->code,
                                 int(100.0f * HiddenShare(room, shown)), by.name.c_str());
                    ++hidden;
                    break;
                }
            }
        }
    return hidden;
}

}  // namespace placeart
