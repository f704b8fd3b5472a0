// Pictures a screen will load, decoded and written into their textures ahead of it, a share a
// frame (the frames of the fade that covers the old screen): the decoder's workers decode a few
// files ahead, and each frame writes at most a budget of rows for a while. The surfaces that load
// the files later take the textures (ImageDecoder::Take), finishing whatever was not written yet,
// so the pictures shown are the same however far the frames got. A damaged file fails when its
// surface loads it, with the decoder's reason, as without the preload.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class PicturePreload {
public:
    // What one frame may spend by default: bytes of rows written and seconds.
    static constexpr size_t kFrameBytes = size_t(1) << 20;
    static constexpr double kFrameSeconds = 0.004;
    // Files asked of the decoder ahead of the one whose rows are written.
    static constexpr size_t kDecodeAhead = 4;

    PicturePreload() = default;
    PicturePreload(const PicturePreload&) = delete;
    PicturePreload& operator=(const PicturePreload&) = delete;

    // Drops what the last list left, then lists the picture files for `paths` (as the surfaces
    // will name them; paths that name no picture and repeats are left out).
    void Start(const std::vector<std::string>& paths);
    // One frame's share: asks the decoder for files, writes rows until `bytes` are written or
    // `seconds` have passed. A frame whose files are still decoding writes nothing.
    void Step(size_t bytes = kFrameBytes, double seconds = kFrameSeconds);
    // Every file's rows are in its texture (or it failed, or was made already).
    bool IsDone() const { return next_ >= files_.size(); }
    const std::vector<std::string>& GetFiles() const { return files_; }
    // The picture at `path` has nothing left to wait for: its file's rows are written, or the
    // list does not hold it.
    bool IsWritten(const std::string& path) const;
    // Forgets the list; files asked for and not taken by a surface are dropped from the decoder
    // (the owner calls it; what is left when the device goes, the renderer clears).
    void Drop();
    // For a preload run once a frame under a fade: true when it ran in the frame before `frame`
    // (the same fade), false for a new fade; records the frame.
    bool Continues(int frame);
    // Run under a fade and not dropped since.
    bool IsRunning() const { return frame_ >= 0; }

private:
    void Forget();

    std::vector<std::string> files_;
    size_t next_ = 0;   // the next whose rows are written
    size_t asked_ = 0;  // the next to ask the decoder for
    int frame_ = -1;    // the frame Continues last ran in
};
