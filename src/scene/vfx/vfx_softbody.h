// vfx::SFXSoftbody: an image that behaves like cloth, paper, a flag or a banner. A grid of point
// masses joined by springs (structural, shear, bending and corner bracing) is integrated in
// fixed steps of 0.004 s; some points are pinned; wind and wave forces push it; the image is
// drawn as a textured mesh through the moving points (a band for a single row or column).
// Bodies are described by .sbd Lua files (table `Softbody`).
//
// Positions are screen units relative to the body's own origin. The mesh is written into the
// renderer's scratch arrays: a grid with more points than the vertex array holds is refused
// when it is built, and the triangles of a large one are drawn in batches of rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"
#include "core/scripthelper.h"
#include "render/graphics.h"
#include "uikit/ui_sprite.h"

class WriteLua;

namespace vfx {

class SFXSoftbody;

struct SoftbodyPoint {
    math::Vec2 old_position;  // the rest position, kept from creation
    math::Vec2 position;
    math::Vec2 velocity{0.0f, 0.0f};
    int column = 0;
    int row = 0;
    float mass = 1.0f;
    bool pinned = false;
};

struct SoftbodySpring {
    int a = 0;  // indices into the body's point list
    int b = 0;
    float first_rest_length = 0.0f;
    float rest_length = 0.0f;
    float k = 0.0f;
};

// The base of the forces that act on a body.
class SFXSoftbodyForce {
public:
    explicit SFXSoftbodyForce(SFXSoftbody* owner) : body(owner) {}
    virtual ~SFXSoftbodyForce() = default;
    virtual void Start() {}
    virtual void Tick(float) {}
    virtual void ApplySprings(float, std::vector<SoftbodySpring>&) {}
    virtual void Apply(float, std::vector<SoftbodyPoint>&) {}
    // Reads the kind's keys, then Start.
    virtual void Load(const script::LuaObject& table);
    virtual void Save(WriteLua& out) const;
    virtual const char* GetKindName() const = 0;

    SFXSoftbody* body;
};

// Gusts toward +x: blow for a time from Duration at an acceleration from Acceleration, rest for
// a time from Delay, and again. Smoothening above 0 ramps each gust in and out.
class SFXSoftbodyForceWind : public SFXSoftbodyForce {
public:
    using SFXSoftbodyForce::SFXSoftbodyForce;
    void Start() override;
    void Tick(float dt) override;
    void Apply(float dt, std::vector<SoftbodyPoint>& points) override;
    void Load(const script::LuaObject& table) override;
    void Save(WriteLua& out) const override;
    const char* GetKindName() const override { return "wind"; }
    // The share of the acceleration applied at this point of the gust.
    float Strength() const;

    math::Vec2 duration{0.0f, 0.0f};
    math::Vec2 delay{0.0f, 0.0f};
    math::Vec2 acceleration{0.0f, 0.0f};
    math::Counter counter;
    float current = 0.0f;
    float smoothening = -1.0f;
    bool blowing = false;
};

// A travelling sine moving every free point up and down about where the wave last put it.
class SFXSoftbodyForceWave : public SFXSoftbodyForce {
public:
    using SFXSoftbodyForce::SFXSoftbodyForce;
    void Start() override;
    void Apply(float dt, std::vector<SoftbodyPoint>& points) override;
    void Load(const script::LuaObject& table) override;
    void Save(WriteLua& out) const override;
    const char* GetKindName() const override { return "wave"; }

    float phase = 0.0f;
    float amplitude = 0.1f;
    float horz_scale = 0.1f;
    float time_scale = 1.0f;
    std::vector<float> offsets;
};

// "wind" or "wave" (case ignored): a new force owned by the caller; null for other names.
std::unique_ptr<SFXSoftbodyForce> CreateSoftbodyForce(SFXSoftbody* body, const std::string& kind);

// Spring kinds, summed into a spring set.
enum SpringKind { SPRING_STRUCTURAL = 1, SPRING_SHEAR = 2, SPRING_BENDING = 4, SPRING_BRACING = 8 };

// Pin mask values, summed.
enum PinMask {
    PIN_TOP_LEFT = 1,
    PIN_TOP_RIGHT = 2,
    PIN_BOTTOM_LEFT = 4,
    PIN_BOTTOM_RIGHT = 8,
    PIN_LEFT = 16,
    PIN_RIGHT = 32,
    PIN_TOP = 64,
    PIN_BOTTOM = 128,
};

class SFXSoftbody {
public:
    static constexpr float kStep = 0.004f;
    // Simulated time a file's StartTime may ask for at load.
    static constexpr float kMaxStartTime = 60.0f;

    explicit SFXSoftbody(bool local_coordinates = true);
    ~SFXSoftbody();
    SFXSoftbody(const SFXSoftbody&) = delete;
    SFXSoftbody& operator=(const SFXSoftbody&) = delete;

    // Reads a .sbd file and builds the body. False when the file does not run (logged), when
    // a required key is missing or out of range, or when the body cannot be built.
    bool Load(const std::string& path);
    // Starts from scratch (forces included): points at their rest positions and the springs of
    // the set. The body stays unbuilt without image, or (logged) when its mesh would not fit
    // the renderer's scratch arrays.
    virtual void Build(const std::string& image, int columns, int rows, int spring_set, float mass,
                       float strength);
    void SetClamping(int mask);
    virtual void Update(float dt);
    virtual void Render(const math::Vec2& offset, float zoom);
    virtual void DrawDebug(const math::Vec2& offset, float zoom);
    void Clear();

    // Where node (column, row) rests, relative to the body's origin.
    math::Vec2 RestPosition(int column, int row) const;
    // The point of a node; null outside the grid or while unbuilt.
    SoftbodyPoint* GetPoint(int column, int row);
    std::vector<SoftbodyPoint>& GetPoints() { return points_; }
    const std::vector<SoftbodySpring>& GetSprings() const { return springs_; }
    const std::vector<std::unique_ptr<SFXSoftbodyForce>>& GetForces() const { return forces_; }
    bool IsBuilt() const { return built_; }
    int GetColumns() const { return columns_; }
    int GetRows() const { return rows_; }
    int GetSpringSet() const { return spring_set_; }
    int GetClamping() const { return clamping_; }
    const math::Vec2& GetImageSize() const { return image_size_; }
    const math::Vec2& GetTension() const { return tension_; }

    // "paper" 7, "cloth" 3, anything else 15 (case ignored).
    static int SpringSetOf(const std::string& type);
    // "flag_left" 5, "flag_right" 10, "flag_top" 3, "left" 21, "right" 42, "top" 67,
    // "banner" 15; 0 for other texts (case ignored).
    static int PinMaskOf(const std::string& clamping);

    float spring_strength = 3.0f;
    float mass = 1.0f;
    float gravity = 1.0f;
    float friction = 0.2f;
    float tilt = 0.0f;
    uint32_t color = 0xFFFFFFFFu;
    bool additive = false;
    bool flipped = false;
    bool has_floor = false;
    bool keep_apart = false;
    bool sub_stepping = true;
    math::Vec2 uv1{0.0f, 0.0f};
    math::Vec2 uv2{1.0f, 1.0f};
    math::Vec2 world_position{0.0f, 0.0f};

private:
    void Step(float dt);
    void DrawMesh(const ScreenVertex* v, int vertices, const uint16_t* index, int indices);
    void AddSpring(int a, int b, float k);
    int PointIndex(int column, int row) const;

    std::vector<SoftbodyPoint> points_;
    std::vector<SoftbodySpring> springs_;
    std::vector<int> grid_;  // column + row * columns -> point index
    std::vector<std::unique_ptr<SFXSoftbodyForce>> forces_;
    int columns_ = 1;
    int rows_ = 1;
    int spring_set_ = 15;
    int clamping_ = 0;
    ui::UISprite sprite_;
    math::Vec2 image_size_{0.0f, 0.0f};
    math::Vec2 tension_{0.0f, 0.0f};
    math::Vec2 start_time_{0.0f, 0.0f};
    bool built_ = false;
    bool stepping_ = false;
    bool local_ = true;
};

}  // namespace vfx
