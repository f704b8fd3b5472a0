// Particle groups and systems: slots, births, emission, colours, images, copies. The per-frame
// passes (Update, Render) are in part2d_update.cpp, the file form in part2d_file.cpp.
#include "scene/particles/part2d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/log.h"
#include "core/random.h"
#include "platform/luaplus/live_objects.h"
#include "platform/win32/win32_text.h"
#include "render/debug_draw.h"
#include "scene/particles/part2d_force.h"
#include "scene/particles/part2d_share.h"
#include "uikit/sprite_set.h"

namespace part2d {

namespace {

// One generator is shared by everything in this file, so adding, dropping or reordering a draw
// changes all random values that follow it.
util::MersenneTwister& Random() { return util::MersenneTwister::GetInstance(); }

// One channel as the ramp packs it: the low 8 bits of value x 255, truncated toward zero; 0
// for NaN and for values past the int range (a file's 1e30 or 1/0), which int cannot hold.
uint32_t Channel(float v) {
    // Nothing is clamped: 0.5 gives 127.5 and packs as 127, while 2.0 gives 510 and wraps to 254.
    const float scaled = v * 255.0f;
    // The test is negated so that NaN, which fails every comparison, takes the zero branch too;
    // converting such a value to int would be undefined.
    if (!(std::fabs(scaled) < 2147483648.0f)) return 0;
    return uint32_t(int(scaled)) & 0xFFu;
}

// The w channel lands in the top byte, then x, y and z: (1, 0.5, 0, 1) packs to 0xFFFF7F00.
uint32_t PackRamp(const math::Vec4& c) {
    return Channel(c.w) << 24 | Channel(c.x) << 16 | Channel(c.y) << 8 | Channel(c.z);
}

// c0 + (c1 - c0) x j / step, per channel in that order.
math::Vec4 Lerp(const math::Vec4& c0, const math::Vec4& c1, int j, int step) {
    // The step must not be zero. With j running from 0 to step - 1 the result starts at c0 and
    // stops just short of c1, which begins the next segment.
    const float fj = float(j), fs = float(step);
    return math::Vec4(c0.x + (c1.x - c0.x) * fj / fs, c0.y + (c1.y - c0.y) * fj / fs,
                      c0.z + (c1.z - c0.z) * fj / fs, c0.w + (c1.w - c0.w) * fj / fs);
}

}  // namespace

// --- slots --------------------------------------------------------------------------------

void ParticleArray::Free::operator()(void* p) const { std::free(p); }

namespace {
// Slots held at present by all arrays, padding included: Grow adds to it and Release takes away.
long long g_slots_made = 0;
}

ParticleArray::~ParticleArray() { Release(); }

long long ParticleArray::SlotsMade() { return g_slots_made; }

// The array pointers all point into the one block, so they are cleared together with it. The
// counter is lowered before padded_ becomes 0; a second call therefore subtracts nothing.
void ParticleArray::Release() {
    block_.reset();
    px = py = dx = dy = speed = life_left = life_total = sx = sy = sdx = sdy = clock = nullptr;
    alive = expired = nullptr;
    g_slots_made -= padded_;
    count_ = padded_ = 0;
}

// Makes room for at least n slots and never shrinks. Existing slots keep their index and contents,
// but the arrays may move to a new block, so a raw array pointer taken earlier must not be used
// after a call.
bool ParticleArray::Grow(int n) {
    if (n <= count_) return true;
    // Rounds up to whole groups of kLanes; with 16 lanes, 17 slots become 32.
    const int padded = (n + kLanes - 1) / kLanes * kLanes;
    if (padded == padded_) {  // the padding slots were made dead with the others
        count_ = n;
        return true;
    }
    constexpr int kFloatArrays = 12;
    const size_t floats = size_t(padded) * sizeof(float);
    // Twelve float arrays come first, then the two byte arrays of flags. For 16 padded slots that
    // is 768 + 32 = 800 bytes, rounded up to 832 for the allocation because aligned_alloc wants a
    // multiple of the alignment.
    const size_t bytes = floats * kFloatArrays + size_t(padded) * 2;
    // Every array starts on a 64-byte line: padded is a multiple of 16.
    void* raw = std::aligned_alloc(64, (bytes + 63) / 64 * 64);
    // On failure the old block, its pointers and the counts are still untouched, so the group goes
    // on with the slots it has.
    if (!raw) {
        VT_LOG(MSG_ERROR, "Unable to allocate " << n << " particles");
        return false;
    }
    // Zeroed flags mean dead slots, so the new slots and the padding can be searched at once
    // without further setup.
    std::memset(raw, 0, bytes);
    float* f = reinterpret_cast<float*>(raw);
    // This order is the layout of the block, and the list needs exactly kFloatArrays entries.
    float** arrays[kFloatArrays] = {&px,         &py, &dx, &dy,  &speed, &life_left,
                                    &life_total, &sx, &sy, &sdx, &sdy,   &clock};
    for (int i = 0; i < kFloatArrays; ++i) {
        float* array = f + size_t(i) * size_t(padded);
        // The distance between arrays changes with the padded size, so each array is copied on its
        // own. The old pointer is read here before the next line overwrites it.
        if (padded_ > 0) std::memcpy(array, *arrays[i], size_t(padded_) * sizeof(float));
        *arrays[i] = array;
    }
    uint8_t* flags = static_cast<uint8_t*>(raw) + floats * kFloatArrays;
    if (padded_ > 0) {
        std::memcpy(flags, alive, size_t(padded_));
        std::memcpy(flags + padded, expired, size_t(padded_));
    }
    alive = flags;
    expired = flags + padded;
    // This frees the old block, so it has to follow all the copies, the flags included.
    block_.reset(static_cast<unsigned char*>(raw));
    g_slots_made += padded - padded_;
    count_ = n;
    padded_ = padded;
    return true;
}

// Clears the flags of the padding as well, and keeps the memory and the old float values; Birth
// overwrites those when a slot is used again.
void ParticleArray::KillAll() {
    if (!alive) return;
    std::memset(alive, 0, size_t(padded_));
    std::memset(expired, 0, size_t(padded_));
}

// The result is a snapshot by value; it does not follow the particle afterwards.
ParticleState Particle::GetState() const {
    ParticleState s;
    s.position = GetPosition();
    s.direction = GetDirection();
    s.speed = GetSpeed();
    s.size = GetSize();
    s.size_delta = GetSizeDelta();
    s.life_total = GetLifeTotal();
    s.life_remaining = GetLifeRemaining();
    s.frame_clock = GetFrameClock();
    return s;
}

// --- groups -------------------------------------------------------------------------------

PartGroup::PartGroup(Part2D* owner_) : owner(owner_) {
    // The new group is not in the owner's list yet when this runs, hence the + 1: the first group
    // is GROUP_1.
    char text[32];
    std::snprintf(text, sizeof text, "GROUP_%i", owner ? owner->GetGroupCount() + 1 : 1);
    name = text;
    std::fill(ramp_, ramp_ + kRampSize, 0xFFFFFFFFu);
    luaplus::LiveObjects::Born(this);
}

// Scripts may hold it (Part2D:GetGroup): from here on no call of theirs reaches it.
PartGroup::~PartGroup() {
    luaplus::LiveObjects::Died(this);
    CurrentDrawShares().Release(this);
}

// Drops every live particle and the block, even when n equals the old maximum. No slot is
// allocated here; FindFreeSlot makes them as births ask for them.
void PartGroup::SetMaxC(int n) {
    if (n > kMaxSlots) {
        VT_LOG(MSG_WARNING, "Particle group " << Log::Quote(name) << " of "
                                              << Log::Quote(owner ? owner->name : std::string())
                                              << " asks for " << n << " particles; it gets "
                                              << kMaxSlots);
        n = kMaxSlots;
    }
    if (n < 0) n = 0;
    MaxC = n;
    slots_.Release();
    alive_count = 0;
    search_index = 0;
}

bool PartGroup::MakeSlot(int index) {
    // Doubling: a group filled one birth at a time is copied a few times, not at every birth.
    const int made = slots_.Count();
    // With MaxC 100 and 16 lanes the count goes 16, 32, 64, 100. The index must be below MaxC, or
    // the result would not cover it.
    const int want = std::min(MaxC, std::max({index + 1, 2 * made, ParticleArray::kLanes}));
    return slots_.Grow(want);
}

// The search of the fixed array of MaxC slots: from the search index up, then from 0. The slots
// not made yet are dead, so the first of them is the one the search comes to after the made ones.
int PartGroup::FindFreeSlot() {
    // This relies on alive_count matching the flags: if it were too high, free slots would be
    // refused.
    if (alive_count >= MaxC) return -1;
    const int made = slots_.Count();
    // The returned slot is still dead; Birth marks it. The search index stays on it, so the next
    // search steps over it if it is alive by then.
    for (int i = search_index; i < made; ++i)
        if (!slots_.alive[i]) return search_index = i;
    // Growing comes before wrapping round. With 16 slots made, MaxC 100, the index at 15 and only
    // slot 3 dead, the next birth takes slot 16; slot 3 waits until all slots are made.
    if (made < MaxC) return MakeSlot(made) ? search_index = made : -1;
    for (int i = 0; i < search_index; ++i)
        if (!slots_.alive[i]) return search_index = i;
    return -1;
}

math::Vec2 PartGroup::RandomVelocity() { return Random().RandomVec2(MinSpeed, MaxSpeed); }

// Splits a velocity into a unit direction and a speed, and raises the speed to MinSpeedMag when
// one is set: (3, 4) with a minimum of 10 is stored as direction (0.6, 0.8) and speed 10.
void PartGroup::SetParticleVelocity(int slot, const math::Vec2& v) {
    math::Vec2 d = v;
    const float length = v.Magnitude();
    float s = length;
    if (MinSpeedMag > 0.0f && s <= MinSpeedMag) s = MinSpeedMag;
    // Too short a vector has no usable direction, so it gets a fixed one that normalizes to (0.6,
    // 0.8). The speed is decided separately, so a zero velocity moves only if MinSpeedMag lifts
    // it.
    if (length <= 0.001f) d = math::Vec2(1.0f, 4.0f / 3.0f);
    d.Normalize();
    slots_.dx[slot] = d.x;
    slots_.dy[slot] = d.y;
    slots_.speed[slot] = s;
}

// Fills a free slot with fresh random values, or returns -1 when the group is full or cannot grow.
// It does not age the particle; the two spawn methods do that where needed.
int PartGroup::Birth(const math::Vec2& p) {
    // This may move the arrays, so their pointers are read only afterwards.
    const int slot = FindFreeSlot();
    if (slot < 0) return -1;
    util::MersenneTwister& r = Random();
    const math::Vec2 at = p + Offset + r.RandomVec2(-FuzzyBirth, FuzzyBirth);
    math::Vec2 size = r.RandomVec2(SizeFromMin, SizeFromMax);
    math::Vec2 delta;
    // The delta is the change from start to end size: 10 to 30 gives 20. A locked size skips this
    // draw, which shifts the random sequence for the values below.
    if (!LockSize) delta = r.RandomVec2(SizeToMin, SizeToMax) - size;
    ParticleArray& s = slots_;
    s.px[slot] = at.x;
    s.py[slot] = at.y;
    s.alive[slot] = 1;
    s.expired[slot] = 0;
    s.clock[slot] = 0.0f;
    const float life = r.RandomFloat(Lifespan.x, Lifespan.y);
    s.life_total[slot] = s.life_left[slot] = life;
    SetParticleVelocity(slot, RandomVelocity());
    // Squares the particle after the draws, so both y values are drawn and then replaced by x.
    if (LockRect) {
        size.y = size.x;
        delta.y = delta.x;
    }
    s.sx[slot] = size.x;
    s.sy[slot] = size.y;
    s.sdx[slot] = delta.x;
    s.sdy[slot] = delta.y;
    ++alive_count;
    return slot;
}

Particle PartGroup::SpawnParticle(const math::Vec2& position) {
    const int slot = Birth(position);
    if (slot < 0) return Particle();
    // During a pass, a birth ahead of the cursor but inside the current block is aged here with
    // the pass's own step. With the cursor at 5 and the block ending at 16, slot 9 is aged here,
    // slots 3 and 20 are not.
    if (in_pass_ && slot > pass_cursor_ && slot < pass_block_end_)
        AgeOne(slot, pass_dt_, pass_animated_);
    return Particle(&slots_, slot);
}

// Birth still draws a random velocity, which is then overwritten. Unlike SetParticleVelocity, this
// ignores MinSpeedMag: the caller's speed is taken as it is.
Particle PartGroup::SpawnWithVelocity(const math::Vec2& position, const math::Vec2& velocity) {
    const int slot = Birth(position);
    if (slot < 0) return Particle();
    math::Vec2 d = velocity;
    const float s = velocity.Magnitude();
    // A zero vector gets the diagonal as its direction while its speed stays 0, so normalizing has
    // something to work on.
    if (!(s > 0.0f)) d = math::Vec2(1.0f, 1.0f);
    d.Normalize();
    slots_.dx[slot] = d.x;
    slots_.dy[slot] = d.y;
    slots_.speed[slot] = s;
    if (in_pass_ && slot > pass_cursor_ && slot < pass_block_end_)
        AgeOne(slot, pass_dt_, pass_animated_);
    return Particle(&slots_, slot);
}

// GenRate is the time between births. One call reports at most one birth and keeps the surplus: a
// rate of 0.5 and a step of 1.25 from zero returns true and leaves 0.75.
bool PartGroup::TickGenRate(float dt) {
    if (!(GenRate > 0.0f)) return false;
    birth_timer += dt;
    if (birth_timer > GenRate) {
        birth_timer -= GenRate;
        return true;
    }
    return false;
}

// Folds a surplus of several intervals into one without births: at a rate of 0.5, 0.75 becomes
// 0.25.
void PartGroup::DrainBirthTimer() {
    if (GenRate > 0.0f && birth_timer > GenRate) {
        birth_timer = std::fmod(birth_timer, GenRate);
        // Repeated subtraction while the timer exceeds the rate would stop at the rate itself, not
        // at 0, so an exact multiple is set to that: 1.0 at a rate of 0.5 gives 0.5, and the next
        // positive step fires.
        if (birth_timer == 0.0f) birth_timer = GenRate;
    }
}

bool PartGroup::Emit(float dt, const math::Vec2& position, const math::Vec2& size) {
    // Tested before the timer ticks, so an inactive or imageless group saves up no births.
    if (!active || !HasImage() || MaxC <= 0) return false;
    if (!TickGenRate(dt)) return false;
    // The result is not looked at: Emit returns true for a due birth even when the group was full.
    SpawnParticle(Random().RandomVec2(position, position + size));
    return true;
}

// Unlike SetMaxC this keeps the allocated slots, so refilling the group needs no new memory.
void PartGroup::ClearParticles() {
    slots_.KillAll();
    alive_count = 0;
    search_index = 0;
}

// Spreads the colours evenly over the ramp, each blending toward the next. For a ramp of 256 and
// three colours the step is 85: segments start at 0, 85 and 170, and entry 255 is filled with the
// last colour.
void PartGroup::RecalcColors() {
    const size_t n = Color.size();
    if (n == 0) {
        std::fill(ramp_, ramp_ + kRampSize, 0xFFFFFFFFu);
        return;
    }
    // With more colours than ramp entries the step is 0, the blending is skipped and the fill
    // below gives the whole ramp the last colour. The cap also keeps the size within int.
    const int step = kRampSize / int(std::min<size_t>(n, size_t(kRampSize) + 1));
    if (step > 0) {
        for (size_t i = 0; i < n; ++i) {
            const math::Vec4& c0 = Color[i];
            // The last colour has no successor and blends with itself, which makes its segment
            // flat.
            const math::Vec4& c1 = i + 1 < n ? Color[i + 1] : Color[i];
            for (int j = 0; j < step; ++j)
                ramp_[int(i) * step + j] = PackRamp(Lerp(c0, c1, j, step));
        }
    }
    const uint32_t last = PackRamp(Color.back());
    for (int k = int(n) * step; k < kRampSize; ++k) ramp_[k] = last;
}

void PartGroup::AddColor(float r, float g, float b, float a) {
    Color.emplace_back(r, g, b, a);
    RecalcColors();
}

void PartGroup::ClearColors() {
    Color.clear();
    RecalcColors();
}

// An empty name leaves the present image in place; removing one takes sprite.Unload, as in
// RestoreFrom.
void PartGroup::SetImage(const std::string& image) {
    if (image.empty()) return;
    Image = image;
    sprite.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
}

void PartGroup::Setup(int max_c, const std::string& image) {
    RecalcColors();
    SetMaxC(max_c);
    SetImage(image);
}

bool PartGroup::IsAnimated() const {
    const ui::SpriteInstance* entry = sprite.GetEntry();
    // A negative frame count also counts as animation, by its size; a sprite without an entry does
    // not.
    return entry && std::abs(entry->GetFrameCount()) > 1;
}

// The group owns the force. The returned pointer stays good while other forces are added, but ends
// with RemoveForce, RestoreFrom or the group.
P2DForce* PartGroup::AddForce(const std::string& type) {
    std::unique_ptr<P2DForce> force = CreateForce(type);
    if (!force) return nullptr;
    forces.push_back(std::move(force));
    return forces.back().get();
}

void PartGroup::RemoveForce(P2DForce* force) {
    for (auto it = forces.begin(); it != forces.end(); ++it)
        if (it->get() == force) {
            forces.erase(it);
            return;
        }
}

P2DForce* PartGroup::LoadForce(const script::LuaObject& table) {
    if (!table.IsTable()) return nullptr;
    P2DForce* force = AddForce(script::GetString(table, "Type", "Linear"));
    // The force is already in the list when it loads, so a failed load has to take it out again.
    if (force && !force->Load(table)) {
        RemoveForce(force);
        return nullptr;
    }
    return force;
}

// Meant for a freshly made group, as Clone passes: colours and forces are appended, so a used
// target would keep its old ones in front. The name, the active flag, the timer and the death
// callback are not carried over.
void PartGroup::CopyTo(PartGroup& t) const {
    t.MaxC = MaxC;
    t.Additive = Additive;
    t.LockRect = LockRect;
    t.LockSize = LockSize;
    t.FuzzyBirth = FuzzyBirth;
    t.SizeFromMin = SizeFromMin;
    t.SizeFromMax = SizeFromMax;
    t.SizeToMin = SizeToMin;
    t.SizeToMax = SizeToMax;
    t.Lifespan = Lifespan;
    t.MinSpeed = MinSpeed;
    t.MaxSpeed = MaxSpeed;
    t.MinSpeedMag = MinSpeedMag;
    t.StretchSpeed = StretchSpeed;
    t.GenRate = GenRate;
    t.IsSecondary = IsSecondary;
    t.TriggerIndex = TriggerIndex;
    t.Offset = Offset;
    t.Image = Image;
    t.SetImage(Image);
    t.Color.insert(t.Color.end(), Color.begin(), Color.end());
    // The rule is cloned for the target's owner, not for this group's system.
    t.death_rule = death_rule ? PartDie::Clone(*death_rule, t.owner) : nullptr;
    t.RecalcColors();
    t.SetMaxC(MaxC);
    for (const auto& f : forces) t.forces.emplace_back(f->Clone());
}

// Turns a used group back into the prototype in place. Settings come from p, while run-time state
// such as the timer, circles and callback gets fixed start values.
void PartGroup::RestoreFrom(const PartGroup& p) {
    Additive = p.Additive;
    LockRect = p.LockRect;
    LockSize = p.LockSize;
    FuzzyBirth = p.FuzzyBirth;
    SizeFromMin = p.SizeFromMin;
    SizeFromMax = p.SizeFromMax;
    SizeToMin = p.SizeToMin;
    SizeToMax = p.SizeToMax;
    Lifespan = p.Lifespan;
    MinSpeed = p.MinSpeed;
    MaxSpeed = p.MaxSpeed;
    MinSpeedMag = p.MinSpeedMag;
    StretchSpeed = p.StretchSpeed;
    GenRate = p.GenRate;
    IsSecondary = p.IsSecondary;
    TriggerIndex = p.TriggerIndex;
    Offset = p.Offset;
    active = true;
    RenderDebug = false;
    death_callback = nullptr;
    death_user = nullptr;
    circle_count = 0;
    birth_timer = 0.0f;
    // The image is loaded again only if the name differs or just one of the two sprites has an
    // image.
    if (Image != p.Image || sprite.HasImage() != p.sprite.HasImage()) {
        Image = p.Image;
        if (Image.empty())
            sprite.Unload();
        else
            SetImage(Image);
    }
    // The sizes are compared first because std::equal reads as many entries from p.Color as Color
    // has.
    if (Color.size() != p.Color.size() || !std::equal(Color.begin(), Color.end(), p.Color.begin(),
                                                      [](const math::Vec4& a, const math::Vec4& b) {
                                                          return a.x == b.x && a.y == b.y &&
                                                                 a.z == b.z && a.w == b.w;
                                                      })) {
        Color = p.Color;
        RecalcColors();
    }
    death_rule = p.death_rule ? PartDie::Clone(*p.death_rule, owner) : nullptr;
    // Forces are always cloned anew, so pointers from an earlier AddForce or LoadForce end here.
    forces.clear();
    for (const auto& f : p.forces) forces.emplace_back(f->Clone());
    // A pooled copy keeps no slots: its next user makes the ones it needs.
    SetMaxC(p.MaxC);
}

bool PartGroup::AddCollisionCircle(const math::Vec2& centre, float radius) {
    if (circle_count >= kMaxCollisionCircles) return false;
    CollisionCircle& c = circles[circle_count++];
    c.centre = centre;
    c.radius = radius;
    c.radius_sqr = radius * radius;
    return true;
}

// Birth adds Offset but not the owner's offset, so callers who want particles at this origin must
// add the latter themselves, as the emitter does.
math::Vec2 PartGroup::GetOrigin() const { return (owner ? owner->offset : math::Vec2()) + Offset; }

bool PartGroup::DrawDebug(const math::Vec2& offset, float scale) {
    if (!owner || !active || alive_count <= 0) return false;
    const math::Vec2 c = GetOrigin() - offset;
    for (const auto& f : forces) f->DebugDraw(c * scale);
    // The box shows the birth spread. Origin (100, 50), offset (20, 10), spread (5, 5) and scale 2
    // give a box from (150, 70) to (170, 90).
    dd::DebugDraw::GetInstance().AddBox2D((c - FuzzyBirth) * scale, (c + FuzzyBirth) * scale,
                                          0xFFFF0000u, false);
    return true;
}

// --- systems ------------------------------------------------------------------------------

Part2D::Part2D() { luaplus::LiveObjects::Born(this); }
// Scripts may hold it (Part2DWidget:GetPartsys); its share of the frame is free at once (its
// groups free theirs as they go).
Part2D::~Part2D() {
    luaplus::LiveObjects::Died(this);
    CurrentDrawShares().Release(this);
}

bool Part2D::Update(float dt) {
    if (groups.empty()) return false;
    // The size is read again each round and groups are reached by index, so a group appended
    // during an update does not break the loop.
    for (size_t i = 0; i < groups.size(); ++i) groups[i]->Update(dt);
    return true;
}

bool Part2D::Emit(float dt, const math::Vec2& position, const math::Vec2& size) {
    bool fired = false;
    for (size_t i = 0; i < groups.size(); ++i)
        if (!groups[i]->IsSecondary && groups[i]->Emit(dt, position, size)) fired = true;
    return fired;
}

// Uses the first group even if it is secondary, unlike SpawnAt and Emit.
Particle Part2D::SpawnParticle(const math::Vec2& position) {
    return groups.empty() ? Particle() : groups[0]->SpawnParticle(position);
}

void Part2D::SpawnAt(const math::Vec2& position) {
    for (size_t i = 0; i < groups.size(); ++i)
        if (!groups[i]->IsSecondary) groups[i]->SpawnParticle(position);
}

void Part2D::SpawnBetween(const math::Vec2& from, const math::Vec2& to) {
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i]->IsSecondary) continue;
        // Drawn per group, so the groups of one call land at different points of the line.
        const float t = util::MersenneTwister::GetInstance().RandomFloat(0.0f, 1.0f);
        groups[i]->SpawnParticle(from + (to - from) * t);
    }
}

// The count applies to each primary group: 5 with two such groups asks for 10 particles, less
// whatever full groups refuse.
void Part2D::Burst(int count, const math::Vec2& position) {
    for (int i = 0; i < count; ++i) SpawnAt(position);
}

int Part2D::GetAliveCount() const {
    int n = 0;
    for (const auto& g : groups) n += g->alive_count;
    return n;
}

PartGroup* Part2D::CreateGroup() {
    groups.push_back(std::make_unique<PartGroup>(this));
    // Only a message: the group is still created and returned.
    if (int(groups.size()) > kManyGroups)
        VT_LOG(MSG_ERROR,
               "You're creating a VERY VERY big particle system. Are you sure you know what "
               "you're doing?");
    PartGroup* g = groups.back().get();
    g->SetMaxC(100);
    return g;
}

void Part2D::DeleteGroup(PartGroup* group) {
    for (auto it = groups.begin(); it != groups.end(); ++it)
        if (it->get() == group) {
            groups.erase(it);
            return;
        }
}

void Part2D::ClearAll() {
    for (const auto& g : groups) g->ClearParticles();
}

// Without a target the caller owns the new system. A given target loses its old groups, and
// pointers to them, first; its offset is left alone.
Part2D* Part2D::Clone(Part2D* target) const {
    if (target == this) return target;
    if (target)
        target->groups.clear();
    else
        target = new Part2D();
    target->name = name;
    for (const auto& g : groups) {
        auto copy = std::make_unique<PartGroup>(target);
        g->CopyTo(*copy);
        target->groups.push_back(std::move(copy));
    }
    return target;
}

void Part2D::RestoreFrom(const Part2D& prototype) {
    // Groups are matched by index, so restoring in place needs equal counts; otherwise they are
    // rebuilt through Clone.
    if (groups.size() != prototype.groups.size()) {
        prototype.Clone(this);
    } else {
        name = prototype.name;
        for (size_t i = 0; i < groups.size(); ++i) groups[i]->RestoreFrom(*prototype.groups[i]);
    }
    offset = math::Vec2();
    draws_whole_ = false;
    // Back in its pool: the next user's effect is a new one.
    CurrentDrawShares().Release(this);
}

// --- the editor's emitter -------------------------------------------------------------------

math::Vec2 Part2DEmitter::RandomPoint() {
    return util::MersenneTwister::GetInstance().RandomVec2(rect_min, rect_max);
}

void Part2DEmitter::Update(float dt) {
    timer += dt;
    if (!(period > 0.0f) || !system) return;
    // Every round gives each group at most one birth (or fills it): once every group is full
    // further rounds change nothing, so a long frame does not spin.
    int rounds = 1;
    // Groups of 100 and 50 allow 151 rounds, enough to fill both from empty.
    for (const auto& g : system->groups) rounds += std::max(g->MaxC, 0);
    while (timer > period) {
        timer -= period;
        if (--rounds < 0) {
            // The rest of the time is dropped down to a part of one period, so it does not carry
            // into the next call.
            timer = std::fmod(timer, period);
            break;
        }
        for (size_t i = 0; i < system->groups.size(); ++i) {
            PartGroup& g = *system->groups[i];
            if (mode == 1) {
                // Ends the outer loop after this round; the remaining groups are still filled in
                // it.
                timer = 0.0f;
                // The number is fixed before the first birth, so the loop ends even when births
                // fail.
                for (int n = g.MaxC - g.alive_count; n > 0; --n)
                    g.SpawnParticle(system->offset + RandomPoint());
            } else {
                g.SpawnParticle(system->offset + RandomPoint());
            }
        }
    }
}

}  // namespace part2d
