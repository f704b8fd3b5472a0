// The shop of the real game on the demo data: a new player's first visit, the room with the
// chosen furniture (built during start-up), PLAY NEXT to the story's next minigame or the map,
// help, money, the cash register's ring, the developer's keys, and sparkles that give up on a
// sprite they cannot hit.
#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_map_state.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/ui_popup.h"
#include "hom/items/hom_item.h"
#include "render/audio/audio_manager.h"
#include "scene/particles/part2d_cache.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace {

namespace save = oxr::save;

using gamekit::NewPlayer;

class ShopTest : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(NewPlayer("Ann"));
    }
    // Into the shop as a player who has heard the opening, the shop's introduction and the
    // shop's tutorial.
    void EnterShop() {
        oxr::SetInt(save::kOpeningStoryShown, 1);
        gamekit::ShopDone();
        ASSERT_NO_FATAL_FAILURE(GameKit::EnterShop(true));
    }
    static oxr::OXRShopState* Shop() { return oxr::GetStateShop(); }
};

TEST_F(ShopTest, ANewPlayersFirstVisitPlaysTheOpeningStoryOnce) {
    ASSERT_TRUE(RunLua("GoToState('shop')"));
    ASSERT_TRUE(WaitForState("story"));
    EXPECT_EQ(oxr::GetInt(save::kOpeningStoryShown), 1);
    EXPECT_EQ(oxr::GetInt(save::kTutorials), -1);
    ASSERT_TRUE(RunLua("GoToState('shop')"));
    ASSERT_TRUE(WaitForState("shop"));
    ASSERT_TRUE(RunFrames(10));
    EXPECT_EQ(State(), "shop");
}

TEST_F(ShopTest, TheRoomShowsTheChosenFurnitureAndTheMoney) {
    oxr::SetInt(save::kMoney, 12345);
    oxr::SetInt(save::ShopChoice(oxr::OXRShopData::GetTypeIndex("wall")), 2);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    oxr::OXRRoom* room = Shop()->GetRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->FindItem("rm000_wall_002"), nullptr);
    EXPECT_TRUE(room->FindItem("rm000_wall_002")->IsVisible());
    EXPECT_FALSE(room->FindItem("rm000_wall_001")->IsVisible());
    EXPECT_TRUE(room->FindItem("rm000_floor_001")->IsVisible());
    EXPECT_FALSE(room->FindItem("rm000_floor_002")->IsVisible());
    ui::UIWidget* money = GetUIMan()->GetPanel("OXR_Shop")->GetWidgetByName("money_counter");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetText(), "$ 12,345");
    EXPECT_FALSE(room->AllowDebugInput());
    // Coming from the menu's music, the shop plays one of the level themes.
    const int theme = audio::AudioManager::GetInstance().GetCurrentTheme();
    EXPECT_GE(theme, 1);
    EXPECT_LE(theme, 9);
    // Nothing of the start-up's loading screens is left over the room.
    for (const char* loading : {"Loading", "Loading2"}) {
        ui::UIWidget* panel = GetUIMan()->GetPanel(loading);
        EXPECT_TRUE(panel == nullptr || !panel->GetIsVisible()) << loading;
    }
    ASSERT_TRUE(RunFrames(5));
    KeepShot("game_shop.png");
}

TEST_F(ShopTest, PlayNextStartsTheStorysNextMinigame) {
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    // Not before the shop tutorial's first step (which asks at the next frame), and not while
    // starts are blocked.
    oxr::SetInt(save::ShopTutorialStep(0), 0);
    Shop()->PlayNext();
    ASSERT_TRUE(RunFrames(20));
    EXPECT_EQ(State(), "shop");
    EXPECT_EQ(oxr::GetInt(save::ShopTutorialStep(0)), 1);
    ASSERT_TRUE(RunUntil([] {
        gameflow::UIPopup* yes_no =
            gameflow::UIPopupManager::GetInstance()->FindPopup("yesno", false);
        return yes_no && yes_no->IsVisible() && !yes_no->IsAnimating();
    }));
    ClickAt("NoWidget", 0);
    ASSERT_TRUE(
        RunUntil([] { return gameflow::UIPopupManager::GetInstance()->GetVisibleCount() == 0; }));
    oxr::SetInt(save::kStartBlocked, 1);
    ClickAt("PlayNext", 20);
    EXPECT_EQ(State(), "shop");
    oxr::SetInt(save::kStartBlocked, 0);

    oxr::SetInt(save::kStoryLevel, 1);  // the bakery's second slot
    ClickAt("PlayNext", 0);
    ASSERT_TRUE(WaitForState("minigame_cf"));
    EXPECT_EQ(oxr::GetInt(save::kCurrentLocation), 0);
    EXPECT_EQ(oxr::GetInt(save::kCurrentSlot), 1);
}

TEST_F(ShopTest, PlayNextWithoutAMinigameOfTheLevelOpensTheMap) {
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    oxr::SetInt(save::ShopTutorialStep(0), 1);
    oxr::SetInt(save::kStoryLevel, 500);
    Shop()->PlayNext();
    ASSERT_TRUE(WaitForState("map"));
    ASSERT_TRUE(RunUntil([] { return GetUIMan()->GetPanel("radialmenu")->GetIsVisible(); }));
}

TEST_F(ShopTest, HelpWorksOnANewProfile) {
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    EXPECT_GT(oxr::OXRShopData::GetInstance().Count(), 0);
    EXPECT_GT(oxr::OXRTrophyData::GetInstance().Count(), 0);
    EXPECT_GT(oxr::OXRTrophyLayoutData::GetInstance().Count(), 0);
    ClickAt("HelpButton", 30);
    EXPECT_GT(gameflow::UIPopupManager::GetInstance()->GetVisibleCount(), 0);
}

TEST_F(ShopTest, MoneyNeverFallsBelowZeroAndEarningsCount) {
    const struct {
        int money, add, money_after, earned_after;
    } cases[] = {{300, -500, 0, 0}, {600, -500, 100, 0}, {0, 250, 250, 250}, {10, 0, 10, 0}};
    for (const auto& c : cases) {
        oxr::SetInt(save::kMoney, c.money);
        oxr::SetInt(save::kMoneyEarned, 0);
        oxr::AddMoney(c.add);
        EXPECT_EQ(oxr::GetInt(save::kMoney), c.money_after) << c.money << " + " << c.add;
        EXPECT_EQ(oxr::GetInt(save::kMoneyEarned), c.earned_after) << c.money << " + " << c.add;
    }
}

TEST_F(ShopTest, DeveloperKeysOnlyForTheDeveloperProfile) {
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    oxr::SetInt(save::kMoney, 600);
    Key(SDL_SCANCODE_K, SDLK_k, 0);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(oxr::GetInt(save::kMoney), 600);

    ASSERT_NO_FATAL_FAILURE(NewPlayer("moonwheel"));
    oxr::SetInt(save::kMoney, 600);
    Key(SDL_SCANCODE_K, SDLK_k, 0);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(oxr::GetInt(save::kMoney), 100);
    Key(SDL_SCANCODE_K, SDLK_k, 0);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(oxr::GetInt(save::kMoney), 0);
    EXPECT_TRUE(Shop()->GetRoom()->AllowDebugInput());
}

TEST_F(ShopTest, SparklesLandOnTheSpriteOrGiveUp) {
    part2d::Part2D* particles = part2d::Part2DCache::GetInstance()->Get("effects/sparkle.p2d");
    ASSERT_NE(particles, nullptr);
    ui::UISprite sprite;
    EXPECT_EQ(oxr::SpawnSparklesOnSprite(&sprite, particles, 2, 5), 0);  // no image
    EXPECT_EQ(oxr::SpawnSparklesOnSprite(nullptr, particles, 2, 5), 0);
    sprite.LoadImage("ui_img/backdrop.png");
    ASSERT_TRUE(sprite.HasImage());
    sprite.SetPosition(math::Vec2(0.0f, 0.0f));
    sprite.SetSize(math::Vec2(1.0f, 1.0f));
    ASSERT_TRUE(sprite.BuildMask());  // its pixels are what a burst may land on
    EXPECT_EQ(oxr::SpawnSparklesOnSprite(&sprite, particles, 2, 5), 3);
    EXPECT_EQ(oxr::SpawnSparklesOnSprite(&sprite, particles, 6, 4), 4);
    sprite.SetPosition(math::Vec2(2.0f, 2.0f));  // off screen: never hit, and it returns
    EXPECT_EQ(oxr::SpawnSparklesOnSprite(&sprite, particles, 2, 5), 0);
    part2d::Part2DCache::GetInstance()->Release(particles);
}

// The shop's room loads with the game, before the first visit.
TEST_F(ShopTest, TheRoomIsBuiltDuringStartUp) {
    EXPECT_EQ(State(), "menu");
    ASSERT_NE(Shop()->GetRoom(), nullptr);
    EXPECT_NE(Shop()->GetRoom()->FindItem("rm000_register_001"), nullptr);
}

TEST_F(ShopTest, TheCashRegisterRingsWhenClicked) {
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunFrames(10));
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    const auto rings = [&audio] {
        int n = 0;
        for (int event = 55; event <= 58; ++event)  // cash_register_01..04
            if (const audio::AudioManager::EventSlot* slot = audio.GetEvent(event))
                n += slot->channel != 0 || slot->pending > 0;
        return n;
    };
    ASSERT_EQ(rings(), 0);
    oxr::OXRRoom* room = Shop()->GetRoom();
    int px = 0, py = 0;
    ASSERT_TRUE(harness::PointOnItem(room, room->FindItem("rm000_register_001"), px, py));
    ClickAt(px, py, 0);
    ASSERT_TRUE(RunUntil([&rings] { return rings() == 1; }));
    // The register stays where it is: the shop's REMOVE_ITEM takes nothing away.
    EXPECT_TRUE(room->FindItem("rm000_register_001")->IsVisible());
    EXPECT_FALSE(room->FindItem("rm000_register_001")->IsKilled());
}

TEST_F(ShopTest, TheDevelopersTrophyAndLevelKeys) {
    ASSERT_NO_FATAL_FAILURE(NewPlayer("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    Key(SDL_SCANCODE_3, SDLK_3, 0);  // trophy 2 won
    ASSERT_TRUE(RunUntil([] {
        gameflow::UIPopup* trophy =
            gameflow::UIPopupManager::GetInstance()->FindPopup("trophy", false);
        return trophy && trophy->IsVisible();
    }));
    EXPECT_EQ(oxr::GetInt(save::Trophy(2)), 1);
    gameflow::UIPopupManager::GetInstance()->HideAllPopups(false);
    ASSERT_TRUE(
        RunUntil([] { return gameflow::UIPopupManager::GetInstance()->GetVisibleCount() == 0; }));
    Key(SDL_SCANCODE_V, SDLK_v, 0);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(oxr::GetInt(save::kStoryLevel), 89);
    Key(SDL_SCANCODE_N, SDLK_n, 0);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(oxr::GetInt(save::kStoryLevel), 88);
    Key(SDL_SCANCODE_0, SDLK_0, 0);  // every trophy on the shelf, announced
    ASSERT_TRUE(RunFrames(2));
    for (int i = 0; i < 42; ++i) EXPECT_EQ(oxr::GetInt(save::Trophy(i)), 1) << i;
    EXPECT_EQ(oxr::GetInt(save::ShopCategory(0)), 0);  // 477 + 1: the categories untouched

    // Z offers the pieces the story has not opened yet, and takes them back.
    oxr::SetInt(save::kStoryLevel, 0);
    const auto second_rug = [] {
        gameflow::UIPopup* menu =
            gameflow::UIPopupManager::GetInstance()->FindPopup("metagame", false);
        return menu->GetPanel()->GetWidgetByName("metagame_text_2")->GetRawText();
    };
    Shop()->ShowFurnitureTypeMenu("rug");
    EXPECT_EQ(second_rug(), "LOCKED_TXT");
    Key(SDL_SCANCODE_Z, SDLK_z, 0);
    ASSERT_TRUE(RunFrames(2));
    Shop()->ShowFurnitureTypeMenu("rug");
    EXPECT_EQ(second_rug(), "$ 320");
    Key(SDL_SCANCODE_Z, SDLK_z, 0);
    ASSERT_TRUE(RunFrames(2));
    Shop()->ShowFurnitureTypeMenu("rug");
    EXPECT_EQ(second_rug(), "LOCKED_TXT");
}

}  // namespace
