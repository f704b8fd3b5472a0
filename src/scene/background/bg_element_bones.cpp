// The background elements built on the other effects of this layer: bipeds and soft bodies.
#include "core/write_lua.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_instance.h"
#include "scene/vfx/vfx_softbody.h"

namespace background {

// --- biped ----------------------------------------------------------------------------------

BGBiped::BGBiped(BGScene* scene) : BGElement(scene) {
    kind_ = KIND_BIPED;
    // Holds until SetResource measures the animation.
    Size = math::Vec2(0.1f, 0.1f);
}

// Defined here because the header only forward-declares BipedInstance, and unique_ptr needs the
// complete type to delete it.
BGBiped::~BGBiped() = default;

void BGBiped::Load(const script::LuaObject& table) {
    BGElement::Load(table);
    const bool flipped = script::GetBool(table, "Flipped", false);
    SetResource(script::GetString(table, "Biped", ""));
    // Has to follow SetResource, which makes a new instance. The file's value thereby also
    // overrides a copied mirroring.
    if (instance_) instance_->SetFlipped(flipped);
    // The size comes from the animation: Restore must not bring back the one of the file.
    loaded_state_.size = Size;
}

void BGBiped::Save(WriteLua& out) {
    BGElement::Save(out);
    out.WriteString("Biped", Biped);
    // A live instance decides. Without one the copied value is written, and at -1 the key is left
    // out, which Load reads as not flipped.
    if (instance_)
        out.WriteInt("Flipped", instance_->IsFlipped() ? 1 : 0);
    else if (copied_flip_ >= 0)
        out.WriteInt("Flipped", copied_flip_);
}

void BGBiped::SetResource(const std::string& name) {
    Biped = name;
    if (name.empty()) return;
    instance_ = std::make_unique<bones::BipedInstance>();
    instance_->SetAnimation(name, false);
    instance_->LoadBoneImages();
    if (copied_flip_ >= 0) instance_->SetFlipped(copied_flip_ != 0);
    math::Vec2 min(0.0f, 0.0f), max(0.0f, 0.0f);
    instance_->GetDefaultBounds(min, max);
    // Corners (-0.1, -0.3) and (0.1, 0) give a Size of 0.2 by 0.3, replacing whatever the file
    // said.
    Size = max - min;
    UpdateBounds();
}

void BGBiped::UpdateBounds() { bounds_ = Size * 0.5f; }

void BGBiped::Update(float dt) {
    if (instance_) instance_->Update(dt);
}

void BGBiped::Render(const math::Vec2& camera, float zoom) {
    if (!instance_) return;
    instance_->scale = zoom;
    instance_->position = ScreenPos(camera, zoom);
    // ScreenPos has already taken the camera off the position, so a zero vector is passed.
    instance_->Render(math::Vec2(0.0f, 0.0f));
}

void BGBiped::Reset() {
    if (instance_) instance_->Rewind();
}

void BGBiped::CopyFrom(const BGElement& other) {
    BGElement::CopyFrom(other);
    Biped = other.GetResource();
    if (const auto* biped = dynamic_cast<const BGBiped*>(&other)) {
        const bones::BipedInstance* instance = biped->GetInstance();
        // Falling back to the source's own copied value lets a copy of a copy keep its mirroring.
        copied_flip_ = instance ? int(instance->IsFlipped()) : biped->copied_flip_;
    }
}

// --- soft body ------------------------------------------------------------------------------

BGSoftbody::BGSoftbody(BGScene* scene) : BGElement(scene) {
    kind_ = KIND_SOFTBODY;
    Size = math::Vec2(0.1f, 0.1f);
}

BGSoftbody::~BGSoftbody() = default;

void BGSoftbody::Load(const script::LuaObject& table) {
    BGElement::Load(table);
    Softbody = script::GetString(table, "Softbody", "");
    Alpha = loaded_alpha_ = script::GetFloat(table, "Alpha", 1.0f);
    Additive = loaded_additive_ = script::GetBool(table, "Additive", false);
    // Runs after the base Load so that the image's size can replace the file's Size.
    SetResource(Softbody);
    // The size comes from the body's image: Restore must not bring back the one of the file.
    loaded_state_.size = Size;
}

void BGSoftbody::Save(WriteLua& out) {
    BGElement::Save(out);
    out.WriteString("Softbody", Softbody);
    out.WriteFloat("Alpha", Alpha);
    out.WriteInt("Additive", Additive ? 1 : 0);
}

void BGSoftbody::SetResource(const std::string& name) {
    Softbody = name;
    // Unlike BGBiped, an empty name drops the body there was.
    body_.reset();
    if (name.empty()) return;  // nothing to read
    body_ = std::make_unique<vfx::SFXSoftbody>(true);
    // If the load fails, Size keeps its former value.
    if (body_->Load(name)) Size = body_->GetImageSize();
}

void BGSoftbody::Update(float dt) {
    if (!body_) return;
    body_->world_position = scene_ ? ScreenPos(scene_->GetCameraPos(), scene_->GetZoom())
                                   : ScreenPos(math::Vec2(), 1.0f);
    body_->Update(dt);
    // The full Size each way, so points swinging somewhat outside the rectangle still count as in
    // view.
    bounds_ = Size;
    // The body's tilt replaces the loaded Rotation, and Save writes the latest one.
    Rotation = body_->tilt;
}

// Shifting the camera by half of Size cancels the half that ScreenPos adds, leaving Pos minus
// camera; negated, Pos 0.3 and camera 0.1 give -0.2. Zoom is 1 there because the body receives it
// separately.
void BGSoftbody::Render(const math::Vec2& camera, float zoom) {
    if (!body_) return;
    body_->color = WhiteWithAlpha(Alpha);
    body_->additive = Additive;
    // The body's points are relative to its top-left corner, which is drawn at Pos.
    body_->Render(-ScreenPos(camera + Size * 0.5f, 1.0f), zoom);
}

void BGSoftbody::DrawDebug(const math::Vec2& camera, float zoom) {
    BGElement::DrawDebug(camera, zoom);
    // Takes the same offset as Render, so the debug drawing lies over the body.
    if (body_) body_->DrawDebug(-ScreenPos(camera + Size * 0.5f, 1.0f), zoom);
}

void BGSoftbody::Reset() {
    Alpha = loaded_alpha_;
    Additive = loaded_additive_;
    // Reading the file again discards the body's current motion.
    SetResource(Softbody);
}

void BGSoftbody::CopyFrom(const BGElement& other) {
    BGElement::CopyFrom(other);
    // Only the name is taken; the copy has no body until SetResource is called.
    Softbody = other.GetResource();
    // A prefab cut keeps how the body is blended.
    if (const auto* body = dynamic_cast<const BGSoftbody*>(&other)) {
        Alpha = body->Alpha;
        Additive = body->Additive;
        // Without these, Reset on a copy would fall back to the constructor's opaque, non-additive
        // values.
        loaded_alpha_ = body->loaded_alpha_;
        loaded_additive_ = body->loaded_additive_;
    }
}

}  // namespace background
