// Particle forces and death rules. A group (part2d.h) applies its forces, in list order, to
// its live particles at every update, before ageing and motion; at most one death rule decides what
// is born where one of its particles dies. Forces are made by type name from the group's .p2d
// table or by the particle editor, read and write their own keys, draw themselves for debugging
// and copy themselves when a system is cloned.
//
// A velocity is direction x speed; re-splitting v sets speed = |v| and direction = v / |v|. A
// velocity of length 0 keeps its direction with speed 0.
#pragma once

#include <memory>
#include <string>

#include "core/math_types.h"
#include "core/scripthelper.h"

class WriteLua;

namespace part2d {

class Part2D;
class ParticleArray;
struct ParticleState;

enum ForceKind {
    FORCE_LINEAR = 0,
    FORCE_ATTRACTOR = 1,
    FORCE_PATH = 2,
    FORCE_KILLPLANE = 3,
    FORCE_SPHEREEX = 4,
    FORCE_STEER = 5,
};

class P2DForce {
public:
    explicit P2DForce(int kind_) : kind(kind_) {}
    virtual ~P2DForce() = default;
    P2DForce(const P2DForce&) = delete;
    P2DForce& operator=(const P2DForce&) = delete;

    // Reads the kind's keys (missing keys take the loaded defaults); true.
    virtual bool Load(const script::LuaObject& table) = 0;
    // Writes the kind's table: "{ ", Type and the keys, "}, ".
    virtual bool Save(WriteLua& out) const = 0;
    // Queues debug primitives around the group's origin on screen.
    virtual bool DebugDraw(const math::Vec2& origin) const = 0;
    // Changes every live particle of the array (dead slots are left alone).
    virtual bool Apply(const math::Vec2& offset, ParticleArray& particles, int count, float dt) = 0;
    virtual P2DForce* Clone() const = 0;
    // The type name written as "Type".
    virtual const char* TypeName() const = 0;

    const int kind;
};

class P2DForceLinear : public P2DForce {
public:
    P2DForceLinear() : P2DForce(FORCE_LINEAR) {}
    bool Load(const script::LuaObject& table) override;
    bool Save(WriteLua& out) const override;
    bool DebugDraw(const math::Vec2& origin) const override;
    bool Apply(const math::Vec2& offset, ParticleArray& particles, int count, float dt) override;
    P2DForce* Clone() const override;
    const char* TypeName() const override { return "linear"; }

    math::Vec2 Force{0.0f, -9.8f};
};

class P2DForceAttractor : public P2DForce {
public:
    enum Type { CONSTANT = 0, LINEAR = 1, INVLINEAR = 2, INVSQR = 3 };
    P2DForceAttractor() : P2DForce(FORCE_ATTRACTOR) {}
    bool Load(const script::LuaObject& table) override;
    bool Save(WriteLua& out) const override;
    bool DebugDraw(const math::Vec2& origin) const override;
    bool Apply(const math::Vec2& offset, ParticleArray& particles, int count, float dt) override;
    P2DForce* Clone() const override;
    const char* TypeName() const override { return "attractor"; }

    math::Vec2 Offset;
    float Magnitude = 1.0f;
    int AttractorType = CONSTANT;
};

class P2DForceKillPlane : public P2DForce {
public:
    P2DForceKillPlane() : P2DForce(FORCE_KILLPLANE) {}
    bool Load(const script::LuaObject& table) override;
    bool Save(WriteLua& out) const override;
    bool DebugDraw(const math::Vec2& origin) const override;
    bool Apply(const math::Vec2& offset, ParticleArray& particles, int count, float dt) override;
    P2DForce* Clone() const override;
    const char* TypeName() const override { return "killplane"; }

    // Absolute screen y: particles below it (greater y) die.
    float Height = 0.0f;
};

class P2DForceSphereEx : public P2DForce {
public:
    enum ActionKind { MOVE = 0, BOUNCE = 1, KILL = 2 };
    P2DForceSphereEx() : P2DForce(FORCE_SPHEREEX) {}
    bool Load(const script::LuaObject& table) override;
    bool Save(WriteLua& out) const override;
    bool DebugDraw(const math::Vec2& origin) const override;
    bool Apply(const math::Vec2& offset, ParticleArray& particles, int count, float dt) override;
    P2DForce* Clone() const override;
    const char* TypeName() const override { return "sphereex"; }

    void SetRadius(float r) { radius = r, radius_sqr = r * r; }

    math::Vec2 Offset;
    float radius = 0.0f;  // the key "Magnitude"
    float radius_sqr = 0.0f;
    float BounceForce = 0.0f;
    int Action = BOUNCE;
};

class P2DForcePath : public P2DForce {
public:
    P2DForcePath() : P2DForce(FORCE_PATH) {}
    bool Load(const script::LuaObject& table) override;
    bool Save(WriteLua& out) const override;
    bool DebugDraw(const math::Vec2&) const override { return true; }
    bool Apply(const math::Vec2& offset, ParticleArray& particles, int count, float dt) override;
    P2DForce* Clone() const override;
    const char* TypeName() const override { return "path"; }

    float Speed = 1.0f;
    float Amplitude = 1.0f;
    bool ClosePath = false;
    float MinSpeed = 0.0f;
};

class P2DForceSteer : public P2DForce {
public:
    P2DForceSteer() : P2DForce(FORCE_STEER) {}
    bool Load(const script::LuaObject& table) override;
    bool Save(WriteLua& out) const override;
    bool DebugDraw(const math::Vec2&) const override { return true; }
    bool Apply(const math::Vec2& offset, ParticleArray& particles, int count, float dt) override;
    P2DForce* Clone() const override;
    const char* TypeName() const override { return "steer"; }

    float SteeringForce = 1.0f;
    float MaxSpeed = 1.0f;
    math::Vec2 Destination;
};

// A force of that type name (any case), with its constructed values; null for another name.
std::unique_ptr<P2DForce> CreateForce(const std::string& type);

// Death rule "part_rebirth": where a particle dies, a particle is born in the group of index
// Group of the owning system (possibly the dying particle's own group), with that group's own
// random velocity.
class PartDie {
public:
    PartDie(Part2D* owner, int group, int probability)
        : system(owner), Group(group), Probability(probability) {}
    virtual ~PartDie() = default;
    PartDie(const PartDie&) = delete;
    PartDie& operator=(const PartDie&) = delete;

    // Called for every dying particle. Below 100 %, rand() % 100 decides whether it fires.
    virtual void Apply(const ParticleState& particle);
    virtual const char* TypeName() const { return "part_rebirth"; }

    // The rule of a "PartDie" table (Type, Group, Probability); null for anything that is not
    // a table or for an unknown type.
    static std::unique_ptr<PartDie> Create(const script::LuaObject& table, Part2D* owner);
    // A rule of the same type, group and probability bound to another system.
    static std::unique_ptr<PartDie> Clone(const PartDie& rule, Part2D* owner);
    // Writes the rule's keys (Type, Group, Probability) into the open "PartDie" table.
    void Save(WriteLua& out) const;

    Part2D* system;
    int Group;
    // Whole percentage; 100 or more always fires.
    int Probability;

protected:
    bool Fires() const;
};

// Death rule "part_direction": the receiving group's MinSpeed..MaxSpeed box read in the dying
// particle's frame (x across its path, negative y forward along it), scaled by its speed.
class PartDieDirection : public PartDie {
public:
    using PartDie::PartDie;
    void Apply(const ParticleState& particle) override;
    const char* TypeName() const override { return "part_direction"; }
};

}  // namespace part2d
