// Render-to-texture target on the d3d8 device.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/d3dx8.h"
#include "platform/d3d8/ref.h"
#include "render/image_cache.h"

// Owns its device objects through Ref members, which are either all set or partly empty after a
// failed Create. A set rts_ means the other two exist as well.
class DX8ImageCache : public ImageCache {
public:
    DX8ImageCache();
    ~DX8ImageCache() override;

    void Create(int width, int height, int bits) override;
    void Clear(uint32_t color) override;
    bool BeginRender() override;
    void EndRender() override;
    void OnDeviceLost() override;
    void OnDeviceRestored() override;
    bool SaveContents() override;
    bool RestoreContents() override;
    void Convolve(const int* kernel, unsigned kernelWidth, unsigned kernelHeight,
                  int divisor) override;
    void BindTexture(int stage) override;

    int GetWidth() const override { return width_; }
    int GetHeight() const override { return height_; }
    bool HasContents() const override { return has_contents_; }
    // False after a failed Create or a device loss, until a rebuild succeeds.
    bool HasTarget() const { return bool(rts_); }
    d3d8::Texture* GetTexture() const { return texture_.Get(); }
    static d3d8::Format FormatForBits(int bits);

private:
    void ReleaseTarget();
    // A system-memory copy of the target; null when any step fails.
    d3d8::Ref<d3d8::Texture> MakeSystemCopy();

    int width_ = 0;
    int height_ = 0;
    // Kept only so that the target can be created again with the same depth after a device loss.
    int bits_ = 32;
    bool unused_ = false;
    // Set by EndRender or a successful restore, and cleared whenever the target is recreated or
    // lost. SaveContents refuses to run without it.
    bool has_contents_ = false;
    d3d8::Format format_ = d3d8::Format::A8R8G8B8;
    d3d8::Ref<d3d8::RenderToSurface> rts_;
    d3d8::Ref<d3d8::Texture> texture_;
    d3d8::Ref<d3d8::Surface> surface_;
    int saved_letterbox_x_ = 0;
    int saved_letterbox_y_ = 0;
    // The size saved_ was taken at, compared with the current size before restoring.
    int saved_width_ = 0;
    int saved_height_ = 0;
    std::vector<uint32_t> saved_;  // ARGB words, rows from the top
};
