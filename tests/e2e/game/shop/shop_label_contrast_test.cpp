// The shop menus' labels read against the slots they sit on, as drawn: a price, a price too
// dear, a locked piece and the category buttons, each in the frame the real renderer drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/string_util.h"
#include "game/data/oxr_shop_data.h"
#include "support/game/shop_fixture.h"

namespace {

// Relative luminance of a colour, from 0 for black to 1 for white. Channels 0, 1 and 2 take the
// red, green and blue weights, and alpha plays no part.
double Luminance(uint32_t argb) {
    double sum = 0.0;
    const double weight[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = vt_test::Channel(argb, i) / 255.0;
        // The sRGB curve is undone before weighting, since the stored channel values are not
        // proportional to light.
        sum += weight[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// Ordering the two by max and min makes the argument order irrelevant. The result runs from 1 for
// equal luminances to 1.05 / 0.05 = 21 for black against white.
double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the widget's text colour against the most common colour of its rectangle as
// drawn (the slot's face behind the text).
double TextContrast(const vt_test::Picture& frame, const ui::UIWidget* w) {
    // Widget positions and sizes are fractions of the 1024x768 screen: x = 0.5 is pixel 512. The
    // rectangle is clamped to the frame so that no pixel outside it is read.
    const int x0 = int(w->GetPosition().x * 1024.0f), y0 = int(w->GetPosition().y * 768.0f);
    const int x1 = std::min(1024, x0 + int(w->GetSize().x * 1024.0f));
    const int y1 = std::min(768, y0 + int(w->GetSize().y * 768.0f));
    std::map<uint32_t, int> count;
    for (int y = std::max(0, y0); y < y1; ++y)
        for (int x = std::max(0, x0); x < x1; ++x) ++count[frame.At(x, y) & 0xFFFFFF];
    // A rectangle wholly off screen or without area gives 0, below any real contrast, so the
    // caller's check fails.
    if (count.empty()) return 0.0;
    const uint32_t face =
        std::max_element(count.begin(), count.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    return Contrast(w->GetTextColor(), face);
}

class ShopLabelContrastTest : public shoptest::ShopFixture {};

TEST_F(ShopLabelContrastTest, PricesLockedPiecesAndCategoriesReadOnTheirSlots) {
    const int rug = oxr::OXRShopData::GetTypeIndex("rug");
    oxr::SetInt(oxr::save::kStoryLevel, 2);
    // Marked as announced already, so the rug's announcement does not hold up IsReady below.
    oxr::SetInt(oxr::save::ShopCategory(rug), 1);
    oxr::SetInt(oxr::save::kMoney, 149);  // the first rug costs 150; the second comes later
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return Shop()->IsReady(); }));

    ASSERT_NO_FATAL_FAILURE(ClickAt("shop_button_buy", 0));
    ASSERT_TRUE(RunUntil([] { return PopupVisible("metagame_main"); }));
    // The label's rectangle is read from the widget but its pixels from the shot, so the menu must
    // have stopped moving first.
    ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
    ASSERT_TRUE(RunFrames(3));
    vt_test::Picture frame = Shot();
    KeepShot("shop_categories_contrast.png");
    ui::UIWidget* rug_slot = nullptr;
    int categories = 0;
    for (int n = 1;; ++n) {
        const std::string k = std::to_string(n);
        ui::UIWidget* slot = PopupWidget("metagame_main", "metagame_main_slot_" + k);
        if (!slot) break;
        ui::UIWidget* label = slot->GetWidgetByName("metagame_main_text_" + k);
        // Slots without a category to offer are passed over; only a missing slot ends the loop.
        if (!slot->GetIsVisible() || !label || label->GetRawText().empty()) continue;
        ++categories;
        EXPECT_GE(TextContrast(frame, label), 3.0) << label->GetRawText();
        if (label->GetRawText() == util::MakeTextKey("rug", true)) rug_slot = slot;
    }
    // Without this, a menu listing nothing would pass with no contrast measured.
    EXPECT_GT(categories, 0);
    ASSERT_NE(rug_slot, nullptr);

    ClickAt(rug_slot);
    ASSERT_TRUE(RunUntil([] { return PopupVisible("metagame"); }));
    ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
    ASSERT_TRUE(RunFrames(3));
    frame = Shot();
    KeepShot("shop_furniture_contrast.png");
    // With 149 in hand, slot 1 is the price too dear and slot 2 the locked piece.
    const struct {
        int slot;
        const char* text;
    } cases[] = {{1, "$ 150"}, {2, "LOCKED_TXT"}};
    for (const auto& c : cases) {
        ui::UIWidget* label = PopupWidget("metagame", "metagame_text_" + std::to_string(c.slot));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetRawText(), c.text);
        EXPECT_GE(TextContrast(frame, label), 3.0) << c.text;
    }
}

}  // namespace
