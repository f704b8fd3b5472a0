// Render states with their caches and the draw calls through the device's vertex stream.
#include <cstring>
#include <memory>

#include "core/log.h"
#include "render/dx8_graphics.h"
#include "render/image.h"

using namespace d3d8;

// ---- states ----------------------------------------------------------------------------------

namespace {

// Cache entries that match no value, so that the next set always reaches the device.
constexpr uint32_t kNoRenderState = 0xFFFFFFFFu;
// One past the engine's stage values. SetTextureStageState compares the engine value, before
// translation, so this entry belongs to the engine's numbering and not the device's.
constexpr uint32_t kNoStageValue = kTextureStageValues;

// The device's value for an engine texture-stage value: an operation for the operation kinds,
// an argument for the argument kinds. TSV_TEXTURE2 and TSV_DIFFUSE2 double as the linear and
// the absent mip filter, whose device values are the same numbers.
uint32_t DeviceStageValue(int value) {
    // Mip filter values pass through the same table as arguments, with no case of their own. If
    // these constants ever differed, TSS_MIPFILTER would send an argument number the device reads
    // as another filter, so the build stops here instead.
    static_assert(ta::Texture == texf::Linear && ta::Diffuse == texf::None, "mip filter values");
    switch (value) {
        case TSV_ADD:
            return top::Add;
        case TSV_SELECTARG1:
            return top::SelectArg1;
        case TSV_SELECTARG2:
            return top::SelectArg2;
        case TSV_DISABLE:
            return top::Disable;
        case TSV_DIFFUSE:
        case TSV_DIFFUSE2:
            return ta::Diffuse;
        case TSV_CURRENT:
            return ta::Current;
        case TSV_TEXTURE:
        case TSV_TEXTURE2:
            return ta::Texture;
        case TSV_TFACTOR:
            return ta::TFactor;
        // An unknown value falls back to modulate whatever kind it was meant for, so a new engine
        // value needs its own case here before it can be used.
        default:  // TSV_MODULATE and values the engine does not define
            return top::Modulate;
    }
}

}  // namespace

// Touches only the two caches and makes no device call. It belongs after any code that writes
// states to the device directly, because the setters trust these entries to decide what they may
// skip.
void Dx8Graphics::ForgetStateCaches() {
    for (uint32_t& v : rs_cache_) v = kNoRenderState;
    for (auto& stage : ts_cache_)
        for (uint32_t& v : stage) v = kNoStageValue;
}

// Puts the device into the 2D drawing state: alpha blending and alpha test on, depth, stencil,
// lighting, fog and clipping off, texture times diffuse on stage 0 and stage 1 disabled. The calls
// go straight to the device, so all of them are sent even where a cache already holds the same
// value. Without a device nothing changes, the caches included.
void Dx8Graphics::ResetRenderStates() {
    if (!device_) return;
    Device* d = device_.Get();
    d->SetRenderState(RenderState::Wrap0, 0);
    d->SetRenderState(RenderState::Wrap1, 0);
    d->SetRenderState(RenderState::Wrap2, 0);
    d->SetRenderState(RenderState::Wrap3, 0);
    d->SetRenderState(RenderState::Lighting, 0);
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    // Blends as source times alpha plus destination times one minus alpha: a source alpha of 0.25
    // keeps three quarters of what is already in the target.
    d->SetRenderState(RenderState::SrcBlend, blend::SrcAlpha);
    d->SetRenderState(RenderState::DestBlend, blend::InvSrcAlpha);
    d->SetRenderState(RenderState::AlphaTestEnable, 1);
    // With the Greater test, pixels of alpha 0, 1 and 2 are dropped before blending, and 3 is the
    // lowest alpha that gets drawn.
    d->SetRenderState(RenderState::AlphaRef, 2);
    d->SetRenderState(RenderState::AlphaFunc, cmp::Greater);
    d->SetRenderState(RenderState::FillMode, fill::Solid);
    d->SetRenderState(RenderState::CullMode, cull::None);
    d->SetRenderState(RenderState::ZEnable, 0);
    d->SetRenderState(RenderState::ZVisible, 0);
    d->SetRenderState(RenderState::ZWriteEnable, 0);
    d->SetRenderState(RenderState::StencilEnable, 0);
    d->SetRenderState(RenderState::Clipping, 0);
    d->SetRenderState(RenderState::ClipPlaneEnable, 0);
    d->SetRenderState(RenderState::VertexBlend, 0);
    d->SetRenderState(RenderState::IndexedVertexBlendEnable, 0);
    d->SetRenderState(RenderState::FogEnable, 0);
    d->SetTextureStageState(0, StageState::ColorOp, top::Modulate);
    d->SetTextureStageState(0, StageState::ColorArg1, ta::Texture);
    d->SetTextureStageState(0, StageState::ColorArg2, ta::Diffuse);
    d->SetTextureStageState(0, StageState::AlphaOp, top::Modulate);
    d->SetTextureStageState(0, StageState::AlphaArg1, ta::Texture);
    d->SetTextureStageState(0, StageState::AlphaArg2, ta::Diffuse);
    d->SetTextureStageState(0, StageState::TexCoordIndex, 0);
    d->SetTextureStageState(0, StageState::TextureTransformFlags, 0);
    d->SetTextureStageState(1, StageState::ColorOp, top::Disable);
    d->SetTextureStageState(1, StageState::AlphaOp, top::Disable);
    d->SetTexture(0, nullptr);
    d->SetTexture(1, nullptr);
    // Kept in step with the two unbinds above, so GetBoundImage does not report an image the
    // device no longer holds.
    bound_[0] = bound_[1] = nullptr;
    // The writes above went past the caches. Were an old entry kept, say 1 for RS_ZENABLE, a later
    // request for 1 would be skipped although the device now has 0.
    ForgetStateCaches();
    // SetFiltering returns early when the value is unchanged, so asking for linear alone might
    // send nothing. Going through false first guarantees that the second call differs and reaches
    // the device, whichever value filtering_ held before.
    SetFiltering(false);
    SetFiltering(true);
    d->SetVertexShader(kScreenVertexFormat);
}

// Restores texture times diffuse on stage 0 and switches stage 1 off, a smaller reset than
// ResetRenderStates: render states, bound textures and filters stay as they are.
void Dx8Graphics::ResetTextureStages() {
    if (!device_) return;
    device_->SetTextureStageState(0, StageState::ColorOp, top::Modulate);
    device_->SetTextureStageState(0, StageState::ColorArg1, ta::Texture);
    device_->SetTextureStageState(0, StageState::ColorArg2, ta::Diffuse);
    device_->SetTextureStageState(0, StageState::AlphaOp, top::Modulate);
    device_->SetTextureStageState(0, StageState::AlphaArg1, ta::Texture);
    device_->SetTextureStageState(1, StageState::ColorOp, top::Disable);
    device_->SetTextureStageState(1, StageState::AlphaOp, top::Disable);
}

// Translates an engine state into the device's and skips the call when the cache shows the same
// value was set last. The range test has to come first because kind indexes the cache. Without a
// device the method returns before storing, so the cache never claims a value that no device
// received.
void Dx8Graphics::SetRenderState(int kind, uint32_t value) {
    if (kind < 0 || kind >= kRenderStateKinds || !device_) return;
    if (rs_cache_[kind] == value) return;
    // Holds the engine's value, not the translated one. Two blend values unknown to blendOf
    // therefore count as different and are both sent, each as SrcAlpha.
    rs_cache_[kind] = value;
    auto blendOf = [](uint32_t v) -> uint32_t {
        switch (v) {
            case BLEND_ONE:
                return blend::One;
            case BLEND_ZERO:
                return blend::Zero;
            case BLEND_SRCCOLOR:
                return blend::SrcColor;
            case BLEND_INVSRCCOLOR:
                return blend::InvSrcColor;
            case BLEND_SRCALPHA:
                return blend::SrcAlpha;
            case BLEND_INVSRCALPHA:
                return blend::InvSrcAlpha;
            case BLEND_DESTCOLOR:
                return blend::DestColor;
            case BLEND_INVDESTCOLOR:
                return blend::InvDestColor;
            case BLEND_DESTALPHA:
                return blend::DestAlpha;
            case BLEND_INVDESTALPHA:
                return blend::InvDestAlpha;
            default:
                return blend::SrcAlpha;
        }
    };
    switch (kind) {
        case RS_ALPHABLEND:
            device_->SetRenderState(RenderState::AlphaBlendEnable, value);
            break;
        case RS_ALPHATEST:
            device_->SetRenderState(RenderState::AlphaTestEnable, value);
            break;
        case RS_ALPHAREF:
            device_->SetRenderState(RenderState::AlphaRef, value);
            break;
        case RS_LIGHTING:
            device_->SetRenderState(RenderState::Lighting, value);
            break;
        case RS_ZWRITE:
            device_->SetRenderState(RenderState::ZWriteEnable, value);
            break;
        case RS_ZENABLE:
            device_->SetRenderState(RenderState::ZEnable, value);
            break;
        case RS_SRCBLEND:
            device_->SetRenderState(RenderState::SrcBlend, blendOf(value));
            break;
        case RS_DESTBLEND:
            device_->SetRenderState(RenderState::DestBlend, blendOf(value));
            break;
        case RS_CULLMODE:
            // Any value other than CULL_CW and CULL_NONE selects counter-clockwise culling.
            device_->SetRenderState(RenderState::CullMode, value == CULL_CW     ? cull::CW
                                                           : value == CULL_NONE ? cull::None
                                                                                : cull::CCW);
            break;
        default:
            break;
    }
}

// Takes engine kinds and values, maps the kind to a device stage state and the value through
// DeviceStageValue. A failed device call is logged as a warning and not reported to the caller.
void Dx8Graphics::SetTextureStageState(uint32_t stage, int kind, int value) {
    if (!device_) return;
    // The cache covers stages 0 and 1 only. Higher stages must not index it, so their settings go
    // to the device on every call.
    if (stage < 2 && kind >= 0 && kind < kTextureStageKinds) {
        if (ts_cache_[stage][kind] == uint32_t(value)) return;
        ts_cache_[stage][kind] = uint32_t(value);
    }
    StageState s;
    switch (kind) {
        case TSS_COLORARG1:
            s = StageState::ColorArg1;
            break;
        case TSS_COLORARG2:
            s = StageState::ColorArg2;
            break;
        case TSS_ALPHAARG1:
            s = StageState::AlphaArg1;
            break;
        case TSS_ALPHAARG2:
            s = StageState::AlphaArg2;
            break;
        case TSS_ALPHAOP:
            s = StageState::AlphaOp;
            break;
        case TSS_MIPFILTER:
            s = StageState::MipFilter;
            break;
        default:
            s = StageState::ColorOp;
            break;
    }
    const Result r = device_->SetTextureStageState(stage, s, DeviceStageValue(value));
    if (Failed(r)) VT_LOG(MSG_WARNING, "Unable to set texture stage because " << GetDXErrorText(r));
}

// Binding is left to the image, whose result is returned; a null image clears the stage and yields
// true, even without a device.
bool Dx8Graphics::SetTexture(uint32_t stage, Image* image) {
    bool result = true;
    if (image)
        result = image->Bind(int(stage));
    else if (device_)
        device_->SetTexture(stage, nullptr);
    // Records the image that was asked for, also when Bind returned false. It is a plain pointer
    // that takes no ownership and does not keep the image alive.
    if (stage < 2) bound_[stage] = image;
    return result;
}

// Maps the engine's kind to a device transform: TRANSFORM_TEXTURE0 + 3 becomes Texture0 + 3, with
// eight texture matrices accepted. Kinds outside the known ones set the view matrix.
void Dx8Graphics::SetTransform(int kind, const float* matrix) {
    if (!device_ || !matrix) return;
    TransformState t;
    if (kind == TRANSFORM_WORLD)
        t = TransformState::World;
    else if (kind == TRANSFORM_PROJECTION)
        t = TransformState::Projection;
    else if (kind >= TRANSFORM_TEXTURE0 && kind <= TRANSFORM_TEXTURE0 + 7)
        t = TransformState(uint32_t(TransformState::Texture0) +
                           uint32_t(kind - TRANSFORM_TEXTURE0));
    else
        t = TransformState::View;
    // The copy reads as many bytes as m.m holds, so the caller must pass a complete matrix.
    Matrix m;
    std::memcpy(m.m, matrix, sizeof(m.m));
    device_->SetTransform(t, &m);
}

void Dx8Graphics::SetViewport(const GraphicsViewport& viewport) {
    // Viewports set while the device is lost are dropped, not remembered, so the caller has to set
    // them again after recovery.
    if (device_lost_ || !device_) return;
    Viewport vp;
    vp.x = viewport.x;
    vp.y = viewport.y;
    vp.width = viewport.width;
    vp.height = viewport.height;
    vp.minZ = viewport.minZ;
    vp.maxZ = viewport.maxZ;
    device_->SetViewport(&vp);
}

// Sets the magnifying and minifying filters of stage 0; the mip filter is separate and goes
// through TSS_MIPFILTER.
void Dx8Graphics::SetFiltering(bool linear) {
    if (linear == filtering_) return;
    // Stored before the device test, so a choice made without a device is remembered but not sent.
    filtering_ = linear;
    if (!device_) return;
    const uint32_t f = linear ? texf::Linear : texf::Point;
    device_->SetTextureStageState(0, StageState::MagFilter, f);
    device_->SetTextureStageState(0, StageState::MinFilter, f);
}

// ---- draws -----------------------------------------------------------------------------------

void Dx8Graphics::CountPrimitives(int type, uint32_t n, d3d8::PrimitiveType& out, uint32_t& prims) {
    // Lists divide and drop an incomplete remainder: 7 vertices as a triangle list give 2
    // triangles. Strips and fans share vertices, so 6 give 4 triangles. The comparisons guard the
    // unsigned subtraction: one vertex in a strip gives 0 and does not wrap to a huge count.
    // Unknown types are treated as triangle lists.
    switch (type) {
        case PRIM_POINTLIST:
            out = d3d8::PrimitiveType::PointList;
            prims = n;
            break;
        case PRIM_LINELIST:
            out = d3d8::PrimitiveType::LineList;
            prims = n / 2;
            break;
        case PRIM_LINESTRIP:
            out = d3d8::PrimitiveType::LineStrip;
            prims = n >= 1 ? n - 1 : 0;
            break;
        case PRIM_TRIANGLESTRIP:
            out = d3d8::PrimitiveType::TriangleStrip;
            prims = n >= 2 ? n - 2 : 0;
            break;
        case PRIM_TRIANGLEFAN:
            out = d3d8::PrimitiveType::TriangleFan;
            prims = n >= 2 ? n - 2 : 0;
            break;
        default:
            out = d3d8::PrimitiveType::TriangleList;
            prims = n / 3;
            break;
    }
}

// Failed draws count too, so the statistics tell what was requested rather than what appeared.
void Dx8Graphics::CountDraw(Result r, uint32_t primitives) {
    ++draws_;
    primitives_ += primitives;
    if (Failed(r)) VT_LOG(MSG_ERROR, "Unable to draw array : DX Error: " << GetDXErrorText(r));
}

namespace {

// DrawQuads passes its callers' QUAD_ flags to the device unconverted, which works only while both
// sets use the same bits.
static_assert(QUAD_COLOR_KNOWN == hint::ColorKnown && QUAD_ONE_COLOR == hint::OneColor &&
                  QUAD_TEXELS_KNOWN == hint::TexelsKnown &&
                  QUAD_TEXELS_ON_PIXELS == hint::TexelsOnPixels,
              "quad hints are the device's");

// Copies the vertices into the device's stream; the hints say whether they have one colour.
bool Stream(Device* device, const ScreenVertex* vertices, int count, uint32_t* hints) {
    // The count must be at least 1, since the first colour is read unconditionally; both callers
    // check this. On failure the hints are left untouched and nothing may be drawn.
    void* room = nullptr;
    if (Failed(device->LockStream(uint32_t(count), sizeof(ScreenVertex), &room)) || !room)
        return false;
    std::memcpy(room, vertices, size_t(count) * sizeof(ScreenVertex));
    // Colours A, A, A set ColorKnown and OneColor; A, A, B set ColorKnown alone, which says the
    // colours were examined and differ.
    const uint32_t first = vertices[0].color;
    bool one = true;
    for (int i = 1; i < count; ++i) one &= vertices[i].color == first;
    *hints = hint::ColorKnown | (one ? hint::OneColor : 0u);
    return true;
}

}  // namespace

void Dx8Graphics::DrawVertices(const ScreenVertex* vertices, int count, int type) {
    if (count <= 0 || !vertices || !device_) return;
    d3d8::PrimitiveType pt;
    uint32_t prims;
    CountPrimitives(type, uint32_t(count), pt, prims);
    uint32_t hints = 0;
    // DrawStream receives no vertex pointer: it draws what was just written into the locked room.
    // A failed lock therefore ends the call, and such a draw is neither counted nor logged.
    if (!Stream(device_.Get(), vertices, count, &hints)) return;
    const Result r = device_->DrawStream(pt, prims, uint32_t(count), nullptr, hints);
    CountDraw(r, prims);
}

void Dx8Graphics::DrawIndexedVertices(const ScreenVertex* vertices, int vertexCount,
                                      const uint16_t* indices, int indexCount, int type) {
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices || !device_) return;
    d3d8::PrimitiveType pt;
    uint32_t prims;
    // Primitives follow from the indices, while the room in the stream follows from the vertices:
    // a rectangle of 4 vertices and 6 triangle-list indices streams 4 vertices and draws 2
    // triangles.
    CountPrimitives(type, uint32_t(indexCount), pt, prims);
    uint32_t hints = 0;
    if (!Stream(device_.Get(), vertices, vertexCount, &hints)) return;
    const Result r = device_->DrawStream(pt, prims, uint32_t(vertexCount), indices, hints);
    CountDraw(r, prims);
}

// First half of a pair with DrawQuads: the caller writes four vertices per quad directly into the
// device's room, saving the copy that Stream makes, then calls DrawQuads. The room belongs to the
// device and must not be freed. Null means there is nothing to write to, and DrawQuads should then
// not be called.
ScreenVertex* Dx8Graphics::BeginQuads(int quads) {
    if (quads <= 0 || quads > kMaxQuadsPerDraw || !device_) return nullptr;
    void* room = nullptr;
    if (Failed(device_->LockStream(uint32_t(quads) * 4, sizeof(ScreenVertex), &room)))
        return nullptr;
    return static_cast<ScreenVertex*>(room);
}

// Draws the quads written since BeginQuads. No other streamed draw may come between the two, as it
// would lock the stream for its own vertices.
void Dx8Graphics::DrawQuads(int quads, uint32_t hints) {
    if (quads <= 0 || quads > kMaxQuadsPerDraw || !device_) return;
    const uint32_t prims = uint32_t(quads) * 2;
    // The Quads hint explains the counts: 3 quads pass 12 vertices for 6 triangles without
    // indices, where an ordinary triangle list would need 18.
    const Result r = device_->DrawStream(d3d8::PrimitiveType::TriangleList, prims,
                                         uint32_t(quads) * 4, nullptr, hints | hint::Quads);
    CountDraw(r, prims);
}

// Draws straight from the caller's array without using the stream, so no colour hints are worked
// out.
void Dx8Graphics::DrawVertices3D(const WorldVertex* vertices, int count, int type) {
    if (count <= 0 || !vertices || !device_) return;
    d3d8::PrimitiveType pt;
    uint32_t prims;
    CountPrimitives(type, uint32_t(count), pt, prims);
    // The draw call is given only the vertex size, so the layout must be selected beforehand.
    device_->SetVertexShader(kWorldVertexFormat);
    const Result r = device_->DrawPrimitiveUP(pt, prims, vertices, sizeof(WorldVertex));
    CountDraw(r, prims);
}

void Dx8Graphics::DrawIndexedVertices3D(const WorldVertex* vertices, int vertexCount,
                                        const uint16_t* indices, int indexCount, int type) {
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices || !device_) return;
    d3d8::PrimitiveType pt;
    uint32_t prims;
    CountPrimitives(type, uint32_t(indexCount), pt, prims);
    device_->SetVertexShader(kWorldVertexFormat);
    // The 0 and the vertex count state the range the indices may use: each must lie below
    // vertexCount.
    const Result r =
        device_->DrawIndexedPrimitiveUP(pt, 0, uint32_t(vertexCount), prims, indices,
                                        Format::Index16, vertices, sizeof(WorldVertex));
    CountDraw(r, prims);
}

// Draws with two textures in one pass, using stage 1 just for this call. The caller binds both
// textures beforehand; stage 0 works as it is currently set.
void Dx8Graphics::DrawIndexedTwoTextures(const TwoTextureVertex* vertices, int vertexCount,
                                         const uint16_t* indices, int indexCount, int type) {
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices || !device_) return;
    d3d8::PrimitiveType pt;
    uint32_t prims;
    CountPrimitives(type, uint32_t(indexCount), pt, prims);
    // The alpha coming out of stage 0 mixes the colours: at 0.25 the result is a quarter of stage
    // 0's colour and three quarters of the second texture's.
    device_->SetTextureStageState(1, StageState::ColorOp, top::BlendCurrentAlpha);
    device_->SetTextureStageState(1, StageState::ColorArg1, ta::Current);
    device_->SetTextureStageState(1, StageState::ColorArg2, ta::Texture);
    // The resulting alpha is the second texture's own, so that texture decides how the mixed
    // colour blends into the target.
    device_->SetTextureStageState(1, StageState::AlphaOp, top::SelectArg1);
    device_->SetTextureStageState(1, StageState::AlphaArg1, ta::Texture);
    device_->SetVertexShader(kTwoTextureVertexFormat);
    const Result r =
        device_->DrawIndexedPrimitiveUP(pt, 0, uint32_t(vertexCount), prims, indices,
                                        Format::Index16, vertices, sizeof(TwoTextureVertex));
    CountDraw(r, prims);
    // Stage 0 is left empty, with bound_ matching, so the next textured draw has to set its
    // texture again.
    device_->SetTexture(0, nullptr);
    bound_[0] = nullptr;
    // Switched off again, or later draws with a single texture would still be mixed with the
    // second one.
    device_->SetTextureStageState(1, StageState::ColorOp, top::Disable);
    device_->SetTextureStageState(1, StageState::AlphaOp, top::Disable);
}
