// The OpenGL 3.3 core backend of the d3d8 layer.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
uniform vec2 uTarget;
uniform mat4 uWvp;
uniform vec2 uPixel;
uniform float uFlipY;
out vec4 vColor;
out vec2 vUv0;
out vec2 vUv1;
void main() {
#ifdef RHW
  float w = aPos.w != 0.0 ? 1.0 / aPos.w : 1.0;
  vec2 ndc = (aPos.xy + 0.5) / uTarget * 2.0 - 1.0;
  gl_Position = vec4(ndc * w, 0.0, w);
#else
  vec4 c = uWvp * vec4(aPos.xyz, 1.0);
  gl_Position = vec4(c.x + c.w * uPixel.x, -c.y + c.w * uPixel.y, 2.0 * c.z - c.w, c.w);
#endif
  gl_Position.y *= uFlipY;
  vColor = aColor;
  vUv0 = aUv0;
  vUv1 = aUv1;
}
)";

// Fragment programs are generated per combination of texture-stage and alpha-test state, so a
// pixel runs straight-line code instead of interpreting the state: on a software rasterizer that
// is several times faster. ProgramKey holds the state normalised so that combinations drawing
// alike share one program.
struct StageKey {
    uint8_t colorOp = 0, colorArg1 = 0, colorArg2 = 0;
    uint8_t alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    uint8_t texture = 0, uvSet = 0;
};

struct ProgramKey {
    StageKey stage[2];
    uint8_t stages = 0;     // stages before the first disabled colour operation
    uint8_t alphaFunc = 0;  // comparison of the alpha test, 0 when every pixel passes
    // Every vertex of the draw has one diffuse colour: read it from a uniform, which spares
    // interpolating it per pixel (kWhite: a constant the compiler folds away).
    uint8_t constantDiffuse = 0;
    // Blending by source alpha makes a pixel of alpha 0 change nothing: such draws fail the
    // alpha test by zeroing alpha instead of discarding, which software rasterizers do faster.
    uint8_t testByAlpha = 0;
    uint8_t rhw = 0;  // pre-transformed vertices: a vertex program of their own
    bool operator==(const ProgramKey& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
enum : uint8_t { kVaryingDiffuse = 0, kUniformDiffuse = 1, kWhite = 2 };
static_assert(sizeof(ProgramKey) == 21, "ProgramKey is compared bytewise: no padding");

// Operations outside the known range draw as Modulate, as the fixed-function stage did.
uint8_t NormalOp(uint32_t op) {
    return op >= top::Disable && op <= top::BlendCurrentAlpha ? op : 4;
}

// An argument is a source (diffuse, current, texture, factor; anything else reads white) and the
// complement and alpha-replicate modifiers.
uint8_t NormalArg(uint32_t a) {
    uint32_t source = a & 15;
    if (source > ta::TFactor) source = ta::Specular;
    return static_cast<uint8_t>(source | (a & (ta::Complement | ta::AlphaReplicate)));
}

// Arguments an operation does not read are cleared, so they do not split the cache.
void NormalPair(uint32_t op, uint32_t arg1, uint32_t arg2, uint8_t* o, uint8_t* a1, uint8_t* a2) {
    *o = NormalOp(op);
    *a1 = *o == top::SelectArg2 || *o == top::Disable ? 0 : NormalArg(arg1);
    *a2 = *o == top::SelectArg1 || *o == top::Disable ? 0 : NormalArg(arg2);
}

std::string ArgCode(uint8_t a) {
    static const char* const kSources[] = {"diffuse", "current", "tex", "uTFactor", "vec4(1.0)"};
    std::string r = kSources[a & 15];
    if (a & ta::Complement) r = "(vec4(1.0) - " + r + ")";
    if (a & ta::AlphaReplicate) r = "vec4(" + r + ".a)";
    return r;
}

// The result of an operation on the values a1 and a2 (declared by the caller).
const char* OpCode(uint8_t op) {
    switch (op) {
        case top::SelectArg1:
            return "a1";
        case top::SelectArg2:
            return "a2";
        case top::Modulate2x:
            return "clamp(a1 * a2 * 2.0, 0.0, 1.0)";
        case top::Modulate4x:
            return "clamp(a1 * a2 * 4.0, 0.0, 1.0)";
        case top::Add:
            return "clamp(a1 + a2, 0.0, 1.0)";
        case top::AddSigned:
            return "clamp(a1 + a2 - 0.5, 0.0, 1.0)";
        case top::AddSigned2x:
            return "clamp((a1 + a2 - 0.5) * 2.0, 0.0, 1.0)";
        case top::Subtract:
            return "clamp(a1 - a2, 0.0, 1.0)";
        case top::AddSmooth:
            return "clamp(a1 + a2 - a1 * a2, 0.0, 1.0)";
        case top::BlendDiffuseAlpha:
            return "mix(a2, a1, diffuse.a)";
        case top::BlendTextureAlpha:
            return "mix(a2, a1, tex.a)";
        case top::BlendFactorAlpha:
            return "mix(a2, a1, uTFactor.a)";
        case top::BlendTextureAlphaPM:
            return "clamp(a1 + a2 * (1.0 - tex.a), 0.0, 1.0)";
        case top::BlendCurrentAlpha:
            return "mix(a2, a1, current.a)";
        default:
            return "a1 * a2";
    }
}

// A block computing one operation into `target` (".a" of the result when `alphaOnly`).
std::string OpBlock(const char* target, bool alphaOnly, uint8_t op, uint8_t a1, uint8_t a2) {
    return std::string("    {\n      vec4 a1 = ") + ArgCode(a1) +
           ";\n      vec4 a2 = " + ArgCode(a2) + ";\n      " + target + " = " +
           (alphaOnly ? "(" : "") + OpCode(op) + (alphaOnly ? ").a" : "") + ";\n    }\n";
}

std::string FragmentSource(const ProgramKey& key) {
    std::string src = R"(#version 330 core
in vec4 vColor;
in vec2 vUv0;
in vec2 vUv1;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform vec4 uTFactor;
uniform vec4 uDiffuse;
uniform int uAlphaRef;
out vec4 oColor;
void main() {
)";
    src += key.constantDiffuse == kWhite            ? "  vec4 diffuse = vec4(1.0);\n"
           : key.constantDiffuse == kUniformDiffuse ? "  vec4 diffuse = uDiffuse;\n"
                                                    : "  vec4 diffuse = vColor;\n";
    src += "  vec4 current = diffuse;\n  vec4 tex = vec4(1.0);\n";
    for (int s = 0; s < key.stages; ++s) {
        const StageKey& st = key.stage[s];
        src += "  {\n";
        if (st.texture)
            src += std::string("    tex = texture(uTex") + char('0' + s) + ", vUv" +
                   char('0' + st.uvSet) + ");\n";
        else
            src += "    tex = vec4(1.0);\n";
        src += "    vec4 c;\n    float a = current.a;\n";
        src += OpBlock("c", false, st.colorOp, st.colorArg1, st.colorArg2);
        if (st.alphaOp != top::Disable)
            src += OpBlock("a", true, st.alphaOp, st.alphaArg1, st.alphaArg2);
        src += "    current = vec4(c.rgb, a);\n  }\n";
    }
    if (key.alphaFunc) {
        static const char* const kPass[] = {"",
                                            "false",
                                            "a < uAlphaRef",
                                            "a == uAlphaRef",
                                            "a <= uAlphaRef",
                                            "a > uAlphaRef",
                                            "a != uAlphaRef",
                                            "a >= uAlphaRef"};
        src += "  int a = int(floor(current.a * 255.0 + 0.5));\n  if (!(";
        src += kPass[key.alphaFunc];
        src += key.testByAlpha ? ")) current.a = 0.0;\n" : ")) discard;\n";
    }
    src += "  oColor = current;\n}\n";
    return src;
}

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

// Formats the GPU takes as they lie in the CPU copy: no conversion, and 16-bit texels stay 16
// bits on the GPU too. Others are converted to 32-bit ARGB rows first.
struct NativeUpload {
    GLint internal;
    GLenum format, type;
};
bool NativeUploadOf(Format f, NativeUpload* out) {
    switch (f) {
        case Format::A8R8G8B8:
        case Format::X8R8G8B8:
            *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
            return true;
        case Format::A4R4G4B4:  // 4 bits expand exactly (n / 15) either way
            *out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
            return true;
        default:
            return false;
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

// True (with the colour) when the first `used` vertices of the draw share one diffuse colour; a
// layout without diffuse reads white.
bool ConstantDiffuse(const DrawCall& call, uint32_t used, uint32_t* color) {
    if (call.layout.diffuse < 0) {
        *color = 0xFFFFFFFFu;
        return true;
    }
    if (used == 0) return false;
    const uint8_t* p = call.vertices + call.layout.diffuse;
    uint32_t first;
    std::memcpy(&first, p, 4);
    for (uint32_t i = 1; i < used; ++i) {
        uint32_t c;
        std::memcpy(&c, p + static_cast<size_t>(i) * call.stride, 4);
        if (c != first) return false;
    }
    *color = first;
    return true;
}

// True when every triangle of a pre-transformed triangle list maps the texture's texels one to
// one onto pixel centres (moved by whole pixels, possibly mirrored). Linear filtering then reads
// exactly one texel per pixel, and nearest sampling draws the same picture for far less work.
// Such a triangle has texel = ±pixel + c on each axis at all three corners, hence everywhere
// inside; with pixel centres on whole vertex coordinates, c - 0.5 must be whole. The mapping
// error allowed anywhere in a triangle is 1/1024 of a texel.
bool TexelsOnPixelCentres(const DrawCall& call, uint32_t used, int uvOffset, uint32_t texW,
                          uint32_t texH) {
    if (!call.layout.rhw || call.type != PrimitiveType::TriangleList || used == 0) return false;
    constexpr double kHalfTolerance = 0.5 / 1024;
    const double tw = texW, th = texH;
    // Distance of `a` from the nearest whole number.
    auto offWhole = [](double a) { return std::fabs(a - std::nearbyint(a)); };
    // The constant texel - sign * pixel of three corners, when they agree for sign +1 or -1.
    auto offset = [&](const double t[3], const double p[3], double* c) {
        for (double sign : {1.0, -1.0}) {
            const double c0 = t[0] - sign * p[0];
            if (std::fabs(t[1] - sign * p[1] - c0) <= kHalfTolerance &&
                std::fabs(t[2] - sign * p[2] - c0) <= kHalfTolerance) {
                *c = c0;
                return true;
            }
        }
        return false;
    };
    const uint32_t triangles = call.elementCount / 3;
    for (uint32_t tri = 0; tri < triangles; ++tri) {
        double x[3], y[3], u[3], v[3];
        float w0 = 0;
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t e = tri * 3 + k;
            const uint32_t n = !call.indices  ? e
                               : call.index32 ? static_cast<const uint32_t*>(call.indices)[e]
                                              : static_cast<const uint16_t*>(call.indices)[e];
            const uint8_t* p = call.vertices + static_cast<size_t>(n) * call.stride;
            float f[4], t[2];
            std::memcpy(f, p, sizeof f);
            std::memcpy(t, p + uvOffset, sizeof t);
            if (k == 0) w0 = f[3];
            if (f[3] != w0) return false;  // perspective-correct: not affine
            x[k] = f[0];
            y[k] = f[1];
            u[k] = double(t[0]) * tw;
            v[k] = double(t[1]) * th;
        }
        double cu, cv;
        if (!offset(u, x, &cu) || !offset(v, y, &cv)) return false;
        if (offWhole(cu - 0.5) > kHalfTolerance || offWhole(cv - 0.5) > kHalfTolerance)
            return false;
    }
    return true;
}

// A linked program with its uniform locations and the values last given to them.
struct Program {
    ProgramKey key;
    GLuint id = 0;  // 0: did not compile
    GLint target = -1, wvp = -1, pixel = -1, tfactor = -1, alphaRef = -1, flip = -1, diffuse = -1;
    GLint alphaRefValue = -1, flipValue = 0;
    int targetW = -1, targetH = -1;
    uint32_t factor = 0, diffuseValue = 0;
    bool factorSet = false, diffuseSet = false;
};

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
        ApplySwapInterval();
        if (!ownWindow_) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT,
                                                  GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                                  &windowAlphaBits_);
        }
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
            for (const auto& p : programs_)
                if (p->id) glDeleteProgram(p->id);
            programs_.clear();
            program_ = nullptr;
            for (GLuint& vs : vertexShader_) {
                if (vs) glDeleteShader(vs);
                vs = 0;
            }
            if (uploadTexture_) glDeleteTextures(1, &uploadTexture_);
            if (uploadFramebuffer_) glDeleteFramebuffers(1, &uploadFramebuffer_);
            uploadTexture_ = uploadFramebuffer_ = 0;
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
        if (t->internal) {  // the back buffer (made again by Reset, with new parameters)
            ApplySwapInterval();
            direct_ = WindowCanHold(t);
            if (direct_) {
                // The window starts as the zeroed CPU copy says, cleared rather than uploaded
                // (an upload through a copy would compile a shader on the way to the first
                // frame).
                BindFramebuffer(0);
                glDisable(GL_SCISSOR_TEST);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT);
                return;
            }
        }
        CreateTextureObjects(t);
        t->CpuChanged();  // the first use uploads the (zeroed) CPU copy
    }

    void CreateTextureObjects(TextureImpl* t) {
        glGenTextures(1, &t->glTexture);
        glBindTexture(GL_TEXTURE_2D, t->glTexture);
        NativeUpload native{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
        if (!t->IsRenderTarget()) NativeUploadOf(t->format, &native);
        glTexImage2D(GL_TEXTURE_2D, 0, native.internal, static_cast<GLsizei>(t->width),
                     static_cast<GLsizei>(t->height), 0, native.format, native.type, nullptr);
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
    }

    void BackendTextureDestroyed(TextureImpl* t) override {
        if (!context_) return;
        MakeCurrent();
        DeleteTextureObjects(t);
    }

    void DeleteTextureObjects(TextureImpl* t) {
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
        if (!t->cpuNewer) return;
        if (IsWindow(t)) {
            t->cpuNewer = false;
            UploadToWindow(t);
            return;
        }
        if (!t->glTexture) return;
        t->cpuNewer = false;
        MakeCurrent();
        Rect r = t->dirty;
        if (IsCompressed(t->format))
            r = Rect{0, 0, static_cast<int32_t>(t->width), static_cast<int32_t>(t->height)};
        const uint32_t w = static_cast<uint32_t>(r.right - r.left);
        const uint32_t h = static_cast<uint32_t>(r.bottom - r.top);
        const uint32_t bpp = BytesPerPixel(t->format);
        const uint8_t* src = t->cpu.data() + static_cast<size_t>(r.top) * t->pitch +
                             static_cast<size_t>(r.left) * bpp;
        NativeUpload native;
        if (!t->IsRenderTarget() && NativeUploadOf(t->format, &native)) {
            glBindTexture(GL_TEXTURE_2D, t->glTexture);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(t->pitch / bpp));
            glPixelStorei(GL_UNPACK_ALIGNMENT, static_cast<GLint>(std::min<uint32_t>(bpp, 4)));
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, static_cast<GLsizei>(w),
                            static_cast<GLsizei>(h), native.format, native.type, src);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            return;
        }
        scratch_.resize(static_cast<size_t>(w) * h);
        if (!ToArgb(t->format, src, t->pitch, w, h, scratch_.data())) return;
        glBindTexture(GL_TEXTURE_2D, t->glTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, static_cast<GLsizei>(w),
                        static_cast<GLsizei>(h), GL_BGRA, GL_UNSIGNED_BYTE, scratch_.data());
        ReleaseLargeScratch();
    }

    // A whole large picture converted once (an image loaded) need not stay in memory.
    void ReleaseLargeScratch() {
        if (scratch_.capacity() > 256 * 1024) std::vector<uint32_t>().swap(scratch_);
    }

    void BackendReadback(TextureImpl* t) override {
        if (!t->IsRenderTarget()) return;
        MakeCurrent();
        BindFramebuffer(FramebufferOf(t));
        scratch_.resize(static_cast<size_t>(t->width) * t->height);
        glReadPixels(0, 0, static_cast<GLsizei>(t->width), static_cast<GLsizei>(t->height), GL_BGRA,
                     GL_UNSIGNED_BYTE, scratch_.data());
        if (IsWindow(t)) {  // the window counts rows upwards
            for (uint32_t y = 0; y < t->height / 2; ++y)
                std::swap_ranges(scratch_.begin() + y * t->width,
                                 scratch_.begin() + (y + 1) * t->width,
                                 scratch_.begin() + (t->height - 1 - y) * t->width);
        }
        FromArgb(t->format, scratch_.data(), t->width, t->height, t->cpu.data(), t->pitch);
    }

    void BackendClear(const Rect& r, uint32_t color) override {
        TextureImpl* t = target();
        MakeCurrent();
        BackendUpload(t);
        BindFramebuffer(FramebufferOf(t));
        // A scissored clear is drawn as a quad (a shader compiled on first use, every pixel
        // shaded); a whole target is cleared directly.
        if (r.left <= 0 && r.top <= 0 && r.right >= static_cast<int32_t>(t->width) &&
            r.bottom >= static_cast<int32_t>(t->height)) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            Scissor(t, r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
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
        BindFramebuffer(FramebufferOf(t));
        const Viewport& vp = viewport();
        const int tw = static_cast<int>(t->width), th = static_cast<int>(t->height);
        glEnable(GL_SCISSOR_TEST);
        int sx = std::min<int>(static_cast<int>(vp.x), tw),
            sy = std::min<int>(static_cast<int>(vp.y), th);
        int sw = std::min<int>(static_cast<int>(vp.width), tw - sx);
        int sh = std::min<int>(static_cast<int>(vp.height), th - sy);
        Scissor(t, sx, sy, std::max(0, sw), std::max(0, sh));
        uint32_t used = call.elementCount;  // vertices the draw can reach
        if (call.indices) {
            used = 0;
            for (uint32_t i = 0; i < call.elementCount; ++i) {
                uint32_t idx = call.index32 ? static_cast<const uint32_t*>(call.indices)[i]
                                            : static_cast<const uint16_t*>(call.indices)[i];
                used = std::max(used, idx + 1);
            }
        }
        uint32_t diffuse = 0;
        Program* p = UseProgram(KeyOfState(call, used, &diffuse));
        if (!p) return;  // the program did not compile (reported once)
        if (call.layout.rhw) {
            glViewport(0, 0, tw, th);
        } else {
            const GLint vy =
                IsWindow(t) ? th - static_cast<GLint>(vp.y + vp.height) : static_cast<GLint>(vp.y);
            glViewport(static_cast<GLint>(vp.x), vy, static_cast<GLsizei>(vp.width),
                       static_cast<GLsizei>(vp.height));
            Matrix wv, wvp;
            Multiply(transform(TransformState::World), transform(TransformState::View), &wv);
            Multiply(wv, transform(TransformState::Projection), &wvp);
            glUniformMatrix4fv(p->wvp, 1, GL_FALSE, wvp.m);
            glUniform2f(p->pixel, 1.0f / static_cast<float>(vp.width),
                        1.0f / static_cast<float>(vp.height));
        }
        if (p->targetW != tw || p->targetH != th) {
            glUniform2f(p->target, static_cast<float>(tw), static_cast<float>(th));
            p->targetW = tw;
            p->targetH = th;
        }
        const uint32_t tf = rs(RenderState::TextureFactor);
        if (!p->factorSet || p->factor != tf) {
            glUniform4f(p->tfactor, ((tf >> 16) & 255) / 255.0f, ((tf >> 8) & 255) / 255.0f,
                        (tf & 255) / 255.0f, (tf >> 24) / 255.0f);
            p->factor = tf;
            p->factorSet = true;
        }
        if (p->key.constantDiffuse == kUniformDiffuse &&
            (!p->diffuseSet || p->diffuseValue != diffuse)) {
            glUniform4f(p->diffuse, ((diffuse >> 16) & 255) / 255.0f,
                        ((diffuse >> 8) & 255) / 255.0f, (diffuse & 255) / 255.0f,
                        (diffuse >> 24) / 255.0f);
            p->diffuseValue = diffuse;
            p->diffuseSet = true;
        }
        SetInt(p->alphaRef, &p->alphaRefValue, static_cast<GLint>(rs(RenderState::AlphaRef) & 255));
        const GLint flip = IsWindow(t) ? -1 : 1;
        if (p->flipValue != flip) {
            glUniform1f(p->flip, static_cast<float>(flip));
            p->flipValue = flip;
        }
        ApplyRenderStates(FormatHasAlpha(t->format), IsWindow(t));
        ApplyStages(call, used);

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
        if (direct_) {
            // Some surfaces (the offscreen driver's) swap without flushing: start the frame's
            // rendering here, as a swap does on a screen.
            glFlush();
            SDL_GL_SwapWindow(window_);
            FollowWindowSize(bb);
            return kOk;
        }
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
        FollowWindowSize(bb);
        return kOk;
    }

    bool PresentWaitsForDisplay() const override { return paced_; }

private:
    // Vsync unless the parameters ask for immediate presents: adaptive (a late frame is shown
    // at once instead of waiting a whole refresh) where the driver offers it. A driver with no
    // screen accepts the interval but never waits.
    void ApplySwapInterval() {
        paced_ = false;
        if (!context_ || ownWindow_) return;
        if (pp_.fullScreenPresentationInterval == present::IntervalImmediate) {
            SDL_GL_SetSwapInterval(0);
            return;
        }
        const bool vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool screen =
            driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
        paced_ = vsync && screen;
    }

    // The back buffer is drawn straight into the window when the window shows it 1:1; then
    // Present only swaps, instead of copying a whole off-screen picture each frame. A window of
    // another size (letterbox, stretch) gets the off-screen back buffer and a scaled copy.
    bool WindowCanHold(const TextureImpl* bb) const {
        if (!window_ || ownWindow_) return false;
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        if (dw != static_cast<int>(bb->width) || dh != static_cast<int>(bb->height)) return false;
        // Destination alpha must be kept when the back buffer has it.
        return !FormatHasAlpha(bb->format) || windowAlphaBits_ >= 8;
    }

    // After a Present (whose picture may be dropped, as a discarded back buffer may): switches
    // between the window and the off-screen back buffer when the window's size changed.
    void FollowWindowSize(TextureImpl* bb) {
        const bool want = WindowCanHold(bb);
        if (want == direct_) return;
        BindFramebuffer(0);
        if (want) {
            DeleteTextureObjects(bb);
        } else {
            CreateTextureObjects(bb);
        }
        direct_ = want;
        bb->gpuNewer = false;
    }

    bool IsWindow(const TextureImpl* t) const { return direct_ && t == backBuffer(); }
    GLuint FramebufferOf(const TextureImpl* t) const { return IsWindow(t) ? 0 : t->glFramebuffer; }

    // A scissor rectangle given top row first.
    void Scissor(const TextureImpl* t, GLint x, GLint y, GLsizei w, GLsizei h) {
        glScissor(x, IsWindow(t) ? static_cast<GLint>(t->height) - y - h : y, w, h);
    }

    // CPU writes into a back buffer held by the window: through a texture copied in place.
    void UploadToWindow(TextureImpl* bb) {
        MakeCurrent();
        const GLsizei w = static_cast<GLsizei>(bb->width), h = static_cast<GLsizei>(bb->height);
        if (!uploadTexture_ || uploadW_ != w || uploadH_ != h) {
            if (!uploadTexture_) glGenTextures(1, &uploadTexture_);
            if (!uploadFramebuffer_) glGenFramebuffers(1, &uploadFramebuffer_);
            glBindTexture(GL_TEXTURE_2D, uploadTexture_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            glBindFramebuffer(GL_FRAMEBUFFER, uploadFramebuffer_);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                   uploadTexture_, 0);
            boundFramebuffer_ = uploadFramebuffer_;
            uploadW_ = w;
            uploadH_ = h;
        }
        const Rect r = bb->dirty;
        const uint32_t rw = static_cast<uint32_t>(r.right - r.left);
        const uint32_t rh = static_cast<uint32_t>(r.bottom - r.top);
        const uint8_t* src = bb->cpu.data() + static_cast<size_t>(r.top) * bb->pitch +
                             static_cast<size_t>(r.left) * BytesPerPixel(bb->format);
        scratch_.resize(static_cast<size_t>(rw) * rh);
        if (!ToArgb(bb->format, src, bb->pitch, rw, rh, scratch_.data())) return;
        glBindTexture(GL_TEXTURE_2D, uploadTexture_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, static_cast<GLsizei>(rw),
                        static_cast<GLsizei>(rh), GL_BGRA, GL_UNSIGNED_BYTE, scratch_.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, uploadFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBlitFramebuffer(r.left, r.top, r.right, r.bottom, r.left, h - r.top, r.right,
                          h - r.bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        boundFramebuffer_ = 0;
    }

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

    void ApplyRenderStates(bool targetHasAlpha, bool flipped) {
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
        // Alpha writes stay off for a target without alpha, unless it has no alpha to write
        // (a window without alpha bits): a full mask is the rasterizer's fast case.
        const bool alphaWrite = targetHasAlpha || (flipped && windowAlphaBits_ == 0);
        glColorMask((cw & 1) != 0, (cw & 2) != 0, (cw & 4) != 0, alphaWrite && (cw & 8) != 0);
        uint32_t cullMode = rs(RenderState::CullMode);
        if (cullMode == cull::CW || cullMode == cull::CCW) {
            // A texture target is stored top row first, which turns the screen's clockwise into
            // OpenGL's counter-clockwise (front-facing); the window counts rows upwards.
            glEnable(GL_CULL_FACE);
            glFrontFace(flipped ? GL_CW : GL_CCW);
            glCullFace(cullMode == cull::CW ? GL_FRONT : GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glPolygonMode(GL_FRONT_AND_BACK, rs(RenderState::FillMode) == fill::Wireframe ? GL_LINE
                                         : rs(RenderState::FillMode) == fill::Point   ? GL_POINT
                                                                                      : GL_FILL);
    }

    // The program key of the current stage and alpha-test state.
    ProgramKey KeyOfState(const DrawCall& call, uint32_t used, uint32_t* diffuse) const {
        ProgramKey key;
        key.rhw = call.layout.rhw ? 1 : 0;
        if (ConstantDiffuse(call, used, diffuse))
            key.constantDiffuse = *diffuse == 0xFFFFFFFFu ? kWhite : kUniformDiffuse;
        for (uint32_t s = 0; s < 2; ++s) {
            if (ss(s, StageState::ColorOp) == top::Disable) break;
            StageKey& st = key.stage[s];
            NormalPair(ss(s, StageState::ColorOp), ss(s, StageState::ColorArg1),
                       ss(s, StageState::ColorArg2), &st.colorOp, &st.colorArg1, &st.colorArg2);
            NormalPair(ss(s, StageState::AlphaOp), ss(s, StageState::AlphaArg1),
                       ss(s, StageState::AlphaArg2), &st.alphaOp, &st.alphaArg1, &st.alphaArg2);
            const TextureImpl* t = boundTexture(s);
            st.texture = t && t->glTexture ? 1 : 0;
            st.uvSet = st.texture && (ss(s, StageState::TexCoordIndex) & 0xFFFF) == 1 ? 1 : 0;
            key.stages = static_cast<uint8_t>(s + 1);
        }
        const uint32_t func = rs(RenderState::AlphaFunc);
        if (rs(RenderState::AlphaTestEnable) && func >= cmp::Never && func < cmp::Always) {
            key.alphaFunc = static_cast<uint8_t>(func);
            const uint32_t src = rs(RenderState::SrcBlend), dst = rs(RenderState::DestBlend);
            key.testByAlpha = rs(RenderState::AlphaBlendEnable) &&
                              BlendEquation(rs(RenderState::BlendOp)) == GL_FUNC_ADD &&
                              ((src == blend::SrcAlpha && dst == blend::InvSrcAlpha) ||
                               src == blend::BothSrcAlpha);
        }
        return key;
    }

    // The program of `key`, compiled on first use, made current.
    Program* UseProgram(const ProgramKey& key) {
        if (!program_ || !(program_->key == key)) {
            Program* found = nullptr;
            for (const auto& p : programs_)
                if (p->key == key) found = p.get();
            if (!found) found = BuildProgram(key);
            program_ = found;
            glUseProgram(found->id);
        }
        return program_->id ? program_ : nullptr;
    }

    Program* BuildProgram(const ProgramKey& key) {
        auto p = std::make_unique<Program>();
        p->key = key;
        const std::string src = FragmentSource(key);
        GLuint& vs = vertexShader_[key.rhw];  // compiled on first use, as the programs
        if (!vs) {
            std::string vsrc = kVertexShader;
            if (key.rhw) vsrc.insert(vsrc.find('\n') + 1, "#define RHW\n");
            vs = Compile(GL_VERTEX_SHADER, vsrc.c_str());
        }
        // A shader that did not compile was reported by Compile; the program stays unusable.
        if (GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, src.c_str()) : 0) {
            GLuint id = glCreateProgram();
            glAttachShader(id, vertexShader_[key.rhw]);
            glAttachShader(id, fs);
            glLinkProgram(id);
            glDetachShader(id, vertexShader_[key.rhw]);
            glDetachShader(id, fs);
            glDeleteShader(fs);
            GLint ok = 0;
            glGetProgramiv(id, GL_LINK_STATUS, &ok);
            if (ok) {
                p->id = id;
            } else {
                std::fprintf(stderr, "d3d8: a fragment program did not link\n");
                glDeleteProgram(id);
            }
        }
        if (p->id) {
            glUseProgram(p->id);
            glUniform1i(glGetUniformLocation(p->id, "uTex0"), 0);
            glUniform1i(glGetUniformLocation(p->id, "uTex1"), 1);
            p->target = glGetUniformLocation(p->id, "uTarget");
            p->wvp = glGetUniformLocation(p->id, "uWvp");
            p->pixel = glGetUniformLocation(p->id, "uPixel");
            p->tfactor = glGetUniformLocation(p->id, "uTFactor");
            p->alphaRef = glGetUniformLocation(p->id, "uAlphaRef");
            p->flip = glGetUniformLocation(p->id, "uFlipY");
            p->diffuse = glGetUniformLocation(p->id, "uDiffuse");
        }
        programs_.push_back(std::move(p));
        return programs_.back().get();
    }

    static void SetInt(GLint location, GLint* have, GLint value) {
        if (*have != value) {
            glUniform1i(location, value);
            *have = value;
        }
    }

    void ApplyStages(const DrawCall& call, uint32_t used) {
        bool hasTex[2];
        for (uint32_t s = 0; s < 2; ++s)  // uploads bind textures: all before the stage bindings
            if (TextureImpl* t = boundTexture(s)) BackendUpload(t);
        for (uint32_t s = 0; s < 2; ++s) {
            TextureImpl* t = boundTexture(s);
            hasTex[s] = t && t->glTexture;
            glActiveTexture(GL_TEXTURE0 + s);
            glBindTexture(GL_TEXTURE_2D, hasTex[s] ? t->glTexture : 0);
            // Sampler changes are costly for software rasterizers: set only what changed.
            GLuint sm = samplers_[s];
            glBindSampler(s, sm);
            SamplerState want{Filter(ss(s, StageState::MinFilter)),
                              Filter(ss(s, StageState::MagFilter)),
                              Address(ss(s, StageState::AddressU)),
                              Address(ss(s, StageState::AddressV)), ss(s, StageState::BorderColor)};
            if (hasTex[s] && (want.min == GL_LINEAR || want.mag == GL_LINEAR)) {
                const int uv = call.layout.tex[(ss(s, StageState::TexCoordIndex) & 0xFFFF) == 1];
                if (uv >= 0 && TexelsOnPixelCentres(call, used, uv, t->width, t->height))
                    want.min = want.mag = GL_NEAREST;
            }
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
    }

    SDL_Window* window_ = nullptr;
    SDL_Window* ownWindow_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint vertexShader_[2] = {0, 0};  // transformed, pre-transformed vertices
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<std::unique_ptr<Program>> programs_;
    Program* program_ = nullptr;  // in use
    bool direct_ = false;         // the back buffer is the window's own
    bool paced_ = false;          // presents wait for the display
    GLint windowAlphaBits_ = 0;
    GLuint uploadTexture_ = 0, uploadFramebuffer_ = 0;
    GLsizei uploadW_ = 0, uploadH_ = 0;
    GLuint samplers_[2] = {0, 0};
    struct SamplerState {
        GLint min, mag, wrapS, wrapT;
        uint32_t border;
    };
    SamplerState samplerStates_[2] = {};
    bool samplerValid_[2] = {false, false};
    GLuint boundFramebuffer_ = ~0u;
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
