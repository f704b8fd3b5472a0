// The vertex and index stream of the OpenGL backend: a ring in one buffer object.
#include "platform/d3d8/gl_internal.h"

#include <algorithm>

namespace d3d8 {
namespace gl {

// Hands out stretches of one buffer object, moving forward and starting again at 0 when the end is
// reached. After Init, each Room gives a place to write and its offset, and Done must follow
// before a draw reads the data. With a persistent mapping the buffer is split into kSections
// parts, and entering a part waits on its fence; otherwise each Room maps its own range and a wrap
// takes fresh storage. Below largest_ the ring can grow, which replaces the buffer.
bool StreamRing::Init(GLenum target, size_t size, size_t largest, bool persistent) {
    target_ = target;
    size_ = size;
    largest_ = std::max(size, largest);
    wantPersistent_ = persistent;
    offset_ = section_ = 0;
    glGenBuffers(1, &buffer_);
    glBindBuffer(target_, buffer_);
    persistent_ = persistent;
    if (persistent_) {
        const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
        glBufferStorage(target_, static_cast<GLsizeiptr>(size_), nullptr, flags);
        base_ = static_cast<uint8_t*>(
            glMapBufferRange(target_, 0, static_cast<GLsizeiptr>(size_), flags));
        if (!base_) {  // storage refused: the mapping way, on a buffer of its own
            // glBufferStorage makes storage immutable, so glBufferData needs a new buffer.
            glDeleteBuffers(1, &buffer_);
            glGenBuffers(1, &buffer_);
            glBindBuffer(target_, buffer_);
            persistent_ = false;
        }
    }
    if (!persistent_)
        glBufferData(target_, static_cast<GLsizeiptr>(size_), nullptr, GL_STREAM_DRAW);
    return glGetError() == GL_NO_ERROR;
}

void StreamRing::Destroy() {
    for (GLsync& f : fences_) {
        if (f) glDeleteSync(f);
        f = nullptr;
    }
    if (buffer_) {
        glBindBuffer(target_, buffer_);
        if (persistent_ || mapped_) glUnmapBuffer(target_);
        glDeleteBuffers(1, &buffer_);
    }
    buffer_ = 0;
    base_ = nullptr;
    mapped_ = persistent_ = false;
}

// Moves the writes into `section`: the section left gets a fence behind the draws that read it,
// and the section entered waits for the fence it got on the previous lap.
void StreamRing::EnterSection(size_t section) {
    if (section == section_) return;
    if (!fences_[section_]) fences_[section_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    section_ = section;
    if (GLsync f = fences_[section]) {
        // The flush bit sends the fence to the GPU, without which it might never signal. The wait
        // lasts at most 5 seconds, given in nanoseconds.
        glClientWaitSync(f, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
        glDeleteSync(f);
        fences_[section] = nullptr;
    }
}

bool StreamRing::Busy(size_t first, size_t last) const {
    for (size_t s = first; s <= last; ++s) {
        if (s == section_ || !fences_[s]) continue;
        // A timeout of 0 only polls the fence and does not block.
        if (glClientWaitSync(fences_[s], 0, 0) == GL_TIMEOUT_EXPIRED) return true;
    }
    return false;
}

bool StreamRing::Grow() {
    const size_t bigger = std::min(largest_, size_ * 2);
    // Nothing is copied, so pointers and offsets from earlier Room calls end here. Doubling stops
    // at the limit: 4 MB with a largest_ of 6 MB becomes 6 MB.
    Destroy();
    ++generation_;
    return Init(target_, bigger, largest_, wantPersistent_);
}

uint8_t* StreamRing::Room(size_t bytes, size_t align, size_t* offset) {
    if (!buffer_ || bytes == 0) return nullptr;
    // Grows until the request fits one section or the limit is reached: with sections of 1000
    // bytes, 1500 bytes need one doubling.
    while (bytes > size_ / kSections && size_ < largest_)
        if (!Grow()) return nullptr;
    if (bytes > size_) return nullptr;
    // Rounds up by division, so align need not be a power of two: offset 100 with align 24 gives
    // 120.
    size_t at = (offset_ + align - 1) / align * align;
    const bool wrap = at + bytes > size_;
    if (wrap) at = 0;
    glBindBuffer(target_, buffer_);
    if (persistent_) {
        const size_t sectionSize = size_ / kSections;
        const size_t first = at / sectionSize, last = (at + bytes - 1) / sectionSize;
        if (size_ < largest_ && Busy(first, last)) {  // rather more memory than a wait
            if (!Grow()) return nullptr;
            // The new ring has no fences, so Busy is false the second time.
            return Room(bytes, align, offset);
        }
        for (size_t s = first; s <= last; ++s) EnterSection(s);
        offset_ = at + bytes;
        *offset = at;
        return base_ + at;
    }
    if (wrap)  // orphaned: draws still reading the old storage keep it
        glBufferData(target_, static_cast<GLsizeiptr>(size_), nullptr, GL_STREAM_DRAW);
    // Unsynchronized mapping skips OpenGL's own wait; the range lies behind all earlier writes to
    // this storage.
    auto* p = static_cast<uint8_t*>(glMapBufferRange(
        target_, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
        GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT));
    if (!p) return nullptr;
    mapped_ = true;
    offset_ = at + bytes;
    *offset = at;
    return p;
}

bool StreamRing::Continues(size_t bytes, size_t align) const {
    if (!buffer_ || bytes == 0 || bytes > size_ / kSections) return false;
    const size_t at = (offset_ + align - 1) / align * align;
    if (at + bytes > size_) return false;
    if (!persistent_) return true;
    const size_t sectionSize = size_ / kSections;
    // True only if the whole range stays in the current section, so that Room would neither wait
    // nor place a fence.
    return at / sectionSize == section_ && (at + bytes - 1) / sectionSize == section_;
}

void StreamRing::Done() {
    // A persistent mapping needs no unmapping, being coherent; only a range mapped by Room does.
    if (!mapped_) return;
    glBindBuffer(target_, buffer_);
    glUnmapBuffer(target_);
    mapped_ = false;
}

}  // namespace gl
}  // namespace d3d8
