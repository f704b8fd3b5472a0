// The game flow's scripts (a state's enter and exit scripts, a transition's end script, delayed
// scripts) run as data: what reaches the system is refused in one line that says where the
// script came from, and the flow goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gameflow/game_state.h"
#include "support/gameflow_fixture.h"

using flowtest::GameFlowTest;
using gameflow::UIState;

namespace {

const char kHostileScript[] = "os.execute('touch ran')";

class FlowScripts : public GameFlowTest {
protected:
    int Told(const std::string& script) {
        return log_.Count("Script " + script +
                          " refused: os.execute is not available to data files");
    }
};

}  // namespace

TEST_F(FlowScripts, EachScriptOfTheFlowIsRefusedNamingWhereItCameFrom) {
    Flow()->AddState("calm", new UIState(camera_.get(), "", "", ""));
    Flow()->AddState("rough", new UIState(camera_.get(), "", kHostileScript, kHostileScript));
    Flow()->GoState("rough", 0.0f);
    Step();
    EXPECT_EQ(Told("of state rough, enter script"), 1);
    Flow()->GoState("calm", 0.0f);
    Step();
    EXPECT_EQ(Told("of state rough, exit script"), 1);
    EXPECT_EQ(Flow()->GetCurrentStateName(), "calm");

    Flow()->DelayScript(kHostileScript, 0.0f);
    Step(2);
    EXPECT_EQ(Told("of the engine, delayed"), 1);

    ASSERT_TRUE(
        Lua(std::string("SetTransitionEffect('fade', 'rough', \"") + kHostileScript + "\")"));
    for (int i = 0; i < 40 && Flow()->GetTransitions().IsRunning(); ++i) Step();
    EXPECT_EQ(Told("of the transition to rough"), 1);
    EXPECT_EQ(Flow()->GetCurrentStateName(), "rough");  // the switch went on

    EXPECT_FALSE(std::filesystem::exists("ran"));
}
