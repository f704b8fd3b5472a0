// The engine's work for the data's files in pieces, each charged before it starts (ChargeWork):
// a picture decoded, a font made, glyphs rasterised, a panel's widgets made. While the engine
// loads, the loading picture comes first when the piece would take the frame's work past its
// share, so the work between two pictures is at most the share or one piece. A piece that can
// wait (a picture, a glyph: the screen shows it a frame later) is never charged where it cannot
// be paid: it waits for the game's next frame when the program is quitting, when the run or load
// going on has too little left for it, or, in the game's frames, when it would take the frame's
// work past its share (unless the frame did little yet: a piece larger than the share starts in
// a frame of its own).
#pragma once

namespace luaplus {

// For a piece that must be done now or never (a font made, a panel's widgets): true when it was
// charged and may be done; false when ChargeWork refuses it (the piece is left out).
bool TakeWork(long long units);

// For a piece that may wait: true when it was charged and may be done now; false when it waits.
// Without `present` no loading picture comes first (the piece is part of drawing one: a glyph),
// and while loading too it waits when the frame's work has no room for it.
bool TakeWorkOrWait(long long units, bool present = true);

}  // namespace luaplus
