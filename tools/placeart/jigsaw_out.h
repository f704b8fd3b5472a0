// A place's jigsaw: its room as a picture in a tray on a table, cut into real jigsaw pieces
// (tabs and blanks, so every pixel of the picture belongs to exactly one piece), with the board,
// the finished picture, the level file and the scatter layout.
#pragma once

#include <string>
#include <vector>

#include "place.h"

namespace placeart {

struct JigsawPiece {
    Image img;
    int x, y;  // its place, screen pixels (top-left of the image)
};

struct Jigsaw {
    int cols = 0, rows = 0;
    int cell_w = 0, cell_h = 0;  // a cell's size: the picture keeps the room's shape
    int px = 0, py = 0;          // the picture's top-left on the screen
    Image picture;               // cols * cell_w x rows * cell_h
    // the table and the tray, on whose floor the picture shows washed out with the pieces'
    // outlines (jigsaw/<Data>_bg.png)
    Image board;
    Image complete;  // the board with the picture in its tray (jigsaw/<Data>_complete.jpg)
    std::vector<JigsawPiece> pieces;
    std::vector<std::pair<float, float>> scatter;  // start points, screen units
};

// The grid follows the place's jigsaw_size: 4 x 3, 5 x 4 or 6 x 5 pieces. The picture is the
// whole room, as large as leaves room beside and below it for every piece to start apart from
// the others; a cut that would not leaves the tool with a message.
Jigsaw MakeJigsaw(const Room& room);
// The level's name for a place: "js_<code>".
std::string JigsawData(const Place& place);
// How many pieces of the place's jigsaw in `data` look like another on the table
// (look/jigsaw_look.h); 0 when it has none there.
int LookAlikePieces(const Place& place, const std::string& data);
// Writes jigsaw/<Data>_bg.png and _complete.jpg, findifference/<Data>/tile_NN.png,
// levels/<Data>.lua (each piece named by its sprite "<Data>_piece_NN") and layouts/<Data>.lua.
bool WriteJigsaw(const Jigsaw& js, const Place& place, const std::string& data);
// Writes jigsaw/sprites.lua: every place's piece sprites, "<Data>_piece_NN" on its tile picture.
bool WriteJigsawTables(const std::string& data);
// The screen when the level starts: the board with every piece on its scatter point.
Image JigsawScreen(const Jigsaw& js);

}  // namespace placeart
