// Images, surfaces and texture loading.
#include "render/dx8_surface.h"

#include "render/text/dx8_font.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "core/log.h"
#include "core/vfs.h"
#include "platform/d3d8/d3dx8.h"
#include "platform/d3d8/device_base.h"
#include "platform/d3d8/formats.h"
#include "platform/d3d8/image_file.h"
#include "platform/luaplus/engine_work.h"
#include "platform/luaplus/run_prices.h"
#include "platform/win32/win32_text.h"
#include "render/dx8_graphics.h"
#include "render/image_decoder.h"

using d3d8::BaseTexture;
using d3d8::Device;
using d3d8::Failed;
using d3d8::Format;
using d3d8::ImageInfo;
using d3d8::kDefault;
using d3d8::kInvalidCall;
using d3d8::kInvalidData;
using d3d8::LockedRect;
using d3d8::Pool;
using d3d8::Ref;
using d3d8::Result;
using d3d8::Succeeded;
using d3d8::SurfaceDesc;
using d3d8::Texture;
namespace filter = d3d8::filter;
namespace lock = d3d8::lock;

namespace {

// True the first time a name is noted in the run: a condition of a file is logged once.
bool FirstNote(const std::string& name) {
    // Lives for the whole run and is shared by all callers, so two kinds of note about the same
    // name would count as one.
    static std::set<std::string> noted;
    return noted.insert(name).second;
}

using luaplus::DataMade;
constexpr DataMade::Kind kPictures = DataMade::Kind::kPictures;

// The bytes a texture of a picture holds: four a texel (a compressed one takes less, known once
// it is made), a third more with a mip chain; a side past the device's largest is scaled down.
long long TextureBytes(uint32_t width, uint32_t height) {
    // For example, 256 x 256 gives 262144 bytes, or 349525 with a mip chain. A picture 8192 wide
    // and 16 high is counted as 4096 x 16.
    constexpr long long kLargestSide = 4096;
    const long long bytes =
        std::min<long long>(width, kLargestSide) * std::min<long long>(height, kLargestSide) * 4;
    const Graphics* g = Graphics::GetInstance();
    return g && g->GetMipChain() ? bytes + bytes / 3 : bytes;
}

// A PNG of 16 bits a channel.
bool IsDeep(const uint8_t* bytes, size_t size) {
    // Byte 24 is the bit depth in a PNG header: 8 bytes of signature, 4 of chunk length, 4 of
    // chunk type, then 4 each for width and height. The size test must come before that read.
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes && size > 24 && std::memcmp(bytes, kPng, 8) == 0 && bytes[24] == 16;
}

// Pictures no screen used in the last frames, released when the pictures held are at their
// bound: room for `bytes` and a quarter of the bound more, looked for once a frame.
bool ReleaseUnusedPictures(long long bytes) {
    // One frame number serves all surfaces, so the first picture refused in a frame pays for the
    // search and later ones get false at once. The frame is marked before the release, whether or
    // not that frees anything.
    static int released_in = -1;
    const int frame = FrameTimer::GetInstance().GetTotalFrames();
    if (frame == released_in) return false;
    released_in = frame;
    constexpr int kUnusedFrames = 2;
    return res::ResMan::GetInstance().ReleaseUnused(size_t(bytes + DataMade::kPicturesHeld / 4),
                                                    kUnusedFrames) > 0;
}

}  // namespace

// ---- Image -----------------------------------------------------------------------------------

Image::~Image() {
    // Gives back the use taken in SetSurface; the image does not delete the surface itself.
    if (surface_) surface_->RemoveUser();
}

// Shares a surface already filed under this name, or has the resource manager create one. On
// failure the image is left with no surface, but it keeps the new name.
bool Image::Load(const std::string& name) {
    name_ = name;
    res::ResMan& rm = res::ResMan::GetInstance();
    Surface* surface = dynamic_cast<Surface*>(rm.Find(name));
    if (surface)
        surface->MarkUsed();  // a screen takes it: kept as recent as a new one
    else
        surface = dynamic_cast<Surface*>(rm.Create(name));
    SetSurface(surface);
    if (!surface) return false;
    width_ = surface->GetWidth();
    height_ = surface->GetHeight();
    return true;
}

// Moves this image's one use from the old surface to the new one. Setting the same surface again
// changes nothing, so the use is not counted twice.
void Image::SetSurface(Surface* surface) {
    if (surface == surface_) return;
    if (surface) surface->AddUser();
    // The member is switched before the old surface loses its user, because a surface may delete
    // itself when its last user goes.
    Surface* old = surface_;
    surface_ = surface;
    if (old) old->RemoveUser();
}

// Returns true even with no surface, in which case the stage keeps whatever was bound before.
bool Image::Bind(int stage) {
    if (surface_) surface_->Bind(stage);
    return true;
}

// ---- Surface ---------------------------------------------------------------------------------

void Surface::CreateFromData() {
    // An unloaded surface only goes through Load here. The branch below serves one whose file
    // bytes have arrived: they are turned into a texture and then freed, as the texture no longer
    // needs them.
    if (state_ == STATE_UNLOADED) {
        Load();
        return;
    }
    if (state_ == STATE_LOADED) {
        if (data_.size <= 0) Load();
        if (data_.size > 0) {
            CreateFromMemory();
            data_.Free();
        }
        return;
    }
    VT_LOG(MSG_WARNING, "Surface " << name_ << " not yet loaded!");
}

// A surface that can be found again by name is only unloaded and may be loaded later. One that is
// not filed is deleted.
void Surface::OnLastUserGone() {
    res::ResMan& rm = res::ResMan::GetInstance();
    if (rm.Find(path_) != this && name_hash_ == 0) {
        // Made from memory and filed nowhere: nobody can reach it any more.
        delete this;
        // Nothing may touch a member after the delete, so the function leaves at once.
        return;
    }
    Unload();
}

// ---- Dx8Surface ------------------------------------------------------------------------------

res::ResourceFile* CreateDx8Surface() { return new Dx8Surface(); }

// Takes over the caller's reference to a finished texture. The state starts as created, so
// EnsureLoaded does not look for a file. Four bytes a texel matches the format set here.
Dx8Surface::Dx8Surface(Texture* texture, int width, int height) : texture_(texture) {
    format_ = Format::A8R8G8B8;
    width_ = width;
    height_ = height;
    memory_use_ = width * height * 4;
    state_ = STATE_CREATED;
}

Dx8Surface::~Dx8Surface() { data_.Free(); }

// Drops the texture, its share of the memory bound and any file bytes, but keeps the size, so the
// next load can be admitted before the file is read. A surface marked keepLoaded ignores the call.
void Dx8Surface::Unload() {
    if (keepLoaded) return;
    texture_.Reset();
    held_ = DataMade();
    data_.Free();
    state_ = STATE_UNLOADED;
}

// The entry point for anything that needs the texture: it is made on first use, after an unload,
// or after being left out. A failed surface is not in the unloaded state, so it is not retried
// here.
void Dx8Surface::EnsureLoaded() {
    MarkUsed();
    if (state_ != STATE_UNLOADED) return;
    const int frame = FrameTimer::GetInstance().GetTotalFrames();
    // A picture left out is tried again at most once a frame, however many times it is drawn in
    // that frame.
    if (left_out_ && frame == left_out_frame_) return;
    // Its size is known (its first load read the header): admitted before the file is read.
    if (width_ > 0 && height_ > 0 && !cube_map_ &&
        !Admit(uint32_t(width_), uint32_t(height_), file_bytes_, deep_)) {
        LeaveOut(uint32_t(width_), uint32_t(height_));
        return;
    }
    CreateFromData();
    // On success MakeTexture has already moved the reservation into held_, so this clears nothing.
    // Otherwise it gives back room that no texture is using.
    admitted_ = DataMade();  // the file could not be read again
}

// Reserves room under the bound on held pictures, then charges the work of making this one. Both
// must succeed, and the reservation waits in admitted_ until the texture exists. False means not
// now, so callers use LeaveOut rather than marking a failure.
bool Dx8Surface::Admit(uint32_t width, uint32_t height, size_t file_bytes, bool deep) {
    // EnsureLoaded may already have admitted the picture. MakeTexture asks again, and this keeps
    // it from being counted and charged twice.
    if (admitted_.Held()) return true;
    // A cube map arrives with no width, so its file size stands in for its texture size.
    const long long bytes = width > 0 ? TextureBytes(width, height) : (long long)file_bytes;
    DataMade held = DataMade::Holding(kPictures, bytes);
    // The first refusal may release pictures unused for a few frames; only if some went is the
    // reservation worth a second try.
    if (!held.Held() && ReleaseUnusedPictures(bytes)) held = DataMade::Holding(kPictures, bytes);
    if (!held.Held()) {
        // Counted once for each stretch of being left out. MakeTexture clears the flag when the
        // picture is finally made.
        if (!bound_out_) {
            bound_out_ = true;
            if (DataMade::CountLeftOut(kPictures))
                VT_LOG(MSG_ERROR, "Picture " << name_ << " (" << width << " x " << height
                                             << ") left out: the pictures held are at their bound "
                                                "of "
                                             << (DataMade::kPicturesHeld >> 20)
                                             << " MB (the others left out are not told one by "
                                                "one)");
        }
        return false;
    }
    // If the work cannot be taken yet, held goes out of scope here and its room with it, so a
    // waiting picture does not block others.
    if (!luaplus::TakeWorkOrWait(luaplus::PictureUnits(width, height, (long long)file_bytes, deep)))
        return false;
    admitted_ = std::move(held);
    return true;
}

// Returns to the unloaded state, not the failed one, so a later frame tries again. The size is
// kept for layout and for the check in EnsureLoaded, while left_out_ makes Bind show a clear
// texture in the meantime.
void Dx8Surface::LeaveOut(uint32_t width, uint32_t height) {
    texture_.Reset();
    held_ = DataMade();
    admitted_ = DataMade();
    width_ = int(width);
    height_ = int(height);
    memory_use_ = 0;
    state_ = STATE_UNLOADED;
    left_out_ = true;
    left_out_frame_ = FrameTimer::GetInstance().GetTotalFrames();
}

// Cube maps report zero, as memory_use_ is not filled in for them.
size_t Dx8Surface::GetHeldBytes() const {
    return texture_ && !cube_map_ && memory_use_ > 0 ? size_t(memory_use_) : 0;
}

// Only a finished surface with a name hash qualifies, because it can be made again from its file.
// One built from memory has no such source and would be lost.
bool Dx8Surface::CanRelease() const {
    return !keepLoaded && name_hash_ != 0 && state_ == STATE_CREATED && texture_;
}

namespace {
// A depth rather than a flag, so that nested DeferredPictures scopes work: the inner one ending
// does not switch deferral off for the outer one.
int g_deferDepth = 0;
bool g_decodeToCheck = false;
}  // namespace

void DeferredPictures::SetDecodeToCheck(bool on) { g_decodeToCheck = on; }

// The object remembers whether it counted itself, so the destructor undoes exactly what the
// constructor did.
DeferredPictures::DeferredPictures(bool on) : on_(on) {
    if (on_) ++g_deferDepth;
}

DeferredPictures::~DeferredPictures() {
    if (on_) --g_deferDepth;
}

bool DeferredPictures::Active() { return g_deferDepth > 0; }

// Records the size and format from the header and leaves the surface unloaded, so the texture is
// made only when first used. False sends the caller on to make the texture at once, which is also
// how a bad header gets its error reported.
bool Dx8Surface::Defer(const uint8_t* bytes, size_t size) {
    Dx8Graphics* dx = Dx8Graphics::GetInstance();
    if (!dx || !dx->GetD3DDevice() || dx->IsSquareTexturesOnly() || size == 0) return false;
    // The header alone: a damaged body fails, with its reason, when the picture is first made.
    d3d8::ImageInfo info;
    if (Failed(d3d8::ReadImageInfo(bytes, size, &info, nullptr))) return false;
    // With checking on, the whole picture is decoded and thrown away, so a damaged body is found
    // now. This costs a full decode for each deferred picture.
    if (g_decodeToCheck) {
        d3d8::DecodedImage whole;
        if (Failed(d3d8::DecodeImage(bytes, size, &whole, nullptr))) return false;
    }
    width_ = int(info.width);
    height_ = int(info.height);
    format_ = info.format;
    memory_use_ = 0;
    texture_.Reset();
    held_ = DataMade();
    state_ = STATE_UNLOADED;  // EnsureLoaded reads the file again
    return true;
}

// Chooses between pixels from the decoder and the ordinary file read. A picture that is left out
// for now still returns true, because only STATE_FAILED counts as failure.
bool Dx8Surface::Load() {
    Dx8Graphics* dx = Dx8Graphics::GetInstance();
    // A picture decoded ahead is made from the decoder's pixels: its file is not read again.
    // (A first load under DeferredPictures checks the file instead; a device that wants square
    // textures makes them from the file.)
    const bool taken = dx && dx->GetD3DDevice() && !dx->IsSquareTexturesOnly() &&
                       !(!made_before_ && DeferredPictures::Active()) &&
                       ImageDecoder::Get().IsRequested(name_);
    if (!taken) return Surface::Load();
    state_ = STATE_LOADING;
    data_.Free();
    made_before_ = true;
    cube_map_ = false;  // the decoder leaves cube maps to the file
    // No file bytes are passed, so everything must come from the decoder. If its Take finds
    // nothing, the surface ends up failed.
    MakeTexture(nullptr, 0);
    return state_ != STATE_FAILED;
}

void Dx8Surface::CreateFromMemory() {
    const uint8_t* bytes = data_.data;
    const size_t size = data_.size > 0 ? size_t(data_.size) : 0;
    // These facts about the file are recorded before Defer can return, because EnsureLoaded later
    // passes the file size and depth to Admit without the file at hand.
    cube_map_ = d3d8::IsCubeMapFile(bytes, size);
    file_bytes_ = size;
    deep_ = IsDeep(bytes, size);
    const bool first = !made_before_;
    made_before_ = true;
    // Deferral applies to the first load only. Without the made_before_ test, a surface used while
    // a deferring scope is open would be put off again instead of made.
    if (first && !cube_map_ && DeferredPictures::Active() && Defer(bytes, size)) return;
    MakeTexture(bytes, size);
}

// Admits the picture, makes its texture from the decoder or the given bytes, then settles the
// state. It ends in one of three ways: left out and unloaded, failed, or created with its
// reservation moved to held_.
void Dx8Surface::MakeTexture(const uint8_t* bytes, size_t size) {
    Graphics* g = Graphics::GetInstance();
    Dx8Graphics* dx = Dx8Graphics::GetInstance();
    Device* device = dx ? dx->GetD3DDevice() : nullptr;
    const bool mips = g && g->GetMipChain();
    const uint32_t levels = mips ? kDefault : 1;
    const uint32_t mipFilter = mips ? filter::Linear : filter::None;
    texture_.Reset();
    held_ = DataMade();
    // Starts as a failure, so a missing device or an empty source ends in the failed branch
    // without a test of its own.
    Result r = kInvalidCall;
    if (device) {
        // Held and charged by the size its header gives before it is decoded (a cube map by its
        // bytes); one that cannot be is left out for now. A damaged header fails below.
        ImageInfo header;
        size_t file_bytes = size;
        // The order matters: a cube map skips both header reads, and a picture the decoder knows
        // needs no bytes. If all three fail, the code goes on to the load itself, which produces
        // the error.
        const bool known =
            cube_map_ || ImageDecoder::Get().PeekInfo(name_, &header, &file_bytes) ||
            (size > 0 && Succeeded(d3d8::ReadImageInfo(bytes, size, &header, nullptr)));
        if (known && !Admit(header.width, header.height, file_bytes, deep_)) {
            LeaveOut(header.width, header.height);
            return;
        }
        if (cube_map_) {
            Ref<BaseTexture> cube;
            r = d3d8::CreateCubeTextureFromFileInMemory(device, bytes, size, cube.Put());
            if (Succeeded(r)) texture_ = std::move(cube);
        } else {
            ImageInfo info;
            Ref<Texture> tex;
            // A file asked for ahead: decoded by a worker, its rows perhaps written already.
            std::string why, read_as;
            // Take returning true means only that the decoder had this picture; r holds the
            // outcome. Its error text is passed on so that the log below reads the same for either
            // path.
            if (ImageDecoder::Get().Take(name_, device, tex.Put(), &info, &r, &why, &read_as)) {
                if (r == kInvalidData) d3d8::SetLastImageError(why);
                if (data_.name.empty()) data_.name = read_as;
            } else if (size > 0) {
                r = d3d8::CreateTextureFromFileInMemoryEx(
                    device, bytes, size, kDefault, kDefault, levels, 0, Format::Unknown,
                    Pool::Managed, filter::Point, mipFilter, 0, &info, nullptr, tex.Put());
            }
            if (Succeeded(r) && tex) {
                width_ = int(info.width);
                height_ = int(info.height);
                format_ = info.format;
                SurfaceDesc desc;
                if (Succeeded(tex->GetLevelDesc(0, &desc))) {
                    memory_use_ = int(desc.size);
                    format_ = desc.format;
                }
                // These devices get a second texture made from the file, which needs the bytes.
                // The side steps down to the nearest listed size below the larger edge: 600 x 300
                // becomes 512 x 512, and an edge of 64 or less becomes 32.
                if (dx->IsSquareTexturesOnly() && size > 0) {
                    const uint32_t larger = std::max(uint32_t(width_), uint32_t(height_));
                    const uint32_t side = larger > 512   ? 512
                                          : larger > 256 ? 256
                                          : larger > 128 ? 128
                                          : larger > 64  ? 64
                                                         : 32;
                    VT_LOG(MSG_WARNING, "Clamping texture size for texture " << name_);
                    r = d3d8::CreateTextureFromFileInMemoryEx(
                        device, bytes, size, side, side, levels, 0, Format::Unknown, Pool::Managed,
                        filter::Point, mipFilter, 0, &info, nullptr, tex.Put());
                    if (Succeeded(r) && tex) {
                        width_ = height_ = int(side);
                        SurfaceDesc d2;
                        format_ = Succeeded(tex->GetLevelDesc(0, &d2)) ? d2.format : info.format;
                    }
                }
                // Detach hands over the local reference, so the texture ends with one owner and no
                // extra count.
                texture_.Reset(tex.Detach());
            }
        }
    }
    const std::string& fileName = data_.name.empty() ? name_ : data_.name;
    // A portability note, not a failure (every size loads here): once per file.
    if (texture_ && !cube_map_ &&
        ((width_ & (width_ - 1)) != 0 || (height_ & (height_ - 1)) != 0) && FirstNote(fileName))
        VT_LOG(MSG_WARNING, "Texture "
                                << fileName << " is " << width_ << "x" << height_
                                << ". Only pow2 textures will run correctly on some hardware.");
    if (!texture_ || Failed(r)) {
        // The room reserved for this texture is given back, since nothing will occupy it.
        admitted_ = DataMade();
        state_ = STATE_FAILED;
        if (r == kInvalidData && !cube_map_)
            VT_LOG(MSG_ERROR,
                   "Unable to read image " << fileName << " : " << d3d8::GetLastImageError());
        VT_LOG(MSG_LOAD, Dx8Graphics::GetDXErrorText(Failed(r) ? r : kInvalidCall));
        VT_LOG(MSG_LOAD, "Failed to loaded texture " << fileName);
    } else {
        state_ = STATE_CREATED;
        left_out_ = bound_out_ = false;
        // What the texture turned out to take (a compressed one less than four bytes a texel).
        held_ = std::move(admitted_);
        // The reservation was made at four bytes a texel. A 512 x 512 DXT1 texture reserved
        // 1048576 bytes but takes 131072, or 174762 with its mip chain, and the rest returns to
        // the other pictures.
        if (!cube_map_ && memory_use_ > 0)
            held_.Shrink(g && g->GetMipChain() ? memory_use_ + memory_use_ / 3 : memory_use_);
        // Into the device's memory now: the picture's CPU copy goes before the next one loads.
        texture_->PreLoad();
        VT_LOG(MSG_LOAD, "Loaded texture " << fileName);
    }
}

// Answers false when there is no texture, when it is of another type, or when its CPU copy is
// newer, as the opaque mark may then be out of date. It does not load the picture.
bool Dx8Surface::IsOpaque() const {
    const auto* texture = dynamic_cast<const d3d8::detail::TextureImpl*>(texture_.Get());
    return texture && texture->opaque && !texture->cpuNewer;
}

// Loads on demand, then sets the stage in every case where a device exists. A failed picture binds
// null, so the previous texture does not stay on the stage.
bool Dx8Surface::Bind(int stage) {
    EnsureLoaded();
    Dx8Graphics* dx = Dx8Graphics::GetInstance();
    Device* device = dx ? dx->GetD3DDevice() : nullptr;
    if (!device) return true;
    BaseTexture* shown = state_ == STATE_CREATED && texture_ ? texture_.Get() : nullptr;
    if (!shown && left_out_) shown = dx->GetClearTexture();  // it shows nothing
    device->SetTexture(uint32_t(stage), shown);
    return true;
}

// Fills out with ARGB words for level 0, loading the picture first if needed. Callers that need
// real alpha pass false for both flags, which refuses X8R8G8B8 and DXT1. The contents of out count
// only when this returns true.
bool Dx8Surface::ReadTopLevel(bool allowX8, bool allowDxt1, std::vector<uint32_t>& out) {
    EnsureLoaded();
    if (!texture_ || cube_map_) return false;
    Texture* tex = static_cast<Texture*>(texture_.Get());
    const bool direct = format_ == Format::A8R8G8B8 || (allowX8 && format_ == Format::X8R8G8B8);
    const bool dxt = format_ == Format::DXT5 || (allowDxt1 && format_ == Format::DXT1);
    if (!direct && !dxt) return false;
    Ref<d3d8::Surface> level;
    if (Failed(tex->GetSurfaceLevel(0, level.Put())) || !level) return false;
    d3d8::Surface* source = level.Get();
    Ref<d3d8::Surface> copy;
    // Compressed blocks cannot be read as texels, so the level is first converted into an A8R8G8B8
    // surface and that one is locked instead.
    if (dxt) {
        Dx8Graphics* dx = Dx8Graphics::GetInstance();
        Device* device = dx ? dx->GetD3DDevice() : nullptr;
        if (!device ||
            Failed(device->CreateImageSurface(uint32_t(width_), uint32_t(height_), Format::A8R8G8B8,
                                              copy.Put())) ||
            !copy ||
            Failed(d3d8::LoadSurfaceFromSurface(copy.Get(), nullptr, nullptr, level.Get(), nullptr,
                                                nullptr, filter::None, 0)))
            return false;
        source = copy.Get();
    }
    SurfaceDesc desc;
    LockedRect lr;
    bool ok = Succeeded(source->GetDesc(&desc)) &&
              Succeeded(source->LockRect(&lr, nullptr, lock::ReadOnly));
    if (ok) {
        out.assign(size_t(desc.width) * desc.height, 0);
        ok = d3d8::ToArgb(desc.format, static_cast<const uint8_t*>(lr.bits), uint32_t(lr.pitch),
                          desc.width, desc.height, out.data());
        // The top byte of this format carries no meaning, so it is set to 255 to make the pixels
        // opaque.
        if (desc.format == Format::X8R8G8B8)
            for (uint32_t& p : out) p |= 0xFF000000u;
        if (Failed(source->UnlockRect())) ok = false;
    }
    return ok;
}

// The caller owns the returned array and must free it with delete[]. Null means the pixels could
// not be read.
uint32_t* Dx8Surface::GetPixels() {
    std::vector<uint32_t> px;
    if (!ReadTopLevel(true, true, px)) return nullptr;
    uint32_t* out = new uint32_t[px.size()];
    std::copy(px.begin(), px.end(), out);
    return out;
}

// Writes four floats a pixel in the order blue, green, red, alpha, on a scale of 0 to 255. The
// word 0x80FF4020 becomes 32, 64, 255, 128. The caller frees the array with delete[].
float* Dx8Surface::GetPixelsFloat() {
    std::vector<uint32_t> px;
    if (!ReadTopLevel(true, true, px)) return nullptr;
    float* out = new float[px.size() * 4];
    for (size_t i = 0; i < px.size(); ++i) {
        out[i * 4 + 0] = float(px[i] & 0xFF);
        out[i * 4 + 1] = float((px[i] >> 8) & 0xFF);
        out[i * 4 + 2] = float((px[i] >> 16) & 0xFF);
        out[i * 4 + 3] = float((px[i] >> 24) & 0xFF);
    }
    return out;
}

// Only formats with a full alpha channel are accepted, so a picture without one gives null rather
// than a solid mask. The caller owns the result.
AlphaMask* Dx8Surface::GetAlphaMask() {
    std::vector<uint32_t> px;
    if (!ReadTopLevel(false, false, px)) return nullptr;
    AlphaMask* mask = new AlphaMask;
    mask->width = width_;
    mask->height = height_;
    mask->alpha = new uint8_t[px.size()];
    for (size_t i = 0; i < px.size(); ++i) mask->alpha[i] = uint8_t(px[i] >> 24);
    return mask;
}

// Reports what is in memory now, without loading anything, and counts the top level only. A
// surface with no texture, or a cube map, gives zeros.
void Dx8Surface::GetMemoryUse(int& total, int& compressed, int& uncompressed, int& other) {
    total = compressed = uncompressed = other = 0;
    if (!texture_ || cube_map_) return;
    SurfaceDesc desc;
    if (Failed(static_cast<Texture*>(texture_.Get())->GetLevelDesc(0, &desc))) return;
    const int32_t f = int32_t(desc.format);
    if (f >= int32_t(Format::DXT1) && f <= int32_t(Format::DXT5))
        compressed += int(desc.size);
    else
        uncompressed += int(desc.size);
    total = compressed + uncompressed + other;
}

// Draws this picture over 32-bit ARGB rows with its top left corner at x, y, which may lie outside
// the destination. The pitch is in bytes and may exceed the width times four.
void Dx8Surface::BlendInto(uint8_t* rows, int pitch, int destWidth, int destHeight, int x, int y) {
    EnsureLoaded();
    // The format is tested after EnsureLoaded, since loading is what settles it. Compressed
    // pictures are skipped here even though ReadTopLevel could convert them.
    if (!rows || format_ != Format::A8R8G8B8) return;
    std::vector<uint32_t> px;
    if (!ReadTopLevel(false, false, px)) return;
    auto clamp01 = [](float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; };
    for (int i = 0; i < height_; ++i) {
        const int row = y + i;
        if (row < 0 || row >= destHeight) continue;
        uint32_t* dst = reinterpret_cast<uint32_t*>(rows + size_t(row) * size_t(pitch));
        for (int k = 0; k < width_; ++k) {
            const int col = x + k;
            // Clips pixel by pixel: with x = -10, the first ten source columns are skipped and the
            // eleventh lands in column 0.
            if (col < 0 || col >= destWidth) continue;
            const uint32_t s = px[size_t(i) * size_t(width_) + size_t(k)];
            const uint32_t d = dst[col];
            // Alpha as a fraction of 255, so an opaque source stays opaque.
            const float a = float(s >> 24) / 255.0f, b = float(d >> 24) / 255.0f;
            // Mixes one channel by the source alpha. With alpha 51 (a fifth), a source of 200 over
            // 100 gives about 120.
            auto ch = [&](int shift) {
                const float dc = float((d >> shift) & 0xFF) / 255.0f;
                const float sc = float((s >> shift) & 0xFF) / 255.0f;
                return uint32_t(clamp01((1 - a) * dc + a * sc) * 255.0f);
            };
            // The larger alpha wins, so a faint picture drawn over an opaque area leaves it
            // opaque.
            const uint32_t A = uint32_t(clamp01(std::max(a, b)) * 255.0f);
            dst[col] = (A << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
}

// ---- renderer factories ------------------------------------------------------------------------

namespace {
bool g_formatsRegistered = false;

}  // namespace

void Dx8Graphics::RegisterImageFormats() {
    // Registration happens once in the process, even if the renderer is created again.
    if (g_formatsRegistered) return;
    g_formatsRegistered = true;
    res::ResMan& rm = res::ResMan::GetInstance();
    for (const char* ext : {"jpg", "tga", "bmp", "dds", "png"})
        rm.RegisterExtension(&CreateDx8Surface, ext);
    VT_LOG(MSG_INIT, "File formats registered for surface");
}

// Returns a new image that the caller owns, or null when the path is unusable or the load fails.
Image* Dx8Graphics::LoadImage(const std::string& path) {
    if (path.empty()) {
        VT_LOG(MSG_WARNING, "Trying to load texture, but no file-name given");
        return nullptr;
    }
    // Expects a dot and exactly three letters at the end: "a.png" passes, "a.jpeg" does not. The
    // length test comes first, because size() - 4 would wrap around on a shorter path.
    if (path.size() < 4 || path[path.size() - 4] != '.') {
        VT_LOG(MSG_WARNING, "Unable to find the file-type of image file " << path);
        return nullptr;
    }
    const std::string file = ImageFileFor(path);
    if (file.empty()) return nullptr;  // clips are made through CreateAVI
    Image* image = new Image();
    if (!image->Load(file)) {
        delete image;
        return nullptr;
    }
    return image;
}

// Builds a surface directly from the bytes, bypassing the resource manager's lookup by name. An
// image comes back even if decoding failed, so the result being non-null says nothing about the
// picture.
Image* Dx8Graphics::CreateImage(const void* bytes, unsigned count) {
    Image* image = new Image();
    Dx8Surface* surface = new Dx8Surface();
    surface->LoadFromMemory(bytes, int(count));
    surface->CreateFromMemory();
    // CreateFromMemory leaves the file bytes in place. CreateFromData normally frees them, but it
    // is not used here.
    surface->GetData().Free();
    image->SetSurface(surface);
    return image;
}

// Composes one texture from several pictures, blended in list order, so later parts cover earlier
// ones. Parts without an image or a Dx8Surface are skipped.
Image* Dx8Graphics::CreateImageFromParts(int width, int height,
                                         const std::vector<ImageFromPartsEntry>& parts) {
    if (!device_ || width <= 0 || height <= 0) return nullptr;
    Texture* tex = nullptr;
    if (Failed(device_->CreateTexture(uint32_t(width), uint32_t(height), 1, 0, Format::A8R8G8B8,
                                      Pool::Managed, &tex)) ||
        !tex)
        return nullptr;
    LockedRect lr;
    if (Succeeded(tex->LockRect(0, &lr, nullptr, 0))) {
        uint8_t* rows = static_cast<uint8_t*>(lr.bits);
        // A new texture's contents are undefined, and BlendInto mixes with what is there, so the
        // rows are first set to transparent black.
        for (int r = 0; r < height; ++r)
            std::memset(rows + size_t(r) * size_t(lr.pitch), 0, size_t(width) * 4);
        for (const ImageFromPartsEntry& part : parts) {
            if (!part.image) continue;
            if (auto* s = dynamic_cast<Dx8Surface*>(part.image->GetSurface()))
                s->BlendInto(rows, lr.pitch, width, height, part.x, part.y);
        }
        tex->UnlockRect(0);
        // Uploads only after the unlock, once all parts have been written.
        tex->PreLoad();
    }
    // The surface takes over the texture's single reference, so tex must not be released here.
    Dx8Surface* surface = new Dx8Surface(tex, width, height);
    Image* image = new Image();
    image->SetSurface(surface);
    return image;
}

Font* Dx8Graphics::CreateFont(const std::string& name) { return new DX8Font(name); }
