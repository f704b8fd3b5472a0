/*
 * Keeps the list of top-level widgets and takes them through loading, ticking, drawing and
 * deletion. AddPanel turns a file into a widget tree and appends it to panels_; Update ticks that
 * list from its end and Render draws it from its start. Loading, ticking, clearing and running
 * scripts each open a Busy scope, under which DestroyWidget only queues a tree in pending_; the
 * outermost scope frees the queue as it closes. ForgetTree clears the manager's pointers into a
 * tree before it is queued or freed, and OnWidgetDestroyed does so for a single widget.
 */
#include "uikit/ui_manager.h"

#include <algorithm>
#include <new>

#include "core/data_run.h"
#include "core/log.h"
#include "core/profiler.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "platform/luaplus/data_made.h"
#include "platform/luaplus/engine_work.h"
#include "platform/luaplus/run_guard.h"
#include "platform/luaplus/run_prices.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "render/media/flash_driver.h"
#include "render/text/font_manager.h"
#include "shell/console.h"
#include "uikit/ui_mover.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_factory.h"
#include "uikit/widget_text.h"
#include "uikit/widgets/ui_drag_widget.h"

namespace ui {

// Scopes nest: a script run from Update takes busy_ from 1 to 2 and back, and only the later step
// from 1 to 0 frees anything. A null manager makes the scope do nothing.
UIManager::Busy::Busy(UIManager* manager) : manager_(manager) {
    if (manager_) ++manager_->busy_;
}

UIManager::Busy::~Busy() {
    if (manager_ && --manager_->busy_ == 0) manager_->FlushDeletions();
}

UIManager::UIManager() = default;

UIManager::~UIManager() {
    // The watchers must still be listed here, since Clear tells them of each panel it deletes.
    Clear();
    watchers_.clear();
}

// --- panels -------------------------------------------------------------------------------

namespace {

// A panel's widgets; running out of memory refuses the file instead of ending the game.
UIWidget* CreateTree(const script::LuaObject& table, const std::string& file) {
    try {
        return CreateWidgetFromTable(table, nullptr);
    } catch (const std::bad_alloc&) {
        VT_LOG(MSG_ERROR, "Unable to load UI panel " << file << ": out of memory!");
        return nullptr;
    }
}

}  // namespace

// A file named twice counts as two steps, and each AddPanel strikes off one entry.
void UIManager::ExpectPanels(const std::vector<std::string>& files) {
    expected_panels_ = files;
    GetUIContext().ExpectLoadSteps(int(files.size()));
}

// Gives the new panel, or the listed one that already has its name. Null means a failure or the
// tips panel, which is kept in tips_panel_ and not in the list.
UIWidget* UIManager::AddPanel(const std::string& file) {
    // Data's own call (the allow-list's AddPanel) holds its panel's bytes; the engine's does not.
    const luaplus::DataMade made = luaplus::DataMade::Take();
    auto listed = std::find_if(expected_panels_.begin(), expected_panels_.end(),
                               [&](const std::string& f) { return win32::EqualsNoCase(f, file); });
    if (listed != expected_panels_.end())
        expected_panels_.erase(listed);
    else
        GetUIContext().ExpectLoadSteps(1);
    // Stepped before any check, so a file that fails to load still uses up the step announced for
    // it.
    CallLoadCallback();
    if (file.empty()) {
        VT_LOG(MSG_ERROR, "Unable to load empty UI file!");
        return nullptr;
    }
    Busy busy(this);
    // Puts the previous name back instead of clearing it, because reads can nest: when an on_load
    // script of a.ui adds b.ui, loading_file_ goes from a.ui to b.ui and back. The destructor
    // covers every return below.
    struct Reading {
        std::string& file;
        std::string before;
        Reading(std::string& f, const std::string& now) : file(f), before(f) { file = now; }
        ~Reading() { file = before; }
    } reading(loading_file_, file);
    const script::DataFileScope checked(file);
    // The file and its widgets' on_load scripts share one account.
    const script::FileAccountScope account;
    // Each file gets a Lua state of its own, so its globals do not mix with another file's. The
    // state is declared before the table taken from it and so outlives it.
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), file)) {
        VT_LOG(MSG_ERROR, "Unable to load UI panel " << Log::Quote(file) << "!");
        return nullptr;
    }
    const script::LuaObject table = script::GetGlobal(state.get(), "Panel");
    if (!table.IsTable()) {
        VT_LOG(MSG_ERROR, "Unable to load UI panel " << Log::Quote(file) << "!");
        return nullptr;
    }
    std::string why;
    int widgets = 0;
    // Besides checking the tree this counts its widgets, and the count prices the panel before any
    // widget is made.
    if (!CheckWidgetTree(table, &why, &widgets)) {
        if (!why.empty())
            VT_LOG(MSG_ERROR, "Unable to load UI panel " << Log::Quote(file) << ": " << why << "!");
        return nullptr;
    }
    const std::string name = script::GetString(table, "Name", "");
    // Handled before the name lookup and the bounds on data's panels. If the tree cannot be made,
    // SetTipsPanel receives null and the previous tips panel goes as well.
    if (name == kTipsPanelName) {
        UIWidget* tips = CreateTree(table, file);
        SetTipsPanel(tips);
        if (tips) {
            tips->SetSource(file);
            VT_LOG(MSG_LOAD, "TIPS panel loaded from file " << file);
            for (const auto& e : *tips) e.second->SetIsVisible(false);
        }
        return nullptr;
    }
    // Names match without regard to case, and the listed panel wins: nothing is built and its
    // source stays. RefreshActive has to take its panels off the list before loading them again
    // for this reason.
    if (UIWidget* existing = GetPanel(name)) return existing;
    // What a panel of data's holds, and the widgets' making charged before it starts.
    using luaplus::DataMade;
    DataMade held;
    if (made.FromData())
        held = DataMade::Holding(DataMade::Kind::kPanels, widgets * DataMade::kWidgetBytes);
    std::string left_out;
    // Bytes are asked for first and work is taken only if they were granted, so a panel over the
    // bound spends none of the load's work. The shift turns bytes into whole megabytes, for
    // instance 3145728 >> 20 is 3.
    if (made.FromData() && !held.Held())
        left_out = "the panels data added are at their bound of " +
                   std::to_string(DataMade::kPanelsHeld >> 20) + " MB";
    else if (!luaplus::TakeWork(luaplus::WidgetUnits(widgets)))
        left_out = luaplus::RunsInterrupted() ? "the program is quitting"
                                              : "the work of its load is spent";
    if (!left_out.empty()) {
        script::DataFileScope::Say(MSG_ERROR, "UI panel " + Log::Quote(file) + " of " +
                                                  std::to_string(widgets) +
                                                  " widgets left out: " + left_out);
        return nullptr;
    }
    UIWidget* panel = CreateTree(table, file);
    if (!panel) return nullptr;
    panel->HoldPanel(std::move(held));
    panels_.push_back(panel);
    panel->ResolveNext();
    VT_LOG(MSG_LOAD, "UI panel " << panel->GetName() << " loaded from file " << file);
    // Until this is set, ScriptOrigin falls back on loading_file_; RefreshActive later reloads the
    // panel from it.
    panel->SetSource(file);
    return panel;
}

// The table has to be called Panel, the global that AddPanel looks up when it reads a file.
bool UIManager::SavePanel(UIWidget* widget, const std::string& file) {
    if (!widget) return false;
    WriteLua out;
    if (!out.Open(file)) return false;
    out.BeginTable("Panel");
    widget->Save(out);
    out.EndTable(false);
    return out.Close();
}

// Does not check for a panel of the same name; GetPanel returns the one nearest the start of the
// list.
UIWidget* UIManager::CreatePanel(const std::string& name) {
    UIWidget* panel = new UIWidget(nullptr, name);
    panels_.push_back(panel);
    return panel;
}

// From here on the manager deletes the widget with its other panels. One already listed is
// ignored, as a second entry would be ticked and drawn twice.
void UIManager::AddPanelWidget(UIWidget* widget) {
    if (widget && !HasPanel(widget)) panels_.push_back(widget);
}

bool UIManager::HasPanel(const UIWidget* widget) const {
    return widget && std::find(panels_.begin(), panels_.end(), widget) != panels_.end();
}

// A caller that must tell the first panel from an absent one has to ask HasPanel.
int UIManager::IndexOfPanel(const UIWidget* widget) const {
    auto it = std::find(panels_.begin(), panels_.end(), widget);
    return it == panels_.end() ? 0 : int(it - panels_.begin());
}

// With `destroy` false the widget passes to the caller: watchers are not told, and the focus and
// similar pointers into it stay. RefreshActive relies on this to put a panel back when its file no
// longer loads.
bool UIManager::RemovePanel(UIWidget* widget, bool destroy) {
    auto it = std::find(panels_.begin(), panels_.end(), widget);
    if (!widget || it == panels_.end()) return false;
    panels_.erase(it);
    if (destroy) {
        // Watchers are told while the widget still exists.
        NotifyReplaced(widget, nullptr);
        DestroyWidget(widget);
    }
    return true;
}

UIWidget* UIManager::GetPanel(const std::string& name) const {
    for (UIWidget* panel : panels_)
        if (win32::EqualsNoCase(panel->GetName(), name)) return panel;
    return nullptr;
}

// Goes from the panel drawn first to the one drawn last, so the lowest panel wins when two hold
// the name. The tips panel is not searched.
UIWidget* UIManager::GetWidget(const std::string& name) const {
    for (UIWidget* panel : panels_)
        if (UIWidget* found = panel->GetWidgetByName(name)) return found;
    return nullptr;
}

// The front is the end of the list: pushing A in [A, B, C] gives [B, C, A].
void UIManager::PushPanelToFront(UIWidget* widget) {
    auto it = std::find(panels_.begin(), panels_.end(), widget);
    if (!widget || it == panels_.end()) return;
    panels_.erase(it);
    panels_.push_back(widget);
}

void UIManager::PushPanelToBack(UIWidget* widget) {
    auto it = std::find(panels_.begin(), panels_.end(), widget);
    if (!widget || it == panels_.end()) return;
    panels_.erase(it);
    panels_.insert(panels_.begin(), widget);
}

// In [A, B, C], moving A below C gives [B, A, C], and moving C below A gives [C, A, B]. A widget
// already right below the other stays put.
void UIManager::MovePanelBelow(UIWidget* widget, UIWidget* other) {
    if (!widget || !HasPanel(widget) || !HasPanel(other) || widget == other) return;
    auto it = std::find(panels_.begin(), panels_.end(), widget);
    if (it + 1 != panels_.end() && *(it + 1) == other) return;
    panels_.erase(it);
    // The other panel is looked up only after the erase, which shifts the positions behind the
    // removed entry.
    panels_.insert(std::find(panels_.begin(), panels_.end(), other), widget);
}

void UIManager::Clear() {
    Busy busy(this);
    // The loop walks a copy because DestroyWidget and the watchers' callbacks can change panels_.
    // With the list emptied first, a watcher that looks for a panel no longer finds it.
    const std::vector<UIWidget*> panels = panels_;
    panels_.clear();
    for (UIWidget* panel : panels) {
        NotifyReplaced(panel, nullptr);
        DestroyWidget(panel);
    }
    // The tips panel is not in panels_, so the loop did not reach it.
    SetTipsPanel(nullptr);
    SetShade(nullptr, nullptr);
    ShutdownFlash();
    // The cursor's image goes with the screens; it is loaded again when next drawn.
    cursor_.reset();
    // Whoever switched the input off held one of the panels just gone.
    EnableInput(true);
}

// Takes all visible panels that have a file off the list, then loads each again in the old order.
// They are appended, so with A and C hidden, [A, B, C, D] becomes [A, C, B, D].
void UIManager::RefreshActive() {
    Busy busy(this);
    std::vector<std::pair<std::string, UIWidget*>> shown;
    for (UIWidget* panel : panels_) {
        // A panel made by code has no file to come back from: it stays as it is.
        const std::string& source = panel->GetSource();
        if (panel->GetIsVisible() && !source.empty() && source != "unknown")
            shown.emplace_back(source, panel);
    }
    for (auto& entry : shown) RemovePanel(entry.second, false);
    for (auto& [source, old_panel] : shown) {
        UIWidget* fresh = AddPanel(source);
        if (!fresh) {
            // The file no longer loads: the screen keeps the panel it had.
            panels_.push_back(old_panel);
            continue;
        }
        // Both trees exist at this point, so watchers and the shade pointers can move to the new
        // panel before the old one is queued.
        NotifyReplaced(old_panel, fresh);
        DestroyWidget(old_panel);
    }
}

// Takes ownership of the panel and destroys the one it replaces. Passing the panel already in
// place only resets the current tip.
void UIManager::SetTipsPanel(UIWidget* panel) {
    current_tip_ = nullptr;
    tip_id_.clear();
    UIWidget* old = tips_panel_;
    tips_panel_ = panel;
    if (old && old != panel) DestroyWidget(old);
}

// --- ownership ----------------------------------------------------------------------------

void UIManager::AddPanelWatcher(PanelWatcher* watcher) {
    if (watcher && std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end())
        watchers_.push_back(watcher);
}

// The list holds bare pointers, so a watcher must be removed before it is destroyed. Removing one
// that is not listed does nothing.
void UIManager::RemovePanelWatcher(PanelWatcher* watcher) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), watcher), watchers_.end());
}

void UIManager::NotifyReplaced(UIWidget* old_panel, UIWidget* replacement) {
    if (shade_ == old_panel) shade_ = replacement;
    if (shade_below_ == old_panel) shade_below_ = replacement;
    // Callbacks may add or remove watchers, which would upset a loop over watchers_ itself. One
    // added meanwhile is not called in this round.
    const std::vector<PanelWatcher*> watchers = watchers_;
    for (PanelWatcher* w : watchers) w->OnPanelReplaced(old_panel, replacement);
}

// Tests by tree, so a focus on a button deep inside a panel is cleared along with one on the panel
// itself. The shade pointers are left to NotifyReplaced.
void UIManager::ForgetTree(const UIWidget* root) {
    const auto inside = [root](const UIWidget* w) { return w && w->IsInTree(root); };
    if (inside(focus_)) focus_ = nullptr;
    if (inside(nav_focus_)) nav_focus_ = nullptr;
    if (inside(capture_)) capture_ = nullptr;
    if (inside(dragged_)) dragged_ = nullptr;
    if (inside(UIDragWidget::GetDraggedWidget()))
        UIDragWidget::ForgetWidget(UIDragWidget::GetDraggedWidget());
    if (inside(current_tip_)) {
        current_tip_ = nullptr;
        tip_id_.clear();
    }
    if (edit_field_ && inside(edit_field_->GetOwner())) edit_field_ = nullptr;
    if (tips_panel_ == root) tips_panel_ = nullptr;
    text_fields_.erase(std::remove_if(text_fields_.begin(), text_fields_.end(),
                                      [&](WidgetText* t) { return inside(t->GetOwner()); }),
                       text_fields_.end());
}

void UIManager::DestroyWidget(UIWidget* widget) {
    if (!widget) return;
    // A second request for a queued tree is dropped, since it would otherwise be deleted twice.
    if (std::find(pending_.begin(), pending_.end(), widget) != pending_.end()) return;
    // Done even when the deletion has to wait, so that focus, capture and drag do not lead into
    // the tree in the meantime.
    ForgetTree(widget);
    panels_.erase(std::remove(panels_.begin(), panels_.end(), widget), panels_.end());
    widget->MarkDying();
    if (busy_ > 0)
        pending_.push_back(widget);
    else
        delete widget;
}

void UIManager::FlushDeletions() {
    // Each batch is swapped out before it is deleted, because the widgets' destructors call
    // OnWidgetDestroyed, which erases from pending_ and would disturb a loop over it.
    while (!pending_.empty()) {
        std::vector<UIWidget*> doomed;
        doomed.swap(pending_);
        for (UIWidget* w : doomed) delete w;
    }
}

// Runs while the widget is being destroyed, so it only compares the pointer and calls nothing on
// the widget. It also covers widgets deleted without passing through DestroyWidget.
void UIManager::OnWidgetDestroyed(UIWidget* widget) {
    UIDragWidget::ForgetWidget(widget);
    if (focus_ == widget) focus_ = nullptr;
    if (nav_focus_ == widget) nav_focus_ = nullptr;
    if (capture_ == widget) capture_ = nullptr;
    if (dragged_ == widget) dragged_ = nullptr;
    if (current_tip_ == widget) {
        current_tip_ = nullptr;
        tip_id_.clear();
    }
    if (tips_panel_ == widget) tips_panel_ = nullptr;
    if (edit_field_ && edit_field_->GetOwner() == widget) edit_field_ = nullptr;
    panels_.erase(std::remove(panels_.begin(), panels_.end(), widget), panels_.end());
    pending_.erase(std::remove(pending_.begin(), pending_.end(), widget), pending_.end());
    text_fields_.erase(std::remove_if(text_fields_.begin(), text_fields_.end(),
                                      [&](WidgetText* t) { return t->GetOwner() == widget; }),
                       text_fields_.end());
}

// --- frame --------------------------------------------------------------------------------

std::vector<UIWidget*> UIManager::TopDown() const {
    // A reversed copy, [A, B, C] giving [C, B, A], so the caller's loop survives changes to
    // panels_.
    return std::vector<UIWidget*>(panels_.rbegin(), panels_.rend());
}

void UIManager::Update(float dt) {
    Busy busy(this);
    util::ProfileSample sample("UI");
    // An inactive widget loses the navigation focus, and the first focusable one from the top
    // panel down takes it. It stays null when no panel offers one.
    if (nav_focus_ && !nav_focus_->GetIsActive()) nav_focus_ = nullptr;
    if (!nav_focus_) {
        for (auto it = panels_.rbegin(); it != panels_.rend() && !nav_focus_; ++it)
            nav_focus_ = (*it)->FindFocusable();
    }
    // The clock never runs backwards. A mover ends on the first frame past its own end: with an
    // end of 2.0, a clock of 2.0 keeps it and 2.01 ends it.
    if (dt > 0.0f) clock_ += double(dt);
    // A tick may remove panels that are still in the copy. HasPanel skips those, and the Busy
    // scope keeps trees given to DestroyWidget allocated until Update is done.
    for (UIWidget* panel : TopDown())
        if (HasPanel(panel)) panel->Tick(dt);
    UpdateTip(dt);
    if (tips_panel_) tips_panel_->Tick(dt);
    // The data's movers past their own time, wherever they are (a hidden panel's widgets do not
    // tick), end and free what they hold.
    for (UIMover* mover : UIMover::Timed())
        if (mover->OwnEnd() < clock_ && mover->GetWidget()->GetManager() == this)
            mover->GetWidget()->EndMover(mover);
    if (dragged_)
        FontManager::GetInstance().Print(math::Vec2(0.2f, 0.2f), "%.2f, %.2f", drag_start_.x,
                                         drag_start_.y);
}

// Searches from the top, so the highest covering panel is found. The dragged widget does not count
// as a cover, and null, also given while the UI is hidden, means nothing may be left out.
UIWidget* UIManager::FindScreenCover() const {
    if (!skip_covered_ || !shown_) return nullptr;
    for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
        if (*it != dragged_ && (*it)->CoversScreen()) return *it;
    return nullptr;
}

void UIManager::Render() {
    if (!shown_) return;
    util::ProfileSample sample("UI");
    drawn_ = 0;
    skipped_panels_ = 0;
    UIWidget* cover = FindScreenCover();
    size_t first = 0;
    if (cover) {
        // With C covering in [A, B, C, D], first is 2: drawing starts at C, and A and B add to the
        // skipped count only if they are visible.
        first = size_t(std::find(panels_.begin(), panels_.end(), cover) - panels_.begin());
        for (size_t i = 0; i < first; ++i) skipped_panels_ += panels_[i]->GetIsVisible() ? 1 : 0;
    }
    for (size_t i = first; i < panels_.size(); ++i) {
        UIWidget* panel = panels_[i];
        if (!panel->GetIsVisible()) continue;
        // The shade is left out when the panel above it is the cover, because nothing below that
        // panel is drawn.
        if (panel == shade_below_ && panel != cover && shade_ && shade_ != panel &&
            shade_->GetIsVisible() && HasPanel(shade_))
            shade_->Render(false);
        panel->Render(false);
        panel->RenderOverlay();
    }
    // The order from here on is the stacking: tips above the panels, the dragged widget above the
    // tips, the cursor above all of it.
    if (tips_panel_) {
        tips_panel_->Render(false);
        tips_panel_->RenderOverlay();
    }
    if (dragged_) dragged_->Render(true);
    if (show_cursor_) {
        if (!cursor_) {
            cursor_ = std::make_unique<UISprite>();
            cursor_->Load("Cursor", math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
        }
        cursor_->SetTransform(pointer_ + cursor_offset_, cursor_size_, 0.0f, 1.0f, 0xFFFFFFFFu);
        cursor_->Render();
    }
}

// Three groups hold text: the panels, the registered fields outside them and the tips panel.
// TextLayoutUnits and ResetFonts go over the same three, so a new group has to be added to each.
void UIManager::RefreshAllText() {
    for (UIWidget* panel : panels_) panel->RefreshText();
    for (WidgetText* field : text_fields_) field->Refresh();
    if (tips_panel_) tips_panel_->RefreshText();
}

long long UIManager::TextLayoutUnits() const {
    long long units = 0;
    for (const UIWidget* panel : panels_) units += panel->TextLayoutUnits();
    for (const WidgetText* field : text_fields_)
        units += WidgetText::LayoutUnits(field->GetSource().size());
    if (tips_panel_) units += tips_panel_->TextLayoutUnits();
    return units;
}

void UIManager::ResetFonts() {
    for (UIWidget* panel : panels_) panel->ResetFont();
    for (WidgetText* field : text_fields_) field->SetFont(field->GetFontName());
    if (tips_panel_) tips_panel_->ResetFont();
}

// The tips panel is not asked, so its animations do not count.
bool UIManager::HasActiveAnimation() const {
    for (UIWidget* panel : panels_)
        if (panel->HasAnimation()) return true;
    return false;
}

// One active panel with a blocking image at the point is enough, even if it lies under others.
bool UIManager::IsMouseOverUI(const math::Vec2& point) const {
    if (!shown_) return false;
    for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
        if ((*it)->GetIsActive() && (*it)->IsOverBlockingImage(point)) return true;
    return false;
}

bool UIManager::IsMouseOverImage(const math::Vec2& point) const {
    if (!shown_) return false;
    for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
        if ((*it)->GetIsActive() && (*it)->IsOverImage(point)) return true;
    return false;
}

// --- focus and edit -----------------------------------------------------------------------

void UIManager::EnableInput(bool on) {
    // The flag and both listeners change together, so that IsInputEnabled agrees with what the
    // listeners do.
    input_ = on;
    input::KeyboardListener::SetEnabled(on);
    input::MouseListener::SetEnabled(on);
}

// Focusing the same widget again leaves a running edit alone; moving the focus anywhere else, null
// included, ends it.
void UIManager::SetFocus(UIWidget* widget) {
    if (widget == focus_) return;
    edit_field_ = nullptr;
    focus_ = widget;
}

void UIManager::SetEditWidget(UIWidget* widget) {
    if (widget && widget->GetTextField().IsEditable()) {
        focus_ = widget;
        dragged_ = nullptr;
        // Points at the widget's own field, so it must not outlive the widget; ForgetTree and
        // OnWidgetDestroyed clear it by asking the field for its owner.
        edit_field_ = &widget->GetTextField();
        edit_field_->SelectAll();
        edit_touched_ = false;
    } else {
        // A null or non-editable widget ends the current edit and also drops the focus and the
        // drag.
        ClearEditWidget();
    }
}

void UIManager::ClearEditWidget() {
    focus_ = nullptr;
    dragged_ = nullptr;
    edit_field_ = nullptr;
}

void UIManager::BeginDrag(UIWidget* widget, const math::Vec2& start) {
    dragged_ = widget;
    drag_start_ = start;
}

// --- scripts and text ---------------------------------------------------------------------

void UIManager::ExecuteScript(const std::string& lua, const std::string& origin) {
    // The script may ask for the deletion of the very panel that started it; the scope holds that
    // back until RunData has returned.
    Busy busy(this);
    GetConsole().RunData(lua, origin);
}

std::string UIManager::ScriptOrigin(UIWidget* widget, const std::string& what) const {
    if (!widget) return "a screen, " + what;
    // A panel's on_load fires before the panel knows its file (AddPanel is reading it).
    std::string file = widget->GetRoot()->GetSource();
    if (file.empty()) file = loading_file_;
    // When neither the panel nor a running load gives a file, this part is left out together with
    // its comma.
    std::string origin = file.empty() ? std::string() : Log::Quote(file) + ", ";
    return origin + "widget " + Log::Quote(widget->GetName()) + ", " + what;
}

// `lua` is a copy, so the text stays valid when the script changes or deletes the widget it came
// from.
void UIManager::ExecuteWidgetScript(UIWidget* widget, const std::string& what, std::string lua,
                                    const script::StartedBy& by) {
    const std::string origin = ScriptOrigin(widget, what);
    Busy busy(this);
    if (!by.Empty())
        GetConsole().Kept().Run(script::Keep(std::move(lua), origin, by));
    else
        GetConsole().RunData(lua, origin);
}

// The qualifier is needed because the plain name means this method here. Texts already laid out
// are not refreshed by the call.
void UIManager::ForceLeftAlign(bool on) { ui::ForceLeftAlign = on; }

void UIManager::AddReplaceWord(const std::string& word, const std::string& replacement) {
    ReplaceWords::GetInstance().Add(util::Utf8ToWide(word), util::Utf8ToWide(replacement));
}

// Only a pointer is kept, so a field must be unregistered before it goes away, unless its owner's
// destruction removes it. Registering twice has no effect, and one unregistering is enough.
void UIManager::RegisterTextField(WidgetText* field) {
    if (field && std::find(text_fields_.begin(), text_fields_.end(), field) == text_fields_.end())
        text_fields_.push_back(field);
}

void UIManager::UnregisterTextField(WidgetText* field) {
    text_fields_.erase(std::remove(text_fields_.begin(), text_fields_.end(), field),
                       text_fields_.end());
}

// --- Flash and device ---------------------------------------------------------------------

void UIManager::InitFlash() {
    if (!flash_enabled_ || flash_) return;
    flash_ = std::make_unique<FlashDriver>();
    flash_->Init();
}

void UIManager::ShutdownFlash() { flash_.reset(); }

void UIManager::OnDeviceLost() { ShutdownFlash(); }

void UIManager::OnDeviceRestored() {
    // The driver is set up before the panels are told, so it is in place when they react.
    InitFlash();
    for (UIWidget* panel : panels_) panel->NotifyChildrenB();
}

}  // namespace ui

// The object is destroyed at program exit, where its destructor clears what is left. Its address
// does not change before that, so callers may keep the pointer.
ui::UIManager* GetUIMan() {
    static ui::UIManager manager;
    return &manager;
}
