// The OpenGL device's frames kept until Present (see gl_frame_keeper.h).
#include "platform/d3d8/gl_frame_keeper.h"

#include <cstring>

namespace d3d8 {
namespace gl {

using detail::DrawCall;
using detail::TextureImpl;

namespace {
// Frames larger than this are drawn as they come: kept, they would cost more than they spare
// (a menu keeps tens of kilobytes). The frames after one too large are not kept for a while.
constexpr size_t kMostKeptDraws = 1024;
// 512u << 10 is 524288 bytes. The bound covers vertices, indices and the padding between them, but
// not the lists of states and draws.
constexpr size_t kMostKeptBytes = 512u << 10;
constexpr uint32_t kFramesNotKeptAfterLarge = 60;

// KeepState and SameFrames use memcmp on whole states. A padding byte could hold anything and make
// two equal states look different.
static_assert(sizeof(detail::DeviceBase::DrawState) ==
                  sizeof(uint32_t) * (kRenderStateCount + 2 * kStageStateCount) +
                      3 * sizeof(Matrix) + sizeof(Viewport) + 3 * sizeof(void*),
              "DrawState is compared bytewise: no padding");

// Room for `bytes` in `buffer`, 16-byte aligned: its offset.
size_t Append(std::vector<uint8_t>* buffer, size_t bytes) {
    // Rounds up to the next multiple of 16: a size of 20 gives (20 + 15) & ~15 = 32. The resize
    // may move the storage, so callers keep the offset and fetch data() again afterwards.
    const size_t at = (buffer->size() + 15) & ~size_t(15);
    buffer->resize(at + bytes);
    return at;
}

bool SameLayout(const detail::VertexLayout& a, const detail::VertexLayout& b) {
    return a.valid == b.valid && a.rhw == b.rhw && a.stride == b.stride && a.diffuse == b.diffuse &&
           a.tex[0] == b.tex[0] && a.tex[1] == b.tex[1] && a.texCount == b.texCount;
}

}  // namespace

// A pending frame is forgotten here, not drawn. Keeping resumes at once if the switch is on, even
// during the pause after a frame too large.
void FrameKeeper::Drop() {
    pending_ = false;
    kept_[0].Clear();
    kept_[1].Clear();
    lastShown_ = false;
    keeping_ = keep_;
    keptVersion_ = ~0ull;
}

// The pointer returned holds only until the kept bytes grow again. KeepDraw recognises it by its
// address and then spares the copy.
uint8_t* FrameKeeper::Room(uint32_t bytes) {
    if (!keeping_) DrawPending();  // not after a ring room is handed out: it would give it up
    if (!keeping_) return nullptr;
    std::vector<uint8_t>& kept = kept_[keptNow_].bytes;
    if (kept.size() + bytes + 16 <= kMostKeptBytes) {
        const size_t at = Append(&kept, bytes);
        return kept.data() + at;
    }
    // What was kept is drawn before null is returned, so the caller takes its ring room only after
    // those draws have used the ring.
    StopKeeping(true);
    return nullptr;
}

// The pending frame is the older one, so it is looked at first. A texture that neither frame has
// bound leaves both undrawn, and keeping goes on.
void FrameKeeper::Sync(const TextureImpl* t) {
    const TextureImpl* bb = device_.backBuffer();
    if (pending_ && (!t || t == bb || PendingReads(t))) DrawPending();
    KeptFrame& f = kept_[keptNow_];
    if (!keeping_ || f.draws.empty()) return;
    if (t && t != bb) {
        bool used = false;
        for (const KeptState& s : f.states)
            used = used || s.state.textures[0] == t || s.state.textures[1] == t;
        if (!used) return;
    }
    StopKeeping(false);
}

// The kept bytes stay in place here, so vertices already written into a room can still be drawn by
// the caller. With `tooLarge`, EndFrame counts down from 60: the next 60 frames are drawn at once
// and the 61st is kept.
void FrameKeeper::StopKeeping(bool tooLarge) {
    kept_[keptNow_].whole = false;
    DrawKept();
    if (tooLarge) framesNotKept_ = kFramesNotKeptAfterLarge;
}

// The state kept for the next clear or draw: the last one while nothing changed.
void FrameKeeper::KeepState() {
    KeptFrame& f = kept_[keptNow_];
    uint64_t serial[2];
    for (uint32_t s = 0; s < 2; ++s) {
        const TextureImpl* bound = device_.boundTexture(s);
        serial[s] = bound ? bound->serial : 0;
    }
    // The serials are compared besides the version, so a bound texture whose serial changed gets a
    // state of its own even when the version stands still.
    if (!f.states.empty() && keptVersion_ == device_.stateVersion() &&
        std::memcmp(f.states.back().serial, serial, sizeof serial) == 0)
        return;
    f.states.emplace_back();
    KeptState& s = f.states.back();
    device_.SaveDrawState(&s.state);
    std::memcpy(s.serial, serial, sizeof serial);
    const size_t n = f.states.size();
    // The version may have moved while the values ended up as they were. Dropping the duplicate
    // lets the draws share one index, and the list stays comparable with the last frame's.
    if (n > 1 && std::memcmp(&f.states[n - 2], &s, sizeof s) == 0) f.states.pop_back();
    keptVersion_ = device_.stateVersion();
}

// False means the caller must draw the clear now; whatever had to come before it has been drawn by
// then.
bool FrameKeeper::KeepClear(const Rect& r, uint32_t color) {
    if (!keeping_) {
        DrawPending();
        return false;
    }
    KeptFrame& f = kept_[keptNow_];
    if (device_.target() != device_.backBuffer()) {  // drawn now, after the kept draws reading it
        Sync(device_.target());
        return false;
    }
    if (f.draws.size() >= kMostKeptDraws) {
        StopKeeping(true);
        return false;
    }
    KeepState();
    KeptDraw d;
    d.state = static_cast<uint32_t>(f.states.size() - 1);
    d.clear = true;
    d.rect = r;
    d.color = color;
    f.draws.push_back(d);
    return true;
}

bool FrameKeeper::KeepDraw(const DrawCall& call) {
    if (!keeping_) {
        DrawPending();
        return false;
    }
    KeptFrame& f = kept_[keptNow_];
    const uint32_t used = detail::UsedVertices(call);
    const size_t vertexBytes = static_cast<size_t>(used) * call.stride;
    const bool quads = (call.hints & hint::Quads) != 0;
    // Quads take their indices from the shared table at replay, so none are copied for them.
    const size_t indexBytes = quads || !call.indices
                                  ? 0
                                  : static_cast<size_t>(call.elementCount) * (call.index32 ? 4 : 2);
    // Compared as integers, because `call.vertices` may point outside this buffer, where ordering
    // pointers is not defined.
    const uintptr_t base = reinterpret_cast<uintptr_t>(f.bytes.data());
    const uintptr_t at = reinterpret_cast<uintptr_t>(call.vertices);
    const bool inRoom = call.streamed && at >= base && at - base + vertexBytes <= f.bytes.size();
    // Each 16 covers the most that alignment can add. Four vertices of 28 bytes drawn as quads
    // from outside the room count 112 + 16 + 0 + 16 = 144.
    const size_t adds = (inRoom ? 0 : vertexBytes + 16) + indexBytes + 16;
    if (device_.target() != device_.backBuffer()) {
        Sync(device_.target());
        return false;
    }
    if (f.draws.size() >= kMostKeptDraws || f.bytes.size() + adds > kMostKeptBytes) {
        StopKeeping(true);
        return false;
    }
    KeepState();
    // Textures go up at their first use, as when drawn at once (a later change of their
    // texels draws the kept draws first).
    for (uint32_t s = 0; s < 2; ++s)
        if (TextureImpl* bound = device_.boundTexture(s)) device_.BackendUpload(bound);
    KeptDraw d;
    d.state = static_cast<uint32_t>(f.states.size() - 1);
    d.call = call;
    d.call.vertexCount = used;
    // Pointers into `bytes` would go stale when it grows. Offsets are kept instead, and DrawList
    // makes pointers of them again.
    d.call.vertices = nullptr;
    d.call.indices = nullptr;
    d.vertexBytes = vertexBytes;
    d.vertexAt = inRoom ? static_cast<size_t>(at - base) : Append(&f.bytes, vertexBytes);
    if (!inRoom) std::memcpy(f.bytes.data() + d.vertexAt, call.vertices, vertexBytes);
    d.indexBytes = indexBytes;
    if (indexBytes) {
        d.indexAt = Append(&f.bytes, indexBytes);
        std::memcpy(f.bytes.data() + d.indexAt, call.indices, indexBytes);
    }
    f.draws.push_back(d);
    return true;
}

void FrameKeeper::DrawKept() {
    if (!keeping_) return;  // drawn already, or never kept
    // Cleared before anything is replayed, so a clear or draw arriving meanwhile is not added to
    // the list being walked.
    keeping_ = false;
    const KeptFrame& f = kept_[keptNow_];
    // The last frame's picture shows nowhere when this one starts by clearing all of it.
    if (ClearsWhole(f))
        pending_ = false;
    else
        DrawPending();
    DrawList(f);
}

void FrameKeeper::DrawPending() {
    if (!pending_) return;
    pending_ = false;
    DrawList(kept_[keptNow_ ^ 1]);
}

// A texture counts as read when it is bound at either stage, whether or not the draw samples it.
// Sync handles null first, since null would match an empty stage.
bool FrameKeeper::PendingReads(const TextureImpl* t) const {
    for (const KeptState& s : kept_[keptNow_ ^ 1].states)
        if (s.state.textures[0] == t || s.state.textures[1] == t) return true;
    return false;
}

void FrameKeeper::DrawList(const KeptFrame& f) {
    if (f.draws.empty()) return;
    DrawState now;
    // Replay can happen in the middle of a frame, so the device's present state is saved here and
    // put back after the last draw.
    device_.SaveDrawState(&now);
    // No state has this index, so the first draw always loads its own.
    uint32_t loaded = ~0u;
    for (const KeptDraw& d : f.draws) {
        if (d.state != loaded) {
            device_.LoadDrawState(f.states[d.state].state);
            loaded = d.state;
        }
        if (d.clear) {
            replay_.clear(d.rect, d.color);
            continue;
        }
        DrawCall call = d.call;
        call.vertices = f.bytes.data() + d.vertexAt;
        if (call.streamed) {  // into the ring, where the draws that follow join it
            if (uint8_t* room = replay_.room(static_cast<uint32_t>(d.vertexBytes), call.stride)) {
                std::memcpy(room, call.vertices, d.vertexBytes);
                call.vertices = room;
            }
        }
        if (call.hints & hint::Quads)
            call.indices = detail::QuadIndices();
        else if (d.indexBytes)
            call.indices = f.bytes.data() + d.indexAt;
        replay_.draw(call);
    }
    device_.LoadDrawState(now);
}

// The sizes are compared first, which keeps every index below within both lists.
bool FrameKeeper::SameFrames(const KeptFrame& a, const KeptFrame& b) {
    if (a.states.size() != b.states.size() || a.draws.size() != b.draws.size()) return false;
    for (size_t i = 0; i < a.states.size(); ++i)
        if (std::memcmp(&a.states[i], &b.states[i], sizeof(KeptState)) != 0) return false;
    for (size_t i = 0; i < a.draws.size(); ++i) {
        const KeptDraw& x = a.draws[i];
        const KeptDraw& y = b.draws[i];
        if (x.state != y.state || x.clear != y.clear) return false;
        if (x.clear) {
            if (x.color != y.color || x.rect.left != y.rect.left || x.rect.top != y.rect.top ||
                x.rect.right != y.rect.right || x.rect.bottom != y.rect.bottom)
                return false;
            continue;
        }
        const DrawCall& p = x.call;
        const DrawCall& q = y.call;
        if (p.type != q.type || p.primitives != q.primitives || p.elementCount != q.elementCount ||
            p.vertexCount != q.vertexCount || p.stride != q.stride ||
            !SameLayout(p.layout, q.layout) || p.index32 != q.index32 || p.hints != q.hints ||
            p.streamed != q.streamed || x.vertexBytes != y.vertexBytes ||
            x.indexBytes != y.indexBytes)
            return false;
        // Offsets may differ between the frames; only the bytes they lead to count. The lengths
        // were found equal above, so both reads stay within their buffers.
        if (std::memcmp(a.bytes.data() + x.vertexAt, b.bytes.data() + y.vertexAt, x.vertexBytes) !=
                0 ||
            std::memcmp(a.bytes.data() + x.indexAt, b.bytes.data() + y.indexAt, x.indexBytes) != 0)
            return false;
    }
    return true;
}

// A frame kept whole from a clear of the whole back buffer: its picture depends on nothing
// drawn before it.
bool FrameKeeper::FrameWhole() const {
    // `keeping_` is needed too: DrawKept called by itself ends the keeping but leaves `whole` set.
    const KeptFrame& f = kept_[keptNow_];
    return keeping_ && f.whole && ClearsWhole(f);
}

bool FrameKeeper::ClearsWhole(const KeptFrame& f) const {
    const TextureImpl* bb = device_.backBuffer();
    if (f.draws.empty() || !f.draws[0].clear || !bb) return false;
    // The rectangle may reach past the edges. For a 640x480 back buffer, (0, 0, 640, 480) passes
    // and (0, 0, 640, 479) does not.
    const Rect& r = f.draws[0].rect;
    return r.left <= 0 && r.top <= 0 && r.right >= static_cast<int32_t>(bb->width) &&
           r.bottom >= static_cast<int32_t>(bb->height);
}

// Must be asked before EndFrame, which swaps the two frames and clears one. The costly comparison
// comes last.
bool FrameKeeper::ShowAgain(bool whole) const {
    return whole && lastShown_ && !device_.backBuffer()->cpuNewer &&
           SameFrames(kept_[keptNow_], kept_[keptNow_ ^ 1]);
}

void FrameKeeper::EndFrame(bool whole) {
    lastShown_ = whole;
    // The older frame's slot is emptied for the new frame. From here a set `pending_` means the
    // frame just ended.
    keptNow_ ^= 1;
    kept_[keptNow_].Clear();
    keeping_ = keep_ && framesNotKept_ == 0;
    if (framesNotKept_ > 0) --framesNotKept_;
    keptVersion_ = ~0ull;
}

}  // namespace gl
}  // namespace d3d8
