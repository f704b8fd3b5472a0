// The OpenGL backend's kept texture storage (see gl_texture_pool.h).
#include "platform/d3d8/gl_texture_pool.h"

#include "platform/d3d8/formats.h"

namespace d3d8 {
namespace gl {

using detail::TextureImpl;

bool TexturePool::Put(TextureImpl* t) {
    if (t->internal || !t->glTexture || (t->IsRenderTarget() && !t->glFramebuffer)) return false;
    const bool target = t->IsRenderTarget();
    const size_t limit = target ? targetLimit_ : pictureLimit_;
    const size_t bytes = LevelSize(t->format, t->width, t->height);
    // Storage that fits the limit on its own is sure to survive the Shrink below, which drops
    // older entries first.
    if (bytes > limit) return false;
    state_.ForgetTexture(t->glTexture);
    kept_.push_back(
        Kept{t->glTexture, target ? t->glFramebuffer : 0u, t->width, t->height, t->format, bytes});
    (target ? targetBytes_ : pictureBytes_) += bytes;
    // The pool owns the storage from here on, so `t` must not keep handles that a later Shrink may
    // delete.
    t->glTexture = t->glFramebuffer = 0;
    Shrink(target, limit);
    return true;
}

bool TexturePool::Take(TextureImpl* t) {
    if (t->internal) return false;
    const bool target = t->IsRenderTarget();
    // Searches from the newest entry. Testing before the decrement ends the unsigned count at 0,
    // also for an empty pool.
    for (size_t i = kept_.size(); i-- > 0;) {
        const Kept& k = kept_[i];
        if (k.width != t->width || k.height != t->height || k.format != t->format ||
            (k.framebuffer != 0) != target)
            continue;
        t->glTexture = k.texture;
        t->glFramebuffer = k.framebuffer;
        (target ? targetBytes_ : pictureBytes_) -= k.bytes;
        // `k` refers into the vector, so the erase has to come after its last use.
        kept_.erase(kept_.begin() + static_cast<ptrdiff_t>(i));
        return true;
    }
    return false;
}

void TexturePool::Trim(size_t bytes) { Shrink(false, bytes); }

void TexturePool::Shrink(bool targets, size_t bytes) {
    size_t& kept = targets ? targetBytes_ : pictureBytes_;
    // The index moves only past entries of the other kind, since an erase brings the next entry to
    // `i`. With pictures of 6, 4 and 5 bytes and a limit of 10, dropping the 6 leaves 9 and ends
    // the loop.
    for (size_t i = 0; kept > bytes && i < kept_.size();) {
        if ((kept_[i].framebuffer != 0) != targets) {
            ++i;
            continue;
        }
        kept -= kept_[i].bytes;
        Delete(kept_[i]);
        kept_.erase(kept_.begin() + static_cast<ptrdiff_t>(i));
    }
}

void TexturePool::Empty() {
    for (const Kept& k : kept_) Delete(k);
    kept_.clear();
    pictureBytes_ = targetBytes_ = 0;
}

void TexturePool::Delete(const Kept& k) {
    if (k.framebuffer) state_.DeleteFramebuffer(k.framebuffer);
    glDeleteTextures(1, &k.texture);
}

}  // namespace gl
}  // namespace d3d8
