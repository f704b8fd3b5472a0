// No two pieces of a jigsaw look alike on the table (look/jigsaw_look.h): a player takes a piece
// for another, drags it to the other's cell and back.
#include <cstdio>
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
        struct Piece {
            std::string name;
            tool::PieceGlance glance;
        };
        std::vector<Piece> pieces;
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
            pieces.push_back({name, tool::GlanceOfPiece({pic.w, pic.h, pic.rgba.data()})});
        }
        std::vector<bool> told(pieces.size(), false);
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                if (told[j]) continue;
                const float apart = tool::PiecesApart(pieces[i].glance, pieces[j].glance);
                if (apart > tool::kPiecesAlike) continue;
                told[j] = true;
                char text[300];
                std::snprintf(
                    text, sizeof text,
                    "looks like %s on the table: %d%% of their pictures lie within Delta "
                    "E %.0f of each other (more than %.0f wanted): a player takes one for "
                    "the other",
                    pieces[i].name.c_str(), int(100.0f * (1.0f - tool::kPieceTold)), double(apart),
                    double(tool::kPiecesAlike));
                game.Add(level, pieces[j].name, "Name", text);
            }
    }
}

}  // namespace datacheck::game
