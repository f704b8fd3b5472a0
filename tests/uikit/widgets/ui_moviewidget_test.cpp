// Movie and Flash widgets on the recording device with the demo clip (12 frames of 32 x 24 at 12
// frames a second): the .ui keys and their round trip, the stretched quad, clip changes, ticking
// while hidden, the end of a clip that does not loop, clones and the Lua methods; a Flash widget
// only through code that makes one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/frame_timer.h"
#include "render/media/avi.h"
#include "support/widget_fixture.h"
#include "uikit/widget_factory.h"
#include "uikit/widgets/ui_moviewidget.h"

using ui::UIFlashWidget;
using ui::UIMovieWidget;
using widgettest::Px;
using widgettest::Py;

namespace {

// Fixture for the movie and Flash widget tests. It puts the demo clip into the test's data
// directory, builds a panel around one movie widget through Make, and can drive the global frame
// timer from a clock of its own.
class MovieWidgetTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        // The base class goes first because dir_ is used right after. The copy passes no overwrite
        // option, so it throws if the clip is already there: each test needs a fresh directory.
        WidgetTest::SetUp();
        std::filesystem::create_directories(dir_ + "/video");
        std::filesystem::copy(VT_SOURCE_DIR "/examples/showcase/data/video/demo.avi",
                              dir_ + "/video/demo.avi");
    }
    void TearDown() override {
        // The timer is a singleton that outlives the test, and SetFrameStep gives it a lambda that
        // captures this fixture. Putting back an empty source keeps later updates from calling
        // into a destroyed object.
        FrameTimer::GetInstance().SetTimeSource(FrameTimer::TimeSource());
        WidgetTest::TearDown();
    }

    // A panel with one movie widget "M" of the given extra keys at (256, 192), 512 x 384 pixels.
    UIMovieWidget* Make(const std::string& keys) {
        // The extra keys are spliced in after a trailing comma, so they must form a valid key list
        // themselves. An empty string is fine too and gives a widget without a clip.
        ui::UIWidget* panel =
            LoadPanel("ui/movie.ui",
                      "Panel = { Name = 'P', Size = { 1, 1 }, Children = { { Name = 'M', "
                      "Type = 'movie', Pos = { 0.25, 0.25 }, Size = { 0.5, 0.5 }, " +
                          keys + " } } }");
        // Null when the panel did not load or M is not a movie widget, so callers assert on the
        // result before using it.
        return panel ? dynamic_cast<UIMovieWidget*>(panel->GetWidgetByName("M")) : nullptr;
    }
    // Advances the frame timer's smoothed step to about `seconds` a frame.
    void SetFrameStep(float seconds) {
        FrameTimer& timer = FrameTimer::GetInstance();
        timer.SetTimeSource([this] { return now_; });
        // The timer smooths its step, so one update would not be enough: a hundred equal ones let
        // it settle near the wanted value. With 0.09 the clock moves on by 9 seconds in total.
        for (int i = 0; i < 100; ++i) {
            now_ += seconds;
            timer.Update();
        }
    }

    // Time in seconds reported to the frame timer. It only grows, so a second SetFrameStep in the
    // same test would carry on from where the first stopped.
    double now_ = 0.0;
};

// Loads a panel, saves it, loads the saved file and saves again. Equal files at the end show that
// nothing is lost or reformatted on the way.
TEST_F(MovieWidgetTest, ClipAndLoopingAreReadAndWrittenBackByteForByte) {
    UIMovieWidget* m = Make("Clip = 'video/demo.avi', Looping = false, UV1 = { 0.25, 0 }");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetTypeId(), ui::WIDGET_MOVIE);
    EXPECT_EQ(m->GetType(), "movie");
    // Nothing has been drawn yet, so this expects the request for the clip to be enough to get an
    // opened one.
    ASSERT_NE(m->GetClip(), nullptr);
    EXPECT_TRUE(m->GetClip()->IsReady());
    EXPECT_FALSE(m->IsLooping());
    EXPECT_FALSE(m->IsPaused());

    ui::UIWidget* panel = GetUIMan()->GetPanel("P");
    ASSERT_TRUE(GetUIMan()->SavePanel(panel, "ui/saved.ui"));
    const std::string first = ReadData("ui/saved.ui");
    EXPECT_NE(first.find("Clip = \"video/demo.avi\",\n"), std::string::npos) << first;
    // The flag was read as false but is written as the number 0, so the reload below also proves
    // that 0 is read back as off.
    EXPECT_NE(first.find("Looping = 0,\n"), std::string::npos) << first;
    EXPECT_LT(first.find("Type = \"movie\""), first.find("Clip = "));  // after the base keys

    // The saved panel is named P as well, so the first one is removed before the file is loaded.
    // From here on the old panel and m must not be used.
    GetUIMan()->RemovePanel(panel, true);
    ui::UIWidget* again = GetUIMan()->AddPanel("ui/saved.ui");
    ASSERT_NE(again, nullptr);
    auto* m2 = dynamic_cast<UIMovieWidget*>(again->GetWidgetByName("M"));
    ASSERT_NE(m2, nullptr);
    EXPECT_FALSE(m2->IsLooping());
    ASSERT_TRUE(GetUIMan()->SavePanel(again, "ui/saved2.ui"));
    EXPECT_EQ(ReadData("ui/saved2.ui"), first);
}

TEST_F(MovieWidgetTest, LoopingDefaultsToOnAndAWidgetWithoutClipWritesNeitherKey) {
    UIMovieWidget* looping = Make("Clip = 'video/demo.avi'");
    ASSERT_NE(looping, nullptr);
    EXPECT_TRUE(looping->IsLooping());
    // Make reuses the same panel name and file, so the first panel is cleared away. The pointer
    // named looping is not used after this.
    GetUIMan()->Clear();
    UIMovieWidget* empty = Make("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetClip(), nullptr);
    // Looping is on by default only for a widget that has a clip; without one it reads as off.
    EXPECT_FALSE(empty->IsLooping());
    ASSERT_TRUE(GetUIMan()->SavePanel(GetUIMan()->GetPanel("P"), "ui/saved.ui"));
    const std::string saved = ReadData("ui/saved.ui");
    EXPECT_EQ(saved.find("Clip"), std::string::npos);
    EXPECT_EQ(saved.find("Looping"), std::string::npos);
}

// A failed load still leaves a clip object, one that is not ready. The widget keeps the path, so
// saving the screen does not lose the key because a video is absent.
TEST_F(MovieWidgetTest, AClipThatCannotBeOpenedStaysDrawsNothingAndIsStillSaved) {
    UIMovieWidget* m = Make("Clip = 'video/missing.avi'");
    ASSERT_NE(m, nullptr);
    // Asking for the clip comes before the log check below, because building the widget alone
    // opens nothing and so logs no failure.
    ASSERT_NE(m->GetClip(), nullptr);
    EXPECT_FALSE(m->GetClip()->IsReady());
    EXPECT_TRUE(log_.Has("Unable to load Video video/missing.avi"));
    fake_->ClearCalls();
    // The result tells that the widget is visible and was handled, not that a quad was drawn: it
    // is true here with no draw call at all.
    EXPECT_TRUE(m->Render(false));
    EXPECT_EQ(Calls("DrawPrimitive"), 0);
    ASSERT_TRUE(GetUIMan()->SavePanel(GetUIMan()->GetPanel("P"), "ui/saved.ui"));
    EXPECT_NE(ReadData("ui/saved.ui").find("Clip = \"video/missing.avi\","), std::string::npos);
}

TEST_F(MovieWidgetTest, TheClipIsStretchedOverTheWidget) {
    PutSolid("img/child.tga", 4, 4);
    UIMovieWidget* m = Make(
        "Clip = 'video/demo.avi', UV1 = { 0.25, 0 }, UV2 = { 1, 0.5 }, "
        "Color = { 1, 1, 1, 0.5 }, Text = 'not drawn', "
        "Children = { { Name = 'Child', Pos = { 0, 0 }, Size = { 0.1, 0.1 },"
        " MouseOff = 'img/child.tga' } }");
    ASSERT_NE(m, nullptr);
    fake_->ClearCalls();
    font_->draws.clear();
    const int drawn_before = GetUIMan()->GetDrawnCount();
    ASSERT_TRUE(m->Render(false));
    EXPECT_EQ(GetUIMan()->GetDrawnCount(), drawn_before + 2);  // the widget and its child
    // An empty prefix matches every call, which gives the full recording in order.
    const std::vector<std::string> calls = CallsStartingWith("");
    // The clip's texture, then its quad, then the child.
    ASSERT_GE(Calls("DrawPrimitive("), 2);
    EXPECT_TRUE(font_->draws.empty());
    // Both indices keep the first match, with -1 for none. The child may bind a texture and draw
    // later without changing them, so the comparison is about the clip's own quad.
    int clip_texture = -1, first_draw = -1;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (clip_texture < 0 && calls[i] == "SetTexture(0,texture)") clip_texture = int(i);
        if (first_draw < 0 && calls[i].rfind("DrawPrimitive(", 0) == 0) first_draw = int(i);
    }
    EXPECT_GE(clip_texture, 0);
    EXPECT_LT(clip_texture, first_draw);

    // The clip's quad (the child drew after it into the same scratch array: draw it again).
    m->GetWidgetByName("Child")->SetIsVisible(false);
    ASSERT_TRUE(m->Render(false));
    const ScreenVertex* v = Drawn();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minU = 9, maxU = -9, maxV = -9;
    // Six vertices make the two triangles of the quad. Taking the extremes keeps the check
    // independent of the order in which the corners are written.
    for (int i = 0; i < 6; ++i) {
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
        minU = std::min(minU, v[i].u);
        maxU = std::max(maxU, v[i].u);
        maxV = std::max(maxV, v[i].v);
        // Alpha is in the top byte: 0.5 * 255 = 127.5, rounded up to 128, which is 0x80. The three
        // white channels stay at 0xFF.
        EXPECT_EQ(v[i].color, 0x80FFFFFFu);
    }
    // The quad is shifted by half a pixel to line texels up with pixels, so its left edge is at
    // 255.5 and the half is added back. In the width and height the shift cancels out.
    EXPECT_NEAR(minX + 0.5f, 256.0f, 0.01f);
    EXPECT_NEAR(maxX - minX, 512.0f, 0.01f);
    EXPECT_NEAR(minY + 0.5f, 192.0f, 0.01f);
    EXPECT_NEAR(maxY - minY, 384.0f, 0.01f);
    EXPECT_FLOAT_EQ(minU, 0.25f);
    EXPECT_FLOAT_EQ(maxU, 1.0f);
    EXPECT_FLOAT_EQ(maxV, 0.5f);

    m->SetIsVisible(false);
    fake_->ClearCalls();
    EXPECT_FALSE(m->Render(false));
    EXPECT_EQ(Calls("DrawPrimitive"), 0);
    // The count is one, not two: the child hidden above stays undrawn even when its parent is
    // forced.
    EXPECT_TRUE(m->Render(true));  // forced
    EXPECT_EQ(Calls("DrawPrimitive"), 1);
}

TEST_F(MovieWidgetTest, SettingTheSamePathRewindsAndAnEmptyPathRemovesTheClip) {
    UIMovieWidget* m = Make("Clip = 'video/demo.avi'");
    ASSERT_NE(m, nullptr);
    AVI* clip = m->GetClip();
    clip->Step(0.3f);
    // 0.3 s at 12 frames a second is 3.6 frames, so three whole frames have passed and the clip
    // shows frame 3, counted from 0.
    ASSERT_EQ(clip->GetCurrentFrame(), 3);
    // The first opening logged its own loading message. Without clearing it the check below could
    // not tell a rewind from a second load.
    log_.Lines().clear();
    m->SetClip("video/demo.avi");
    EXPECT_EQ(m->GetClip(), clip);  // the same clip
    EXPECT_EQ(clip->GetCurrentFrame(), 0);
    EXPECT_TRUE(log_.Has("Trying to re-set the file. Reset instead?"));
    EXPECT_FALSE(log_.Has("Loading AVI file"));

    // Paused first, so that the false result after the clip is removed shows the pause went with
    // it.
    m->PauseClip(true);
    EXPECT_TRUE(m->IsPaused());
    m->SetClip("");
    EXPECT_EQ(m->GetClip(), nullptr);
    EXPECT_FALSE(m->IsLooping());
    EXPECT_FALSE(m->IsPaused());
    EXPECT_TRUE(g_->GetClips().empty());  // the renderer let go of it
    m->SetLoop(true);                     // nothing without a clip
    m->PauseClip(true);
    m->Reset();
    EXPECT_FALSE(m->IsLooping());
    m->SetClip("video/demo.avi");
    ASSERT_NE(m->GetClip(), nullptr);
    EXPECT_EQ(g_->GetClips().size(), 1u);
}

TEST_F(MovieWidgetTest, AHiddenMovieStillAdvancesAndANonLoopingOneStaysOnItsLastFrame) {
    UIMovieWidget* m = Make("Clip = 'video/demo.avi', Looping = false");
    ASSERT_NE(m, nullptr);
    // The timer's step and the argument given to Tick agree on 0.09 s, slightly more than one
    // frame of 1/12 s.
    SetFrameStep(0.09f);
    m->SetIsVisible(false);
    const float before = m->GetClip()->GetTimeToNextFrame();
    m->Tick(0.09f);
    EXPECT_NE(m->GetClip()->GetTimeToNextFrame(), before);
    m->SetIsVisible(true);
    for (int i = 0; i < 40; ++i) m->Tick(0.09f);  // 3.6 s of a 1 s clip
    // Frames count from 0, so 11 is the last of the 12. A clip that wrapped around would not hold
    // there.
    EXPECT_EQ(m->GetClip()->GetCurrentFrame(), 11);
    fake_->ClearCalls();
    ASSERT_TRUE(m->Render(false));
    EXPECT_EQ(Calls("DrawPrimitive"), 1);  // still drawn
}

// A clone copies colour and size but starts without a clip, so two widgets never share one.
TEST_F(MovieWidgetTest, ACloneIsAMovieWidgetWithoutClip) {
    UIMovieWidget* m = Make("Clip = 'video/demo.avi', Color = { 1, 0, 0, 1 }");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->GetClip(), nullptr);
    // The clone belongs to no panel, so the test owns it and frees it here; copy is just a typed
    // view of the same object.
    std::unique_ptr<ui::UIWidget> clone(m->Clone());
    auto* copy = dynamic_cast<UIMovieWidget*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTypeId(), ui::WIDGET_MOVIE);
    EXPECT_EQ(copy->GetClip(), nullptr);
    EXPECT_EQ(copy->GetColor(), m->GetColor());
    EXPECT_FLOAT_EQ(copy->GetSize().x, m->GetSize().x);
    EXPECT_FLOAT_EQ(copy->GetSize().y, m->GetSize().y);
    // Only the original's clip is listed: cloning registered no second one.
    EXPECT_EQ(g_->GetClips().size(), 1u);
}

TEST_F(MovieWidgetTest, ScriptsReachTheMovieMethods) {
    ASSERT_NE(Make("Clip = 'video/demo.avi'"), nullptr);
    // Each result goes into a Lua global that is read back below. Looping is switched off before
    // the clip is removed, so looping2 shows that setting a clip again starts with looping on.
    ASSERT_TRUE(
        Lua("m = GetUIMan():GetPanel('P'):GetMovieWidgetByName('M')\n"
            "m:PauseClip(true) paused = m:IsPaused()\n"
            "m:SetLoop(false) looping = m:IsLooping()\n"
            "m:PauseClip(false) resumed = not m:IsPaused()\n"
            "m:Reset()\n"
            "m:SetClip('') emptyLooping = m:IsLooping() emptyPaused = m:IsPaused()\n"
            "m:SetClip('video/demo.avi') looping2 = m:IsLooping()\n"
            "none = GetUIMan():GetPanel('P'):GetMovieWidgetByName('nope') == nil\n"
            "flash = GetUIMan():GetPanel('P'):GetFlashWidgetByName('M') == nil"));
    // Every fallback passed to GetBoolean is the opposite of the expected value, so a global the
    // script failed to set makes the check fail.
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("paused").GetBoolean(false), true);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("looping").GetBoolean(true), false);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("resumed").GetBoolean(false), true);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("emptyLooping").GetBoolean(true), false);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("emptyPaused").GetBoolean(true), false);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("looping2").GetBoolean(false), true);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("none").GetBoolean(false), true);
    // M exists but is a movie, so the lookup for Flash widgets must give nil and not a widget of
    // the wrong kind.
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("flash").GetBoolean(false), true);
}

// One script calls a slider, a checkbox and a movie widget in turn, to show that each lookup
// returns an object with the methods of its own kind.
TEST_F(MovieWidgetTest, TheKindsSharingTheSliderClassNameKeepTheirOwnMethods) {
    ui::UIWidget* panel =
        LoadPanel("ui/kinds.ui",
                  "Panel = { Name = 'K', Size = { 1, 1 }, Children = {\n"
                  "  { Name = 'S', Type = 'slider', Size = { 0.3, 0.05 }, SliderValue = 0.25 },\n"
                  "  { Name = 'C', Type = 'checkbox', Size = { 0.05, 0.05 }, IsChecked = true },\n"
                  "  { Name = 'M', Type = 'movie', Size = { 0.3, 0.3 } } } }");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(
        Lua("local p = GetUIMan():GetPanel('K')\n"
            "slider = p:GetSliderByName('S'):GetSlider()\n"
            "checked = p:GetCheckBoxByName('C'):IsChecked()\n"
            "p:GetMovieWidgetByName('M'):SetLoop(true)\n"
            "movieLoops = p:GetMovieWidgetByName('M'):IsLooping()"));
    EXPECT_DOUBLE_EQ(Number("slider"), 0.25);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("checked").GetBoolean(false), true);
    // M has no Clip key, so SetLoop(true) changes nothing and false is the right answer.
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("movieLoops").GetBoolean(true), false);
}

// The entry is neither rejected nor turned into a Flash widget: it still loads and can be found by
// name.
TEST_F(MovieWidgetTest, AFlashEntryOfAScreenFileIsAPlainWidget) {
    ui::UIWidget* panel = LoadPanel("ui/flash.ui",
                                    "Panel = { Name = 'F', Size = { 1, 1 }, Children = { "
                                    "{ Name = 'Swf', Type = 'flash', Size = { 0.5, 0.5 } } } }");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* w = panel->GetWidgetByName("Swf");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTypeId(), ui::WIDGET_PLAIN);
    EXPECT_EQ(dynamic_cast<UIFlashWidget*>(w), nullptr);
}

TEST_F(MovieWidgetTest, AFlashWidgetMadeByCodeAnswersScriptsWithoutAMovie) {
    ui::UIWidget* panel = GetUIMan()->CreatePanel("F");
    ASSERT_NE(panel, nullptr);
    auto* flash = new UIFlashWidget(panel, "Swf");
    // The script finds the widget by name through its panel, so it has to be added before the Lua
    // code runs.
    ASSERT_TRUE(panel->AddChild(flash));
    EXPECT_EQ(flash->GetTypeId(), ui::WIDGET_FLASH);
    // Without a Flash host no movie loads; the widget keeps an empty one and carries on.
    ASSERT_TRUE(
        Lua("f = GetUIMan():GetPanel('F'):GetFlashWidgetByName('Swf')\n"
            "f:SetFlashClip('swf/none.swf') f:SetLoop(false) looping = f:IsLooping()\n"
            "f:PauseClip(true) paused = f:IsPaused() f:Reset()\n"
            "f:SetFlashClip('') looping2 = f:IsLooping() paused2 = f:IsPaused()"));
    EXPECT_TRUE(log_.Has("Can't create a movie Instance from flash file swf/none.swf"));
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("looping").GetBoolean(true), false);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("paused").GetBoolean(false), true);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("looping2").GetBoolean(true), false);
    EXPECT_EQ(GetConsole().GetState()->GetGlobal("paused2").GetBoolean(true), false);
    EXPECT_EQ(flash->GetMovie(), nullptr);
}

}  // namespace
