// The shop's furniture on the real game and the demo data: a new shop's furnishings, the
// category menu of what is on offer, a category announced once, and buying, refusing and
// choosing a piece through the menus as a player does, with the room's picture after each and
// the save file on disk holding the purchase and the choice at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/string_util.h"
#include "game/data/oxr_shop_data.h"
#include "game/room/oxr_room.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_sprite.h"
#include "render/dx8_surface.h"
#include "support/game/shop_fixture.h"

namespace {

using oxr::OXRShopData;
using shoptest::save::ShopCategory;
using shoptest::save::ShopChoice;
using shoptest::save::ShopItem;
namespace save = shoptest::save;

class ShopFurnitureTest : public shoptest::ShopFixture {
protected:
    static int Category(const char* name) { return OXRShopData::GetTypeIndex(name); }
    static bool Shown(const std::string& item) {
        hom::HOMItem* i = Shop()->GetRoom()->FindItem(item);
        return i && i->IsVisible() && !i->IsKilled();
    }
    // Whether the item's picture has its texture (the later items of a category are made when
    // first shown).
    static bool PictureMade(const std::string& item) {
        auto* sprite = dynamic_cast<hom::HOMItemSprite*>(Shop()->GetRoom()->FindItem(item));
        Image* image = sprite ? sprite->GetSprite().GetImage() : nullptr;
        auto* surface = image ? dynamic_cast<Dx8Surface*>(image->GetSurface()) : nullptr;
        return surface && surface->GetTexture();
    }
    // Mean colour difference of the room's picture in a rectangle (pixels) between two shots.
    static double Change(const vt_test::Picture& a, const vt_test::Picture& b, int x0, int y0,
                         int x1, int y1) {
        double sum = 0.0;
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, ++n)
                for (int shift = 0; shift < 24; shift += 8)
                    sum += std::abs(int((a.At(x, y) >> shift) & 0xFF) -
                                    int((b.At(x, y) >> shift) & 0xFF));
        return n ? sum / n : 0.0;
    }
    // The category menu's slot whose label names the category.
    ui::UIWidget* CategorySlot(const char* category) {
        for (int n = 1;; ++n) {
            ui::UIWidget* slot =
                PopupWidget("metagame_main", "metagame_main_slot_" + std::to_string(n));
            if (!slot) return nullptr;
            ui::UIWidget* label = slot->GetWidgetByName("metagame_main_text_" + std::to_string(n));
            if (label && label->GetRawText() == util::MakeTextKey(category, true)) return slot;
        }
    }
    std::string SlotLabel(int n) {
        ui::UIWidget* label = PopupWidget("metagame", "metagame_text_" + std::to_string(n));
        return label ? label->GetRawText() : "<none>";
    }
    // The furniture menu of a category, opened through the shop's buttons.
    void OpenFurnitureMenu(const char* category) {
        ASSERT_NO_FATAL_FAILURE(ClickAt("shop_button_buy", 0));
        ASSERT_TRUE(RunUntil([] { return PopupVisible("metagame_main"); }));
        ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
        ui::UIWidget* slot = CategorySlot(category);
        ASSERT_NE(slot, nullptr) << category;
        ClickAt(slot);
        ASSERT_TRUE(RunUntil([] { return PopupVisible("metagame"); }));
        ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
    }
};

TEST_F(ShopFurnitureTest, ANewShopHasItsSevenStandingPiecesAndNothingElseOnSale) {
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    for (const char* name :
         {"ceiling", "counter", "door", "floor", "parrotstand", "wall", "windows"}) {
        const int t = Category(name);
        EXPECT_EQ(oxr::GetInt(ShopChoice(t)), 1) << name;
        EXPECT_EQ(oxr::GetInt(ShopItem(t, 1)), 1) << name;
        EXPECT_TRUE(Shown(std::string("rm000_") + name + "_001")) << name;
        EXPECT_FALSE(Shown(std::string("rm000_") + name + "_002")) << name;
    }
    for (const char* name : {"plant", "rug", "clock", "lamps", "cabinet"}) {
        EXPECT_EQ(oxr::GetInt(ShopChoice(Category(name))), 0) << name;
        EXPECT_FALSE(Shown(std::string("rm000_") + name + "_001")) << name;
    }
    for (const char* fixed : {"rm000_register_001", "rm000_parrot_001", "rm000_flags_001"})
        EXPECT_TRUE(Shown(fixed)) << fixed;
    // No clock chosen: none of the clocks' second hands turns.
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Shown("rm000_clock_fx_00" + std::to_string(k)));
    // What the shop hides holds no texture until it shows.
    for (const char* hidden : {"rm000_wall_002", "rm000_rug_001", "rm000_clock_fx_001"})
        EXPECT_FALSE(PictureMade(hidden)) << hidden;
    EXPECT_TRUE(PictureMade("rm000_wall_001"));
    // The shop saved what it furnished as it opened.
    EXPECT_EQ(SavedInt(ShopChoice(Category("wall"))), 1);
}

TEST_F(ShopFurnitureTest, CategoriesOpenWithTheStoryAndAreAnnouncedOnce) {
    oxr::SetInt(save::kStoryLevel, 2);  // plants, the wall cabinet and the rug are on offer
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return PopupVisible("Prompt"); }));
    ui::UIWidget* text = PopupWidget("Prompt", "messagebox");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "New furniture: Rug");
    EXPECT_FALSE(Shop()->IsReady());  // the shop opens once the announcements are read
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    ASSERT_TRUE(RunUntil([] { return Shop()->IsReady(); }));
    EXPECT_EQ(oxr::GetInt(ShopCategory(Category("rug"))), 1);
    EXPECT_EQ(oxr::GetInt(ShopCategory(Category("plant"))), 2);  // never announced
    EXPECT_EQ(oxr::GetInt(ShopCategory(Category("clock"))), 0);  // not on offer before level 3

    // The menu lists what is on offer, in the order the shop sells it.
    ASSERT_NO_FATAL_FAILURE(ClickAt("shop_button_buy", 0));
    ASSERT_TRUE(RunUntil([] { return PopupVisible("metagame_main"); }));
    const char* listed[] = {"PLANT_TXT", "RUG_TXT", "WALLCABINET_TXT", ""};
    for (int n = 1; n <= 4; ++n) {
        ui::UIWidget* label =
            PopupWidget("metagame_main", "metagame_main_text_" + std::to_string(n));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetRawText(), listed[n - 1]) << n;
    }
    ASSERT_TRUE(RunFrames(40));
    KeepShot("game_shop_categories.png");
    Shop()->HideCategoryMenu();
    ASSERT_TRUE(RunUntil([] { return Popups()->GetVisibleCount() == 0; }));

    // Back in the shop later: nothing is announced again.
    ASSERT_TRUE(RunLua("GoToState('map')"));
    ASSERT_TRUE(WaitForState("map"));
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return Shop()->IsReady(); }));
    EXPECT_FALSE(PopupVisible("Prompt"));
}

TEST_F(ShopFurnitureTest, BuyRefuseAndChooseAsThePlayerDoes) {
    const int rug = Category("rug");
    oxr::SetInt(save::kStoryLevel, 2);
    oxr::SetInt(ShopCategory(rug), 1);  // announced before
    oxr::SetInt(save::kMoney, 149);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return Shop()->IsReady(); }));
    ASSERT_TRUE(RunFrames(30));
    const vt_test::Picture bare = Shot();
    KeepShot("game_shop_bare.png");

    // 149 for a rug of 150: refused, nothing changes.
    ASSERT_NO_FATAL_FAILURE(OpenFurnitureMenu("rug"));
    EXPECT_EQ(SlotLabel(1), "$ 150");
    EXPECT_EQ(SlotLabel(2), "LOCKED_TXT");  // the second rug comes at level 20
    KeepShot("game_shop_furniture.png");
    ASSERT_NO_FATAL_FAILURE(ClickIn("metagame", "metagame_slot_1"));
    ASSERT_TRUE(RunUntil([] { return PopupVisible("Prompt"); }));
    EXPECT_EQ(PromptMessage(), "INSUFFICIENT_FUNDS_TXT");
    EXPECT_EQ(oxr::GetInt(save::kMoney), 149);
    EXPECT_EQ(oxr::GetInt(ShopChoice(rug)), 0);
    EXPECT_EQ(oxr::GetInt(ShopItem(rug, 1)), 0);
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    EXPECT_FALSE(Shown("rm000_rug_001"));

    // 150 buys it: money 0, chosen, owned, in the room at once and in the save file at once.
    oxr::SetInt(save::kMoney, 150);
    ASSERT_NO_FATAL_FAILURE(OpenFurnitureMenu("rug"));
    ASSERT_NO_FATAL_FAILURE(ClickIn("metagame", "metagame_slot_1"));
    ASSERT_TRUE(RunUntil([] { return !PopupVisible("metagame"); }));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(oxr::GetInt(save::kMoney), 0);
    EXPECT_EQ(oxr::GetInt(ShopChoice(rug)), 1);
    EXPECT_EQ(oxr::GetInt(ShopItem(rug, 1)), 1);
    EXPECT_EQ(SavedInt(save::kMoney), 0);
    EXPECT_EQ(SavedInt(ShopChoice(rug)), 1);
    EXPECT_EQ(SavedInt(ShopItem(rug, 1)), 1);
    EXPECT_TRUE(Shown("rm000_rug_001"));
    EXPECT_EQ(GetUIMan()->GetPanel("OXR_Shop")->GetWidgetByName("money_counter")->GetText(), "$ 0");
    ASSERT_TRUE(RunFrames(30));
    const vt_test::Picture bought = Shot();
    KeepShot("game_shop_rug_bought.png");
    // The rug lies on the floor between the counter and the cases (rooms/shop.lua).
    EXPECT_GT(Change(bare, bought, 300, 640, 760, 740), 20.0);
    EXPECT_LT(Change(bare, bought, 0, 0, 200, 100), 2.0);

    // A second rug owned already: choosing it costs nothing and swaps the room's rug.
    oxr::SetInt(save::kStoryLevel, 20);
    for (int t = 0; t < OXRShopData::kTypeCount; ++t) oxr::SetInt(ShopCategory(t), 1);
    oxr::SetInt(ShopItem(rug, 2), 1);
    EXPECT_TRUE(PictureMade("rm000_rug_001"));
    EXPECT_FALSE(PictureMade("rm000_rug_002"));  // not held since start-up
    ASSERT_NO_FATAL_FAILURE(OpenFurnitureMenu("rug"));
    EXPECT_EQ(SlotLabel(1), "SELECTED_TXT");
    EXPECT_EQ(SlotLabel(2), "OWNED_TXT");
    ASSERT_NO_FATAL_FAILURE(ClickIn("metagame", "metagame_slot_2"));
    ASSERT_TRUE(RunUntil([] { return !PopupVisible("metagame"); }));
    ASSERT_TRUE(RunFrames(30));
    EXPECT_EQ(oxr::GetInt(save::kMoney), 0);
    EXPECT_EQ(oxr::GetInt(ShopChoice(rug)), 2);
    EXPECT_EQ(SavedInt(ShopChoice(rug)), 2);
    EXPECT_TRUE(Shown("rm000_rug_002"));
    EXPECT_TRUE(PictureMade("rm000_rug_002"));
    EXPECT_FALSE(Shown("rm000_rug_001"));
    EXPECT_GT(Change(bought, Shot(), 300, 640, 760, 740), 10.0);
    KeepShot("game_shop_rug_chosen.png");
}

TEST_F(ShopFurnitureTest, RefusalsAndBadRequestsChangeNothing) {
    const int plant = Category("plant");
    oxr::SetInt(save::kMoney, 5000);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    // An item the game's scripts hold back: the player is told, nothing is paid.
    oxr::SetInt(ShopItem(plant, 1), -1);
    Shop()->UpgradeItem(plant, 1);
    ASSERT_TRUE(RunUntil([] { return PopupVisible("Prompt"); }));
    EXPECT_EQ(PromptMessage(), "NEED_TO_UNLOCK_ITEM_TXT");
    // A second click while the prompt is up shows nothing more.
    Shop()->UpgradeItem(plant, 1);
    EXPECT_EQ(Popups()->GetVisibleCount(), 1);
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    // Items that do not exist.
    ClearLog();
    for (const auto& [t, n] : {std::pair{plant, 5}, {plant, 0}, {-1, 1}, {Category("flags"), 2}})
        Shop()->UpgradeItem(t, n);
    EXPECT_TRUE(LogHas("invalid upgrade"));
    EXPECT_EQ(oxr::GetInt(save::kMoney), 5000);
    EXPECT_EQ(oxr::GetInt(ShopChoice(plant)), 0);
    // The arrows of the first and last categories lead nowhere (every category on offer).
    oxr::SetInt(save::kStoryLevel, 1000);
    Shop()->ShowFurnitureTypeMenu("cabinet");
    EXPECT_EQ(PopupWidget("metagame", "metagame_button_up")->GetEventScript(ui::EVENT_LMB_RELEASE),
              "GetStateShop():ShowFurnitureTypeMenu('')");
    EXPECT_EQ(
        PopupWidget("metagame", "metagame_button_down")->GetEventScript(ui::EVENT_LMB_RELEASE),
        "GetStateShop():ShowFurnitureTypeMenu('ceiling')");
    Shop()->ShowFurnitureTypeMenu("windows");
    EXPECT_EQ(
        PopupWidget("metagame", "metagame_button_down")->GetEventScript(ui::EVENT_LMB_RELEASE),
        "GetStateShop():ShowFurnitureTypeMenu('')");
    EXPECT_EQ(PopupWidget("metagame", "metagame_button_up")->GetEventScript(ui::EVENT_LMB_RELEASE),
              "GetStateShop():ShowFurnitureTypeMenu('wall')");
}

// The furniture menu's arrows page through the categories the category menu lists, in its
// order, and stop at its ends: never into one not yet on offer.
TEST_F(ShopFurnitureTest, TheArrowsPageOnlyThroughTheListedCategories) {
    oxr::SetInt(save::kStoryLevel, 2);  // plants, the rug and the wall cabinet are on offer
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    ASSERT_TRUE(RunUntil([] { return Shop()->IsReady(); }));
    ASSERT_NO_FATAL_FAILURE(OpenFurnitureMenu("plant"));
    auto header = [this] {
        ui::UIWidget* w = PopupWidget("metagame", "metagame_header");
        return w ? w->GetRawText() : std::string("<none>");
    };
    auto script = [this](const char* button) {
        return PopupWidget("metagame", button)->GetEventScript(ui::EVENT_LMB_RELEASE);
    };
    const std::string nowhere = "GetStateShop():ShowFurnitureTypeMenu('')";
    EXPECT_EQ(script("metagame_button_up"), nowhere);
    EXPECT_FALSE(PopupWidget("metagame", "metagame_button_up")->GetIsVisible());
    std::vector<std::string> seen = {header()};
    for (int i = 0; i < 5 && script("metagame_button_down") != nowhere; ++i) {
        EXPECT_TRUE(PopupWidget("metagame", "metagame_button_down")->GetIsVisible());
        ClickAt(PopupWidget("metagame", "metagame_button_down"));
        seen.push_back(header());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"PLANT_TXT", "RUG_TXT", "WALLCABINET_TXT"}));
    // The last one's down arrow, leading nowhere, is not shown.
    EXPECT_FALSE(PopupWidget("metagame", "metagame_button_down")->GetIsVisible());
    EXPECT_TRUE(PopupWidget("metagame", "metagame_button_up")->GetIsVisible());
    KeepShot("game_shop_last_listed_category.png");
    ClickAt(PopupWidget("metagame", "metagame_button_up"));
    EXPECT_EQ(header(), "RUG_TXT");
}

TEST_F(ShopFurnitureTest, TheChosenClockTurnsItsOwnHands) {
    const int clock = Category("clock");
    oxr::SetInt(ShopChoice(clock), 3);
    oxr::SetInt(ShopItem(clock, 3), 1);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    EXPECT_TRUE(Shown("rm000_clock_003"));
    EXPECT_TRUE(Shown("rm000_clock_fx_003"));
    for (int k : {1, 2, 4}) {
        EXPECT_FALSE(Shown("rm000_clock_00" + std::to_string(k)));
        EXPECT_FALSE(Shown("rm000_clock_fx_00" + std::to_string(k)));
    }
}

}  // namespace
