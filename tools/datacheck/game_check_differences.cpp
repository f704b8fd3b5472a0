// A find-the-differences level has its file, its pictures and a difference; a layer must take a
// click anywhere on the thing it changes: a player clicks the clock, not its recoloured rim. The
// layer's picture is transparent where nothing changed, so a difference cut to its changed
// pixels leaves the thing's middle dead.
#include <cstdio>

#include "datacheck/game_checks.h"
#include "datacheck/screen_pictures.h"
#include "look/pixel_area.h"

namespace datacheck::game {

namespace {

// A pixel inside the difference's outline farther than this (pixels) from any clickable one
// is dead: a click there, well inside what the player sees changed, finds nothing.
constexpr int kDeadReach = 4;

}  // namespace

void DifferenceLevelsCheck::Run(GameContext& game) {
    const std::string level_file = GameContext::kLevelFile;
    for (const Level& l : game.Levels()) {
        if (l.type != "df") continue;
        const std::string level = "levels/" + Get(l.row, "Data") + ".lua";
        if (!game.Exists(level)) {
            game.Add(level_file, l.name, "Data", "no level file " + level);
            continue;
        }
        const std::vector<Row> layers = game.Read(level, "Layers");
        for (size_t i = 0; i < layers.size(); ++i) {
            const std::string name = Get(layers[i], "Name"),
                              label = name.empty() ? "#" + std::to_string(i + 1) : name;
            const std::string image = "findifference/" + Get(layers[i], "Image");
            if (!game.Exists(image))
                game.Add(level, label, "Image", "no picture " + image);
            else if (i + 1 < layers.size())
                CheckArea(game, level, label, image);
        }
        if (layers.size() < 2)
            game.Add(level_file, l.name, "Data", level + " has no difference: nothing to find");
    }
}

void DifferenceLevelsCheck::CheckArea(GameContext& game, const std::string& level,
                                      const std::string& row, const std::string& image) {
    AlphaPicture picture;
    // a missing or broken picture is reported by the level's check
    if (!LoadAlpha(game.Path(image), picture)) return;
    const int w = picture.w, h = picture.h;
    std::vector<uint8_t> hit(picture.alpha.size());
    for (size_t i = 0; i < hit.size(); ++i) hit[i] = picture.alpha[i] > kClickAlpha;
    const std::vector<tool::PixelPoint> hull = tool::Hull(hit, w, h);
    const std::vector<int> dist = tool::DistanceTo(hit, w, h);
    int dead = 0, inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!tool::InHull(hull, x, y)) continue;
            ++inside;
            dead += dist[size_t(y) * size_t(w) + size_t(x)] > 3 * kDeadReach;
        }
    if (dead == 0) return;
    char text[200];
    std::snprintf(text, sizeof text,
                  "%d of the %d pixels inside the difference take no click (its middle is dead: "
                  "give it the whole thing it changes)",
                  dead, inside);
    game.Add(level, row, "Image", text, true);
}

}  // namespace datacheck::game
