#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/ramp.h"

namespace {

// Builds a ramp from (value, position) keys and recalculates it.
math::Ramp MakeRamp(const std::vector<std::pair<float, float>>& keys) {
    math::Ramp ramp;
    for (const auto& k : keys) ramp.AddValue(k.first, k.second);
    ramp.Recalc();
    return ramp;
}

void ExpectTableFinite(const math::Ramp& ramp) {
    for (int i = 0; i < math::Ramp::kTableSize; ++i) {
        const float v = ramp.GetValue(static_cast<float>(i) / 256.0f);
        ASSERT_TRUE(std::isfinite(v)) << "entry " << i;
    }
}

}  // namespace

TEST(Ramp, LinearRampSamples) {
    const math::Ramp ramp = MakeRamp({{0.0f, 0.0f}, {1.0f, 1.0f}});
    struct Case {
        float t;
        float value;
    };
    const Case cases[] = {
        {0.5f, 128.0f / 255.0f},  // table[128], just above one half
        {1.0f, 1.0f},             // table[255]
        {-0.1f, 0.0f},            // table[0]
        {0.0f, 0.0f},
        {1.0f / 256.0f, 1.0f / 255.0f},
        {0.9999f, 1.0f},
        {7.0f, 1.0f},
        {-1e30f, 0.0f},
        {1e30f, 1.0f},
        {NAN, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(ramp.GetValue(c.t), c.value, 1e-6f);
    }
}

TEST(Ramp, KeysAreSortedAndPositionsClamped) {
    // Added out of order, with positions outside 0..1.
    const math::Ramp ramp = MakeRamp({{2.0f, 1.5f}, {0.0f, -3.0f}, {10.0f, 0.5f}});
    ASSERT_EQ(ramp.GetKeys().size(), 3u);
    EXPECT_EQ(ramp.GetKeys().front().position, 0.0f);
    EXPECT_EQ(ramp.GetKeys().back().position, 1.0f);
    EXPECT_FLOAT_EQ(ramp.GetValue(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ramp.GetValue(0.5f), 10.0f);  // the middle key starts the second pair
    EXPECT_FLOAT_EQ(ramp.GetValue(1.0f), 2.0f);
    EXPECT_NEAR(ramp.GetValue(0.25f), 5.0f, 0.05f);
}

TEST(Ramp, PartialSpanIsStretchedToTheWholeTable) {
    // Keys between 0.2 and 0.6 still map their first key to entry 0 and the last to 255.
    const math::Ramp ramp = MakeRamp({{4.0f, 0.2f}, {8.0f, 0.6f}});
    EXPECT_FLOAT_EQ(ramp.GetValue(0.0f), 4.0f);
    EXPECT_FLOAT_EQ(ramp.GetValue(1.0f), 8.0f);
}

TEST(Ramp, FewerThanTwoKeysClear) {
    math::Ramp ramp = MakeRamp({{0.0f, 0.0f}, {1.0f, 1.0f}});
    ramp.AddValue(5.0f, 0.5f);
    ramp.Clear();
    EXPECT_TRUE(ramp.GetKeys().empty());
    EXPECT_EQ(ramp.GetValue(1.0f), 0.0f);

    ramp.AddValue(3.0f, 0.5f);
    ramp.Recalc();
    EXPECT_TRUE(ramp.GetKeys().empty());
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(ramp.GetValue(t), 0.0f);
}

TEST(Ramp, ZeroLengthRampIsConstantNotNaN) {
    // All keys at one position: no span to divide by.
    const math::Ramp ramp = MakeRamp({{1.0f, 0.4f}, {3.0f, 0.4f}});
    ExpectTableFinite(ramp);
    EXPECT_EQ(ramp.GetValue(0.0f), 3.0f);
    EXPECT_EQ(ramp.GetValue(0.5f), 3.0f);
    EXPECT_EQ(ramp.GetValue(1.0f), 3.0f);
}

TEST(Ramp, KeysOnOneEntryDoNotDivideByZero) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> keys;
        float t;
        float value;
    };
    const std::vector<Case> cases = {
        // Two keys map to entry 128; the next pair starts there with its own value.
        {"middle", {{0, 0}, {1, 0.5f}, {5, 0.501f}, {0, 1}}, 0.5f, 5.0f},
        // Duplicate keys at the very end: the last entry holds the last key.
        {"end", {{0, 0}, {2, 0.999f}, {7, 1}}, 1.0f, 7.0f},
        // Duplicate keys at the start.
        {"start", {{9, 0}, {4, 0}, {0, 1}}, 0.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const math::Ramp ramp = MakeRamp(c.keys);
        ExpectTableFinite(ramp);
        EXPECT_FLOAT_EQ(ramp.GetValue(c.t), c.value);
    }
}

TEST(Ramp, NaNPositionDoesNotBreakSorting) {
    const math::Ramp ramp = MakeRamp({{1.0f, NAN}, {2.0f, 1.0f}});
    ASSERT_EQ(ramp.GetKeys().size(), 2u);
    EXPECT_EQ(ramp.GetKeys().front().position, 0.0f);
    ExpectTableFinite(ramp);
}
