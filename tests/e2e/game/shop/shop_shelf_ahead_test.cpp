// Entering the shop: under the fade toward it the trophy shelf's pictures the shop will draw
// (the chosen cases', the trophies won and the one this visit wins) are written ahead with the
// room's, and the shelf's sprites are made, so the shop's first frame only draws them. The
// other layers' pictures are made neither there nor by the shelf's highlights later, and only
// the trophies, which are clicked, read their pictures back for a hit mask.
#include <gtest/gtest.h>

#include <string>

#include "core/math_types.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/services/oxr_trophies.h"
#include "game/states/oxr_shop_state.h"
#include "render/image_decoder.h"
#include "support/game/game_kit.h"
#include "support/game_fixture.h"
#include "uikit/ui_sprite.h"

namespace shop_shelf_ahead {

class ShopShelfAhead : public harness::GameFixture {
protected:
    void TearDown() override {
        oxr::OXRShopState::SetLoadAhead(true);
        GameFixture::TearDown();
    }

    // A player at story level 3 (trophy 0 is won on entering the shop) who chose the second
    // side case, on the menu; the shelf holds no sprite.
    void PlayerOnTheMenu() {
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
            "Ann",
            gamekit::PlayerSteps().OpeningSeen().ShopIntroSeen().Tutorials(false).StoryLevel(3)));
        oxr::SetInt(oxr::save::ShopChoice(oxr::OXRShopData::kSideCases), 2);
        ASSERT_TRUE(WaitForState("menu"));
        oxr::OXRTrophyLayoutData::GetInstance().ReleaseSprites();
        const oxr::OXRTrophyData& trophies = oxr::OXRTrophyData::GetInstance();
        ASSERT_GE(trophies.Count(), 2);
        won_ = trophies.GetTrophy(0)->Image;
        not_won_ = trophies.GetTrophy(1)->Image;
        ASSERT_NE(Layer(won_), nullptr);
        ASSERT_NE(Layer(not_won_), nullptr);
    }

    static oxr::OXR_MINIGAME_TROPHY_LAYOUT_DATA* Layer(const std::string& name) {
        return oxr::OXRTrophyLayoutData::GetInstance().Find(name);
    }
    static bool HasSprite(const std::string& name) {
        const oxr::OXR_MINIGAME_TROPHY_LAYOUT_DATA* layer = Layer(name);
        return layer && layer->HasSprite();
    }

    std::string won_, not_won_;
};

TEST_F(ShopShelfAhead, TheShelfShownIsMadeUnderTheFade) {
    ASSERT_NO_FATAL_FAILURE(PlayerOnTheMenu());
    oxr::OXRShopState* shop = oxr::GetStateShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(RunLua("GoToState('shop')"));
    const char* const shown[] = {"sidecase_glass_002", "centercase_stand_000", won_.c_str()};
    const char* const hidden[] = {"sidecase_glass_003", "sidecase_shelves_000",
                                  "centercase_glass_002", not_won_.c_str()};
    std::vector<std::string> listed;
    bool made_before = false;
    ASSERT_TRUE(RunUntil([&] {
        if (State() == "shop") return true;
        if (listed.empty()) listed = shop->GetAhead().GetFiles();
        made_before = true;
        for (const char* layer : shown) made_before = made_before && HasSprite(layer);
        return false;
    }));
    auto is_listed = [&](const std::string& layer) {
        for (const std::string& file : listed)
            if (file == "trophies/" + Layer(layer)->Image) return true;
        return false;
    };
    for (const char* layer : shown) EXPECT_TRUE(is_listed(layer)) << layer;
    for (const char* layer : hidden) EXPECT_FALSE(is_listed(layer)) << layer;
    EXPECT_TRUE(made_before);  // every one before the switch
    ASSERT_TRUE(WaitForState("shop"));
    ASSERT_TRUE(RunFrames(2));
    for (const char* layer : hidden) EXPECT_FALSE(HasSprite(layer)) << layer;
    EXPECT_EQ(ImageDecoder::Get().GetPending(), 0u);
    EXPECT_FALSE(LogHas("Unable to read image"));
    EXPECT_EQ(oxr::GetInt(oxr::save::Trophy(0)), 1);  // won and announced as before
    // Only trophies are hit: only they read their picture back for a mask.
    EXPECT_NE(Layer(won_)->GetSprite().GetMask(), nullptr);
    EXPECT_EQ(Layer("sidecase_glass_002")->GetSprite().GetMask(), nullptr);
}

// The highlights look only at announced trophies: a trophy not won gets no picture.
TEST_F(ShopShelfAhead, TheHighlightsMakeNoPictureOfATrophyNotWon) {
    oxr::OXRShopState::SetLoadAhead(false);
    ASSERT_NO_FATAL_FAILURE(PlayerOnTheMenu());
    ASSERT_TRUE(RunLua("GoToState('shop')"));
    ASSERT_TRUE(WaitForState("shop"));
    ASSERT_TRUE(RunFrames(2));
    oxr::OXRShopState* shop = oxr::GetStateShop();
    ASSERT_NE(shop, nullptr);
    // Each call highlights with a chance of one in twenty.
    for (int i = 0; i < 400; ++i)
        shop->GetTrophies().UpdateHighlights(0.02f, nullptr, math::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(HasSprite(won_));
    EXPECT_FALSE(HasSprite(not_won_));
}

}  // namespace shop_shelf_ahead
