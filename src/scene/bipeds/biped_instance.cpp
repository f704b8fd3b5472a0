/*
 * Plays biped animations: keeps slots for the bones of the current animation and draws, measures
 * and hit-tests them. SetAnimation looks the animation up in BipedManager and binds its bones;
 * LoadBoneImages must follow to fill the slots with pictures. Update advances the time, counted in
 * frames, and fades to a queued animation. PoseBone turns that time into a pose and GetBoneBand
 * turns the pose into a pixel band, from which Render, GetBounds and HitTest work. The manager
 * owns the animations, so Clear must run before its registry is destroyed.
 */
#include "scene/bipeds/biped_instance.h"

#include <algorithm>
#include <cmath>

#include "core/vfs.h"
#include "platform/win32/win32_text.h"
#include "render/debug_draw.h"
#include "render/graphics.h"
#include "scene/bipeds/biped_anim.h"

namespace bones {

uint32_t MultiplyColours(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t x = (a >> shift) & 0xFFu, y = (b >> shift) & 0xFFu;
        // Adding 127 rounds to the nearest value, and 255 acts as one: 128 with 255 gives 32767 /
        // 255 = 128, 128 with 128 gives 16511 / 255 = 64.
        out |= ((x * y + 127u) / 255u) << shift;
    }
    return out;
}

namespace {

bool g_debug_draw = false;
constexpr float kBlendFrames = 5.0f;

bool HasPicture(const BipedBoneInstance& slot) {
    return slot.sprite.GetImage() != nullptr || slot.sprite.GetEntry() != nullptr;
}

}  // namespace

void BipedInstance::SetDebugDraw(bool on) { g_debug_draw = on; }

BipedInstance::BipedInstance() { g_debug_draw = false; }

BipedInstance::~BipedInstance() { Clear(); }

void BipedInstance::Clear() {
    current_ = nullptr;
    queued_ = nullptr;
    current_name_.clear();
    queued_name_.clear();
    slots_.clear();
    compact_pending_ = true;
}

// The name is compared as given but looked up by file title. False means either already current or
// not found; a name that was not found is still stored, so repeating it without force does not
// search again.
bool BipedInstance::SetAnimation(const std::string& name, bool force) {
    if (!force && win32::EqualsNoCase(name, current_name_)) return false;
    current_ = BipedManager::GetInstance()->Find(vfs::GetFileTitle(name));
    current_name_ = name;
    queued_ = nullptr;
    queued_name_.clear();
    blend_time_ = 0.0f;
    time_ = 0.0f;
    BindBones();
    return current_ != nullptr;
}

// An unknown name leaves an earlier queued animation in place. Slots are bound only when Update
// ends the fade, so a bone found only in the queued animation stays undrawn till then.
bool BipedInstance::QueueAnimation(const std::string& name) {
    BipedAnimation* anim = BipedManager::GetInstance()->Find(vfs::GetFileTitle(name));
    if (!anim) return false;
    queued_ = anim;
    queued_name_ = name;
    blend_time_ = 0.0f;
    return true;
}

void BipedInstance::BindBones() {
    if (!current_) {
        slots_.clear();
        compact_pending_ = true;
        return;
    }
    // Slots point into the previous animation's bones, so all are cut loose first. One that finds
    // no bone below keeps its picture but is neither drawn nor measured.
    for (auto& slot : slots_)
        if (slot) slot->bone = nullptr;
    if (size_t(current_->BoneCount()) > slots_.size()) slots_.resize(size_t(current_->BoneCount()));
    for (const BipedBone& bone : current_->bones) {
        BipedBoneInstance* slot = nullptr;
        for (auto& s : slots_)
            if (s && s->name_hash == bone.name_hash) {
                slot = s.get();
                break;
            }
        if (!slot) {
            // Slots kept from an earlier animation may fill the array: a bone never goes
            // without a slot, so the array grows instead.
            auto empty = std::find(slots_.begin(), slots_.end(), nullptr);
            // Insertion may move the array, so the iterator is taken anew. With slots A, B, C and
            // bones C, D, E, C is reused and the array grows to five.
            if (empty == slots_.end()) empty = slots_.insert(slots_.end(), nullptr);
            *empty = std::make_unique<BipedBoneInstance>();
            slot = empty->get();
        }
        if (!bone.name.empty()) slot->name = bone.name;
        slot->name_hash = bone.name_hash;
        slot->bone = &bone;
        compact_pending_ = true;
    }
}

bool BipedInstance::LoadBoneImages() {
    for (auto& slot : slots_)
        if (slot) slot->sprite.Unload();
    int wanted = 0, loaded = 0;
    for (auto& slot : slots_) {
        if (!slot || !slot->bone) continue;
        slot->sort_l = float(slot->bone->DefaultsortL);
        slot->sort_r = float(slot->bone->DefaultsortR);
        if (slot->bone->image.empty()) continue;
        // An override replaces the suffix, not the picture name: prefix "a/", image "arm" and
        // override "_b.png" give "a/arm_b.png".
        const std::string file =
            image_prefix + slot->bone->image +
            (slot->image_override.empty() ? image_suffix : slot->image_override);
        slot->sprite.Load(file, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
        ++wanted;
        if (HasPicture(*slot)) ++loaded;
    }
    time_ = 0.0f;
    if (compact_pending_) SortBones();
    if (pixel_hit_test_) SetPixelHitTest(true, true);
    // Three pictures are enough however many were wanted: 3 of 10 succeeds, 2 of 3 fails. An
    // animation that names no pictures succeeds as 0 == 0.
    return loaded > 2 || loaded == wanted;
}

void BipedInstance::Compact() {
    std::stable_partition(slots_.begin(), slots_.end(),
                          [](const std::unique_ptr<BipedBoneInstance>& s) { return s != nullptr; });
}

// Empty slots go to the back first because the comparison dereferences both sides. Render draws in
// array order, so lower keys end up underneath, and equal keys keep their order.
void BipedInstance::SortBones() {
    Compact();
    const auto end = std::find(slots_.begin(), slots_.end(), nullptr);
    const bool by_r = flipped_;
    // Keys are whole numbers: their difference truncated orders them.
    std::stable_sort(slots_.begin(), end,
                     [by_r](const std::unique_ptr<BipedBoneInstance>& a,
                            const std::unique_ptr<BipedBoneInstance>& b) {
                         const float d = by_r ? a->sort_r - b->sort_r : a->sort_l - b->sort_l;
                         return int(d) < 0;
                     });
    compact_pending_ = false;
}

void BipedInstance::SetFlipped(bool flipped) {
    if (flipped == flipped_) return;
    flipped_ = flipped;
    SortBones();
}

void BipedInstance::Rewind() {
    time_ = 0.0f;
    frame_ = 0;
    blend_time_ = 0.0f;
}

// In seconds, unlike time_: 30 keys last about 1.0. During a fade the queued animation's length
// counts.
float BipedInstance::GetDuration() const {
    if (queued_) return queued_->duration;
    if (current_) return current_->duration;
    return 1.0f;
}

int BipedInstance::FrameCount() const { return current_ ? current_->frame_count : 0; }

// False means the frame number went backwards: with 10 frames, 9.5 + 1 goes from frame 9 to 0. A
// step longer than a cycle can hide the wrap: 2 + 11 gives frame 3 and true, though the cycle
// callback still fires, once.
bool BipedInstance::Update(float dt) {
    if (!current_) return true;
    const int n = current_->frame_count;
    // An animation without keys has no cycle to wrap: time runs, the frame stays 0.
    const int old_cycle = n > 0 ? int(time_ / float(n)) : 0;
    const int old_frame = n > 0 ? int(time_) % n : 0;
    time_ += dt * speed;
    frame_ = n > 0 ? int(time_) % n : 0;
    const int new_cycle = n > 0 ? int(time_ / float(n)) : 0;
    for (auto& slot : slots_)
        if (slot) slot->sprite.UpdateAnimation(dt);
    // Runs before the queue is looked at, so an animation queued by the callback starts fading in
    // this same update.
    if (new_cycle != old_cycle && cycle_callback_) cycle_callback_(this, current_, cycle_user_);
    if (queued_) {
        blend_time_ += dt * speed;
        if (blend_time_ >= kBlendFrames) {
            current_ = queued_;
            current_name_ = queued_name_;
            queued_name_.clear();
            // The fade already showed the new animation at blend_time_, so it goes on from there
            // without a jump.
            time_ = blend_time_;
            blend_time_ = 0.0f;
            queued_ = nullptr;
            BindBones();
            if (reload_on_switch) {
                BindBones();
                LoadBoneImages();
                reload_on_switch = false;
            }
            if (switch_callback_) switch_callback_(this, current_, switch_user_);
        }
    }
    return old_frame <= frame_;
}

void BipedInstance::PoseBone(const BipedBoneInstance& slot, math::Vec2& p, math::Vec2& d) const {
    p = math::Vec2(0.0f, 0.0f);
    d = math::Vec2(0.0f, 0.0f);
    if (slot.bone) slot.bone->Sample(time_, loop, p, d);
    if (queued_) {
        if (const BipedBone* q = queued_->FindBone(slot.name_hash)) {
            math::Vec2 pq, dq;
            q->Sample(blend_time_, loop, pq, dq);
            // Update ends the fade at kBlendFrames, so the weight stays below 1: at 2.5 frames it
            // is 0.5. A bone the queued animation lacks keeps its current pose.
            const float t = blend_time_ / kBlendFrames;
            p = p + (pq - p) * t;
            d = d + (dq - d) * t;
        }
    }
    p = p * scale;
    if (flipped_) {
        p.x = -p.x;
        d.x = -d.x;
    }
}

BoneBand BipedInstance::GetBoneBand(const BipedBoneInstance& slot, const math::Vec2& extra) const {
    math::Vec2 p, d;
    PoseBone(slot, p, d);
    // Undoes the aspect factor of the pose units. On a 1600 x 800 screen, X = 100 is posed as 100
    // * 0.5 / 1600 = 0.03125; times 2 that is 0.0625 of the width, 100 pixels again.
    const math::Vec2 joint(p.x * ScreenWidthOverHeight * extra.x, p.y * extra.y);
    // The opposite factor keeps a bone equally long in pixels at any angle, as its length is a
    // fraction of the screen height.
    const math::Vec2 dir(d.x * ScreenHeightOverWidth * extra.x, d.y * extra.y);
    const math::Vec2 sprite_size = slot.sprite.GetSize();
    const math::Vec2 end = joint + dir * (sprite_size.y * scale);
    float f = 1.0f;
    // Narrows bands above the origin and never widens one: with factor 2, p.y = -0.3 gives 0.4,
    // while a positive p.y is held at 1.
    if (width_factor > 0.0f) f = std::clamp(1.0f + p.y * width_factor, 0.0f, 1.0f);
    const float half_width = f * scale * sprite_size.x * 0.5f;
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    BoneBand band;
    band.joint = math::Vec2(joint.x * W, joint.y * H);
    band.end = math::Vec2(end.x * W, end.y * H);
    band.side = LineQuadSide(joint, end, half_width);
    band.half_width = half_width;
    return band;
}

bool BipedInstance::IsSlotVisible(const BipedBoneInstance& slot) const {
    if (!slot.bone) return false;
    // Visibility is not interpolated: at time 4.9 key 4 decides alone, and a queued animation has
    // no say.
    const BipedKey* k = slot.bone->KeyAt(int(time_), true);
    return k && k->IsVisible();
}

// GetBounds and HitTest rely on this test alone, so a disabled slot or one hidden in this frame
// still counts.
bool BipedInstance::Measured(const BipedBoneInstance& slot) const {
    return slot.bone && slot.bone->KeyCount() > 0 && HasPicture(slot);
}

void BipedInstance::Render(const math::Vec2& offset) {
    if (!current_) return;
    const math::Vec2 one(1.0f, 1.0f);
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]) RenderBone(*slots_[i], offset, one);
    if (g_debug_draw) {
        const math::Vec2 m(5.0f * ScreenInvWidth, 5.0f * ScreenInvHeight);
        dd::DebugDraw::GetInstance().AddBox2D(position - m, position + m, 0xFFFF0000u, true);
    }
}

void BipedInstance::RenderBone(BipedBoneInstance& slot, const math::Vec2& offset,
                               const math::Vec2& extra) {
    if (!slot.enabled || !slot.bone || slot.bone->KeyCount() == 0) return;
    if (!HasPicture(slot) && !slot.attached) return;
    if (!IsSlotVisible(slot)) return;
    const BoneBand band = GetBoneBand(slot, extra);
    const math::Vec2 inv(ScreenInvWidth, ScreenInvHeight);
    const math::Vec2 joint(band.joint.x * inv.x, band.joint.y * inv.y);
    const math::Vec2 end(band.end.x * inv.x, band.end.y * inv.y);
    if (slot.attached) {
        // The offset is left out here because the attached biped's own Render takes it. Drawn
        // before this slot's band, the attached biped lies beneath it.
        slot.attached->position = position + joint + slot.attach_offset;
        slot.attached->SetFlipped(flipped_ != invert_attached_flip);
        slot.attached->Render(offset);
    }
    const math::Vec2 j = position - offset + joint;
    const math::Vec2 k = position - offset + end;
    if (g_debug_draw) {
        math::Vec2 p, d;
        PoseBone(slot, p, d);
        const math::Vec2 e(d.x * ScreenHeightOverWidth * extra.x, d.y * extra.y);
        dd::DebugDraw::GetInstance().AddLine2D(
            j, j + e * (slot.bone->height * scale * ScreenInvHeight), 0xFFFFFF00u, false);
    }
    // A slot that only carries another biped has no band of its own to draw.
    if (!HasPicture(slot)) return;
    Graphics* g = Graphics::GetInstance();
    ScreenVertex* v = GetTempVertexBuffer();
    if (!g || !v) return;
    const bool add = additive || slot.additive || tint;
    if (add) g->SetAdditiveBlend(true);
    math::Vec2 uv0 = slot.sprite.GetUV0(), uv1 = slot.sprite.GetUV1();
    // PoseBone mirrors only where the band lies; swapping u mirrors the picture on it.
    if (flipped_) std::swap(uv0.x, uv1.x);
    const uint32_t c = tint ? MultiplyColours(color, tint_color) : color;
    const int n = BuildLineQuad(j, k, band.half_width, c, c, uv0, uv1, v);
    slot.sprite.BindTexture();
    g->DrawVertices(v, n, PRIM_TRIANGLELIST);
    if (add) g->SetAdditiveBlend(false);
}

void BipedInstance::SetPixelHitTest(bool on, bool force) {
    if (on == pixel_hit_test_ && !force) return;
    pixel_hit_test_ = on;
    for (auto& slot : slots_) {
        if (!slot || !HasPicture(*slot)) continue;
        if (on)
            slot->sprite.BuildMask();
        else
            slot->sprite.FreeMask();
    }
}

void BipedInstance::GetDefaultBounds(math::Vec2& min, math::Vec2& max) const {
    if (!current_) return;
    min = math::Vec2(current_->bounds_min.x * ScreenInvWidth,
                     current_->bounds_min.y * ScreenInvHeight);
    max = math::Vec2(current_->bounds_max.x * ScreenInvWidth,
                     current_->bounds_max.y * ScreenInvHeight);
}

// Bounds are relative to position, in screen fractions. With no slot to measure, the result is
// false with the animation's default bounds, or the inverted 1000 and -1000 without an animation.
bool BipedInstance::GetBounds(math::Vec2& min, math::Vec2& max) {
    math::Vec2 lo(1000.0f, 1000.0f), hi(-1000.0f, -1000.0f);
    bool found = false;
    const math::Vec2 inv(ScreenInvWidth, ScreenInvHeight);
    for (auto& slot : slots_) {
        if (!slot || !Measured(*slot)) continue;
        const BoneBand b = GetBoneBand(*slot, math::Vec2(1.0f, 1.0f));
        const math::Vec2 corners[4] = {b.joint + b.side, b.joint - b.side, b.end + b.side,
                                       b.end - b.side};
        for (const math::Vec2& c : corners) {
            lo.x = std::min(lo.x, c.x * inv.x);
            lo.y = std::min(lo.y, c.y * inv.y);
            hi.x = std::max(hi.x, c.x * inv.x);
            hi.y = std::max(hi.y, c.y * inv.y);
        }
        found = true;
    }
    if (!found) {
        min = lo;
        max = hi;
        GetDefaultBounds(min, max);
        return false;
    }
    min = lo;
    max = hi;
    return true;
}

bool BipedInstance::HitTest(const math::Vec2& point) {
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    const math::Vec2 local((point.x - position.x) * W, (point.y - position.y) * H);
    for (auto& slot : slots_) {
        if (!slot || !Measured(*slot)) continue;
        const BoneBand b = GetBoneBand(*slot, math::Vec2(1.0f, 1.0f));
        // The corners run around the outline, as a polygon test needs; the order used in GetBounds
        // would cross itself.
        const math::Vec2 quad[4] = {b.joint + b.side, b.end + b.side, b.end - b.side,
                                    b.joint - b.side};
        if (!math::PointInPolygon(local, quad, 4)) continue;
        if (!pixel_hit_test_) return true;
        // Where in the picture: local = joint + s * (end - joint) + t * side, with s running
        // from the picture's bottom (0) to its top (1) and t from +side (the picture's left,
        // its right when flipped) to -side.
        const math::Vec2 e = b.end - b.joint, r = local - b.joint;
        const float det = e.x * b.side.y - e.y * b.side.x;
        if (det == 0.0f) continue;
        const float s = (r.x * b.side.y - r.y * b.side.x) / det;
        const float t = (e.x * r.y - e.y * r.x) / det;
        // Joint (0, 0), end (0, -100), side (-20, 0) and point (-10, -75) give det -2000, s 0.75
        // and t 0.5, so u is 0.25, or 0.75 when flipped, and v is 0.25.
        const float u = flipped_ ? (1.0f + t) * 0.5f : (1.0f - t) * 0.5f;
        const float v = 1.0f - s;
        ui::UISprite& sprite = slot->sprite;
        const math::Vec2 kept_position = sprite.GetPosition(), size = sprite.GetSize();
        // The picture coordinates start at zero, so the sprite is moved to the origin for the test
        // and put back at once.
        sprite.SetPosition(math::Vec2(0.0f, 0.0f));
        const bool hit = sprite.HitTest(math::Vec2(u * size.x, v * size.y), false);
        sprite.SetPosition(kept_position);
        if (hit) return true;
    }
    return false;
}

}  // namespace bones
