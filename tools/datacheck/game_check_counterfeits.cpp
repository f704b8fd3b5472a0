// A counterfeit level has what its rounds need, and each round can be won. A round is fair to
// the eye: the counterfeit differs from its genuine thing (the
// odd one's round: the picture that comes once beside the one that recurs) and near twins of a
// pairs round differ from each other where a player sees it at the board's size, not by a stem
// bent a little or a nose a pixel smaller; and by a change a player sees at a glance at the
// size and the turns the board shows them (look/counterfeit_look.h): a colour, a part added or
// removed, a shape, not a band set lower, a wrapper narrower, one handle of eight or a pendulum
// on the other side.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "datacheck/game_checks.h"
#include "datacheck/screen_pictures.h"
#include "look/colour.h"
#include "look/counterfeit_look.h"
#include "look/seen_change.h"

namespace datacheck::game {

namespace {

// The pictures of a round, in point order (up to the first empty entry).
std::vector<std::string> RoundItems(const Row& round) {
    std::vector<std::string> items;
    for (int i = 1; i <= 99; ++i) {
        const std::string item = Get(round, ("cf_item_" + std::to_string(i)).c_str());
        if (item.empty()) break;
        items.push_back(item);
    }
    return items;
}

// The odd one's round: copies of one picture, the counterfeit second.
bool OddRound(const std::vector<std::string>& items) {
    return items.size() >= 3 && items[0] == items[2];
}

// The pairs of pictures of a round a player must tell apart, as indices: the counterfeit beside
// its genuine thing, or any two distinct pictures of a pairs round.
std::vector<std::pair<size_t, size_t>> ToTellApart(const std::vector<std::string>& items) {
    std::vector<std::pair<size_t, size_t>> out;
    const bool odd = OddRound(items);
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (items[i] != items[j] && (!odd || (i == 0 && j == 1))) out.push_back({i, j});
    return out;
}

// How much two pictures of one size differ: the share of their seen pixels (the more of
// either's) where they do, and the widest disc that fits there (tool::DifferenceAcross; 0 for
// pictures alike pixel for pixel). -1 for pictures of different sizes.
float DifferShare(const AlphaPicture& a, const AlphaPicture& b, float* across) {
    *across = 0.0f;
    if (a.w != b.w || a.h != b.h) return -1.0f;
    const tool::RgbaView va{a.w, a.h, a.rgba.data()}, vb{b.w, b.h, b.rgba.data()};
    int differ = 0, seen_a = 0, seen_b = 0;
    *across = tool::DifferenceAcross(va, vb, &differ);
    for (uint8_t v : a.alpha) seen_a += v >= kSeenAlpha;
    for (uint8_t v : b.alpha) seen_b += v >= kSeenAlpha;
    return float(differ) / float(std::max(1, std::max(seen_a, seen_b)));
}

// A picture mirrored left to right.
AlphaPicture MirroredPicture(const AlphaPicture& p) {
    AlphaPicture m = p;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const size_t from = size_t(y) * size_t(p.w) + size_t(p.w - 1 - x),
                         to = size_t(y) * size_t(p.w) + size_t(x);
            m.alpha[to] = p.alpha[from];
            if (!p.rgba.empty())
                std::copy(&p.rgba[from * 4], &p.rgba[from * 4] + 4, &m.rgba[to * 4]);
        }
    return m;
}

// Near twins differ in at most this share of their pixels: a counterfeit, or a thing's picture
// beside its counterfeit; pictures of different things (a cupcake and a doughnut of one size)
// differ in 85% or more, and are told apart by their whole look.
constexpr float kNearTwins = 0.6f;

// The disc check looks at near twins that differ in at most this share: pictures that differ
// more may differ by a part moved or resized (a band set lower), which the check of what a
// player sees tells.
constexpr float kSlightlyApart = 0.3f;

// Whether the disc check tells the pair: near twins whose difference is too thin to see.
bool TooThin(float share, float across) {
    return share >= 0.0f && share <= kSlightlyApart && across > 0.0f && across < tool::kPlainAcross;
}

// The angles between the points of a spawn layout (their Rot), every one each way: those at which
// a player sees two pictures of the board turned against each other.
std::vector<float> LayoutTurns(const std::vector<float>& rots) {
    std::vector<float> turns;
    for (size_t i = 0; i < rots.size(); ++i)
        for (size_t j = 0; j < rots.size(); ++j)
            if (i != j) turns.push_back(rots[i] - rots[j]);
    return turns;
}

// The board's colour a picture is seen on: the mean of the board's seen part (its top 768
// rows), by its alpha; a dark velvet when there is no board.
void BoardColour(const AlphaPicture* board, float rgb[3]) {
    rgb[0] = 104, rgb[1] = 52, rgb[2] = 84;
    if (!board) return;
    double sum[3] = {0, 0, 0}, weight = 0;
    for (int y = 0; y < board->h && y < kScreenH; ++y)
        for (int x = 0; x < board->w; ++x) {
            const uint8_t* p = &board->rgba[(size_t(y) * size_t(board->w) + size_t(x)) * 4];
            const double a = p[3] / 255.0;
            for (int k = 0; k < 3; ++k) sum[k] += p[k] * a;
            weight += a;
        }
    if (weight > 0)
        for (int k = 0; k < 3; ++k) rgb[k] = float(sum[k] / weight);
}

constexpr const char* kRoundsTable = "infos/counterfeit_data.lua";

// Two pictures of a round a player must tell apart, both loaded, and how much they differ
// (DifferShare).
struct CounterfeitPair {
    const std::string& round;               // the round's record, "cf001_2"
    const std::vector<std::string>& items;  // its pictures, in point order
    size_t i, j;                            // the two, i < j
    const AlphaPicture &a, &b;
    float share, across;
    float mirror_share;  // the share against the first mirrored (a counterfeit that is its
                         // genuine thing mirrored differs in many pixels, and is no change)
};

// Calls `pair` for each pair of pictures a round of infos/counterfeit_data.lua holds that a
// player must tell apart, round by round in the table's order.
void ForEachCounterfeitPair(GameContext& game,
                            const std::function<void(const CounterfeitPair&)>& pair) {
    for (const Row& round : game.Read(kRoundsTable, "Counterfeit_data", false)) {
        const std::string name = Get(round, "Name");
        const std::vector<std::string> items = RoundItems(round);
        for (const auto& [i, j] : ToTellApart(items)) {
            const AlphaPicture *a = game.CounterfeitPicture(items[i]),
                               *b = game.CounterfeitPicture(items[j]);
            if (!a || !b) continue;
            float across = 0, mirror_across = 0;
            const float share = DifferShare(*a, *b, &across);
            pair({name, items, i, j, *a, *b, share, across,
                  DifferShare(MirroredPicture(*a), *b, &mirror_across)});
        }
    }
}

}  // namespace

void CounterfeitLevelsCheck::Run(GameContext& game) {
    for (const Level& level : game.Levels()) {
        if (level.type == "cf") {
            CheckLevel(game, level, Get(level.row, "Data"), false);
        } else if (level.type == "rc") {
            char set[16];
            std::snprintf(set, sizeof set, "cf%03d", level.location + 1);
            CheckLevel(game, level, set, true);
        }
    }
}

void CounterfeitLevelsCheck::CheckLevel(GameContext& game, const Level& level,
                                        const std::string& set, bool odd) {
    const std::string level_file = GameContext::kLevelFile, layout = "layouts/" + set + ".lua";
    const std::string& row = level.name;
    const std::map<std::string, Row>& rounds = game.Rounds();
    const int points = game.PointCount(layout);
    if (points < 2) {
        game.Add(level_file, row, "Data",
                 points < 0 ? "no layout " + layout
                            : layout + " has " + std::to_string(points) +
                                  " points: a round needs two at least");
        return;
    }
    if (!game.Picture(set + "_bg")) game.Add(level_file, row, "Data", "no board " + set + "_bg");
    const int count = Int(level.row, "Var1");
    for (int k = 1; k <= count; ++k) {
        const std::string name = set + "_" + std::to_string(k);
        auto it = rounds.find(Lower(name));
        if (it == rounds.end()) {
            game.Add(level_file, row, "Var1",
                     "round " + std::to_string(k) + " has no record " + name + " in " +
                         kRoundsTable + ": it cannot be won");
            continue;
        }
        const std::vector<std::string> items = RoundItems(it->second);
        for (size_t i = 0; i < items.size(); ++i)
            if (!game.Picture(items[i]))
                game.Add(kRoundsTable, name, "cf_item_" + std::to_string(i + 1),
                         "no picture " + items[i]);
        // the pictures on the points: one a point (the pairs game repeats one on its last)
        const size_t shown = std::min(items.size(), size_t(odd ? points : points - 1));
        if (shown == 0) {
            game.Add(level_file, row, "Var1", name + " has no picture: the round cannot be won");
        } else if (odd) {
            // the genuine picture is the first of the first two that comes again
            auto recurs = [&](const std::string& s) {
                return std::count(items.begin(), items.begin() + long(shown), s) > 1;
            };
            if (shown < 3 || items[0] == items[1] || (!recurs(items[0]) && !recurs(items[1])))
                game.Add(kRoundsTable, name, "cf_item_1",
                         "neither of the first two pictures recurs as the genuine one beside "
                         "one counterfeit: the round cannot be won");
        }
    }
}

void CounterfeitLooksCheck::Run(GameContext& game) {
    std::set<std::pair<std::string, std::string>> told;
    ForEachCounterfeitPair(game, [&](const CounterfeitPair& p) {
        const std::string &first = p.items[p.i], &second = p.items[p.j];
        if (!TooThin(p.share, p.across) || !told.insert({first, second}).second) return;
        game.Add(kRoundsTable, p.round, "cf_item_" + std::to_string(p.j + 1),
                 second + " differs from " + first + " where a disc of " +
                     std::to_string(int(p.across)) + " pixels fits at the most (" +
                     std::to_string(int(tool::kPlainAcross)) +
                     " wanted): a player cannot tell them apart on the board");
    });
}

void CounterfeitChangesCheck::Run(GameContext& game) {
    // what a round's set shows its pictures on: the turns between its layout's points and the
    // colour of its board
    struct Board {
        std::vector<float> turns;
        float rgb[3];
    };
    std::map<std::string, Board> boards;
    auto board = [&](const std::string& set) -> const Board& {
        auto it = boards.find(set);
        if (it != boards.end()) return it->second;
        Board b;
        if (const LayoutPoints* layout = game.Layout("layouts/" + set + ".lua"))
            b.turns = LayoutTurns(layout->rots);
        auto file = game.SpriteFiles().find(Lower(set + "_bg"));
        BoardColour(
            game.CounterfeitPicture(file == game.SpriteFiles().end() ? set + "_bg" : file->second),
            b.rgb);
        return boards.emplace(set, b).first->second;
    };
    std::set<std::pair<std::string, std::string>> told;
    std::map<std::tuple<std::string, std::string, std::string>, tool::SeenChange> measured;
    ForEachCounterfeitPair(game, [&](const CounterfeitPair& p) {
        const AlphaPicture &a = p.a, &b = p.b;
        // pictures alike pixel for pixel are no counterfeit at all; the disc check above tells
        // a difference too thin to see; a counterfeit near its genuine thing mirrored is measured
        const float twins = std::min(p.share, p.mirror_share);
        if (p.share < 0.0f || twins > kNearTwins || TooThin(p.share, p.across)) return;
        // a picture larger than the screen is never seen whole on the board
        if (a.w > kScreenW || a.h > kScreenH) return;
        // a pair is told once, and measured once on a set's board, whichever of them is turned
        // (the turns go both ways)
        const std::pair<std::string, std::string> pair = std::minmax(p.items[p.i], p.items[p.j]);
        if (told.count(pair)) return;
        const std::string set = p.round.substr(0, p.round.rfind('_'));
        const auto key = std::make_tuple(pair.first, pair.second, set);
        auto known = measured.find(key);
        if (known == measured.end()) {
            const Board& on = board(set);
            known = measured
                        .emplace(key, tool::LeastChange(tool::RgbaView{a.w, a.h, a.rgba.data()},
                                                        tool::RgbaView{b.w, b.h, b.rgba.data()},
                                                        on.rgb, on.turns))
                        .first;
        }
        const tool::SeenChange& change = known->second;
        if (change.Shows()) return;
        told.insert(pair);
        char seen[200];
        std::snprintf(seen, sizeof seen,
                      ": a change of %d pixels of Delta E %.0f a player sees at a glance (%d of "
                      "Delta E %.0f wanted",
                      change.area, double(change.contrast), tool::kSeenChangeArea,
                      double(tool::kSeenChangeContrast));
        const std::string turned =
            std::string(change.mirrored ? " mirrored" : "") +
            (change.rotation == 0.0f ? std::string()
                                     : (change.mirrored ? " and" : "") + std::string(" turned ") +
                                           std::to_string(int(change.rotation)) + " degrees");
        game.Add(kRoundsTable, p.round, "cf_item_" + std::to_string(p.j + 1),
                 p.items[p.j] + " beside " + p.items[p.i] + turned + seen +
                     ": a colour, a part added or removed, a shape; a part moved or resized, a "
                     "thin line, a turn or a mirror is no change)");
    });
}

}  // namespace datacheck::game
