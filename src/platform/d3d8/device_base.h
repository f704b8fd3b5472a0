// Shared part of the OpenGL device and the fake: reference counting, resources with their CPU
// copies, the state tables, scene and draw validation, reset rules and the fault plan. A backend
// derives from DeviceBase and draws, clears, presents and moves pixels to and from its GPU.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/formats.h"
#include "platform/zeroed_allocator.h"

namespace d3d8 {
namespace detail {

class DeviceBase;
class TextureImpl;

class SurfaceImpl final : public Surface {
public:
    explicit SurfaceImpl(TextureImpl* owner) : owner_(owner) {}
    uint32_t AddRef() override;
    uint32_t Release() override;
    Result GetDevice(Device** out) override;
    Result GetDesc(SurfaceDesc* out) override;
    Result LockRect(LockedRect* out, const Rect* rect, uint32_t flags) override;
    Result UnlockRect() override;
    TextureImpl* owner() const { return owner_; }

private:
    TextureImpl* owner_;
};

// A texture of one level. Its pixels live in `cpu` (the format's own layout); a backend keeps a
// GPU copy and is told when the CPU copy changed or must be refreshed. Where the backend keeps
// the texels itself, the CPU copy is made only when a lock or a read needs it.
class TextureImpl final : public Texture {
public:
    TextureImpl(DeviceBase* dev, uint32_t w, uint32_t h, uint32_t usage, Format f, Pool pool,
                bool internal);
    ~TextureImpl() override;
    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override;
    Result GetDevice(Device** out) override;
    ResourceType GetType() const override { return ResourceType::Texture; }
    uint32_t GetLevelCount() const override { return 1; }
    Result GetLevelDesc(uint32_t level, SurfaceDesc* out) override;
    Result GetSurfaceLevel(uint32_t level, Surface** out) override;
    Result LockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags) override;
    Result UnlockRect(uint32_t level) override;
    Result AddDirtyRect(const Rect* rect) override;
    Result WriteRows(uint32_t top, uint32_t count, const void* rows, uint32_t pitch,
                     RowsAlpha alpha) override;
    // Uploads the CPU copy of a managed texture now: the backend may then let that copy go.
    void PreLoad() override;

    uint32_t refs() const { return refs_; }
    bool IsRenderTarget() const { return (usage_ & usage::RenderTarget) != 0; }
    bool IsDynamic() const { return (usage_ & usage::Dynamic) != 0; }
    // Brings the CPU copy up to date with what was rendered into the texture (or with the
    // texels of a copy the backend let go of).
    void SyncCpu();
    // A CPU copy the backend let go of (`cpuDropped`) is made again from its GPU copy.
    void RestoreCpu();
    // Records that the CPU copy changed (in `rect`, or everywhere); the backend uploads the
    // changed part when the GPU copy is next used.
    void CpuChanged(const Rect* rect = nullptr);

    DeviceBase* dev;
    uint32_t width, height;
    Format format;
    Pool pool;
    uint32_t pitch;
    std::vector<uint8_t, platform::ZeroedAllocator<uint8_t>> cpu;
    bool gpuNewer = false;  // rendered into since the CPU copy was last refreshed
    bool cpuNewer = false;  // written by the CPU since the last upload (in `dirty`)
    Rect dirty;
    bool internal;        // owned by the device (back buffer): holds no device reference
    bool opaque = false;  // every texel has alpha 1 (as far as the backend knows)
    // Where each row is opaque, for draws that read only a part of a texture that is not;
    // empty where the backend does not know (one entry a row when it does).
    std::vector<OpaqueRuns> opaqueRows;
    // The backend holds the only copy (`cpu` is empty) until RestoreCpu reads it back; a
    // texture still `fresh` has no texels yet, and its copy is made as zeros.
    bool cpuDropped = false;
    // The CPU copy is still as it was made (zeros): nothing was written into the texture yet.
    bool fresh = false;
    // Changes with the texels (a CPU change, rows written, a clear or draw into it): two equal
    // serials of a device mean the same texels.
    uint64_t serial = 0;
    uint32_t glTexture = 0, glFramebuffer = 0;  // backend handles

private:
    uint32_t usage_;
    uint32_t refs_ = 1;
    bool locked_ = false;
    bool restoredForLock_ = false;  // the CPU copy was made again for the current lock
    uint32_t lockFlags_ = 0;
    Rect lockRect_;
    std::unique_ptr<SurfaceImpl> surface_;
};

class IndexBufferView;

class BufferImpl final : public VertexBuffer {
public:
    BufferImpl(DeviceBase* dev, bool isIndex, uint32_t length, uint32_t usage, uint32_t fvf,
               Format format, Pool pool);
    ~BufferImpl() override;
    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override;
    Result GetDevice(Device** out) override;
    ResourceType GetType() const override {
        return isIndex ? ResourceType::IndexBuffer : ResourceType::VertexBuffer;
    }
    Result Lock(uint32_t offset, uint32_t size, uint8_t** out, uint32_t flags) override;
    Result Unlock() override;
    Result GetDesc(BufferDesc* out) override;

    DeviceBase* dev;
    bool isIndex;
    uint32_t usage, fvf;
    Format format;
    Pool pool;
    // Zero pages until written: the renderer's pools of large buffers cost memory only as far
    // as draws fill them.
    std::vector<uint8_t, platform::ZeroedAllocator<uint8_t>> data;
    std::unique_ptr<IndexBufferView> indexView;  // index buffers: the interface handed out

private:
    uint32_t refs_ = 1;
    bool locked_ = false;
};

// An index buffer is the same object seen through the index-buffer interface.
class IndexBufferView final : public IndexBuffer {
public:
    explicit IndexBufferView(BufferImpl* b) : b_(b) {}
    uint32_t AddRef() override { return b_->AddRef(); }
    uint32_t Release() override;
    Result GetDevice(Device** out) override { return b_->GetDevice(out); }
    ResourceType GetType() const override { return ResourceType::IndexBuffer; }
    Result Lock(uint32_t offset, uint32_t size, uint8_t** out, uint32_t flags) override {
        return b_->Lock(offset, size, out, flags);
    }
    Result Unlock() override { return b_->Unlock(); }
    Result GetDesc(BufferDesc* out) override { return b_->GetDesc(out); }
    BufferImpl* buffer() const { return b_; }

private:
    BufferImpl* b_;
};

// Vertex layout of a format code.
struct VertexLayout {
    bool valid = false;
    bool rhw = false;
    uint32_t stride = 0;
    int diffuse = -1;  // byte offsets, -1 when absent
    int tex[2] = {-1, -1};
    uint32_t texCount = 0;
};
VertexLayout LayoutOf(uint32_t fvf);

// Answers both Direct3D objects give.
Caps StandardCaps(uint32_t adapter, DeviceType type);
AdapterIdentifier StandardIdentifier();

// One draw, resolved to vertex memory and (optionally) 16/32-bit indices.
struct DrawCall {
    PrimitiveType type = PrimitiveType::TriangleList;
    uint32_t primitives = 0;
    uint32_t elementCount = 0;  // vertices (plain) or indices (indexed)
    const uint8_t* vertices = nullptr;
    uint32_t vertexCount = 0;  // vertices available from `vertices`
    uint32_t stride = 0;
    VertexLayout layout;
    const void* indices = nullptr;
    bool index32 = false;
    uint32_t hints = 0;     // hint:: bits of a stream draw
    bool streamed = false;  // `vertices` lie in the room of BackendStreamRoom
};

// Quads of the stream draw through one index list: 0 1 2, 3 2 1 for each four corners.
constexpr uint32_t kMaxStreamQuads = 16384;  // 16-bit indices
const uint16_t* QuadIndices();
// The vertices a draw can reach: those its quads or plain elements cover, or up to its largest
// index.
uint32_t UsedVertices(const DrawCall& call);
// Largest room LockStream gives.
constexpr uint32_t kMaxStreamBytes = 2u << 20;

// Shared by a Direct3D object and its devices: the fault plan and the call record.
struct Shared {
    FaultPlan plan;
    bool recording = false;
    std::vector<std::string> calls;
    int createCalls = 0;
    int createFailuresDone = 0;
    // Scripted answers: the next calls of a method (by name) return these results and do nothing.
    std::map<std::string, std::deque<Result>> scripted;
    // The vertices and indices (null: none) of the last draw, where the caller left them.
    const uint8_t* lastVertices = nullptr;
    const void* lastIndices = nullptr;
};

// CreateDevice's share of the fault plan: kOk, or the failure to report.
Result CreateFault(Shared& shared, uint32_t behaviorFlags);

// Fills a rectangle of a texture's CPU copy with one colour.
void FillCpu(TextureImpl* t, const Rect& r, uint32_t argb);

class DeviceBase : public Device {
public:
    DeviceBase(Direct3D* d3d, std::shared_ptr<Shared> shared, const CreationParameters& cp,
               const PresentParameters& pp);
    ~DeviceBase() override;

    // Makes the back buffer and the default state; false when the backend could not start.
    Result Start();

    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override;

    Result TestCooperativeLevel() override;
    Result Reset(PresentParameters* pp) override;
    Result Present(const Rect* src, const Rect* dst, WindowHandle override,
                   const void* dirtyRegion) override;
    Result GetBackBuffer(uint32_t index, uint32_t type, Surface** out) override;
    Result GetDirect3D(Direct3D** out) override;
    Result GetDeviceCaps(Caps* out) override;
    Result GetDisplayMode(DisplayMode* out) override;
    Result GetCreationParameters(CreationParameters* out) override;
    std::string GetRendererName() override { return "fake device"; }
    Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                         Format format, Pool pool, Texture** out) override;
    Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                              VertexBuffer** out) override;
    Result CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                             IndexBuffer** out) override;
    Result CreateImageSurface(uint32_t width, uint32_t height, Format format,
                              Surface** out) override;
    Result CopyRects(Surface* src, const Rect* srcRects, uint32_t count, Surface* dst,
                     const Point* dstPoints) override;
    Result UpdateTexture(BaseTexture* src, BaseTexture* dst) override;
    Result SetRenderTarget(Surface* target, Surface* depthStencil) override;
    Result GetRenderTarget(Surface** out) override;
    Result BeginScene() override;
    Result EndScene() override;
    Result Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t color, float z,
                 uint32_t stencil) override;
    Result SetTransform(TransformState state, const Matrix* m) override;
    Result SetViewport(const Viewport* vp) override;
    Result GetViewport(Viewport* out) override;
    Result SetRenderState(RenderState state, uint32_t value) override;
    Result GetRenderState(RenderState state, uint32_t* out) override;
    Result SetTexture(uint32_t stage, BaseTexture* texture) override;
    Result GetTexture(uint32_t stage, BaseTexture** out) override;
    Result SetTextureStageState(uint32_t stage, StageState state, uint32_t value) override;
    Result GetTextureStageState(uint32_t stage, StageState state, uint32_t* out) override;
    Result SetVertexShader(uint32_t fvf) override;
    Result SetPixelShader(uint32_t handle) override;
    Result SetStreamSource(uint32_t stream, VertexBuffer* vb, uint32_t stride) override;
    Result SetIndices(IndexBuffer* ib, uint32_t baseVertexIndex) override;
    Result DrawPrimitive(PrimitiveType type, uint32_t startVertex,
                         uint32_t primitiveCount) override;
    Result DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t numVertices,
                                uint32_t startIndex, uint32_t primitiveCount) override;
    Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* data,
                           uint32_t stride) override;
    Result DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t numVertices,
                                  uint32_t primitiveCount, const void* indices, Format indexFormat,
                                  const void* data, uint32_t stride) override;
    Result LockStream(uint32_t count, uint32_t stride, void** out) override;
    Result DrawStream(PrimitiveType type, uint32_t primitiveCount, uint32_t vertexCount,
                      const uint16_t* indices, uint32_t hints) override;
    bool IsInScene() const override { return inScene_; }
    bool PresentWaitsForDisplay() const override { return false; }
    uint32_t GetSubmittedDraws() const override { return backendDraws_; }
    uint32_t GetFramesShownAgain() const override { return 0; }
    void TrimKeptTextures(size_t) override {}  // nothing kept

    // Resource bookkeeping (called by the resources).
    void ResourceCreated(Pool pool, bool internal);
    void TextureDestroyed(TextureImpl* t);
    void BufferDestroyed(BufferImpl* b);
    // True (with the result) when the script has an answer for this call.
    bool Scripted(const char* method, Result* result);
    uint64_t NextSerial() { return ++serials_; }

    // Backend hooks.
    virtual Result BackendStart() { return kOk; }
    virtual void BackendStop() {}
    // True when the backend keeps this texture's texels itself, so the texture starts without
    // a CPU copy (made as zeros when first needed).
    virtual bool BackendKeepsTexels(const TextureImpl&) const { return false; }
    virtual void BackendTextureCreated(TextureImpl*) {}
    virtual void BackendTextureDestroyed(TextureImpl*) {}
    virtual void BackendUpload(TextureImpl*) {}      // CPU copy (its dirty part) -> GPU
    virtual void BackendReadback(TextureImpl*) {}    // GPU -> CPU copy (render targets)
    virtual void BackendRestoreCpu(TextureImpl*) {}  // GPU -> a CPU copy let go of
    // Rows written straight to the GPU's copy (see Texture::WriteRows); false: the backend
    // keeps no copy of its own for them, and they go into the CPU copy.
    virtual bool BackendWriteRows(TextureImpl*, uint32_t /*top*/, uint32_t /*count*/,
                                  const uint8_t* /*rows*/, uint32_t /*pitch*/, RowsAlpha) {
        return false;
    }
    virtual void BackendClear(const Rect&, uint32_t) {}
    virtual void BackendDraw(const DrawCall&) {}
    virtual Result BackendPresent() { return kOk; }
    virtual void BackendTargetChanged() {}
    // Called before the texels of `t` (null: of any texture) are read or changed other than by
    // a clear or draw: a backend that keeps draws back draws those that read or write them.
    virtual void BackendSync(const TextureImpl*) {}
    // Room for `bytes` of stream vertices, written in place and drawn by the next BackendDraw
    // of a streamed call; null when there is none. Here: CPU memory.
    virtual uint8_t* BackendStreamRoom(uint32_t bytes, uint32_t stride);

    // State read by backends.
    uint32_t rs(RenderState s) const { return renderStates_[static_cast<uint32_t>(s)]; }
    uint32_t ss(uint32_t stage, StageState s) const {
        return stageStates_[stage][static_cast<uint32_t>(s)];
    }
    const Matrix& transform(TransformState s) const;
    const Viewport& viewport() const { return viewport_; }
    TextureImpl* boundTexture(uint32_t stage) const { return textures_[stage]; }
    TextureImpl* target() const { return target_; }
    TextureImpl* backBuffer() const { return backBuffer_; }

    // What a draw of the backend reads of the device's state (two texture stages), for a
    // backend that keeps draws and makes them later. `stateVersion` changes with any setting.
    struct DrawState {
        uint32_t renderStates[kRenderStateCount];
        uint32_t stageStates[2][kStageStateCount];
        Matrix world, view, projection;
        Viewport viewport;
        TextureImpl* textures[2];
        TextureImpl* target;
    };
    void SaveDrawState(DrawState* out) const;
    void LoadDrawState(const DrawState& s);
    uint64_t stateVersion() const { return stateVersion_; }

    // Scenes begun so far; a fault plan from now on, its counts the device's own (a test arms a
    // fault for the frames after a start-up whose scenes it does not know).
    int beginScenes() const { return beginScenes_; }
    void setFaultPlan(const FaultPlan& plan) { plan_ = plan; }

protected:
    void Record(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // A fault plan event: true when it fires now.
    static bool Hit(int target, int count) { return target > 0 && count == target; }
    void SetDefaultStates();
    Result MakeBackBuffer();
    Result Draw(DrawCall& call);

    Direct3D* d3d_;
    std::shared_ptr<Shared> shared_;
    CreationParameters cp_;
    PresentParameters pp_;
    FaultPlan plan_;  // copied from the shared plan at creation

private:
    uint32_t refs_ = 1;
    uint32_t renderStates_[kRenderStateCount];
    uint32_t stageStates_[kMaxStages][kStageStateCount];
    Matrix world_, view_, projection_, textureMatrices_[8];
    Viewport viewport_;
    TextureImpl* textures_[kMaxStages] = {};
    uint32_t fvf_ = 0;
    BufferImpl* stream_ = nullptr;
    uint32_t streamStride_ = 0;
    BufferImpl* indices_ = nullptr;
    uint32_t baseVertex_ = 0;
    TextureImpl* target_ = nullptr;
    TextureImpl* backBuffer_ = nullptr;
    bool inScene_ = false;
    bool lost_ = false;
    int lostChecksLeft_ = 0;
    int presents_ = 0;
    int beginScenes_ = 0;
    int resetFailuresLeft_ = 0;
    int liveDefaultPool_ = 0;
    bool started_ = false;
    std::vector<uint8_t> streamMemory_;  // the CPU stream of BackendStreamRoom
    uint8_t* streamRoom_ = nullptr;      // the room of the last LockStream, until drawn
    uint32_t roomCount_ = 0, roomStride_ = 0;
    uint32_t backendDraws_ = 0;
    uint64_t serials_ = 0;
    uint64_t stateVersion_ = 0;
};

}  // namespace detail
}  // namespace d3d8
