// Parts of the OpenGL backend shared by its files: the generated programs, the translation of
// states to OpenGL, the exact shortcuts, the vertex stream and the device class.
#pragma once

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/device_base.h"
#include "platform/d3d8/gl_frame_keeper.h"
#include "platform/d3d8/gl_state.h"
#include "platform/d3d8/gl_texture_pool.h"
#include "platform/switches.h"

namespace d3d8 {
namespace gl {

using detail::DrawCall;
using detail::TextureImpl;
using detail::UsedVertices;

// ---- programs (gl_programs.cpp) --------------------------------------------------------------
extern const char* const kVertexShader;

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

// Arguments an operation does not read are cleared, so they do not split the cache.
void NormalPair(uint32_t op, uint32_t arg1, uint32_t arg2, uint8_t* o, uint8_t* a1, uint8_t* a2);
std::string FragmentSource(const ProgramKey& key);
GLuint Compile(GLenum kind, const char* src);

// A linked program with its uniform locations and the values last given to them.
struct Program {
    ProgramKey key;
    GLuint id = 0;  // 0: did not compile
    GLint target = -1, wvp = -1, pixel = -1, tfactor = -1, alphaRef = -1, flip = -1, diffuse = -1;
    GLint alphaRefValue = -1, flipValue = 0;
    int targetW = -1, targetH = -1;
    uint32_t factor = 0, diffuseValue = 0;
    bool factorSet = false, diffuseSet = false;
    float wvp_[16] = {};
    bool wvpSet = false;
    bool raiseError = false;  // the fault plan's error_program: each draw raises an OpenGL error
};

// A drawing fault: counted and kept for the tests, and told (empty: a repeat, only counted).
void ReportDrawingFault(const std::string& text);
// Written to standard error and handed to the hook.
void TellDrawingFault(const std::string& text);

// ---- translation and shortcuts (gl_translate.cpp) --------------------------------------------
GLenum BlendFactor(uint32_t v);
GLenum BlendEquation(uint32_t v);
GLint Address(uint32_t v);
// Formats the GPU takes as they lie in the CPU copy: no conversion, and 16-bit texels stay 16
// bits on the GPU too. Others are converted to 32-bit ARGB rows first.
struct NativeUpload {
    GLint internal;
    GLenum format, type;
};
bool NativeUploadOf(Format f, NativeUpload* out);
inline GLint Filter(uint32_t v) { return v >= texf::Linear ? GL_LINEAR : GL_NEAREST; }
GLenum Mode(PrimitiveType t);
void Multiply(const Matrix& a, const Matrix& b, Matrix* out);  // out = a * b (row-major)
// True (with the colour) when the first `used` vertices of the draw share one diffuse colour; a
// layout without diffuse reads white.
bool ConstantDiffuse(const DrawCall& call, uint32_t used, uint32_t* color);
// True when every triangle of a pre-transformed triangle list maps the texture's texels one to
// one onto pixel centres (see gl_translate.cpp).
bool TexelsOnPixelCentres(const DrawCall& call, uint32_t used, int uvOffset, uint32_t texW,
                          uint32_t texH);
// True when the program's output alpha is exactly 1 for every pixel: the diffuse alpha is 1
// (`diffuseOne`), stage textures are opaque as `textureOne` says and the operations keep 1.
bool OutputAlphaIsOne(const ProgramKey& key, bool diffuseOne, const bool textureOne[2],
                      uint32_t tfactor);
// True when every texel of `t` that the draw may read from the texture coordinates at
// `uvOffset` (with weight; `nearest` when neither filter is linear; with the wrap modes given)
// lies where `t.opaqueRows` says the texture is opaque. Each quad of a quad draw is looked at
// alone.
bool SampledTexelsOpaque(const DrawCall& call, uint32_t used, int uvOffset, const TextureImpl& t,
                         bool nearest, GLint wrapS, GLint wrapT);

// True, with its bounds (x0, y0, x1, y1), when a pre-transformed draw is two triangles that fill
// exactly one axis-aligned rectangle: a quad of the stream or a plain list of six vertices,
// every vertex at a corner and in front (rhw > 0), the triangles split along one diagonal.
bool FilledRectangle(const DrawCall& call, uint32_t used, float rect[4]);
// Widens `bounds` (x0, y0, x1, y1) to the positions of the first `used` pre-transformed
// vertices; false when one is not finite.
bool VertexBounds(const DrawCall& call, uint32_t used, float bounds[4]);

// ---- the vertex stream (gl_stream.cpp) -------------------------------------------------------
// Memory written in place by the CPU: one GL buffer used as a ring. With buffer storage it stays
// mapped, and a section the GPU may still read is waited for by a fence before it is written
// again; without, each room is mapped unsynchronised and the buffer is orphaned when it wraps.
// The ring starts small and doubles (up to its largest size) when a room is larger than a
// section or, mapped, when the section it enters is still being read.
class StreamRing {
public:
    static constexpr size_t kSections = 4;
    // Makes the buffer on `target` (bound here); false when OpenGL refused it.
    bool Init(GLenum target, size_t size, size_t largest, bool persistent);
    void Destroy();
    // Room for `bytes` at an offset that is a multiple of `align`, or null. The buffer is bound
    // to the ring's target.
    uint8_t* Room(size_t bytes, size_t align, size_t* offset);
    // Ends the writes into the last room (unmapped where it was mapped for them).
    void Done();
    // True when Room(bytes, align) would follow the last room in place, with no wait, fence,
    // wrap or new buffer on the way: a draw held back may then still read the ring as it is.
    bool Continues(size_t bytes, size_t align) const;
    GLuint buffer() const { return buffer_; }
    // Counts the buffers the ring had: a new one is bound nowhere yet.
    uint32_t generation() const { return generation_; }

private:
    void EnterSection(size_t section);
    // True when a section of [first, last] other than the current one is still being read.
    bool Busy(size_t first, size_t last) const;
    // A buffer of twice the size in place of the old one; false when OpenGL refused it.
    bool Grow();
    GLenum target_ = GL_ARRAY_BUFFER;
    GLuint buffer_ = 0;
    size_t size_ = 0, largest_ = 0, offset_ = 0, section_ = 0;
    uint32_t generation_ = 0;
    bool persistent_ = false, wantPersistent_ = false, mapped_ = false;
    uint8_t* base_ = nullptr;
    GLsync fences_[kSections] = {};
};

// ---- texture storage (gl_storage.cpp) -------------------------------------------------------
// Names a new picture texture's storage (one level, nearest, sampled as the format says) for
// the texture bound to GL_TEXTURE_2D; a render target's is always 32-bit RGBA.
void DefineTexture(uint32_t width, uint32_t height, Format format, bool renderTarget);

// ---- the device (gl_device.cpp, gl_device_draw.cpp) ------------------------------------------
class GlDevice final : public detail::DeviceBase {
public:
    using DeviceBase::DeviceBase;

    Result BackendStart() override;
    void BackendStop() override;
    bool BackendKeepsTexels(const TextureImpl& t) const override;
    void BackendTextureCreated(TextureImpl* t) override;
    void BackendTextureDestroyed(TextureImpl* t) override;
    void BackendUpload(TextureImpl* t) override;
    bool BackendWriteRows(TextureImpl* t, uint32_t top, uint32_t count, const uint8_t* rows,
                          uint32_t pitch, RowsAlpha alpha) override;
    void BackendReadback(TextureImpl* t) override;
    void BackendRestoreCpu(TextureImpl* t) override;
    void BackendClear(const Rect& r, uint32_t color) override;
    void BackendDraw(const DrawCall& call) override;
    uint8_t* BackendStreamRoom(uint32_t bytes, uint32_t stride) override;
    void BackendSync(const TextureImpl* t) override;
    std::string GetRendererName() override;
    Result BackendPresent() override;
    // A frame shown again on a screen presents nothing: the frame loop waits for the next.
    bool PresentWaitsForDisplay() const override { return paced_ && swapped_; }
    uint32_t GetSubmittedDraws() const override { return submittedDraws_; }
    uint32_t GetFramesShownAgain() const override { return framesShownAgain_; }
    // Bytes of released textures' storage kept for new textures of the same size and format.
    size_t PooledTextureBytes() const { return pool_.pictureBytes(); }
    // The same for render targets (kept with their framebuffers, within a limit of their own).
    size_t PooledTargetBytes() const { return pool_.targetBytes(); }
    void TrimKeptTextures(size_t bytes) override;
    // Pictures handed to the window (swaps), for the tests.
    uint32_t GetWindowSwaps() const { return windowSwaps_; }

private:
    // Pre-transformed triangles of the stream (quads, or a plain triangle list) drawn one after
    // another with nothing changed between them join one draw: the draw is held back until
    // more such triangles extend it or anything else reaches OpenGL. Every change of OpenGL
    // state below calls FlushHeld first, so a held draw always sees its own state.
    void FlushHeld();
    static bool Joinable(const DrawCall& call) {
        return call.layout.rhw && call.streamed &&
               ((call.hints & hint::Quads) ||
                (!call.indices && call.type == PrimitiveType::TriangleList));
    }
    // Both kept frames dropped, and the window's saved picture with them.
    void DropKeptFrames();
    void DeleteSavedPicture();
    void CopyWindowPicture(bool toWindow);
    void ClearNow(const Rect& r, uint32_t color);
    void DrawNow(const DrawCall& call);
    uint8_t* RingRoom(uint32_t bytes, uint32_t stride);

    // gl_device.cpp: window, textures, present.
    void ApplySwapInterval();
    bool WindowCanHold(const TextureImpl* bb) const;
    void FollowWindowSize(TextureImpl* bb);
    bool IsWindow(const TextureImpl* t) const { return direct_ && t == backBuffer(); }
    GLuint FramebufferOf(const TextureImpl* t) const { return IsWindow(t) ? 0 : t->glFramebuffer; }
    void CreateTextureObjects(TextureImpl* t);
    void DeleteTextureObjects(TextureImpl* t);
    void UploadToWindow(TextureImpl* bb);
    // A w x h texture and the framebuffer drawing into it, made or remade when the size differs.
    void SizeWindowTarget(GLuint& texture, GLuint& framebuffer, GLsizei& tw, GLsizei& th, GLsizei w,
                          GLsizei h);
    void ReleaseLargeScratch();
    void MakeCurrent();
    // gl_frame_record.cpp: a fence behind each present; the one of two presents back is waited
    // for, so the loop never runs more than two frames ahead of the rasterizer (queued frames
    // keep their data).
    void BoundFramesInFlight();
    void DropFrameFences();

    // gl_device_draw.cpp: the draws. A scissor rectangle given top row first.
    void Scissor(const TextureImpl* t, GLint x, GLint y, GLsizei w, GLsizei h);
    void ApplyRenderStates(bool targetHasAlpha, bool flipped, bool opaque);
    // The colour channels a draw writes (the OpenGL mask's bits).
    uint32_t WriteMask(bool targetHasAlpha, bool flipped) const;
    // Blending that cannot change a pixel whose source alpha is exactly 1.
    bool BlendKeepsOpaqueSource() const;
    // True when every pixel of the draw leaves the program with alpha exactly 1.
    bool AlphaIsOne(const DrawCall& call, uint32_t used, const ProgramKey& key,
                    uint32_t diffuse) const;
    // True when the draw replaces every pixel the held draw may have written (see
    // gl_device_draw.cpp): the held draw may then be left out.
    bool CoversHeld(const DrawCall& call, uint32_t used);
    // gl_device_bands.cpp: draws a large blended picture as bands, its opaque rows at the top and
    // bottom without blending; false (nothing drawn) where the picture does not qualify.
    bool DrawInBands(const DrawCall& call, uint32_t used);
    ProgramKey KeyOfState(const DrawCall& call, uint32_t used, uint32_t* diffuse) const;
    Program* UseProgram(const ProgramKey& key);
    Program* BuildProgram(const ProgramKey& key);
    // Reports the OpenGL errors raised since the last check: each kind once, the rest counted
    // (told when the device stops).
    void CheckErrors();
    uint32_t errorsTold_ = 0;  // bit i: the i-th kind of error was told
    uint64_t errorsUntold_ = 0;
    void ApplyStages(const DrawCall& call, uint32_t used);
    void SetInt(GLint location, GLint* have, GLint value);
    void Submit(const DrawCall& call, uint32_t used);
    bool StartStreams();
    void StopStreams();

    SDL_Window* window_ = nullptr;
    SDL_Window* ownWindow_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint vertexShader_[2] = {0, 0};  // transformed, pre-transformed vertices
    GLuint vao_ = 0, quadIbo_ = 0;
    GLuint spareVbo_ = 0, spareIbo_ = 0;  // for draws larger than a ring
    StreamRing vertices_, indices_;
    bool streams_ = false;
    uint8_t* room_ = nullptr;  // the stream room handed out, until drawn
    size_t roomOffset_ = 0;
    std::vector<std::unique_ptr<Program>> programs_;
    Program* program_ = nullptr;  // in use
    bool direct_ = false;         // the back buffer is the window's own
    bool paced_ = false;          // presents wait for the display
    bool screen_ = false;         // the video driver shows windows (not offscreen or dummy)
    GLint windowAlphaBits_ = 0;
    GLuint uploadTexture_ = 0, uploadFramebuffer_ = 0;
    GLsizei uploadW_ = 0, uploadH_ = 0;
    // The sampler state each stage's draws asked for, and whether the sampler is nearest only
    // because every draw since it was set had its texels 1:1 on pixel centres.
    GlState::Sampler samplerAsked_[2] = {};
    bool samplerOnPixels_[2] = {false, false};
    std::vector<uint32_t> scratch_;
    struct HeldDraw {
        GLint base = 0;     // first vertex in the ring
        GLsizei count = 0;  // quads: indices, six per quad; else vertices
        bool quads = false;
        // The bounds of the held vertices (x0, y0, x1, y1), kept while every draw joined was
        // small enough to look at (`bounded`).
        float bounds[4] = {0, 0, 0, 0};
        bool bounded = false;
    } held_;
    uint32_t submittedDraws_ = 0;
    // The ways of drawing the environment chose when the device started: pools, frames in
    // flight, blending left off where texels are opaque, covered draws left out, bands, kept
    // frames.
    platform::switches::GlDevice switches_;
    GLsync frameFences_[platform::switches::GlDevice::kMaxFramesInFlight] = {};
    size_t frameFence_ = 0;
    bool inBands_ = false;  // drawing the bands of a picture
    // The frames kept until Present draw through the device's clears and draws of now.
    FrameKeeper keeper_{
        *this,
        {[this](const Rect& r, uint32_t color) { ClearNow(r, color); },
         [this](const DrawCall& call) { DrawNow(call); },
         [this](uint32_t bytes, uint32_t stride) { return RingRoom(bytes, stride); }}};
    bool savedValid_ = false;  // the window's last picture is in `savedPicture_`
    // A frame shown again on a screen is not copied back nor swapped: the window shows it
    // already. Its back buffer then holds no picture (`windowStale_`) until a read copies the
    // kept one back; the window losing its picture (uncovered, shown, resized: an event
    // watched on SDL's queue) has the next frame shown again presented.
    bool windowStale_ = false;
    std::atomic<bool> windowLost_{true};
    bool watching_ = false;
    bool swapped_ = true;  // the last Present swapped
    uint32_t windowSwaps_ = 0;
    static int WatchWindow(void* device, SDL_Event* event);
    void Swap();
    GLuint savedPicture_ = 0, savedFramebuffer_ = 0;
    GLsizei savedW_ = 0, savedH_ = 0;
    uint32_t framesShownAgain_ = 0;
    uint64_t unreadFrames_ = 0;  // frames that could have been left undrawn

    // What OpenGL has now, as far as the device knows; a change sends the held draw first.
    GlState glState_{[this] { FlushHeld(); }};
    // Released textures' storage kept for new ones (gl_texture_pool.h).
    TexturePool pool_{glState_};
};

}  // namespace gl
}  // namespace d3d8
