// bones::BipedInstance: one posed, drawable biped. It plays an animation of the registry at a
// speed in frames per second, keeps one bone slot per animation bone with the bone's picture,
// draws the bones in draw order as textured bands, and answers bounds and hit tests.
//
// Units: positions kept by an instance are screen units (fractions of the screen width and
// height). Keys are posed in pose units, where x is multiplied by H/W; drawing turns them back
// into screen units. Bounds and hit tests use exactly the bands that are drawn, so a click
// lands where the player sees the bone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "uikit/ui_sprite.h"

namespace bones {

class BipedAnimation;
class BipedBone;
class BipedInstance;

class BipedBoneInstance {
public:
    uint32_t name_hash = 0;
    std::string name;
    std::string image_override;  // replaces the instance's image suffix for this bone
    ui::UISprite sprite;
    float sort_l = 0.0f;
    float sort_r = 0.0f;
    bool additive = false;
    bool enabled = true;
    const BipedBone* bone = nullptr;    // the bone of the current animation; null: unbound
    BipedInstance* attached = nullptr;  // drawn with this bone, not owned
    math::Vec2 attach_offset{0.0f, 0.0f};
};

// The drawn band of one bone, in pixels relative to the biped's position: the joint, the far
// end and the half-width vector across the band (the quad is joint +- side, end +- side), and
// the half-width in screen units as BuildLineQuad takes it.
struct BoneBand {
    math::Vec2 joint;
    math::Vec2 end;
    math::Vec2 side;
    float half_width = 0.0f;
};

// Two ARGB colours multiplied channel by channel (255 x 255 = 255).
uint32_t MultiplyColours(uint32_t a, uint32_t b);

class BipedInstance {
public:
    using Callback = void (*)(BipedInstance* instance, BipedAnimation* animation, void* user);

    BipedInstance();
    ~BipedInstance();
    BipedInstance(const BipedInstance&) = delete;
    BipedInstance& operator=(const BipedInstance&) = delete;

    // Makes the animation of that name (folder and extension ignored) current at once, rewound
    // and bound; no images are loaded. Without force, a name equal to the current one (case
    // ignored) changes nothing and gives false. False when the registry has no such animation.
    bool SetAnimation(const std::string& name, bool force);
    // Queues an animation that fades in over 5 frames during Update. False when unknown.
    bool QueueAnimation(const std::string& name);
    // Loads every bound bone's picture; false when at most two got one and not all did.
    bool LoadBoneImages();
    void BindBones();
    // False exactly when a cycle of the animation ended in this step.
    bool Update(float dt);
    // Draws at position - offset.
    void Render(const math::Vec2& offset);
    bool HitTest(const math::Vec2& point);
    void SetPixelHitTest(bool on, bool force);
    // Relative to the position, in screen units: the box of the drawn bands (true), or the
    // default bounds and false when no bone is measured.
    bool GetBounds(math::Vec2& min, math::Vec2& max);
    // The animation's stored bounds in screen units; outputs untouched without an animation.
    void GetDefaultBounds(math::Vec2& min, math::Vec2& max) const;
    float GetDuration() const;
    void Rewind();
    void SortBones();
    void SetFlipped(bool flipped);
    void Clear();

    // Pose of a slot in pose units (scale and flip applied, the queued animation blended in).
    void PoseBone(const BipedBoneInstance& slot, math::Vec2& position, math::Vec2& direction) const;
    // The band a slot is drawn as, with an extra scale.
    BoneBand GetBoneBand(const BipedBoneInstance& slot, const math::Vec2& extra_scale) const;
    // Bound, with keys, and the key of the current frame visible.
    bool IsSlotVisible(const BipedBoneInstance& slot) const;

    int GetSlotCount() const { return int(slots_.size()); }
    BipedBoneInstance* GetSlot(int i) const {
        return i >= 0 && i < GetSlotCount() ? slots_[size_t(i)].get() : nullptr;
    }
    BipedAnimation* GetAnimation() const { return current_; }
    BipedAnimation* GetQueuedAnimation() const { return queued_; }
    const std::string& GetAnimationName() const { return current_name_; }
    int GetFrame() const { return frame_; }
    float GetTime() const { return time_; }
    // Poses the current animation at that time (frames); no cycle callback.
    void SetTime(float t) {
        time_ = t;
        const int n = FrameCount();
        frame_ = n > 0 && t >= 0.0f ? int(t) % n : 0;
    }
    int FrameCount() const;
    float GetBlendTime() const { return blend_time_; }
    bool IsFlipped() const { return flipped_; }
    bool GetPixelHitTest() const { return pixel_hit_test_; }

    void SetCycleCallback(Callback cb, void* user) {
        cycle_callback_ = cb;
        cycle_user_ = user;
    }
    void SetSwitchCallback(Callback cb, void* user) {
        switch_callback_ = cb;
        switch_user_ = user;
    }

    // The program-wide debug drawing of bipeds (joints and bone heights).
    static void SetDebugDraw(bool on);

    math::Vec2 position{0.5f, 0.9f};
    float scale = 1.0f;
    float speed = 30.0f;
    std::string image_prefix;
    std::string image_suffix;
    uint32_t color = 0xFFFFFFFFu;
    bool additive = false;
    // Glow tint: every bone drawn additive in `color` times `tint_color`, channel by channel
    // (a room draws a hovered biped again this way).
    bool tint = false;
    uint32_t tint_color = 0xFFFFFFFFu;
    bool loop = true;
    bool reload_on_switch = false;
    bool invert_attached_flip = false;
    float width_factor = -1.0f;

private:
    void RenderBone(BipedBoneInstance& slot, const math::Vec2& offset,
                    const math::Vec2& extra_scale);
    bool Measured(const BipedBoneInstance& slot) const;
    void Compact();

    std::vector<std::unique_ptr<BipedBoneInstance>> slots_;
    BipedAnimation* current_ = nullptr;
    BipedAnimation* queued_ = nullptr;
    std::string current_name_;
    std::string queued_name_;
    int frame_ = 0;
    float time_ = 0.0f;
    float blend_time_ = 0.0f;
    bool flipped_ = false;
    bool compact_pending_ = false;
    bool pixel_hit_test_ = false;
    Callback cycle_callback_ = nullptr;
    void* cycle_user_ = nullptr;
    Callback switch_callback_ = nullptr;
    void* switch_user_ = nullptr;
};

}  // namespace bones
