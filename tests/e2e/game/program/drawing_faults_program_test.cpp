// A fault only drawing shows, in a state that only frames nobody reads draw: the map's slot
// menu celebrates with sparkles that no test of it reads here, and each of their draws raises
// an OpenGL error (the device's fault plan). With every unread frame left undrawn the fault
// passes unseen; with the program tests' setting (one unread frame in eight drawn all the same)
// it is in the game's log and fails the test that ran it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/d3d8/d3d8.h"
#include "platform/switches.h"
#include "support/drawing_faults.h"
#include "support/game/game_kit.h"

namespace drawing_faults_program {

class DrawingFaultsProgram : public gamekit::SwitchRuns {
protected:
    void SetUp() override {
        SwitchRuns::SetUp();
        d3d8::FaultPlan plan;
        plan.errorProgram = "diffuse = vColor";  // drawn with a colour per vertex: the sparkles
        d3d8::SetGlFaultPlan(plan);
    }
    void TearDown() override {
        SwitchRuns::TearDown();
        d3d8::ClearGlFaultPlan();
    }
    // The map, its first location's slot menu celebrating for two seconds; no frame read.
    void Celebrate(const char* unread, int run) {
        ASSERT_NO_FATAL_FAILURE(StartRun(platform::switches::name::kGlUnreadFrames, unread, run));
        ASSERT_NO_FATAL_FAILURE(GoTo("map"));
        d3d8::TakeDrawingFaults();
        env_.ClearLog();
        GetConsole().Command("GetStateMap():ShowRadialMenu(0, true)");
        ASSERT_TRUE(RunFrames(120));
    }
};

TEST_F(DrawingFaultsProgram, AFaultInFramesNobodyReadsFailsTheTest) {
    const char* const told = "d3d8: GL error 0x0500 (invalid enum) in a frame's drawing";
    ASSERT_NO_FATAL_FAILURE(Celebrate("skip:0", 0));
    EXPECT_EQ(d3d8::TakeDrawingFaults().count, 0u);
    EXPECT_FALSE(env_.LogHas("GL error"));

    ASSERT_NO_FATAL_FAILURE(Celebrate("skip", 1));
    EXPECT_TRUE(env_.LogHas(told));
    EXPECT_NONFATAL_FAILURE(vt_test::ExpectNoDrawingFaults(), told);
}

}  // namespace drawing_faults_program
