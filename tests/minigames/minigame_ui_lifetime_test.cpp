// A puzzle's panel outlives the UI that set its buttons' handlers (a room left with the puzzle
// open): a click on a button afterwards must not reach the UI or its minigame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "minigames/base/hom_minigame_ui.h"
#include "uikit/ui_widget.h"

namespace {

class CountingMinigame : public hom::HOMMinigame {
public:
    CountingMinigame() : HOMMinigame(nullptr) {}
    bool IsSolved() override { return false; }
    void RefreshList() override {}
    void Skip() override { ++skips; }
    int skips = 0;
};

TEST(MinigameUILifetime, ButtonsOfAGoneUIDoNothing) {
    for (const char* kind : {"generic", "list"}) {
        SCOPED_TRACE(kind);
        ui::UIWidget panel(nullptr, "minigame");
        for (const char* name : {"minigame_close", "minigame_skip", "minigame_hint", "ho_leave"})
            ASSERT_TRUE(panel.AddChild(new ui::UIWidget(&panel, name)));
        CountingMinigame minigame;
        std::unique_ptr<hom::HOMGenericUI> ui;
        if (std::string(kind) == "list")
            ui = std::make_unique<hom::HOMListUI>(nullptr, &panel);
        else
            ui = std::make_unique<hom::HOMGenericUI>(nullptr, &panel);
        ui->Bind();
        ui->SetMinigame(&minigame);
        ui->Show();
        // While the UI lives the skip button skips.
        EXPECT_TRUE(panel.GetWidgetByName("minigame_skip")->FireEvent(ui::EVENT_LMB_RELEASE));
        EXPECT_EQ(minigame.skips, 1);
        ui.reset();
        for (const char* name : {"minigame_close", "minigame_skip", "minigame_hint", "ho_leave"})
            panel.GetWidgetByName(name)->FireEvent(ui::EVENT_LMB_RELEASE);
        EXPECT_EQ(minigame.skips, 1);
        EXPECT_FALSE(minigame.IsOver());
    }
}

}  // namespace
