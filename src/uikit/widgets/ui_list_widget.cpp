/*
 * Holds the rows, cells and columns of a list that is either a table or a grid of single-cell
 * items, reads and writes its .ui keys, and keeps the rows sorted. Each row is owned through a
 * pointer in rows_, with the header row, when there is one, at the front; item indices are shifted
 * past it by HeaderOffset() unless a call asks for raw ones. Edits change the cells at once and
 * mark layout_needed_, while methods that depend on the header row or the column count call Layout
 * first. Cell appearance goes through ConfigureCell, which combines the cell's own settings with
 * its column's.
 */
#include "uikit/widgets/ui_list_widget.h"

#include <algorithm>
#include <cmath>

#include "core/key_table.h"
#include "core/log.h"
#include "core/profiler.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "render/text/font.h"
#include "uikit/ui_manager.h"
#include "uikit/widgets/ui_slider.h"

namespace ui {

// Column 0 is the cell stored inside the row and the others are in the vector one place lower, so
// column 3 is cells[2]. A column out of range gives null, which callers use as their bounds check.
ListCell* ListRow::Cell(int column) {
    if (column == 0) return &cell;
    if (column < 0 || column >= CellCount()) return nullptr;
    return cells[size_t(column - 1)].get();
}

// The default order: first cells compared by character code, so upper and lower case differ and
// "10" comes before "9". Only the sign of the result is used by the sorting code.
int CompareListRowTexts(const ListRow* place, const ListRow* other, UIListWidget*, void*) {
    return place->cell.text.compare(other->cell.text);
}

// --- construction -------------------------------------------------------------------------

UIListWidget::UIListWidget(UIWidget* parent, const std::string& name)
    : UIWidget(parent, name),
      columns_(1),
      column_spacing_(5.0f / float(ScreenHeight)),
      row_spacing_(5.0f / float(ScreenWidth)),
      compare_(&CompareListRowTexts) {
    type_ = WIDGET_LIST;
}

UIListWidget::~UIListWidget() = default;

// The base class takes the rectangle first, then the list is emptied and a layout forced, so the
// list starts with a layout made for its own size.
bool UIListWidget::Init(const std::string& name, const math::Vec2& position,
                        const math::Vec2& size) {
    UIWidget::Init(name, position, size);
    ClearList();
    Layout(true);
    return true;
}

// The fallback is resolved at each call, so while the list has no font name of its own, a change
// of the text field's font reaches the cells the next time they are configured.
const std::string& UIListWidget::DataFont() const {
    return data_font_.empty() ? text_.GetFontName() : data_font_;
}

const std::string& UIListWidget::ColumnFont() const {
    return column_font_.empty() ? text_.GetFontName() : column_font_;
}

// --- .ui keys -----------------------------------------------------------------------------

const script::KeyTable<UIListWidget>& UIListWidget::Keys() {
    using T = script::KeyTable<UIListWidget>;
    using script::LuaObject;
    using L = UIListWidget;
    enum Layouts { kAny, kGridOnly, kTableOnly };
    // For kTableOnly the middle test is false, so the key fits when IsGrid() is false too; for
    // kGridOnly both must be true. The answer depends on list_type_, which therefore has to be
    // read before the keys that use this.
    const auto fits = [](const L& l, Layouts only) {
        return only == kAny || (only == kGridOnly) == l.IsGrid();
    };
    // A switch of flags_ (cleared before loading); `inverted` keys name the opposite of the bit.
    auto flag = [fits](const char* name, int bit, bool def, bool inverted, Layouts only) {
        // The captures are copies because the static table keeps these functions long after the
        // helper has returned.
        return T::Key{name,
                      [=](L& l, const LuaObject& t, const char* k) {
                          // The bit is only ever set here, never cleared. For the inverted
                          // AutoRowHeight, a missing key gives true, which equals inverted, so
                          // LIST_FIXED_HEIGHT stays off; a false value differs from it and sets
                          // the bit.
                          if (fits(l, only) && script::GetBool(t, k, def) != inverted)
                              l.flags_ |= bit;
                      },
                      [=](const L& l, WriteLua& out, const char* k) {
                          // The same test run backwards: with LIST_FIXED_HEIGHT set, AutoRowHeight
                          // is written as 0.
                          if (fits(l, only))
                              out.WriteInt(k, ((l.flags_ & bit) != 0) != inverted ? 1 : 0);
                      }};
    };
    auto color = [fits](const char* name, uint32_t L::*member, Layouts only) {
        return T::Key{name,
                      [=](L& l, const LuaObject& t, const char* k) {
                          if (!fits(l, only)) return;
                          // A missing key gives 1 in all four components, and the colour is stored
                          // packed.
                          const math::Vec4 c = script::GetVec4(t, k, math::Vec4(1, 1, 1, 1));
                          l.*member = PackWidgetColor(c.x, c.y, c.z, c.w);
                      },
                      [=](const L& l, WriteLua& out, const char* k) {
                          if (fits(l, only)) l.WriteColor(out, k, l.*member);
                      }};
    };
    // A font: the text field's when not given.
    auto font = [fits](const char* name, std::string L::*member,
                       const std::string& (L::*get)() const, Layouts only) {
        return T::Key{name,
                      [=](L& l, const LuaObject& t, const char* k) {
                          // A missing key copies the text field's font name as it is now, so from
                          // then on the list has its own name and no longer follows that field.
                          if (fits(l, only))
                              l.*member = script::GetString(t, k, l.text_.GetFontName());
                      },
                      [=](const L& l, WriteLua& out, const char* k) {
                          if (fits(l, only)) out.WriteString(k, (l.*get)());
                      }};
    };
    // A scroll bar's name, kept while its flag is set. Written as the found bar's own name
    // (finding it is a lookup through the non-const tree of a widget SaveExtra may change).
    auto bar = [](const char* name, int bit, std::string L::*member, SliderBase* (L::*find)()) {
        return T::Key{name,
                      [=](L& l, const LuaObject& t, const char* k) {
                          // Tests a bit that the CanScroll keys set, so those keys stand earlier
                          // in the table.
                          if (l.flags_ & bit) l.*member = script::GetString(t, k, "");
                      },
                      [=](const L& l, WriteLua& out, const char* k) {
                          if (!(l.flags_ & bit)) return;
                          SliderBase* found = (const_cast<L&>(l).*find)();
                          out.WriteString(k, found ? found->GetName() : l.*member);
                      }};
    };
    // Five pixels of the screen the file is read on, unless given.
    auto spacing = [](const char* name, float L::*member, const uint32_t* pixels) {
        return T::Key{
            name,
            [=](L& l, const LuaObject& t, const char* k) {
                // The table is built once but the pointer is read at each load, so the default
                // follows the current screen size: 5 / 800 = 0.00625 on a side of 800 pixels.
                l.*member = script::GetFloat(t, k, 5.0f / float(*pixels));
            },
            [=](const L& l, WriteLua& out, const char* k) { out.WriteFloat(k, l.*member); }};
    };
    // The order of the entries matters. ListType comes first because most other keys ask whether
    // the list is a grid, the switches come before ColumnC, the scroll bars and RowHeight, which
    // depend on them, and Column comes after ColumnC because it walks the columns that key adds.
    static const T keys{
        {"ListType",
         [](L& l, const LuaObject& t, const char* k) {
             // Anything but "grid", in either case, makes a table, and so does a missing key.
             l.list_type_ = win32::EqualsNoCase(script::GetString(t, k, "table"), "grid")
                                ? LIST_GRID
                                : LIST_TABLE;
         },
         [](const L& l, WriteLua& out, const char* k) {
             out.WriteString(k, l.IsGrid() ? "grid" : "table");
         }},
        spacing("RowSpacing", &L::row_spacing_, &ScreenWidth),
        spacing("ColumnSpacing", &L::column_spacing_, &ScreenHeight),
        font("DataFont", &L::data_font_, &L::DataFont, kAny),
        color("DataColor", &L::data_color_, kAny),
        flag("CanScrollVert", LIST_SCROLL_VERT, true, false, kAny),
        flag("CanSort", LIST_SORT, true, false, kAny),
        flag("AutoRowHeight", LIST_FIXED_HEIGHT, true, true, kAny),
        flag("EnableMultiSelect", LIST_MULTI_SELECT, false, false, kAny),
        flag("DisableText", LIST_NO_TEXT, false, false, kGridOnly),
        font("ColumnFont", &L::column_font_, &L::ColumnFont, kTableOnly),
        color("ColumnColor", &L::column_color_, kTableOnly),
        flag("ColumnHeaders", LIST_HEADERS, false, false, kTableOnly),
        flag("CanScrollHorz", LIST_SCROLL_HORZ, false, false, kTableOnly),
        flag("AutoColumnWidth", LIST_FIXED_WIDTHS, true, true, kTableOnly),
        flag("VariableHeight", LIST_VARIABLE_HEIGHT, false, false, kTableOnly),
        {"ColumnC",
         [](L& l, const LuaObject& t, const char* k) {
             if (l.IsGrid()) return;
             int count = script::GetInt(t, k, 1);
             // A count over the limit falls back to a single column instead of being cut to the
             // limit, so a bad number in the file cannot make every row grow.
             if (count > kMaxColumns) {
                 VT_LOG(MSG_ERROR, "List " << l.name_ << " in " << l.manager_->GetLoadingFile()
                                           << ": ColumnC " << count << " refused (at most "
                                           << kMaxColumns << " columns)!");
                 count = 1;
             }
             // Starts at 2 because the first column needs no adding: ColumnC 4 calls AddColumn
             // three times, and 1, 0 or a negative count adds nothing.
             for (int i = 2; i <= count; ++i) l.AddColumn(std::string());
         },
         [](const L& l, WriteLua& out, const char* k) {
             if (!l.IsGrid()) out.WriteInt(k, l.column_count_);
         }},
        bar("VertScrollBar", LIST_SCROLL_VERT, &L::vert_bar_name_, &L::GetVertScrollBar),
        bar("HorzScrollBar", LIST_SCROLL_HORZ, &L::horz_bar_name_, &L::GetHorzScrollBar),
        {"RowHeight",
         [](L& l, const LuaObject& t, const char* k) {
             // Without LIST_FIXED_HEIGHT the key is ignored and row_height_ keeps its value.
             if (l.flags_ & LIST_FIXED_HEIGHT) l.row_height_ = script::GetFloat(t, k, 0.0f);
         },
         [](const L& l, WriteLua& out, const char* k) {
             if (l.flags_ & LIST_FIXED_HEIGHT) out.WriteFloat(k, l.row_height_);
         }},
        // A table's columns n = 1, 2, ...: ColumnTitle<n> (with headers), ColumnWidth<n> (with
        // fixed widths), ColumnAlignH<n> and ColumnAlignV<n>. Read with the title last, after
        // the forced layout that makes the header row the titles go into.
        {"Column",
         [](L& l, const LuaObject& t, const char* k) {
             if (l.IsGrid()) return;
             l.Layout(true);
             // Key numbers start at 1 and indices at 0, so ColumnWidth1 goes to columns_[0].
             for (int i = 1; i <= l.column_count_; ++i) {
                 const std::string n = std::to_string(i);
                 ListColumn& column = l.columns_[size_t(i - 1)];
                 if (l.flags_ & LIST_FIXED_WIDTHS)
                     column.width = script::GetFloat(t, k + std::string("Width") + n, 0.0f);
                 const std::string h = script::GetString(t, k + std::string("AlignH") + n, "");
                 const std::string v = script::GetString(t, k + std::string("AlignV") + n, "");
                 // An alignment that is not given leaves the column's current one, instead of
                 // parsing an empty string.
                 if (!h.empty()) column.halign = ParseAlignment(h, false);
                 if (!v.empty()) column.valign = ParseAlignment(v, true);
                 if (l.flags_ & LIST_HEADERS) {
                     const std::string title =
                         script::GetString(t, k + std::string("Title") + n, "");
                     if (!title.empty()) l.SetColumnText(title, i - 1);
                 }
             }
             // The forced layout above may have made rows with the old alignments, so the cells
             // are configured again from the column records just read.
             for (auto& row : l.rows_) l.ConfigureRow(*row);
         },
         [](const L& l, WriteLua& out, const char* k) {
             if (l.IsGrid()) return;
             for (int i = 1; i <= l.column_count_; ++i) {
                 const std::string n = std::to_string(i);
                 const ListColumn& column = l.columns_[size_t(i - 1)];
                 if (l.flags_ & LIST_HEADERS) {
                     // Headers can be switched on while no header row exists; the title key is
                     // then still written, with empty text.
                     ListCell* title = l.HasHeader() ? l.rows_.front()->Cell(i - 1) : nullptr;
                     out.WriteWString(k + std::string("Title") + n,
                                      title ? title->text : std::wstring());
                 }
                 if (l.flags_ & LIST_FIXED_WIDTHS)
                     out.WriteFloat(k + std::string("Width") + n, column.width);
                 out.WriteString(k + std::string("AlignH") + n,
                                 AlignmentName(column.halign, false));
                 out.WriteString(k + std::string("AlignV") + n, AlignmentName(column.valign, true));
             }
         }},
    };
    return keys;
}

bool UIListWidget::Load(const script::LuaObject& t) {
    UIWidget::Load(t);
    // The flag readers only set bits, so without this a second load would keep switches that the
    // new file turns off. It also has to come before the bar and RowHeight keys test the flags.
    flags_ = 0;
    Keys().Load(*this, t);
    find_scroll_bars_ = true;
    layout_needed_ = true;
    return true;
}

bool UIListWidget::SaveExtra(WriteLua& out) {
    // A pending layout is carried out first, so the header row and column values being written are
    // current.
    Layout(true);
    Keys().Save(*this, out);
    return true;
}

// --- rows and cells -----------------------------------------------------------------------

std::unique_ptr<ListRow> UIListWidget::MakeRow(bool header) {
    auto row = std::make_unique<ListRow>();
    row->header = header;
    // A grid item is a row with one cell, however many columns the grid shows; a table row gets
    // one cell for each column.
    const int cells = IsGrid() ? 1 : column_count_;
    for (int c = 1; c < cells; ++c) row->cells.push_back(std::make_unique<ListCell>());
    for (int c = 0; c < cells; ++c) {
        ListCell* cell = row->Cell(c);
        // The back pointer stays good when rows are inserted, sorted or erased around this one,
        // because rows_ moves the owning pointers and not the row itself.
        cell->row = row.get();
        cell->color = header ? column_color_ : data_color_;
    }
    // Comes after the colours are set, since configuring copies each cell's colour into its label.
    ConfigureRow(*row);
    return row;
}

void UIListWidget::ConfigureCell(ListCell& cell, int column, bool header) {
    // A column with no record gives null here, and the alignment below then falls back to 0.
    const ListColumn* record =
        column >= 0 && size_t(column) < columns_.size() ? &columns_[size_t(column)] : nullptr;
    WidgetText& label = cell.label;
    label.SetOwner(this);
    label.SetEditable(false);
    label.SetWordFilter(false);
    label.SetFont(header ? ColumnFont() : DataFont());
    label.SetBorder(text_.GetBorder());
    // Each axis is chosen separately: the cell's own value when it is 0 or more, then the
    // column's. A cell with only a horizontal alignment of its own still follows its column
    // vertically.
    label.SetJustify(cell.halign >= 0 ? cell.halign
                     : record         ? record->halign
                                      : 0,
                     cell.valign >= 0 ? cell.valign
                     : record         ? record->valign
                                      : 0);
    label.SetColor(cell.color);
}

void UIListWidget::ConfigureRow(ListRow& row) {
    for (int c = 0; c < row.CellCount(); ++c) ConfigureCell(*row.Cell(c), c, row.header);
}

// With raw set, row counts from the start of rows_, header included; otherwise from the first
// item. The test on row itself is needed because with a header offset of 1, row -1 would become
// index 0 and return the header.
ListRow* UIListWidget::GetRow(int row, bool raw) {
    const int i = raw ? row : row + HeaderOffset();
    if (row < 0 || i < 0 || size_t(i) >= rows_.size()) return nullptr;
    return rows_[size_t(i)].get();
}

ListCell* UIListWidget::GetCell(int row, int column, bool raw) {
    if (IsGrid()) {
        int index = row;
        // In a grid a negative column means that row is already the item's index. Otherwise the
        // index depends on column_count_, so a pending layout is carried out first.
        if (column >= 0) {
            Layout(false);
            index = row + column * column_count_;
        }
        if (row < 0 || index < 0 || size_t(index) >= rows_.size()) return nullptr;
        return &rows_[size_t(index)]->cell;
    }
    ListRow* r = GetRow(row, raw);
    return r ? r->Cell(column) : nullptr;
}

// hovered_ is a plain pointer into rows_, so this must be called before a row is destroyed, or the
// list would go on pointing at freed memory.
void UIListWidget::ForgetRow(const ListRow* row) {
    if (hovered_ == row) hovered_ = nullptr;
}

int UIListWidget::InsertItem(const std::string& utf8, int row) {
    return InsertItemW(util::Utf8ToWide(utf8), std::string(), math::Vec2(), row);
}

// A row of 0 or more is a position among the items and is cut to the end; a negative one asks for
// the sorted place, or the front when sorting is off. The result is the item's index without the
// header.
int UIListWidget::InsertItemW(const std::wstring& text, const std::string& icon,
                              const math::Vec2& icon_size, int row) {
    std::unique_ptr<ListRow> item = MakeRow(false);
    // The text goes in first: a sorted list places the row by it.
    ListCell& cell = item->cell;
    if (!text.empty()) {
        cell.text = text;
        cell.label.SetRect(position_, size_);
        cell.label.SetSource(text);
    }
    if (!icon.empty()) {
        cell.icon_name = icon;
        // The size is applied only when the image has loaded and both sides are above zero;
        // otherwise the sprite keeps the size it has after Load.
        if (cell.icon.Load(icon, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false) &&
            icon_size.x > 0.0f && icon_size.y > 0.0f)
            cell.icon.SetSize(icon_size);
    }
    const size_t begin = size_t(HeaderOffset());
    size_t at;
    // With a header and three items, rows_ has 4 entries: row 1 goes to min(1 + 1, 4) = 2, and row
    // 10 to min(1 + 10, 4) = 4, the end, which is returned as 3.
    if (row >= 0)
        at = std::min(begin + size_t(row), rows_.size());
    else if (compare_ && (flags_ & LIST_SORT))
        at = SortedPlace(item.get(), begin);
    else
        at = begin;
    rows_.insert(rows_.begin() + std::ptrdiff_t(at), std::move(item));
    last_vslider_ = -1.0f;
    layout_needed_ = true;
    return int(at - begin);
}

void UIListWidget::DeleteItem(int row) {
    const int i = row + HeaderOffset();
    // The test is on row and not only on i, so that -1 cannot reach and delete the header.
    if (row < 0 || size_t(i) >= rows_.size()) return;
    ForgetRow(rows_[size_t(i)].get());
    rows_.erase(rows_.begin() + i);
    layout_needed_ = true;
}

// Removes the items but keeps the header row and the columns, unlike ClearList, which destroys the
// header too and goes back to one column. Going from the back means no remaining row has to be
// moved.
void UIListWidget::DeleteAllItems() {
    const size_t keep = size_t(HeaderOffset());
    while (rows_.size() > keep) {
        ForgetRow(rows_.back().get());
        rows_.pop_back();
    }
    layout_needed_ = true;
}

void UIListWidget::ClearList() {
    rows_.clear();
    // Every row is gone at this point, so the pointer is dropped directly instead of through
    // ForgetRow.
    hovered_ = nullptr;
    column_count_ = 1;
    display_rows_ = first_row_ = first_column_ = 0;
    layout_needed_ = true;
}

bool UIListWidget::AddColumn(const std::string& utf8_title) {
    if (IsGrid()) return false;
    // The record is added before the cells because ConfigureRow looks up alignments in columns_.
    columns_.push_back(ListColumn());
    // The old count is the new column's index, so it is kept before the count goes up: with 2
    // columns the new one is index 2.
    const int column = column_count_;
    // Existing rows, header included, each get an empty cell so that their cell count keeps up
    // with column_count_; rows made later get it from MakeRow.
    for (auto& row : rows_) {
        auto cell = std::make_unique<ListCell>();
        cell->row = row.get();
        cell->color = row->header ? column_color_ : data_color_;
        row->cells.push_back(std::move(cell));
        ConfigureRow(*row);
    }
    ++column_count_;
    if (HasHeader() && !utf8_title.empty()) {
        ListCell* title = rows_.front()->Cell(column);
        title->text = util::Utf8ToWide(utf8_title);
        title->label.SetRect(position_, size_);
        title->label.SetSource(title->text);
    }
    last_hslider_ = -1.0f;
    layout_needed_ = true;
    return true;
}

std::string UIListWidget::GetColumnText(int column) {
    // Carries out a pending layout first, since that is what makes the header row; without headers
    // the answer is an empty string.
    Layout(false);
    if (!HasHeader()) return std::string();
    ListCell* cell = rows_.front()->Cell(column);
    return cell ? util::WideToUtf8(cell->text) : std::string();
}

void UIListWidget::SetColumnText(const std::string& utf8, int column) {
    Layout(false);
    if (!HasHeader()) return;
    ListRow& header = *rows_.front();
    ListCell* cell = header.Cell(column);
    if (!cell) return;
    cell->text = util::Utf8ToWide(utf8);
    const float height = RowHeightOf(header);
    // Before its first layout a cell may have no width or height yet, so the label gets a 1 by 1
    // rectangle to take the text with, until a layout gives it the real one.
    if (cell->width > 0.0f && height > 0.0f)
        cell->label.SetRect(position_, math::Vec2(cell->width, height));
    else
        cell->label.SetRect(position_, math::Vec2(1.0f, 1.0f));
    cell->label.SetSource(cell->text);
    // A new title may be wider than the column.
    layout_needed_ = true;
}

void UIListWidget::SetItemText(const std::string& utf8, int row, int column) {
    SetItemTextW(util::Utf8ToWide(utf8), row, column);
}

void UIListWidget::SetItemTextW(const std::wstring& text, int row, int column) {
    ListCell* cell = GetCell(row, column, false);
    if (!cell) return;
    cell->text = text;
    // The label is given its rectangle before its text, using the width from the last layout; the
    // flag below has the next layout take account of the new text.
    const float height = cell->row ? RowHeightOf(*cell->row) : row_height_;
    cell->label.SetRect(position_, math::Vec2(cell->width, height));
    cell->label.SetSource(text);
    layout_needed_ = true;
}

std::string UIListWidget::GetItemText(int row, int column) {
    ListCell* cell = GetCell(row, column, false);
    return cell ? util::WideToUtf8(cell->text) : std::string();
}

void UIListWidget::SetItemIcon(const std::string& image, const math::Vec2& size, int row,
                               int column) {
    ListCell* cell = GetCell(row, column, false);
    if (!cell) return;
    // The name is kept even if the image then fails to load, so GetItemIcon returns what was asked
    // for and not whether it is shown.
    cell->icon_name = image;
    if (image.empty()) {
        cell->icon.Unload();
    } else if (cell->icon.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false) &&
               size.x > 0.0f && size.y > 0.0f) {
        cell->icon.SetSize(size);
    }
    layout_needed_ = true;
}

std::string UIListWidget::GetItemIcon(int row, int column) {
    ListCell* cell = GetCell(row, column, false);
    return cell ? cell->icon_name : std::string();
}

// The sprite belongs to the cell: the pointer survives sorting and inserting, but not the deletion
// of its row.
UISprite* UIListWidget::GetItemIconSprite(int row, int column) {
    ListCell* cell = GetCell(row, column, false);
    return cell ? &cell->icon : nullptr;
}

void UIListWidget::SetItemData(int value, int row, int column) {
    if (ListCell* cell = GetCell(row, column, false)) cell->user_value = value;
}

// A cell that does not exist also gives 0, so a caller cannot tell it from a stored 0.
int UIListWidget::GetItemData(int row, int column) {
    ListCell* cell = GetCell(row, column, false);
    return cell ? cell->user_value : 0;
}

void UIListWidget::SetItemColor(uint32_t color, int row, int column, bool raw) {
    ListCell* cell = GetCell(row, column, raw);
    if (!cell) return;
    // Kept in the cell as well as the label, because ConfigureCell sets the label from the cell's
    // colour and would otherwise undo the change at the next font or alignment call.
    cell->color = color;
    cell->label.SetColor(color);
}

void UIListWidget::SetAlignment(const std::string& horizontal, const std::string& vertical,
                                int column) {
    if (IsGrid() || column < 0 || column >= column_count_) return;
    columns_[size_t(column)].halign = ParseAlignment(horizontal, false);
    columns_[size_t(column)].valign = ParseAlignment(vertical, true);
    // Cells given an alignment through SetCellAlignment keep it; only cells without one take the
    // column's new value.
    for (auto& row : rows_) ConfigureRow(*row);
}

void UIListWidget::SetCellAlignment(const std::string& horizontal, const std::string& vertical,
                                    int row, int column) {
    if (IsGrid()) return;
    // The row is a raw index here, so with a header row 0 is the header and the first item is row
    // 1.
    ListRow* r = GetRow(row, true);
    ListCell* cell = r ? r->Cell(column) : nullptr;
    if (!cell) return;
    cell->halign = ParseAlignment(horizontal, false);
    cell->valign = ParseAlignment(vertical, true);
    ConfigureCell(*cell, column, r->header);
}

void UIListWidget::SetDataFont(const std::string& font) {
    data_font_ = font;
    // Only the item rows use the data font, so the header is left alone. Text sizes may change
    // with the font, hence the new layout.
    for (auto& row : rows_)
        if (!row->header) ConfigureRow(*row);
    layout_needed_ = true;
}

void UIListWidget::SetColumnFont(const std::string& font) {
    column_font_ = font;
    for (auto& row : rows_)
        if (row->header) ConfigureRow(*row);
    layout_needed_ = true;
}

// --- selection, sorting, hooks ------------------------------------------------------------

void UIListWidget::ClearAllSelectedItems() {
    for (auto& row : rows_) row->selected = -1;
}

int UIListWidget::GetSelectedCount() const {
    int n = 0;
    for (const auto& row : rows_) n += row->IsSelected() ? 1 : 0;
    return n;
}

int UIListWidget::Compare(const ListRow* place, const ListRow* other) {
    // Without a comparison function all rows count as equal.
    return compare_ ? compare_(place, other, this, compare_user_) : 0;
}

// Scans for the first row that the new one sorts before, so it lands after its equals: among "a",
// "c", "c", a "b" goes to the second place and another "c" to the end. The place is right only if
// the rows are already in order.
size_t UIListWidget::SortedPlace(const ListRow* row, size_t begin) {
    for (size_t i = begin; i < rows_.size(); ++i)
        if (Compare(row, rows_[i].get()) < 0) return i;
    return rows_.size();
}

void UIListWidget::ReSortList(bool force) {
    if (!compare_ || !(flags_ & LIST_SORT)) return;
    const size_t begin = size_t(HeaderOffset());
    // With fewer than two items after the header there is nothing to order.
    if (rows_.size() < begin + 2) return;
    // A stable merge sort of the rows after the header: a row goes after the rows it does not
    // sort before, so equal rows keep their order. Merging stays in bounds whatever the
    // comparison answers.
    const auto less = [this](const std::unique_ptr<ListRow>& a, const std::unique_ptr<ListRow>& b) {
        return Compare(a.get(), b.get()) < 0;
    };
    using Rows = std::vector<std::unique_ptr<ListRow>>;
    const size_t n = rows_.size() - begin;
    // The rows are moved out, so until they are moved back rows_ holds empty pointers after the
    // header. A comparison function must therefore work from the two rows it is given and not look
    // up items through the list.
    Rows from(std::make_move_iterator(rows_.begin() + std::ptrdiff_t(begin)),
              std::make_move_iterator(rows_.end()));
    Rows to(n);
    // Sorted runs double in length at each pass: five items take passes of width 1, 2 and 4, the
    // last merging a run of four with a run of one.
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            // Both ends are cut to n, so a last run without a partner merges with an empty one and
            // is simply carried over. With n = 5 and width 1, lo = 4 gives mid = hi = 5.
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            const auto at = [&from](size_t i) {
                return std::make_move_iterator(from.begin() + std::ptrdiff_t(i));
            };
            std::merge(at(lo), at(mid), at(mid), at(hi), to.begin() + std::ptrdiff_t(lo), less);
        }
        // The merged rows become the input of the next pass, so after the loop the result is in
        // from, whatever the number of passes.
        from.swap(to);
    }
    std::move(from.begin(), from.end(), rows_.begin() + std::ptrdiff_t(begin));
    if (force) layout_needed_ = true;
}

// Sets the order for later inserts and sorts without moving the present rows; ReSortList does
// that. A null function turns sorting off even when LIST_SORT is set.
void UIListWidget::SetCompareFunction(CompareFn compare, void* user) {
    compare_ = compare;
    compare_user_ = user;
}

void UIListWidget::SetSelectFunction(SelectFn fn, void* user) {
    select_fn_ = fn;
    select_user_ = user;
}

// The user pointer is stored as given and handed back at each call, so it must stay valid for as
// long as the function is set.
void UIListWidget::SetBeforeRowFunction(DrawFn fn, void* user) {
    before_fn_ = fn;
    before_user_ = user;
}

void UIListWidget::SetAfterRowFunction(DrawFn fn, void* user) {
    after_fn_ = fn;
    after_user_ = user;
}

// The function and the callback are independent: when both are set both run, the function first,
// and only the function receives the user pointer.
void UIListWidget::CallBefore(ListRow* row, const math::Vec2& top_left, const math::Vec2& extent) {
    if (before_fn_) before_fn_(row, top_left, extent, this, before_user_);
    if (before_callback_) before_callback_(row, top_left, extent, this);
}

void UIListWidget::CallAfter(ListRow* row, const math::Vec2& top_left, const math::Vec2& extent) {
    if (after_fn_) after_fn_(row, top_left, extent, this, after_user_);
    if (after_callback_) after_callback_(row, top_left, extent, this);
}

}  // namespace ui
