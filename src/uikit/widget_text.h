// WidgetText: the text block of a widget (also of list cells and drop-down options). It turns a
// source text into the displayed text (localisation lookup, then "%word%" replace words),
// places it in the widget's rectangle by its justification, draws it with a named font and,
// when editable, is a text box: caret, selection, typing, deletion, clipboard, a length limit
// and the word filter for typed text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/math_types.h"

class Font;

namespace ui {

class UISprite;

class UIWidget;

// Program-wide flag read by the text fields (set through UIManager::ForceLeftAlign).
extern bool ForceLeftAlign;

// The program-wide "%word%" table: ordered pairs {key, replacement}, key = "%" + word + "%".
class ReplaceWords {
public:
    static ReplaceWords& GetInstance();
    // An equal key (exact comparison) gets the new replacement, else the pair is appended.
    void Add(const std::wstring& word, const std::wstring& replacement);
    void Clear() { pairs_.clear(); }
    // Every pair in order replaces each occurrence of its key; the search resumes behind the
    // inserted text, so a replacement holding its own key is inserted once.
    void Apply(std::wstring& text) const;
    const std::vector<std::pair<std::wstring, std::wstring>>& Pairs() const { return pairs_; }

private:
    std::vector<std::pair<std::wstring, std::wstring>> pairs_;
};

class WidgetText {
public:
    // Texts laid out so far (Refresh), in the whole program.
    static long long LaidOut();
    // The units laying out a text of `chars` characters costs.
    static long long LayoutUnits(size_t chars);
    // While one lives, the texts laid out on this thread draw on `units` paid before (a refresh
    // of every text charged whole) until they are spent; the rest are charged as they come.
    class PaidScope {
    public:
        explicit PaidScope(long long units);
        ~PaidScope();
        PaidScope(const PaidScope&) = delete;
        PaidScope& operator=(const PaidScope&) = delete;
    };

    static constexpr int kDefaultMaxLength = 256;
    // Draw flags beyond the alignment bits, and the flags used for measuring.
    static constexpr uint32_t kDrawFlags = 0x440;
    static constexpr uint32_t kMeasureFlags = 0x40;
    static constexpr const char* kCaretImage = "ui_img/cursor.png";
    // The caret's picture over a selection: tinted half clear so the selected text shows.
    static constexpr uint32_t kSelectionTint = 0x60FFFFFFu;

    using CharFilter = std::function<bool(wchar_t)>;

    WidgetText();
    ~WidgetText();
    WidgetText(const WidgetText&) = delete;
    WidgetText& operator=(const WidgetText&) = delete;
    // Copies the text, layout, colours, font and edit settings; the owner and the caret
    // sprite are not copied.
    void CopyFrom(const WidgetText& other);

    void SetRect(const math::Vec2& position, const math::Vec2& size);
    void SetFont(const std::string& name);
    // The font of that name, else the default font; looked up at each use, so a font rebuilt
    // or deleted in between is never used.
    Font* GetFont() const;
    const std::string& GetFontName() const { return font_name_; }
    void SetSource(const std::wstring& text);
    void AppendText(const std::wstring& text);
    // Rebuilds the displayed text from the source. Laying it out is work charged to the run of the
    // data going on (luaplus::ChargeWork, kTextLayoutUnits and a price a character): a run that
    // cannot pay leaves the text shown as it was; outside any run it is counted in the frame's
    // work.
    void Refresh();
    // In the displayed text only: drops every space after a space and one trailing space.
    void TrimShownSpaces();
    void UpdatePosition();
    bool Render();
    bool HitTest(const math::Vec2& point) const;

    // Editing.
    void SetCaretAtPoint(const math::Vec2& point);
    void SelectRange(const math::Vec2& from, const math::Vec2& to);
    void SelectAll();
    // The whole of a text that is not empty is selected.
    bool IsAllSelected() const;
    void InsertChar(wchar_t c);
    void OnKeyDown(int key);
    bool TrimToFit();
    void LayoutCaret();
    // Index of the character boundary under the point, plus one (1 = before the first).
    int IndexAtPoint(const math::Vec2& point);

    const std::wstring& GetText() const { return text_; }
    const std::wstring& GetSource() const { return source_; }
    int GetLength() const { return int(text_.size()); }

    void SetOwner(UIWidget* owner) { owner_ = owner; }
    UIWidget* GetOwner() const { return owner_; }
    void SetBorder(const math::Vec2& border) { border_ = border; }
    const math::Vec2& GetBorder() const { return border_; }
    void SetJustify(int horizontal, int vertical) {
        hjust_ = horizontal;
        vjust_ = vertical;
    }
    int GetHJust() const { return hjust_; }
    int GetVJust() const { return vjust_; }
    void SetHJust(int j) { hjust_ = j; }
    void SetVJust(int j) { vjust_ = j; }
    void SetColor(uint32_t color) { color_ = color; }
    uint32_t GetColor() const { return color_; }
    void SetMaxLength(int n) { max_length_ = n; }
    int GetMaxLength() const { return max_length_; }
    // Editable fields filter set texts through the word filter.
    void SetEditable(bool on) {
        editable_ = on;
        word_filter_ = on;
    }
    bool IsEditable() const { return editable_; }
    void SetMultiLine(bool on) {
        multi_line_ = on;
        if (on) SetEditable(true);
    }
    bool IsMultiLine() const { return multi_line_; }
    void SetWordFilter(bool on) { word_filter_ = on; }
    void SetUnderline(bool on) { underline_ = on; }
    bool GetUnderline() const { return underline_; }
    void SetPassword(bool on) { password_ = on; }
    bool IsPassword() const { return password_; }
    void SetCharFilter(CharFilter filter) { char_filter_ = std::move(filter); }

    int GetCaret() const { return caret_; }
    int GetSelectionEnd() const { return selection_end_; }
    void SetCaret(int caret, int selection_end) {
        caret_ = caret;
        selection_end_ = selection_end;
    }
    const math::Vec2& GetTextPosition() const { return text_pos_; }
    const math::Vec2& GetTextSize() const { return text_size_; }
    const math::Vec2& GetInnerSize() const { return inner_size_; }
    const math::Vec2& GetCaretOffset() const { return caret_offset_; }
    const math::Vec2& GetCaretSize() const { return caret_size_; }

private:
    uint32_t DrawFlags() const;
    // The text as drawn: one 'X' per character for a password field.
    std::wstring Shown() const;
    void DeleteSelection();
    void FireOwner(int event);
    void PlayKeySound();

    math::Vec2 text_pos_;
    math::Vec2 text_size_;
    math::Vec2 border_{0.005f, 0.005f};
    int vjust_ = 0;
    int hjust_ = 0;
    math::Vec2 box_pos_;
    math::Vec2 inner_size_;
    std::wstring text_;
    std::wstring source_;
    std::string font_name_;
    uint32_t color_ = 0xFFFFFFFFu;
    int caret_ = 0;
    int selection_end_ = 0;
    int laid_caret_ = -1;
    int laid_selection_end_ = -1;
    int max_length_ = kDefaultMaxLength;
    math::Vec2 caret_size_;
    bool caret_spans_selection_ = false;  // the caret is the selected text's block
    math::Vec2 caret_offset_;
    std::unique_ptr<UISprite> caret_sprite_;
    bool editable_ = false;
    bool multi_line_ = false;
    bool word_filter_ = false;
    bool underline_ = false;
    bool password_ = false;
    UIWidget* owner_ = nullptr;
    CharFilter char_filter_;
};

}  // namespace ui
