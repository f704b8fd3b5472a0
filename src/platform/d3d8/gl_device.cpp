// The OpenGL 3.3 core backend of the d3d8 layer.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/d3d8/device_base.h"
#include "platform/d3d8/formats.h"

namespace d3d8 {
namespace {

using detail::DeviceBase;
using detail::DrawCall;
using detail::Shared;
using detail::TextureImpl;

FaultPlan g_plan;
bool g_planSet = false;

FaultPlan CurrentPlan() {
    if (g_planSet) return g_plan;
    FaultPlan plan;
    if (const char* env = std::getenv("VT_D3D8_FAULTS")) {
        if (!ParseFaultPlan(env, &plan))
            std::fprintf(stderr, "d3d8: VT_D3D8_FAULTS could not be read: %s\n", env);
    }
    return plan;
}

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv0;
layout(location = 3) in vec2 aUv1;
uniform int uRhw;
uniform vec2 uTarget;
uniform mat4 uWvp;
uniform vec2 uPixel;
out vec4 vColor;
out vec2 vUv0;
out vec2 vUv1;
void main() {
  if (uRhw == 1) {
    float w = aPos.w != 0.0 ? 1.0 / aPos.w : 1.0;
    vec2 ndc = (aPos.xy + 0.5) / uTarget * 2.0 - 1.0;
    gl_Position = vec4(ndc * w, 0.0, w);
  } else {
    vec4 c = uWvp * vec4(aPos.xyz, 1.0);
    gl_Position = vec4(c.x + c.w * uPixel.x, -c.y + c.w * uPixel.y, 2.0 * c.z - c.w, c.w);
  }
  vColor = aColor;
  vUv0 = aUv0;
  vUv1 = aUv1;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vUv0;
in vec2 vUv1;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform int uHasTex[2];
uniform int uUvSet[2];
uniform ivec3 uColor[2];
uniform ivec3 uAlpha[2];
uniform vec4 uTFactor;
uniform int uAlphaTest;
uniform int uAlphaFunc;
uniform int uAlphaRef;
out vec4 oColor;

vec4 Arg(int a, vec4 diffuse, vec4 current, vec4 tex) {
  int sel = a & 15;
  vec4 r;
  if (sel == 0) r = diffuse;
  else if (sel == 1) r = current;
  else if (sel == 2) r = tex;
  else if (sel == 3) r = uTFactor;
  else r = vec4(1.0);
  if ((a & 16) != 0) r = vec4(1.0) - r;
  if ((a & 32) != 0) r = vec4(r.a);
  return r;
}

vec4 Op(int op, vec4 a1, vec4 a2, vec4 diffuse, vec4 current, vec4 tex) {
  if (op == 2) return a1;
  if (op == 3) return a2;
  if (op == 4) return a1 * a2;
  if (op == 5) return clamp(a1 * a2 * 2.0, 0.0, 1.0);
  if (op == 6) return clamp(a1 * a2 * 4.0, 0.0, 1.0);
  if (op == 7) return clamp(a1 + a2, 0.0, 1.0);
  if (op == 8) return clamp(a1 + a2 - 0.5, 0.0, 1.0);
  if (op == 9) return clamp((a1 + a2 - 0.5) * 2.0, 0.0, 1.0);
  if (op == 10) return clamp(a1 - a2, 0.0, 1.0);
  if (op == 11) return clamp(a1 + a2 - a1 * a2, 0.0, 1.0);
  if (op == 12) return mix(a2, a1, diffuse.a);
  if (op == 13) return mix(a2, a1, tex.a);
  if (op == 14) return mix(a2, a1, uTFactor.a);
  if (op == 15) return clamp(a1 + a2 * (1.0 - tex.a), 0.0, 1.0);
  if (op == 16) return mix(a2, a1, current.a);
  return a1 * a2;
}

bool AlphaPasses(float alpha) {
  int a = int(floor(alpha * 255.0 + 0.5));
  if (uAlphaFunc == 1) return false;
  if (uAlphaFunc == 2) return a < uAlphaRef;
  if (uAlphaFunc == 3) return a == uAlphaRef;
  if (uAlphaFunc == 4) return a <= uAlphaRef;
  if (uAlphaFunc == 5) return a > uAlphaRef;
  if (uAlphaFunc == 6) return a != uAlphaRef;
  if (uAlphaFunc == 7) return a >= uAlphaRef;
  return true;
}

void main() {
  vec4 diffuse = vColor;
  vec4 current = diffuse;
  for (int s = 0; s < 2; ++s) {
    if (uColor[s].x == 1) break;
    vec2 uv = uUvSet[s] == 1 ? vUv1 : vUv0;
    vec4 tex = vec4(1.0);
    if (uHasTex[s] == 1) tex = s == 0 ? texture(uTex0, uv) : texture(uTex1, uv);
    vec4 c = Op(uColor[s].x, Arg(uColor[s].y, diffuse, current, tex),
                Arg(uColor[s].z, diffuse, current, tex), diffuse, current, tex);
    float a = current.a;
    if (uAlpha[s].x != 1)
      a = Op(uAlpha[s].x, Arg(uAlpha[s].y, diffuse, current, tex),
             Arg(uAlpha[s].z, diffuse, current, tex), diffuse, current, tex).a;
    current = vec4(c.rgb, a);
  }
  if (uAlphaTest == 1 && !AlphaPasses(current.a)) discard;
  oColor = current;
}
)";

GLuint Compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "d3d8: shader compile failed: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLenum BlendFactor(uint32_t v) {
    switch (v) {
        case blend::Zero:
            return GL_ZERO;
        case blend::One:
            return GL_ONE;
        case blend::SrcColor:
            return GL_SRC_COLOR;
        case blend::InvSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case blend::SrcAlpha:
            return GL_SRC_ALPHA;
        case blend::InvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case blend::DestAlpha:
            return GL_DST_ALPHA;
        case blend::InvDestAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case blend::DestColor:
            return GL_DST_COLOR;
        case blend::InvDestColor:
            return GL_ONE_MINUS_DST_COLOR;
        case blend::SrcAlphaSat:
            return GL_SRC_ALPHA_SATURATE;
        default:
            return GL_ONE;
    }
}

GLenum BlendEquation(uint32_t v) {
    switch (v) {
        case blendop::Subtract:
            return GL_FUNC_SUBTRACT;
        case blendop::RevSubtract:
            return GL_FUNC_REVERSE_SUBTRACT;
        case blendop::Min:
            return GL_MIN;
        case blendop::Max:
            return GL_MAX;
        default:
            return GL_FUNC_ADD;
    }
}

GLint Address(uint32_t v) {
    switch (v) {
        case taddr::Mirror:
            return GL_MIRRORED_REPEAT;
        case taddr::Clamp:
        case taddr::MirrorOnce:
            return GL_CLAMP_TO_EDGE;
        case taddr::Border:
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
    }
}

GLint Filter(uint32_t v) { return v >= texf::Linear ? GL_LINEAR : GL_NEAREST; }

GLenum Mode(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::PointList:
            return GL_POINTS;
        case PrimitiveType::LineList:
            return GL_LINES;
        case PrimitiveType::LineStrip:
            return GL_LINE_STRIP;
        case PrimitiveType::TriangleStrip:
            return GL_TRIANGLE_STRIP;
        case PrimitiveType::TriangleFan:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
    }
}

void Multiply(const Matrix& a, const Matrix& b, Matrix* out) {  // out = a * b (row-major)
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[i * 4 + k] * b.m[k * 4 + j];
            r.m[i * 4 + j] = s;
        }
    *out = r;
}

class GlDevice final : public DeviceBase {
public:
    using DeviceBase::DeviceBase;

    Result BackendStart() override {
        window_ = pp_.deviceWindow ? pp_.deviceWindow : cp_.focusWindow;
        if (!window_) {
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            ownWindow_ = SDL_CreateWindow("d3d8", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          static_cast<int>(std::max(1u, pp_.backBufferWidth)),
                                          static_cast<int>(std::max(1u, pp_.backBufferHeight)),
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (!ownWindow_) {
                std::fprintf(stderr, "d3d8: no window for the device: %s\n", SDL_GetError());
                return kNotAvailable;
            }
            window_ = ownWindow_;
        }
        if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL)) {
            std::fprintf(stderr, "d3d8: the window was not created with SDL_WINDOW_OPENGL\n");
            return kNotAvailable;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            std::fprintf(stderr, "d3d8: no OpenGL 3.3 core context: %s\n", SDL_GetError());
            return kNotAvailable;
        }
        SDL_GL_MakeCurrent(window_, context_);
        if (epoxy_gl_version() < 33) {
            std::fprintf(stderr, "d3d8: OpenGL %d.%d is too old\n", epoxy_gl_version() / 10,
                         epoxy_gl_version() % 10);
            return kNotAvailable;
        }
        SDL_GL_SetSwapInterval(pp_.windowed ? 0 : 1);
        GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
        if (!vs || !fs) return kDriverInternalError;
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) return kDriverInternalError;
        glUseProgram(program_);
        glUniform1i(glGetUniformLocation(program_, "uTex0"), 0);
        glUniform1i(glGetUniformLocation(program_, "uTex1"), 1);
        uRhw_ = glGetUniformLocation(program_, "uRhw");
        uTarget_ = glGetUniformLocation(program_, "uTarget");
        uWvp_ = glGetUniformLocation(program_, "uWvp");
        uPixel_ = glGetUniformLocation(program_, "uPixel");
        uHasTex_ = glGetUniformLocation(program_, "uHasTex");
        uUvSet_ = glGetUniformLocation(program_, "uUvSet");
        uColor_ = glGetUniformLocation(program_, "uColor");
        uAlpha_ = glGetUniformLocation(program_, "uAlpha");
        uTFactor_ = glGetUniformLocation(program_, "uTFactor");
        uAlphaTest_ = glGetUniformLocation(program_, "uAlphaTest");
        uAlphaFunc_ = glGetUniformLocation(program_, "uAlphaFunc");
        uAlphaRef_ = glGetUniformLocation(program_, "uAlphaRef");
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glGenSamplers(2, samplers_);
        glDisable(GL_DITHER);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return glGetError() == GL_NO_ERROR ? kOk : kDriverInternalError;
    }

    void BackendStop() override {
        if (context_) {
            MakeCurrent();
            if (program_) glDeleteProgram(program_);
            if (vbo_) glDeleteBuffers(1, &vbo_);
            if (ibo_) glDeleteBuffers(1, &ibo_);
            if (vao_) glDeleteVertexArrays(1, &vao_);
            glDeleteSamplers(2, samplers_);
            SDL_GL_MakeCurrent(window_, nullptr);
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
        }
        if (ownWindow_) SDL_DestroyWindow(ownWindow_);
        ownWindow_ = nullptr;
    }

    void BackendTextureCreated(TextureImpl* t) override {
        MakeCurrent();
        glGenTextures(1, &t->glTexture);
        glBindTexture(GL_TEXTURE_2D, t->glTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(t->width),
                     static_cast<GLsizei>(t->height), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        if (t->format == Format::A8) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ZERO);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ZERO);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ZERO);
        } else if (!FormatHasAlpha(t->format)) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        }
        if (t->IsRenderTarget()) {
            glGenFramebuffers(1, &t->glFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, t->glFramebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                   t->glTexture, 0);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            boundFramebuffer_ = 0;
        }
        t->CpuChanged();  // the first use uploads the (zeroed) CPU copy
    }

    void BackendTextureDestroyed(TextureImpl* t) override {
        if (!context_) return;
        MakeCurrent();
        if (t->glFramebuffer) {
            if (boundFramebuffer_ == t->glFramebuffer) {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                boundFramebuffer_ = 0;
            }
            glDeleteFramebuffers(1, &t->glFramebuffer);
        }
        if (t->glTexture) glDeleteTextures(1, &t->glTexture);
        t->glTexture = t->glFramebuffer = 0;
    }

    void BackendUpload(TextureImpl* t) override {
        if (!t->glTexture || !t->cpuNewer) return;
        t->cpuNewer = false;
        MakeCurrent();
        Rect r = t->dirty;
        if (IsCompressed(t->format))
            r = Rect{0, 0, static_cast<int32_t>(t->width), static_cast<int32_t>(t->height)};
        const uint32_t w = static_cast<uint32_t>(r.right - r.left);
        const uint32_t h = static_cast<uint32_t>(r.bottom - r.top);
        const uint8_t* src = t->cpu.data() + static_cast<size_t>(r.top) * t->pitch +
                             static_cast<size_t>(r.left) * BytesPerPixel(t->format);
        scratch_.resize(static_cast<size_t>(w) * h);
        if (!ToArgb(t->format, src, t->pitch, w, h, scratch_.data())) return;
        glBindTexture(GL_TEXTURE_2D, t->glTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, static_cast<GLsizei>(w),
                        static_cast<GLsizei>(h), GL_BGRA, GL_UNSIGNED_BYTE, scratch_.data());
    }

    void BackendReadback(TextureImpl* t) override {
        if (!t->glFramebuffer) return;
        MakeCurrent();
        BindFramebuffer(t->glFramebuffer);
        scratch_.resize(static_cast<size_t>(t->width) * t->height);
        glReadPixels(0, 0, static_cast<GLsizei>(t->width), static_cast<GLsizei>(t->height), GL_BGRA,
                     GL_UNSIGNED_BYTE, scratch_.data());
        FromArgb(t->format, scratch_.data(), t->width, t->height, t->cpu.data(), t->pitch);
    }

    void BackendClear(const Rect& r, uint32_t color) override {
        TextureImpl* t = target();
        MakeCurrent();
        BackendUpload(t);
        BindFramebuffer(t->glFramebuffer);
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // A target without alpha keeps alpha 1, so destination-alpha blending reads 1 as it should.
        const float alpha = FormatHasAlpha(t->format) ? (color >> 24) / 255.0f : 1.0f;
        glClearColor(((color >> 16) & 255) / 255.0f, ((color >> 8) & 255) / 255.0f,
                     (color & 255) / 255.0f, alpha);
        glClear(GL_COLOR_BUFFER_BIT);
        t->gpuNewer = true;
    }

    void BackendDraw(const DrawCall& call) override {
        TextureImpl* t = target();
        MakeCurrent();
        BackendUpload(t);
        BindFramebuffer(t->glFramebuffer);
        const Viewport& vp = viewport();
        const int tw = static_cast<int>(t->width), th = static_cast<int>(t->height);
        glEnable(GL_SCISSOR_TEST);
        int sx = std::min<int>(static_cast<int>(vp.x), tw),
            sy = std::min<int>(static_cast<int>(vp.y), th);
        int sw = std::min<int>(static_cast<int>(vp.width), tw - sx);
        int sh = std::min<int>(static_cast<int>(vp.height), th - sy);
        glScissor(sx, sy, std::max(0, sw), std::max(0, sh));
        glUseProgram(program_);
        if (call.layout.rhw) {
            glViewport(0, 0, tw, th);
            glUniform1i(uRhw_, 1);
        } else {
            glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y),
                       static_cast<GLsizei>(vp.width), static_cast<GLsizei>(vp.height));
            glUniform1i(uRhw_, 0);
            Matrix wv, wvp;
            Multiply(transform(TransformState::World), transform(TransformState::View), &wv);
            Multiply(wv, transform(TransformState::Projection), &wvp);
            glUniformMatrix4fv(uWvp_, 1, GL_FALSE, wvp.m);
            glUniform2f(uPixel_, 1.0f / static_cast<float>(vp.width),
                        1.0f / static_cast<float>(vp.height));
        }
        glUniform2f(uTarget_, static_cast<float>(tw), static_cast<float>(th));
        ApplyRenderStates(FormatHasAlpha(t->format));
        ApplyStages();

        // Vertex data: as many vertices as the draw can reach.
        uint32_t used = call.elementCount;
        if (call.indices) {
            used = 0;
            for (uint32_t i = 0; i < call.elementCount; ++i) {
                uint32_t idx = call.index32 ? static_cast<const uint32_t*>(call.indices)[i]
                                            : static_cast<const uint16_t*>(call.indices)[i];
                used = std::max(used, idx + 1);
            }
        }
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(used) * call.stride, call.vertices,
                     GL_STREAM_DRAW);
        const GLsizei stride = static_cast<GLsizei>(call.stride);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, call.layout.rhw ? 4 : 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        if (call.layout.diffuse >= 0) {
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(
                1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                reinterpret_cast<const void*>(static_cast<uintptr_t>(call.layout.diffuse)));
        } else {
            glDisableVertexAttribArray(1);
            glVertexAttrib4f(1, 1, 1, 1, 1);
        }
        for (int i = 0; i < 2; ++i) {
            if (call.layout.tex[i] >= 0) {
                glEnableVertexAttribArray(2 + i);
                glVertexAttribPointer(
                    2 + i, 2, GL_FLOAT, GL_FALSE, stride,
                    reinterpret_cast<const void*>(static_cast<uintptr_t>(call.layout.tex[i])));
            } else {
                glDisableVertexAttribArray(2 + i);
                glVertexAttrib4f(2 + i, 0, 0, 0, 1);
            }
        }
        const GLenum mode = Mode(call.type);
        if (call.indices) {
            const size_t isz = call.index32 ? 4 : 2;
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.elementCount * isz),
                         call.indices, GL_STREAM_DRAW);
            glDrawElements(mode, static_cast<GLsizei>(call.elementCount),
                           call.index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
        } else {
            glDrawArrays(mode, 0, static_cast<GLsizei>(call.elementCount));
        }
    }

    std::string GetRendererName() override {
        MakeCurrent();
        auto text = [](GLenum name) {
            const GLubyte* value = glGetString(name);
            return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
        };
        return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
    }

    Result BackendPresent() override {
        MakeCurrent();
        if (ownWindow_) {
            glFlush();
            return kOk;  // nothing to show on our own hidden window
        }
        TextureImpl* bb = backBuffer();
        BackendUpload(bb);
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        if (dw <= 0 || dh <= 0) return kOk;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, bb->glFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const bool same = dw == static_cast<int>(bb->width) && dh == static_cast<int>(bb->height);
        // Stored top row first: flip while copying to the window.
        glBlitFramebuffer(0, 0, static_cast<GLint>(bb->width), static_cast<GLint>(bb->height), 0,
                          dh, dw, 0, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        boundFramebuffer_ = 0;
        SDL_GL_SwapWindow(window_);
        return kOk;
    }

private:
    void MakeCurrent() {
        if (context_ && SDL_GL_GetCurrentContext() != context_) {
            SDL_GL_MakeCurrent(window_, context_);
            boundFramebuffer_ = ~0u;
        }
    }

    void BindFramebuffer(GLuint fb) {
        if (boundFramebuffer_ != fb) {
            glBindFramebuffer(GL_FRAMEBUFFER, fb);
            boundFramebuffer_ = fb;
        }
    }

    void ApplyRenderStates(bool targetHasAlpha) {
        if (rs(RenderState::AlphaBlendEnable)) {
            glEnable(GL_BLEND);
            uint32_t src = rs(RenderState::SrcBlend), dst = rs(RenderState::DestBlend);
            GLenum s = BlendFactor(src), d = BlendFactor(dst);
            if (src == blend::BothSrcAlpha) {
                s = GL_SRC_ALPHA;
                d = GL_ONE_MINUS_SRC_ALPHA;
            } else if (src == blend::BothInvSrcAlpha) {
                s = GL_ONE_MINUS_SRC_ALPHA;
                d = GL_SRC_ALPHA;
            }
            glBlendFunc(s, d);
            glBlendEquation(BlendEquation(rs(RenderState::BlendOp)));
        } else {
            glDisable(GL_BLEND);
        }
        uint32_t cw = rs(RenderState::ColorWriteEnable);
        glColorMask((cw & 1) != 0, (cw & 2) != 0, (cw & 4) != 0, targetHasAlpha && (cw & 8) != 0);
        uint32_t cullMode = rs(RenderState::CullMode);
        if (cullMode == cull::CW || cullMode == cull::CCW) {
            // The target is stored top row first, which turns the screen's clockwise into
            // OpenGL's counter-clockwise (front-facing).
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            glCullFace(cullMode == cull::CW ? GL_FRONT : GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glPolygonMode(GL_FRONT_AND_BACK, rs(RenderState::FillMode) == fill::Wireframe ? GL_LINE
                                         : rs(RenderState::FillMode) == fill::Point   ? GL_POINT
                                                                                      : GL_FILL);
        uint32_t tf = rs(RenderState::TextureFactor);
        glUniform4f(uTFactor_, ((tf >> 16) & 255) / 255.0f, ((tf >> 8) & 255) / 255.0f,
                    (tf & 255) / 255.0f, (tf >> 24) / 255.0f);
        glUniform1i(uAlphaTest_, rs(RenderState::AlphaTestEnable) ? 1 : 0);
        glUniform1i(uAlphaFunc_, static_cast<GLint>(rs(RenderState::AlphaFunc)));
        glUniform1i(uAlphaRef_, static_cast<GLint>(rs(RenderState::AlphaRef) & 255));
    }

    void ApplyStages() {
        GLint hasTex[2], uvSet[2], color[6], alpha[6];
        for (uint32_t s = 0; s < 2; ++s)  // uploads bind textures: all before the stage bindings
            if (TextureImpl* t = boundTexture(s)) BackendUpload(t);
        for (uint32_t s = 0; s < 2; ++s) {
            TextureImpl* t = boundTexture(s);
            hasTex[s] = t && t->glTexture ? 1 : 0;
            uvSet[s] = static_cast<GLint>(ss(s, StageState::TexCoordIndex) & 0xFFFF) == 1 ? 1 : 0;
            color[3 * s] = static_cast<GLint>(ss(s, StageState::ColorOp));
            color[3 * s + 1] = static_cast<GLint>(ss(s, StageState::ColorArg1));
            color[3 * s + 2] = static_cast<GLint>(ss(s, StageState::ColorArg2));
            alpha[3 * s] = static_cast<GLint>(ss(s, StageState::AlphaOp));
            alpha[3 * s + 1] = static_cast<GLint>(ss(s, StageState::AlphaArg1));
            alpha[3 * s + 2] = static_cast<GLint>(ss(s, StageState::AlphaArg2));
            glActiveTexture(GL_TEXTURE0 + s);
            glBindTexture(GL_TEXTURE_2D, hasTex[s] ? t->glTexture : 0);
            // Sampler changes are costly for software rasterizers: set only what changed.
            GLuint sm = samplers_[s];
            glBindSampler(s, sm);
            SamplerState want{Filter(ss(s, StageState::MinFilter)),
                              Filter(ss(s, StageState::MagFilter)),
                              Address(ss(s, StageState::AddressU)),
                              Address(ss(s, StageState::AddressV)), ss(s, StageState::BorderColor)};
            SamplerState& have = samplerStates_[s];
            if (!samplerValid_[s] || have.min != want.min)
                glSamplerParameteri(sm, GL_TEXTURE_MIN_FILTER, want.min);
            if (!samplerValid_[s] || have.mag != want.mag)
                glSamplerParameteri(sm, GL_TEXTURE_MAG_FILTER, want.mag);
            if (!samplerValid_[s] || have.wrapS != want.wrapS)
                glSamplerParameteri(sm, GL_TEXTURE_WRAP_S, want.wrapS);
            if (!samplerValid_[s] || have.wrapT != want.wrapT)
                glSamplerParameteri(sm, GL_TEXTURE_WRAP_T, want.wrapT);
            if (!samplerValid_[s] || have.border != want.border) {
                const uint32_t bc = want.border;
                float border[4] = {((bc >> 16) & 255) / 255.0f, ((bc >> 8) & 255) / 255.0f,
                                   (bc & 255) / 255.0f, (bc >> 24) / 255.0f};
                glSamplerParameterfv(sm, GL_TEXTURE_BORDER_COLOR, border);
            }
            have = want;
            samplerValid_[s] = true;
        }
        glActiveTexture(GL_TEXTURE0);
        glUniform1iv(uHasTex_, 2, hasTex);
        glUniform1iv(uUvSet_, 2, uvSet);
        glUniform3iv(uColor_, 2, color);
        glUniform3iv(uAlpha_, 2, alpha);
    }

    SDL_Window* window_ = nullptr;
    SDL_Window* ownWindow_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint samplers_[2] = {0, 0};
    struct SamplerState {
        GLint min, mag, wrapS, wrapT;
        uint32_t border;
    };
    SamplerState samplerStates_[2] = {};
    bool samplerValid_[2] = {false, false};
    GLuint boundFramebuffer_ = ~0u;
    GLint uRhw_ = -1, uTarget_ = -1, uWvp_ = -1, uPixel_ = -1, uHasTex_ = -1, uUvSet_ = -1,
          uColor_ = -1, uAlpha_ = -1, uTFactor_ = -1, uAlphaTest_ = -1, uAlphaFunc_ = -1,
          uAlphaRef_ = -1;
    std::vector<uint32_t> scratch_;
};

Format FormatOfBits(uint32_t sdlFormat) {
    int bits = SDL_BITSPERPIXEL(sdlFormat);
    if (bits == 16) return Format::R5G6B5;
    if (bits == 15) return Format::X1R5G5B5;
    return Format::X8R8G8B8;
}

class GlD3D final : public Direct3D {
public:
    static GlD3D* Create() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "d3d8: SDL video could not start: %s\n", SDL_GetError());
            return nullptr;
        }
        return new GlD3D();
    }

    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override {
        uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    uint32_t GetAdapterCount() override { return 1; }
    Result GetAdapterIdentifier(uint32_t adapter, uint32_t, AdapterIdentifier* out) override {
        if (!out || adapter != 0) return kInvalidCall;
        *out = detail::StandardIdentifier();
        return kOk;
    }
    uint32_t GetAdapterModeCount(uint32_t adapter) override {
        return adapter == 0 ? static_cast<uint32_t>(modes_.size()) : 0;
    }
    Result EnumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* out) override {
        if (!out || adapter != 0 || mode >= modes_.size()) return kInvalidCall;
        *out = modes_[mode];
        return kOk;
    }
    Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* out) override {
        if (!out || adapter != 0) return kInvalidCall;
        *out = Desktop();
        return kOk;
    }
    Result CheckDeviceType(uint32_t adapter, DeviceType, Format display, Format back,
                           bool) override {
        if (adapter != 0) return kInvalidCall;
        auto ok = [](Format f) {
            return f == Format::X8R8G8B8 || f == Format::A8R8G8B8 || f == Format::R5G6B5 ||
                   f == Format::X1R5G5B5 || f == Format::A1R5G5B5 || f == Format::Unknown;
        };
        return ok(display) && ok(back) ? kOk : kNotAvailable;
    }
    Result CheckDeviceFormat(uint32_t adapter, DeviceType, Format, uint32_t use, ResourceType,
                             Format format) override {
        if (adapter != 0) return kInvalidCall;
        if (!IsTextureFormat(format)) return kNotAvailable;
        if ((use & usage::RenderTarget) &&
            (IsCompressed(format) || format == Format::L8 || format == Format::A8L8))
            return kNotAvailable;
        return kOk;
    }
    Result GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* out) override {
        if (!out || adapter != 0) return kInvalidCall;
        if (CurrentPlan().capsFail) return kInvalidCall;
        *out = detail::StandardCaps(adapter, type);
        return kOk;
    }
    Result CreateDevice(uint32_t adapter, DeviceType type, WindowHandle focus, uint32_t flags,
                        PresentParameters* pp, Device** out) override {
        if (!out || !pp || adapter != 0) return kInvalidCall;
        *out = nullptr;
        shared_->plan = CurrentPlan();
        Result r = detail::CreateFault(*shared_, flags);
        if (Failed(r)) return r;
        PresentParameters p = *pp;
        WindowHandle win = p.deviceWindow ? p.deviceWindow : focus;
        if ((p.backBufferWidth == 0 || p.backBufferHeight == 0) && win) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(win, &w, &h);
            if (p.backBufferWidth == 0) p.backBufferWidth = static_cast<uint32_t>(std::max(w, 1));
            if (p.backBufferHeight == 0) p.backBufferHeight = static_cast<uint32_t>(std::max(h, 1));
        }
        CreationParameters cp{adapter, type, focus, flags};
        auto* dev = new GlDevice(this, shared_, cp, p);
        r = dev->Start();
        if (Failed(r)) {
            dev->Release();
            return r;
        }
        *pp = p;
        *out = dev;
        return kOk;
    }

private:
    GlD3D() : shared_(std::make_shared<Shared>()) {
        const int n = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
            DisplayMode d{static_cast<uint32_t>(m.w), static_cast<uint32_t>(m.h),
                          m.refresh_rate > 0 ? static_cast<uint32_t>(m.refresh_rate) : 60u,
                          FormatOfBits(m.format)};
            bool dup = false;
            for (const auto& e : modes_)
                dup = dup || (e.width == d.width && e.height == d.height &&
                              e.refreshRate == d.refreshRate && e.format == d.format);
            if (!dup) modes_.push_back(d);
        }
        std::sort(modes_.begin(), modes_.end(), [](const DisplayMode& a, const DisplayMode& b) {
            if (a.width != b.width) return a.width < b.width;
            if (a.height != b.height) return a.height < b.height;
            return a.refreshRate < b.refreshRate;
        });
        if (modes_.empty()) modes_.push_back(Desktop());
    }
    ~GlD3D() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    DisplayMode Desktop() const {
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(0, &m) == 0 && m.w > 0 && m.h > 0)
            return DisplayMode{static_cast<uint32_t>(m.w), static_cast<uint32_t>(m.h),
                               m.refresh_rate > 0 ? static_cast<uint32_t>(m.refresh_rate) : 60u,
                               FormatOfBits(m.format)};
        return DisplayMode{1024, 768, 60, Format::X8R8G8B8};  // never 0 x 0
    }

    std::shared_ptr<Shared> shared_;
    std::vector<DisplayMode> modes_;
    uint32_t refs_ = 1;
};

}  // namespace

Direct3D* Direct3DCreate8(uint32_t sdkVersion) {
    if (sdkVersion != kSdkVersion) return nullptr;
    return GlD3D::Create();
}

void SetGlFaultPlan(const FaultPlan& plan) {
    g_plan = plan;
    g_planSet = true;
}

void ClearGlFaultPlan() {
    g_plan = FaultPlan();
    g_planSet = false;
}

}  // namespace d3d8
