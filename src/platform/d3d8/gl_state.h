// The OpenGL state the device last set (framebuffer, textures, unit, samplers, blending, culling,
// scissor, viewport, colour mask, element buffer, vertex attributes), so a setting already in
// place costs no call. Every change calls the hook given first: the device sends its held draw,
// which must be drawn with the state it was held under.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/d3d8/device_base.h"

namespace d3d8 {
namespace gl {

class GlState {
public:
    explicit GlState(std::function<void()> beforeChange) : beforeChange_(std::move(beforeChange)) {}

    // After OpenGL state was changed behind the cache (another context was current).
    void Forget();

    void BindFramebuffer(GLuint fb);
    GLuint framebuffer() const { return framebuffer_; }
    // Unbinds `fb` where it is bound (no draw is held into it) and deletes it.
    void DeleteFramebuffer(GLuint fb);
    // Copies between two framebuffers with no scissor, every channel written; GL_FRAMEBUFFER
    // is 0 after.
    void Blit(GLuint read, GLuint draw, const GLint from[4], const GLint to[4], GLenum filter);

    void BindTexture(uint32_t unit, GLuint texture);
    // Binds on unit 0 and makes it the active unit, for calls on GL_TEXTURE_2D itself.
    void BindForWrite(GLuint texture);
    // `texture` is deleted or handed elsewhere: a later texture may get its name.
    void ForgetTexture(GLuint texture);

    // The samplers of the two units: made and bound when the context starts, deleted when it
    // stops. A sampler's parameters live with it, so Forget keeps them.
    struct Sampler {
        GLint min, mag, wrapS, wrapT;
        uint32_t border;  // ARGB
    };
    void MakeSamplers();
    void DeleteSamplers();
    // The unit's sampler parameters as last set; null before the first.
    const Sampler* sampler(uint32_t unit) const {
        return samplerSet_[unit] ? &samplers_[unit] : nullptr;
    }
    // Sets the parameters that differ (changes are costly for software rasterizers).
    // `heldReadAlike`: the held draws read the same under the new parameters, so the change
    // does not call the hook.
    void SetSampler(uint32_t unit, const Sampler& s, bool heldReadAlike = false);

    void BindElements(GLuint buffer);
    // `buffer` was bound to GL_ELEMENT_ARRAY_BUFFER behind the cache.
    void ElementsBound(GLuint buffer) { elements_ = buffer; }
    // Points the attributes at `buffer` for `layout`. `key` names the layout in the `ring`-th
    // buffer of the vertex ring, which is pointed at once until either changes; kOwnBuffer: a
    // buffer of the draw's own, pointed at each time.
    static constexpr uint32_t kOwnBuffer = ~0u;
    void PointAttributes(const detail::VertexLayout& layout, GLsizei stride, GLuint buffer,
                         uint32_t key, uint32_t ring);

    // Blending on or off; the factors and equation are set only while it is on.
    void SetBlend(bool on, GLenum src, GLenum dst, GLenum equation);
    // Culling on or off; the front face and the face culled are set only while it is on.
    void SetCull(bool on, GLenum front, GLenum face);
    void SetPolygonMode(GLenum mode);

    void SetScissor(bool on, GLint x, GLint y, GLsizei w, GLsizei h);
    bool scissorOn() const { return scissorOn_ == 1; }
    const GLint* scissor() const { return scissor_; }  // x, y, w, h
    void SetViewport(GLint x, GLint y, GLsizei w, GLsizei h);
    // The OpenGL colour mask's bits (1 red, 2 green, 4 blue, 8 alpha).
    void SetColorMask(uint32_t mask);
    uint32_t colorMask() const { return colorMask_; }

private:
    std::function<void()> beforeChange_;
    // ~0 or -1: not known.
    GLuint framebuffer_ = ~0u;
    GLuint textures_[2] = {~0u, ~0u};
    GLuint activeUnit_ = ~0u;
    GLuint samplerIds_[2] = {0, 0};
    Sampler samplers_[2] = {};
    bool samplerSet_[2] = {false, false};
    GLuint elements_ = ~0u;
    int blendOn_ = -1;
    GLenum blendSrc_ = 0, blendDst_ = 0, blendEquation_ = 0;
    uint32_t colorMask_ = ~0u;
    int cullOn_ = -1;
    GLenum frontFace_ = 0, cullFace_ = 0, polygonMode_ = 0;
    int scissorOn_ = -1;
    GLint scissor_[4] = {-1, -1, -1, -1};
    GLint viewport_[4] = {-1, -1, -1, -1};
    uint32_t attributesKey_ = ~0u;  // the vertex layout the attribute pointers describe
    uint32_t attributesRing_ = 0;   // the vertex ring's buffer they point into
};

}  // namespace gl
}  // namespace d3d8
