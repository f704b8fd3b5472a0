// The customers' rules: hearts, circles and payment by patience; the requests drawn from a
// room, with fewer eligible things than customers and a tutorial room without its fan; the
// hint's cursor over fewer than five slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/modes/rooms/oxr_rm_rules.h"
#include "support/log_capture.h"

namespace {

using vt_test::LogCapture;

int g_next = 0;
int Counting() { return g_next++; }
int Stuck() { return 4; }

TEST(RMRules, PatienceShowsAsHeartsCirclesAndPayment) {
    // The coins shown run the other way from the payment's tier: most coins while patient.
    const struct {
        int patience, hearts, circle, tier, amount;
        bool sad;
    } cases[] = {
        {150, 3, 1, 3, 1, false}, {120, 3, 1, 3, 1, false}, {119, 2, 2, 2, 2, false},
        {60, 2, 2, 2, 2, false},  {59, 1, 3, 1, 3, true},   {16, 1, 3, 1, 3, true},
        {15, 1, 4, 1, 3, true},   {0, 1, 4, 1, 3, true},
    };
    for (const auto& c : cases) {
        const oxr::RMMood mood = oxr::MoodOf(c.patience);
        EXPECT_EQ(mood.hearts, c.hearts) << c.patience;
        EXPECT_EQ(mood.circle, c.circle) << c.patience;
        EXPECT_EQ(mood.tier, c.tier) << c.patience;
        EXPECT_EQ(mood.amount, c.amount) << c.patience;
        EXPECT_EQ(mood.sad, c.sad) << c.patience;
    }
}

TEST(RMRules, RequestsAreDistinctEligibleThings) {
    const std::vector<std::string> names = {"item_apple", "pickup_money_1", "item_pear", "item_fan",
                                            "item_key"};
    const std::vector<bool> eligible = {true, false, true, true, true};
    g_next = 0;
    EXPECT_EQ(oxr::DrawRequests(names, eligible, 3, false, Counting), (std::vector<int>{0, 2, 3}));
    g_next = 0;
    // The tutorial's first customer asks for the fan.
    EXPECT_EQ(oxr::DrawRequests(names, eligible, 2, true, Counting), (std::vector<int>{3, 0}));
}

TEST(RMRules, TooFewThingsOrNoFanEndTheDrawLogged) {
    LogCapture log(LogCapture::Form::MessageOnly);
    const std::vector<std::string> names = {"item_apple", "pickup_money_1", "item_pear"};
    const std::vector<bool> eligible = {true, false, true};
    g_next = 0;
    const std::vector<int> two = oxr::DrawRequests(names, eligible, 5, true, Counting);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_TRUE(log.Has("5 wanted but the room has 2 things to ask for"));
    EXPECT_TRUE(log.Has("wants a fan and the room has none"));
    // A generator that always hits the same thing still ends, in room order.
    EXPECT_EQ(oxr::DrawRequests(names, eligible, 2, false, Stuck), (std::vector<int>{0, 2}));
    EXPECT_TRUE(oxr::DrawRequests(names, {false, false, false}, 1, false, Counting).empty());
    EXPECT_TRUE(oxr::DrawRequests({}, {}, 1, false, Counting).empty());
}

TEST(RMRules, HintCursorWrapsAtTheSlotsThereAre) {
    const std::vector<bool> wanted3 = {false, true, true};
    auto w3 = [&](int i) { return bool(wanted3.at(size_t(i))); };
    EXPECT_EQ(oxr::NextHintSlot(0, 3, w3), 1);
    EXPECT_EQ(oxr::NextHintSlot(1, 3, w3), 2);
    EXPECT_EQ(oxr::NextHintSlot(2, 3, w3), 1);  // wraps past the empty slot 0
    EXPECT_EQ(oxr::NextHintSlot(4, 3, w3), 1);  // a cursor past the slots starts over
    EXPECT_EQ(oxr::NextHintSlot(-1, 3, w3), 1);
    auto none = [](int i) {
        EXPECT_LT(i, 2);  // never reads past the slots
        return false;
    };
    EXPECT_EQ(oxr::NextHintSlot(0, 2, none), -1);
    EXPECT_EQ(oxr::NextHintSlot(0, 0, none), -1);
}

}  // namespace
