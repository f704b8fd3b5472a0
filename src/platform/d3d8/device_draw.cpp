// The device's states and draws: clears, transforms, viewport, render and stage states,
// streams and the draw calls with their validation.
#include "platform/d3d8/device_base.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/d3d8/formats.h"

namespace d3d8 {
namespace detail {
// Keeps the device's state and turns clears and draws into Backend calls once their arguments pass
// the checks. The setters store what the draws later read: bound stream, indices and vertex code.
// Every draw entry point fills a DrawCall and passes it to Draw, which makes the shared checks and
// alone calls BackendDraw. Where Scripted supplies a result, the call returns it before doing any
// work. Streamed vertices need LockStream first and then DrawStream, one draw for each lock. While
// lost_ is set, clears and draws that pass their checks return kOk and reach no backend.
Result DeviceBase::Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t color, float,
                         uint32_t) {
    if (Result scripted = kOk; Scripted("Clear", &scripted)) return scripted;
    Record("Clear(%u,0x%x,0x%08X)", count, flags, color);
    if (count > 0 && !rects) return kInvalidCall;
    if (lost_ || !(flags & clear::Target) || !target_) return kOk;
    // Cuts a rectangle to the viewport and the target together. With a viewport from x 100 to 300
    // on a target 256 wide, a rectangle from 50 to 400 becomes 100 to 256. The result can come out
    // empty or inverted, so both callers test it before BackendClear.
    auto clip = [this](Rect r) {
        Rect vp{static_cast<int32_t>(viewport_.x), static_cast<int32_t>(viewport_.y),
                static_cast<int32_t>(viewport_.x + viewport_.width),
                static_cast<int32_t>(viewport_.y + viewport_.height)};
        r.left = std::max({r.left, vp.left, 0});
        r.top = std::max({r.top, vp.top, 0});
        r.right = std::min({r.right, vp.right, static_cast<int32_t>(target_->width)});
        r.bottom = std::min({r.bottom, vp.bottom, static_cast<int32_t>(target_->height)});
        return r;
    };
    // Taken once for the call, even if every rectangle is then clipped away.
    target_->serial = NextSerial();
    // No rectangles means the whole target, still limited by the viewport.
    if (count == 0) {
        Rect r = clip(Rect{0, 0, static_cast<int32_t>(target_->width),
                           static_cast<int32_t>(target_->height)});
        if (r.right > r.left && r.bottom > r.top) BackendClear(r, color);
    } else {
        for (uint32_t i = 0; i < count; ++i) {
            Rect r = clip(rects[i]);
            if (r.right > r.left && r.bottom > r.top) BackendClear(r, color);
        }
    }
    return kOk;
}

Result DeviceBase::SetTransform(TransformState state, const Matrix* m) {
    Record("SetTransform(%u)", static_cast<uint32_t>(state));
    if (!m) return kInvalidCall;
    // Counts up before the state is known to be valid, so a refused state also moves the version.
    ++stateVersion_;
    uint32_t v = static_cast<uint32_t>(state);
    if (state == TransformState::World)
        world_ = *m;
    else if (state == TransformState::View)
        view_ = *m;
    else if (state == TransformState::Projection)
        projection_ = *m;
    else if (v >= 16 && v < 24)
        textureMatrices_[v - 16] = *m;
    else
        return kInvalidCall;
    return kOk;
}

// The size is not compared with the target here; Clear does its own clipping against the target. A
// refused viewport leaves the old one and stateVersion_ as they were.
Result DeviceBase::SetViewport(const Viewport* vp) {
    if (!vp) return kInvalidCall;
    Record("SetViewport(%u,%u,%u,%u)", vp->x, vp->y, vp->width, vp->height);
    if (vp->width == 0 || vp->height == 0) return kInvalidCall;
    viewport_ = *vp;
    ++stateVersion_;
    return kOk;
}

Result DeviceBase::GetViewport(Viewport* out) {
    if (!out) return kInvalidCall;
    *out = viewport_;
    return kOk;
}

// The value is stored unchecked; only the state's index is tested, because it addresses
// renderStates_ directly. The version moves even when the value is the same as before.
Result DeviceBase::SetRenderState(RenderState state, uint32_t value) {
    uint32_t s = static_cast<uint32_t>(state);
    Record("SetRenderState(%u,%u)", s, value);
    if (s >= kRenderStateCount) return kInvalidCall;
    renderStates_[s] = value;
    ++stateVersion_;
    return kOk;
}

Result DeviceBase::GetRenderState(RenderState state, uint32_t* out) {
    uint32_t s = static_cast<uint32_t>(state);
    if (!out || s >= kRenderStateCount) return kInvalidCall;
    *out = renderStates_[s];
    return kOk;
}

// Null unbinds the stage. When a texture is refused, the earlier binding stays in place.
Result DeviceBase::SetTexture(uint32_t stage, BaseTexture* texture) {
    Record("SetTexture(%u,%s)", stage, texture ? "texture" : "null");
    if (stage >= kMaxStages) return kInvalidCall;
    ++stateVersion_;
    if (!texture) {
        textures_[stage] = nullptr;
        return kOk;
    }
    auto* t = dynamic_cast<TextureImpl*>(texture);
    // The cast gives null for a texture that is not a TextureImpl. System-memory textures are
    // refused because CpuChanged tracks no dirty area for them to upload.
    if (!t || t->pool == Pool::SystemMem) return kInvalidCall;
    textures_[stage] = t;
    return kOk;
}

Result DeviceBase::GetTexture(uint32_t stage, BaseTexture** out) {
    if (!out || stage >= kMaxStages) return kInvalidCall;
    *out = textures_[stage];
    // The caller gets a reference of its own and must release it; an empty stage gives null with
    // kOk.
    if (*out) (*out)->AddRef();
    return kOk;
}

Result DeviceBase::SetTextureStageState(uint32_t stage, StageState state, uint32_t value) {
    if (Result scripted = kOk; Scripted("SetTextureStageState", &scripted)) return scripted;
    uint32_t s = static_cast<uint32_t>(state);
    Record("SetTextureStageState(%u,%u,%u)", stage, s, value);
    // Both indices are tested before the write, since together they address one cell of
    // stageStates_.
    if (stage >= kMaxStages || s >= kStageStateCount) return kInvalidCall;
    stageStates_[stage][s] = value;
    ++stateVersion_;
    return kOk;
}

Result DeviceBase::GetTextureStageState(uint32_t stage, StageState state, uint32_t* out) {
    uint32_t s = static_cast<uint32_t>(state);
    if (!out || stage >= kMaxStages || s >= kStageStateCount) return kInvalidCall;
    *out = stageStates_[stage][s];
    return kOk;
}

// Any code is accepted here. Draw decodes it with LayoutOf and refuses the draw if the layout is
// not valid or its stride differs from the stream's.
Result DeviceBase::SetVertexShader(uint32_t code) {
    Record("SetVertexShader(0x%x)", code);
    fvf_ = code;
    return kOk;
}

// Only handle 0, no pixel shader, is accepted.
Result DeviceBase::SetPixelShader(uint32_t handle) {
    Record("SetPixelShader(%u)", handle);
    return handle == 0 ? kOk : kInvalidCall;
}

// Only stream 0 exists. Null unbinds it whatever the stride, and a refused buffer leaves the
// earlier binding alone.
Result DeviceBase::SetStreamSource(uint32_t stream, VertexBuffer* vb, uint32_t stride) {
    Record("SetStreamSource(%u,%u)", stream, stride);
    if (stream != 0) return kInvalidCall;
    if (!vb) {
        stream_ = nullptr;
        streamStride_ = 0;
        return kOk;
    }
    auto* b = dynamic_cast<BufferImpl*>(vb);
    // A zero stride must not get through, because the draws divide the buffer's size by it.
    if (!b || b->isIndex || stride == 0) return kInvalidCall;
    stream_ = b;
    streamStride_ = stride;
    return kOk;
}

// The base vertex is kept with the buffer and applied in DrawIndexedPrimitive, which moves the
// vertex pointer forward and leaves the index values unchanged.
Result DeviceBase::SetIndices(IndexBuffer* ib, uint32_t baseVertexIndex) {
    Record("SetIndices(%u)", baseVertexIndex);
    if (!ib) {
        indices_ = nullptr;
        baseVertex_ = 0;
        return kOk;
    }
    auto* v = dynamic_cast<IndexBufferView*>(ib);
    if (!v) return kInvalidCall;
    // The view is only the interface the caller holds; the draws need the BufferImpl behind it for
    // its bytes and format.
    indices_ = v->buffer();
    baseVertex_ = baseVertexIndex;
    return kOk;
}

namespace {

// Gives the number of vertices or indices a primitive count needs: 4 triangles take 12 elements as
// a list but 6 as a strip or fan. False means an unknown type or too many elements, and then n is
// not written.
bool ElementsFor(PrimitiveType type, uint32_t prims, uint32_t* n) {
    // 64 bits wide, so that tripling a large primitive count cannot wrap to a small number and
    // pass the range checks.
    uint64_t c;
    switch (type) {
        case PrimitiveType::PointList:
            c = prims;
            break;
        case PrimitiveType::LineList:
            c = 2ull * prims;
            break;
        case PrimitiveType::LineStrip:
            c = prims + 1ull;
            break;
        case PrimitiveType::TriangleList:
            c = 3ull * prims;
            break;
        case PrimitiveType::TriangleStrip:
        case PrimitiveType::TriangleFan:
            c = prims + 2ull;
            break;
        default:
            return false;
    }
    if (c > 0xFFFFFFFull) return false;
    *n = static_cast<uint32_t>(c);
    return true;
}

}  // namespace

// The shared end of every draw. It fills in elementCount and layout, so the entry points leave
// those two alone, and it expects vertices to point already at vertex 0 of the call.
Result DeviceBase::Draw(DrawCall& call) {
    if (!call.streamed) streamRoom_ = nullptr;  // any other draw ends the stream's room
    if (!inScene_) return kInvalidCall;
    // Zero primitives succeed before anything else about the call is looked at, even with null
    // vertices or a bad vertex code.
    if (call.primitives == 0) return kOk;
    if (!ElementsFor(call.type, call.primitives, &call.elementCount)) return kInvalidCall;
    call.layout = LayoutOf(fvf_);
    // The stride must match exactly: a code that decodes to 36 bytes cannot be drawn from a stream
    // bound with 40.
    if (!call.layout.valid || call.stride != call.layout.stride || !call.vertices)
        return kInvalidCall;
    if (call.hints & hint::Quads) {
        // The quads' own indices: in range when the vertices hold the quads.
    } else if (call.indices) {
        // Each index is read, because one beyond vertexCount would reach past the vertex memory.
        // They count from call.vertices, so a base vertex is already taken into account.
        for (uint32_t i = 0; i < call.elementCount; ++i) {
            uint32_t idx = call.index32 ? static_cast<const uint32_t*>(call.indices)[i]
                                        : static_cast<const uint16_t*>(call.indices)[i];
            if (idx >= call.vertexCount) return kInvalidCall;
        }
    } else if (call.elementCount > call.vertexCount) {
        return kInvalidCall;
    }
    // Tested after the validation, so a bad call still fails on a lost device.
    if (lost_) return kOk;
    shared_->lastVertices = call.vertices;
    shared_->lastIndices = call.indices;
    ++backendDraws_;
    if (target_) target_->serial = NextSerial();
    BackendDraw(call);
    // Marks the target's CPU copy as behind, which makes the next SyncCpu read the texels back.
    if (target_) target_->gpuNewer = true;
    return kOk;
}

Result DeviceBase::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t prims) {
    if (Result scripted = kOk; Scripted("DrawPrimitive", &scripted)) return scripted;
    Record("DrawPrimitive(%u,%u,%u)", static_cast<uint32_t>(type), startVertex, prims);
    if (!stream_ || streamStride_ == 0) return kInvalidCall;
    // Rounds down to whole vertices: 100 bytes at a stride of 24 hold 4, and the last 4 bytes are
    // never drawn.
    uint32_t total = static_cast<uint32_t>(stream_->data.size() / streamStride_);
    // Starting exactly at the end is let through with no vertices left; Draw then refuses any draw
    // that needs some.
    if (startVertex > total) return kInvalidCall;
    DrawCall call;
    call.type = type;
    call.primitives = prims;
    call.vertices = stream_->data.data() + static_cast<size_t>(startVertex) * streamStride_;
    call.vertexCount = total - startVertex;
    call.stride = streamStride_;
    return Draw(call);
}

// minIndex and numVertices are only recorded. The limit for the indices is what the bound buffer
// holds after the base vertex.
Result DeviceBase::DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t numVertices,
                                        uint32_t startIndex, uint32_t prims) {
    if (Result scripted = kOk; Scripted("DrawIndexedPrimitive", &scripted)) return scripted;
    Record("DrawIndexedPrimitive(%u,%u,%u,%u,%u)", static_cast<uint32_t>(type), minIndex,
           numVertices, startIndex, prims);
    if (!stream_ || !indices_ || streamStride_ == 0) return kInvalidCall;
    const bool i32 = indices_->format == Format::Index32;
    const uint32_t isz = i32 ? 4 : 2;
    uint32_t n = 0;
    if (!ElementsFor(type, prims, &n)) return kInvalidCall;
    // The index range must lie inside the buffer before Draw reads it. Starting at index 6 and
    // using 6 indices of 2 bytes needs 24 bytes; the sum is made in 64 bits so a huge startIndex
    // cannot wrap.
    if ((static_cast<uint64_t>(startIndex) + n) * isz > indices_->data.size()) return kInvalidCall;
    uint32_t total = static_cast<uint32_t>(stream_->data.size() / streamStride_);
    if (baseVertex_ > total) return kInvalidCall;
    DrawCall call;
    call.type = type;
    call.primitives = prims;
    call.vertices = stream_->data.data() + static_cast<size_t>(baseVertex_) * streamStride_;
    call.vertexCount = total - baseVertex_;
    call.stride = streamStride_;
    call.indices = indices_->data.data() + static_cast<size_t>(startIndex) * isz;
    call.index32 = i32;
    return Draw(call);
}

Result DeviceBase::DrawPrimitiveUP(PrimitiveType type, uint32_t prims, const void* data,
                                   uint32_t stride) {
    if (Result scripted = kOk; Scripted("DrawPrimitiveUP", &scripted)) return scripted;
    Record("DrawPrimitiveUP(%u,%u,%u)", static_cast<uint32_t>(type), prims, stride);
    DrawCall call;
    call.type = type;
    call.primitives = prims;
    call.vertices = static_cast<const uint8_t*>(data);
    uint32_t n = 0;
    if (!ElementsFor(type, prims, &n)) return kInvalidCall;
    // The size of the caller's memory is unknown, so the count is exactly what the primitives use
    // and the caller must supply that many vertices.
    call.vertexCount = n;
    call.stride = stride;
    Result r = Draw(call);
    stream_ = nullptr;  // the platform forgets stream 0 and the indices after a user-memory draw
    indices_ = nullptr;
    return r;
}

Result DeviceBase::DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex,
                                          uint32_t numVertices, uint32_t prims, const void* indices,
                                          Format indexFormat, const void* data, uint32_t stride) {
    if (Result scripted = kOk; Scripted("DrawIndexedPrimitiveUP", &scripted)) return scripted;
    Record("DrawIndexedPrimitiveUP(%u,%u,%u,%u,%u)", static_cast<uint32_t>(type), minIndex,
           numVertices, prims, stride);
    if (!indices || (indexFormat != Format::Index16 && indexFormat != Format::Index32))
        return kInvalidCall;
    DrawCall call;
    call.type = type;
    call.primitives = prims;
    call.vertices = static_cast<const uint8_t*>(data);
    // The data starts at vertex 0, not at minIndex. With minIndex 4 and numVertices 8, Draw
    // accepts indices 0 to 11.
    call.vertexCount = minIndex + numVertices;
    call.stride = stride;
    call.indices = indices;
    call.index32 = indexFormat == Format::Index32;
    Result r = Draw(call);
    // As in DrawPrimitiveUP, the bindings go whether or not Draw succeeded, so the caller must
    // bind them again before a buffer draw.
    stream_ = nullptr;
    indices_ = nullptr;
    return r;
}

// ---- the stream ----------------------------------------------------------------------------
const uint16_t* QuadIndices() {
    // Built on the first call and then shared, so the pointer stays good for later draws.
    static const std::vector<uint16_t> indices = [] {
        std::vector<uint16_t> v(kMaxStreamQuads * 6);
        for (uint32_t q = 0; q < kMaxStreamQuads; ++q) {
            // Four vertices and six indices for each quad: quad 1 gives 4, 5, 6 and 7, 6, 5, two
            // triangles sharing the edge 5 to 6. The highest vertex number must fit 16 bits, which
            // limits kMaxStreamQuads.
            const uint16_t b = static_cast<uint16_t>(q * 4);
            uint16_t* i = &v[q * 6];
            i[0] = b, i[1] = uint16_t(b + 1), i[2] = uint16_t(b + 2);
            i[3] = uint16_t(b + 3), i[4] = uint16_t(b + 2), i[5] = uint16_t(b + 1);
        }
        return v;
    }();
    return indices.data();
}

// Tells how many vertices from the start of the call are really touched, which can be fewer than
// vertexCount. It needs the elementCount that Draw fills in; indices 0, 2, 5 give 6.
uint32_t UsedVertices(const DrawCall& call) {
    if (call.hints & hint::Quads) return call.primitives / 2 * 4;
    if (!call.indices) return call.elementCount;
    uint32_t used = 0;
    for (uint32_t i = 0; i < call.elementCount; ++i) {
        uint32_t idx = call.index32 ? static_cast<const uint32_t*>(call.indices)[i]
                                    : static_cast<const uint16_t*>(call.indices)[i];
        // Draw has checked that idx is below vertexCount, so adding one cannot wrap.
        used = std::max(used, idx + 1);
    }
    return used;
}

// Room in plain memory that grows and never shrinks. Growing may move it, so a pointer from an
// earlier lock must not be kept.
uint8_t* DeviceBase::BackendStreamRoom(uint32_t bytes, uint32_t) {
    if (streamMemory_.size() < bytes) streamMemory_.resize(bytes);
    return streamMemory_.data();
}

// Hands out room for count vertices to be written before one DrawStream. On failure a non-null out
// is set to null.
Result DeviceBase::LockStream(uint32_t count, uint32_t stride, void** out) {
    if (Result scripted = kOk; Scripted("LockStream", &scripted)) {
        if (out) *out = nullptr;
        return scripted;
    }
    Record("LockStream(%u,%u)", count, stride);
    if (!out) return kInvalidCall;
    *out = nullptr;
    // The earlier room ends here, even if this lock is then refused.
    streamRoom_ = nullptr;
    // Multiplied in 64 bits: 65536 vertices of 65536 bytes would wrap to 0 in 32 bits and seem to
    // fit. After this test the plain product below is in range.
    if (count == 0 || stride == 0 || static_cast<uint64_t>(count) * stride > kMaxStreamBytes)
        return kInvalidCall;
    uint8_t* room = BackendStreamRoom(count * stride, stride);
    if (!room) return kOutOfVideoMemory;
    streamRoom_ = room;
    roomCount_ = count;
    roomStride_ = stride;
    *out = room;
    return kOk;
}

// Draws from the room of the last LockStream. It is scripted and recorded under the names of the
// ordinary draws, so plans and logs treat both alike.
Result DeviceBase::DrawStream(PrimitiveType type, uint32_t prims, uint32_t vertexCount,
                              const uint16_t* indices, uint32_t hints) {
    const bool quads = (hints & hint::Quads) != 0;
    const bool indexed = indices || quads;
    if (Result scripted = kOk;
        Scripted(indexed ? "DrawIndexedPrimitive" : "DrawPrimitive", &scripted)) {
        streamRoom_ = nullptr;
        return scripted;
    }
    if (indexed)
        Record("DrawIndexedPrimitive(%u,0,%u,0,%u)", static_cast<uint32_t>(type), vertexCount,
               prims);
    else
        Record("DrawPrimitive(%u,0,%u)", static_cast<uint32_t>(type), prims);
    uint8_t* room = streamRoom_;
    streamRoom_ = nullptr;  // one draw per room
    // Fewer vertices than were locked may be drawn, but not more.
    if (!room || vertexCount > roomCount_) return kInvalidCall;
    // Quads come as pairs of list triangles with the shared indices: 6 primitives are 3 quads and
    // need 12 vertices. Draw skips its index check for them, so these limits are what keeps the
    // indices inside the room.
    if (quads && (indices || type != PrimitiveType::TriangleList || prims % 2 != 0 ||
                  prims / 2 > kMaxStreamQuads || prims / 2 * 4 > vertexCount))
        return kInvalidCall;
    DrawCall call;
    call.type = type;
    call.primitives = prims;
    call.vertices = room;
    call.vertexCount = vertexCount;
    call.stride = roomStride_;
    call.indices = quads ? QuadIndices() : indices;
    call.hints = hints;
    call.streamed = true;
    return Draw(call);
}

}  // namespace detail
}  // namespace d3d8
