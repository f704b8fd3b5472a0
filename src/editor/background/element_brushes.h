// The element brushes of the background editor: each carries one unplaced element of the scene
// under the pointer; a click places it and the next one of the same resource takes its place.
// Up and Down set the layer (Sort), Left, Right and the wheel the rotation; a decal of a moving
// kind takes a second click that sets its motion vector (Dir).
#pragma once

#include <string>

#include "editor/framework/editor_brush.h"

namespace background {

class BGElement;
class BGScene;
class BGBiped;

class ElementBrush : public editor::EditorBrush {
public:
    ElementBrush(editor::EditorMain* editor, BGScene* scene);
    // The carried element leaves the scene and is deleted.
    ~ElementBrush() override;

    void Render(const math::Vec2& view_offset, float zoom) override;
    void OnClick() override;
    bool OnRightClick(const math::Vec2& position) override;
    void OnUpDown(int step) override;
    void OnLeftRight(int step) override;
    void OnItemChosen(const std::string& name) override;

    virtual void PlaceAt(const math::Vec2& position);
    // Out of the scene's layers and in again, so a new layer takes effect.
    virtual void Commit();
    virtual void CreateElement(const std::string& name);
    // The carried element (deleted) is replaced by `element`, which joins the scene.
    virtual void SetElement(BGElement* element);
    virtual bool UsesLiveDirection() const { return false; }
    virtual bool NeedsDirectionClick() const { return false; }

    BGElement* GetElement() const { return element_; }
    float GetLayer() const { return layer_; }
    float GetElementRotation() const { return rot_; }
    bool IsInMotion() const { return in_motion_; }

protected:
    // Takes the carried element out of the scene and deletes it.
    void DropElement();

    BGScene* scene_;
    BGElement* element_ = nullptr;
    float rot_ = 0.0f;
    float layer_ = 1.0f;
    math::Vec2 last_position_;
    math::Vec2 motion_start_;
    math::Vec2 motion_;
    bool in_motion_ = false;
};

class PartBrush : public ElementBrush {
public:
    PartBrush(editor::EditorMain* editor, BGScene* scene);
    void CreateElement(const std::string& name) override;
    void OnDrag(const math::Vec2& delta) override;
};

class SoftbodyBrush : public ElementBrush {
public:
    SoftbodyBrush(editor::EditorMain* editor, BGScene* scene);
    void CreateElement(const std::string& name) override;
    void OnShift() override;
    void OnDrag(const math::Vec2& delta) override;
    void AdjustAlpha(float delta) override;

private:
    void SetHelp();
    bool additive_ = false;
};

class BipedBrush : public ElementBrush {
public:
    static constexpr const char* kHelp = "[CTRL]: toggle Biped flipping";
    BipedBrush(editor::EditorMain* editor, BGScene* scene);
    void CreateElement(const std::string& name) override;
    void OnCtrl() override;

private:
    BGBiped* biped_ = nullptr;
};

class DecalBrush : public ElementBrush {
public:
    static constexpr int kKinds = 6;

    DecalBrush(editor::EditorMain* editor, BGScene* scene);
    void CreateElement(const std::string& name) override;
    void OnCtrl() override;
    void OnShift() override;
    void OnDrag(const math::Vec2& delta) override;
    void AdjustAlpha(float delta) override;
    bool UsesLiveDirection() const override { return kind_ != 1; }
    bool NeedsDirectionClick() const override { return kind_ >= 1 && kind_ <= 4; }

    // "Plain", "transient", "Rotating", "Bobbing", "UV", "GLOW".
    static const char* KindName(int kind);
    int GetKind() const { return kind_; }
    bool IsAdditive() const { return additive_; }

private:
    void SetHelp();
    int kind_ = 0;
    bool additive_ = false;
};

}  // namespace background
