// Surfaces on the d3d8 device: file bytes become a managed texture through the image helpers.
// A picture's texture is held against the bound of the pictures all screens hold
// (luaplus::DataMade::kPicturesHeld) and its decoding charged before it starts (by the size its
// header gives). A picture past the bound, or whose work cannot be done now, is left out for now:
// its size is known, it draws as nothing, and its next use in a later frame tries again.
#pragma once

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/ref.h"
#include "platform/luaplus/data_made.h"
#include "render/image.h"

class Dx8Surface : public Surface {
public:
    Dx8Surface() = default;
    // Wraps an existing A8R8G8B8 texture (one reference is taken over).
    Dx8Surface(d3d8::Texture* texture, int width, int height);
    ~Dx8Surface() override;

    void Unload() override;
    bool Bind(int stage) override;
    AlphaMask* GetAlphaMask() override;
    uint32_t* GetPixels() override;
    float* GetPixelsFloat() override;
    void GetMemoryUse(int& total, int& compressed, int& uncompressed, int& other) override;
    // A picture the decoder holds (ImageDecoder::Request) is made from its pixels without
    // reading the file; any other is loaded from its file.
    bool Load() override;
    void CreateFromMemory() override;
    bool IsOpaque() const override;
    size_t GetHeldBytes() const override;
    // A texture made from a file it can read again, not marked keep loaded.
    bool CanRelease() const override;

    // Blends the texture over locked A8R8G8B8 rows at (x, y).
    void BlendInto(uint8_t* rows, int pitch, int destWidth, int destHeight, int x, int y);

    d3d8::BaseTexture* GetTexture() const { return texture_.Get(); }

private:
    // Reloads an unloaded surface before use.
    void EnsureLoaded();
    // Holds the bytes of the picture's texture against the pictures held (releasing pictures
    // no screen used lately when they are at their bound) and charges its decoding; false when
    // it is left out for now. `deep`: 16 bits a channel.
    bool Admit(uint32_t width, uint32_t height, size_t file_bytes, bool deep);
    // Left out for now at this size: no texture, tried again at its next use in a later frame.
    void LeaveOut(uint32_t width, uint32_t height);
    // Under DeferredPictures: checks the picture's header and keeps only its size; false when
    // it is not a picture (the caller's load reports it).
    bool Defer(const uint8_t* bytes, size_t size);
    // The texture from the decoder's pixels when it holds the file, else from `bytes`.
    void MakeTexture(const uint8_t* bytes, size_t size);
    // The top level as ARGB words (decompressing DXT when `allowDxt`), or empty.
    bool ReadTopLevel(bool allowX8, bool allowDxt1, std::vector<uint32_t>& out);

    d3d8::Ref<d3d8::BaseTexture> texture_;
    d3d8::Format format_ = d3d8::Format::Unknown;
    bool made_before_ = false;    // only a surface's first creation is deferred
    luaplus::DataMade held_;      // the texture's bytes, against the pictures held
    luaplus::DataMade admitted_;  // held by Admit for the texture about to be made
    size_t file_bytes_ = 0;       // of the file last read
    bool deep_ = false;           // 16 bits a channel
    bool left_out_ = false;
    bool bound_out_ = false;   // left out for the pictures held, counted once
    int left_out_frame_ = -1;  // the frame it was last left out in
};

// While one is alive, a picture file loaded for the first time is checked by its header (a file
// that is no picture fails as before), but it is decoded and its texture made only when the
// picture is first drawn or read: what a screen holds and does not show yet takes no texture
// memory and no decoding. A damaged body fails then, logged with its reason. Main thread.
class DeferredPictures {
public:
    explicit DeferredPictures(bool on = true);
    ~DeferredPictures();
    DeferredPictures(const DeferredPictures&) = delete;
    DeferredPictures& operator=(const DeferredPictures&) = delete;
    static bool Active();
    // For benchmarks: each deferred picture decoded whole to check it, as before the header
    // was enough.
    static void SetDecodeToCheck(bool on);

private:
    bool on_;
};

// Makes an empty surface: the creator registered for the image extensions.
res::ResourceFile* CreateDx8Surface();
