// Image atlas: small pictures packed into one shared texture, so that quads of different
// pictures can reach the device as one draw. Around each picture lies a ring of two texels
// taken from its own opposite edges, as wrapping addressing (the device's default) reads them:
// filtering at the picture's edges reads the texels it read from a texture of its own. Only
// plain, uncompressed pictures of at most kMostSide texels a side are packed, and nothing
// while textures get mip chains (a shared chain would mix the pictures).
#pragma once

#include <memory>
#include <vector>

#include "core/math_types.h"

class Image;

namespace atlas {

constexpr int kMostSide = 256;
constexpr int kBorder = 2;

struct Piece {
    Image* source = nullptr;       // in: a loaded picture
    std::unique_ptr<Image> image;  // out: a handle on the shared texture; null when left out
    math::Vec2 uv0, uv1;           // out: the picture's rectangle in that texture
};

// Packs the pictures into shared textures (one while they fit 1024 x 1024 texels, then
// another); the number packed. A piece left out keeps a null image and draws as before.
int Pack(std::vector<Piece>& pieces);

// Another handle on the shared texture of `image` (an image Pack made), of the same size.
std::unique_ptr<Image> Share(const Image& image);

}  // namespace atlas
