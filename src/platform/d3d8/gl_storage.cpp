// The OpenGL backend's texture storage: how a texture's storage is named, released textures'
// storage kept for new ones, and storage made ahead on a thread of the device's own (see
// gl_internal.h).
#include <algorithm>
#include <cstdio>

#include "platform/d3d8/formats.h"
#include "platform/d3d8/gl_internal.h"

namespace d3d8 {
namespace gl {

void DefineTexture(const StorageKey& key, bool renderTarget) {
    NativeUpload native{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    if (!renderTarget) NativeUploadOf(key.format, &native);
    // One level and no mipmap filter before the storage is named: the driver makes only it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, native.internal, static_cast<GLsizei>(key.width),
                 static_cast<GLsizei>(key.height), 0, native.format, native.type, nullptr);
    if (key.format == Format::A8) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ZERO);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ZERO);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ZERO);
    } else if (!FormatHasAlpha(key.format)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    }
}

// Storage made anew is zero-filled by the driver (a new 1024 x 768 picture's costs tens of
// milliseconds on a busy machine); a released texture's storage is kept, newest last, for the
// next texture of the same size and format. Its old texels do not show: a new picture's first
// use uploads its zeroed CPU copy, rows written straight in come with their own texels, and a
// new render target is cleared. Render targets keep their framebuffers, within a limit of
// their own, so pictures going through do not push out the few targets made again and again.
// The program bounds the pictures' part further, once a frame (TrimKeptTextures).
bool GlDevice::PoolTexture(TextureImpl* t) {
    if (t->internal || !t->glTexture || (t->IsRenderTarget() && !t->glFramebuffer)) return false;
    const bool target = t->IsRenderTarget();
    const size_t limit = target ? switches_.target_pool_bytes : switches_.texture_pool_bytes;
    size_t& pooled = target ? pooledTargetBytes_ : pooledBytes_;
    const size_t bytes = LevelSize(t->format, t->width, t->height);
    if (bytes > limit) return false;
    for (GLuint& bound : boundTexture_)
        if (bound == t->glTexture) bound = ~0u;
    texturePool_.push_back(PooledTexture{t->glTexture, target ? t->glFramebuffer : 0u, t->width,
                                         t->height, t->format, bytes});
    pooled += bytes;
    t->glTexture = t->glFramebuffer = 0;
    for (size_t i = 0; pooled > limit && i < texturePool_.size();) {  // the oldest of its kind go
        if ((texturePool_[i].framebuffer != 0) != target) {
            ++i;
            continue;
        }
        pooled -= texturePool_[i].bytes;
        DeletePooled(texturePool_[i]);
        texturePool_.erase(texturePool_.begin() + static_cast<ptrdiff_t>(i));
    }
    return true;
}

bool GlDevice::TakePooledTexture(TextureImpl* t) {
    if (t->internal) return false;
    const bool target = t->IsRenderTarget();
    for (size_t i = texturePool_.size(); i-- > 0;) {
        const PooledTexture& p = texturePool_[i];
        if (p.width != t->width || p.height != t->height || p.format != t->format ||
            (p.framebuffer != 0) != target)
            continue;
        t->glTexture = p.texture;
        t->glFramebuffer = p.framebuffer;
        (target ? pooledTargetBytes_ : pooledBytes_) -= p.bytes;
        texturePool_.erase(texturePool_.begin() + static_cast<ptrdiff_t>(i));
        return true;
    }
    // Storage made ahead for it, or being made (waited for: it is further on than a new one).
    if (target) return false;
    t->glTexture = storage_.Take(StorageKey{t->width, t->height, t->format}, true);
    return t->glTexture != 0;
}

bool GlDevice::PrepareTexture(uint32_t width, uint32_t height, Format format) {
    if (!storage_.IsRunning() || LevelSize(format, width, height) < kAheadBytes) return false;
    for (const PooledTexture& p : texturePool_)
        if (!p.framebuffer && p.width == width && p.height == height && p.format == format)
            return false;  // kept already
    storage_.Ask(StorageKey{width, height, format});
    return true;
}

bool GlDevice::IsPreparingTexture(uint32_t width, uint32_t height, Format format) const {
    return storage_.IsMaking(StorageKey{width, height, format});
}

void GlDevice::DeletePooled(const PooledTexture& p) {
    if (p.framebuffer) {
        if (boundFramebuffer_ == p.framebuffer) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            boundFramebuffer_ = 0;
        }
        glDeleteFramebuffers(1, &p.framebuffer);
    }
    glDeleteTextures(1, &p.texture);
}

void GlDevice::TrimKeptTextures(size_t bytes) {
    if (!context_) return;
    MakeCurrent();
    // Storage made ahead and never taken is kept as a released texture's would be.
    std::vector<std::pair<StorageKey, GLuint>> expired;
    storage_.Age(&expired);
    for (const auto& e : expired) {
        const size_t size = LevelSize(e.first.format, e.first.width, e.first.height);
        texturePool_.push_back(
            PooledTexture{e.second, 0u, e.first.width, e.first.height, e.first.format, size});
        pooledBytes_ += size;
    }
    for (size_t i = 0; pooledBytes_ > bytes && i < texturePool_.size();) {
        if (texturePool_[i].framebuffer) {
            ++i;
            continue;
        }
        pooledBytes_ -= texturePool_[i].bytes;
        DeletePooled(texturePool_[i]);
        texturePool_.erase(texturePool_.begin() + static_cast<ptrdiff_t>(i));
    }
}

void GlDevice::EmptyTexturePool() {
    for (const PooledTexture& p : texturePool_) DeletePooled(p);
    texturePool_.clear();
    pooledBytes_ = pooledTargetBytes_ = 0;
}

bool StorageMaker::Start(SDL_Window* window, SDL_GLContext context) {
    Stop();
    window_ = SDL_CreateWindow("d3d8 storage", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1,
                               1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        context_ = SDL_GL_CreateContext(window_);  // current here until given back below
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    }
    SDL_GL_MakeCurrent(window, context);
    if (!context_) {
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void StorageMaker::Stop() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    for (Made& m : made_) {
        glDeleteTextures(1, &m.texture);
        if (m.sync) glDeleteSync(m.sync);
    }
    made_.clear();
    asked_.clear();
    making_ = false;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void StorageMaker::Run() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        std::fprintf(stderr, "d3d8: no context for storage made ahead: %s\n", SDL_GetError());
        {
            std::lock_guard<std::mutex> lock(mutex_);
            asked_.clear();
            done_.notify_all();
        }
        SDL_TLSCleanup();
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !asked_.empty(); });
        if (stop_) break;
        makingKey_ = asked_.front();
        asked_.pop_front();
        making_ = true;
        lock.unlock();
        Made m;
        m.key = makingKey_;
        glGenTextures(1, &m.texture);
        glBindTexture(GL_TEXTURE_2D, m.texture);
        DefineTexture(m.key, false);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The device's context waits for this before its first use of the texture.
        m.sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        lock.lock();
        making_ = false;
        made_.push_back(m);
        ++madeCount_;
        done_.notify_all();
    }
    lock.unlock();
    SDL_GL_MakeCurrent(window_, nullptr);
    // SDL frees a thread's own state (its current context) at the end of the threads it made
    // only: this one's would be left behind with each device.
    SDL_TLSCleanup();
}

void StorageMaker::Ask(const StorageKey& key) {
    if (!IsRunning()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        asked_.push_back(key);
    }
    wake_.notify_one();
}

bool StorageMaker::IsMaking(const StorageKey& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return (making_ && makingKey_ == key) ||
           std::find(asked_.begin(), asked_.end(), key) != asked_.end();
}

GLuint StorageMaker::Ready(Made& m) {
    if (m.sync) {
        glWaitSync(m.sync, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(m.sync);
        m.sync = nullptr;
    }
    return m.texture;
}

GLuint StorageMaker::Take(const StorageKey& key, bool wait) {
    if (!IsRunning()) return 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        for (size_t i = 0; i < made_.size(); ++i) {
            if (!(made_[i].key == key)) continue;
            Made m = made_[i];
            made_.erase(made_.begin() + static_cast<ptrdiff_t>(i));
            lock.unlock();
            return Ready(m);
        }
        // Asked for and not started: the caller makes it now instead.
        const auto queued = std::find(asked_.begin(), asked_.end(), key);
        if (queued != asked_.end() && !(making_ && makingKey_ == key)) {
            asked_.erase(queued);
            return 0;
        }
        if (!wait || !(making_ && makingKey_ == key)) return 0;
        done_.wait(lock);
    }
}

void StorageMaker::Age(std::vector<std::pair<StorageKey, GLuint>>* expired) {
    if (!IsRunning()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    for (size_t i = 0; i < made_.size();) {
        if (++made_[i].frames < kKeptFrames) {
            ++i;
            continue;
        }
        Made m = made_[i];
        made_.erase(made_.begin() + static_cast<ptrdiff_t>(i));
        expired->emplace_back(m.key, Ready(m));
    }
}

uint32_t StorageMaker::GetMadeCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return madeCount_;
}

}  // namespace gl
}  // namespace d3d8
