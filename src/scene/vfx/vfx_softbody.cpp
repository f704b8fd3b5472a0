/*
 * Simulates a picture as a grid of points joined by springs and draws it as a textured mesh. Load
 * reads a script table, has Build place the points and springs, then pins points, adds forces and
 * may run the body ahead. Update can cut time into fixed steps; each Step lets springs and forces
 * act, then moves the points that are not pinned. Springs and the grid refer to points by index,
 * so the three lists are built and cleared together. Positions are screen fractions with y growing
 * downwards, which Render turns into pixels.
 */
#include "scene/vfx/vfx_softbody.h"

#include <algorithm>
#include <cmath>

#include "core/key_table.h"
#include "core/log.h"
#include "core/random.h"
#include "core/script_rows.h"
#include "core/write_lua.h"
#include "platform/win32/win32_text.h"
#include "render/debug_draw.h"
#include "render/graphics.h"

namespace vfx {

namespace {

float RandomIn(const math::Vec2& range) {
    return util::MersenneTwister::GetInstance().RandomFloat(range.x, range.y);
}

}  // namespace

// --- forces ---------------------------------------------------------------------------------

void SFXSoftbodyForce::Load(const script::LuaObject&) { Start(); }
void SFXSoftbodyForce::Save(WriteLua&) const {}

void SFXSoftbodyForceWind::Start() {
    const float t = RandomIn(duration);
    counter.Set(t);
    current = RandomIn(acceleration);
    blowing = true;
}

// One counter serves both halves of the cycle: when a gust runs out it is set to a random pause
// without push, and when the pause runs out Start draws the next gust.
void SFXSoftbodyForceWind::Tick(float dt) {
    counter.Tick(dt);
    if (!counter.IsDone()) return;
    if (blowing) {
        counter.Set(RandomIn(delay));
        current = 0.0f;
        blowing = false;
    } else {
        Start();
    }
}

float SFXSoftbodyForceWind::Strength() const {
    if (!blowing) return 0.0f;
    const float p = counter.GetProgress();
    const float s = smoothening;
    if (!(s > 0.0f)) return 1.0f;
    if (p < s) return p / s;
    if (p > 1.0f - s) return (1.0f - p) / s;
    return 1.0f;
}

void SFXSoftbodyForceWind::Apply(float dt, std::vector<SoftbodyPoint>& points) {
    if (!blowing) return;
    // An acceleration times the step, added straight to the velocity, so a point's mass plays no
    // part.
    const float push = Strength() * current * dt;
    for (SoftbodyPoint& p : points) p.velocity.x += push;
}

namespace {

// The keys Load reads and Save writes (after the kind's "Type"), in file order.
const script::KeyTable<SFXSoftbodyForceWind>& WindKeys() {
    using T = script::KeyTable<SFXSoftbodyForceWind>;
    static const T keys{
        T::Vec2("Duration", &SFXSoftbodyForceWind::duration, math::Vec2(0.1f, 1.0f)),
        T::Vec2("Delay", &SFXSoftbodyForceWind::delay, math::Vec2(0.0f, 1.0f)),
        T::Vec2("Acceleration", &SFXSoftbodyForceWind::acceleration, math::Vec2(0.01f, 0.1f)),
        T::Float("Smoothening", &SFXSoftbodyForceWind::smoothening, -1.0f),
    };
    return keys;
}

const script::KeyTable<SFXSoftbodyForceWave>& WaveKeys() {
    using T = script::KeyTable<SFXSoftbodyForceWave>;
    static const T keys{
        T::Float("Amplitude", &SFXSoftbodyForceWave::amplitude, 0.0f),
        T::Float("HorzScale", &SFXSoftbodyForceWave::horz_scale, 0.0f),
        T::Float("TimeScale", &SFXSoftbodyForceWave::time_scale, 1.0f),
    };
    return keys;
}

}  // namespace

void SFXSoftbodyForceWind::Load(const script::LuaObject& t) {
    WindKeys().Load(*this, t);
    // Above 0.5 the ramps would overlap: at 0.8 the strength would climb to almost 1 and then drop
    // at once to 0.2 / 0.8 = 0.25.
    if (smoothening > 0.0f) smoothening = std::min(smoothening, 0.5f);
    Start();
}

void SFXSoftbodyForceWind::Save(WriteLua& out) const {
    out.WriteString("Type", "wind");
    WindKeys().Save(*this, out);
}

void SFXSoftbodyForceWave::Start() {
    phase = 0.0f;
    offsets.clear();
}

// Moves points directly instead of through their velocity. Each point's last offset is remembered
// and only the difference is added: going from 0.010 to 0.015 adds 0.005, so the wave does not
// pile up step after step. The phase counts whole cycles, so a time scale of 1 means one wave a
// second.
void SFXSoftbodyForceWave::Apply(float dt, std::vector<SoftbodyPoint>& points) {
    phase += dt * time_scale;
    if (offsets.size() != points.size()) offsets.assign(points.size(), 0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        SoftbodyPoint& p = points[i];
        if (p.pinned) continue;
        // Uses the resting x, so the wave's shape does not depend on how far the body has moved.
        const float o = std::sin((p.old_position.x * horz_scale + phase) * 6.28318f) * amplitude;
        p.position.y += o - offsets[i];
        offsets[i] = o;
    }
}

void SFXSoftbodyForceWave::Load(const script::LuaObject& t) {
    WaveKeys().Load(*this, t);
    Start();
}

void SFXSoftbodyForceWave::Save(WriteLua& out) const {
    out.WriteString("Type", "wave");
    WaveKeys().Save(*this, out);
}

// An unknown kind gives null, which Load skips. The force is not started here; its own Load does
// that.
std::unique_ptr<SFXSoftbodyForce> CreateSoftbodyForce(SFXSoftbody* body, const std::string& kind) {
    if (win32::EqualsNoCase(kind, "wind")) return std::make_unique<SFXSoftbodyForceWind>(body);
    if (win32::EqualsNoCase(kind, "wave")) return std::make_unique<SFXSoftbodyForceWave>(body);
    return nullptr;
}

// --- the body -------------------------------------------------------------------------------

SFXSoftbody::SFXSoftbody(bool local_coordinates) : local_(local_coordinates) {}

SFXSoftbody::~SFXSoftbody() {
    Clear();
    sprite_.Unload();
}

void SFXSoftbody::Clear() {
    points_.clear();
    springs_.clear();
    grid_.clear();
    forces_.clear();
    // Reset with the points: SetClamping returns early on an unchanged mask, so a stale value
    // would leave a rebuilt body unpinned.
    clamping_ = 0;
    built_ = false;
}

// The sets grow from cloth to paper to the rest: any other name, "rigid" included, gets all four
// kinds of spring.
int SFXSoftbody::SpringSetOf(const std::string& type) {
    if (win32::EqualsNoCase(type, "paper"))
        return SPRING_STRUCTURAL | SPRING_SHEAR | SPRING_BENDING;
    if (win32::EqualsNoCase(type, "cloth")) return SPRING_STRUCTURAL | SPRING_SHEAR;
    return SPRING_STRUCTURAL | SPRING_SHEAR | SPRING_BENDING | SPRING_BRACING;
}

// A full edge is its flag form plus one more bit: 21 = 5 + 16, 42 = 10 + 32, 67 = 3 + 64. The
// banner's 15 joins the bits of both side flags. An unknown name gives 0, which pins nothing.
int SFXSoftbody::PinMaskOf(const std::string& clamping) {
    static const struct {
        const char* name;
        int mask;
    } kMasks[] = {{"flag_left", 5}, {"flag_right", 10}, {"flag_top", 3}, {"left", 21},
                  {"right", 42},    {"top", 67},        {"banner", 15}};
    for (const auto& m : kMasks)
        if (win32::EqualsNoCase(clamping, m.name)) return m.mask;
    return 0;
}

bool SFXSoftbody::Load(const std::string& path) {
    const script::DataFileScope checked(path);  // wrong keys are logged, naming the file
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "\t Error loading Softbody object " << path);
        return false;
    }
    const script::LuaObject t = script::GetGlobal(state.get(), "Softbody");
    if (!t.IsTable()) return false;
    const std::string image = script::GetString(t, "Image", "");
    const std::string type = script::GetString(t, "Type", "rigid");
    const int columns = script::GetInt(t, "Width", 0);
    const int rows = script::GetInt(t, "Height", 0);
    const float body_mass = script::GetFloat(t, "Mass", 1.0f);
    const float strength = script::GetFloat(t, "SpringStrength", 3.0f);
    const float body_friction = script::GetFloat(t, "Friction", 0.2f);
    // Testing for not greater than zero also rejects a NaN; Step divides by mass and friction. No
    // member has changed up to here, so a refused file leaves the body as it was.
    if (image.empty() || type.empty() || columns <= 0 || rows <= 0 || !(body_mass > 0.0f) ||
        !(strength > 0.0f) || !(body_friction > 0.0f))
        return false;
    math::Vec2 tension = script::GetVec2(t, "SpringTension", math::Vec2(0.0f, 0.0f));
    // Limits for a spring's length relative to its first length. The lower one stays above zero
    // because Step divides by it; a missing key gives 0.0001 and 1.
    tension.x = std::clamp(tension.x, 0.0001f, 1.0f);
    tension.y = std::clamp(tension.y, 1.0f, 2.0f);
    tension_ = tension;
    gravity = script::GetFloat(t, "Gravity", 1.0f);
    friction = body_friction;
    keep_apart = !script::GetBool(t, "CanOverlap", true);
    has_floor = script::GetBool(t, "HasFloor", false);
    tilt = script::GetFloat(t, "Tilt", 0.0f);
    // Build takes the rest positions from the tilt, so the tilt has to be set before this call.
    Build(image, columns, rows, SpringSetOf(type), body_mass, strength);
    if (!built_) return false;
    const std::string clamping = script::GetString(t, "Clamping", "");
    // Has to follow Build: SetClamping does nothing on an unbuilt body, and Build drops earlier
    // pins.
    if (!clamping.empty()) SetClamping(PinMaskOf(clamping));
    const script::LuaObject list = script::GetField(t, "Forces");
    std::vector<script::LuaObject> tables;
    if (list.IsTable()) {
        for (const auto& row : script::TakeRows(list, "Forces", limits::kForces))
            tables.push_back(row.value);
    } else {
        // Without a list a single "Force" table is taken; if that is missing too, the loop below
        // passes over it.
        tables.push_back(script::GetField(t, "Force"));
    }
    for (const script::LuaObject& ft : tables) {
        if (!ft.IsTable()) continue;
        std::unique_ptr<SFXSoftbodyForce> force =
            CreateSoftbodyForce(this, script::GetString(ft, "Type", "invalid"));
        if (!force) continue;
        force->Load(ft);
        forces_.push_back(std::move(force));
    }
    start_time_ = script::GetVec2(t, "StartTime", math::Vec2(0.0f, 0.0f));
    if (start_time_.x * start_time_.x + start_time_.y * start_time_.y > 1e-7f) {
        float warm = RandomIn(start_time_);
        // Every second is 250 steps: a file may not hold the loader for ever.
        if (warm > kMaxStartTime) {
            VT_LOG(MSG_WARNING, "Softbody " << path << ": StartTime " << double(warm) << " cut to "
                                            << int(kMaxStartTime) << " seconds");
            warm = kMaxStartTime;
        }
        // Runs the body ahead with its pins and forces in place, so it need not be first seen in
        // its rest shape. A StartTime of (2, 4) picks a time between two and four seconds.
        if (warm > 0.0f) Update(warm);
    }
    return true;
}

// Spreads the points evenly over the picture: in a grid of 5 columns and width 0.4, column index 3
// lies at 3 * 0.4 / 4 = 0.3. A single column or row stays at 0, which avoids dividing by zero.
// Step calls this too, to find the floor, so a later change of tilt moves the floor as well.
math::Vec2 SFXSoftbody::RestPosition(int column, int row) const {
    float x = columns_ > 1 ? float(column) * image_size_.x / float(columns_ - 1) : 0.0f;
    float y = rows_ > 1 ? float(row) * image_size_.y / float(rows_ - 1) : 0.0f;
    if (std::fabs(tilt) > 0.005f) {
        const math::Vec2 m = image_size_ * 0.5f;
        const float dx = x - m.x, dy = y - m.y, t = tilt * math::kDegToRad;
        x = (dx * std::cos(t) - dy * std::sin(t)) * ScreenHeightOverWidth + m.x;
        y = dx * std::sin(t) + dy * std::cos(t) + m.y;
    }
    return math::Vec2(x, y);
}

// Points are stored column after column but the grid row after row, so indices have to be looked
// up here. In a grid of 3 columns and 2 rows, column 1 of row 0 is grid slot 1 but point 2.
// Outside the grid the answer is -1.
int SFXSoftbody::PointIndex(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_ || grid_.empty()) return -1;
    return grid_[size_t(column) + size_t(row) * size_t(columns_)];
}

// The pointer leads into the point list and holds only until the next Build or Clear.
SoftbodyPoint* SFXSoftbody::GetPoint(int column, int row) {
    const int i = PointIndex(column, row);
    return i < 0 ? nullptr : &points_[size_t(i)];
}

void SFXSoftbody::AddSpring(int a, int b, float k) {
    // Build asks for neighbours beyond the border without checking; their index is -1 and no
    // spring is made.
    if (a < 0 || b < 0) return;
    SoftbodySpring s;
    s.a = a;
    s.b = b;
    const math::Vec2 d = points_[size_t(a)].position - points_[size_t(b)].position;
    // Both lengths start as the present distance, so the points must already be at rest. Step
    // pulls towards rest_length but measures the stretch ratio against first_rest_length.
    s.first_rest_length = s.rest_length = std::sqrt(d.x * d.x + d.y * d.y);
    s.k = k;
    springs_.push_back(s);
}

namespace {

// The mesh's vertices all go into the scratch vertex array at once; its triangles are drawn in
// batches of whole rows that the renderer's index buffers take in one draw.
constexpr int kIndicesPerDraw = 60000;

bool MeshFits(int columns, int rows) {
    // A single row or column is drawn as a band with two vertices per point. The wide type keeps
    // the product of a huge grid from overflowing.
    const long long vertices = columns == 1 || rows == 1 ? 2LL * (columns == 1 ? rows : columns)
                                                         : (long long)columns * rows;
    return vertices <= kTempVertexCount;
}

}  // namespace

void SFXSoftbody::Build(const std::string& image, int columns, int rows, int spring_set,
                        float point_mass, float strength) {
    Clear();
    if (columns <= 0 || rows <= 0) return;
    if (!MeshFits(columns, rows)) {
        VT_LOG(MSG_ERROR, "Softbody grid " << columns << "x" << rows
                                           << " is too large to draw (at most " << kTempVertexCount
                                           << " vertices)");
        return;
    }
    sprite_.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    // Without an image the body stays unbuilt, and Update and Render then do nothing.
    if (!sprite_.HasImage()) return;
    image_size_ = math::Vec2(0.0f, 0.0f);
    sprite_.GetImageSize(image_size_, 1.0f);
    columns_ = columns;
    rows_ = rows;
    mass = point_mass;
    spring_set_ = spring_set;
    spring_strength = strength;
    const math::Vec2 world = local_ ? math::Vec2(0.0f, 0.0f) : world_position;
    grid_.assign(size_t(columns) * size_t(rows), -1);
    points_.reserve(grid_.size());
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            SoftbodyPoint p;
            p.old_position = p.position = RestPosition(i, j) + world;
            p.column = i;
            p.row = j;
            p.mass = point_mass;
            grid_[size_t(i) + size_t(j) * size_t(columns)] = int(points_.size());
            points_.push_back(p);
        }
    // Needs a second pass, because one shear spring reaches into the next column. The chosen
    // directions join a pair once per kind: a 3 x 3 grid gets 12 structural and 8 shear springs.
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const int p = PointIndex(i, j);
            if (spring_set & SPRING_STRUCTURAL) {
                AddSpring(p, PointIndex(i - 1, j), strength);
                AddSpring(p, PointIndex(i, j - 1), strength);
            }
            if (spring_set & SPRING_SHEAR) {
                AddSpring(p, PointIndex(i - 1, j - 1), strength);
                AddSpring(p, PointIndex(i + 1, j - 1), strength);
            }
            if (spring_set & SPRING_BENDING) {
                AddSpring(p, PointIndex(i - 2, j), 2.0f * strength);
                AddSpring(p, PointIndex(i, j - 2), 2.0f * strength);
                AddSpring(p, PointIndex(i - 2, j - 2), 2.0f * strength);
            }
        }
    if (spring_set & SPRING_BRACING) {
        const int tl = PointIndex(0, 0), tr = PointIndex(columns - 1, 0);
        const int bl = PointIndex(0, rows - 1), br = PointIndex(columns - 1, rows - 1);
        // Joins the corners along four edges and both diagonals, with the top edge and one
        // diagonal three times as stiff as the others. In a grid one point wide some corners are
        // the same point; Step skips such springs for having no length.
        AddSpring(bl, tl, 2.0f * strength);
        AddSpring(br, tl, 2.0f * strength);
        AddSpring(br, bl, 2.0f * strength);
        AddSpring(br, tr, 2.0f * strength);
        AddSpring(tr, tl, 6.0f * strength);
        AddSpring(tr, bl, 6.0f * strength);
    }
    built_ = true;
}

void SFXSoftbody::SetClamping(int mask) {
    if (!built_ || mask == clamping_) return;
    clamping_ = mask;
    for (SoftbodyPoint& p : points_) p.pinned = false;
    auto pin = [&](int i, int j) {
        if (SoftbodyPoint* p = GetPoint(i, j)) p->pinned = true;
    };
    const int last_c = columns_ - 1, last_r = rows_ - 1;
    if (mask & PIN_TOP_LEFT) pin(0, 0);
    if (mask & PIN_TOP_RIGHT) pin(last_c, 0);
    if (mask & PIN_BOTTOM_LEFT) pin(0, last_r);
    if (mask & PIN_BOTTOM_RIGHT) pin(last_c, last_r);
    // The edge loops leave out the corners, which have bits of their own; a mask for a whole edge
    // has to carry those too.
    for (int j = 1; j < last_r; ++j) {
        if (mask & PIN_LEFT) pin(0, j);
        if (mask & PIN_RIGHT) pin(last_c, j);
    }
    for (int i = 1; i < last_c; ++i) {
        if (mask & PIN_TOP) pin(i, 0);
        if (mask & PIN_BOTTOM) pin(i, last_r);
    }
}

void SFXSoftbody::Update(float dt) {
    if (!built_) return;
    if (sub_stepping && !stepping_) {
        if (!(dt > 0.0f)) return;
        stepping_ = true;
        float done = 0.0f;
        // Runs at least once and rounds up: at 250 steps a second, a dt of 0.010 takes three steps
        // and covers 0.012.
        do {
            Step(kStep);
            done += kStep;
        } while (done < dt);
        stepping_ = false;
        return;
    }
    Step(dt);
}

void SFXSoftbody::Step(float dt) {
    for (auto& f : forces_) {
        f->Tick(dt);
        f->ApplySprings(dt, springs_);
    }
    const bool tension = tension_.x * tension_.x + tension_.y * tension_.y > 1e-7f;
    // This loop changes velocities but no positions, so a spring's place in the list does not
    // affect the stretch it sees.
    for (const SoftbodySpring& s : springs_) {
        SoftbodyPoint& a = points_[size_t(s.a)];
        SoftbodyPoint& b = points_[size_t(s.b)];
        const math::Vec2 d = a.position - b.position;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len < 0.0001f) continue;
        const math::Vec2 n = d * (1.0f / len);
        // Each end takes half. Rest length 0.10, length 0.12 and stiffness 3 give 0.02 * 3 * 0.5 =
        // 0.03; a compressed spring gives a negative value and pushes its ends apart. The value is
        // not multiplied by dt, so the body's behaviour depends on the step length, which
        // sub-stepping keeps fixed.
        float force = (len - s.rest_length) * s.k * 0.5f;
        // Springs of coinciding rest points have no stretch ratio.
        if (tension && s.first_rest_length > 1e-6f) {
            // Outside the limits the pull changes sharply. Upper limit 1.1 and ratio 1.2 make it
            // 1.2 / 1.1 * 3, about 3.3 times as strong; lower limit 0.8 and ratio 0.5 leave 0.5 /
            // 0.8 * 0.33, about a fifth.
            const float r = len / s.first_rest_length;
            if (r < tension_.x)
                force = r * (force / tension_.x) * 0.33f;
            else if (r > tension_.y)
                force = r * (force / tension_.y) * 3.0f;
        }
        if (!a.pinned) a.velocity = a.velocity - n * (force / a.mass);
        if (!b.pinned) b.velocity = b.velocity + n * (force / b.mass);
    }
    for (auto& f : forces_) f->Apply(dt, points_);
    // The floor is the rest height of the bottom left point. As y grows downwards, it is an upper
    // bound on y.
    const float floor = RestPosition(0, rows_ - 1).y + (local_ ? 0.0f : world_position.y);
    // Friction acts as a time constant, so larger values damp less. With 0.2 and a step of 0.004 a
    // velocity keeps exp(-0.02), about 98 percent.
    const float q = std::exp(-dt / friction);
    const float m = 2.0f * ScreenInvWidth;
    for (SoftbodyPoint& p : points_) {
        if (p.pinned) continue;
        p.velocity.y += dt * gravity;
        p.position = p.position + p.velocity * dt;
        if (has_floor) p.position.y = std::min(p.position.y, floor);
        p.velocity = p.velocity * q;
        // The neighbours above and to the left come earlier in the list and have already moved in
        // this step; those below and to the right have not. Where two bounds conflict, the later
        // test wins.
        if (!keep_apart) continue;
        if (const SoftbodyPoint* up = GetPoint(p.column, p.row - 1))
            p.position.y = std::max(p.position.y, up->position.y + m);
        if (const SoftbodyPoint* down = GetPoint(p.column, p.row + 1))
            p.position.y = std::min(p.position.y, down->position.y - m);
        if (const SoftbodyPoint* left = GetPoint(p.column - 1, p.row))
            p.position.x = std::max(p.position.x, left->position.x + m);
        if (const SoftbodyPoint* right = GetPoint(p.column + 1, p.row))
            p.position.x = std::min(p.position.x, right->position.x - m);
    }
}

void SFXSoftbody::Render(const math::Vec2& offset, float zoom) {
    if (!built_) return;
    Graphics* g = Graphics::GetInstance();
    ScreenVertex* v = GetTempVertexBuffer();
    uint16_t* index = GetTempIndexBuffer();
    if (!g || !v || !index) return;
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    const float lx = float(LetterboxX), ly = float(LetterboxY);
    auto place = [&](ScreenVertex& out, const math::Vec2& p, float u, float tv) {
        out.x = (p.x - offset.x) * W * zoom + lx;
        out.y = (p.y - offset.y) * H * zoom + ly;
        out.z = 0.0f;
        out.rhw = 1.0f;
        out.color = color;
        out.u = u;
        out.v = tv;
    };
    float u_from = uv1.x, u_to = uv2.x;
    if (flipped) std::swap(u_from, u_to);
    int vertices = 0, indices = 0;
    if (columns_ != 1 && rows_ != 1) {
        for (int j = 0; j < rows_; ++j)
            for (int i = 0; i < columns_; ++i) {
                const float fu = float(i) / float(columns_ - 1), fv = float(j) / float(rows_ - 1);
                place(v[vertices++], points_[size_t(PointIndex(i, j))].position,
                      u_from + (u_to - u_from) * fu, uv1.y + (uv2.y - uv1.y) * fv);
            }
        auto triangle = [&](int p0, int p1, int p2) {
            // Points free to overlap can fold a triangle over, which reverses its winding;
            // swapping two corners turns it back, so the mesh is wound alike throughout. With
            // keep_apart neighbours are held in order and the test is left out.
            if (!keep_apart) {
                const ScreenVertex &a = v[p0], &b = v[p1], &c = v[p2];
                if ((c.y - b.y) * (b.x - a.x) - (b.y - a.y) * (c.x - b.x) < 0.0f) std::swap(p1, p2);
            }
            index[indices++] = uint16_t(p0);
            index[indices++] = uint16_t(p1);
            index[indices++] = uint16_t(p2);
        };
        // Goes from the bottom row up, so that where the body folds the upper rows are drawn over
        // the lower ones.
        for (int j = rows_ - 2; j >= 0; --j) {
            // Only the index list starts again; the vertices are all written already and serve
            // each batch. With 101 columns a row takes 600 indices, so 100 rows fit in one draw.
            if (indices + 6 * (columns_ - 1) > kIndicesPerDraw) {
                DrawMesh(v, vertices, index, indices);
                indices = 0;
            }
            for (int i = 0; i < columns_ - 1; ++i) {
                const int a = j * columns_ + i, b = (j + 1) * columns_ + i;
                triangle(a, b + 1, b);
                triangle(a, a + 1, b + 1);
            }
        }
    } else {
        const bool row = rows_ == 1;
        const int n = row ? columns_ : rows_;
        const float h = row ? image_size_.x * 0.5f : image_size_.y * 0.5f;
        for (int k = 0; k < n; ++k) {
            const math::Vec2 p =
                points_[size_t(row ? PointIndex(k, 0) : PointIndex(0, k))].position;
            // Along the chain: towards the next point, and for the last one from the point
            // before it (turning back towards the first point would twist the last segment).
            auto at = [&](int i) {
                return points_[size_t(row ? PointIndex(i, 0) : PointIndex(0, i))].position;
            };
            const math::Vec2 d = k + 1 < n ? at(k + 1) - p : (n > 1 ? p - at(k - 1) : math::Vec2());
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            // Neighbours on the same spot give no direction; this avoids dividing by zero and lets
            // the band shrink to nothing there.
            if (len == 0.0f) len = 1.0f;
            // The direction turned by a quarter and stretched to h: (0.1, 0) with h = 0.2 gives
            // (0, -0.2). The point's two vertices lie at this offset on either side of it.
            const math::Vec2 o = math::Vec2(d.y, -d.x) * (h / len);
            // A single point is its own band end: nothing to spread the picture over.
            const float t = n > 1 ? float(k) / float(n - 1) : 0.0f;
            if (row) {
                const float tv = uv1.y + (uv2.y - uv1.y) * t;
                place(v[vertices++], p - o, u_from, tv);
                place(v[vertices++], p + o, u_to, tv);
            } else {
                const float tu = u_from + (u_to - u_from) * t;
                place(v[vertices++], p - o, tu, uv1.y);
                place(v[vertices++], p + o, tu, uv2.y);
            }
        }
        // Points s and s + 1 own vertices 2s to 2s + 3; for s = 1 the triangles are 2, 3, 5 and 2,
        // 5, 4. A single point gives no triangle, and DrawMesh returns on the empty list.
        for (int s = 0; s + 1 < n; ++s) {
            const uint16_t b = uint16_t(2 * s);
            const uint16_t quad[6] = {b, uint16_t(b + 1), uint16_t(b + 3),
                                      b, uint16_t(b + 3), uint16_t(b + 2)};
            for (uint16_t i : quad) index[indices++] = i;
        }
    }
    DrawMesh(v, vertices, index, indices);
}

void SFXSoftbody::DrawMesh(const ScreenVertex* v, int vertices, const uint16_t* index,
                           int indices) {
    Graphics* g = Graphics::GetInstance();
    if (!g || indices == 0) return;
    // Switched on and off around each batch, so additive blending does not carry over into later
    // drawing.
    if (additive) g->SetAdditiveBlend(true);
    sprite_.BindTexture();
    g->DrawIndexedVertices(v, vertices, index, indices, PRIM_TRIANGLELIST);
    if (additive) g->SetAdditiveBlend(false);
}

void SFXSoftbody::DrawDebug(const math::Vec2& offset, float zoom) {
    dd::DebugDraw& debug = dd::DebugDraw::GetInstance();
    // Five pixels to each side at zoom 1; the marker is one short diagonal line through the point.
    const math::Vec2 m(5.0f * ScreenInvWidth, 5.0f * ScreenInvHeight);
    for (const SoftbodyPoint& p : points_)
        debug.AddLine2D((p.position - offset - m) * zoom, (p.position - offset + m) * zoom,
                        0xFFFF0000u, false);
    for (const SoftbodySpring& s : springs_)
        debug.AddLine2D((points_[size_t(s.a)].position - offset) * zoom,
                        (points_[size_t(s.b)].position - offset) * zoom, 0xFF00FF00u, false);
}

}  // namespace vfx
