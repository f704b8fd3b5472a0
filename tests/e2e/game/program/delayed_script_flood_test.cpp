// A loading screen whose on_load floods the queue of delayed scripts, put into the archive the
// real program mounts: 100,000 scripts due at once and one that queues two copies of itself
// every run. The menu is reached and answers, its switches come, and the game's own delayed
// scripts (the map's chimes as its slots fade in) are heard on time while the flood goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data_limits.h"
#include "render/audio/bass_audio.h"
#include "support/archive_files.h"
#include "support/data_allowance.h"
#include "support/game/game_kit.h"
#include "support/program_frames.h"
#include "support/test_files.h"

namespace {

using Source = gameflow::GameFlowManager::ScriptSource;

const char kFlood[] =
    "Flood = 0 "
    "function Twice() DelayScript('Twice()', 0) DelayScript('Twice()', 0) Flood = Flood + 1 end "
    "Twice() "
    "for i = 1, 100000 do DelayScript('Flood = Flood + 1', 0) end";

class DelayedScriptFlood : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        const std::string loading = vt_test::ReadFile(VT_SOURCE_DIR "/data/ui/loading.ui");
        const std::string flooding = vt_test::WithOnLoad(loading, "Loading", kFlood);
        ASSERT_NE(flooding, loading);
        ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env_, {{"ui/loading.ui", flooding}}));
        audio::BassAudio::GetInstance().SetPlayObserver(
            [this](const std::string& name, int) { heard_.push_back(name); });
    }
    void TearDown() override {
        audio::BassAudio::GetInstance().SetPlayObserver(nullptr);
        ProgramFrames::TearDown();
    }
    int Heard(const std::string& name) const {
        return int(std::count(heard_.begin(), heard_.end(), name));
    }

    std::vector<std::string> heard_;
    // The game's own data never queues a delayed script; a mod that could, floods the queue.
    vt_test::AlsoAllowForData delay_{{"DelayScript"}};
};

TEST_F(DelayedScriptFlood, TheMenuAnswersAndTheGamesOwnDelayedScriptsRunOnTime) {
    ASSERT_NO_FATAL_FAILURE(StartProgram());  // the menu within 30 frames
    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann"));
    ASSERT_NO_FATAL_FAILURE(gamekit::ReturningPlayer("Ann", false));
    // The menu's buttons: the play-mode question, then the switch to the shop.
    ClickAt("PLAY");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    ClickAt("YesWidget");
    ASSERT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() == "shop"; }));

    // The map: a click on the open sign fades its slots in, each with a chime queued by the game
    // for 1 s, 1.2 s, ... later.
    GoTo("map");
    ASSERT_TRUE(WaitForState("map"));
    ASSERT_TRUE(RunFrames(120));  // the frame step settles again after the switch
    heard_.clear();
    ClickAt("Dot1", 0);
    int frames = 0;
    while (Heard("tingle_ascend_1") == 0 && frames < 300) {
        ASSERT_TRUE(RunFrames(1));
        ++frames;
    }
    // 1 s is 60 frames of the fixed step.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 63);
    ASSERT_TRUE(RunFrames(60));
    EXPECT_GE(Heard("tingle_ascend_1"), 4);  // the slots' chimes 0.2 s apart

    // The flood went on all along within its share of the queue, told once.
    EXPECT_EQ(Flow()->GetDelayedScriptCount(Source::kScripts), limits::kKeptScripts);
    int told = 0;
    for (const std::string& line : env_.LogLines())
        told += line.find("not kept: the line's share for scripts is full") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(program_->Finish(), 0);
    program_.reset();
}

}  // namespace
