// Clip decoding and frame stepping; the texture side lives in the renderer's subclass.
#include "render/media/avi.h"

#include <algorithm>
#include <cmath>

#include "core/frame_timer.h"
#include "core/log.h"
#include "core/vfs.h"
#include "platform/vfw/vfw.h"

AVI::AVI() = default;

// The clip leaves the renderer's list before its video is closed, so no device notice reaches a
// half-closed clip. The renderer itself may already be gone.
AVI::~AVI() {
    if (Graphics* g = Graphics::GetInstance()) g->UnregisterClip(this);
    CloseVideo();
}

// The reader is closed before the stream it reads from, and the library last. Each handle is
// cleared as it goes, so Load can call this on a new clip and again after a failed step.
void AVI::CloseVideo() {
    dib_.reset();
    if (draw_) {
        vfw::DrawClose(draw_);
        draw_ = nullptr;
    }
    if (reader_) {
        vfw::CloseFrameReader(reader_);
        reader_ = nullptr;
    }
    if (stream_) {
        vfw::ReleaseStream(stream_);
        stream_ = nullptr;
    }
    if (library_open_) {
        vfw::FileExit();
        library_open_ = false;
    }
}

// Null before a load and after CloseVideo.
const uint8_t* AVI::FrameBits() const { return dib_ ? dib_->bits.data() : nullptr; }

bool AVI::Load(const std::string& path) {
    CloseVideo();
    ready_ = false;
    VT_LOG(MSG_WARNING, "Loading AVI file " << path);
    const std::string file = vfs::FileSystem::GetInstance().GetFilePath(path);
    if (file.empty()) {
        VT_LOG(MSG_WARNING, "Unable to find AVI " << path);
        return false;
    }
    VT_LOG(MSG_WARNING, "\tFile Loaded into memory");
    draw_ = vfw::DrawOpen();
    VT_LOG(MSG_WARNING, "\tDevice Independent Bitmap open");
    vfw::FileInit();
    // Noted right after FileInit, so that every later failure that reaches CloseVideo is matched
    // by one FileExit.
    library_open_ = true;
    VT_LOG(MSG_WARNING, "\tAVI files initialized");

    const int opened = vfw::OpenVideoStream(&stream_, file.c_str());
    if (opened != vfw::kOk) {
        VT_LOG(MSG_ERROR, "Unable to load Video " << path);
        VT_LOG(MSG_ERROR, "\t" << vfw::ResultText(opened));
        if (opened == vfw::kErrNoBackend && !vfw::BackendLoadError().empty())
            VT_LOG(MSG_ERROR, "\t" << vfw::BackendLoadError());
        if (!vfw::LastOpenError().empty()) VT_LOG(MSG_ERROR, "\t" << vfw::LastOpenError());
        CloseVideo();
        return false;
    }
    VT_LOG(MSG_WARNING, "\tAVI stream open from " << path);

    vfw::StreamInfo info;
    vfw::GetStreamInfo(stream_, &info);
    width_ = info.frame.right - info.frame.left;
    height_ = info.frame.bottom - info.frame.top;
    frame_count_ = vfw::StreamLength(stream_);
    VT_LOG(MSG_WARNING, "\tAVI : [" << width_ << " x " << height_ << "] Frames : " << frame_count_);
    // A clip without frames cannot be stepped; one shorter than 1 ms a frame steps every 1 ms.
    if (frame_count_ < 1) {
        VT_LOG(MSG_ERROR, "Unable to load Video " << path);
        VT_LOG(MSG_ERROR, "\tthe clip has no frames");
        CloseVideo();
        return false;
    }
    // The average frame time in whole milliseconds: 100 frames over 4000 ms give 40, and 10 frames
    // over 333 ms give 33, the fraction being dropped.
    const int32_t total = vfw::SampleToTime(stream_, frame_count_);
    ms_per_frame_ = total > 0 ? total / frame_count_ : 0;
    if (ms_per_frame_ < 1) ms_per_frame_ = 1;

    dib_ = vfw::CreateDib(width_, height_);
    if (!dib_) {
        VT_LOG(MSG_ERROR, "Unable to load Video " << path);
        CloseVideo();
        return false;
    }
    VT_LOG(MSG_WARNING, "\tBitmap created");
    VT_LOG(MSG_WARNING, "\tBitmap selected as drawing context");

    reader_ = vfw::OpenFrameReader(stream_);
    if (!reader_) {
        VT_LOG(MSG_ERROR, "Unable to open frame from " << path);
        CloseVideo();
        return false;
    }
    VT_LOG(MSG_WARNING, "\tFile stream open. Frame acquired");
    current_frame_ = 0;
    // The first frame stays up for a full frame time, 0.04 s at 40 ms. Between steps this value is
    // kept above 0.
    time_to_next_frame_ = float(ms_per_frame_) * 0.001f;

    // The first frame goes into the bitmap before the texture is filled from it.
    if (const vfw::BitmapHeader* frame = vfw::GetFrame(reader_, 0)) {
        vfw::Draw(draw_, dib_.get(), 0, 0, frame->width, frame->height, frame,
                  vfw::FrameBits(frame), 0, 0, frame->width, frame->height);
    }

    VT_LOG(MSG_WARNING, "\tAttempting to intialize texture");
    // The renderer's CreateTexture closes the video itself when it fails, so nothing is closed
    // here.
    if (!CreateTexture()) return false;
    VT_LOG(MSG_WARNING, "\tTexture successfully initialized");
    // Raised only when bitmap, reader and texture all exist. Until then Step does nothing, and a
    // device restore makes no texture.
    ready_ = true;
    CopyFrameToTexture();
    VT_LOG(MSG_WARNING, "\tFinished initial blit to set up texture");
    // No resource of the renderer stands behind a clip: it only keeps its name.
    name_ = path;
    return true;
}

// With 10 frames, 12 becomes 9 and -3 becomes 0; before a load the result is 0. Only the index
// moves: the old picture stays until a frame falls due, and Step counts on from this index.
void AVI::SetCurrentFrame(int frame) {
    current_frame_ = std::max(0, std::min(frame, frame_count_ - 1));
}

bool AVI::Update() { return Step(FrameTimer::GetInstance().GetFrameTime()); }

// True means that this step ran past the last frame. A clip that does not loop stays on that
// frame, and each later step with a frame due returns true again.
bool AVI::Step(float seconds) {
    if (paused || !ready_ || !reader_) return false;
    if (!(seconds > 0.0f))  // also NaN
        seconds = 0.0f;
    time_to_next_frame_ -= seconds;
    if (time_to_next_frame_ > 0.0f) return false;

    // Frames due: the fewest whole frame times that bring the time above 0 again. Counted
    // rather than looped, so a long step costs nothing.
    const double frameTime = double(ms_per_frame_) * 0.001;
    // At 40 ms a frame, a remaining time of -0.1 s gives floor(2.5) + 1 = 3 frames due and leaves
    // 0.02 s. Exactly 0 gives one frame.
    const double due = std::floor(-double(time_to_next_frame_) / frameTime) + 1.0;
    time_to_next_frame_ = float(double(time_to_next_frame_) + due * frameTime);
    // Rounding to float can land on 0, which would break the rule that the remaining time is
    // positive, so a full frame time is set instead.
    if (!(time_to_next_frame_ > 0.0f)) time_to_next_frame_ = float(frameTime);
    // Kept as a double, since a long step can count more frames than an int holds. The value is
    // brought inside the clip before the cast: from frame 8 of 10 with 5 due, 13 wraps to 3 when
    // looping, or stops at 9.
    const double reached = double(current_frame_) + due;
    const bool passedEnd = reached >= double(frame_count_);
    if (!passedEnd)
        current_frame_ = int(reached);
    else if (looping)
        current_frame_ = int(std::fmod(reached, double(frame_count_)));
    else
        current_frame_ = frame_count_ - 1;

    const vfw::BitmapHeader* frame = vfw::GetFrame(reader_, current_frame_);
    if (!frame) {
        VT_LOG(MSG_WARNING, "Illegal AVI frame found.. pausing movie");
        // The index and time have already advanced. Once the caller clears the pause, playback
        // goes on from after this frame.
        paused = true;
        return false;
    }
    if (!vfw::Draw(draw_, dib_.get(), 0, 0, frame->width, frame->height, frame,
                   vfw::FrameBits(frame), 0, 0, frame->width, frame->height)) {
        VT_LOG(MSG_WARNING, "AVI: Unable to draw frame to memory. Pausing movie");
        paused = true;
        return false;
    }
    CopyFrameToTexture();
    return passedEnd;
}

// ---- DynamicImage ----------------------------------------------------------------------------

DynamicImage::DynamicImage(int width, int height, int format) {
    // Sizes are cut to 16 bits: 70000 becomes 4464, and 65536 becomes 0, which the renderer's
    // CreateTexture refuses.
    width_ = int(uint16_t(width));
    height_ = int(uint16_t(height));
    format_ = uint16_t(format);
}

// The argument is ignored, and the name is set even when no texture could be made.
bool DynamicImage::Load(const std::string&) {
    const bool made = CreateTexture();
    // No resource of the renderer stands behind a dynamic image: it only keeps the name.
    name_ = "dynamic";
    return made;
}
