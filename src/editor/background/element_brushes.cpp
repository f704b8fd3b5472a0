/*
 * Carries an element under the pointer and leaves it in the scene on a click. A subclass's
 * CreateElement builds the element and passes it to SetElement, which gives ownership to the scene
 * while element_ stays a plain pointer; PlaceAt then positions it and Commit reinserts it. Render
 * moves it with the pointer or, in motion, derives the vector for Dir. OnClick lets go of the
 * placed element and creates the next one from the same name.
 */
#include "editor/background/element_brushes.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "editor/framework/editor_main.h"
#include "render/debug_draw.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_instance.h"

namespace background {

namespace {

constexpr uint32_t kBrushWhite = 0xFFFFFFFFu;
constexpr const char* kAdditiveOn = "[SHIFT] Toggle Non-Additive";
constexpr const char* kAdditiveOff = "[SHIFT] Toggle Additive";

void SetPosition(BGElement& element, const math::Vec2& position) {
    element.Pos = position;
    element.StartPos = position;
}

}  // namespace

// --- ElementBrush ---------------------------------------------------------------------------

ElementBrush::ElementBrush(editor::EditorMain* editor, BGScene* scene)
    : editor::EditorBrush(editor), scene_(scene) {}

// The scene must still exist here, because the carried element is looked up in it.
ElementBrush::~ElementBrush() { DropElement(); }

void ElementBrush::DropElement() {
    if (!element_) return;
    BGElement* element = element_;
    element_ = nullptr;
    std::unique_ptr<BGElement> owned = scene_ ? scene_->RemoveElement(element) : nullptr;
    // Not in the scene (it never got there): the brush owns it.
    if (!owned) delete element;
}

// The argument is just remembered; the element goes to the pointer's world position. With snapping
// off it is centred: world 0.5 and size 0.2 give Pos 0.4. In motion the position stays and at most
// Dir changes.
void ElementBrush::PlaceAt(const math::Vec2& position) {
    if (element_) {
        if (!in_motion_) {
            const math::Vec2 world = GetWorldPos();
            SetPosition(*element_, editor_->IsSnapOn() ? world : world - element_->Size / 2.0f);
        } else if (UsesLiveDirection()) {
            element_->Dir = motion_;
        }
        Commit();
    }
    last_position_ = position;
}

void ElementBrush::Commit() {
    if (!element_ || !scene_) return;
    // The same object goes out and in again, so element_ stays valid. If the scene did not hold
    // it, nothing is added and the brush keeps owning it.
    std::unique_ptr<BGElement> owned = scene_->RemoveElement(element_);
    if (owned) scene_->AddElement(std::move(owned));
}

void ElementBrush::CreateElement(const std::string&) { PlaceAt(last_position_); }

// The old element is deleted first, so `element` must not be the carried one. Null just drops the
// old one. Without a scene the brush owns the new element until DropElement deletes it.
void ElementBrush::SetElement(BGElement* element) {
    DropElement();
    element_ = element;
    if (element_ && scene_) scene_->AddElement(std::unique_ptr<BGElement>(element_));
}

void ElementBrush::OnItemChosen(const std::string& name) {
    name_ = name;
    CreateElement(name);
}

void ElementBrush::Render(const math::Vec2& view_offset, float zoom) {
    const bool help = editor_->IsHelpShown();
    char line[160];
    if (help) {
        std::snprintf(line, sizeof line,
                      "Layer : %.1f. [Up/Down for single steps, PgUp/PgDown for steps of 10]. >0 "
                      "is above the game board, ",
                      double(layer_));
        editor::EditorMain::PrintBoxed(math::Vec2(0.02f, 0.675f), line);
        std::snprintf(line, sizeof line,
                      "Rotation : %.1f. [Left/Right to rotation 90 degrees. Mousewheel to rotate "
                      "single degrees",
                      double(rot_));
        editor::EditorMain::PrintBoxed(math::Vec2(0.02f, 0.7f), line);
        std::snprintf(line, sizeof line, "Alpha : %.3f. [Ins/Del]", double(alpha_));
        editor::EditorMain::PrintBoxed(math::Vec2(0.02f, 0.725f), line);
    }
    const math::Vec2 pointer = editor_->GetPointer();
    if (in_motion_ && element_) {
        dd::DebugDraw::GetInstance().AddLine2D(motion_start_, pointer, kBrushWhite, true);
        // Both ends are screen positions: start (0.4, 0.5) and pointer (0.6, 0.4) give (0.2,
        // -0.1). A brush without live direction gets its Dir in OnClick.
        motion_ = pointer - motion_start_;
        if (UsesLiveDirection()) element_->Dir = motion_;
        if (help)
            editor::EditorMain::PrintBoxed(math::Vec2(0.04f, 0.75f), "[Enter] to turn off motion");
    }
    if (element_ && !in_motion_) SetPosition(*element_, GetWorldPos());
    if (element_ && editor_->IsDebugDrawOn()) element_->DrawDebug(view_offset, zoom);
}

// The first click records the start; a brush that needs a direction then waits for a second click,
// the others place at once. The element lands at the start, not at the second click: offset 1,
// start 0.5 and zoom 2 give world 1.25.
void ElementBrush::OnClick() {
    if (!element_) return;
    if (!in_motion_) {
        motion_start_ = editor_->GetPointer();
        in_motion_ = true;
        if (NeedsDirectionClick()) return;
    }
    element_->Dir = motion_;
    SetPosition(*element_, GetViewOffset() + motion_start_ / GetZoom());
    motion_ = math::Vec2(0.0f, 0.0f);
    // Placed: the scene keeps it.
    element_ = nullptr;
    // element_ has to be null by now, or CreateElement would delete the element just placed.
    // in_motion_ is still true, so PlaceAt does not reposition the new element, except for
    // DecalBrush, which clears the flag itself.
    CreateElement(name_);
    in_motion_ = false;
}

bool ElementBrush::OnRightClick(const math::Vec2&) { return false; }

void ElementBrush::OnUpDown(int step) {
    layer_ += float(step);
    if (!element_) return;
    element_->Sort = layer_;
    Commit();
}

void ElementBrush::OnLeftRight(int step) {
    rot_ += float(step);
    // One correction is enough for steps of up to 360: 350 + 15 gives 5, 0 - 1 gives 359. Exactly
    // 360 stays 360.
    if (rot_ > 360.0f) rot_ -= 360.0f;
    if (rot_ < 0.0f) rot_ += 360.0f;
    if (!element_) return;
    element_->Rotation = rot_;
    element_->UpdateBounds();
}

// --- PartBrush ------------------------------------------------------------------------------

PartBrush::PartBrush(editor::EditorMain* editor, BGScene* scene) : ElementBrush(editor, scene) {
    // The virtual call reaches this class's override because the base part is already built; from
    // the ElementBrush constructor it would run the base version.
    CreateElement(name_);
}

void PartBrush::CreateElement(const std::string& name) {
    auto* element = new BGPartSys(scene_);
    element->SetResource(name);
    SetPosition(*element, GetWorldPos());
    SetElement(element);
    PlaceAt(last_position_);
}

void PartBrush::OnDrag(const math::Vec2& delta) {
    if (element_) element_->Size = element_->Size + delta;
}

// --- SoftbodyBrush --------------------------------------------------------------------------

SoftbodyBrush::SoftbodyBrush(editor::EditorMain* editor, BGScene* scene)
    : ElementBrush(editor, scene) {
    CreateElement(name_);
}

void SoftbodyBrush::SetHelp() { help_text_ = additive_ ? kAdditiveOn : kAdditiveOff; }

void SoftbodyBrush::CreateElement(const std::string& name) {
    auto* element = new BGSoftbody(scene_);
    element->SetResource(name);
    SetPosition(*element, GetWorldPos());
    element->Additive = additive_;
    SetElement(element);
    PlaceAt(last_position_);
    SetHelp();
}

void SoftbodyBrush::OnShift() {
    additive_ = !additive_;
    // The cast gives null when nothing is carried; the new additive_ still applies to the next
    // element.
    if (auto* body = dynamic_cast<BGSoftbody*>(element_)) body->Additive = additive_;
    SetHelp();
}

void SoftbodyBrush::OnDrag(const math::Vec2& delta) {
    if (element_) element_->Size = element_->Size + delta;
}

void SoftbodyBrush::AdjustAlpha(float delta) {
    // The base runs first, so that the alpha_ copied below is the adjusted value.
    ElementBrush::AdjustAlpha(delta);
    if (auto* body = dynamic_cast<BGSoftbody*>(element_)) body->Alpha = alpha_;
}

// --- BipedBrush -----------------------------------------------------------------------------

BipedBrush::BipedBrush(editor::EditorMain* editor, BGScene* scene) : ElementBrush(editor, scene) {
    help_text_ = kHelp;
    CreateElement(name_);
}

void BipedBrush::CreateElement(const std::string& name) {
    auto* element = new BGBiped(scene_);
    element->SetResource(name);
    SetPosition(*element, GetWorldPos());
    // A second, typed pointer to the carried biped that does not own it; OnCtrl compares it with
    // element_ before using it.
    biped_ = element;
    SetElement(element);
    PlaceAt(last_position_);
}

void BipedBrush::OnCtrl() {
    // Only the carried biped (a placed one belongs to the scene).
    if (!element_ || element_ != biped_) return;
    if (bones::BipedInstance* instance = biped_->GetInstance())
        instance->SetFlipped(!instance->IsFlipped());
}

// --- DecalBrush -----------------------------------------------------------------------------

const char* DecalBrush::KindName(int kind) {
    // The order matches the switch in CreateElement, so 3 is both "Bobbing" and BGBobDecal. A
    // larger kKinds needs a name here too, or the new entry is a null pointer.
    static const char* const kNames[kKinds] = {"Plain",   "transient", "Rotating",
                                               "Bobbing", "UV",        "GLOW"};
    return kind >= 0 && kind < kKinds ? kNames[kind] : "";
}

DecalBrush::DecalBrush(editor::EditorMain* editor, BGScene* scene) : ElementBrush(editor, scene) {
    CreateElement(name_);
}

void DecalBrush::SetHelp() {
    help_text_ = std::string("Decal Type [CTRL]: ") + KindName(kind_) + "\n" +
                 (additive_ ? kAdditiveOn : kAdditiveOff);
}

void DecalBrush::CreateElement(const std::string& name) {
    name_ = name;
    DropElement();
    // Ends an unfinished motion, for instance when OnCtrl changes the kind between the two clicks,
    // so PlaceAt positions the new decal.
    in_motion_ = false;
    BGDecal* decal = nullptr;
    switch (kind_) {
        case 1:
            decal = new BGPanDecal(scene_);
            break;
        case 2:
            decal = new BGRotDecal(scene_);
            break;
        case 3:
            decal = new BGBobDecal(scene_);
            break;
        case 4:
            decal = new BGUVDecal(scene_);
            break;
        case 5:
            decal = new BGGlowDecal(scene_);
            break;
        default:
            decal = new BGDecal(scene_);
            break;
    }
    decal->SetResource(name);
    SetPosition(*decal, GetWorldPos());
    decal->Dir = motion_;
    decal->Rotation = rot_;
    decal->Additive = additive_;
    decal->UpdateBounds();
    // Set before the decal joins the scene, so it is inserted with the brush's layer at once.
    decal->Sort = layer_;
    SetElement(decal);
    SetHelp();
    PlaceAt(last_position_);
}

void DecalBrush::OnCtrl() {
    kind_ = (kind_ + 1) % kKinds;
    // Saved now, because CreateElement deletes the old decal. The size carries over to the new
    // kind; kind 5 wraps to 0.
    const math::Vec2 size = element_ ? element_->Size : math::Vec2(0.0f, 0.0f);
    const bool had = element_ != nullptr;
    CreateElement(name_);
    if (had && element_) {
        element_->Size = size;
        element_->UpdateBounds();
    }
}

void DecalBrush::OnShift() {
    additive_ = !additive_;
    if (auto* decal = dynamic_cast<BGDecal*>(element_)) decal->Additive = additive_;
    SetHelp();
}

void DecalBrush::OnDrag(const math::Vec2& delta) {
    if (!element_) return;
    element_->Size = element_->Size + delta * 2.0f;
    element_->UpdateBounds();
}

void DecalBrush::AdjustAlpha(float delta) {
    ElementBrush::AdjustAlpha(delta);
    if (auto* decal = dynamic_cast<BGDecal*>(element_)) {
        decal->Alpha = alpha_;
        // Runs the decal's update right after the change, with a zero step.
        decal->Update(0.0f);
    }
}

}  // namespace background
