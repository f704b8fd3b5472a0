// ui::UIListWidget (.ui type "list"): items shown as a table (rows of cells under optional
// column headers) or as a grid (square items filled row by row). A cell has a text, an optional
// icon and an opaque user value. The list lays itself out from its content (column widths and
// row heights measured from texts and icons, or fixed), scrolls by whole rows and columns,
// optionally through two slider widgets of its panel, keeps rows sorted with a comparison
// function, and supports single or multiple selection. Code draws selection and hover marks
// through the row hooks; the list itself draws none.
//
// Rows are addressed without the header row (row 0 is the first data row) unless an operation
// says "raw". Every change to content, fonts, spacing or sizes only flags the list for layout;
// the layout runs lazily before drawing and before every query that depends on sizes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uikit/ui_widget.h"

namespace script {
template <class C>
class KeyTable;
}  // namespace script

namespace ui {

class SliderBase;
class UIListWidget;
struct ListRow;

struct ListCell {
    std::wstring text;
    std::string icon_name;
    int user_value = 0;
    // -1: the column's alignment; else 0 centre, 1 left/top, 2 right/bottom.
    int halign = -1;
    int valign = -1;
    uint32_t color = 0xFFFFFFFFu;
    ListRow* row = nullptr;
    UISprite icon;
    WidgetText label;
    // Laid-out width.
    float width = 0.0f;
};

struct ListRow {
    ListCell cell;  // column 0, or the whole grid item
    bool header = false;
    int selected = -1;                             // -1 not selected, 0 selected
    std::vector<std::unique_ptr<ListCell>> cells;  // columns 1 .. n-1
    float height = 0.0f;                           // own height (VariableHeight)

    bool IsSelected() const { return selected == 0; }
    int CellCount() const { return 1 + int(cells.size()); }
    // Column 0 is the row's own cell; null out of range.
    ListCell* Cell(int column);
};

struct ListColumn {
    float width = 0.0f;
    int halign = 0;
    int valign = 0;
};

class UIListWidget : public UIWidget {
public:
    // The most columns a .ui file may ask for.
    static constexpr int kMaxColumns = 256;
    enum Flags : uint32_t {
        LIST_SCROLL_VERT = 0x1,
        LIST_SCROLL_HORZ = 0x2,
        LIST_HEADERS = 0x4,
        LIST_SORT = 0x8,
        LIST_FIXED_WIDTHS = 0x10,
        LIST_FIXED_HEIGHT = 0x20,
        LIST_NO_TEXT = 0x100,
        LIST_MULTI_SELECT = 0x200,
        LIST_VARIABLE_HEIGHT = 0x400,
    };
    enum Type { LIST_TABLE = 0, LIST_GRID = 1 };

    // (row to place, row in the list, list, user value): below 0 when the row to place sorts
    // before the other.
    using CompareFn = int (*)(const ListRow* place, const ListRow* other, UIListWidget* list,
                              void* user);
    using SelectFn = void (*)(ListRow* row, bool selected, UIListWidget* list, void* user);
    // (row, top-left, bottom-right of a table row or the size of a grid item, list, user).
    using DrawFn = void (*)(ListRow* row, const math::Vec2& top_left, const math::Vec2& extent,
                            UIListWidget* list, void* user);
    using SelectCallback = std::function<void(ListRow* row, bool selected, UIListWidget* list)>;
    using DrawCallback = std::function<void(ListRow* row, const math::Vec2& top_left,
                                            const math::Vec2& extent, UIListWidget* list)>;

    UIListWidget(UIWidget* parent, const std::string& name);
    ~UIListWidget() override;

    bool Init(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
    bool Load(const script::LuaObject& table) override;
    bool Tick(float dt) override;
    bool Render(bool force) override;
    bool OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
    bool OnMouseDown(const math::Vec2& position, int button) override;
    bool OnMouseUp(const math::Vec2& position, int button) override;
    void RefreshText() override;
    UIWidget* Clone() override;
    void ResetFont() override;
    bool SaveExtra(WriteLua& out) override;

    // --- content ----------------------------------------------------------------------------
    // A new row (placed as the flags and the row say); the index counts without the header.
    int InsertItem(const std::string& utf8, int row);
    int InsertItemW(const std::wstring& text, const std::string& icon, const math::Vec2& icon_size,
                    int row);
    void DeleteItem(int row);
    // Every row but a header row.
    void DeleteAllItems();
    // Every row including the header; one column; scrolling back to the start.
    void ClearList();
    // False for a grid.
    bool AddColumn(const std::string& utf8_title);
    std::string GetColumnText(int column);
    void SetColumnText(const std::string& utf8, int column);

    ListCell* GetCell(int row, int column, bool raw);
    // The row at that index (raw: the header row counts); null out of range.
    ListRow* GetRow(int row, bool raw);
    void SetItemText(const std::string& utf8, int row, int column);
    void SetItemTextW(const std::wstring& text, int row, int column);
    std::string GetItemText(int row, int column);
    void SetItemIcon(const std::string& image, const math::Vec2& size, int row, int column);
    std::string GetItemIcon(int row, int column);
    UISprite* GetItemIconSprite(int row, int column);
    void SetItemData(int value, int row, int column);
    int GetItemData(int row, int column);
    void SetItemColor(uint32_t color, int row, int column, bool raw);
    void SetAlignment(const std::string& horizontal, const std::string& vertical, int column);
    void SetCellAlignment(const std::string& horizontal, const std::string& vertical, int row,
                          int column);
    void SetDataFont(const std::string& font);
    void SetColumnFont(const std::string& font);

    // --- selection, sorting, hooks ------------------------------------------------------------
    void ClearAllSelectedItems();
    int GetSelectedCount() const;
    void ReSortList(bool force);
    void SetCompareFunction(CompareFn compare, void* user);
    void SetSelectFunction(SelectFn fn, void* user);
    void SetSelectCallback(SelectCallback callback) { select_callback_ = std::move(callback); }
    void SetBeforeRowFunction(DrawFn fn, void* user);
    void SetBeforeRowCallback(DrawCallback callback) { before_callback_ = std::move(callback); }
    void SetAfterRowFunction(DrawFn fn, void* user);
    void SetAfterRowCallback(DrawCallback callback) { after_callback_ = std::move(callback); }
    ListRow* GetHoveredRow() const { return hovered_; }
    // The row (or, asked for, the header row) under a point; null when none.
    ListRow* RowAt(const math::Vec2& point, bool headers);

    // --- layout and scrolling ---------------------------------------------------------------
    void Layout(bool force);
    void SetListFlags(uint32_t flags);
    uint32_t GetListFlags() const { return flags_; }
    int GetListType() const { return list_type_; }
    void SetVScroll(int value, bool absolute);
    void SetHScroll(int value, bool absolute);
    int GetFirstRow() const { return first_row_; }
    int GetFirstColumn() const { return first_column_; }
    int GetMaxVisibleRows(int first_row);
    int GetMaxVisibleCols(int first_column);
    int GetColumnC();
    int GetRowC();
    int GetItemC() const;
    void SetRowHeight(float height);
    float GetRowHeight(int row, bool raw);
    void SetColumnWidth(float width, int column);
    float GetColumnWidth(int column);
    void ResetSliders();
    float GetColumnSpacing() const { return column_spacing_; }
    void SetColumnSpacing(float spacing);
    float GetRowSpacing() const { return row_spacing_; }
    void SetRowSpacing(float spacing);
    SliderBase* GetVertScrollBar();
    SliderBase* GetHorzScrollBar();

private:
    // The keys Load reads and SaveExtra writes, in file order.
    static const script::KeyTable<UIListWidget>& Keys();
    bool IsGrid() const { return list_type_ == LIST_GRID; }
    bool HasHeader() const { return !rows_.empty() && rows_.front()->header; }
    int HeaderOffset() const { return HasHeader() ? 1 : 0; }
    const std::string& DataFont() const;
    const std::string& ColumnFont() const;
    std::unique_ptr<ListRow> MakeRow(bool header);
    void ConfigureCell(ListCell& cell, int column, bool header);
    void ConfigureRow(ListRow& row);
    float RowHeightOf(const ListRow& row) const;
    void MeasureCell(ListCell& cell, int column, bool header, float& width, float& height);
    void ClampScroll();
    int Compare(const ListRow* place, const ListRow* other);
    // Where a row goes among the sorted rows: before the first that compares greater.
    size_t SortedPlace(const ListRow* row, size_t begin);
    void DrawCell(ListCell& cell, int column, const math::Vec2& at, float width, float height);
    void CallBefore(ListRow* row, const math::Vec2& top_left, const math::Vec2& extent);
    void CallAfter(ListRow* row, const math::Vec2& top_left, const math::Vec2& extent);
    void SyncSliders();
    void ForgetRow(const ListRow* row);

    int list_type_ = LIST_TABLE;
    std::string column_font_;
    std::string data_font_;
    uint32_t column_color_ = 0xFFFFFFFFu;
    uint32_t data_color_ = 0xFFFFFFFFu;
    std::vector<ListColumn> columns_;
    float column_spacing_;
    float row_spacing_;
    float row_height_ = 0.0f;
    uint32_t flags_ = 0;
    int column_count_ = 1;
    int display_rows_ = 0;
    int first_row_ = 0;
    int first_column_ = 0;
    std::vector<std::unique_ptr<ListRow>> rows_;
    ListRow* hovered_ = nullptr;
    CompareFn compare_;
    void* compare_user_ = nullptr;
    SelectFn select_fn_ = nullptr;
    void* select_user_ = nullptr;
    SelectCallback select_callback_;
    DrawFn before_fn_ = nullptr;
    void* before_user_ = nullptr;
    DrawCallback before_callback_;
    DrawFn after_fn_ = nullptr;
    void* after_user_ = nullptr;
    DrawCallback after_callback_;
    bool layout_needed_ = true;
    float last_vslider_ = -1.0f;
    float last_hslider_ = -1.0f;
    bool find_scroll_bars_ = true;
    std::string vert_bar_name_;
    std::string horz_bar_name_;
};

// The ordinal comparison of two rows' column-0 texts (character code order).
int CompareListRowTexts(const ListRow* place, const ListRow* other, UIListWidget* list, void* user);

}  // namespace ui
