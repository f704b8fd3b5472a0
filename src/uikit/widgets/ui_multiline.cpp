/*
 * Keeps a text in its source and translated forms, breaks the translated one into lines with the
 * widget's font and draws those that fit the box. SetTextW translates and breaks, Render breaks
 * again before it draws, and the scroll methods only move first_line_, which each break clamps to
 * the new line count.
 */
#include "uikit/widgets/ui_multiline.h"

#include <algorithm>

#include "core/str_man.h"
#include "core/string_util.h"
#include "render/graphics.h"
#include "uikit/ui_manager.h"

namespace ui {

UIMultiLine::UIMultiLine(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_MULTILINE;
}

UIMultiLine::~UIMultiLine() = default;

math::Vec2 UIMultiLine::Box() const { return size_ - text_.GetBorder() * 2.0f; }

void UIMultiLine::SetText(const std::string& utf8) { SetTextW(util::Utf8ToWide(utf8)); }

void UIMultiLine::SetTextW(const std::wstring& text) {
    text_held_ = luaplus::DataMade();
    source_text_ = text;
    std::wstring translated = lang::StrMan::GetInstance().GetStringW(text);
    displayed_ = translated.empty() ? text : std::move(translated);
    // Cleared here because BreakText returns early without a font and would leave the counts of
    // the old text.
    line_count_ = char_count_ = 0;
    BreakText();
}

bool UIMultiLine::BreakText() {
    Font* font = text_.GetFont();
    if (!font) return false;
    const std::wstring text = Font::CutText(displayed_);
    // BreakLines fills both arrays through bare pointers, so they get their full capacity first.
    lines_.assign(size_t(Font::kMaxLines), Font::LineData());
    glyphs_.assign(size_t(Font::kMaxChars), nullptr);
    line_count_ = char_count_ = 0;
    const math::Vec2 box = Box();
    font->BreakLines(text, float(int(float(ScreenWidth) * box.x)),
                     float(int(float(ScreenHeight) * box.y)), lines_.data(), glyphs_.data(),
                     line_count_, char_count_);
    line_height_ = float(font->GetHeight() + font->GetLineOffset()) / float(ScreenHeight);
    // With 10 lines and 4 visible the first line is at most 6; a text shorter than the box gives
    // 0.
    first_line_ = std::max(0, std::min(first_line_, line_count_ - GetVisibleLines()));
    return true;
}

int UIMultiLine::GetVisibleLines() const {
    if (line_height_ <= 0.0f) return 0;
    // The small addend keeps a quotient such as 2.99999, from a box three lines high, from being
    // cut to 2.
    return std::max(0, int(Box().y / line_height_ + 1e-4f));
}

void UIMultiLine::ScrollUp() {
    if (first_line_ > 0) --first_line_;
}

void UIMultiLine::ScrollDown() {
    // Without a known line height there is no page to scroll by.
    if (line_height_ <= 0.0f) return;
    if (first_line_ < line_count_ - GetVisibleLines()) ++first_line_;
}

bool UIMultiLine::Tick(float dt) {
    UIWidget::Tick(dt);
    return true;
}

bool UIMultiLine::Render(bool force) {
    if (!UIWidget::Render(force)) return false;
    Font* font = text_.GetFont();
    if (!font) return false;
    // Glyph pointers belong to the font's table: broken again at each draw, a rebuilt font is
    // never read through the pointers of the one before.
    BreakText();
    if (line_count_ <= 0) return true;
    // When no whole line fits, the clamp in BreakText lets first_line_ reach line_count_, one past
    // the end; this falls back to the last line.
    const int first = std::min(first_line_, line_count_ - 1);
    int count = line_count_ - first;
    const int visible = GetVisibleLines();
    if (visible > 0) count = std::min(count, visible);
    const uint32_t flags = ForceLeftAlign ? 0u : uint32_t(Font::FLAG_CENTER);
    font->DrawLines(position_ + text_.GetBorder(), Box(), color_, lines_.data() + first,
                    glyphs_.data(), count, char_count_, flags, true);
    font->EndBatch();
    return true;
}

void UIMultiLine::RefreshText() {
    SetTextW(source_text_);
    for (const Entry& e : *this) e.second->RefreshText();
}

UIWidget* UIMultiLine::Clone() {
    UIMultiLine* clone = new UIMultiLine(parent_, NextCloneName());
    clone->CopyFrom(*this);
    // Set before SetTextW, whose line break clamps it to the clone's own lines.
    clone->first_line_ = first_line_;
    clone->SetTextW(source_text_);
    return clone;
}

}  // namespace ui
