// 8-bit RGBA pictures for the steps after painting: compositing objects onto a scene, cropping,
// scaling, comparing two renders pixel by pixel, cutting pieces, and writing PNG and JPEG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demoart/canvas.h"

namespace placeart {

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // r, g, b, a; rows from the top; straight alpha

    Image() = default;
    Image(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height) * 4, 0) {}
    static Image From(const demoart::Canvas& c);

    uint8_t* At(int x, int y) { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
    const uint8_t* At(int x, int y) const { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

// Lays `src` over `dst` with its top-left corner at (x, y) (straight alpha "over").
void Composite(Image& dst, const Image& src, int x, int y);
// The rectangle [x, x + w) x [y, y + h) of `src` (outside pixels are transparent).
Image Crop(const Image& src, int x, int y, int w, int h);
// `src` resampled to w x h: box-filtered when shrinking, bilinear when growing.
Image Scaled(const Image& src, int w, int h);
// Lays `src` over `dst` centred on (cx, cy) and turned by `degrees` (clockwise on the screen).
void CompositeRotated(Image& dst, const Image& src, float cx, float cy, float degrees);
// `src` mirrored left to right.
Image Flipped(const Image& src);
// The picture with every pixel opaque (alpha 255).
Image Opaque(Image src);

// Writes a PNG (best compression) or a baseline JPEG (quality 88, alpha dropped) through a
// temporary file; false, with a message on stderr, when the file cannot be written.
bool WritePng(const std::string& path, const Image& img);
bool WriteJpg(const std::string& path, const Image& img, int quality = 88);
// The picture as WriteJpg stores it, read back: what the game and the data check see of it.
Image AsJpg(const Image& img, int quality = 88);

}  // namespace placeart
