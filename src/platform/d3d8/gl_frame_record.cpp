// The OpenGL backend's clears and draws as they reach it (kept until Present where frames are
// kept, see gl_frame_keeper.h), the bound on frames in flight and the window's saved picture.
#include <cstdint>
#include <cstring>

#include "platform/d3d8/gl_internal.h"

namespace d3d8 {
namespace gl {

uint8_t* GlDevice::BackendStreamRoom(uint32_t bytes, uint32_t stride) {
    if (uint8_t* room = keeper_.Room(bytes)) return room;
    if (uint8_t* room = RingRoom(bytes, stride)) return room;
    // Without room in the ring: CPU memory, copied as any other draw's vertices.
    return DeviceBase::BackendStreamRoom(bytes, stride);
}

void GlDevice::BackendClear(const Rect& r, uint32_t color) {
    if (!keeper_.KeepClear(r, color)) ClearNow(r, color);
}

void GlDevice::BackendDraw(const DrawCall& call) {
    if (!keeper_.KeepDraw(call)) DrawNow(call);
}

void GlDevice::BackendSync(const TextureImpl* t) { keeper_.Sync(t); }

void GlDevice::DropKeptFrames() {
    keeper_.Drop();
    savedValid_ = false;
}

void GlDevice::BoundFramesInFlight() {
    if (switches_.frames_in_flight == 0) return;
    GLsync& slot = frameFences_[frameFence_];
    if (slot) {
        glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
        glDeleteSync(slot);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);  // the wait's flush bit sends it
    frameFence_ = (frameFence_ + 1) % switches_.frames_in_flight;
}

void GlDevice::DropFrameFences() {
    for (GLsync& f : frameFences_) {
        if (f) glDeleteSync(f);
        f = nullptr;
    }
    frameFence_ = 0;
}

void GlDevice::DeleteSavedPicture() {
    if (savedFramebuffer_) {
        if (glState_.framebuffer() == savedFramebuffer_) glState_.BindFramebuffer(0);
        glState_.DeleteFramebuffer(savedFramebuffer_);
    }
    glState_.ForgetTexture(savedPicture_);
    if (savedPicture_) glDeleteTextures(1, &savedPicture_);
    savedPicture_ = savedFramebuffer_ = 0;
    savedValid_ = false;
}

void GlDevice::SizeWindowTarget(GLuint& texture, GLuint& framebuffer, GLsizei& tw, GLsizei& th,
                                GLsizei w, GLsizei h) {
    if (texture && tw == w && th == h) return;
    if (!texture) glGenTextures(1, &texture);
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    glState_.BindForWrite(texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glState_.BindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    tw = w;
    th = h;
}

// The window's back buffer drawn straight into is gone after a swap: a picture shown again is
// copied into it from a texture that kept it (`toWindow`), or kept from it.
void GlDevice::CopyWindowPicture(bool toWindow) {
    const TextureImpl* bb = backBuffer();
    const GLsizei w = static_cast<GLsizei>(bb->width), h = static_cast<GLsizei>(bb->height);
    FlushHeld();
    SizeWindowTarget(savedPicture_, savedFramebuffer_, savedW_, savedH_, w, h);
    const GLint whole[4] = {0, 0, w, h};
    glState_.Blit(toWindow ? savedFramebuffer_ : 0, toWindow ? 0 : savedFramebuffer_, whole, whole,
                  GL_NEAREST);
}

}  // namespace gl
}  // namespace d3d8
