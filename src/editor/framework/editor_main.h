// editor::EditorMain: the editor a host attaches over its document (core/editor_host.h). It
// takes the host's frame step and input, holds the current brush, makes brushes from the keys
// registered for them, snaps the pointer to a grid, shows a help text, saves and loads the
// document through the file dialogs (F9, F10) and gives undo and redo (Ctrl+Z, Ctrl+X) over
// numbered snapshot files of the document written to the save folder's autosave/ folder: the
// numbering runs on across editors, while each editor walks back only over the files it wrote
// itself (two editors open over one room undo each its own document). At most one list panel
// (editor_panel.h) is open, for the current brush: it closes when that brush goes.
//
// Keys: Space drops the brush and the panel; D debug drawing; G grid snap; H help; U the UI
// on or off; V the panel shown or hidden; F9 save; F10 load; any other key makes the brush
// registered under it. Shift and Ctrl go to the brush; Up, Down, Left, Right, Insert and Delete
// held go to the brush every frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/editor_host.h"
#include "core/math_types.h"
#include "core/named_set.h"

namespace editor {

class EditorPanel;
class EditorImagePanel;
class EditorSelectionPanel;

// A key that makes a brush.
struct BrushEntry {
    std::string name;
    int key = 0;
    BrushCreator creator;
};

// What the editors of the program share about snapshot files.
struct SnapshotState {
    // The number the next new snapshot file takes: a new editor continues the numbering.
    int next = 0;
    // The folder the files go to (ends with '/'); "": the save folder's autosave/.
    std::string folder;
    // Why the last snapshot could not be written ("" when it was).
    std::string failure;
};

// One snapshot an editor wrote: its number and its file ("" when it could not be written).
struct SnapshotFile {
    int number = 0;
    std::string path;
};

class EditorMain : public HostedEditor {
public:
    static constexpr int kLeftButton = 0;
    static constexpr int kRightButton = 1;
    static constexpr int kMiddleButton = 2;
    static constexpr const char* kDefaultHelp =
        "Editor Help [H]:\t\t\t\t\t\t\n(C): Build continuous barrier\t\t\t\n(B): Build discreet "
        "barrier\t\t\t\n(P): Place platforms\t\t\t\t\t\n(W): Place Waypoint\t\t\t\t\t\n(S): "
        "Place Startpoint\t\t\t\t\t\n\n\n(1): Place ingame decals\t\t\t\t\n(3): Place "
        "AI\t\t\t\t\t\t\t\n(4): Place Animations\t\t\t\t\t\n(5): Place FG decals\t\t\t\t\t\n(6): "
        "Place FG animatinos\t\t\t\t\n(9): Place Action Bubbles\t\t\t\t\n(0): Place Interactive "
        "Objects\t\n(F9): Save\t\t\t\t\t\t\t\t\n(F10): Load\t\t\t\t\t\t\t\n";
    static constexpr const char* kSaveTitle = "Save level File";
    static constexpr const char* kLoadTitle = "Load level File";
    // How long a snapshot failure stays on screen, in seconds.
    static constexpr float kFailureShown = 6.0f;

    // Takes a snapshot of the document as it is.
    explicit EditorMain(GameBase* document);
    ~EditorMain() override;
    EditorMain(const EditorMain&) = delete;
    EditorMain& operator=(const EditorMain&) = delete;

    void Update(float dt) override;
    void Render(const math::Vec2& view_offset, float zoom) override;
    void OnKeyDown(int key) override;
    void OnKeyHeld(int key) override;
    // The host passes the new position and the motion since the last one.
    void OnMouseMove(const math::Vec2& position, const math::Vec2& delta) override;
    void OnMousePressed(int button, const math::Vec2& position) override;
    void OnMouseReleased(int button, const math::Vec2& position) override;
    void OnMouseWheel(int direction, const math::Vec2& position) override;
    // A right click the brush did not take, and a left click without a brush.
    virtual bool OnRightClick(const math::Vec2& position);
    virtual bool OnLeftClick(const math::Vec2& position);

    // Deletes the current brush and makes `brush` current (null: none); a panel opened for
    // another brush closes.
    void SetBrush(std::unique_ptr<EditorBrush> brush);
    void SetBrush(std::nullptr_t) override { SetBrush(std::unique_ptr<EditorBrush>()); }
    // The first registration of a name (any letter case) wins.
    void RegisterBrush(const std::string& name, int key, BrushCreator creator) override;
    bool IsDebugDrawOn() const override;
    bool IsSelectionPanelOpen() const override { return IsPanelVisible(); }
    // A press reaches OnMousePressed when no brush was chosen yet or the brush accepts presses.
    void ForwardMousePressed(int button, const math::Vec2& position);

    // The open panel is replaced by a new one for `brush`, shown.
    EditorImagePanel* OpenImagePanel(EditorBrush* brush, const std::string& title);
    EditorSelectionPanel* OpenSelectionPanel(EditorBrush* brush, const std::string& title);
    EditorPanel* GetPanel() const { return panel_.get(); }
    bool IsPanelVisible() const;

    // Undo and redo load only the files this editor wrote.
    void TakeSnapshot();
    void Undo();
    void Redo();
    // <save folder>/autosave/<base name>_<number, three digits> ("" without a folder).
    std::string GetSnapshotName(int number) const;
    static SnapshotState& Snapshots();
    const std::string& GetSnapshotBaseName() const { return snapshot_base_; }
    // The position the next snapshot takes in this editor's files, and how many there are.
    int GetSnapshotIndex() const { return snapshot_index_; }
    int GetSnapshotCount() const { return int(snapshot_files_.size()); }
    // Where snapshots go from now on ("" finds the save folder's autosave/ again).
    static void SetSnapshotFolder(const std::string& folder);

    EditorBrush* GetBrush() const { return brush_.get(); }
    GameBase* GetDocument() const { return document_; }
    const math::Vec2& GetPointer() const { return pointer_; }
    const math::Vec2& GetViewOffset() const { return view_offset_; }
    float GetZoom() const { return zoom_; }
    bool IsSnapOn() const { return snap_; }
    const std::string& GetHelpText() const { return help_text_; }
    bool IsHelpShown() const { return help_shown_; }
    bool IsNoBrushChosenYet() const { return no_brush_chosen_; }
    const std::string& GetFileExtension() const { return file_extension_; }
    int GetBrushCount() const { return brushes_.Count(); }
    // Prints `text` with the default font at `pos` over a dim backing, drawn now, so that the
    // editors' texts stay readable over any picture.
    static void PrintBoxed(const math::Vec2& pos, const std::string& text);
    // The backing alone (for a text printed elsewhere).
    static void DrawBacking(const math::Vec2& pos, const std::string& text);
    // A message shown over the editor for a few seconds (a snapshot that was not written).
    void Tell(const std::string& message);
    const std::string& GetToldMessage() const { return told_; }

protected:
    void SetHelpText(const std::string& text) { help_text_ = text; }
    void SetFileExtension(const std::string& ext) { file_extension_ = ext; }
    void SetAutosave(bool on) { autosave_ = on; }
    void SetSnapshotBaseName(const std::string& name) { snapshot_base_ = name; }
    // Called right before undo, redo or F10 clears or loads the document: an editor whose
    // brush holds parts of the document drops it here.
    virtual void BeforeDocumentLoad() {}
    // The snapshot of every editor: the brush's finish, Space; a right click always.
    void AutoSnapshot() {
        if (autosave_) TakeSnapshot();
    }

    std::unique_ptr<EditorBrush> brush_;
    GameBase* document_;
    math::Vec2 pointer_;
    bool snap_ = false;
    math::Vec2 grid_origin_;
    math::Vec2 grid_cell_{0.0125f, 0.016666668f};
    std::string help_text_ = kDefaultHelp;
    bool help_shown_ = true;
    bool no_brush_chosen_ = true;
    bool debug_draw_ = true;
    std::unique_ptr<EditorPanel> panel_;
    math::Vec2 view_offset_;
    float zoom_ = 1.0f;
    num::OwningNamedSet<BrushEntry> brushes_{true};
    // The registry's order (the named set is keyed by name).
    std::vector<BrushEntry*> brush_order_;
    std::string file_extension_ = "lua";
    bool autosave_ = false;
    std::string told_;
    float told_left_ = 0.0f;

private:
    // The brush becomes `brush`; a panel that belongs to another brush closes.
    void ReplaceBrush(std::unique_ptr<EditorBrush> brush);
    // Loads this editor's snapshot at `index`.
    void LoadSnapshot(int index);

    std::string snapshot_base_ = "auto";
    std::vector<SnapshotFile> snapshot_files_;
    int snapshot_index_ = 0;
};

}  // namespace editor
