/*
 * Draws a place's plaque and its round room view, and saves both. Shapes are painted back to front
 * on a canvas, which is then turned into an image so that finished pictures can be composited over
 * it.
 */
#include "sign_out.h"

#include <algorithm>
#include <cmath>

#include "kit.h"
#include "output.h"
#include "shapes.h"

namespace placeart {

using namespace pal;

Image Sign(const Place& p) {
    constexpr int kW = 200, kH = 120;
    demoart::Canvas c(kW, kH);
    // cords to a nail above, the board, its inner panel and four nail heads
    kit::Solid(
        c,
        [](float x, float y) {
            return Union(Segment(x, y, 100, 4, 34, 30, 1.6f), Segment(x, y, 100, 4, 166, 30, 1.6f));
        },
        kCocoa, 0, 0, kW, 34, 2);
    kit::Solid(
        c, [](float x, float y) { return Circle(x, y, 100, 5, 4); }, kHoney, 94, 0, 106, 10, 2,
        0.6f);
    kit::Shadow(c, 104, 116, 84, 5, 0.3f);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 8, 26, 192, 112, 14); },
        Mix(kWood, p.tint, 0.3f), 6, 24, 194, 114, 7, 0.25f);
    kit::Solid(
        c, [](float x, float y) { return Box(x, y, 20, 36, 180, 102, 9); },
        Mix(kCream, p.tint2, 0.15f), 18, 34, 182, 104, 4);
    // The absolute distance less 1.5 turns the filled box into an outline 3 pixels wide.
    kit::Flat(
        c, [](float x, float y) { return std::fabs(Box(x, y, 26, 42, 174, 96, 6)) - 1.5f; }, p.tint,
        0.8f, 20, 36, 180, 102);
    for (float nx : {18.0f, 182.0f})
        kit::Solid(
            c, [nx](float x, float y) { return Circle(x, y, nx, 69, 3.5f); }, kHoney, int(nx) - 5,
            64, int(nx) + 5, 74, 2, 0.6f);
    Image img = Image::From(c);
    // An emblem id that finds no thing leaves the board bare.
    if (const ObjectDef* d = FindObject(p.emblem)) {
        // Fits the emblem into 100 by 48: a 60 by 60 thing gets min(0.8, 1.67) = 0.8.
        const float s = std::min(48.0f / d->h, 100.0f / d->w);
        const Image e = RenderThing(*d, d->look, s);
        // The drawing has a margin of kThingPad, taken off here so that the thing itself is
        // centred on the board's middle, (100, 69).
        Composite(img, e, 100 - int(d->w * s * 0.5f) - kThingPad,
                  69 - int(d->h * s * 0.5f) - kThingPad);
    }
    return img;
}

Image Centre(const Place& p, const Image& room) {
    constexpr int kSize = 200;
    // The clamp keeps the 460-wide crop inside the 1024-wide room: df_x 600 gives 883, held to
    // 794, so the crop ends at 1024.
    const int cx = std::clamp(p.df_x + 283, 230, 794), cy = 430;
    const Image view = Scaled(Crop(room, cx - 230, cy - 230, 460, 460), kSize - 16, kSize - 16);
    demoart::Canvas c(kSize, kSize);
    kit::Shadow(c, 103, 106, 92, 92, 0.45f);
    Image img = Image::From(c);
    Image disc(kSize - 16, kSize - 16);
    for (int y = 0; y < disc.h; ++y)
        for (int x = 0; x < disc.w; ++x) {
            const float d = std::hypot(float(x) + 0.5f - float(disc.w) * 0.5f,
                                       float(y) + 0.5f - float(disc.h) * 0.5f) -
                            float(disc.w) * 0.5f + 1.0f;
            uint8_t* o = disc.At(x, y);
            std::copy(view.At(x, y), view.At(x, y) + 3, o);
            // Alpha falls from full to none across one pixel at the circle's edge, which smooths
            // it.
            o[3] = uint8_t(std::clamp(0.5f - d, 0.0f, 1.0f) * 255.0f);
        }
    Composite(img, disc, 8, 8);
    demoart::Canvas rim(kSize, kSize);
    kit::Solid(
        rim, [](float x, float y) { return std::fabs(Circle(x, y, 100, 100, 92)) - 5.0f; }, kHoney,
        0, 0, kSize, kSize, 4, 0.5f);
    // The rim goes on last: it spans radii 87 to 97 and so hides the disc's edge at 91.
    Composite(img, Image::From(rim), 0, 0);
    return img;
}

bool WriteSign(const Place& p, const Image& room, const std::string& data) {
    // If the sign cannot be saved, the centre picture is neither drawn nor written.
    return SavePng(data + "/ui_img/ui_citysign_" + p.code + ".png", Sign(p)) &&
           SavePng(data + "/ui_img/centers/center_" + p.code + ".png", Centre(p, room));
}

}  // namespace placeart
