// part2d::Part2D: a 2D particle system, an ordered list of emitters (part2d::PartGroup). Each
// group owns a fixed array of particle slots, its spawn ranges, its image, a colour ramp over a
// particle's life, a list of forces and an optional death rule (part2d_force.h). Owners drive
// a system once per frame: Update (dt), then Emit or a spawn call, then Render. Coordinates are
// screen units (0..1 across each axis, y down), times seconds.
//
// Files: `.p2d` Lua scripts defining the global table `Part2D`, one group table per entry (Load,
// Save); systems are normally pooled copies from part2d::Part2DCache (part2d_cache.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data_limits.h"
#include "core/math_types.h"
#include "core/scripthelper.h"
#include "uikit/ui_sprite.h"

class WriteLua;
struct lua_State;

namespace part2d {

class Part2D;
class PartGroup;
class P2DForce;
class PartDie;
class DrawShares;

// The shares of the renderer's current frame (render::GetFrameSerial) between the effects drawn
// in it, begun anew when the frame changes (part2d_share.h).
DrawShares& CurrentDrawShares();

// The slots of a group, one array per field: each pass of the update streams through only the
// fields it touches, and the passes vectorise. The arrays are padded to a multiple of kLanes
// slots; padding slots are never alive. A new slot is all zero and dead. Slots are made as a
// group's particles first need them (Grow, doubling), not all at once: a group that may hold
// 100,000 particles and holds 40 costs 64 slots.
class ParticleArray {
public:
    static constexpr int kLanes = 16;

    ParticleArray() = default;
    ~ParticleArray();
    ParticleArray(const ParticleArray&) = delete;
    ParticleArray& operator=(const ParticleArray&) = delete;

    // Frees every slot.
    void Release();
    // At least n slots, the ones made kept as they are and the new ones dead; false (logged)
    // when the memory cannot be had, the slots left as they were.
    bool Grow(int n);
    // Every slot dead (alive and expired cleared), the rest untouched.
    void KillAll();
    // The slots made.
    int Count() const { return count_; }
    // Count rounded up to kLanes: the loops run to here.
    int Padded() const { return padded_; }
    // The slots made by every array of the program together.
    static long long SlotsMade();

    float* px = nullptr;  // position
    float* py = nullptr;
    float* dx = nullptr;  // unit direction of motion
    float* dy = nullptr;
    float* speed = nullptr;      // units per second along the direction
    float* life_left = nullptr;  // remaining life in seconds
    float* life_total = nullptr;
    float* sx = nullptr;  // size at birth (x width, y length along the direction)
    float* sy = nullptr;
    float* sdx = nullptr;  // size at death minus size at birth
    float* sdy = nullptr;
    float* clock = nullptr;      // animation time of an animated image
    uint8_t* alive = nullptr;    // the slot holds a live particle
    uint8_t* expired = nullptr;  // the particle dies in this update

private:
    struct Free {
        void operator()(void* p) const;
    };
    std::unique_ptr<unsigned char, Free> block_;
    int count_ = 0;
    int padded_ = 0;
};

// A particle's values at one moment (what a death rule and the death callback receive).
struct ParticleState {
    math::Vec2 position;
    math::Vec2 direction;
    float speed = 0.0f;
    math::Vec2 size;
    math::Vec2 size_delta;
    float life_total = 0.0f;
    float life_remaining = 0.0f;
    float frame_clock = 0.0f;
};

// A slot of a group's particle array; false when it names none (a full group's spawn result).
class Particle {
public:
    Particle() = default;
    Particle(ParticleArray* slots, int index) : slots_(slots), index_(index) {}
    explicit operator bool() const { return slots_ != nullptr; }
    int GetIndex() const { return index_; }

    math::Vec2 GetPosition() const { return {slots_->px[index_], slots_->py[index_]}; }
    math::Vec2 GetDirection() const { return {slots_->dx[index_], slots_->dy[index_]}; }
    void SetDirection(const math::Vec2& d) { slots_->dx[index_] = d.x, slots_->dy[index_] = d.y; }
    float GetSpeed() const { return slots_->speed[index_]; }
    void SetSpeed(float s) { slots_->speed[index_] = s; }
    math::Vec2 GetVelocity() const { return GetDirection() * GetSpeed(); }
    math::Vec2 GetSize() const { return {slots_->sx[index_], slots_->sy[index_]}; }
    math::Vec2 GetSizeDelta() const { return {slots_->sdx[index_], slots_->sdy[index_]}; }
    float GetLifeTotal() const { return slots_->life_total[index_]; }
    float GetLifeRemaining() const { return slots_->life_left[index_]; }
    void SetLife(float total, float remaining) {
        slots_->life_total[index_] = total, slots_->life_left[index_] = remaining;
    }
    float GetFrameClock() const { return slots_->clock[index_]; }
    // False for an invalid one: a slot not made yet is dead.
    bool IsAlive() const { return slots_ && slots_->alive[index_] != 0; }
    ParticleState GetState() const;

private:
    ParticleArray* slots_ = nullptr;
    int index_ = -1;
};

// A circle particles are kept out of.
struct CollisionCircle {
    math::Vec2 centre;
    float radius = 0.0f;
    float radius_sqr = 0.0f;
};

class PartGroup {
public:
    // Called for every particle that dies, after the death rule and the trigger group.
    using DeathCallback = void (*)(const ParticleState& particle, void* user);
    static constexpr int kRampSize = 256;
    static constexpr int kMaxCollisionCircles = 10;
    // A group has at most this many slots (more asked for are cut, told): its update runs over
    // every slot made each frame. An effect file's groups together have no more either.
    static constexpr int kMaxSlots = int(limits::kParticleSlots);
    // The effects drawn in a frame together draw at most this many particles and this much area
    // (in screens; a particle counts up to one), a fifth of it kept for the effects drawn whole
    // (Part2D::SetDrawsWhole); each effect gets its share, whatever the order they are drawn
    // in, and what passes an effect's share is not drawn in that frame (told once per effect
    // file). Measured against bench_particles on the software renderer.
    static constexpr int kMaxFrameParticles = 20000;
    static constexpr float kMaxFrameScreens = 16.0f;

    explicit PartGroup(Part2D* owner);
    ~PartGroup();
    PartGroup(const PartGroup&) = delete;
    PartGroup& operator=(const PartGroup&) = delete;

    // The slots may hold n particles, all dead; live particles are lost. Clamped to
    // [0, kMaxSlots] (logged). The slots are made as births need them.
    void SetMaxC(int n);
    int GetMaxC() const { return MaxC; }
    int GetAliveCount() const { return alive_count; }
    // A slot made (a birth has reached it); invalid past them.
    Particle GetParticle(int index) {
        return index >= 0 && index < slots_.Count() ? Particle(&slots_, index) : Particle();
    }
    const ParticleArray& GetSlots() const { return slots_; }

    // A birth at the point (plus Offset and the FuzzyBirth box); invalid when the group is full.
    Particle SpawnParticle(const math::Vec2& position);
    // A birth whose velocity is v instead of a random one.
    Particle SpawnWithVelocity(const math::Vec2& position, const math::Vec2& velocity);
    // Timed emission into the rectangle position .. position + size: one birth when the timer
    // fires. False when inactive, without image or without slots.
    bool Emit(float dt, const math::Vec2& position, const math::Vec2& size);
    // Adds dt to the birth timer; true (one period taken off) when a birth is due.
    bool TickGenRate(float dt);
    // Drops the births that are due (what a full group does with them).
    void DrainBirthTimer();
    // Forces, ageing, motion and deaths of every live particle; false without doing anything
    // when inactive, without live particles, without image or without slots.
    bool Update(float dt);
    // The live particles as textured bands, batched in the shared vertex array. The two last
    // arguments have no effect.
    bool Render(const math::Vec2& offset, float scale, const math::Vec2& unused = math::Vec2(),
                const math::Vec2& unused_scale = math::Vec2(1.0f, 1.0f));
    bool DrawDebug(const math::Vec2& offset, float scale);
    // The area the live particles cover drawn at `scale`, in screens (each counted up to one):
    // what the group asks of the frame's budget.
    float WantedScreens(float scale) const;
    // Every slot dead; the birth timer stays.
    void ClearParticles();

    void RecalcColors();
    void AddColor(float r, float g, float b, float a);
    void ClearColors();
    const uint32_t* GetRamp() const { return ramp_; }

    // Loads the image (ignored for an empty name); a name that does not load leaves the group
    // without image, so it neither updates, emits nor draws.
    void SetImage(const std::string& name);
    void Setup(int max_c, const std::string& image);
    bool HasImage() const { return sprite.HasImage(); }

    // The new force of that kind ("linear", "attractor", "killplane", "sphereex", "path",
    // "steer", any case) appended; null for another name.
    P2DForce* AddForce(const std::string& type);
    // Deletes the force and takes it out of the list; an unknown pointer is ignored.
    void RemoveForce(P2DForce* force);
    P2DForce* LoadForce(const script::LuaObject& table);

    // Per component uniform between MinSpeed and MaxSpeed.
    math::Vec2 RandomVelocity();
    // Copies the settings, image, colours, death rule and forces into another group (not the
    // active flag, RenderDebug, name, death callback, birth timer or particles).
    void CopyTo(PartGroup& target) const;
    // Makes this group's settings those of `prototype` again, its slots freed: what a pooled
    // copy gets back when it is returned.
    void RestoreFrom(const PartGroup& prototype);

    // The .p2d group table (part2d_file.cpp).
    bool Load(const script::LuaObject& table);
    bool Save(WriteLua& out) const;

    void SetActive(bool on) { active = on; }
    bool IsActive() const { return active; }
    // False when all circles are in use.
    bool AddCollisionCircle(const math::Vec2& centre, float radius);

    // The owner's offset plus Offset: where forces and the debug box are drawn from.
    math::Vec2 GetOrigin() const;

    DeathCallback death_callback = nullptr;
    void* death_user = nullptr;
    Part2D* owner;
    int MaxC = 0;
    int alive_count = 0;
    int search_index = 0;
    math::Vec2 FuzzyBirth;
    math::Vec2 SizeFromMin;
    math::Vec2 SizeFromMax;
    math::Vec2 SizeToMin{0.1f, 0.01f};
    math::Vec2 SizeToMax{0.1f, 0.01f};
    math::Vec2 MinSpeed;
    math::Vec2 MaxSpeed;
    float MinSpeedMag = -1.0f;
    math::Vec2 Lifespan{0.4f, 1.0f};
    math::Vec2 Offset;
    bool Additive = false;
    bool LockRect = true;
    bool LockSize = false;
    bool active = true;
    bool RenderDebug = false;
    bool IsSecondary = false;
    int TriggerIndex = -1;
    std::vector<std::unique_ptr<P2DForce>> forces;
    std::string Image;
    ui::UISprite sprite;
    float StretchSpeed = 0.0f;
    std::vector<math::Vec4> Color;
    float GenRate = 1.0f / 60.0f;
    float birth_timer = 0.0f;
    int circle_count = 0;
    CollisionCircle circles[kMaxCollisionCircles];
    std::unique_ptr<PartDie> death_rule;
    std::string name;

private:
    friend class Part2D;
    // Render's share when the group is drawn alone: it opens one of its own.
    static constexpr int kOwnShare = -1;
    // Render out of the frame's share `share` (its system's entry, or kOwnShare).
    bool Draw(const math::Vec2& offset, float scale, int share);

    int FindFreeSlot();
    // Makes the slot `index` (and more ahead of it, up to MaxC); false when that fails.
    bool MakeSlot(int index);
    void SetParticleVelocity(int slot, const math::Vec2& v);
    int Birth(const math::Vec2& position);
    // Ages and moves one live slot (what the vector pass does to each).
    void AgeOne(int slot, float dt, bool animated);
    // The death of a slot that expired: the death rule, the trigger group, the callback.
    void Die(int slot);
    void ApplyCollisionCircles();
    bool IsAnimated() const;

    ParticleArray slots_;
    uint32_t ramp_[kRampSize];
    // While Update's death scan runs: births into slots after the scan position and before the
    // end of the vector block were passed over by the block and are aged when they land.
    bool in_pass_ = false;
    int pass_cursor_ = 0;
    int pass_block_end_ = 0;
    float pass_dt_ = 0.0f;
    bool pass_animated_ = false;
};

class Part2D {
public:
    // More groups than this draws a warning when one is created.
    static constexpr int kManyGroups = 5;
    // A file with more groups than this is refused.
    static constexpr int kMaxGroups = int(limits::kParticleGroups);
    // A file's groups together hold at most this many particles (MaxC of each, in file order;
    // the groups past the bound get what is left, told with the file).
    static constexpr long long kMaxFileSlots = limits::kParticleSlots;

    Part2D();
    ~Part2D();
    Part2D(const Part2D&) = delete;
    Part2D& operator=(const Part2D&) = delete;

    // Every group in order; false for a system without groups.
    bool Update(float dt);
    // Every group in order at (offset, scale), as one effect of the frame's particle budget;
    // the two last arguments have no effect.
    bool Render(const math::Vec2& offset, float scale, const math::Vec2& unused = math::Vec2(),
                const math::Vec2& unused_scale = math::Vec2(1.0f, 1.0f));
    // Timed emission of every group that is not secondary; true when a timer fired.
    bool Emit(float dt, const math::Vec2& position, const math::Vec2& size);
    // One particle in the first group (secondary or not).
    Particle SpawnParticle(const math::Vec2& position);
    // One particle in every group that is not secondary.
    void SpawnAt(const math::Vec2& position);
    // One particle per non-secondary group at a random point of the segment.
    void SpawnBetween(const math::Vec2& from, const math::Vec2& to);
    void Burst(int count, const math::Vec2& position);

    PartGroup* GetGroup(unsigned index) const {
        return index < groups.size() ? groups[index].get() : nullptr;
    }
    int GetGroupCount() const { return int(groups.size()); }
    int GetAliveCount() const;
    // A new group of 100 slots appended (warns from the sixth group on).
    PartGroup* CreateGroup();
    void DeleteGroup(PartGroup* group);
    void ClearAll();
    // A copy (into `target`, whose groups go first, or a new system): name and groups; the
    // offset is not copied.
    Part2D* Clone(Part2D* target = nullptr) const;
    // Makes this system a fresh copy of `prototype` again (groups, settings, images; no
    // particles, timers at 0, offset (0, 0), not drawn whole), reusing what it can.
    void RestoreFrom(const Part2D& prototype);

    // An effect a player must see at once and steadily (the pointer's trail, a click's burst,
    // a hint) draws whole: out of the part of the frame's budget kept for such effects, which
    // the others do not touch. The user that makes the effect sets it; a copy does not carry it.
    void SetDrawsWhole(bool on) { draws_whole_ = on; }
    bool DrawsWhole() const { return draws_whole_; }

    // The .p2d file (part2d_file.cpp). Load appends the file's groups; false (logged) when the
    // file cannot be run. Save: false when the file cannot be written.
    bool Load(const std::string& path);
    bool Save(const std::string& path);

    // Lua classes "PartGroup" and "Part2D" (part2d_lua.cpp).
    static void RegisterScriptClass(lua_State* L);

    std::string name;
    std::vector<std::unique_ptr<PartGroup>> groups;
    math::Vec2 offset;

private:
    bool draws_whole_ = false;
};

// A timed spawner of the particle editor's preview: every period, each group of the system gets
// a birth (mode 1: is filled up) at a random point of the rectangle.
class Part2DEmitter {
public:
    virtual ~Part2DEmitter() = default;
    virtual void Update(float dt);
    math::Vec2 RandomPoint();

    float timer = 0.0f;
    float period = 0.01f;
    math::Vec2 rect_min;
    math::Vec2 rect_max;
    int mode = 2;
    Part2D* system = nullptr;
};

}  // namespace part2d
