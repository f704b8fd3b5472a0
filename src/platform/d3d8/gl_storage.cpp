// The OpenGL backend's texture storage: how a texture's storage is named, and released
// textures' storage kept for new ones.

#include "platform/d3d8/formats.h"
#include "platform/d3d8/gl_internal.h"

namespace d3d8 {
namespace gl {

void DefineTexture(uint32_t width, uint32_t height, Format format, bool renderTarget) {
    NativeUpload native{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    if (!renderTarget) NativeUploadOf(format, &native);
    // One level and no mipmap filter before the storage is named: the driver makes only it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, native.internal, static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, native.format, native.type, nullptr);
    if (format == Format::A8) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ZERO);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ZERO);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ZERO);
    } else if (!FormatHasAlpha(format)) {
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
    glState_.ForgetTexture(t->glTexture);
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
    return false;
}

void GlDevice::DeletePooled(const PooledTexture& p) {
    if (p.framebuffer) glState_.DeleteFramebuffer(p.framebuffer);
    glDeleteTextures(1, &p.texture);
}

void GlDevice::TrimKeptTextures(size_t bytes) {
    if (!context_) return;
    MakeCurrent();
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

}  // namespace gl
}  // namespace d3d8
