// Clip and dynamic-image textures, and the renderer's factories for them.
#include "render/media/dx8_avi.h"

#include <algorithm>
#include <cstring>

#include "core/log.h"
#include "platform/d3d8/d3dx8.h"
#include "platform/d3d8/formats.h"
#include "render/dx8_graphics.h"

using namespace d3d8;

namespace {

// Asked for afresh at each use instead of being stored. Null without a renderer or a device, which
// callers check.
Device* CurrentDevice() {
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    return g ? g->GetD3DDevice() : nullptr;
}

// Copies width x height 32-bit pixels (B, G, R, A bytes; `srcPitch` bytes a row) into level 0,
// row r to row r, converting when the texture is not 32-bit and clipping to its size.
Result FillTexture(Texture* texture, const uint8_t* src, int width, int height, size_t srcPitch) {
    SurfaceDesc desc;
    Result r = texture->GetLevelDesc(0, &desc);
    if (Failed(r)) return r;
    LockedRect lr;
    // Discard gives up the old contents, which suits a caller that writes the whole picture, and
    // it needs a texture made with dynamic usage, as both classes here do.
    r = texture->LockRect(0, &lr, nullptr, lock::Discard);
    // A lock that succeeds but gives no memory also counts as a failure.
    if (Failed(r) || !lr.bits) return Failed(r) ? r : kFail;
    const uint32_t cols = std::min<uint32_t>(uint32_t(width), desc.width);
    const uint32_t rows = std::min<uint32_t>(uint32_t(height), desc.height);
    const uint32_t bpp = BytesPerPixel(desc.format);
    auto* dst = static_cast<uint8_t*>(lr.bits);
    std::vector<uint32_t> row(cols);
    for (uint32_t y = 0; y < rows; ++y) {
        const uint8_t* s = src + size_t(y) * srcPitch;
        // The texture's pitch may be wider than its pixels, so rows are stepped by it and never
        // copied as one block.
        uint8_t* d = dst + size_t(y) * size_t(lr.pitch);
        if (bpp == 4) {
            std::memcpy(d, s, size_t(cols) * 4);
        } else {
            // The converter takes 32-bit values, so the row is first copied into an aligned
            // buffer. On a little-endian machine the bytes 10 20 30 FF read as 0xFF302010, that is
            // A, R, G, B from the top.
            std::memcpy(row.data(), s, size_t(cols) * 4);
            FromArgb(desc.format, row.data(), cols, 1, d, uint32_t(lr.pitch));
        }
    }
    texture->UnlockRect(0);
    return kOk;
}

uint32_t DeviceGeneration() {
    Graphics* g = Graphics::GetInstance();
    return g ? g->GetDeviceGeneration() : 0;
}

// True while a default-pool texture released at `lostGeneration` must not be made yet.
bool StillLost(bool& lost, uint32_t lostGeneration) {
    // The generation tells whether the device has been reset since the loss. Lost at 3, the
    // texture is held back while the count is still 3; at any other value the caller's flag is
    // cleared and the texture may be made.
    if (lost && DeviceGeneration() != lostGeneration) lost = false;
    return lost;
}

void ClearTexture(Texture* texture) {
    SurfaceDesc desc;
    LockedRect lr;
    if (Failed(texture->GetLevelDesc(0, &desc)) ||
        Failed(texture->LockRect(0, &lr, nullptr, lock::Discard)) || !lr.bits)
        return;
    // Whole pitches are cleared, padding included. This fits the uncompressed formats used here,
    // where a row of pixels is one pitch.
    std::memset(lr.bits, 0, size_t(desc.height) * size_t(lr.pitch));
    texture->UnlockRect(0);
}

}  // namespace

// ---- Dx8AVI ----------------------------------------------------------------------------------

Dx8AVI::~Dx8AVI() = default;

bool Dx8AVI::CreateTexture() {
    ReleaseTexture();
    Device* device = CurrentDevice();
    // The frames are 32-bit: a 32-bit texture takes them row for row.
    if (!device ||
        Failed(d3d8::CreateTexture(device, uint32_t(width_), uint32_t(height_), 1, usage::Dynamic,
                                   Format::X8R8G8B8, Pool::Default, texture_.Put()))) {
        texture_.Reset();
        VT_LOG(MSG_ERROR, "Unable to create a " << width_ << " x " << height_
                                                << " texture surface for the AVI file");
        // Closing the video stops the clip: Step finds no reader, and FrameBits returns null.
        CloseVideo();
        return false;
    }
    return true;
}

bool Dx8AVI::ReleaseTexture() {
    texture_.Reset();
    return true;
}

void Dx8AVI::CopyFrameToTexture() {
    // A missing texture is made again here, but not while the device is still the one that was
    // lost.
    if (!texture_ && !StillLost(lost_, lost_generation_)) {
        VT_LOG(MSG_INIT, "  AVI: Initializing texture");
        CreateTexture();
        VT_LOG(MSG_INIT, "  AVI: Texture initialized");
    }
    // Fetched after the texture is made, because a failed CreateTexture frees the bitmap and an
    // earlier pointer would dangle.
    const uint8_t* bits = FrameBits();
    if (!texture_ || !bits) return;
    FillTexture(texture_.Get(), bits, width_, height_, FramePitch());
}

// Also returns true with nothing to bind; the stage then keeps its previous texture.
bool Dx8AVI::Bind(int stage) {
    Device* device = CurrentDevice();
    if (texture_ && device) device->SetTexture(uint32_t(stage), texture_.Get());
    return true;
}

// Direct3D cannot reset a device while default-pool textures exist, so the texture goes now. The
// generation is stored so that later copies can tell when a new one may be made.
void Dx8AVI::OnDeviceLost() {
    lost_ = true;
    lost_generation_ = DeviceGeneration();
    ReleaseTexture();
}

void Dx8AVI::OnDeviceRestored() {
    lost_ = false;
    // A clip that did not finish loading has no picture to put back.
    if (!ready_) return;
    // The bitmap still holds the current frame: show it again at once.
    if (CreateTexture()) FillTexture(texture_.Get(), FrameBits(), width_, height_, FramePitch());
}

// ---- Dx8DynamicImage -------------------------------------------------------------------------

Format DynamicImageFormat(int depth) {
    // Any depth other than 16 or 24 gets 32 bits with alpha. Uploads are 32-bit in every case, and
    // FillTexture converts them for the two smaller formats.
    switch (depth) {
        case 16:
            return Format::R5G6B5;
        case 24:
            return Format::R8G8B8;
        default:
            return Format::A8R8G8B8;
    }
}

Dx8DynamicImage::Dx8DynamicImage(int width, int height, int format)
    : DynamicImage(width, height, format) {
    // Registered from construction, so the image hears of device losses and restores; the
    // destructor takes it off the list again.
    if (Graphics* g = Graphics::GetInstance()) g->RegisterClip(this);
}

Dx8DynamicImage::~Dx8DynamicImage() {
    if (Graphics* g = Graphics::GetInstance()) g->UnregisterClip(this);
}

void Dx8DynamicImage::ReleaseTexture() { texture_.Reset(); }

bool Dx8DynamicImage::CreateTexture() {
    ReleaseTexture();
    Device* device = CurrentDevice();
    if (!device || width_ < 1 || height_ < 1 ||
        Failed(d3d8::CreateTexture(device, uint32_t(width_), uint32_t(height_), 1, usage::Dynamic,
                                   DynamicImageFormat(format_), Pool::Default, texture_.Put()))) {
        texture_.Reset();
        VT_LOG(MSG_ERROR, "Unable to create a " << width_ << " x " << height_
                                                << " texture surface for the AVI file");
        return false;
    }
    // A new texture's contents are undefined, so it is zeroed in case it is shown before the first
    // Upload.
    ClearTexture(texture_.Get());
    return true;
}

// The caller must supply width x height x 4 bytes whatever the texture's format: 64 x 32 needs
// 8192.
bool Dx8DynamicImage::Upload(const void* pixels) {
    if (!pixels) return false;
    const size_t pitch = size_t(width_) * 4;
    const auto* src = static_cast<const uint8_t*>(pixels);
    // Copied before the texture is checked, so pixels sent while the device is lost are kept and
    // appear after the restore.
    last_upload_.assign(src, src + pitch * size_t(height_));
    // Only a texture dropped by a device loss is made again here; one that could not be made for
    // another reason is not retried on each upload.
    if (!texture_ && lost_ && !StillLost(lost_, lost_generation_)) CreateTexture();
    if (!texture_) return false;
    return Succeeded(FillTexture(texture_.Get(), last_upload_.data(), width_, height_, pitch));
}

bool Dx8DynamicImage::Bind(int stage) {
    Device* device = CurrentDevice();
    if (texture_ && device) device->SetTexture(uint32_t(stage), texture_.Get());
    return true;
}

void Dx8DynamicImage::OnDeviceLost() {
    lost_ = true;
    lost_generation_ = DeviceGeneration();
    ReleaseTexture();
}

void Dx8DynamicImage::OnDeviceRestored() {
    lost_ = false;
    if (!CreateTexture()) return;
    // Without an earlier upload the image stays at the zeros CreateTexture wrote.
    if (!last_upload_.empty())
        FillTexture(texture_.Get(), last_upload_.data(), width_, height_, size_t(width_) * 4);
}

// ---- factories -------------------------------------------------------------------------------

DynamicImage* Dx8Graphics::CreateDynamicImage(int width, int height, int format) {
    Dx8DynamicImage* image = new Dx8DynamicImage(width, height, format);
    // A failure is not passed on: the image is returned all the same, and Upload gives false while
    // it has no texture.
    image->Load("");
    return image;
}

// The clip is returned even when it fails to load, so callers ask IsReady. It belongs to the
// renderer from here on and is deleted through DestroyAVI.
AVI* Dx8Graphics::CreateAVI(const std::string& path) {
    Dx8AVI* clip = new Dx8AVI();
    clip->Load(path);
    AdoptClip(clip);
    return clip;
}

void Dx8Graphics::DestroyAVI(AVI* clip) {
    if (!clip) return;
    if (!OwnsClip(clip)) {
        // Not one of ours (or already deleted): whoever made it deletes it. Only the address is
        // logged, since the object may be gone.
        VT_LOG(MSG_WARNING, "DestroyAVI: clip " << static_cast<const void*>(clip)
                                                << " was not made by the renderer; left alone");
        return;
    }
    // Taken off the list while it is still a whole object, before its destructors run.
    UnregisterClip(clip);
    delete clip;
}
