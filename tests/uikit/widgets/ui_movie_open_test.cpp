// A movie widget opens its clip when it first draws, not when its screen is built: until then
// nothing reaches the renderer's clip list or the log, and what was set for the clip (looping,
// pausing) or saved of it is kept and carried into the clip once it opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "render/media/avi.h"
#include "support/widget_fixture.h"
#include "uikit/widgets/ui_moviewidget.h"

using ui::UIMovieWidget;

namespace {

class MovieOpenTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        std::filesystem::create_directories(dir_ + "/video");
        std::filesystem::copy(VT_SOURCE_DIR "/examples/showcase/data/video/demo.avi",
                              dir_ + "/video/demo.avi");
    }
    UIMovieWidget* Make(const std::string& keys) {
        ui::UIWidget* panel =
            LoadPanel("ui/movie.ui",
                      "Panel = { Name = 'P', Size = { 1, 1 }, Children = { { Name = 'M', "
                      "Type = 'movie', Pos = { 0.25, 0.25 }, Size = { 0.5, 0.5 }, " +
                          keys + " } } }");
        return panel ? dynamic_cast<UIMovieWidget*>(panel->GetWidgetByName("M")) : nullptr;
    }
    int Loads() const {
        int n = 0;
        for (const std::string& line : log_.Lines())
            if (line.find("Loading AVI file") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(MovieOpenTest, TheClipOpensOnTheFirstDrawWithWhatWasSetBefore) {
    UIMovieWidget* m = Make("Clip = 'video/demo.avi', Looping = false");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->IsClipOpen());
    EXPECT_TRUE(g_->GetClips().empty());
    EXPECT_EQ(Loads(), 0);
    EXPECT_EQ(m->GetClipPath(), "video/demo.avi");
    EXPECT_FALSE(m->IsLooping());

    // Set up while waiting: kept, and saved as asked without opening anything.
    m->PauseClip(true);
    m->Reset();
    EXPECT_TRUE(m->IsPaused());
    ASSERT_TRUE(GetUIMan()->SavePanel(GetUIMan()->GetPanel("P"), "ui/saved.ui"));
    const std::string saved = ReadData("ui/saved.ui");
    EXPECT_NE(saved.find("Clip = \"video/demo.avi\",\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Looping = 0,\n"), std::string::npos) << saved;

    // Hidden: neither a tick nor a draw opens it.
    m->SetIsVisible(false);
    m->Tick(0.1f);
    EXPECT_FALSE(m->Render(false));
    EXPECT_FALSE(m->IsClipOpen());
    EXPECT_TRUE(g_->GetClips().empty());

    m->SetIsVisible(true);
    fake_->ClearCalls();
    ASSERT_TRUE(m->Render(false));
    ASSERT_TRUE(m->IsClipOpen());
    EXPECT_EQ(Calls("DrawPrimitive"), 1);  // its first frame shows at once
    EXPECT_EQ(g_->GetClips().size(), 1u);
    EXPECT_EQ(Loads(), 1);
    AVI* clip = m->GetClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsReady());
    EXPECT_FALSE(clip->looping);
    EXPECT_TRUE(clip->paused);
    EXPECT_EQ(clip->GetCurrentFrame(), 0);

    ASSERT_TRUE(m->Render(false));
    EXPECT_EQ(Loads(), 1);  // opened once
}

TEST_F(MovieOpenTest, AnotherPathOrNoneBeforeTheFirstDrawOpensOnlyTheLastOne) {
    UIMovieWidget* m = Make("Clip = 'video/missing.avi'");
    ASSERT_NE(m, nullptr);
    m->SetClip("video/missing.avi");  // the same path: a rewind, still nothing opened
    EXPECT_TRUE(log_.Has("Trying to re-set the file. Reset instead?"));
    m->SetClip("");
    EXPECT_EQ(m->GetClipPath(), "");
    EXPECT_FALSE(m->IsLooping());
    ASSERT_TRUE(m->Render(false));
    EXPECT_FALSE(m->IsClipOpen());  // nothing to open

    m->SetClip("video/demo.avi");
    EXPECT_TRUE(m->IsLooping());  // a new clip loops
    EXPECT_FALSE(log_.Has("video/missing.avi"));
    ASSERT_TRUE(m->Render(false));
    ASSERT_NE(m->GetClip(), nullptr);
    EXPECT_TRUE(m->GetClip()->IsReady());
    EXPECT_EQ(Loads(), 1);
}

}  // namespace
