/*
 * Runs a crowd of small animated figures inside one room object. Load reads the settings script,
 * then the layout, and places each new figure on a waypoint of its own. A figure rests until its
 * idle timer runs out, asks the owner for a target, moves there in a straight line and rests again
 * on arrival, dropping fading copies on the way. The base class handles this cycle, while the
 * sprite and biped kinds supply image loading, size, drawing and hit test. Figures refer to the
 * owner's settings by reference, so the owner must outlive them.
 */
#include "hom/items/hom_item_animsprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/log.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "scene/bipeds/biped_instance.h"

namespace hom {

namespace {
// Between a tenth of the given time and all of it, so the figures do not set off together: an
// IdleTime of 2 gives 0.2 to 2 seconds. A time of 0 gives 0, and UpdateIdle then never starts a
// move.
float RandomIdle(float idle) {
    return util::MersenneTwister::GetInstance().RandomFloat(0.1f * idle, idle);
}
}  // namespace

// --- moving object ---------------------------------------------------------------------------

HOMAnimObject::HOMAnimObject(HOMItemAnimSprite* owner)
    : owner_(owner), settings_(owner->GetSettings()) {}

void HOMAnimObject::Start(const math::Vec2& position) {
    if (!settings_.Images.empty()) {
        image_base_ = settings_.Images[size_t(std::rand()) % settings_.Images.size()];
        // The image must be loaded before MeasureSize below, which asks the sprite or biped for
        // its dimensions.
        LoadImage(false);
    }
    // With the target equal to the position, Update sees no distance to cover and the figure
    // starts at rest.
    position_ = target_ = position;
    size_ = MeasureSize();
    trail_timer_.Set(settings_.TrailTime);
    idle_ = RandomIdle(settings_.IdleTime);
}

void HOMAnimObject::Arrive() {
    position_ = target_;
    idle_ = RandomIdle(settings_.IdleTime);
    LoadImage(false);
}

void HOMAnimObject::Update(float dt) {
    bool moved = false;
    const math::Vec2 d = target_ - position_;
    const float d2 = d.x * d.x + d.y * d.y;
    if (d2 > 0.0f) {
        math::Vec2 step = d;
        step.Normalize();
        step = step * (dt * settings_.MoveSpeed * ScreenInvWidth);
        // Squared lengths are enough for the comparison. A step longer than the way left would
        // overshoot and swing back and forth around the target, so Arrive puts the figure exactly
        // on it.
        if (d2 < step.x * step.x + step.y * step.y) {
            Arrive();
        } else {
            position_ += step;
            moved = true;
        }
    }
    if (settings_.BobSpeed > 0.0f) {
        // The phase is in degrees and wraps at 360, so 350 plus 20 becomes 10 and the value stays
        // small; 0.01745 turns it into radians. The offset is used by Render only and does not
        // alter position_, so neither travel nor hit test sees it.
        bob_phase_ = std::fmod(bob_phase_ + dt * settings_.BobSpeed, 360.0f);
        bob_offset_ = std::sin(bob_phase_ * 0.01745f) * settings_.BobAmplitude * ScreenInvHeight;
    }
    for (size_t i = trails_.size(); i-- > 0;) {
        trails_[i].life.Step(dt);
        if (trails_[i].life.remaining < 0.0f) trails_.erase(trails_.begin() + long(i));
    }
    // Copies are dropped only while travelling, and the timer stands still while TrailCount copies
    // are alive. A TrailTime of 0.2 with a TrailDuration of 1 keeps about five alive if the count
    // allows it.
    if (moved && settings_.TrailTime > 0.0f && settings_.TrailDuration > 0.0f &&
        int(trails_.size()) < settings_.TrailCount) {
        trail_timer_.Step(dt);
        if (trail_timer_.IsDone()) {
            HOMAnimTrail trail;
            trail.position = position_;
            trail.life.Set(settings_.TrailDuration);
            // The pose and facing of this moment are kept, so the copy stays frozen while the
            // figure animates on.
            trail.anim_time = GetAnimTime();
            trail.facing = facing_;
            trails_.push_back(trail);
            trail_timer_.remaining = settings_.TrailTime;
        }
    }
    UpdateIdle(dt);
}

void HOMAnimObject::UpdateIdle(float dt) {
    // After the timer has run below zero it stays there during the journey, and this test stops a
    // new target from being picked until Arrive sets it again.
    if (!(idle_ > 0.0f)) return;
    idle_ -= dt;
    if (idle_ >= 0.0f) return;
    target_ = owner_->PickTarget(*this);
    // True means facing left, towards a smaller x.
    facing_ = target_.x < position_.x;
    LoadImage(true);
}

bool HOMAnimObject::Render(const math::Vec2& offset, float scale) {
    // The copies borrow the one sprite or biped by setting its time, so the figure's own time is
    // kept here and put back before it is drawn, last and on top.
    const float kept = GetAnimTime();
    for (const HOMAnimTrail& trail : trails_) {
        SetAnimTime(trail.anim_time);
        const float total = trail.life.total;
        const float x =
            total > 0.0f ? std::clamp(1.0f - trail.life.remaining / total, 0.0f, 1.0f) : 1.0f;
        // A copy fades in a straight line: with half its life left and a transparency of 0.1,
        // alpha is 0.5 * 0.1 * 255 = 12.75, cut to 12. A life of zero length counts as over and
        // gives 0.
        const uint32_t alpha =
            uint32_t(std::clamp((1.0f - x) * settings_.TrailTransparency * 255.0f, 0.0f, 255.0f));
        Draw((trail.position - offset) * scale, scale, trail.facing != settings_.ReverseFlip, true,
             alpha << 24 | 0xFFFFFFu);
    }
    SetAnimTime(kept);
    return Draw((position_ + math::Vec2(0.0f, bob_offset_) - offset) * scale, scale,
                settings_.ReverseFlip != facing_, settings_.IsAdditive, 0xFFFFFFFFu);
}

// --- sprite kind -----------------------------------------------------------------------------

void HOMAnimSpriteObject::Update(float dt) {
    // The animation advances before the base moves the figure, so a copy dropped in that call
    // records the new time.
    sprite_.UpdateAnimation(dt);
    HOMAnimObject::Update(dt);
}

void HOMAnimSpriteObject::SetAnimTime(float t) {
    sprite_.SetAnimTime(t);
    // A zero step runs the sprite's update for the time just set without moving it on.
    sprite_.UpdateAnimation(0.0f);
}

math::Vec2 HOMAnimSpriteObject::MeasureSize() {
    math::Vec2 size(0.0f, 0.0f);
    sprite_.GetImageSize(size, 1.0f);
    return size;
}

void HOMAnimSpriteObject::LoadImage(bool moving) {
    image_name_ = image_base_ + (moving ? settings_.IdlePostcat : settings_.MovePostcat);
    // size_ is not measured again here: every later image is drawn at the size found in Start.
    sprite_.Load(image_name_, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
}

bool HOMAnimSpriteObject::Draw(const math::Vec2& position, float scale, bool mirrored,
                               bool additive, uint32_t colour) {
    if (!sprite_.HasImage()) return false;
    const math::Vec2 size = size_ * scale;
    // The position given is the centre and the sprite is placed by its corner; HitTest uses the
    // same centred box.
    sprite_.SetPosition(position - size * 0.5f);
    sprite_.SetSize(size);
    sprite_.SetColor(colour);
    sprite_.SetAdditive(additive);
    math::Vec2 uv0 = sprite_.GetUV0(), uv1 = sprite_.GetUV1();
    // Swaps only when the present direction differs from the wanted one. Mirroring (0, 1) gives
    // (1, 0), and the next mirrored draw leaves it so instead of turning it back.
    if (mirrored != (uv0.x > uv1.x)) std::swap(uv0.x, uv1.x);
    sprite_.SetUV(uv0, uv1);
    return sprite_.Render();
}

bool HOMAnimSpriteObject::HitTest(const math::Vec2& point) const {
    const math::Vec2 lo = position_ - size_ * 0.5f, hi = position_ + size_ * 0.5f;
    return point.x >= lo.x && point.y >= lo.y && point.x <= hi.x && point.y <= hi.y;
}

// --- biped kind ------------------------------------------------------------------------------

HOMAnimBipedObject::HOMAnimBipedObject(HOMItemAnimSprite* owner)
    : HOMAnimObject(owner), biped_(std::make_unique<bones::BipedInstance>()) {}

// Defined here because the header only declares BipedInstance, and unique_ptr needs the full type
// to delete it.
HOMAnimBipedObject::~HOMAnimBipedObject() = default;

void HOMAnimBipedObject::Update(float dt) {
    biped_->Update(dt);
    HOMAnimObject::Update(dt);
}

float HOMAnimBipedObject::GetAnimTime() const { return biped_->GetTime(); }
void HOMAnimBipedObject::SetAnimTime(float t) { biped_->SetTime(t); }

math::Vec2 HOMAnimBipedObject::MeasureSize() {
    math::Vec2 lo, hi;
    biped_->GetDefaultBounds(lo, hi);
    return hi - lo;
}

void HOMAnimBipedObject::LoadImage(bool moving) {
    image_name_ = image_base_ + (moving ? settings_.IdlePostcat : settings_.MovePostcat);
    biped_->SetAnimation(image_name_, first_animation_);
    // Bone images are loaded with the first animation only; later calls change just the animation.
    if (first_animation_) biped_->LoadBoneImages();
    first_animation_ = false;
}

bool HOMAnimBipedObject::Draw(const math::Vec2& position, float scale, bool mirrored, bool additive,
                              uint32_t colour) {
    biped_->position = position;
    biped_->scale = scale;
    biped_->color = colour;
    biped_->additive = additive;
    biped_->SetFlipped(mirrored);
    biped_->Render(math::Vec2(0.0f, 0.0f));
    return true;
}

bool HOMAnimBipedObject::HitTest(const math::Vec2& point) const {
    // A biped stands on its position, unlike a sprite, which is centred on it. At (0.5, 0.8) with
    // size (0.1, 0.3) the box covers x 0.45 to 0.55 and y 0.5 to 0.8.
    const math::Vec2 lo = position_ - math::Vec2(size_.x * 0.5f, size_.y), hi = lo + size_;
    return point.x >= lo.x && point.y >= lo.y && point.x <= hi.x && point.y <= hi.y;
}

// --- room object -----------------------------------------------------------------------------

HOMItemAnimSprite::HOMItemAnimSprite(HOMRoom* room) : HOMItem(room) {}

HOMItemAnimSprite::~HOMItemAnimSprite() { ClearObjects(); }

void HOMItemAnimSprite::Init(const std::string& name, const std::string& image, int x, int y,
                             int width, int height, int layer_id, const std::string& parameter) {
    HOMItem::Init(name, image, x, y, width, height, layer_id, parameter);
    // The script name is the parameter if there is one, else the image, else the object's name.
    // SetImage leads to Load, which replaces the image_ set by the base Init.
    SetImage(!parameter.empty() ? parameter : !image.empty() ? image : name);
}

void HOMItemAnimSprite::ClearObjects() {
    objects_.clear();
    layout_.reset();
}

void HOMItemAnimSprite::Load(const std::string& name) {
    image_ = name;
    // The old crowd goes before anything is read, so a missing script or table leaves the object
    // empty.
    ClearObjects();
    const std::string path = "anim/" + name + ".lua";
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load script " << path << "!");
        return;
    }
    const script::LuaObject t = script::GetGlobal(state.get(), name);
    if (!t.IsTable()) return;
    HOMAnimSettings s;
    s.Layout = script::GetString(t, "Layout", "");
    s.IdlePostcat = script::GetString(t, "IdlePostcat", "");
    s.MovePostcat = script::GetString(t, "MovePostcat", "");
    s.Type = script::GetString(t, "Type", "sprite");
    s.MoveSpeed = script::GetFloat(t, "MoveSpeed", 5.0f);
    s.BobSpeed = script::GetFloat(t, "BobSpeed", 0.0f);
    s.BobAmplitude = script::GetFloat(t, "BobAmplitude", 0.0f);
    s.IdleTime = script::GetFloat(t, "IdleTime", 1.0f);
    s.TrailTime = script::GetFloat(t, "TrailTime", 0.0f);
    s.TrailDuration = script::GetFloat(t, "TrailDuration", 0.0f);
    s.TrailTransparency = script::GetFloat(t, "TrailTransparency", 0.1f);
    s.TrailCount = script::GetInt(t, "TrailCount", 0);
    s.ObjectCount = script::GetInt(t, "ObjectCount", 0);
    s.IsAdditive = script::GetBool(t, "IsAdditive", false);
    s.ReverseFlip = script::GetBool(t, "ReverseFlip", false);
    s.ClickThru = script::GetBool(t, "ClickThru", false);
    util::Tokenize(s.Images, script::GetString(t, "Image", ""), ",;/|", true);
    // Must be in place before any figure is made, since Start reads its images and times through
    // the reference.
    settings_ = s;
    state.reset();
    if (settings_.Layout.empty()) return;
    layout_ = std::make_unique<HOMLayout>(room_, false);
    layout_->Load("layouts/" + settings_.Layout + ".lua");
    std::vector<HOMWaypoint*> free;
    layout_->GetWaypoints(free, -1);
    const bool biped = win32::EqualsNoCase(settings_.Type, "biped");
    // Each figure takes a waypoint out of the local list, so no two start on the same one and the
    // count is capped: an ObjectCount of 10 with 4 waypoints makes 4.
    for (int i = 0; i < settings_.ObjectCount && !free.empty(); ++i) {
        std::unique_ptr<HOMAnimObject> object;
        if (biped)
            object = std::make_unique<HOMAnimBipedObject>(this);
        else
            object = std::make_unique<HOMAnimSpriteObject>(this);
        const size_t k = size_t(std::rand()) % free.size();
        // Start is separate from the constructor because it calls the virtual LoadImage and
        // MeasureSize, which a base constructor could not send to the derived kind.
        object->Start(free[k]->Pos);
        objects_.push_back(std::move(object));
        free.erase(free.begin() + long(k));
    }
}

math::Vec2 HOMItemAnimSprite::PickTarget(const HOMAnimObject& object) const {
    if (!layout_) return object.GetPosition();
    std::vector<HOMWaypoint*> all;
    layout_->GetWaypoints(all, -1);
    const math::Vec2 size = object.GetSize();
    // Squared to match the squared distance below. A size of (0.1, 0.2) gives 0.01: a waypoint
    // 0.08 away (0.0064) is dropped, one 0.15 away (0.0225) is kept. Other figures are not
    // considered, so two may choose the same target.
    const float limit = std::min(size.x * size.x, size.y * size.y);
    std::vector<math::Vec2> kept;
    for (const HOMWaypoint* w : all) {
        const math::Vec2 p = w->GetItemPosition(size), d = p - object.GetPosition();
        if (d.x * d.x + d.y * d.y > limit) kept.push_back(p);
    }
    if (kept.empty()) return object.GetPosition();
    return kept[size_t(std::rand()) % kept.size()];
}

void HOMItemAnimSprite::Update(float seconds) {
    HOMItem::Update(seconds);
    // The crowd moves on even while the object is hidden or inactive, as no flag is looked at
    // here.
    for (auto& object : objects_) object->Update(seconds);
}

void HOMItemAnimSprite::Render(const math::Vec2&, const math::Vec2& offset, float scale) {
    // What the room has batched so far is sent out first, so that it lands beneath the figures,
    // which draw themselves.
    if (room_) room_->FlushBatch();
    for (auto& object : objects_) object->Render(offset, scale);
}

bool HOMItemAnimSprite::HitTest(const math::Vec2& point) const {
    if (settings_.ClickThru || excluded_ || disabled_ || !visible_ || !active_) return false;
    // Only the figures count, not the layer's rectangle, so a click between them passes through to
    // whatever lies behind.
    for (const auto& object : objects_)
        if (object->HitTest(point)) return true;
    return false;
}

}  // namespace hom
