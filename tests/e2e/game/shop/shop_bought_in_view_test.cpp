// A piece of furniture the player buys appears on the screen: most of its picture changes the
// shop's frame, none of it hidden under the shop's card. The first purchase the tutorial asks
// for is a plant.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/math_types.h"
#include "game/data/oxr_shop_data.h"
#include "game/room/oxr_room.h"
#include "hom/items/hom_item.h"
#include "support/game/shop_fixture.h"

namespace {

using oxr::OXRShopData;
using shoptest::save::ShopCategory;
using shoptest::save::ShopChoice;
namespace save = shoptest::save;

class ShopBoughtInView : public shoptest::ShopFixture {
protected:
    // The share of the item's seen pixels (alpha of half or more in its picture under data/)
    // that differ between the two frames.
    static double ShownShare(const std::string& name, const vt_test::Picture& before,
                             const vt_test::Picture& after) {
        hom::HOMItem* item = Shop()->GetRoom()->FindItem(name);
        vt_test::Picture picture;
        if (!item || !vt_test::ReadPicture(
                         std::string(VT_SOURCE_DIR) + "/data/rooms/" + name + ".png", picture))
            return 0.0;
        const int x0 = int(std::lround(item->GetPosition().x * 1024.0f));
        const int y0 = int(std::lround(item->GetPosition().y * 768.0f));
        int own = 0, changed = 0;
        for (int j = 0; j < picture.height; ++j)
            for (int i = 0; i < picture.width; ++i) {
                const int x = x0 + i, y = y0 + j;
                if (x < 0 || y < 0 || x >= 1024 || y >= 768 || (picture.At(i, j) >> 24) < 128)
                    continue;
                ++own;
                int diff = 0;
                for (int shift = 0; shift < 24; shift += 8)
                    diff += std::abs(int((before.At(x, y) >> shift) & 0xFF) -
                                     int((after.At(x, y) >> shift) & 0xFF));
                changed += diff > 6;  // pale wood before a pale wall differs little
            }
        return own ? double(changed) / double(own) : 0.0;
    }
};

TEST_F(ShopBoughtInView, EachFirstPieceShowsMostOfItselfWhenChosen) {
    oxr::SetInt(save::kStoryLevel, 2);
    for (int t = 0; t < OXRShopData::kTypeCount; ++t) oxr::SetInt(ShopCategory(t), 1);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return Shop()->IsReady(); }));
    oxr::SetInt(save::kStoryLevel, 20);
    oxr::SetInt(save::kMoney, 100000);
    ASSERT_TRUE(RunFrames(30));
    // Pieces that stand on the floor, where the shop's card sits at the bottom right.
    for (const char* category : {"plant", "cabinet", "centercase", "phone"}) {
        SCOPED_TRACE(category);
        const int type = OXRShopData::GetTypeIndex(category);
        ASSERT_GE(type, 0);
        const vt_test::Picture before = Shot();
        Shop()->UpgradeItem(type, 1);
        ASSERT_TRUE(RunFrames(30));
        ASSERT_EQ(oxr::GetInt(ShopChoice(type)), 1);
        EXPECT_GT(ShownShare(std::string("rm000_") + category + "_001", before, Shot()), 0.5);
    }
    KeepShot("game_shop_floor_pieces.png");
}

}  // namespace
