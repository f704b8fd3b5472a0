// The card level editor: lays out a card-table board by hand on the live table. TableEditor
// edits any TableBase board through one brush; CardLevelEditor adds the tri-peaks keys (C for
// the card brush, F9 save, F10 load through the file dialogs, folder "levels"). TileBrush
// carries one tile made by the board, shows it in red where it would go and places it on a
// left click. Positions are in screen units, like the mouse position.
#pragma once

#include <memory>
#include <string>

#include "core/input_manager.h"
#include "core/math_types.h"
#include "minigames/cards/table_base.h"

struct lua_State;

namespace hom {

class TableEditor;

class TableBrush {
public:
    TableBrush(TableEditor* editor, const std::string& name) : editor_(editor), name_(name) {}
    virtual ~TableBrush() = default;
    TableBrush(const TableBrush&) = delete;
    TableBrush& operator=(const TableBrush&) = delete;

    virtual void Preview() {}
    virtual void Commit() = 0;
    virtual void SetPos(const math::Vec2& position) { position_ = position; }
    // Up and Down keys.
    virtual void StepLayer(int) {}
    // The mouse wheel.
    virtual void WheelLayer(int) {}
    // Takes the carried element off the board.
    virtual void Lift() = 0;
    virtual void AfterLift() {}

    // The layer the brush works on (0 for brushes without one).
    virtual int GetLayer() const { return 0; }
    const math::Vec2& GetPos() const { return position_; }
    const std::string& GetName() const { return name_; }

protected:
    math::Vec2 position_{0.0f, 0.0f};
    TableEditor* editor_;
    std::string name_;
};

class TileBrush : public TableBrush {
public:
    static constexpr uint32_t kPreviewColor = 0xFFFF0000u;
    static constexpr uint32_t kPlacedColor = 0xFFFFFFFFu;

    TileBrush(TableEditor* editor, const std::string& name, int value);
    // Takes the carried tile off the board and deletes it.
    ~TileBrush() override;

    void Preview() override;
    // Places the tile; the brush then carries a new one. A refused place keeps the tile.
    void Commit() override;
    void StepLayer(int step) override;
    void WheelLayer(int step) override { StepLayer(step); }
    void Lift() override;

    int GetLayer() const override { return layer_; }
    TableTile* GetTile() const { return tile_; }
    int GetValue() const { return value_; }

private:
    // Takes the tile off the board and puts it at the pointer in `color`; false when refused.
    bool Place(uint32_t color);

    int layer_ = 0;
    TableTile* tile_ = nullptr;
    int value_;
};

class TableEditor : public editor::HostedEditor {
public:
    explicit TableEditor(TableBase* board);
    ~TableEditor() override;
    TableEditor(const TableEditor&) = delete;
    TableEditor& operator=(const TableEditor&) = delete;

    // The red preview tile, and the help text when shown.
    void Render(const math::Vec2& camera, float zoom) override;
    void Render() { Render(math::Vec2(0.0f, 0.0f), 1.0f); }
    // Prints the brush's layer and the top layer under the pointer.
    void Update(float dt) override;
    void OnMousePressed(int button, const math::Vec2& position) override;
    void OnMouseHeld(int button, const math::Vec2& position) override;
    void OnMouseMove(const math::Vec2& position, const math::Vec2& delta) override;
    void OnMouseWheel(int direction, const math::Vec2& position) override;
    void OnKeyDown(int key) override;
    // Deletes the brush (and its carried tile); the board's brushes are its own (SetBrush by
    // name).
    void SetBrush(std::nullptr_t) override;
    void DropBrush() { brush_.reset(); }
    void LiftBrush() override;
    void AfterLift() override;

    // A TileBrush of that element kind becomes the brush (the old one is deleted).
    void SetBrush(const std::string& name, int value);

    TableBrush* GetBrush() const { return brush_.get(); }
    TableBase* GetBoard() const { return board_; }
    bool IsBrushChosen() const { return brush_chosen_; }
    bool IsHelpShown() const { return help_shown_; }
    // Updated by its board at least once: input reaches it from then on (an editor made while
    // an event is handed out does not take that same event).
    bool IsLive() const { return live_; }

protected:
    std::unique_ptr<TableBrush> brush_;
    TableBase* board_;
    bool brush_chosen_ = false;
    bool help_shown_ = true;
    std::string help_text_;
    bool live_ = false;
};

// Passes the game's mouse and key input to the board's forwarding operations while its editor
// is the board's current one.
class TableEditorInput : public input::MouseListener, public input::KeyboardListener {
public:
    explicit TableEditorInput(TableEditor* editor) : editor_(editor) {}

    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;
    void OnMouseWheel(int direction, math::Vec2* position) override;
    void OnKeyDown(input::KeyState* key) override;

private:
    // The board, while the editor is the one attached to it.
    TableBase* Board() const;

    TableEditor* editor_;
};

class CardLevelEditor : public TableEditor {
public:
    static constexpr const char* kHelpText =
        "C    Place Card\t\t\t\n\t\t\t\t\t\t\t\nH    Toggle Help           \nF9   Save\t\t\t\t\t\n"
        "F10  Load\t\t\t\t\t\n";
    static constexpr const char* kFolder = "levels";
    static constexpr const char* kExtension = "lua";

    explicit CardLevelEditor(TableBase* board);
    ~CardLevelEditor() override;

    void OnKeyDown(int key) override;

private:
    TableEditorInput input_{this};
};

// Makes the tri-peaks table's edit mode use a CardLevelEditor.
void RegisterCardLevelEditor();
// That, and the console command CardEditor() on the state.
void RegisterCardLevelEditorLua(lua_State* L);

}  // namespace hom
