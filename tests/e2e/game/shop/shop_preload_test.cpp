// Entering the shop from the map: under the map's fade the pictures the shop's first frames draw
// and has not made (a returning player's furniture, held from start-up without textures) are
// asked of the decoder and written into their textures, so those frames only take them.
#include <gtest/gtest.h>

#include <string>

#include "core/res_man.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_shop_state.h"
#include "hom/items/hom_item_sprite.h"
#include "render/image.h"
#include "render/image_decoder.h"
#include "support/game/game_kit.h"
#include "support/game_fixture.h"

namespace shop_preload {

constexpr const char* kFurniture = "rm000_wallcabinet_002";

class ShopPicturesAhead : public harness::GameFixture {
protected:
    void TearDown() override {
        oxr::OXRShopState::SetLoadAhead(true);
        GameFixture::TearDown();
    }

    // A player who bought and chose the second wall cabinet, on the map; the file of its
    // picture, not made yet.
    void ReturningPlayerOnTheMap(std::string* file) {
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
            "Ann", gamekit::PlayerSteps().OpeningSeen().ShopIntroSeen().Tutorials(false)));
        const oxr::OXR_MINIGAME_SHOP_DATA* record =
            oxr::OXRShopData::GetInstance().Find(kFurniture);
        ASSERT_NE(record, nullptr);
        oxr::SetInt(oxr::save::ShopItem(record->Type, 2), 1);
        oxr::SetInt(oxr::save::ShopChoice(record->Type), 2);
        ASSERT_TRUE(WaitForState("menu"));
        ASSERT_TRUE(RunLua("GoToState('map')"));
        ASSERT_TRUE(WaitForState("map"));
        oxr::OXRShopState* shop = oxr::GetStateShop();
        ASSERT_NE(shop, nullptr);
        shop->BuildRoom();
        ASSERT_NE(shop->GetRoom(), nullptr);
        const auto* item =
            dynamic_cast<const hom::HOMItemSprite*>(shop->GetRoom()->FindItem(kFurniture));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(oxr::OXRShopState::RefreshShows(*item));
        Image* image = item->GetSprite().GetImage();
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->GetSurface()->GetState(), res::ResourceFile::STATE_UNLOADED);
        *file = image->GetSurface()->GetName();
    }

    bool Made(const std::string& file) {
        const res::ResourceFile* r = res::ResMan::GetInstance().Find(file);
        return r && r->GetState() == res::ResourceFile::STATE_CREATED;
    }
};

TEST_F(ShopPicturesAhead, TheFurnitureShownGoesUpUnderTheMapsFade) {
    std::string file;
    ASSERT_NO_FATAL_FAILURE(ReturningPlayerOnTheMap(&file));
    oxr::OXRShopState* shop = oxr::GetStateShop();
    ASSERT_TRUE(RunLua("GoToState('shop')"));
    bool asked = false, listed = false, written = false;
    ASSERT_TRUE(RunUntil([&] {
        if (State() == "shop") return true;
        asked = asked || ImageDecoder::Get().IsRequested(file);
        for (const std::string& f : shop->GetAhead().GetFiles()) listed = listed || f == file;
        written = listed && shop->GetAhead().IsDone();
        return false;
    }));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(written);  // before the switch
    ASSERT_TRUE(WaitForState("shop"));
    EXPECT_TRUE(Made(file));  // taken by its surface when first drawn
    // Items the player did not choose are neither listed nor made.
    for (const std::string& f : shop->GetAhead().GetFiles())
        EXPECT_EQ(f.find("rm000_wallcabinet_003"), std::string::npos) << f;
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(shop->GetAhead().GetFiles().empty());
    EXPECT_EQ(ImageDecoder::Get().GetPending(), 0u);
    EXPECT_FALSE(LogHas("Unable to read image"));
}

TEST_F(ShopPicturesAhead, WithoutItTheFirstFramesMakeThem) {
    oxr::OXRShopState::SetLoadAhead(false);
    std::string file;
    ASSERT_NO_FATAL_FAILURE(ReturningPlayerOnTheMap(&file));
    ASSERT_TRUE(RunLua("GoToState('shop')"));
    bool asked = false;
    ASSERT_TRUE(RunUntil([&] {
        asked = asked || ImageDecoder::Get().IsRequested(file);
        return State() == "shop";
    }));
    EXPECT_FALSE(asked);
    ASSERT_TRUE(WaitForState("shop"));
    EXPECT_TRUE(Made(file));
}

}  // namespace shop_preload
