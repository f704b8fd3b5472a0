// Every change of a find-the-differences level shows at a glance. The game shows the level's
// picture (its last layer) with the differences laid over its right half; a player compares each
// difference with the same place of the left half (look/difference_look.h).
#include <cstdio>

#include "datacheck/game_checks.h"
#include "datacheck/screen_pictures.h"
#include "look/difference_look.h"
#include "look/seen_change.h"

namespace datacheck::game {

void DifferencesSeenCheck::Run(GameContext& game) {
    for (const Level& l : game.Levels()) {
        if (l.type != "df") continue;
        const std::string level = "levels/" + Get(l.row, "Data") + ".lua";
        const std::vector<Row> layers = game.Read(level, "Layers", false);
        if (layers.size() < 2) continue;  // the level's own check tells it
        AlphaPicture screen;
        if (!LoadAlpha(game.Path("findifference/" + Get(layers.back(), "Image")), screen, true) ||
            screen.w != kScreenW || screen.h != kScreenH)
            continue;
        for (size_t i = 0; i + 1 < layers.size(); ++i) {
            const Row& r = layers[i];
            AlphaPicture diff;
            tool::SeenDifference seen;
            if (!LoadAlpha(game.Path("findifference/" + Get(r, "Image")), diff, true) ||
                !tool::DifferenceOnScreen({screen.w, screen.h, screen.rgba.data()},
                                          {diff.w, diff.h, diff.rgba.data()}, Int(r, "X"),
                                          Int(r, "Y"), &seen) ||
                seen.Shows())
                continue;
            const std::string name = Get(r, "Name");
            char text[400];
            std::snprintf(text, sizeof text,
                          "a change of %d pixels of Delta E %.0f a player sees at a glance (%d of "
                          "Delta E %.0f wanted: a colour, a part gone or added, a thing moved "
                          "plainly elsewhere; a thing moved, grown or turned within twice its "
                          "size, %d pixels, is the same thing in the same place)",
                          seen.area, double(seen.contrast), tool::kSeenChangeArea,
                          double(tool::kSeenChangeContrast),
                          int(tool::kSeenMove * float(seen.size)));
            game.Add(level, name.empty() ? "#" + std::to_string(i + 1) : name, "Image", text);
        }
    }
}

}  // namespace datacheck::game
