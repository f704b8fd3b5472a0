// Surfaces on the d3d8 device: file bytes become a managed texture through the image helpers.
#pragma once

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/ref.h"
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
    // Under DeferredPictures: checks the picture's header and keeps only its size; false when
    // it is not a picture (the caller's load reports it).
    bool Defer(const uint8_t* bytes, size_t size);
    // The texture from the decoder's pixels when it holds the file, else from `bytes`.
    void MakeTexture(const uint8_t* bytes, size_t size);
    // The top level as ARGB words (decompressing DXT when `allowDxt`), or empty.
    bool ReadTopLevel(bool allowX8, bool allowDxt1, std::vector<uint32_t>& out);

    d3d8::Ref<d3d8::BaseTexture> texture_;
    d3d8::Format format_ = d3d8::Format::Unknown;
    bool made_before_ = false;  // only a surface's first creation is deferred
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
