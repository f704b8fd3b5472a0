// The program on the built demo data (fake window, recording device, fixed frame step): the
// screens with movie widgets (the gallery's card, the picture show) are built at start-up, yet
// neither of their clips opens until its screen shows, and each opens once, when it does.
#include <gtest/gtest.h>

#include <string>

#include "gameflow/game_flow_manager.h"
#include "render/media/avi.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_moviewidget.h"

using gameflow::GameFlowManager;

namespace {

ui::UIMovieWidget* Movie(const char* panel, const char* name) {
    ui::UIWidget* p = GetUIMan()->GetPanel(panel);
    return p ? dynamic_cast<ui::UIMovieWidget*>(p->GetWidgetByName(name)) : nullptr;
}

int ClipLoads(const harness::ShellEnvironment& env) {
    int n = 0;
    for (const std::string& line : env.LogLines())
        if (line.find("Loading AVI file video/harbour") != std::string::npos) ++n;
    return n;
}

TEST(ClipOpen, ScreensBuiltAtStartUpOpenTheirClipWhenTheyFirstShow) {
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    harness::GameRun run(env);
    ASSERT_TRUE(run.Start());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(run.Frame());
    GameFlowManager* flow = GameFlowManager::GetInstance();
    ASSERT_EQ(flow->GetCurrentStateName(), "MainMenu");

    ui::UIMovieWidget* thumb = Movie("Gallery", "GalleryMovie");
    ui::UIMovieWidget* show = Movie("cinema", "Movie");
    ASSERT_NE(thumb, nullptr);  // both screens exist
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(thumb->IsClipOpen());
    EXPECT_FALSE(show->IsClipOpen());
    EXPECT_EQ(ClipLoads(env), 0);

    auto reached = [&](const std::string& state) {
        return run.FramesUntil([&] {
            return flow->GetCurrentStateName() == state && !flow->GetTransitions().IsRunning();
        });
    };
    ASSERT_TRUE(run.TypeOnConsole("GoState('gallery')"));
    ASSERT_TRUE(reached("gallery"));
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(run.Frame());
    EXPECT_TRUE(thumb->IsClipOpen());
    EXPECT_FALSE(show->IsClipOpen());
    EXPECT_EQ(ClipLoads(env), 1);
    ASSERT_NE(thumb->GetClip(), nullptr);
    EXPECT_TRUE(thumb->GetClip()->IsReady());
    EXPECT_GT(thumb->GetClip()->GetCurrentFrame(), 0);  // it plays from its first show

    ASSERT_TRUE(run.TypeOnConsole("GoState('cinema')"));
    ASSERT_TRUE(reached("cinema"));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run.Frame());
    EXPECT_TRUE(show->IsClipOpen());
    EXPECT_EQ(ClipLoads(env), 2);
    EXPECT_EQ(run.Finish(), 0);
}

}  // namespace
