// Trophies on the real game and the demo data: the trophy of the story level won on entering
// the shop, its notification with the level in its text, its picture on the shelf (in the
// shop's picture), a click on it showing the notification again, and the edge cases of the
// award (only the current level's trophy, one notification per update).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/data/oxr_shop_data.h"
#include "game/services/oxr_trophies.h"
#include "support/game/shop_fixture.h"
#include "uikit/ui_sprite.h"

namespace {

namespace save = shoptest::save;
using oxr::OXRTrophyShelf;

class ShopTrophyTest : public shoptest::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // No furniture announcements in the way of the trophies.
        for (int t = 0; t < oxr::OXRShopData::kTypeCount; ++t)
            oxr::SetInt(save::ShopCategory(t), 1);
    }
    static std::string Notification() {
        if (!PopupVisible("trophy")) return "";
        return PopupWidget("trophy", "messagebox")->GetText();
    }
    // The shelf layer of trophy i.
    static oxr::OXR_MINIGAME_TROPHY_LAYOUT_DATA* Layer(int trophy) {
        return oxr::OXRTrophyLayoutData::GetInstance().Find(
            oxr::OXRTrophyData::GetInstance().GetTrophy(trophy)->Image);
    }
    static double Change(const vt_test::Picture& a, const vt_test::Picture& b, const math::Vec2& at,
                         const math::Vec2& size) {
        const int x0 = int(at.x * 1024), y0 = int(at.y * 768);
        const int x1 = int((at.x + size.x) * 1024), y1 = int((at.y + size.y) * 768);
        double sum = 0.0;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(768, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(1024, x1); ++x, ++n)
                for (int shift = 0; shift < 24; shift += 8)
                    sum += std::abs(int((a.At(x, y) >> shift) & 0xFF) -
                                    int((b.At(x, y) >> shift) & 0xFF));
        return n ? sum / n : 0.0;
    }
};

TEST_F(ShopTrophyTest, LevelThreeWinsTheFirstTrophyItsNotificationAndItsPlaceOnTheShelf) {
    oxr::SetInt(save::kStoryLevel, 2);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return Shop()->IsReady(); }));
    EXPECT_EQ(oxr::GetInt(save::Trophy(0)), 0);
    ASSERT_TRUE(RunFrames(10));
    const vt_test::Picture before = Shot();

    ASSERT_TRUE(RunLua("GoToState('map')"));
    ASSERT_TRUE(WaitForState("map"));
    ASSERT_TRUE(RunLua("SetInt(432, 3)"));
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return PopupVisible("trophy"); }));
    EXPECT_EQ(oxr::GetInt(save::Trophy(0)), 1);  // won (2) on entry, announced (1) now
    EXPECT_EQ(Notification(), "Level 3 reached: The bronze cup stands on your shelf.");
    EXPECT_TRUE(PopupWidget("trophy", "trophies_img")->HasImage());
    EXPECT_FALSE(Shop()->IsReady());
    ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
    ASSERT_TRUE(RunFrames(10));
    KeepShot("game_shop_trophy_won.png");
    ASSERT_NO_FATAL_FAILURE(ClickIn("trophy", "btn_ok"));
    ASSERT_TRUE(RunUntil([] { return Popups()->GetVisibleCount() == 0; }));
    ASSERT_TRUE(RunUntil([] { return Shop()->IsReady(); }));
    // The trophy just announced sparkles for a while.
    ASSERT_EQ(Shop()->GetTrophies().Sparkling().size(), 1u);
    EXPECT_EQ(Shop()->GetTrophies().Sparkling()[0], &Layer(0)->GetSprite());

    // It stands on the shelf now, and nowhere else did the picture change.
    ASSERT_TRUE(RunFrames(200));  // the sparkles die away
    const vt_test::Picture after = Shot();
    KeepShot("game_shop_trophy_shelf.png");
    oxr::OXR_MINIGAME_TROPHY_LAYOUT_DATA* layer = Layer(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(Change(before, after, layer->position, layer->size), 8.0);
    const oxr::OXR_MINIGAME_TROPHY_LAYOUT_DATA* later = Layer(5);
    EXPECT_LT(Change(before, after, later->position, later->size), 2.0);

    // A click on it shows its notification again.
    math::Vec2 on;
    bool found = false;
    for (int y = 0; y < 64 && !found; y += 2)
        for (int x = 0; x < 64 && !found; x += 2) {
            on = math::Vec2(layer->position.x + layer->size.x * x / 64.0f,
                            layer->position.y + layer->size.y * y / 64.0f);
            found = layer->GetSprite().HitTest(on, false);
        }
    ASSERT_TRUE(found);
    ClickAt(math::Vec2(on.x, on.y), 0);
    ASSERT_TRUE(RunUntil([] { return PopupVisible("trophy"); }));
    EXPECT_EQ(Notification(), "Level 3 reached: The bronze cup stands on your shelf.");
    EXPECT_EQ(oxr::GetInt(save::Trophy(0)), 1);
}

TEST_F(ShopTrophyTest, OnlyTheCurrentLevelsTrophyIsWon) {
    const struct {
        int level, trophy;
    } cases[] = {{0, -1}, {2, -1}, {3, 0}, {5, 0}, {9, 2}, {126, 41}, {129, -1}, {9999, -1}};
    for (const auto& c : cases) {
        for (int i = 0; i < OXRTrophyShelf::kMaxTrophies; ++i) oxr::SetInt(save::Trophy(i), 0);
        EXPECT_EQ(OXRTrophyShelf::AwardForLevel(c.level), c.trophy) << c.level;
        for (int i = 0; i < OXRTrophyShelf::kMaxTrophies; ++i)
            EXPECT_EQ(oxr::GetInt(save::Trophy(i)), i == c.trophy ? 2 : 0) << c.level << " " << i;
        EXPECT_EQ(oxr::GetInt(save::ShopCategory(0)), 1);  // 477 stays below the categories
    }
    // A trophy won before is not won again.
    oxr::SetInt(save::Trophy(2), 1);
    EXPECT_EQ(OXRTrophyShelf::AwardForLevel(10), -1);
    EXPECT_EQ(oxr::GetInt(save::Trophy(2)), 1);

    // Entering at level 9 with the first two never won: only the third is announced.
    oxr::SetInt(save::Trophy(2), 0);
    oxr::SetInt(save::kStoryLevel, 9);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return PopupVisible("trophy"); }));
    EXPECT_EQ(Notification(), "Level 9 reached: The bronze shell stands on your shelf.");
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    ASSERT_TRUE(RunUntil([] { return Shop()->IsReady(); }));
    EXPECT_EQ(oxr::GetInt(save::Trophy(0)), 0);
    EXPECT_EQ(oxr::GetInt(save::Trophy(1)), 0);
    EXPECT_EQ(oxr::GetInt(save::Trophy(2)), 1);
}

// A German player's card at level 33: the shield is "der Schild".
TEST_F(ShopTrophyTest, TheGermanCardOfLevel33NamesTheShieldAsGermanDoes) {
    ASSERT_TRUE(RunLua("ChooseLanguage('german')"));
    oxr::SetInt(save::kStoryLevel, 33);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return PopupVisible("trophy"); }));
    EXPECT_EQ(Notification(),
              "Stufe 33 erreicht: Der silberne Schild steht jetzt in deinem Regal.");
    ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
    KeepShot("game_shop_trophy_33_german.png");
}

TEST_F(ShopTrophyTest, TwoWaitingTrophiesAreAnnouncedOneAfterTheOther) {
    oxr::SetInt(save::Trophy(3), 2);
    oxr::SetInt(save::Trophy(4), 2);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return PopupVisible("trophy"); }));
    EXPECT_EQ(Notification(), "Level 12 reached: The bronze anchor stands on your shelf.");
    EXPECT_EQ(oxr::GetInt(save::Trophy(3)), 1);
    EXPECT_EQ(oxr::GetInt(save::Trophy(4)), 2);
    ASSERT_NO_FATAL_FAILURE(ClickIn("trophy", "btn_ok"));
    ASSERT_TRUE(RunUntil([] { return Notification().find("15") != std::string::npos; }));
    EXPECT_EQ(Notification(), "Level 15 reached: The bronze bell stands on your shelf.");
    EXPECT_EQ(oxr::GetInt(save::Trophy(4)), 1);
    // A trophy number without a record shows nothing.
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    EXPECT_FALSE(Shop()->GetTrophies().ShowNotification(41));
    EXPECT_FALSE(Shop()->GetTrophies().ShowNotification(-1));
    EXPECT_FALSE(PopupVisible("trophy"));
}

}  // namespace
