// A jigsaw level's files and pieces, and its start points against its screen and its picture. The
// game hands the layout's points out to the pieces at random, so each point must suit every piece:
// its whole picture on the screen and below the top a carried piece keeps below (else taking it
// makes it jump, and the drop lands off where the player aimed), what shows of it clear of the
// screen's widgets, and off the picture's cells, whose pale picture shows the player where pieces
// go.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "datacheck/game_checks.h"
#include "datacheck/screen_pictures.h"
#include "game/data/oxr_modes.h"
#include "game/modes/pictures/oxr_js_board.h"
#include "game/modes/pictures/oxr_minigame_js_state.h"

namespace datacheck::game {

namespace {

// A jigsaw piece's picture: its size and the box of what shows of it, in its own pixels.
struct PieceLook {
    std::string name;
    int w = 0, h = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // what shows: [x0, x1) x [y0, y1); empty when none
    int home_x = 0, home_y = 0;          // its place on the screen
};

std::string PointList(const std::vector<int>& points) {
    std::string list;
    for (int p : points) list += (list.empty() ? "#" : ", #") + std::to_string(p);
    return list;
}

// The pieces of a jigsaw level as the game loads them (a sprite, else a file), each with the box
// of what shows of it; none that cannot be read (a missing picture is its own finding).
std::vector<PieceLook> PieceLooks(GameContext& game, const std::string& level) {
    std::vector<PieceLook> pieces;
    for (const Row& l : game.Read(level, "Layers", false)) {
        const std::string name = Get(l, "Name");
        if (!Contains(name, "piece")) continue;
        auto sprite = game.SpriteFiles().find(Lower(name));
        const std::string file = sprite != game.SpriteFiles().end() ? sprite->second
                                 : game.Exists(name)                ? name
                                                     : "findifference/" + Get(l, "Image");
        AlphaPicture pic;
        if (!LoadAlpha(game.Path(file), pic)) continue;
        PieceLook look{name, pic.w, pic.h, pic.w, pic.h, 0, 0, Int(l, "X"), Int(l, "Y")};
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x)
                if (pic.At(x, y) >= kSeenAlpha) {
                    look.x0 = std::min(look.x0, x);
                    look.y0 = std::min(look.y0, y);
                    look.x1 = std::max(look.x1, x + 1);
                    look.y1 = std::max(look.y1, y + 1);
                }
        if (look.x0 < look.x1) pieces.push_back(look);
    }
    return pieces;
}

// The picture's cells: what shows of the pieces in their places.
ScreenBox PictureCells(const std::vector<PieceLook>& pieces) {
    ScreenBox picture{"", kScreenW, kScreenH, 0, 0};
    int right = 0, bottom = 0;
    for (const PieceLook& p : pieces) {
        picture.x = std::min(picture.x, p.home_x + p.x0);
        picture.y = std::min(picture.y, p.home_y + p.y0);
        right = std::max(right, p.home_x + p.x1);
        bottom = std::max(bottom, p.home_y + p.y1);
    }
    picture.w = right - picture.x;
    picture.h = bottom - picture.y;
    return picture;
}

// Where the start points put the pieces wrong, each point's number in the lists it belongs to.
struct StartFaults {
    std::vector<int> off, on_picture, under;
    std::vector<std::string> covering;  // the widgets the pieces lie under
    // two points on which two pieces, whichever the game hands them, would lie over each other
    std::vector<std::pair<int, int>> stacked;
};

// The pairs of points (numbers from 1) where what shows of two pieces meets, `shown` holding
// what shows of each piece on each point.
std::vector<std::pair<int, int>> Stacked(const std::vector<std::vector<ScreenBox>>& shown) {
    std::vector<std::pair<int, int>> stacked;
    for (size_t k = 0; k < shown.size(); ++k)
        for (size_t l = k + 1; l < shown.size(); ++l) {
            bool meet = false;
            for (size_t a = 0; a < shown[k].size() && !meet; ++a)
                for (size_t b = 0; b < shown[l].size() && !meet; ++b)
                    meet = a != b && shown[k][a].Meets(shown[l][b]);
            if (meet) stacked.push_back({int(k) + 1, int(l) + 1});
        }
    return stacked;
}

// "#1 and #4, #2 and #5 ... (12 pairs in all)".
std::string PairList(const std::vector<std::pair<int, int>>& pairs) {
    constexpr size_t kNamed = 8;
    std::string list;
    for (size_t i = 0; i < pairs.size() && i < kNamed; ++i)
        list += (list.empty() ? "#" : ", #") + std::to_string(pairs[i].first) + " and #" +
                std::to_string(pairs[i].second);
    if (pairs.size() > kNamed) list += " (" + std::to_string(pairs.size()) + " pairs in all)";
    return list;
}

StartFaults FaultsOf(const std::vector<std::pair<float, float>>& points,
                     const std::vector<PieceLook>& pieces, const ScreenBox& picture,
                     const std::vector<ScreenBox>& widgets) {
    const float carry_top = oxr::OXRJSBoard::kTopPanel * float(kScreenH);
    constexpr float kSlack = 0.5f;  // the points' six decimals
    StartFaults out;
    std::vector<std::vector<ScreenBox>> shown(points.size());
    for (size_t k = 0; k < points.size(); ++k) {
        bool is_off = false, is_on = false, is_under = false;
        for (const PieceLook& p : pieces) {
            // the game centres the piece's picture on the point
            const float x = points[k].first - float(p.w) * 0.5f;
            const float y = points[k].second - float(p.h) * 0.5f;
            is_off = is_off || x < -kSlack || y < carry_top - kSlack ||
                     x + float(p.w) > float(kScreenW) + kSlack ||
                     y + float(p.h) > float(kScreenH) + kSlack;
            const ScreenBox shows{"", int(std::floor(x)) + p.x0, int(std::floor(y)) + p.y0,
                                  p.x1 - p.x0 + 1, p.y1 - p.y0 + 1};
            shown[k].push_back(shows);
            is_on = is_on || shows.Meets(picture);
            for (const ScreenBox& w : widgets)
                if (shows.Meets(w)) {
                    is_under = true;
                    if (std::find(out.covering.begin(), out.covering.end(), w.name) ==
                        out.covering.end())
                        out.covering.push_back(w.name);
                }
        }
        const int number = int(k) + 1;
        if (is_off) out.off.push_back(number);
        if (is_on) out.on_picture.push_back(number);
        if (is_under) out.under.push_back(number);
    }
    out.stacked = Stacked(shown);
    return out;
}

}  // namespace

void JigsawLevelsCheck::Run(GameContext& game) {
    const std::string level_file = GameContext::kLevelFile;
    for (const Level& l : game.Levels()) {
        if (l.type != "js") continue;
        const std::string data = Get(l.row, "Data"), level = "levels/" + data + ".lua";
        if (!game.Exists(level)) {
            game.Add(level_file, l.name, "Data", "no level file " + level);
            continue;
        }
        const std::vector<Row> layers = game.Read(level, "Layers");
        int pieces = 0;
        for (size_t i = 0; i < layers.size(); ++i) {
            const std::string name = Get(layers[i], "Name"),
                              label = name.empty() ? "#" + std::to_string(i + 1) : name;
            const std::string image = "findifference/" + Get(layers[i], "Image");
            if (!Contains(name, "piece")) continue;
            ++pieces;
            if (!game.Picture(name) && !game.Exists(image))
                game.Add(level, label, "Name", "no picture " + name + " (nor " + image + ")");
        }
        if (pieces == 0)
            game.Add(level_file, l.name, "Data", level + " has no piece: nothing to place");
        for (const std::string& pic :
             {"jigsaw/" + data + "_bg.png", "jigsaw/" + data + "_complete.jpg"})
            if (!game.Exists(pic)) game.Add(level_file, l.name, "Data", "no picture " + pic);
        const std::string layout = "layouts/" + data + ".lua";
        const int points = game.PointCount(layout);
        if (points < 0)
            game.Add(level_file, l.name, "Data",
                     "no layout " + layout + ": the pieces start in place");
        else if (points < pieces)
            game.Add(level_file, l.name, "Data",
                     layout + " has " + std::to_string(points) + " points for " +
                         std::to_string(pieces) + " pieces");
        if (points > 0) CheckStarts(game, level, layout);
    }
}

void JigsawLevelsCheck::CheckStarts(GameContext& game, const std::string& level,
                                    const std::string& layout) {
    const std::vector<PieceLook> pieces = PieceLooks(game, level);
    const LayoutPoints* points = game.Layout(layout);
    if (pieces.empty() || !points) return;
    const ScreenBox picture = PictureCells(pieces);
    // The screen's widgets over the table, but for the continue button: it shows once every
    // piece lies in its place.
    std::vector<ScreenBox> widgets;
    const oxr::OXRModeInfo* mode = oxr::FindMode("js");
    for (const auto& [box, image] : game.Widgets(mode ? mode->ui_file : std::string()))
        if (box.w > 0 && box.h > 0 && !(box.w >= kScreenW && box.h >= kScreenH) &&
            box.name != oxr::OXRMinigameJSState::kContinueWidget)
            widgets.push_back(box);
    const StartFaults faults = FaultsOf(points->at, pieces, picture, widgets);
    if (!faults.off.empty())
        game.Add(layout, "Layout", "points",
                 PointList(faults.off) +
                     " put a piece partly off the screen or above the top a carried piece keeps "
                     "below: it jumps when taken");
    if (!faults.under.empty()) {
        std::string names;
        for (const std::string& n : faults.covering) names += (names.empty() ? "" : ", ") + n;
        game.Add(layout, "Layout", "points",
                 PointList(faults.under) + " put a piece partly under the screen's " + names);
    }
    if (!faults.stacked.empty())
        game.Add(
            layout, "Layout", "points",
            PairList(faults.stacked) + " put pieces over each other: the one below starts hidden");
    if (!faults.on_picture.empty()) {
        char cells[96];
        std::snprintf(cells, sizeof cells, " (%d..%d x %d..%d)", picture.x, picture.x + picture.w,
                      picture.y, picture.y + picture.h);
        game.Add(layout, "Layout", "points",
                 PointList(faults.on_picture) + " put a piece on the picture's cells" + cells +
                     ": it hides where the pieces go");
    }
}

}  // namespace datacheck::game
