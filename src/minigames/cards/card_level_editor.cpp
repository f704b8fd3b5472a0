/*
 * Edits a card table in place: a brush carries one tile under the pointer, shows it on the board
 * as a preview and leaves it there on a left click. Each frame Update lifts the carried tile to
 * look at what lies beneath it, and Render puts it back through Preview. Right clicks remove what
 * is under the pointer, and keys change the layer, toggle the help, or save and load the level.
 * Input events enter through TableEditorInput, which hands them to the board only while its editor
 * is the board's current one.
 */
#include "minigames/cards/card_level_editor.h"

#include <utility>

#include "application/game_script.h"
#include "core/input_manager.h"
#include "minigames/cards/transient_backdrop.h"
#include "platform/win32/win32_keys.h"
#include "render/text/font_manager.h"
#include "uikit/ui_manager.h"

namespace hom {

namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kKeyC = 'C';
constexpr int kKeyH = 'H';
constexpr int kKeyF9 = win32::vk::F1 + 8;
constexpr int kKeyF10 = win32::vk::F1 + 9;

// A dialog path of up to 3 characters is no choice.

}  // namespace

// --- TileBrush ------------------------------------------------------------------------------

TileBrush::TileBrush(TableEditor* editor, const std::string& name, int value)
    : TableBrush(editor, name), value_(value) {
    // The brush owns this tile until Commit leaves it on the board.
    tile_ = editor->GetBoard()->CreateTile(name, value);
}

TileBrush::~TileBrush() {
    if (!tile_) return;
    // The preview may have put the tile on the board, so it must come off before it is deleted, or
    // the board would keep a dangling pointer.
    editor_->GetBoard()->RemoveTile(tile_);
    delete tile_;
}

bool TileBrush::Place(uint32_t color) {
    TableBase* board = editor_->GetBoard();
    // The tile comes off first, so its own last preview neither blocks the new place nor leaves it
    // on the board twice. If the position has no anchor it stays off.
    board->RemoveTile(tile_);
    int column = 0, row = 0;
    if (!board->PosToAnchor(position_, column, row)) return false;
    tile_->SetColour(color);
    return board->AddTile(tile_, layer_, column, row);
}

void TileBrush::Preview() {
    if (tile_) Place(kPreviewColor);
}

void TileBrush::Commit() {
    if (!tile_) return;
    // A refused place leaves the tile with the brush for the next click.
    if (!Place(kPlacedColor)) return;
    // The placed tile now belongs to the board. A fresh one is made so that the next preview does
    // not move the tile just placed.
    tile_ = editor_->GetBoard()->CreateTile(name_, value_);
}

void TileBrush::Lift() {
    if (tile_) editor_->GetBoard()->RemoveTile(tile_);
}

void TileBrush::StepLayer(int step) {
    const int count = editor_->GetBoard()->GetLayerCount();
    layer_ += step;
    // The top limit is the layer count itself, one past the last index: with 3 layers the brush
    // can stand on 0 to 3, and so above all existing ones.
    if (layer_ < 0) layer_ = 0;
    if (layer_ > count) layer_ = count;
}

// --- TableEditor ----------------------------------------------------------------------------

TableEditor::TableEditor(TableBase* board) : board_(board) {}

TableEditor::~TableEditor() = default;

void TableEditor::SetBrush(const std::string& name, int value) {
    brush_chosen_ = true;
    auto brush = std::make_unique<TileBrush>(this, name, value);
    brush_.reset();
    brush_ = std::move(brush);
}

void TableEditor::SetBrush(std::nullptr_t) { DropBrush(); }

void TableEditor::LiftBrush() {
    if (brush_) brush_->Lift();
}

void TableEditor::AfterLift() {
    if (brush_) brush_->AfterLift();
}

void TableEditor::Update(float) {
    // TableEditorInput ignores events until this is set, so an editor hears nothing before its
    // first update.
    live_ = true;
    if (!brush_) return;
    FontManager& fonts = FontManager::GetInstance();
    fonts.Print(math::Vec2(0.01f, 0.01f), "Layer : %i", brush_->GetLayer());
    // With the carried tile still on the board, PickTile could return it instead of the tile
    // beneath. Lift and AfterLift enclose such lookups.
    brush_->Lift();
    const TableTile* top = board_->PickTile(brush_->GetPos());
    fonts.Print(math::Vec2(0.01f, 0.02f), "Top : %i", top ? top->GetLayerIndex() : 0);
    brush_->AfterLift();
}

void TableEditor::Render(const math::Vec2&, float) {
    if (brush_) brush_->Preview();
    if (help_shown_)
        FontManager::GetInstance().Print(math::Vec2(0.0f, 0.5f), "%s", help_text_.c_str());
}

void TableEditor::OnMousePressed(int button, const math::Vec2& position) {
    // Removing needs a brush as well as placing does, and presses over a UI image are left to the
    // UI.
    if (!brush_ || GetUIMan()->IsMouseOverImage(position)) return;
    brush_->SetPos(position);
    if (button == kLeftButton) {
        brush_->Commit();
        return;
    }
    if (button != kRightButton) return;
    // The carried tile must be off the board here: picked and deleted as a board tile, it would
    // leave the brush with a dangling pointer.
    brush_->Lift();
    // One thing per press: a decoration, else a tile, else a backdrop element.
    if (TableDeco* deco = board_->DecoAt(position)) {
        board_->RemoveDeco(deco);
        delete deco;
    } else if (TableTile* tile = board_->PickTile(position)) {
        board_->RemoveTile(tile);
        delete tile;
    } else if (TransientElement* element = board_->BackdropElementAt(position)) {
        // Unlike the decoration and the tile, the element is not deleted here, only removed
        // through the board.
        board_->RemoveBackdropElement(element);
    }
    brush_->AfterLift();
}

void TableEditor::OnMouseHeld(int button, const math::Vec2& position) {
    // Each held event counts as a new press, so dragging with the left button lays a trail of
    // tiles. It needs a brush picked through SetBrush first.
    if (brush_chosen_ && button == kLeftButton) OnMousePressed(button, position);
}

void TableEditor::OnMouseMove(const math::Vec2& position, const math::Vec2&) {
    // The brush moves before the button check, so dragging with the right button removes things at
    // the new position.
    if (brush_) brush_->SetPos(position);
    if (input::MouseManager::GetInstance().GetButton(kRightButton).down)
        OnMousePressed(kRightButton, position);
}

void TableEditor::OnMouseWheel(int direction, const math::Vec2&) {
    if (brush_) brush_->WheelLayer(direction > 0 ? 1 : -1);
}

void TableEditor::OnKeyDown(int key) {
    switch (key) {
        case win32::vk::Space:
            // Destroys the brush and its carried tile; tiles already placed stay on the board.
            brush_.reset();
            break;
        case win32::vk::Up:
            if (brush_) brush_->StepLayer(1);
            break;
        case win32::vk::Down:
            if (brush_) brush_->StepLayer(-1);
            break;
        case kKeyH:
            help_shown_ = !help_shown_;
            break;
        default:
            break;
    }
}

// --- CardLevelEditor ------------------------------------------------------------------------

CardLevelEditor::CardLevelEditor(TableBase* board) : TableEditor(board) { help_text_ = kHelpText; }

CardLevelEditor::~CardLevelEditor() = default;

void CardLevelEditor::OnKeyDown(int key) {
    GameScript* script = script::GetScript();
    if (key == kKeyC) {
        SetBrush("card", 1);
        // A new brush has not seen the pointer yet; without this its preview would not follow
        // until the next mouse move.
        brush_->SetPos(input::MouseManager::GetInstance().GetPosition());
    } else if (key == kKeyF9) {
        const std::string path =
            script ? script->GetSaveFileEx(kExtension, "", kFolder, "") : std::string();
        if (filedialog::IsChosenPath(path)) board_->Save(path, TABLE_ALL);
    } else if (key == kKeyF10) {
        const std::string path =
            script ? script->GetOpenFileEx(kExtension, "", kFolder, "") : std::string();
        if (!filedialog::IsChosenPath(path)) return;
        // The carried tile stays with the brush, off the board the load clears. The load
        // replaces this editor (the board keeps the old one until its next update): nothing
        // of it is used afterwards.
        LiftBrush();
        board_->Load(path, TABLE_ALL);
        return;
    } else {
        TableEditor::OnKeyDown(key);
    }
}

// --- TableEditorInput -----------------------------------------------------------------------

TableBase* TableEditorInput::Board() const {
    TableBase* board = editor_->GetBoard();
    // All three conditions matter after a load: the replaced editor can live on for a while, but
    // it is no longer the board's editor, so its input object passes nothing on.
    return board && editor_->IsLive() && board->GetEditor() == editor_ ? board : nullptr;
}

void TableEditorInput::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    if (TableBase* board = Board(); board && button && position)
        board->OnMousePressed(button->id, *position);
}

void TableEditorInput::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    if (TableBase* board = Board(); board && from && to) board->OnMouseMove(*from, *to);
}

void TableEditorInput::OnMouseWheel(int direction, math::Vec2* position) {
    if (TableBase* board = Board(); board && position) board->OnMouseWheel(direction, *position);
}

void TableEditorInput::OnKeyDown(input::KeyState* key) {
    if (TableBase* board = Board(); board && key) board->OnKeyDown(key->code);
}

}  // namespace hom
