// The OpenGL backend's texture storage: how a texture's storage is named, and storage made
// ahead on a thread of the device's own (see gl_internal.h).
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
        std::lock_guard<std::mutex> lock(mutex_);
        asked_.clear();
        done_.notify_all();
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
