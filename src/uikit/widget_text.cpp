/*
 * Lays out, draws and edits the text of a widget. SetSource puts the filtered text into source_,
 * and Refresh turns that into the shown text_ by translation and word replacement, then measures
 * and places it. Editing changes a copy of text_ and sends it back through SetSource, after which
 * the caret is set anew. caret_ and selection_end_ are indexes into text_, equal when nothing is
 * selected, and LayoutCaret turns them into the bar or block that Render draws. Each Refresh is
 * charged as work, and a refused charge leaves the shown text as it was.
 */
#include "uikit/widget_text.h"

#include <algorithm>

#include "core/input_manager.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "platform/luaplus/run_guard.h"
#include "platform/win32/win32_keys.h"
#include "render/graphics.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"
#include "render/text/swear.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sound.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace ui {

// Overrides hjust_ for all fields. DrawFlags sees a change at the next drawing, but text_pos_
// follows only at the next UpdatePosition.
bool ForceLeftAlign = false;

// --- replace words ------------------------------------------------------------------------

ReplaceWords& ReplaceWords::GetInstance() {
    static ReplaceWords instance;
    return instance;
}

// The word is stored with its percent signs, so NAME matches %NAME% in a text. Adding a word again
// changes its replacement but keeps its place in the order.
void ReplaceWords::Add(const std::wstring& word, const std::wstring& replacement) {
    const std::wstring key = L"%" + word + L"%";
    for (auto& pair : pairs_) {
        if (pair.first == key) {
            pair.second = replacement;
            return;
        }
    }
    pairs_.emplace_back(key, replacement);
}

// Works pair by pair in the order of adding, so a replacement may contain the key of a later pair
// and have it replaced in turn.
void ReplaceWords::Apply(std::wstring& text) const {
    for (const auto& [key, replacement] : pairs_) {
        if (key.empty() || key == replacement) continue;
        size_t at = text.find(key);
        while (at != std::wstring::npos) {
            text.replace(at, key.size(), replacement);
            // Goes on behind the inserted text. With %A% replaced by x%A%, the search resumes at
            // index 4 and ends; from the start it would find the key for ever.
            at = text.find(key, at + replacement.size());
        }
    }
}

// --- text field ---------------------------------------------------------------------------

namespace {

// Looks the font up at each call, and an empty or unknown name gives the default font. Callers
// still test the result for null.
Font* ResolveFont(const std::string& name) {
    FontManager& fonts = FontManager::GetInstance();
    Font* font = name.empty() ? nullptr : fonts.Find(name);
    return font ? font : fonts.GetDefaultFont();
}

// Size (and offset) of a text measured in `box` from the origin; zero for an empty text.
void Measure(Font* font, const std::wstring& text, const math::Vec2& box, uint32_t flags,
             math::Vec2& offset, math::Vec2& size, int* lines = nullptr) {
    offset = math::Vec2();
    size = math::Vec2();
    if (lines) *lines = 0;
    if (font && !text.empty()) font->MeasureText(text, box, offset, size, flags, lines);
}

}  // namespace

WidgetText::WidgetText() = default;
// Defined here, where UISprite is a complete type, because caret_sprite_ has to delete one.
WidgetText::~WidgetText() = default;

// Copies text and style, but leaves owner_, the caret indexes and the caret sprite as they are.
void WidgetText::CopyFrom(const WidgetText& o) {
    text_pos_ = o.text_pos_;
    text_size_ = o.text_size_;
    border_ = o.border_;
    vjust_ = o.vjust_;
    hjust_ = o.hjust_;
    box_pos_ = o.box_pos_;
    inner_size_ = o.inner_size_;
    text_ = o.text_;
    source_ = o.source_;
    font_name_ = o.font_name_;
    color_ = o.color_;
    max_length_ = o.max_length_;
    editable_ = o.editable_;
    multi_line_ = o.multi_line_;
    word_filter_ = o.word_filter_;
    underline_ = o.underline_;
    password_ = o.password_;
    char_filter_ = o.char_filter_;
    // No caret index is -1, so the next LayoutCaret cannot take its early return and works with
    // the copied values.
    laid_caret_ = laid_selection_end_ = -1;
}

void WidgetText::SetRect(const math::Vec2& position, const math::Vec2& size) {
    box_pos_ = position;
    // The border comes off on both sides: width 0.30 with border 0.02 leaves 0.26.
    inner_size_ = size - border_ * 2.0f;
    laid_caret_ = laid_selection_end_ = -1;
    UpdatePosition();
}

// Only notes the name. text_size_ follows when the text is next measured, for example by
// SetSource.
void WidgetText::SetFont(const std::string& name) { font_name_ = name; }

Font* WidgetText::GetFont() const { return ResolveFont(font_name_); }

void WidgetText::SetSource(const std::wstring& text) {
    if (word_filter_)
        SwearFilter::GetInstance().Filter(text, source_);
    else
        source_ = text;
    Refresh();
    if (editable_) {
        // The caret goes to the end, so code that edits in the middle must set its own caret after
        // calling SetSource.
        caret_ = selection_end_ = int(text_.size()) + 1;
        LayoutCaret();
    }
}

// Translates the added part by itself, then joins it to the shown text. The result becomes the new
// source, so the earlier source is not kept.
void WidgetText::AppendText(const std::wstring& text) {
    const std::wstring translated = lang::StrMan::GetInstance().GetStringW(text);
    SetSource(text_ + (translated.empty() ? text : translated));
}

namespace {

long long g_laid_out = 0;
// Counts the nested PaidScopes of this thread; the balance below is valid while it is above zero.
thread_local int t_paid_scopes = 0;
thread_local long long t_paid = 0;  // units paid before, left

// Charges laying out `chars` characters: to the run going on, else to the frame's work; what was
// paid before first. False when the run may not do it.
bool ChargeLayout(size_t chars) {
    long long units = WidgetText::LayoutUnits(chars);
    // Uses up the prepaid balance first. With 30 units due and 20 paid, the balance drops to 0 and
    // 10 are still charged.
    const long long paid = std::min(units, t_paid);
    t_paid -= paid;
    units -= paid;
    if (units == 0) return true;
    // Only a script run can be refused; work charged to the frame always goes ahead.
    if (luaplus::CurrentRunAccount()) return luaplus::ChargeWork(units);
    luaplus::FrameShare::Charge(units);
    return true;
}

}  // namespace

long long WidgetText::LaidOut() { return g_laid_out; }

// A fixed part plus a part per character. ChargeLayout uses the same sum, so a PaidScope given
// this amount covers one layout of that length.
long long WidgetText::LayoutUnits(size_t chars) {
    return luaplus::kTextLayoutUnits + (long long)chars * luaplus::kTextLayoutUnitsPerChar;
}

// Nested scopes share one balance: 10 units outside and 5 inside make 15. What is left survives
// the end of the inner scope and is dropped with the outermost one. A negative amount counts as
// zero.
WidgetText::PaidScope::PaidScope(long long units) {
    if (t_paid_scopes++ == 0) t_paid = 0;
    t_paid += std::max(units, 0LL);
}

WidgetText::PaidScope::~PaidScope() {
    if (--t_paid_scopes == 0) t_paid = 0;
}

void WidgetText::Refresh() {
    std::wstring shown = source_;
    // An editable field shows what was typed, so it is not looked up for a translation.
    if (!source_.empty() && !editable_) {
        std::wstring translated = lang::StrMan::GetInstance().GetStringW(source_);
        if (!translated.empty()) shown = std::move(translated);
    }
    // Charged before anything shown is changed, so a refusal leaves text_, its size and its
    // position matching each other. The longer of source and translation counts.
    if (!ChargeLayout(std::max(source_.size(), shown.size()))) return;
    ++g_laid_out;
    text_ = std::move(shown);
    ReplaceWords::GetInstance().Apply(text_);
    math::Vec2 offset;
    Measure(GetFont(), text_, inner_size_, kMeasureFlags, offset, text_size_);
    UpdatePosition();
}

// Shrinks each run of spaces to one and drops a trailing one, while a single leading space stays:
// two spaces, a, two spaces, b, space becomes space, a, space, b. Only text_ changes, so the next
// Refresh builds it from source_ with the spaces back.
void WidgetText::TrimShownSpaces() {
    std::wstring out;
    out.reserve(text_.size());
    for (wchar_t c : text_)
        if (!(c == L' ' && !out.empty() && out.back() == L' ')) out.push_back(c);
    if (!out.empty() && out.back() == L' ') out.pop_back();
    text_ = std::move(out);
    math::Vec2 offset;
    Measure(GetFont(), text_, inner_size_, kMeasureFlags, offset, text_size_);
    UpdatePosition();
    if (editable_) {
        const int end = int(text_.size()) + 1;
        caret_ = std::min(caret_, end);
        selection_end_ = std::min(selection_end_, end);
        LayoutCaret();
    }
}

// Works out text_pos_, which HitTest uses for a field without owner; Render draws from the box and
// DrawFlags instead. Without a border, box x 0.2, inner width 0.4 and text width 0.1 give 0.2 for
// left, 0.5 for right and 0.35 for centre.
void WidgetText::UpdatePosition() {
    const int h = ForceLeftAlign ? 1 : hjust_;
    switch (h) {
        case 1:
            text_pos_.x = box_pos_.x + border_.x;
            break;
        case 2:
            text_pos_.x = box_pos_.x + inner_size_.x - text_size_.x - border_.x;
            break;
        default:
            text_pos_.x = box_pos_.x + (inner_size_.x - text_size_.x) * 0.5f;
    }
    switch (vjust_) {
        case 1:
            text_pos_.y = box_pos_.y + border_.y;
            break;
        case 2:
            text_pos_.y = box_pos_.y + inner_size_.y - text_size_.y - border_.y;
            break;
        default:
            text_pos_.y = box_pos_.y + (inner_size_.y - text_size_.y) * 0.5f;
    }
}

// Reads the justification codes as UpdatePosition does: 1 is left or top, 2 is right or bottom,
// anything else is centred. Change both together.
uint32_t WidgetText::DrawFlags() const {
    uint32_t flags = kDrawFlags;
    switch (ForceLeftAlign ? 1 : hjust_) {
        case 1:
            flags |= 2;
            break;
        case 2:
            flags |= Font::FLAG_RIGHT;
            break;
        default:
            flags |= Font::FLAG_CENTER;
    }
    switch (vjust_) {
        case 1:
            flags |= 1;
            break;
        case 2:
            flags |= Font::FLAG_BOTTOM;
            break;
        default:
            flags |= Font::FLAG_VCENTER;
    }
    return flags;
}

// A password gives one X per character, so an index into the shown string is also an index into
// text_. Caret and hit calculations rely on that.
std::wstring WidgetText::Shown() const {
    return password_ ? std::wstring(text_.size(), L'X') : text_;
}

bool WidgetText::Render() {
    Font* font = GetFont();
    // An empty editable field goes on, because its caret still has to be drawn.
    if ((text_.empty() && !editable_) || !font) return false;
    const bool caret = editable_ && GetUIMan()->GetEditField() == this;
    if (caret && !caret_sprite_) {
        caret_sprite_ = std::make_unique<UISprite>();
        caret_sprite_->Load(kCaretImage, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    }
    // A selection's block lies half clear under its text; the bar of a plain caret goes on top.
    if (caret && caret_spans_selection_) {
        caret_sprite_->SetTransform(box_pos_ + border_ + caret_offset_, caret_size_, 0.0f, 1.0f,
                                    kSelectionTint);
        caret_sprite_->Render();
    }
    if (!text_.empty()) {
        font->SetUnderline(underline_);
        font->DrawText(Shown(), box_pos_ + border_, inner_size_, DrawFlags(), color_);
        font->EndBatch();
        // The font is shared through FontManager, so the underline is switched off again for its
        // other users.
        font->SetUnderline(false);
    }
    if (caret && !caret_spans_selection_) {
        caret_sprite_->SetTransform(box_pos_ + border_ + caret_offset_, caret_size_, 0.0f, 1.0f,
                                    0xFFFFFFFFu);
        caret_sprite_->Render();
    }
    return true;
}

bool WidgetText::HitTest(const math::Vec2& p) const {
    // With an owner the whole widget counts, not just the area covered by text.
    if (owner_) return owner_->HitTest(p);
    return p.x >= text_pos_.x && p.x <= text_pos_.x + text_size_.x && p.y >= text_pos_.y &&
           p.y <= text_pos_.y + text_size_.y;
}

// --- editing ------------------------------------------------------------------------------

int WidgetText::IndexAtPoint(const math::Vec2& point) {
    const std::wstring shown = Shown();
    const int length = int(shown.size());
    math::Vec2 a, b;
    Font* font = GetFont();
    Measure(font, shown, inner_size_, DrawFlags(), a, b);
    // Where the laid-out text starts on screen.
    const float start = box_pos_.x + border_.x + a.x;
    if (start > point.x) return 1;
    if (start + b.x < point.x) return length + 1;
    for (int i = 0; i < length; ++i) {
        math::Vec2 offset, prefix;
        Measure(font, shown.substr(0, size_t(i)), inner_size_, 0, offset, prefix);
        if (start + prefix.x > point.x) return i;
    }
    return length + 1;
}

void WidgetText::SetCaretAtPoint(const math::Vec2& point) {
    caret_ = selection_end_ = IndexAtPoint(point) - 1;
    LayoutCaret();
}

// Selects from one point to the other, with the characters under both included; that is why the
// end is not reduced by one.
void WidgetText::SelectRange(const math::Vec2& from, const math::Vec2& to) {
    int caret = IndexAtPoint(from) - 1;
    int end = IndexAtPoint(to);
    // Dragged backwards. A start caret of 4 and an end of 2 become caret 1 and end 5, so both end
    // characters stay selected.
    if (end < caret) {
        const int old_caret = caret;
        caret = end - 1;
        end = old_caret + 1;
    }
    if (caret < 0) end = std::max(end, 0);
    end = std::min(end, GetLength());
    caret_ = caret;
    selection_end_ = end;
    LayoutCaret();
}

void WidgetText::SelectAll() {
    caret_ = 0;
    selection_end_ = GetLength();
    LayoutCaret();
}

bool WidgetText::IsAllSelected() const {
    // An empty text never counts as selected.
    return GetLength() > 0 && caret_ <= 0 && selection_end_ >= GetLength();
}

// Needs 0 <= caret_ <= selection_end_ <= length, since substr throws when it starts past the end.
// InsertChar and OnKeyDown clamp both before calling.
void WidgetText::DeleteSelection() {
    const int caret = caret_;
    std::wstring text = text_.substr(0, size_t(caret_)) + text_.substr(size_t(selection_end_));
    SetSource(text);
    caret_ = selection_end_ = caret;
    LayoutCaret();
}

void WidgetText::InsertChar(wchar_t c) {
    // Tested before the selection is removed, so a refused character leaves the text untouched.
    if (char_filter_ && !char_filter_(c)) return;
    caret_ = std::clamp(caret_, 0, GetLength());
    selection_end_ = std::clamp(selection_end_, caret_, GetLength());
    if (selection_end_ > caret_) DeleteSelection();
    // Tested after the selection is gone, so a full field can still be typed over.
    if (GetLength() >= max_length_) return;
    const int at = std::min(caret_, GetLength());
    std::wstring text = text_;
    text.insert(size_t(at), 1, c);
    SetSource(text);
    // If the text had to be cut to fit, the caret goes to its new end, otherwise behind the
    // inserted character.
    if (TrimToFit())
        caret_ = selection_end_ = GetLength();
    else
        caret_ = selection_end_ = at + 1;
    LayoutCaret();
}

void WidgetText::FireOwner(int event) {
    if (owner_) owner_->FireEvent(event);
}

void WidgetText::PlayKeySound() { PlayUISound("textbox_new_text"); }

// Handles the editing keys; characters come in through InsertChar. Keys that leave the switch by
// break lay the caret out and fire EVENT_TEXT_INPUT, even when the text is unchanged, as after
// Home. Backspace at the start of a text returns without either.
void WidgetText::OnKeyDown(int key) {
    if (GetConsole().IsOpen()) return;
    // The caret always indexes the text (a stale caret past the end would index out of it).
    const int length = GetLength();
    caret_ = std::clamp(caret_, 0, length);
    selection_end_ = std::clamp(selection_end_, caret_, length);
    if (key != win32::vk::Shift && key != win32::vk::Control) PlayKeySound();
    const bool selection = selection_end_ > caret_;
    switch (key) {
        case win32::vk::Back:
            if (text_.empty()) break;
            if (selection) {
                DeleteSelection();
            } else if (caret_ == 0) {
                return;
            } else {
                const int caret = caret_ - 1;
                std::wstring text = text_;
                text.erase(size_t(caret), 1);
                SetSource(text);
                caret_ = selection_end_ = caret;
            }
            break;
        case win32::vk::Return:
            if (owner_ && !owner_->HasMovers()) FireOwner(EVENT_TEXT_ENTER);
            break;
        case win32::vk::KeyA:
            // Ctrl+A selects the whole text, as in any text box.
            if (input::IsCtrlDown() && !input::IsAltDown()) {
                caret_ = 0;
                selection_end_ = length;
            }
            break;
        case win32::vk::End:
            caret_ = selection_end_ = length;
            break;
        case win32::vk::Home:
            caret_ = selection_end_ = 0;
            break;
        case win32::vk::Left:
            // With a selection, Left goes to its start and Right to its end without a further
            // step.
            if (selection)
                selection_end_ = caret_;
            else
                caret_ = selection_end_ = std::max(0, caret_ - 1);
            break;
        case win32::vk::Right:
            if (selection)
                caret_ = selection_end_;
            else
                caret_ = selection_end_ = std::min(length, caret_ + 1);
            break;
        case win32::vk::Insert:
            if (input::IsShiftDown()) {
                std::string clip;
                if (input::GetClipboardText(clip)) {
                    std::wstring add = util::Utf8ToWide(clip);
                    // The length limit holds for pasted text as for typed text.
                    const size_t room = size_t(std::max(0, max_length_ - length));
                    // A limit of 20 with 15 characters present leaves room for 5. A text already
                    // over the limit gives 0, not a negative number turned into a huge size.
                    if (add.size() > room) add.resize(room);
                    SetSource(text_ + add);
                    TrimToFit();
                }
            } else if (input::IsCtrlDown()) {
                const std::wstring part =
                    selection ? text_.substr(size_t(caret_), size_t(selection_end_ - caret_))
                              : text_;
                input::SetClipboardText(util::WideToUtf16(part));
            }
            break;
        case win32::vk::Delete:
            if (selection) {
                DeleteSelection();
            } else if (caret_ < length) {
                const int caret = caret_;
                std::wstring text = text_;
                text.erase(size_t(caret), 1);
                SetSource(text);
                caret_ = selection_end_ = caret;
            }
            break;
        default:
            break;
    }
    LayoutCaret();
    FireOwner(EVENT_TEXT_INPUT);
}

// Cuts characters off the end until the text fits, measuring again after each. Returns true only
// if something was cut.
bool WidgetText::TrimToFit() {
    Font* font = GetFont();
    if (!font) return false;
    const auto fits = [this](const math::Vec2& size, int lines) {
        if (multi_line_) return lines == 1 || size.y <= inner_size_.y - border_.y;
        // The line count matters too, because a long text may wrap within the box and still be
        // narrow. Inner width 0.5 with border 0.01 allows a width below 0.465.
        return lines == 1 && size.x < 0.97f * inner_size_.x - 2.0f * border_.x;
    };
    math::Vec2 offset, size;
    int lines = 0;
    Measure(font, text_, inner_size_, kMeasureFlags, offset, size, &lines);
    bool removed = false;
    while (!text_.empty() && !fits(size, lines)) {
        text_.pop_back();
        removed = true;
        Measure(font, text_, inner_size_, kMeasureFlags, offset, size, &lines);
    }
    // Without copying the cut text to source_, the next Refresh would bring the removed characters
    // back.
    if (removed) {
        // The kept text is what the field holds from now on.
        source_ = text_;
        text_size_ = size;
        UpdatePosition();
        LayoutCaret();
    }
    return removed;
}

void WidgetText::LayoutCaret() {
    Font* font = GetFont();
    if (!font) return;
    // Skips the measuring when caret and selection are where they were last laid out. SetRect and
    // CopyFrom set the laid values to -1 to get past this.
    if (caret_ == laid_caret_ && selection_end_ == laid_selection_end_) return;
    const std::wstring t = Shown();
    const int length = int(t.size());
    caret_ = std::clamp(caret_, 0, length);
    selection_end_ = std::clamp(selection_end_, caret_, length);
    const bool selection = selection_end_ > caret_;
    const math::Vec2 box(inner_size_.x - 2.0f * border_.x, inner_size_.y);

    // before is the text left of the caret, and span runs to the end of the selection or over the
    // character at the caret. For hello with caret 1 and end 3 they are h and hel, and the
    // difference of their widths is the width of the block. A space stands in where no character
    // follows, so there is still a height to measure.
    std::wstring before, span, whole;
    if (t.empty()) {
        span = whole = L" ";
    } else if (caret_ >= length) {
        before = t;
        span = t + L" ";
        whole = t;
    } else {
        before = t.substr(0, size_t(caret_));
        if (!selection)
            span = t.substr(0, size_t(caret_) + 1);
        else
            span = selection_end_ >= length ? t : t.substr(0, size_t(selection_end_));
        whole = t;
    }
    math::Vec2 b_off, b_size, u_off, u_size, w_off, w_size;
    Measure(font, before, box, kDrawFlags, b_off, b_size);
    Measure(font, span, box, kDrawFlags, u_off, u_size);
    // The whole text where Render draws it: the caret's offset is taken from box position +
    // border, so it starts at the first character whatever the justification.
    Measure(font, whole, inner_size_, DrawFlags(), w_off, w_size);

    float kerning = 0.0f;
    // Between two characters the caret shifts by half the difference of their second glyph
    // offsets: 3 and 1 give one pixel, scaled by ScreenInvWidth.
    if (caret_ > 0 && caret_ < length) {
        int after_a = 0, before_a = 0, after_b = 0, before_b = 0;
        font->GetGlyphOffsets(t[size_t(caret_)], after_a, before_a);
        font->GetGlyphOffsets(t[size_t(caret_) - 1], after_b, before_b);
        kerning = 0.5f * float(before_a - before_b) * ScreenInvWidth;
    }
    const float height = u_size.y - u_off.y;
    caret_spans_selection_ = selection && caret_ < length && !t.empty();
    if (!caret_spans_selection_) {
        // The bar is two pixels wide, and half of it is taken off below to centre it on the gap.
        const float bar = 2.0f * ScreenInvWidth;
        caret_size_ = math::Vec2(bar, height);
        caret_offset_ = math::Vec2(b_size.x + w_off.x + kerning - bar * 0.5f, w_off.y);
    } else {
        caret_size_ = math::Vec2(u_size.x - b_size.x, height);
        caret_offset_ = math::Vec2(b_size.x + w_off.x + kerning, w_off.y);
    }
    // Stores the clamped values, so an unchanged caret is recognised at the next call.
    laid_caret_ = caret_;
    laid_selection_end_ = selection_end_;
}

}  // namespace ui
