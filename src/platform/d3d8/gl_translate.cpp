// The backend's translation of states to OpenGL and the exact shortcuts it takes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

bool FilledRectangle(const DrawCall& call, uint32_t used, float rect[4]) {
    const bool quads = (call.hints & hint::Quads) != 0;
    if (!call.layout.rhw || call.type != PrimitiveType::TriangleList || call.primitives != 2 ||
        !call.vertices || used > call.vertexCount)
        return false;
    if (quads ? used != 4 : call.indices || call.elementCount != 6 || used != 6) return false;
    static const uint8_t kQuad[6] = {0, 1, 2, 3, 2, 1};  // the stream's order of a quad
    float x[6], y[6];
    for (int k = 0; k < 6; ++k) {
        float f[4];
        std::memcpy(f, call.vertices + static_cast<size_t>(quads ? kQuad[k] : k) * call.stride,
                    sizeof f);
        if (!(f[3] > 0.0f)) return false;  // behind: clipped
        x[k] = f[0];
        y[k] = f[1];
    }
    const float x0 = *std::min_element(x, x + 6), x1 = *std::max_element(x, x + 6);
    const float y0 = *std::min_element(y, y + 6), y1 = *std::max_element(y, y + 6);
    if (!(x0 < x1 && y0 < y1)) return false;
    // Corners numbered by bit 0 (right) and bit 1 (bottom): each triangle has three of them,
    // and the two leave out opposite ones (whose numbers add up to 3).
    int missing = 0;
    for (int tri = 0; tri < 2; ++tri) {
        int corners = 0;
        for (int k = tri * 3; k < tri * 3 + 3; ++k) {
            if ((x[k] != x0 && x[k] != x1) || (y[k] != y0 && y[k] != y1)) return false;
            corners |= 1 << ((x[k] == x1 ? 1 : 0) + (y[k] == y1 ? 2 : 0));
        }
        int left_out = -1;
        for (int c = 0; c < 4; ++c)
            if (!(corners & (1 << c))) left_out = left_out < 0 ? c : 9;
        if (left_out < 0 || left_out > 3) return false;
        missing += left_out;
    }
    if (missing != 3) return false;
    rect[0] = x0, rect[1] = y0, rect[2] = x1, rect[3] = y1;
    return true;
}

bool VertexBounds(const DrawCall& call, uint32_t used, float bounds[4]) {
    if (!call.layout.rhw || !call.vertices || used > call.vertexCount) return false;
    for (uint32_t i = 0; i < used; ++i) {
        float f[2];
        std::memcpy(f, call.vertices + static_cast<size_t>(i) * call.stride, sizeof f);
        if (!std::isfinite(f[0]) || !std::isfinite(f[1])) return false;
        bounds[0] = std::min(bounds[0], f[0]);
        bounds[1] = std::min(bounds[1], f[1]);
        bounds[2] = std::max(bounds[2], f[0]);
        bounds[3] = std::max(bounds[3], f[1]);
    }
    return true;
}

namespace {

// The texels of a side of `n` texels read with weight by samples at texel coordinates cLo..cHi
// (u * n - 0.5), by nearest or linear filtering: [*t0, *t1]. Out of the texture, a clamped side
// reads its edge and a repeated one is taken whole; false for the other modes (a border colour is
// read).
bool TexelSpan(double cLo, double cHi, uint32_t n, bool nearest, GLint wrap, uint32_t* t0,
               uint32_t* t1) {
    // Weights this close to 0 or 1 round away in 8-bit colour.
    constexpr double kTolerance = 1.0 / 1024;
    if (!(cLo <= cHi) || n == 0) return false;
    // Nearest sampling reads the texel the sample lies in; linear ones its two neighbours.
    double lo = nearest ? std::floor(cLo + 0.5 - kTolerance) : std::floor(cLo + kTolerance);
    double hi = nearest ? std::floor(cHi + 0.5 + kTolerance) : std::ceil(cHi - kTolerance);
    if (hi < lo) hi = lo;
    const double last = double(n - 1);
    if (lo < 0 || hi > last) {
        if (wrap == GL_CLAMP_TO_EDGE) {
            lo = std::min(std::max(lo, 0.0), last);
            hi = std::min(std::max(hi, 0.0), last);
        } else if (wrap == GL_REPEAT || wrap == GL_MIRRORED_REPEAT) {
            lo = 0;
            hi = last;
        } else {
            return false;
        }
    }
    *t0 = uint32_t(lo);
    *t1 = uint32_t(hi);
    return true;
}

struct Corner {
    float x, y, w, u, v;
};

Corner CornerOf(const DrawCall& call, uint32_t n, int uvOffset) {
    const uint8_t* p = call.vertices + static_cast<size_t>(n) * call.stride;
    float f[4] = {0, 0, 0, 1}, t[2];
    std::memcpy(f, p, call.layout.rhw ? sizeof f : 3 * sizeof(float));
    std::memcpy(t, p + uvOffset, sizeof t);
    return Corner{f[0], f[1], f[3], t[0], t[1]};
}

// The texture coordinates sampled by corners c[0..n): at the pixel centres (integers) of an
// axis-aligned pre-transformed rectangle with the coordinates following its sides, else
// anywhere in the corners' range.
void SampledRange(const Corner* c, uint32_t n, bool rhw, double* u0, double* u1, double* v0,
                  double* v1) {
    float xs[2] = {c[0].x, c[0].x}, ys[2] = {c[0].y, c[0].y};
    float us[2] = {c[0].u, c[0].u}, vs[2] = {c[0].v, c[0].v};
    bool rect = rhw && n >= 3;
    for (uint32_t i = 0; i < n; ++i) {
        us[0] = std::min(us[0], c[i].u);
        us[1] = std::max(us[1], c[i].u);
        vs[0] = std::min(vs[0], c[i].v);
        vs[1] = std::max(vs[1], c[i].v);
        xs[0] = std::min(xs[0], c[i].x);
        xs[1] = std::max(xs[1], c[i].x);
        ys[0] = std::min(ys[0], c[i].y);
        ys[1] = std::max(ys[1], c[i].y);
        rect = rect && c[i].w == c[0].w;
    }
    *u0 = us[0];
    *u1 = us[1];
    *v0 = vs[0];
    *v1 = vs[1];
    if (!rect || !(xs[0] < xs[1]) || !(ys[0] < ys[1])) return;
    // Each corner on a corner of the box, u the same along each vertical side and v along each
    // horizontal one.
    float uAt[2], vAt[2];
    bool seenX[2] = {false, false}, seenY[2] = {false, false};
    for (uint32_t i = 0; i < n; ++i) {
        const int sx = c[i].x == xs[0] ? 0 : c[i].x == xs[1] ? 1 : -1;
        const int sy = c[i].y == ys[0] ? 0 : c[i].y == ys[1] ? 1 : -1;
        if (sx < 0 || sy < 0) return;
        if (seenX[sx] && uAt[sx] != c[i].u) return;
        if (seenY[sy] && vAt[sy] != c[i].v) return;
        uAt[sx] = c[i].u;
        vAt[sy] = c[i].v;
        seenX[sx] = seenY[sy] = true;
    }
    if (!seenX[0] || !seenX[1] || !seenY[0] || !seenY[1]) return;
    const double px0 = std::ceil(xs[0]), px1 = std::floor(xs[1]);
    const double py0 = std::ceil(ys[0]), py1 = std::floor(ys[1]);
    if (px0 > px1 || py0 > py1) return;  // no pixel centre inside: the range stands
    auto at = [](double p, float a0, float a1, float t0, float t1) {
        return double(t0) +
               (p - double(a0)) * (double(t1) - double(t0)) / (double(a1) - double(a0));
    };
    const double ua = at(px0, xs[0], xs[1], uAt[0], uAt[1]);
    const double ub = at(px1, xs[0], xs[1], uAt[0], uAt[1]);
    const double va = at(py0, ys[0], ys[1], vAt[0], vAt[1]);
    const double vb = at(py1, ys[0], ys[1], vAt[0], vAt[1]);
    *u0 = std::min(ua, ub);
    *u1 = std::max(ua, ub);
    *v0 = std::min(va, vb);
    *v1 = std::max(va, vb);
}

}  // namespace

bool SampledTexelsOpaque(const DrawCall& call, uint32_t used, int uvOffset, const TextureImpl& t,
                         bool nearest, GLint wrapS, GLint wrapT) {
    const bool triangles = call.type == PrimitiveType::TriangleList ||
                           call.type == PrimitiveType::TriangleStrip ||
                           call.type == PrimitiveType::TriangleFan;
    if (!triangles || uvOffset < 0 || used == 0 || !call.vertices || used > call.vertexCount ||
        t.opaqueRows.size() != t.height || t.width == 0)
        return false;
    const bool quads = (call.hints & hint::Quads) != 0;
    const uint32_t group = quads ? 4 : used;
    if (quads && used % 4 != 0) return false;
    std::vector<Corner> corners;
    Corner small[6];
    Corner* c = small;
    if (group > 6) {
        corners.resize(group);
        c = corners.data();
    }
    for (uint32_t first = 0; first < used; first += group) {
        for (uint32_t i = 0; i < group; ++i) c[i] = CornerOf(call, first + i, uvOffset);
        double u0, u1, v0, v1;
        SampledRange(c, group, call.layout.rhw, &u0, &u1, &v0, &v1);
        uint32_t x0, x1, y0, y1;
        if (!TexelSpan(u0 * t.width - 0.5, u1 * t.width - 0.5, t.width, nearest, wrapS, &x0, &x1) ||
            !TexelSpan(v0 * t.height - 0.5, v1 * t.height - 0.5, t.height, nearest, wrapT, &y0,
                       &y1) ||
            !RunsCover(t.opaqueRows.data(), x0, y0, x1, y1))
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
