// An off-screen render target: drawn into between BeginRender and EndRender, then bound like
// any texture. Lives in the default pool: it lets go of its target when the device is lost and
// makes it again afterwards.
#pragma once

#include <cstdint>

class ImageCache {
public:
    ImageCache() = default;
    virtual ~ImageCache() = default;
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    virtual void Create(int width, int height, int bits) = 0;
    virtual void Clear(uint32_t color) = 0;
    virtual bool BeginRender() = 0;
    virtual void EndRender() = 0;
    virtual void OnDeviceLost() = 0;
    virtual void OnDeviceRestored() = 0;
    virtual bool SaveContents() { return false; }
    virtual bool RestoreContents() { return false; }
    virtual void Convolve(const int* kernel, unsigned kernelWidth, unsigned kernelHeight,
                          int divisor) {
        (void)kernel;
        (void)kernelWidth;
        (void)kernelHeight;
        (void)divisor;
    }
    virtual void BindTexture(int stage) = 0;
    // The texture's size in pixels as made (0 before Create).
    virtual int GetWidth() const { return 0; }
    virtual int GetHeight() const { return 0; }
    // True while the texture holds a finished picture: set by EndRender and RestoreContents,
    // cleared by Create and by a device loss.
    virtual bool HasContents() const { return false; }
};
