// Clips and dynamic images on the d3d8 device: dynamic textures in the default pool.
#pragma once

#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/ref.h"
#include "render/media/avi.h"

class Dx8AVI : public AVI {
public:
    Dx8AVI() = default;
    ~Dx8AVI() override;

    Surface* GetSurface() override { return nullptr; }
    bool Bind(int stage) override;
    void OnDeviceLost() override;
    void OnDeviceRestored() override;
    void CopyFrameToTexture() override;
    bool CreateTexture() override;
    bool ReleaseTexture() override;

    d3d8::Texture* GetTexture() const { return texture_.Get(); }

private:
    d3d8::Ref<d3d8::Texture> texture_;
    // Between a device loss and the next reset no texture is made (the device would refuse the
    // reset); once the renderer's device generation moves on, the next frame makes it again.
    bool lost_ = false;
    uint32_t lost_generation_ = 0;
};

class Dx8DynamicImage : public DynamicImage, public DeviceResource {
public:
    Dx8DynamicImage(int width, int height, int format);
    ~Dx8DynamicImage() override;

    Surface* GetSurface() override { return nullptr; }
    bool Bind(int stage) override;
    bool Upload(const void* pixels) override;
    bool CreateTexture() override;
    // The texture goes before a reset; afterwards it is made again holding the last upload.
    void OnDeviceLost() override;
    void OnDeviceRestored() override;

    d3d8::Texture* GetTexture() const { return texture_.Get(); }

private:
    void ReleaseTexture();

    d3d8::Ref<d3d8::Texture> texture_;
    std::vector<uint8_t> last_upload_;
    bool lost_ = false;  // as for clips
    uint32_t lost_generation_ = 0;
};

// The texture's format for a dynamic image of the given colour depth.
d3d8::Format DynamicImageFormat(int depth);
