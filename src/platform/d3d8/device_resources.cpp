// The device's resources (surfaces, textures, buffers), vertex layouts and fixed answers.
#include "platform/d3d8/device_base.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/d3d8/formats.h"

namespace d3d8 {
namespace detail {
// ---- surfaces ------------------------------------------------------------------------------
uint32_t SurfaceImpl::AddRef() { return owner_->AddRef(); }
// The surface has no count of its own. Releasing the last reference through it deletes the
// texture, and this surface with it.
uint32_t SurfaceImpl::Release() { return owner_->Release(); }
Result SurfaceImpl::GetDevice(Device** out) { return owner_->GetDevice(out); }
// The surface stands for level 0, the only level a texture has here, so each forwarded call passes
// 0.
Result SurfaceImpl::GetDesc(SurfaceDesc* out) { return owner_->GetLevelDesc(0, out); }
Result SurfaceImpl::LockRect(LockedRect* out, const Rect* rect, uint32_t flags) {
    return owner_->LockRect(0, out, rect, flags);
}
Result SurfaceImpl::UnlockRect() { return owner_->UnlockRect(0); }

// ---- textures ------------------------------------------------------------------------------
TextureImpl::TextureImpl(DeviceBase* d, uint32_t w, uint32_t h, uint32_t usage, Format f, Pool p,
                         bool isInternal)
    : dev(d),
      width(w),
      height(h),
      format(f),
      pool(p),
      pitch(RowPitch(f, w)),
      internal(isInternal),
      usage_(usage) {
    // When the backend keeps the texels, the texture starts without a CPU copy and RestoreCpu
    // makes one on demand. Otherwise the copy starts as zeros.
    if (dev->BackendKeepsTexels(*this))
        cpuDropped = true;
    else
        cpu.resize(LevelSize(f, w, h));
    surface_ = std::make_unique<SurfaceImpl>(this);
    serial = dev->NextSerial();
    dev->ResourceCreated(pool, internal);
}

// The device is told first and released last, because that release may be the one that destroys
// it. Internal textures hold no device reference and give none back.
TextureImpl::~TextureImpl() {
    DeviceBase* d = dev;
    const bool ownsRef = !internal;
    d->TextureDestroyed(this);
    if (ownsRef) d->Release();
}

uint32_t TextureImpl::Release() {
    // The count is copied to a local because no member may be read after the delete.
    uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

Result TextureImpl::GetDevice(Device** out) {
    if (!out) return kInvalidCall;
    dev->AddRef();
    *out = dev;
    return kOk;
}

Result TextureImpl::GetLevelDesc(uint32_t level, SurfaceDesc* out) {
    if (level != 0 || !out) return kInvalidCall;
    out->format = format;
    out->type = ResourceType::Surface;
    out->usage = usage_;
    out->pool = pool;
    out->size = LevelSize(format, width, height);
    out->multiSampleType = 0;
    out->width = width;
    out->height = height;
    return kOk;
}

Result TextureImpl::GetSurfaceLevel(uint32_t level, Surface** out) {
    if (level != 0 || !out) return kInvalidCall;
    // Surface and texture share one count, so this reference keeps both alive until the caller
    // releases the surface.
    AddRef();
    *out = surface_.get();
    return kOk;
}

// Gives the caller a pointer into the CPU copy, first brought up to date unless the lock discards.
// One lock at a time; UnlockRect ends it and marks the area changed.
Result TextureImpl::LockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags) {
    if (Result scripted = kOk; dev->Scripted("LockRect", &scripted)) {
        if (out) out->bits = nullptr;
        return scripted;
    }
    if (level != 0 || !out || locked_) return kInvalidCall;
    // Default-pool textures are lockable only when dynamic or render targets (read back).
    if (pool == Pool::Default && !(usage_ & (usage::Dynamic | usage::RenderTarget)))
        return kInvalidCall;
    size_t offset = 0;
    if (rect) {
        // Right and bottom are exclusive, so right may equal the width. Signs are tested before
        // the casts, which would turn negative values into large ones.
        if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left ||
            rect->bottom <= rect->top || static_cast<uint32_t>(rect->right) > width ||
            static_cast<uint32_t>(rect->bottom) > height)
            return kInvalidCall;
        if (IsCompressed(format)) {
            // Compressed texels are stored in blocks of 4 by 4, so a lock can only begin on a
            // block's corner.
            if ((rect->left & 3) || (rect->top & 3)) return kInvalidCall;
            // Here pitch spans one row of blocks. For DXT1, left 8 and top 4 give one pitch plus 2
            // blocks of 8 bytes.
            offset = static_cast<size_t>(rect->top / 4) * pitch +
                     static_cast<size_t>(rect->left / 4) * (format == Format::DXT1 ? 8 : 16);
        } else {
            offset = static_cast<size_t>(rect->top) * pitch +
                     static_cast<size_t>(rect->left) * BytesPerPixel(format);
        }
    }
    dev->BackendSync(this);
    // Must be read before RestoreCpu clears the flag; UnlockRect uses it to decide whether the
    // copy can go again.
    restoredForLock_ = cpuDropped;
    RestoreCpu();  // even for a discarding lock: the texels outside its rectangle stay
    // A discarding lock skips the readback, so texels the device has drawn since are not fetched.
    if (!(flags & lock::Discard)) SyncCpu();
    // Kept until the unlock, when it becomes the dirty area for the upload.
    lockRect_ =
        rect ? *rect : Rect{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    locked_ = true;
    lockFlags_ = flags;
    out->pitch = static_cast<int32_t>(pitch);
    out->bits = cpu.data() + offset;
    return kOk;
}

Result TextureImpl::UnlockRect(uint32_t level) {
    if (level != 0 || !locked_) return kInvalidCall;
    locked_ = false;
    // A read-only lock leaves serial and the dirty area alone, so it causes no upload.
    if (!(lockFlags_ & lock::ReadOnly)) {
        CpuChanged(&lockRect_);
    } else if (restoredForLock_) {  // read from the device's copy: let the CPU copy go again
        // Swapping with an empty vector gives the memory back; clear would keep the capacity.
        std::remove_reference_t<decltype(cpu)>().swap(cpu);
        cpuDropped = true;
    }
    restoredForLock_ = false;
    return kOk;
}

// Marks a part as changed without a lock; null means the whole texture. The rectangle follows the
// same bounds as in LockRect.
Result TextureImpl::AddDirtyRect(const Rect* rect) {
    if (rect && (rect->left < 0 || rect->top < 0 || rect->right <= rect->left ||
                 rect->bottom <= rect->top || static_cast<uint32_t>(rect->right) > width ||
                 static_cast<uint32_t>(rect->bottom) > height))
        return kInvalidCall;
    dev->BackendSync(this);
    RestoreCpu();  // the changed part is uploaded from the CPU copy
    CpuChanged(rect);
    return kOk;
}

// Writes whole rows without a lock, straight through the backend if it takes them and otherwise
// through the CPU copy. It answers to the scripted name LockRect, since it stands in for a lock
// and unlock.
Result TextureImpl::WriteRows(uint32_t top, uint32_t count, const void* rows, uint32_t rowPitch,
                              RowsAlpha alpha) {
    if (Result scripted = kOk; dev->Scripted("LockRect", &scripted)) return scripted;
    // top is tested against height first, so height - top cannot wrap below zero.
    if (!rows || locked_ || count == 0 || top >= height || count > height - top)
        return kInvalidCall;
    if (pool == Pool::Default && !(usage_ & (usage::Dynamic | usage::RenderTarget)))
        return kInvalidCall;
    const bool blocks = IsCompressed(format);
    // Compressed rows must start on a block row and fill it, except at the bottom edge. With
    // height 10, top 8 and count 2 pass, giving firstRow 2 and rowCount 1.
    if (blocks && ((top & 3) || ((count & 3) && top + count != height))) return kInvalidCall;
    const uint32_t firstRow = blocks ? top / 4 : top;
    const uint32_t rowCount = blocks ? (count + 3) / 4 : count;
    const auto* src = static_cast<const uint8_t*>(rows);
    dev->BackendSync(this);
    serial = dev->NextSerial();
    if (dev->BackendWriteRows(this, firstRow, rowCount, src, rowPitch, alpha)) {
        fresh = false;
        gpuNewer = false;
        return kOk;
    }
    RestoreCpu();
    // CpuChanged will declare the CPU copy the newest, so the texels outside these rows must be
    // current before the copy.
    SyncCpu();
    // The smaller pitch limits each copy: a wider source row cannot spill into the next one, and a
    // narrower one leaves the rest of the row unchanged.
    const uint32_t bytes = std::min(pitch, rowPitch);
    for (uint32_t y = 0; y < rowCount; ++y)
        std::memcpy(cpu.data() + static_cast<size_t>(firstRow + y) * pitch,
                    src + static_cast<size_t>(y) * rowPitch, bytes);
    const Rect changed{0, static_cast<int32_t>(top), static_cast<int32_t>(width),
                       static_cast<int32_t>(top + count)};
    CpuChanged(&changed);
    return kOk;
}

void TextureImpl::PreLoad() {
    // A locked texture is skipped because its caller may still be writing the texels.
    if (pool == Pool::Managed && !locked_) dev->BackendUpload(this);
}

// Brings back a dropped CPU copy and does nothing if it is held. Memory comes first, as the
// backend fills it.
void TextureImpl::RestoreCpu() {
    if (!cpuDropped) return;
    cpu.resize(LevelSize(format, width, height));
    cpuDropped = false;
    if (!fresh) dev->BackendRestoreCpu(this);  // nothing written yet: the zeros it starts with
}

// Makes the CPU copy hold the latest texels. RestoreCpu goes first so that the readback has memory
// to write to.
void TextureImpl::SyncCpu() {
    RestoreCpu();
    if (gpuNewer) {
        dev->BackendReadback(this);
        gpuNewer = false;
    }
}

// Declares the CPU copy the newest and widens the area waiting for upload. Callers must have the
// copy in memory by then.
void TextureImpl::CpuChanged(const Rect* rect) {
    serial = dev->NextSerial();
    gpuNewer = false;
    fresh = false;
    // System-memory textures cannot be bound, so no upload area is kept for them.
    if (pool == Pool::SystemMem) return;
    Rect r = rect ? *rect : Rect{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    // With nothing waiting, the old dirty area is stale and is replaced. Otherwise it grows to
    // enclose both: 0 to 10 joined with 50 to 60 becomes 0 to 60, including the gap.
    if (!cpuNewer) {
        dirty = r;
    } else {
        dirty.left = std::min(dirty.left, r.left);
        dirty.top = std::min(dirty.top, r.top);
        dirty.right = std::max(dirty.right, r.right);
        dirty.bottom = std::max(dirty.bottom, r.bottom);
    }
    cpuNewer = true;
}

// ---- buffers -------------------------------------------------------------------------------
BufferImpl::BufferImpl(DeviceBase* d, bool index, uint32_t length, uint32_t u, uint32_t f,
                       Format fmt, Pool p)
    : dev(d), isIndex(index), usage(u), fvf(f), format(fmt), pool(p), data(length) {
    dev->ResourceCreated(pool, false);
}

// Same order as for textures: the device forgets the buffer before its reference is given back, as
// that may destroy the device.
BufferImpl::~BufferImpl() {
    DeviceBase* d = dev;
    d->BufferDestroyed(this);
    d->Release();
}

uint32_t BufferImpl::Release() {
    uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

Result BufferImpl::GetDevice(Device** out) {
    if (!out) return kInvalidCall;
    dev->AddRef();
    *out = dev;
    return kOk;
}

// Gives a pointer straight into data, which the draws read as well, so there is nothing to copy at
// the unlock.
Result BufferImpl::Lock(uint32_t offset, uint32_t size, uint8_t** out, uint32_t) {
    if (Result scripted = kOk; dev->Scripted("Lock", &scripted)) {
        if (out) *out = nullptr;
        return scripted;
    }
    if (!out || locked_) return kInvalidCall;
    // Size 0 means the rest of the buffer: offset 40 of 100 bytes gives 60. An offset of 120 gives
    // 0 instead of wrapping, and the next test refuses it.
    if (size == 0)
        size = static_cast<uint32_t>(data.size()) - std::min<uint32_t>(offset, data.size());
    if (static_cast<uint64_t>(offset) + size > data.size()) return kInvalidCall;
    locked_ = true;
    *out = data.data() + offset;
    return kOk;
}

Result BufferImpl::Unlock() {
    if (!locked_) return kInvalidCall;
    locked_ = false;
    return kOk;
}

Result BufferImpl::GetDesc(BufferDesc* out) {
    if (!out) return kInvalidCall;
    out->format = format;
    out->type = GetType();
    out->usage = usage;
    out->pool = pool;
    out->size = static_cast<uint32_t>(data.size());
    out->fvf = fvf;
    return kOk;
}

// The view shares its buffer's count, so the last release here deletes the buffer.
uint32_t IndexBufferView::Release() { return b_->Release(); }

// ---- vertex layouts ------------------------------------------------------------------------
VertexLayout LayoutOf(uint32_t code) {
    VertexLayout l;
    uint32_t pos = code & fvf::PositionMask;
    uint32_t off;
    if (pos == fvf::Xyz) {
        off = 12;
    } else if (pos == fvf::XyzRhw) {
        off = 16;
        l.rhw = true;
    } else {
        return l;
    }
    // The tests follow the order of the fields in memory; moving one would shift every offset
    // after it. Normal, point size and specular take up space but their offsets are not kept.
    if (code & fvf::Normal) off += 12;
    if (code & fvf::PSize) off += 4;
    if (code & fvf::Diffuse) {
        l.diffuse = static_cast<int>(off);
        off += 4;
    }
    if (code & fvf::Specular) off += 4;
    l.texCount = (code & fvf::TexCountMask) >> fvf::TexCountShift;
    if (l.texCount > 8) return l;
    for (uint32_t i = 0; i < l.texCount; ++i) {
        // Only two-component coordinates: the format bits above 0xFFFF must be zero.
        if (i < 2) l.tex[i] = static_cast<int>(off);
        off += 8;
    }
    if (code >> 16) return l;
    l.stride = off;
    l.valid = true;
    return l;
}

// ---- fixed answers -------------------------------------------------------------------------
Caps StandardCaps(uint32_t adapter, DeviceType type) {
    Caps c;
    c.deviceType = type;
    c.adapterOrdinal = adapter;
    c.caps2 = caps2::CanRenderWindowed | caps2::CanManageResource | caps2::DynamicTextures;
    c.devCaps = devcaps::HwTransformAndLight | devcaps::HwRasterization;
    c.textureCaps =
        texcaps::Perspective | texcaps::Alpha | texcaps::MipMap | texcaps::NonPow2Conditional;
    c.textureAddressCaps =
        addrcaps::Wrap | addrcaps::Mirror | addrcaps::Clamp | addrcaps::IndependentUV;
    c.maxTextureWidth = 4096;
    c.maxTextureHeight = 4096;
    c.maxTextureAspectRatio = 4096;
    // Matches the two texture offsets that LayoutOf keeps.
    c.maxSimultaneousTextures = 2;
    c.vertexShaderVersion = VertexShaderVersion(1, 1);
    c.pixelShaderVersion = PixelShaderVersion(1, 1);
    return c;
}

AdapterIdentifier StandardIdentifier() {
    AdapterIdentifier id;
    std::snprintf(id.driver, sizeof id.driver, "%s", "opengl33");
    std::snprintf(id.description, sizeof id.description, "%s", "OpenGL 3.3 core renderer");
    id.driverVersionHigh = 0x00030003;
    id.driverVersionLow = 0x00000001;
    id.vendorId = 0;
    id.deviceId = 0;
    return id;
}

// Decides whether a device creation fails by plan. With createFailures 2, the first two calls that
// pass the flag test fail and the third succeeds.
Result CreateFault(Shared& shared, uint32_t behaviorFlags) {
    ++shared.createCalls;
    // Refused flags do not use up one of the planned failures.
    if (shared.plan.rejectBehaviorFlags & behaviorFlags) return kNotAvailable;
    if (shared.createFailuresDone < shared.plan.createFailures) {
        ++shared.createFailuresDone;
        return shared.plan.createFailure;
    }
    return kOk;
}

// Fills part of the CPU copy with one colour. The copy must be in memory and the rectangle inside
// the texture; marking the change is left to the caller. Compressed formats are skipped, as they
// have no single texels to write.
void FillCpu(TextureImpl* t, const Rect& r, uint32_t argb) {
    const uint32_t bpp = BytesPerPixel(t->format);
    if (bpp == 0 || IsCompressed(t->format)) return;
    uint8_t px[4];
    // The colour is converted once and its bytes are then repeated, so a format may use at most
    // the 4 bytes of px.
    FromArgb(t->format, &argb, 1, 1, px, 4);
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            std::memcpy(
                t->cpu.data() + static_cast<size_t>(y) * t->pitch + static_cast<size_t>(x) * bpp,
                px, bpp);
}

}  // namespace detail
}  // namespace d3d8
