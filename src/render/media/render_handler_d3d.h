// The movie player's render back end on the d3d8 device: bitmaps as managed textures, shapes
// as triangle strips through a growing dynamic vertex buffer, masks through the stencil states.
// The player in this program never displays a movie, so nothing reaches the drawing operations
// unless a player calls them by itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/ref.h"
#include "platform/swf/handlers.h"

namespace gameswf {

using render_handler = swf::RenderHandler;

// A bitmap of the handler: its source size and its texture's slot in the shared table.
class bitmap_info_d3d : public swf::BitmapInfo {
public:
    bitmap_info_d3d(int width, int height, int index)
        : width(width), height(height), index(index) {}
    int width;
    int height;
    int index;
};

class render_handler_d3d : public swf::RenderHandler {
public:
    // Fill or line style: 0 off, 1 colour, 2 bitmap clamped, 3 bitmap repeated.
    struct Style {
        int mode = 0;
        swf::Rgba color;
        bitmap_info_d3d* bitmap = nullptr;
        swf::Matrix bitmapMatrix;
        swf::ColorTransform cx;
        bool additivePass = false;  // the colour transform adds: drawn again with its adders
    };

    explicit render_handler_d3d(d3d8::Device* device);
    ~render_handler_d3d() override;
    render_handler_d3d(const render_handler_d3d&) = delete;
    render_handler_d3d& operator=(const render_handler_d3d&) = delete;

    // Takes `device` (buffers and formats made again); Release lets go of buffers and device.
    void Reset(d3d8::Device* device);
    void Release();

    swf::BitmapInfo* CreateBitmapEmpty() override { return nullptr; }
    swf::BitmapInfo* CreateBitmapAlpha(int width, int height, const uint8_t* alpha) override;
    swf::BitmapInfo* CreateBitmapRgb(swf::ImageRgb* image) override;
    swf::BitmapInfo* CreateBitmapRgba(swf::ImageRgba* image) override;
    swf::VideoHandler* CreateVideoHandler() override { return nullptr; }

    void BeginDisplay(swf::Rgba background, int viewportX, int viewportY, int viewportWidth,
                      int viewportHeight, float x0, float x1, float y0, float y1) override;
    void EndDisplay() override;
    void SetMatrix(const swf::Matrix& m) override { matrix_ = m; }
    void SetColorTransform(const swf::ColorTransform& cx) override { cx_ = cx; }

    void DrawMeshStrip(const int16_t* coords, int vertexCount) override;
    void DrawTriangleList(const int16_t* coords, int vertexCount) override;
    void DrawLineStrip(const int16_t* coords, int vertexCount) override;

    void FillStyleDisable(int side) override;
    void FillStyleColor(int side, swf::Rgba color) override;
    void FillStyleBitmap(int side, swf::BitmapInfo* bitmap, const swf::Matrix& m,
                         swf::BitmapWrap wrap) override;
    void LineStyleDisable() override { line_.mode = 0; }
    void LineStyleColor(swf::Rgba color) override;
    void LineStyleWidth(float width) override { line_width_ = width; }

    void DrawBitmap(const swf::Matrix& m, swf::BitmapInfo* bitmap, const swf::RectF& coords,
                    const swf::RectF& uv, swf::Rgba color) override;

    void SetAntialiased(bool) override {}
    bool TestStencilBuffer(const swf::RectF&, uint8_t) override { return false; }
    void BeginSubmitMask() override;
    void EndSubmitMask() override;
    void DisableMask() override;
    void SetCursor(int) override {}
    bool IsVisible(const swf::RectF& bound) override;
    void Open() override {}

    // What the format probe chose.
    static d3d8::Format RgbFormat() { return s_rgbFormat; }
    static d3d8::Format RgbaFormat() { return s_rgbaFormat; }
    static d3d8::Format AlphaFormat() { return s_alphaFormat; }
    // The shared texture table (a slot is null when its bitmap could not be made).
    static std::vector<d3d8::Texture*> Textures();
    uint32_t PositionCapacity() const { return position_capacity_; }
    const Style& FillStyle(int side) const { return fill_[side & 1]; }

private:
    void MakeBuffers();
    void ProbeFormats();
    // Makes a managed texture of at least width x height and fills its top-left with the
    // A8R8G8B8 (or A8) pixels; null (logged) on failure.
    swf::BitmapInfo* MakeBitmap(int width, int height, const void* pixels, d3d8::Format srcFormat,
                                uint32_t srcPitch, d3d8::Format format);
    void ApplyStyle(const Style& style);
    void DrawPositions(const float* xyz, uint32_t count, d3d8::PrimitiveType type,
                       uint32_t primitives);
    void DrawShape(const int16_t* coords, int vertexCount, d3d8::PrimitiveType type,
                   uint32_t primitives);
    void SetWorld(const swf::Matrix& m);
    swf::Rgba Transformed(swf::Rgba c) const;

    d3d8::Ref<d3d8::VertexBuffer> positions_;  // 12-byte XYZ
    uint32_t position_capacity_ = 0;
    d3d8::Ref<d3d8::VertexBuffer> quad_;  // four 20-byte XYZ + UV
    swf::Matrix matrix_;
    swf::ColorTransform cx_;
    Style fill_[2];
    Style line_;
    float line_width_ = 1.0f;
    d3d8::Viewport saved_viewport_;
    float screen_width_ = 1024.0f;
    float screen_height_ = 768.0f;

    static d3d8::Ref<d3d8::Device> s_device;
    static std::vector<d3d8::Ref<d3d8::Texture>> s_textures;
    static d3d8::Format s_rgbFormat;
    static d3d8::Format s_rgbaFormat;
    static d3d8::Format s_alphaFormat;
};

render_handler* create_render_handler_d3d(d3d8::Device* device);
void reset_render_handler_d3d(d3d8::Device* device, render_handler* handler);
void release_render_handler_d3d(render_handler* handler);

}  // namespace gameswf
