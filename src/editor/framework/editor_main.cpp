/*
 * Runs the editing session over one document: input from the host goes to the current brush, or to
 * the editor itself when there is none. A key press builds a brush, the brush works until it
 * reports itself done, and Update then deletes it, closes its panel and may take a snapshot.
 * Snapshots are files the document saves itself to; undo and redo move an index over this editor's
 * list of them, while the numbering and folder are shared by all editors. Loading a document may
 * destroy the editor, so a load is the last thing a method does.
 */
#include "editor/framework/editor_main.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "application/game_script.h"
#include "core/frame_timer.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "editor/framework/editor_brush.h"
#include "editor/framework/editor_panel.h"
#include "platform/win32/win32_folders.h"
#include "platform/win32/win32_keys.h"
#include "render/graphics.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"
#include "uikit/ui_manager.h"

namespace editor {

namespace {

namespace vk = win32::vk;

constexpr int kKeyD = 'D';
constexpr int kKeyG = 'G';
constexpr int kKeyH = 'H';
constexpr int kKeyU = 'U';
constexpr int kKeyV = 'V';
constexpr int kKeyX = 'X';
constexpr int kKeyZ = 'Z';
// Function key codes are consecutive, so F9 is F1 + 8 and F10 is F1 + 9.
constexpr int kKeyF9 = vk::F1 + 8;
constexpr int kKeyF10 = vk::F1 + 9;
// Held for one second, Insert or Delete changes alpha by 0.2, so the full range takes five
// seconds.
constexpr float kAlphaPerSecond = 0.2f;
constexpr uint32_t kToldColor = 0xFFFF6050u;
// Plum, nearly opaque: the backing of the editors' texts, readable over busy scenes.
constexpr uint32_t kBackingColor = 0xE05E2750u;
// In pixels; DrawBacking divides it by the screen size, because texts are placed in fractions of
// the screen.
constexpr float kBackingMargin = 6.0f;

// A dialog path of up to 3 characters is no choice (a cancelled dialog gives "").

// The snapshot folder: the one set for tests, else the save folder's autosave/ (created; found
// again each time, as the save folder follows $XDG_DATA_HOME); "" with the reason in `failure`
// when there is none.
std::string SnapshotFolder() {
    SnapshotState& state = EditorMain::Snapshots();
    if (!state.folder.empty()) return state.folder;
    const win32::SaveFolderResult result = win32::GetSaveFolder("autosave");
    if (result.ok()) return result.path;
    state.failure = "no snapshot folder: " + result.path + " " + result.message;
    return std::string();
}

// False, with the reason in `failure`, when a file cannot be made beside `path`.
bool CanWriteBeside(const std::string& path, std::string& failure) {
    // The test goes to a neighbouring name, so a file already at the path keeps its contents if
    // the folder turns out not to be writable.
    const std::string probe = path + ".probe";
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) {
        failure = path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fputc('\n', file) != EOF;
    // Output is buffered, so a full disk may show only when fclose flushes the byte; both results
    // have to be good.
    const bool closed = std::fclose(file) == 0;
    std::remove(probe.c_str());
    if (!written || !closed) {
        failure = path + ": the folder takes no more data";
        return false;
    }
    return true;
}

}  // namespace

// The state is created at first use and outlives the single editors, which is how a new editor
// goes on with the numbering.
SnapshotState& EditorMain::Snapshots() {
    static SnapshotState state;
    return state;
}

void EditorMain::SetSnapshotFolder(const std::string& folder) {
    std::string path = folder;
    // File names are appended to the folder directly, so it has to end with a slash. An empty
    // folder stays empty, as that selects the default one.
    if (!path.empty() && path.back() != '/') path += '/';
    if (!path.empty()) win32::CreateFolders(path);
    Snapshots().folder = path;
}

std::string EditorMain::GetSnapshotName(int number) const {
    const std::string folder = SnapshotFolder();
    if (folder.empty()) return std::string();
    char text[16];
    // Three digits are a minimum: 7 gives _007 and 1000 gives _1000. The buffer also holds the
    // longest 32-bit number with its sign.
    std::snprintf(text, sizeof text, "_%03i", number);
    return folder + snapshot_base_ + text;
}

// The first snapshot is entry 0, the state the earliest undo returns to. It is taken before a
// derived constructor's body runs, so its file carries the base name set here, even if the derived
// class picks another one.
EditorMain::EditorMain(GameBase* document) : document_(document) {
    SetSnapshotBaseName("auto");
    TakeSnapshot();
}

EditorMain::~EditorMain() {
    // Left to the members' own destruction, the panel would go first, being declared later; here
    // the brush is destroyed while its panel still exists.
    brush_.reset();
    panel_.reset();
}

void EditorMain::Tell(const std::string& message) {
    // A new message replaces the one on screen and restarts its time.
    told_ = message;
    told_left_ = kFailureShown;
}

void EditorMain::TakeSnapshot() {
    SnapshotState& state = Snapshots();
    // A snapshot after an undo takes the number of the first file it drops from redo.
    const bool reuse = snapshot_index_ < int(snapshot_files_.size());
    // With files 0, 1 and 2 and the index undone to 1, the new snapshot takes the number of file
    // 1, and the list ends up as 0 and 1 with the index at 2. Without an undo before it the index
    // equals the list's size and a fresh number is drawn.
    const int number = reuse ? snapshot_files_[size_t(snapshot_index_)].number : state.next++;
    std::string path = GetSnapshotName(number);
    std::string failure;
    if (path.empty()) {
        // GetSnapshotName returns only an empty string on failure; the reason was left in the
        // shared state by SnapshotFolder.
        failure = state.failure;
    } else if (CanWriteBeside(path, failure)) {
        // The slot's file of an earlier run goes first: a document that writes nothing for its
        // state (an empty particle system) must not leave undo a stranger's file.
        std::remove(path.c_str());
        if (document_) document_->Save(path);
        failure.clear();
    }
    state.failure = failure;
    if (!failure.empty()) {
        VT_LOG(MSG_ERROR, "Editor snapshot " << number << " not written (" << failure
                                             << "): undo cannot come back to this state");
        Tell("Undo snapshot not written: " + failure);
        path.clear();
    }
    // Cuts off the entries that redo could have reached. The entry is added even when its file
    // could not be written, with an empty path, so that the index and the list stay in step.
    snapshot_files_.resize(size_t(snapshot_index_));
    snapshot_files_.push_back(SnapshotFile{number, path});
    snapshot_index_ += 1;
}

void EditorMain::LoadSnapshot(int index) {
    // The index moves before the load, since the editor may be gone after it. It also moves when
    // the entry has no file: the document then stays as it is, and the next undo steps past the
    // gap.
    snapshot_index_ = index;
    const std::string path = snapshot_files_[size_t(index)].path;
    if (!document_ || path.empty()) return;
    // A local copy, so that the call below reads no member of an editor that may be on its way
    // out.
    GameBase* document = document_;
    BeforeDocumentLoad();
    // The load may replace this editor: nothing of it is touched afterwards.
    document->Load(path);
}

void EditorMain::Undo() {
    // After three snapshots the index is 3, one past the last entry, so the first undo loads entry
    // 2, the latest snapshot, and the next one entry 1. At 0 there is nothing older.
    if (snapshot_index_ < 1) return;
    LoadSnapshot(snapshot_index_ - 1);
}

void EditorMain::Redo() {
    // Redo needs an entry after the current one: with three files it works from index 0 or 1,
    // while at 2, or at 3 right after a snapshot, it does nothing.
    if (snapshot_index_ >= int(snapshot_files_.size()) - 1) return;
    LoadSnapshot(snapshot_index_ + 1);
}

void EditorMain::DrawBacking(const math::Vec2& pos, const std::string& text) {
    Graphics* g = Graphics::GetInstance();
    Font* font = FontManager::GetInstance().GetDefaultFont();
    ScreenVertex* v = GetTempVertexBuffer();
    if (!g || !font || !v || text.empty()) return;
    math::Vec2 at = pos, size;
    font->MeasureText(text, math::Vec2(0.0f, 0.0f), at, size, 0);
    // Written as a negated comparison so that a size that is not a number is turned away along
    // with zero and negative ones.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
    const math::Vec2 margin(kBackingMargin / float(ScreenWidth),
                            kBackingMargin / float(ScreenHeight));
    // The box grows by the margin on each side, hence twice the margin in its size.
    BuildQuad(at - margin, size + margin * 2.0f, math::Vec2(0, 0), math::Vec2(1, 1), kBackingColor,
              v);
    // Without a texture the quad shows its plain colour; its six vertices are two triangles.
    g->SetTexture(0, nullptr);
    g->DrawVertices(v, 6, PRIM_TRIANGLELIST);
}

void EditorMain::PrintBoxed(const math::Vec2& pos, const std::string& text) {
    DrawBacking(pos, text);
    // The text is passed as an argument and not as the format, so a percent sign in it prints as
    // it is.
    FontManager::GetInstance().Print(pos, "%s", text.c_str());
}

bool EditorMain::IsPanelVisible() const { return panel_ && panel_->IsVisible(); }

bool EditorMain::IsDebugDrawOn() const { return debug_draw_ && !IsPanelVisible(); }

void EditorMain::ReplaceBrush(std::unique_ptr<EditorBrush> brush) {
    brush_ = std::move(brush);
    // The old brush is already deleted here, so the panel's brush pointer is only compared. A
    // panel that the new brush opened for itself while it was being created matches and stays
    // open.
    if (panel_ && panel_->GetBrush() != brush_.get()) panel_.reset();
}

void EditorMain::SetBrush(std::unique_ptr<EditorBrush> brush) {
    ReplaceBrush(std::move(brush));
    // Cleared for a null brush too: from then on forwarded presses need a brush that accepts them.
    no_brush_chosen_ = false;
}

void EditorMain::RegisterBrush(const std::string& name, int key, BrushCreator creator) {
    auto entry = std::make_unique<BrushEntry>();
    entry->name = name;
    entry->key = key;
    entry->creator = std::move(creator);
    BrushEntry* raw = entry.get();
    // The order list holds plain pointers into the set. A refused duplicate is destroyed, so its
    // pointer must not get into the list.
    if (brushes_.Add(name, std::move(entry))) brush_order_.push_back(raw);
}

void EditorMain::ForwardMousePressed(int button, const math::Vec2& position) {
    if (no_brush_chosen_ || (brush_ && brush_->AcceptsPress())) OnMousePressed(button, position);
}

EditorImagePanel* EditorMain::OpenImagePanel(EditorBrush* brush, const std::string& title) {
    // The old panel has to go before the new one is built. Panels of one kind use the same widget,
    // and the old destructor hides it and clears its callbacks, which would undo the new panel's
    // set-up if it ran later.
    panel_.reset();
    auto panel = std::make_unique<EditorImagePanel>(brush, title);
    EditorImagePanel* raw = panel.get();
    panel_ = std::move(panel);
    raw->Show(true);
    return raw;
}

EditorSelectionPanel* EditorMain::OpenSelectionPanel(EditorBrush* brush, const std::string& title) {
    // Closed first for the same reason as in OpenImagePanel.
    panel_.reset();
    auto panel = std::make_unique<EditorSelectionPanel>(brush, title);
    EditorSelectionPanel* raw = panel.get();
    panel_ = std::move(panel);
    raw->Show(true);
    return raw;
}

void EditorMain::Update(float dt) {
    if (brush_) {
        brush_->Update(dt);
        if (brush_->IsDone()) {
            no_brush_chosen_ = false;
            // Drops the brush together with its panel before the snapshot, so the panel update
            // below no longer meets a panel of a finished brush.
            ReplaceBrush(nullptr);
            AutoSnapshot();
        }
    }
    if (panel_) panel_->Update(dt);
    if (told_left_ > 0.0f) {
        told_left_ -= dt;
        if (told_left_ <= 0.0f) told_.clear();
    }
}

void EditorMain::Render(const math::Vec2& view_offset, float zoom) {
    // While a panel covers the screen the view offset and zoom keep the values of the last drawn
    // frame.
    if (IsPanelVisible()) return;
    view_offset_ = view_offset;
    zoom_ = zoom;
    if (brush_) brush_->Render(view_offset, zoom);
    FontManager& fonts = FontManager::GetInstance();
    if (help_shown_) {
        if (brush_)
            PrintBoxed(math::Vec2(0.5f, 0.1f), brush_->GetHelpText());
        else
            PrintBoxed(math::Vec2(0.01f, 0.1f), help_text_);
    }
    if (!told_.empty()) {
        DrawBacking(math::Vec2(0.01f, 0.02f), told_);
        // The current colour is shared by all printing, so it is put back after the message.
        const uint32_t color = fonts.GetCurrentColor();
        fonts.SetCurrentColor(kToldColor);
        fonts.Print(math::Vec2(0.01f, 0.02f), "%s", told_.c_str());
        fonts.SetCurrentColor(color);
    }
}

void EditorMain::OnKeyDown(int key) {
    // Works only without a brush, which could hold parts of the document that a load replaces.
    // With a brush, or without Ctrl, both keys go on to the brush registry below.
    if (!brush_ && input::IsCtrlDown() && (key == kKeyZ || key == kKeyX)) {
        // The load may replace this editor: return at once.
        if (key == kKeyZ)
            Undo();
        else
            Redo();
        return;
    }
    // Keys handled here return before the registry is searched, so a brush registered under one of
    // them cannot be reached by key.
    switch (key) {
        case vk::Shift:
            if (brush_) brush_->OnShift();
            return;
        case vk::Control:
            if (brush_) brush_->OnCtrl();
            return;
        case vk::Space:
            panel_.reset();
            brush_.reset();
            AutoSnapshot();
            return;
        case kKeyD:
            debug_draw_ = !debug_draw_;
            return;
        case kKeyG:
            snap_ = !snap_;
            return;
        case kKeyH:
            help_shown_ = !help_shown_;
            return;
        case kKeyU:
            if (ui::UIManager* ui = GetUIMan()) ui->SetShown(!ui->IsShown());
            return;
        case kKeyV:
            if (panel_) panel_->ToggleVisible();
            return;
        case kKeyF9: {
            GameScript* script = script::GetScript();
            const std::string path =
                script ? script->GetSaveFileEx(file_extension_, kSaveTitle, "", "") : "";
            if (filedialog::IsChosenPath(path) && document_) document_->Save(path);
            return;
        }
        case kKeyF10: {
            GameScript* script = script::GetScript();
            const std::string path =
                script ? script->GetOpenFileEx(file_extension_, kLoadTitle, "", "") : "";
            if (filedialog::IsChosenPath(path) && document_) {
                // Reached only with a chosen path, so a cancelled dialog leaves the document and
                // the brush alone. The brush has to let go of document parts before Clear removes
                // them.
                BeforeDocumentLoad();
                document_->Clear();
                // The load may replace this editor: nothing of it is touched afterwards.
                document_->Load(path);
            }
            return;
        }
        default:
            break;
    }
    for (BrushEntry* entry : brush_order_) {
        if (entry->key != key || !entry->creator) continue;
        // The creator runs while the old brush is still current; if it gives null, that brush
        // stays. The first entry registered for a key ends the search either way.
        std::unique_ptr<EditorBrush> brush = entry->creator();
        if (!brush) return;
        brush->SetName(entry->name);
        no_brush_chosen_ = false;
        ReplaceBrush(std::move(brush));
        return;
    }
}

void EditorMain::OnKeyHeld(int key) {
    if (!brush_) return;
    switch (key) {
        case vk::Up:
            brush_->OnUpDown(-1);
            break;
        case vk::Down:
            brush_->OnUpDown(1);
            break;
        case vk::Left:
            brush_->OnLeftRight(-1);
            break;
        case vk::Right:
            brush_->OnLeftRight(1);
            break;
        case vk::Insert:
            // Scaled by the frame time to keep the speed independent of the frame rate: a frame of
            // 0.02 s adds 0.004.
            brush_->AdjustAlpha(kAlphaPerSecond * FrameTimer::GetInstance().GetFrameTime());
            break;
        case vk::Delete:
            brush_->AdjustAlpha(-kAlphaPerSecond * FrameTimer::GetInstance().GetFrameTime());
            break;
        default:
            break;
    }
}

void EditorMain::OnMouseMove(const math::Vec2& position, const math::Vec2& delta) {
    pointer_ = position;
    // Snapping is done in world space, so the grid stays fixed to the scene as the view moves.
    // With origin 0, cell 0.0125, offset 0.1 and pointer 0.03, world 0.13 is 10.4 cells, cut to
    // 10, or 0.125, and the pointer becomes 0.025. Cutting goes towards the origin from both
    // sides. Both cell sizes must be non-zero.
    if (snap_) {
        const math::Vec2 world = position + view_offset_;
        pointer_.x = grid_origin_.x +
                     grid_cell_.x * std::trunc((world.x - grid_origin_.x) / grid_cell_.x) -
                     view_offset_.x;
        pointer_.y = grid_origin_.y +
                     grid_cell_.y * std::trunc((world.y - grid_origin_.y) / grid_cell_.y) -
                     view_offset_.y;
    }
    if (brush_ && input::IsShiftDown()) brush_->OnDrag(delta);
}

void EditorMain::OnMousePressed(int button, const math::Vec2& position) {
    pointer_ = position;
    if (button != kLeftButton || IsPanelVisible()) return;
    if (brush_) brush_->OnPress();
}

void EditorMain::OnMouseReleased(int button, const math::Vec2& position) {
    pointer_ = position;
    // A release over the UI belongs to the UI, so picking a list entry does not also click into
    // the scene.
    if (ui::UIManager* ui = GetUIMan(); ui && ui->IsMouseOverUI(position)) return;
    if (button == kRightButton) {
        // Taken before the click acts and whatever the autosave setting, so undo brings back the
        // state from before it.
        TakeSnapshot();
        if (!brush_ || !brush_->OnRightClick(position)) OnRightClick(position);
        return;
    }
    if (button != kLeftButton || IsPanelVisible()) return;
    if (brush_)
        brush_->OnClick();
    else
        OnLeftClick(position);
}

void EditorMain::OnMouseWheel(int direction, const math::Vec2&) {
    if (IsPanelVisible()) {
        // The sign is turned round because a negative scroll moves a panel towards its first
        // entries.
        panel_->Scroll(-direction);
        return;
    }
    if (brush_) brush_->OnLeftRight(5 * direction);
}

bool EditorMain::OnRightClick(const math::Vec2&) { return false; }

bool EditorMain::OnLeftClick(const math::Vec2&) { return false; }

// --- EditorBrush ----------------------------------------------------------------------------

void EditorBrush::Update(float) {}
void EditorBrush::OnPress() {}
void EditorBrush::OnClick() {}
// Returning false hands the click on to the editor's own OnRightClick.
bool EditorBrush::OnRightClick(const math::Vec2&) { return false; }
void EditorBrush::OnUpDown(int) {}
void EditorBrush::OnCtrl() {}
void EditorBrush::OnShift() {}
// A brush that wants presses through ForwardMousePressed has to override this.
bool EditorBrush::AcceptsPress() const { return false; }
void EditorBrush::OnDrag(const math::Vec2&) {}
void EditorBrush::OnLeftRight(int) {}
void EditorBrush::OnItemChosen(const std::string&) {}

void EditorBrush::AdjustAlpha(float delta) {
    alpha_ += delta;
    // Stops at the ends: 0.95 plus 0.1 gives 1.
    if (alpha_ < 0.0f) alpha_ = 0.0f;
    if (alpha_ > 1.0f) alpha_ = 1.0f;
}

void EditorBrush::ShowHelp() { EditorMain::PrintBoxed(math::Vec2(0.01f, 0.5f), help_text_); }

math::Vec2 EditorBrush::GetViewOffset() const { return editor_->GetViewOffset(); }

math::Vec2 EditorBrush::GetWorldPos() const {
    // With offset 0.2, pointer 0.5 and zoom 2 the result is 0.45. The zoom must not be zero.
    return editor_->GetViewOffset() + editor_->GetPointer() / editor_->GetZoom();
}

float EditorBrush::GetZoom() const { return editor_->GetZoom(); }

}  // namespace editor
