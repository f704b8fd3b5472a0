// editor::EditorBrush: the current tool of an editor. The editor hands it the pointer's clicks,
// the arrow keys, Shift and Ctrl, the wheel and Insert/Delete (alpha); a brush that has finished
// sets its done flag and the editor deletes it on its next update. Positions are screen units.
#pragma once

#include <string>

#include "core/math_types.h"

namespace editor {

class EditorMain;

class EditorBrush {
public:
    explicit EditorBrush(EditorMain* editor) : editor_(editor) {}
    virtual ~EditorBrush() = default;
    EditorBrush(const EditorBrush&) = delete;
    EditorBrush& operator=(const EditorBrush&) = delete;

    virtual void Render(const math::Vec2& view_offset, float zoom) = 0;
    virtual void Update(float dt);
    // The left button went down, and came up.
    virtual void OnPress();
    virtual void OnClick();
    // A right click; true when the brush took it.
    virtual bool OnRightClick(const math::Vec2& position);
    // -1 for Up, +1 for Down.
    virtual void OnUpDown(int step);
    virtual void OnCtrl();
    virtual void OnShift();
    // Whether presses a host filters through EditorMain::ForwardMousePressed reach the editor
    // while this brush is current.
    virtual bool AcceptsPress() const;
    // The pointer moved by `delta` while Shift is held.
    virtual void OnDrag(const math::Vec2& delta);
    // -1 for Left, +1 for Right, or 5 x the wheel's direction.
    virtual void OnLeftRight(int step);
    // alpha += delta, kept within [0, 1].
    virtual void AdjustAlpha(float delta);
    bool IsDone() const { return done_; }
    // The brush's help text at (0.01, 0.5).
    virtual void ShowHelp();
    math::Vec2 GetViewOffset() const;
    // The world position under the pointer: view offset + pointer / zoom.
    math::Vec2 GetWorldPos() const;
    float GetZoom() const;
    // An entry was picked in the open list panel.
    virtual void OnItemChosen(const std::string& name);

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetHelpText() const { return help_text_; }
    float GetAlpha() const { return alpha_; }
    int GetRotation() const { return rotation_; }
    void SetDone() { done_ = true; }

protected:
    EditorMain* editor_;
    std::string name_;
    int rotation_ = 0;
    float alpha_ = 1.0f;
    bool done_ = false;
    std::string help_text_;
};

}  // namespace editor
