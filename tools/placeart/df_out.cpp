#include "df_out.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "arrange.h"
#include "kit.h"
#include "look/colour.h"
#include "look/difference_look.h"
#include "output.h"
#include "rng.h"
#include "shapes.h"

namespace placeart {

namespace {

using namespace pal;

constexpr int kWinW = 567;  // the window on the room (768 tall), scaled to kDfW x kDfH
constexpr int kPool = 14;

Image ToHalf(const Image& flat, int df_x) {
    return Scaled(Crop(flat, df_x, 0, kWinW, 768), kDfW, kDfH);
}

// The frame both halves sit in: dark wood, a band left free at the top for the game's panel
// and a honey rim round each picture.
Image Frame(const Place& p) {
    demoart::Canvas c(1024, 768);
    const Color wood = Mix(Mix(kPlum, kCocoa, 0.4f), p.tint, 0.12f);
    c.Paint([&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        o = Mix(wood, kPlum, 0.25f * y / 768.0f);
        o = Mix(o, kCream, 0.05f * std::sin(y * 0.11f + std::sin(x * 0.013f) * 3.0f));
    });
    for (int half = 0; half < 2; ++half) {
        const float x0 = float(kDfLeft + 512 * half), y0 = float(kDfTop);
        kit::Solid(
            c,
            [=](float x, float y) {
                return Box(x, y, x0 - 6, y0 - 6, x0 + kDfW + 6, y0 + kDfH + 6, 8);
            },
            kHoney, int(x0) - 8, int(y0) - 8, int(x0) + kDfW + 8, int(y0) + kDfH + 8, 4, 0.4f);
    }
    // small studs in the corners of the band
    for (float sx : {24.0f, 1000.0f})
        kit::Solid(
            c, [=](float x, float y) { return Circle(x, y, sx, 36, 7); }, kHoney, int(sx) - 9, 27,
            int(sx) + 9, 45, 3, 0.6f);
    return Image::From(c);
}

struct Region {
    int x0, y0, x1, y1;  // in half coordinates, inclusive-exclusive
    bool Overlaps(const Region& o, int margin) const {
        return x0 - margin < o.x1 && o.x0 - margin < x1 && y0 - margin < o.y1 && o.y0 - margin < y1;
    }
};

struct Patch {
    Image img;
    Region r;
    int area = 0;
    float mean = 0.0f;
};

// Where a click finds a difference, in half coordinates: the whole of the things it changes as
// they stand in the picture and in its variant (their hit areas, within their hull: a clock's
// face behind a recoloured rim, between a necklace's arms), not only the changed pixels.
std::vector<uint8_t> ThingArea(const std::vector<const Layer*>& things, int room_w, int room_h,
                               int df_x) {
    std::vector<uint8_t> marked(size_t(room_w) * size_t(room_h), 0);
    for (const Layer* l : things)
        for (int y = 0; y < l->img.h; ++y)
            for (int x = 0; x < l->img.w; ++x) {
                const int sx = l->x + x, sy = l->y + y;
                if (sx < 0 || sy < 0 || sx >= room_w || sy >= room_h) continue;
                if (l->img.At(x, y)[3] > kClickAlpha)
                    marked[size_t(sy) * size_t(room_w) + size_t(sx)] = 1;
            }
    const std::vector<uint8_t> whole = HullArea(marked, room_w, room_h);
    Image mask(room_w, room_h);
    for (size_t i = 0; i < whole.size(); ++i) mask.px[i * 4 + 3] = whole[i] ? 255 : 0;
    const Image half = ToHalf(mask, df_x);
    std::vector<uint8_t> out(size_t(half.w) * size_t(half.h));
    for (size_t i = 0; i < out.size(); ++i) out[i] = half.px[i * 4 + 3] >= 128;
    return out;
}

// The pixels where `var` differs from `base` (grown by 3 pixels, softened at the rim), cut out of
// `var`, and the changed things' whole `area` at kHitAlpha at least (their own unchanged pixels,
// so nothing shows); area and mean difference measured on the
// changed pixels before growing.
Patch Diff(const Image& base, const Image& var, const std::vector<uint8_t>& area) {
    const int w = base.w, h = base.h;
    std::vector<float> d(size_t(w) * size_t(h));
    Patch p;
    float sum = 0.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* a = base.At(x, y);
            const uint8_t* b = var.At(x, y);
            const float m = float(
                std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}));
            d[size_t(y) * size_t(w) + size_t(x)] = m;
            if (m > 12.0f) {
                ++p.area;
                sum += m;
            }
        }
    if (p.area == 0) return p;
    p.mean = sum / float(p.area);
    // coverage: 1 within 3 pixels of a changed pixel, falling to 0 at 5
    std::vector<float> cover(d.size(), 0.0f);
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (d[size_t(y) * size_t(w) + size_t(x)] <= 12.0f) continue;
            for (int j = -5; j <= 5; ++j)
                for (int i = -5; i <= 5; ++i) {
                    const int px = x + i, py = y + j;
                    if (px < 0 || py < 0 || px >= w || py >= h) continue;
                    const float r = std::hypot(float(i), float(j));
                    const float c = std::clamp((5.0f - r) / 2.0f, 0.0f, 1.0f);
                    float& dst = cover[size_t(py) * size_t(w) + size_t(px)];
                    if (c > dst) dst = c;
                    if (c > 0.0f) {
                        x0 = std::min(x0, px);
                        y0 = std::min(y0, py);
                        x1 = std::max(x1, px + 1);
                        y1 = std::max(y1, py + 1);
                    }
                }
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (!area[i]) continue;
            cover[i] = std::max(cover[i], float(kHitAlpha) / 255.0f);
            x0 = std::min(x0, x), y0 = std::min(y0, y);
            x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
        }
    p.r = {x0, y0, x1, y1};
    p.img = Image(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* o = p.img.At(x - x0, y - y0);
            const uint8_t* s = var.At(x, y);
            o[0] = s[0];
            o[1] = s[1];
            o[2] = s[2];
            o[3] = uint8_t(std::lround(255.0f * cover[size_t(y) * size_t(w) + size_t(x)]));
        }
    return p;
}

float ColourDistance(const Color& a, const Color& b) {
    return std::hypot(a.r - b.r, std::hypot(a.g - b.g, a.b - b.b));
}

// A palette colour for a recolouring: far from `from` for an easy change, nearer for a subtle
// one (never closer than a clear step).
Color Recolour(const Color& from, float subtle, Rng& rng) {
    std::vector<Color> cols = {kCoral, kHoney,   kTeal, kRose,   kPlum,
                               kCream, kApricot, kLeaf, kButter, kSea};
    std::vector<Color> ok;
    for (const Color& c : cols)
        if (ColourDistance(c, from) > 70.0f) ok.push_back(c);
    std::sort(ok.begin(), ok.end(), [&](const Color& a, const Color& b) {
        return ColourDistance(a, from) > ColourDistance(b, from);
    });
    const int pick =
        std::min(int(ok.size()) - 1, int(subtle * float(ok.size() - 1) * 0.8f) + rng.Below(2));
    return ok[size_t(std::max(0, pick))];
}

const char* const kAdded[] = {"butterfly", "ladybird", "leaf",  "feather", "bird", "acorn",
                              "balloon",   "seashell", "snail", "apple",   "dice", "ball"};

// The things wholly inside the window on the room, in a shuffled order.
std::vector<int> Candidates(const Room& room, Rng& rng) {
    const Place& p = *room.place;
    std::vector<int> cand;
    for (size_t i = 0; i < room.layers.size(); ++i) {
        const Layer& l = room.layers[i];
        if (!l.findable) continue;
        if (l.x < p.df_x + 6 || l.x + l.img.w > p.df_x + kWinW - 6 || l.y < 6 ||
            l.y + l.img.h > 762)
            continue;
        cand.push_back(int(i));
    }
    for (size_t i = cand.size(); i > 1; --i)
        std::swap(cand[i - 1], cand[size_t(rng.Below(int(i)))]);
    return cand;
}

// The width of what shows of a drawing.
int SeenWidth(const Image& img) {
    int x0 = img.w, x1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.At(x, y)[3] >= tool::kSeenAlpha) x0 = std::min(x0, x), x1 = std::max(x1, x);
    return x1 < x0 ? 0 : x1 - x0 + 1;
}

// A thing moved plainly elsewhere shows it gone from there at a glance (look/difference_look.h):
// by twice its own width and this gap.
constexpr int kMoveGap = 24;

// Changes thing `c` of the room's layers `v` by `kind`; false when the kind does not suit it (no
// counterfeit detail) or the thing, moved, would leave the window or rest on nothing.
bool Vary(const Place& p, const std::string& kind, float subtle, Rng& rng, std::vector<Layer>& v,
          int c) {
    Layer& l = v[size_t(c)];
    Look look = l.look;
    if (kind == "recoloured") {
        look.main = Recolour(look.main, subtle, rng);
    } else if (kind == "accent") {
        look.accent = Recolour(look.accent, subtle, rng);
    } else if (kind == "detail") {
        if (l.def->fakes == 0) return false;
        look.fake = 1 + rng.Below(l.def->fakes);
    } else if (kind == "removed") {
        v.erase(v.begin() + c);
        return true;
    } else if (kind == "moved") {
        // along its board or the floor, either way, clear of where it stood
        const int by = 2 * SeenWidth(l.img) + kMoveGap;
        const Layer home = l;
        const int first = rng.Below(2) ? 1 : -1;
        for (int dir : {first, -first}) {
            l = home;
            l.x += dir * by;
            if (l.x >= p.df_x + 6 && l.x + l.img.w <= p.df_x + kWinW - 6 && Rests(p, l))
                return true;
        }
        return false;
    }
    l.img = RenderThing(*l.def, look, l.scale, true, l.flip);
    return true;
}

// A difference the room takes when a player sees it at a glance: the kind, the layers with it,
// the things it changes (as they were and are).
using Accept = std::function<bool(const std::string&, const std::vector<Layer>&,
                                  const std::vector<const Layer*>&)>;

// Things added where such things rest (on a shelf or the ground) or fly, until the pool is full;
// the tries it took.
int AddThings(const Room& room, Rng& rng, const DfSet& df, const Accept& accept) {
    const Place& p = *room.place;
    std::vector<std::string> added;
    int t = 0;
    for (; t < 400 && int(df.pool.size()) < kPool; ++t) {
        const char* id = kAdded[rng.Below(int(sizeof kAdded / sizeof kAdded[0]))];
        bool present = std::find(added.begin(), added.end(), id) != added.end();
        // (scenery may show the same thing: one more of it is still a difference)
        for (const Layer& o : room.layers)
            present |= o.findable && o.def && std::string(o.def->id) == id;
        const ObjectDef* d = FindObject(id);
        if (present || !d) continue;
        const bool flies = std::string(id) == "butterfly" || std::string(id) == "balloon";
        int cx = p.df_x + 50 + rng.Below(kWinW - 100), bottom = 660 + rng.Below(90);
        if (flies) {
            bottom = 200 + rng.Below(420);
        } else if (rng.Below(2) && !p.shelves.empty()) {
            const Shelf& sh = p.shelves[size_t(rng.Below(int(p.shelves.size())))];
            const int lo = std::max(sh.x0 + 20, p.df_x + 50),
                      hi = std::min(sh.x1 - 20, p.df_x + kWinW - 50);
            if (hi <= lo) continue;
            cx = lo + rng.Below(hi - lo);
            bottom = sh.y;
        }
        std::vector<Layer> v = room.layers;
        Layer a = ThingLayer(*d, d->look, 0.85f, rng.Below(2) == 1, cx, bottom);
        if (!flies && !Rests(p, a)) continue;  // on a board or the floor, not a front
        a.layer = 9;
        v.push_back(a);
        if (accept(std::string("added ") + id, v, {&v.back()})) added.push_back(id);
    }
    return t;
}

// The levels: the easiest for early places, a harder window later; the second level harder.
void ChooseLevels(DfSet& df, const Place& p, float subtle) {
    std::vector<int> order(df.pool.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return df.pool[size_t(a)].ease > df.pool[size_t(b)].ease;
    });
    const int n1 = 5 + (p.index >= 5) + (p.index >= 10), n2 = std::min(7, n1 + 1);
    const int spare = std::max(0, int(order.size()) - n1 - n2);
    const int offset = int(std::lround(subtle * float(spare)));
    for (int i = 0; i < n1 + n2 && offset + i < int(order.size()); ++i)
        df.level[i < n1 ? 0 : 1].push_back(order[size_t(offset + i)]);
}

}  // namespace

DfSet MakeDf(const Room& room) {
    const Place& p = *room.place;
    const float subtle = float(p.index) / 14.0f;
    Rng rng(uint64_t(p.seed) * 977u + 13u);
    DfSet df;
    const Image half = ToHalf(Flatten(room.backdrop, room.layers), p.df_x);
    df.base = Frame(p);
    Composite(df.base, half, kDfLeft, kDfTop);
    Composite(df.base, half, kDfLeft + 512, kDfTop);
    const std::vector<int> cand = Candidates(room, rng);
    // the picture as the game shows it, from its JPEG: a difference is measured on that
    const Image shown = AsJpg(df.base);
    std::vector<Region> taken;
    const Accept accept = [&](const std::string& kind, const std::vector<Layer>& layers,
                              const std::vector<const Layer*>& things) {
        const Patch patch = Diff(half, ToHalf(Flatten(room.backdrop, layers), p.df_x),
                                 ThingArea(things, room.backdrop.w, room.backdrop.h, p.df_x));
        if (patch.area == 0) return false;
        for (const Region& r : taken)
            if (patch.r.Overlaps(r, 6)) return false;
        const int x = kDfLeft + 512 + patch.r.x0, y = kDfTop + patch.r.y0;
        tool::SeenDifference seen;
        if (!tool::DifferenceOnScreen({shown.w, shown.h, shown.At(0, 0)},
                                      {patch.img.w, patch.img.h, patch.img.At(0, 0)}, x, y,
                                      &seen) ||
            !seen.Shows())
            return false;
        taken.push_back(patch.r);
        df.pool.push_back({kind, patch.img, x, y, float(seen.area) * seen.contrast / 1000.0f});
        return true;
    };
    // kinds rotate; later places lean to the subtler ones
    const std::vector<std::string> easy = {"recoloured", "removed", "moved",
                                           "accent",     "removed", "recoloured"};
    const std::vector<std::string> hard = {"recoloured", "detail", "moved",
                                           "removed",    "accent", "detail"};
    size_t next = 0;
    int tries = 0;
    for (int c : cand) {
        if (int(df.pool.size()) >= kPool) break;
        for (int attempt = 0; attempt < 3 && int(df.pool.size()) < kPool; ++attempt, ++tries) {
            const bool subtle_kind = rng.Float() < subtle;
            const std::string kind = (subtle_kind ? hard : easy)[(next + size_t(attempt)) % 6];
            std::vector<Layer> v = room.layers;
            if (!Vary(p, kind, subtle, rng, v, c)) continue;
            // the thing as it was and as it is (a removed one only as it was)
            std::vector<const Layer*> things = {&room.layers[size_t(c)]};
            if (kind != "removed") things.push_back(&v[size_t(c)]);
            if (accept(kind + " " + room.layers[size_t(c)].def->id, v, things)) {
                ++next;
                break;
            }
        }
    }
    tries += AddThings(room, rng, df, accept);
    if (int(df.pool.size()) < 12)
        std::fprintf(stderr, "placeart: %s has only %zu differences after %d tries\n", p.code,
                     df.pool.size(), tries);
    ChooseLevels(df, p, subtle);
    return df;
}

bool WriteDf(const DfSet& df, const Place& p, const std::string& data) {
    // "df_" keeps the archive's names (last folder and file) apart from the room's
    const std::string folder = "df_" + std::string(p.code) + "/";
    const std::string dir = data + "/findifference/" + folder;
    if (!SaveJpg(dir + "base.jpg", df.base)) return false;
    auto file = [](size_t i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "diff_%02zu.png", i + 1);
        return std::string(buf);
    };
    for (size_t i = 0; i < df.pool.size(); ++i)
        if (!SavePng(dir + file(i), df.pool[i].img)) return false;
    for (int lv = 0; lv < 2; ++lv) {
        std::ostringstream lua;
        lua << "-- " << p.en << ", find the differences, level " << lv + 1
            << " of 2: drawn by tools/placeart.\n"
            << "-- X, Y, Width and Height are screen pixels; every layer but the last is a "
               "difference (in the\n-- right half), the last is the picture.\n"
            << "Layers = {\n";
        int n = 0;
        for (int i : df.level[lv]) {
            const Difference& d = df.pool[size_t(i)];
            lua << "   { Name = \"diff_" << ++n << "\", Image = \"" << folder << file(size_t(i))
                << "\", X = " << d.x << ", Y = " << d.y << ", Width = " << d.img.w
                << ", Height = " << d.img.h << " },  -- " << d.kind << "\n";
        }
        lua << "   { Name = \"picture\", Image = \"" << folder
            << "base.jpg\", X = 0, Y = 0, Width = 1024, Height = 768 },\n}\n";
        if (!WriteText(data + "/levels/df_" + p.code + "_" + std::to_string(lv + 1) + ".lua",
                       lua.str()))
            return false;
    }
    return true;
}

Image DfScreen(const DfSet& df, int level) {
    Image out = df.base;
    for (int i : df.level[level]) {
        const Difference& d = df.pool[size_t(i)];
        Composite(out, d.img, d.x, d.y);
    }
    return out;
}

}  // namespace placeart
