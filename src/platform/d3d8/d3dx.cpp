/*
 * Turns decoded image files and raw pixel blocks into textures and surfaces, converting format,
 * size and colour key on the way. Most routes share one pipeline: the source is unpacked to 32-bit
 * ARGB in a Pixels buffer, Resample fits it to the target size, ApplyColorKey clears matching
 * pixels, and FromArgb packs the result into the locked target. Textures skip that pipeline when
 * PlanTexture finds that the decoded bytes already match the texture's format and size.
 * TextureFill spreads such a direct upload over several calls: Start, then Step as often as
 * wanted, then Finish to collect the texture. Image refusals leave their reason in a per-thread
 * string, and Rts redirects drawing to a surface between its BeginScene and EndScene.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/d3d8/bmp_writer.h"
#include "platform/d3d8/d3dx8.h"
#include "platform/d3d8/formats.h"
#include "platform/d3d8/image_file.h"
#include "platform/d3d8/ref.h"
#include "platform/d3d8/texture_fill.h"

namespace d3d8 {
namespace {

// Rows are tightly packed, with pixel (x, y) at argb[y * width + x], so code that fills one must
// keep argb.size() equal to width * height. Blue is in the low byte and alpha in the high byte.
struct Pixels {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> argb;
};

// Fits src to w by h. Box, Linear and Triangle all take the same box average, and other filter
// values, kDefault among them, pick the nearest source pixel. Equal sizes are copied unchanged
// whatever the filter.
void Resample(const Pixels& src, uint32_t w, uint32_t h, uint32_t filt, Pixels* out) {
    out->width = w;
    out->height = h;
    out->argb.assign(static_cast<size_t>(w) * h, 0);
    if (src.width == w && src.height == h) {
        out->argb = src.argb;
        return;
    }
    const bool box = filt == filter::Box || filt == filter::Linear || filt == filter::Triangle;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t v;
            if (!box) {
                // Samples at the centre of the target pixel, (x + 0.5) * src.width / w, kept in
                // integers by doubling both sides. Shrinking 4 columns to 2 reads columns 1 and 3.
                // The 64-bit factors keep the product from wrapping, and the result stays below
                // src.width.
                uint32_t sx = static_cast<uint32_t>((2ull * x + 1) * src.width / (2ull * w));
                uint32_t sy = static_cast<uint32_t>((2ull * y + 1) * src.height / (2ull * h));
                v = src.argb[static_cast<size_t>(sy) * src.width + sx];
            } else {
                // Source span [x0, x1) covered by this target column. Shrinking 5 columns to 2
                // gives [0, 2) and [2, 5), so no column is skipped or counted twice. When
                // enlarging, the quotients can coincide: 2 to 4 gives 0 and 0 for x = 0, and the
                // max widens that to one column.
                uint32_t x0 = static_cast<uint32_t>(static_cast<uint64_t>(x) * src.width / w);
                uint32_t x1 = std::max(
                    x0 + 1, static_cast<uint32_t>((static_cast<uint64_t>(x) + 1) * src.width / w));
                uint32_t y0 = static_cast<uint32_t>(static_cast<uint64_t>(y) * src.height / h);
                uint32_t y1 = std::max(
                    y0 + 1, static_cast<uint32_t>((static_cast<uint64_t>(y) + 1) * src.height / h));
                // One sum per 8-bit channel, alpha included. The channels are averaged
                // independently, so colour is not weighted by alpha.
                uint64_t sum[4] = {0, 0, 0, 0};
                uint64_t n = 0;
                for (uint32_t sy = y0; sy < y1 && sy < src.height; ++sy)
                    for (uint32_t sx = x0; sx < x1 && sx < src.width; ++sx, ++n) {
                        uint32_t c = src.argb[static_cast<size_t>(sy) * src.width + sx];
                        for (int k = 0; k < 4; ++k) sum[k] += (c >> (8 * k)) & 255;
                    }
                v = 0;
                // Adding n / 2 rounds to nearest: four samples summing to 10 give (10 + 2) / 4 =
                // 3. The max keeps the division defined if no sample was taken.
                for (int k = 0; k < 4; ++k)
                    v |= static_cast<uint32_t>((sum[k] + n / 2) / std::max<uint64_t>(n, 1))
                         << (8 * k);
            }
            out->argb[static_cast<size_t>(y) * w + x] = v;
        }
    }
}

// Compares all 32 bits, alpha included: key 0xFFFF00FF clears opaque magenta but leaves the same
// colour at half alpha alone. A key of 0 means no keying.
void ApplyColorKey(Pixels* p, uint32_t key) {
    if (key == 0) return;
    for (auto& c : p->argb)
        if (c == key) c = 0;
}

// Picks a substitute for a format the device refuses. Opaque formats go to X8R8G8B8, and 16-bit
// opaque ones stay at 16 bits unless the texture is a render target. The rest, compressed formats
// included, go to A8R8G8B8 so that alpha survives. The answer is not itself checked against the
// device here.
Format Fallback(Format f, bool renderTarget) {
    switch (f) {
        case Format::R8G8B8:
        case Format::X8R8G8B8:
        case Format::L8:
        case Format::P8:
            return Format::X8R8G8B8;
        case Format::R5G6B5:
        case Format::X1R5G5B5:
            return renderTarget ? Format::X8R8G8B8 : Format::R5G6B5;
        default:
            return Format::A8R8G8B8;
    }
}

// Asks whether a texture of format f with this usage can be created. The check is made against the
// current display format, with X8R8G8B8 assumed if the mode cannot be read. Without the Direct3D
// object the static IsTextureFormat answer has to do.
bool Supported(Device* device, uint32_t use, Format f) {
    Ref<Direct3D> d3d;
    if (Failed(device->GetDirect3D(d3d.Put()))) return IsTextureFormat(f);
    CreationParameters cp;
    device->GetCreationParameters(&cp);
    DisplayMode mode;
    if (Failed(device->GetDisplayMode(&mode))) mode.format = Format::X8R8G8B8;
    return Succeeded(d3d->CheckDeviceFormat(cp.adapter, cp.deviceType, mode.format, use,
                                            ResourceType::Texture, f));
}

// Writes pixels into level 0 of a texture; default-pool textures that cannot be locked are
// filled through a system-memory copy.
Result FillTexture(Device* device, Texture* tex, const DecodedImage* raw, const Pixels* px) {
    SurfaceDesc desc;
    tex->GetLevelDesc(0, &desc);
    Ref<Texture> staging;
    Texture* target = tex;
    const bool lockable =
        desc.pool != Pool::Default || (desc.usage & (usage::Dynamic | usage::RenderTarget));
    // The staging copy has the same size and format as the target, because UpdateTexture copies
    // without converting or scaling.
    if (!lockable) {
        Result r = device->CreateTexture(desc.width, desc.height, 1, 0, desc.format,
                                         Pool::SystemMem, staging.Put());
        if (Failed(r)) return r;
        target = staging.Get();
    }
    if (raw) {
        // Straight to the device's copy where it keeps one: no CPU copy is made.
        Result r = target->WriteRows(0, desc.height, raw->pixels.data(), raw->pitch, raw->alpha);
        if (Failed(r)) return r;
    } else {
        LockedRect lr;
        Result r = target->LockRect(0, &lr, nullptr, 0);
        if (Failed(r)) return r;
        FromArgb(desc.format, px->argb.data(), px->width, px->height,
                 static_cast<uint8_t*>(lr.bits), static_cast<uint32_t>(lr.pitch));
        target->UnlockRect(0);
    }
    if (staging) return device->UpdateTexture(staging.Get(), tex);
    return kOk;
}

// Accepts a non-empty rectangle lying wholly inside w by h. The sign tests come first, so the
// casts of right and bottom to unsigned see positive values.
bool ValidRect(const Rect& r, uint32_t w, uint32_t h) {
    return r.left >= 0 && r.top >= 0 && r.right > r.left && r.bottom > r.top &&
           static_cast<uint32_t>(r.right) <= w && static_cast<uint32_t>(r.bottom) <= h;
}

// Reads a rectangle, or the whole surface when rect is null, as ARGB. On failure out is left
// untouched.
Result ReadSurface(Surface* s, const Rect* rect, Pixels* out) {
    SurfaceDesc d;
    Result r = s->GetDesc(&d);
    if (Failed(r)) return r;
    Rect rc =
        rect ? *rect : Rect{0, 0, static_cast<int32_t>(d.width), static_cast<int32_t>(d.height)};
    if (!ValidRect(rc, d.width, d.height)) return kInvalidCall;
    LockedRect lr;
    // The whole surface is locked and converted, and the rectangle is cut out afterwards. That
    // lets a rectangle start at any pixel even where the format stores blocks of pixels.
    r = s->LockRect(&lr, nullptr, lock::ReadOnly);
    if (Failed(r)) return r;
    std::vector<uint32_t> all(static_cast<size_t>(d.width) * d.height);
    bool ok = ToArgb(d.format, static_cast<const uint8_t*>(lr.bits),
                     static_cast<uint32_t>(lr.pitch), d.width, d.height, all.data());
    // Unlocked before ok is tested, so a failed conversion does not leave the surface locked.
    s->UnlockRect();
    if (!ok) return kInvalidCall;
    out->width = static_cast<uint32_t>(rc.right - rc.left);
    out->height = static_cast<uint32_t>(rc.bottom - rc.top);
    out->argb.resize(static_cast<size_t>(out->width) * out->height);
    for (uint32_t y = 0; y < out->height; ++y)
        std::memcpy(&out->argb[static_cast<size_t>(y) * out->width],
                    &all[static_cast<size_t>(rc.top + y) * d.width + rc.left], out->width * 4);
    return kOk;
}

// Scales src to the destination rectangle, applies the key to the scaled pixels and packs them in
// the surface's format. Pixels outside the rectangle are not written.
Result WriteSurface(Surface* dst, const Rect* dstRect, const Pixels& src, uint32_t filt,
                    uint32_t colorKey) {
    SurfaceDesc d;
    Result r = dst->GetDesc(&d);
    if (Failed(r)) return r;
    // FromArgb needs a plain per-pixel layout here, so block-compressed formats and those without
    // a byte size are refused before anything is locked.
    if (IsCompressed(d.format) || BytesPerPixel(d.format) == 0) return kInvalidCall;
    Rect rc = dstRect ? *dstRect
                      : Rect{0, 0, static_cast<int32_t>(d.width), static_cast<int32_t>(d.height)};
    if (!ValidRect(rc, d.width, d.height)) return kInvalidCall;
    Pixels scaled;
    Resample(src, static_cast<uint32_t>(rc.right - rc.left),
             static_cast<uint32_t>(rc.bottom - rc.top), filt, &scaled);
    ApplyColorKey(&scaled, colorKey);
    LockedRect lr;
    // Locking just rc makes lr.bits point at its top left pixel, which is why FromArgb gets no
    // offset.
    r = dst->LockRect(&lr, &rc, 0);
    if (Failed(r)) return r;
    FromArgb(d.format, scaled.argb.data(), scaled.width, scaled.height,
             static_cast<uint8_t*>(lr.bits), static_cast<uint32_t>(lr.pitch));
    return dst->UnlockRect();
}

// Reference-counted object that swaps the device's render target for the length of a scene. It
// holds a reference on the device for its whole life, and on the previous target between
// BeginScene and EndScene.
class Rts final : public RenderToSurface {
public:
    Rts(Device* d, uint32_t w, uint32_t h, Format f) : dev_(d), width_(w), height_(h), format_(f) {
        dev_->AddRef();
    }
    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override {
        uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    Result GetDevice(Device** out) override {
        if (!out) return kInvalidCall;
        dev_->AddRef();
        *out = dev_;
        return kOk;
    }
    Result BeginScene(Surface* surface, const Viewport* vp) override {
        // Scenes of this object do not nest: a second BeginScene would overwrite previous_ and
        // lose the target to go back to.
        if (active_ || !surface) return kInvalidCall;
        SurfaceDesc d;
        if (Failed(surface->GetDesc(&d)) || d.width != width_ || d.height != height_)
            return kInvalidCall;
        // GetRenderTarget hands over a reference, which Restore gives back. The target and
        // viewport must be saved before SetRenderTarget replaces them.
        Result r = dev_->GetRenderTarget(&previous_);
        if (Failed(r)) return r;
        dev_->GetViewport(&previousViewport_);
        r = dev_->SetRenderTarget(surface, nullptr);
        if (Failed(r)) {
            Restore();
            return r;
        }
        // Must follow SetRenderTarget, which resets the viewport to the whole new target. With a
        // null vp that full viewport stays.
        if (vp) dev_->SetViewport(vp);
        // If the caller already has a scene open, it is used as it is and began_ stays false, so
        // EndScene will leave it open.
        began_ = !dev_->IsInScene();
        if (began_) {
            r = dev_->BeginScene();
            if (Failed(r)) {
                Restore();
                return r;
            }
        }
        active_ = true;
        return kOk;
    }
    Result EndScene() override {
        if (!active_) return kInvalidCall;
        Result r = began_ ? dev_->EndScene() : kOk;
        // Runs even when the device's EndScene failed, so the caller gets its target back either
        // way; the failure is still returned.
        Restore();
        active_ = false;
        return r;
    }

private:
    // Private, so the object goes away through Release. A scene still active is ended first, while
    // the device reference is held.
    ~Rts() override {
        if (active_) EndScene();
        dev_->Release();
    }
    // Does nothing when no target is saved, so a repeated call is harmless. The viewport is set
    // last because setting the target resets it.
    void Restore() {
        if (previous_) {
            dev_->SetRenderTarget(previous_, nullptr);
            previous_->Release();
            previous_ = nullptr;
            dev_->SetViewport(&previousViewport_);
        }
    }

    Device* dev_;
    uint32_t width_, height_;
    Format format_;
    uint32_t refs_ = 1;
    Surface* previous_ = nullptr;
    Viewport previousViewport_;
    bool began_ = false, active_ = false;
};

// One string per thread, so threads decoding at the same time do not overwrite each other's
// reason.
thread_local std::string g_lastImageError;

}  // namespace

const std::string& GetLastImageError() { return g_lastImageError; }

// Checks info itself and leaves data and size to ReadImageInfo, whose result is passed on.
Result GetImageInfoFromFileInMemory(const void* data, size_t size, ImageInfo* info) {
    if (!info) return kInvalidCall;
    return ReadImageInfo(data, size, info);
}

// Decodes, then hands over to CreateTextureFromDecodedEx. The unnamed parameters for mip levels,
// mip filter and palette have no effect.
Result CreateTextureFromFileInMemoryEx(Device* device, const void* data, size_t size,
                                       uint32_t width, uint32_t height, uint32_t, uint32_t use,
                                       Format format, Pool pool, uint32_t filt, uint32_t,
                                       uint32_t colorKey, ImageInfo* info, PaletteEntry*,
                                       Texture** out) {
    if (!out) return kInvalidCall;
    *out = nullptr;
    if (!device) return kInvalidCall;
    DecodedImage img;
    // Cleared before decoding, so a success leaves the text empty. The argument checks above
    // return earlier and leave the previous text standing.
    g_lastImageError.clear();
    if (Failed(DecodeImage(data, size, &img, &g_lastImageError))) return kInvalidData;
    return CreateTextureFromDecodedEx(device, img, width, height, use, format, pool, filt, colorKey,
                                      info, out);
}

// For callers that run DecodeImage themselves, so that GetLastImageError reports their failures as
// well. It sets the string of the calling thread.
void SetLastImageError(const std::string& why) { g_lastImageError = why; }

namespace {

// The texture a decoded picture becomes: its size and format, and whether its pixels go in as
// they are.
struct TexturePlan {
    uint32_t width = 0, height = 0;
    Format format = Format::Unknown;
    bool direct = false;
};

TexturePlan PlanTexture(Device* device, const DecodedImage& img, uint32_t width, uint32_t height,
                        uint32_t use, Format format, uint32_t colorKey) {
    TexturePlan plan;
    // Zero and kDefault both mean the picture's own size, chosen separately for each side.
    plan.width = (width == kDefault || width == 0) ? img.info.width : width;
    plan.height = (height == kDefault || height == 0) ? img.info.height : height;
    Caps caps;
    if (Succeeded(device->GetDeviceCaps(&caps))) {  // too large for the device: scaled down
        // Each side is clamped by itself, so proportions can change: with a limit of 2048,
        // 4096x1024 becomes 2048x1024. A limit of 0 counts as no limit.
        if (caps.maxTextureWidth && plan.width > caps.maxTextureWidth)
            plan.width = caps.maxTextureWidth;
        if (caps.maxTextureHeight && plan.height > caps.maxTextureHeight)
            plan.height = caps.maxTextureHeight;
    }
    const bool resize = plan.width != img.info.width || plan.height != img.info.height;
    plan.format = format == Format::Unknown ? img.pixelFormat : format;
    if (!Supported(device, use, plan.format))
        plan.format = Fallback(plan.format, (use & usage::RenderTarget) != 0);
    // Scaled or keyed pixels exist as ARGB and cannot be packed back into compressed blocks, so
    // the texture becomes 32-bit.
    if ((resize || colorKey != 0) && IsCompressed(plan.format)) plan.format = Format::A8R8G8B8;
    // Must come after all changes to plan.format, since the bytes can go in unconverted only if
    // the final format equals the decoded one.
    plan.direct = !resize && colorKey == 0 && plan.format == img.pixelFormat;
    return plan;
}

}  // namespace

Result CreateTextureFromDecodedEx(Device* device, const DecodedImage& img, uint32_t width,
                                  uint32_t height, uint32_t use, Format format, Pool pool,
                                  uint32_t filt, uint32_t colorKey, ImageInfo* info,
                                  Texture** out) {
    if (!out) return kInvalidCall;
    *out = nullptr;
    if (!device) return kInvalidCall;
    // Describes the picture rather than the texture, whose size and format may differ, and is
    // filled in even if creation then fails.
    if (info) *info = img.info;
    const TexturePlan plan = PlanTexture(device, img, width, height, use, format, colorKey);
    const uint32_t w = plan.width, h = plan.height;
    Texture* tex = nullptr;
    Result r = device->CreateTexture(w, h, 1, use, plan.format, pool, &tex);
    if (Failed(r)) return r;
    if (plan.direct) {
        r = FillTexture(device, tex, &img, nullptr);
    } else {
        Pixels src;
        src.width = img.info.width;
        src.height = img.info.height;
        src.argb.resize(static_cast<size_t>(src.width) * src.height);
        // From here on tex is owned by this function until it is stored in *out, so each failure
        // path has to release it.
        if (!ToArgb(img.pixelFormat, img.pixels.data(), img.pitch, src.width, src.height,
                    src.argb.data())) {
            tex->Release();
            return kInvalidData;
        }
        Pixels dst;
        // Keying follows scaling, so the key is compared with the resampled values.
        Resample(src, w, h, filt, &dst);
        ApplyColorKey(&dst, colorKey);
        r = FillTexture(device, tex, nullptr, &dst);
    }
    if (Failed(r)) {
        tex->Release();
        return r;
    }
    *out = tex;
    return kOk;
}

// ---- TextureFill ---------------------------------------------------------------------------

Result TextureFill::Start(Device* device, DecodedImage image) {
    *this = TextureFill();
    // The assignment above drops the state and texture of an earlier fill, so one object can be
    // started again.
    started_ = true;
    image_ = std::move(image);
    if (!device) return result_ = kInvalidCall;
    // Uses the same defaults as the CreateTextureFromDecodedEx call below, so both arrive at the
    // same plan.
    const TexturePlan plan = PlanTexture(device, image_, kDefault, kDefault, 0, Format::Unknown, 0);
    // Pictures that need conversion or are compressed are finished here in one go, as Step works
    // in plain pixel rows. A pitch of 0 also goes this way, because Step divides by the pitch.
    if (!plan.direct || IsCompressed(plan.format) || image_.pitch == 0) {
        result_ =
            CreateTextureFromDecodedEx(device, image_, kDefault, kDefault, 0, Format::Unknown,
                                       Pool::Managed, filter::Point, 0, nullptr, texture_.Put());
        // Assigning an empty buffer releases the decoded pixels, which the texture no longer
        // needs.
        image_.pixels = PixelBytes();
        return result_;
    }
    // Step reads pitch bytes for each row without checking, so the buffer must hold them all: a
    // pitch of 1024 and 256 rows need 262144 bytes.
    if (image_.pixels.size() < static_cast<size_t>(image_.pitch) * plan.height)
        return result_ = kInvalidData;
    result_ = device->CreateTexture(plan.width, plan.height, 1, 0, plan.format, Pool::Managed,
                                    texture_.Put());
    if (Succeeded(result_)) rows_ = plan.height;
    return result_;
}

// Uploads about the given number of bytes, rounded down to whole rows but at least one, so a small
// budget still makes progress. With a pitch of 1024, 4096 bytes give 4 rows and 100 bytes give 1;
// the count is capped at the rows left.
bool TextureFill::Step(size_t bytes) {
    if (IsWhole()) return true;
    const size_t rowBytes = image_.pitch;
    const uint32_t count = static_cast<uint32_t>(
        std::min<size_t>(rows_ - next_, std::max<size_t>(1, bytes / rowBytes)));
    result_ = texture_->WriteRows(next_, count, image_.pixels.data() + rowBytes * next_,
                                  image_.pitch, image_.alpha);
    next_ += count;
    // The pixels are dropped after the last row or a failure. The data pointer above is computed
    // before this, so the order matters.
    if (Failed(result_) || next_ >= rows_) image_.pixels = PixelBytes();
    return IsWhole();
}

size_t TextureFill::GetBytesLeft() const {
    return IsWhole() ? 0 : static_cast<size_t>(rows_ - next_) * image_.pitch;
}

// Uploads whatever is left, then passes the texture's reference to the caller through Detach.
// GetBytesLeft is a whole number of rows, so one Step covers the rest. On failure the texture is
// released and *out stays null, though info is still filled in.
Result TextureFill::Finish(Texture** out, ImageInfo* info) {
    if (!out) return kInvalidCall;
    *out = nullptr;
    while (!IsWhole()) Step(GetBytesLeft());
    if (info) *info = image_.info;
    image_.pixels = PixelBytes();
    if (Failed(result_)) {
        texture_.Reset();
        return result_;
    }
    *out = texture_.Detach();
    return kOk;
}

Result CreateCubeTextureFromFileInMemory(Device*, const void*, size_t, BaseTexture** out) {
    if (out) *out = nullptr;
    return kNotAvailable;
}

// Each pointer may be null, and that value is then neither read nor reported back. The levels
// always become 1, whatever was asked.
Result CheckTextureRequirements(Device* device, uint32_t* width, uint32_t* height, uint32_t* levels,
                                uint32_t use, Format* format, Pool) {
    if (!device) return kInvalidCall;
    Caps caps;
    Result r = device->GetDeviceCaps(&caps);
    if (Failed(r)) return r;
    uint32_t w = width ? *width : kDefault, h = height ? *height : kDefault;
    if (w == kDefault || w == 0) w = 256;
    if (h == kDefault || h == 0) h = 256;
    // Rounds up to a power of two, then to a square, then clamps to the device limits: 300x100
    // becomes 512x128, then 512x512.
    if (caps.textureCaps & texcaps::Pow2) {
        uint32_t p = 1;
        while (p < w) p <<= 1;
        w = p;
        p = 1;
        while (p < h) p <<= 1;
        h = p;
    }
    if (caps.textureCaps & texcaps::SquareOnly) w = h = std::max(w, h);
    if (caps.maxTextureWidth) w = std::min(w, caps.maxTextureWidth);
    if (caps.maxTextureHeight) h = std::min(h, caps.maxTextureHeight);
    if (width) *width = w;
    if (height) *height = h;
    if (levels) *levels = 1;
    if (format) {
        Format f = *format == Format::Unknown ? Format::A8R8G8B8 : *format;
        const bool rt = (use & usage::RenderTarget) != 0;
        if (!Supported(device, use, f)) f = Fallback(f, rt);
        // The substitute is tested too, as Fallback can return the refused format itself, for
        // example R5G6B5 for a plain texture.
        if (!Supported(device, use, f)) f = Format::A8R8G8B8;
        *format = f;
    }
    return kOk;
}

Result CreateTexture(Device* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t use,
                     Format format, Pool pool, Texture** out) {
    if (!out) return kInvalidCall;
    *out = nullptr;
    // Rewrites the local copies of size, levels and format, so the device gets the adjusted values
    // and the caller's are unchanged. It also refuses a null device.
    Result r = CheckTextureRequirements(device, &width, &height, &levels, use, &format, pool);
    if (Failed(r)) return r;
    return device->CreateTexture(width, height, levels, use, format, pool, out);
}

// Goes through an ARGB copy of the source rectangle, and the source is unlocked before the
// destination is locked. Both may therefore be the same surface. The palettes are ignored.
Result LoadSurfaceFromSurface(Surface* dst, const PaletteEntry*, const Rect* dstRect, Surface* src,
                              const PaletteEntry*, const Rect* srcRect, uint32_t filt,
                              uint32_t colorKey) {
    if (!dst || !src) return kInvalidCall;
    Pixels px;
    Result r = ReadSurface(src, srcRect, &px);
    if (Failed(r)) return r;
    return WriteSurface(dst, dstRect, px, filt, colorKey);
}

Result LoadSurfaceFromMemory(Surface* dst, const PaletteEntry*, const Rect* dstRect,
                             const void* src, Format srcFormat, uint32_t srcPitch,
                             const PaletteEntry*, const Rect* srcRect, uint32_t filt,
                             uint32_t colorKey) {
    if (!dst || !src || !srcRect || srcRect->left < 0 || srcRect->top < 0 ||
        srcRect->right <= srcRect->left || srcRect->bottom <= srcRect->top)
        return kInvalidCall;
    // Only right and bottom bound the data that is read, since src points at pixel (0, 0) and not
    // at the rectangle. For {8, 4, 24, 20}, 24x20 pixels are converted and the 16x16 part starting
    // at (8, 4) is kept.
    const uint32_t w = static_cast<uint32_t>(srcRect->right),
                   h = static_cast<uint32_t>(srcRect->bottom);
    // A pitch shorter than one row would make the rows overlap, and a format with no known layout
    // cannot be converted.
    if (srcPitch < RowPitch(srcFormat, w) ||
        (BytesPerPixel(srcFormat) == 0 && !IsCompressed(srcFormat)))
        return kInvalidCall;
    std::vector<uint32_t> all(static_cast<size_t>(w) * h);
    if (!ToArgb(srcFormat, static_cast<const uint8_t*>(src), srcPitch, w, h, all.data()))
        return kInvalidCall;
    Pixels px;
    px.width = w - static_cast<uint32_t>(srcRect->left);
    px.height = h - static_cast<uint32_t>(srcRect->top);
    px.argb.resize(static_cast<size_t>(px.width) * px.height);
    for (uint32_t y = 0; y < px.height; ++y)
        std::memcpy(&px.argb[static_cast<size_t>(y) * px.width],
                    &all[static_cast<size_t>(srcRect->top + y) * w + srcRect->left], px.width * 4);
    return WriteSurface(dst, dstRect, px, filt, colorKey);
}

Result SaveSurfaceToFile(const std::string& path, ImageFileFormat format, Surface* surface,
                         const PaletteEntry*, const Rect* srcRect) {
    if (!surface || path.empty() || format != ImageFileFormat::Bmp) return kInvalidCall;
    Pixels px;
    Result r = ReadSurface(surface, srcRect, &px);
    if (Failed(r)) return r;
    // The last argument is the row stride in pixels, equal to the width because ReadSurface packs
    // its rows tightly.
    return WriteBmp24(path, px.width, px.height, px.argb.data(), px.width) ? kOk : kFail;
}

// The new object starts with one reference, which belongs to the caller. The surface is supplied
// later, to BeginScene, and must have exactly this width and height.
Result CreateRenderToSurface(Device* device, uint32_t width, uint32_t height, Format format, bool,
                             Format, RenderToSurface** out) {
    if (!out) return kInvalidCall;
    *out = nullptr;
    if (!device || width == 0 || height == 0) return kInvalidCall;
    *out = new Rts(device, width, height, format);
    return kOk;
}

}  // namespace d3d8
