// The clock of every mode's bar as a player reads it: h:mm:ss, each digit on its place of the
// clock's panel, both colons of the panel left uncovered, the digits inside the panel and apart.
#include <gtest/gtest.h>

#include <string>

#include "game/data/oxr_modes.h"
#include "support/game/game_kit.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Holds(const Box& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
};

// A widget's rectangle in pixels of the 1024 x 768 view.
Box Pixels(const ui::UIWidget* w) {
    const float x = w->GetPosition().x * 1024.0f, y = w->GetPosition().y * 768.0f;
    return {x, y, x + w->GetSize().x * 1024.0f, y + w->GetSize().y * 768.0f};
}

// The clock panels' pictures are 216 x 56 pixels with the colons' dots (radius 3.2) at x 51 and
// 129, y 21 and 35.
constexpr float kArtW = 216.0f, kArtH = 56.0f, kDot = 3.2f;
constexpr float kColonX[] = {51.0f, 129.0f};
constexpr float kColonY[] = {21.0f, 35.0f};

struct ClockCase {
    const char* location;
    int slot;
    const char* type;
};

class HudClock : public gamekit::GameKit, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(HudClock, ShowsBothColonsAndEveryDigitOnItsPlace) {
    const ClockCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed().Tutorials(false)));
    const oxr::OXRModeInfo* mode = oxr::FindMode(c.type);
    ASSERT_NE(mode, nullptr) << c.type;
    const std::string state = mode->state;
    ASSERT_NO_FATAL_FAILURE(EnterMode(c.location, c.slot, state));
    ASSERT_TRUE(RunFrames(30));
    ui::UIWidget* panel = GetUIMan()->GetPanel(state);
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* clock = panel->GetWidgetByName("minigame_clock");
    ASSERT_NE(clock, nullptr);
    // The panel picture: a child of its own, or the clock's own.
    const ui::UIWidget* bg = clock->GetWidgetByName("clock_bg");
    const Box face = Pixels(bg ? bg : clock);
    const float sx = (face.x1 - face.x0) / kArtW, sy = (face.y1 - face.y0) / kArtH;

    Box previous{0, 0, 0, 0};
    for (int d = 1; d <= 5; ++d) {
        const ui::UIWidget* digit = clock->GetWidgetByName("digit_0" + std::to_string(d));
        ASSERT_NE(digit, nullptr) << d;
        const Box box = Pixels(digit);
        EXPECT_TRUE(face.Holds(box)) << "digit " << d << " leaves the clock";
        if (d > 1) {
            EXPECT_GE(box.x0, previous.x1) << "digit " << d << " on its neighbour";
        }
        previous = box;
        for (float cx : kColonX)
            for (float cy : kColonY) {
                const Box dot{face.x0 + (cx - kDot) * sx, face.y0 + (cy - kDot) * sy,
                              face.x0 + (cx + kDot) * sx, face.y0 + (cy + kDot) * sy};
                EXPECT_FALSE(box.Overlaps(dot))
                    << "digit " << d << " covers the colon at " << cx << ", " << cy;
            }
    }
    KeepShot(std::string("hud_clock_") + c.type + ".png");
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, HudClock,
    ::testing::Values(ClockCase{"Bakery", 0, "df"}, ClockCase{"Bakery", 1, "cf"},
                      ClockCase{"Bakery", 2, "nh"}, ClockCase{"Bakery", 3, "ho"},
                      ClockCase{"Bakery", 4, "js"}, ClockCase{"Bakery", 5, "pc"},
                      ClockCase{"Market", 0, "rm"}, ClockCase{"Market", 2, "rc"}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.type); });

}  // namespace
