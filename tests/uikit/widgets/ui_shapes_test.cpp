// The poly-line's segments and the calendar's days, read from the quads and texts they draw on
// the recording device, with "today" set by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/time_and_date.h"
#include "support/widget_fixture.h"
#include "uikit/widgets/ui_calendar.h"
#include "uikit/widgets/ui_polyline.h"

using math::Vec2;
using ui::UICalendar;
using ui::UIPolyLine;
using widgettest::WidgetTest;

namespace {

struct Rect {
    float left, top, right, bottom;  // pixels
};

// The rectangle the last quad covered.
Rect LastRect() {
    const ScreenVertex* v = GetTempVertexBuffer();
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 6; ++i) {
        r.left = std::min(r.left, v[i].x + 0.5f);
        r.right = std::max(r.right, v[i].x + 0.5f);
        r.top = std::min(r.top, v[i].y + 0.5f);
        r.bottom = std::max(r.bottom, v[i].y + 0.5f);
    }
    return r;
}

class PolyLineTest : public WidgetTest {
protected:
    UIPolyLine* Make(const std::string& points) {
        PutSolid("img/seg.tga", 4, 4);
        ui::UIWidget* panel =
            LoadPanel("ui/poly.ui",
                      "Panel = { Name = 'P', Size = { 1, 1 }, Children = { { Name = 'L', "
                      "Type = 'polyline', Pos = { 0.25, 0.5 }, Size = { 0.5, 0.5 }, "
                      "LineWidth = { 0.0078125, 0.015625 }, SegmentImage = 'img/seg.tga', "
                      "SegmentColor = { 1, 0, 0, 1 }, Points = { " +
                          points + " } } } }");
        EXPECT_NE(panel, nullptr);
        return panel ? dynamic_cast<UIPolyLine*>(panel->GetWidgetByName("L")) : nullptr;
    }
};

// A calendar whose "today" the test sets; the font notes how many quads were drawn before each
// text, to tell what lies on top of what.
class CalendarTest : public WidgetTest {
protected:
    class OrderFont : public widgettest::RecordingFont {
    public:
        void DrawText(const std::wstring& text, const Vec2& pos, const Vec2& box, uint32_t flags,
                      uint32_t color) override {
            quads_before.push_back(count ? count() : 0);
            RecordingFont::DrawText(text, pos, box, flags, color);
        }
        using Font::DrawText;
        std::function<int()> count;
        std::vector<int> quads_before;
    };

    void SetUp() override {
        WidgetTest::SetUp();
        font_->draws.clear();
        order_ = new OrderFont();
        order_->count = [this] { return Calls("DrawPrimitive"); };
        FontManager::GetInstance().Add("OrderFont", std::unique_ptr<Font>(order_));
        for (const char* name : {"week", "even", "odd", "today"})
            PutSolid(std::string("img/") + name + ".tga", 8, 8);
    }
    void TearDown() override {
        UICalendar::SetDayClock(nullptr);
        WidgetTest::TearDown();
    }
    UICalendar* Make(int today, const std::string& keys = "") {
        UICalendar::SetDayClock([this] { return today_; });
        today_ = today;
        ui::UIWidget* panel =
            LoadPanel("ui/cal.ui",
                      "Panel = { Name = 'P', Size = { 1, 1 }, Children = { { Name = 'C', "
                      "Type = 'calendar', Font = 'OrderFont', Pos = { 0.125, 0.25 }, "
                      "Size = { 0.7, 0.5 }, WeekDayCellImage = 'img/week.tga', "
                      "EvenMonthCellImage = 'img/even.tga', OddMonthCellImage = 'img/odd.tga', "
                      "CurDayHightlightImage = 'img/today.tga', " +
                          keys + " } } }");
        EXPECT_NE(panel, nullptr);
        return panel ? dynamic_cast<UICalendar*>(panel->GetWidgetByName("C")) : nullptr;
    }
    std::vector<std::wstring> DrawnTexts() const {
        std::vector<std::wstring> out;
        for (const auto& d : order_->draws) out.push_back(d.text);
        return out;
    }
    // 2024-05-15, a Wednesday; its week begins on Monday the 13th (day 19856).
    static constexpr int kWednesday = 19858;
    int today_ = 0;
    OrderFont* order_ = nullptr;
};

}  // namespace

TEST_F(PolyLineTest, StraightStepsAreRectanglesDiagonalOnesGaps) {
    struct Case {
        const char* points;
        int segments;
    } cases[] = {
        {"{ 0.1, 0.1 }, { 0.5, 0.1 }, { 0.5, 0.4 }", 2},            // an L
        {"{ 0, 0 }, { 0.1, 0.1 }, { 0.2, 0.1 }, { 0.2, 0.2 }", 2},  // a gap
        {"{ 0, 0 }, { 0, 0 }, { 0, 0.25 }", 1},                     // a point twice
        {"{ 0.1, 0.1 }", 0},                                        // one point is none
        {"{ 0.1, 0 }, 'no point', { 0.2, 0 }", 2},                  // taken as (0, 0)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        UIPolyLine* line = Make(c.points);
        ASSERT_NE(line, nullptr);
        fake_->ClearCalls();
        GetUIMan()->Render();
        EXPECT_EQ(line->GetDrawnSegments(), c.segments);
        EXPECT_EQ(Calls("DrawPrimitive"), c.segments);
        ResetManager();
    }
    // The L's second segment reaches half the line width past both points: 4 by 6 pixels more.
    UIPolyLine* line = Make("{ 0.1, 0.1 }, { 0.5, 0.1 }, { 0.5, 0.4 }");
    GetUIMan()->Render();
    const Rect r = LastRect();
    EXPECT_NEAR(r.left, (0.25f + 0.5f) * 1024 - 4, 0.01f);
    EXPECT_NEAR(r.right, (0.25f + 0.5f) * 1024 + 4, 0.01f);
    EXPECT_NEAR(r.top, (0.5f + 0.1f) * 768 - 6, 0.01f);
    EXPECT_NEAR(r.bottom, (0.5f + 0.4f) * 768 + 6, 0.01f);
    EXPECT_EQ(Drawn()[0].color, 0xFFFF0000u);
    // Moved, the whole path moves.
    line->SetPosition(Vec2(0.0f, 0.0f));
    GetUIMan()->Render();
    EXPECT_NEAR(LastRect().left, 0.5f * 1024 - 4, 0.01f);
    EXPECT_NEAR(LastRect().top, 0.1f * 768 - 6, 0.01f);
}

TEST_F(CalendarTest, ShowsThreeWeeksBeforeThisWeekAndThisWeek) {
    const int monday = kWednesday - 2;
    struct Case {
        int today;
        int cell;  // of today
    } cases[] = {{kWednesday, 23}, {monday, 21}, {monday + 6, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        UICalendar* cal = Make(c.today);
        ASSERT_NE(cal, nullptr);
        EXPECT_EQ(cal->GetFirstDay(), monday - 21);
        EXPECT_EQ(TimeAndDate::FirstDayOfWeek(cal->GetFirstDay(), false), cal->GetFirstDay());
        EXPECT_EQ(cal->TodayCell(), c.cell);
        ResetManager();
    }
    // Today's cell is the last row's third; the highlight lies on it.
    UICalendar* cal = Make(kWednesday);
    order_->draws.clear();
    fake_->ClearCalls();
    GetUIMan()->Render();
    Vec2 at, size;
    cal->GetCellRect(2, 4, at, size);
    EXPECT_NEAR(at.x, 0.125f + 0.2f, 1e-6f);
    EXPECT_NEAR(at.y, 0.25f + 0.4f, 1e-6f);
    EXPECT_TRUE(cal->GetHighlight().visible);
    EXPECT_NEAR(cal->GetHighlight().corners[0].x, at.x, 1e-6f);
    EXPECT_NEAR(cal->GetHighlight().corners[2].y, at.y + size.y, 1e-6f);

    // The days of the month from Monday 22 April to Sunday 19 May, white at alpha 175, then the
    // weekday names.
    std::vector<std::wstring> expected;
    for (int d = 22; d <= 30; ++d) expected.push_back(std::to_wstring(d));
    for (int d = 1; d <= 19; ++d) expected.push_back(std::to_wstring(d));
    for (const char* w :
         {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"})
        expected.push_back(L"WEEKDAY_" + std::wstring(w, w + std::char_traits<char>::length(w)));
    ASSERT_EQ(DrawnTexts(), expected);
    EXPECT_EQ(order_->draws[0].color, UICalendar::kDayColor);
    // On top: the numbers over 28 cells and the highlight; each name over its heading cell
    // (one quad, then the name's own glyphs, for each name).
    EXPECT_EQ(order_->quads_before[0], 29);
    for (size_t j = 29; j < 35; ++j)
        EXPECT_EQ(order_->quads_before[j], order_->quads_before[j - 1] + 2) << j;
}

TEST_F(CalendarTest, MoreRowsShowTheFollowingWeeksAndTodayMayLeaveTheGrid) {
    UICalendar* cal = Make(kWednesday, "WeeksCount = 6");
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->GetWeekRows(), 6);
    EXPECT_EQ(cal->GetFirstDay(), kWednesday - 2 - 21);
    order_->draws.clear();
    GetUIMan()->Render();
    EXPECT_EQ(order_->draws.size(), 42u + 7u);
    EXPECT_EQ(order_->draws[41].text, L"2");  // Sunday 2 June
    ResetManager();

    // The game runs on past the last shown day: no highlight.
    cal = Make(kWednesday);
    today_ = kWednesday + 5;
    EXPECT_EQ(cal->TodayCell(), -1);
    fake_->ClearCalls();
    order_->draws.clear();
    order_->quads_before.clear();
    GetUIMan()->Render();
    EXPECT_FALSE(cal->GetHighlight().visible);
    EXPECT_EQ(order_->quads_before[0], 28);
    // No rows: nothing to divide a cell height by.
    ResetManager();
    cal = Make(kWednesday, "WeeksCount = -2");
    EXPECT_EQ(cal->GetWeekRows(), 0);
    GetUIMan()->Render();
}
