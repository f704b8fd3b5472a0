// The elements of a background scene (bg_scene.h): decals that stand still, pan across the
// view, spin, bob, scroll their texture or pulse; particle systems emitting over their
// rectangle; bipeds and soft bodies. Each draws itself at the scene's camera and zoom, reads
// and writes its keys of the scene file and can return to the state it was loaded with.
// Elements are made by type name (CreateElement); a name that is not a built-in kind goes to
// the custom component factory, where other layers register their kinds.
//
// Units are screen units; file vectors are for a 1024 x 768 screen (BGScene::ScaleFromReference).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/editor_host.h"
#include "core/math_types.h"
#include "core/named_set.h"
#include "core/scripthelper.h"
#include "uikit/ui_sprite.h"

class WriteLua;

namespace part2d {
class Part2D;
}
namespace bones {
class BipedInstance;
}
namespace vfx {
class SFXSoftbody;
}

namespace background {

class BGScene;

class BGElement {
public:
    enum Kind {
        KIND_PARTSYS = 0,
        KIND_DECAL = 1,
        KIND_UVDECAL = 2,
        KIND_BOBDECAL = 3,
        KIND_ROTDECAL = 4,
        KIND_GLOWDECAL = 5,
        KIND_PANDECAL = 6,
        KIND_BIPED = 7,
        KIND_SOFTBODY = 8,
        KIND_CUSTOM = 10,
        KIND_UNKNOWN = 11,
    };

    explicit BGElement(BGScene* scene);
    virtual ~BGElement();
    BGElement(const BGElement&) = delete;
    BGElement& operator=(const BGElement&) = delete;

    virtual void Render(const math::Vec2& camera, float zoom) = 0;
    // A red outline of the element's screen rectangle.
    virtual void DrawDebug(const math::Vec2& camera, float zoom);
    virtual void Update(float dt);
    // The base keys: Pos, Size, Dir, Sort, Rotation; records the loaded state.
    virtual void Load(const script::LuaObject& table);
    // The base keys, starting with Type.
    virtual void Save(WriteLua& out);
    // Half of the larger side of Size, on both axes.
    virtual void UpdateBounds();
    virtual void ReleaseResources();
    // The kind's own return to its loaded state (Restore calls it).
    virtual void Reset();
    virtual bool UsesResource(const std::string& name) const;
    virtual std::string GetResource() const;
    // Pos, Dir, Sort, Rotation and the loaded state (not Size, bounds, Pickable or the kind).
    virtual void CopyFrom(const BGElement& other);
    // Sets the kind's resource name and (re)loads what it names.
    virtual void SetResource(const std::string& name);

    // The element's centre on screen.
    math::Vec2 ScreenPos(const math::Vec2& camera, float zoom) const;
    // The centre with its bounds reaches into the screen (with a margin of 0.05).
    bool InView(const math::Vec2& camera, float zoom) const;
    bool Contains(const math::Vec2& point) const;
    bool Overlaps(const math::Vec2& a, const math::Vec2& b) const;
    // Back to the loaded state; nothing for an element that was never loaded.
    void Restore();
    // The panning motion: moves by Dir and re-enters across the view when it left it.
    void Pan(float dt);
    std::string GetTypeName() const;
    // A new element of the same kind holding this one's values (CopyFrom).
    std::unique_ptr<BGElement> Clone() const;

    int GetKind() const { return kind_; }
    const math::Vec2& GetBounds() const { return bounds_; }
    // Set by the custom component factory on the elements it makes.
    void SetCustomType(const std::string& name) {
        kind_ = KIND_CUSTOM;
        type_name_ = name;
    }

    math::Vec2 Pos{0.0f, 0.0f};
    math::Vec2 Size{0.0f, 0.0f};
    math::Vec2 Dir{0.0f, 0.0f};
    math::Vec2 StartPos{0.0f, 0.0f};
    float Sort = 0.0f;
    float Rotation = 0.0f;
    bool Pickable = true;

protected:
    // The loaded values that Restore brings back.
    struct LoadedState {
        math::Vec2 pos, size, dir, start_pos;
        float sort = 0.0f;
        float rotation = 0.0f;
    };

    std::string type_name_;
    int kind_ = KIND_UNKNOWN;
    BGScene* scene_;
    math::Vec2 bounds_;
    LoadedState loaded_state_;
    bool loaded_ = false;
};

// A sprite. Its image is loaded at its first Update (and again after SetResource).
class BGDecal : public BGElement {
public:
    explicit BGDecal(BGScene* scene);

    void Render(const math::Vec2& camera, float zoom) override;
    void Update(float dt) override;
    // SpriteImg, Additive, Alpha, then the base keys; the Size read is kept.
    void Load(const script::LuaObject& table) override;
    void Save(WriteLua& out) override;
    void ReleaseResources() override;
    void Reset() override;
    bool UsesResource(const std::string& name) const override;
    std::string GetResource() const override { return SpriteImg; }
    void CopyFrom(const BGElement& other) override;
    void SetResource(const std::string& name) override;

    ui::UISprite& GetSprite() { return sprite_; }
    bool IsImageLoaded() const { return image_loaded_; }
    // White with the element's alpha.
    uint32_t GetColor() const;

    bool Additive = false;
    std::string SpriteImg;
    float Phase;
    float Alpha = 1.0f;

protected:
    // Draws the sprite centred at the element's screen centre moved by `shift`.
    void DrawSprite(const math::Vec2& camera, float zoom, const math::Vec2& shift, bool additive);

    ui::UISprite sprite_;
    float loaded_alpha_ = 1.0f;
    bool loaded_additive_ = false;
    bool image_loaded_ = false;
    bool size_from_file_ = false;
};

// Moves by Dir per second and comes back across the view when it leaves it.
class BGPanDecal : public BGDecal {
public:
    explicit BGPanDecal(BGScene* scene);
    void Update(float dt) override;
};

// Turns by (Dir.x + Dir.y) * 300 degrees per second.
class BGRotDecal : public BGDecal {
public:
    explicit BGRotDecal(BGScene* scene);
    void Update(float dt) override;
};

// Sways about its place by sin(phase) * Dir * 0.1.
class BGBobDecal : public BGDecal {
public:
    explicit BGBobDecal(BGScene* scene);
    void Update(float dt) override;
    void Render(const math::Vec2& camera, float zoom) override;
};

// Scrolls its texture by Dir * 2 UV units per second.
class BGUVDecal : public BGDecal {
public:
    explicit BGUVDecal(BGScene* scene);
    void Update(float dt) override;
    void Render(const math::Vec2& camera, float zoom) override;
};

// Pulses between alpha 0.5 and 1, drawn additive.
class BGGlowDecal : public BGDecal {
public:
    explicit BGGlowDecal(BGScene* scene);
    void Update(float dt) override;
    void Render(const math::Vec2& camera, float zoom) override;
};

// A particle system of the particle cache emitting over the element's rectangle.
class BGPartSys : public BGElement {
public:
    explicit BGPartSys(BGScene* scene);
    ~BGPartSys() override;

    void Render(const math::Vec2& camera, float zoom) override;
    void Update(float dt) override;
    void Load(const script::LuaObject& table) override;
    void Save(WriteLua& out) override;
    void Reset() override;
    std::string GetResource() const override { return PartSys; }
    void CopyFrom(const BGElement& other) override;
    // Gives a held system back to the cache and takes one of the named file.
    void SetResource(const std::string& name) override;

    part2d::Part2D* GetSystem() const { return system_; }

    std::string PartSys;

private:
    part2d::Part2D* system_ = nullptr;
};

// A biped playing an animation of the biped registry. Its position (the feet) is drawn at the
// element's centre.
class BGBiped : public BGElement {
public:
    explicit BGBiped(BGScene* scene);
    ~BGBiped() override;

    void Render(const math::Vec2& camera, float zoom) override;
    void Update(float dt) override;
    // The base keys, Biped and Flipped.
    void Load(const script::LuaObject& table) override;
    void Save(WriteLua& out) override;
    // Half of Size.
    void UpdateBounds() override;
    // The animation starts over.
    void Reset() override;
    std::string GetResource() const override { return Biped; }
    void CopyFrom(const BGElement& other) override;
    // A new instance playing the named animation, its size the animation's bounds; an empty
    // name keeps the instance there is.
    void SetResource(const std::string& name) override;

    bones::BipedInstance* GetInstance() const { return instance_.get(); }

    std::string Biped;

private:
    std::unique_ptr<bones::BipedInstance> instance_;
    // The mirroring a copy takes from its original (a prefab cut): saved while the copy holds
    // no instance, and given to the instance its SetResource makes.
    int copied_flip_ = -1;
};

// A spring-mass body (a .sbd file), such as a flag in the wind.
class BGSoftbody : public BGElement {
public:
    explicit BGSoftbody(BGScene* scene);
    ~BGSoftbody() override;

    void Render(const math::Vec2& camera, float zoom) override;
    void DrawDebug(const math::Vec2& camera, float zoom) override;
    void Update(float dt) override;
    // The base keys, Softbody, Alpha and Additive.
    void Load(const script::LuaObject& table) override;
    void Save(WriteLua& out) override;
    // Alpha and Additive as loaded; the body is built again.
    void Reset() override;
    std::string GetResource() const override { return Softbody; }
    void CopyFrom(const BGElement& other) override;
    // A new body read from the named file; Size becomes its image's size when it loads.
    void SetResource(const std::string& name) override;

    vfx::SFXSoftbody* GetBody() const { return body_.get(); }

    std::string Softbody;
    float Alpha = 1.0f;
    bool Additive = false;

private:
    std::unique_ptr<vfx::SFXSoftbody> body_;
    float loaded_alpha_ = 1.0f;
    bool loaded_additive_ = false;
};

// White with the alpha's low 8 bits of trunc(alpha * 255): the colour of decals and bodies.
uint32_t WhiteWithAlpha(float alpha);

// --- factory --------------------------------------------------------------------------------

// "partsys", "decal", ... for kinds 0..8; "unknown" for any other number.
std::string KindName(int kind);
// The kind of a type name (case ignored); KIND_UNKNOWN for any other name.
int KindFromName(const std::string& name);
// A new element of the named kind on the scene; other names go to the custom component factory.
std::unique_ptr<BGElement> CreateElement(BGScene* scene, const std::string& type_name);
// The element a scene file's entry describes (its Type), loaded; null for an entry that is not
// a table, has no Type or names no kind.
std::unique_ptr<BGElement> LoadElement(BGScene* scene, const script::LuaObject& table);

// Element kinds that other layers add to the scenes, by name (case ignored).
class CustomComponentFactory {
public:
    using ElementCreator = std::unique_ptr<BGElement> (*)(BGScene* scene);

    struct CreateComponentData {
        std::string name;
        int key = 0;
        ElementCreator create_element = nullptr;
        editor::BrushCreator create_brush;
    };

    static CustomComponentFactory& GetInstance();

    // False, with nothing changed, when the name is taken.
    bool Register(const std::string& name, int key, ElementCreator create_element,
                  editor::BrushCreator create_brush);
    // The named kind's element, marked as that custom kind; null when unknown.
    std::unique_ptr<BGElement> CreateComponent(const std::string& type_name, BGScene* scene) const;
    // Every kind's brush, in registration order, to an editor being attached.
    void RegisterBrushes(editor::HostedEditor* editor) const;
    // Forgets every kind (tests).
    void Clear();

private:
    std::vector<std::unique_ptr<CreateComponentData>> records_;
    num::NamedSet<CreateComponentData> by_name_{false, true};
};

}  // namespace background
