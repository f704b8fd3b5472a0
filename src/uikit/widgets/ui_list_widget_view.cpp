// The list widget's layout, scroll bars, drawing, pointer handling, text refresh and clone.
#include "uikit/widgets/ui_list_widget.h"

#include <algorithm>
#include <cmath>

#include "core/profiler.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "render/text/font.h"
#include "uikit/ui_manager.h"
#include "uikit/widgets/ui_slider.h"

namespace ui {

namespace {

// Sums of float widths and heights are compared with this slack, so that columns measured to
// fill the widget exactly still count as fitting.
constexpr float kSlack = 1e-5f;

// Leaves out the row pointer and the label: Clone sets both, since the pointer must name the new
// row and the label needs the clone's fonts. The icon is loaded again by name rather than copied.
void CopyCell(const ListCell& from, ListCell& to) {
    to.text = from.text;
    to.icon_name = from.icon_name;
    to.user_value = from.user_value;
    to.halign = from.halign;
    to.valign = from.valign;
    to.color = from.color;
    to.width = from.width;
    // The source's icon size replaces the loaded one only when the load succeeds; a cell without
    // an icon name skips the load.
    if (!from.icon_name.empty() &&
        to.icon.Load(from.icon_name, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false))
        to.icon.SetSize(from.icon.GetSize());
}

}  // namespace

// --- layout -------------------------------------------------------------------------------

float UIListWidget::RowHeightOf(const ListRow& row) const {
    // row_height_ is one height shared by the header and all data rows; row.height counts only
    // under LIST_VARIABLE_HEIGHT.
    return (flags_ & LIST_VARIABLE_HEIGHT) ? row.height : row_height_;
}

// Returns the space a cell needs, with the icon stacked above the text: the wider of the two sets
// the width and the heights add up. Layout calls it for each cell and keeps the maxima.
void UIListWidget::MeasureCell(ListCell& cell, int column, bool header, float& width,
                               float& height) {
    const math::Vec2 icon = cell.icon.HasImage() ? cell.icon.GetSize() : math::Vec2();
    width = icon.x;
    height = icon.y;
    // A grid without text is sized by its icons alone, so the label is not even refreshed.
    if (IsGrid() && (flags_ & LIST_NO_TEXT)) return;
    const bool fixed_width = !IsGrid() && (flags_ & LIST_FIXED_WIDTHS) && column >= 0 &&
                             size_t(column) < columns_.size();
    // The label is measured in the box it may occupy: a fixed column's width or a fixed row height
    // where set, otherwise the widget's own size.
    const math::Vec2 box(fixed_width ? columns_[size_t(column)].width : size_.x,
                         (flags_ & LIST_FIXED_HEIGHT) ? row_height_ : size_.y);
    WidgetText& label = cell.label;
    // Font and box go in before the refresh because the text size is read right after it.
    label.SetFont(header ? ColumnFont() : DataFont());
    label.SetRect(position_, box);
    label.Refresh();
    const math::Vec2 text = label.GetTextSize();
    const math::Vec2 border = label.GetBorder();
    Font* font = label.GetFont();
    const float line = font ? font->GetLineHeight() : 0.0f;
    width = std::max(icon.x, text.x + 2.0f * border.x);
    height = icon.y + std::max(line, text.y + 2.0f * border.y);
}

// Works in a fixed order: header row, reset of measured sizes, measuring, stretching, cell widths,
// row and column counts, scroll clamp. Each step reads what the earlier ones left, so they cannot
// be swapped freely.
void UIListWidget::Layout(bool force) {
    if (!force && !layout_needed_) return;
    // Cleared before the work starts, so a change flagged while the layout runs stays pending for
    // the next one.
    layout_needed_ = false;
    // The header row is created or removed here to match the flags, before measuring, so that its
    // titles count towards the column widths. A grid never keeps one.
    if (!IsGrid() && (flags_ & LIST_HEADERS)) {
        if (!HasHeader()) rows_.insert(rows_.begin(), MakeRow(true));
    } else if (HasHeader()) {
        // ForgetRow has to come before erase, which destroys the row.
        ForgetRow(rows_.front().get());
        rows_.erase(rows_.begin());
    }
    const bool fixed_height = flags_ & LIST_FIXED_HEIGHT;
    const bool fixed_widths = flags_ & LIST_FIXED_WIDTHS;
    const bool variable = flags_ & LIST_VARIABLE_HEIGHT;
    // The measuring loop only ever raises sizes, so measured ones restart from zero; otherwise
    // rows and columns could never shrink. Fixed sizes are input and stay untouched.
    if (!fixed_height) {
        if (variable)
            for (auto& row : rows_) row->height = 0.0f;
        else
            row_height_ = 0.0f;
    }
    if (!fixed_widths)
        for (ListColumn& column : columns_) column.width = 0.0f;

    for (auto& row : rows_) {
        for (int c = 0; c < row->CellCount(); ++c) {
            float w = 0.0f, h = 0.0f;
            MeasureCell(*row->Cell(c), c, row->header, w, h);
            if (!IsGrid() && !fixed_widths && size_t(c) < columns_.size())
                columns_[size_t(c)].width = std::max(columns_[size_t(c)].width, w);
            if (!fixed_height) {
                // With a shared height the tallest cell of the whole list, header included, sets
                // the height of every row.
                float& grow = variable ? row->height : row_height_;
                grow = std::max(grow, h);
            }
        }
    }

    // Measured columns narrower than the widget stretch in proportion to fill it.
    if (!IsGrid() && !fixed_widths && column_count_ > 0) {
        // Relies on columns_ holding an entry for each of the column_count_ columns of a table.
        float sum = 0.0f;
        for (int c = 0; c < column_count_; ++c) sum += columns_[size_t(c)].width;
        const float spacing = column_spacing_ * float(column_count_ - 1);
        const float total = sum + spacing;
        if (sum > 0.0f && total > 0.0f && total < size_.x) {
            // Spacing does not stretch, only the columns do. Widths 0.1 and 0.3 with spacing 0.1
            // in a widget 0.9 wide: scale = (0.9 - 0.1) / 0.4 = 2, giving 0.2 and 0.6, which fill
            // 0.9 with the spacing.
            const float scale = (size_.x - spacing) / sum;
            for (int c = 0; c < column_count_; ++c) columns_[size_t(c)].width *= scale;
        }
    }

    // Widths and heights are fractions of different screen sides, so a square needs the aspect
    // ratio: height 0.2 on a 1600 by 800 screen gives width 0.1, and both are 160 pixels.
    const float item_width = row_height_ * float(ScreenHeight) / float(ScreenWidth);
    for (auto& row : rows_)
        for (int c = 0; c < row->CellCount(); ++c)
            row->Cell(c)->width = IsGrid()                      ? item_width
                                  : size_t(c) < columns_.size() ? columns_[size_t(c)].width
                                                                : 0.0f;

    if (IsGrid()) {
        // In a grid column_count_ is derived here as items per line and has no tie to columns_. It
        // is at least 1, which the divisions by it and the drawing loops depend on.
        column_count_ = 1;
        const float step = item_width + column_spacing_;
        // Items of no width would fit without end: they stay one to a row.
        if (step > 0.0f)
            for (float rest = size_.x - step; rest > 0.0f; rest -= step) ++column_count_;
        // Rounds up so that a part-filled last line counts: 10 items at 4 per line give (10 + 3) /
        // 4 = 3.
        display_rows_ = (int(rows_.size()) + column_count_ - 1) / column_count_;
    } else {
        display_rows_ = int(rows_.size()) - HeaderOffset();
    }
    // Comes last because it needs the new display_rows_ and column_count_; rows may have gone
    // since the last layout.
    ClampScroll();
}

void UIListWidget::ClampScroll() {
    // first_row_ is an item index in a grid, so its limit is the first item of the last line: 3
    // lines of 4 give 8. An empty list yields a negative limit, which the outer max turns into 0.
    const int last = IsGrid() ? (display_rows_ - 1) * column_count_ : display_rows_ - 1;
    first_row_ = std::max(0, std::min(first_row_, last));
    first_column_ = std::max(0, std::min(first_column_, column_count_ - 1));
}

// Replaces the whole flag set and lays out at once, so the header row appears or goes before the
// call returns.
void UIListWidget::SetListFlags(uint32_t flags) {
    flags_ = flags;
    Layout(true);
}

// Has no effect without LIST_SCROLL_VERT. In a grid the value counts items, not lines, because it
// goes straight into first_row_.
void UIListWidget::SetVScroll(int value, bool absolute) {
    if (!(flags_ & LIST_SCROLL_VERT)) return;
    // A pending layout must run first, or the clamp would use outdated row counts.
    Layout(false);
    first_row_ = std::max(0, absolute ? value : first_row_ + value);
    ClampScroll();
}

// A grid is refused because its lines are already broken to the widget's width; first_column_
// matters to tables only.
void UIListWidget::SetHScroll(int value, bool absolute) {
    if (IsGrid() || !(flags_ & LIST_SCROLL_HORZ)) return;
    Layout(false);
    first_column_ = std::max(0, absolute ? value : first_column_ + value);
    ClampScroll();
}

// Counts each row together with the spacing after it. With a shared height first_row plays no
// part; with variable heights the rows are added up from first_row on.
int UIListWidget::GetMaxVisibleRows(int first_row) {
    Layout(false);
    if (!(flags_ & LIST_VARIABLE_HEIGHT)) {
        const float step = row_height_ + row_spacing_;
        if (row_height_ <= 0.0f || step <= 0.0f) return 0;
        // Height 1.0 with rows of 0.2 and spacing 0.05 gives 1.0 / 0.25 = 4. The slack keeps a
        // quotient rounded to just under 4 from being cut to 3.
        return int(size_.y / step + kSlack);
    }
    int n = 0;
    float rest = size_.y;
    for (size_t i = size_t(std::max(first_row, 0)); i < rows_.size(); ++i) {
        rest -= rows_[i]->height + row_spacing_;
        if (rest < -kSlack) break;
        ++n;
    }
    return n;
}

int UIListWidget::GetMaxVisibleCols(int first_column) {
    Layout(false);
    // Must return before the loop: a grid's column_count_ says nothing about the size of columns_.
    if (IsGrid()) return column_count_;
    int n = 0;
    float sum = 0.0f;
    for (int c = std::max(first_column, 0); c < column_count_; ++c) {
        sum += columns_[size_t(c)].width + column_spacing_;
        if (sum > size_.x + kSlack) break;
        ++n;
    }
    return n;
}

int UIListWidget::GetColumnC() {
    Layout(false);
    return column_count_;
}

// Lines of a grid or data rows of a table; GetItemC counts single items. Ten items at 4 per line
// are 3 here and 10 there.
int UIListWidget::GetRowC() {
    Layout(false);
    return display_rows_;
}

// Runs no layout, so it subtracts the header row only if one exists at this moment, whatever the
// flags say.
int UIListWidget::GetItemC() const { return int(rows_.size()) - HeaderOffset(); }

// Ignored unless the height is fixed and shared: a measured height would be overwritten by the
// next layout, and variable heights do not use row_height_.
void UIListWidget::SetRowHeight(float height) {
    if (!(flags_ & LIST_FIXED_HEIGHT) || (flags_ & LIST_VARIABLE_HEIGHT)) return;
    row_height_ = height;
    layout_needed_ = true;
}

float UIListWidget::GetRowHeight(int row, bool raw) {
    Layout(false);
    if (!(flags_ & LIST_VARIABLE_HEIGHT)) return row_height_;
    ListRow* r = GetRow(row, raw);
    return r ? r->height : 0.0f;
}

// Only fixed widths can be set, since the next layout would reset measured ones to zero.
void UIListWidget::SetColumnWidth(float width, int column) {
    if (!(flags_ & LIST_FIXED_WIDTHS) || column < 0 || size_t(column) >= columns_.size()) return;
    columns_[size_t(column)].width = width;
    layout_needed_ = true;
}

float UIListWidget::GetColumnWidth(int column) {
    // Fixed widths are read straight from columns_, which needs no layout and works for a list
    // without rows. Measured widths come from the first row's cell after a layout, and are 0 when
    // there is no row.
    if (flags_ & LIST_FIXED_WIDTHS)
        return column >= 0 && size_t(column) < columns_.size() ? columns_[size_t(column)].width
                                                               : 0.0f;
    Layout(false);
    if (rows_.empty()) return 0.0f;
    ListCell* cell = rows_.front()->Cell(column);
    return cell ? cell->width : 0.0f;
}

// Minus one means that no slider value has been seen yet. The next SyncSliders then moves the
// slider to the list's position instead of the reverse. SetVScroll and SetHScroll leave the
// sliders alone, so this call is what makes them follow.
void UIListWidget::ResetSliders() { last_vslider_ = last_hslider_ = -1.0f; }

void UIListWidget::SetColumnSpacing(float spacing) {
    column_spacing_ = spacing;
    layout_needed_ = true;
}

void UIListWidget::SetRowSpacing(float spacing) {
    row_spacing_ = spacing;
    layout_needed_ = true;
}

// --- scroll bars --------------------------------------------------------------------------

// The bars are looked up by name each time: a slider deleted or replaced in the meantime is
// never used through a stale pointer.
SliderBase* UIListWidget::GetVertScrollBar() {
    // Null without the scroll flag or a bar name, and by the cast when the widget found is no
    // SliderBase; callers must test the result.
    if (!(flags_ & LIST_SCROLL_VERT) || vert_bar_name_.empty()) return nullptr;
    return dynamic_cast<SliderBase*>(GetRoot()->GetTypedByName(vert_bar_name_, WIDGET_VERSLIDER));
}

SliderBase* UIListWidget::GetHorzScrollBar() {
    if (IsGrid() || !(flags_ & LIST_SCROLL_HORZ) || horz_bar_name_.empty()) return nullptr;
    return GetRoot()->GetSliderByName(horz_bar_name_);
}

// Works in two directions: while the remembered value is -1 the list position is written to the
// bar, afterwards a changed bar value scrolls the list. An unchanged bar does nothing, so other
// scrolling is not undone each tick.
void UIListWidget::SyncSliders() {
    Layout(false);
    if (SliderBase* bar = GetVertScrollBar()) {
        const float value = bar->GetSlider();
        if (value != last_vslider_) {
            const int items = IsGrid() ? display_rows_ : GetItemC();
            // n is the number of scroll steps. The visible count includes the header line but
            // items does not, so the header is added back: 20 rows with 11 visible lines, one of
            // them the header, give 20 - 11 + 1 = 10.
            const int n = items - GetMaxVisibleRows(first_row_) + (HasHeader() ? 1 : 0);
            if (last_vslider_ == -1.0f) {
                const int row = IsGrid() ? first_row_ / column_count_ : first_row_;
                bar->SetSlider(n < 1 ? 0.0f : float(row) / float(n));
            } else {
                // Rounds to the nearest step: with n = 10 a value of 0.33 gives floor(3.3 + 0.5) =
                // 3. With nothing to scroll the list returns to its start.
                const int row = n < 1 ? 0 : int(std::floor(value * float(n) + 0.5f));
                first_row_ = IsGrid() ? row * column_count_ : row;
                ClampScroll();
            }
            // Read back from the bar, so the next comparison is with the value the bar really
            // holds.
            last_vslider_ = bar->GetSlider();
        }
    }
    if (SliderBase* bar = GetHorzScrollBar()) {
        const float value = bar->GetSlider();
        if (value != last_hslider_) {
            const int n = column_count_ - GetMaxVisibleCols(first_column_);
            if (last_hslider_ == -1.0f) {
                bar->SetSlider(n < 1 ? 0.0f : float(first_column_) / float(n));
            } else {
                first_column_ = n < 1 ? 0 : int(std::floor(value * float(n) + 0.5f));
                ClampScroll();
            }
            last_hslider_ = bar->GetSlider();
        }
    }
}

// --- frame --------------------------------------------------------------------------------

bool UIListWidget::Tick(float dt) {
    util::ProfileSample sample("UIListWidget_Tick");
    // On the first tick the sliders take over the list's starting position rather than scrolling
    // it.
    if (find_scroll_bars_) {
        find_scroll_bars_ = false;
        last_vslider_ = last_hslider_ = -1.0f;
    }
    // When the base tick returns false, icon animations and slider handling pause too.
    if (!UIWidget::Tick(dt)) return false;
    // Rows scrolled out of view are animated as well, so their icons are in step when they appear.
    for (auto& row : rows_)
        for (int c = 0; c < row->CellCount(); ++c) {
            UISprite& icon = row->Cell(c)->icon;
            if (icon.HasImage()) icon.UpdateAnimation(dt);
        }
    SyncSliders();
    return true;
}

// Places the icon first and gives the label what is left below it. A grid passes column -1, which
// finds no column record.
void UIListWidget::DrawCell(ListCell& cell, int column, const math::Vec2& at, float width,
                            float height) {
    const ListColumn* record =
        column >= 0 && size_t(column) < columns_.size() ? &columns_[size_t(column)] : nullptr;
    // The cell's own alignment wins, then the column's, then centre.
    const int h = cell.halign >= 0 ? cell.halign : record ? record->halign : 0;
    const int v = cell.valign >= 0 ? cell.valign : record ? record->valign : 0;
    const bool text = !(IsGrid() && (flags_ & LIST_NO_TEXT)) && !cell.label.GetText().empty();
    math::Vec2 label_at = at;
    float label_height = height;
    if (cell.icon.HasImage()) {
        const math::Vec2 size = cell.icon.GetSize();
        Font* font = text ? cell.label.GetFont() : nullptr;
        // The icon keeps one text line free below it.
        const float room = height - (font ? font->GetLineHeight() : 0.0f);
        math::Vec2 p;
        // For a cell at 0.2, 0.4 wide, an icon 0.1 wide starts at 0.2 when left-aligned, 0.5 when
        // right-aligned and 0.35 when centred.
        p.x = h == 1 ? at.x : h == 2 ? at.x + width - size.x : at.x + (width - size.x) * 0.5f;
        p.y = v == 1 ? at.y : v == 2 ? at.y + room - size.y : at.y + (room - size.y) * 0.5f;
        // The tint is the widget's color_, not the cell's own color.
        cell.icon.SetTransform(p, size, 0.0f, 1.0f, color_);
        cell.icon.Render();
        label_at.y = p.y + size.y;
        label_height = at.y + height - label_at.y;
    }
    if (!text) return;
    cell.label.SetRect(label_at, math::Vec2(width, label_height));
    cell.label.Render();
}

// Draws whole rows only and stops at the first that does not fit. RowAt repeats the same placement
// for hit tests, so a change to positions or fit rules here has to be made there too.
bool UIListWidget::Render(bool force) {
    if (!UIWidget::Render(force)) return false;
    util::ProfileSample sample("UIListWidget_Render");
    Layout(false);
    const float right = position_.x + size_.x, bottom = position_.y + size_.y;
    float y = position_.y;
    if (IsGrid()) {
        const float item = row_height_ * float(ScreenHeight) / float(ScreenWidth);
        const math::Vec2 extent(item, row_height_);
        // The inner loop advances i and the outer step only y; this ends because the layout keeps
        // a grid's column_count_ at 1 or more.
        for (size_t i = size_t(first_row_); i < rows_.size() && y + row_height_ <= bottom + kSlack;
             y += row_height_ + row_spacing_) {
            for (int k = 0; k < column_count_ && i < rows_.size(); ++k, ++i) {
                ListRow* row = rows_[i].get();
                const math::Vec2 at(position_.x + float(k) * (item + column_spacing_), y);
                CallBefore(row, at, extent);
                DrawCell(row->cell, -1, at, item, row_height_);
                CallAfter(row, at, at + extent);
            }
        }
        return true;
    }
    // Draws one table row at y and moves y past it. False means the row does not fit, which ends
    // the drawing.
    const auto draw_row = [&](ListRow* row) {
        const float height = RowHeightOf(*row);
        if (y + height > bottom + kSlack) return false;
        CallBefore(row, math::Vec2(position_.x, y), math::Vec2(right, y + height));
        float x = position_.x;
        // The header goes through the same loop, so horizontal scrolling keeps titles above their
        // columns.
        for (int c = first_column_; c < row->CellCount(); ++c) {
            ListCell* cell = row->Cell(c);
            // A column that would cross the right edge ends the row, yet both hooks still get the
            // full widget width.
            if (x + cell->width > right + kSlack) break;
            DrawCell(*cell, c, math::Vec2(x, y), cell->width, height);
            x += cell->width + column_spacing_;
        }
        CallAfter(row, math::Vec2(position_.x, y), math::Vec2(right, y + height));
        y += height + row_spacing_;
        return true;
    };
    // The header stays on top whatever the scroll position; if even it does not fit, no data row
    // is drawn.
    if (HasHeader() && !draw_row(rows_.front().get())) return true;
    // first_row_ leaves out the header, while rows_ holds it at index 0, hence the offset.
    for (size_t i = size_t(first_row_ + HeaderOffset()); i < rows_.size(); ++i)
        if (!draw_row(rows_[i].get())) break;
    return true;
}

// Edges count as inside. A point in the spacing between rows or items gives null, and so does one
// on a row too tall to be drawn.
ListRow* UIListWidget::RowAt(const math::Vec2& p, bool headers) {
    if (p.x < position_.x || p.x > position_.x + size_.x || p.y < position_.y ||
        p.y > position_.y + size_.y)
        return nullptr;
    Layout(false);
    const float bottom = position_.y + size_.y;
    float y = position_.y;
    if (IsGrid()) {
        const float item = row_height_ * float(ScreenHeight) / float(ScreenWidth);
        for (size_t i = size_t(first_row_); i < rows_.size() && y + row_height_ <= bottom + kSlack;
             y += row_height_ + row_spacing_) {
            for (int k = 0; k < column_count_ && i < rows_.size(); ++k, ++i) {
                const float x = position_.x + float(k) * (item + column_spacing_);
                if (p.x >= x && p.x <= x + item && p.y >= y && p.y <= y + row_height_)
                    return rows_[i].get();
            }
        }
        return nullptr;
    }
    // Rows are tested where they are drawn: the header first, then the scrolled rows.
    std::vector<ListRow*> shown;
    if (HasHeader()) shown.push_back(rows_.front().get());
    for (size_t i = size_t(first_row_ + HeaderOffset()); i < rows_.size(); ++i)
        shown.push_back(rows_[i].get());
    for (ListRow* row : shown) {
        const float height = RowHeightOf(*row);
        if (y + height > bottom + kSlack) break;
        // A table row is hit over the widget's whole width, even beside its columns. Where rows
        // touch without spacing, the upper one wins the shared edge. A header hit ends the search
        // with null unless headers are wanted.
        if (p.y >= y && p.y <= y + height) return row->header && !headers ? nullptr : row;
        y += height + row_spacing_;
    }
    return nullptr;
}

// --- pointer ------------------------------------------------------------------------------

bool UIListWidget::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
    // Becomes null once the pointer leaves the rows or is over the header. An inactive, hidden or
    // dying list keeps its last value.
    if (active_ && visible_ && !dying_) hovered_ = RowAt(to, false);
    return UIWidget::OnMouseMove(from, to);
}

bool UIListWidget::OnMouseDown(const math::Vec2& position, int button) {
    // Updated on the press too, so GetHoveredRow is right even if no move came before it.
    if (active_ && visible_ && !dying_ && button == 0) hovered_ = RowAt(position, false);
    return UIWidget::OnMouseDown(position, button);
}

bool UIListWidget::OnMouseUp(const math::Vec2& position, int button) {
    if (!active_ || !visible_ || dying_) return false;
    // Held until the return, so it spans the hooks and the base call; members are still read after
    // each of them.
    UIManager::Busy busy(manager_);
    ListRow* row = button == 0 && HitTest(position) ? RowAt(position, false) : nullptr;
    if (row) {
        // With single selection everything is cleared before the toggle, so clicking the selected
        // row selects it again. With LIST_MULTI_SELECT a click flips just that row.
        if (!(flags_ & LIST_MULTI_SELECT)) ClearAllSelectedItems();
        row->selected = row->IsSelected() ? -1 : 0;
        // Copied before the first hook runs, because the row may no longer exist when the second
        // one needs the state.
        const bool selected = row->IsSelected();
        if (select_fn_) select_fn_(row, selected, this, select_user_);
        // The first hook may have removed the row.
        const bool still_there = std::any_of(rows_.begin(), rows_.end(),
                                             [row](const auto& r) { return r.get() == row; });
        if (select_callback_ && still_there && !dying_) select_callback_(row, selected, this);
    }
    const bool handled = UIWidget::OnMouseUp(position, button);
    // row is merely tested against null, which is fine even if a hook deleted it. A click on a row
    // counts as handled whatever the base returns.
    return handled || row != nullptr;
}

// --- text, fonts, clone -------------------------------------------------------------------

void UIListWidget::RefreshText() {
    // Cell labels belong to the rows and not to the base widget, so they are refreshed here, and
    // new texts may need other sizes.
    UIWidget::RefreshText();
    for (auto& row : rows_)
        for (int c = 0; c < row->CellCount(); ++c) row->Cell(c)->label.Refresh();
    layout_needed_ = true;
}

void UIListWidget::ResetFont() {
    UIWidget::ResetFont();
    // Each row is configured again, the header included, and the new line heights call for a fresh
    // layout.
    for (auto& row : rows_) ConfigureRow(*row);
    layout_needed_ = true;
}

// Copies settings, hooks and rows, but not hovered_, which would point into the original. The
// remembered slider values keep their defaults too, so the clone first writes its scroll position
// to the bars.
UIWidget* UIListWidget::Clone() {
    UIListWidget* clone = new UIListWidget(parent_, NextCloneName());
    clone->CopyFrom(*this);
    clone->list_type_ = list_type_;
    clone->column_font_ = column_font_;
    clone->data_font_ = data_font_;
    clone->column_color_ = column_color_;
    clone->data_color_ = data_color_;
    clone->columns_ = columns_;
    clone->column_spacing_ = column_spacing_;
    clone->row_spacing_ = row_spacing_;
    clone->row_height_ = row_height_;
    clone->flags_ = flags_;
    clone->column_count_ = column_count_;
    clone->first_row_ = first_row_;
    clone->first_column_ = first_column_;
    // Hook user pointers are copied as they are, so whatever they point to must outlive both
    // lists.
    clone->compare_ = compare_;
    clone->compare_user_ = compare_user_;
    clone->select_fn_ = select_fn_;
    clone->select_user_ = select_user_;
    clone->select_callback_ = select_callback_;
    clone->before_fn_ = before_fn_;
    clone->before_user_ = before_user_;
    clone->before_callback_ = before_callback_;
    clone->after_fn_ = after_fn_;
    clone->after_user_ = after_user_;
    clone->after_callback_ = after_callback_;
    clone->vert_bar_name_ = vert_bar_name_;
    clone->horz_bar_name_ = horz_bar_name_;
    // Rows are appended in their present order, so the clone needs no sorting.
    for (const auto& row : rows_) {
        auto copy = std::make_unique<ListRow>();
        copy->header = row->header;
        copy->selected = row->selected;
        copy->height = row->height;
        // CellCount depends on this vector, so the cells must exist before the copy loop asks for
        // them. Column 0 is part of the row itself.
        for (int c = 1; c < row->CellCount(); ++c)
            copy->cells.push_back(std::make_unique<ListCell>());
        for (int c = 0; c < row->CellCount(); ++c) {
            ListCell* to = copy->Cell(c);
            CopyCell(*row->Cell(c), *to);
            // The row lives on the heap, so this pointer stays valid when the unique_ptr moves
            // into rows_.
            to->row = copy.get();
        }
        // Called on the clone so that the labels are set up from its settings; they get their box
        // and text only afterwards.
        clone->ConfigureRow(*copy);
        for (int c = 0; c < copy->CellCount(); ++c) {
            ListCell* cell = copy->Cell(c);
            cell->label.SetRect(clone->position_, clone->size_);
            cell->label.SetSource(cell->text);
        }
        clone->rows_.push_back(std::move(copy));
    }
    // The new labels have not been measured yet, so the copied sizes serve only until the first
    // layout.
    clone->layout_needed_ = true;
    return clone;
}

}  // namespace ui
