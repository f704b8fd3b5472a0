/*
 * Draws a movie player's fills, lines, bitmaps and masks with the fixed-function pipeline of
 * Direct3D 8. BeginDisplay sets the projection, blending and viewport; the style calls then record
 * colours and bitmaps in fill_ and line_, and each shape call turns its recorded style into device
 * state, loads the matrix and copies its vertices into a dynamic buffer. EndDisplay resets texture
 * stages and the viewport. The device, texture table and probed formats are static and so shared
 * by all handlers, while vertex buffers belong to one handler. Around a device reset, Release
 * comes before it and Reset after.
 */
#include "render/media/render_handler_d3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/d3d8/d3dx8.h"
#include "platform/swf/swf.h"
#include "render/dx8_graphics.h"

using namespace d3d8;

namespace gameswf {

// Shared by all handlers: Release on one of them takes the device from the others too, and their
// drawing calls then return early.
Ref<Device> render_handler_d3d::s_device;
// Slots are only appended, so the index kept in a bitmap_info_d3d stays valid until a handler's
// destructor empties the table.
std::vector<Ref<Texture>> render_handler_d3d::s_textures;
Format render_handler_d3d::s_rgbFormat = Format::A8R8G8B8;
Format render_handler_d3d::s_rgbaFormat = Format::A8R8G8B8;
Format render_handler_d3d::s_alphaFormat = Format::A8R8G8B8;

namespace {

constexpr uint32_t kInitialPositions = 128;
constexpr uint32_t kQuadVertexBytes = 20;
constexpr uint32_t kTexCoordCameraSpacePosition = 0x10000;
constexpr uint32_t kTextureTransformCount2 = 2;

// Packs alpha into the top byte, as the device expects: opaque red (255, 0, 0, 255) becomes
// 0xFFFF0000.
uint32_t Argb(swf::Rgba c) {
    return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

void LogError(const char* text) { swf::Log(true, text); }

// Smallest power of two not below v: 64 stays 64, 100 gives 128. v must be at least 1, because a
// negative value would turn into a huge unsigned one; MakeBitmap checks this before calling.
uint32_t Pow2AtLeast(int v) {
    uint32_t p = 1;
    while (p < uint32_t(v)) p <<= 1;
    return p;
}

Matrix Identity() { return Matrix(); }

}  // namespace

render_handler_d3d::render_handler_d3d(Device* device) {
    Reset(device);
    screen_width_ = float(ScreenWidth);
    screen_height_ = float(ScreenHeight);
}

render_handler_d3d::~render_handler_d3d() {
    // This empties the table for every handler, not just this one; the bounds checks in ApplyStyle
    // and DrawBitmap catch indices that point past its end.
    s_textures.clear();
    Release();
}

std::vector<Texture*> render_handler_d3d::Textures() {
    std::vector<Texture*> out;
    for (const Ref<Texture>& t : s_textures) out.push_back(t.Get());
    return out;
}

// The vertex buffers live in the default pool, and Direct3D 8 refuses to reset a device while such
// resources exist. Textures are in the managed pool, which survives a reset, so the table is left
// alone. The capacity goes to zero along with the buffer it describes.
void render_handler_d3d::Release() {
    positions_.Reset();
    quad_.Reset();
    position_capacity_ = 0;
    s_device.Reset();
}

// The old buffers belong to the old device, so they go before the new one is taken. A null device
// leaves the handler empty, and its drawing calls then do nothing.
void render_handler_d3d::Reset(Device* device) {
    Release();
    s_device = Ref<Device>::Share(device);
    if (!s_device) return;
    MakeBuffers();
    ProbeFormats();
}

void render_handler_d3d::MakeBuffers() {
    const uint32_t use = usage::WriteOnly | usage::Dynamic;
    // A failure here is not final: the capacity stays 0, and DrawPositions tries to make the
    // buffer again at the next draw.
    if (Succeeded(s_device->CreateVertexBuffer(kInitialPositions * 12, use, fvf::Xyz, Pool::Default,
                                               positions_.Put())) &&
        positions_)
        position_capacity_ = kInitialPositions;
    else
        positions_.Reset();
    // Without this buffer only DrawBitmap stops drawing; shapes and lines do not use it.
    if (Failed(s_device->CreateVertexBuffer(4 * kQuadVertexBytes, use, fvf::Xyz | fvf::Tex1,
                                            Pool::Default, quad_.Put())))
        quad_.Reset();
}

void render_handler_d3d::ProbeFormats() {
    Ref<Direct3D> d3d;
    CreationParameters cp;
    DisplayMode mode;
    // On failure the formats keep their previous values, at first A8R8G8B8 for all three.
    if (Failed(s_device->GetDirect3D(d3d.Put())) || !d3d) return;
    s_device->GetCreationParameters(&cp);
    s_device->GetDisplayMode(&mode);
    // Asks whether a texture of format f can be used together with the current display mode on
    // this adapter.
    auto usable = [&](Format f) {
        return Succeeded(d3d->CheckDeviceFormat(cp.adapter, cp.deviceType, mode.format, 0,
                                                ResourceType::Texture, f));
    };
    auto first = [&](std::initializer_list<Format> list) {
        for (Format f : list)
            if (usable(f)) return f;
        return Format::A8R8G8B8;
    };
    // Each list runs from the most compact format to the widest, and the first usable one wins. If
    // DXT1 is refused but R8G8B8 accepted, RGB bitmaps use R8G8B8.
    s_rgbFormat = first({Format::DXT1, Format::R8G8B8, Format::A8R8G8B8});
    s_rgbaFormat = first({Format::DXT5, Format::A8R8G8B8});
    s_alphaFormat = first({Format::A8, Format::A8L8, Format::A8P8, Format::A8R8G8B8});
}

// ---- bitmaps ---------------------------------------------------------------------------------

swf::BitmapInfo* render_handler_d3d::MakeBitmap(int width, int height, const void* pixels,
                                                Format srcFormat, uint32_t srcPitch,
                                                Format format) {
    if (!s_device || width < 1 || height < 1 || !pixels) {
        LogError("error: can't create texture\n");
        return nullptr;
    }
    // The texture sides are rounded up to powers of two while the bitmap keeps its own size in the
    // top-left corner: 100 x 60 pixels go into a 128 x 64 texture.
    const uint32_t tw = Pow2AtLeast(width), th = Pow2AtLeast(height);
    const Rect rect{0, 0, width, height};
    // The chosen format first; when it cannot be made or filled, A8R8G8B8.
    for (Format f : {format, Format::A8R8G8B8}) {
        Ref<Texture> texture;
        if (Failed(s_device->CreateTexture(tw, th, 1, 0, f, Pool::Managed, texture.Put())) ||
            !texture) {
            if (f == Format::A8R8G8B8) LogError("error: can't create texture\n");
            continue;
        }
        Ref<Surface> surface;
        // Unlike a failed creation or fill, a missing surface ends the attempt without trying the
        // second format.
        if (Failed(texture->GetSurfaceLevel(0, surface.Put())) || !surface) {
            LogError("error: can't get surface\n");
            return nullptr;
        }
        // D3DX converts from srcFormat to the texture's format here, compressing for the DXT
        // formats. Source and destination rectangles are equal and the filter is none, so nothing
        // is scaled.
        const Result r = LoadSurfaceFromMemory(surface.Get(), nullptr, &rect, pixels, srcFormat,
                                               srcPitch, nullptr, &rect, filter::None, 0);
        if (Failed(r)) {
            // When the wanted format is already A8R8G8B8 the list holds it twice; returning now
            // avoids repeating the same failed fill.
            if (f == Format::A8R8G8B8 || format == Format::A8R8G8B8) {
                char buf[96];
                std::snprintf(buf, sizeof buf,
                              "error: can't load surface from memory, result = %d\n", int(r));
                LogError(buf);
                return nullptr;
            }
            continue;
        }
        // The texture is stored only once it is filled, so a failed bitmap takes no slot. The
        // index is the last position after the push, and the caller owns the returned object.
        s_textures.push_back(std::move(texture));
        return new bitmap_info_d3d(width, height, int(s_textures.size()) - 1);
    }
    return nullptr;
}

swf::BitmapInfo* render_handler_d3d::CreateBitmapAlpha(int width, int height,
                                                       const uint8_t* alpha) {
    // Alpha rows are one byte per pixel without padding, so the pitch is the width. A negative
    // width is raised to 0 before the unsigned conversion; MakeBitmap still gets the original
    // width and refuses it.
    return MakeBitmap(width, height, alpha, Format::A8, uint32_t(std::max(width, 0)),
                      s_alphaFormat);
}

swf::BitmapInfo* render_handler_d3d::CreateBitmapRgb(swf::ImageRgb* image) {
    // The last row needs only its pixels, not a full pitch. With width 10, pitch 32 and height 4
    // the data must hold 32 * 3 + 30 = 126 bytes, not 128.
    if (!image || image->width < 1 || image->height < 1 || image->pitch < image->width * 3 ||
        image->data.size() <
            size_t(image->pitch) * size_t(image->height - 1) + size_t(image->width) * 3) {
        LogError("error: can't create texture\n");
        return nullptr;
    }
    // The pixels are widened to four bytes in a tightly packed copy, whatever padding the source
    // rows have.
    std::vector<uint8_t> argb(size_t(image->width) * size_t(image->height) * 4);
    for (int y = 0; y < image->height; ++y) {
        const uint8_t* s = image->data.data() + size_t(y) * size_t(image->pitch);
        uint8_t* d = argb.data() + size_t(y) * size_t(image->width) * 4;
        for (int x = 0; x < image->width; ++x, s += 3, d += 4) {
            // A8R8G8B8 lies in memory as blue, green, red, alpha, so the source's red, green, blue
            // order is reversed and alpha is made opaque.
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = 255;
        }
    }
    return MakeBitmap(image->width, image->height, argb.data(), Format::A8R8G8B8,
                      uint32_t(image->width) * 4, s_rgbFormat);
}

swf::BitmapInfo* render_handler_d3d::CreateBitmapRgba(swf::ImageRgba* image) {
    if (!image || image->width < 1 || image->height < 1 || image->pitch < image->width * 4 ||
        image->data.size() <
            size_t(image->pitch) * size_t(image->height - 1) + size_t(image->width) * 4) {
        LogError("error: can't create texture\n");
        return nullptr;
    }
    // Red and blue swapped into a copy: the player's image stays as it was.
    std::vector<uint8_t> bgra(image->data.begin(),
                              image->data.begin() +
                                  size_t(image->pitch) * size_t(image->height - 1) +
                                  size_t(image->width) * 4);
    // The copy keeps the source pitch, so rows are stepped by it and the same pitch is handed to
    // MakeBitmap.
    for (int y = 0; y < image->height; ++y) {
        uint8_t* p = bgra.data() + size_t(y) * size_t(image->pitch);
        for (int x = 0; x < image->width; ++x, p += 4) std::swap(p[0], p[2]);
    }
    return MakeBitmap(image->width, image->height, bgra.data(), Format::A8R8G8B8,
                      uint32_t(image->pitch), s_rgbaFormat);
}

// ---- display ---------------------------------------------------------------------------------

void render_handler_d3d::BeginDisplay(swf::Rgba background, int viewportX, int viewportY,
                                      int viewportWidth, int viewportHeight, float x0, float x1,
                                      float y0, float y1) {
    // Empty ranges would divide by zero in the matrices below.
    if (!s_device || viewportWidth <= 0 || viewportHeight <= 0 || x1 == x0 || y1 == y0) return;
    Device* d = s_device.Get();
    Matrix projection;
    // Maps x0..x1 to -1..1 and y0..y1 to 1..-1, so y grows downwards. With x0 = 0 and x1 = 550 the
    // scale is 2/550 and the offset -1: x = 275 lands at 0, the middle.
    projection.m[0] = 2.0f / (x1 - x0);
    projection.m[5] = -2.0f / (y1 - y0);
    projection.m[12] = -(x1 + x0) / (x1 - x0);
    projection.m[13] = (y1 + y0) / (y1 - y0);
    Matrix view;
    view.m[12] = 2.0f * float(viewportX) / float(viewportWidth);
    view.m[13] = -2.0f * float(viewportY) / float(viewportHeight);
    const Matrix world = Identity();
    d->SetTransform(TransformState::Projection, &projection);
    d->SetTransform(TransformState::View, &view);
    d->SetTransform(TransformState::World, &world);
    // Shapes are blended in drawing order: the depth test always passes, and culling is off
    // because the winding of a shape's triangles may go either way.
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    d->SetRenderState(RenderState::SrcBlend, blend::SrcAlpha);
    d->SetRenderState(RenderState::DestBlend, blend::InvSrcAlpha);
    d->SetRenderState(RenderState::BlendOp, blendop::Add);
    d->SetRenderState(RenderState::Lighting, 0);
    d->SetRenderState(RenderState::CullMode, cull::None);
    d->SetRenderState(RenderState::ZFunc, cmp::Always);
    d->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
    d->SetTextureStageState(0, StageState::ColorArg1, ta::TFactor);
    d->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg1);
    d->SetTextureStageState(0, StageState::AlphaArg1, ta::TFactor);
    // No pixel shader, or the texture stage states would have no effect.
    d->SetPixelShader(0);
    // Kept for EndDisplay, and read before the movie's own viewport replaces it.
    d->GetViewport(&saved_viewport_);
    Viewport vp;
    vp.x = uint32_t(std::max(viewportX, 0));
    vp.y = uint32_t(std::max(viewportY, 0));
    vp.width = uint32_t(viewportWidth);
    vp.height = uint32_t(viewportHeight);
    d->SetViewport(&vp);

    // A fully transparent background leaves the target as it is. An opaque one is a plain clear,
    // which reaches only the viewport set above, so that has to come first. Anything between is
    // drawn as a blended quad, since a clear cannot blend: alpha 128 leaves about half of the old
    // picture visible.
    if (background.a == 0) return;
    if (background.a == 255) {
        d->Clear(0, nullptr, clear::Target, Argb(background), 0.0f, 0);
        return;
    }
    d->SetTexture(0, nullptr);
    d->SetRenderState(RenderState::TextureFactor, Argb(background));
    const float quad[12] = {x0, y0, 0, x1, y0, 0, x0, y1, 0, x1, y1, 0};
    DrawPositions(quad, 4, d3d8::PrimitiveType::TriangleStrip, 2);
}

void render_handler_d3d::EndDisplay() {
    if (!s_device) return;
    Device* d = s_device.Get();
    const Matrix identity = Identity();
    // World, view and stage 0 get fixed defaults, not the values they had before BeginDisplay. The
    // projection and the blend, lighting, cull and depth states stay as BeginDisplay set them.
    d->SetTransform(TransformState::World, &identity);
    d->SetTransform(TransformState::View, &identity);
    d->SetTextureStageState(0, StageState::AddressU, taddr::Wrap);
    d->SetTextureStageState(0, StageState::AddressV, taddr::Wrap);
    d->SetTextureStageState(0, StageState::ColorOp, top::Modulate);
    d->SetTextureStageState(0, StageState::ColorArg1, ta::Texture);
    d->SetTextureStageState(0, StageState::ColorArg2, ta::Current);
    d->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg1);
    d->SetTextureStageState(0, StageState::AlphaArg1, ta::Texture);
    d->SetTextureStageState(0, StageState::TextureTransformFlags, 0);
    d->SetTextureStageState(0, StageState::TexCoordIndex, 0);
    if (saved_viewport_.width && saved_viewport_.height) d->SetViewport(&saved_viewport_);
}

// ---- styles ----------------------------------------------------------------------------------

swf::Rgba render_handler_d3d::Transformed(swf::Rgba c) const {
    auto channel = [](uint8_t v, float mult, float add) {
        // Multipliers are factors and adders are fractions of 255: 200 with mult 0.5 and add 0.25
        // gives 100 + 63.75, stored as 163. The clamp comes before the cast because converting an
        // out-of-range float to a byte is undefined.
        const float out = float(v) * mult + add * 255.0f;
        return uint8_t(std::clamp(out, 0.0f, 255.0f));
    };
    swf::Rgba o;
    o.r = channel(c.r, cx_.mult_r, cx_.add_r);
    o.g = channel(c.g, cx_.mult_g, cx_.add_g);
    o.b = channel(c.b, cx_.mult_b, cx_.add_b);
    o.a = channel(c.a, cx_.mult_a, cx_.add_a);
    return o;
}

// The mask side & 1 keeps the index within the two entries. Only the mode changes; DrawShape
// checks it before using the rest.
void render_handler_d3d::FillStyleDisable(int side) { fill_[side & 1].mode = 0; }

void render_handler_d3d::FillStyleColor(int side, swf::Rgba color) {
    Style& s = fill_[side & 1];
    s.mode = 1;
    // The transform is applied now, so a later SetColorTransform does not change a style already
    // set.
    s.color = Transformed(color);
    s.bitmap = nullptr;
    s.cx = cx_;
    s.additivePass = false;
}

void render_handler_d3d::FillStyleBitmap(int side, swf::BitmapInfo* bitmap, const swf::Matrix& m,
                                         swf::BitmapWrap wrap) {
    Style& s = fill_[side & 1];
    s.mode = wrap == swf::BitmapWrap::kClamp ? 2 : 3;
    // White through the transform gives the factor that ApplyStyle multiplies the texture by: a
    // red multiplier of 0.5 without an adder becomes 127.
    s.color = Transformed(swf::Rgba{255, 255, 255, 255});
    // Null for a null bitmap or one of another class; ApplyStyle then fills with the plain colour.
    s.bitmap = dynamic_cast<bitmap_info_d3d*>(bitmap);
    s.bitmapMatrix = m;
    s.cx = cx_;
    // Adders of more than one step of 255 need a second, additive pass.
    const float step = 1.0f / 255.0f;
    s.additivePass = cx_.add_r > step || cx_.add_g > step || cx_.add_b > step;
}

void render_handler_d3d::LineStyleColor(swf::Rgba color) {
    line_.mode = 1;
    line_.color = Transformed(color);
    line_.bitmap = nullptr;
    line_.additivePass = false;
}

void render_handler_d3d::ApplyStyle(const Style& style) {
    Device* d = s_device.Get();
    d->SetRenderState(RenderState::TextureFactor, Argb(style.color));
    Texture* texture = nullptr;
    // The index is checked against the table on every use, because the table can be emptied while
    // a style still refers to a bitmap.
    if (style.mode >= 2 && style.bitmap && style.bitmap->index >= 0 &&
        size_t(style.bitmap->index) < s_textures.size())
        texture = s_textures[size_t(style.bitmap->index)].Get();
    // Flat colour. The coordinate states are reset as well, since an earlier bitmap fill may have
    // left them changed.
    if (!texture) {
        d->SetTexture(0, nullptr);
        d->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
        d->SetTextureStageState(0, StageState::ColorArg1, ta::TFactor);
        d->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg1);
        d->SetTextureStageState(0, StageState::AlphaArg1, ta::TFactor);
        d->SetTextureStageState(0, StageState::TextureTransformFlags, 0);
        d->SetTextureStageState(0, StageState::TexCoordIndex, 0);
        return;
    }
    d->SetTexture(0, texture);
    d->SetTextureStageState(0, StageState::ColorOp, top::Modulate);
    d->SetTextureStageState(0, StageState::ColorArg1, ta::Texture);
    d->SetTextureStageState(0, StageState::ColorArg2, ta::TFactor);
    d->SetTextureStageState(0, StageState::AlphaOp, top::Modulate);
    d->SetTextureStageState(0, StageState::AlphaArg1, ta::Texture);
    d->SetTextureStageState(0, StageState::AlphaArg2, ta::TFactor);
    const uint32_t address = style.mode == 2 ? taddr::Clamp : taddr::Wrap;
    d->SetTextureStageState(0, StageState::AddressU, address);
    d->SetTextureStageState(0, StageState::AddressV, address);
    // Texture coordinates from the position, through the bitmap matrix over the texture size.
    SurfaceDesc desc;
    // The divisor is the size of the padded texture, not of the bitmap: 100 pixels in a 128-wide
    // texture span 0 to 0.78125.
    texture->GetLevelDesc(0, &desc);
    const float iw = desc.width ? 1.0f / float(desc.width) : 1.0f;
    const float ih = desc.height ? 1.0f / float(desc.height) : 1.0f;
    const swf::Matrix& b = style.bitmapMatrix;
    Matrix t;
    t.m[0] = b.a * iw;
    t.m[1] = b.b * ih;
    t.m[4] = b.c * iw;
    t.m[5] = b.d * ih;
    t.m[8] = b.tx * iw;
    t.m[9] = b.ty * ih;
    d->SetTransform(TransformState::Texture0, &t);
    d->SetTextureStageState(0, StageState::TexCoordIndex, kTexCoordCameraSpacePosition);
    d->SetTextureStageState(0, StageState::TextureTransformFlags, kTextureTransformCount2);
}

// Direct3D multiplies row vectors, so the translation sits in the fourth row: x' = a * x + c * y +
// tx and y' = b * x + d * y + ty. The device is not checked here; callers do that first.
void render_handler_d3d::SetWorld(const swf::Matrix& m) {
    Matrix w;
    w.m[0] = m.a;
    w.m[1] = m.b;
    w.m[4] = m.c;
    w.m[5] = m.d;
    w.m[12] = m.tx;
    w.m[13] = m.ty;
    s_device->SetTransform(TransformState::World, &w);
}

// ---- drawing ---------------------------------------------------------------------------------

void render_handler_d3d::DrawPositions(const float* xyz, uint32_t count, d3d8::PrimitiveType type,
                                       uint32_t primitives) {
    if (!s_device || count == 0 || primitives == 0) return;
    if (count > position_capacity_ || !positions_) {
        // Doubles until the vertices fit: 300 vertices take 128 to 256 to 512. The new buffer
        // replaces the old one only once it exists, so a failed growth skips this draw and keeps
        // the smaller buffer usable.
        uint32_t capacity = std::max(position_capacity_, kInitialPositions);
        while (capacity < count) capacity *= 2;
        Ref<VertexBuffer> grown;
        if (Failed(s_device->CreateVertexBuffer(capacity * 12, usage::WriteOnly | usage::Dynamic,
                                                fvf::Xyz, Pool::Default, grown.Put())) ||
            !grown)
            return;
        positions_ = std::move(grown);
        position_capacity_ = capacity;
    }
    uint8_t* p = nullptr;
    // Discard gives up the old contents, so the driver can hand out fresh memory instead of
    // waiting for draws that still read the buffer. Each draw therefore starts at vertex 0.
    if (Failed(positions_->Lock(0, count * 12, &p, lock::Discard)) || !p) return;
    std::memcpy(p, xyz, size_t(count) * 12);
    positions_->Unlock();
    s_device->SetVertexShader(fvf::Xyz);
    s_device->SetStreamSource(0, positions_.Get(), 12);
    s_device->DrawPrimitive(type, 0, primitives);
}

void render_handler_d3d::DrawShape(const int16_t* coords, int vertexCount, d3d8::PrimitiveType type,
                                   uint32_t primitives) {
    // Only the left fill is drawn; the style set for the other side is not read here.
    const Style& style = fill_[swf::kLeftFill];
    if (!s_device || !coords || vertexCount < 3 || primitives == 0 || style.mode == 0) return;
    // The pairs become x, y, z triples with z left at 0, the layout DrawPositions copies.
    std::vector<float> xyz(size_t(vertexCount) * 3, 0.0f);
    for (int i = 0; i < vertexCount; ++i) {
        xyz[size_t(i) * 3] = float(coords[i * 2]);
        xyz[size_t(i) * 3 + 1] = float(coords[i * 2 + 1]);
    }
    ApplyStyle(style);
    SetWorld(matrix_);
    DrawPositions(xyz.data(), uint32_t(vertexCount), type, primitives);
    // The second pass draws the same vertices with the adders as the factor and One/One blending,
    // so its result is added to what the first pass left. An add_r of 0.25 gives a red factor of
    // 63. The texture and stage states from ApplyStyle are still in force.
    if (style.additivePass) {
        swf::Rgba add;
        add.r = uint8_t(std::clamp(style.cx.add_r * 255.0f, 0.0f, 255.0f));
        add.g = uint8_t(std::clamp(style.cx.add_g * 255.0f, 0.0f, 255.0f));
        add.b = uint8_t(std::clamp(style.cx.add_b * 255.0f, 0.0f, 255.0f));
        add.a = 255;
        s_device->SetRenderState(RenderState::TextureFactor, Argb(add));
        s_device->SetRenderState(RenderState::SrcBlend, blend::One);
        s_device->SetRenderState(RenderState::DestBlend, blend::One);
        DrawPositions(xyz.data(), uint32_t(vertexCount), type, primitives);
        // Back to the blending of BeginDisplay, which later shapes rely on because they do not set
        // it themselves.
        s_device->SetRenderState(RenderState::SrcBlend, blend::SrcAlpha);
        s_device->SetRenderState(RenderState::DestBlend, blend::InvSrcAlpha);
    }
}

void render_handler_d3d::DrawMeshStrip(const int16_t* coords, int vertexCount) {
    // A strip of n vertices holds n - 2 triangles, so 5 vertices make 3; below 3 the count is 0
    // and DrawShape returns.
    DrawShape(coords, vertexCount, d3d8::PrimitiveType::TriangleStrip,
              vertexCount >= 3 ? uint32_t(vertexCount - 2) : 0);
}

void render_handler_d3d::DrawTriangleList(const int16_t* coords, int vertexCount) {
    // Vertices left over after the last whole triangle are not drawn: 7 make 2 triangles.
    DrawShape(coords, vertexCount, d3d8::PrimitiveType::TriangleList,
              vertexCount >= 3 ? uint32_t(vertexCount / 3) : 0);
}

void render_handler_d3d::DrawLineStrip(const int16_t* coords, int vertexCount) {
    if (!s_device || !coords || vertexCount < 2 || line_.mode == 0) return;
    // Half the band's width, using the mean size of the two scale terms. The constants come to 0.1
    // on their sum: with a = d = 1 and a width of 20, half is 2 * 20 * 0.1 = 4.
    const float half =
        (std::fabs(matrix_.a) + std::fabs(matrix_.d)) * line_width_ * 0.5f * 0.05f * 4.0f;
    ApplyStyle(line_);
    SetWorld(matrix_);
    constexpr int kFlushPoints = 124;
    std::vector<float> band;
    band.reserve(size_t(kFlushPoints) * 6);
    // The normal outlives each step: the last point has no segment of its own, and repeated points
    // have no direction, so both reuse the previous one. Before the first real segment it is zero
    // and the two band vertices coincide.
    float nx = 0.0f, ny = 0.0f;
    auto flush = [&]() {
        // Two points give the four vertices of the smallest band; anything shorter is dropped.
        const uint32_t n = uint32_t(band.size() / 3);
        if (n >= 4) DrawPositions(band.data(), n, d3d8::PrimitiveType::TriangleStrip, n - 2);
        band.clear();
    };
    for (int i = 0; i < vertexCount; ++i) {
        const float x = coords[i * 2], y = coords[i * 2 + 1];
        if (i + 1 < vertexCount) {
            const float dx = float(coords[i * 2 + 2]) - x, dy = float(coords[i * 2 + 3]) - y;
            const float len = std::sqrt(dx * dx + dy * dy);
            if (len > 0.0f) {
                nx = -dy / len;
                ny = dx / len;
            }
        }
        // Rounds to whole units and limits the result to the 16-bit range of the input
        // coordinates, which the added width could exceed.
        auto snap = [](float v) {
            return float(int16_t(std::clamp(std::lround(v), -32768L, 32767L)));
        };
        // One vertex on either side of the point, so successive points form a triangle strip.
        band.insert(band.end(), {snap(x + nx * half), snap(y + ny * half), 0.0f,
                                 snap(x - nx * half), snap(y - ny * half), 0.0f});
        // Long lines go out in pieces. With 250 points, the first piece has 124, the second 125
        // including the repeated one, and the last 3. The pair is copied before flush empties the
        // band, and repeating it leaves no gap between pieces.
        if ((i + 1) % kFlushPoints == 0 && i + 1 < vertexCount) {
            // The next strip starts where this one ended.
            const std::vector<float> last(band.end() - 6, band.end());
            flush();
            band.insert(band.end(), last.begin(), last.end());
        }
    }
    flush();
}

void render_handler_d3d::DrawBitmap(const swf::Matrix& m, swf::BitmapInfo* bitmap,
                                    const swf::RectF& coords, const swf::RectF& uv,
                                    swf::Rgba color) {
    auto* info = dynamic_cast<bitmap_info_d3d*>(bitmap);
    if (!s_device || !quad_ || !info || info->index < 0 ||
        size_t(info->index) >= s_textures.size() || !s_textures[size_t(info->index)])
        return;
    Device* d = s_device.Get();
    d->SetRenderState(RenderState::TextureFactor, Argb(color));
    d->SetTexture(0, s_textures[size_t(info->index)].Get());
    // The bitmap supplies only its alpha, as coverage; the colour comes from the color argument.
    d->SetTextureStageState(0, StageState::ColorOp, top::SelectArg1);
    d->SetTextureStageState(0, StageState::ColorArg1, ta::TFactor);
    d->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg1);
    d->SetTextureStageState(0, StageState::AlphaArg1, ta::Texture);
    d->SetTextureStageState(0, StageState::TextureTransformFlags, 0);
    d->SetTextureStageState(0, StageState::TexCoordIndex, 0);
    SetWorld(m);
    // Corners in strip order: top left, top right, bottom left, bottom right. Each has three
    // position floats and two texture coordinates, 20 bytes.
    const float v[20] = {coords.x_min, coords.y_min, 0, uv.x_min, uv.y_min,
                         coords.x_max, coords.y_min, 0, uv.x_max, uv.y_min,
                         coords.x_min, coords.y_max, 0, uv.x_min, uv.y_max,
                         coords.x_max, coords.y_max, 0, uv.x_max, uv.y_max};
    uint8_t* p = nullptr;
    if (Failed(quad_->Lock(0, sizeof v, &p, lock::Discard)) || !p) return;
    std::memcpy(p, v, sizeof v);
    quad_->Unlock();
    d->SetVertexShader(fvf::Xyz | fvf::Tex1);
    d->SetStreamSource(0, quad_.Get(), kQuadVertexBytes);
    d->DrawPrimitive(d3d8::PrimitiveType::TriangleStrip, 0, 2);
}

// ---- masks and visibility --------------------------------------------------------------------

void render_handler_d3d::BeginSubmitMask() {
    if (!s_device) return;
    Device* d = s_device.Get();
    // Mask shapes must not disturb the depth buffer, so depth writes stay off until EndSubmitMask.
    d->SetRenderState(RenderState::ZWriteEnable, 0);
    d->SetRenderState(RenderState::StencilEnable, 1);
    // The stencil starts at 0, and every shape drawn until EndSubmitMask writes 1 where it covers.
    // A new mask thus replaces an earlier one instead of intersecting with it.
    d->Clear(0, nullptr, clear::Stencil, 0, 1.0f, 0);
    d->SetRenderState(RenderState::StencilFunc, cmp::Always);
    d->SetRenderState(RenderState::StencilRef, 1);
    d->SetRenderState(RenderState::StencilMask, 1);
    d->SetRenderState(RenderState::StencilWriteMask, 1);
    d->SetRenderState(RenderState::StencilPass, 3);  // replace
}

void render_handler_d3d::EndSubmitMask() {
    if (!s_device) return;
    Device* d = s_device.Get();
    // From here the stencil is only read: pixels pass where it equals the reference 1, inside the
    // mask, until DisableMask turns the test off.
    d->SetRenderState(RenderState::StencilPass, 1);  // keep
    d->SetRenderState(RenderState::StencilFunc, cmp::Equal);
    d->SetRenderState(RenderState::ZWriteEnable, 1);
}

void render_handler_d3d::DisableMask() {
    if (s_device) s_device->SetRenderState(RenderState::StencilEnable, 0);
}

bool render_handler_d3d::IsVisible(const swf::RectF& bound) {
    // Touching an edge counts as visible: on a screen 1024 wide, a bound starting at x = 1024
    // passes and one at 1025 does not.
    return bound.x_max >= 0.0f && bound.y_max >= 0.0f && bound.x_min <= screen_width_ &&
           bound.y_min <= screen_height_;
}

// ---- entry points ----------------------------------------------------------------------------

render_handler* create_render_handler_d3d(Device* device) { return new render_handler_d3d(device); }

void reset_render_handler_d3d(Device* device, render_handler* handler) {
    // A null handler or one of another class is ignored.
    if (auto* h = dynamic_cast<render_handler_d3d*>(handler)) h->Reset(device);
}

void release_render_handler_d3d(render_handler* handler) {
    if (auto* h = dynamic_cast<render_handler_d3d*>(handler)) h->Release();
}

}  // namespace gameswf

gameswf::render_handler* Dx8Graphics::CreateFlashRenderHandler() {
    // The caller owns the handler; FlashDriver::Init keeps it in render_. Without a device there
    // is none.
    return device_ ? gameswf::create_render_handler_d3d(device_.Get()) : nullptr;
}
