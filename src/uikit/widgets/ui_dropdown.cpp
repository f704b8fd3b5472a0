/*
 * Keeps a list of option texts and an index into it, and shows the chosen one in the widget's own
 * text field. Load fills the list and then places the button; from there OnMouseUp opens the list,
 * picks an option or closes it, while Render and HitTest follow open_. Options are laid out afresh
 * from the widget's rectangle whenever they are drawn or clicked, so the list follows a moved
 * widget. Each option has a source text, used for saving and matching, and a displayed text, used
 * for the field. The field is written through UIWidget::SetTextW, since the overrides here refuse
 * text when covers_ is set.
 */
#include "uikit/widgets/ui_dropdown.h"

#include "core/key_table.h"
#include "core/script_rows.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "uikit/ui_manager.h"

namespace ui {

namespace {

// All four edges count as inside, so a point on the line between two rows matches both, and the
// first one tested wins.
bool Inside(const math::Vec2& p, const math::Vec2& at, const math::Vec2& size) {
    return p.x >= at.x && p.x <= at.x + size.x && p.y >= at.y && p.y <= at.y + size.y;
}

}  // namespace

UIDropDown::UIDropDown(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_DROPDOWN;
}

UIDropDown::~UIDropDown() = default;

const script::KeyTable<UIDropDown>& UIDropDown::Keys() {
    using T = script::KeyTable<UIDropDown>;
    using script::LuaObject;
    // An image: loaded when named, written when there is one.
    auto image = [](const char* name, int sprite) {
        return T::Key{name,
                      [sprite](UIDropDown& d, const LuaObject& t, const char* k) {
                          const std::string file = script::GetString(t, k, "");
                          // An empty name keeps whatever image the sprite already has.
                          if (file.empty()) return;
                          d.sprites_[sprite].Load(file, d.uv1_, d.uv2_, false);
                          d.sprites_[sprite].UpdateAnimation(0.0f);
                      },
                      [sprite](const UIDropDown& d, WriteLua& out, const char* k) {
                          if (d.sprites_[sprite].HasImage())
                              out.WriteString(k, d.sprites_[sprite].GetImageName());
                      }};
    };
    // The first list gives the keys with their handlers; the second names the same keys in the
    // order they are loaded.
    static const T keys(
        {
            image("DropButton", kButtonSprite),
            image("DropBG", kListSprite),
            T::Bool("CoversCompletely", &UIDropDown::covers_, false),
            // Strings only; each is written as a Lua string literal with quotes, backslashes
            // and line breaks escaped, so no option text can end the string early or add code
            // to the screen file.
            {"Options",
             [](UIDropDown& d, const LuaObject& t, const char* k) {
                 script::ForEachRow(
                     script::GetField(t, k), k,
                     [&d, k](const LuaObject& option, long long) {
                         if (option.IsString())
                             d.AddOption(option.GetString());
                         else
                             script::DataFileScope::Report(k,
                                                           "holds an option that is not a "
                                                           "string; skipped");
                     },
                     limits::kWidgetPoints, script::RowNaming::kKeepRow);
             },
             [](const UIDropDown& d, WriteLua& out, const char* k) {
                 // Writes the source texts, not the displayed ones, so a screen saved while
                 // another language is showing keeps its original option texts.
                 out.BeginTable(k);
                 for (const auto& option : d.options_)
                     out.PrintLine("\"%s\",",
                                   WriteLua::Escape(util::WideToUtf8(option->GetSource())).c_str());
                 out.EndTable(true);
             }},
        },
        // The options are added first, as they were read before the images.
        {"Options", "CoversCompletely", "DropButton", "DropBG"});
    return keys;
}

bool UIDropDown::Load(const script::LuaObject& t) {
    UIWidget::Load(t);
    Keys().Load(*this, t);
    // Must follow the key table, because the layout depends on whether a button image was loaded.
    PlaceButton();
    return true;
}

// With an image the button is a square as high as the widget, flush with its right edge: a widget
// at (0.10, 0.50) sized 0.20 by 0.03 gets a 0.03 square at (0.27, 0.50). Without one the whole
// widget acts as the button.
void UIDropDown::PlaceButton() {
    if (sprites_[kButtonSprite].HasImage()) {
        button_pos_ = position_ + math::Vec2(size_.x - size_.y, 0.0f);
        button_size_ = math::Vec2(size_.y, size_.y);
    } else {
        button_pos_ = position_;
        button_size_ = size_;
    }
}

bool UIDropDown::SaveExtra(WriteLua& out) {
    Keys().Save(*this, out);
    return true;
}

// --- options ------------------------------------------------------------------------------

void UIDropDown::ConfigureOption(WidgetText& option) {
    option.SetOwner(this);
    option.SetEditable(false);
    option.SetWordFilter(false);
    option.SetFont(text_.GetFontName());
    option.SetColor(text_.GetColor());
    option.SetBorder(text_.GetBorder());
    option.SetJustify(1, 0);
}

bool UIDropDown::AddOption(const std::string& utf8) {
    AddOptionW(util::Utf8ToWide(utf8));
    return true;
}

void UIDropDown::AddOptionW(const std::wstring& text) {
    auto option = std::make_unique<WidgetText>();
    ConfigureOption(*option);
    option->SetRect(position_, size_);
    option->SetSource(text);
    options_.push_back(std::move(option));
    // The first option is selected quietly, without an event. Later ones leave the selection
    // alone, as does the first one added after SelectOption stored some index other than -1.
    if (selected_ == -1) {
        selected_ = 0;
        UIWidget::SetTextW(covers_ ? std::wstring() : options_.front()->GetText());
    }
}

// Any index is stored as given, which is why the readers of selected_ check its range again. An
// index outside the list leaves the field's text unchanged. open_ is not touched here; OnMouseUp
// clears it before calling.
void UIDropDown::SelectOption(int index, bool fire) {
    selected_ = index;
    if (index >= 0 && size_t(index) < options_.size())
        UIWidget::SetTextW(covers_ ? std::wstring() : options_[size_t(index)]->GetText());
    // Released before the event, so a handler runs with the capture free and can take it for
    // another widget.
    if (manager_->GetCapture() == this) manager_->ReleaseCapture();
    if (fire) FireEvent(EVENT_SELECTED);
}

// Back to -1, so the next option added becomes the selection. The field keeps its old text until
// then.
void UIDropDown::Clear() {
    options_.clear();
    selected_ = -1;
}

// Gives the displayed text, which can change with the language; use GetOriginalSelectedText for a
// value to store or compare. Both return an empty string when the index is outside the list.
std::string UIDropDown::GetSelectedText() const {
    if (selected_ < 0 || size_t(selected_) >= options_.size()) return std::string();
    return util::WideToUtf8(options_[size_t(selected_)]->GetText());
}

std::string UIDropDown::GetOriginalSelectedText() const {
    if (selected_ < 0 || size_t(selected_) >= options_.size()) return std::string();
    return util::WideToUtf8(options_[size_t(selected_)]->GetSource());
}

// Compares source texts, so a string from GetOriginalSelectedText finds its option again whatever
// language is showing. Of duplicates the first is taken, and with no match the selection stays.
void UIDropDown::SetCurrentOptionFromText(const std::string& utf8) {
    const std::wstring text = util::Utf8ToWide(utf8);
    for (size_t i = 0; i < options_.size(); ++i) {
        if (options_[i]->GetSource() == text) {
            SelectOption(int(i), false);
            return;
        }
    }
}

void UIDropDown::GetOptionRect(int index, math::Vec2& position, math::Vec2& size) const {
    // The + 1 skips the field itself. For a widget at (0.10, 0.50) sized 0.20 by 0.03, option 0
    // starts at (0.11, 0.53) and option 2 at (0.11, 0.59).
    position = position_ + math::Vec2(kOptionIndent * size_.x, float(index + 1) * size_.y);
    size = size_;
}

// --- widget slots -------------------------------------------------------------------------

bool UIDropDown::Tick(float dt) {
    sprites_[kButtonSprite].UpdateAnimation(dt);
    sprites_[kListSprite].UpdateAnimation(dt);
    UIWidget::Tick(dt);
    return true;
}

bool UIDropDown::Render(bool force) {
    if (!UIWidget::Render(force)) return false;
    UISprite& button = sprites_[kButtonSprite];
    if (button.HasImage()) {
        button.SetTransform(button_pos_, button_size_, rotation_, scale_, color_);
        button.Render();
    }
    // The list is drawn after the field and the button, and only while open.
    if (!open_) return true;
    UISprite& background = sprites_[kListSprite];
    if (background.HasImage()) {
        // One row per option, starting right under the field: three options on a widget 0.03 high
        // give a background 0.09 high.
        background.SetTransform(position_ + math::Vec2(0.0f, size_.y),
                                math::Vec2(size_.x, size_.y * float(options_.size())), 0.0f, scale_,
                                color_);
        background.Render();
    }
    for (size_t i = 0; i < options_.size(); ++i) {
        math::Vec2 at, size;
        GetOptionRect(int(i), at, size);
        options_[i]->SetRect(at, size);
        options_[i]->Render();
    }
    return true;
}

// While open the area grows by one row per option, so three options on a widget 0.03 high answer
// over 0.12. Without this, OnMouseUp would reject clicks on the list at its first test.
bool UIDropDown::HitTest(const math::Vec2& p) {
    if (!open_) return UIWidget::HitTest(p);
    return Inside(p, position_, math::Vec2(size_.x, size_.y * float(options_.size() + 1)));
}

bool UIDropDown::OnMouseUp(const math::Vec2& p, int button) {
    if (!active_ || !visible_ || dying_ || !HitTest(p)) return false;
    UIManager::Busy busy(manager_);
    // Options are tried before the button. A click on the field while the list is open matches no
    // row and falls through to the button test, which closes the list.
    if (open_) {
        // An option is hit from where its text is laid out, over the widget's size.
        for (size_t i = 0; i < options_.size(); ++i) {
            math::Vec2 at, size;
            GetOptionRect(int(i), at, size);
            // GetTextPosition depends on the rectangle, so it is set here instead of relying on an
            // earlier Render.
            options_[i]->SetRect(at, size);
            if (!Inside(p, options_[i]->GetTextPosition(), size_)) continue;
            // Closed before SelectOption fires its event, so a handler sees GetOpen() false and
            // may open the list again.
            open_ = false;
            SelectOption(int(i), true);
            return true;
        }
    }
    // Normally only the button's own rectangle toggles the list; covers_ adds the field to its
    // left.
    const bool on_button =
        Inside(p, button_pos_, button_size_) ||
        (covers_ && Inside(p, position_, math::Vec2(size_.x + button_size_.x, button_size_.y)));
    if (on_button) {
        if (!open_) {
            open_ = true;
            manager_->SetCapture(this);
            manager_->SetFocus(this);
        } else {
            open_ = false;
            // The capture is given up only if it is still ours; another widget may have taken it
            // since the list opened.
            if (manager_->GetCapture() == this) manager_->ReleaseCapture();
        }
        return true;
    }
    for (UIWidget* child : Snapshot())
        if (!child->IsDying() && child->OnMouseUp(p, button)) return true;
    return false;
}

// Any button counts, and the open list is included through HitTest.
bool UIDropDown::OnMouseHeld(const math::Vec2& p, int) {
    return active_ && visible_ && !dying_ && HitTest(p);
}

void UIDropDown::SetPosition(const math::Vec2& relative) {
    const math::Vec2 old = position_;
    UIWidget::SetPosition(relative);
    // button_pos_ is absolute while the argument is relative, so the button is shifted by the
    // distance position_ really moved. This suits both layouts PlaceButton can choose.
    button_pos_ = button_pos_ + (position_ - old);
}

// Answers for the open list's background, not for the field or the drop button.
bool UIDropDown::HasImage() { return sprites_[kListSprite].HasImage(); }

// A covering button keeps the field blank, so text from outside is ignored.
void UIDropDown::SetText(const std::string& utf8) {
    if (!covers_) UIWidget::SetText(utf8);
}

void UIDropDown::SetTextW(const std::wstring& text) {
    if (!covers_) UIWidget::SetTextW(text);
}

void UIDropDown::RefreshText() {
    UIWidget::RefreshText();
    // The options must be refreshed before the field copies one, or it would show the old
    // language.
    for (auto& option : options_) option->Refresh();
    // The field shows the selected option in the new language too.
    if (selected_ >= 0 && size_t(selected_) < options_.size())
        UIWidget::SetTextW(covers_ ? std::wstring() : options_[size_t(selected_)]->GetText());
}

void UIDropDown::ResetFont() {
    // The base goes first: the options then take the font name that text_ ends up with.
    UIWidget::ResetFont();
    for (auto& option : options_) option->SetFont(text_.GetFontName());
}

UIWidget* UIDropDown::Clone() {
    UIDropDown* clone = new UIDropDown(parent_, NextCloneName());
    // Must precede the loop, because ConfigureOption reads the clone's own text_ for font, colour
    // and border.
    clone->CopyFrom(*this);
    clone->covers_ = covers_;
    for (const auto& option : options_) {
        auto copy = std::make_unique<WidgetText>();
        clone->ConfigureOption(*copy);
        copy->SetRect(position_, size_);
        copy->SetSource(option->GetSource());
        clone->options_.push_back(std::move(copy));
    }
    // Set directly instead of through SelectOption, so cloning fires no event and leaves the
    // pointer capture alone.
    clone->selected_ = selected_;
    clone->open_ = open_;
    clone->button_pos_ = button_pos_;
    clone->button_size_ = button_size_;
    return clone;
}

}  // namespace ui
