// The renderer interface every drawing subsystem talks to, and the engine's 2D drawing
// vocabulary: screen-size and letterbox globals, vertex formats, the enumerations passed
// through the interface, quad builders in 0..1 screen units, colour packing and the shared
// scratch vertex and index arrays.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"

class GraphicsWindow;
class Image;
class ImageCache;
class DynamicImage;
class Font;
class AVI;

namespace swf {
class RenderHandler;
}
namespace gameswf {
using render_handler = swf::RenderHandler;
}

// ---- screen globals --------------------------------------------------------------------------
extern uint32_t ScreenWidth;
extern uint32_t ScreenHeight;
extern float ScreenHeightOverWidth;
extern float ScreenWidthOverHeight;
extern float ScreenInvWidth;
extern float ScreenInvHeight;
extern int32_t LetterboxX;
extern int32_t LetterboxY;
extern bool PixelSnap;
// The screen's size in pixels; 1024 x 768 until a renderer has set it.
inline float ScreenW() { return float(ScreenWidth ? ScreenWidth : 1024); }
inline float ScreenH() { return float(ScreenHeight ? ScreenHeight : 768); }

void UpdateScreenGlobals(int width, int height);

// ---- vertices --------------------------------------------------------------------------------
// Pre-transformed: pixels of the current target (letterbox included), z 0, rhw 1.
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(ScreenVertex) == 28, "ScreenVertex layout");
constexpr uint32_t kScreenVertexFormat = 0x144;

struct WorldVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(WorldVertex) == 24, "WorldVertex layout");
constexpr uint32_t kWorldVertexFormat = 0x142;

struct TwoTextureVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u0, v0;
    float u1, v1;
};
static_assert(sizeof(TwoTextureVertex) == 36, "TwoTextureVertex layout");
constexpr uint32_t kTwoTextureVertexFormat = 0x244;

// ---- enumerations ----------------------------------------------------------------------------
enum PrimitiveType {
    PRIM_POINTLIST = 0,
    PRIM_LINELIST = 1,
    PRIM_LINESTRIP = 2,
    PRIM_TRIANGLELIST = 3,
    PRIM_TRIANGLESTRIP = 4,
    PRIM_TRIANGLEFAN = 5,
};

// What the caller of DrawQuads knows: each KNOWN bit makes the bit after it the answer, so the
// device need not look at the vertices.
enum QuadHint : uint32_t {
    QUAD_COLOR_KNOWN = 0x1,
    QUAD_ONE_COLOR = 0x2,  // every corner has the first corner's colour
    QUAD_TEXELS_KNOWN = 0x4,
    QUAD_TEXELS_ON_PIXELS = 0x8,  // stage 0's texels lie 1:1 on pixel centres
};
constexpr int kMaxQuadsPerDraw = 5000;

enum RenderStateKind {
    RS_ALPHABLEND = 0,
    RS_ALPHATEST = 1,
    RS_ALPHAREF = 2,
    RS_LIGHTING = 3,
    RS_ZWRITE = 4,
    RS_ZENABLE = 5,
    RS_SRCBLEND = 6,
    RS_DESTBLEND = 7,
    RS_CULLMODE = 8,
};
constexpr int kRenderStateKinds = 9;

enum BlendMode {
    BLEND_ONE = 3,
    BLEND_ZERO = 4,
    BLEND_SRCCOLOR = 5,
    BLEND_INVSRCCOLOR = 6,
    BLEND_SRCALPHA = 7,
    BLEND_INVSRCALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
    BLEND_DESTALPHA = 11,
    BLEND_INVDESTALPHA = 12,
};

enum CullMode {
    CULL_CW = 0,
    CULL_CCW = 1,
    CULL_NONE = 2,
};

enum TransformKind {
    TRANSFORM_WORLD = 0,
    TRANSFORM_VIEW = 1,
    TRANSFORM_PROJECTION = 2,
    TRANSFORM_TEXTURE0 = 3,  // .. 10 texture stage 7
};

enum TextureStageKind {
    TSS_COLORARG1 = 0,
    TSS_COLORARG2 = 1,
    TSS_ALPHAARG1 = 2,
    TSS_ALPHAARG2 = 3,
    TSS_COLOROP = 4,
    TSS_ALPHAOP = 5,
    TSS_MIPFILTER = 6,
};
constexpr int kTextureStageKinds = 7;

enum TextureStageValue {
    TSV_MODULATE = 0,
    TSV_ADD = 1,
    TSV_SELECTARG1 = 3,
    TSV_SELECTARG2 = 4,
    TSV_DISABLE = 5,
    TSV_DIFFUSE = 6,
    TSV_CURRENT = 7,
    TSV_TEXTURE = 8,
    TSV_TFACTOR = 9,
    TSV_TEXTURE2 = 10,  // as TSV_TEXTURE; as a mip filter: linear
    TSV_DIFFUSE2 = 11,  // as TSV_DIFFUSE; as a mip filter: none
};
constexpr int kTextureStageValues = 12;  // values are 0 .. kTextureStageValues - 1

struct GraphicsViewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

// A part of an image composed by CreateImageFromParts.
struct ImageFromPartsEntry {
    Image* image = nullptr;
    int x = 0;
    int y = 0;
};

// Something in the default pool that must let go of its device objects before a reset and
// make them again afterwards (video clips, dynamic images).
class DeviceResource {
public:
    virtual ~DeviceResource() = default;
    virtual void OnDeviceLost() = 0;
    virtual void OnDeviceRestored() = 0;
};

// ---- the renderer ----------------------------------------------------------------------------
class Graphics {
public:
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The one deleter of renderers: a renderer is made as the instance, owned by it, and ends
    // with DestroyInstance.
    struct Deleter {
        void operator()(Graphics* g) const { delete g; }
    };

    // The renderer of the run (null: none).
    static Graphics* GetInstance();
    // Deletes the renderer of the run (shut it down first); nothing without one. A renderer
    // still there at exit is not deleted: what it would release is gone by then.
    static void DestroyInstance();

    // The window the renderer draws into (set before Init; null: none).
    void SetWindow(GraphicsWindow* window) { window_ = window; }
    GraphicsWindow* GetWindow() const { return window_; }
    // The waits of the reset paths: the frame loop's sleep (tests count them instead).
    using SleepFunction = std::function<void(unsigned ms)>;
    void SetSleepFunction(SleepFunction sleep) { sleep_ = std::move(sleep); }
    // Told after each picture the renderer presented, the start-up's pictures included.
    using PresentListener = std::function<void()>;
    void SetPresentListener(PresentListener listener) { present_listener_ = std::move(listener); }

    virtual bool Init() = 0;
    virtual bool CreateDevice(int width, int height, bool fullscreen, bool referenceRasterizer) = 0;
    virtual void RegisterImageFormats() = 0;
    virtual void* GetDevice() { return nullptr; }
    virtual gameswf::render_handler* CreateFlashRenderHandler() = 0;
    virtual void FindDisplayMode(uint32_t& width, uint32_t& height, bool forBackBuffer) = 0;
    virtual bool Shutdown() = 0;
    virtual bool ReleaseDevice() = 0;
    virtual bool Resize(int width, int height);
    virtual bool ResetDevice(int width, int height, bool fullscreen) = 0;
    virtual bool BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Between a BeginFrame that succeeded and its EndFrame.
    virtual bool IsInFrame() const { return false; }
    // Drawing goes into a render target (an image cache), not into the frame.
    virtual bool IsDrawingToTarget() const { return false; }
    // The device is lost and waits for the frame loop's reset (its resources released first).
    virtual bool IsDeviceLost() const { return false; }
    virtual void Clear(uint32_t color, float z, uint32_t stencil, uint32_t flags) = 0;
    virtual bool Present() = 0;
    // Vsync (the default) or presents as fast as frames come; applies from the next device
    // creation or reset.
    void SetVsync(bool on) { vsync_ = on; }
    // True when Present waits for the display's refresh, so the frame loop needs no pacing.
    virtual bool PresentWaitsForDisplay() const { return false; }
    // Lets go of storage the device keeps of released pictures for new ones until at most
    // `bytes` of it are kept (the oldest goes first).
    virtual void TrimKeptTextures(size_t /*bytes*/) {}
    virtual void ResetRenderStates() = 0;
    virtual void ResetTextureStages() = 0;
    virtual void SetTextureStageState(uint32_t stage, int kind, int value) = 0;
    virtual void SetRenderState(int kind, uint32_t value) = 0;
    virtual bool SetTexture(uint32_t stage, Image* image) = 0;
    virtual void SetTransform(int kind, const float* matrix) = 0;
    virtual void SetViewport(const GraphicsViewport& viewport) = 0;
    virtual void DrawVertices(const ScreenVertex* vertices, int count, int type) = 0;
    virtual void DrawIndexedVertices(const ScreenVertex* vertices, int vertexCount,
                                     const uint16_t* indices, int indexCount, int type) = 0;
    virtual void DrawIndexedTwoTextures(const TwoTextureVertex* vertices, int vertexCount,
                                        const uint16_t* indices, int indexCount, int type) = 0;
    // Quads written in place: room for `quads` quads (up to kMaxQuadsPerDraw) of four corners
    // as BuildQuadCorners writes them, or null; DrawQuads then draws the first `quads` of them,
    // two triangles each. `hints` (QuadHint) say what the caller knows of them.
    virtual ScreenVertex* BeginQuads(int quads);
    virtual void DrawQuads(int quads, uint32_t hints);
    virtual void DrawVertices3D(const WorldVertex* vertices, int count, int type) = 0;
    virtual void DrawIndexedVertices3D(const WorldVertex* vertices, int vertexCount,
                                       const uint16_t* indices, int indexCount, int type) = 0;
    virtual bool IsDeviceReady() { return true; }
    virtual Image* LoadImage(const std::string& path) = 0;
    virtual Image* CreateImage(const void* bytes, unsigned count) = 0;
    virtual DynamicImage* CreateDynamicImage(int width, int height, int format) = 0;
    virtual Font* CreateFont(const std::string& name) = 0;
    virtual AVI* CreateAVI(const std::string& path) = 0;
    virtual void DestroyAVI(AVI* clip) = 0;
    virtual ImageCache* CreateImageCache(int width, int height, int bits) = 0;
    virtual void SetFiltering(bool linear) { filtering_ = linear; }
    virtual Image* CreateImageFromParts(int width, int height,
                                        const std::vector<ImageFromPartsEntry>& parts) = 0;
    virtual void OnDeviceLost();
    virtual void OnDeviceRestored();

    void GetLetterboxOffsets(int& x, int& y) const {
        x = letterbox_x_;
        y = letterbox_y_;
    }
    void SetLetterboxOffsets(int x, int y) {
        letterbox_x_ = x;
        letterbox_y_ = y;
    }
    void SetAdditiveBlend(bool additive);
    void RegisterImageCache(ImageCache* cache);
    void UnregisterImageCache(ImageCache* cache);
    const std::vector<ImageCache*>& GetImageCaches() const { return image_caches_; }
    // Clips and dynamic images hear of device loss after the image caches. Unregistering also
    // ends the renderer's ownership of a clip it made.
    void RegisterClip(DeviceResource* clip);
    void UnregisterClip(DeviceResource* clip);
    const std::vector<DeviceResource*>& GetClips() const { return clips_; }
    // True for a clip made by CreateAVI and not destroyed yet: the renderer owns it and deletes
    // it at DestroyAVI or, at the latest, at shut-down.
    bool OwnsClip(const DeviceResource* clip) const;
    // Counts the devices made and the resets that succeeded: a default-pool resource released
    // at one generation may be made again once the count has moved on.
    uint32_t GetDeviceGeneration() const { return device_generation_; }
    void DrawLetterboxBars();

    // A screenshot saved at the end of the current frame to file + ".bmp".
    void RequestScreenshot(const std::string& file, bool halfSize) {
        screenshot_path_ = file;
        screenshot_half_ = halfSize;
    }
    const std::string& GetPendingScreenshot() const { return screenshot_path_; }

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    bool IsWindowed() const { return windowed_; }
    bool GetFiltering() const { return filtering_; }
    int GetCardClass() const { return card_class_; }
    bool GetMipChain() const { return mip_chain_; }

protected:
    Graphics();
    virtual ~Graphics();

    // Makes `g` the renderer of the run, owned from now on (a renderer before it is deleted).
    static void SetInstance(std::unique_ptr<Graphics, Deleter> g);
    // Registers a clip the renderer made and owns from now on.
    void AdoptClip(DeviceResource* clip);
    // Deletes every clip the renderer still owns (each leaves the lists as it goes).
    void DeleteOwnedClips();
    void NotifyPresented() {
        if (present_listener_) present_listener_();
    }

    GraphicsWindow* window_ = nullptr;
    SleepFunction sleep_;
    PresentListener present_listener_;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    int32_t window_x_ = -1;
    int32_t window_y_ = -1;
    bool windowed_ = false;
    bool filtering_ = false;
    int32_t letterbox_x_ = 0;
    int32_t letterbox_y_ = 0;
    bool mip_chain_ = false;
    bool vsync_ = true;
    std::string screenshot_path_;
    bool screenshot_half_ = false;
    int card_class_ = 3;
    std::vector<ImageCache*> image_caches_;
    std::vector<DeviceResource*> clips_;
    std::vector<DeviceResource*> owned_clips_;
    uint32_t device_generation_ = 0;
};

// Makes the renderer of the run, which becomes Graphics::GetInstance(); null when none could
// be made. The program's entry and the test harness choose which renderer and device it makes.
using GraphicsFactory = std::function<Graphics*()>;

// ---- helpers ---------------------------------------------------------------------------------
namespace math {
inline float Ceil(float v) { return std::ceil(v); }
inline float Floor(float v) { return std::floor(v); }
}  // namespace math

uint32_t PackColorARGB(float r, float g, float b, float a);

bool CopyPixelRows(void* dst, const void* src, int width, int rows, int dstPitch,
                   int bytesPerPixel);

constexpr int kTempVertexCount = 20000;
constexpr int kTempIndexCount = 120000;
ScreenVertex* GetTempVertexBuffer();
uint16_t* GetTempIndexBuffer();

// Each builder writes six vertices (two triangles) to `out` and returns 6.
int BuildQuad(const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
              const math::Vec2& uv1, uint32_t color, ScreenVertex* out);
int BuildQuadGradient(const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                      const math::Vec2& uv1, uint32_t topLeft, uint32_t topRight,
                      uint32_t bottomRight, uint32_t bottomLeft, ScreenVertex* out);
// Writes the four corners of BuildQuad's two triangles (bottom-left, top-left, bottom-right,
// top-right: BuildQuad's first four vertices) and returns 4, for BeginQuads.
int BuildQuadCorners(const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                     const math::Vec2& uv1, uint32_t color, ScreenVertex* out);
// The screen's placement of quads, read once for many (BuildQuadCorners reads it per quad):
// Corners writes what BuildQuadCorners writes, with the placement current when it was taken.
struct QuadPlacement {
    float width, height;     // pixels per screen unit
    float letterX, letterY;  // the letterbox
    bool snap;               // PixelSnap

    static QuadPlacement Current() {
        return {float(ScreenWidth), float(ScreenHeight), float(LetterboxX), float(LetterboxY),
                PixelSnap};
    }
    // std::floor and std::ceil, signs of zero included, without a library call for the values
    // a screen has.
    static float Floor(float v) {
        if (!(std::fabs(v) < 8388608.0f)) return std::floor(v);
        const float t = float(int32_t(v));
        return std::copysign(t > v ? t - 1.0f : t, v);
    }
    static float Ceil(float v) {
        if (!(std::fabs(v) < 8388608.0f)) return std::ceil(v);
        const float t = float(int32_t(v));
        return std::copysign(t < v ? t + 1.0f : t, v);
    }
    void Corners(const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                 const math::Vec2& uv1, uint32_t color, ScreenVertex* out) const {
        float left = pos.x * width, top = pos.y * height;
        float w = size.x * width, h = size.y * height;
        if (snap) {
            left = Floor(pos.x * width + 0.5f);
            top = Floor(pos.y * height + 0.5f);
            w = Ceil(size.x * width - 0.0005f);
            h = Ceil(size.y * height - 0.0005f);
        }
        const float l = left - 0.5f + letterX, r = left + w - 0.5f + letterX;
        const float t = top - 0.5f + letterY, b = top + h - 0.5f + letterY;
        out[0] = ScreenVertex{l, b, 0.0f, 1.0f, color, uv0.x, uv1.y};
        out[1] = ScreenVertex{l, t, 0.0f, 1.0f, color, uv0.x, uv0.y};
        out[2] = ScreenVertex{r, b, 0.0f, 1.0f, color, uv1.x, uv1.y};
        out[3] = ScreenVertex{r, t, 0.0f, 1.0f, color, uv1.x, uv0.y};
    }
};
// Corners: c[0] top-left, c[1] bottom-left, c[2] top-right, c[3] bottom-right. `uvs` and
// `colors` may be null (UVs of the unit square, white).
int BuildCornerQuad(const math::Vec2 corners[4], const math::Vec2* uvs, const uint32_t* colors,
                    ScreenVertex* out);
int BuildFlippedQuad(int mode, const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                     const math::Vec2& uv1, uint32_t color, ScreenVertex* out);
int BuildRotatedQuad(const math::Vec2& centre, const math::Vec2& size, float angle,
                     const math::Vec2& uv0, const math::Vec2& uv1, uint32_t color,
                     ScreenVertex* out);
// The band's edges of BuildLineQuad lie at +- this vector (pixels) from the line a-b.
math::Vec2 LineQuadSide(const math::Vec2& a, const math::Vec2& b, float halfWidth);
int BuildLineQuad(const math::Vec2& a, const math::Vec2& b, float halfWidth, uint32_t colorOne,
                  uint32_t colorTwo, const math::Vec2& uv0, const math::Vec2& uv1,
                  ScreenVertex* out);
