// The OpenGL 3.3 core backend of the d3d8 layer: the context and window, textures, presents, and
// the Direct3D object that makes the device.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/d3d8/formats.h"
#include "platform/d3d8/gl_internal.h"

namespace d3d8 {
namespace gl {

Result GlDevice::BackendStart() {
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
    switches_ = platform::switches::ReadGlDevice();
    keeper_.Start(switches_.keep_frames);
    pool_.SetLimits(switches_.texture_pool_bytes, switches_.target_pool_bytes);
    if (!ownWindow_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(
            GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &windowAlphaBits_);
    }
    glState_.Forget();
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glState_.MakeSamplers();
    glDisable(GL_DITHER);
    if (!StartStreams()) {
        std::fprintf(stderr, "d3d8: no vertex stream\n");
        return kDriverInternalError;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (!ownWindow_) {
        SDL_AddEventWatch(&GlDevice::WatchWindow, this);
        watching_ = true;
    }
    return glGetError() == GL_NO_ERROR ? kOk : kDriverInternalError;
}

void GlDevice::BackendStop() {
    if (watching_) SDL_DelEventWatch(&GlDevice::WatchWindow, this);
    watching_ = false;
    if (context_) {
        MakeCurrent();
        CheckErrors();
        if (errorsUntold_)
            TellDrawingFault("d3d8: " + std::to_string(errorsUntold_) +
                             " further GL errors (each kind is told once)");
        DropKeptFrames();
        keeper_.Stop();
        DeleteSavedPicture();
        FlushHeld();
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
        pool_.Empty();
        DropFrameFences();
        StopStreams();
        if (vao_) glDeleteVertexArrays(1, &vao_);
        glState_.DeleteSamplers();
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (ownWindow_) SDL_DestroyWindow(ownWindow_);
    ownWindow_ = nullptr;
}

// Managed pictures whose format goes up unconverted: the GPU's copy is the one kept (see
// BackendUpload), so they start without a CPU copy.
bool GlDevice::BackendKeepsTexels(const TextureImpl& t) const {
    NativeUpload native;
    return t.pool == Pool::Managed && !t.IsDynamic() && !t.IsRenderTarget() && !t.internal &&
           NativeUploadOf(t.format, &native);
}

void GlDevice::BackendTextureCreated(TextureImpl* t) {
    MakeCurrent();
    FlushHeld();
    if (t->internal) {  // the back buffer (made again by Reset, with new parameters)
        DropKeptFrames();
        DeleteSavedPicture();
        pool_.Empty();
        ApplySwapInterval();
        direct_ = WindowCanHold(t);
        if (direct_) {
            // The window starts as the zeroed CPU copy says, cleared rather than uploaded
            // (an upload through a copy would compile a shader on the way to the first
            // frame).
            glState_.BindFramebuffer(0);
            glState_.SetScissor(false, 0, 0, 0, 0);
            glState_.SetColorMask(0xF);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
    }
    CreateTextureObjects(t);
    if (!t->IsRenderTarget()) {
        t->CpuChanged();  // the first use uploads the (zeroed) CPU copy
        return;
    }
    // A render target starts as its zeroed CPU copy says, cleared rather than uploaded (and
    // storage kept from a released target shows nothing of what it held).
    glState_.BindFramebuffer(t->glFramebuffer);
    glState_.SetScissor(false, 0, 0, 0, 0);
    glState_.SetColorMask(0xF);
    glClearColor(0, 0, 0, FormatHasAlpha(t->format) ? 0.0f : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::CreateTextureObjects(TextureImpl* t) {
    // Only a format without alpha is known to be opaque until its texels are uploaded (with no
    // rows to look at, TexelsOpaque alone would call any format opaque); a render target's
    // texels are drawn, never looked at, so one with alpha is never taken for opaque.
    t->opaque = !FormatHasAlpha(t->format) && TexelsOpaque(t->format, nullptr, 0, 0, 0);
    t->opaqueRows.clear();
    if (pool_.Take(t)) return;
    glGenTextures(1, &t->glTexture);
    glState_.BindForWrite(t->glTexture);
    DefineTexture(t->width, t->height, t->format, t->IsRenderTarget());
    if (t->IsRenderTarget()) {
        glGenFramebuffers(1, &t->glFramebuffer);
        glState_.BindFramebuffer(t->glFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->glTexture,
                               0);
    }
}

void GlDevice::BackendTextureDestroyed(TextureImpl* t) {
    if (!context_) return;
    MakeCurrent();
    if (t->internal)
        DropKeptFrames();  // the picture goes with it
    else
        BackendSync(t);  // kept draws that read the texture are drawn first
    FlushHeld();         // a held draw may read the texture
    if (!pool_.Put(t)) DeleteTextureObjects(t);
}

void GlDevice::TrimKeptTextures(size_t bytes) {
    if (!context_) return;
    MakeCurrent();
    pool_.Trim(bytes);
}

void GlDevice::DeleteTextureObjects(TextureImpl* t) {
    if (t->glFramebuffer) glState_.DeleteFramebuffer(t->glFramebuffer);
    glState_.ForgetTexture(t->glTexture);  // a later texture may get the same name
    if (t->glTexture) glDeleteTextures(1, &t->glTexture);
    t->glTexture = t->glFramebuffer = 0;
}

namespace {

// Records where rows top.. of a texture are opaque, from `count` whole rows `pitch` bytes apart
// (`opaque`: all of them, known already). Kept only while the texture as a whole is not known
// to be opaque (`wasOpaque`: it was before these rows).
void NoteOpaqueRows(TextureImpl* t, uint32_t top, uint32_t count, const uint8_t* rows,
                    uint32_t pitch, bool opaque, bool wasOpaque) {
    if (t->opaque || !FormatHasAlpha(t->format) || IsCompressed(t->format) || t->width > 0xFFFFu) {
        t->opaqueRows.clear();
        return;
    }
    OpaqueRuns whole;
    whole.to[0] = static_cast<uint16_t>(t->width);
    if (t->opaqueRows.size() != t->height)
        t->opaqueRows.assign(t->height, wasOpaque ? whole : OpaqueRuns());
    for (uint32_t y = 0; y < count && top + y < t->height; ++y)
        t->opaqueRows[top + y] =
            opaque ? whole
                   : RowOpaqueRuns(t->format, rows + static_cast<size_t>(y) * pitch, t->width);
}

}  // namespace

void GlDevice::BackendUpload(TextureImpl* t) {
    if (!t->cpuNewer) return;
    MakeCurrent();
    FlushHeld();  // held draws read the texels as they were
    if (IsWindow(t)) {
        t->cpuNewer = false;
        UploadToWindow(t);
        return;
    }
    if (!t->glTexture) return;
    t->RestoreCpu();  // a texture not written yet uploads the zeros it starts with
    t->cpuNewer = false;
    MakeCurrent();
    Rect r = t->dirty;
    if (IsCompressed(t->format))
        r = Rect{0, 0, static_cast<int32_t>(t->width), static_cast<int32_t>(t->height)};
    const uint32_t w = static_cast<uint32_t>(r.right - r.left);
    const uint32_t h = static_cast<uint32_t>(r.bottom - r.top);
    const uint32_t bpp = BytesPerPixel(t->format);
    const uint8_t* src =
        t->cpu.data() + static_cast<size_t>(r.top) * t->pitch + static_cast<size_t>(r.left) * bpp;
    // Whether every texel has alpha 1, known here for the draws that leave blending off.
    if (t->IsRenderTarget()) {
        t->opaque = !FormatHasAlpha(t->format);
        t->opaqueRows.clear();
    } else {
        const bool whole = r.left == 0 && r.top == 0 && w == t->width && h == t->height;
        const bool was = t->opaque && !whole;
        t->opaque = (whole || t->opaque) && TexelsOpaque(t->format, src, t->pitch, w, h);
        // The changed rows, whole: the CPU copy holds the rest of them.
        NoteOpaqueRows(t, static_cast<uint32_t>(r.top), h,
                       t->cpu.data() + static_cast<size_t>(r.top) * t->pitch, t->pitch, false, was);
    }
    NativeUpload native;
    if (!t->IsRenderTarget() && NativeUploadOf(t->format, &native)) {
        glState_.BindForWrite(t->glTexture);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(t->pitch / bpp));
        glPixelStorei(GL_UNPACK_ALIGNMENT, static_cast<GLint>(std::min<uint32_t>(bpp, 4)));
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, static_cast<GLsizei>(w),
                        static_cast<GLsizei>(h), native.format, native.type, src);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // A managed picture uploaded whole lives on in the GPU's copy, which this backend
        // never loses: the CPU copy goes until a lock or a copy needs it again (read back
        // exactly, the formats being the same).
        const bool whole = r.left == 0 && r.top == 0 && w == t->width && h == t->height;
        if (whole && t->pool == Pool::Managed && !t->IsDynamic() && !t->internal) {
            std::remove_reference_t<decltype(t->cpu)>().swap(t->cpu);
            t->cpuDropped = true;
        }
        return;
    }
    scratch_.resize(static_cast<size_t>(w) * h);
    if (!ToArgb(t->format, src, t->pitch, w, h, scratch_.data())) return;
    glState_.BindForWrite(t->glTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, static_cast<GLsizei>(w),
                    static_cast<GLsizei>(h), GL_BGRA, GL_UNSIGNED_BYTE, scratch_.data());
    ReleaseLargeScratch();
}

bool GlDevice::BackendWriteRows(TextureImpl* t, uint32_t top, uint32_t count, const uint8_t* rows,
                                uint32_t pitch, RowsAlpha alpha) {
    NativeUpload native;
    const uint32_t bpp = BytesPerPixel(t->format);
    // Managed pictures only: the GPU's copy is the one kept (see BackendUpload).
    if (t->pool != Pool::Managed || t->IsDynamic() || t->IsRenderTarget() || t->internal ||
        !t->glTexture || !NativeUploadOf(t->format, &native) || bpp == 0 || pitch % bpp != 0 ||
        pitch / bpp < t->width)
        return false;
    MakeCurrent();
    FlushHeld();  // held draws read the texels as they were
    if (!t->cpuDropped) {
        // What the CPU copy holds that the GPU's lacks goes up first; a copy still as made
        // need not (the rows not written yet are left undefined).
        if (t->cpuNewer && !t->fresh) BackendUpload(t);
        std::remove_reference_t<decltype(t->cpu)>().swap(t->cpu);
        t->cpuDropped = true;
    }
    t->cpuNewer = false;  // nor the zeros of a texture that never had a CPU copy
    // The texels written join what is known of the rest; a texture just made has no rest yet.
    const bool rowsOpaque = alpha == RowsAlpha::Unknown
                                ? TexelsOpaque(t->format, rows, pitch, t->width, count)
                                : alpha == RowsAlpha::Opaque || !FormatHasAlpha(t->format);
    const bool was = t->opaque && !t->fresh;
    t->opaque = (t->fresh || t->opaque) && rowsOpaque;
    NoteOpaqueRows(t, top, count, rows, pitch, rowsOpaque, was);
    glState_.BindForWrite(t->glTexture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / bpp));
    glPixelStorei(GL_UNPACK_ALIGNMENT, static_cast<GLint>(std::min<uint32_t>(bpp, 4)));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(top), static_cast<GLsizei>(t->width),
                    static_cast<GLsizei>(count), native.format, native.type, rows);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

// A whole large picture converted once (an image loaded) need not stay in memory.
void GlDevice::ReleaseLargeScratch() {
    if (scratch_.capacity() > 256 * 1024) std::vector<uint32_t>().swap(scratch_);
}

void GlDevice::BackendRestoreCpu(TextureImpl* t) {
    NativeUpload native;
    if (!t->glTexture || !NativeUploadOf(t->format, &native)) return;
    MakeCurrent();
    FlushHeld();
    glState_.BindForWrite(t->glTexture);
    const uint32_t bpp = BytesPerPixel(t->format);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(t->pitch / bpp));
    glPixelStorei(GL_PACK_ALIGNMENT, static_cast<GLint>(std::min<uint32_t>(bpp, 4)));
    glGetTexImage(GL_TEXTURE_2D, 0, native.format, native.type, t->cpu.data());
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

void GlDevice::BackendReadback(TextureImpl* t) {
    if (!t->IsRenderTarget()) return;
    MakeCurrent();
    BackendSync(t);
    FlushHeld();
    if (IsWindow(t) && windowStale_ && savedValid_) {  // the picture the window shows
        CopyWindowPicture(true);
        windowStale_ = false;
    }
    glState_.BindFramebuffer(FramebufferOf(t));
    scratch_.resize(static_cast<size_t>(t->width) * t->height);
    glReadPixels(0, 0, static_cast<GLsizei>(t->width), static_cast<GLsizei>(t->height), GL_BGRA,
                 GL_UNSIGNED_BYTE, scratch_.data());
    if (IsWindow(t)) {  // the window counts rows upwards
        for (uint32_t y = 0; y < t->height / 2; ++y)
            std::swap_ranges(scratch_.begin() + y * t->width, scratch_.begin() + (y + 1) * t->width,
                             scratch_.begin() + (t->height - 1 - y) * t->width);
    }
    FromArgb(t->format, scratch_.data(), t->width, t->height, t->cpu.data(), t->pitch);
}

std::string GlDevice::GetRendererName() {
    MakeCurrent();
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

Result GlDevice::BackendPresent() {
    MakeCurrent();
    // A frame kept whole that is the last one's is not drawn again: the off-screen back buffer
    // still holds its picture. A window drawn into on a screen gets its picture copied back
    // from where it was kept (a swap leaves the back buffer undefined, and a window uncovered
    // needs its picture again); a driver with no screen shows nothing: it is not swapped.
    const bool whole = keeper_.FrameWhole();
    const bool again = keeper_.ShowAgain(whole);
    const bool copy = direct_ && !ownWindow_ && (screen_ || switches_.copy_shown_again);
    const bool keepPicture = again && copy && !savedValid_;
    // A frame kept whole that nothing read is drawn only when something needs its picture, or
    // as the one in unread_draw_every drawn all the same.
    const bool skip =
        !again && whole && switches_.skip_unread && !screen_ && !switches_.copy_shown_again &&
        !backBuffer()->cpuNewer &&
        !(switches_.unread_draw_every && ++unreadFrames_ % switches_.unread_draw_every == 0);
    if (skip) {
        keeper_.LeavePending();  // the last one's, if still pending, is dropped by this one
    } else if (!again || keepPicture) {
        keeper_.DrawKept();
        // A frame that drew nothing on the back buffer shows the last picture.
        keeper_.DrawPending();
        if (!keepPicture) savedValid_ = false;
    } else {
        ++framesShownAgain_;
    }
    FlushHeld();
    if (room_) vertices_.Done();  // a stream room not drawn from ends with the frame
    room_ = nullptr;
    keeper_.EndFrame(whole);
    CheckErrors();
    if (ownWindow_) {
        glFlush();
        BoundFramesInFlight();
        return kOk;  // nothing to show on our own hidden window
    }
    TextureImpl* bb = backBuffer();
    BackendUpload(bb);
    if (skip) {  // nothing shows it
        BoundFramesInFlight();
        FollowWindowSize(bb);
        return kOk;
    }
    if (direct_) {
        // Not swapped: nothing shows it, or the window shows this picture already (the frame
        // loop waits for the next frame instead of the swap).
        const bool lost = copy && again && !keepPicture && windowLost_.exchange(false);
        if (again && (!copy || !lost) && !keepPicture) {
            if (copy) windowStale_ = true;
            swapped_ = false;
            BoundFramesInFlight();
            FollowWindowSize(bb);
            return kOk;
        }
        if (keepPicture) {
            CopyWindowPicture(false);
            savedValid_ = true;
        } else if (again) {
            CopyWindowPicture(true);  // the window lost it
        }
        Swap();
        BoundFramesInFlight();
        FollowWindowSize(bb);
        return kOk;
    }
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (dw <= 0 || dh <= 0) return kOk;
    const bool same = dw == static_cast<int>(bb->width) && dh == static_cast<int>(bb->height);
    // Stored top row first: flip while copying to the window.
    const GLint from[4] = {0, 0, static_cast<GLint>(bb->width), static_cast<GLint>(bb->height)};
    const GLint to[4] = {0, dh, dw, 0};
    glState_.Blit(bb->glFramebuffer, 0, from, to, same ? GL_NEAREST : GL_LINEAR);
    Swap();
    BoundFramesInFlight();
    FollowWindowSize(bb);
    return kOk;
}

void GlDevice::Swap() {
    // Some surfaces (the offscreen driver's) swap without flushing: start the frame's
    // rendering here, as a swap does on a screen.
    glFlush();
    SDL_GL_SwapWindow(window_);
    swapped_ = true;
    windowStale_ = false;
    windowLost_ = false;  // shown now
    ++windowSwaps_;
}

// Events that leave the window without its picture (on a screen without a compositor).
int GlDevice::WatchWindow(void* device, SDL_Event* event) {
    auto* self = static_cast<GlDevice*>(device);
    if (event->type != SDL_WINDOWEVENT || !self->window_ ||
        event->window.windowID != SDL_GetWindowID(self->window_))
        return 1;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            self->windowLost_ = true;
            break;
        default:
            break;
    }
    return 1;
}

// Vsync unless the parameters ask for immediate presents: adaptive (a late frame is shown
// at once instead of waiting a whole refresh) where the driver offers it. A driver with no
// screen accepts the interval but never waits.
void GlDevice::ApplySwapInterval() {
    paced_ = false;
    const char* driver = SDL_GetCurrentVideoDriver();
    screen_ = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    if (!context_ || ownWindow_) return;
    if (pp_.fullScreenPresentationInterval == present::IntervalImmediate) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    const bool vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    paced_ = vsync && screen_;
}

// The back buffer is drawn straight into the window when the window shows it 1:1; then
// Present only swaps, instead of copying a whole off-screen picture each frame. A window of
// another size (letterbox, stretch) gets the off-screen back buffer and a scaled copy.
bool GlDevice::WindowCanHold(const TextureImpl* bb) const {
    if (!window_ || ownWindow_) return false;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (dw != static_cast<int>(bb->width) || dh != static_cast<int>(bb->height)) return false;
    // Destination alpha must be kept when the back buffer has it.
    return !FormatHasAlpha(bb->format) || windowAlphaBits_ >= 8;
}

// After a Present (whose picture may be dropped, as a discarded back buffer may): switches
// between the window and the off-screen back buffer when the window's size changed.
void GlDevice::FollowWindowSize(TextureImpl* bb) {
    const bool want = WindowCanHold(bb);
    if (want == direct_) return;
    keeper_.DrawPending();
    keeper_.PictureLost();  // the last picture stays behind
    savedValid_ = false;
    glState_.BindFramebuffer(0);
    if (want) {
        DeleteTextureObjects(bb);
    } else {
        CreateTextureObjects(bb);
    }
    direct_ = want;
    bb->gpuNewer = false;
}

// CPU writes into a back buffer held by the window: through a texture copied in place.
void GlDevice::UploadToWindow(TextureImpl* bb) {
    MakeCurrent();
    FlushHeld();
    const GLsizei w = static_cast<GLsizei>(bb->width), h = static_cast<GLsizei>(bb->height);
    SizeWindowTarget(uploadTexture_, uploadFramebuffer_, uploadW_, uploadH_, w, h);
    const Rect r = bb->dirty;
    const uint32_t rw = static_cast<uint32_t>(r.right - r.left);
    const uint32_t rh = static_cast<uint32_t>(r.bottom - r.top);
    const uint8_t* src = bb->cpu.data() + static_cast<size_t>(r.top) * bb->pitch +
                         static_cast<size_t>(r.left) * BytesPerPixel(bb->format);
    scratch_.resize(static_cast<size_t>(rw) * rh);
    if (!ToArgb(bb->format, src, bb->pitch, rw, rh, scratch_.data())) return;
    glState_.BindForWrite(uploadTexture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, static_cast<GLsizei>(rw),
                    static_cast<GLsizei>(rh), GL_BGRA, GL_UNSIGNED_BYTE, scratch_.data());
    const GLint from[4] = {r.left, r.top, r.right, r.bottom};
    const GLint to[4] = {r.left, h - r.top, r.right, h - r.bottom};
    glState_.Blit(uploadFramebuffer_, 0, from, to, GL_NEAREST);
}

void GlDevice::MakeCurrent() {
    if (context_ && SDL_GL_GetCurrentContext() != context_) {
        SDL_GL_MakeCurrent(window_, context_);
        FlushHeld();  // held in this context, with its state
        glState_.Forget();
    }
}

}  // namespace gl

namespace {

using detail::Shared;
using gl::GlDevice;

FaultPlan g_plan;
bool g_planSet = false;

FaultPlan CurrentPlan() {
    if (g_planSet) return g_plan;
    FaultPlan plan;
    if (const char* env = platform::switches::D3D8Faults()) {
        if (!ParseFaultPlan(env, &plan))
            std::fprintf(stderr, "d3d8: VT_D3D8_FAULTS could not be read: %s\n", env);
    }
    return plan;
}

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