/*
 * Runs the common life of a background element, the motion of the decal and particle kinds, and
 * the creation of elements from type names. LoadElement reads an entry's Type, has CreateElement
 * build the object and calls its virtual Load, which fills the fields and takes the snapshot that
 * Restore brings back. The moving decals advance in Update and then call BGDecal::Update, where
 * the image is first loaded. Drawing goes through ScreenPos, which turns Pos into a screen centre
 * for a camera and zoom. Names outside the built-in table go to the scene, or without a scene to
 * the custom component factory.
 */
#include "scene/background/bg_element.h"

#include <cmath>

#include "core/key_table.h"
#include "core/log.h"
#include "core/random.h"
#include "core/write_lua.h"
#include "platform/win32/win32_text.h"
#include "render/debug_draw.h"
#include "render/graphics.h"
#include "scene/background/bg_scene.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"

namespace background {

namespace {

// Indexed by BGElement::Kind, so the order must follow the enum values 0 to 8. Save also writes
// these names as Type, so renaming one stops files that use the old name from loading as that
// kind.
constexpr const char* kKindNames[] = {"partsys",   "decal",    "uvdecal", "bobdecal", "rotdecal",
                                      "glowdecal", "pandecal", "biped",   "softbody"};
// KIND_CUSTOM (10) and KIND_UNKNOWN (11) lie above this count, which keeps them from indexing the
// table.
constexpr int kBuiltInKinds = 9;

}  // namespace

uint32_t WhiteWithAlpha(float alpha) {
    // 0.5 gives 127.5, cut to 127, hence 0x7FFFFFFF. Nothing is clamped: 1.01 gives 257, which the
    // mask turns into 1, almost transparent, so callers keep alpha within 0 to 1.
    return (uint32_t(int(alpha * 255.0f)) & 0xFFu) << 24 | 0xFFFFFFu;
}

// --- element --------------------------------------------------------------------------------

BGElement::BGElement(BGScene* scene)
    : scene_(scene), bounds_(32.0f / ScreenW(), 32.0f / ScreenH()) {}

BGElement::~BGElement() = default;

void BGElement::DrawDebug(const math::Vec2& camera, float zoom) {
    const math::Vec2 centre = ScreenPos(camera, zoom);
    // ScreenPos returns a centre, so the box extends half the zoomed Size each way. Rotation is
    // not applied.
    const math::Vec2 half = Size * zoom * 0.5f;
    dd::DebugDraw::GetInstance().AddBox2D(centre - half, centre + half, 0xFFFF0000u, false);
}

void BGElement::Update(float) {}

namespace {

// Every element's own keys (after its "Type"), in file order: Load reads and Save writes this
// table. The vectors are read as on the reference screen (BGScene::ScaleFromReference).
const script::KeyTable<BGElement>& ElementKeys() {
    using T = script::KeyTable<BGElement>;
    using script::LuaObject;
    // Without a default the member's value is the default.
    auto vector = [](const char* name, math::Vec2 BGElement::*member, bool zero_default) {
        // The keys live in a static table and outlast this call, so both lambdas capture by value.
        return T::Key{name,
                      [member, zero_default](BGElement& e, const LuaObject& t, const char* k) {
                          const math::Vec2 def = zero_default ? math::Vec2(0.0f, 0.0f) : e.*member;
                          e.*member = BGScene::ScaleFromReference(script::GetVec2(t, k, def));
                      },
                      [member](const BGElement& e, WriteLua& out, const char* k) {
                          out.WriteVec2(k, e.*member);
                      }};
    };
    static const T keys{
        vector("Pos", &BGElement::Pos, true),
        vector("Size", &BGElement::Size, false),
        vector("Dir", &BGElement::Dir, true),
        T::Float("Sort", &BGElement::Sort, 0.0f),
        T::Float("Rotation", &BGElement::Rotation, 0.0f),
    };
    return keys;
}

}  // namespace

void BGElement::Load(const script::LuaObject& table) {
    ElementKeys().Load(*this, table);
    if (std::isnan(Sort)) {
        // The layers are ordered by Sort: NaN orders against nothing. (Read from a file, the
        // key check has already said so and given the default.)
        static bool told = false;
        // The flag is shared by all elements, so many bad entries produce one warning.
        if (!told) VT_LOG(MSG_WARNING, "Background element Sort is not a number; 0 used");
        told = true;
        // Replaced before the snapshot below, so that Restore cannot bring the NaN back.
        Sort = 0.0f;
    }
    // StartPos has no key of its own. Pan uses it to put an element back on its original line.
    StartPos = Pos;
    // The values must stand in the order of LoadedState's fields. BGBiped and BGSoftbody overwrite
    // the size afterwards, as theirs comes from the resource.
    loaded_state_ = LoadedState{Pos, Size, Dir, StartPos, Sort, Rotation};
    loaded_ = true;
}

void BGElement::Save(WriteLua& out) {
    out.WriteString("Type", GetTypeName());
    ElementKeys().Save(*this, out);
}

void BGElement::UpdateBounds() {
    // A Size of 0.2 by 0.1 gives 0.1 on both axes, so the extent still covers the element after a
    // quarter turn.
    const float h = std::max(Size.x, Size.y) * 0.5f;
    bounds_ = math::Vec2(h, h);
}

// Defaults for kinds that name no resource and have no state of their own to reset.
void BGElement::ReleaseResources() {}
void BGElement::Reset() {}
bool BGElement::UsesResource(const std::string&) const { return false; }
std::string BGElement::GetResource() const { return std::string(); }
void BGElement::SetResource(const std::string&) {}

void BGElement::CopyFrom(const BGElement& other) {
    Pos = other.Pos;
    Dir = other.Dir;
    Sort = other.Sort;
    Rotation = other.Rotation;
    // Size and StartPos are not assigned here, but they travel in the snapshot: Restore on a copy
    // of a loaded element sets them.
    loaded_state_ = other.loaded_state_;
    loaded_ = other.loaded_;
}

math::Vec2 BGElement::ScreenPos(const math::Vec2& camera, float zoom) const {
    math::Vec2 r = Pos - camera;
    if (scene_ && scene_->IsWrapping()) {
        // Folded into [-1, Max - 1] so that the scene repeats with period Max.
        const math::Vec2& max = scene_->GetMax();
        // With a Max of 3, an offset of 2.5 becomes -0.5. The guard matters: with a Max of 0 the
        // subtraction would change nothing and the loop would not end.
        if (max.x > 0.0f) {
            while (max.x - 1.0f < r.x) r.x -= max.x;
            while (r.x < -1.0f) r.x += max.x;
        }
        if (max.y > 0.0f) {
            while (max.y - 1.0f < r.y) r.y -= max.y;
            while (r.y < -1.0f) r.y += max.y;
        }
    }
    // Pos is the top-left corner, so half of Size leads to the centre before zooming. Pos 0.2 and
    // Size 0.1 with the camera at 0 and zoom 2 give 0.5.
    return (r + Size * 0.5f) * zoom;
}

bool BGElement::InView(const math::Vec2& camera, float zoom) const {
    const math::Vec2 s = ScreenPos(camera, zoom);
    const math::Vec2 e = bounds_ * zoom;
    // The screen spans 0 to 1 on both axes. A centre at -0.1 with an extent of 0.06 reaches -0.04
    // and still counts as in view.
    return s.x - e.x <= 1.05f && s.y - e.y <= 1.05f && s.x + e.x >= -0.05f && s.y + e.y >= -0.05f;
}

bool BGElement::Contains(const math::Vec2& p) const {
    // Works in scene coordinates, edges included; camera, wrapping and Rotation play no part.
    return Pos.x <= p.x && p.x <= Pos.x + Size.x && Pos.y <= p.y && p.y <= Pos.y + Size.y;
}

bool BGElement::Overlaps(const math::Vec2& a, const math::Vec2& b) const {
    // Expects a as the smaller corner and b as the larger one. Rectangles that merely touch count
    // as overlapping.
    return Pos.x <= b.x && Pos.y <= b.y && Pos.x + Size.x >= a.x && Pos.y + Size.y >= a.y;
}

void BGElement::Restore() {
    if (!loaded_) return;
    Pos = loaded_state_.pos;
    Size = loaded_state_.size;
    Dir = loaded_state_.dir;
    StartPos = loaded_state_.start_pos;
    Sort = loaded_state_.sort;
    Rotation = loaded_state_.rotation;
    // Called last because a kind's Reset may build on the restored values: BGSoftbody reloads its
    // body here and may set Size again.
    Reset();
}

void BGElement::Pan(float dt) {
    Pos += Dir * dt;
    const math::Vec2 camera = scene_ ? scene_->GetCameraPos() : math::Vec2();
    const float zoom = scene_ ? scene_->GetZoom() : 1.0f;
    if (InView(camera, zoom)) return;
    // Re-enters on the far side of the view (one screen wide whatever the zoom).
    if (std::fabs(Dir.y) < std::fabs(Dir.x)) {
        // Moving right with Size.x 0.2 and the camera at 0, the element restarts at -0.2, its
        // right edge on the left border of the view.
        Pos.x = Dir.x > 0.0f ? camera.x - Size.x : camera.x + 1.0f;
        // Returning to the starting line keeps the slower sideways drift from adding up over many
        // crossings.
        Pos.y = StartPos.y;
    } else {
        // Equal speeds on both axes come here too, since the comparison is strict.
        Pos.y = Dir.y > 0.0f ? camera.y - Size.y : camera.y + 1.0f;
        Pos.x = StartPos.x;
    }
}

std::string BGElement::GetTypeName() const {
    // Custom kinds fail this test and answer with the name given to SetCustomType.
    if (kind_ >= 0 && kind_ < kBuiltInKinds) return kKindNames[kind_];
    return type_name_;
}

std::unique_ptr<BGElement> BGElement::Clone() const {
    // Going through the type name yields the right derived class without an override in each kind;
    // the result is null if a custom name can't be created. A cloned decal loads its image at its
    // first Update, while particle systems, bipeds and soft bodies copy just the resource name and
    // need SetResource to get their object.
    std::unique_ptr<BGElement> copy = CreateElement(scene_, GetTypeName());
    if (copy) copy->CopyFrom(*this);
    return copy;
}

// --- decals ---------------------------------------------------------------------------------

BGDecal::BGDecal(BGScene* scene)
    : BGElement(scene), Phase(util::MersenneTwister::GetInstance().RandomFloat(0.0f, 10.0f)) {
    // Derived constructors run after this one and replace the kind with their own.
    kind_ = KIND_DECAL;
}

uint32_t BGDecal::GetColor() const { return WhiteWithAlpha(Alpha); }

void BGDecal::Update(float dt) {
    sprite_.UpdateAnimation(dt);
    if (image_loaded_) return;
    sprite_.Load(SpriteImg, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    // Only Load sets size_from_file_, so a decal made in code takes the size of its image.
    if (!size_from_file_) sprite_.GetImageSize(Size, 1.0f);
    sprite_.SetAdditive(Additive);
    // Must follow the line that may change Size. Until then the bounds are the constructor's 32
    // pixels per axis.
    UpdateBounds();
    // Set whatever the outcome of the load, so the image is not requested again every frame;
    // SetResource clears it.
    image_loaded_ = true;
}

void BGDecal::DrawSprite(const math::Vec2& camera, float zoom, const math::Vec2& shift,
                         bool additive) {
    // The shift is added after zooming, so a caller that wants it to grow with the view multiplies
    // it by zoom first, as BGBobDecal does.
    sprite_.SetTransform(ScreenPos(camera, zoom) + shift, Size * zoom, Rotation, 1.0f, GetColor());
    sprite_.SetAdditive(additive);
    sprite_.RenderRotated();
}

void BGDecal::Render(const math::Vec2& camera, float zoom) {
    DrawSprite(camera, zoom, math::Vec2(0.0f, 0.0f), Additive);
}

void BGDecal::Load(const script::LuaObject& table) {
    SpriteImg = script::GetString(table, "SpriteImg", "");
    Additive = script::GetBool(table, "Additive", false);
    Alpha = script::GetFloat(table, "Alpha", 1.0f);
    SetResource(SpriteImg);
    BGElement::Load(table);
    // The base snapshot does not cover these two, so Reset needs its own copies.
    loaded_additive_ = Additive;
    loaded_alpha_ = Alpha;
    size_from_file_ = true;
}

void BGDecal::Save(WriteLua& out) {
    BGElement::Save(out);
    out.WriteString("SpriteImg", SpriteImg);
    out.WriteInt("Additive", Additive ? 1 : 0);
    out.WriteFloat("Alpha", Alpha);
}

void BGDecal::SetResource(const std::string& name) {
    SpriteImg = name;
    // Only marks the image as stale; the next Update does the loading.
    image_loaded_ = false;
}

void BGDecal::ReleaseResources() { sprite_.ReleaseTexture(); }

void BGDecal::Reset() {
    Additive = loaded_additive_;
    Alpha = loaded_alpha_;
}

bool BGDecal::UsesResource(const std::string& name) const {
    // A substring match with case respected: "cloud" finds "sky/cloud_2.png".
    return SpriteImg.find(name) != std::string::npos;
}

void BGDecal::CopyFrom(const BGElement& other) {
    BGElement::CopyFrom(other);
    // A source of another kind hands over just the base values.
    if (const auto* decal = dynamic_cast<const BGDecal*>(&other)) {
        Additive = decal->Additive;
        SpriteImg = decal->SpriteImg;
        // A copy keeps the phase, so it sways or pulses in step with its original instead of from
        // its own random start.
        Phase = decal->Phase;
        Alpha = decal->Alpha;
        loaded_alpha_ = decal->loaded_alpha_;
        loaded_additive_ = decal->loaded_additive_;
    }
}

BGPanDecal::BGPanDecal(BGScene* scene) : BGDecal(scene) { kind_ = KIND_PANDECAL; }

void BGPanDecal::Update(float dt) {
    Pan(dt);
    BGDecal::Update(dt);
}

BGRotDecal::BGRotDecal(BGScene* scene) : BGDecal(scene) { kind_ = KIND_ROTDECAL; }

void BGRotDecal::Update(float dt) {
    // Dir (0.1, 0.05) turns 45 degrees per second; components that cancel out, such as (0.1,
    // -0.1), give no turn.
    Rotation += (Dir.x + Dir.y) * dt * 300.0f;
    BGDecal::Update(dt);
}

BGBobDecal::BGBobDecal(BGScene* scene) : BGDecal(scene) { kind_ = KIND_BOBDECAL; }

void BGBobDecal::Update(float dt) {
    Phase += dt;
    BGDecal::Update(dt);
}

void BGBobDecal::Render(const math::Vec2& camera, float zoom) {
    // Dir.x 0.5 at zoom 2 sways by at most 0.1 of the screen. Pos itself stays put, so Contains
    // and Save see the resting place.
    const float s = std::sin(Phase) * 0.1f * zoom;
    DrawSprite(camera, zoom, math::Vec2(s * Dir.x, s * Dir.y), Additive);
}

BGUVDecal::BGUVDecal(BGScene* scene) : BGDecal(scene) { kind_ = KIND_UVDECAL; }

void BGUVDecal::Update(float dt) {
    Phase += dt;
    BGDecal::Update(dt);
}

void BGUVDecal::Render(const math::Vec2& camera, float zoom) {
    // Textures repeat, so only the fraction of the scroll matters; keeping it small keeps the
    // texture coordinates precise however long the scene runs.
    math::Vec2 o = Dir * 2.0f * Phase;
    // floor also brings negative scrolls into range: 2.3 becomes 0.3 and -0.25 becomes 0.75.
    o.x -= std::floor(o.x);
    o.y -= std::floor(o.y);
    // Phase already holds the whole scroll, so the original coordinates are put back after
    // drawing; otherwise the offsets would pile up frame by frame.
    const math::Vec2 uv0 = sprite_.GetUV0(), uv1 = sprite_.GetUV1();
    sprite_.SetUV(uv0 + o, uv1 + o);
    DrawSprite(camera, zoom, math::Vec2(0.0f, 0.0f), Additive);
    sprite_.SetUV(uv0, uv1);
}

BGGlowDecal::BGGlowDecal(BGScene* scene) : BGDecal(scene) { kind_ = KIND_GLOWDECAL; }

void BGGlowDecal::Update(float dt) {
    Phase += dt;
    // The factor is close to half pi, so one pulse takes about 4 seconds. This overwrites the
    // Alpha read from the file at the first Update.
    Alpha = std::sin(Phase * 1.57f) * 0.25f + 0.75f;
    BGDecal::Update(dt);
}

void BGGlowDecal::Render(const math::Vec2& camera, float zoom) {
    DrawSprite(camera, zoom, math::Vec2(0.0f, 0.0f), true);
}

// --- particle system ------------------------------------------------------------------------

BGPartSys::BGPartSys(BGScene* scene) : BGElement(scene) {
    kind_ = KIND_PARTSYS;
    Size = math::Vec2(0.1f, 0.1f);
}

BGPartSys::~BGPartSys() {
    // The system belongs to the cache, so it is given back there and not deleted.
    if (system_) part2d::Part2DCache::GetInstance()->Release(system_);
}

void BGPartSys::Load(const script::LuaObject& table) {
    BGElement::Load(table);
    SetResource(script::GetString(table, "PartSys", ""));
}

void BGPartSys::Save(WriteLua& out) {
    BGElement::Save(out);
    out.WriteString("PartSys", PartSys);
}

void BGPartSys::SetResource(const std::string& name) {
    PartSys = name;
    if (system_) part2d::Part2DCache::GetInstance()->Release(system_);
    // Replaces the released pointer at once, with null for an empty name; the other methods test
    // for null.
    system_ = name.empty() ? nullptr : part2d::Part2DCache::GetInstance()->Get(name, 0, false);
}

void BGPartSys::Update(float dt) {
    if (!system_) return;
    system_->Update(dt);
    system_->offset = scene_ ? ScreenPos(scene_->GetCameraPos(), scene_->GetZoom()) : Pos;
    system_->Emit(dt, Pos, Size);
    // The full Size on each side of the centre, twice what the rectangle needs, so InView holds a
    // little beyond its edges.
    bounds_ = Size;
}

void BGPartSys::Render(const math::Vec2& camera, float zoom) {
    if (!system_) return;
    // Set again because the camera and zoom passed here need not be those of the scene used in
    // Update.
    system_->offset = ScreenPos(camera, zoom);
    system_->Render(camera, zoom);
}

void BGPartSys::Reset() {
    if (system_) system_->ClearAll();
}

void BGPartSys::CopyFrom(const BGElement& other) {
    BGElement::CopyFrom(other);
    // Copies the name but not the pointer: with a shared system both destructors would release it.
    PartSys = other.GetResource();
}

// --- factory --------------------------------------------------------------------------------

std::string KindName(int kind) {
    return kind >= 0 && kind < kBuiltInKinds ? kKindNames[kind] : "unknown";
}

int KindFromName(const std::string& name) {
    for (int kind = 0; kind < kBuiltInKinds; ++kind)
        if (win32::EqualsNoCase(name, kKindNames[kind])) return kind;
    // Custom names end here as well, which sends CreateElement to its default branch.
    return BGElement::KIND_UNKNOWN;
}

std::unique_ptr<BGElement> CreateElement(BGScene* scene, const std::string& type_name) {
    switch (KindFromName(type_name)) {
        case BGElement::KIND_PARTSYS:
            return std::make_unique<BGPartSys>(scene);
        case BGElement::KIND_DECAL:
            return std::make_unique<BGDecal>(scene);
        case BGElement::KIND_UVDECAL:
            return std::make_unique<BGUVDecal>(scene);
        case BGElement::KIND_BOBDECAL:
            return std::make_unique<BGBobDecal>(scene);
        case BGElement::KIND_ROTDECAL:
            return std::make_unique<BGRotDecal>(scene);
        case BGElement::KIND_GLOWDECAL:
            return std::make_unique<BGGlowDecal>(scene);
        case BGElement::KIND_PANDECAL:
            return std::make_unique<BGPanDecal>(scene);
        case BGElement::KIND_BIPED:
            return std::make_unique<BGBiped>(scene);
        case BGElement::KIND_SOFTBODY:
            return std::make_unique<BGSoftbody>(scene);
        default:
            return scene ? scene->CreateCustomElement(type_name)
                         : CustomComponentFactory::GetInstance().CreateComponent(type_name, scene);
    }
}

std::unique_ptr<BGElement> LoadElement(BGScene* scene, const script::LuaObject& table) {
    if (!table.IsTable()) return nullptr;
    const std::string type = script::GetString(table, "Type", "");
    if (type.empty()) return nullptr;
    std::unique_ptr<BGElement> element = CreateElement(scene, type);
    if (element) element->Load(table);
    return element;
}

// --- custom kinds ---------------------------------------------------------------------------

CustomComponentFactory& CustomComponentFactory::GetInstance() {
    static CustomComponentFactory factory;
    return factory;
}

bool CustomComponentFactory::Register(const std::string& name, int key,
                                      ElementCreator create_element,
                                      editor::BrushCreator create_brush) {
    // The first registration of a name wins. A built-in name can be registered, but CreateElement
    // matches its own kinds first and never gets to it.
    if (name.empty() || by_name_.Find(name)) return false;
    auto record = std::make_unique<CreateComponentData>();
    record->name = name;
    record->key = key;
    record->create_element = create_element;
    record->create_brush = std::move(create_brush);
    // The index holds bare pointers into records_, which owns the data. It has to be filled before
    // the move below, after which record is null.
    by_name_.Add(name, record.get());
    records_.push_back(std::move(record));
    return true;
}

std::unique_ptr<BGElement> CustomComponentFactory::CreateComponent(const std::string& type_name,
                                                                   BGScene* scene) const {
    const CreateComponentData* record = by_name_.Find(type_name);
    if (!record || !record->create_element) return nullptr;
    std::unique_ptr<BGElement> element = record->create_element(scene);
    // Uses the registered spelling, not the caller's, so a saved Type is uniform. It also replaces
    // the kind a creator's base class, such as BGDecal, has set.
    if (element) element->SetCustomType(record->name);
    return element;
}

void CustomComponentFactory::RegisterBrushes(editor::HostedEditor* editor) const {
    if (!editor) return;
    for (const auto& record : records_)
        if (record->create_brush)
            editor->RegisterBrush(record->name, record->key, record->create_brush);
}

void CustomComponentFactory::Clear() {
    // The index goes first, as it points at the records freed next.
    by_name_.Clear();
    records_.clear();
}

}  // namespace background
