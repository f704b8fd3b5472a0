// The heap once a screen change is over: the pages of blocks freed meanwhile go back to the
// system, so the holes a screen left in the heap do not stay resident for the session; in a
// frame of their own a few frames after the fade-in and its save, not in the fade-in's last.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/game_fixture.h"

namespace {

class HeapAfterScreenChange : public harness::GameFixture {};

// Pages of [first, last) in memory.
size_t ResidentPages(const uint8_t* first, const uint8_t* last) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const uintptr_t lo = (reinterpret_cast<uintptr_t>(first) + page - 1) & ~(page - 1);
    const uintptr_t hi = reinterpret_cast<uintptr_t>(last) & ~(page - 1);
    if (hi <= lo) return 0;
    std::vector<unsigned char> in((hi - lo) / page);
    if (mincore(reinterpret_cast<void*>(lo), hi - lo, in.data()) != 0) return 0;
    size_t resident = 0;
    for (unsigned char c : in) resident += c & 1;
    return resident;
}

TEST_F(HeapAfterScreenChange, TheFreePagesOfTheHeapGoBackOnceTheChangeIsOver) {
    // 32 MiB of blocks under the size that gets pages of its own, written, then freed but the
    // last: a hole inside the heap, as a screen's many small things leave one.
    constexpr size_t kBlock = 64 * 1024;
    std::vector<uint8_t*> blocks;
    for (int i = 0; i < 512; ++i) {
        blocks.push_back(static_cast<uint8_t*>(std::malloc(kBlock)));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), 0x5A, kBlock);
    }
    uint8_t* first = blocks.front();
    uint8_t* last = blocks[blocks.size() - 2] + kBlock;
    ASSERT_LT(first, last);
    const size_t pages = ResidentPages(first, last);
    ASSERT_GT(pages, 0u);
    for (size_t i = 0; i + 1 < blocks.size(); ++i) std::free(blocks[i]);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_GT(ResidentPages(first, last), pages * 9 / 10);  // no change, nothing given back

    ASSERT_TRUE(RunLua("GoToState('map')"));
    ASSERT_TRUE(WaitForState("map"));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_GT(ResidentPages(first, last), pages * 9 / 10);  // the save's frame: not yet
    ASSERT_TRUE(RunFrames(12));
    EXPECT_LT(ResidentPages(first, last), pages / 2);
    std::free(blocks.back());
}

}  // namespace
