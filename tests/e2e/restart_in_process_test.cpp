// The program started twice in one process (as the end-to-end tests do): the second start
// reads its word list and its pictures afresh, and keeps nothing the first one refused; and
// another program started after it reads its own rooms and lists; on the real window the OpenGL
// driver the first run loaded serves the next one (the harness keeps it, as one run of the
// program has it for its whole life).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/res_man.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_room_data.h"
#include "render/text/swear.h"
#include "support/graphics_driver.h"
#include "support/hostile_images.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"

namespace fs = std::filesystem;
using harness::GameRun;
using harness::ShellEnvironment;

namespace {

void CopyStartUpData(ShellEnvironment& env) {
    for (const char* folder : {"fonts", "scripts", "ui_img", "sounds"})
        fs::copy(std::string(VT_SOURCE_DIR "/data/") + folder, env.DataFolder() + "/" + folder,
                 fs::copy_options::recursive);
    fs::copy(VT_SOURCE_DIR "/data/config.ini", env.DataFolder() + "/config.ini");
}

void RunAndQuit(GameRun& run) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(run.Frame());
    run.Close();
    run.RunUntilQuit();
    EXPECT_EQ(run.Finish(), 0);
}

}  // namespace

TEST(RestartInProcess, ASecondStartHasOneWordListAndRetriesWhatTheFirstRefused) {
    size_t words = 0;
    {
        ShellEnvironment env;
        CopyStartUpData(env);
        vt_test::WriteFile(env.DataFolder() + "/ui_img/blue.png", hostile::HugePng());
        GameRun run(env);
        ASSERT_TRUE(run.Start());
        words = SwearFilter::GetInstance().GetEntries().size();
        EXPECT_GT(words, 0u);
        EXPECT_TRUE(res::ResMan::GetInstance().IsRefused("ui_img/blue.png"));
        RunAndQuit(run);
    }
    EXPECT_TRUE(SwearFilter::GetInstance().GetEntries().empty());

    ShellEnvironment env;
    CopyStartUpData(env);
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(SwearFilter::GetInstance().GetEntries().size(), words);
    EXPECT_FALSE(res::ResMan::GetInstance().IsRefused("ui_img/blue.png"));
    EXPECT_FALSE(env.LogHas("Unable to read image ui_img/blue.png"));
    RunAndQuit(run);
}

TEST(RestartInProcess, AProgramAfterAnotherReadsItsOwnRoomsAndLists) {
    {
        harness::ShowcaseEnvironment env;
        env.CopyBuiltData();
        GameRun run(env);
        ASSERT_TRUE(run.Start());
        ASSERT_NE(hom::GetRoomTable().Find("keeper_kitchen"), nullptr);
        ASSERT_EQ(hom::GetRoomTable().Find("cove_ho"), nullptr);
        RunAndQuit(run);
    }
    ShellEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(hom::GetRoomTable().Find("keeper_kitchen"), nullptr);
    EXPECT_NE(hom::GetRoomTable().Find("cove_ho"), nullptr);
    EXPECT_NE(hom::GetItemListTable().Find("ho_cove"), nullptr);
    RunAndQuit(run);
}

TEST(RestartInProcess, OnTheRealWindowTheGraphicsDriverOfTheFirstRunServesTheNext) {
    std::vector<std::pair<std::string, uintptr_t>> first;
    for (int run = 0; run < 3; ++run) {
        harness::ShowcaseEnvironment env;
        env.CopyBuiltData();
        harness::WindowRun program(env);
        ASSERT_TRUE(program.Start()) << "run " << run;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(program.Frame()) << "run " << run;
        EXPECT_EQ(program.Finish(), 0);
        // The window is gone: the driver stays mapped where it was, not unloaded and loaded again.
        const auto drivers = harness::LoadedGraphicsDrivers();
        ASSERT_FALSE(drivers.empty()) << "run " << run;
        if (run == 0)
            first = drivers;
        else
            EXPECT_EQ(drivers, first) << "run " << run;
    }
}
