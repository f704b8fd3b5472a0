// The seed a run of the program is given reaches both random generators before start-up draws
// from them: the numbers after the start are the same for the same seed whatever the wall clock
// (the menu's flag draws its first gust while the start loads), and differ for another seed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "core/random.h"
#include "support/showcase_harness.h"

namespace {

struct Drawn {
    uint32_t twister = 0;
    int rand = 0;
    bool operator==(const Drawn& o) const { return twister == o.twister && rand == o.rand; }
};

// Starts the showcase with the seed, takes the next number of each generator, finishes.
Drawn DrawnAfterStart(unsigned seed) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    // Both generators left somewhere else before each start.
    static unsigned before = 1u;
    util::MersenneTwister::GetInstance().Seed(before++);
    std::srand(before++);
    veltrassa::ProgramOptions options = harness::NoSplash();
    options.seed = seed;
    auto handler = veltrassa::CreateWindowHandler();
    handler->SetSleepFunction([](unsigned) {});
    EngineProgram program(env.Program(), std::move(handler), options);
    Drawn drawn;
    EXPECT_TRUE(program.Start());
    drawn.twister = util::MersenneTwister::GetInstance().Next();
    drawn.rand = std::rand();
    program.Finish();
    return drawn;
}

TEST(StartSeed, TheSameSeedDrawsTheSameNumbersAfterStartUpAndAnotherSeedOthers) {
    const Drawn first = DrawnAfterStart(20261216u);
    const Drawn again = DrawnAfterStart(20261216u);
    const Drawn other = DrawnAfterStart(4242u);
    EXPECT_TRUE(first == again) << first.twister << " " << again.twister;
    EXPECT_NE(first.twister, other.twister);
    EXPECT_NE(first.rand, other.rand);
}

}  // namespace
