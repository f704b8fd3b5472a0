// Released textures' storage kept for new textures of the same size and format. Storage made
// anew is zero-filled by the driver (a new 1024 x 768 picture's costs tens of milliseconds on a
// busy machine); a released texture's is kept, newest last, for the next texture of its size
// and format. Its old texels do not show: a new picture's first use uploads its zeroed CPU copy,
// rows written straight in come with their own texels, and a new render target is cleared.
// Render targets keep their framebuffers, within a limit of their own, so pictures going
// through do not push out the few targets made again and again. The program bounds the
// pictures' part further, once a frame (Trim).
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d8/device_base.h"
#include "platform/d3d8/gl_state.h"

namespace d3d8 {
namespace gl {

class TexturePool {
public:
    // Deletes through `state` (which forgets what it had bound).
    explicit TexturePool(GlState& state) : state_(state) {}

    // The most bytes kept of pictures and of render targets.
    void SetLimits(size_t pictureBytes, size_t targetBytes) {
        pictureLimit_ = pictureBytes;
        targetLimit_ = targetBytes;
    }
    // Keeps the storage of `t` (its handles are then 0), letting the oldest of its kind go past
    // the limit; false when it is not kept.
    bool Put(detail::TextureImpl* t);
    // Gives `t` kept storage of its size and format; false when none is kept.
    bool Take(detail::TextureImpl* t);
    // Lets pictures' storage go, oldest first, until at most `bytes` are kept.
    void Trim(size_t bytes);
    // Lets all of it go.
    void Empty();

    size_t pictureBytes() const { return pictureBytes_; }
    size_t targetBytes() const { return targetBytes_; }

private:
    struct Kept {
        GLuint texture;
        GLuint framebuffer;  // a render target's; 0 for a picture
        uint32_t width, height;
        Format format;
        size_t bytes;
    };
    // Lets the oldest of the kind go (render targets or pictures) until `bytes` are kept.
    void Shrink(bool targets, size_t bytes);
    void Delete(const Kept& k);

    GlState& state_;
    std::vector<Kept> kept_;  // oldest first
    size_t pictureBytes_ = 0, targetBytes_ = 0;
    size_t pictureLimit_ = 0, targetLimit_ = 0;
};

}  // namespace gl
}  // namespace d3d8
