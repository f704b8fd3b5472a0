// The particle editor a hidden-object room opens on F3: one particle system plays at the middle
// of the screen, emitting continuously or in bursts (Tab), while brushes create, pick, move,
// resize and delete its groups (1), give a group its sprite (2), its initial force (3), sizes
// (4), gravity (5), lifespan (6), speed stretching (7) and colour ramp (0). A, R and S switch
// the current group's additive blending, rectangular force and constant size; F keeps every
// group at the system's centre. Its document, PartScene, saves and loads .p2d files (F9, F10,
// undo and redo). One particle editor exists at a time (GetCurrent).
#pragma once

#include <memory>
#include <string>

#include "editor/framework/editor_brush.h"
#include "editor/framework/editor_main.h"
#include "scene/particles/part2d.h"

namespace part2d {

class PartEditor;

// The edited system as a document: it reaches the system through the current particle editor.
class PartScene : public editor::GameBase {
public:
    // Writes the system when it has a group; false without a particle editor.
    bool Save(const std::string& path) override;
    // The particle editor loads the file (a file without groups changes nothing); false.
    bool Load(const std::string& path) override;
    bool Clear() override { return false; }
};

class PartEditor : public editor::EditorMain {
public:
    static constexpr const char* kHelp =
        "Editor Help [H]:\t\t\t\t\t\t\n(1) : Create/delete groups\t\t\t\t\n(2) : Set "
        "Texture\t\t\t\t\t\t\n(3) : Set Initial force\t\t\t\t\n(4) : Set intial and final "
        "size\t\t\n(5) : Gravity\t\t\t\t\t\t\t\n(6) : Min/Max lifespan\t\t\t\t\t\n(7) : Stretch "
        "particle speed\t\t\t\n(0) : Color ramp\t\t\t\t\t\t\n\t\t\t\t\t\t\t\t\t\t\nTAB : Toggle "
        "continuous/burst generation \n(A) : Toggle additive blending on/off\t\n(R) : Toggle "
        "force rectangular on/off\t\n(S) : Toggle force constant size on/off\t\n(F) : Force "
        "single offset on/off\t\t\n\t\t\t\t\t\t\t\t\t\t\n(U) : Toggle UI off\t\t\t\t\t\n(H) : "
        "Toggle Help text off\t\t\t\t\n(D) : Toggle Debug Draw on/off\t\t\t\n(F9)\t: "
        "Save\t\t\t\t\t\t\t\n(F10)  : Load\t\t\t\t\t\t\t\n";
    static constexpr const char* kStatus =
        "Force offset\t\t\t: %sMax PartC              : %i\nParts / second\t        : "
        "%i\nParticle lifespan      : (%1.2f to %1.2f)\nSprite\t                : %s\nInitial "
        "Size           : (%.2f, %.2f) to (%.2f, %.2f) \nFinal Size             : (%.2f, %.2f) "
        "to (%.2f, %.2f) \nStretch Speed\t\t\t: (%.2f), %s, %s";
    static constexpr const char* kSpriteSet = "effects/sprites.lua";
    static constexpr const char* kDefaultImage = "effects/default_part.png";
    static constexpr float kContinuousInterval = 0.01f;
    static constexpr float kBurstInterval = 2.0f;

    // Edits `system` (a new empty one when null; the editor owns the one it made or loaded).
    explicit PartEditor(Part2D* system = nullptr);
    ~PartEditor() override;

    static PartEditor* GetCurrent();

    void Update(float dt) override;
    void Render(const math::Vec2& view_offset, float zoom) override;
    void OnKeyDown(int key) override;

    // The file's system replaces the edited one when it has a group.
    void LoadSystem(const std::string& path);

    Part2D* GetSystem() const { return system_; }
    Part2DEmitter* GetEmitter() const { return emitter_.get(); }
    PartGroup* GetCurrentGroup() const { return current_group_; }
    void SetCurrentGroup(PartGroup* group) { current_group_ = group; }
    bool IsForceSingleOffset() const { return force_single_offset_; }
    // The status text of the current group ("" without one).
    std::string StatusText() const;
    // The centre of a group: the system's offset plus the group's.
    math::Vec2 GroupCentre(const PartGroup& group) const;
    // The first group whose box (centre +- FuzzyBirth + 20 pixels) holds the point.
    PartGroup* GroupAt(const math::Vec2& point) const;

private:
    void NewEmitter();

    std::unique_ptr<PartScene> scene_;
    Part2D* system_ = nullptr;
    std::unique_ptr<Part2D> owned_system_;
    std::unique_ptr<Part2DEmitter> emitter_;
    PartGroup* current_group_ = nullptr;
    bool force_single_offset_ = false;
};

// Key 1: Ctrl+click makes a group at the pointer, a click picks one, a right click deletes one,
// Shift moves and Alt resizes the current group, Up and Down set its particle count.
class GroupBrush : public editor::EditorBrush {
public:
    static constexpr const char* kHelp =
        "[LMB]:\tSelect group \n[RMB]: Delete group \n[CTRL+LMB]: Create new group\n[ALT+LMB]: "
        "Resize group\n[SHIFT+MOVE]: Move Group\n[UP/DOWN]: Increase/Decrease the number of "
        "particle\n";
    static constexpr float kCountPerSecond = 100.0f;
    static constexpr float kMinCount = 1.0f;
    static constexpr float kMaxCount = 2000.0f;

    explicit GroupBrush(PartEditor* editor);

    void Render(const math::Vec2&, float) override {}
    void Update(float dt) override;
    void OnClick() override;
    bool OnRightClick(const math::Vec2& position) override;

private:
    PartEditor* Editor() const { return static_cast<PartEditor*>(editor_); }
    float count_ = 100.0f;
};

// Key 2: the picked sprite becomes the current group's image.
class SpriteSelectBrush : public editor::EditorBrush {
public:
    using EditorBrush::EditorBrush;
    void Render(const math::Vec2&, float) override {}
    void OnItemChosen(const std::string& name) override;
};

}  // namespace part2d
