// How alike two pieces of a jigsaw look on the table, measured the same way where the jigsaws are
// cut (placeart) and where the data is checked (datacheck). A player picks up a piece by what it
// shows, then looks for its cell in the tray: two pieces whose pictures read alike at a glance (two
// corners of the same drawing hung twice, two pieces of one even sky) cost him drags to try both.
// A piece is looked at as its picture in blocks of kPieceBlock pixels, each in its mean colour (the
// detail a glance takes in at the tray's size: a house front's wall and its windows, not which
// window is lit); two pieces look alike when, laid over each other with a shift of up to
// kPieceShift blocks either way, all but kPieceTold of the blocks both cover lie within
// kPiecesAlike (Delta E) of each other. What tells a piece apart at a glance is a part of it that
// differs plainly (a cheese on the counter beside a key); a piece of an even sky, of a row of
// house fronts or of a stage's panelled front differs in a window or a corner only, and a player
// takes it for its neighbour. A jigsaw keeps as few such pieces as its room allows, and gives a
// new player time to try each of them in both cells.
#pragma once

#include <cstdint>
#include <vector>

#include "look/colour.h"

namespace tool {

constexpr int kPieceBlock = 8;
constexpr int kPieceShift = 1;
constexpr float kPiecesAlike = 15.0f;
constexpr float kPieceTold = 0.2f;

// The least time a jigsaw gives for a piece, and what it gives more for each piece that looks like
// another on the table: a drop in the other's cell and a second try.
constexpr int kPieceSeconds = 6;
constexpr int kLookAlikeSeconds = 15;

// A piece's picture in blocks: their colours, and which of them the piece covers (every pixel
// of the block seen).
struct PieceGlance {
    int w = 0, h = 0;  // in blocks
    std::vector<Lab> colour;
    std::vector<uint8_t> covered;
};

PieceGlance GlanceOfPiece(const RgbaView& pic);

// How far apart two pieces' pictures look: over the shifts within kPieceShift where they share at
// least half the blocks either covers, the least Delta E that kPieceTold of those blocks reach;
// 1e9 when no shift lets them share that much. They look alike at kPiecesAlike or less.
float PiecesApart(const PieceGlance& a, const PieceGlance& b);

// Which of the pieces look like another of them on the table.
std::vector<bool> LookAlikes(const std::vector<PieceGlance>& pieces);

}  // namespace tool
