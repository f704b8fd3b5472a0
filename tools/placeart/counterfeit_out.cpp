/*
 * Works out a place's counterfeit games from its seed, then draws and writes what they need.
 * MakeCounterfeits settles the picture list, the spawn points and the rounds without drawing.
 * WriteCounterfeits renders that set and writes the pictures, the board and two layouts, while
 * WriteCounterfeitTables makes the sets again for all places and writes only the Lua tables. The
 * two agree because a set depends on nothing but its place, so the order of the random draws
 * matters. A picture's name ties it all together: it is the file path, the entry in a round and
 * the key by which a drawing is found.
 */
#include "counterfeit_out.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "kit.h"
#include "look/colour.h"
#include "look/counterfeit_look.h"
#include "look/seen_change.h"
#include "rng.h"
#include "shapes.h"

namespace placeart {

namespace {

using namespace pal;

constexpr int kRounds = 5;
constexpr int kPairPoints = 10;  // up to nine pictures and the game's twin
constexpr int kOddPoints = 9;    // up to eight copies and the counterfeit

// Brings the longer side to 128 pixels whatever the thing's own size: 64 x 32 gets a scale of 2,
// 256 x 100 a scale of 0.5.
float BoardScale(const ObjectDef& d) { return 128.0f / std::max(d.w, d.h); }

// A picture of the board: the thing alone, a click anywhere on it (inside a necklace's open
// arms too) takes it; a counterfeit shows its board's variant.
Image BoardPicture(const ObjectDef& d, Look look, int fake) {
    // `look` is a copy, so the definition's own look keeps its values.
    look.fake = fake;
    look.board = true;
    Image img = RenderThing(d, look, BoardScale(d));
    AddWholeHitArea(img);
    return img;
}

// The genuine thing has no suffix and variant 2 ends in "_f2". Rounds store this string and
// CounterfeitScreen compares it, so both must build it here.
std::string PictureName(const Place& p, const ObjectDef& d, int fake) {
    return std::string("counterfeit/cf_") + p.code + "/" + d.id +
           (fake ? "_f" + std::to_string(fake) : std::string()) + ".png";
}

// Points on a jittered 4 x 3 grid clear of the game's panels, each turned a little.
std::vector<SpawnPoint> Points(int n, Rng& rng) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) cells.push_back({c, r});
    // Shuffles the twelve cells, so taking the first n leaves the empty cells in random spots.
    // More than twelve points cannot be had: the loop below stops at the last cell.
    for (size_t i = cells.size(); i > 1; --i)
        std::swap(cells[i - 1], cells[size_t(rng.Below(int(i)))]);
    std::vector<SpawnPoint> pts;
    for (int i = 0; i < n && i < int(cells.size()); ++i) {
        // Columns are about 239 pixels apart on a 1024 screen and rows about 201 on a 768 one.
        // With the jitter at its worst, neighbours still keep about 187 pixels across and 155
        // down, against a picture's longer side of 128.
        const float x = 0.15f + 0.233f * float(cells[size_t(i)].first) + rng.Range(-0.025f, 0.025f);
        const float y = 0.27f + 0.262f * float(cells[size_t(i)].second) + rng.Range(-0.03f, 0.03f);
        pts.push_back({x, y, rng.Range(-25.0f, 25.0f)});
    }
    return pts;
}

Image Board(const Place& p) {
    demoart::Canvas c(1024, 1024);
    const Color cloth = Mix(p.tint, kPlum, 0.5f), light = Mix(p.tint2, kCream, 0.2f);
    c.Paint([&](float x, float y, Color& o, float& a) {
        a = 1.0f;
        // a velvet cloth with a diamond pattern, darker towards the edges
        const float u = (x + y) / 64.0f, v = (x - y) / 64.0f;
        // Distance to the nearest whole u or v, which is a diagonal line: the point (64, 0) has u
        // = 1 and lies on one.
        const float du = std::fabs(u - std::round(u)), dv = std::fabs(v - std::round(v));
        o = cloth;
        if (std::min(du, dv) < 0.04f) o = Mix(cloth, light, 0.18f);
        // 3200 is 50 times 64, so it keeps fmod's argument positive without shifting the pattern.
        // The small diamonds centre on points such as (32, 32), where u = 1 and v = 0: every
        // second crossing of the lines, as (0, 0) gets none.
        const float cx = std::fmod(x + 3200.0f, 64.0f) - 32.0f,
                    cy = std::fmod(y + 3200.0f, 64.0f) - 32.0f;
        if (std::fabs(cx) + std::fabs(cy) < 5.0f) o = Mix(cloth, light, 0.45f);
        // Centred on y = 384, the middle of the 768 rows that are seen, not of the whole canvas.
        const float dx = (x - 512.0f) / 560.0f, dy = (y - 384.0f) / 440.0f;
        o = Mix(o, kPlum, 0.35f * demoart::Smooth(0.3f, 1.4f, dx * dx + dy * dy));
    });
    // a gold braid round the visible part
    kit::Flat(
        c, [](float x, float y) { return std::fabs(Box(x, y, 22, 70, 1002, 746, 18)) - 3.0f; },
        kHoney, 0.9f, 0, 0, 1024, 768);
    return Opaque(Image::From(c));
}

// Tells on stderr each two pictures of a thing (its genuine one and its counterfeits) that a
// player could not tell apart on the board: at their size, on the board's colour, turned by the
// angles between the board's points (look/counterfeit_look.h; the data check tells the same).
void TellUnseenCounterfeits(const CounterfeitSet& set, const Place& p, const Image& board,
                            const std::map<std::string, Image>& drawn) {
    // Averages only the rows a player sees, since the darker rows below would pull the colour off.
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < 768 && y < board.h; ++y)
        for (int x = 0; x < board.w; ++x)
            for (int k = 0; k < 3; ++k) sum[k] += board.At(x, y)[k];
    const double n = double(board.w) * std::min(768, board.h);
    const float colour[3] = {float(sum[0] / n), float(sum[1] / n), float(sum[2] / n)};
    std::vector<float> turns;
    // Angles are paired within one layout only, as the two games never share a screen. Each pair
    // comes in both signs, and a point with itself gives 0: 10 x 10 + 9 x 9 = 181 turns.
    for (const auto* points : {&set.pair_points, &set.odd_points})
        for (const SpawnPoint& a : *points)
            for (const SpawnPoint& b : *points) turns.push_back(a.rot - b.rot);
    for (size_t i = 0; i < set.pictures.size(); ++i)
        for (size_t j = i + 1; j < set.pictures.size(); ++j) {
            const CounterfeitPicture &a = set.pictures[i], &b = set.pictures[j];
            if (a.def != b.def) continue;
            // at() throws for a name that was not drawn, so the caller must fill `drawn` from the
            // same set first.
            const Image &ia = drawn.at(a.name), &ib = drawn.at(b.name);
            const tool::SeenChange change =
                tool::LeastChange(tool::RgbaView{ia.w, ia.h, ia.px.data()},
                                  tool::RgbaView{ib.w, ib.h, ib.px.data()}, colour, turns);
            // This only warns; the files are written all the same.
            if (!change.Shows())
                std::fprintf(stderr,
                             "placeart: %s: %s beside %s: a change of %d pixels of Delta E %.0f "
                             "a player sees at a glance (%d of Delta E %.0f wanted)\n",
                             p.code, b.name.c_str(), a.name.c_str(), change.area,
                             double(change.contrast), tool::kSeenChangeArea,
                             double(tool::kSeenChangeContrast));
        }
}

}  // namespace

std::string PairsData(const Place& place) { return std::string("cf_") + place.code; }

// Location 7 gives "cf008". The buffer holds any int with its sign.
std::string OddData(const Place& place) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "cf%03d", MapLocation(place) + 1);
    return buf;
}

CounterfeitSet MakeCounterfeits(const Place& p) {
    CounterfeitSet set;
    // Seeded from the place alone, so a second call gives the same names, points and rounds.
    Rng rng(uint64_t(p.seed) * 7919u + 3u);
    std::vector<const ObjectDef*> things;
    // Things without variants are left out here, which keeps the Below(d.fakes) and % d.fakes
    // further down from getting zero.
    for (const char* id : p.counterfeits)
        if (const ObjectDef* d = FindObject(id); d && d->fakes > 0) things.push_back(d);
    for (const ObjectDef* d : things)
        for (int f = 0; f <= d->fakes; ++f) set.pictures.push_back({PictureName(p, *d, f), d, f});
    // Drawn before the rounds and before the early return, so the layouts have their points even
    // when no thing qualifies. Swapping these two lines would change both layouts and the rounds
    // after them.
    set.pair_points = Points(kPairPoints, rng);
    set.odd_points = Points(kOddPoints, rng);
    if (things.empty()) return set;

    // Rounds grow with the round number and the place's index. The pairs game aims at 4 pictures
    // for index 0, round 1; index 12, round 5 would give 10 and is held to 9, leaving a point for
    // the twin.
    for (int r = 1; r <= kRounds; ++r) {
        // pairs: k distinct pictures, each thing with one or two of its variants
        const int k = std::min(kPairPoints - 1, 4 + p.index / 5 + r - 1);
        // Shuffles a copy, because the odd-one game below picks from `things` by position.
        std::vector<const ObjectDef*> order = things;
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[size_t(rng.Below(int(i)))]);
        // each thing brings its genuine picture and a counterfeit, so near twins lie about
        std::vector<std::string> items;
        // With k = 5 and four things, the first two bring two pictures each and the third only its
        // genuine one. When the things run out first, the round stays shorter than k.
        for (size_t t = 0; int(items.size()) < k && t < order.size(); ++t) {
            const ObjectDef& d = *order[t];
            items.push_back(PictureName(p, d, 0));
            if (int(items.size()) < k) items.push_back(PictureName(p, d, 1 + rng.Below(d.fakes)));
            if (int(items.size()) < k && d.fakes > 1 && k > 2 * int(order.size()))
                items.push_back(PictureName(p, d, d.fakes));
        }
        // Item i lies on point i and the points stay the same in all rounds, so without this
        // shuffle a thing and its counterfeit would always take neighbouring points in the list.
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[size_t(rng.Below(int(i)))]);
        set.pairs.push_back({PairsData(p) + "_" + std::to_string(r), r, items});

        // the odd one: copies of a genuine thing, the counterfeit second (so the first repeat
        // names the genuine one)
        const ObjectDef& d = *things[size_t((r - 1 + p.index) % int(things.size()))];
        // Index 0, round 1 has 4 copies and the counterfeit; index 8, round 5 would have 10 copies
        // and is held to 8, which with the counterfeit fills the nine points.
        const int copies = std::min(kOddPoints - 1, 3 + p.index / 4 + r);
        std::vector<std::string> odd(size_t(copies + 1), PictureName(p, d, 0));
        // Steps through the variants by round: with two of them, rounds 1 to 5 show 1, 2, 1, 2, 1.
        // No random number is used, so changes here leave the pairs rounds alone.
        odd[1] = PictureName(p, d, 1 + (r - 1) % d.fakes);
        set.odd.push_back({OddData(p) + "_" + std::to_string(r), r, odd});
    }
    return set;
}

bool WriteCounterfeits(const CounterfeitSet& set, const Place& p, const std::string& data) {
    std::map<std::string, Image> drawn;
    for (const CounterfeitPicture& pic : set.pictures) {
        // Kept as well as saved, since the comparison below needs all variants of a thing at once.
        const Image& img = drawn[pic.name] = BoardPicture(*pic.def, pic.def->look, pic.fake);
        if (!SavePng(data + "/" + pic.name, img)) return false;
    }
    const Image board = Board(p);
    TellUnseenCounterfeits(set, p, board, drawn);
    const std::string folder = data + "/counterfeit/cf_" + p.code + "/";
    // Stops at the first file that fails; those already written stay on disk.
    return SaveJpg(folder + "board.jpg", board) &&
           WriteText(
               data + "/layouts/" + PairsData(p) + ".lua",
               LayoutLua(p.en + std::string(", the counterfeit pairs: one picture on each point."),
                         set.pair_points)) &&
           WriteText(
               data + "/layouts/" + OddData(p) + ".lua",
               LayoutLua(p.en + std::string(", find the counterfeit: one picture on each point."),
                         set.odd_points));
}

bool WriteCounterfeitTables(const std::string& data) {
    std::ostringstream lua, sprites;
    lua << "-- The rounds of the counterfeit games: drawn by tools/placeart. cf_<place>_<round> "
           "rounds are\n-- the pairs game (distinct pictures; the game repeats one of them on "
           "the layout's last point);\n-- cfNNN_<round> rounds are the odd one (copies of one "
           "picture and its counterfeit second).\nCounterfeit_data = {\n";
    sprites << "-- The boards of the counterfeit games, 1024 x 1024 (the top 768 rows are seen): "
               "drawn by\n-- tools/placeart. Both games of a place share its board.\nSprites = {\n";
    for (const Place& p : Places()) {
        const CounterfeitSet set = MakeCounterfeits(p);
        for (const auto* rounds : {&set.pairs, &set.odd})
            for (const CounterfeitRound& r : *rounds) {
                lua << "   {\n      Name = \"" << r.name << "\",\n      Round = " << r.round
                    << ",\n";
                // Item numbers start at 1 and follow the order of the points.
                for (size_t i = 0; i < r.items.size(); ++i)
                    lua << "      cf_item_" << i + 1 << " = \"" << r.items[i] << "\",\n";
                lua << "   },\n";
            }
        for (const std::string& name : {PairsData(p), OddData(p)})
            sprites << "   { Name = \"" << name << "_bg\", ImageFile = \"counterfeit/cf_" << p.code
                    << "/board.jpg\", SpriteC = 1 },\n";
    }
    lua << "}\n";
    sprites << "}\n";
    return WriteText(data + "/infos/counterfeit_data.lua", lua.str()) &&
           WriteText(data + "/counterfeit/sprites.lua", sprites.str());
}

Image CounterfeitScreen(const CounterfeitSet& set, const Place& p, bool odd) {
    Image out = Crop(Board(p), 0, 0, 1024, 768);
    const auto& rounds = odd ? set.odd : set.pairs;
    const auto& pts = odd ? set.odd_points : set.pair_points;
    if (rounds.empty()) return out;
    std::vector<std::string> items = rounds[0].items;
    if (!odd && !items.empty()) {
        // Pads a short round with empty names so that the twin lands on the last point: four items
        // leave points 5 to 9 bare and put the twin on point 10. A round has at most nine items,
        // so none is cut off.
        items.resize(pts.size() - 1);
        items.push_back(items[0]);  // the game's twin
    }
    for (size_t i = 0; i < items.size() && i < pts.size(); ++i) {
        if (items[i].empty()) continue;
        for (const CounterfeitPicture& pic : set.pictures)
            if (pic.name == items[i]) {
                // Draws the picture afresh instead of reading its file, so the screen can be made
                // before anything is written. Points are fractions of the 1024 x 768 screen.
                CompositeRotated(out, BoardPicture(*pic.def, pic.def->look, pic.fake),
                                 pts[i].x * 1024.0f, pts[i].y * 768.0f, -pts[i].rot);
                break;
            }
    }
    return out;
}

}  // namespace placeart
