// The game-flow manager frame by frame on a fixed step: state registration, deferred switches
// with their delays, the delayed-script queue, the pause rule, the update order with and
// without a transition, the render guard after a failed frame, and the Lua globals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/input_manager.h"
#include "core/profiler.h"
#include "core/system_error.h"
#include "support/gameflow_fixture.h"

using flowtest::GameFlowTest;
using flowtest::RecordingState;
using flowtest::StateCalls;

namespace {

// Each test registers states with the flow, queues switches or scripts, and lets Step play frames
// of 1/16 s unless it is given another length. GoState only records a pending state; the switch
// itself happens inside a later Step, so expectations depend on how many frames have passed.
// Recording states append their calls to one shared list, which tests clear just before the part
// they check, while the fixture's log, sounds and fake host hold the other effects. The frame
// timer, mouse manager, error system and profiler are singletons that outlive a test, so a
// handler, listener or clock installed here is removed or replaced at the end.
class GameFlowManagerTest : public GameFlowTest {};

// Calls of one kind, in order, since the last clear.
std::vector<std::string> CallsOf(const std::string& suffix) {
    // Entries have the form state.Call, so ".Render" matches "a.Render", while ".Update" would not
    // match "a.UpdateInTransition". The length test is strict, so an entry equal to the bare
    // suffix, with no state name in front, is left out.
    std::vector<std::string> out;
    for (const std::string& c : StateCalls())
        if (c.size() > suffix.size() &&
            c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(c);
    return out;
}

// Lookup ignores case, but the state keeps the spelling it was registered with. A second
// registration under "menu" returns null and leaves the first state and the count untouched.
// Registering does not enter a state, so both the current and the last name still read "unknown".
TEST_F(GameFlowManagerTest, StatesAreRegisteredOnceByNameInAnyCase) {
    RecordingState* a = AddRecording("Menu");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), "Menu");
    EXPECT_EQ(Flow()->GetState("MENU"), a);
    EXPECT_EQ(Flow()->AddState("menu", new RecordingState()), nullptr);
    EXPECT_TRUE(log_.Has("Duplicating the same game name into the game flow manager: menu"));
    EXPECT_EQ(Flow()->GetState("menu"), a);
    EXPECT_EQ(Flow()->GetStateCount(), 1u);
    EXPECT_EQ(Flow()->GetCurrentStateName(), "unknown");
    EXPECT_EQ(Flow()->GetLastStateName(), "unknown");
}

// The switch fires once the remaining delay is below zero, not at zero. A delay of 0.0625 is
// exactly 0 after one frame and so needs a second; 0.2 leaves 0.0125 after three frames and fires
// in the fourth.
TEST_F(GameFlowManagerTest, PendingSwitchWaitsForItsDelayComparedStrictly) {
    // Frames until the switch for each delay, at 1/16 s per frame.
    struct Case {
        float delay;
        int frames;
    };
    for (const Case& c : {Case{0.0f, 1}, Case{0.0625f, 2}, Case{0.125f, 3}, Case{0.2f, 4}}) {
        SCOPED_TRACE(c.delay);
        // A fresh flow for each case: otherwise "a" would already be registered, and the state
        // entered by the previous case would still be current.
        Restart();
        AddRecording("a");
        Flow()->GoState("a", c.delay);
        for (int f = 1; f < c.frames; ++f) {
            Step();
            ASSERT_EQ(Flow()->GetCurrentState(), nullptr) << "frame " << f;
        }
        Step();
        EXPECT_EQ(Flow()->GetCurrentStateName(), "a");
        EXPECT_EQ(Flow()->GetPendingState(), nullptr);
    }
    // A frame without time never fires a delay of 0.
    Restart();
    AddRecording("b");
    Flow()->GoState("b", 0.0f);
    // Three frames of zero length leave the delay at exactly 0, which the strict comparison does
    // not accept.
    Step(3, 0.0f);
    EXPECT_EQ(Flow()->GetCurrentState(), nullptr);
}

// The old state must be left before the new one prepares, so that the two never hold the screen
// together. The names follow the switch: "b" becomes current and "a" becomes last.
TEST_F(GameFlowManagerTest, SwitchExitsTheOldStateThenPreparesAndEntersTheNewOne) {
    AddRecording("a");
    AddRecording("b");
    Flow()->GoState("a", 0.0f);
    Step();
    StateCalls().clear();
    Flow()->GoState("b", 0.0f);
    Step();
    const std::vector<std::string> switching = {"a.Exit", "b.Prepare", "b.Enter"};
    // The list also holds other calls, such as updates and draws, so only the three that make up
    // the switch are kept before the order is compared.
    std::vector<std::string> seen;
    for (const std::string& c : StateCalls())
        if (c == "a.Exit" || c == "b.Prepare" || c == "b.Enter") seen.push_back(c);
    EXPECT_EQ(seen, switching);
    EXPECT_EQ(Flow()->GetCurrentStateName(), "b");
    EXPECT_EQ(Flow()->GetLastStateName(), "a");
    EXPECT_TRUE(log_.Has("Exiting game state a"));
    EXPECT_TRUE(log_.Has("Entering game state b"));
    // Two states have been entered by now, but the sound was played once: the first entry had no
    // state to leave.
    EXPECT_EQ(sounds_.Count("screen_transition"), 1);
    // Going to the current state exits and enters it again.
    StateCalls().clear();
    Flow()->GoState("b", 0.0f);
    Step();
    EXPECT_EQ(CountCalls("b.Exit"), 1);
    EXPECT_EQ(CountCalls("b.Enter"), 1);
    EXPECT_EQ(Flow()->GetLastStateName(), "b");
}

// A failed lookup must not disturb the switch already waiting: both its target and its full delay
// of 1.0 survive, although the refused request asked for a delay of 0.
TEST_F(GameFlowManagerTest, UnknownStateIsLoggedAndKeepsTheEarlierPendingOne) {
    AddRecording("a");
    Flow()->GoState("a", 1.0f);
    Flow()->GoState("nope", 0.0f);
    EXPECT_TRUE(log_.Has("Unable to go to state nope  [MSG_FATAL]"));
    EXPECT_EQ(Flow()->GetPendingState(), Flow()->GetState("a"));
    EXPECT_FLOAT_EQ(Flow()->GetPendingDelay(), 1.0f);
}

// Each entry carries its own delay, so a later one can run before an earlier one. With 1/16 s
// frames, 0.1 falls to 0.0375 in the first frame and to -0.025 in the second, while z, at 0, is
// already due in the first. Appending to one string makes the order visible.
TEST_F(GameFlowManagerTest, ScriptsRunInTheFrameTheyFallDueInQueueOrder) {
    AddRecording("a");
    Flow()->GoState("a", 0.0f);
    Step();
    ASSERT_TRUE(Lua("ran = ''"));
    Flow()->DelayScript("ran = ran .. 'x'", 0.1f);
    Flow()->DelayScript("ran = ran .. 'y'", 0.1f);
    Flow()->DelayScript("ran = ran .. 'z'", 0.0f);
    // z is due in the first frame, x and y are not.
    Step();
    EXPECT_EQ(String("ran"), "z");
    Step();
    EXPECT_EQ(String("ran"), "zxy");  // both are due now: in the order they were queued
    EXPECT_EQ(Flow()->GetDelayedScriptCount(), 0u);
}

// With both delays at 0, the script takes the first frame and the switch the second. The pending
// delay still reads 0 after the script's frame; had it been counted down it would be -0.0625 and
// the switch would have fired.
TEST_F(GameFlowManagerTest, AFrameThatRunsAScriptDoesNotCountThePendingDelayDown) {
    AddRecording("a");
    AddRecording("b");
    Flow()->GoState("a", 0.0f);
    Step();
    Flow()->DelayScript("x = 1", 0.0f);
    Flow()->GoState("b", 0.0f);
    Step();  // the script runs; the switch waits
    EXPECT_EQ(Number("x"), 1.0);
    EXPECT_EQ(Flow()->GetCurrentStateName(), "a");
    EXPECT_FLOAT_EQ(Flow()->GetPendingDelay(), 0.0f);
    Step();
    EXPECT_EQ(Flow()->GetCurrentStateName(), "b");
}

// The queue stands still until a state is current, even for a script with no delay. The switch
// delay of 0.1 runs out in the second frame, and the script gets its turn only in the third. The
// number -12345 is what the fixture's Number gives for a global that was never set.
TEST_F(GameFlowManagerTest, WithoutACurrentStateOnlyThePendingSwitchRuns) {
    AddRecording("a");
    Flow()->DelayScript("y = 1", 0.0f);
    Flow()->GoState("a", 0.1f);
    Step();
    EXPECT_EQ(Number("y"), -12345.0);  // not run
    EXPECT_EQ(CallsOf(".Render").size(), 0u);
    Step();  // the delay runs out: the state is entered
    EXPECT_EQ(Flow()->GetCurrentStateName(), "a");
    Step();
    EXPECT_EQ(Number("y"), 1.0);  // with a current state the queue runs
}

// A script added while the queue is being run waits for the next frame even with a delay of 0, so
// a script that requeues itself cannot keep a single frame busy forever.
TEST_F(GameFlowManagerTest, ScriptQueuedByADelayedScriptRunsLater) {
    AddRecording("a");
    Flow()->GoState("a", 0.0f);
    Step();
    Flow()->DelayScript("n = 1 DelayScript('n = n + 1', 0)", 0.0f);
    Step();
    EXPECT_EQ(Number("n"), 1.0);
    Step();
    EXPECT_EQ(Number("n"), 2.0);
}

// The cases bracket the pause after the focus returns between 0.29 and 0.31 s. Without a host the
// window's state is not consulted, so the flow counts as active although the fake is marked
// inactive. Paused frames are still drawn; only a missing host stops the drawing.
TEST_F(GameFlowManagerTest, PauseSkipsOnlyTheStateUpdate) {
    AddRecording("a");
    Flow()->GoState("a", 0.0f);
    Step();
    // Read once for all the cases: Step passes its frame length to the flow without moving this
    // clock, so the time since the focus came stays exact through the loop.
    const double now = FrameTimer::GetInstance().GetTotalTime();
    struct Case {
        const char* name;
        double since_focus;
        bool inactive;
        bool host;
        bool active;
    };
    for (const Case& c : {Case{"0.2 s after the focus came", 0.2, false, true, false},
                          Case{"0.29 s after", 0.29, false, true, false},
                          Case{"0.31 s after", 0.31, false, true, true},
                          Case{"inactive window", 10.0, true, true, false},
                          Case{"no application", 10.0, true, false, true}}) {
        SCOPED_TRACE(c.name);
        Flow()->SetFocusTime(now - c.since_focus);
        host_.inactive = c.inactive;
        Flow()->SetHost(c.host ? &host_ : nullptr);
        EXPECT_EQ(Flow()->IsActive(), c.active);
        StateCalls().clear();
        Step();
        EXPECT_EQ(CountCalls("a.Update"), c.active ? 1 : 0);
        EXPECT_EQ(CountCalls("a.Render"), c.host ? 1 : 0);  // drawn with an application
    }
    Flow()->SetHost(&host_);
    host_.inactive = false;
}

// Hover events show whether the mouse manager was updated.
class HoverListener : public input::MouseListener {
public:
    void OnMouseHover(math::Vec2*) override { ++hovers; }
    int hovers = 0;
};

TEST_F(GameFlowManagerTest, TransitionFramesUpdateTheTransitionAndTheUiButNotTheInput) {
    AddRecording("a");
    AddRecording("b");
    Flow()->GoState("a", 0.0f);
    Step();
    HoverListener hover;
    input::MouseManager& mouse = input::MouseManager::GetInstance();
    mouse.AddListener(&hover);
    mouse.HandleMove(math::Vec2(0.5f, 0.5f));
    ui::UIWidget* panel = LoadPanel("p.ui", "Panel = { Name = 'P', Size = { 1, 1 } }");
    ASSERT_NE(panel, nullptr);
    panel->AddMove(0.0f, 1.0f, math::Vec2(0, 0), math::Vec2(1, 0));

    StateCalls().clear();
    Flow()->StartTransition("fade", "b", "", nullptr);
    Step(8);  // half a second of the out-half
    EXPECT_EQ(CountCalls("a.UpdateInTransition"), 8);
    EXPECT_EQ(CountCalls("a.Update"), 0);
    EXPECT_EQ(hover.hovers, 0);                // the mouse manager was not updated
    EXPECT_GT(panel->GetPosition().x, 0.25f);  // the UI manager was: the move is under way
    EXPECT_LT(panel->GetPosition().x, 0.75f);
    // After the transition the state and the input managers run again.
    while (Flow()->GetTransitions().IsRunning()) Step();
    StateCalls().clear();
    Step(6);
    EXPECT_EQ(CountCalls("b.Update"), 6);
    EXPECT_GT(hover.hovers, 0);
    // The listener lives on this function's stack while the manager is a singleton, so it must be
    // taken out before the test returns.
    mouse.RemoveListener(&hover);
}

// A failed draw costs one 100 ms wait whatever the window's state. The device reset is narrower:
// never while inactive, and in full screen only with the focus and without Alt held. A windowed
// application is reset even without the focus.
TEST_F(GameFlowManagerTest, RenderGuardWaitsAndResetsOnlyWhenTheWindowCanTakeIt) {
    struct Case {
        const char* name;
        bool inactive, fullscreen, focus, alt;
        int resets;
    };
    for (const Case& c : {Case{"windowed", false, false, true, false, 1},
                          Case{"windowed without focus", false, false, false, false, 1},
                          Case{"inactive", true, false, true, false, 0},
                          Case{"full screen", false, true, true, false, 1},
                          Case{"full screen without focus", false, true, false, false, 0},
                          Case{"full screen with Alt held", false, true, true, true, 0}}) {
        SCOPED_TRACE(c.name);
        Restart();
        RecordingState* a = AddRecording("a");
        Flow()->GoState("a", 0.0f);
        Step();
        a->render_result = false;
        // Assigning a new fake clears the sleep and reset counters, while the object keeps its
        // address, so the host pointer held by the flow stays valid.
        host_ = flowtest::FakeHost();
        host_.inactive = c.inactive;
        host_.fullscreen = c.fullscreen;
        host_.focus = c.focus;
        host_.alt = c.alt;
        Step();
        EXPECT_EQ(host_.sleeps, std::vector<unsigned>{100});
        EXPECT_EQ(host_.resets, c.resets);
        EXPECT_FALSE(Flow()->DrewLastFrame());
        a->render_result = true;
        Step();
        EXPECT_TRUE(Flow()->DrewLastFrame());
        // Still the one sleep from the failed frame: a frame that draws adds no wait.
        EXPECT_EQ(host_.sleeps.size(), 1u);
    }
}

// The log line counts the reports: one from Report, two from the unhandled frames, and a fourth
// from the frame in which the handler answers. Returning true clears the pending code, so the two
// frames after that add neither a line nor a call.
TEST_F(GameFlowManagerTest, APendingSystemErrorIsReportedAgainEachFrameUntilAHandlerTakesIt) {
    AddRecording("a");
    Flow()->GoState("a", 0.0f);
    Step();
    SystemError& errors = SystemError::GetInstance();
    const std::string line = "Error encountered : (10) SAVEMEDIA_DATA_CORRUPT";
    errors.Report(10);  // no handler: it stays pending
    EXPECT_EQ(log_.Count(line), 1);
    Step(2);
    EXPECT_EQ(log_.Count(line), 3);
    EXPECT_EQ(errors.GetPending(), 10);
    struct Taken {
        int code = -1, severity = -1, calls = 0;
    } taken;
    errors.SetHandler(
        [](int code, const char*, int severity, void* user) {
            auto* t = static_cast<Taken*>(user);
            t->code = code;
            t->severity = severity;
            ++t->calls;
            return true;
        },
        &taken);
    Step();
    EXPECT_EQ(taken.calls, 1);
    EXPECT_EQ(taken.code, 10);
    EXPECT_EQ(taken.severity, 1);
    EXPECT_EQ(errors.GetPending(), SystemError::NONE);
    Step(2);
    EXPECT_EQ(taken.calls, 1);
    EXPECT_EQ(log_.Count(line), 4);
    // The handler writes into a local through its user pointer, so it must be removed before that
    // local goes out of scope.
    errors.SetHandler(nullptr, nullptr);
}

TEST_F(GameFlowManagerTest, TheStepAndTheDrawAreTimedInTheirProfilerGroups) {
    AddRecording("a");
    Flow()->GoState("a", 0.0f);
    Step();
    // A clock that moves on a millisecond at every reading.
    static double now = 2000.0;
    // Because every reading advances the clock, any span between two readings has a positive
    // length. The variable is static so that the lambda can use it without a capture.
    FrameTimer::GetInstance().SetTimeSource([] { return now += 0.001; });
    util::Profiler& profiler = util::Profiler::GetInstance();
    const auto time_of = [&profiler](const char* group) {
        const util::ProfilingGroup* g = profiler.GetGroup(group);
        return g ? g->this_frame : -1.0f;
    };
    // A group that does not exist yet reads -1; raising the baseline to 0 means a group that is
    // still missing after the step fails the comparison instead of passing it.
    const float loop = std::max(time_of("GameLoop"), 0.0f);
    const float render = std::max(time_of("Render"), 0.0f);
    Step();
    EXPECT_GT(time_of("GameLoop"), loop);
    EXPECT_GT(time_of("Render"), render);
    // Without a host nothing is drawn, and the draw is not timed.
    Flow()->SetHost(nullptr);
    const float before = time_of("Render");
    Step();
    EXPECT_FLOAT_EQ(time_of("Render"), before);
    EXPECT_GT(time_of("GameLoop"), loop);
    Flow()->SetHost(&host_);
    // Puts a constant clock in place of the advancing one, since the timer is shared with the
    // tests that follow.
    FrameTimer::GetInstance().SetTimeSource([] { return 1000.0; });
}

TEST_F(GameFlowManagerTest, AStateThatIsNotActiveIsNotDrawn) {
    RecordingState* a = AddRecording("a");
    Flow()->GoState("a", 0.0f);
    Step();
    // Called directly, past the flow, so the state remains current but inactive. The skipped draw
    // does not count as a failed one, so the render guard does not sleep.
    a->Exit();  // clears its active flag
    StateCalls().clear();
    Step();
    EXPECT_EQ(CountCalls("a.Render"), 0);
    EXPECT_TRUE(host_.sleeps.empty());
}

// Focus changes go straight to the current state without waiting for a Step, and in the order they
// came.
TEST_F(GameFlowManagerTest, FocusReachesTheCurrentState) {
    AddRecording("a");
    Flow()->OnFocusGained();  // no current state yet: nothing happens
    Flow()->GoState("a", 0.0f);
    Step();
    StateCalls().clear();
    Flow()->OnFocusLost();
    Flow()->OnFocusGained();
    EXPECT_EQ(StateCalls(), (std::vector<std::string>{"a.FocusLost", "a.FocusGained"}));
}

// ---- Lua -------------------------------------------------------------------------------------

TEST_F(GameFlowManagerTest, LuaGlobalsDriveTheStates) {
    ASSERT_TRUE(Lua("cur = GetCurrentState() last = GetLastState()"));
    EXPECT_EQ(String("cur"), "unknown");
    EXPECT_EQ(String("last"), "unknown");
    ASSERT_TRUE(Lua("AddGameScreen('one', '', 'entered = (entered or 0) + 1', 'left = 1')"));
    EXPECT_TRUE(log_.Has("Adding screen one from file "));
    ASSERT_TRUE(Lua("AddGameScreen('two', '', '', '')"));
    log_.Lines().clear();
    ASSERT_TRUE(Lua("AddGameScreen('ONE', 'ui/x.ui', '', '')"));
    // The refusal is logged before the "Adding screen" line, which appears even for a duplicate.
    // That line is therefore no proof of success; the state count, still 2, is.
    const int duplicate =
        log_.IndexOf("Duplicating the same game name into the game flow manager: ONE");
    const int adding = log_.IndexOf("Adding screen ONE from file ui/x.ui");
    ASSERT_GE(duplicate, 0);
    EXPECT_GT(adding, duplicate);
    EXPECT_EQ(Flow()->GetStateCount(), 2u);
    EXPECT_EQ(Flow()->GetState("one")->GetTypeName(), "ui_state");

    // JumpState from the console switches at the end of the same frame...
    ASSERT_TRUE(Lua("JumpState('one')"));
    Step();
    EXPECT_EQ(Flow()->GetCurrentStateName(), "one");
    EXPECT_EQ(Number("entered"), 1.0);
    // ...from a delayed script one frame later.
    ASSERT_TRUE(Lua("DelayScript(\"JumpState('two')\", 0)"));
    Step();
    EXPECT_EQ(Flow()->GetCurrentStateName(), "one");
    Step();
    EXPECT_EQ(Flow()->GetCurrentStateName(), "two");
    EXPECT_EQ(Number("left"), 1.0);
    ASSERT_TRUE(Lua("cur = GetCurrentState() last = GetLastState()"));
    EXPECT_EQ(String("cur"), "two");
    EXPECT_EQ(String("last"), "one");
    // GoState with a delay.
    ASSERT_TRUE(Lua("GoState('one', 0.1)"));
    Step();
    EXPECT_EQ(Flow()->GetCurrentStateName(), "two");
    Step();
    EXPECT_EQ(Flow()->GetCurrentStateName(), "one");
    // SetTransitionEffect: names ignore case; the end script runs at the end of the out-half.
    ASSERT_TRUE(Lua("SetTransitionEffect('FADE', 'two', 'covered = GetCurrentState()')"));
    // The transition exists as soon as the call returns, with no Step between. Its end script has
    // not run at this point.
    ASSERT_NE(Flow()->GetTransitions().GetOutHalf(), nullptr);
    EXPECT_EQ(Flow()->GetTransitions().GetOutHalf()->GetKind(), "fade");
    // The class is there; no function hands its instance to scripts.
    ASSERT_TRUE(Lua("kind = type(GameFlowManager)"));
    EXPECT_NE(String("kind"), "nil");
}

}  // namespace
