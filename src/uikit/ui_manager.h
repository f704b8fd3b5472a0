// ui::UIManager: the owner of the screens. It keeps the panels (top-level widgets) in draw
// order - the last panel is drawn last and hears pointer and keys first - and the tips panel,
// the focus, the captured, dragged and edited widgets and the cursor image. It is a keyboard
// and a mouse listener of the input managers and routes their events into the panels.
//
// Widgets are freed only when nothing of the toolkit is on the stack: a deletion asked for
// while a script, a callback or input routing runs is carried out when that work returns, and
// every pointer the manager keeps into a deleted tree is cleared at once. Code above the
// toolkit that keeps panel pointers (states, popups) registers a PanelWatcher to hear when a
// panel is deleted or replaced by a reload.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/data_run.h"
#include "core/input_manager.h"
#include "core/math_types.h"
#include "uikit/ui_context.h"
#include "uikit/ui_sprite.h"

class FlashDriver;

namespace ui {

class UIWidget;
class WidgetText;

// Told when a panel is deleted (replacement null) or reloaded by RefreshActive.
class PanelWatcher {
public:
    virtual ~PanelWatcher() = default;
    virtual void OnPanelReplaced(UIWidget* old_panel, UIWidget* replacement) = 0;
};

class UIManager : public input::KeyboardListener, public input::MouseListener {
public:
    static constexpr const char* kTipsPanelName = "_TipsPanel";

    UIManager();
    ~UIManager() override;

    // --- panels -----------------------------------------------------------------------------
    UIWidget* AddPanel(const std::string& file);
    // The panel files a load is about to read, announced to the loading host as one count so
    // the bar fills once for all of them; AddPanel of a listed file takes no step of its own.
    // Files left over from an earlier list are forgotten.
    void ExpectPanels(const std::vector<std::string>& files);
    // Listed files that were not read yet.
    const std::vector<std::string>& GetExpectedPanels() const { return expected_panels_; }
    // False when there is no widget or the file could not be written.
    bool SavePanel(UIWidget* widget, const std::string& file);
    UIWidget* CreatePanel(const std::string& name);
    void AddPanelWidget(UIWidget* widget);
    bool HasPanel(const UIWidget* widget) const;
    // 0 also when absent.
    int IndexOfPanel(const UIWidget* widget) const;
    bool RemovePanel(UIWidget* widget, bool destroy);
    UIWidget* GetPanel(const std::string& name) const;
    UIWidget* GetWidget(const std::string& name) const;
    void PushPanelToFront(UIWidget* widget);
    void PushPanelToBack(UIWidget* widget);
    void MovePanelBelow(UIWidget* widget, UIWidget* other);
    const std::vector<UIWidget*>& GetPanels() const { return panels_; }
    UIWidget* GetTipsPanel() const { return tips_panel_; }
    // Deletes every panel and the tips panel, and the Flash driver.
    void Clear();
    // Deletes and loads again every visible panel from its file, in the same order.
    void RefreshActive();

    // --- frame ------------------------------------------------------------------------------
    // Ticks the panels, then ends the movers of the data's past their own time (ui_mover.h).
    void Update(float dt);
    // Seconds of frames the manager was updated with.
    double Clock() const { return clock_; }
    void Render();
    void RefreshAllText();
    // What RefreshAllText lays out costs, the widgets' own texts (WidgetText::LayoutUnits).
    long long TextLayoutUnits() const;
    void ResetFonts();
    bool HasActiveAnimation() const;
    bool IsMouseOverUI(const math::Vec2& point) const;
    // The click of the last press is the UI's: the press landed on a button (a widget with a
    // click or release handler) or on a panel that blocks everything, or a button took the
    // release. Whatever lies below (a room, a state's scene) must not act on that click, even
    // when the button closed its panel before the state heard the release.
    bool ClickIsUIs() const { return click_is_uis_; }
    // A button heard the press or the release of the click (UIWidget calls it).
    void NoteButtonClick() { click_is_uis_ = true; }
    bool IsMouseOverImage(const math::Vec2& point) const;
    void CountDrawn() { ++drawn_; }
    int GetDrawnCount() const { return drawn_; }
    // The top visible panel that hides the screen (UIWidget::CoversScreen), or null. Render
    // starts there and the game state leaves out its scene: nothing under it can be seen.
    UIWidget* FindScreenCover() const;
    // Off, every panel and scene is drawn even when covered (for comparisons).
    void SetSkipCovered(bool on) { skip_covered_ = on; }
    // Visible panels the last Render left out under a cover.
    int GetSkippedPanels() const { return skipped_panels_; }
    // `shade` (a panel of this manager, the popups' dim panel) is drawn once more right before
    // the panel `below`, so that everything under `below` looks inactive; null for none.
    void SetShade(UIWidget* shade, UIWidget* below) {
        shade_ = shade;
        shade_below_ = below;
    }
    UIWidget* GetShadeBelow() const { return shade_below_; }

    // --- focus, edit, drag, capture ---------------------------------------------------------
    void EnableInput(bool on);
    bool IsInputEnabled() const { return input_; }
    void SetShown(bool on) { shown_ = on; }
    bool IsShown() const { return shown_; }
    void SetFocus(UIWidget* widget);
    UIWidget* GetFocus() const { return focus_; }
    void SetNavFocus(UIWidget* widget) { nav_focus_ = widget; }
    UIWidget* GetNavFocus() const { return nav_focus_; }
    void SetEditWidget(UIWidget* widget);
    void ClearEditWidget();
    WidgetText* GetEditField() const { return edit_field_; }
    UIWidget* GetDragTarget() const { return dragged_; }
    // Makes the widget the dragged one; it returns to `start` (absolute) when its drop is not
    // handled.
    void BeginDrag(UIWidget* widget, const math::Vec2& start);
    const math::Vec2& GetDragStart() const { return drag_start_; }
    void SetCapture(UIWidget* widget) { capture_ = widget; }
    void ReleaseCapture() { capture_ = nullptr; }
    UIWidget* GetCapture() const { return capture_; }
    const math::Vec2& GetPointerPosition() const { return pointer_; }

    // --- tips -------------------------------------------------------------------------------
    void SetTipId(const std::string& tip) { tip_id_ = tip; }
    const std::string& GetTipId() const { return tip_id_; }
    UIWidget* GetCurrentTip() const { return current_tip_; }

    // --- scripts and text -------------------------------------------------------------------
    // Runs Lua on the console's state as the data's scripts run (console::Console::Do).
    void ExecuteScript(const std::string& lua, const std::string& origin = "a screen");
    // Where a script of `widget` comes from, by the widget's file and name and `what` ("event
    // on_load"): "ui/menu.ui, widget Play, event lmb_release"; "a screen, <what>" without one.
    std::string ScriptOrigin(UIWidget* widget, const std::string& what) const;
    // Runs a script of `widget` the same way, named in the log by ScriptOrigin. For a run of data
    // that started what fires it (`by` not empty), it runs on that run's account as a kept
    // script (console::KeptLine).
    void ExecuteWidgetScript(UIWidget* widget, const std::string& what, std::string lua,
                             const script::StartedBy& by = script::StartedBy());
    void ForceLeftAlign(bool on);
    void AddReplaceWord(const std::string& word, const std::string& replacement);
    // Text fields outside the panels that refresh with them.
    void RegisterTextField(WidgetText* field);
    void UnregisterTextField(WidgetText* field);
    const std::string& GetDefaultFont() const { return default_font_; }
    // The .ui file AddPanel is reading (empty otherwise): widgets name it when they refuse a key.
    const std::string& GetLoadingFile() const { return loading_file_; }

    // --- loading progress, cursor, Flash, device ---------------------------------------------
    // Called at the start of every AddPanel and by the other long loaders of the kit.
    void SetLoadingHost(LoadingHost* host) { GetUIContext().loadingHost = host; }
    void CallLoadCallback() { GetUIContext().StepLoadProgress(); }
    void SetShowCursor(bool on) { show_cursor_ = on; }
    void SetCursorSize(const math::Vec2& size) { cursor_size_ = size; }
    void SetCursorOffset(const math::Vec2& offset) { cursor_offset_ = offset; }
    void SetParticlesEnabled(bool on) { particles_enabled_ = on; }
    bool IsParticlesEnabled() const { return particles_enabled_; }
    void InitFlash();
    void ShutdownFlash();
    // Before a device reset.
    void OnDeviceLost();
    // After a successful reset: the Flash driver again, and every panel hears of it.
    void OnDeviceRestored();

    // --- ownership --------------------------------------------------------------------------
    void AddPanelWatcher(PanelWatcher* watcher);
    void RemovePanelWatcher(PanelWatcher* watcher);
    // Deletes a widget that is in no list any more: now, or once the running script or input
    // routing has returned. Pointers of the manager into its tree are cleared at once.
    void DestroyWidget(UIWidget* widget);
    // Called by every widget's destructor.
    void OnWidgetDestroyed(UIWidget* widget);
    // Deletions wait while a scope of this kind is open.
    class Busy {
    public:
        explicit Busy(UIManager* manager);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        UIManager* manager_;
    };
    bool IsBusy() const { return busy_ > 0; }
    size_t PendingDeletions() const { return pending_.size(); }

    // --- input listeners --------------------------------------------------------------------
    void OnKeyDown(input::KeyState* key) override;
    void OnKeyRepeat(input::KeyState* key) override { OnKeyDown(key); }
    void OnKeyUp(input::KeyState* key) override;
    void OnChar(int code) override;
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseDoubleClick(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseHeld(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseRepeat(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseHover(math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;
    void OnMouseDrag(math::Vec2* start, math::Vec2* position) override;
    void OnMouseDragEnd(math::Vec2* start, math::Vec2* position) override;

private:
    // Clears every pointer of the manager into the tree below `root`.
    void ForgetTree(const UIWidget* root);
    void FlushDeletions();
    void NotifyReplaced(UIWidget* old_panel, UIWidget* replacement);
    // Panels from the top down, taken before calling into them.
    std::vector<UIWidget*> TopDown() const;
    bool EditStepApplies() const;
    void SelectTip();
    void UpdateTip(float dt);
    void HideOtherTips();
    void SetTipsPanel(UIWidget* panel);

    UIWidget* focus_ = nullptr;
    UIWidget* nav_focus_ = nullptr;
    UIWidget* capture_ = nullptr;
    UIWidget* dragged_ = nullptr;
    std::vector<UIWidget*> panels_;
    bool shown_ = true;
    bool input_ = true;
    bool click_is_uis_ = false;
    UIWidget* tips_panel_ = nullptr;
    UIWidget* shade_ = nullptr;
    UIWidget* shade_below_ = nullptr;
    UIWidget* current_tip_ = nullptr;
    std::string tip_id_;
    std::string loading_file_;
    std::vector<std::string> expected_panels_;
    math::Counter tip_delay_;
    std::vector<WidgetText*> text_fields_;
    bool show_cursor_ = false;
    std::unique_ptr<UISprite> cursor_;
    math::Vec2 pointer_;
    math::Vec2 cursor_size_{0.02f, 0.02f};
    math::Vec2 cursor_offset_;
    math::Vec2 drag_start_;
    std::string default_font_ = "SmallFont";
    WidgetText* edit_field_ = nullptr;
    // The edit field was clicked or typed into since it got the focus.
    bool edit_touched_ = false;
    std::unique_ptr<FlashDriver> flash_;
    bool flash_enabled_ = false;
    bool particles_enabled_ = false;
    int drawn_ = 0;
    double clock_ = 0.0;
    bool skip_covered_ = true;
    int skipped_panels_ = 0;
    int busy_ = 0;
    bool clearing_ = false;
    std::vector<UIWidget*> pending_;
    std::vector<PanelWatcher*> watchers_;
};

}  // namespace ui

// The one UI manager, built on first use.
ui::UIManager* GetUIMan();
