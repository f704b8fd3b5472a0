// The pool's count of a state's bytes and its limit: growth past the limit is refused, and a
// refusal counts only when Lua's second request (after collecting its garbage) is refused too,
// or never comes.
#include <gtest/gtest.h>

#include "platform/luaplus/block_pool.h"

namespace {

using luaplus::BlockPool;

TEST(BlockPoolLimit, GrowthPastTheLimitIsRefusedAndCountedOnlyWhenFinal) {
    BlockPool pool;
    void* small = pool.Allocate(nullptr, LUA_TTABLE, 100);  // Lua passes a type, not a size
    void* large = pool.Allocate(nullptr, 0, 4000);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(pool.InUse(), 4100u);

    pool.SetLimit(5000);
    // Refused, then granted when asked again after garbage was freed: no refusal counts.
    EXPECT_EQ(pool.Allocate(nullptr, 0, 2000), nullptr);
    EXPECT_EQ(pool.Allocate(large, 4000, 0), nullptr);  // a free is never refused
    EXPECT_EQ(pool.InUse(), 100u);
    void* grown = pool.Allocate(nullptr, 0, 2000);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(pool.Refusals(), 0);

    // Refused twice for the same request: one refusal.
    EXPECT_EQ(pool.Allocate(small, 100, 4000), nullptr);
    EXPECT_EQ(pool.Allocate(small, 100, 4000), nullptr);
    EXPECT_EQ(pool.Refusals(), 1);
    // Refused and never asked again (the next request is another): counted too.
    EXPECT_EQ(pool.Allocate(nullptr, 0, 9000), nullptr);
    EXPECT_EQ(pool.Refusals(), 2);  // pending: the state has not asked again yet
    ASSERT_NE(pool.Allocate(nullptr, 0, 16), nullptr);
    EXPECT_EQ(pool.Refusals(), 2);

    // Shrinking is never refused; without a limit anything goes.
    void* shrunk = pool.Allocate(grown, 2000, 10);
    ASSERT_NE(shrunk, nullptr);
    pool.SetLimit(BlockPool::kNoLimit);
    void* big = pool.Allocate(nullptr, 0, 1 << 20);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(pool.InUse(), 100u + 16u + 10u + (1u << 20));
    EXPECT_EQ(pool.Refusals(), 2);
    pool.Allocate(big, 1 << 20, 0);
}

}  // namespace
