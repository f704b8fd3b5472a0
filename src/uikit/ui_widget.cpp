/*
 * Implements the base widget of the UI tree, which owns its children through a named list and
 * carries state pictures, text, scripts and a queue of movers. Positions are stored absolute, so
 * moving a widget moves its subtree. Tick advances the front mover, the picture and then the
 * children; Render draws the picture, the text and then the children, and point lookup walks the
 * children backwards to find the topmost first. Scripts run by movers may change the tree in the
 * middle of a walk, which dying_, children_version_ and the checks for running scripts guard
 * against.
 */
#include "uikit/ui_widget.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <typeinfo>

#include "core/string_util.h"
#include "platform/luaplus/live_objects.h"
#include "render/graphics.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_mover.h"
#include "uikit/ui_skin.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_progress.h"
#include "uikit/widgets/ui_slider.h"

namespace ui {

namespace {

// Shared by all widgets and not reset here, so clones are named Clone_0, Clone_1 and so on,
// whatever they were cloned from.
int g_clone_counter = 0;

// Rounds to the nearest step: 0.5 gives 127.5, stored as 128.
uint8_t ChannelByte(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    if (v >= 1.0f) return 255;
    return uint8_t(std::lround(v * 255.0f));
}

// The first pass measures and the second writes. Measuring uses a copy because a va_list cannot be
// read twice. The extra byte holds the terminator and is cut off at the end; an empty result or a
// format error gives an empty string.
std::string FormatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), format, args);
    out.resize(size_t(n));
    return out;
}

}  // namespace

// Alpha goes in the top byte, then red, green and blue: (1, 0.5, 0, 1) gives 0xFFFF8000.
uint32_t PackWidgetColor(float r, float g, float b, float a) {
    return uint32_t(ChannelByte(a)) << 24 | uint32_t(ChannelByte(r)) << 16 |
           uint32_t(ChannelByte(g)) << 8 | uint32_t(ChannelByte(b));
}

// --- construction -------------------------------------------------------------------------

UIWidget::UIWidget(UIWidget* parent, const std::string& name)
    : num::NamedList<UIWidget>(true), parent_(parent), name_(name) {
    // Only the link to the parent is set at this point; the widget enters the parent's list
    // through AddChild.
    text_.SetOwner(this);
    manager_ = GetUIMan();
    luaplus::LiveObjects::Born(this);
}

UIWidget::~UIWidget() {
    // Scripts may hold it: from here on no call of theirs reaches it.
    luaplus::LiveObjects::Died(this);
    // Movers are created with a pointer to this widget, so they go while it is still whole. They
    // are dropped without Cancel.
    movers_.clear();
    // Children first (the list owns them), then this widget leaves the manager's pointers.
    std::vector<UIWidget*> children;
    // Copied out first, so that the list is already empty when the children's destructors run.
    GetChildren(children);
    Clear();
    for (UIWidget* child : children) delete child;
    if (manager_) manager_->OnWidgetDestroyed(this);
}

// The position is relative to the parent, as in SetPosition. manager_ must be set, since the
// default font comes from it, and the text is reset after position, size and font are in place.
bool UIWidget::Init(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
    SetPosition(position);
    SetSize(size);
    uv1_ = math::Vec2(0.0f, 0.0f);
    uv2_ = math::Vec2(1.0f, 1.0f);
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    rotation_ = 0.0f;
    name_ = name;
    text_.SetFont(manager_->GetDefaultFont());
    SetTextW(std::wstring());
    active_ = true;
    for (int i = 0; i < 3; ++i) sprites_[i].SetUV(uv1_, uv2_);
    source_ = "unknown";
    return true;
}

// --- tree ---------------------------------------------------------------------------------

UIWidget* UIWidget::GetRoot() {
    UIWidget* w = this;
    while (w->parent_) w = w->parent_;
    return w;
}

// Fails for a null or unnamed child and for one the list refuses. The child must not still sit in
// another widget's list, as nothing here takes it out. Its absolute position is left as it was.
bool UIWidget::AddChild(UIWidget* child) {
    if (!child || child->name_.empty()) return false;
    if (!Append(child->name_, child)) {
        // Refused: the child stays with whoever made it.
        if (child->parent_ == this) child->parent_ = nullptr;
        return false;
    }
    child->parent_ = this;
    // Tells a Tick walking this list to stop, since its iterator may no longer hold.
    ++children_version_;
    return true;
}

bool UIWidget::DeleteChild(UIWidget* child, bool destroy) {
    if (!child || child->name_.empty()) return false;
    // Compares the pointer as well as the name, so a different child that shares the name is not
    // removed by mistake.
    if (Find(child->name_) != child) return false;
    Remove(child->name_);
    ++children_version_;
    // From here the child is a root of its own. With destroy off it belongs to the caller.
    child->parent_ = nullptr;
    if (destroy) manager_->DestroyWidget(child);
    return true;
}

bool UIWidget::RenameWidget(const std::string& name) {
    if (name.empty()) return false;
    if (parent_) {
        // The clash is looked for before the widget leaves the list, so a refused rename changes
        // nothing. Finding itself, when the name stays the same, is no clash.
        UIWidget* same = parent_->Find(name);
        if (same && same != this) return false;
        // The list is keyed by name: the entry must go out under the old name before name_
        // changes, and come back under the new one.
        parent_->Remove(name_);
        name_ = name;
        parent_->Append(name_, this);
        ++parent_->children_version_;
        return true;
    }
    name_ = name;
    // A root that the manager holds as a panel is taken out and added again once its name has
    // changed.
    if (manager_->HasPanel(this)) {
        manager_->RemovePanel(this, false);
        manager_->AddPanelWidget(this);
    }
    return true;
}

UIWidget* UIWidget::GetWidgetByName(const std::string& name) {
    // A dying widget hides its whole subtree from lookup by name. Otherwise the search tests the
    // widget itself, then goes depth first through the children, and the first match wins.
    if (dying_) return nullptr;
    // Names are compared by hash, not letter by letter.
    if (util::HashString(name, true) == util::HashString(name_, true)) return this;
    for (const Entry& e : *this)
        if (UIWidget* found = e.second->GetWidgetByName(name)) return found;
    return nullptr;
}

// Just the first widget of that name is examined: if it has another type the result is null, even
// when a later one would fit.
UIWidget* UIWidget::GetTypedByName(const std::string& name, int type) {
    UIWidget* w = GetWidgetByName(name);
    return w && w->type_ == type ? w : nullptr;
}

// The type field alone does not prove the class (a kind's base clone keeps its number).
UIProgress* UIWidget::GetProgressByName(const std::string& name) {
    return dynamic_cast<UIProgress*>(GetTypedByName(name, WIDGET_PROGRESS));
}

UISlider* UIWidget::GetSliderByName(const std::string& name) {
    return dynamic_cast<UISlider*>(GetTypedByName(name, WIDGET_SLIDER));
}

UICheckBox* UIWidget::GetCheckBoxByName(const std::string& name) {
    return dynamic_cast<UICheckBox*>(GetTypedByName(name, WIDGET_CHECKBOX));
}

void UIWidget::GetChildren(std::vector<UIWidget*>& out) const {
    out.clear();
    for (const Entry& e : *this) out.push_back(e.second);
}

// Appends to `out` without clearing it, because the recursion gathers the whole subtree in one
// list. A name already there is not added twice.
void UIWidget::GetPicturesNotMade(std::vector<std::string>& out) const {
    for (const UISprite& sprite : sprites_) {
        const Image* image = sprite.GetImage();
        const Surface* surface = image ? const_cast<Image*>(image)->GetSurface() : nullptr;
        if (!surface || surface->GetState() != res::ResourceFile::STATE_UNLOADED) continue;
        const std::string& name = surface->GetName();
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    }
    for (const Entry& e : *this) e.second->GetPicturesNotMade(out);
}

// The copy lets a caller go on walking while the child list changes. It holds plain pointers and
// does not keep the widgets alive.
std::vector<UIWidget*> UIWidget::Snapshot() const {
    std::vector<UIWidget*> out;
    out.reserve(size_t(Count()));
    for (const Entry& e : *this)
        if (!e.second->dying_) out.push_back(e.second);
    return out;
}

// A widget counts as being in its own tree; a null ancestor gives false.
bool UIWidget::IsInTree(const UIWidget* ancestor) const {
    for (const UIWidget* w = this; w; w = w->parent_)
        if (w == ancestor) return true;
    return false;
}

// Sets the flag through the subtree and deletes nothing. Marked widgets drop out of name lookup
// and Snapshot, and their Tick stops after the movers.
void UIWidget::MarkDying() {
    dying_ = true;
    for (const Entry& e : *this) e.second->MarkDying();
}

// Children come before their parent and the last child first, the reverse of the drawing order, so
// the topmost widget wins. A child reaching outside its parent's rectangle can still be hit.
UIWidget* UIWidget::FindWidgetAt(const math::Vec2& point) {
    if (!visible_) return nullptr;
    for (auto it = std::make_reverse_iterator(end()); it != std::make_reverse_iterator(begin());
         ++it)
        if (UIWidget* found = it->second->FindWidgetAt(point)) return found;
    return HitTest(point) ? this : nullptr;
}

UIWidget* UIWidget::FindFocusable() {
    if (!GetIsActive()) return nullptr;
    // Unlike FindWidgetAt, the widget itself is preferred to its children; what qualifies it is a
    // non-empty next_.
    if (!next_.empty()) return this;
    for (auto it = std::make_reverse_iterator(end()); it != std::make_reverse_iterator(begin());
         ++it)
        if (UIWidget* found = it->second->FindFocusable()) return found;
    return nullptr;
}

bool UIWidget::IsOverImage(const math::Vec2& point) {
    if (!visible_) return false;
    if (HitTest(point) && HasImage()) return true;
    for (const Entry& e : *this)
        if (e.second->IsOverImage(point)) return true;
    return false;
}

bool UIWidget::IsOverBlockingImage(const math::Vec2& point) {
    if (!visible_) return false;
    // A picture blocks if the widget is set to block or has a script for left click or release. A
    // widget that does not block is still searched for children that do.
    const bool blocking =
        block_all_ || !scripts_[EVENT_LMB_CLICK].empty() || !scripts_[EVENT_LMB_RELEASE].empty();
    if (blocking && HitTest(point) && HasImage()) return true;
    for (const Entry& e : *this)
        if (e.second->IsOverBlockingImage(point)) return true;
    return false;
}

// --- geometry -----------------------------------------------------------------------------

void UIWidget::SetPosition(const math::Vec2& relative) {
    // With the parent at x = 0.2, a relative x of 0.1 is stored as 0.3. The old value is kept
    // because the children's offsets are measured from it.
    const math::Vec2 old = position_;
    position_ = parent_ ? relative + parent_->position_ : relative;
    text_.SetRect(position_, size_);
    // Each child's offset is its absolute position less the old one, and the call adds the new
    // one: when the widget moves from 0.3 to 0.5, a child at 0.35 has offset 0.05 and lands at
    // 0.55.
    for (const Entry& e : *this) e.second->SetPosition(e.second->position_ - old);
}

// The argument is an absolute position: the parent's is subtracted here and added back by
// SetPosition.
void UIWidget::SetPositionRelativeToParent(const math::Vec2& absolute) {
    SetPosition(parent_ ? absolute - parent_->position_ : absolute);
}

math::Vec2 UIWidget::GetLocalPosition() const {
    return parent_ ? position_ - parent_->position_ : position_;
}

void UIWidget::SetSize(const math::Vec2& size) {
    size_ = size;
    text_.SetRect(position_, size_);
}

bool UIWidget::HitTest(const math::Vec2& p) {
    // The edges count as inside, and rotation_ is not taken into account here.
    if (p.x < position_.x || p.x > position_.x + size_.x || p.y < position_.y ||
        p.y > position_.y + size_.y)
        return false;
    if (!use_mask_) return true;
    return HitCurrentMask(p);
}

bool UIWidget::HitCurrentMask(const math::Vec2& p) {
    // Uses the current state's mask, then that of state 0. If neither has both picture and mask,
    // the rectangle test alone decides and the point is a hit.
    UISprite* sprite = &sprites_[state_];
    if (!sprite->HasImage() || !sprite->GetMask()) {
        if (state_ == 0) return true;
        sprite = &sprites_[0];
        if (!sprite->HasImage() || !sprite->GetMask()) return true;
    }
    // The mask test uses the sprite's placement: the widget's rectangle.
    sprite->SetTransform(position_, size_, rotation_, scale_, color_);
    return sprite->HitTest(p, false);
}

// --- look ---------------------------------------------------------------------------------

void UIWidget::SetColor(float r, float g, float b, float a) {
    color_ = PackWidgetColor(r, g, b, a);
}

math::Vec4 UIWidget::GetColorVec() const {
    return math::Vec4(float((color_ >> 16) & 0xFF) / 255.0f, float((color_ >> 8) & 0xFF) / 255.0f,
                      float(color_ & 0xFF) / 255.0f, float((color_ >> 24) & 0xFF) / 255.0f);
}

void UIWidget::SetTextColor(float r, float g, float b, float a) {
    text_.SetColor(PackWidgetColor(r, g, b, a));
}

// Follows the same fallback as DrawStateImage: skin, current state, then state 0.
bool UIWidget::HasImage() { return skin_ || sprites_[state_].HasImage() || sprites_[0].HasImage(); }

void UIWidget::SetImage(int state, const std::string& name) {
    if (state < 0 || state >= kStateCount) return;
    sprites_[state].LoadImage(name);
    // The mask belongs to the picture and has to be built again for the new one.
    if (use_mask_) sprites_[state].BuildMask();
}

void UIWidget::SetUseMask(bool on) {
    if (on == use_mask_) return;
    use_mask_ = on;
    if (on)
        for (int i = 0; i < 3; ++i)
            if (sprites_[i].HasImage()) sprites_[i].BuildMask();
    OnMaskChanged();
}

void UIWidget::SetAdditive(bool on) {
    for (UISprite& s : sprites_) s.SetAdditive(on);
}

// SetAdditive gives all sprites the same value, so the first one with a picture answers for the
// rest.
bool UIWidget::GetAdditive() const {
    for (const UISprite& s : sprites_)
        if (s.HasImage()) return s.GetAdditive();
    return false;
}

// An empty name removes the skin, and the state pictures are drawn again.
void UIWidget::ApplySkinElement(const std::string& name) {
    skin_.reset();
    if (!name.empty()) skin_ = UISkinElement::Create(name);
}

void UIWidget::SetIsPassword(bool on) {
    is_password_ = on;
    text_.SetPassword(on);
}

void UIWidget::SizeToText() {
    if (text_.GetText().empty()) return;
    // The text is measured at the current width, with the height opened to the full screen. The
    // source is set again so that the size read below comes from this rectangle.
    size_.y = 1.0f;
    text_.SetRect(position_, size_);
    text_.SetSource(text_.GetSource());
    // The inner box holds the text with room to spare: sizing again lays it out the same.
    size_ = text_.GetTextSize() + text_.GetBorder() * 2.0f + math::Vec2(0.01f, 0.01f);
    text_.SetRect(position_, size_);
}

void UIWidget::SizeToImage() {
    if (sprites_[state_].HasImage()) sprites_[state_].GetImageSize(size_, 1.0f);
}

// Fits the state 0 picture into the box and keeps its proportions. A 0.4 x 0.2 picture in a 0.2 x
// 0.2 box has ratios 2 and 1, so the width decides and the size becomes 0.2 x 0.1.
void UIWidget::FitToRect(const math::Vec2& box, bool grow) {
    if (!sprites_[0].HasImage()) return;
    math::Vec2 image;
    sprites_[0].GetImageSize(image, 1.0f);
    if (image.x <= 0.0f || image.y <= 0.0f || box.x <= 0.0f || box.y <= 0.0f) return;
    const float rx = image.x / box.x, ry = image.y / box.y;
    // A picture smaller than the box both ways keeps its own size unless `grow` is set.
    if (rx < 1.0f && ry < 1.0f && !grow)
        size_ = image;
    else if (rx > ry)
        size_ = math::Vec2(box.x, box.x / image.x * image.y);
    else
        size_ = math::Vec2(box.y / image.y * image.x, box.y);
}

// --- flags --------------------------------------------------------------------------------

bool UIWidget::GetIsActive() const {
    // One inactive or hidden ancestor is enough for false, so switching off a panel covers its
    // subtree without touching the flags below.
    for (const UIWidget* w = this; w; w = w->parent_)
        if (!w->active_ || !w->visible_) return false;
    return true;
}

bool UIWidget::IsVisibleInTree() const {
    for (const UIWidget* w = this; w; w = w->parent_)
        if (!w->visible_) return false;
    return true;
}

// --- text ---------------------------------------------------------------------------------

void UIWidget::SetFont(const std::string& name) { text_.SetFont(name); }

void UIWidget::SetText(const std::string& utf8) { SetTextW(util::Utf8ToWide(utf8)); }

void UIWidget::SetTextW(const std::wstring& text) {
    text_held_ = luaplus::DataMade();
    // Owner and rectangle are brought up to date before the source goes in.
    text_.SetOwner(this);
    text_.SetRect(position_, size_);
    text_.SetSource(text);
}

void UIWidget::AppendText(const std::string& utf8) { AppendTextW(util::Utf8ToWide(utf8)); }

void UIWidget::AppendTextW(const std::wstring& text) { text_.AppendText(text); }

std::string UIWidget::GetText() const { return util::WideToUtf8(text_.GetText()); }

std::string UIWidget::GetRawText() const { return util::WideToUtf8(text_.GetSource()); }

void UIWidget::TrimSpaces() { text_.TrimShownSpaces(); }

void UIWidget::RefreshText() {
    text_.Refresh();
    for (const Entry& e : *this) e.second->RefreshText();
}

// A cost figure for laying out the texts of the subtree, worked out from the source lengths
// without doing any layout.
long long UIWidget::TextLayoutUnits() const {
    long long units = WidgetText::LayoutUnits(text_.GetSource().size());
    for (const Entry& e : *this) units += e.second->TextLayoutUnits();
    return units;
}

void UIWidget::ResetFont() {
    text_.SetFont(text_.GetFontName());
    for (const Entry& e : *this) e.second->ResetFont();
}

void UIWidget::ReloadImages() {
    // No state sprite is flagged for reloading in this toolkit; the walk reaches the kinds.
    for (const Entry& e : *this) e.second->ReloadImages();
}

void UIWidget::OnMaskChanged() {}

// Draws the pictures of all states, whether or not the widget is visible, with a time step of zero
// so that no animation time passes.
void UIWidget::Precache() {
    for (UISprite& s : sprites_) {
        s.UpdateAnimation(0.0f);
        s.Render();
    }
    for (const Entry& e : *this) e.second->Precache();
}

// An inactive widget keeps the call from its subtree. The children's answers are dropped and the
// result is false in every case.
bool UIWidget::NotifyChildrenA(int value) {
    if (active_)
        for (const Entry& e : *this) e.second->NotifyChildrenA(value);
    return false;
}

void UIWidget::NotifyChildrenB() {
    for (const Entry& e : *this) e.second->NotifyChildrenB();
}

// --- frame --------------------------------------------------------------------------------

bool UIWidget::Tick(float dt) {
    // Held until Tick returns by whichever path, so it spans the movers, their scripts and the
    // children.
    UIManager::Busy busy(manager_);
    // Finished movers go, unless one is still running its end script (it is the caller).
    for (size_t i = movers_.size(); i-- > 0;)
        if (movers_[i]->IsDone() && !movers_[i]->IsRunningScript())
            movers_.erase(movers_.begin() + std::ptrdiff_t(i));
    // Movers form a queue: the front one alone is updated and the others wait. One that finishes
    // in this update stays in the list until a later tick removes it.
    if (!movers_.empty() && !movers_.front()->IsDone()) {
        UIMover* first = movers_.front().get();
        first->Update(dt);
        if (first->IsDone()) first->Cancel();
    }
    // Comes after the movers, so a hidden widget's own movers still run while its pictures and
    // children stand still.
    if (!visible_ || dying_) return false;
    entered_ = left_ = false;
    UISprite& current = sprites_[state_];
    if (current.HasImage()) {
        // A queued picture waits until UpdateAnimation returns true, then replaces the state's
        // picture. Its name is cleared so that it is loaded once.
        if (current.UpdateAnimation(dt) && !queued_images_[state_].empty()) {
            current.LoadImage(queued_images_[state_]);
            queued_images_[state_].clear();
        }
    } else {
        // State 0's picture is the one shown when the current state has none, so that is the one
        // to animate.
        sprites_[0].UpdateAnimation(dt);
    }
    // A script run by a child's mover may change this list: the walk stops there this frame.
    const unsigned version = children_version_;
    for (const Entry& e : *this) {
        e.second->Tick(dt);
        if (children_version_ != version || dying_) break;
    }
    return true;
}

// A skin takes the place of the state pictures. Sprites do not follow the widget by themselves, so
// the placement is handed over before each draw.
void UIWidget::DrawStateImage() {
    if (skin_) {
        skin_->Render(state_, position_, size_, color_);
        return;
    }
    UISprite* sprite = &sprites_[state_];
    if (!sprite->HasImage()) {
        sprite = &sprites_[0];
        if (!sprite->HasImage()) return;
        sprite->BindTexture();
    }
    sprite->SetTransform(position_, size_, rotation_, scale_, color_);
    sprite->Render();
}

// True means that nothing beneath can show through, so any doubt has to answer false: a derived
// kind, a skin, a mover, a rotation, a tint that is not fully opaque, or a picture not known to be
// opaque.
bool UIWidget::CoversScreen() const {
    // Only the plain kind draws nothing but its state picture before its children.
    if (typeid(*this) != typeid(UIWidget)) return false;
    if (!visible_ || dying_ || skin_ || !movers_.empty() || rotation_ != 0.0f) return false;
    if ((color_ >> 24) != 0xFFu) return false;
    // Forgives rounding: a left edge at 0.00005 or a right edge at 0.99995 still counts as
    // reaching the border.
    constexpr float kEdge = 1e-4f;
    if (position_.x > kEdge || position_.y > kEdge || position_.x + size_.x < 1.0f - kEdge ||
        position_.y + size_.y < 1.0f - kEdge)
        return false;
    // The picture DrawStateImage draws.
    const UISprite* sprite = &sprites_[state_];
    if (!sprite->HasImage()) sprite = &sprites_[0];
    Image* image = sprite->GetImage();
    if (!image || sprite->GetAdditive()) return false;
    const Surface* surface = image->GetSurface();
    return surface && surface->IsOpaque();
}

bool UIWidget::Render(bool force) {
    // `force` draws hidden widgets and the drag target too, and is passed on to the whole subtree.
    if (!force && (!visible_ || manager_->GetDragTarget() == this)) return false;
    manager_->CountDrawn();
    UIMover* first = GetFirstMover();
    // The front mover frames the drawing: PreRender comes before it and Render after it. In
    // between it can hold back the picture, or the text together with all children.
    if (first) first->PreRender();
    if (!first || first->DrawsImage()) DrawStateImage();
    if (!first || first->DrawsContent()) {
        text_.Render();
        for (const Entry& e : *this) e.second->Render(force);
    }
    if (first) first->Render();
    return true;
}

void UIWidget::RenderOverlay() {
    if (!active_ || !visible_) return;
    for (const Entry& e : *this) e.second->RenderOverlay();
    // Only state 1 with a positive mode shows the floating picture, which is the one of state 0.
    // It is drawn after the children's overlays and so lies over them.
    if (state_ != 1 || over_mode_ <= 0 || !sprites_[0].HasImage()) return;
    // A margin of five pixels, in screen units.
    const math::Vec2 m(5.0f * ScreenInvWidth, 5.0f * ScreenInvHeight);
    const math::Vec2 s = sprites_[0].GetSourceSize();
    // Mode 1 centres the picture on a fixed point by the top-left corner of the screen, mode 2
    // centres it on the widget, and other modes start at the widget's corner.
    math::Vec2 p;
    if (over_mode_ == 1)
        p = math::Vec2(0.0025f, 0.0033333334f) - s * 0.5f;
    else if (over_mode_ == 2)
        p = position_ + size_ * 0.5f - s * 0.5f;
    else
        p = position_;
    // Keeps the picture on screen: with width 0.3 at x = 0.8 it would end at 1.1, so x becomes 0.7
    // less the margin. The tests against zero come last, so a picture larger than the screen keeps
    // its top-left corner in view.
    if (p.x + s.x > 1.0f) p.x = 1.0f - s.x - m.x;
    if (p.y + s.y > 1.0f) p.y = 1.0f - s.y - m.y;
    if (p.x < 0.0f) p.x = m.x;
    if (p.y < 0.0f) p.y = m.y;
    if (Graphics* g = Graphics::GetInstance()) {
        // A plain coloured backing, one margin larger than the picture on every side. It is drawn
        // first so that the picture lies on top.
        ScreenVertex* quad = GetTempVertexBuffer();
        BuildQuad(p - m, s + m * 2.0f, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), 0xAA88AA88u,
                  quad);
        g->SetTexture(0, nullptr);
        g->DrawVertices(quad, 6, PRIM_TRIANGLELIST);
    }
    sprites_[0].SetTransform(p, s, 0.0f, scale_, color_);
    sprites_[0].Render();
}

// --- clone --------------------------------------------------------------------------------

std::string UIWidget::NextCloneName() {
    char name[32];
    std::snprintf(name, sizeof name, "Clone_%i", g_clone_counter++);
    return name;
}

// The clone points to the same parent but is not in its list: it belongs to the caller until
// AddChild takes it.
UIWidget* UIWidget::Clone() {
    UIWidget* clone = new UIWidget(parent_, NextCloneName());
    clone->CopyFrom(*this);
    return clone;
}

// Name, children and movers are not copied. Pictures and the skin are loaded again by name.
void UIWidget::CopyFrom(const UIWidget& s) {
    manager_ = s.manager_;
    parent_ = s.parent_;
    state_ = s.state_;
    text_.CopyFrom(s.text_);
    // Set after the copy, so that the text refers to this widget whatever the copy brought over.
    text_.SetOwner(this);
    type_ = s.type_;
    tip_ = s.tip_;
    source_ = s.source_;
    mouse_over_ = s.mouse_over_;
    active_ = s.active_;
    can_drag_ = s.can_drag_;
    position_ = s.position_;
    size_ = s.size_;
    uv1_ = s.uv1_;
    uv2_ = s.uv2_;
    rotation_ = s.rotation_;
    scale_ = s.scale_;
    color_ = s.color_;
    // Read once from the source and given to each picture loaded below.
    const bool additive = const_cast<UIWidget&>(s).GetAdditive();
    entered_ = s.entered_;
    left_ = s.left_;
    block_all_ = s.block_all_;
    next_ = s.next_;
    is_password_ = s.is_password_;
    use_mask_ = s.use_mask_;
    for (int i = 0; i < kStateCount; ++i) {
        const UISprite& from = s.sprites_[i];
        if (!from.HasImage()) continue;
        sprites_[i].Load(from.GetImageName(), from.GetUV0(), from.GetUV1(), additive);
        if (use_mask_) sprites_[i].BuildMask();
    }
    for (int e = 0; e < EVENT_COUNT; ++e) {
        scripts_[e] = s.scripts_[e];
        callbacks_[e] = s.callbacks_[e];
    }
    if (s.skin_) skin_ = UISkinElement::Create(s.skin_->GetName());
}

// --- movers -------------------------------------------------------------------------------

void UIWidget::AddMover(UIMover* mover) {
    if (!mover) return;
    if (mover->IsMadeByData() && mover->EndsWhenCancelled()) {
        // Its own time starts now, or once those of the data's such movers before it are over.
        double start = manager_ ? manager_->Clock() : 0.0;
        for (const auto& m : movers_)
            if (m->OwnEnd() != UIMover::kNoEnd) start = std::max(start, m->OwnEnd());
        // At clock 10, with an earlier such mover ending at 12, the new one starts at 12; with
        // none it starts at 10.
        mover->StartOwnTime(start);
    }
    // The widget owns the mover from here on. The order of adding is the order in which Tick runs
    // them.
    movers_.emplace_back(mover);
}

bool UIWidget::EndMover(UIMover* mover) {
    const auto at =
        std::find_if(movers_.begin(), movers_.end(),
                     [mover](const std::unique_ptr<UIMover>& m) { return m.get() == mover; });
    // The pointer is not followed until it has been found in the list, so one to a mover already
    // gone just gives false. A mover running its script is refused, since erasing it would destroy
    // an object still on the stack.
    if (at == movers_.end() || mover->IsRunningScript()) return false;
    mover->Cancel();
    movers_.erase(at);
    return true;
}

// A hidden widget reports none, although its own movers go on ticking. A finished mover counts
// until it is removed.
bool UIWidget::HasAnimation() const {
    if (!visible_) return false;
    if (!movers_.empty()) return true;
    for (const Entry& e : *this)
        if (e.second->HasAnimation()) return true;
    return false;
}

// Movers that DropCancelledDataMovers leaves behind stay in the list until Tick finds them done.
void UIWidget::ClearMovers() {
    for (auto& m : movers_) m->Cancel();
    DropCancelledDataMovers();
}

// Covers the whole subtree, whereas ClearMovers stays with this widget.
void UIWidget::ClearDataParticleMovers() {
    for (auto& m : movers_)
        if (m->IsMadeByData() && m->EndsWhenCancelled()) m->Cancel();
    DropCancelledDataMovers();
    for (const Entry& e : *this) e.second->ClearDataParticleMovers();
}

void UIWidget::DropCancelledDataMovers() {
    // A cancelled one waiting out a delay of hours would hold its count all that time. One that
    // runs its end script now is on the stack: the next tick removes it.
    movers_.erase(std::remove_if(movers_.begin(), movers_.end(),
                                 [](const std::unique_ptr<UIMover>& m) {
                                     return m->IsMadeByData() && m->EndsWhenCancelled() &&
                                            m->IsCancelled() && !m->IsRunningScript();
                                 }),
                  movers_.end());
}

// With no script running, the movers are destroyed at once and without Cancel, unlike in
// ClearMovers.
void UIWidget::DeleteMovers() {
    bool running = false;
    for (auto& m : movers_) running |= m->IsRunningScript();
    if (!running) {
        movers_.clear();
        return;
    }
    // Called from an end script of one of these movers: it is on the stack, so every mover
    // ends now and the next tick removes them.
    for (auto& m : movers_) {
        m->Cancel();
        // Tick removes movers that are done, so the flag is set outright and does not depend on
        // what Cancel does.
        m->SetDone(true);
    }
}

UIMover* UIWidget::AddMove(float delay, float duration, const math::Vec2& from,
                           const math::Vec2& to) {
    // The list owns the mover, here and in the three helpers below. The returned pointer is good
    // until the mover is removed, and the caller must not delete it.
    UIMover* m = new UIMove(this, delay, duration, from, to, std::string());
    AddMover(m);
    return m;
}

UIMover* UIWidget::AddXFade(float delay, float duration, float alpha_from, float alpha_to) {
    UIMover* m = new UIXFade(this, delay, duration, alpha_from, alpha_to, std::string());
    AddMover(m);
    return m;
}

UIMover* UIWidget::AddSetImage(float delay, const std::string& image) {
    UIMover* m = new UISetImage(this, delay, image, std::string());
    AddMover(m);
    return m;
}

UIMover* UIWidget::AddHide() {
    UIMover* m = new UIHide(this);
    AddMover(m);
    return m;
}

// --- formatted helpers --------------------------------------------------------------------

UIWidget* GetWidgetByNameF(UIWidget* widget, const char* format, ...) {
    // Null is accepted, so lookups can be nested: if the inner call finds no "row_2", the outer
    // one returns null as well.
    if (!widget) return nullptr;
    va_list args;
    va_start(args, format);
    const std::string name = FormatV(format, args);
    va_end(args);
    return widget->GetWidgetByName(name);
}

// Arguments must match the format as for printf, and the result is taken as UTF-8. A null widget
// is ignored.
void SetWidgetTextF(UIWidget* widget, const char* format, ...) {
    if (!widget) return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatV(format, args);
    va_end(args);
    widget->SetText(text);
}

}  // namespace ui
