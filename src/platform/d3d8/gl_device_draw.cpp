// The OpenGL backend's draws: the cached OpenGL state, the vertex stream, programs and stages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/d3d8/formats.h"
#include "platform/d3d8/gl_internal.h"

namespace d3d8 {
namespace gl {

// ---- the draws' OpenGL state ---------------------------------------------------------------
// A scissor rectangle given top row first.
void GlDevice::Scissor(const TextureImpl* t, GLint x, GLint y, GLsizei w, GLsizei h) {
    glState_.SetScissor(true, x, IsWindow(t) ? static_cast<GLint>(t->height) - y - h : y, w, h);
}

// ---- the vertex stream -----------------------------------------------------------------------
namespace {
// First and largest sizes: a menu's draws fit the first; big sprite batches grow the ring.
constexpr size_t kVertexRing = 1u << 20, kIndexRing = 256u << 10;
constexpr size_t kLargestVertexRing = 8u << 20, kLargestIndexRing = 2u << 20;
}  // namespace

bool GlDevice::StartStreams() {
    // Buffer storage keeps the ring mapped; VT_GL_STREAM=map asks for the mapping way (tests).
    const bool persistent =
        !switches_.stream_by_mapping &&
        (epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_buffer_storage"));
    if (!vertices_.Init(GL_ARRAY_BUFFER, kVertexRing, kLargestVertexRing, persistent) ||
        !indices_.Init(GL_ELEMENT_ARRAY_BUFFER, kIndexRing, kLargestIndexRing, persistent))
        return false;
    glGenBuffers(1, &quadIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, detail::kMaxStreamQuads * 6 * sizeof(uint16_t),
                 detail::QuadIndices(), GL_STATIC_DRAW);
    glState_.ElementsBound(quadIbo_);
    streams_ = true;
    return glGetError() == GL_NO_ERROR;
}

void GlDevice::StopStreams() {
    FlushHeld();
    room_ = nullptr;
    vertices_.Destroy();
    indices_.Destroy();
    if (quadIbo_) glDeleteBuffers(1, &quadIbo_);
    if (spareVbo_) glDeleteBuffers(1, &spareVbo_);
    if (spareIbo_) glDeleteBuffers(1, &spareIbo_);
    quadIbo_ = spareVbo_ = spareIbo_ = 0;
    streams_ = false;
}

uint8_t* GlDevice::RingRoom(uint32_t bytes, uint32_t stride) {
    MakeCurrent();
    if (room_) vertices_.Done();  // a room not drawn from is given up
    if (held_.count && !vertices_.Continues(bytes, stride)) FlushHeld();
    room_ = streams_ ? vertices_.Room(bytes, stride, &roomOffset_) : nullptr;
    return room_;
}

// Puts the call's vertices where OpenGL reads them and draws.
void GlDevice::Submit(const DrawCall& call, uint32_t used) {
    // The bounds of a small draw that may be held, while its vertices are at hand (a draw that
    // covers held ones leaves them out).
    constexpr uint32_t kMostBoundedVertices = 64;
    float bounds[4] = {HUGE_VALF, HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
    const bool bounded =
        used <= kMostBoundedVertices && Joinable(call) && VertexBounds(call, used, bounds);
    const size_t bytes = static_cast<size_t>(used) * call.stride;
    const uint32_t fvf = call.layout.stride | (call.layout.rhw ? 0x10000u : 0) |
                         static_cast<uint32_t>(call.layout.diffuse + 1) << 17 |
                         static_cast<uint32_t>(call.layout.tex[0] + 1) << 22 |
                         static_cast<uint32_t>(call.layout.tex[1] + 1) << 27;
    size_t offset = 0;
    bool spare = false;
    if (room_ && !(call.streamed && room_ == call.vertices)) {  // a room given up
        vertices_.Done();
        room_ = nullptr;
    }
    if (call.streamed && room_ && room_ == call.vertices) {  // written in place
        vertices_.Done();
        offset = roomOffset_;
    } else {
        FlushHeld();  // the copy may move the ring on
        if (uint8_t* dst = streams_ ? vertices_.Room(bytes, call.stride, &offset) : nullptr) {
            std::memcpy(dst, call.vertices, bytes);
            vertices_.Done();
        } else {  // larger than the ring: a buffer of its own
            if (!spareVbo_) glGenBuffers(1, &spareVbo_);
            glBindBuffer(GL_ARRAY_BUFFER, spareVbo_);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), call.vertices,
                         GL_STREAM_DRAW);
            spare = true;
        }
    }
    room_ = nullptr;
    glState_.PointAttributes(call.layout, static_cast<GLsizei>(call.stride),
                             spare ? spareVbo_ : vertices_.buffer(),
                             spare ? GlState::kOwnBuffer : fvf, vertices_.generation());
    const GLint base = static_cast<GLint>(offset / call.stride);
    const GLenum mode = Mode(call.type);
    const GLsizei count = static_cast<GLsizei>(call.elementCount);
    const bool quads = (call.hints & hint::Quads) != 0;
    if (quads) glState_.BindElements(quadIbo_);
    if (!spare && Joinable(call)) {
        // Triangles that follow the held ones in the ring extend their draw.
        constexpr GLsizei kMostIndices = static_cast<GLsizei>(detail::kMaxStreamQuads * 6);
        if (held_.count && held_.quads == quads &&
            (quads ? held_.base + held_.count / 6 * 4 == base && held_.count + count <= kMostIndices
                   : held_.base + held_.count == base)) {
            held_.count += count;
            held_.bounded = held_.bounded && bounded;
            if (held_.bounded) {
                held_.bounds[0] = std::min(held_.bounds[0], bounds[0]);
                held_.bounds[1] = std::min(held_.bounds[1], bounds[1]);
                held_.bounds[2] = std::max(held_.bounds[2], bounds[2]);
                held_.bounds[3] = std::max(held_.bounds[3], bounds[3]);
            }
            return;
        }
        FlushHeld();
        held_.base = base;
        held_.count = count;
        held_.quads = quads;
        held_.bounded = bounded;
        std::memcpy(held_.bounds, bounds, sizeof bounds);
        return;
    }
    FlushHeld();
    if (quads) {
        glDrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT, nullptr, base);
        ++submittedDraws_;
        return;
    }
    if (call.indices) {
        const size_t isz = call.index32 ? 4 : 2;
        const size_t ibytes = call.elementCount * isz;
        size_t ioffset = 0;
        if (uint8_t* dst = streams_ ? indices_.Room(ibytes, isz, &ioffset) : nullptr) {
            glState_.ElementsBound(indices_.buffer());  // bound by Room
            std::memcpy(dst, call.indices, ibytes);
            indices_.Done();
        } else {
            if (!spareIbo_) glGenBuffers(1, &spareIbo_);
            glState_.BindElements(spareIbo_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), call.indices,
                         GL_STREAM_DRAW);
        }
        glDrawElementsBaseVertex(mode, count, call.index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                 reinterpret_cast<const void*>(ioffset), base);
    } else {
        glDrawArrays(mode, base, count);
    }
    ++submittedDraws_;
}

void GlDevice::FlushHeld() {
    if (!held_.count) return;
    // The state is the held draw's own: any change of it came here first.
    if (held_.quads)
        glDrawElementsBaseVertex(GL_TRIANGLES, held_.count, GL_UNSIGNED_SHORT, nullptr, held_.base);
    else
        glDrawArrays(GL_TRIANGLES, held_.base, held_.count);
    held_.count = 0;
    ++submittedDraws_;
}

// ---- clears and draws ------------------------------------------------------------------------
void GlDevice::ClearNow(const Rect& r, uint32_t color) {
    TextureImpl* t = target();
    MakeCurrent();
    FlushHeld();
    BackendUpload(t);
    glState_.BindFramebuffer(FramebufferOf(t));
    // A scissored clear is drawn as a quad (a shader compiled on first use, every pixel
    // shaded); a whole target is cleared directly.
    if (r.left <= 0 && r.top <= 0 && r.right >= static_cast<int32_t>(t->width) &&
        r.bottom >= static_cast<int32_t>(t->height))
        glState_.SetScissor(false, 0, 0, 0, 0);
    else
        Scissor(t, r.left, r.top, r.right - r.left, r.bottom - r.top);
    glState_.SetColorMask(0xF);
    // A target without alpha keeps alpha 1, so destination-alpha blending reads 1 as it should.
    const float alpha = FormatHasAlpha(t->format) ? (color >> 24) / 255.0f : 1.0f;
    glClearColor(((color >> 16) & 255) / 255.0f, ((color >> 8) & 255) / 255.0f,
                 (color & 255) / 255.0f, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
    t->gpuNewer = true;
}

void GlDevice::DrawNow(const DrawCall& call) {
    TextureImpl* t = target();
    MakeCurrent();
    const uint32_t used = UsedVertices(call);
    // A held draw that this one wholly covers is not drawn.
    if (held_.count && switches_.skip_covered && CoversHeld(call, used)) held_.count = 0;
    // (The bands' rows are found opaque as part-opaque draws are.)
    if (switches_.bands && switches_.part_opaque && !inBands_ && DrawInBands(call, used)) return;
    // Only what may join a held draw leaves it held (the others set uniforms freely).
    if (!Joinable(call)) FlushHeld();
    BackendUpload(t);
    glState_.BindFramebuffer(FramebufferOf(t));
    const Viewport& vp = viewport();
    const int tw = static_cast<int>(t->width), th = static_cast<int>(t->height);
    int sx = std::min<int>(static_cast<int>(vp.x), tw),
        sy = std::min<int>(static_cast<int>(vp.y), th);
    int sw = std::min<int>(static_cast<int>(vp.width), tw - sx);
    int sh = std::min<int>(static_cast<int>(vp.height), th - sy);
    Scissor(t, sx, sy, std::max(0, sw), std::max(0, sh));
    uint32_t diffuse = 0;
    Program* p = UseProgram(KeyOfState(call, used, &diffuse));
    if (!p) {  // the program did not compile (reported once)
        if (room_) vertices_.Done();
        room_ = nullptr;
        return;
    }
    if (p->raiseError) glEnable(0);  // GL_INVALID_ENUM
    if (call.layout.rhw) {
        glState_.SetViewport(0, 0, tw, th);
    } else {
        const GLint vy =
            IsWindow(t) ? th - static_cast<GLint>(vp.y + vp.height) : static_cast<GLint>(vp.y);
        glState_.SetViewport(static_cast<GLint>(vp.x), vy, static_cast<GLsizei>(vp.width),
                             static_cast<GLsizei>(vp.height));
        Matrix wv, wvp;
        Multiply(transform(TransformState::World), transform(TransformState::View), &wv);
        Multiply(wv, transform(TransformState::Projection), &wvp);
        if (!p->wvpSet || std::memcmp(p->wvp_, wvp.m, sizeof wvp.m) != 0) {
            glUniformMatrix4fv(p->wvp, 1, GL_FALSE, wvp.m);
            std::memcpy(p->wvp_, wvp.m, sizeof wvp.m);
            p->wvpSet = true;
        }
        glUniform2f(p->pixel, 1.0f / static_cast<float>(vp.width),
                    1.0f / static_cast<float>(vp.height));
    }
    if (p->targetW != tw || p->targetH != th) {
        FlushHeld();
        glUniform2f(p->target, static_cast<float>(tw), static_cast<float>(th));
        p->targetW = tw;
        p->targetH = th;
    }
    const uint32_t tf = rs(RenderState::TextureFactor);
    if (!p->factorSet || p->factor != tf) {
        FlushHeld();
        glUniform4f(p->tfactor, ((tf >> 16) & 255) / 255.0f, ((tf >> 8) & 255) / 255.0f,
                    (tf & 255) / 255.0f, (tf >> 24) / 255.0f);
        p->factor = tf;
        p->factorSet = true;
    }
    if (p->key.constantDiffuse == kUniformDiffuse &&
        (!p->diffuseSet || p->diffuseValue != diffuse)) {
        FlushHeld();
        glUniform4f(p->diffuse, ((diffuse >> 16) & 255) / 255.0f, ((diffuse >> 8) & 255) / 255.0f,
                    (diffuse & 255) / 255.0f, (diffuse >> 24) / 255.0f);
        p->diffuseValue = diffuse;
        p->diffuseSet = true;
    }
    SetInt(p->alphaRef, &p->alphaRefValue, static_cast<GLint>(rs(RenderState::AlphaRef) & 255));
    const GLint flip = IsWindow(t) ? -1 : 1;
    if (p->flipValue != flip) {
        FlushHeld();
        glUniform1f(p->flip, static_cast<float>(flip));
        p->flipValue = flip;
    }
    // Blending that cannot change a pixel whose source alpha is exactly 1 is left off where
    // every pixel of the draw has alpha 1: the same picture for half the fill.
    const ProgramKey& key = p->key;
    for (uint32_t s = 0; s < 2; ++s)  // uploaded first: an upload tells whether it is opaque
        if (TextureImpl* bound = boundTexture(s)) BackendUpload(bound);
    const bool opaque = rs(RenderState::AlphaBlendEnable) && BlendKeepsOpaqueSource() &&
                        AlphaIsOne(call, used, key, diffuse);
    ApplyRenderStates(FormatHasAlpha(t->format), IsWindow(t), opaque);
    ApplyStages(call, used);
    Submit(call, used);
}

void GlDevice::ApplyRenderStates(bool targetHasAlpha, bool flipped, bool opaque) {
    const bool blendOn = rs(RenderState::AlphaBlendEnable) && !opaque;
    GLenum s = 0, d = 0, eq = 0;
    if (blendOn) {
        uint32_t src = rs(RenderState::SrcBlend), dst = rs(RenderState::DestBlend);
        s = BlendFactor(src);
        d = BlendFactor(dst);
        if (src == blend::BothSrcAlpha) {
            s = GL_SRC_ALPHA;
            d = GL_ONE_MINUS_SRC_ALPHA;
        } else if (src == blend::BothInvSrcAlpha) {
            s = GL_ONE_MINUS_SRC_ALPHA;
            d = GL_SRC_ALPHA;
        }
        eq = BlendEquation(rs(RenderState::BlendOp));
    }
    glState_.SetBlend(blendOn, s, d, eq);
    glState_.SetColorMask(WriteMask(targetHasAlpha, flipped));
    const uint32_t cullMode = rs(RenderState::CullMode);
    const bool cullOn = cullMode == cull::CW || cullMode == cull::CCW;
    // A texture target is stored top row first, which turns the screen's clockwise into
    // OpenGL's counter-clockwise (front-facing); the window counts rows upwards.
    glState_.SetCull(cullOn, flipped ? GL_CW : GL_CCW, cullMode == cull::CW ? GL_FRONT : GL_BACK);
    glState_.SetPolygonMode(rs(RenderState::FillMode) == fill::Wireframe ? GL_LINE
                            : rs(RenderState::FillMode) == fill::Point   ? GL_POINT
                                                                         : GL_FILL);
}

uint32_t GlDevice::WriteMask(bool targetHasAlpha, bool flipped) const {
    const uint32_t cw = rs(RenderState::ColorWriteEnable);
    // Alpha writes stay off for a target without alpha, unless it has no alpha to write
    // (a window without alpha bits): a full mask is the rasterizer's fast case.
    const bool alphaWrite = targetHasAlpha || (flipped && windowAlphaBits_ == 0);
    return (cw & 7) | (alphaWrite ? cw & 8 : 0);
}

bool GlDevice::BlendKeepsOpaqueSource() const {
    const uint32_t src = rs(RenderState::SrcBlend), dst = rs(RenderState::DestBlend);
    const GLenum eq = BlendEquation(rs(RenderState::BlendOp));
    return (src == blend::BothSrcAlpha ||
            (dst == blend::InvSrcAlpha && (src == blend::SrcAlpha || src == blend::One))) &&
           (eq == GL_FUNC_ADD || eq == GL_FUNC_SUBTRACT);
}

bool GlDevice::AlphaIsOne(const DrawCall& call, uint32_t used, const ProgramKey& key,
                          uint32_t diffuse) const {
    const bool diffuseOne = key.constantDiffuse == kWhite ||
                            (key.constantDiffuse == kUniformDiffuse && diffuse >> 24 == 255);
    bool textureOne[2];
    for (uint32_t s = 0; s < 2; ++s) {
        const TextureImpl* bound = boundTexture(s);
        textureOne[s] = bound && bound->opaque && !bound->cpuNewer;
    }
    // A texture with transparent texels elsewhere may be opaque where this draw reads it (a
    // picture in a larger texture, a piece of a sheet).
    const TextureImpl* first = boundTexture(0);
    if (switches_.part_opaque && diffuseOne && !textureOne[0] && first && !first->cpuNewer &&
        !first->opaqueRows.empty()) {
        const int uv = call.layout.tex[(ss(0, StageState::TexCoordIndex) & 0xFFFF) == 1];
        const bool nearest = Filter(ss(0, StageState::MinFilter)) == GL_NEAREST &&
                             Filter(ss(0, StageState::MagFilter)) == GL_NEAREST;
        textureOne[0] = SampledTexelsOpaque(call, used, uv, *first, nearest,
                                            Address(ss(0, StageState::AddressU)),
                                            Address(ss(0, StageState::AddressV)));
    }
    return OutputAlphaIsOne(key, diffuseOne, textureOne, rs(RenderState::TextureFactor));
}

// The held draw went into the same target just before, and anything that reads or changes the
// target (or a texture the held draw reads) sends held draws first. This draw replaces every
// pixel the held one may have written when it is one filled rectangle, written whatever lies
// under it (blending off or unable to change an opaque source, no pixel failing the alpha test,
// a program to draw it), through every channel the held draw wrote, and reaches each pixel the
// held vertices and scissor allow. A pixel counts as reached when its centre lies inside the
// rectangle by a margin that no snapping to the rasterizer's grid can cross.
bool GlDevice::CoversHeld(const DrawCall& call, uint32_t used) {
    TextureImpl* t = target();
    float r[4];
    if (!held_.bounded || t->cpuNewer || FramebufferOf(t) != glState_.framebuffer() ||
        rs(RenderState::FillMode) != fill::Solid || rs(RenderState::CullMode) != cull::None ||
        !FilledRectangle(call, used, r))
        return false;
    for (uint32_t s = 0; s < 2; ++s) {
        TextureImpl* bound = boundTexture(s);
        if (bound == t) return false;
        if (bound) BackendUpload(bound);  // tells whether it is opaque (and may send held draws)
    }
    if (!held_.count) return false;
    uint32_t diffuse = 0;
    const ProgramKey key = KeyOfState(call, used, &diffuse);
    bool compiled = false;
    for (const auto& p : programs_) compiled = compiled || (p->key == key && p->id != 0);
    if (!compiled) return false;
    const bool alphaOne = AlphaIsOne(call, used, key, diffuse);
    if (rs(RenderState::AlphaBlendEnable) && !(BlendKeepsOpaqueSource() && alphaOne)) return false;
    // Alpha 1 passes these tests whatever the reference below 255; others may fail it.
    const uint32_t ref = rs(RenderState::AlphaRef) & 255;
    if (key.alphaFunc && !(alphaOne && (key.alphaFunc == cmp::GreaterEqual ||
                                        (key.alphaFunc == cmp::Greater && ref < 255) ||
                                        (key.alphaFunc == cmp::NotEqual && ref != 255))))
        return false;
    if (glState_.colorMask() & ~WriteMask(FormatHasAlpha(t->format), IsWindow(t)) & 0xFu)
        return false;
    // Pixels of the target, top row first (centres on whole vertex coordinates): those the
    // rectangle surely reaches within this draw's scissor, and those the held draw may reach
    // within its own.
    constexpr double kMargin = 1.0 / 32;
    const double tw = t->width, th = t->height;
    const Viewport& vp = viewport();
    const double sx = std::min<double>(vp.x, tw), sy = std::min<double>(vp.y, th);
    const double sw = std::min<double>(vp.width, tw - sx);
    const double sh = std::min<double>(vp.height, th - sy);
    const double cx0 = std::max(std::floor(r[0] + kMargin) + 1, sx);
    const double cy0 = std::max(std::floor(r[1] + kMargin) + 1, sy);
    const double cx1 = std::min(std::ceil(r[2] - kMargin) - 1, sx + sw - 1);
    const double cy1 = std::min(std::ceil(r[3] - kMargin) - 1, sy + sh - 1);
    double hx = 0, hy = 0, hw = tw, hh = th;
    if (glState_.scissorOn()) {
        const GLint* scissor = glState_.scissor();
        hx = scissor[0], hw = scissor[2], hh = scissor[3];
        hy = IsWindow(t) ? th - scissor[1] - scissor[3] : scissor[1];
    }
    const double hx0 = std::max({std::ceil(held_.bounds[0] - kMargin), hx, 0.0});
    const double hy0 = std::max({std::ceil(held_.bounds[1] - kMargin), hy, 0.0});
    const double hx1 = std::min({std::floor(held_.bounds[2] + kMargin), hx + hw - 1, tw - 1});
    const double hy1 = std::min({std::floor(held_.bounds[3] + kMargin), hy + hh - 1, th - 1});
    if (hx0 > hx1 || hy0 > hy1) return true;  // it reaches no pixel
    return cx0 <= hx0 && hx1 <= cx1 && cy0 <= hy0 && hy1 <= cy1;
}

// ---- programs and stages ---------------------------------------------------------------------
// The program key of the current stage and alpha-test state.
ProgramKey GlDevice::KeyOfState(const DrawCall& call, uint32_t used, uint32_t* diffuse) const {
    ProgramKey key;
    key.rhw = call.layout.rhw ? 1 : 0;
    // The caller's word on one colour, or a look at the vertices.
    bool one;
    if (call.hints & hint::ColorKnown) {
        one = (call.hints & hint::OneColor) != 0;
        *diffuse = 0xFFFFFFFFu;
        if (one && call.layout.diffuse >= 0)
            std::memcpy(diffuse, call.vertices + call.layout.diffuse, sizeof *diffuse);
    } else {
        one = ConstantDiffuse(call, used, diffuse);
    }
    if (one) key.constantDiffuse = *diffuse == 0xFFFFFFFFu ? kWhite : kUniformDiffuse;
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
        key.testByAlpha =
            rs(RenderState::AlphaBlendEnable) &&
            BlendEquation(rs(RenderState::BlendOp)) == GL_FUNC_ADD &&
            ((src == blend::SrcAlpha && dst == blend::InvSrcAlpha) || src == blend::BothSrcAlpha);
    }
    return key;
}

// The program of `key`, compiled on first use, made current.
Program* GlDevice::UseProgram(const ProgramKey& key) {
    if (!program_ || !(program_->key == key)) {
        FlushHeld();
        Program* found = nullptr;
        for (const auto& p : programs_)
            if (p->key == key) found = p.get();
        if (!found) found = BuildProgram(key);
        program_ = found;
        glUseProgram(found->id);
    }
    return program_->id ? program_ : nullptr;
}

Program* GlDevice::BuildProgram(const ProgramKey& key) {
    auto p = std::make_unique<Program>();
    p->key = key;
    std::string src = FragmentSource(key);
    const FaultPlan& plan = plan_;
    if (!plan.breakProgram.empty() && src.find(plan.breakProgram) != std::string::npos)
        src += "a line the fault plan broke\n";
    p->raiseError = !plan.errorProgram.empty() && src.find(plan.errorProgram) != std::string::npos;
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
            ReportDrawingFault("d3d8: a fragment program did not link");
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

void GlDevice::SetInt(GLint location, GLint* have, GLint value) {
    if (*have != value) {
        FlushHeld();
        glUniform1i(location, value);
        *have = value;
    }
}

void GlDevice::ApplyStages(const DrawCall& call, uint32_t used) {
    bool hasTex[2];
    for (uint32_t s = 0; s < 2; ++s)  // uploads bind textures: all before the stage bindings
        if (TextureImpl* t = boundTexture(s)) BackendUpload(t);
    for (uint32_t s = 0; s < 2; ++s) {
        TextureImpl* t = boundTexture(s);
        hasTex[s] = t && t->glTexture;
        glState_.BindTexture(s, hasTex[s] ? t->glTexture : 0);
        GlState::Sampler want{Filter(ss(s, StageState::MinFilter)),
                              Filter(ss(s, StageState::MagFilter)),
                              Address(ss(s, StageState::AddressU)),
                              Address(ss(s, StageState::AddressV)), ss(s, StageState::BorderColor)};
        const GlState::Sampler asked = want;
        bool onPixels = false;  // nearest only because the texels were seen to lie 1:1
        if (hasTex[s] && (want.min == GL_LINEAR || want.mag == GL_LINEAR)) {
            const int uv = call.layout.tex[(ss(s, StageState::TexCoordIndex) & 0xFFFF) == 1];
            const bool told = s == 0 && (call.hints & hint::TexelsKnown);
            if (told ? (call.hints & hint::TexelsOnPixels) != 0
                     : uv >= 0 && TexelsOnPixelCentres(call, used, uv, t->width, t->height)) {
                want.min = want.mag = GL_NEAREST;
                onPixels = !told;  // a caller's word is taken as it stands
            }
        }
        const GlState::Sampler* have = glState_.sampler(s);
        auto same = [](const GlState::Sampler& a, const GlState::Sampler& b) {
            return std::memcmp(&a, &b, sizeof a) == 0;
        };
        // Texels laid 1:1 read the same under linear filtering: a draw that would join held
        // ones keeps their linear filtering, and held draws whose nearest was only that
        // shortcut take the linear filtering of a draw that needs it.
        bool keepHeld = false;
        if (held_.count && have && !same(*have, want)) {
            if (onPixels && same(*have, asked)) {
                want = asked;
                onPixels = false;
            } else if (!onPixels && samplerOnPixels_[s] && same(samplerAsked_[s], asked)) {
                keepHeld = true;
            }
        }
        const bool unchanged = have && same(*have, want);
        samplerOnPixels_[s] = onPixels && (!unchanged || samplerOnPixels_[s]) &&
                              (!unchanged || same(samplerAsked_[s], asked));
        samplerAsked_[s] = asked;
        glState_.SetSampler(s, want, keepHeld);
    }
}

}  // namespace gl
}  // namespace d3d8
