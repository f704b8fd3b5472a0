// The menu's wheel, shared by the map, the shop and the credits: a level list attached to the
// level-select holder scrolls one row against the wheel's turn (down shows later rows), a locked
// list stays, and with no list the wheel does nothing on these screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/room/oxr_room.h"
#include "support/game/game_kit.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

using oxr::OXRLevelSelect;

class LevelListWheel : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
            "Ann", gamekit::PlayerSteps().Timed().Tutorials(false).OpeningSeen().ShopDone()));
        list_ = std::make_unique<ui::UIListWidget>(nullptr, "levels");
        ASSERT_TRUE(list_->Init("levels", {0.1f, 0.1f}, {0.3f, 0.3f}));
        list_->SetListFlags(ui::UIListWidget::LIST_SCROLL_VERT |
                            ui::UIListWidget::LIST_FIXED_HEIGHT);
        list_->SetRowHeight(0.05f);
        for (int i = 0; i < 20; ++i) list_->InsertItem("level " + std::to_string(i + 1), -1);
    }
    void TearDown() override {
        OXRLevelSelect::GetInstance().SetList(nullptr);
        OXRLevelSelect::GetInstance().SetLocked(false);
        GameKit::TearDown();
    }
    std::unique_ptr<ui::UIListWidget> list_;
};

TEST_F(LevelListWheel, TheWheelScrollsAnAttachedLevelListOnTheMenusScreens) {
    OXRLevelSelect& select = OXRLevelSelect::GetInstance();
    for (const char* state : {"menu", "map", "shop", "credits"}) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(RunLua(std::string("GoToState('") + state + "')"));
        ASSERT_TRUE(WaitForState(state));
        list_->SetVScroll(5, true);
        ASSERT_EQ(list_->GetFirstRow(), 5);

        // no list held: the wheel leaves it alone
        select.SetList(nullptr);
        Wheel(-1);
        EXPECT_EQ(list_->GetFirstRow(), 5);

        select.SetList(list_.get());
        const struct {
            int wheel;  // SDL's: above 0 turned away from the player
            bool locked;
            int first_row;
        } steps[] = {{-1, false, 6}, {-1, false, 7}, {1, false, 6},
                     {-1, true, 6},  {1, true, 6},   {1, false, 5}};
        for (const auto& s : steps) {
            select.SetLocked(s.locked);
            Wheel(s.wheel);
            EXPECT_EQ(list_->GetFirstRow(), s.first_row) << s.wheel << (s.locked ? " locked" : "");
        }
        select.SetLocked(false);
        select.SetList(nullptr);
    }
}

}  // namespace
