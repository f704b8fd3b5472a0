/*
 * Keeps an off-screen render target alive as three linked objects: a default-pool texture, its
 * level 0 surface, and a helper that brackets a scene drawn into that surface. Create builds them
 * in that order, and an empty rts_ after any failure is what BeginRender and RestoreContents test
 * before trying to rebuild. BeginRender and EndRender form a pair around drawing and share the
 * global letterbox offsets, which are zeroed in between. Work on the pixels themselves goes
 * through a system-memory copy: SaveContents reads it, while RestoreContents and Convolve write it
 * and upload it to the texture. The saved pixels live outside the target, so releasing the target
 * on device loss does not discard them.
 */
#include "render/dx8_image_cache.h"

#include "core/log.h"
#include "platform/d3d8/formats.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"

using namespace d3d8;

namespace {
Device* CurrentDevice() {
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    return g ? g->GetD3DDevice() : nullptr;
}
}  // namespace

// Depths other than 24, 16 and 8, including 32, become A8R8G8B8. Eight bits gives an alpha-only
// target. The result is a request: Create lets the requirements check replace it.
Format DX8ImageCache::FormatForBits(int bits) {
    switch (bits) {
        case 24:
            return Format::R8G8B8;
        case 16:
            return Format::R5G6B5;
        case 8:
            return Format::A8;
        default:
            return Format::A8R8G8B8;
    }
}

// The null checks here and in the destructor let a cache be built or destroyed while no Graphics
// instance exists.
DX8ImageCache::DX8ImageCache() {
    if (Graphics* g = Graphics::GetInstance()) g->RegisterImageCache(this);
}

DX8ImageCache::~DX8ImageCache() {
    if (Graphics* g = Graphics::GetInstance()) g->UnregisterImageCache(this);
}

// Lets go of the helper first, then the surface, then the texture that the surface belongs to. The
// size, depth and saved pixels stay, so Create can be repeated.
void DX8ImageCache::ReleaseTarget() {
    rts_.Reset();
    surface_.Reset();
    texture_.Reset();
}

void DX8ImageCache::Create(int width, int height, int bits) {
    ReleaseTarget();
    // The requested size and depth are stored before anything can fail, so a later
    // OnDeviceRestored can repeat the request even if no device exists now.
    width_ = width;
    height_ = height;
    bits_ = bits;
    has_contents_ = false;
    format_ = FormatForBits(bits);
    Device* device = CurrentDevice();
    uint32_t w = uint32_t(width), h = uint32_t(height);
    // The check may change w, h and format_ to values the device supports. The sign tests are on
    // the original ints, because a negative size would have become a huge unsigned one.
    if (!device || width <= 0 || height <= 0 ||
        Failed(CheckTextureRequirements(device, &w, &h, nullptr, usage::RenderTarget, &format_,
                                        Pool::Default))) {
        VT_LOG(MSG_WARNING, "unable to check texture requirements for render to texture "
                                << width << ", " << height);
        return;
    }
    // From here the adjusted size counts: it sizes the system copies, and RestoreContents compares
    // it with the saved size.
    width_ = int(w);
    height_ = int(h);
    if (Failed(d3d8::CreateTexture(device, w, h, 1, usage::RenderTarget, format_, Pool::Default,
                                   texture_.Put()))) {
        texture_.Reset();
        VT_LOG(MSG_WARNING, "unable to create render to texture " << width << ", " << height);
        return;
    }
    if (Failed(texture_->GetSurfaceLevel(0, surface_.Put()))) {
        surface_.Reset();
        VT_LOG(MSG_WARNING,
               "unable to recover surface from R2T  [" << width_ << ", " << height_ << "]");
        return;
    }
    // The helper is built from the surface's own description, so the two agree even if the device
    // chose something other than what was asked. It gets no depth buffer, which is why Clear
    // touches only the colour target.
    SurfaceDesc desc;
    surface_->GetDesc(&desc);
    if (Failed(CreateRenderToSurface(device, desc.width, desc.height, desc.format, false,
                                     Format::Unknown, rts_.Put()))) {
        rts_.Reset();
        VT_LOG(MSG_WARNING,
               "Unable to create render target object [" << width_ << ", " << height_ << "]");
    }
}

// The clear goes to the device's current render target, so it belongs between BeginRender and
// EndRender. Outside that pair it would wipe whatever else is bound.
void DX8ImageCache::Clear(uint32_t color) {
    Device* device = CurrentDevice();
    if (rts_ && device) device->Clear(0, nullptr, clear::Target, color, 0.0f, 0);
}

// Returns true only with a scene open and the letterbox offsets zeroed. EndRender must follow in
// that case and must not follow a false, since it would put back offsets left from an earlier
// pass.
bool DX8ImageCache::BeginRender() {
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    if (!g || !g->IsDeviceReady()) return false;
    // A target dropped by OnDeviceLost, or one that never got built, is made here on demand.
    // Create reports failure only through rts_, hence the second test.
    if (!rts_) OnDeviceRestored();
    if (!rts_) return false;
    // Handed to the target's scene, which keeps the screen's viewport (the letterboxed back
    // buffer's) and puts it back at EndRender.
    Viewport vp;
    GraphicsWindow* w = g->GetWindow();
    vp.width = w ? w->GetGameWidth() : 1024;
    vp.height = w ? w->GetGameHeight() : 768;
    // The offsets are global and describe the screen's bars, which the target does not have. They
    // are saved before being zeroed and put back if the scene cannot begin.
    saved_letterbox_x_ = LetterboxX;
    saved_letterbox_y_ = LetterboxY;
    LetterboxX = 0;
    LetterboxY = 0;
    g->ResetRenderStates();
    if (Failed(rts_->BeginScene(surface_.Get(), &vp))) {
        LetterboxX = saved_letterbox_x_;
        LetterboxY = saved_letterbox_y_;
        return false;
    }
    return true;
}

void DX8ImageCache::EndRender() {
    if (!rts_) return;
    rts_->EndScene();
    has_contents_ = true;
    LetterboxX = saved_letterbox_x_;
    LetterboxY = saved_letterbox_y_;
}

void DX8ImageCache::BindTexture(int stage) {
    Device* device = CurrentDevice();
    if (texture_ && device) device->SetTexture(uint32_t(stage), texture_.Get());
}

// Default-pool resources must all be released before a Direct3D 8 device can be reset. The drawn
// pixels go with them, so the contents flag is cleared too.
void DX8ImageCache::OnDeviceLost() {
    ReleaseTarget();
    has_contents_ = false;
}

void DX8ImageCache::OnDeviceRestored() {
    VT_LOG(MSG_INIT, "recreating render target " << width_ << "x" << height_);
    Create(width_, height_, bits_);
}

// The copy has the target's exact size and format because CopyRects does not convert or stretch.
// Null rectangles mean the whole surface. Callers lock this copy, as a default-pool render target
// cannot be locked through its texture.
Ref<Texture> DX8ImageCache::MakeSystemCopy() {
    Device* device = CurrentDevice();
    if (!device || !surface_) return {};
    Ref<Texture> copy;
    if (Failed(d3d8::CreateTexture(device, uint32_t(width_), uint32_t(height_), 1, usage::Dynamic,
                                   format_, Pool::SystemMem, copy.Put())) ||
        !copy)
        return {};
    Ref<d3d8::Surface> level;
    if (Failed(copy->GetSurfaceLevel(0, level.Put())) || !level) return {};
    if (Failed(device->CopyRects(surface_.Get(), nullptr, 0, level.Get(), nullptr))) return {};
    return copy;
}

// Pixels move through ARGB words whatever the target's format, so rows never overrun.
bool DX8ImageCache::SaveContents() {
    if (!has_contents_ || width_ == 0 || height_ == 0) return false;
    Ref<Texture> copy = MakeSystemCopy();
    if (!copy) return false;
    LockedRect lr;
    bool ok = Succeeded(copy->LockRect(0, &lr, nullptr, 0));
    if (ok) {
        // The buffer is reallocated only when the size changes, so repeated saves of one target
        // reuse the same memory.
        if (saved_width_ != width_ || saved_height_ != height_) {
            saved_.assign(size_t(width_) * size_t(height_), 0);
            saved_width_ = width_;
            saved_height_ = height_;
        }
        ok = ToArgb(format_, static_cast<const uint8_t*>(lr.bits), uint32_t(lr.pitch),
                    uint32_t(width_), uint32_t(height_), saved_.data());
        copy->UnlockRect(0);
    }
    return ok;
}

// Needs an earlier SaveContents at the same size. It rebuilds a lost target first, then overwrites
// a system copy with the saved words and uploads that to the texture.
bool DX8ImageCache::RestoreContents() {
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    if (saved_.empty() || !g || !g->IsDeviceReady()) return false;
    if (!rts_) OnDeviceRestored();
    if (!rts_) return false;
    // Tested after the rebuild, because Create can come back with an adjusted size and the saved
    // rows would then not fit.
    if (saved_width_ != width_ || saved_height_ != height_) return false;
    Ref<Texture> copy = MakeSystemCopy();
    if (!copy) return false;
    LockedRect lr;
    bool ok = Succeeded(copy->LockRect(0, &lr, nullptr, 0));
    if (ok) {
        ok = FromArgb(format_, saved_.data(), uint32_t(width_), uint32_t(height_),
                      static_cast<uint8_t*>(lr.bits), uint32_t(lr.pitch));
        copy->UnlockRect(0);
    }
    if (ok) ok = Succeeded(g->GetD3DDevice()->UpdateTexture(copy.Get(), texture_.Get()));
    if (ok) has_contents_ = true;
    return ok;
}

void DX8ImageCache::Convolve(const int* kernel, unsigned kernelWidth, unsigned kernelHeight,
                             int divisor) {
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    if (!g || !g->GetD3DDevice()) return;
    Ref<Texture> copy = MakeSystemCopy();
    if (!copy) return;
    LockedRect lr;
    if (Failed(copy->LockRect(0, &lr, nullptr, 0))) return;
    const int W = width_, H = height_;
    // Results go to a second buffer, so pixels already filtered do not feed into their neighbours.
    std::vector<uint32_t> src(size_t(W) * size_t(H)), dst(size_t(W) * size_t(H));
    if (!ToArgb(format_, static_cast<const uint8_t*>(lr.bits), uint32_t(lr.pitch), uint32_t(W),
                uint32_t(H), src.data())) {
        copy->UnlockRect(0);
        return;
    }
    const unsigned area = kernelWidth * kernelHeight;
    // A zero divisor asks for the kernel's own sum: nine ones in a 3x3 kernel give 9 and a scale
    // of 1/9. A sum below 1 falls back to a scale of 1, which also avoids dividing by zero.
    if (divisor == 0 && area != 0 && kernel) {
        int sum = 0;
        for (unsigned i = 0; i < area; ++i) sum += kernel[i];
        divisor = sum;
    }
    const float scale = divisor < 1 ? 1.0f : 1.0f / float(divisor);
    const int kh = int(kernelHeight), kw = int(kernelWidth);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            int a = 0, r = 0, gg = 0, b = 0;
            // The odd bit adds the centre row. With y = 5, a height of 3 covers rows 4 to 6, and a
            // height of 4 covers rows 3 to 6, one more above than below. Columns work the same
            // way.
            for (int yy = y - kh / 2; yy < y + kh / 2 + (kh & 1); ++yy) {
                // Samples outside the image are skipped while the divisor stays the same, so the
                // sum at a border is taken over fewer pixels.
                if (yy < 0 || yy >= H) continue;
                for (int xx = x - kw / 2; xx < x + kw / 2 + (kw & 1); ++xx) {
                    if (xx < 0 || xx >= W) continue;
                    const uint32_t p = src[size_t(yy) * size_t(W) + size_t(xx)];
                    a += int(p >> 24);
                    r += int((p >> 16) & 0xFF);
                    gg += int((p >> 8) & 0xFF);
                    b += int(p & 0xFF);
                }
            }
            // Clamped to a byte before packing, since a value above 255 would spill into the next
            // channel's bits.
            auto ch = [&](int sum) {
                const int v = int(float(sum) * scale);
                return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
            };
            dst[size_t(y) * size_t(W) + size_t(x)] =
                ch(a) << 24 | ch(r) << 16 | ch(gg) << 8 | ch(b);
        }
    }
    FromArgb(format_, dst.data(), uint32_t(W), uint32_t(H), static_cast<uint8_t*>(lr.bits),
             uint32_t(lr.pitch));
    copy->UnlockRect(0);
    g->GetD3DDevice()->UpdateTexture(copy.Get(), texture_.Get());
}

// The cache is returned even when its target could not be created; BeginRender tries again later.
// The caller receives the new object.
ImageCache* Dx8Graphics::CreateImageCache(int width, int height, int bits) {
    DX8ImageCache* cache = new DX8ImageCache();
    cache->Create(width, height, bits);
    return cache;
}
