// The room screen's messages: the shown text is made once when a message is set (translated,
// cut to one printed line at a character boundary, told once), not every frame it is shown.
#include <gtest/gtest.h>

#include <string>

#include "minigames/minigame_fixture.h"
#include "minigames/room_screen.h"
#include "render/text/font_manager.h"
#include "support/log_capture.h"

namespace {

using MessageTest = minigametest::MinigameTest;

TEST_F(MessageTest, AHugeTooltipIsCutOnceAndNotFormattedEveryFrame) {
    vt_test::LogCapture log;
    hom::ScreenRoom room;
    // Ten megabytes of two-byte characters: a cut at 1023 bytes would split one.
    std::string huge;
    for (int i = 0; i < 5 * 1024 * 1024; ++i) huge += "\xC3\xA9";
    for (int frame = 0; frame < 50; ++frame) {
        room.ShowMessage(huge, 4.0f, -1);  // the hover sets it every frame
        room.Update(0.02f);
        room.RenderOverlay(math::Vec2(0.0f, 0.0f), 1.0f);
    }
    const size_t limit = size_t(FontManager::kPrintBufferSize) - 1;
    EXPECT_EQ(room.GetShownText().size(), limit - 1);  // whole characters only
    EXPECT_EQ(room.GetShownText().substr(0, 4), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(log.Count("characters cut to 1022"), 1) << log.All().substr(0, 2000);
    EXPECT_EQ(log.Count("Printed text of"), 0);
    // Another message is cut (and told) afresh; a short one is shown whole.
    room.ShowMessage(huge + "x", 4.0f, 0);
    EXPECT_EQ(log.Count("characters cut to"), 2);
    EXPECT_EQ(log.Count("Room message: "), 1);
    EXPECT_LT(log.All().size(), 4096u);  // no line carries the ten megabytes
    room.ShowMessage("short", 4.0f, 0);
    EXPECT_EQ(room.GetShownText(), "short");
}

}  // namespace
