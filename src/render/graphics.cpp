/*
 * Keeps the one renderer of the run, the lists of objects that must hear of device loss, and the
 * screen size that turns 0..1 coordinates into pixels. The quad builders read the screen and
 * letterbox globals at each call, so UpdateScreenGlobals has to run before geometry for a new size
 * is built. They write pixel vertices to the caller's array, ready for the derived renderer's
 * DrawVertices. DrawQuads and DrawLetterboxBars work in two shared scratch arrays instead, where
 * data lasts only until the next user writes.
 */
#include "render/graphics.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/log.h"
#include "render/image_cache.h"

// The starting values agree with each other: 600 / 800 is 0.75 and 1 / 800 is 0.00125. Code that
// changes the size must go through UpdateScreenGlobals, or the ratios and inverses go stale. The
// letterbox and PixelSnap are not touched by it.
uint32_t ScreenWidth = 800;
uint32_t ScreenHeight = 600;
float ScreenHeightOverWidth = 0.75f;
float ScreenWidthOverHeight = 1.3333334f;
float ScreenInvWidth = 0.00125f;
float ScreenInvHeight = 0.0016666667f;
int32_t LetterboxX = 0;
int32_t LetterboxY = 0;
bool PixelSnap = false;

namespace {
// The renderer's owner. The holder itself is never destroyed, so a renderer left at exit is not
// deleted after the caches, fonts and device objects it would release.
std::unique_ptr<Graphics, Graphics::Deleter>& Instance() {
    static auto* instance = new std::unique_ptr<Graphics, Graphics::Deleter>();
    return *instance;
}
ScreenVertex* g_tempVertices = nullptr;
uint16_t* g_tempIndices = nullptr;
}  // namespace

void UpdateScreenGlobals(int width, int height) {
    ScreenWidth = uint32_t(width);
    ScreenHeight = uint32_t(height);
    const float w = float(width), h = float(height);
    ScreenHeightOverWidth = h / w;
    ScreenWidthOverHeight = w / h;
    ScreenInvWidth = 1.0f / w;
    ScreenInvHeight = 1.0f / h;
    // A size that is not positive leaves the aspect set before in place.
    if (width > 0 && height > 0) math::SetScreenAspect(w / h);
}

Graphics::Graphics() = default;

Graphics::~Graphics() = default;

Graphics* Graphics::GetInstance() { return Instance().get(); }

void Graphics::DestroyInstance() {
    std::unique_ptr<Graphics, Deleter>& instance = Instance();
    if (!instance) return;
    // Still the instance while it is destroyed: what it releases on the way reaches it.
    instance.get_deleter()(instance.get());
    // The deleter has already run, so this only forgets the pointer. unique_ptr::reset would clear
    // the pointer before deleting, and GetInstance would return null to whatever the destructor
    // calls.
    instance.release();
}

// The old renderer is gone before the new one becomes reachable, so the two are never both the
// instance.
void Graphics::SetInstance(std::unique_ptr<Graphics, Deleter> g) {
    DestroyInstance();
    Instance() = std::move(g);
}

// Without a stream of its own, a renderer takes the quads in the scratch array and draws them
// as indexed vertices.
ScreenVertex* Graphics::BeginQuads(int quads) {
    return quads > 0 && quads <= kMaxQuadsPerDraw ? GetTempVertexBuffer() : nullptr;
}

// Draws what the caller wrote to the scratch array after BeginQuads, so nothing else may use that
// array in between. The hints are ignored here. The limit of 5000 quads fills the 20000 scratch
// vertices exactly, and the highest index, 19999, fits 16 bits.
void Graphics::DrawQuads(int quads, uint32_t) {
    ScreenVertex* v = GetTempVertexBuffer();
    uint16_t* index = GetTempIndexBuffer();
    if (quads <= 0 || quads > kMaxQuadsPerDraw || !v || !index) return;
    for (int q = 0; q < quads; ++q) {
        const uint16_t b = uint16_t(q * 4);
        uint16_t* i = index + q * 6;
        // Corners come as bottom-left, top-left, bottom-right, top-right. Quad 1 starts at vertex
        // 4 and gives the triangles 4, 5, 6 and 7, 6, 5, which share an edge and wind the same
        // way.
        i[0] = b, i[1] = uint16_t(b + 1), i[2] = uint16_t(b + 2);
        i[3] = uint16_t(b + 3), i[4] = uint16_t(b + 2), i[5] = uint16_t(b + 1);
    }
    DrawIndexedVertices(v, quads * 4, index, quads * 6, PRIM_TRIANGLELIST);
}

bool Graphics::Resize(int width, int height) {
    width_ = uint16_t(width);
    height_ = uint16_t(height);
    UpdateScreenGlobals(width, height);
    return true;
}

// Additive adds the source times its alpha to the target; otherwise the target is first scaled by
// one minus that alpha. With source 0.8 at alpha 0.5 over 0.6, the results are 1.0 and 0.7.
// Blending itself (RS_ALPHABLEND) is not switched on here.
void Graphics::SetAdditiveBlend(bool additive) {
    if (additive) {
        SetRenderState(RS_ALPHATEST, 0);
        SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        SetRenderState(RS_DESTBLEND, BLEND_ONE);
    } else {
        SetRenderState(RS_ALPHATEST, 1);
        SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    }
}

void Graphics::RegisterImageCache(ImageCache* cache) {
    // Removing it first keeps a cache in the list once, so it is told once of a device loss;
    // registering again moves it to the end.
    UnregisterImageCache(cache);
    image_caches_.push_back(cache);
}

void Graphics::UnregisterImageCache(ImageCache* cache) {
    auto it = std::find(image_caches_.begin(), image_caches_.end(), cache);
    if (it != image_caches_.end()) image_caches_.erase(it);
}

void Graphics::RegisterClip(DeviceResource* clip) {
    UnregisterClip(clip);
    clips_.push_back(clip);
}

void Graphics::UnregisterClip(DeviceResource* clip) {
    auto it = std::find(clips_.begin(), clips_.end(), clip);
    if (it != clips_.end()) clips_.erase(it);
    // Ownership ends here too, and RegisterClip passes through this: registering an owned clip
    // again makes the renderer no longer delete it.
    auto owned = std::find(owned_clips_.begin(), owned_clips_.end(), clip);
    if (owned != owned_clips_.end()) owned_clips_.erase(owned);
}

bool Graphics::OwnsClip(const DeviceResource* clip) const {
    return std::find(owned_clips_.begin(), owned_clips_.end(), clip) != owned_clips_.end();
}

void Graphics::AdoptClip(DeviceResource* clip) {
    // Registering must come first, since it removes the clip from the owned list; the other way
    // round the ownership would be lost at once.
    RegisterClip(clip);
    owned_clips_.push_back(clip);
}

void Graphics::DeleteOwnedClips() {
    while (!owned_clips_.empty()) {
        DeviceResource* clip = owned_clips_.back();
        // Taking the clip off the lists before deleting it shortens the list, which ends the loop,
        // and leaves no dangling pointer. The back is read afresh each time, so a destructor that
        // changes the list does no harm to the loop.
        UnregisterClip(clip);
        delete clip;
    }
}

void Graphics::OnDeviceLost() {
    // Copies: a listener may unregister itself while it is told.
    const std::vector<ImageCache*> caches = image_caches_;
    for (ImageCache* c : caches) c->OnDeviceLost();
    // Copied only after the caches were told, so clips they add or remove meanwhile are respected.
    // A listener removed by another one during a loop is still in that loop's copy and gets
    // called, so it must still be alive.
    const std::vector<DeviceResource*> clips = clips_;
    for (DeviceResource* c : clips) c->OnDeviceLost();
}

void Graphics::OnDeviceRestored() {
    const std::vector<ImageCache*> caches = image_caches_;
    for (ImageCache* c : caches) c->OnDeviceRestored();
    const std::vector<DeviceResource*> clips = clips_;
    for (DeviceResource* c : clips) c->OnDeviceRestored();
}

void Graphics::DrawLetterboxBars() {
    ScreenVertex* v = GetTempVertexBuffer();
    if (!v) return;
    // The size here is the picture without its bars. With a width of 800 and an offset of 80, the
    // side bars cover 0 to 80 and 880 to 960.
    const float W = float(width_), H = float(height_);
    const float X = float(LetterboxX), Y = float(LetterboxY);
    int n = 0;
    auto rect = [&](float x0, float y0, float x1, float y1) {
        const ScreenVertex lt{x0, y0, 0, 1, 0xFF000000u, 0, 0};
        const ScreenVertex rt{x1, y0, 0, 1, 0xFF000000u, 0, 0};
        const ScreenVertex lb{x0, y1, 0, 1, 0xFF000000u, 0, 0};
        const ScreenVertex rb{x1, y1, 0, 1, 0xFF000000u, 0, 0};
        v[n++] = lb;
        v[n++] = lt;
        v[n++] = rb;
        v[n++] = rt;
        v[n++] = rb;
        v[n++] = lt;
    };
    if (LetterboxX >= 1) {
        rect(0, 0, X, H);
        rect(W + X, 0, W + 2 * X, H);
    }
    if (LetterboxY >= 1) {
        rect(X, 0, W + X, Y);
        rect(X, H + Y, W + X, H + 2 * Y);
    }
    // Without a texture the bars show their plain black vertex colour. Stage 0 is cleared even
    // when no bar is drawn, so later textured drawing must set its own.
    SetTexture(0, nullptr);
    if (n > 0) DrawVertices(v, n, PRIM_TRIANGLELIST);
}

// Fractions are cut off, not rounded: 0.5 becomes 127. Channels must lie in 0..1, because larger
// values wrap instead of clamping: 1.1 gives 280, which is stored as 24.
uint32_t PackColorARGB(float r, float g, float b, float a) {
    const uint32_t R = uint32_t(int(r * 255.0f)) & 0xFF;
    const uint32_t G = uint32_t(int(g * 255.0f)) & 0xFF;
    const uint32_t B = uint32_t(int(b * 255.0f)) & 0xFF;
    const uint32_t A = uint32_t(int(a * 255.0f)) & 0xFF;
    return (A << 24) | (R << 16) | (G << 8) | B;
}

// The source rows are packed without gaps, while the target rows are dstPitch bytes apart. At 100
// pixels of 4 bytes and a pitch of 512, each step copies 400 bytes and leaves 112 untouched. A row
// wider than the pitch returns false with nothing written.
bool CopyPixelRows(void* dst, const void* src, int width, int rows, int dstPitch,
                   int bytesPerPixel) {
    const int rowBytes = width * bytesPerPixel;
    if (rowBytes == dstPitch) {
        std::memcpy(dst, src, size_t(rows) * size_t(dstPitch));
        return true;
    }
    if (rowBytes >= dstPitch) return false;
    uint8_t* d = static_cast<uint8_t*>(dst);
    const uint8_t* s = static_cast<const uint8_t*>(src);
    for (int r = 0; r < rows; ++r) {
        std::memcpy(d, s, size_t(rowBytes));
        d += dstPitch;
        s += rowBytes;
    }
    return true;
}

// Allocated at first use and then kept. After a failed allocation the pointer stays null, so the
// next call tries again; callers must check for null.
ScreenVertex* GetTempVertexBuffer() {
    if (!g_tempVertices) {
        try {
            g_tempVertices = new ScreenVertex[kTempVertexCount];
        } catch (const std::bad_alloc& e) {
            VT_LOG(MSG_ERROR, "Graphics :: Exception '"
                                  << e.what()
                                  << "' trying to allocate mem for temp vertex buffer !!!");
            return nullptr;
        }
    }
    return g_tempVertices;
}

uint16_t* GetTempIndexBuffer() {
    if (!g_tempIndices) {
        try {
            g_tempIndices = new uint16_t[kTempIndexCount];
        } catch (const std::bad_alloc& e) {
            VT_LOG(MSG_ERROR, "Graphics :: Exception '"
                                  << e.what()
                                  << "' trying to allocate mem for temp idx buffer !!!");
            return nullptr;
        }
    }
    return g_tempIndices;
}

namespace {

inline ScreenVertex Vert(float x, float y, uint32_t color, float u, float v) {
    return ScreenVertex{x, y, 0.0f, 1.0f, color, u, v};
}

// A corner in screen units to pixels, with the half-pixel shift and the letterbox.
inline void CornerPixels(const math::Vec2& p, float& x, float& y) {
    // Direct3D 8 puts pixel centres on whole coordinates, so the half-pixel shift lines texels up
    // with pixels. At width 800, x 0.5 becomes 399.5, plus the letterbox.
    x = p.x * float(ScreenWidth) - 0.5f + float(LetterboxX);
    y = p.y * float(ScreenHeight) - 0.5f + float(LetterboxY);
}

void QuadRect(const math::Vec2& pos, const math::Vec2& size, float& l, float& t, float& r,
              float& b) {
    ScreenVertex c[4];
    // Going through Corners gives gradient quads the same snapping as plain ones. Colour and UVs
    // are dummies; three corners are enough to read all four edges.
    QuadPlacement::Current().Corners(pos, size, math::Vec2(0, 0), math::Vec2(0, 0), 0, c);
    l = c[0].x;
    r = c[2].x;
    t = c[1].y;
    b = c[0].y;
}

}  // namespace

int BuildQuadCorners(const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                     const math::Vec2& uv1, uint32_t color, ScreenVertex* out) {
    QuadPlacement::Current().Corners(pos, size, uv0, uv1, color, out);
    return 4;
}

int BuildQuad(const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
              const math::Vec2& uv1, uint32_t color, ScreenVertex* out) {
    // The four corners, then the second triangle's two shared ones again.
    BuildQuadCorners(pos, size, uv0, uv1, color, out);
    out[4] = out[2];
    out[5] = out[1];
    return 6;
}

int BuildQuadGradient(const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                      const math::Vec2& uv1, uint32_t topLeft, uint32_t topRight,
                      uint32_t bottomRight, uint32_t bottomLeft, ScreenVertex* out) {
    float l, t, r, b;
    QuadRect(pos, size, l, t, r, b);
    // The triangles share the diagonal from top-left to bottom-right, so the colour at the centre
    // is the mean of those two corners alone.
    out[0] = Vert(l, b, bottomLeft, uv0.x, uv1.y);
    out[1] = Vert(l, t, topLeft, uv0.x, uv0.y);
    out[2] = Vert(r, b, bottomRight, uv1.x, uv1.y);
    out[3] = Vert(r, t, topRight, uv1.x, uv0.y);
    out[4] = Vert(r, b, bottomRight, uv1.x, uv1.y);
    out[5] = Vert(l, t, topLeft, uv0.x, uv0.y);
    return 6;
}

int BuildCornerQuad(const math::Vec2 corners[4], const math::Vec2* uvs, const uint32_t* colors,
                    ScreenVertex* out) {
    static const math::Vec2 kUnit[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const math::Vec2* uv = uvs ? uvs : kUnit;
    ScreenVertex c[4];
    for (int i = 0; i < 4; ++i) {
        float x, y;
        CornerPixels(corners[i], x, y);
        c[i] = Vert(x, y, colors ? colors[i] : 0xFFFFFFFFu, uv[i].x, uv[i].y);
    }
    // Reorders the corners to the vertex order of BuildQuad, so both wind alike. PixelSnap has no
    // effect on this path.
    out[0] = c[1];
    out[1] = c[0];
    out[2] = c[3];
    out[3] = c[2];
    out[4] = c[3];
    out[5] = c[0];
    return 6;
}

// Mode 2 is a half turn, made by swapping the UV corners. Mode 1 turns the picture a quarter
// clockwise and mode 3 a quarter counter-clockwise; any other value draws it upright.
int BuildFlippedQuad(int mode, const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                     const math::Vec2& uv1, uint32_t color, ScreenVertex* out) {
    if (mode == 2) return BuildQuad(pos, size, uv1, uv0, color, out);
    if (mode != 1 && mode != 3) return BuildQuad(pos, size, uv0, uv1, color, out);
    // A quarter turn swaps the sides in pixels, so each is converted to the other axis's unit. At
    // 800 x 600 a size of 0.5 x 0.25 is 400 x 150 pixels; across becomes 0.1875 (150 pixels) and
    // down 0.6667 (400 pixels). The top-left corner stays at pos.
    const float across = size.y * ScreenHeightOverWidth;
    const float down = size.x * ScreenWidthOverHeight;
    const math::Vec2 corners[4] = {pos, pos + math::Vec2(0, down), pos + math::Vec2(across, 0),
                                   pos + math::Vec2(across, down)};
    math::Vec2 uv[4];
    if (mode == 1) {
        uv[0] = {uv0.x, uv1.y};
        uv[1] = {uv1.x, uv1.y};
        uv[2] = {uv0.x, uv0.y};
        uv[3] = {uv1.x, uv0.y};
    } else {
        uv[0] = {uv1.x, uv0.y};
        uv[1] = {uv0.x, uv0.y};
        uv[2] = {uv1.x, uv1.y};
        uv[3] = {uv0.x, uv1.y};
    }
    const uint32_t colors[4] = {color, color, color, color};
    return BuildCornerQuad(corners, uv, colors, out);
}

int BuildRotatedQuad(const math::Vec2& centre, const math::Vec2& size, float angle,
                     const math::Vec2& uv0, const math::Vec2& uv1, uint32_t color,
                     ScreenVertex* out) {
    // The angle is in degrees, and positive angles turn counter-clockwise on the screen: at 90 the
    // right edge points up.
    const float r = angle * 0.01745f;
    const float cs = std::cos(r), sn = std::sin(r);
    // Half the width and half the height as turned vectors. The aspect factors convert between the
    // units of the two axes, so the quad keeps its shape in pixels instead of shearing.
    const math::Vec2 ex(cs * size.x / 2, -sn * size.x * ScreenWidthOverHeight / 2);
    const math::Vec2 ey(sn * size.y * ScreenHeightOverWidth / 2, cs * size.y / 2);
    const math::Vec2 P = centre - ex - ey, Q = centre + ex - ey, R = centre + ex + ey,
                     S = centre - ex + ey;
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    const float lx = float(LetterboxX), ly = float(LetterboxY);
    auto px = [&](const math::Vec2& p, float u, float v) {
        // Unlike the other quad builders, no half-pixel shift or snapping is applied here.
        return Vert(p.x * W + lx, p.y * H + ly, color, u, v);
    };
    const ScreenVertex vp = px(P, uv0.x, uv0.y), vq = px(Q, uv1.x, uv0.y), vr = px(R, uv1.x, uv1.y),
                       vs = px(S, uv0.x, uv1.y);
    out[0] = vp;
    out[1] = vq;
    out[2] = vr;
    out[3] = vp;
    out[4] = vr;
    out[5] = vs;
    return 6;
}

math::Vec2 LineQuadSide(const math::Vec2& a, const math::Vec2& b, float halfWidth) {
    const math::Vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // For a line without length the difference is zero, so any nonzero divisor gives a zero vector
    // and the band collapses to nothing.
    if (len == 0.0f) len = 1.0f;
    // The half width is a fraction of the screen's width. For a line from (0.1, 0.5) to (0.4, 0.5)
    // with half width 0.005 at 800 pixels, the result is (0, -4): 4 pixels up.
    const float k = halfWidth * float(ScreenWidth) / len;
    return math::Vec2(d.y * k, -d.x * k);
}

int BuildLineQuad(const math::Vec2& a, const math::Vec2& b, float halfWidth, uint32_t colorOne,
                  uint32_t colorTwo, const math::Vec2& uv0, const math::Vec2& uv1,
                  ScreenVertex* out) {
    const math::Vec2 q = LineQuadSide(a, b, halfWidth);
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    const float lx = float(LetterboxX), ly = float(LetterboxY);
    auto px = [&](const math::Vec2& p, const math::Vec2& off, float sign) {
        // The offset is already in pixels, so it is added after the scaling to the screen.
        return math::Vec2(p.x * W + lx + sign * off.x, p.y * H + ly + sign * off.y);
    };
    const math::Vec2 pos[6] = {px(a, q, 1), px(b, q, -1), px(a, q, -1),
                               px(a, q, 1), px(b, q, 1),  px(b, q, -1)};
    // U runs across the band, from uv0.x on the plus side to uv1.x on the minus side; V runs along
    // it, from uv1.y at a to uv0.y at b.
    const math::Vec2 uv[6] = {{uv0.x, uv1.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y},
                              {uv0.x, uv1.y}, {uv0.x, uv0.y}, {uv1.x, uv0.y}};
    const uint32_t col[6] = {colorTwo, colorTwo, colorOne, colorTwo, colorOne, colorOne};
    for (int i = 0; i < 6; ++i) out[i] = Vert(pos[i].x, pos[i].y, col[i], uv[i].x, uv[i].y);
    return 6;
}
