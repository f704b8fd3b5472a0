// The picture show in the running program on the built demo data (fake window, recording device,
// fixed frame step): opened from the gallery's movie card, its movie widget plays the harbour
// clip, and its buttons pause, rewind and leave through the widget's Lua methods.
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

GameFlowManager* CinemaFlow() { return GameFlowManager::GetInstance(); }

class CinemaRun : public ::testing::Test {
protected:
    void SetUp() override {
        env_.CopyBuiltData();
        ASSERT_TRUE(run_.Start());
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(run_.Frame());
    }
    // Clicks a widget of the current screens and waits a frame.
    void Press(const char* name) {
        ui::UIWidget* w = GetUIMan()->GetWidget(name);
        ASSERT_NE(w, nullptr) << name;
        run_.ClickAt(w->GetPosition() + w->GetSize() * 0.5f);
        ASSERT_TRUE(run_.Frame());
    }
    bool Reached(const std::string& state) {
        return run_.FramesUntil([&] {
            return CinemaFlow()->GetCurrentStateName() == state &&
                   !CinemaFlow()->GetTransitions().IsRunning();
        });
    }
    static ui::UIMovieWidget* Movie(const char* panel, const char* name) {
        ui::UIWidget* p = GetUIMan()->GetPanel(panel);
        return p ? dynamic_cast<ui::UIMovieWidget*>(p->GetWidgetByName(name)) : nullptr;
    }

    harness::ShowcaseEnvironment env_;
    harness::GameRun run_{env_};
};

TEST_F(CinemaRun, TheGalleryOpensThePictureShowWhoseButtonsDriveTheMovie) {
    ASSERT_TRUE(run_.TypeOnConsole("GoState('gallery')"));
    ASSERT_TRUE(Reached("gallery"));
    ui::UIMovieWidget* thumb = Movie("Gallery", "GalleryMovie");
    ASSERT_NE(thumb, nullptr);
    ASSERT_NE(thumb->GetClip(), nullptr);
    EXPECT_TRUE(thumb->GetClip()->IsReady());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(run_.Frame());
    EXPECT_GT(thumb->GetClip()->GetCurrentFrame(), 0);  // it plays in the gallery too

    Press("WatchButton");
    ASSERT_TRUE(Reached("cinema"));
    ui::UIMovieWidget* movie = Movie("cinema", "Movie");
    ASSERT_NE(movie, nullptr);
    ASSERT_NE(movie->GetClip(), nullptr);
    EXPECT_TRUE(movie->IsLooping());
    EXPECT_EQ(movie->GetClip()->GetFrameCount(), 48);
    // 48 frames at 12 a second: after five seconds it has wrapped and still plays.
    const int start = movie->GetClip()->GetCurrentFrame();
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(run_.Frame());
    EXPECT_NE(movie->GetClip()->GetCurrentFrame(), start);

    Press("PauseButton");
    ASSERT_TRUE(movie->IsPaused());
    const int paused = movie->GetClip()->GetCurrentFrame();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(run_.Frame());
    EXPECT_EQ(movie->GetClip()->GetCurrentFrame(), paused);
    Press("RewindButton");
    EXPECT_EQ(movie->GetClip()->GetCurrentFrame(), 0);
    Press("PauseButton");
    EXPECT_FALSE(movie->IsPaused());

    Press("CinemaBackButton");
    ASSERT_TRUE(Reached("gallery"));
    EXPECT_FALSE(env_.LogHas("Unable to load Video"));
    EXPECT_EQ(run_.Finish(), 0);
}

}  // namespace
