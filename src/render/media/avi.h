// Video clips and dynamic images: images whose pixels change while they are shown.
//
// An AVI decodes its file frame by frame into a 32-bit bitmap and copies the due frame into a
// texture of its renderer; a DynamicImage takes its pixels from the program. Both live in the
// default pool: the renderer tells them before a device reset (they drop their textures) and
// after it (they make them again).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/graphics.h"
#include "render/image.h"

namespace vfw {
class Stream;
class FrameReader;
class DrawContext;
struct Dib;
struct StreamInfo;
}  // namespace vfw

class AVI : public Image, public DeviceResource {
public:
    static constexpr uint32_t kTypeTag = 0x00617669;  // 'avi'

    AVI();
    ~AVI() override;

    // Opens the clip at path (a disk file; clips are never read from the archive) and puts its
    // first frame into the texture. False, with the reason logged, when the clip cannot play.
    bool Load(const std::string& path) override;
    // Advances by the frame timer's smoothed step; true when the clip passed its last frame.
    bool Update() override;
    // Advances by `seconds`. At most one frame is decoded, however many are skipped.
    bool Step(float seconds);

    virtual bool Bind(int stage) = 0;
    virtual uint32_t GetTypeTag() const { return kTypeTag; }
    void OnDeviceLost() override = 0;
    void OnDeviceRestored() override = 0;
    virtual void CopyFrameToTexture() = 0;
    virtual bool CreateTexture() = 0;
    virtual bool ReleaseTexture() = 0;

    int GetFrameCount() const { return frame_count_; }
    int GetMsPerFrame() const { return ms_per_frame_; }
    int GetCurrentFrame() const { return current_frame_; }
    // Kept inside the clip's frames.
    void SetCurrentFrame(int frame);
    float GetTimeToNextFrame() const { return time_to_next_frame_; }
    bool IsReady() const { return ready_; }

    bool paused = false;
    bool looping = true;

protected:
    // Closes the bitmap, the drawing handle, the frame reader and the stream, each once.
    void CloseVideo();
    // The decoded frame: width x height pixels, rows bottom-up, 4 bytes each (B, G, R, 0).
    const uint8_t* FrameBits() const;
    size_t FramePitch() const { return size_t(width_) * 4; }

    bool ready_ = false;

private:
    vfw::Stream* stream_ = nullptr;
    vfw::FrameReader* reader_ = nullptr;
    vfw::DrawContext* draw_ = nullptr;
    std::unique_ptr<vfw::Dib> dib_;
    bool library_open_ = false;
    int frame_count_ = 0;
    int ms_per_frame_ = 0;
    int current_frame_ = 0;
    float time_to_next_frame_ = 0.0f;
};

class DynamicImage : public Image {
public:
    static constexpr uint32_t kTypeTag = 0x64796E78;  // 'dynx'

    DynamicImage(int width, int height, int format);

    // Makes the texture (cleared to 0) and names the image "dynamic".
    bool Load(const std::string& name) override;
    bool Update() override { return false; }

    virtual bool Bind(int stage) = 0;
    virtual uint32_t GetTypeTag() const { return kTypeTag; }
    // Copies width x height tightly packed 32-bit pixels (B, G, R, A bytes, rows in texture
    // order) into the texture.
    virtual bool Upload(const void* pixels) = 0;
    virtual bool CreateTexture() = 0;

protected:
    uint16_t format_ = 32;
};
