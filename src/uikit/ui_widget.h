// ui::UIWidget: the base of every element of a screen. A widget is a rectangle with up to nine
// state images, a text field, a colour, named child widgets (it is itself the ordered, owning,
// case-insensitive list of its children), Lua event scripts and native callbacks, and a chain
// of movers of which only the first runs.
//
// Positions and sizes are in screen units. The stored position is absolute (the top-left
// corner on screen); SetPosition, the .ui key Pos and the movers take positions relative to the
// parent (absolute for a panel, a widget without parent).
//
// Deleting: a widget is deleted by its parent or, for a panel, by the UI manager. Deletions
// asked for while the toolkit is running a script or routing input (a script that deletes its
// own widget) are carried out once that work has returned (UIManager::DestroyWidget).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/named_list.h"
#include "core/scripthelper.h"
#include "platform/luaplus/data_made.h"
#include "uikit/ui_sprite.h"
#include "uikit/widget_text.h"
#include "uikit/widget_types.h"

class WriteLua;

namespace script {
template <class C>
class KeyTable;
}  // namespace script

namespace script {
class StartedBy;
}  // namespace script

namespace ui {

class UIManager;
class UIMover;
class UISkinElement;
class UIProgress;
class UISlider;
class UICheckBox;

class UIWidget : public num::NamedList<UIWidget> {
public:
    static constexpr int kStateCount = 9;
    // Spare state sprites used by the kinds.
    static constexpr int kStateOff = 0;
    static constexpr int kStateOver = 1;
    static constexpr int kStateClick = 2;

    UIWidget(UIWidget* parent, const std::string& name);
    ~UIWidget() override;
    UIWidget(const UIWidget&) = delete;
    UIWidget& operator=(const UIWidget&) = delete;

    // --- virtual operations ---------------------------------------------------------------
    virtual bool Init(const std::string& name, const math::Vec2& position, const math::Vec2& size);
    // Reads the .ui keys of a widget table (the kinds read theirs after the base keys).
    virtual bool Load(const script::LuaObject& table);
    virtual void ResolveNext();
    virtual bool Save(WriteLua& out);
    virtual bool Tick(float dt);
    virtual bool Render(bool force);
    virtual void RenderOverlay();
    virtual bool OnMouseMove(const math::Vec2& from, const math::Vec2& to);
    virtual bool OnMouseDrag(const math::Vec2& start, const math::Vec2& position);
    virtual bool OnMouseDragEnd(const math::Vec2& start, const math::Vec2& position,
                                UIWidget* dragged);
    virtual bool OnMouseHover(const math::Vec2& position);
    virtual bool OnMouseDown(const math::Vec2& position, int button);
    virtual bool OnMouseDoubleClick(const math::Vec2& position, int button);
    virtual bool OnMouseUp(const math::Vec2& position, int button);
    virtual bool OnMouseHeld(const math::Vec2& position, int button);
    virtual bool OnMouseRepeat(const math::Vec2& position, int button);
    virtual bool NotifyChildrenA(int value);
    // The device was reset: every widget of the tree hears it.
    virtual void NotifyChildrenB();
    virtual bool HitTest(const math::Vec2& point);
    virtual void SetPosition(const math::Vec2& relative);
    virtual void SetPositionRelativeToParent(const math::Vec2& absolute);
    virtual void SetColor(float r, float g, float b, float a);
    virtual bool HasImage();
    virtual void SetText(const std::string& utf8);
    virtual void SetTextW(const std::wstring& text);
    // A text data set is held with its token (luaplus::DataMade) until the text is set again.
    void HoldText(luaplus::DataMade made) { text_held_ = std::move(made); }
    // A panel data added holds its token (its widgets' bytes) until it is deleted.
    void HoldPanel(luaplus::DataMade made) { panel_held_ = std::move(made); }
    virtual void AppendText(const std::string& utf8);
    virtual void AppendTextW(const std::wstring& text);
    virtual void RefreshText();
    // What laying out its own text and its children's again costs (WidgetText::LayoutUnits).
    long long TextLayoutUnits() const;
    // A copy of this widget (its own kind) with the same parent and a fresh name "Clone_%i";
    // children, movers, sound flags and over mode are not copied; it is added nowhere.
    virtual UIWidget* Clone();
    virtual void ReloadImages();
    virtual void ResetFont();
    virtual void OnMaskChanged();
    virtual void Precache();
    virtual bool SaveExtra(WriteLua& out);
    // The open flag of a widget that holds the pointer capture (an open drop-down list).
    virtual bool GetOpen() const { return false; }
    virtual void SetOpen(bool) {}

    // --- names and tree -------------------------------------------------------------------
    const std::string& GetName() const { return name_; }
    std::string GetType() const { return TypeName(type_); }
    int GetTypeId() const { return type_; }
    UIWidget* GetParent() const { return parent_; }
    UIManager* GetManager() const { return manager_; }
    UIWidget* GetRoot();
    // False for null, unnamed or, without changing anything, for a name already present.
    bool AddChild(UIWidget* child);
    // Removes that very child (deleting it when asked); false when it is not a child.
    bool DeleteChild(UIWidget* child, bool destroy);
    // False when a sibling (or, for a child, any other child of the parent) has the name.
    bool RenameWidget(const std::string& name);
    UIWidget* GetWidgetByName(const std::string& name);
    UIProgress* GetProgressByName(const std::string& name);
    UISlider* GetSliderByName(const std::string& name);
    UICheckBox* GetCheckBoxByName(const std::string& name);
    // A widget of that name and kind; null when absent or of another kind.
    UIWidget* GetTypedByName(const std::string& name, int type);
    void GetChildren(std::vector<UIWidget*>& out) const;
    // Appends the names of the pictures this widget and those below it draw in any state whose
    // textures are not made yet (made when first drawn), each once.
    void GetPicturesNotMade(std::vector<std::string>& out) const;
    // Is this widget `ancestor` or below it?
    bool IsInTree(const UIWidget* ancestor) const;
    UIWidget* FindWidgetAt(const math::Vec2& point);
    UIWidget* FindFocusable();
    bool IsOverImage(const math::Vec2& point);
    bool IsOverBlockingImage(const math::Vec2& point);

    // --- geometry and look ----------------------------------------------------------------
    const math::Vec2& GetPosition() const { return position_; }
    const math::Vec2& GetSize() const { return size_; }
    math::Vec2 GetLocalPosition() const;
    void SetSize(const math::Vec2& size);
    const uint32_t& GetColor() const { return color_; }
    // The packed colour as r, g, b, a in 0..1.
    math::Vec4 GetColorVec() const;
    void SetTextColor(float r, float g, float b, float a);
    uint32_t GetTextColor() const { return text_.GetColor(); }
    void SetScale(float s) { scale_ = s; }
    float GetScale() const { return scale_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    float GetRotation() const { return rotation_; }
    void SetImage(int state, const std::string& name);
    UISprite& GetStateSprite(int state) { return sprites_[state]; }
    int GetCurrentState() const { return state_; }
    void SetCurrentState(int state) { state_ = state; }
    void SetUseMask(bool on);
    void SetAdditive(bool on);
    bool GetAdditive() const;
    void ApplySkinElement(const std::string& name);
    UISkinElement* GetSkinElement() const { return skin_.get(); }
    void SizeToText();
    void SizeToImage();
    void FitToRect(const math::Vec2& box, bool grow);

    // --- flags ----------------------------------------------------------------------------
    void SetCanDrag(bool on) { can_drag_ = on; }
    bool GetCanDrag() const { return can_drag_; }
    void SetIsActive(bool on) { active_ = on; }
    void SetIsVisible(bool on) { visible_ = on; }
    bool GetIsVisible() const { return visible_; }
    bool GetIsActiveFlag() const { return active_; }
    // This widget and every ancestor active and visible.
    bool GetIsActive() const;
    bool IsVisibleInTree() const;
    // Its own picture alone hides the whole screen: a plain widget shown without movers or
    // skin, at full alpha, neither turned nor additive, an opaque texture over 0,0-1,1.
    bool CoversScreen() const;
    void SetBlockAllEvents(bool on) { block_all_ = on; }
    bool GetBlockAll() const { return block_all_; }
    void SetOverMode(int mode) { over_mode_ = mode; }
    int GetOverMode() const { return over_mode_; }
    bool IsMouseOver() const { return mouse_over_; }
    const std::string& GetTip() const { return tip_; }
    void SetTip(const std::string& tip) { tip_ = tip; }
    const std::string& GetSource() const { return source_; }
    void SetSource(const std::string& source) { source_ = source; }
    const std::string& GetPrevious() const { return previous_; }
    void SetIsPassword(bool on);
    // True once the widget was handed over for deletion; it then ignores input and events.
    bool IsDying() const { return dying_; }
    void MarkDying();

    // --- text -----------------------------------------------------------------------------
    WidgetText& GetTextField() { return text_; }
    const WidgetText& GetTextField() const { return text_; }
    void SetFont(const std::string& name);
    const std::string& GetFont() const { return text_.GetFontName(); }
    std::string GetText() const;
    std::string GetRawText() const;
    void SetCanEdit(bool on) { text_.SetEditable(on); }
    bool GetCanEdit() const { return text_.IsEditable(); }
    void SelectAllText() { text_.SelectAll(); }
    void TrimSpaces();

    // --- events ---------------------------------------------------------------------------
    void SetEventScript(int event, const std::string& script);
    const std::string& GetEventScript(int event) const;
    void SetEventCallback(int event, EventCallback callback);
    // The callback of the event (empty when none or out of range).
    EventCallback GetEventCallback(int event) const;
    bool HasEventHandler(int event) const;
    // Fires `event`: its callback, then its script. An event the engine fires for a run of data
    // (a graph's animation a script started) names that run (`by`): the script runs on its
    // account as a kept script does, so a chain of such events ends with the account.
    bool FireEvent(int event);
    bool FireEvent(int event, const script::StartedBy& by);
    bool FireMouseOver();
    bool FireMouseOff();

    // --- movers ---------------------------------------------------------------------------
    // Takes ownership. A particle mover the data made starts its own time (ui_mover.h).
    void AddMover(UIMover* mover);
    // Cancels and deletes `mover`, one of this widget's; false when it is none of them, or runs
    // its end script now (it is on the stack).
    bool EndMover(UIMover* mover);
    bool HasMovers() const { return !movers_.empty(); }
    bool HasAnimation() const;
    // Cancels every mover: each ends at its target without end script or callback. A particle
    // mover the data made goes at once (it does nothing more), and with it its count of the
    // things the data has alive.
    void ClearMovers();
    // Cancels the particle movers the data made on this widget and every widget under it, and
    // deletes them: the widgets' screen is left, and a hidden widget's children do not tick.
    void ClearDataParticleMovers();
    // Deletes every mover now; a mover whose end script is running (the caller) is cancelled
    // and removed by the next tick instead.
    void DeleteMovers();
    UIMover* GetFirstMover() const { return movers_.empty() ? nullptr : movers_.front().get(); }
    size_t GetMoverCount() const { return movers_.size(); }
    UIMover* AddMove(float delay, float duration, const math::Vec2& from, const math::Vec2& to);
    UIMover* AddXFade(float delay, float duration, float alpha_from, float alpha_to);
    UIMover* AddSetImage(float delay, const std::string& image);
    UIMover* AddHide();
    // Particle movers (mover_factory.h): null until their layer registered them.
    UIMover* AddPartFade(float delay, float duration, float alpha_from, float alpha_to,
                         const std::string& file);
    UIMover* AddPartZoom(float delay, float duration, bool zoom_in, const std::string& file);
    UIMover* AddPartZoomAndHide(float delay, float duration, bool zoom_in, const std::string& file);
    UIMover* AddPartScaleMove(float delay, float duration, const math::Vec2& point, bool zoom_in,
                              const std::string& file);

protected:
    // The keys Load reads and Save writes, in file order (the kind's own keys go between the
    // images and the event scripts).
    static const script::KeyTable<UIWidget>& FileKeys();
    // The text written as the .ui key Text: the text field's source, unless a kind keeps its
    // text elsewhere.
    virtual const std::wstring& GetSourceText() const { return text_.GetSource(); }
    // "Clone_%i" from the program-wide clone counter (from 0).
    static std::string NextCloneName();
    // Copies what a clone takes over from `source` into this new widget.
    void CopyFrom(const UIWidget& source);
    // The children in list order, taken before calling into them (a script run by a child may
    // change the list); dying widgets are left out.
    std::vector<UIWidget*> Snapshot() const;
    bool HitCurrentMask(const math::Vec2& point);
    // Deletes the cancelled movers of the data's that do nothing more (UIMover::EndsWhenCancelled).
    void DropCancelledDataMovers();
    void DrawStateImage();
    void WriteColor(WriteLua& out, const char* key, uint32_t color) const;

    UIManager* manager_ = nullptr;
    UIWidget* parent_ = nullptr;
    UISprite sprites_[kStateCount];
    std::string queued_images_[kStateCount];
    int state_ = 0;
    WidgetText text_;
    // The text data set, while it is the widget's (a new text gives it up).
    luaplus::DataMade text_held_;
    luaplus::DataMade panel_held_;
    int type_ = WIDGET_PLAIN;
    std::string scripts_[EVENT_COUNT];
    EventCallback callbacks_[EVENT_COUNT];
    std::string name_;
    std::string tip_;
    std::string source_;
    bool mouse_over_ = false;
    bool active_ = true;
    bool visible_ = true;
    bool can_drag_ = false;
    bool play_sound_event_ = true;
    bool disable_over_sound_ = false;
    bool disable_click_sound_ = false;
    math::Vec2 position_;
    math::Vec2 size_;
    math::Vec2 uv1_;
    math::Vec2 uv2_;
    float rotation_ = 0.0f;
    float scale_ = 1.0f;
    uint32_t color_ = 0xFFFFFFFFu;
    bool entered_ = false;
    bool left_ = false;
    bool block_all_ = false;
    std::vector<std::unique_ptr<UIMover>> movers_;
    int over_mode_ = 0;
    std::string next_;
    std::string previous_;
    bool is_password_ = false;
    std::unique_ptr<UISkinElement> skin_;
    bool use_mask_ = false;
    bool dying_ = false;
    // Bumped whenever the child list changes, so walks that call scripts can stop.
    unsigned children_version_ = 0;
};

// Looks a widget up under `widget` by a printf-formatted name.
UIWidget* GetWidgetByNameF(UIWidget* widget, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Sets a printf-formatted text (any length); a null widget is ignored.
void SetWidgetTextF(UIWidget* widget, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Packs r, g, b, a (0..1) into 0xAARRGGBB: each channel clamped to [0, 1] and rounded to the
// nearest byte, so that a colour written as byte / 255 reads back as the same byte.
uint32_t PackWidgetColor(float r, float g, float b, float a);

}  // namespace ui
