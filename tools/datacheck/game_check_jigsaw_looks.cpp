// Pieces of a jigsaw that look alike on the table at a glance (look/jigsaw_look.h) cost a new
// player a drop in the other's cell and a second try: the level's gold time gives him that.
#include <string>
#include <vector>

#include "datacheck/game_checks.h"
#include "datacheck/screen_pictures.h"
#include "look/jigsaw_look.h"

namespace datacheck::game {

void JigsawPiecesAlikeCheck::Run(GameContext& game) {
    for (const Level& l : game.Levels()) {
        if (l.type != "js") continue;
        const std::string level = "levels/" + Get(l.row, "Data") + ".lua";
        std::vector<std::string> names;
        std::vector<tool::PieceGlance> looks;
        for (const Row& r : game.Read(level, "Layers", false)) {
            const std::string name = Get(r, "Name");
            if (!Contains(name, "piece")) continue;
            // as the game loads it: a sprite, else a file (a missing picture is its own finding)
            auto sprite = game.SpriteFiles().find(Lower(name));
            const std::string file = sprite != game.SpriteFiles().end() ? sprite->second
                                     : game.Exists(name)                ? name
                                                         : "findifference/" + Get(r, "Image");
            AlphaPicture pic;
            if (!LoadAlpha(game.Path(file), pic, true)) continue;
            names.push_back(name);
            looks.push_back(tool::GlanceOfPiece({pic.w, pic.h, pic.rgba.data()}));
        }
        const std::vector<bool> alike = tool::LookAlikes(looks);
        int count = 0;
        std::string pairs;
        for (size_t i = 0; i < looks.size(); ++i) {
            if (!alike[i]) continue;
            ++count;
            for (size_t j = i + 1; j < looks.size() && pairs.size() < 200; ++j)
                if (tool::PiecesApart(looks[i], looks[j]) <= tool::kPiecesAlike)
                    pairs += (pairs.empty() ? "" : ", ") + names[j] + " like " + names[i];
        }
        const int gold = Int(l.row, "Gold");
        const int needed =
            int(looks.size()) * tool::kPieceSeconds + count * tool::kLookAlikeSeconds;
        if (count == 0 || gold >= needed) continue;
        game.Add(GameContext::kLevelFile, l.name, "Gold",
                 std::to_string(gold) + ": " + std::to_string(count) + " of its " +
                     std::to_string(looks.size()) +
                     " pieces look like another on the table at a glance (" + pairs +
                     "): a new player tries each in both cells, " +
                     std::to_string(tool::kPieceSeconds) + " s a piece and " +
                     std::to_string(tool::kLookAlikeSeconds) + " s more for each of them make " +
                     std::to_string(needed) + " s");
    }
}

}  // namespace datacheck::game
