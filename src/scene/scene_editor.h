// What a background scene asks of the editors, which live in a layer above it: the document
// interface a scene implements (editor::GameBase) and the operations a scene calls on the
// editor it attaches on its editor key (background::SceneEditor). The background editor
// implements SceneEditor and installs itself with BGScene::SetEditorFactory; custom element
// kinds hand their brushes to it through RegisterBrush.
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

}  // namespace editor

namespace background {

class BGScene;

// Makes a brush for the editor that asks (custom element kinds register one each).
using BrushCreator = std::function<editor::EditorBrush*()>;

// The editor attached to a scene: it hears the scene's input and is updated and drawn with it.
// Every operation does nothing by default.
class SceneEditor {
public:
    virtual ~SceneEditor() = default;
    virtual void Update(float dt);
    virtual void Render(const math::Vec2& camera, float zoom);
    virtual void OnKeyDown(int key);
    virtual void OnKeyHeld(int key);
    virtual void OnMouseMove(const math::Vec2& position, const math::Vec2& delta);
    virtual void OnMousePressed(int button, const math::Vec2& position);
    virtual void OnMouseReleased(int button, const math::Vec2& position);
    virtual void OnMouseWheel(int step, const math::Vec2& position);
    // Null drops the current brush (the scene does so before it saves or clears itself).
    virtual void SetBrush(editor::EditorBrush* brush);
    // Debug drawing toggled on and no selection panel open.
    virtual bool IsDebugDrawOn() const;
    // A selection panel is open (its widget visible): the front layer is not drawn then.
    virtual bool IsSelectionPanelOpen() const;
    virtual void RegisterBrush(const std::string& name, int key, BrushCreator create);
};

// Makes the editor a scene attaches on its editor key.
using SceneEditorFactory = std::function<std::unique_ptr<SceneEditor>(BGScene* scene)>;

}  // namespace background
