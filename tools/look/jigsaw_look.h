// How alike two pieces of a jigsaw look on the table, measured the same way where the jigsaws are
// cut (placeart) and where the data is checked (datacheck). A player picks up a piece by what it
// shows, then looks for its cell in the tray: two pieces whose pictures read alike at a glance (two
// corners of the same drawing hung twice, two pieces of one even sky) cost him drags to try both.
// A piece is looked at as its picture in blocks of kPieceBlock pixels, each in its mean colour (the
// detail a glance takes in); two pieces look alike when, laid over each other with a shift of up
// to kPieceShift blocks either way, all but kPieceTold of the blocks both cover lie within
// kPiecesAlike (Delta E) of each other: a shade's step, the soft shading within one part of a
// drawing. What tells a piece apart is where it differs, however small a part of it (a cheese on
// the counter beside a key); a piece of an even sky or a drawing hung twice differs nowhere.
#pragma once

#include <cstdint>
#include <vector>

#include "look/colour.h"

namespace tool {

constexpr int kPieceBlock = 4;
constexpr int kPieceShift = 2;
constexpr float kPiecesAlike = 12.0f;
constexpr float kPieceTold = 0.1f;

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

}  // namespace tool
