// The game's pictures as a cache in the real program: while the player is away from the shop
// its pictures are released (the cache's limit set to nothing), and when the shop shows again
// they are made again from the archive and the shop looks as it did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/res_man.h"
#include "game/data/oxr_save.h"
#include "game/states/oxr_shop_state.h"
#include "render/image.h"
#include "support/game/game_kit.h"
#include "support/game_fixture.h"
#include "support/image_compare.h"

namespace {

namespace save = oxr::save;

// The filed pictures whose textures are made.
std::vector<Surface*> MadePictures() {
    std::vector<Surface*> made;
    res::ResMan::GetInstance().GetResources().ForEachEntry([&](uint32_t, res::ResourceFile* r) {
        auto* s = dynamic_cast<Surface*>(r);
        if (s && s->GetState() == res::ResourceFile::STATE_CREATED && s->GetHeldBytes() > 0)
            made.push_back(s);
    });
    return made;
}

class PictureRelease : public harness::GameFixture {
protected:
    void TearDown() override {
        res::ResMan::GetInstance().SetCacheLimit(res::ResMan::kDefaultCacheBytes);
        GameFixture::TearDown();
    }
    void GoShop() {
        ASSERT_TRUE(RunLua("GoToState('shop')"));
        ASSERT_TRUE(WaitForState("shop"));
        ASSERT_TRUE(RunUntil([] { return oxr::GetStateShop()->IsReady(); }));
        ASSERT_TRUE(RunFrames(60));
    }
};

TEST_F(PictureRelease, TheShopsPicturesReleasedWhileAwayComeBackAsTheyWere) {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Ann", gamekit::PlayerSteps().OpeningSeen().ShopDone()));
    ASSERT_NO_FATAL_FAILURE(GoShop());
    const vt_test::Picture before = Shot();
    const std::vector<Surface*> shop = MadePictures();
    ASSERT_FALSE(shop.empty());

    // Away on the map for longer than a picture counts as recent, with no room for any.
    res::ResMan::GetInstance().SetCacheLimit(0);
    ASSERT_TRUE(RunLua("GoToState('map')"));
    ASSERT_TRUE(WaitForState("map"));
    ASSERT_TRUE(RunFrames(res::ResMan::kKeepFrames + 30));
    EXPECT_TRUE(LogHas("resources not used lately"));
    int released = 0;
    for (Surface* s : shop) released += s->GetState() == res::ResourceFile::STATE_UNLOADED;
    EXPECT_GT(released, 0);

    ClearLog();
    ASSERT_NO_FATAL_FAILURE(GoShop());
    EXPECT_FALSE(LogHas("Failed to loaded texture"));
    EXPECT_FALSE(LogHas("Unable to load"));
    const vt_test::PictureDiff diff = vt_test::ComparePictures(Shot(), before, 24);
    EXPECT_TRUE(diff.sameSize);
    EXPECT_LT(diff.differing, 2000) << "first at " << diff.firstX << "," << diff.firstY;
}

}  // namespace
