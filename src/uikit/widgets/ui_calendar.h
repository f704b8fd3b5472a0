// ui::UICalendar (.ui type "calendar"): whole weeks in a grid, Monday first - a heading row of
// the localised weekday names above rows of day cells showing the day of the month. Cells of
// even and odd months (January is month 0) have their own images, and today's cell carries a
// highlight. The shown days start three weeks before the Monday of the week the calendar was
// made in.
#pragma once

#include <functional>
#include <string>

#include "uikit/ui_trsprite.h"
#include "uikit/ui_widget.h"

namespace script {
template <class C>
class KeyTable;
}  // namespace script

namespace ui {

class UICalendar : public UIWidget {
public:
    static constexpr int kDefaultWeeks = 4;
    // Day numbers are drawn in white at this alpha.
    static constexpr uint32_t kDayColor = 0xAFFFFFFFu;

    // The day number of today (TimeAndDate::Today unless replaced).
    using DayClock = std::function<int()>;
    static void SetDayClock(DayClock clock);
    static int Today();

    UICalendar(UIWidget* parent, const std::string& name);
    ~UICalendar() override;

    bool Load(const script::LuaObject& table) override;
    bool Render(bool force) override;
    void RefreshText() override;
    void ResetFont() override;
    bool SaveExtra(WriteLua& out) override;

    int GetWeekRows() const { return week_rows_; }
    // Day number of the first shown day (a Monday).
    int GetFirstDay() const { return first_week_start_ + start_offset_; }
    // Day shown in cell i (row-major, from the first day cell).
    int DayOfCell(int index) const { return GetFirstDay() + index; }
    // The day cell of today, -1 when today is not shown.
    int TodayCell() const;
    // Top-left corner and size of the cell in a column and row (row 0: the weekday names).
    void GetCellRect(int column, int row, math::Vec2& position, math::Vec2& size) const;
    const TrSprite& GetHighlight() const { return today_; }

private:
    // The keys Load reads and SaveExtra writes, in file order.
    static const script::KeyTable<UICalendar>& Keys();
    WidgetText headings_[7];
    int week_rows_ = kDefaultWeeks;
    int first_week_start_ = 0;
    int start_offset_ = 0;
    TrSprite heading_;
    TrSprite even_;
    TrSprite odd_;
    TrSprite today_;
    std::string heading_image_;
    std::string even_image_;
    std::string odd_image_;
    std::string today_image_;
};

}  // namespace ui
