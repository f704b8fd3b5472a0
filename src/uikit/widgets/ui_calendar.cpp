/*
 * Draws a fixed run of whole weeks as a grid and marks today in it. The constructor fixes the
 * first day from the day clock, loading can then change the number of rows and the images, and
 * each render derives day, month and position from the cell index. One sprite per kind of cell is
 * moved and drawn again for each cell, so its rectangle holds only until the next one. Today is
 * asked for again at each render, so the highlight moves on while the days shown stay put.
 */
#include "uikit/widgets/ui_calendar.h"

#include <algorithm>

#include "core/key_table.h"
#include "core/time_and_date.h"
#include "core/write_lua.h"
#include "render/text/font_manager.h"
#include "uikit/ui_manager.h"

namespace ui {

namespace {

const wchar_t* const kWeekdays[7] = {L"WEEKDAY_MONDAY",   L"WEEKDAY_TUESDAY", L"WEEKDAY_WEDNESDAY",
                                     L"WEEKDAY_THURSDAY", L"WEEKDAY_FRIDAY",  L"WEEKDAY_SATURDAY",
                                     L"WEEKDAY_SUNDAY"};

// Holds the one replacement clock shared by all calendars; it starts as an empty function, which
// makes Today fall back to TimeAndDate.
UICalendar::DayClock& Clock() {
    static UICalendar::DayClock clock;
    return clock;
}

void SetUpQuad(TrSprite& quad, std::string& keep, const std::string& name) {
    // A missing key arrives here as an empty name and leaves the quad and the remembered name as
    // they were.
    if (name.empty()) return;
    keep = name;
    quad.Setup(name, false, false, true, false, 0xFFFFFFFFu, math::Vec2(0.0f, 0.0f),
               math::Vec2(1.0f, 1.0f));
}

}  // namespace

// Set it before making a calendar, since the range is computed once in the constructor; an empty
// function restores the real date.
void UICalendar::SetDayClock(DayClock clock) { Clock() = std::move(clock); }

int UICalendar::Today() { return Clock() ? Clock()() : TimeAndDate::Today(); }

UICalendar::UICalendar(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_CALENDAR;
    // The range is fixed here, for four rows: the three weeks before the current one and the
    // current week.
    const int today = Today();
    first_week_start_ = TimeAndDate::FirstDayOfWeek(today - 60, false);
    // The first day shown comes to this week's Monday minus 21. On a Thursday that Monday is today
    // - 3 and first_week_start_ is today - 66, so the offset is 42 and the grid starts at today -
    // 24.
    start_offset_ = std::max(
        0, TimeAndDate::FirstDayOfWeek(today, false) + 7 - kDefaultWeeks * 7 - first_week_start_);
    for (int i = 0; i < 7; ++i) {
        headings_[i].SetOwner(this);
        headings_[i].SetFont(text_.GetFontName());
        headings_[i].SetSource(kWeekdays[i]);
    }
}

UICalendar::~UICalendar() = default;

const script::KeyTable<UICalendar>& UICalendar::Keys() {
    using T = script::KeyTable<UICalendar>;
    using script::LuaObject;
    // A cell image: set up when named, written when there is one.
    auto image = [](const char* name, TrSprite UICalendar::*quad, std::string UICalendar::*keep) {
        // The lambdas capture member pointers, not an object, so the one static table serves every
        // calendar.
        return T::Key{name,
                      [quad, keep](UICalendar& c, const LuaObject& t, const char* k) {
                          SetUpQuad(c.*quad, c.*keep, script::GetString(t, k, ""));
                      },
                      [keep](const UICalendar& c, WriteLua& out, const char* k) {
                          if (!(c.*keep).empty()) out.WriteString(k, c.*keep);
                      }};
    };
    static const T keys{
        // Fewer than no rows would leave no cell height to divide by.
        {"WeeksCount",
         [](UICalendar& c, const LuaObject& t, const char* k) {
             c.week_rows_ = std::max(0, script::GetInt(t, k, kDefaultWeeks));
         },
         [](const UICalendar& c, WriteLua& out, const char* k) { out.WriteInt(k, c.week_rows_); }},
        image("WeekDayCellImage", &UICalendar::heading_, &UICalendar::heading_image_),
        image("EvenMonthCellImage", &UICalendar::even_, &UICalendar::even_image_),
        image("OddMonthCellImage", &UICalendar::odd_, &UICalendar::odd_image_),
        image("CurDayHightlightImage", &UICalendar::today_, &UICalendar::today_image_),
    };
    return keys;
}

bool UICalendar::Load(const script::LuaObject& t) {
    // The base class loads first because the headings below copy the font name and colour from
    // text_.
    UIWidget::Load(t);
    Keys().Load(*this, t);
    // The weekday names use the font and text colour the file gives the widget.
    for (WidgetText& heading : headings_) {
        heading.SetFont(text_.GetFontName());
        heading.SetColor(text_.GetColor());
    }
    return true;
}

// Every key the loader reads, so that a screen saved by an editor keeps its calendar.
bool UICalendar::SaveExtra(WriteLua& out) {
    Keys().Save(*this, out);
    return true;
}

void UICalendar::GetCellRect(int column, int row, math::Vec2& position, math::Vec2& size) const {
    // The extra row is the heading. With size 0.7 by 0.5 and four rows a cell is 0.1 by 0.1, and
    // column 3, row 4 starts at position_ + (0.3, 0.4).
    size = math::Vec2(size_.x / 7.0f, size_.y / float(week_rows_ + 1));
    position = position_ + math::Vec2(float(column) * size.x, float(row) * size.y);
}

int UICalendar::TodayCell() const {
    // A calendar made on a Thursday has today at index 24; from the next Monday the index is 28,
    // past the last of four rows, and the result is -1.
    const int t = Today() - GetFirstDay();
    return t >= 0 && t < week_rows_ * 7 ? t : -1;
}

bool UICalendar::Render(bool force) {
    if (!UIWidget::Render(force)) return false;
    FontManager& fonts = FontManager::GetInstance();
    Font* font = text_.GetFont();
    math::Vec2 at, size;
    for (int i = 0; i < week_rows_ * 7; ++i) {
        const int day = DayOfCell(i);
        // December is 11 and January 0, so neighbouring months differ in parity across the year's
        // end too.
        const bool odd = TimeAndDate::MonthFromDay(day) % 2 == 1;
        TrSprite& cell = odd ? odd_ : even_;
        (odd ? even_ : odd_).visible = false;
        cell.visible = true;
        // Row 0 belongs to the weekday names, hence the + 1: cell 24 lands in column 3, row 4.
        GetCellRect(i % 7, i / 7 + 1, at, size);
        cell.SetCentered(at + size * 0.5f, size * 0.5f);
        cell.SetColor(color_);
        cell.Render();
        fonts.SetCurrentColor(kDayColor);
        fonts.PrintCenteredWithFont(font, at + size * 0.5f, "%d",
                                    TimeAndDate::DayOfMonthFromDay(day));
    }
    today_.visible = false;
    const int t = TodayCell();
    if (t >= 0) {
        GetCellRect(t % 7, t / 7 + 1, at, size);
        today_.visible = true;
        today_.SetRect(at, size);
        today_.SetColor(color_);
        today_.Render();
    }
    // Day numbers over the cells and the highlight.
    fonts.Render();
    for (int j = 0; j < 7; ++j) {
        GetCellRect(j, 0, at, size);
        heading_.visible = true;
        heading_.SetRect(at, size);
        heading_.SetColor(color_);
        heading_.Render();
        headings_[j].SetRect(at, size);
        headings_[j].Render();
    }
    // Flushes the weekday names after the last heading image, so that no heading cell covers them.
    fonts.Render();
    return true;
}

void UICalendar::RefreshText() {
    UIWidget::RefreshText();
    for (WidgetText& heading : headings_) heading.Refresh();
}

void UICalendar::ResetFont() {
    UIWidget::ResetFont();
    // The headings keep their own copy of the font name, so they must be given it again whenever
    // the widget's font is reset.
    for (WidgetText& heading : headings_) heading.SetFont(text_.GetFontName());
}

}  // namespace ui
