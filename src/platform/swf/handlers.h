// The back ends a host gives the movie player: a render handler and a sound handler, with the
// small value types their operations take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf {

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty (movie units: twips).
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// Colour transform: channel' = channel * mult + add (multipliers 1 and adders 0 = identity;
// adders in 0..1 of full scale).
struct ColorTransform {
    float mult_r = 1, mult_g = 1, mult_b = 1, mult_a = 1;
    float add_r = 0, add_g = 0, add_b = 0, add_a = 0;
};

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct RectF {
    float x_min = 0, x_max = 0, y_min = 0, y_max = 0;
};

// Pixels handed to the render handler: rows of width pixels, pitch bytes apart.
struct ImageRgb {
    int width = 0, height = 0, pitch = 0;
    std::vector<uint8_t> data;  // R, G, B per pixel
};
struct ImageRgba {
    int width = 0, height = 0, pitch = 0;
    std::vector<uint8_t> data;  // R, G, B, A per pixel
};

// A bitmap made by the render handler; the handler's own subclass holds the texture.
class BitmapInfo {
public:
    virtual ~BitmapInfo() = default;
};

// Plays embedded video for the render handler; no handler here makes one.
class VideoHandler {
public:
    virtual ~VideoHandler() = default;
};

enum class BitmapWrap { kRepeat = 0, kClamp = 1 };

// Filled sides of a shape edge.
enum FillSide { kLeftFill = 0, kRightFill = 1 };

class RenderHandler {
public:
    virtual ~RenderHandler() = default;

    // Bitmaps; null when a kind is not supported.
    virtual BitmapInfo* CreateBitmapEmpty() = 0;
    virtual BitmapInfo* CreateBitmapAlpha(int width, int height, const uint8_t* alpha) = 0;
    virtual BitmapInfo* CreateBitmapRgb(ImageRgb* image) = 0;
    virtual BitmapInfo* CreateBitmapRgba(ImageRgba* image) = 0;
    virtual VideoHandler* CreateVideoHandler() = 0;

    // Frame: the viewport in window pixels shows the movie rectangle x0..x1, y0..y1.
    virtual void BeginDisplay(Rgba background, int viewport_x, int viewport_y, int viewport_width,
                              int viewport_height, float x0, float x1, float y0, float y1) = 0;
    virtual void EndDisplay() = 0;

    virtual void SetMatrix(const Matrix& m) = 0;
    virtual void SetColorTransform(const ColorTransform& cx) = 0;

    // Coordinates are x, y pairs of 16-bit movie units.
    virtual void DrawMeshStrip(const int16_t* coords, int vertex_count) = 0;
    virtual void DrawTriangleList(const int16_t* coords, int vertex_count) = 0;
    virtual void DrawLineStrip(const int16_t* coords, int vertex_count) = 0;

    virtual void FillStyleDisable(int side) = 0;
    virtual void FillStyleColor(int side, Rgba color) = 0;
    virtual void FillStyleBitmap(int side, BitmapInfo* bitmap, const Matrix& m,
                                 BitmapWrap wrap) = 0;
    virtual void LineStyleDisable() = 0;
    virtual void LineStyleColor(Rgba color) = 0;
    virtual void LineStyleWidth(float width) = 0;

    virtual void DrawBitmap(const Matrix& m, BitmapInfo* bitmap, const RectF& coords,
                            const RectF& uv, Rgba color) = 0;

    virtual void SetAntialiased(bool on) = 0;
    // Whether the stencil buffer can serve masks (drawing a probe when needed).
    virtual bool TestStencilBuffer(const RectF& bound, uint8_t pattern) = 0;

    virtual void BeginSubmitMask() = 0;
    virtual void EndSubmitMask() = 0;
    virtual void DisableMask() = 0;

    virtual void SetCursor(int cursor) = 0;
    virtual bool IsVisible(const RectF& bound) = 0;
    // Called once by the host after installing the handler.
    virtual void Open() = 0;
};

// Sound formats as movies store them.
enum class SoundFormat {
    kRaw = 0,
    kAdpcm = 1,
    kMp3 = 2,
    kUncompressedLE = 3,
    kNellymoser = 6,
};

class SoundHandler {
public:
    virtual ~SoundHandler() = default;

    // A handle >= 0 for the sound, or -1.
    virtual int CreateSound(const void* data, size_t size, int sample_count, SoundFormat format,
                            int sample_rate, bool stereo) = 0;
    virtual void AppendSound(int handle, const void* data, size_t size) = 0;
    virtual void PlaySound(int handle, int loop_count) = 0;
    virtual void StopSound(int handle) = 0;
    virtual void StopAllSounds() = 0;
    virtual void DeleteSound(int handle) = 0;
    virtual int GetVolume(int handle) = 0;
    virtual void SetVolume(int handle, int volume) = 0;
};

}  // namespace swf
