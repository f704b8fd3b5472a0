// The backend's translation of states to OpenGL and the exact shortcuts it takes.
#include <cmath>
#include <cstring>

#include "platform/d3d8/formats.h"
#include "platform/d3d8/gl_internal.h"

namespace d3d8 {
namespace gl {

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

void Multiply(const Matrix& a, const Matrix& b, Matrix* out) {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[i * 4 + k] * b.m[k * 4 + j];
            r.m[i * 4 + j] = s;
        }
    *out = r;
}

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

namespace {

// Whether an argument reads exactly alpha 1 (`current` is the alpha so far).
bool ArgAlphaOne(uint8_t arg, bool diffuseOne, bool textureOne, bool currentOne, bool factorOne) {
    if (arg & ta::Complement) return false;
    switch (arg & 15) {
        case ta::Diffuse:
            return diffuseOne;
        case ta::Current:
            return currentOne;
        case ta::Texture:
            return textureOne;
        case ta::TFactor:
            return factorOne;
        default:
            return true;  // white
    }
}

}  // namespace

bool OutputAlphaIsOne(const ProgramKey& key, bool diffuseOne, const bool textureOne[2],
                      uint32_t tfactor) {
    const bool factorOne = (tfactor >> 24) == 255;
    bool current = diffuseOne;
    for (int s = 0; s < key.stages; ++s) {
        const StageKey& st = key.stage[s];
        // A stage without a texture samples white.
        const bool tex = !st.texture || textureOne[s];
        const bool a1 = ArgAlphaOne(st.alphaArg1, diffuseOne, tex, current, factorOne);
        const bool a2 = ArgAlphaOne(st.alphaArg2, diffuseOne, tex, current, factorOne);
        switch (st.alphaOp) {
            case top::Disable:
                break;  // alpha stays
            case top::SelectArg1:
                current = a1;
                break;
            case top::SelectArg2:
                current = a2;
                break;
            case top::Modulate:
            case top::Modulate2x:
            case top::Modulate4x:
                current = a1 && a2;
                break;
            case top::Add:
            case top::AddSmooth:  // a1 + a2 - a1 a2 is 1 when either is
                current = a1 || a2;
                break;
            default:
                return false;
        }
    }
    return current;
}

}  // namespace gl
}  // namespace d3d8
