/*
 * Fills the editors' list panels and reports the picked entry to the brush. The widgets belong to
 * the UI manager and outlast the panel object, which only borrows them, wires their release events
 * to itself and unhooks them when it goes. A loader fills the entry list, Refresh shows the part
 * that starts at the scroll position, and a click passes the entry's name to the brush and sets a
 * flag that makes the next Update hide the panel. If the widget could not be loaded its pointer
 * stays null, and the methods that use it do nothing.
 */
#include "editor/framework/editor_panel.h"

#include <algorithm>
#include <cstdio>

#include "core/file_list.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "core/vfs.h"
#include "editor/framework/editor_brush.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace editor {

namespace {

const char* const kArrowUp = "ArrowUp";
const char* const kArrowDown = "ArrowDown";
const char* const kExit = "Exit";

// The matches of a wildcard search on disk, in the search's order.
std::vector<std::string> FindFiles(const std::string& pattern) {
    script::FileList list;
    list.Build(pattern);
    std::vector<std::string> names;
    for (int i = 0; i < list.GetFileC(); ++i) {
        // Directories can match the pattern too, but only files are offered.
        if (list.IsDirectory(i)) continue;
        names.push_back(list.GetFileName(i));
    }
    return names;
}

}  // namespace

// --- EditorPanel ----------------------------------------------------------------------------

EditorPanel::EditorPanel(EditorBrush* brush, const std::string& title, int entry_count)
    : brush_(brush), title_(title), entry_widgets_(size_t(entry_count), nullptr) {}

EditorPanel::~EditorPanel() {
    if (!widget_) return;
    widget_->SetIsVisible(false);
    // These callbacks capture this panel, while the widgets live on; a click after the destructor
    // would otherwise call into a deleted object.
    for (const char* name : {kArrowUp, kArrowDown, kExit})
        if (ui::UIWidget* w = widget_->GetWidgetByName(name))
            w->SetEventCallback(kReleaseEvent, {});
    for (ui::UIWidget* w : entry_widgets_)
        if (w) w->SetEventCallback(kReleaseEvent, {});
}

void EditorPanel::FindPanel(const std::string& name, const std::string& file) {
    ui::UIManager* ui = GetUIMan();
    if (!ui) return;
    // A panel loaded earlier is used again, so its file is read only when the manager does not
    // have it yet.
    widget_ = ui->GetPanel(name);
    if (!widget_) widget_ = ui->AddPanel(file);
    if (!widget_)
        VT_LOG(MSG_ERROR, "Editor panel " << name << " could not be loaded from " << file);
}

void EditorPanel::FindEntries() {
    if (!widget_) return;
    // Widget names count from 1, so slot 0 is Entry1. A slot whose widget is missing stays null
    // and is skipped later.
    for (size_t i = 0; i < entry_widgets_.size(); ++i)
        entry_widgets_[i] = widget_->GetWidgetByName("Entry" + std::to_string(i + 1));
}

void EditorPanel::Wire(const std::string& name, std::function<void()> action) {
    if (!widget_) return;
    ui::UIWidget* w = widget_->GetWidgetByName(name);
    if (!w) return;
    w->SetEventCallback(kReleaseEvent, [action](int, ui::UIWidget*) { action(); });
}

void EditorPanel::Update(float) {
    // Hiding waits for this update, so a clicked widget is not hidden from within its own
    // callback.
    if (!chosen_) return;
    chosen_ = false;
    Hide();
}

void EditorPanel::Hide() {
    if (widget_) widget_->SetIsVisible(false);
}

void EditorPanel::ToggleVisible() {
    if (widget_) widget_->SetIsVisible(!widget_->GetIsVisible());
}

bool EditorPanel::IsVisible() const { return widget_ && widget_->GetIsVisible(); }

void EditorPanel::ScrollBy(int step, int page) {
    scroll_ += step;
    // The last position still fills the page: 20 entries with a page of 12 stop at 8. A list
    // shorter than the page gives 0 and cannot scroll.
    const int last = std::max(int(entries_.size()) - page, 0);
    if (scroll_ < 0) scroll_ = 0;
    if (scroll_ > last) scroll_ = last;
    Refresh();
}

// --- EditorImagePanel -----------------------------------------------------------------------

EditorImagePanel::EditorImagePanel(EditorBrush* brush, const std::string& title)
    : EditorPanel(brush, title, kEntries) {
    FindPanel(kPanelName, kPanelFile);
    // A widget was found, so the UI manager it came from exists and needs no check of its own.
    if (!widget_) return;
    ui::UIManager* ui = GetUIMan();
    ui->PushPanelToFront(widget_);
    Wire(kArrowUp, [this] { Scroll(-1); });
    Wire(kArrowDown, [this] { Scroll(1); });
    // Exit only hides this panel and leaves the brush at work, unlike in the selection panel.
    Wire(kExit, [this] { Hide(); });
    FindEntries();
    widget_->SetIsVisible(true);
    ui->PushPanelToFront(widget_);
}

// The argument is ignored: the call shows the panel for false as well.
void EditorImagePanel::Show(bool) {
    if (!widget_) return;
    widget_->SetIsVisible(true);
    GetUIMan()->PushPanelToFront(widget_);
}

// Only the sign of the direction counts; each call moves by one row of entries.
void EditorImagePanel::Scroll(int direction) { ScrollBy(direction < 0 ? -kRow : kRow, kEntries); }

void EditorImagePanel::Refresh() {
    for (size_t i = 0; i < entry_widgets_.size(); ++i) {
        ui::UIWidget* w = entry_widgets_[i];
        if (!w) continue;
        const size_t k = size_t(scroll_) + i;
        if (k < entries_.size()) {
            w->SetImage(0, entries_[k]);
            w->SetEventCallback(kReleaseEvent,
                                [this](int, ui::UIWidget* clicked) { Choose(clicked); });
        } else {
            w->SetImage(0, " ");
            // A slot past the end of the list may have shown an entry before, so its callback is
            // cleared too, or a click on the blank would still choose something.
            w->SetEventCallback(kReleaseEvent, {});
        }
    }
}

void EditorImagePanel::Choose(ui::UIWidget* widget) {
    if (!brush_ || !widget) return;
    // The name is read back from the clicked widget, so the brush gets the image name that Refresh
    // put there.
    brush_->OnItemChosen(widget->GetStateSprite(0).GetImageName());
    chosen_ = true;
}

void EditorImagePanel::LoadSpriteSet(const std::string& path, bool clear_first) {
    // Without clearing, the new names are added behind those already listed, so several sets can
    // share one list.
    if (clear_first) ClearList();
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load Script from " << path << "!");
        // Also redrawn on failure, so that a list just cleared does not stay on screen.
        Refresh();
        return;
    }
    const script::LuaObject sprites = script::GetGlobal(state.get(), "Sprites");
    if (sprites.IsTable()) {
        for (const auto& row : script::TakeRows(sprites, "Sprites", ui::SpriteSet::kMaxSprites)) {
            const script::LuaObject& entry = row.value;
            // A row that is not a table, or has no name, still takes a place in the list, with an
            // empty name.
            entries_.push_back(entry.IsTable() ? script::GetString(entry, "Name", "") : "");
        }
    }
    Refresh();
}

void EditorImagePanel::LoadFileList(const std::string& pattern, bool clear_first) {
    if (clear_first) ClearList();
    for (const std::string& name : FindFiles(pattern)) entries_.push_back(name);
    Refresh();
}

// --- EditorSelectionPanel -------------------------------------------------------------------

EditorSelectionPanel::EditorSelectionPanel(EditorBrush* brush, const std::string& title)
    : EditorPanel(brush, title, kEntries) {
    FindPanel(kPanelName, kPanelFile);
    if (!widget_) return;
    widget_->SetText(title_);
    // Called from a constructor, so this class's own Show runs, even for a derived panel.
    Show(true);
}

void EditorSelectionPanel::Show(bool) {
    if (!widget_) return;
    ui::UIManager* ui = GetUIMan();
    widget_->SetIsVisible(true);
    ui->PushPanelToFront(widget_);
    widget_->SetIsVisible(true);
    Wire(kArrowUp, [this] { Scroll(-1); });
    Wire(kArrowDown, [this] { Scroll(1); });
    // Exit ends the brush as well, through Close.
    Wire(kExit, [this] { Close(); });
    FindEntries();
    Refresh();
}

// Moves by a single entry, whatever the size of the direction.
void EditorSelectionPanel::Scroll(int direction) { ScrollBy(direction < 0 ? -1 : 1, kEntries); }

void EditorSelectionPanel::Refresh() {
    for (size_t i = 0; i < entry_widgets_.size(); ++i) {
        ui::UIWidget* w = entry_widgets_[i];
        if (!w) continue;
        const size_t k = size_t(scroll_) + i;
        if (k < entries_.size()) {
            w->SetText(entries_[k]);
            w->SetEventCallback(kReleaseEvent,
                                [this](int, ui::UIWidget* clicked) { Choose(clicked); });
        } else {
            w->SetText("");
            // A click on an empty slot counts as leaving the list, just like Exit.
            w->SetEventCallback(kReleaseEvent, [this](int, ui::UIWidget*) { Close(); });
        }
    }
}

void EditorSelectionPanel::Choose(ui::UIWidget* widget) {
    if (!brush_ || !widget) return;
    // The brush receives the text on the widget, which is the bare title when the list was loaded
    // with titles only. Choosing does not finish the brush; that is left to the brush itself.
    brush_->OnItemChosen(widget->GetRawText());
    chosen_ = true;
}

void EditorSelectionPanel::Close() {
    Hide();
    // Only sets the flag: the editor's next update deletes the brush and then this panel, so
    // neither disappears during the click that led here.
    if (brush_) brush_->SetDone();
}

void EditorSelectionPanel::LoadFileList(const std::string& pattern, bool titles_only) {
    // This list is replaced at each load, not extended.
    ClearList();
    for (const std::string& name : FindFiles(pattern))
        entries_.push_back(titles_only ? vfs::GetFileTitle(name) : name);
    Refresh();
}

}  // namespace editor
