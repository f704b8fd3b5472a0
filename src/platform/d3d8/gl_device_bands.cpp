// The OpenGL backend's large blended pictures drawn in bands: the rows at the top and at the
// bottom whose texels are all opaque go without blending, the rest blended as asked.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/d3d8/formats.h"
#include "platform/d3d8/gl_internal.h"

namespace d3d8 {
namespace gl {

namespace {
// Pictures smaller than this many opaque pixels in their top and bottom bands are drawn whole:
// the bands would cost more than the blending they spare.
constexpr double kLeastOpaqueBandPixels = 16384;
constexpr uint32_t kMostStride = 64;

bool HalfWhole(float a) { return std::fabs(double(a) - std::floor(double(a)) - 0.5) < 1e-9; }
}  // namespace

// A quad qualifies when it is one filled rectangle with edges between pixel rows and columns,
// laying the texture's texels 1:1 on pixel centres (so each pixel reads one texel by nearest
// sampling, whatever the rows it is drawn with), of one colour with alpha 1 and one texture
// stage, blended so that an opaque source is kept as it is, reading texels within the texture.
// Its bands are then drawn with the texel coordinates the whole quad gives at their edges.
bool GlDevice::DrawInBands(const DrawCall& call, uint32_t used) {
    float r[4];
    TextureImpl* t = boundTexture(0);
    if (t) BackendUpload(t);  // tells where it is opaque
    const int uv = call.layout.tex[(ss(0, StageState::TexCoordIndex) & 0xFFFF) == 1];
    if (!t || t->cpuNewer || t->opaque || t->opaqueRows.size() != t->height || uv < 0 ||
        call.stride > kMostStride || !rs(RenderState::AlphaBlendEnable) ||
        !BlendKeepsOpaqueSource() || ss(1, StageState::ColorOp) != top::Disable ||
        !FilledRectangle(call, used, r) || !HalfWhole(r[0]) || !HalfWhole(r[1]) ||
        !HalfWhole(r[2]) || !HalfWhole(r[3]) ||
        (double(r[2]) - r[0]) * (double(r[3]) - r[1]) < kLeastOpaqueBandPixels)
        return false;
    const bool told = (call.hints & hint::TexelsKnown) != 0;
    if (told ? !(call.hints & hint::TexelsOnPixels)
             : !TexelsOnPixelCentres(call, used, uv, t->width, t->height))
        return false;
    // The corners (bit 0: right, bit 1: bottom), one colour with alpha 1 and one rhw.
    const uint8_t* corner[4] = {};
    for (uint32_t i = 0; i < used; ++i) {
        const uint8_t* v = call.vertices + static_cast<size_t>(i) * call.stride;
        float p[2];
        std::memcpy(p, v, sizeof p);
        corner[(p[0] == r[2] ? 1 : 0) + (p[1] == r[3] ? 2 : 0)] = v;
    }
    for (const uint8_t* c : corner)
        if (!c) return false;
    uint32_t color = 0xFFFFFFFFu;
    if (call.layout.diffuse >= 0) std::memcpy(&color, corner[0] + call.layout.diffuse, 4);
    for (const uint8_t* c : corner) {
        uint32_t other = 0xFFFFFFFFu;
        if (call.layout.diffuse >= 0) std::memcpy(&other, c + call.layout.diffuse, 4);
        if (other != color || std::memcmp(c + 8, corner[0] + 8, 8) != 0) return false;  // z, rhw
    }
    if (color >> 24 != 255) return false;
    // Texel coordinates along each side, and the texels a pixel row or column reads.
    float uvAt[4][2];
    for (int c = 0; c < 4; ++c) std::memcpy(uvAt[c], corner[c] + uv, sizeof uvAt[c]);
    for (const auto& c : uvAt)
        if (!(c[0] >= 0.0f && c[0] <= 1.0f && c[1] >= 0.0f && c[1] <= 1.0f)) return false;
    const double height = double(r[3]) - double(r[1]), width = double(r[2]) - double(r[0]);
    auto texelRow = [&](double row) {  // of the pixel row whose centre is `row` rows down
        const double v = uvAt[0][1] + (row + 0.5) / height * (uvAt[2][1] - uvAt[0][1]);
        return static_cast<uint32_t>(std::clamp(std::floor(v * t->height), 0.0, t->height - 1.0));
    };
    auto texelColumn = [&](double column) {
        const double u = uvAt[0][0] + (column + 0.5) / width * (uvAt[1][0] - uvAt[0][0]);
        return static_cast<uint32_t>(std::clamp(std::floor(u * t->width), 0.0, t->width - 1.0));
    };
    const uint32_t c0 = std::min(texelColumn(0), texelColumn(width - 1));
    const uint32_t c1 = std::max(texelColumn(0), texelColumn(width - 1));
    auto opaqueRow = [&](uint32_t row) {
        const uint32_t texel = texelRow(row);
        return RunsCover(t->opaqueRows.data(), c0, texel, c1, texel);
    };
    const uint32_t rows = static_cast<uint32_t>(height);
    uint32_t top = 0, bottom = 0;
    while (top < rows && opaqueRow(top)) ++top;
    if (top == rows) return false;  // opaque throughout: drawn whole without blending
    while (bottom < rows - top && opaqueRow(rows - 1 - bottom)) ++bottom;
    if (double(top + bottom) * width < kLeastOpaqueBandPixels) return false;
    // Each band: the corners' vertices moved to its edges, texel coordinates following; the
    // stream's quad order (left bottom, left top, right bottom, right top).
    auto draw = [&](uint32_t from, uint32_t to) {
        if (from >= to) return;
        static const int kCorner[4] = {2, 0, 3, 1};
        uint8_t packed[4 * kMostStride];
        for (int k = 0; k < 4; ++k) {
            const int side = kCorner[k] & 1;
            const double at = (kCorner[k] & 2) ? to : from;
            uint8_t* v = packed + k * call.stride;
            std::memcpy(v, corner[side], call.stride);
            const float y = static_cast<float>(double(r[1]) + at);
            std::memcpy(v + 4, &y, sizeof y);
            for (int set : call.layout.tex) {
                if (set < 0) continue;
                float a[2], b[2];
                std::memcpy(a, corner[side] + set, sizeof a);
                std::memcpy(b, corner[side | 2] + set, sizeof b);
                const float tv = static_cast<float>(a[1] + at / height * (double(b[1]) - a[1]));
                std::memcpy(v + set + 4, &tv, sizeof tv);
            }
        }
        DrawCall part = call;
        part.type = PrimitiveType::TriangleList;
        part.primitives = 2;
        part.elementCount = 6;
        part.vertices = packed;
        part.vertexCount = 4;
        part.indices = nullptr;
        part.hints = call.hints | hint::Quads;
        part.streamed = false;
        DrawNow(part);
    };
    inBands_ = true;
    draw(0, top);
    draw(top, rows - bottom);
    draw(rows - bottom, rows);
    inBands_ = false;
    return true;
}

}  // namespace gl
}  // namespace d3d8
