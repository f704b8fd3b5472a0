// Sprite sets: the named sprites of the sprites.lua files. A sprite names an image file, a row
// or column of animation frames in it, a frame rate, flips and a margin cut off its right and
// bottom edges. Any UISprite whose image name is a sprite name draws from the set, so art can
// be swapped or animated without touching the screens that use it.
//
// sprites.lua defines the global table `Sprites`, an array of
//   { Name = "Coin", ImageFile = "ui_img/coin.png", SpriteC = 4, FrameTime = 10,
//     FlipU = false, FlipV = false, Force = false, ClipX = 0, ClipY = 0 }
// SpriteC is the frame count (negative: frames stacked vertically), FrameTime the frames per
// second (sign dropped). Elements without Name, ImageFile or SpriteC are skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data_limits.h"
#include "core/math_types.h"
#include "core/named_set.h"
#include "core/scripthelper.h"

class Image;

namespace ui {

class SpriteInstance {
public:
    enum Flag : uint32_t {
        FLAG_FORCE = 1,      // loaded at once, never released
        FLAG_FLIP_U = 2,     // sheet mirrored horizontally
        FLAG_FLIP_V = 4,     // sheet mirrored vertically
        FLAG_VERTICAL = 8,   // frames stacked top to bottom
        FLAG_FAILED = 16,    // the image did not load; never tried again
        FLAG_LOCALIZED = 32  // the image depends on the UI language
    };

    SpriteInstance(const std::string& name, const std::string& imageFile, int frameCount,
                   int framesPerSecond, uint32_t flags, int clipX, int clipY, int fileIndex);
    ~SpriteInstance();
    SpriteInstance(const SpriteInstance&) = delete;
    SpriteInstance& operator=(const SpriteInstance&) = delete;

    // Loads the image unless it is loaded or failed before; always true.
    bool LoadImage();
    // Gives the texture back to the resource manager and forgets the image so that the next
    // use loads it again; a forced sprite keeps it.
    void ReleaseTexture();
    // Forgets a localised image so that the next use loads the new language's file.
    void ResetLocalized();

    // Moves an animation clock on by dt. False exactly on the update in which a cycle ends:
    // looping, the clock restarts at 0 (the overshoot is dropped); not looping, it stays at the
    // end (a one-frame sprite still answers true). `cycles` counts the ends.
    bool Advance(int& cycles, float& clock, float dt, bool looping) const;
    // The UV rectangle of the frame shown at time t; unchanged without image.
    void GetFrameUV(float t, math::Vec2& uv0, math::Vec2& uv1) const;
    // One frame's size in screen units; unchanged without image.
    void GetFrameSize(math::Vec2& out) const;
    // Index of the frame shown at time t.
    int GetFrameIndex(float t) const;
    // Seconds per cycle: frame count / frames per second.
    float GetDuration() const;

    const std::string& GetName() const { return name_; }
    const std::string& GetImageFile() const { return image_file_; }
    Image* GetImage() const { return image_.get(); }
    int GetFrameCount() const { return frame_count_; }
    int GetFramesPerSecond() const { return frames_per_second_; }
    bool HasFlag(Flag f) const { return (flags_ & f) != 0; }
    int GetFileIndex() const { return file_index_; }

private:
    std::string name_;
    std::string image_file_;
    std::unique_ptr<Image> image_;
    math::Vec2 uv0_;
    math::Vec2 uv1_;
    int frame_count_;
    int frames_per_second_;
    int clip_x_;
    int clip_y_;
    uint32_t flags_;
    int file_index_;
};

// The program's sprites by name, case-insensitive. The set owns its entries and their images.
class SpriteSet : public num::OwningNamedSet<SpriteInstance> {
public:
    // A sprite of more frames than this is refused (a frame would be thinner than a pixel).
    static constexpr int kMaxFrames = 4096;
    // Sprites of one file (core/data_limits.h).
    static constexpr long long kMaxSprites = limits::kSprites;
    static SpriteSet* GetInstance();

    SpriteSet();
    ~SpriteSet() override;

    // Reads a sprites file; with `remember` its path joins the file list.
    void Load(const std::string& path, bool remember);
    // Files one sprite. Null when the name exists, or when the image is loaded at once (lazy
    // loading off, or force) and is missing.
    SpriteInstance* Add(const std::string& name, const std::string& imageFile, int spriteC,
                        int frameTime, bool flipU, bool flipV, int clipX, int clipY, bool force,
                        int fileIndex);
    // Find, loading a found sprite's image first under lazy loading.
    SpriteInstance* FindAndLoad(const std::string& name);
    // Every entry forgets a localised image (the UI language changed).
    void ResetLocalized();
    // Deletes every entry and forgets the file list. Nothing may still draw from the set; the
    // program does this before the renderer goes.
    void DeleteAll();

    void SetLazyLoading(bool on) { lazy_ = on; }
    const std::vector<std::string>& GetFileList() const { return files_; }

private:
    // One entry of a sprite table; a sprite that is not there is noted in `missing`.
    void LoadEntry(const script::LuaObject& e, const std::string& path, int fileIndex,
                   std::vector<std::string>& missing);

    std::vector<std::string> files_;
    bool lazy_ = false;
};

}  // namespace ui
