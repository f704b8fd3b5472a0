/*
 * Moves, turns, bounces or kills particles through six kinds of force, and spawns new ones where a
 * particle dies. CreateForce picks the class by name, Load fills it from a script table, and Apply
 * then works in place on the shared ParticleArray, where a slot's velocity is its direction times
 * its speed. Forces that kill only raise the slot's expired flag and leave it alive. Later forces
 * see the direction, speed and position that earlier ones left, so their order matters. Key tables
 * let Load and Save share one list of names and defaults. Death rules follow the same create, save
 * and clone pattern, but act through the owning system's groups.
 */
#include "scene/particles/part2d_force.h"

#include <cmath>
#include <cstdlib>

#include "core/key_table.h"
#include "core/write_lua.h"
#include "platform/win32/win32_text.h"
#include "render/debug_draw.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_simd.h"

namespace part2d {

namespace {

// v re-split into a unit direction and a speed where `mask` is set; a zero v keeps the
// direction with speed 0. Branch-free, for the vector loops.
inline void Resplit(uint32_t mask, float vx, float vy, float& dx, float& dy, float& speed) {
    // A v of (3, 4) gives length 5, direction (0.6, 0.8) and speed 5. With a zero v, inv is
    // infinite and vx * inv is NaN, but `moving` is then 0, so those products are never selected.
    // The speed is selected by `mask` alone, which is how a zero v still stores speed 0.
    const float length = std::sqrt(vx * vx + vy * vy);
    const float inv = 1.0f / length;
    const uint32_t moving = mask & (0u - uint32_t(length > 0.0f));
    dx = SelectFloat(moving, vx * inv, dx);
    dy = SelectFloat(moving, vy * inv, dy);
    speed = SelectFloat(mask, length, speed);
}

// v is a copy, so the caller's vector is unchanged even if Normalize works in place.
inline math::Vec2 Normalised(math::Vec2 v) { return v.Normalize(); }

// Leaves the table open: each Save that calls this adds its own keys and must close it with
// EndTable.
void WriteType(WriteLua& out, const char* type) {
    out.BeginTable("");
    out.WriteString("Type", type);
}

}  // namespace

// The names are the lower-case forms of what each TypeName returns, so a saved "Type" finds its
// class again. A new kind of force needs a line here as well as its class. The result still has to
// be loaded if its values come from a table.
std::unique_ptr<P2DForce> CreateForce(const std::string& type) {
    const std::string t = win32::AsciiLower(type);
    if (t == "attractor") return std::make_unique<P2DForceAttractor>();
    if (t == "linear") return std::make_unique<P2DForceLinear>();
    if (t == "killplane") return std::make_unique<P2DForceKillPlane>();
    if (t == "sphereex") return std::make_unique<P2DForceSphereEx>();
    if (t == "path") return std::make_unique<P2DForcePath>();
    if (t == "steer") return std::make_unique<P2DForceSteer>();
    return nullptr;
}

// --- linear -------------------------------------------------------------------------------

namespace {

// The keys Load reads and Save writes, in file order.
const script::KeyTable<P2DForceLinear>& LinearKeys() {
    using T = script::KeyTable<P2DForceLinear>;
    // This default is for a table without the key; a force that is never loaded keeps the member's
    // own initial value, (0, -9.8).
    static const T keys{T::Vec2("Force", &P2DForceLinear::Force, math::Vec2(0.0f, -0.98f))};
    return keys;
}

}  // namespace

bool P2DForceLinear::Load(const script::LuaObject& t) {
    LinearKeys().Load(*this, t);
    return true;
}

bool P2DForceLinear::Save(WriteLua& out) const {
    WriteType(out, TypeName());
    LinearKeys().Save(*this, out);
    out.EndTable(true);
    return true;
}

bool P2DForceLinear::DebugDraw(const math::Vec2& origin) const {
    // Drawn at a tenth of the force's length: (0, -9.8) shows as a line of 0.98.
    dd::DebugDraw::GetInstance().AddLine2D(origin, origin + Force * 0.1f, 0xFFFF0000u, true);
    return true;
}

// Adds Force * dt to each velocity. With direction (1, 0), speed 3 and a step of (0, 4), the
// velocity becomes (3, 4), stored as direction (0.6, 0.8) and speed 5. The __restrict pointers
// promise the compiler that the arrays do not overlap.
bool P2DForceLinear::Apply(const math::Vec2&, ParticleArray& p, int, float dt) {
    const float fx = Force.x * dt, fy = Force.y * dt;
    float* __restrict dx = p.dx;
    float* __restrict dy = p.dy;
    float* __restrict speed = p.speed;
    const uint8_t* __restrict alive = p.alive;
    for (int i = 0, n = p.Padded(); i < n; ++i) {
        const float s = speed[i];
        // alive must be exactly 0 or 1: subtracting 1 from 0u gives a mask of all ones, 0 gives
        // none, and any other value would give a partial mask that mixes bits of old and new
        // floats. The new velocity is passed by value, so it is complete before the references are
        // written.
        Resplit(0u - uint32_t(alive[i]), dx[i] * s + fx, dy[i] * s + fy, dx[i], dy[i], speed[i]);
    }
    return true;
}

// Copying is deleted in the base class, so every Clone here copies its fields by hand, and a field
// added to the class must be added to it too. The caller owns the returned object.
P2DForce* P2DForceLinear::Clone() const {
    auto* f = new P2DForceLinear();
    f->Force = Force;
    return f;
}

// --- attractor ----------------------------------------------------------------------------

namespace {
// Indexed by the enum Type, so both must keep the same order. Save writes these spellings; Load
// compares them in lower case.
const char* const kAttractorNames[] = {"constant", "Linear", "InvLinear", "InvSqr"};
}

bool P2DForceAttractor::Load(const script::LuaObject& t) {
    Offset = script::GetVec2(t, "Offset", math::Vec2(0.0f, 0.0f));
    Magnitude = script::GetFloat(t, "Magnitude", 1.0f);
    const std::string type = win32::AsciiLower(script::GetString(t, "AttractorType", "Constant"));
    // An unknown name matches nothing and leaves AttractorType as it was, which is CONSTANT for a
    // newly made force.
    for (int i = 0; i < 4; ++i)
        if (type == win32::AsciiLower(kAttractorNames[i])) AttractorType = i;
    return true;
}

bool P2DForceAttractor::Save(WriteLua& out) const {
    WriteType(out, TypeName());
    out.WriteVec2("Offset", Offset);
    out.WriteFloat("Magnitude", Magnitude);
    // A value outside the names is not written, so a later Load falls back to "Constant".
    if (AttractorType >= 0 && AttractorType < 4)
        out.WriteString("AttractorType", kAttractorNames[AttractorType]);
    out.EndTable(true);
    return true;
}

bool P2DForceAttractor::DebugDraw(const math::Vec2& origin) const {
    dd::DebugDraw::GetInstance().AddCircle2D(origin + Offset, Magnitude * 0.1f, 0xFFFFFFFFu, false);
    return true;
}

bool P2DForceAttractor::Apply(const math::Vec2& offset, ParticleArray& p, int, float dt) {
    // Past this test the type is one of the four, so the switch below can let its default stand
    // for INVSQR.
    if (AttractorType < CONSTANT || AttractorType > INVSQR) return true;
    const math::Vec2 centre = offset + Offset;
    // A negative Magnitude makes k negative and turns the pull into a push.
    const float k = Magnitude * dt;
    for (int i = 0, n = p.Padded(); i < n; ++i) {
        if (!p.alive[i]) continue;
        const float ddx = centre.x - p.px[i], ddy = centre.y - p.py[i];
        const float length = std::sqrt(ddx * ddx + ddy * ddy);
        // At the centre itself there is no direction to pull in: no acceleration.
        float scale = 0.0f;
        if (length > 0.0f) {
            const float inv = 1.0f / length;
            // The scale multiplies the full offset to the centre, not a unit vector, so each case
            // carries one more factor of inv than its law. At distance 2 with k = 1 the velocity
            // gains 1 for CONSTANT, 2 for LINEAR, 0.5 for INVLINEAR and 0.25 for INVSQR.
            switch (AttractorType) {
                case CONSTANT:
                    scale = inv * k;
                    break;
                case LINEAR:
                    scale = k;
                    break;
                case INVLINEAR:
                    scale = inv * inv * k;
                    break;
                default:
                    scale = inv * inv * inv * k;
                    break;
            }
        }
        const float s = p.speed[i];
        // Dead slots were skipped above, so the mask is full. A negative speed, as a sphere's
        // bounce can leave, comes out positive with the direction reversed: (1, 0) at -2 becomes
        // (-1, 0) at 2.
        Resplit(~0u, p.dx[i] * s + ddx * scale, p.dy[i] * s + ddy * scale, p.dx[i], p.dy[i],
                p.speed[i]);
    }
    return true;
}

P2DForce* P2DForceAttractor::Clone() const {
    auto* f = new P2DForceAttractor();
    f->Offset = Offset;
    f->Magnitude = Magnitude;
    f->AttractorType = AttractorType;
    return f;
}

// --- kill plane ---------------------------------------------------------------------------

bool P2DForceKillPlane::Load(const script::LuaObject& t) {
    Height = script::GetFloat(t, "Height", 0.0f);
    return true;
}

bool P2DForceKillPlane::Save(WriteLua& out) const {
    WriteType(out, TypeName());
    out.WriteFloat("Height", Height);
    out.EndTable(true);
    return true;
}

bool P2DForceKillPlane::DebugDraw(const math::Vec2& origin) const {
    dd::DebugDraw::GetInstance().AddLine2D(math::Vec2(-1.0f, Height),
                                           origin + math::Vec2(1.0f, Height), 0xFFFFFFFFu, false);
    return true;
}

bool P2DForceKillPlane::Apply(const math::Vec2&, ParticleArray& p, int, float) {
    const float h = Height;
    const float* __restrict py = p.py;
    const uint8_t* __restrict alive = p.alive;
    uint8_t* __restrict expired = p.expired;
    // Both operands are 0 or 1, so the flag is set only for a live particle strictly past the
    // height: with h = 0.5, y = 0.6 expires and y = 0.5 does not. The OR keeps flags that an
    // earlier force has set. There is no branch, which suits vectorising.
    for (int i = 0, n = p.Padded(); i < n; ++i)
        expired[i] = uint8_t(expired[i] | (alive[i] & uint8_t(py[i] > h)));
    return true;
}

P2DForce* P2DForceKillPlane::Clone() const {
    auto* f = new P2DForceKillPlane();
    f->Height = Height;
    return f;
}

// --- sphere -------------------------------------------------------------------------------

namespace {
// Indexed by ActionKind. Load lowers only the file's string, so these entries must stay in lower
// case.
const char* const kActionNames[] = {"move", "bounce", "kill"};
}

bool P2DForceSphereEx::Load(const script::LuaObject& t) {
    Offset = script::GetVec2(t, "Offset", math::Vec2(0.0f, 0.0f));
    // Goes through SetRadius because Apply tests against radius_sqr; writing radius alone would
    // leave the two out of step.
    SetRadius(script::GetFloat(t, "Magnitude", 0.1f));
    BounceForce = script::GetFloat(t, "BounceForce", 0.9f);
    const std::string action = win32::AsciiLower(script::GetString(t, "Action", "Move"));
    // A missing or unknown action therefore means MOVE, although a force that was never loaded
    // starts as BOUNCE.
    Action = MOVE;
    for (int i = 0; i < 3; ++i)
        if (action == kActionNames[i]) Action = i;
    return true;
}

bool P2DForceSphereEx::Save(WriteLua& out) const {
    WriteType(out, TypeName());
    out.WriteVec2("Offset", Offset);
    out.WriteFloat("Magnitude", radius);
    out.WriteFloat("BounceForce", BounceForce);
    out.WriteString("Action", Action >= 0 && Action < 3 ? kActionNames[Action] : "");
    out.EndTable(true);
    return true;
}

bool P2DForceSphereEx::DebugDraw(const math::Vec2& origin) const {
    dd::DebugDraw::GetInstance().AddCircle2D(origin + Offset, radius, 0x0050FF00u, false);
    return true;
}

bool P2DForceSphereEx::Apply(const math::Vec2& offset, ParticleArray& p, int, float) {
    const math::Vec2 c = offset + Offset;
    for (int i = 0, n = p.Padded(); i < n; ++i) {
        if (!p.alive[i]) continue;
        const math::Vec2 to(c.x - p.px[i], c.y - p.py[i]);
        // Compares squares to avoid a root. A particle exactly on the circle is left alone, and so
        // is one whose distance is NaN, since the comparison is then false.
        if (!(radius_sqr > to.MagSqr())) continue;
        if (Action == MOVE || Action == BOUNCE) {
            // The normal points from the particle to the centre, so stepping back from the centre
            // by radius along it puts the particle on the circle, on the side where it was.
            const math::Vec2 normal = Normalised(to);
            p.px[i] = c.x - normal.x * radius;
            p.py[i] = c.y - normal.y * radius;
            if (Action == BOUNCE) {
                const math::Vec2 d(p.dx[i], p.dy[i]);
                // r is the mirrored direction negated, and the negative speed below turns it round
                // again. Take centre (0, 0), radius 1, BounceForce 0.9 and a particle at (-0.5, 0)
                // moving along (1, 0) at speed 2: it is put at (-1, 0), r is (1, 0) and the speed
                // is -1.8, a velocity of (-1.8, 0) away from the centre.
                const math::Vec2 r = normal * (2.0f * math::Dot(d, normal)) - d;
                p.speed[i] = -(r.Magnitude() * BounceForce * p.speed[i]);
                const math::Vec2 nd = Normalised(r);
                p.dx[i] = nd.x;
                p.dy[i] = nd.y;
            }
        } else if (Action == KILL) {
            p.expired[i] = 1;
        }
    }
    return true;
}

P2DForce* P2DForceSphereEx::Clone() const {
    auto* f = new P2DForceSphereEx();
    f->Offset = Offset;
    f->radius = radius;
    f->radius_sqr = radius_sqr;
    f->BounceForce = BounceForce;
    f->Action = Action;
    return f;
}

// --- path ---------------------------------------------------------------------------------

namespace {

// The keys Load reads and Save writes, in file order.
const script::KeyTable<P2DForcePath>& PathKeys() {
    using T = script::KeyTable<P2DForcePath>;
    static const T keys{
        T::Float("Speed", &P2DForcePath::Speed, 1.0f),
        T::Float("Amplitude", &P2DForcePath::Amplitude, 1.0f),
        T::Bool("ClosePath", &P2DForcePath::ClosePath, false),
        T::Float("MinSpeed", &P2DForcePath::MinSpeed, 0.0f),
    };
    return keys;
}

}  // namespace

bool P2DForcePath::Load(const script::LuaObject& t) {
    PathKeys().Load(*this, t);
    return true;
}

bool P2DForcePath::Save(WriteLua& out) const {
    WriteType(out, TypeName());
    PathKeys().Save(*this, out);
    out.EndTable(true);
    return true;
}

bool P2DForcePath::Apply(const math::Vec2&, ParticleArray& p, int, float) {
    for (int i = 0, n = p.Padded(); i < n; ++i) {
        if (!p.alive[i]) continue;
        // The fraction of life spent: 3 left of 4 gives 0.25. The clamp also turns the NaN of 0 /
        // 0 into 0, because NaN > 0 is false.
        float t = 1.0f - p.life_left[i] / p.life_total[i];
        t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
        // Speed is the angle in radians swept over a whole life, so about 6.28 makes one full
        // swing. With ClosePath the second sine rises from 0 and falls back to nearly 0, so the
        // sideways turn fades out at both ends of the life.
        float w = std::sin(t * Speed) * Amplitude;
        if (ClosePath) w = std::sin(t * Speed) * std::sin(t * 3.14f) * Amplitude;
        // The raised speed is stored, so it lasts beyond this call.
        if (MinSpeed > p.speed[i]) p.speed[i] = MinSpeed;
        const float s = p.speed[i];
        const math::Vec2 d = Normalised(math::Vec2(p.dx[i], p.dy[i]));
        const math::Vec2 side(d.y, -d.x);
        // Turns the direction by w parts of sideways to one part of forward: d = (1, 0) with w = 1
        // gives about (0.71, -0.71). Only the direction is stored, so weaving does not speed the
        // particle up.
        const math::Vec2 nd = Normalised(d * s + side * (s * w));
        p.dx[i] = nd.x;
        p.dy[i] = nd.y;
    }
    return true;
}

P2DForce* P2DForcePath::Clone() const {
    auto* f = new P2DForcePath();
    f->Speed = Speed;
    f->Amplitude = Amplitude;
    f->ClosePath = ClosePath;
    f->MinSpeed = MinSpeed;
    return f;
}

// --- steer --------------------------------------------------------------------------------

namespace {

// The keys Load reads and Save writes, in file order.
const script::KeyTable<P2DForceSteer>& SteerKeys() {
    using T = script::KeyTable<P2DForceSteer>;
    static const T keys{
        T::Float("SteeringForce", &P2DForceSteer::SteeringForce, 1.0f),
        T::Float("MaxSpeed", &P2DForceSteer::MaxSpeed, 1.0f),
        T::Vec2("Destination", &P2DForceSteer::Destination, math::Vec2(0.0f, 0.0f)),
    };
    return keys;
}

}  // namespace

bool P2DForceSteer::Load(const script::LuaObject& t) {
    SteerKeys().Load(*this, t);
    return true;
}

bool P2DForceSteer::Save(WriteLua& out) const {
    WriteType(out, TypeName());
    SteerKeys().Save(*this, out);
    out.EndTable(true);
    return true;
}

bool P2DForceSteer::Apply(const math::Vec2&, ParticleArray& p, int, float dt) {
    const float k = dt * SteeringForce;
    for (int i = 0, n = p.Padded(); i < n; ++i) {
        if (!p.alive[i]) continue;
        // This points away from Destination, and the subtraction below makes it a pull towards it.
        // With Destination (0, 0), a particle at (1, 0), velocity (0, 1), MaxSpeed 1 and k = 1,
        // desired is (1, 0) and the sum is (-1, 2), which leans towards the destination.
        // Destination is compared with the positions directly; the group's offset is not used.
        const math::Vec2 desired =
            Normalised(math::Vec2(p.px[i] - Destination.x, p.py[i] - Destination.y)) * MaxSpeed;
        const math::Vec2 v = math::Vec2(p.dx[i], p.dy[i]) * p.speed[i];
        const math::Vec2 nd = Normalised(v - (desired - v) * k);
        p.dx[i] = nd.x;
        p.dy[i] = nd.y;
        // Speed is set, not capped: slower particles are brought up to MaxSpeed too.
        p.speed[i] = MaxSpeed;
    }
    return true;
}

P2DForce* P2DForceSteer::Clone() const {
    auto* f = new P2DForceSteer();
    f->SteeringForce = SteeringForce;
    f->MaxSpeed = MaxSpeed;
    f->Destination = Destination;
    return f;
}

// --- death rules --------------------------------------------------------------------------

namespace {

// A rule's keys in the order Save writes them.
const script::KeyTable<PartDie>& DeathKeys() {
    using T = script::KeyTable<PartDie>;
    using script::LuaObject;
    // The reader for "Type" does nothing because the rule's class is already fixed by the time the
    // keys are loaded; the entry is here so that Save writes it.
    static const T keys{
        // The kind: Create reads it to make the rule of that kind.
        {"Type", [](PartDie&, const LuaObject&, const char*) {},
         [](const PartDie& r, WriteLua& out, const char* k) { out.WriteString(k, r.TypeName()); }},
        T::Int("Group", &PartDie::Group, 0),
        // A fraction in the file, a whole percentage in the rule; out of int's range (or NaN)
        // it is 100 above zero and 0 below.
        {"Probability",
         [](PartDie& r, const LuaObject& t, const char* k) {
             // A missing key gives 100. The conversion below cuts off the fraction of a percent:
             // 0.255 becomes 25.5 and is kept as 25.
             const float probability = script::GetFloat(t, k, 1.0f) * 100.0f;
             // Converting a float outside int's range is undefined, and 2.0e9 lies just below the
             // largest 32-bit int. Values such as 150 pass unclamped.
             r.Probability = std::isfinite(probability) && std::fabs(probability) < 2.0e9f
                                 ? int(probability)
                                 : (probability > 0.0f ? 100 : 0);
         },
         [](const PartDie& r, WriteLua& out, const char* k) {
             out.WriteFloat(k, float(r.Probability) * 0.01f);
         }},
    };
    return keys;
}

}  // namespace

// The remainder runs from 0 to 99, so 25 fires on 0 to 24, and 0 or less never fires. At 100 or
// more no random number is drawn.
bool PartDie::Fires() const { return Probability >= 100 || std::rand() % 100 < Probability; }

void PartDie::Apply(const ParticleState& particle) {
    if (!Fires() || !system) return;
    // A negative Group turns into a very large index; an index that yields no group spawns
    // nothing.
    if (PartGroup* g = system->GetGroup(unsigned(Group))) g->SpawnParticle(particle.position);
}

void PartDieDirection::Apply(const ParticleState& particle) {
    if (!Fires() || !system) return;
    PartGroup* g = system->GetGroup(unsigned(Group));
    if (!g) return;
    const math::Vec2 r = g->RandomVelocity();
    const math::Vec2& d = particle.direction;
    const math::Vec2 across(d.y, -d.x);
    const float s = particle.speed;
    // For a particle moving along (1, 0) at speed 2, r = (0, -1) gives (2, 0), straight on at the
    // same speed, and r = (0.5, 0) gives (0, -1), across the path. A particle with speed 0 gives
    // its successor no velocity.
    g->SpawnWithVelocity(particle.position, across * (r.x * s) + d * (-r.y * s));
}

std::unique_ptr<PartDie> PartDie::Create(const script::LuaObject& t, Part2D* owner) {
    if (!t.IsTable()) return nullptr;
    // The type is read before the other keys because it decides which class is built; a table
    // without it makes a plain rebirth rule.
    const std::string type = win32::AsciiLower(script::GetString(t, "Type", "part_rebirth"));
    std::unique_ptr<PartDie> rule;
    if (type == "part_rebirth")
        rule = std::make_unique<PartDie>(owner, 0, 100);
    else if (type == "part_direction")
        rule = std::make_unique<PartDieDirection>(owner, 0, 100);
    else
        return nullptr;
    DeathKeys().Load(*rule, t);
    return rule;
}

void PartDie::Save(WriteLua& out) const { DeathKeys().Save(*this, out); }

std::unique_ptr<PartDie> PartDie::Clone(const PartDie& rule, Part2D* owner) {
    // Any type name not tested here is copied as a plain PartDie, so a new rule class needs a
    // branch both here and in Create.
    const std::string type = win32::AsciiLower(rule.TypeName());
    if (type == "part_direction")
        return std::make_unique<PartDieDirection>(owner, rule.Group, rule.Probability);
    return std::make_unique<PartDie>(owner, rule.Group, rule.Probability);
}

}  // namespace part2d
