// The per-frame passes of a particle group: Update (forces, ageing, motion, deaths) and Render
// (one textured band per live particle into the shared vertex array). These are the hot loops
// of every effect: they run over the slot arrays without branches where they can, so the
// compiler turns them into vector code, and allocate nothing.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/log.h"
#include "render/frame_serial.h"
#include "render/graphics.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_force.h"
#include "scene/particles/part2d_share.h"
#include "scene/particles/part2d_simd.h"
#include "uikit/sprite_set.h"

namespace part2d {

namespace {

// Slots aged and moved per vector block before the block's deaths are handled.
constexpr int kBlock = 256;

}  // namespace

DrawShares& CurrentDrawShares() {
    // Made once and kept to the end: effects destroyed while the program ends still free
    // their shares in it.
    static DrawShares* shares =
        new DrawShares(PartGroup::kMaxFrameParticles, PartGroup::kMaxFrameScreens);
    static uint64_t serial = ~uint64_t(0);
    if (serial != render::GetFrameSerial()) {
        serial = render::GetFrameSerial();
        shares->BeginFrame();
    }
    return *shares;
}

namespace {

// Once per effect file in a run: its particles passed its share of what a frame draws.
void TellOverShare(const PartGroup& group, const DrawShares::Room& room) {
    static std::set<std::string> told;
    const std::string file = group.owner ? group.owner->name : std::string();
    if (!told.insert(file).second) return;
    VT_LOG(MSG_WARNING, "Particle effect "
                            << Log::Quote(file) << ": group " << Log::Quote(group.name)
                            << " passes its share of what a frame draws (" << room.particles
                            << " of " << PartGroup::kMaxFrameParticles << " particles, "
                            << std::floor(room.screens * 10.0f) / 10.0f << " of "
                            << int(PartGroup::kMaxFrameScreens)
                            << " screens of area, shared by the effects drawn); the rest is not "
                               "drawn");
}

// Ages and moves the live slots of [begin, end); true when one of them is to die. Written
// without branches (bit selects on the alive mask) so that it compiles to vector code.
bool AgeBlock(float* __restrict px, float* __restrict py, const float* __restrict dx,
              const float* __restrict dy, const float* __restrict speed,
              float* __restrict life_left, const uint8_t* __restrict alive,
              uint8_t* __restrict expired, int begin, int end, float dt) {
    uint32_t dying = 0;
    for (int i = begin; i < end; ++i) {
        const uint32_t live = 0u - uint32_t(alive[i]);
        const float left = life_left[i] - dt;
        const float step = speed[i] * dt;
        const float x = px[i] + dx[i] * step;
        const float y = py[i] + dy[i] * step;
        life_left[i] = SelectFloat(live, left, life_left[i]);
        px[i] = SelectFloat(live, x, px[i]);
        py[i] = SelectFloat(live, y, py[i]);
        const uint32_t e = uint32_t(expired[i]) | (live & uint32_t(left < 0.0f));
        expired[i] = uint8_t(e);
        dying |= e & uint32_t(alive[i]);
    }
    return dying != 0;
}

}  // namespace

void PartGroup::AgeOne(int slot, float dt, bool animated) {
    ParticleArray& s = slots_;
    s.life_left[slot] -= dt;
    if (s.life_left[slot] < 0.0f) s.expired[slot] = 1;
    const float step = s.speed[slot] * dt;
    s.px[slot] = s.px[slot] + s.dx[slot] * step;
    s.py[slot] = s.py[slot] + s.dy[slot] * step;
    if (animated) {
        int cycles = 0;
        sprite.GetEntry()->Advance(cycles, s.clock[slot], dt, true);
    }
}

void PartGroup::Die(int slot) {
    // The rule and the trigger see the particle as it died, even when a birth reuses its slot.
    const ParticleState dead = Particle(&slots_, slot).GetState();
    slots_.alive[slot] = 0;
    --alive_count;
    if (death_rule) death_rule->Apply(dead);
    if (owner && TriggerIndex >= 0 && TriggerIndex < owner->GetGroupCount()) {
        PartGroup* target = owner->GetGroup(unsigned(TriggerIndex));
        if (target && target != this) target->SpawnWithVelocity(dead.position, dead.direction);
    }
    if (death_callback) death_callback(dead, death_user);
}

void PartGroup::ApplyCollisionCircles() {
    ParticleArray& s = slots_;
    for (int c = 0; c < circle_count; ++c) {
        const CollisionCircle& circle = circles[c];
        for (int i = 0, n = s.Count(); i < n; ++i) {
            if (!s.alive[i]) continue;
            math::Vec2 d(circle.centre.x - s.px[i], circle.centre.y - s.py[i]);
            const float d2 = d.MagSqr();
            if (!(circle.radius_sqr > d2)) continue;
            if (d2 < 0.0001f) {
                d = math::Vec2(s.dx[i], s.dy[i]);
            } else {
                d.Normalize();
            }
            s.px[i] = circle.centre.x - d.x * circle.radius;
            s.py[i] = circle.centre.y - d.y * circle.radius;
        }
    }
}

bool PartGroup::Update(float dt) {
    if (!active || alive_count <= 0 || !HasImage() || MaxC <= 0) return false;
    const math::Vec2 offset = owner ? owner->offset : math::Vec2();
    for (size_t f = 0; f < forces.size(); ++f) forces[f]->Apply(offset, slots_, MaxC, dt);

    ParticleArray& s = slots_;
    const bool animated = IsAnimated();
    in_pass_ = true;
    pass_dt_ = dt;
    pass_animated_ = animated;
    // Births of the pass may make slots (and move the arrays): both are read again each block.
    for (int begin = 0; begin < s.Padded(); begin += kBlock) {
        const int end = std::min(begin + kBlock, s.Padded());
        const bool dying = AgeBlock(s.px, s.py, s.dx, s.dy, s.speed, s.life_left, s.alive,
                                    s.expired, begin, end, dt);
        if (animated) {
            const ui::SpriteInstance* entry = sprite.GetEntry();
            int cycles = 0;
            for (int i = begin; i < end; ++i)
                if (s.alive[i]) entry->Advance(cycles, s.clock[i], dt, true);
        }
        if (!dying) continue;
        // Slots made by a death's birth up to the block's end were not in the vector pass:
        // they are aged when born and their deaths handled here, as if made from the start.
        pass_block_end_ = begin + kBlock;
        for (int i = begin; i < std::min(begin + kBlock, s.Padded()); ++i) {
            if (!s.alive[i] || !s.expired[i]) continue;
            pass_cursor_ = i;
            Die(i);
        }
    }
    in_pass_ = false;
    if (circle_count > 0) ApplyCollisionCircles();
    return true;
}

// --- drawing ------------------------------------------------------------------------------

namespace {

// How far through its life a particle is, 0..1 (NaN, a particle of no life, reads as 0).
inline float AgeFraction(const ParticleArray& s, int i) {
    const float t = 1.0f - s.life_left[i] / s.life_total[i];
    return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
}

// The area of a band in screens, counted up to one (NaN as one).
inline float ScreensOf(float width, float length) {
    const float screens = std::fabs(width * length);
    return screens < 1.0f ? screens : 1.0f;
}

}  // namespace

float PartGroup::WantedScreens(float scale) const {
    // Over every slot made, dead ones masked out, in one sum a lane: vector code.
    const ParticleArray& s = slots_;
    const float stretch = StretchSpeed;
    float lanes[ParticleArray::kLanes] = {};
    for (int base = 0, n = s.Padded(); base < n; base += ParticleArray::kLanes)
        for (int k = 0; k < ParticleArray::kLanes; ++k) {
            const int i = base + k;
            const float age = 1.0f - s.life_left[i] / s.life_total[i];
            const float t = age > 0.0f ? (age < 1.0f ? age : 1.0f) : 0.0f;
            const float w = (s.sx[i] + s.sdx[i] * t) * scale;
            const float len = (s.sy[i] + s.sdy[i] * t) * scale + stretch * s.speed[i];
            lanes[k] += SelectFloat(0u - uint32_t(s.alive[i]), ScreensOf(w, len), 0.0f);
        }
    float screens = 0.0f;
    for (float lane : lanes) screens += lane;
    return screens;
}

bool PartGroup::Render(const math::Vec2& offset, float scale, const math::Vec2&,
                       const math::Vec2&) {
    return Draw(offset, scale, kOwnShare);
}

bool PartGroup::Draw(const math::Vec2& offset, float scale, int share) {
    if (!active || alive_count <= 0 || !HasImage() || MaxC <= 0) return false;
    Graphics* g = Graphics::GetInstance();
    ScreenVertex* out = GetTempVertexBuffer();
    if (!g || !out) return false;
    if (RenderDebug) DrawDebug(offset, scale);
    if (Additive) g->SetAdditiveBlend(true);

    const ParticleArray& s = slots_;
    const ui::SpriteInstance* animated = IsAnimated() ? sprite.GetEntry() : nullptr;
    math::Vec2 uv0(0.01f, 0.01f), uv1(0.99f, 0.99f);
    // The band of BuildLineQuad from P - H to P + H: its length direction is the particle's
    // unit direction, so the half-width offset is that direction turned a quarter, scaled in
    // pixels, and no square root is needed.
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    const float lx = float(LetterboxX), ly = float(LetterboxY);
    const float stretch = StretchSpeed;
    // The frame's particles and area are shared between the effects drawn in it; this group
    // draws out of its system's share (or its own, drawn alone).
    DrawShares& shares = CurrentDrawShares();
    const int entry = share != kOwnShare ? share
                                         : shares.Open(this, alive_count, WantedScreens(scale),
                                                       owner && owner->DrawsWhole());
    const DrawShares::Room room = shares.Left(entry);
    int drawn = 0;
    float drawn_screens = 0.0f;
    bool over = false;
    int n = 0;
    for (int i = 0, made = s.Count(); i < made; ++i) {
        if (!s.alive[i]) continue;
        const float t = AgeFraction(s, i);
        const float w = (s.sx[i] + s.sdx[i] * t) * scale;
        const float len = (s.sy[i] + s.sdy[i] * t) * scale + stretch * s.speed[i];
        const float screens = ScreensOf(w, len);
        if (drawn >= room.particles || drawn_screens + screens > room.screens) {
            over = true;
            break;
        }
        ++drawn;
        drawn_screens += screens;
        const float cx = (s.px[i] - offset.x) * scale, cy = (s.py[i] - offset.y) * scale;
        const float hx = s.dx[i] * len * 0.5f, hy = s.dy[i] * len * 0.5f;
        int index = int(t * 256.0f);
        index = index < 0 ? 0 : index > 255 ? 255 : index;
        const uint32_t color = ramp_[index];
        if (animated) animated->GetFrameUV(s.clock[i], uv0, uv1);
        const float side = (len > 0.0f ? 1.0f : len < 0.0f ? -1.0f : 0.0f) * w * 0.5f * W;
        const float qx = s.dy[i] * side, qy = -s.dx[i] * side;
        const float ax = (cx - hx) * W + lx, ay = (cy - hy) * H + ly;
        const float bx = (cx + hx) * W + lx, by = (cy + hy) * H + ly;
        // Built in registers and each stored twice: copying a vertex back out of the array
        // just written stalls on the store.
        const ScreenVertex a0{ax + qx, ay + qy, 0.0f, 1.0f, color, uv0.x, uv1.y};
        const ScreenVertex b1{bx - qx, by - qy, 0.0f, 1.0f, color, uv1.x, uv0.y};
        ScreenVertex* v = out + n;
        v[0] = a0;
        v[1] = b1;
        v[2] = ScreenVertex{ax - qx, ay - qy, 0.0f, 1.0f, color, uv1.x, uv1.y};
        v[3] = a0;
        v[4] = ScreenVertex{bx + qx, by + qy, 0.0f, 1.0f, color, uv0.x, uv0.y};
        v[5] = b1;
        n += 6;
        if (n + 6 >= kTempVertexCount) {
            sprite.BindTexture();
            g->DrawVertices(out, n, PRIM_TRIANGLELIST);
            n = 0;
        }
    }
    if (n > 0) {
        sprite.BindTexture();
        g->DrawVertices(out, n, PRIM_TRIANGLELIST);
    }
    shares.Spend(entry, drawn, drawn_screens);
    if (over) TellOverShare(*this, room);
    if (Additive) g->SetAdditiveBlend(false);
    return true;
}

bool Part2D::Render(const math::Vec2& offset, float scale, const math::Vec2&, const math::Vec2&) {
    // The system is one effect of the frame: what its groups will draw is what it wants.
    int live = 0;
    float screens = 0.0f;
    for (const auto& g : groups)
        if (g->IsActive() && g->HasImage() && g->MaxC > 0 && g->alive_count > 0) {
            live += g->alive_count;
            screens += g->WantedScreens(scale);
        }
    const int share = CurrentDrawShares().Open(this, live, screens, draws_whole_);
    for (size_t i = 0; i < groups.size(); ++i) groups[i]->Draw(offset, scale, share);
    return true;
}

}  // namespace part2d
