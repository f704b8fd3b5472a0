// A story popup left showing when no story owns it is taken away by the next click, with the
// log's error, in the shop and in a mode alike.
#include "support/game/room_mode_fixture.h"
#include "support/game/shop_fixture.h"

namespace {

// Shows the story popup with no story behind it, lets it stand still and clicks the view.
template <class Fixture>
void ClickPastAStalePopup(Fixture& test) {
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    ASSERT_NE(popups->ShowPopup("cutscene_ui", false), nullptr);
    ASSERT_TRUE(test.RunUntil([popups] { return popups->GetAnimatingCount() == 0; }));
    gameflow::UIPopup* story = popups->FindPopup("cutscene_ui", false);
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(story->IsVisible());
    test.ClearLog();
    test.ClickAt(math::Vec2(0.5f, 0.97f), 2);
    EXPECT_TRUE(test.LogHas("cutscene popup is still visible but pointer is reset!"));
    EXPECT_FALSE(story->IsVisible());
}

class StalePopupInAMode : public roommodes::RoomModeTest {
public:
    using RoomModeTest::ClearLog;
    using RoomModeTest::ClickAt;
    using RoomModeTest::LogHas;
    using RoomModeTest::RunFrames;
    using RoomModeTest::RunUntil;
};

class StalePopupInTheShop : public shoptest::ShopFixture {
public:
    using shoptest::ShopFixture::ClearLog;
    using shoptest::ShopFixture::ClickAt;
    using shoptest::ShopFixture::LogHas;
    using shoptest::ShopFixture::RunFrames;
    using shoptest::ShopFixture::RunUntil;
};

TEST_F(StalePopupInAMode, TheNextClickHidesIt) {
    ASSERT_NO_FATAL_FAILURE(Enter("Market", 3, "minigame_nh"));
    ClickPastAStalePopup(*this);
}

TEST_F(StalePopupInTheShop, TheNextClickHidesIt) {
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ClickPastAStalePopup(*this);
}

}  // namespace
