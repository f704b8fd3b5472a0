// A screen change is a milestone at which what changed is written; under a transition it is
// written once the transition is over, not in the frame that switched (the way in's longest).
// The heap's free pages go back after it, in a frame of their own a few frames on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/data/oxr_save.h"
#include "support/game/game_kit.h"

namespace {

class SaveAfterSwitch : public harness::GameFixture {
protected:
    int SavesWritten() const {
        const auto& lines = LogLines();
        return int(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Savegame written to") != std::string::npos;
        }));
    }
};

TEST_F(SaveAfterSwitch, AStateChangeIsWrittenOnceItsTransitionIsOver) {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed().Tutorials(false)));
    ASSERT_TRUE(RunUntil([] { return Settled(); }));
    ASSERT_TRUE(RunFrames(2));
    const std::string before = SaveBytes();
    ASSERT_FALSE(before.empty());
    oxr::SetInt(oxr::save::kMoney, oxr::GetInt(oxr::save::kMoney) + 4321);
    ClearLog();
    const std::string from = State();
    ASSERT_TRUE(RunLua("GoToState('map')"));
    ASSERT_TRUE(RunUntil([&] { return State() == "map"; }));
    // The frame that switched wrote nothing; the change waits under the fade-in.
    ASSERT_NE(from, "map");
    ASSERT_TRUE(Flow()->GetTransitions().IsRunning());
    EXPECT_EQ(SavesWritten(), 0);
    EXPECT_TRUE(SaveBytes() == before);
    const int trims = program_->GetApp()->GetHeapTrims();
    ASSERT_TRUE(RunUntil([&] { return !Flow()->GetTransitions().IsRunning(); }));
    EXPECT_EQ(program_->GetApp()->GetHeapTrims(), trims);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(SavesWritten(), 1);
    EXPECT_EQ(program_->GetApp()->GetHeapTrims(), trims);  // not in the save's frame either
    const std::string after = SaveBytes();
    EXPECT_TRUE(after != before);
    // Nothing more to write: later frames leave the file alone. The heap is trimmed once.
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(SavesWritten(), 1);
    EXPECT_TRUE(SaveBytes() == after);
    EXPECT_EQ(program_->GetApp()->GetHeapTrims(), trims);
    ASSERT_TRUE(RunFrames(10));
    EXPECT_EQ(program_->GetApp()->GetHeapTrims(), trims + 1);
    ASSERT_TRUE(RunFrames(20));
    EXPECT_EQ(program_->GetApp()->GetHeapTrims(), trims + 1);
}

}  // namespace
