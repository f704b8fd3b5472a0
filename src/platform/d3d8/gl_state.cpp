// The OpenGL backend's cached state (see gl_state.h).
#include "platform/d3d8/gl_state.h"

#include <cstring>

namespace d3d8 {
namespace gl {

// Passes OpenGL settings on only when they differ from the ones remembered here. The usual setter
// compares, calls beforeChange_ while the old state is still in place, makes the OpenGL call and
// stores the value; the hook comes first because it sends the draw held under the old state.
// Forget puts marks for unknown in place of remembered values, such as ~0u for the framebuffer, so
// the next bind is sent even if it repeats the last. Blit and DeleteFramebuffer bind framebuffers
// without the hook and correct framebuffer_ themselves.
void GlState::Forget() {
    framebuffer_ = ~0u;
    textures_[0] = textures_[1] = ~0u;
    activeUnit_ = ~0u;
    elements_ = ~0u;
    blendOn_ = cullOn_ = scissorOn_ = -1;
    blendSrc_ = blendDst_ = blendEquation_ = frontFace_ = cullFace_ = polygonMode_ = 0;
    colorMask_ = ~0u;
    for (GLint& v : scissor_) v = -1;
    for (GLint& v : viewport_) v = -1;
    attributesKey_ = ~0u;
}

void GlState::BindFramebuffer(GLuint fb) {
    if (framebuffer_ == fb) return;
    beforeChange_();
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    framebuffer_ = fb;
}

void GlState::DeleteFramebuffer(GLuint fb) {
    // Deleting frees the name for reuse. Were it still remembered, binding a new framebuffer of
    // the same name would be skipped.
    if (framebuffer_ == fb) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        framebuffer_ = 0;
    }
    glDeleteFramebuffers(1, &fb);
}

void GlState::Blit(GLuint read, GLuint draw, const GLint from[4], const GLint to[4],
                   GLenum filter) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    // Read and draw bindings may now differ, which one remembered name cannot express. Scissor and
    // mask go through their setters, so the cache knows they changed and a later draw gets its own
    // values set again.
    framebuffer_ = ~0u;
    SetScissor(false, 0, 0, 0, 0);
    SetColorMask(0xF);
    glBlitFramebuffer(from[0], from[1], from[2], from[3], to[0], to[1], to[2], to[3],
                      GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    framebuffer_ = 0;
}

void GlState::BindTexture(uint32_t unit, GLuint texture) {
    if (textures_[unit] == texture) return;
    beforeChange_();
    // glBindTexture acts on the active unit, so the unit is switched first.
    if (activeUnit_ != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    textures_[unit] = texture;
}

void GlState::BindForWrite(GLuint texture) {
    // BindTexture returns early when the texture is already on unit 0, even while unit 1 is
    // active, and a following glTexImage2D would then write to unit 1's texture. So the unit is
    // switched here first.
    if (activeUnit_ != 0) {
        beforeChange_();
        glActiveTexture(GL_TEXTURE0);
        activeUnit_ = 0;
    }
    BindTexture(0, texture);
}

void GlState::ForgetTexture(GLuint texture) {
    for (GLuint& bound : textures_)
        if (bound == texture) bound = ~0u;
}

void GlState::MakeSamplers() {
    glGenSamplers(2, samplerIds_);
    glBindSampler(0, samplerIds_[0]);
    glBindSampler(1, samplerIds_[1]);
    // Marked as not set, so the first SetSampler on each unit sends all the parameters.
    samplerSet_[0] = samplerSet_[1] = false;
}

void GlState::DeleteSamplers() {
    glDeleteSamplers(2, samplerIds_);
    samplerIds_[0] = samplerIds_[1] = 0;
    samplerSet_[0] = samplerSet_[1] = false;
}

void GlState::SetSampler(uint32_t unit, const Sampler& want, bool heldReadAlike) {
    const bool set = samplerSet_[unit];
    Sampler& have = samplers_[unit];
    // Comparing bytes works because the fields of Sampler are all four bytes wide and leave no
    // padding.
    if (set && std::memcmp(&have, &want, sizeof have) == 0) return;
    if (!heldReadAlike) beforeChange_();
    const GLuint sm = samplerIds_[unit];
    if (!set || have.min != want.min) glSamplerParameteri(sm, GL_TEXTURE_MIN_FILTER, want.min);
    if (!set || have.mag != want.mag) glSamplerParameteri(sm, GL_TEXTURE_MAG_FILTER, want.mag);
    if (!set || have.wrapS != want.wrapS) glSamplerParameteri(sm, GL_TEXTURE_WRAP_S, want.wrapS);
    if (!set || have.wrapT != want.wrapT) glSamplerParameteri(sm, GL_TEXTURE_WRAP_T, want.wrapT);
    if (!set || have.border != want.border) {
        // Unpacks ARGB into the red, green, blue, alpha order OpenGL takes: 0x80FF0000 becomes
        // 1.0, 0, 0 and 128 / 255, about 0.5.
        const uint32_t bc = want.border;
        float border[4] = {((bc >> 16) & 255) / 255.0f, ((bc >> 8) & 255) / 255.0f,
                           (bc & 255) / 255.0f, (bc >> 24) / 255.0f};
        glSamplerParameterfv(sm, GL_TEXTURE_BORDER_COLOR, border);
    }
    have = want;
    samplerSet_[unit] = true;
}

void GlState::BindElements(GLuint buffer) {
    // OpenGL keeps this binding in the bound vertex array object, so elements_ holds only while
    // the same one stays bound.
    if (elements_ == buffer) return;
    beforeChange_();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    elements_ = buffer;
}

void GlState::PointAttributes(const detail::VertexLayout& layout, GLsizei stride, GLuint buffer,
                              uint32_t key, uint32_t ring) {
    if (attributesRing_ != ring) {  // the ring grew: a buffer of its own
        attributesRing_ = ring;
        attributesKey_ = ~0u;
    }
    // kOwnBuffer equals the mark for unknown, so a draw from its own buffer is never skipped and
    // also makes the next ring draw point its attributes again.
    if (key != kOwnBuffer && attributesKey_ == key) return;
    attributesKey_ = key;
    beforeChange_();
    // glVertexAttribPointer records the buffer bound at that moment, so the bind must come first;
    // its pointer arguments are byte offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    auto at = [](int offset) {
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
    };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, layout.rhw ? 4 : 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    if (layout.diffuse >= 0) {
        glEnableVertexAttribArray(1);
        // GL_BGRA reads the bytes as blue, green, red, alpha, the memory order of a little-endian
        // ARGB word, and requires the normalized flag.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(layout.diffuse));
    } else {
        glDisableVertexAttribArray(1);
        // With the array off the shader reads this constant, so vertices without a colour are
        // white.
        glVertexAttrib4f(1, 1, 1, 1, 1);
    }
    for (int i = 0; i < 2; ++i) {
        if (layout.tex[i] >= 0) {
            glEnableVertexAttribArray(2 + i);
            glVertexAttribPointer(2 + i, 2, GL_FLOAT, GL_FALSE, stride, at(layout.tex[i]));
        } else {
            glDisableVertexAttribArray(2 + i);
            glVertexAttrib4f(2 + i, 0, 0, 0, 1);
        }
    }
}

void GlState::SetBlend(bool on, GLenum src, GLenum dst, GLenum equation) {
    if (blendOn_ != int(on)) {
        beforeChange_();
        if (on)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        blendOn_ = on;
    }
    // Factors and equation have no effect while blending is off. They stay as last set and are
    // compared again once it is on.
    if (!on) return;
    if (blendSrc_ != src || blendDst_ != dst) {
        beforeChange_();
        glBlendFunc(src, dst);
        blendSrc_ = src;
        blendDst_ = dst;
    }
    if (blendEquation_ != equation) {
        beforeChange_();
        glBlendEquation(equation);
        blendEquation_ = equation;
    }
}

void GlState::SetCull(bool on, GLenum front, GLenum face) {
    if (cullOn_ != int(on)) {
        beforeChange_();
        if (on)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        cullOn_ = on;
    }
    if (!on) return;
    // One call of the hook covers both changes, as it runs before either is made.
    if (frontFace_ != front || cullFace_ != face) beforeChange_();
    if (frontFace_ != front) glFrontFace(front);
    if (cullFace_ != face) glCullFace(face);
    frontFace_ = front;
    cullFace_ = face;
}

void GlState::SetPolygonMode(GLenum mode) {
    if (polygonMode_ == mode) return;
    beforeChange_();
    glPolygonMode(GL_FRONT_AND_BACK, mode);
    polygonMode_ = mode;
}

void GlState::SetScissor(bool on, GLint x, GLint y, GLsizei w, GLsizei h) {
    if (scissorOn_ != int(on)) {
        beforeChange_();
        if (on)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
        scissorOn_ = on;
    }
    // The rectangle is left alone while the test is off, so scissor() can then return an older
    // one.
    if (on && (scissor_[0] != x || scissor_[1] != y || scissor_[2] != w || scissor_[3] != h)) {
        beforeChange_();
        glScissor(x, y, w, h);
        scissor_[0] = x, scissor_[1] = y, scissor_[2] = w, scissor_[3] = h;
    }
}

void GlState::SetViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    if (viewport_[0] == x && viewport_[1] == y && viewport_[2] == w && viewport_[3] == h) return;
    beforeChange_();
    glViewport(x, y, w, h);
    viewport_[0] = x, viewport_[1] = y, viewport_[2] = w, viewport_[3] = h;
}

void GlState::SetColorMask(uint32_t mask) {
    if (colorMask_ == mask) return;
    beforeChange_();
    // A mask of 7, for example, writes red, green and blue and keeps the target's alpha.
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
    colorMask_ = mask;
}

}  // namespace gl
}  // namespace d3d8
