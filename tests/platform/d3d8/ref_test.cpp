// The reference holder: every path drops exactly the references it holds.
#include "platform/d3d8/ref.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/d3d8/d3d8.h"

namespace {

// Counts its references; starts with the one its creator hands out.
class Counted : public d3d8::Unknown {
public:
    uint32_t AddRef() override { return ++count; }
    uint32_t Release() override { return --count; }
    int count = 1;
};

}  // namespace

using d3d8::Ref;

TEST(RefTest, HoldsOneReferenceThroughCopiesMovesAndResets) {
    Counted a, b;
    {
        Ref<Counted> first(&a);  // takes over the creator's reference
        EXPECT_EQ(a.count, 1);
        {
            Ref<Counted> copy = first;
            EXPECT_EQ(a.count, 2);
            Ref<Counted> moved = std::move(copy);
            EXPECT_EQ(a.count, 2);
            EXPECT_FALSE(copy);
        }
        EXPECT_EQ(a.count, 1);
        first.Reset(&b);
        EXPECT_EQ(a.count, 0);
        EXPECT_EQ(b.count, 1);
        first = Ref<Counted>::Share(&a);  // a second reference to an object held elsewhere
        EXPECT_EQ(a.count, 1);
        EXPECT_EQ(b.count, 0);
    }
    EXPECT_EQ(a.count, 0);
}

TEST(RefTest, PutDropsTheOldObjectAndDetachHandsTheReferenceOver) {
    Counted a, b;
    Ref<Counted> held(&a);
    Counted** out = held.Put();
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(*out, nullptr);
    *out = &b;  // what a Create call does
    EXPECT_EQ(held.Get(), &b);
    Counted* raw = held.Detach();
    EXPECT_FALSE(held);
    EXPECT_EQ(raw, &b);
    EXPECT_EQ(b.count, 1);
    raw->Release();
}
