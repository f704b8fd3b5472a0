// The one interface between a document that hosts an editor and that editor, which lives in a
// layer above every host: a host keeps an editor::EditorSlot, which attaches an
// editor::HostedEditor on the host's editor key, made by the factory the editors install for
// the host's kind (background::BGScene::SetEditorFactory for background scenes; every host kind
// has one such setter), and forwards the host's input to it. Element kinds that other layers add
// hand their brushes to an attached editor through RegisterBrush.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// Makes a brush for the editor that asks (custom element kinds register one each); null
// makes none.
using BrushCreator = std::function<std::unique_ptr<EditorBrush>()>;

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
    // A button kept down (every frame while it is).
    virtual void OnMouseHeld(int button, const math::Vec2& position);
    virtual void OnMouseReleased(int button, const math::Vec2& position);
    virtual void OnMouseWheel(int step, const math::Vec2& position);
    // Drops the current brush (a host does so before it saves or clears itself); only the
    // editor itself hands a brush over (editor::EditorMain::SetBrush, which takes it).
    virtual void SetBrush(std::nullptr_t);
    // The brush's carried element taken off the document while the host looks at the document
    // as it stands (counts, saves), and put back after.
    virtual void LiftBrush();
    virtual void AfterLift();
    // Debug drawing toggled on and no selection panel open.
    virtual bool IsDebugDrawOn() const;
    // A selection panel is open (its widget visible): a host leaves its front layer undrawn.
    virtual bool IsSelectionPanelOpen() const;
    virtual void RegisterBrush(const std::string& name, int key, BrushCreator create);
};

// Makes the editor a host of kind `Host` attaches on its editor key.
template <class Host>
using EditorFactory = std::function<std::unique_ptr<HostedEditor>(Host* host)>;

// The editor slot of a host: the factory the editors installed for the host's kind, the key
// that opens and closes the editor, the editor it owns and the forwarding of the host's input
// to it. Open activates the editor and Close deactivates it; an editor closed from inside one
// of its own handlers is kept until the handler has returned (the next Update or the slot's
// end), so a key of its own may close it.
template <class Host>
class EditorSlot {
public:
    static constexpr int kNoKey = -1;

    explicit EditorSlot(int toggle_key = kNoKey) : toggle_key_(toggle_key) {}
    ~EditorSlot() { Close(); }
    EditorSlot(const EditorSlot&) = delete;
    EditorSlot& operator=(const EditorSlot&) = delete;

    // The factory of every host of kind `Host` (null: none installed).
    static void SetFactory(EditorFactory<Host> factory) { Factory() = std::move(factory); }
    static bool HasFactory() { return bool(Factory()); }

    void SetToggleKey(int key) { toggle_key_ = key; }
    HostedEditor* Get() const { return editor_.get(); }
    bool IsOpen() const { return editor_ != nullptr; }

    // An editor made by the installed factory, activated; the open one when there is one; null
    // when none is installed or it made none.
    HostedEditor* Open(Host* host) {
        if (!editor_ && Factory()) Attach(Factory()(host));
        return editor_.get();
    }
    // Takes `editor` (activated) in place of the open one (deactivated and deleted); null
    // closes.
    void Attach(std::unique_ptr<HostedEditor> editor) {
        Close();
        editor_ = std::move(editor);
        if (editor_) editor_->OnActivate();
    }
    void Close() {
        if (!editor_) return;
        std::unique_ptr<HostedEditor> old = std::move(editor_);
        old->OnDeactivate();
        if (depth_ > 0) retired_.push_back(std::move(old));
    }

    // The toggle key closes an open editor or opens one; then the key goes to the editor, so
    // the press that opens it reaches it and the one that closes it does not. False when the
    // toggle key found no editor to open (no factory, or it made none).
    bool OnKeyDown(Host* host, int key) {
        bool opened = true;
        if (key == toggle_key_ && toggle_key_ != kNoKey) {
            if (editor_)
                Close();
            else
                opened = Open(host) != nullptr;
        }
        Forward([key](HostedEditor& e) { e.OnKeyDown(key); });
        return opened;
    }
    void OnKeyHeld(int key) {
        Forward([key](HostedEditor& e) { e.OnKeyHeld(key); });
    }
    void OnMousePressed(int button, const math::Vec2& position) {
        Forward([&](HostedEditor& e) { e.OnMousePressed(button, position); });
    }
    void OnMouseHeld(int button, const math::Vec2& position) {
        Forward([&](HostedEditor& e) { e.OnMouseHeld(button, position); });
    }
    void OnMouseReleased(int button, const math::Vec2& position) {
        Forward([&](HostedEditor& e) { e.OnMouseReleased(button, position); });
    }
    // The pointer's position and its motion since the last move.
    void OnMouseMove(const math::Vec2& position, const math::Vec2& delta) {
        Forward([&](HostedEditor& e) { e.OnMouseMove(position, delta); });
    }
    void OnMouseWheel(int step, const math::Vec2& position) {
        Forward([&](HostedEditor& e) { e.OnMouseWheel(step, position); });
    }
    // Deletes editors closed during their own handlers, then updates the open one.
    void Update(float dt) {
        if (depth_ == 0) retired_.clear();
        Forward([dt](HostedEditor& e) { e.Update(dt); });
    }
    void Render(const math::Vec2& camera, float zoom) {
        Forward([&](HostedEditor& e) { e.Render(camera, zoom); });
    }

private:
    static EditorFactory<Host>& Factory() {
        static EditorFactory<Host> factory;
        return factory;
    }
    template <class Call>
    void Forward(Call call) {
        if (!editor_) return;
        ++depth_;
        call(*editor_);
        --depth_;
    }

    std::unique_ptr<HostedEditor> editor_;
    std::vector<std::unique_ptr<HostedEditor>> retired_;
    int toggle_key_;
    int depth_ = 0;
};

}  // namespace editor
