/*
 * Packs small pictures into shared textures and tells each piece where its picture landed. Pack
 * filters the pieces, reads their texels back, sorts them by height and lays them out in rows,
 * called shelves; MakeTexture then copies one sheet of them, with their borders, into a device
 * texture. Each packed piece receives its own handle from Share, and these handles together keep
 * the shared surface in use.
 */
#include "render/image_atlas.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "core/log.h"
#include "platform/d3d8/d3d8.h"
#include "render/dx8_graphics.h"
#include "render/dx8_surface.h"
#include "render/image.h"

namespace atlas {

namespace {

constexpr int kSide = 1024;

// A handle on an atlas texture: sized as the texture, so a sprite's UV rectangle in it gives
// the picture's own size.
class AtlasImage : public Image {
public:
    AtlasImage(Surface* surface, int width, int height) {
        // The size is assigned after the surface, so the values given here are the ones that stay.
        SetSurface(surface);
        width_ = width;
        height_ = height;
    }
};

bool Packable(Image* image) {
    Surface* surface = image ? image->GetSurface() : nullptr;
    if (!surface || surface->IsCubeMap()) return false;
    if (surface->GetWidth() < 1 || surface->GetHeight() < 1 || surface->GetWidth() > kMostSide ||
        surface->GetHeight() > kMostSide)
        return false;
    // Compressed pictures stay as they are: their texels are the device's decoding.
    const std::string& name = image->GetName();
    if (name.size() >= 4) {
        std::string ext = name.substr(name.size() - 4);
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".dds") return false;
    }
    return true;
}

int Pow2AtLeast(int v) {
    // 300 gives 512, 256 stays 256, and anything below 2 gives 1.
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

struct Placed {
    size_t piece;
    int x, y, w, h;  // the picture's texels, the ring outside them
    std::unique_ptr<uint32_t[]> texels;
};

// Writes the pictures with their rings into one texture of width x height; null on failure.
Image* MakeTexture(int width, int height, const std::vector<Placed*>& placed) {
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    d3d8::Device* device = g ? g->GetD3DDevice() : nullptr;
    if (!device) return nullptr;
    d3d8::Texture* tex = nullptr;
    if (d3d8::Failed(device->CreateTexture(uint32_t(width), uint32_t(height), 1, 0,
                                           d3d8::Format::A8R8G8B8, d3d8::Pool::Managed, &tex)) ||
        !tex)
        return nullptr;
    d3d8::LockedRect lr;
    if (d3d8::Failed(tex->LockRect(0, &lr, nullptr, 0))) {
        tex->Release();
        return nullptr;
    }
    uint8_t* rows = static_cast<uint8_t*>(lr.bits);
    // Cleared row by row because the pitch may exceed width * 4 bytes; texels no picture covers
    // stay transparent black.
    for (int r = 0; r < height; ++r)
        std::memset(rows + size_t(r) * size_t(lr.pitch), 0, size_t(width) * 4);
    for (const Placed* p : placed) {
        for (int j = -kBorder; j < p->h + kBorder; ++j) {
            // Wraps into 0..h-1. The second modulo is needed because % keeps the sign: for h = 10,
            // row -1 reads row 9 and row 10 reads row 0. Columns wrap the same way.
            const int sj = (j % p->h + p->h) % p->h;
            uint32_t* dst = reinterpret_cast<uint32_t*>(rows + size_t(p->y + j) * size_t(lr.pitch));
            const uint32_t* src = p->texels.get() + size_t(sj) * size_t(p->w);
            for (int i = -kBorder; i < p->w + kBorder; ++i)
                dst[p->x + i] = src[(i % p->w + p->w) % p->w];
        }
    }
    tex->UnlockRect(0);
    // Asks for the managed texture to be moved to video memory now instead of at its first draw.
    tex->PreLoad();
    return new AtlasImage(new Dx8Surface(tex, width, height), width, height);
}

}  // namespace

int Pack(std::vector<Piece>& pieces) {
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    if (!g || !g->GetD3DDevice() || g->GetMipChain()) return 0;
    std::vector<Placed> all;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!Packable(pieces[i].source)) continue;
        Surface* surface = pieces[i].source->GetSurface();
        std::unique_ptr<uint32_t[]> texels(surface->GetPixels());
        if (!texels) continue;
        // The index leads back to the piece after sorting. The list is complete and sorted before
        // the sheets take pointers into it, so those pointers stay valid.
        all.push_back(
            Placed{i, 0, 0, surface->GetWidth(), surface->GetHeight(), std::move(texels)});
    }
    // Shelves, tallest first; each texture as small as its shelves allow.
    std::stable_sort(all.begin(), all.end(),
                     [](const Placed& a, const Placed& b) { return a.h > b.h; });
    int packed = 0;
    for (size_t next = 0; next < all.size();) {
        std::vector<Placed*> sheet;
        int x = 0, y = 0, shelf = 0, width = 0;
        for (; next < all.size(); ++next) {
            Placed& p = all[next];
            const int w = p.w + 2 * kBorder, h = p.h + 2 * kBorder;
            // Opens a new shelf below the current one. A 256-texel picture takes 260 with its
            // border, so three fit side by side (780) and a fourth would need 1040.
            if (x + w > kSide) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            // The sheet is full; next still names this picture, so it starts the following sheet.
            if (y + h > kSide) break;
            p.x = x + kBorder;
            p.y = y + kBorder;
            x += w;
            shelf = std::max(shelf, h);
            width = std::max(width, x);
            sheet.push_back(&p);
        }
        // Without this stop, a picture too big for an empty sheet would keep the outer loop
        // running forever.
        if (sheet.empty()) break;
        int W = Pow2AtLeast(width), H = Pow2AtLeast(y + shelf);
        if (g->IsSquareTexturesOnly()) W = H = std::max(W, H);
        std::unique_ptr<Image> texture(MakeTexture(W, H, sheet));
        if (!texture) {
            VT_LOG(MSG_WARNING, "Unable to make a " << W << "x" << H
                                                    << " texture of UI pictures; they are drawn "
                                                       "from their own textures");
            // Pieces on earlier sheets keep their handles; this sheet's pieces and later ones get
            // none.
            return packed;
        }
        for (Placed* p : sheet) {
            Piece& piece = pieces[p->piece];
            // The handles must be made while the local texture image still holds the surface,
            // which goes away with its last image.
            piece.image = Share(*texture);
            // The rectangle leaves out the border. A 64 x 32 picture alone takes 68 x 36, so the
            // texture is 128 x 64 and the UVs run from (2/128, 2/64) to (66/128, 34/64).
            piece.uv0 = math::Vec2(float(p->x) / float(W), float(p->y) / float(H));
            piece.uv1 = math::Vec2(float(p->x + p->w) / float(W), float(p->y + p->h) / float(H));
            ++packed;
        }
    }
    return packed;
}

std::unique_ptr<Image> Share(const Image& image) {
    // The cast is needed because GetSurface is not a const method.
    Surface* surface = const_cast<Image&>(image).GetSurface();
    return std::make_unique<AtlasImage>(surface, image.GetWidth(), image.GetHeight());
}

}  // namespace atlas
