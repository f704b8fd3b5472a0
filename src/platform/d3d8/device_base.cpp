/*
 * Runs the life of a device and its resources without drawing anything: creation, loss and reset,
 * presenting, scenes, texture and buffer creation, texel copies and the render target, plus the
 * parser that fills a FaultPlan from text. Start must succeed before use, because it brings up the
 * backend, then makes the back buffer and the default state. Many public calls first ask Scripted
 * for a prepared answer, then record themselves, check their arguments and only then change state
 * or call a Backend hook. Resources report back through ResourceCreated, TextureDestroyed and
 * BufferDestroyed, which keep the bindings and the count of default-pool objects that Reset
 * depends on. A planned loss sets lost_ in Present or BeginScene, TestCooperativeLevel counts down
 * the checks, and a successful Reset clears it.
 */
#include "platform/d3d8/device_base.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/d3d8/formats.h"

namespace d3d8 {
namespace detail {

// ---- device --------------------------------------------------------------------------------
DeviceBase::DeviceBase(Direct3D* d3d, std::shared_ptr<Shared> shared, const CreationParameters& cp,
                       const PresentParameters& pp)
    : d3d_(d3d), shared_(std::move(shared)), cp_(cp), pp_(pp), plan_(shared_->plan) {
    // The device keeps its Direct3D object alive for as long as it lives; the destructor gives
    // this reference back.
    d3d_->AddRef();
    std::fill(std::begin(renderStates_), std::end(renderStates_), 0u);
    for (auto& s : stageStates_) std::fill(std::begin(s), std::end(s), 0u);
}

DeviceBase::~DeviceBase() { d3d_->Release(); }

// Kept apart from the constructor because the Backend hooks are virtual and would not reach the
// derived class from there. The backend starts first, since MakeBackBuffer already calls its
// hooks.
Result DeviceBase::Start() {
    Result r = BackendStart();
    if (Failed(r)) return r;
    // Set before the steps that can still fail, so that Release stops a started backend even when
    // the back buffer could not be made.
    started_ = true;
    // Taken once from the plan; setFaultPlan replaces plan_ later but leaves this counter as it
    // stands.
    resetFailuresLeft_ = plan_.resetFailures;
    r = MakeBackBuffer();
    if (Failed(r)) return r;
    SetDefaultStates();
    return kOk;
}

// The teardown order matters: the back buffer goes while the backend still runs, then the backend
// stops, and the object is deleted last, while the derived class can still answer the hooks.
uint32_t DeviceBase::Release() {
    uint32_t left = --refs_;
    if (left == 0) {
        if (backBuffer_) {
            TextureImpl* bb = backBuffer_;
            // Both pointers are cleared before the delete, so TextureDestroyed finds no back
            // buffer to fall back on and does not make a dying texture the target again.
            backBuffer_ = nullptr;
            target_ = nullptr;
            delete bb;
        }
        if (started_) BackendStop();
        delete this;
    }
    return left;
}

// Answers are queued by method name and used up one for each call, first in, first out. A caller
// that gets true returns at once, so a scripted call changes no counters or state: a scripted
// Present, for example, does not count towards loseAtPresent.
bool DeviceBase::Scripted(const char* method, Result* result) {
    if (shared_->scripted.empty()) return false;
    auto it = shared_->scripted.find(method);
    if (it == shared_->scripted.end() || it->second.empty()) return false;
    *result = it->second.front();
    it->second.pop_front();
    // ErrorName may have no name for a scripted value, and a null must not reach %s.
    Record("%s = %s (scripted)", method, ErrorName(*result) ? ErrorName(*result) : "?");
    return true;
}

// Costs nothing but a test when recording is off. A line longer than 255 characters is cut, as
// vsnprintf stops at the buffer's end.
void DeviceBase::Record(const char* fmt, ...) {
    if (!shared_->recording) return;
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    shared_->calls.emplace_back(buf);
}

void DeviceBase::ResourceCreated(Pool pool, bool internal) {
    // The back buffer takes no device reference: if it did, the device would hold itself alive and
    // its count could never reach zero.
    if (internal) return;
    AddRef();
    if (pool == Pool::Default) ++liveDefaultPool_;
}

// Removes every pointer the device holds to the texture, so that no later draw reads freed memory.
// The version goes up as well, because a new texture could get the same address and look like the
// old binding.
void DeviceBase::TextureDestroyed(TextureImpl* t) {
    ++stateVersion_;
    for (auto& s : textures_)
        if (s == t) s = nullptr;
    if (target_ == t) {
        // Losing the current target falls back to the back buffer with a viewport over all of it.
        // The backend hears of the new target before BackendTextureDestroyed, so it has moved off
        // the texture when that is dropped.
        target_ = backBuffer_;
        if (backBuffer_) {
            viewport_ = Viewport{0, 0, backBuffer_->width, backBuffer_->height, 0.0f, 1.0f};
            BackendTargetChanged();
        }
    }
    BackendTextureDestroyed(t);
    if (!t->internal && t->pool == Pool::Default) --liveDefaultPool_;
}

// Unbinds the buffer from both roles; a later draw then sees no stream or no indices instead of a
// dangling pointer.
void DeviceBase::BufferDestroyed(BufferImpl* b) {
    if (stream_ == b) stream_ = nullptr;
    if (indices_ == b) indices_ = nullptr;
    if (b->pool == Pool::Default) --liveDefaultPool_;
}

// Builds the back buffer from pp_ and makes it the target. All the checks come before the old
// buffer is deleted, so a refused size or format leaves the old one in place, which Reset counts
// on when it restores the former parameters.
Result DeviceBase::MakeBackBuffer() {
    uint32_t w = pp_.backBufferWidth, h = pp_.backBufferHeight;
    if (w == 0 || h == 0) return kInvalidCall;
    if (w > 16384 || h > 16384) return kOutOfVideoMemory;
    Format f = pp_.backBufferFormat;
    if (f == Format::Unknown) f = Format::X8R8G8B8;
    if (f != Format::X8R8G8B8 && f != Format::A8R8G8B8 && f != Format::R5G6B5 &&
        f != Format::X1R5G5B5 && f != Format::A1R5G5B5)
        return kInvalidCall;
    // The chosen format and a count of at least one are written back to pp_, from where Reset
    // hands them to its caller.
    pp_.backBufferFormat = f;
    if (pp_.backBufferCount == 0) pp_.backBufferCount = 1;
    if (backBuffer_) {
        // This deletes the buffer whatever its reference count, so outside references must be
        // ruled out first; Reset does that with refs().
        TextureImpl* old = backBuffer_;
        backBuffer_ = nullptr;
        target_ = nullptr;
        delete old;
    }
    backBuffer_ = new TextureImpl(this, w, h, usage::RenderTarget, f, Pool::Default, true);
    // The backend learns of the texture before it is made the target, so BackendTargetChanged can
    // rely on it being known.
    BackendTextureCreated(backBuffer_);
    target_ = backBuffer_;
    viewport_ = Viewport{0, 0, w, h, 0.0f, 1.0f};
    ++stateVersion_;
    BackendTargetChanged();
    return kOk;
}

// Everything is zeroed first, then the states whose default is not zero are set. The depth test
// follows pp_.enableAutoDepthStencil, so pp_ must already hold the new parameters when Reset calls
// this. Target and viewport are left to MakeBackBuffer.
void DeviceBase::SetDefaultStates() {
    ++stateVersion_;
    std::fill(std::begin(renderStates_), std::end(renderStates_), 0u);
    auto set = [this](RenderState s, uint32_t v) { renderStates_[static_cast<uint32_t>(s)] = v; };
    set(RenderState::ZEnable, pp_.enableAutoDepthStencil ? 1 : 0);
    set(RenderState::FillMode, fill::Solid);
    set(RenderState::ShadeMode, 2);
    set(RenderState::ZWriteEnable, 1);
    set(RenderState::LastPixel, 1);
    set(RenderState::SrcBlend, blend::One);
    set(RenderState::DestBlend, blend::Zero);
    set(RenderState::CullMode, cull::CCW);
    set(RenderState::ZFunc, cmp::LessEqual);
    set(RenderState::AlphaFunc, cmp::Always);
    set(RenderState::StencilFail, 1);
    set(RenderState::StencilZFail, 1);
    set(RenderState::StencilPass, 1);
    set(RenderState::StencilFunc, cmp::Always);
    set(RenderState::StencilMask, 0xFFFFFFFFu);
    set(RenderState::StencilWriteMask, 0xFFFFFFFFu);
    set(RenderState::TextureFactor, 0xFFFFFFFFu);
    set(RenderState::Clipping, 1);
    set(RenderState::Lighting, 1);
    set(RenderState::ColorVertex, 1);
    set(RenderState::ColorWriteEnable, 0xF);
    set(RenderState::BlendOp, blendop::Add);
    // Only stage 0 starts active, with colour modulated and alpha taken from the texture; the
    // stages after it are disabled. Each stage reads the coordinate set of its own number.
    for (uint32_t s = 0; s < kMaxStages; ++s) {
        uint32_t* st = stageStates_[s];
        std::fill(st, st + kStageStateCount, 0u);
        st[static_cast<uint32_t>(StageState::ColorOp)] = s == 0 ? top::Modulate : top::Disable;
        st[static_cast<uint32_t>(StageState::ColorArg1)] = ta::Texture;
        st[static_cast<uint32_t>(StageState::ColorArg2)] = ta::Current;
        st[static_cast<uint32_t>(StageState::AlphaOp)] = s == 0 ? top::SelectArg1 : top::Disable;
        st[static_cast<uint32_t>(StageState::AlphaArg1)] = ta::Texture;
        st[static_cast<uint32_t>(StageState::AlphaArg2)] = ta::Current;
        st[static_cast<uint32_t>(StageState::TexCoordIndex)] = s;
        st[static_cast<uint32_t>(StageState::AddressU)] = taddr::Wrap;
        st[static_cast<uint32_t>(StageState::AddressV)] = taddr::Wrap;
        st[static_cast<uint32_t>(StageState::AddressW)] = taddr::Wrap;
        st[static_cast<uint32_t>(StageState::MagFilter)] = texf::Point;
        st[static_cast<uint32_t>(StageState::MinFilter)] = texf::Point;
        st[static_cast<uint32_t>(StageState::MipFilter)] = texf::None;
        st[static_cast<uint32_t>(StageState::MaxAnisotropy)] = 1;
        st[static_cast<uint32_t>(StageState::ColorArg0)] = ta::Current;
        st[static_cast<uint32_t>(StageState::AlphaArg0)] = ta::Current;
        st[static_cast<uint32_t>(StageState::ResultArg)] = ta::Current;
    }
    world_ = view_ = projection_ = Matrix();
    for (auto& m : textureMatrices_) m = Matrix();
    for (auto& t : textures_) t = nullptr;
    fvf_ = 0;
    stream_ = nullptr;
    streamStride_ = 0;
    indices_ = nullptr;
    baseVertex_ = 0;
    // Room given out by an earlier LockStream can no longer be drawn after a reset.
    streamRoom_ = nullptr;
}

// Copies what a delayed draw needs, for the first two stages only. The texture pointers are plain
// copies without references, and TextureDestroyed does not reach into a saved state, so its draws
// must be made before those textures go.
void DeviceBase::SaveDrawState(DrawState* out) const {
    std::memcpy(out->renderStates, renderStates_, sizeof renderStates_);
    // The size is that of the two-stage destination; the device's own table covers kMaxStages and
    // could overrun it.
    std::memcpy(out->stageStates, stageStates_, sizeof out->stageStates);
    out->world = world_;
    out->view = view_;
    out->projection = projection_;
    out->viewport = viewport_;
    out->textures[0] = textures_[0];
    out->textures[1] = textures_[1];
    out->target = target_;
}

// Puts back only what SaveDrawState took: texture matrices, vertex format, stream and indices stay
// as they are. BackendTargetChanged is not called, so a backend that loads another target must
// switch to it itself.
void DeviceBase::LoadDrawState(const DrawState& s) {
    std::memcpy(renderStates_, s.renderStates, sizeof renderStates_);
    std::memcpy(stageStates_, s.stageStates, sizeof s.stageStates);
    world_ = s.world;
    view_ = s.view;
    projection_ = s.projection;
    viewport_ = s.viewport;
    textures_[0] = s.textures[0];
    textures_[1] = s.textures[1];
    target_ = s.target;
    ++stateVersion_;
}

// Values 16 to 23 pick a texture matrix, so 17 gives textureMatrices_[1]. A value that matches no
// case gets the view matrix.
const Matrix& DeviceBase::transform(TransformState s) const {
    uint32_t v = static_cast<uint32_t>(s);
    if (s == TransformState::World) return world_;
    if (s == TransformState::Projection) return projection_;
    if (v >= 16 && v < 24) return textureMatrices_[v - 16];
    return view_;
}

// With lostChecks at 2, the first two calls after a loss return plan_.lostAnswer and the third
// returns kDeviceNotReset, which tells the caller that Reset may now work.
Result DeviceBase::TestCooperativeLevel() {
    if (Result scripted = kOk; Scripted("TestCooperativeLevel", &scripted)) return scripted;
    Result r = kOk;
    if (lost_) {
        if (lostChecksLeft_ > 0) {
            --lostChecksLeft_;
            r = plan_.lostAnswer;
        } else {
            r = kDeviceNotReset;
        }
    }
    Record("TestCooperativeLevel() = %s", ErrorName(r));
    return r;
}

// Refusals come first and leave the back buffer and states untouched. On success the caller's
// structure receives the parameters really in use, and every state is back at its default.
Result DeviceBase::Reset(PresentParameters* pp) {
    if (Result scripted = kOk; Scripted("Reset", &scripted)) return scripted;
    Record("Reset(%ux%u)", pp ? pp->backBufferWidth : 0, pp ? pp->backBufferHeight : 0);
    if (!pp || inScene_) return kInvalidCall;
    // Draws the backend has kept back must be made now, while the back buffer and the textures
    // they use still exist.
    BackendSync(nullptr);
    // A planned failure is used up before the checks below, so it counts even for a reset that
    // would have been refused anyway.
    if (resetFailuresLeft_ > 0) {
        --resetFailuresLeft_;
        return plan_.resetFailure;
    }
    // A lost device cannot be reset until TestCooperativeLevel has used up its countdown.
    if (lost_ && lostChecksLeft_ > 0) return kDeviceLost;
    // The platform refuses a reset while default-pool resources or back-buffer references live.
    if (liveDefaultPool_ > 0) return kInvalidCall;
    // One reference is the device's own; more means that someone still holds the back buffer,
    // which MakeBackBuffer would delete under them.
    if (backBuffer_ && backBuffer_->refs() > 1) return kInvalidCall;
    PresentParameters next = *pp;
    if (next.deviceWindow == nullptr) next.deviceWindow = pp_.deviceWindow;
    // A zero width, height or window keeps the current one: a reset to 0x0 on an 800x600 device
    // stays at 800x600, though the record shows 0x0.
    if (next.backBufferWidth == 0) next.backBufferWidth = pp_.backBufferWidth;
    if (next.backBufferHeight == 0) next.backBufferHeight = pp_.backBufferHeight;
    PresentParameters old = pp_;
    pp_ = next;
    Result r = MakeBackBuffer();
    if (Failed(r)) {
        pp_ = old;
        // Only needed if the failure came after the old buffer was gone; otherwise that buffer is
        // still in use and fits the restored parameters.
        if (!backBuffer_) MakeBackBuffer();
        return r;
    }
    *pp = pp_;
    SetDefaultStates();
    lost_ = false;
    lostChecksLeft_ = 0;
    return kOk;
}

Result DeviceBase::Present(const Rect*, const Rect*, WindowHandle, const void*) {
    if (Result scripted = kOk; Scripted("Present", &scripted)) return scripted;
    if (inScene_) {
        Record("Present() = D3DERR_INVALIDCALL");
        return kInvalidCall;
    }
    // Counts presents outside a scene, lost or not, and goes on across resets. Hit compares for
    // equality, so a loss planned at 3 fires at the third present and not again after the reset.
    ++presents_;
    streamRoom_ = nullptr;
    if (!lost_ && Hit(plan_.loseAtPresent, presents_)) {
        lost_ = true;
        lostChecksLeft_ = plan_.lostChecks;
    }
    // A lost device never reaches the backend's present; it answers kDeviceLost until Reset
    // succeeds.
    Result r = lost_ ? kDeviceLost : BackendPresent();
    Record("Present() = %s", ErrorName(r));
    return r;
}

Result DeviceBase::GetBackBuffer(uint32_t index, uint32_t type, Surface** out) {
    if (Result scripted = kOk; Scripted("GetBackBuffer", &scripted)) {
        if (out) *out = nullptr;
        return scripted;
    }
    Record("GetBackBuffer(%u)", index);
    if (!out || index != 0 || type != kBackBufferMono || !backBuffer_) return kInvalidCall;
    return backBuffer_->GetSurfaceLevel(0, out);
}

// The caller gets a reference of its own and must release it.
Result DeviceBase::GetDirect3D(Direct3D** out) {
    if (!out) return kInvalidCall;
    d3d_->AddRef();
    *out = d3d_;
    return kOk;
}

Result DeviceBase::GetDeviceCaps(Caps* out) {
    return d3d_->GetDeviceCaps(cp_.adapter, cp_.deviceType, out);
}

Result DeviceBase::GetDisplayMode(DisplayMode* out) {
    return d3d_->GetAdapterDisplayMode(cp_.adapter, out);
}

Result DeviceBase::GetCreationParameters(CreationParameters* out) {
    if (!out) return kInvalidCall;
    *out = cp_;
    return kOk;
}

// The level count is recorded but not used, since textures here have a single level. The new
// texture starts with one reference, which belongs to the caller.
Result DeviceBase::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t use,
                                 Format format, Pool pool, Texture** out) {
    if (Result scripted = kOk; Scripted("CreateTexture", &scripted)) {
        if (out) *out = nullptr;
        return scripted;
    }
    Record("CreateTexture(%u,%u,%u,0x%x,%u,%u)", width, height, levels, use,
           static_cast<uint32_t>(format), static_cast<uint32_t>(pool));
    if (!out) return kInvalidCall;
    *out = nullptr;
    if (width == 0 || height == 0 || !IsTextureFormat(format)) return kInvalidCall;
    if (width > 4096 || height > 4096) return kInvalidCall;
    // Render targets must live in the default pool and have a format that can be drawn into, which
    // excludes compressed and luminance formats.
    if ((use & usage::RenderTarget) && (pool != Pool::Default || IsCompressed(format) ||
                                        format == Format::L8 || format == Format::A8L8))
        return kInvalidCall;
    if ((use & usage::Dynamic) && pool == Pool::Managed) return kInvalidCall;
    auto* t = new TextureImpl(this, width, height, use, format, pool, false);
    // System-memory textures have only their CPU copy, so the backend is not told of them.
    if (pool != Pool::SystemMem) BackendTextureCreated(t);
    t->fresh = true;
    *out = t;
    return kOk;
}

Result DeviceBase::CreateVertexBuffer(uint32_t length, uint32_t use, uint32_t code, Pool pool,
                                      VertexBuffer** out) {
    if (Result scripted = kOk; Scripted("CreateVertexBuffer", &scripted)) {
        if (out) *out = nullptr;
        return scripted;
    }
    Record("CreateVertexBuffer(%u,0x%x,0x%x,%u)", length, use, code, static_cast<uint32_t>(pool));
    if (!out) return kInvalidCall;
    *out = nullptr;
    // The largest buffer is 64 MiB, or 67108864 bytes; a zero length is refused.
    if (length == 0 || length > (64u << 20)) return kInvalidCall;
    *out = new BufferImpl(this, false, length, use, code, Format::VertexData, pool);
    return kOk;
}

Result DeviceBase::CreateIndexBuffer(uint32_t length, uint32_t use, Format format, Pool pool,
                                     IndexBuffer** out) {
    if (Result scripted = kOk; Scripted("CreateIndexBuffer", &scripted)) {
        if (out) *out = nullptr;
        return scripted;
    }
    Record("CreateIndexBuffer(%u,0x%x,%u,%u)", length, use, static_cast<uint32_t>(format),
           static_cast<uint32_t>(pool));
    if (!out) return kInvalidCall;
    *out = nullptr;
    if (length == 0 || length > (64u << 20) ||
        (format != Format::Index16 && format != Format::Index32))
        return kInvalidCall;
    // The caller holds the view, but its AddRef goes to the buffer, so the two objects share one
    // reference count.
    auto* b = new BufferImpl(this, true, length, use, 0, format, pool);
    *out = new IndexBufferView(b);
    // The view lives as long as the buffer: it is deleted with it.
    b->indexView.reset(static_cast<IndexBufferView*>(*out));
    return kOk;
}

Result DeviceBase::CreateImageSurface(uint32_t width, uint32_t height, Format format,
                                      Surface** out) {
    if (Result scripted = kOk; Scripted("CreateImageSurface", &scripted)) {
        if (out) *out = nullptr;
        return scripted;
    }
    Record("CreateImageSurface(%u,%u,%u)", width, height, static_cast<uint32_t>(format));
    if (!out) return kInvalidCall;
    *out = nullptr;
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || !IsTextureFormat(format))
        return kInvalidCall;
    // An image surface is level 0 of a hidden system-memory texture. The texture starts with one
    // reference and the surface adds its own; dropping the first leaves the surface as sole owner,
    // and would free the texture if no surface was given.
    auto* t = new TextureImpl(this, width, height, 0, format, Pool::SystemMem, false);
    Result r = t->GetSurfaceLevel(0, out);
    t->Release();  // the surface's reference keeps it
    return r;
}

// Copies between surfaces of one format, without conversion or scaling. No rectangles means the
// whole source once, whatever count says; no points means each rectangle lands at its own source
// position.
Result DeviceBase::CopyRects(Surface* src, const Rect* srcRects, uint32_t count, Surface* dst,
                             const Point* dstPoints) {
    if (Result scripted = kOk; Scripted("CopyRects", &scripted)) return scripted;
    Record("CopyRects(%u)", count);
    auto* s = dynamic_cast<SurfaceImpl*>(src);
    auto* d = dynamic_cast<SurfaceImpl*>(dst);
    // A null surface and one of a foreign class both end up null after the cast and are refused
    // together.
    if (!s || !d || s == d) return kInvalidCall;
    TextureImpl* st = s->owner();
    TextureImpl* dt = d->owner();
    if (st->format != dt->format) return kInvalidCall;
    Rect whole{0, 0, static_cast<int32_t>(st->width), static_cast<int32_t>(st->height)};
    if (!srcRects) count = 1;
    const bool blocks = IsCompressed(st->format);
    // Compressed formats are copied in blocks of 4x4 pixels, 8 bytes each for DXT1 and 16 for the
    // others; plain formats use units of one pixel.
    const uint32_t unit = blocks ? 4 : 1;
    const uint32_t bytesPerUnit =
        blocks ? (st->format == Format::DXT1 ? 8 : 16) : BytesPerPixel(st->format);
    // Validate everything before touching the destination.
    for (uint32_t i = 0; i < count; ++i) {
        Rect r = srcRects ? srcRects[i] : whole;
        Point p = dstPoints ? dstPoints[i] : Point{r.left, r.top};
        if (!srcRects && !dstPoints) p = Point{0, 0};
        if (r.left < 0 || r.top < 0 || r.right <= r.left || r.bottom <= r.top ||
            static_cast<uint32_t>(r.right) > st->width ||
            static_cast<uint32_t>(r.bottom) > st->height)
            return kInvalidCall;
        // The sum is made in 64 bits so that a large destination point cannot wrap around and pass
        // the test.
        if (p.x < 0 || p.y < 0 || static_cast<uint64_t>(p.x) + (r.right - r.left) > dt->width ||
            static_cast<uint64_t>(p.y) + (r.bottom - r.top) > dt->height)
            return kInvalidCall;
        // Joining the four values with OR tests them at once: a set low bit in any one means that
        // a corner lies off the block grid. Right and bottom edges may fall inside a block, as
        // they do in textures whose size is no multiple of 4.
        if (blocks && ((r.left | r.top | p.x | p.y) & 3)) return kInvalidCall;
    }
    // Kept draws may still render into the source or need the destination's old texels, so they
    // are made before either CPU copy is refreshed.
    BackendSync(st);
    BackendSync(dt);
    st->SyncCpu();
    // The destination is refreshed too, because the rectangles may cover only part of it while
    // CpuChanged below marks all of it as changed; the rest must hold current texels.
    dt->SyncCpu();
    for (uint32_t i = 0; i < count; ++i) {
        Rect r = srcRects ? srcRects[i] : whole;
        Point p = dstPoints ? dstPoints[i] : Point{r.left, r.top};
        if (!srcRects && !dstPoints) p = Point{0, 0};
        // Rounds up to whole blocks: a DXT1 rectangle 10 pixels wide gives (10 + 3) / 4 = 3
        // blocks, so 24 bytes a row.
        uint32_t cols = (r.right - r.left + unit - 1) / unit;
        uint32_t rows = (r.bottom - r.top + unit - 1) / unit;
        for (uint32_t y = 0; y < rows; ++y) {
            const uint8_t* from = st->cpu.data() +
                                  static_cast<size_t>(r.top / unit + y) * st->pitch +
                                  static_cast<size_t>(r.left / unit) * bytesPerUnit;
            uint8_t* to = dt->cpu.data() + static_cast<size_t>(p.y / unit + y) * dt->pitch +
                          static_cast<size_t>(p.x / unit) * bytesPerUnit;
            std::memcpy(to, from, static_cast<size_t>(cols) * bytesPerUnit);
        }
    }
    dt->CpuChanged();
    return kOk;
}

Result DeviceBase::UpdateTexture(BaseTexture* src, BaseTexture* dst) {
    if (Result scripted = kOk; Scripted("UpdateTexture", &scripted)) return scripted;
    Record("UpdateTexture()");
    auto* s = dynamic_cast<TextureImpl*>(src);
    auto* d = dynamic_cast<TextureImpl*>(dst);
    if (!s || !d || s == d) return kInvalidCall;
    // Goes one way only, from system memory to the default pool, between textures of equal size
    // and format.
    if (s->pool != Pool::SystemMem || d->pool != Pool::Default) return kInvalidCall;
    if (s->format != d->format || s->width != d->width || s->height != d->height)
        return kInvalidCall;
    // Earlier draws must read the destination's old texels before they are replaced. Its CPU copy
    // needs no refresh, since all of it is overwritten.
    BackendSync(d);
    d->cpu = s->cpu;
    d->CpuChanged();
    return kOk;
}

// The depth surface is ignored. The target is kept without a reference; TextureDestroyed returns
// to the back buffer if its texture goes.
Result DeviceBase::SetRenderTarget(Surface* target, Surface*) {
    if (Result scripted = kOk; Scripted("SetRenderTarget", &scripted)) return scripted;
    Record("SetRenderTarget(%s)", target ? "surface" : "null");
    if (!target) return kOk;  // null keeps the current target
    auto* s = dynamic_cast<SurfaceImpl*>(target);
    if (!s || !s->owner()->IsRenderTarget()) return kInvalidCall;
    target_ = s->owner();
    // A new target resets the viewport to its full size, so a caller wanting a smaller one must
    // set it afterwards.
    viewport_ = Viewport{0, 0, target_->width, target_->height, 0.0f, 1.0f};
    ++stateVersion_;
    BackendTargetChanged();
    return kOk;
}

Result DeviceBase::GetRenderTarget(Surface** out) {
    if (!out || !target_) return kInvalidCall;
    return target_->GetSurfaceLevel(0, out);
}

Result DeviceBase::BeginScene() {
    if (Result scripted = kOk; Scripted("BeginScene", &scripted)) return scripted;
    if (inScene_) {
        Record("BeginScene() = D3DERR_INVALIDCALL");
        return kInvalidCall;
    }
    ++beginScenes_;
    // A planned loss here shows up as an invalid call, not as kDeviceLost; the caller learns of
    // the loss from TestCooperativeLevel or Present. No scene is open then, so EndScene would be
    // refused. A device that is already lost still opens scenes.
    if (!lost_ && Hit(plan_.loseAtBeginScene, beginScenes_)) {
        lost_ = true;
        lostChecksLeft_ = plan_.lostChecks;
        Record("BeginScene() = D3DERR_INVALIDCALL");
        return kInvalidCall;
    }
    inScene_ = true;
    Record("BeginScene()");
    return kOk;
}

Result DeviceBase::EndScene() {
    if (Result scripted = kOk; Scripted("EndScene", &scripted)) return scripted;
    if (!inScene_) {
        Record("EndScene() = D3DERR_INVALIDCALL");
        return kInvalidCall;
    }
    // Present and Reset are refused until this flag is cleared.
    inScene_ = false;
    Record("EndScene()");
    return kOk;
}

}  // namespace detail

// Reads comma-separated key=value items: "lose_at_present=3,lost_checks=2" loses the device at its
// third present and keeps it from being reset for two checks. Keys not named keep their values in
// out. On false, items before the bad one have already been stored, so out should then be
// discarded.
bool ParseFaultPlan(const std::string& text, FaultPlan* out) {
    if (!out) return false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(pos, end - pos);
        pos = end + 1;
        // Empty items are skipped, so doubled or trailing commas do no harm.
        if (item.empty()) continue;
        size_t eq = item.find('=');
        if (eq == std::string::npos) return false;
        std::string key = item.substr(0, eq);
        std::string val = item.substr(eq + 1);
        // These two take text as it stands, before any number parsing. The item is split at its
        // first '=', so the text may contain more of them, but no comma.
        if (key == "break_program" || key == "error_program") {
            (key == "break_program" ? out->breakProgram : out->errorProgram) = val;
            continue;
        }
        char* stop = nullptr;
        // Base 0 accepts decimal, 0x for hexadecimal and a leading 0 for octal, so "010" means 8.
        // A number too large for strtoull comes back as its maximum and fails the 32-bit limit
        // below.
        unsigned long long v = std::strtoull(val.c_str(), &stop, 0);
        // An empty value must be tested by itself, since strtoull stops at its end and reports 0.
        // A leading minus is refused because strtoull would accept it and wrap the number.
        if (val.empty() || val[0] == '-' || *stop != '\0' || v > 0xFFFFFFFFull) return false;
        const bool isResult =
            key == "lost_answer" || key == "reset_failure" || key == "create_failure";
        // Result codes may use all 32 bits; every other number must fit a positive int, which the
        // cast below needs.
        if (!isResult && v > 0x7FFFFFFFull) return false;
        const int iv = static_cast<int>(v);
        const Result rv = static_cast<Result>(static_cast<uint32_t>(v));
        // A key that matches none of these is passed over without an error, though its value still
        // had to be a valid number.
        if (key == "lose_at_present")
            out->loseAtPresent = iv;
        else if (key == "lose_at_begin_scene")
            out->loseAtBeginScene = iv;
        else if (key == "lost_checks")
            out->lostChecks = iv;
        else if (key == "lost_answer")
            out->lostAnswer = rv;
        else if (key == "reset_failure")
            out->resetFailure = rv;
        else if (key == "create_failure")
            out->createFailure = rv;
        else if (key == "reset_failures")
            out->resetFailures = iv;
        else if (key == "create_failures")
            out->createFailures = iv;
        else if (key == "reject_flags")
            out->rejectBehaviorFlags = static_cast<uint32_t>(v);
        else if (key == "caps_fail")
            out->capsFail = v != 0;
    }
    return true;
}

}  // namespace d3d8
