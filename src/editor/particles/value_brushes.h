// The particle editor's value brushes: the user fixes one, two or four nodes with left clicks
// (each follows the pointer until it is clicked; a right click takes the last one back) and the
// brush writes a setting of the current group from them every frame. Force2Brush measures its
// nodes from the group's centre (initial force, gravity, lifespan, speed stretching), Box2Brush
// from fixed anchors on the screen (particle sizes). Without a current group they do nothing.
#pragma once

#include <string>
#include <vector>

#include "core/math_types.h"
#include "editor/framework/editor_brush.h"

namespace part2d {

class PartEditor;
class PartGroup;

// The node mechanics both bases share.
class NodeBrush : public editor::EditorBrush {
public:
    NodeBrush(PartEditor* editor, int node_count, const char* help);

    void Update(float dt) override;
    void OnClick() override;
    bool OnRightClick(const math::Vec2& position) override;

protected:
    // The current group, when there is one and a system.
    PartGroup* Group() const;
    math::Vec2 Centre() const;
    virtual void SetNode() = 0;
    virtual std::string GetLabel(int node) const = 0;
    virtual void Apply() = 0;
    // The last node drawn (the one following the pointer).
    int LastShown() const { return node_index_ < node_count_ ? node_index_ : node_count_ - 1; }

    int node_index_ = 0;
    int node_count_;
    std::vector<math::Vec2> nodes_;
};

class Force2Brush : public NodeBrush {
public:
    using NodeBrush::NodeBrush;
    void Render(const math::Vec2& view_offset, float zoom) override;

protected:
    // The pointer's node at the world position, the later ones at the group's centre.
    void SetNode() override;
};

class Box2Brush : public NodeBrush {
public:
    using NodeBrush::NodeBrush;
    void Render(const math::Vec2& view_offset, float zoom) override;

protected:
    // The pointer's node is its distance from the node's anchor, each way; later ones (0, 0).
    void SetNode() override;
    virtual math::Vec2 GetAnchor(int node) const = 0;
};

class InitialForceBrush : public Force2Brush {
public:
    static constexpr const char* kHelp =
        "[LMB]:\tDefine min/max nodes \n[RMB]: Clear last node nodes ";
    explicit InitialForceBrush(PartEditor* editor) : Force2Brush(editor, 2, kHelp) {}

protected:
    std::string GetLabel(int) const override { return std::string(); }
    void Apply() override;
};

class GravityBrush : public Force2Brush {
public:
    static constexpr const char* kHelp = "[LMB] set gravity direction and magnitude";
    explicit GravityBrush(PartEditor* editor) : Force2Brush(editor, 1, kHelp) {}

protected:
    std::string GetLabel(int) const override { return "gravity"; }
    void Apply() override;
};

class LifespanBrush : public Force2Brush {
public:
    static constexpr const char* kHelp =
        "[LMB]:\tDefine min/max nodes \n[RMB]: Clear last node nodes ";
    explicit LifespanBrush(PartEditor* editor) : Force2Brush(editor, 2, kHelp) {}

protected:
    std::string GetLabel(int node) const override;
    void Apply() override;
};

class StretchPartBrush : public Force2Brush {
public:
    static constexpr const char* kHelp = "[LMB] Set speed-stretching\n[RMB] Clear speed-stretch";
    explicit StretchPartBrush(PartEditor* editor) : Force2Brush(editor, 1, kHelp) {}
    // Clears the stretching and ends the brush.
    bool OnRightClick(const math::Vec2& position) override;

protected:
    std::string GetLabel(int) const override { return "Stretch force"; }
    void Apply() override;
};

class ParticleSizeBrush : public Box2Brush {
public:
    static constexpr const char* kHelp = "[LMB]:\tDefine Size \n[RMB]: Clear any set nodes ";
    explicit ParticleSizeBrush(PartEditor* editor) : Box2Brush(editor, 4, kHelp) {}

protected:
    // Node i at ((i / 2) * 0.5 + 0.25, (i % 2) * 0.5 + 0.25).
    math::Vec2 GetAnchor(int node) const override;
    std::string GetLabel(int node) const override;
    void Apply() override;
};

}  // namespace part2d
