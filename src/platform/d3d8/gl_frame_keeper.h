// The OpenGL device's frames kept until Present. A frame's clears and draws into the back buffer
// are kept; a frame whose list is the last one's (the same states, the same texels of the same
// textures, the same vertices, starting with a clear of the whole back buffer) shows the last
// picture again instead of drawing it anew. Anything that reads or changes texels a kept draw
// uses draws the kept ones first, and the rest of that frame is drawn at once. A frame kept
// whole that nothing reads may be left undrawn (pending) until something needs its picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/d3d8/device_base.h"

namespace d3d8 {
namespace gl {

class FrameKeeper {
public:
    // How the backend draws a kept clear or draw now, and room in its vertex stream for a
    // streamed draw's vertices (null: none; the kept copy is drawn from).
    struct Replay {
        std::function<void(const Rect&, uint32_t)> clear;
        std::function<void(const detail::DrawCall&)> draw;
        std::function<uint8_t*(uint32_t bytes, uint32_t stride)> room;
    };
    // Keeps the clears and draws of `device` (its state, its back buffer and textures) and
    // draws them through `replay`.
    FrameKeeper(detail::DeviceBase& device, Replay replay)
        : device_(device), replay_(std::move(replay)) {}

    // Frames are kept from now on when `keep` says so (VT_GL_SAME_FRAMES).
    void Start(bool keep) { keep_ = keeping_ = keep; }
    // Keeps nothing more (the device stops).
    void Stop() { keeping_ = false; }
    // Both frames dropped, their pictures too.
    void Drop();

    // Room for a stream of `bytes` among the kept frame's bytes; null when the frame is not
    // being kept (or no longer is: it grew too large).
    uint8_t* Room(uint32_t bytes);
    // True when the clear or draw was kept (not to be drawn now).
    bool KeepClear(const Rect& r, uint32_t color);
    bool KeepDraw(const detail::DrawCall& call);
    // Draws the kept draws (and the pending frame) that read `t` or, `t` null or the back
    // buffer, all of them; the rest of the frame is drawn at once.
    void Sync(const detail::TextureImpl* t);
    // Draws what this frame kept; the rest of the frame is drawn at once.
    void DrawKept();
    // The last frame, kept whole and not drawn because nothing read it (VT_GL_UNREAD_FRAMES):
    // drawn before anything reads or draws over the back buffer or changes texels it reads,
    // dropped when a frame clears the whole back buffer first.
    void DrawPending();
    // Leaves this frame undrawn until something needs it (drops the last pending one).
    void LeavePending() { pending_ = true; }

    // At Present: the frame was kept whole from a clear of the whole back buffer; shown
    // again: it is the last one's, whose picture is at hand.
    bool FrameWhole() const;
    bool ShowAgain(bool whole) const;
    // Ends the frame (`whole`: its picture is the back buffer's).
    void EndFrame(bool whole);
    // The back buffer no longer holds the last frame's picture.
    void PictureLost() { lastShown_ = false; }

private:
    using DrawState = detail::DeviceBase::DrawState;
    struct KeptState {
        DrawState state;
        uint64_t serial[2];  // of the textures
    };
    struct KeptDraw {
        uint32_t state = 0;  // in KeptFrame::states
        bool clear = false;
        Rect rect;  // a clear's
        uint32_t color = 0;
        detail::DrawCall call;  // vertices and indices in KeptFrame::bytes
        size_t vertexAt = 0, vertexBytes = 0, indexAt = 0, indexBytes = 0;
    };
    struct KeptFrame {
        std::vector<KeptState> states;
        std::vector<KeptDraw> draws;
        std::vector<uint8_t> bytes;
        bool whole = true;  // every clear and draw of the frame is here (so far)
        void Clear() {
            states.clear();
            draws.clear();
            bytes.clear();
            whole = true;
        }
    };
    void KeepState();
    // Draws what this frame kept, and it no longer counts as kept whole (`tooLarge`: nor the
    // next few).
    void StopKeeping(bool tooLarge);
    void DrawList(const KeptFrame& f);
    bool PendingReads(const detail::TextureImpl* t) const;
    bool ClearsWhole(const KeptFrame& f) const;
    static bool SameFrames(const KeptFrame& a, const KeptFrame& b);

    detail::DeviceBase& device_;
    Replay replay_;
    bool keep_ = false;     // frames are kept (the switch)
    bool keeping_ = false;  // this frame's clears and draws are being kept
    KeptFrame kept_[2];     // this frame's and the last one's
    size_t keptNow_ = 0;
    uint64_t keptVersion_ = ~0ull;  // the device's state version of the last kept state
    bool lastShown_ = false;        // the back buffer (or the window's saved one) holds the last
    uint32_t framesNotKept_ = 0;
    bool pending_ = false;  // kept_[keptNow_ ^ 1] is a frame left undrawn, none reading it
};

}  // namespace gl
}  // namespace d3d8
