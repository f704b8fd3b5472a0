// Images and the shared surfaces behind them. An Image is a small drawable handle (name, size,
// surface); a Surface is a resource of the resource manager holding the file's bytes while they
// load and then the texture made from them. Images of one file name share one surface.
#pragma once

#include <cstdint>
#include <string>

#include "core/res_man.h"

class Surface;

class Image {
public:
    Image() = default;
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    virtual bool Load(const std::string& name);
    virtual void SetSurface(Surface* surface);
    virtual bool Update() { return true; }
    virtual Surface* GetSurface() { return surface_; }

    bool Bind(int stage);
    const std::string& GetName() const { return name_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

protected:
    std::string name_;
    int width_ = 256;
    int height_ = 256;
    Surface* surface_ = nullptr;
};

// Per-pixel alpha of an image, rows from the top; owned by the caller.
struct AlphaMask {
    int width = 0;
    int height = 0;
    uint8_t* alpha = nullptr;
    ~AlphaMask() { delete[] alpha; }
};

class Surface : public res::ResourceFile {
public:
    Surface() = default;

    // On data loaded: reloads an unloaded surface, or turns the loaded bytes into a texture.
    void CreateFromData() override;
    virtual bool Bind(int stage) = 0;
    // Each of these returns a new object (caller frees) or null.
    virtual AlphaMask* GetAlphaMask() = 0;
    virtual uint32_t* GetPixels() = 0;
    virtual float* GetPixelsFloat() = 0;
    virtual void GetMemoryUse(int& total, int& compressed, int& uncompressed, int& other) = 0;
    virtual void CreateFromMemory() = 0;
    // Every texel has alpha 1, as far as the device knows once the texels were uploaded.
    virtual bool IsOpaque() const { return false; }

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    bool IsCubeMap() const { return cube_map_; }
    bool keepLoaded = false;

protected:
    // Frees the texture once no image uses it; a surface filed with nobody (made from memory)
    // goes away with its last image.
    void OnLastUserGone() override;

    int width_ = 256;
    int height_ = 256;
    int memory_use_ = 0;
    bool cube_map_ = false;
};
