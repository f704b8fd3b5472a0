// The one interface between a document that hosts an editor and that editor, which lives in a
// layer above every host: a host is a document of the editors (editor::GameBase) and attaches
// an editor::HostedEditor on its editor key, made by the factory the editors install
// (background::BGScene::SetEditorFactory for background scenes; every host kind has one such
// setter). Element kinds that other layers add hand their brushes to an attached editor through
// RegisterBrush.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/math_types.h"

namespace editor {

class EditorBrush;

// A document the editors save, load and clear.
class GameBase {
public:
    virtual ~GameBase() = default;
    virtual bool Save(const std::string& path) = 0;
    virtual bool Load(const std::string& path) = 0;
    virtual bool Clear() = 0;
};

// Makes a brush for the editor that asks (custom element kinds register one each).
using BrushCreator = std::function<EditorBrush*()>;

// The editor attached to a document: it hears the host's input and is updated and drawn with
// it. Every operation does nothing by default.
class HostedEditor {
public:
    virtual ~HostedEditor() = default;
    // Called when the host opens the editor, and before the host replaces its document.
    virtual void OnActivate();
    virtual void OnDeactivate();
    virtual void Update(float dt);
    virtual void Render(const math::Vec2& camera, float zoom);
    virtual void OnKeyDown(int key);
    virtual void OnKeyHeld(int key);
    virtual void OnMouseMove(const math::Vec2& position, const math::Vec2& delta);
    virtual void OnMousePressed(int button, const math::Vec2& position);
    virtual void OnMouseReleased(int button, const math::Vec2& position);
    virtual void OnMouseWheel(int step, const math::Vec2& position);
    // Null drops the current brush (a host does so before it saves or clears itself).
    virtual void SetBrush(EditorBrush* brush);
    // Debug drawing toggled on and no selection panel open.
    virtual bool IsDebugDrawOn() const;
    // A selection panel is open (its widget visible): a host leaves its front layer undrawn.
    virtual bool IsSelectionPanelOpen() const;
    virtual void RegisterBrush(const std::string& name, int key, BrushCreator create);
};

// Makes the editor a host of kind `Host` attaches on its editor key.
template <class Host>
using EditorFactory = std::function<std::unique_ptr<HostedEditor>(Host* host)>;

}  // namespace editor
