// The pieces the places' backdrops are painted from, straight onto a 1024 x 768 canvas in screen
// pixels: skies, sea, hills, houses, walls, floors, furniture and the light over them. Each is
// shaded like the things (a lit top-left rim, a plum outline, soft plum shadows).
#pragma once

#include <cstdint>
#include <functional>

#include "demoart/canvas.h"
#include "demoart/shape_paint.h"
#include "things.h"

namespace placeart::kit {

using demoart::Canvas;
using Shade = std::function<void(float x, float y, Color& col, float& a)>;
using Sdf = std::function<float(float, float)>;

// A shaded solid (bevel, rim, gloss) over the rectangle that bounds it.
void Solid(Canvas& c, const Sdf& sdf, const Color& col, int x0, int y0, int x1, int y1,
           float bevel = 6.0f, float gloss = 0.0f);
// A flat fill of a shape with soft edges (no rim), alpha `a`.
void Flat(Canvas& c, const Sdf& sdf, const Color& col, float a, int x0, int y0, int x1, int y1);
// A soft plum shadow of an ellipse, darkest in the middle.
void Shadow(Canvas& c, float cx, float cy, float rx, float ry, float alpha);
// A soft glow of colour `col` (additive feel: laid over at falling alpha).
void Glow(Canvas& c, float cx, float cy, float r, const Color& col, float alpha);
// Darkens the picture towards its edges.
void Vignette(Canvas& c, float strength);

// Sky from y0 to y1 (a vertical gradient with a sun glow at sx, sy) and soft clouds.
void Sky(Canvas& c, int y0, int y1, const Color& top, const Color& bottom, float sx, float sy,
         uint32_t seed);
// Night sky with stars (for the observatory and the cove's opening).
void NightSky(Canvas& c, int x0, int y0, int x1, int y1, uint32_t seed);
// Sea from y0 down to y1 with crests and glints, lit from sx.
void Sea(Canvas& c, int x0, int y0, int x1, int y1, float sx);
// A soft range of hills whose top wanders about `base`.
void Hills(Canvas& c, int y_base, float height, const Color& col, uint32_t seed);
// A row of town houses standing on `ground` between x0 and x1 with lit windows.
void Houses(Canvas& c, int x0, int x1, int ground, float scale, uint32_t seed, float dusk);

// Walls and floors.
void PlankWall(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood, int plank);
void Wallpaper(Canvas& c, int x0, int y0, int x1, int y1, const Color& a, const Color& b,
               const Color& stripe, int period);
void BrickWall(Canvas& c, int x0, int y0, int x1, int y1, const Color& brick, const Color& mortar);
void StoneWall(Canvas& c, int x0, int y0, int x1, int y1, const Color& stone, uint32_t seed);
void PlankFloor(Canvas& c, int top, const Color& wood);
void TileFloor(Canvas& c, int top, const Color& a, const Color& b);
void Cobbles(Canvas& c, int top, const Color& stone);
void Grass(Canvas& c, int top, const Color& green, uint32_t seed);
void Sand(Canvas& c, int top, const Color& sand, uint32_t seed);

// Furniture and fittings.
void Shelf(Canvas& c, int x0, int x1, int y, const Color& wood);
void Table(Canvas& c, int x0, int x1, int top, int bottom, const Color& wood);
void Counter(Canvas& c, int x0, int x1, int top, int bottom, const Color& body,
             const Color& top_col);
void Cabinet(Canvas& c, int x0, int y0, int x1, int y1, const Color& body, int shelves);
void Window(Canvas& c, int x0, int y0, int x1, int y1, const Color& frame, const Shade& view,
            bool arched);
void RoundWindow(Canvas& c, float cx, float cy, float r, const Color& frame, const Shade& view);
void Door(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood, bool arched);
void Rug(Canvas& c, float cx, float cy, float rx, float ry, const Color& a, const Color& b);
void Awning(Canvas& c, int x0, int x1, int y, int depth, const Color& a, const Color& b);
void Crate(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood);
void Barrel(Canvas& c, float cx, float bottom, float w, float h, const Color& wood);
void Beam(Canvas& c, int x0, int y0, int x1, int y1, const Color& wood);
void Post(Canvas& c, float x, int y0, int y1, float w, const Color& wood);
void Bunting(Canvas& c, float x0, float y0, float x1, float y1, float sag, uint32_t seed);
void LightString(Canvas& c, float x0, float y0, float x1, float y1, float sag);
void Tree(Canvas& c, float x, float ground, float h, const Color& leaf, bool fruit);
void Bush(Canvas& c, float cx, float bottom, float w, float h, const Color& leaf);
void Fence(Canvas& c, int x0, int x1, int bottom, int h, const Color& wood);
void Curtain(Canvas& c, int x0, int y0, int x1, int y1, const Color& col, bool left);
void Lamp(Canvas& c, float x, float top, float drop, const Color& shade_col);
void Boat(Canvas& c, float cx, float water, float len, const Color& hull, const Color& sail,
          bool flip);

// A row of book spines standing on `bottom` between x0 and x1, about `height` tall.
void BookRow(Canvas& c, int x0, int x1, int bottom, int height, uint32_t seed);
void Ladder(Canvas& c, float x0, float y0, float x1, float y1, float width, const Color& wood);
void Sack(Canvas& c, float cx, float bottom, float w, float h, const Color& cloth);
// A fishing net hung on a wall, sagging between its two top corners.
void Net(Canvas& c, int x0, int y0, int x1, int y1, const Color& cord);
void HayBale(Canvas& c, int x0, int y0, int x1, int y1);
// A fire in a hearth or oven mouth: glowing coals and flames inside the shape's bottom.
void Fire(Canvas& c, float cx, float bottom, float w, float h);

}  // namespace placeart::kit
