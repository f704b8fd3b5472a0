// The list panels a brush opens through its editor to have something picked: EditorImagePanel,
// a palette of 36 image buttons (the UI panel "editor_panel" of ui/editor_panel.ui) filled from
// a sprite-set script or a file search, and EditorSelectionPanel, a list of 19 text buttons
// ("editor_selection" of ui/editor_selection.ui) filled from a file search. The widgets belong
// to the UI manager; a panel finds them by name ("ArrowUp", "ArrowDown", "Exit", "Entry1" ..),
// wires their left-button release and shows or hides them. The pick goes to the brush's
// OnItemChosen, and the panel hides itself on its next update.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {
class UIWidget;
}

namespace editor {

class EditorBrush;

class EditorPanel {
public:
    // The widget event a panel wires: the left button released over the widget.
    static constexpr int kReleaseEvent = 14;

    EditorPanel(EditorBrush* brush, const std::string& title, int entry_count);
    // Hides the widget and takes the panel's callbacks off its widgets.
    virtual ~EditorPanel();
    EditorPanel(const EditorPanel&) = delete;
    EditorPanel& operator=(const EditorPanel&) = delete;

    virtual void Show(bool on) = 0;
    virtual void ClearList() { entries_.clear(); }
    // Hides the panel after a pick.
    virtual void Update(float dt);
    // Direction < 0 goes back.
    virtual void Scroll(int direction) = 0;
    virtual void Hide();

    void ToggleVisible();
    // The widget exists and is visible.
    bool IsVisible() const;

    ui::UIWidget* GetWidget() const { return widget_; }
    const std::string& GetTitle() const { return title_; }
    int GetScroll() const { return scroll_; }
    const std::vector<std::string>& GetEntries() const { return entries_; }
    ui::UIWidget* GetEntryWidget(int i) const {
        return i >= 0 && i < int(entry_widgets_.size()) ? entry_widgets_[size_t(i)] : nullptr;
    }
    int GetEntryCount() const { return int(entry_widgets_.size()); }
    EditorBrush* GetBrush() const { return brush_; }

protected:
    // The panel `name`, loaded from `file` when the UI manager has none of that name.
    void FindPanel(const std::string& name, const std::string& file);
    // Finds Entry1 .. EntryN.
    void FindEntries();
    void Wire(const std::string& name, std::function<void()> action);
    void ScrollBy(int step, int page);
    virtual void Refresh() = 0;

    EditorBrush* brush_;
    ui::UIWidget* widget_ = nullptr;
    std::string title_;
    int scroll_ = 0;
    bool chosen_ = false;
    std::vector<std::string> entries_;
    std::vector<ui::UIWidget*> entry_widgets_;
};

class EditorImagePanel : public EditorPanel {
public:
    static constexpr int kEntries = 36;
    static constexpr int kRow = 6;
    static constexpr const char* kPanelName = "editor_panel";
    static constexpr const char* kPanelFile = "ui/editor_panel.ui";

    EditorImagePanel(EditorBrush* brush, const std::string& title);

    void Show(bool on) override;
    void Scroll(int direction) override;
    // The sprite names of a sprite-set script (its Sprites table).
    void LoadSpriteSet(const std::string& path, bool clear_first);
    // The disk files matching the pattern, appended.
    void LoadFileList(const std::string& pattern, bool clear_first);

private:
    void Refresh() override;
    void Choose(ui::UIWidget* widget);
};

class EditorSelectionPanel : public EditorPanel {
public:
    static constexpr int kEntries = 19;
    static constexpr const char* kPanelName = "editor_selection";
    static constexpr const char* kPanelFile = "ui/editor_selection.ui";

    EditorSelectionPanel(EditorBrush* brush, const std::string& title);

    void Show(bool on) override;
    void Scroll(int direction) override;
    // The entries become the matches: full names, or file titles only.
    void LoadFileList(const std::string& pattern, bool titles_only);

private:
    void Refresh() override;
    void Choose(ui::UIWidget* widget);
    // Hides the panel and ends the brush.
    void Close();
};

}  // namespace editor
