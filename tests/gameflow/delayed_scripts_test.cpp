// The queue of delayed scripts under floods: bounded in count and bytes for each source (told
// once, then counted), due scripts run when due within the frame's share, in order, the
// engine's own beside a full queue of scripts on time, and a script that queues itself runs once
// a frame without keeping the game from its pending switch.
#include <gtest/gtest.h>

#include <string>

#include "core/data_limits.h"
#include "core/scripthelper.h"
#include "platform/luaplus/frame_share.h"
#include "support/gameflow_fixture.h"

using flowtest::GameFlowTest;
using Source = gameflow::GameFlowManager::ScriptSource;

namespace {

constexpr long long kShare = limits::kKeptScripts;
constexpr long long kPerFrame = limits::kKeptScriptsPerFrame;

class DelayedScripts : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        AddRecording("a");
        AddRecording("b");
        Flow()->GoState("a", 0.0f);
        Step();
        ASSERT_EQ(Flow()->GetCurrentStateName(), "a");
        ASSERT_TRUE(Lua("n = 0 ran = ''"));
        log_.Lines().clear();
    }
    int Refusals() { return log_.Count("not kept: the line's share for scripts is full"); }
};

TEST_F(DelayedScripts, ScriptsPastTheirShareOfTheQueueAreNotQueuedToldOnce) {
    const struct {
        const char* name;
        int copies;
        int bytes;
        long long queued;
    } cases[] = {
        {"10,000 copies of 1 KB", 10000, 1024, kShare},
        {"100 copies of 64 KB", 100, 65536, limits::kKeptScriptBytes / 65536},
        {"one script of 2 MB", 1, 2 << 20, 0},
        {"300 short scripts", 300, 10, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddRecording("a");
        Flow()->GoState("a", 0.0f);
        Step();
        log_.Lines().clear();
        // The script's text: a comment of the size asked, run as a delayed script.
        const std::string queue = "local s = '--' .. ('x'):rep(" + std::to_string(c.bytes - 2) +
                                  ") for i = 1, " + std::to_string(c.copies) +
                                  " do DelayScript(s, 10) end";
        ASSERT_TRUE(Lua(queue));
        ASSERT_TRUE(Lua(queue));  // a second run: its refusals are only counted
        const long long refused = 2LL * c.copies - c.queued;  // of the two runs
        EXPECT_EQ(Flow()->GetDelayedScriptCount(Source::kScripts), c.queued);
        EXPECT_LE(Flow()->GetDelayedScriptBytes(Source::kScripts), limits::kKeptScriptBytes);
        EXPECT_EQ(Flow()->GetRefusedScriptCount(Source::kScripts), refused);
        EXPECT_EQ(Refusals(), refused > 0 ? 1 : 0) << log_.All();
        // The engine's own share is untouched.
        EXPECT_TRUE(Flow()->DelayScript("own = 1", 10.0f));
        EXPECT_EQ(Flow()->GetDelayedScriptCount(Source::kEngine), 1);
        Flow()->Shutdown();
        EXPECT_EQ(log_.Count("Scripts not kept, the line's share for scripts being "
                             "full: " +
                             std::to_string(refused) + " in all"),
                  refused > 1 ? 1 : 0)
            << log_.All();
        EXPECT_EQ(Flow()->GetDelayedScriptCount(), 0u);
    }
}

TEST_F(DelayedScripts, DueScriptsRunInOrderWithinTheFramesShare) {
    const int count = int(2 * kPerFrame + 5);
    ASSERT_TRUE(Lua("for i = 1, " + std::to_string(count) +
                    " do DelayScript('ran = ran .. \"' .. i .. ',\"', 0) end"));
    std::string expected;
    for (int frame = 0; frame < 3; ++frame) {
        const int upto = std::min<int>(count, int(kPerFrame) * (frame + 1));
        for (int i = int(kPerFrame) * frame + 1; i <= upto; ++i)
            expected += std::to_string(i) + ",";
        Step();
        EXPECT_EQ(String("ran"), expected) << "frame " << frame;
    }
    EXPECT_EQ(Flow()->GetDelayedScriptCount(), 0u);
    // Due in the same frame, the one due earlier runs first, whenever it was queued; a frame
    // without a step runs none, not even at delay 0.
    ASSERT_TRUE(
        Lua("ran = '' DelayScript('ran = ran .. \"later,\"', 0.1) "
            "DelayScript('ran = ran .. \"late,\"', 0.06) "
            "DelayScript('ran = ran .. \"soon,\"', 0.01) "
            "DelayScript('ran = ran .. \"now,\"', 0)"));
    Step(2, 0.0f);
    EXPECT_EQ(String("ran"), "");
    Step();
    EXPECT_EQ(String("ran"), "now,soon,late,");
    Step();
    EXPECT_EQ(String("ran"), "now,soon,late,later,");
}

// Floods of due scripts beside the game's own delayed script (queued by the engine for 0.2 s)
// and a pending switch: the game's script runs in the frame it falls due, the switch comes, and
// the flood drains at the frame's share.
TEST_F(DelayedScripts, TheEnginesOwnScriptsRunOnTimeBesideAFloodOfScripts) {
    const struct {
        const char* name;
        const char* flood;
    } cases[] = {
        {"100,000 due at once", "for i = 1, 100000 do DelayScript('n = n + 1', 0) end"},
        {"a script that queues two of itself",
         "function Twice() n = n + 1 DelayScript('Twice()', 0) DelayScript('Twice()', 0) end "
         "Twice()"},
        {"a script that queues itself before its work, at once",
         "function Again() DelayScript('Again()', -1) n = n + 1 end Again()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddRecording("a");
        AddRecording("b");
        Flow()->GoState("a", 0.0f);
        Step();
        ASSERT_TRUE(Lua("n = 0 own = 0"));
        log_.Lines().clear();
        ASSERT_TRUE(Lua(c.flood));
        const double queued_at = Number("n");
        ASSERT_TRUE(Flow()->DelayScript("own = own + 1", 0.2f));
        double before = Number("n");
        for (int frame = 1; frame <= 12; ++frame) {
            if (frame == 5) Flow()->GoState("b", 0.0f);
            Step();
            // 0.2 s is past after the fourth frame of 1/16 s, not before.
            EXPECT_EQ(Number("own"), frame >= 4 ? 1.0 : 0.0) << "frame " << frame;
            const double runs = Number("n") - before;
            EXPECT_GE(runs, 1.0) << "frame " << frame;
            EXPECT_LE(runs, double(kPerFrame)) << "frame " << frame;
            before = Number("n");
            EXPECT_LE(Flow()->GetDelayedScriptCount(Source::kScripts), kShare);
        }
        // The switch waited a frame for the scripts at most.
        EXPECT_EQ(Flow()->GetCurrentStateName(), "b");
        EXPECT_EQ(Flow()->GetLastStateName(), "a");
        EXPECT_GT(Number("n"), queued_at);
        EXPECT_LE(Refusals(), 1) << log_.All();
    }
}

// A script that queues itself before its work runs once a frame at delay 0 or less, or when
// its delay is no number; a pending switch still comes, at most a frame late.
TEST_F(DelayedScripts, AScriptThatQueuesItselfRunsOnceAFrameAndTheSwitchStillComes) {
    for (const char* delay : {"0", "-1", "0/0", "-1/0"}) {
        SCOPED_TRACE(delay);
        Restart();
        AddRecording("a");
        AddRecording("b");
        Flow()->GoState("a", 0.0f);
        Step();
        ASSERT_TRUE(Lua(std::string("n = 0 function Again() DelayScript('Again()', ") + delay +
                        ") n = n + 1 end DelayScript('Again()', 0)"));
        for (int frame = 1; frame <= 10; ++frame) {
            Step();
            EXPECT_EQ(Number("n"), double(frame));
        }
        EXPECT_EQ(Flow()->GetDelayedScriptCount(), 1u);
        Flow()->GoState("b", 0.1f);
        Step(4);  // two frames of delay counted down, one held, then the switch
        EXPECT_EQ(Flow()->GetCurrentStateName(), "b");
        EXPECT_EQ(Number("n"), 14.0);
    }
}

// A chain of delayed scripts printing 200 lines a run: each run is a new run of the same origin,
// so each line is told once for the whole chain and its count said at 2, 20 and 200 runs.
TEST_F(DelayedScripts, AChainOfDelayedScriptsPrintingTellsEachLineOnce) {
    ASSERT_TRUE(
        Lua("function Chatty() DelayScript('Chatty()', 0) "
            "for i = 1, 200 do print('chain line ', i) end end"));
    ASSERT_TRUE(Lua("DelayScript('Chatty()', 0)"));
    log_.Lines().clear();
    Step(300);
    int lines = 0, counts = 0;
    for (const std::string& line : log_.Lines()) {
        lines += line.find("chain line ") != std::string::npos;
        counts += line.find(" times in all)") != std::string::npos;
    }
    EXPECT_EQ(lines, 4 * 200) << log_.All().substr(0, 2000);
    EXPECT_EQ(counts, 3 * 200);
    EXPECT_EQ(log_.Count("chain line 7 (200 times in all)"), 1);
}

// A script that queues itself before its work: each run draws on the budget of the run that
// started the chain, so the chain ends when that is spent, told once, and the queue is empty.
TEST_F(DelayedScripts, AChainOfScriptsQueuingScriptsEndsWithItsStartersBudget) {
    const script::DataFileBudget saved = script::SetDataFileBudget({200'000, 60.0, 64LL << 20});
    ASSERT_TRUE(Lua("n = 0 function Again() DelayScript('Again()', 0) n = n + 1 end Again()"));
    log_.Lines().clear();
    Step(1000);
    const double runs = Number("n");
    EXPECT_GT(runs, 10.0);
    EXPECT_LT(runs, 500.0);  // a run costs its own start: 1,000 units and more
    EXPECT_EQ(log_.Count("refused: script ran too long"), 1) << log_.All().substr(0, 2000);
    EXPECT_EQ(Flow()->GetDelayedScriptCount(), 0u);
    script::SetDataFileBudget(saved);
}

// Due scripts queued by scripts take at most their share of a frame's work together: the rest
// run in the next frames, in order.
TEST_F(DelayedScripts, DueScriptsOfScriptsTakeTheirShareOfAFramesWork) {
    const script::DataFileBudget saved =
        script::SetDataFileBudget({1'000'000'000, 60.0, 64LL << 20});
    // Each run works two fifths of a frame's share (an empty loop's step is one instruction):
    // two run a frame, and what is left then is too little for a third to start. Each frame is
    // presented, as the program's are.
    auto frame = [] {
        luaplus::FrameShare::NewFrame();
        Step();
    };
    const long long steps = luaplus::FrameShare::kUnits * 2 / 5;
    ASSERT_TRUE(Lua("done = 0 for i = 1, 10 do DelayScript('for j = 1, " + std::to_string(steps) +
                    " do end done = done + 1', 0) end"));
    std::vector<double> done;
    for (int frames = 0; frames < 5; ++frames) {
        frame();
        done.push_back(Number("done"));
    }
    EXPECT_EQ(done, (std::vector<double>{2, 4, 6, 8, 10}));
    EXPECT_EQ(log_.Count("refused"), 0) << log_.All().substr(0, 2000);
    luaplus::FrameShare::End();
    script::SetDataFileBudget(saved);
}

}  // namespace
