// A counterfeit round is fair to the eye: the counterfeit differs from its genuine thing (the
// odd one's round: the picture that comes once beside the one that recurs) and near twins of a
// pairs round differ from each other where a player sees it at the board's size, not by a stem
// bent a little or a nose a pixel smaller; and by a change a player sees at a glance at the
// size and the turns the board shows them (counterfeit_look.h): a colour, a part added or
// removed, a shape, not a band set lower, a wrapper narrower, one handle of eight or a pendulum
// on the other side.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "counterfeit_look.h"
#include "datacheck/game_checker.h"
#include "datacheck/screen_pictures.h"
#include "look_measure.h"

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

}  // namespace

const AlphaPicture* GameChecker::CounterfeitPicture(const std::string& name) {
    auto it = counterfeit_pictures_.find(name);
    if (it == counterfeit_pictures_.end()) {
        AlphaPicture p;
        if (name.empty() || !LoadAlpha(Path(name), p, true)) p = AlphaPicture();
        it = counterfeit_pictures_.emplace(name, std::move(p)).first;
    }
    return it->second.rgba.empty() ? nullptr : &it->second;
}

void GameChecker::CheckCounterfeitLooks() {
    const std::string table = "infos/counterfeit_data.lua";
    std::set<std::pair<std::string, std::string>> told;
    for (const Row& round : Read(table, "Counterfeit_data", false)) {
        const std::string name = Get(round, "Name");
        const std::vector<std::string> items = RoundItems(round);
        for (const auto& [i, j] : ToTellApart(items)) {
            const AlphaPicture *a = CounterfeitPicture(items[i]), *b = CounterfeitPicture(items[j]);
            if (!a || !b) continue;
            float across = 0;
            const float share = DifferShare(*a, *b, &across);
            if (!TooThin(share, across)) continue;
            if (!told.insert({items[i], items[j]}).second) continue;
            Add(table, name, "cf_item_" + std::to_string(j + 1),
                items[j] + " differs from " + items[i] + " where a disc of " +
                    std::to_string(int(across)) + " pixels fits at the most (" +
                    std::to_string(int(tool::kPlainAcross)) +
                    " wanted): a player cannot tell them apart on the board");
        }
    }
}

void GameChecker::CheckCounterfeitChanges() {
    const std::string table = "infos/counterfeit_data.lua";
    // what a round's set shows its pictures on: the turns between its layout's points and the
    // colour of its board
    struct Board {
        std::vector<float> turns;
        float rgb[3];
    };
    std::map<std::string, Board> boards;
    std::set<std::pair<std::string, std::string>> told;
    std::map<std::tuple<std::string, std::string, std::string>, tool::SeenChange> measured;
    for (const Row& round : Read(table, "Counterfeit_data", false)) {
        const std::string name = Get(round, "Name");
        const std::string set = name.substr(0, name.rfind('_'));
        auto it = boards.find(set);
        if (it == boards.end()) {
            Board b;
            if (const LayoutPoints* layout = Layout("layouts/" + set + ".lua"))
                b.turns = LayoutTurns(layout->rots);
            auto file = sprite_files_.find(Lower(set + "_bg"));
            BoardColour(
                CounterfeitPicture(file == sprite_files_.end() ? set + "_bg" : file->second),
                b.rgb);
            it = boards.emplace(set, b).first;
        }
        const std::vector<std::string> items = RoundItems(round);
        for (const auto& [i, j] : ToTellApart(items)) {
            const AlphaPicture *a = CounterfeitPicture(items[i]), *b = CounterfeitPicture(items[j]);
            if (!a || !b) continue;
            float across = 0;
            const float share = DifferShare(*a, *b, &across);
            // pictures alike pixel for pixel are no counterfeit at all; the disc check above
            // tells a difference too thin to see
            if (share < 0.0f || share > kNearTwins || TooThin(share, across)) continue;
            // a picture larger than the screen is never seen whole on the board
            if (a->w > kScreenW || a->h > kScreenH) continue;
            // a pair is told once, and measured once on a set's board, whichever of them is
            // turned (the turns go both ways)
            const std::pair<std::string, std::string> pair = std::minmax(items[i], items[j]);
            if (told.count(pair)) continue;
            const auto key = std::make_tuple(pair.first, pair.second, set);
            auto known = measured.find(key);
            if (known == measured.end())
                known =
                    measured
                        .emplace(key, tool::LeastChange(tool::RgbaView{a->w, a->h, a->rgba.data()},
                                                        tool::RgbaView{b->w, b->h, b->rgba.data()},
                                                        it->second.rgb, it->second.turns))
                        .first;
            const tool::SeenChange& change = known->second;
            if (change.Shows()) continue;
            told.insert(pair);
            char seen[200];
            std::snprintf(seen, sizeof seen,
                          ": a change of %d pixels of Delta E %.0f a player sees at a glance (%d "
                          "of Delta E %.0f wanted",
                          change.area, double(change.contrast), tool::kSeenChangeArea,
                          double(tool::kSeenChangeContrast));
            const std::string turned =
                change.rotation == 0.0f
                    ? std::string()
                    : " turned " + std::to_string(int(change.rotation)) + " degrees";
            Add(table, name, "cf_item_" + std::to_string(j + 1),
                items[j] + " beside " + items[i] + turned + seen +
                    ": a colour, a part added or removed, a shape; a part moved or resized, a "
                    "thin line or a turn is no change)");
        }
    }
}

}  // namespace datacheck::game
